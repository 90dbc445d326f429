// What the trial balance, the income statement and the balance sheet (with its net build) cost as
// rendered reports over a generated book of 100,000 documents, against the bare aggregates of the
// same figures stepped through on a SQLite handle; and the trial balance of a period covering
// every line, which reads the rolled-up balances, against its time limit.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>

#include "Components/AMBAccounts/IncomeStatement.h"
#include "Components/AMBAccounts/StatementData.h"
#include "Components/AMBAccounts/bench/GeneratedBook.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Benchmark/TempSqliteFile.h"
#include "Platform/Reporting/Report.h"
#include "Platform/Text/Convert.h"

namespace {

using Book = Bench::GeneratedBook;

const int kDocuments = Bench::size(100000, 300);
const Bench::TempSqliteFile kFile("ambrel-statement-reports-bench");
constexpr double kEveryLineLimitMs = 50;

struct Fixture {
    Fixture() {
        Schema::createDatabase(kFile.connectionString());
        auto db = Db::Connection::open(kFile.connectionString());
        Book::create(*db, kDocuments);
    }
};

// A function-local static is built on the first call and kept, so the book is generated once
// however many benchmarks ask for it. main calls this before any timing starts, which keeps the
// generation out of the measured runs.
void fixture() { static Fixture f; }

// Writes a date as a formula expression, without zero padding: 5 March 2024 becomes
// date(2024,3,5).
std::string date(const Text::DateTime& d) {
    return "date(" + std::to_string(d.year()) + "," + std::to_string(d.month()) + "," + std::to_string(d.day()) + ")";
}

// The formulas the report centre sends (its header off), for the branch "HO" of "DC".
Reporting::ReportJob job(const char* file, const Text::DateTime& from, const Text::DateTime& to) {
    // Each call starts from an empty job, so runs share no formulas. Slot 12 stays free here for
    // the net income that the balance sheet adds.
    Reporting::ReportJob j;
    j.connectionString = kFile.connectionString();
    j.reportFile = std::string(AMB_STANDARD_REPORTS) + "/" + file;
    j.formulas[1] = "consolidated=False";
    j.formulas[2] = "CompanyPrefix='DC'";
    j.formulas[3] = "BranchPrefix='HO'";
    j.formulas[7] = "d1=" + date(from);
    j.formulas[8] = "d2=" + date(to);
    j.formulas[11] = "CurrencyDigits=2";
    return j;
}

bool render(const Reporting::ReportJob& j) {
    std::vector<std::string> lines;
    const Reporting::Result result = Reporting::renderText(j, lines);
    if (!result) std::fprintf(stderr, "%s\n", result.description.c_str());
    // A report that renders without lines counts as a failure too, or an empty result would pass
    // as a very fast report.
    return result && !lines.empty();
}

// Builds the income statement for the same company, branch and period as the reports. The
// selection has to be in place before GenerateIncomeStatement runs, whose result
// BalanceSheetNetIncome turns into the figure for the balance sheet.
double netBuild() {
    auto db = Db::Connection::open(kFile.connectionString());
    GridModel::Grid grid;
    AMBAccounts::IncomeStatement statement(grid);
    statement.BranchPrefix = "HO";
    statement.CompanyPrefix = "DC";
    statement.FromDate = Book::From;
    statement.ToDate = Book::To;
    statement.ConsolidationLevel = "Company";
    statement.CallingFromBsheet = true;
    statement.FlexSettings({});
    statement.PricingDigits = 2;
    return statement.BalanceSheetNetIncome(statement.GenerateIncomeStatement(*db));
}

// The trial balance's period leaves out the first day, so its rows come from the lines.
const Text::DateTime kLinesFrom = Book::From.addDays(1);

bool trialBalanceReport() { return render(job("trialbalance.rpt", kLinesFrom, Book::To)); }
bool incomeStatementReport() { return render(job("IS.rpt", Book::From, Book::To)); }
bool balanceSheetReport() {
    Reporting::ReportJob j = job("BS.rpt", Book::From, Book::To);
    // The net income is rebuilt on every call, inside the measured function, so the balance
    // sheet's time includes it.
    j.formulas[12] = "mNetIncome=" + Text::CStr(netBuild());
    return render(j);
}

// The same figures as bare aggregates.
constexpr const char* kBranchLines =
    " FROM General_Ledger g JOIN Chart_Of_Accounts c ON c.Account_No = g.Account_No"
    " WHERE c.Company_Prefix = 'DC' AND c.Branch_Prefix = 'HO'";

// Runs one aggregate and steps through its rows without reading them. The upper bound is
// exclusive: for a period ending 31 December the caller passes 1 January, so lines with a time on
// the last day still count. binds tells how many placeholders the query has; with 1 there is no
// lower bound and from goes unused.
bool sumRows(const std::string& sql, const Text::DateTime& from, const Text::DateTime& dayAfter, int binds) {
    sqlite3* db = nullptr;
    sqlite3_open(kFile.path().c_str(), &db);
    int rows = 0;
    {
        // The inner block ends the statement's life before the handle is closed, since
        // sqlite3_close refuses a connection that still has an unfinalized statement.
        Bench::RawStatement statement(db, sql.c_str());
        if (binds > 0) statement.text(1, dayAfter.toIso());
        if (binds > 1) statement.text(2, from.toIso());
        while (statement.step()) ++rows;
    }
    sqlite3_close(db);
    return rows > 0;
}

bool trialBalanceBare() {
    return sumRows(std::string("SELECT g.Account_No, SUM(g.GL_Debit_Amount - g.GL_Credit_Amount)") + kBranchLines +
                       " AND g.GL_Date < ?1 AND g.GL_Date >= ?2 GROUP BY g.Account_No",
                   kLinesFrom, Book::To.addDays(1), 2);
}
bool incomeStatementBare() {
    return sumRows(std::string("SELECT g.Account_No, SUM(g.GL_Debit_Amount), SUM(g.GL_Credit_Amount)") + kBranchLines +
                       " AND c.Type_Prefix IN ('IN', 'EX') AND g.GL_Date < ?1 AND g.GL_Date >= ?2 GROUP BY g.Account_No",
                   Book::From, Book::To.addDays(1), 2);
}
// Asset, liability and equity balances run from the beginning of the book, so just the end date is
// bound. The income statement's aggregate is added as the counterpart of the report's net build.
bool balanceSheetBare() {
    return sumRows(std::string("SELECT g.Account_No, SUM(g.GL_Debit_Amount - g.GL_Credit_Amount)") + kBranchLines +
                       " AND c.Type_Prefix IN ('AS', 'LI', 'EQ') AND g.GL_Date < ?1 GROUP BY g.Account_No",
                   Book::From, Book::To.addDays(1), 1) &&
           incomeStatementBare();
}

void run(benchmark::State& state, bool (*measure)()) {
    fixture();
    for (auto _ : state) {
        const bool gaveRows = measure();
        if (!Bench::checkedUntimed(state, [&] { return gaveRows; }, "the report or its aggregate gave no rows")) break;
    }
}

// The trial balance as of today, its period covering every line: the best of a few runs.
bool everyLineWithinLimit() {
    fixture();
    // Starts above any plausible run so the first measurement replaces it; taking the best of five
    // leaves out runs slowed by a cold cache or a busy machine.
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!render(job("trialbalance.rpt", Text::DateTime::fromDate(2000, 1, 1), Text::DateTime::now()))) return false;
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("trial balance of every line from the balances: %.1f ms (limit %.0f ms)\n", best, kEveryLineLimitMs);
    // The time becomes a ratio to the limit: 40 ms gives 0.8 and 60 ms gives 1.2, held against
    // 1.0.
    return Bench::reportRatio("TrialBalance/every line, ms over limit", best / kEveryLineLimitMs, 1.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    fixture();
    // Each report beside its bare aggregate, round by round.
    const auto side = [](const char* name, bool (*measure)()) {
        // measure is captured by value because the benchmark runs after this lambda has returned.
        return Bench::Side{name, [measure](benchmark::State& state) { run(state, measure); }};
    };
    Bench::timedInRounds({side("TrialBalance_Bare", trialBalanceBare), side("TrialBalance_Report", trialBalanceReport)},
                         2.0);
    Bench::timedInRounds(
        {side("IncomeStatement_Bare", incomeStatementBare), side("IncomeStatement_Report", incomeStatementReport)}, 2.0);
    Bench::timedInRounds({side("BalanceSheet_Bare", balanceSheetBare), side("BalanceSheet_Report", balanceSheetReport)},
                         2.0);
    const int compared = Bench::runAndCompare({{"trialbalance.rpt", "TrialBalance_Report", "TrialBalance_Bare", 1.5},
                                               {"IS.rpt", "IncomeStatement_Report", "IncomeStatement_Bare", 1.5},
                                               {"BS.rpt", "BalanceSheet_Report", "BalanceSheet_Bare", 1.5}});
    // The time limit is tested whatever the comparison gave; missing it makes the exit code 1,
    // otherwise the comparison's own code stands.
    return everyLineWithinLimit() ? compared : 1;
}
