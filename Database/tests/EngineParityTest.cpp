// A new database holds the same rows on both engines.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Database/Schema.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Passwords/Verifier.h"

namespace {

// Every row of every table, one line each, sorted in C++ so that neither engine's collation
// decides the order. Time stamps of the creation and salted verifiers differ from run to run, so
// they are written as what they are rather than their value.
std::vector<std::string> canonicalDump(Db::Connection& db) {
    std::vector<std::string> lines;
    for (const Schema::Table& table : Schema::catalog().tables()) {
        const auto rows = db.query("SELECT * FROM " + table.name());
        for (size_t r = 0; r < rows.recordCount(); ++r) {
            std::string line = table.name();
            for (const Schema::Column& column : table.columns()) {
                const Db::Value& value = rows.at(r, column.name);
                std::string cell = value.isNull() ? "<null>" : value.toString();
                if (column.type == Schema::ColumnType::DateTime && !value.isNull()) cell = "<time>";
                if (Passwords::IsVerifier(cell)) cell = "<verifier>";
                line += "|" + column.name + "=" + cell;
            }
            lines.push_back(std::move(line));
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(EngineParity, NewDatabasesHoldTheSameRowsOnSQLiteAndPostgreSQL) {
    if (!Testing::engineAvailable(Testing::Engine::PostgreSQL)) GTEST_SKIP() << "AMBREL_TEST_PG is not set";
    Testing::TestDatabase lite(Testing::Engine::SQLite), postgres(Testing::Engine::PostgreSQL);
    const auto liteRows = canonicalDump(*lite.connect());
    const auto postgresRows = canonicalDump(*postgres.connect());
    EXPECT_GT(liteRows.size(), 200u);
    std::vector<std::string> onlyOnOne;
    std::set_symmetric_difference(liteRows.begin(), liteRows.end(), postgresRows.begin(), postgresRows.end(),
                                  std::back_inserter(onlyOnOne));
    EXPECT_EQ(onlyOnOne, std::vector<std::string>{});
}

}  // namespace
