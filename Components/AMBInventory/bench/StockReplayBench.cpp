// What the stock replay check costs over the bare SQL of the same rows: a 100,000-row ledger of
// 1,000 items (2,000 rows of 20 in the test run's quick pass) replayed and compared with the items' figures, once through the shared check, once
// with SQLite's own prepared statement and the same arithmetic.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <string>

#include "Components/AMBInventory/bench/StockBench.h"
#include "Database/Invariants/StockChecks.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"

namespace {

using namespace StockBench;
constexpr int kRowsPerItem = 100;

// A consistent ledger: each item receives and issues in turn, every row opening at the last close.
void writeLedger() {
    auto db = Db::Connection::open(connectionString());
    Db::Transaction transaction(*db);
    for (int i = 0; i < kItems; ++i) {
        // The ledger of an item starts from nothing, which is also what the replay assumes at a
        // change of item.
        double qty = 0, price = 0, amount = 0;
        for (int r = 0; r < kRowsPerItem; ++r) {
            // Two receipts, then an issue: the first three rows receive 1 and 2 and issue 3, which
            // brings the quantity back to 0.
            const bool in = r % 3 != 2;
            // Quantities are whole numbers from 1 to 7 and prices quarter steps from 1 to 4, so
            // products and running sums are exact in a double.
            const double q = 1 + r % 7, p = 1 + (i + r) % 13 * 0.25, a = q * p;
            db->execute(std::string("INSERT INTO Stock_Movement (Item_Code, Document_Type, Ob_Qty, Ob_Price, Ob_Amount, ") +
                            (in ? "In_Qty, In_Price, In_Amount" : "Out_Qty, Out_Price, Out_Amount") +
                            ", Cb_Qty, Cb_Price, Cb_Amount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {itemCode(i), in ? "IN" : "OUT", qty, price, amount, q, p, a, qty + (in ? q : -q), p,
                         amount + (in ? a : -a)});
            // Moved on only after the insert, because the row must open at the figures before it.
            qty += in ? q : -q;
            amount += in ? a : -a;
            price = p;
        }
        // The card takes the last close, replacing the full-batch figures that resetStock gave it;
        // without this the final comparison would fail.
        db->execute("UPDATE Item_Master SET Stock_In_Hand = ?, Stock_Amount = ? WHERE Item_Code = ?",
                    {qty, amount, itemCode(i)});
    }
    transaction.commit();
}

// The check only reads, so nothing has to be put back between iterations.
void BM_Layer(benchmark::State& state) {
    auto db = Db::Connection::open(connectionString());
    for (auto _ : state) {
        const ::testing::AssertionResult result = StockChecks::StockMatchesLedger(*db);
        if (!result) return state.SkipWithError(result.message());
    }
}

void BM_Bare(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(file().c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // Relative tolerance with a floor of 1: values below 1 may differ by 1e-9, values near 50,000
    // by 0.00005.
    auto same = [](double a, double b) {
        return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
    };
    for (auto _ : state) {
        // Prepared inside the loop, so preparing is timed too. The order by item and ID is what
        // lets one pass compare a row with the one before it.
        Bench::RawStatement rows(
            db, "SELECT s.ID, s.Item_Code, s.Document_Type, s.Ob_Qty, s.Ob_Price, s.Ob_Amount, s.In_Qty, s.In_Price,"
                " s.In_Amount, s.Out_Qty, s.Out_Price, s.Out_Amount, s.Cb_Qty, s.Cb_Price, s.Cb_Amount, i.Costing_Type,"
                " i.Stock_In_Hand, i.Stock_Amount FROM Stock_Movement s JOIN Item_Master i ON i.Item_Code = s.Item_Code"
                " ORDER BY s.Item_Code, s.ID");
        std::string item;
        double qty = 0, price = 0, amount = 0, inHand = 0, value = 0;
        int faults = 0;
        // The join repeats the card's figures on each ledger row, so inHand and value hold those
        // of the item just finished.
        auto close = [&] { faults += !same(inHand, qty) + !same(value, amount); };
        while (rows.step()) {
            const std::string code = rows.column(1);
            if (code != item) {
                // Before the first row there is no item to close.
                if (!item.empty()) close();
                item = code;
                qty = price = amount = 0;
            }
            faults += !same(rows.real(3), qty) + !same(rows.real(4), price) + !same(rows.real(5), amount);
            const bool in = rows.column(2) == "IN";
            // The receipt columns start at 6 and the issue columns at 9, each as quantity, price,
            // amount.
            const int side = in ? 6 : 9;
            qty += in ? rows.real(side) : -rows.real(side);
            amount += in ? rows.real(side + 2) : -rows.real(side + 2);
            price = rows.real(side + 1);
            faults += !same(rows.real(12), qty) + !same(rows.real(13), price) + !same(rows.real(14), amount);
            inHand = rows.real(16);
            value = rows.real(17);
        }
        // No change of code follows the last item, so it is closed here. An empty ledger compares
        // zeros and counts no fault.
        close();
        if (faults != 0) return state.SkipWithError("the ledger does not replay");
    }
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    StockBench::Database database;
    // Needs the item cards that Database has inserted, since it updates their stock figures.
    writeLedger();
    Bench::timedInRounds({{"BM_Layer", BM_Layer}, {"BM_Bare", BM_Bare}}, 1.0);
    return Bench::runAndCompare("replay a 100,000-row ledger over bare SQL", "BM_Layer", "BM_Bare", 2.0);
}
