/*
 * Turns sections of the data source file into connection strings and brings the database behind
 * such a string up to date. CheckDataSource adds the embedded entry when it is missing,
 * DataSourceConnectionString checks an entry and builds its string, and PrepareDatabase creates or
 * upgrades the books. Functions that are given a connection string parse the driver and the file
 * out of it again, so nothing is kept between calls besides the profile file and the program's
 * data folder.
 */
#include "Main/Shell/DataSources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Database/Schema.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/ConnectionString.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/Dialect.h"
#include "Platform/Ini/ProfileText.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Strings.h"

using Toolkit::Program;

namespace Shell {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty profile, so callers treat it like a file without
// entries.
Ini::ProfileText loadProfile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Ini::ProfileText{};
    std::ostringstream content;
    content << in.rdbuf();
    return Ini::ProfileText::parse(content.str());
}

// The file may hold a server password, so it is written readable by its owner only, through a
// temporary file of its own (mkstemp makes it 0600 under a unique name) that replaces it at once.
void saveProfile(const fs::path& file, const Ini::ProfileText& profile) {
    fs::create_directories(file.parent_path());
    // The temporary file lies beside the real one because rename can replace a file in one step
    // only within the same file system.
    std::string temporary = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) throw std::runtime_error("Cannot write the file " + file.string());
    ::close(fd);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << profile.text();
    // Closing flushes the buffer, so a full disk shows up in the stream state before the old file
    // is replaced.
    out.close();
    std::error_code failure;
    if (out) fs::rename(temporary, file, failure);
    if (!out || failure) {
        fs::remove(temporary, failure);
        throw std::runtime_error("Cannot write the file " + file.string());
    }
}

// Any right of the group or of others counts, not just reading: 0640 leaves 0040 and gives true,
// 0600 leaves nothing. Both callers ask only after finding a password in the file, so the file
// exists by then.
bool readableByOthers(const fs::path& file) {
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    return (fs::status(file).permissions() & others) != fs::perms::none;
}

bool holdsPassword(const Ini::ProfileText& profile) {
    for (const std::string& section : profile.sections())
        if (!profile.value(section, "Password").value_or("").empty()) return true;
    return false;
}

std::string serverPassword(const Ini::ProfileText& profile, const std::string& name) {
    // A non-empty environment password wins, and the file's rights are then not examined; an empty
    // variable counts as unset.
    if (const char* fromEnvironment = std::getenv("AMBREL_DB_PASSWORD"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    const std::string fromFile = profile.value(name, "Password").value_or("");
    if (!fromFile.empty() && readableByOthers(DataSourceFile()))
        throw DataSourceError("The data source file " + DataSourceFile().string() +
                              " holds a password but other users can read it. Make it readable only by its owner "
                              "(chmod 600 " + DataSourceFile().string() + ").");
    return fromFile;
}

std::string postgresConnectionString(const Ini::ProfileText& profile, const std::string& name) {
    Db::ConnectionString cs;
    cs.set("Driver", "POSTGRESQL");
    // Keys that are missing or empty are left out of the string rather than passed on as empty
    // values.
    for (const char* key : {"Host", "Port", "Database", "User"})
        if (auto value = profile.value(name, key); value && !value->empty()) cs.set(key, *value);
    if (std::string password = serverPassword(profile, name); !password.empty()) cs.set("Password", std::move(password));
    return cs.toString();
}

// A file named relative to the data folder moves with it.
std::string sqliteConnectionString(const Ini::ProfileText& profile, const std::string& name) {
    fs::path file = profile.value(name, "Database").value_or("");
    if (file.empty())
        throw DataSourceError("The data source " + Text::QuotedHead(name) + " in " + DataSourceFile().string() +
                              " names no database file.");
    Db::ConnectionString cs;
    cs.set("Driver", "SQLITE");
    // "AMBD.db" becomes a path inside the data folder, while "/srv/books/AMBD.db" is taken as it
    // stands.
    cs.set("Database", file.is_relative() ? (Program().DataFolder / file).string() : file.string());
    return cs.toString();
}

fs::path sqliteFile(const std::string& connectionString) {
    return Db::ConnectionString::parse(connectionString).value("Database");
}

bool isEmbedded(const std::string& connectionString) {
    return Db::dialectOfKind(Db::ConnectionString::parse(connectionString).value("Driver")) == Db::Dialect::SQLite;
}

std::string missingDatabaseText(const std::string& connectionString) {
    return "The database file " + sqliteFile(connectionString).string() + " does not exist. The data folder is " +
           Program().DataFolder.string() + ". If the books were moved, set AMBREL_HOME to the folder that holds them, " +
           "or name their file in " + DataSourceFile().string() + ".";
}

// A name with a control character would be cut or read otherwise than it was written (a file
// name stops at a NUL, and new empty books would be made under what is left of it).
void refuseControlCharacters(const Ini::ProfileText& profile, const std::string& name) {
    for (const char* key : {"Driver", "Host", "Port", "Database", "User", "Password"}) {
        const std::string value = profile.value(name, key).value_or("");
        // The bytes are taken as unsigned so that UTF-8 letters, whose bytes are 0x80 and above,
        // do not turn negative and fall below 0x20. Tabs and line breaks are refused as well.
        if (std::any_of(value.begin(), value.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
            throw DataSourceError("The data source " + Text::QuotedHead(name) + " in " + DataSourceFile().string() +
                                  " has a control character in its " + key + ". Nothing was opened.");
    }
}

// The books' own database, opened directly: the user made it with createdb, and a firm's
// pg_hba.conf may let the program into no other database (the server's maintenance one included).
std::unique_ptr<Db::Connection> openServerBooks(const std::string& connectionString) {
    try {
        return Db::Connection::open(connectionString);
    } catch (const Db::DatabaseError& error) {
        const std::string database = Db::ConnectionString::parse(connectionString).value("Database");
        // Only the server's message about this very database is reworded; a refused password or an
        // unreachable host is rethrown as it came, with its type.
        if (std::string(error.what()).find("database \"" + database + "\" does not exist") == std::string::npos) throw;
        throw DataSourceError("The database \"" + database + "\" is not on the server. Make it there, owned by the " +
                              "program's role, with createdb as the README says.");
    }
}

}  // namespace

// Both folders are resolved before they are compared, so a symbolic link or a path with ".." that
// leads to the data folder still counts as being it. The file must lie directly in the folder: a
// missing one in a subfolder may not be made.
bool MayCreateDatabase(const std::string& connectionString) {
    std::error_code ignored;
    return isEmbedded(connectionString) && fs::weakly_canonical(sqliteFile(connectionString).parent_path(), ignored) ==
                                               fs::weakly_canonical(Program().DataFolder, ignored);
}

std::string ReadOnlyBooks(const std::string& connectionString) {
    if (!isEmbedded(connectionString) || !Schema::databaseExists(connectionString))
        return {};
    const fs::path file = sqliteFile(connectionString);
    // A bare file name has an empty parent path, which access would report as missing, so the
    // current folder stands in for it.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // SQLite makes its journal beside the database, so a writable file in a folder without write
    // access cannot be changed either; testing the file alone would not show that.
    if (::access(folder.c_str(), W_OK) != 0)
        return "The folder " + folder.string() + " cannot be written to: the books in it can be read, but nothing " +
               "can be saved.";
    if (::access(file.c_str(), W_OK) != 0)
        return "The database file " + file.string() + " is read-only: the books can be read, but nothing can be saved.";
    return {};
}

std::string ReadOnlyConnectionString(const std::string& connectionString) {
    Db::ConnectionString cs = Db::ConnectionString::parse(connectionString);
    cs.set("ReadOnly", "1");
    return cs.toString();
}

fs::path DataSourceFile() { return Program().DataFolder / "DataSources.ini"; }

void CheckDataSource() {
    const fs::path file = DataSourceFile();
    Ini::ProfileText profile = loadProfile(file);
    // An entry that already has a driver ends the check here, so the file is not rewritten at
    // every start.
    if (profile.value(EmbeddedDataSourceName, "Driver")) return;
    // Rewriting would make such a file private without a word; it is left for the start to refuse,
    // as it refuses every password that others can read.
    if (holdsPassword(profile) && readableByOthers(file)) return;
    try {
        profile.setValue(EmbeddedDataSourceName, "Driver", "SQLITE");
        profile.setValue(EmbeddedDataSourceName, "Database", EmbeddedDatabaseFile);
        saveProfile(file, profile);
    } catch (const std::exception&) {
        Prompt::message("You do not have the Proper Privilages . Close all application and Log on as Administrator",
                        "Information", Prompt::Buttons::OK, Prompt::Icon::Information);
    }
}

std::string DataSourceConnectionString(const std::string& dataSourceName, const std::string& databaseKind) {
    const Ini::ProfileText profile = loadProfile(DataSourceFile());
    // This runs before any value of the entry is used. An entry that is absent passes it and is
    // reported by the driver test below.
    refuseControlCharacters(profile, dataSourceName);
    const auto driver = profile.value(dataSourceName, "Driver");
    if (!driver)
        throw DataSourceError("The data source " + Text::QuotedHead(dataSourceName) + " is not in " +
                              DataSourceFile().string() + "." + SeeServerSetup);
    // The comparison is exact, so Driver=sqlite does not match SQLITE. It also makes sure that the
    // choice below fits the entry, because every kind but POSTGRESQL is read there as a file.
    if (*driver != databaseKind)
        throw DataSourceError("The data source " + Text::QuotedHead(dataSourceName) + " is a " +
                              Text::QuotedHead(*driver) + " data source, but the start-up file asks for " + databaseKind +
                              "." + SeeServerSetup);
    return databaseKind == "POSTGRESQL" ? postgresConnectionString(profile, dataSourceName)
                                        : sqliteConnectionString(profile, dataSourceName);
}

void PrepareDatabase(const std::string& connectionString) {
    if (!isEmbedded(connectionString)) {
        // A server database is opened and upgraded but not created: opening comes first, so a
        // missing one ends in the DataSourceError before the schema is touched.
        Schema::upgrade(*openServerBooks(connectionString));
        return;
    }
    // Existence is settled before a connection is opened. A file missing outside the data folder
    // ends in a message, and one missing inside it is created and needs no upgrade afterwards.
    if (!Schema::databaseExists(connectionString)) {
        if (!MayCreateDatabase(connectionString)) throw DataSourceError(missingDatabaseText(connectionString));
        Schema::createDatabase(connectionString);
        return;
    }
    auto connection = Db::Connection::open(connectionString);
    Schema::upgrade(*connection);
}

}  // namespace Shell
