#pragma once
// What the start-up tests share: start-up and data-source files in the test's data folder, the
// main window the start leaves open, and a user who types passwords into the login dialog.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <initializer_list>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Main/Shell/DataSources.h"
#include "Main/Shell/Startup.h"
#include "Main/Testing/ProgramFixture.h"
#include "Platform/Database/ConnectionString.h"

namespace StartupTesting {

inline void WriteStartupIni(const std::string& text) {
    std::filesystem::create_directories(Toolkit::Program().DataFolder);
    std::ofstream(Shell::StartupIniFile(), std::ios::binary) << text;
}

inline void WriteDataSourceFile(const std::string& text) {
    std::filesystem::create_directories(Toolkit::Program().DataFolder);
    std::ofstream(Shell::DataSourceFile(), std::ios::binary) << text;
    std::filesystem::permissions(Shell::DataSourceFile(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Start-up and data-source files that lead to a test's database, of either engine.
inline void PointStartupAt(const std::string& connectionString, Db::Dialect dialect) {
    const Db::ConnectionString cs = Db::ConnectionString::parse(connectionString);
    if (dialect == Db::Dialect::SQLite) {
        WriteStartupIni("[Database]\nSQLITE\n[Data Source]\nTESTDB\n");
        WriteDataSourceFile("[TESTDB]\nDriver=SQLITE\nDatabase=" + cs.value("Database") + "\n");
    } else {
        WriteStartupIni("[Database]\nPOSTGRESQL\n[Data Source]\nTESTDB\n");
        WriteDataSourceFile("[TESTDB]\nDriver=POSTGRESQL\nHost=" + cs.value("host") + "\nPort=" + cs.value("port") +
                            "\nUser=" + cs.value("user") + "\nDatabase=" + cs.value("dbname") + "\n");
    }
}

inline QWidget* TopLevel(const char* objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == objectName && widget->isVisible()) return widget;
    return nullptr;
}

// Closes the main window a start left open; false when there was none.
inline bool CloseMainWindow() {
    QWidget* window = TopLevel("MDIAccounts");
    if (window == nullptr) return false;
    delete window;
    Toolkit::Program().DatabaseConnection.reset();  // a server database cannot be dropped while in use
    return true;
}

// Types each password into the login dialog and presses OK, waiting while OK rests after a
// failure; stops when the dialog is gone or the passwords run out.
class LoginUser {
public:
    explicit LoginUser(std::vector<std::string> passwords) : passwords_(passwords.begin(), passwords.end()) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
        timer_.start(5);
    }
    size_t typed() const { return typed_; }

private:
    void step() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog->objectName() != "frmLogin" || passwords_.empty()) return;
        auto* ok = dialog->findChild<QPushButton*>("cmdOK");
        if (!ok->isEnabled()) return;
        dialog->findChild<QLineEdit*>("txtPassword")->setText(QString::fromStdString(passwords_.front()));
        passwords_.pop_front();
        ++typed_;
        ok->click();
    }

    std::deque<std::string> passwords_;
    QTimer timer_;
    size_t typed_ = 0;
};

// Types each pair of password and confirmation into the first password's dialog and presses OK;
// stops when the dialog is gone or the pairs run out.
class NewPasswordUser {
public:
    explicit NewPasswordUser(std::initializer_list<std::pair<std::string, std::string>> typed)
        : typed_(typed.begin(), typed.end()) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
        timer_.start(5);
    }
    size_t typed() const { return count_; }

private:
    void step() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog->objectName() != "frmNewPassword" || typed_.empty()) return;
        dialog->findChild<QLineEdit*>("txtNewPassword")->setText(QString::fromStdString(typed_.front().first));
        dialog->findChild<QLineEdit*>("txtConfirm")->setText(QString::fromStdString(typed_.front().second));
        typed_.pop_front();
        ++count_;
        dialog->findChild<QPushButton*>("cmdOK")->click();
    }

    std::deque<std::pair<std::string, std::string>> typed_;
    QTimer timer_;
    size_t count_ = 0;
};

}  // namespace StartupTesting
