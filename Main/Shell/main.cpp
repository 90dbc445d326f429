// The program's start: finds the data folder, creates the embedded database on the first start
// (or brings an older one up to date), and opens the main window.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <filesystem>

#include "Database/Schema.h"
#include "Main/Shell/ProgramState.h"
#include "Main/Toolkit/MessageBoxPrompter.h"
#include "Platform/Database/ConnectionString.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Prompt/Prompter.h"

namespace {

std::string embeddedConnectionString() {
    Db::ConnectionString cs;
    cs.set("Driver", "SQLITE");
    cs.set("Database", (Shell::Program().DataFolder / "AMBD.db").string());
    return cs.toString();
}

void openDatabase(const std::string& connectionString) {
    if (!Schema::databaseExists(connectionString)) {
        Schema::createDatabase(connectionString);
        return;
    }
    auto connection = Db::Connection::open(connectionString);
    Schema::upgrade(*connection);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ambrel");
    Toolkit::MessageBoxPrompter prompter;
    Prompt::CurrentPrompterScope prompterScope(prompter);

    Shell::ProgramState& program = Shell::Program();
    std::filesystem::create_directories(program.DataFolder);
    program.Globals.ConnectionString = embeddedConnectionString();
    try {
        openDatabase(program.Globals.ConnectionString);
    } catch (const Db::DatabaseError& e) {
        Prompt::message(e.numberAndDescription(), program.ProductTitle, Prompt::Buttons::OK, Prompt::Icon::Critical);
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QString::fromStdString(program.ProductTitle));
    auto* label = new QLabel(QString("Database: %1").arg(QString::fromStdString((program.DataFolder / "AMBD.db").string())));
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
