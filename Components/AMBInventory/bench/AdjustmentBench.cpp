// What saving and processing an inventory adjustment costs over the bare SQL of the same rows:
// documents of 20 raising lines with posting on (50 documents, 2 in the test run's quick pass),
// each saved in a transaction of its own and processed in a second one on SQLite, as the form does;
// once through the library, once with SQLite's own prepared statements reading and writing the
// same rows (temporary number, master and lines; then final number, item figures, location stock,
// ledger row, batch, two ledger lines rolled up the account tree, counters).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "Components/AMBInventory/InventoryAdjustment.h"
#include "Components/AMBInventory/bench/StockBench.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/RawLedger.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"

namespace {

using namespace StockBench;
using Bench::RawStatement;

// Fixed once for the run, because the loops of both benchmarks and the expected totals in
// completeAndReset must use the same count.
const int kDocuments = Bench::size(50, 2);
constexpr int kLines = 20;
// Per line: 2 boxes of 6 make 12 base units worth 24, so a box costs 12 and a base unit 2. These
// whole numbers keep the sums checked later exact in double.
constexpr double kQty = 2, kUnitQty = 6, kAmount = 24;

// Every document saved again and unprocessed, stock and ledgers back to the start.
void resetDocuments(Db::Connection& db) {
    // One transaction covers the whole reset, so its many statements are committed together rather
    // than one by one.
    Db::Transaction transaction(db);
    resetStock(db);
    for (const char* table : {"Inventory_Adjustment_Master", "Inventory_Adjustment_Detail", "General_Ledger",
                              "LocationStock"})
        db.execute(std::string("DELETE FROM ") + table);
    // Only lots brought in by this bench's adjustments go; the pattern is company DC, branch HO
    // and prefix ADJ, the start of the final numbers.
    db.execute("DELETE FROM Purchase_Log WHERE Purchase_Document_No LIKE 'DCHOADJ%'");
    db.execute("UPDATE Chart_Of_Accounts SET Account_Balance = 0");
    // Both sides number from the same start in each round. Without this the second benchmark would
    // continue where the first one stopped.
    db.execute("UPDATE Document_Prefix SET Document_Next_No = 1001 WHERE Document_Prefix IN ('ADJ', 'PLG')");
    db.execute("UPDATE Default_Inventory_Preferences SET Adjustment_Posting_Flag = 1");
    // Covers a database with no preferences row at all, where the update above changes nothing.
    // With a row present the NOT EXISTS makes this a no-op, so repeated resets add no second row.
    db.execute("INSERT INTO Default_Inventory_Preferences (Company_Prefix, Branch_Prefix, Adjustment_Posting_Flag)"
               " SELECT 'DC', 'HO', 1 WHERE NOT EXISTS (SELECT 1 FROM Default_Inventory_Preferences)");
    // The temporary numbers have a counter of their own, put back separately from the final ones.
    db.execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 1001 WHERE Document_Prefix = 'ADJ'");
    transaction.commit();
}

// The item of line l of document d.
std::string lineItem(int d, int l) { return itemCode((d * kLines + l) % kItems); }

// The lines of document d, as the form hands them to the save.
std::shared_ptr<AMBInventory::InventoryAdjustmentDetails> documentLines(int d) {
    auto lines = std::make_shared<AMBInventory::InventoryAdjustmentDetails>();
    // Amounts are handed over ready made: unit price 24 / 2 = 12 and line amount 24. Line numbers
    // run from 1, as they do in RawAdjustment::save.
    for (int l = 0; l < kLines; ++l)
        lines->Add("Increase", 1, "Location1", lineItem(d, l), "Item", 2, "Box", kUnitQty, kQty, kAmount / kQty,
                   kAmount, 0, {}, {}, std::to_string(l + 1));
    return lines;
}

// Sets only the header. BM_Layer uses it for both steps: the save adds the lines, the processing
// adds just the number of the saved document.
AMBInventory::InventoryAdjustment document(Db::Connection& db) {
    AMBInventory::InventoryAdjustment a;
    a.AdoConnectionObject = &db;
    a.ADOConnectionString = connectionString();
    a.CompanyPrefix = "DC";
    a.BranchPrefix = "HO";
    a.DocumentPrefix = "ADJ";
    a.StockMovementPrefix = "STM";
    a.PurchaseLogPrefix = "PLG";
    a.AdjDate = kStamp;
    a.LastUpdate = kStamp;
    return a;
}

// Compares the tables with what all documents must have left, then resets them whatever the
// outcome, so a following round starts from the same state. With 50 documents that is 1000 lines,
// debits of 24000 and 12000 base units. Stock_Movement and General_Ledger are totalled whole, so
// rows left from an earlier round would fail the check.
bool completeAndReset(Db::Connection& db) {
    const int64_t lines = int64_t{kDocuments} * kLines;
    const bool complete =
        db.scalar("SELECT COUNT(*) FROM Inventory_Adjustment_Master WHERE Processed_Flag = 1").toInt64() == kDocuments &&
        db.scalar("SELECT COUNT(*) FROM Stock_Movement").toInt64() == lines &&
        db.scalar("SELECT COUNT(*) FROM Purchase_Log WHERE Purchase_Document_No LIKE 'DCHOADJ%'").toInt64() == lines &&
        db.scalar("SELECT SUM(GL_Debit_Amount) FROM General_Ledger").toDouble() == lines * kAmount &&
        db.scalar("SELECT SUM(Location_Qty) FROM LocationStock").toDouble() == lines * kQty * kUnitQty;
    resetDocuments(db);
    return complete;
}
const char* const kLost = "adjustment rows lost or misposted";

// Times the library's path. Each document is saved and committed, then processed by number in a
// second transaction; the check and reset after each round are left out of the timing.
void BM_Layer(benchmark::State& state) {
    auto db = Db::Connection::open(connectionString());
    for (auto _ : state) {
        for (int d = 0; d < kDocuments; ++d) {
            // Declared outside the inner block because its AdjNo, set by the save, is needed after
            // the first transaction has ended.
            AMBInventory::InventoryAdjustment saved = document(*db);
            {
                // The block ends this transaction before the next one begins on the same
                // connection.
                Db::Transaction transaction(*db);
                saved.setAdjustmentDetails(documentLines(d));
                if (!saved.Create_Adjustment()) return state.SkipWithError(saved.ErrDesc().c_str());
                transaction.commit();
            }
            Db::Transaction transaction(*db);
            // A fresh object with no details set, so the processing step is given the document's
            // number and not the lines still held by the saved object.
            AMBInventory::InventoryAdjustment a = document(*db);
            a.AdjNo = saved.AdjNo;
            if (!a.Process_Adjustment()) return state.SkipWithError(a.ErrDesc().c_str());
            transaction.commit();
        }
        // A failed check stops the loop, so no further rounds are timed on a wrong result.
        if (!Bench::checkedUntimed(state, [&] { return completeAndReset(*db); }, kLost)) break;
    }
}

// The same reads and writes, statement for statement.
struct RawAdjustment {
    // Prepares every statement once for all documents of a round; save and run afterwards only
    // bind, step and reset them. The placeholders are numbered from 1 in the order they stand in
    // the SQL, while result columns are read from 0, so changing a column list means changing the
    // matching bind or read.
    explicit RawAdjustment(sqlite3* db)
        : temporary(db, "SELECT Temp_Counter_ID, Temp_Next_No FROM Document_Temp_Counter WHERE Document_Prefix = 'ADJ'"
                        " AND Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"),
          raiseTemporary(db, "UPDATE Document_Temp_Counter SET Temp_Next_No = ?, Last_Update = ? WHERE Temp_Counter_ID = ?"),
          exists(db, "SELECT COUNT(*) FROM Inventory_Adjustment_Master WHERE INV_Adj_No = ?"),
          addMaster(db, "INSERT INTO Inventory_Adjustment_Master (INV_Adj_No, Inv_Adj_Identity, Company_Prefix,"
                        " Branch_Prefix, Document_Prefix, Inv_Adj_Date, Last_Update) VALUES (?, ?, 'DC', 'HO', 'ADJ', ?, ?)"),
          addLine(db, "INSERT INTO Inventory_Adjustment_Detail (INV_Adj_No, SL_No, INV_ADJ_Type, Location_Code,"
                      " Location_Name, Item_Code, Item_Name, Unit_Name, Unit_Code, Unit_Qty, Inv_Adj_Qty,"
                      " INV_Adj_Price, Inv_Adj_Amount, Last_Update)"
                      " VALUES (?, ?, 'Increase', 1, 'Location1', ?, 'Item', 'Box', 2, ?, ?, ?, ?, ?)"),
          master(db, "SELECT Company_Prefix, Branch_Prefix, Document_Prefix, Inv_Adj_Date, Processed_Flag"
                     " FROM Inventory_Adjustment_Master WHERE INV_Adj_No = ?"),
          lines(db, "SELECT Item_Code, Item_Name, INV_ADJ_Type, Location_Code, Location_Name, Unit_Code, Unit_Name,"
                    " Unit_Qty, Inv_Adj_Qty, Inv_Adj_Amount FROM Inventory_Adjustment_Detail WHERE INV_Adj_No = ?"
                    " ORDER BY SL_No"),
          counter(db, "SELECT Document_Prefix_ID, Document_Next_No FROM Document_Prefix WHERE Document_Prefix = ?"
                      " AND Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"),
          raise(db, "UPDATE Document_Prefix SET Document_Next_No = ?, Last_Update = ? WHERE Document_Prefix_ID = ?"),
          renameMaster(db, "UPDATE Inventory_Adjustment_Master SET Inv_Adj_Identity = ?, INV_Adj_No = ?,"
                           " Processed_Flag = 1, Last_Update = ? WHERE INV_Adj_No = ?"),
          renameLines(db, "UPDATE Inventory_Adjustment_Detail SET INV_Adj_No = ?, Last_Update = ? WHERE INV_Adj_No = ?"),
          preferences(db, "SELECT Suspense_Account_No FROM Default_Account_Preferences WHERE Company_Prefix = 'DC'"
                          " AND Branch_Prefix = 'HO'"),
          posting(db, "SELECT Adjustment_Posting_Flag FROM Default_Inventory_Preferences WHERE Company_Prefix = 'DC'"
                      " AND Branch_Prefix = 'HO'"),
          item(db, "SELECT Item_Type, Stock_In_Hand, Stock_Amount, Inventory_Account_No FROM Item_Master"
                   " WHERE Item_Code = ?"),
          stock(db, "UPDATE Item_Master SET Stock_In_Hand = ?, Stock_Amount = ?, Average_Cost = ? WHERE Item_Code = ?"),
          place(db, "SELECT Location_Qty FROM LocationStock WHERE Item_Code = ? AND Inv_Location_Code = 1"
                    " AND Branch_Prefix = 'HO'"),
          placeAdd(db, "INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Company_Prefix,"
                       " Item_Name, INV_Location_Name, Location_Qty, Last_Update) VALUES (?, 1, 'HO', 'DC', ?, ?, ?, ?)"),
          placeMore(db, "UPDATE LocationStock SET Location_Qty = ?, Last_Update = ? WHERE Item_Code = ?"
                        " AND Inv_Location_Code = 1 AND Branch_Prefix = 'HO'"),
          previous(db, "SELECT Cb_Qty, Cb_Price, Cb_Amount FROM Stock_Movement WHERE Item_Code = ? ORDER BY ID DESC LIMIT 1"),
          movement(db, "INSERT INTO Stock_Movement (Stock_Movement_No, Company_Prefix, Branch_Prefix, Document_Prefix,"
                       " Stock_Movement_Identity, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, Document_No,"
                       " Document_Date, Document_Type, Location_ID, Location_Name, Last_Update, Ob_Qty, Ob_Price,"
                       " Ob_Amount, In_Qty, In_Price, In_Amount, Cb_Qty, Cb_Price, Cb_Amount) VALUES (?, 'DC', 'HO',"
                       " 'STM', ?, ?, ?, 2, 'Box', ?, ?, ?, 'IN', 1, 'Location1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          batch(db, "INSERT INTO Purchase_Log (Purchase_Log_No, Purchase_Log_Identity, Company_Prefix, Branch_Prefix,"
                    " Document_Prefix, Purchase_Log_Date, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty,"
                    " Purchase_Qty, Total_Purchase_Qty, Purchase_Unit_Price, Purchase_Item_Amount,"
                    " Purchase_Document_No, Purchase_Document_Prefix, Sold_Qty, Last_Update)"
                    " VALUES (?, ?, 'DC', 'HO', 'PLG', ?, ?, ?, 2, 'Box', ?, ?, ?, ?, ?, ?, 'ADJ', 0, ?)"),
          purchase(db, "SELECT Inventory_Account_No FROM Default_Purchase_Preferences WHERE Company_Prefix = 'DC'"
                       " AND Branch_Prefix = 'HO'"),
          gl(db, "INSERT INTO General_Ledger (GL_Date, GL_Description, GL_Debit_Amount, GL_Credit_Amount,"
                 " FC_GL_Debit_Amount, FC_GL_Credit_Amount, Account_No, Foreign_Currency_Flag, Currency_Code,"
                 " Document_No, Document_Prefix, Last_Update) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 'USD', ?, 'ADJ', ?)"),
          rollUp(db, "UPDATE Chart_Of_Accounts SET Account_Balance = COALESCE(Account_Balance, 0) + ?, Last_Update = ?"
                     " WHERE Account_No = ? RETURNING Head_Account_Number") {}

    // Reads the series' next number and its row id but does not advance the counter; the caller
    // must follow with raiseCounter before drawing from that series again, or the same number
    // comes back. The values are copied out before the reset, which frees the one statement for
    // the next prefix.
    int64_t draw(const std::string& prefix, double& id) {
        counter.text(1, prefix).step();
        id = counter.real(0);
        const auto next = static_cast<int64_t>(counter.real(1));
        counter.reset();
        return next;
    }
    // Takes the number just drawn, not the one to store: 1001 drawn leaves 1002 in the row.
    void raiseCounter(double id, int64_t next, const std::string& stamp) {
        raise.number(1, static_cast<double>(next + 1)).text(2, stamp).number(3, id).run();
    }

    // Writes one ledger line and carries its amount up the account tree. The description shows the
    // item code without its first two characters, the length of the company prefix DC.
    void post(const std::string& account, const std::string& code, bool debit, double amount, const std::string& no,
              const std::string& stamp) {
        gl.text(1, stamp).text(2, "Inventory Account : Item Code - " + code.substr(2));
        // The foreign currency columns repeat the home amounts, so a debit of 24 fills parameters
        // 3 and 5 with 24 and parameters 4 and 6 with 0.
        gl.number(3, debit ? amount : 0).number(4, debit ? 0 : amount).number(5, debit ? amount : 0);
        gl.number(6, debit ? 0 : amount).text(7, account).text(8, no).text(9, stamp).run();
        // A debit raises the balances and a credit lowers them by the same amount. The statement
        // returns the head account of the row it updated, which gives the next account to update
        // on the way up.
        Bench::RollUpToTop(rollUp, account, debit ? amount : -amount, stamp);
    }

    // Saves document d under its temporary number; that number.
    std::string save(int d, const std::string& stamp) {
        // The id and number are taken before the reset, since the row's columns can be read only
        // while the statement stands on it.
        temporary.step();
        const double id = temporary.real(0);
        const auto next = static_cast<int64_t>(temporary.real(1));
        temporary.reset();
        const std::string no = "DCHOADJTMP" + std::to_string(next);
        // Looks the number up for the cost of the read alone; the count is not used.
        exists.text(1, no).step();
        exists.reset();
        addMaster.text(1, no).text(2, std::to_string(next)).text(3, stamp).text(4, stamp).run();
        for (int l = 0; l < kLines; ++l) {
            addLine.text(1, no).number(2, l + 1).text(3, lineItem(d, l)).number(4, kUnitQty).number(5, kQty);
            addLine.number(6, kAmount / kQty).number(7, kAmount).text(8, stamp).run();
        }
        // Advances the temporary counter in the same transaction as the rows, so the next document
        // saved gets the next number.
        raiseTemporary.number(1, static_cast<double>(next + 1)).text(2, stamp).number(3, id).run();
        return no;
    }

    // Processes a saved document: reads it, renames it to its final number, then for each line
    // moves the item, location, stock ledger and lot and posts two ledger lines. The caller opens
    // and commits the transaction around it.
    void run(const std::string& savedNo, const std::string& stamp) {
        master.text(1, savedNo).step();
        master.reset();
        // A first pass that steps through the lines under the temporary number and keeps nothing.
        // The pass that does the work comes after the rename and must bind the final number, since
        // no line carries the old one by then.
        lines.text(1, savedNo);
        while (lines.step()) {
        }
        lines.reset();
        double adjId = 0;
        // Drawn here but raised only after the last line. The STM and PLG series are instead drawn
        // and raised within each line, because every line needs a new number from them.
        const int64_t identity = draw("ADJ", adjId);
        const std::string no = "DCHOADJ" + std::to_string(identity);
        // The identity is bound before the number, following the SET list, and the old number
        // comes last for the WHERE. Identity 1001 gives DCHOADJ1001.
        renameMaster.text(1, std::to_string(identity)).text(2, no).text(3, stamp).text(4, savedNo).run();
        renameLines.text(1, no).text(2, stamp).text(3, savedNo).run();
        preferences.step();
        const std::string suspense = preferences.column(0);
        preferences.reset();
        // The flag is read for its cost and not tested: resetDocuments sets it to 1, so posting is
        // on for each document here.
        posting.step();
        posting.reset();

        lines.text(1, no);
        // This statement stays on its row while the others run, so lines.column(1) can still be
        // read further down. The loop writes to other tables and leaves the detail rows it walks
        // alone.
        while (lines.step()) {
            const std::string code = lines.column(0);
            const double unitQty = lines.real(7), qty = lines.real(8), amount = lines.real(9), base = qty * unitQty;
            item.text(1, code).step();
            // Both figures are computed before the reset ends the read. The average is then the
            // new value over the new quantity: 12 in hand worth 24 plus 12 worth 24 gives 48 / 24
            // = 2.
            const double inHand = item.real(1) + base, value = item.real(2) + amount;
            item.reset();
            stock.number(1, inHand).number(2, value).number(3, value / inHand).text(4, code).run();
            // The step tells whether the item already has a row at the location. The quantity
            // found is used in the update, so the reset has to wait until after both branches.
            if (place.text(1, code).step())
                placeMore.number(1, place.real(0) + base).text(2, stamp).text(3, code).run();
            else
                placeAdd.text(1, code).text(2, lines.column(1)).text(3, "Location1").number(4, base).text(5, stamp).run();
            place.reset();

            double stmId = 0;
            const int64_t stm = draw("STM", stmId);
            // Opening figures stay 0 for an item with no earlier ledger row; otherwise they are
            // the closing figures of its latest row, the one with the highest ID.
            double ob[3] = {0, 0, 0};
            if (previous.text(1, code).step())
                for (int f = 0; f < 3; ++f) ob[f] = previous.real(f);
            previous.reset();
            movement.text(1, "DCHOSTM" + std::to_string(stm)).number(2, static_cast<double>(stm)).text(3, code);
            movement.text(4, lines.column(1)).number(5, unitQty).text(6, no).text(7, stamp).text(8, stamp);
            // Opening, in and closing, each as quantity, price and amount. The first row of an
            // item holds 0, 0, 0, then 12, 2, 24, then 12, 2, 24; the next one opens at 12, 2, 24
            // and closes at 24, 2, 48. The closing price is this line's own price per base unit.
            const double figures[] = {ob[0], ob[1], ob[2], base, amount / base, amount, ob[0] + base, amount / base,
                                      ob[2] + amount};
            // The nine figures fill parameters 9 to 17, after the eight bound above.
            for (int f = 0; f < 9; ++f) movement.number(9 + f, figures[f]);
            movement.run();
            raiseCounter(stmId, stm, stamp);

            double plgId = 0;
            const int64_t plg = draw("PLG", plgId);
            batch.text(1, "DCHOPLG" + std::to_string(plg)).number(2, static_cast<double>(plg)).text(3, stamp);
            // The lot keeps both quantities, 2 boxes and 12 base units, and its price below is per
            // box: 24 / 2 = 12, where the stock ledger row has 2 per base unit.
            batch.text(4, code).text(5, lines.column(1)).number(6, unitQty).number(7, qty).number(8, base);
            batch.number(9, amount / qty).number(10, amount).text(11, no).text(12, stamp).run();
            raiseCounter(plgId, plg, stamp);

            // A second read of the item, made for its cost; the account debited comes from the
            // purchase preferences read next.
            item.text(1, code).step();
            item.reset();
            purchase.step();
            const std::string inventory = purchase.column(0);
            purchase.reset();
            // Debit and credit carry the same amount, so each line leaves the ledger in balance.
            // completeAndReset counts on exactly one debit of the line's amount.
            post(inventory, code, true, amount, no, stamp);
            post(suspense, code, false, amount, no, stamp);
        }
        lines.reset();
        // Comes last but still inside the caller's transaction, so the number and the document
        // using it are committed together.
        raiseCounter(adjId, identity, stamp);
    }

    // Members are initialised in the order declared here, so the constructor's list keeps the same
    // order.
    RawStatement temporary, raiseTemporary, exists, addMaster, addLine, master, lines, counter, raise, renameMaster, renameLines, preferences, posting, item, stock, place,
        placeAdd, placeMore, previous, movement, batch, purchase, gl, rollUp;
};

// Times the bare statements on a raw handle, with two transactions per document like BM_Layer and
// the same check after each round.
void BM_Bare(benchmark::State& state) {
    auto layer = Db::Connection::open(connectionString());  // only for the untimed checks
    sqlite3* db = Bench::OpenRawSqlite(file());
    const std::string stamp = kStamp.toIso();
    for (auto _ : state) {
        {
            // The inner scope ends this object, and with it the prepared statements, before the
            // check uses the other connection and before the handle is closed. Preparing them is
            // therefore part of each round's time.
            RawAdjustment adjustment(db);
            for (int d = 0; d < kDocuments; ++d) {
                // IMMEDIATE takes SQLite's write lock at the start instead of at the first write.
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                const std::string saved = adjustment.save(d, stamp);
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                adjustment.run(saved, stamp);
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            }
        }
        if (!Bench::checkedUntimed(state, [&] { return completeAndReset(*layer); }, kLost)) break;
    }
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Declared ahead of the first connection and kept until main returns, so it outlives both
    // benchmarks.
    StockBench::Database database;
    {
        // The block closes this setup connection before the benchmarks open theirs. The reset
        // gives the first round the state that completeAndReset restores for later ones.
        auto db = Db::Connection::open(connectionString());
        resetDocuments(*db);
    }
    Bench::repeatedInRounds({{"BM_Layer", BM_Layer}, {"BM_Bare", BM_Bare}}, 3);
    // The comparison's result is the exit code, so a caller can tell from it how the library fared
    // against kDocumentLimit.
    return Bench::runAndCompare("save and process 20-line adjustments with posting over bare SQL", "BM_Layer", "BM_Bare",
                                Bench::kDocumentLimit);
}
