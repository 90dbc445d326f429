#include "Database/Testing/TestDatabase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "Database/Schema.h"
#include "Platform/Database/ConnectionString.h"
#include "Platform/Database/PostgresSessions.h"
#include "Platform/Passwords/Verifier.h"

namespace fs = std::filesystem;

namespace Testing {
namespace {

// The schema and the set-up tests make many password verifiers: cheap ones will do.
[[maybe_unused]] const bool kLeastPasswordWork = (Passwords::UseLeastWorkForTests(), true);

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path scratchFolder() {
    std::string base = environment("AMBREL_TEST_TMP");
    if (base.empty()) base = (fs::path(environment("TMPDIR").empty() ? "/tmp" : environment("TMPDIR")) / "ambrel-tests").string();
    fs::create_directories(base);
    return base;
}

// The times of the libraries that write a template; where one cannot be read, the test program's.
uint64_t makersStamp() {
    uint64_t stamp = 0;
    std::string_view makers = AMBREL_TEMPLATE_MAKERS;
    while (!makers.empty()) {
        const size_t end = std::min(makers.find(':'), makers.size());
        std::error_code ec;
        const auto time = fs::last_write_time(std::string(makers.substr(0, end)), ec);
        if (ec) return static_cast<uint64_t>(fs::last_write_time("/proc/self/exe", ec).time_since_epoch().count());
        stamp = stamp * 1099511628211ULL ^ static_cast<uint64_t>(time.time_since_epoch().count());
        makers.remove_prefix(std::min(end + 1, makers.size()));
    }
    return stamp;
}

// Templates are rebuilt whenever the schema or the code that writes their rows changes.
std::string templateKey(Db::Dialect dialect) {
    std::ostringstream key;
    key << std::hex << (Schema::catalog().fingerprint(dialect) ^ makersStamp());
    return key.str();
}

class FileLock {
public:
    explicit FileLock(const fs::path& path) : fd_(::open(path.c_str(), O_CREAT | O_RDWR, 0600)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }

private:
    int fd_;
};

std::string sqliteConnectionString(const fs::path& file) {
    Db::ConnectionString cs;
    cs.set("Driver", "SQLITE");
    cs.set("Database", file.string());
    cs.set("Timeout", "5");
    return cs.toString();
}

fs::path sqliteTemplate() {
    const fs::path folder = scratchFolder();
    const fs::path file = folder / ("template-" + templateKey(Db::Dialect::SQLite) + ".db");
    FileLock lock(folder / "template.lock");
    if (!fs::exists(file)) {
        const fs::path building = folder / ("building-" + std::to_string(::getpid()) + ".db");
        fs::remove(building);
        Schema::createDatabase(sqliteConnectionString(building));  // closed again, so the WAL is folded in
        fs::rename(building, file);
    }
    return file;
}

// Our connection string for one database of the AMBREL_TEST_PG server.
std::string postgresConnectionString(const std::string& database) {
    Db::ConnectionString cs = Db::PostgresDatabaseOn(environment("AMBREL_TEST_PG"), database);
    cs.set("Timeout", "5");
    return cs.toString();
}

std::string postgresTemplate() {
    const std::string name = "ambrel_tpl_" + templateKey(Db::Dialect::PostgreSQL);
    auto server = Db::Connection::open(postgresConnectionString("postgres"));
    // Another test program may be building the template, which takes longer than a lock wait
    // of the tests themselves may: wait for it, within reason.
    server->executeScript("SET lock_timeout = '120s'");
    server->query("SELECT pg_advisory_lock(?)", {int64_t{0x416d6272656c}});
    if (server->query("SELECT 1 FROM pg_database WHERE datname = ?", {name}).empty()) {
        const std::string building = name + "_building";
        server->executeScript("DROP DATABASE IF EXISTS " + building + " WITH (FORCE)");
        Schema::createDatabase(postgresConnectionString(building));
        Db::PostgresSessions::closeAll();  // a database with sessions on it cannot be renamed
        server->executeScript("ALTER DATABASE " + building + " RENAME TO " + name);
    }
    server->query("SELECT pg_advisory_unlock(?)", {int64_t{0x416d6272656c}});
    return name;
}

// Copying the template's files takes a fraction of the CPU of copying it through the WAL (the
// default from version 15), and nothing here needs the copy logged.
std::string copyStrategy(Db::Connection& server) {
    static const bool fileCopy =
        server.query("SELECT current_setting('server_version_num')::integer").at(0, 0).toInt() >= 150000;
    return fileCopy ? " STRATEGY FILE_COPY" : "";
}

}  // namespace

std::string engineName(Engine engine) { return engine == Engine::SQLite ? "SQLite" : "PostgreSQL"; }

bool engineAvailable(Engine engine) { return engine == Engine::SQLite || !environment("AMBREL_TEST_PG").empty(); }

TestDatabase::TestDatabase(Engine engine) : engine_(engine) {
    static std::atomic<int> counter{0};
    const std::string unique = std::to_string(::getpid()) + "_" + std::to_string(counter++);
    if (engine == Engine::SQLite) {
        static const fs::path source = sqliteTemplate();
        const fs::path folder = scratchFolder() / ("db-" + unique);
        // A crashed run of a process with the same id leaves its folder, and its log would replay
        // old rows into the fresh copy.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(source, folder / "AMBD.db", fs::copy_options::overwrite_existing);
        cleanup_ = folder.string();
        connectionString_ = sqliteConnectionString(folder / "AMBD.db");
    } else {
        static const std::string source = postgresTemplate();
        cleanup_ = "ambrel_t_" + unique;
        auto server = Db::Connection::open(postgresConnectionString("postgres"));
        server->executeScript("CREATE DATABASE " + cleanup_ + " TEMPLATE " + source + copyStrategy(*server));
        connectionString_ = postgresConnectionString(cleanup_);
    }
}

TestDatabase::~TestDatabase() {
    try {
        if (engine_ == Engine::SQLite) {
            fs::remove_all(cleanup_);
        } else {
            auto server = Db::Connection::open(postgresConnectionString("postgres"));
            server->executeScript("DROP DATABASE IF EXISTS " + cleanup_ + " WITH (FORCE)");
        }
    } catch (...) {
    }
}

void DatabaseTest::SetUp() {
    if (!engineAvailable(engine())) GTEST_SKIP() << "AMBREL_TEST_PG is not set: no PostgreSQL server to test on";
    database_ = std::make_unique<TestDatabase>(engine());
    connection_ = database_->connect();
    setUp_ = true;
    SetUpCase();
}

void DatabaseTest::TearDown() {
    if (setUp_) {
        TearDownCase();
        if (!IsSkipped()) CheckCase();
    }
    connection_.reset();
    database_.reset();
}

}  // namespace Testing
