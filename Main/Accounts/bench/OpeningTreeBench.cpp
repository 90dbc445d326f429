// What loading the opening-balance window costs: the whole chart of a branch (17 top accounts,
// each the root of a five-level tree with three sub-accounts per account: 2,057 accounts) read
// level by level into the tree, expanded and totalled, on SQLite; against one bare select of the
// same rows.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>

#include <filesystem>
#include <string>

#include "Database/Schema.h"
#include "Main/Accounts/frmAccountBalance.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/ConnectionString.h"

namespace {

// With 17 tops the tree has 17 * (1 + 3 + 9 + 27 + 81) = 2,057 accounts.
const int kTops = Bench::size(17, 2);
constexpr int kLevels = 5;
constexpr int kFanOut = 3;
// The process id keeps two runs at the same time from sharing one database file.
const std::string kFile =
    (std::filesystem::temp_directory_path() / ("ambrel-opening-bench-" + std::to_string(getpid()) + ".db")).string();

std::string connectionString() {
    Db::ConnectionString cs;
    cs.set("Driver", "SQLITE");
    cs.set("Database", kFile);
    return cs.toString();
}

// Returns the identity so that addTree can build the same account number for the children's head.
// Every identity divisible by 7 opens with 10.0, the first account (1001 = 7 * 143) among them, so
// the totals have something to add.
int addAccount(Db::Connection& db, const std::string& head, int identity) {
    const std::string no = "DCHOAS" + std::to_string(identity);
    db.execute(
        "INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Account_Identity, Head_Account_Number, Balance_Type,"
        " Company_Prefix, Branch_Prefix, Type_Prefix, Opening_Balance) VALUES (?, ?, ?, ?, 'Debit', 'DC', 'HO', 'AS', ?)",
        {no, "Account " + std::to_string(identity), std::to_string(identity), head, identity % 7 == 0 ? 10.0 : 0.0});
    return identity;
}

// Depth first: the account is inserted before its children, which name it as head. The counter
// goes by reference, so identities stay unique across all the tops; at level 5 the recursion ends.
void addTree(Db::Connection& db, const std::string& head, int level, int& identity) {
    const std::string no = "DCHOAS" + std::to_string(addAccount(db, head, ++identity));
    if (level < kLevels)
        for (int child = 0; child < kFanOut; ++child) addTree(db, no, level + 1, identity);
}

struct Fixture {
    Fixture() {
        std::filesystem::remove(kFile);
        Schema::createDatabase(connectionString());
        auto db = Db::Connection::open(connectionString());
        Db::Transaction transaction(*db);
        // Rows the schema may have put there would upset the row count checked in
        // BM_OpeningBalanceTree.
        db->execute("DELETE FROM Chart_Of_Accounts");
        int identity = 1000;
        for (int top = 0; top < kTops; ++top) addTree(*db, "0", 1, identity);
        transaction.commit();
        // The window takes its connection, branch and digits from these globals, so they must be
        // set before the first one is built.
        auto& g = Toolkit::Program().Globals;
        g.ConnectionString = connectionString();
        g.CompanyPrefix = "DC";
        g.BranchPrefix = "HO";
        g.PricingDigits = 2;
    }
    ~Fixture() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(kFile + suffix);
    }
};

void BM_OpeningBalanceTree(benchmark::State& state) {
    // Built at the first call, before the timed loop, and kept until the program ends.
    static Fixture fixture;
    for (auto _ : state) {
        // The constructor loads, expands and totals the tree, so building the window is the work
        // measured.
        Accounts::frmAccountBalance window;
        benchmark::DoNotOptimize(window.flex().grid().rows());
        // One heading row plus 121 accounts per top: 2,058 rows for 17 tops.
        if (window.flex().grid().rows() != 1 + kTops * 121) state.SkipWithError("the tree is not whole");
    }
}

void BM_BareSelect(benchmark::State& state) {
    static Fixture fixture;
    for (auto _ : state) {
        auto db = Db::Connection::open(connectionString());
        const Db::Recordset rs = db->query("SELECT * FROM Chart_Of_Accounts WHERE Branch_Prefix = ?", {"HO"});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}


}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when QApplication is built, so this has to come first; the run then
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Bench::timedInRounds({{"BM_OpeningBalanceTree", BM_OpeningBalanceTree}, {"BM_BareSelect", BM_BareSelect}}, 1.0);
    return Bench::runAndCompare("opening-balance tree/bare select", "BM_OpeningBalanceTree", "BM_BareSelect", 30.0);
}
