#pragma once
// Fresh databases for tests: every test gets its own copy of a database prepared once per
// test program (SQLite: a file copy; PostgreSQL: CREATE DATABASE ... TEMPLATE).
//
// SQLite always; PostgreSQL when AMBREL_TEST_PG holds a libpq connection string to a server on
// which that user may create databases. Temporary files go to AMBREL_TEST_TMP, else $TMPDIR.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Database/Connection.h"

namespace Testing {

enum class Engine { SQLite, PostgreSQL };

std::string engineName(Engine engine);
bool engineAvailable(Engine engine);

class TestDatabase {
public:
    explicit TestDatabase(Engine engine);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& connectionString() const { return connectionString_; }
    std::unique_ptr<Db::Connection> connect() const { return Db::Connection::open(connectionString_); }

private:
    Engine engine_;
    std::string connectionString_;
    std::string cleanup_;  // the folder (SQLite) or database name (PostgreSQL) to remove
};

// A test that runs once per engine; PostgreSQL runs are skipped when no server is configured.
//
// Fixtures prepare their rows in SetUpCase and release what they hold in TearDownCase, never in
// SetUp/TearDown (those are final): a skipped case never reaches SetUpCase, so no fixture can go
// on with a database that is not there. TearDownCase runs whenever SetUpCase ran, CheckCase only
// for a case that was not skipped.
class DatabaseTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() final;
    void TearDown() final;

    virtual void SetUpCase() {}
    virtual void TearDownCase() {}
    // Checks of the database a test left behind (invariants), after TearDownCase.
    virtual void CheckCase() {}

    Engine engine() const { return GetParam(); }
    Db::Dialect dialect() const { return engine() == Engine::SQLite ? Db::Dialect::SQLite : Db::Dialect::PostgreSQL; }
    // The test's own open connection, as a form hands it to a library.
    Db::Connection& db() { return *connection_; }
    const std::string& connectionString() const { return database_->connectionString(); }
    std::unique_ptr<Db::Connection> connect() const { return database_->connect(); }

private:
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<Db::Connection> connection_;
    bool setUp_ = false;
};

}  // namespace Testing

// Runs every TEST_P of a DatabaseTest suite on SQLite and on PostgreSQL.
#define AMB_DATABASE_TEST_SUITE(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                        \
                             ::testing::Values(::Testing::Engine::SQLite, ::Testing::Engine::PostgreSQL), \
                             [](const auto& info) { return ::Testing::engineName(info.param); })
