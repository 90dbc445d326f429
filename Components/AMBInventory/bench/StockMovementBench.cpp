// What costing and recording a stock movement costs over the bare SQL of the same rows: 100,000
// (200 in the test run's quick pass) issues of one unit over 1,000 FIFO items in one transaction on
// SQLite, each costed from the item's batches and written to the ledger by one stock posting; once
// through the library, once with SQLite's own prepared statements running the same statements.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "Components/AMBInventory/StockPosting.h"
#include "Components/AMBInventory/bench/StockBench.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"

namespace {

using namespace StockBench;
// Spread over the items this is 100 issues apiece in the full run (10 in the quick pass), so an
// item's first batch of 100 is at most just emptied and the price stays 1 throughout.
const int kMovements = Bench::size(100000, 200);

// Every issue stored and costed (each unit from its item's first batch, at 1); then back to the start.
bool completeAndReset(Db::Connection& db) {
    // The first batch of 100 units cost 100, so a unit is worth 1 and the row count, the units
    // sold and the amount issued must all equal kMovements.
    const bool complete = db.scalar("SELECT COUNT(*) FROM Stock_Movement").toInt64() == kMovements &&
                          db.scalar("SELECT SUM(Sold_Qty) FROM Purchase_Log").toDouble() == kMovements &&
                          db.scalar("SELECT SUM(Out_Amount) FROM Stock_Movement").toDouble() == kMovements;
    // The result is worked out first because the reset deletes the rows it is read from; it runs
    // after a failed check too.
    resetStock(db);
    return complete;
}
const char* const kLost = "movements lost or miscosted";

// The connection is opened once, outside the timing loop, while the transaction and the posting
// are made anew in each iteration.
void BM_Layer(benchmark::State& state) {
    auto db = Db::Connection::open(connectionString());
    for (auto _ : state) {
        Db::Transaction transaction(*db);
        AMBInventory::StockPosting posting({.connection = db.get(),
                                            .companyPrefix = "DC",
                                            .branchPrefix = "HO",
                                            .movementPrefix = "STM",
                                            .documentNo = "DCHODEL1001",
                                            .lastUpdate = kStamp});
        for (int m = 0; m < kMovements; ++m) {
            const AMBInventory::StockLine line{.itemCode = itemCode(m % kItems)};
            double value = 0;
            // IssueCost has to come first: MovementOut is handed the value variable that IssueCost
            // was given to fill. A failure in either returns before the commit.
            if (!posting.IssueCost(line, 1, value) || !posting.MovementOut(line, 1, value))
                return state.SkipWithError(posting.ErrDesc().c_str());
        }
        // The commit belongs to the measured work, and the check that follows reads the rows it
        // has stored.
        transaction.commit();
        if (!Bench::checkedUntimed(state, [&] { return completeAndReset(*db); }, kLost)) break;
    }
}

using Bench::RawStatement;

// The eight statements are prepared once per iteration and then rebound for each movement, so
// preparation is not paid 100,000 times.
struct RawIssue {
    explicit RawIssue(sqlite3* db)
        : item(db, "SELECT Costing_Type, Item_Type, Stock_In_Hand, Stock_Amount FROM Item_Master WHERE Item_Code = ?"),
          batches(db, "SELECT Purchase_Log_ID, Total_Purchase_Qty, Sold_Qty, Purchase_Item_Amount FROM Purchase_Log"
                      " WHERE Item_Code = ? AND Branch_Prefix = 'HO' AND Total_Purchase_Qty - COALESCE(Sold_Qty, 0) > 0"
                      " ORDER BY Purchase_Log_Date ASC, Purchase_Log_ID ASC"),
          sold(db, "UPDATE Purchase_Log SET Sold_Qty = ?, Last_Update = ? WHERE Purchase_Log_ID = ?"),
          stock(db, "UPDATE Item_Master SET Stock_In_Hand = COALESCE(Stock_In_Hand, 0) + ?,"
                    " Stock_Amount = COALESCE(Stock_Amount, 0) + ?, Last_Update = ? WHERE Item_Code = ?"),
          counter(db, "SELECT Document_Prefix_ID, Document_Next_No, Last_Update FROM Document_Prefix"
                      " WHERE Document_Prefix = 'STM' AND Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"),
          previous(db, "SELECT Cb_Qty, Cb_Price, Cb_Amount FROM Stock_Movement WHERE Item_Code = ? ORDER BY ID DESC LIMIT 1"),
          insert(db, "INSERT INTO Stock_Movement (Stock_Movement_No, Company_Prefix, Branch_Prefix, Document_Prefix,"
                     " Stock_Movement_Identity, Item_Code, Item_Name, Unit_Code, Unit_Name, FOC_Flag, Unit_Qty, Document_No,"
                     " Document_Date, Document_Type, Location_ID, Location_Name, Last_Update, Comments, Ob_Qty, Ob_Price,"
                     " Ob_Amount, Out_Qty, Out_Price, Out_Amount, Cb_Qty, Cb_Price, Cb_Amount) VALUES (?, 'DC', 'HO', 'STM',"
                     " ?, ?, '', 0, '', 0, 0, 'DCHODEL1001', ?, 'OUT', 0, '', ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          raise(db, "UPDATE Document_Prefix SET Document_Next_No = ?, Last_Update = ? WHERE Document_Prefix_ID = ?"
                    " AND Document_Next_No = ?") {}

    void run(const std::string& code, const std::string& stamp) {
        // The row is read only to run the same statement; none of its columns is used. A stepped
        // SQLite statement must be reset before it can be bound again.
        item.text(1, code).step();
        item.reset();
        // The batch walk: take one unit, visiting the next batch when it ends exactly at one's end.
        double rest = 1, cost = 0;
        batches.text(1, code);
        while (batches.step()) {
            const double total = batches.real(1), was = batches.real(2), available = total - was;
            const double taken = std::min(available, rest), unit = batches.real(3) / total;
            cost += taken * unit;
            // An emptied batch is set to its total, not to a sum, so no rounding remainder can
            // keep it inside the "> 0" filter of the batch query.
            sold.number(1, taken == available ? total : was + taken).text(2, stamp).number(3, batches.real(0)).run();
            // With 99 of 100 sold, one unit is available and one is wanted: the test fails, rest
            // drops to 0, and the next batch is visited, takes 0, rewrites its Sold_Qty unchanged
            // and ends the walk.
            if (available > rest) break;
            rest -= available;
        }
        batches.reset();
        stock.number(1, -1).number(2, -cost).text(3, stamp).text(4, code).run();
        item.text(1, code).step();
        item.reset();
        counter.step();
        // Both columns are copied out before the reset, after which they can no longer be read.
        const double id = counter.real(0), next = counter.real(1);
        counter.reset();
        // An item with no ledger row opens at zero; otherwise the closing figures of its latest
        // row are the opening ones.
        double ob[3] = {0, 0, 0};
        if (previous.text(1, code).step())
            for (int f = 0; f < 3; ++f) ob[f] = previous.real(f);
        previous.reset();
        // The counter arrives as a double; the cast keeps decimals out of the number, so 1001
        // gives DCHOSTM1001.
        insert.text(1, "DCHOSTM" + std::to_string(static_cast<int64_t>(next))).number(2, next).text(3, code);
        insert.text(4, "1899-12-30 00:00:00").text(5, stamp);
        // Opening, issued and closing quantity, price and amount, in column order. With cost 1, an
        // item's first row opens at 0, 0, 0 and closes at -1, 1, -1; the second opens there and
        // closes at -2, 1, -2.
        const double figures[] = {ob[0], ob[1], ob[2], 1, cost, cost, ob[0] - 1, cost, ob[2] - cost};
        for (int f = 0; f < 9; ++f) insert.number(6 + f, figures[f]);
        insert.run();
        // The old value in the WHERE clause lets the counter move only from the number just used.
        raise.number(1, next + 1).text(2, stamp).number(3, id).number(4, next).run();
    }

    RawStatement item, batches, sold, stock, counter, previous, insert, raise;
};

void BM_Bare(benchmark::State& state) {
    auto layer = Db::Connection::open(connectionString());  // only for the untimed checks
    sqlite3* db = nullptr;
    sqlite3_open(file().c_str(), &db);
    sqlite3_busy_timeout(db, 30000);
    // In WAL mode, FULL makes the commit wait for the log to reach the disk. The journal mode has
    // to be set here because SQLite cannot change it inside a transaction.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    const std::string stamp = kStamp.toIso();
    for (auto _ : state) {
        // Takes the write lock at once instead of at the first UPDATE.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        {
            RawIssue issue(db);
            for (int m = 0; m < kMovements; ++m) issue.run(itemCode(m % kItems), stamp);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // The check resets the stock through the other connection, which can write only because
        // the COMMIT above has released the lock.
        if (!Bench::checkedUntimed(state, [&] { return completeAndReset(*layer); }, kLost)) break;
    }
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Must be filled before runAndCompare, since both benchmarks open its file.
    StockBench::Database database;
    Bench::repeatedInRounds({{"BM_Layer", BM_Layer}, {"BM_Bare", BM_Bare}}, 3);
    return Bench::runAndCompare("cost and record 100,000 movements over bare SQL", "BM_Layer", "BM_Bare", 2.0);
}
