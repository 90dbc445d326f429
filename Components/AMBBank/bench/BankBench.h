#pragma once
// What the bank library's benchmarks share: a throwaway SQLite company database, the untimed
// steps around each timed run, and the bare-SQL balance roll-up up the account tree.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBSystem/VerbSetup.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Benchmark/TempSqliteFile.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"

namespace BankBench {

// A fresh company database in a temporary file, removed with its journal at the end.
class Database : public Bench::TempSqliteFile {
public:
    explicit Database(const std::string& name) : TempSqliteFile(name) { Schema::createDatabase(connectionString()); }
};

// Runs work outside the timing.
template <class Work>
void Untimed(benchmark::State& state, Work work) {
    state.PauseTiming();
    work();
    state.ResumeTiming();
}

// Each document's grid as its form leaves it, filled before the user saves (so untimed):
// fill(grid, document) for documents 0 .. count - 1.
template <class Fill>
std::vector<std::unique_ptr<GridModel::Grid>> FormGrids(int count, int rows, int columns, Fill fill) {
    std::vector<std::unique_ptr<GridModel::Grid>> grids;
    for (int document = 0; document < count; ++document) {
        grids.push_back(std::make_unique<GridModel::Grid>(rows, columns));
        fill(*grids.back(), document);
    }
    return grids;
}

// Marks the run failed when check finds the work incomplete; false then, and the caller leaves
// its loop (the timer stays paused: the library aborts on resuming after an error).
template <class Check>
bool ExpectComplete(benchmark::State& state, Check check, const char* lost) {
    return Bench::checkedUntimed(state, check, lost);
}

// What a document's verbs left for LayerRuns: nothing when done, else their reason.
inline std::string Refusal(bool done, const std::string& why) {
    if (done) return {};
    return why.empty() ? "refused" : why;
}

// The layer's loop: each run prepare() untimed, then document(db, i) for documents 0 .. count - 1
// in one transaction of db (a non-empty text it returns is a refusal, which ends the runs as an
// error), then check(), whose false leaves the loop as `lost`.
template <class Prepare, class Document, class Check>
void LayerRuns(benchmark::State& state, Db::Connection& db, int count, Prepare prepare, Document document, Check check,
               const char* lost) {
    const AMBSystem::WorkingUnderBooks typedUnder(db, "DC", "HO");
    for (auto _ : state) {
        Untimed(state, prepare);
        Db::Transaction transaction(db);
        for (int i = 0; i < count; ++i)
            if (const std::string refusal = document(db, i); !refusal.empty()) {
                state.SkipWithError(refusal.c_str());
                return;
            }
        transaction.commit();
        if (!ExpectComplete(state, check, lost)) break;
    }
}

// The bare-SQL baseline's loop: a handle on the file in WAL mode with full syncs; each run
// prepare() (kept untimed by the caller), then work(handle) inside one immediate transaction, then
// check(), whose false leaves the loop.
template <class Prepare, class Work, class Check>
void RawRuns(benchmark::State& state, const std::string& path, Prepare prepare, Work work, Check check) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        prepare();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        work(db);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (!check()) break;
    }
    sqlite3_close(db);
}

// The same over the database: reset(connection) clears it before each run, untimed, and
// complete(connection) checks the run after it; each run's statements are Statements(handle),
// handed to work.
template <class Statements, class Reset, class Complete, class Work>
void RawRunsOver(benchmark::State& state, const Database& database, Reset reset, Complete complete, Work work) {
    auto layer = Db::Connection::open(database.connectionString());  // only for the untimed steps
    RawRuns(
        state, database.path(), [&] { Untimed(state, [&] { reset(*layer); }); },
        [&](sqlite3* db) {
            Statements statements(db);
            work(statements);
        },
        [&] { return ExpectComplete(state, [&] { return complete(*layer); }, "rows lost"); });
}

// A benchmark program: BM_RawSqlite and BM_Layer side by side in fifteen rounds (Rounds.h), in
// milliseconds, over a fresh database named name that seed() fills; the exit code says whether the
// layer stays within limit times the baseline. A run lasts about a tenth of a second, as long as a
// stall of a busy machine: fifteen rounds let the median outlast several.
inline int RunAgainstRaw(int& argc, char** argv, std::unique_ptr<Database>& database, const std::string& name,
                         void (*raw)(benchmark::State&), void (*layer)(benchmark::State&),
                         const std::function<void()>& seed, const char* label, double limit) {
    constexpr int kRounds = 15;
    benchmark::Initialize(&argc, argv);
    Bench::repeatedInRounds({{"BM_RawSqlite", raw}, {"BM_Layer", layer}}, kRounds);
    database = std::make_unique<Database>(name);
    if (seed) seed();
    const int code = Bench::runAndCompare(label, "BM_Layer", "BM_RawSqlite", limit);
    database.reset();
    return code;
}

// Adds amount to the account and every account above it; move is
// "UPDATE Chart_Of_Accounts SET Account_Balance = Account_Balance + ?, Last_Update = ?
//  WHERE Account_No = ? RETURNING Head_Account_Number".
inline void RollUp(Bench::RawStatement& move, const std::string& account, double amount, const std::string& stamp) {
    std::string current = account;
    while (true) {
        move.number(1, amount).text(2, stamp).text(3, current);
        if (!move.step()) {
            move.reset();
            return;
        }
        current = move.column(0);
        move.reset();
    }
}

}  // namespace BankBench
