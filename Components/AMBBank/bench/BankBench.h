#pragma once
// What the bank library's benchmarks share: a throwaway SQLite company database, the untimed
// steps around each timed run, and the bare-SQL balance roll-up up the account tree.

#include <benchmark/benchmark.h>

#include <string>

#include "Database/Schema.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Benchmark/TempSqliteFile.h"
#include "Platform/Database/Connection.h"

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

// Marks the run failed when check finds the work incomplete; false then, and the caller leaves
// its loop (the timer stays paused: the library aborts on resuming after an error).
template <class Check>
bool ExpectComplete(benchmark::State& state, Check check, const char* lost) {
    return Bench::checkedUntimed(state, check, lost);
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
