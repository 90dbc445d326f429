#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "Database/Schema.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Database/BooksAdvice.h"
#include "Platform/Database/ConnectionString.h"
#include "Platform/Database/RowInserter.h"

using Db::DateTime;
using Db::Value;

namespace {

class ConnectionTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override { createProbe(db()); }

    static void createProbe(Db::Connection& c) {
        Schema::Table probe("Probe");
        probe.identity("Probe_ID").text("Code").integer("Flag").real("Amount").dateTime("Stamp");
        c.executeScript(Schema::createTableSql(probe, c.dialect()));
    }

    int64_t insert(const Db::Params& values) {
        db().execute("INSERT INTO Probe (Code, Flag, Amount, Stamp) VALUES (?, ?, ?, ?)", values);
        return db().lastInsertId();
    }
};

TEST_P(ConnectionTest, ComparesTextWithoutRegardToCase) {
    insert({"Dc-Ho", 1, 0.0, Value()});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Probe WHERE Code = ?", {"dC-hO"}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Probe WHERE Code LIKE ?", {"dc%"}).toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Probe WHERE Code = ?", {"DC-HX"}).toInt(), 0);
}

TEST_P(ConnectionTest, ValuesComeBackAsTheyWentIn) {
    const DateTime stamp = DateTime::fromDateTime(2026, 12, 31, 23, 59, 58);
    const int64_t first = insert({"A", 2147483647, 1234567.891, stamp});
    const int64_t second = insert({Value(), Value(), Value(), Value()});
    EXPECT_EQ(second, first + 1);

    auto rs = db().query("SELECT probe_id, CODE, flag, Amount, stamp FROM Probe ORDER BY Probe_ID");
    ASSERT_EQ(rs.recordCount(), 2u);
    EXPECT_EQ(rs["Probe_ID"].toInt64(), first);
    EXPECT_EQ(rs["code"].toString(), "A");
    EXPECT_EQ(rs["FLAG"].toInt64(), 2147483647);
    EXPECT_EQ(rs["Amount"].type(), Value::Type::Double);
    EXPECT_EQ(rs["Amount"].toDouble(), 1234567.891);
    EXPECT_EQ(rs["Stamp"].type(), Value::Type::DateTime);
    EXPECT_EQ(rs["Stamp"].toDateTime(), stamp);
    rs.moveNext();
    for (const char* field : {"Code", "Flag", "Amount", "Stamp"}) EXPECT_TRUE(rs[field].isNull()) << field;
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs["Code"], Db::DatabaseError);
}

TEST_P(ConnectionTest, AnInsertGivesBackTheKeyItsRowWasGiven) {
    const int64_t first = insert({"A", 1, 0.0, Value()});
    const int64_t key = db().insertReturningKey("INSERT INTO Probe (Code, Flag, Amount, Stamp) VALUES (?, ?, ?, ?)",
                                                {"B", 2, 0.0, Value()}, "Probe_ID");
    EXPECT_EQ(key, first + 1);
    EXPECT_EQ(db().scalar("SELECT Code FROM Probe WHERE Probe_ID = ?", {key}).toString(), "B");
}

// A statement run again is sized by its last result: a larger or smaller one still comes back whole.
TEST_P(ConnectionTest, AQueryRunAgainGivesEachTimeItsOwnRows) {
    const char* sql = "SELECT Code, Flag FROM Probe WHERE Flag < ? ORDER BY Flag";
    for (int i = 0; i < 40; ++i) insert({"R" + std::to_string(i), i, 0.0, Value()});
    for (const int below : {3, 40, 0, 7}) {
        SCOPED_TRACE(below);
        auto rs = db().query(sql, {below});
        ASSERT_EQ(rs.recordCount(), static_cast<size_t>(below));
        for (int i = 0; i < below; ++i, rs.moveNext()) EXPECT_EQ(rs["Code"].toString(), "R" + std::to_string(i));
    }
}

// One statement text run again with values of other kinds (a Null, a number, a text) stores and
// compares each as itself, and a table changed by a plain statement is read with its new columns.
TEST_P(ConnectionTest, AStatementRunAgainTakesEachKindOfValueAndATableChangedSince) {
    const char* add = "INSERT INTO Probe (Code, Flag, Amount, Stamp) VALUES (?, ?, ?, ?)";
    db().execute(add, {"N", Value(), Value(), Value()});
    db().execute(add, {"V", 1, 2.5, DateTime::fromDate(2026, 4, 1)});
    const char* amount = "SELECT Code FROM Probe WHERE Amount = ?";
    EXPECT_EQ(db().query(amount, {Value()}).recordCount(), 0u);
    EXPECT_EQ(db().scalar(amount, {2.5}).toString(), "V");
    EXPECT_EQ(db().scalar(amount, {int64_t{2}}).isNull(), true);
    const char* all = "SELECT * FROM Probe WHERE Code = ?";
    ASSERT_EQ(db().query(all, {"V"}).fieldCount(), 5u);
    db().execute("ALTER TABLE Probe ADD Note VARCHAR(20)");
    EXPECT_EQ(db().query(all, {"V"}).fieldCount(), 6u);
}

// A read run again after another session changed its table gives the new columns: at once outside
// a transaction, and from the next transaction on inside one.
TEST_P(ConnectionTest, AStatementRunAgainAfterAnotherSessionChangedItsTable) {
    insert({"A", 1, 0.0, Value()});
    const char* all = "SELECT * FROM Probe WHERE Code = ?";
    ASSERT_EQ(db().query(all, {"A"}).fieldCount(), 5u);
    auto other = Db::Connection::open(connectionString());
    other->execute("ALTER TABLE Probe ADD Note VARCHAR(20)");
    EXPECT_EQ(db().query(all, {"A"}).fieldCount(), 6u);
    other->execute("ALTER TABLE Probe ADD Remark VARCHAR(20)");
    {
        Db::Transaction transaction(db());
        try {
            EXPECT_EQ(db().query(all, {"A"}).fieldCount(), 7u);  // SQLite reads it anew
        } catch (const Db::DatabaseError&) {
        }
    }
    EXPECT_EQ(db().query(all, {"A"}).fieldCount(), 7u);
}

// A statement kept for reuse knows its columns again once the table it reads has changed.
TEST_P(ConnectionTest, AQueryRunAgainAfterItsTableChangedGivesTheNewColumns) {
    insert({"A", 1, 0.0, Value()});
    const char* sql = "SELECT * FROM Probe";
    ASSERT_EQ(db().query(sql).fieldCount(), 5u);
    db().executeScript("ALTER TABLE Probe ADD Note VARCHAR(20)");
    db().execute("UPDATE Probe SET Note = ?", {"kept"});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const Db::Recordset rs = db().query(sql);
        ASSERT_EQ(rs.fieldCount(), 6u);
        EXPECT_EQ(rs["Note"].toString(), "kept");
        EXPECT_EQ(rs["Code"].toString(), "A");
    }
}

TEST_P(ConnectionTest, ACursorHandsOutTheRowsInBatchesWithTheirTypes) {
    const DateTime stamp = DateTime::fromDate(2026, 4, 1);
    for (int i = 0; i < 5; ++i) insert({"C" + std::to_string(i), i, i * 1.5, stamp});
    {
        auto cursor = db().openCursor("SELECT Code, Amount, Stamp FROM Probe WHERE Flag >= ? ORDER BY Code", {Value(1)});
        std::string codes;
        for (size_t size : {3u, 3u, 3u}) {
            Db::Recordset batch = cursor->fetch(size);
            EXPECT_EQ(batch.fieldCount(), 3u);
            for (; !batch.eof(); batch.moveNext()) {
                codes += batch["Code"].toString() + " ";
                EXPECT_EQ(batch["Stamp"].toDateTime(), stamp);
            }
        }
        EXPECT_EQ(codes, "C1 C2 C3 C4 ");
    }
    // The connection is free for work of its own once the cursor has ended.
    db().begin();
    db().rollback();
    // Inside a transaction, a cursor reads what the transaction sees, and leaves it open.
    db().begin();
    insert({"C9", 9, 0.0, stamp});
    for (int i = 0; i < 2; ++i) {
        auto cursor = db().openCursor("SELECT Code FROM Probe WHERE Flag = 9");
        EXPECT_EQ(cursor->fetch(10).recordCount(), 1u);
    }
    EXPECT_TRUE(db().inTransaction());
    db().rollback();
    EXPECT_THROW(db().openCursor("SELECT No_Such FROM Probe"), Db::DatabaseError);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Probe").toInt(), 5);
}

// Statements kept for reuse are told apart by their whole text: long texts of one length that
// differ in a single character, more of them than are kept at once, each run as written.
TEST_P(ConnectionTest, StatementsAlikeButForOneCharacterEachRunAsWritten) {
    const std::string padding(150, 'x');
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 260; ++i) {
            const std::string mark = std::to_string(1000 + i);
            const std::string sql = "SELECT '" + padding + mark + padding + "' AS Text, ? AS N";
            const Db::Recordset rs = db().query(sql, {i + pass});
            ASSERT_EQ(rs.recordCount(), 1u);
            ASSERT_EQ(rs["Text"].toString(), padding + mark + padding) << i;
            ASSERT_EQ(rs["N"].toInt(), i + pass) << i;
        }
}

TEST_P(ConnectionTest, DatesCompareAsDates) {
    insert({"early", 0, 0.0, DateTime::fromDate(2026, 1, 31)});
    insert({"late", 0, 0.0, DateTime::fromDate(2026, 11, 2)});
    auto rs = db().query("SELECT Code FROM Probe WHERE Stamp >= ? ORDER BY Stamp", {DateTime::fromDate(2026, 2, 1)});
    ASSERT_EQ(rs.recordCount(), 1u);
    EXPECT_EQ(rs["Code"].toString(), "late");
}

TEST_P(ConnectionTest, EachDateBoundIsStoredAsGivenWhateverWasBoundBefore) {
    // Days repeated, alternating and new, one to a statement, then three to one, then six.
    const std::vector<DateTime> days{DateTime::fromDate(2026, 3, 14), DateTime::fromDateTime(2026, 3, 14, 9, 30, 0),
                                     DateTime::fromDate(2026, 3, 14), DateTime::fromDate(2025, 12, 31),
                                     DateTime::fromDateTime(2026, 3, 14, 9, 30, 0), DateTime::fromDate(2027, 1, 1)};
    for (const DateTime& day : days) insert({"one", 0, 0.0, day});
    db().execute("INSERT INTO Probe (Code, Flag, Amount, Stamp) VALUES ('three', 0, 0, ?), ('three', 0, 0, ?),"
                 " ('three', 0, 0, ?)",
                 {days[3], days[1], DateTime::fromDate(2024, 2, 29)});
    const std::vector<DateTime> six{days[0], DateTime::fromDate(2028, 6, 1), days[3], DateTime::fromDate(2029, 7, 2),
                                    DateTime::fromDate(2030, 8, 3), DateTime::fromDateTime(2031, 9, 4, 5, 6, 7)};
    db().execute("INSERT INTO Probe (Code, Flag, Amount, Stamp) VALUES ('six', 0, 0, ?), ('six', 0, 0, ?),"
                 " ('six', 0, 0, ?), ('six', 0, 0, ?), ('six', 0, 0, ?), ('six', 0, 0, ?)",
                 Db::Params(six.begin(), six.end()));
    std::vector<DateTime> stored;
    for (Db::Recordset rs = db().query("SELECT Stamp FROM Probe ORDER BY Probe_ID"); !rs.eof(); rs.moveNext())
        stored.push_back(rs["Stamp"].toDateTime());
    std::vector<DateTime> expected = days;
    expected.insert(expected.end(), {days[3], days[1], DateTime::fromDate(2024, 2, 29)});
    expected.insert(expected.end(), six.begin(), six.end());
    EXPECT_EQ(stored, expected);
}

TEST_P(ConnectionTest, ValuesNeverBecomeSql) {
    const std::string hostile = "O'Brien'; DROP TABLE Probe; --";
    insert({hostile, 0, 0.0, Value()});
    EXPECT_EQ(db().scalar("SELECT Code FROM Probe WHERE Code = ?", {hostile}).toString(), hostile);
    EXPECT_EQ(db().execute("UPDATE Probe SET Flag = 1 WHERE Code = ? -- a '?' in a comment", {hostile}), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Probe WHERE Code <> '?' AND Flag = ?", {1}).toInt(), 1);
}

TEST_P(ConnectionTest, RollbackLeavesNothing) {
    {
        Db::Transaction transaction(db());
        insert({"gone", 0, 0.0, Value()});
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Probe").toInt(), 1);
    }  // not committed
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Probe").toInt(), 0);

    Db::Transaction kept(db());
    insert({"kept", 0, 0.0, Value()});
    kept.commit();
    EXPECT_EQ(connect()->scalar("SELECT COUNT(*) FROM Probe").toInt(), 1);
}

TEST_P(ConnectionTest, FailuresCarryNumberAndKind) {
    try {
        db().query("SELECT Nothing FROM Nowhere");
        FAIL() << "no error";
    } catch (const Db::DatabaseError& e) {
        EXPECT_EQ(e.kind(), Db::DatabaseError::Kind::Syntax);
        EXPECT_NE(e.numberAndDescription().find(" - "), std::string::npos);
    }
    EXPECT_THROW(db().execute("INSERT INTO Probe (Code) VALUES (?)", {}), Db::DatabaseError);
}

// The engine's words alone do not say what to do next.
TEST_P(ConnectionTest, DamagedBooksAndAFullDiskSayWhatHappenedAndWhatToDo) {
    if (dialect() != Db::Dialect::SQLite) GTEST_SKIP() << "a file's damage and its disk are the embedded books'";
    const std::string file = Db::ConnectionString::parse(connectionString()).value("Database");
    const auto failure = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const Db::DatabaseError& e) {
            return e.description();
        }
        return std::string("no error");
    };

    // A full disk: the books may grow by no more pages than they have.
    db().execute("PRAGMA max_page_count = " + std::to_string(db().scalar("PRAGMA page_count").toInt64()));
    const std::string full = failure([&] {
        Db::Transaction transaction(db());
        for (int i = 0; i < 2000; ++i) insert({std::string(500, 'x'), 1, 1.0, DateTime()});
        transaction.commit();
    });
    EXPECT_EQ(full, Db::FullDiskText("database or disk is full"));
    EXPECT_NE(full.find("). Free space on it."), std::string::npos);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Probe").toInt64(), 0);

    // A damaged file: its schema's page overwritten after the file's header.
    db().execute("PRAGMA max_page_count = 1000000");
    for (int i = 0; i < 200; ++i) insert({std::string(500, 'y'), 1, 1.0, DateTime()});
    db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    {
        std::fstream books(file, std::ios::in | std::ios::out | std::ios::binary);
        books.seekp(100);
        const std::string noise(4000, '\x5a');
        books.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    const std::string damaged = failure([&] {
        auto reopened = Db::Connection::open(connectionString());
        reopened->query("SELECT COUNT(*), SUM(LENGTH(Code)) FROM Probe");
    });
    EXPECT_NE(damaged.find("). Restore a copy of the books made before the damage."), std::string::npos)
        << damaged;
    // Said as well where no document is being processed (the books opened at start-up).
    for (const std::string& said : {full, damaged}) EXPECT_EQ(said.find("Process"), std::string::npos) << said;
}

TEST_P(ConnectionTest, ACommitAfterAFailedStatementIsNotReportedAsSuccess) {
    db().begin();
    insert({"first", 0, 0.0, Value()});
    EXPECT_THROW(db().execute("INSERT INTO Nowhere VALUES (1)"), Db::DatabaseError);
    if (dialect() == Db::Dialect::PostgreSQL) {
        // PostgreSQL has already abandoned the transaction; its COMMIT only rolls back.
        EXPECT_THROW(db().commit(), Db::DatabaseError);
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Probe").toInt(), 0);
    } else {
        db().commit();
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Probe").toInt(), 1);
    }
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ConnectionTest, HandsBackItsConnectionString) {
    EXPECT_EQ(db().connectionString(), connectionString());
    EXPECT_EQ(db().dialect(), dialect());
}

// Server sessions outlive their connections for reuse: what one connection left behind (settings,
// locks, an open transaction) never reaches the next, and a session the server ended is replaced.
TEST_P(ConnectionTest, AReopenedConnectionStartsCleanWhateverTheLastOneLeft) {
    if (dialect() != Db::Dialect::PostgreSQL) GTEST_SKIP() << "server sessions only";
    const auto sessionOf = [](Db::Connection& c) { return c.scalar("SELECT pg_backend_pid()").toInt(); };
    {
        auto first = connect();
        first->executeScript("SET lock_timeout = '77s'; SET DateStyle = 'ISO, MDY'");
        first->query("SELECT pg_advisory_lock(4242)");
        first->begin();
        first->execute("INSERT INTO Probe (Code) VALUES ('unfinished')");
    }
    {
        auto second = connect();
        EXPECT_FALSE(second->inTransaction());
        EXPECT_EQ(second->scalar("SELECT current_setting('lock_timeout')").toString(), "5s");
        EXPECT_EQ(second->scalar("SELECT current_setting('DateStyle')").toString(), "ISO, DMY");
        EXPECT_EQ(second->scalar("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND objid = 4242").toInt(), 0);
        EXPECT_EQ(second->scalar("SELECT COUNT(*) FROM Probe").toInt(), 0);
        second->executeScript("SET lock_timeout = '77s'");
        second->query("SELECT pg_advisory_lock(4242)");
    }
    auto third = connect();
    EXPECT_EQ(third->scalar("SELECT current_setting('lock_timeout')").toString(), "5s");
    EXPECT_EQ(third->scalar("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND objid = 4242").toInt(), 0);

    const int64_t ended = sessionOf(*third);
    third.reset();
    db().query("SELECT pg_terminate_backend(CAST(? AS INTEGER))", {ended});
    for (int i = 0; i < 100 && db().scalar("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS INTEGER)", {ended}).toInt(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto fourth = connect();
    EXPECT_NE(sessionOf(*fourth), ended);
    EXPECT_EQ(fourth->scalar("SELECT current_setting('lock_timeout')").toString(), "5s");
}

// A closed connection's handle serves the file's next connection while another has the file open:
// once the last of them closes, the file alone holds every row; and a file put in the books' place
// is read as it is, not through a handle kept of the one before.
TEST_P(ConnectionTest, KeptHandlesLeaveEveryRowInTheFileAndNeverServeAReplacedOne) {
    if (dialect() != Db::Dialect::SQLite) GTEST_SKIP() << "the embedded books' files";
    namespace fs = std::filesystem;
    const auto rows = [](Db::Connection& c) { return c.scalar("SELECT COUNT(*) FROM Probe").toInt64(); };
    const auto fileOf = [](const std::string& cs) { return fs::path(Db::ConnectionString::parse(cs).value("Database")); };
    const auto written = [&](const fs::path& file, int count) {
        Db::ConnectionString cs = Db::ConnectionString::parse(connectionString());
        cs.set("Database", file.string());
        auto first = Db::Connection::open(cs.toString(), Db::OpenMode::CreateIfMissing);
        createProbe(*first);
        for (int i = 0; i < count; ++i) Db::Connection::open(cs.toString())->execute("INSERT INTO Probe (Code) VALUES ('x')");
    };
    const fs::path folder = fileOf(connectionString()).parent_path();

    written(folder / "three.db", 3);
    fs::copy_file(folder / "three.db", folder / "alone.db");
    Db::ConnectionString alone = Db::ConnectionString::parse(connectionString());
    alone.set("Database", (folder / "alone.db").string());
    EXPECT_EQ(rows(*Db::Connection::open(alone.toString())), 3);

    for (int i = 0; i < 2; ++i) connect()->execute("INSERT INTO Probe (Code) VALUES ('kept')");
    written(folder / "seven.db", 7);
    db().execute("PRAGMA wal_checkpoint(TRUNCATE)");  // the old books' journal, empty, stays beside the new
    fs::rename(folder / "seven.db", fileOf(connectionString()));
    EXPECT_EQ(rows(*connect()), 7);
    EXPECT_EQ(rows(db()), 2);
}

// Rows are written in blocks of 16, 8, 4, 2 and 1: every count stores every row once, in order,
// with its own values, whatever the blocks it falls into.
TEST_P(ConnectionTest, RowsInsertedInBlocksAreEachStoredOnceInOrder) {
    for (const int count : {0, 1, 7, 16, 20, 33}) {
        db().execute("DELETE FROM Probe");
        Db::RowInserter rows(db(), "Probe", {"Code", "Flag", "Amount"});
        for (int i = 0; i < count; ++i) rows.add({"R" + std::to_string(i), i, i == 5 ? Value() : Value(i * 0.5)});
        rows.flush();
        const auto stored = db().query("SELECT Code, Flag, Amount FROM Probe ORDER BY Probe_ID");
        ASSERT_EQ(stored.recordCount(), static_cast<size_t>(count)) << count;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(stored.at(i, 0).toString(), "R" + std::to_string(i)) << count;
            EXPECT_EQ(stored.at(i, 1).toInt(), i) << count;
            EXPECT_EQ(stored.at(i, 2).isNull(), i == 5) << count;
        }
    }
    Db::RowInserter rows(db(), "Probe", {"Code", "Flag"});
    EXPECT_THROW(rows.add({"short"}), std::logic_error);
}

AMB_DATABASE_TEST_SUITE(ConnectionTest);

}  // namespace
