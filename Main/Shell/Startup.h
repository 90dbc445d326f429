#pragma once
// The program's start: reads the start-up file, makes sure the data source and its database
// exist, builds the connection strings, asks the administrator to log in when the head office
// has a password (and, for books on a server that have none, to set it first), loads the
// program-wide state, opens the main window and then the first form the branch's settings ask for.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "Platform/Database/Connection.h"

namespace Shell {

// "Tolvern.ini" in the data folder.
std::filesystem::path StartupIniFile();

// Reads the start-up file into Program().Globals.Database and the data source name. On the very
// first start, when there is no file at all, writes one for the embedded database first. A file
// that cannot be read, or whose last line is a header, is reported; the result is then false.
bool ReadDatabaseIni(std::string& dataSourceName);

// Sets the connection strings, the program's title and the edition code by the database kind.
// An unknown kind or an unusable data source is reported in one message; the result is then false.
bool BuildConnectionStrings(const std::string& dataSourceName);

// Whether the head office of the current company has an administrator password (blanks only
// count as none). Throws Db::DatabaseError when the branch cannot be read.
bool LoginNeeded(Db::Connection& db);

// The splash screen shown before the login: true when the user continued, false to end the
// program. The program shows frmSplash; left empty, as the tests of the start leave it, the start
// goes on as if the user continued.
std::function<bool()>& SplashScreen();

// Runs the start. True when the main window is open and the program goes on; false when the
// program ends (every reason was shown to the user).
bool Main();

}  // namespace Shell
