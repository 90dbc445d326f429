// How many receipts a second several users save and process on one PostgreSQL server: 1, 4, 8
// and 16 processes, each a user of its own with a customer of its own, each receipt settling one
// invoice of 100.00 in full, saved in one transaction and processed in a second, as the window
// does. Every count runs on a fresh database for the same time. After each, the receipts must be
// numbered 1..n without a gap, every invoice a receipt settled paid, the ledger balanced and every
// account's balance equal to its lines. No time is judged: the table is the answer.
//
// The server: AMBREL_BENCH_PG (a libpq connection string), else a durable throwaway server this
// program starts (fsync and synchronous commits on). A smoke run takes AMBREL_TEST_PG, runs 1 and 2
// processes for a moment, and skips when no server is given. AMBREL_BENCH_SECONDS sets each
// count's time (default 60).

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "Components/AMBAccountsExt/Receipt.h"
#include "Components/AMBAccountsExt/bench/CashReceipt.h"
#include "Components/AMBAccountsExt/bench/InvoiceGrid.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/ConnectionString.h"
#include "Platform/Database/PostgresSessions.h"
#include "Platform/Grid/Grid.h"

namespace {

const Text::DateTime kDate = Text::DateTime::fromDate(2026, 3, 14);
constexpr double kInvoiceAmount = 100;

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string customer(int user) { return "DCC" + std::to_string(100 + user); }
std::string invoiceNo(int user, int n) { return "DCHOINV" + std::to_string(user) + "X" + std::to_string(n); }

std::string databaseOn(const std::string& server, const std::string& database) {
    return Db::PostgresDatabaseOn(server, database).toString();
}

// A durable throwaway server of the repository's script, stopped again at the end.
class DurableServer {
public:
    DurableServer() : folder_("/tmp/ambrel-users-bench-" + std::to_string(getpid())) {
        const std::string command = std::string(AMBREL_SOURCE_DIR) + "/scripts/postgres-throwaway start " + folder_ +
                                    " durable";
        FILE* out = popen(command.c_str(), "r");
        char line[512] = {};
        if (out == nullptr || std::fgets(line, sizeof line, out) == nullptr || pclose(out) != 0)
            throw std::runtime_error("could not start a PostgreSQL server in " + folder_);
        connectionString_ = line;
        while (!connectionString_.empty() && connectionString_.back() == '\n') connectionString_.pop_back();
    }
    ~DurableServer() {
        const std::string command = std::string(AMBREL_SOURCE_DIR) + "/scripts/postgres-throwaway stop " + folder_;
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not stop the server in %s\n", folder_.c_str());
    }
    DurableServer(const DurableServer&) = delete;
    DurableServer& operator=(const DurableServer&) = delete;
    const std::string& connectionString() const { return connectionString_; }

private:
    std::string folder_;
    std::string connectionString_;
};

// A fresh company database for `users` users, each with a customer and `invoices` open invoices.
std::string freshBooks(const std::string& server, int users, int invoices) {
    const std::string name = "ambrel_users_bench";
    {
        auto admin = Db::Connection::open(databaseOn(server, "postgres"));
        admin->executeScript("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    }
    const std::string cs = databaseOn(server, name);
    Schema::createDatabase(cs);
    auto db = Db::Connection::open(cs);
    Db::Transaction transaction(*db);
    for (int user = 0; user < users; ++user) {
        db->execute("INSERT INTO Customer_Master (Customer_Code, Company_Prefix, Customer_Name, Customer_Balance, "
                    "Customer_FC_Balance) VALUES (?, 'DC', ?, 0, 0)",
                    {customer(user), "Customer " + std::to_string(user)});
        db->execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Customer_Code, Paid_Amount, Paid_FC_Amount, "
                    "Balance_Amount, Balance_FCAmount) SELECT 'DCHOINV' || ? || 'X' || n, ?, 0, 0, ?, ? FROM "
                    "generate_series(0, ?) AS n",
                    {std::to_string(user), customer(user), kInvoiceAmount, kInvoiceAmount, int64_t{invoices - 1}});
    }
    transaction.commit();
    Db::PostgresSessions::closeAll();  // no session crosses into the users' processes
    return cs;
}

// One user's receipt of its n-th invoice, saved and then processed: the refusal, or an empty text.
std::string receive(Db::Connection& db, int user, int n) {
    namespace Col = AMBAccountsExt::AllocationGrid;
    GridModel::Grid grid(3, Col::Columns);
    MoneyBench::TickedInvoice(grid, 1, invoiceNo(user, n), n + 1);
    grid.setText(1, Col::Allocated, "100");
    AMBAccountsExt::Receipt receipt;
    MoneyBench::CashReceipt(receipt, db, customer(user), kInvoiceAmount, kDate, kDate, grid);
    {
        Db::Transaction saving(db);
        if (!receipt.Create_Receipt()) return receipt.ErrDesc();
        saving.commit();
    }
    Db::Transaction processing(db);
    if (!receipt.Process_Receipt()) return receipt.ErrDesc();
    processing.commit();
    return {};
}

// One user's process: waits for the start, receives until the time is up, writes how many it did
// (or -1 after a refusal, which it prints) and exits.
[[noreturn]] void user(const std::string& cs, int user, int invoices, double seconds, int start, int done) {
    int count = 0;
    try {
        auto db = Db::Connection::open(cs);
        char go = 0;
        if (read(start, &go, 1) != 1) std::_Exit(2);
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end && count < invoices) {
            if (const std::string refusal = receive(*db, user, count); !refusal.empty()) {
                std::fprintf(stderr, "user %d, receipt %d: %s\n", user, count, refusal.c_str());
                count = -1;
                break;
            }
            ++count;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "user %d: %s\n", user, e.what());
        count = -1;
    }
    const bool written = write(done, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
    std::_Exit(written ? 0 : 2);
}

// The receipts' next final number.
int64_t nextReceiptNo(Db::Connection& db) {
    return db.scalar("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'REC' AND "
                     "Company_Prefix = 'DC' AND Branch_Prefix = 'HO'")
        .toInt64();
}

// What the books must hold after `receipts` receipts numbered on from `first`: each number once,
// without a gap, the counter past the last; each invoice a receipt settled paid; the ledger
// balanced and every balance equal to its lines. Empty: all held.
std::string checkBooks(const std::string& cs, int64_t first, int64_t receipts) {
    auto db = Db::Connection::open(cs);
    const Db::Recordset numbers = db->query(
        "SELECT COUNT(*) AS N, COUNT(DISTINCT Receipt_Identity) AS Distinct_N, MIN(Receipt_Identity) AS First_No, "
        "MAX(Receipt_Identity) AS Last_No FROM Receipt_Master WHERE Processed_Flag = 1");
    const int64_t n = numbers["N"].toInt64();
    if (n != receipts || numbers["Distinct_N"].toInt64() != n || nextReceiptNo(*db) != first + n ||
        (n > 0 && (numbers["First_No"].toInt64() != first || numbers["Last_No"].toInt64() != first + n - 1)))
        return "receipts not numbered " + std::to_string(first) + " on without a gap";
    if (db->scalar("SELECT COUNT(*) FROM Sales_Invoice_Master WHERE Balance_Amount = 0").toInt64() != receipts)
        return "settled invoices lost";
    if (db->scalar("SELECT COUNT(*) FROM General_Ledger").toInt64() != 2 * receipts ||
        db->scalar("SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM General_Ledger").toDouble() != 0)
        return "ledger lines lost or unbalanced";
    if (const auto balances = LedgerChecks::BalancesMatchLedger(*db); !balances) return balances.message();
    return {};
}

struct Round {
    int processes;
    int64_t receipts;
    double seconds;
    std::string failure;
};

Round runRound(const std::string& server, int processes, double seconds) {
    // Enough open invoices that no user runs out before the time is up at 1500 receipts a second.
    const int invoices = static_cast<int>(seconds * 1500 / processes) + 50;
    const std::string cs = freshBooks(server, processes, invoices);
    const int64_t first = nextReceiptNo(*Db::Connection::open(cs));
    Db::PostgresSessions::closeAll();
    int start[2], done[2];
    if (pipe(start) != 0 || pipe(done) != 0) throw std::runtime_error("no pipe");
    std::vector<pid_t> children;
    for (int u = 0; u < processes; ++u) {
        const pid_t child = fork();
        if (child == 0) user(cs, u, invoices, seconds, start[0], done[1]);
        children.push_back(child);
    }
    const auto began = std::chrono::steady_clock::now();
    const std::string go(static_cast<size_t>(processes), 'g');
    if (write(start[1], go.data(), go.size()) != static_cast<ssize_t>(go.size())) throw std::runtime_error("no start");
    Round round{processes, 0, 0, {}};
    for (int u = 0; u < processes; ++u) {
        int count = -1;
        if (read(done[0], &count, sizeof count) != static_cast<ssize_t>(sizeof count) || count < 0)
            round.failure = "a user's process failed";
        else
            round.receipts += count;
    }
    round.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    for (const pid_t child : children) waitpid(child, nullptr, 0);
    for (int fd : {start[0], start[1], done[0], done[1]}) close(fd);
    if (round.failure.empty()) round.failure = checkBooks(cs, first, round.receipts);
    Db::PostgresSessions::closeAll();
    return round;
}

}  // namespace

int main() {
    try {
        std::unique_ptr<DurableServer> own;
        std::string server = env("AMBREL_BENCH_PG");
        if (Bench::smoke()) {
            server = env("AMBREL_TEST_PG");
            if (server.empty()) {
                std::printf("several users: skipped, no PostgreSQL server (AMBREL_TEST_PG)\n");
                return 0;
            }
        } else if (server.empty()) {
            own = std::make_unique<DurableServer>();
            server = own->connectionString();
        }
        const std::string given = env("AMBREL_BENCH_SECONDS");
        const double seconds = Bench::smoke() ? 0.5 : given.empty() ? 60.0 : std::stod(given);
        const std::vector<int> counts = Bench::smoke() ? std::vector<int>{1, 2} : std::vector<int>{1, 4, 8, 16};
        std::printf("%-10s %10s %10s %14s\n", "processes", "receipts", "seconds", "receipts/s");
        int status = 0;
        for (const int processes : counts) {
            const Round round = runRound(server, processes, seconds);
            std::printf("%-10d %10lld %10.1f %14.1f%s%s\n", round.processes, static_cast<long long>(round.receipts),
                        round.seconds, static_cast<double>(round.receipts) / round.seconds,
                        round.failure.empty() ? "" : "  FAILED: ", round.failure.c_str());
            std::fflush(stdout);
            if (!round.failure.empty()) status = 1;
        }
        return status;
    } catch (const std::exception& e) {
        std::printf("several users: %s\n", e.what());
        return 1;
    }
}
