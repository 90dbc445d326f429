// What an income statement costs over the grouped read of its period sums: the branch, company
// and group statements of a generated book of 100,000 documents, each built into a grid, against
// the same grouped statements stepped through on a bare SQLite handle.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>

#include "Components/AMBAccounts/IncomeStatement.h"
#include "Components/AMBAccounts/StatementData.h"
#include "Components/AMBAccounts/bench/GeneratedBook.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Benchmark/TempSqliteFile.h"

namespace {

using AMBAccounts::StatementScope;
using Book = Bench::GeneratedBook;

// Document i goes to branch i % 3 and takes entry (i / 3) % 8, so 24 documents already cover each
// pairing; even the smaller size, 300, gives every branch 100 documents.
const int kDocuments = Bench::size(100000, 300);
// Both sides read this one file: build() through its connection string, bare() through its path.
const Bench::TempSqliteFile kFile("ambrel-income-statement-bench");

struct Fixture {
    Fixture() {
        Schema::createDatabase(kFile.connectionString());
        auto db = Db::Connection::open(kFile.connectionString());
        Book::create(*db, kDocuments);
    }
};

// The function-local static builds the book on the first call and does nothing on later ones, so
// main() and every run can call it freely.
void fixture() { static Fixture f; }

// The connection and the grid are made anew on each call and so fall within the timing; bare()
// likewise opens and closes its own handle.
double build(StatementScope scope) {
    auto db = Db::Connection::open(kFile.connectionString());
    GridModel::Grid grid;
    AMBAccounts::IncomeStatement statement(grid);
    statement.BranchPrefix = "HO";
    statement.CompanyPrefix = "DC";
    statement.FromDate = Book::From;
    statement.ToDate = Book::To;
    statement.Consolidated = scope == StatementScope::Company;
    statement.FlexSettings({});
    // Branch and company statements share one method and differ only in Consolidated; the group
    // statement has a method of its own.
    return scope == StatementScope::Group ? statement.GenerateGroupIncomeStmt(*db) : statement.GenerateIncomeStatement(*db);
}

// The same grouped statement stepped through: the net is the period's credits less debits.
double bare(StatementScope scope) {
    sqlite3* db = nullptr;
    sqlite3_open(kFile.path().c_str(), &db);
    double net = 0;
    {
        // The inner block ends the statement's life before sqlite3_close, which refuses to close a
        // handle that still has a prepared statement.
        Bench::RawStatement sums(db, AMBAccounts::StatementAccountsSql(scope).c_str());
        // The second date is the day after To, 2025-04-01 for this book.
        sums.text(1, Book::From.toIso()).text(2, Book::To.addDays(1).toIso());
        // The number of parameters follows the scope: two for the group, three for a company, four
        // for a branch.
        if (scope != StatementScope::Group) sums.text(3, "DC");
        if (scope == StatementScope::Branch) sums.text(4, "HO");
        while (sums.step()) net += sums.real(8) - sums.real(7);
    }
    sqlite3_close(db);
    return net;
}

// Each run must give the net of the ledger's lines.
void run(benchmark::State& state, double (*measure)(StatementScope), StatementScope scope) {
    fixture();
    // Read once before the loop, so it is not timed. The bare runs are checked against this same
    // reading.
    const double expected = bare(scope);
    for (auto _ : state) {
        const double net = measure(scope);
        // The tolerance is relative because the two sides may add the doubles in a different
        // order: a net of 1,000,000 may be off by less than 1. An expected net of 0 fails, so a
        // book without figures cannot pass as a match.
        if (!Bench::checkedUntimed(state, [&] { return expected != 0 && std::abs(net - expected) < 1e-6 * std::abs(expected); },
                                   "the statement's net differs from its lines"))
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Building the book here keeps its cost out of the first measured run.
    fixture();
    const struct {
        const char* layer;
        const char* bare;
        StatementScope scope;
    } kRuns[] = {
        {"Branch_Layer", "Branch_Bare", StatementScope::Branch},
        {"Company_Layer", "Company_Bare", StatementScope::Company},
        {"Group_Layer", "Group_Bare", StatementScope::Group},
    };
    for (const auto& r : kRuns) {
        // A copy for the lambdas to capture by value, so they do not depend on the loop variable
        // however long they are kept.
        const StatementScope scope = r.scope;
        Bench::timedInRounds({{r.bare, [scope](benchmark::State& state) { run(state, &bare, scope); }},
                              {r.layer, [scope](benchmark::State& state) { run(state, &build, scope); }}},
                             2.0);
    }
    // The names must be spelled as in kRuns, under which the runs were handed over above.
    return Bench::runAndCompare({{"IncomeStatement/branch", "Branch_Layer", "Branch_Bare", 1.5},
                                 {"IncomeStatement/company", "Company_Layer", "Company_Bare", 1.5},
                                 {"IncomeStatement/group", "Group_Layer", "Group_Bare", 1.5}});
}
