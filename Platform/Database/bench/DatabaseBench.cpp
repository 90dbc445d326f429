// What the database layer costs over SQLite's own C calls: 100,000 rows inserted in one
// transaction and read back into memory, on the same file, both ways.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/ConnectionString.h"

namespace {

const int kRows = Bench::size(100000, 100);
// The process id keeps simultaneous runs apart; both benchmarks share this one file, and main
// removes it.
const std::string kFile = (std::filesystem::temp_directory_path() / ("ambrel-bench-" + std::to_string(getpid()) + ".db")).string();

// IF NOT EXISTS lets whichever benchmark comes second find the table already there. AUTOINCREMENT
// ids keep rising after a DELETE, so ordering by Bench_ID gives insertion order in every round.
const char* kCreate =
    "CREATE TABLE IF NOT EXISTS Bench (Bench_ID INTEGER PRIMARY KEY AUTOINCREMENT, Code TEXT COLLATE NOCASE, "
    "Qty INTEGER, Amount REAL, Stamp DATETIME)";
const char* kInsert = "INSERT INTO Bench (Code, Qty, Amount, Stamp) VALUES (?, ?, ?, ?)";
const char* kSelect = "SELECT Bench_ID, Code, Qty, Amount, Stamp FROM Bench ORDER BY Bench_ID";

std::string codeOf(int i) { return "ITEM-" + std::to_string(i); }
const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 12, 16, 10, 30, 0);

// Holds its own strings because the pointers from sqlite3_column_text last only until the next
// step or finalize.
struct RawRow {
    int64_t id;
    std::string code;
    int64_t qty;
    double amount;
    std::string stamp;
};

// The baseline: each iteration empties the table, inserts kRows rows in one transaction and reads
// them back into owned rows. Opening the file and creating the table stay outside the timed loop.
void BM_RawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(kFile.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        // The DELETE belongs to the same transaction as the inserts, so each iteration starts from
        // an empty table and pays for one commit.
        sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM Bench", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, kInsert, -1, &insert, nullptr);
        const std::string stamp = kStamp.toIso();
        for (int i = 0; i < kRows; ++i) {
            const std::string code = codeOf(i);
            // SQLITE_STATIC makes SQLite use the string's own memory, so code must outlive the
            // step; it does, as the next pass binds a new string before stepping again.
            sqlite3_bind_text(insert, 1, code.c_str(), static_cast<int>(code.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 2, i);
            sqlite3_bind_double(insert, 3, i * 1.25);
            sqlite3_bind_text(insert, 4, stamp.c_str(), static_cast<int>(stamp.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // A stepped statement must be reset before it can take new bindings.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        std::vector<RawRow> rows;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW) {
            // The text pointers are never NULL here, because every inserted row binds both Code
            // and Stamp; building a std::string from NULL would be undefined.
            rows.push_back({sqlite3_column_int64(select, 0), reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                            sqlite3_column_int64(select, 2), sqlite3_column_double(select, 3),
                            reinterpret_cast<const char*>(sqlite3_column_text(select, 4))});
        }
        // Must come before sqlite3_close, which refuses to close a connection that still has
        // unfinalized statements.
        sqlite3_finalize(select);
        if (rows.size() != static_cast<size_t>(kRows)) state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(rows.data());
    }
    sqlite3_close(db);
}

// The same rows, table and file as BM_RawSqlite, but through Connection and Recordset; keep the
// two loops in step, or their ratio no longer measures the layer alone.
void BM_Layer(benchmark::State& state) {
    Db::ConnectionString cs;
    cs.set("Driver", "SQLITE");
    cs.set("Database", kFile);
    auto db = Db::Connection::open(cs.toString(), Db::OpenMode::CreateIfMissing);
    db->executeScript(kCreate);
    for (auto _ : state) {
        db->begin();
        db->execute("DELETE FROM Bench");
        // The insert's text is handed over anew for each row, so finding its statement again is
        // part of the measured cost.
        for (int i = 0; i < kRows; ++i) db->execute(kInsert, {codeOf(i), i, i * 1.25, kStamp});
        db->commit();

        Db::Recordset rows = db->query(kSelect);
        if (rows.recordCount() != static_cast<size_t>(kRows)) state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(&rows);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Bench::timedInRounds({{"BM_RawSqlite", BM_RawSqlite}, {"BM_Layer", BM_Layer}}, 2.0);
    // The names must match those registered above.
    const int result = Bench::runAndCompare("layer/raw", "BM_Layer", "BM_RawSqlite", 1.5);
    // WAL mode can leave "-wal" and "-shm" files beside the database; remove just returns false
    // for one that isn't there.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(kFile + suffix);
    return result;
}
