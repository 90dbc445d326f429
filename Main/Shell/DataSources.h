#pragma once
// The data sources the program's databases are reached through: "DataSources.ini" in the data
// folder, one section per data source name.
//
//   [AMBD]                       [AMBP]
//   Driver=SQLITE                Driver=POSTGRESQL
//   Database=AMBD.db             Host=db.example.com
//                                Port=5432
//                                Database=AMBP
//                                User=ambrel
//
// A database file named without a folder lies in the data folder, so the folder can be moved.
// A server password is never written by the program: it comes from $AMBREL_DB_PASSWORD, or from
// a Password key in the file when the file is readable by its owner only (chmod 600), or else
// from libpq's own PGPASSWORD and ~/.pgpass. The README's section "Books on a PostgreSQL server"
// tells the user how to write both files.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Shell {

// The data source of the embedded database, which every installation has.
inline constexpr const char* EmbeddedDataSourceName = "AMBD";
inline constexpr const char* EmbeddedDatabaseFile = "AMBD.db";

// What a message about a missing or wrong data source ends with: the README's section that tells
// how the two start-up files are written.
inline constexpr const char* SeeServerSetup = "\nSee \"Books on a PostgreSQL server\" in the README.";

// A data source that cannot be used; what() is the message for the user.
class DataSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::filesystem::path DataSourceFile();

// Makes sure the file names the embedded data source "AMBD" (the file "AMBD.db" in the data
// folder), writing it when missing. A file that cannot be written is reported and the start goes
// on: the data source then fails when it is opened.
void CheckDataSource();

// The connection string of a data source of the database kind ("SQLITE" or "POSTGRESQL").
// DataSourceError when the file has no such entry, the entry is of another kind, or a password
// is kept in a file that others can read.
std::string DataSourceConnectionString(const std::string& dataSourceName, const std::string& databaseKind);

// Whether a missing database of the connection string may be made: a file in the data folder. A
// file named elsewhere that is missing is the user's books gone astray; a server's database is
// made by its administrator (createdb), never by the program.
bool MayCreateDatabase(const std::string& connectionString);

// Why the embedded books of the connection string cannot be written, for the user: the folder
// that holds them or the file itself is read-only. Empty when they can be written, do not exist
// yet, or are on a server.
std::string ReadOnlyBooks(const std::string& connectionString);

// The connection string that opens the same books for reading only.
std::string ReadOnlyConnectionString(const std::string& connectionString);

// Creates the embedded database of a connection string, with its tables and reference rows, when
// it does not exist yet and may be made, and otherwise brings the books up to the program's
// schema (an empty server database gets its tables and reference rows). Throws Db::DatabaseError,
// or DataSourceError naming the missing file and the data folder, or the server's missing database.
void PrepareDatabase(const std::string& connectionString);

}  // namespace Shell
