// The program's start: finds the data folder, creates the embedded database on the first start
// (or brings an older one up to date), and opens the main window.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStandardPaths>

#include "Database/Schema.h"
#include "Platform/Database/ConnectionString.h"

namespace {

QString dataFolder() {
    const QString home = qEnvironmentVariable("AMBREL_HOME");
    if (!home.isEmpty()) return home;
    return QDir::homePath() + "/.local/share/Ambrel";
}

std::string embeddedConnectionString() {
    Db::ConnectionString cs;
    cs.set("Driver", "SQLITE");
    cs.set("Database", (dataFolder() + "/AMBD.db").toStdString());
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
    QDir().mkpath(dataFolder());

    try {
        openDatabase(embeddedConnectionString());
    } catch (const Db::DatabaseError& e) {
        QMessageBox::critical(nullptr, "Ambrel", QString::fromStdString(e.numberAndDescription()));
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle("Ambrel");
    auto* label = new QLabel(QString("Database: %1/AMBD.db").arg(dataFolder()));
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
