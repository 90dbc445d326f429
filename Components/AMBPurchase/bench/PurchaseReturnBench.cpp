// What saving and processing a 20-line purchase return through PurchaseReturn costs over the bare
// SQL of the rows it writes, on SQLite: the layer saves in one transaction (temporary number,
// master row, lines) and processes in a second (reload, final number, per line the batches walked,
// the item card, the location stock and an "OUT" stock-movement row, one inventory credit per line,
// the accrual debit, balance check, then its debit memo: the memo's voucher rows under a number of
// their own, the payable line, the vendor's balance, the payable debit and accrual credit, the
// memo's balance check); the baseline writes the same rows with SQLite's own statements, prepared
// once, in the same two transactions.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBPurchase/bench/PurchaseBench.h"
#include "Components/AMBPurchase/bench/RawReceipt.h"
#include "Platform/Benchmark/DocumentBench.h"
#include "Platform/Benchmark/RawLedger.h"
#include "Platform/Benchmark/RawSetup.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"

namespace {

using namespace PurchaseBench;

// Debited 400 by the return and credited 400 by its memo, so one full run leaves this account
// where it was.
constexpr const char* kAccrual = "DCHOLI21002";  // the first company's purchase accrual and payable
constexpr const char* kPayable = "DCHOLI21001";
// A return takes 2 of each item, so the single batch lasts for five million returns and the
// baseline's batch query keeps finding its row at the first step.
constexpr double kStock = 1e7;  // per item, in one batch at 10 each: below the books' bound

namespace G = AMBPurchase::PurchaseReturnGrid;

// Gives each item the same stock in four places: the card, one purchase batch, one location and an
// opening movement. All hold 10,000,000 pieces, worth 100,000,000 wherever an amount is kept, and
// the baseline lowers them together.
void addFixture(const std::string& cs) {
    auto db = PurchaseBench::databaseWithVendor(cs);
    // One transaction around all the inserts; without it SQLite would commit each row on its own,
    // which makes the setup far slower.
    Db::Transaction transaction(*db);
    for (int i = 0; i < kLines; ++i) {
        const std::string code = "DC" + item(i);
        const std::string name = "Item " + item(i);
        db->execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, "
                    "Stock_In_Hand, Stock_Amount) VALUES (?, 'DC', ?, 0, 'FIFO', ?, ?)",
                    {code, name, kStock, kStock * 10});
        // Sold_Qty 0 leaves the whole batch open, since the baseline picks batches by
        // Total_Purchase_Qty - Sold_Qty > 0.
        db->execute("INSERT INTO Purchase_Log (Purchase_Log_No, Company_Prefix, Branch_Prefix, Purchase_Log_Date, "
                    "Item_Code, Item_Name, Unit_Qty, Purchase_Qty, Total_Purchase_Qty, Purchase_Item_Amount, Sold_Qty) "
                    "VALUES (?, 'DC', 'HO', ?, ?, ?, 1, ?, ?, ?, 0)",
                    {"DCHOPLG" + std::to_string(i), kStamp, code, name, kStock, kStock, kStock * 10});
        // Location 1 and branch HO are the keys the baseline's location update filters on; other
        // values here would make it match no row.
        db->execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name, "
                    "INV_Location_Name, Company_Prefix, Location_Qty) VALUES (?, 1, 'HO', ?, 'Store', 'DC', ?)",
                    {code, name, kStock});
        // The opening movement gives the first return a closing balance to start from: the
        // baseline reads Cb_Qty and Cb_Amount of the item's latest row, and without this one it
        // would find none.
        db->execute("INSERT INTO Stock_Movement (Stock_Movement_No, Company_Prefix, Branch_Prefix, Item_Code, Item_Name, "
                    "Document_No, Document_Type, In_Qty, In_Price, In_Amount, Ob_Qty, Ob_Price, Ob_Amount, Cb_Qty, "
                    "Cb_Price, Cb_Amount) VALUES (?, 'DC', 'HO', ?, ?, 'DCHOIOB1', 'IN', ?, 10, ?, 0, 0, 0, ?, 10, ?)",
                    {"DCHOSTM" + std::to_string(i), code, name, kStock, kStock * 10, kStock, kStock * 10});
    }
    transaction.commit();
}

// No document count is given, so that member keeps the default of its type.
const Bench::DocumentBench kBench{
    .label = "Create_Purchase_Rtn and Process_Return of a 20-line purchase return over bare SQL",
    .file = "ambrel-prt-bench",
    .fixture = addFixture,
    .caller = PurchaseBench::typedUnderBooks};

// Every line: 2 of item i for 20, without a source.
const Bench::ItemLines kGrid = twoOfEachItem(
    kLines, PURCHASE_BENCH_STOCK_COLUMNS(G), {{G::Tick, "-1"}, {G::FCUnitPrice, "10"}});

// Saves one document and processes it, each in a transaction of its own.
std::string saveAndProcess(Db::Connection& db, const std::string& cs, GridModel::Grid& lines) {
    // Only the saving object is filled in here; the one that processes is left to the helper
    // called below.
    AMBPurchase::PurchaseReturn goodsBack;
    PurchaseBench::buyFromVendor(goodsBack, db, "PRT");
    goodsBack.CurrencySymbol = "$";
    goodsBack.PurchaseRtnDate = kStamp;
    // 20 lines of 20 make 400. The baseline has the same total as literals in the return's master
    // row, the memo, the payable line and the vendor's balance.
    goodsBack.PurchaseRtnAmount = goodsBack.PurchaseRtnSubTotal = 400;
    goodsBack.LastUpdate = kStamp;
    // The grid is borrowed from the caller, not copied, and must outlive the save.
    goodsBack.PurRetGridName = &lines;
    using AMBPurchase::PurchaseReturn;
    // The helper takes the save, the number field and the processing step as member pointers. The
    // empty lambda is its hook on a PurchaseReturn, with nothing to add for this document.
    return PurchaseBench::savedThenProcessedOnLine(db, cs, goodsBack, &PurchaseReturn::Create_Purchase_Rtn,
                                                   &PurchaseReturn::PurchaseRtnNo, &PurchaseReturn::Process_Return,
                                                   "PR", [](PurchaseReturn&) {});
}

using Bench::RawStatement;

// The statements and counters of one return, prepared once per run.
struct RawReturn {
    // The quantity 2, price 10 and amount 20 are literals in the SQL below. They match the grid's
    // lines and the fixture's cost of 10 each, so a change to either means changing the batch,
    // card, location and movement statements too.
    explicit RawReturn(sqlite3* db)
        : db(db),
          series(db, "PRT", kStampText),
          movementNo(db, "STM", "Document_Next_No", kStampText),
          master(db, "INSERT INTO Purchase_Return_Master (Purchase_Rtn_No, Purchase_Rtn_Identity, Company_Prefix, "
                     "Branch_Prefix, Document_Prefix, Purchase_Rtn_Date, Vendor_Code, Vendor_name, Purchase_ref_Doc, "
                     "Foreign_Currency_Flag, Currency_Code, Currency_Symbol, Purchase_Rtn_Amount, "
                     "Purchase_Rtn_SubTotal, Exchange_Rate, Last_Update) VALUES (?, ?, 'DC', 'HO', 'PRT', ?, "
                     "'DCV0001', 'Harbour Supplies', '', 0, 'USD', '$', 400, 400, 1, ?)"),
          line(db, "INSERT INTO Purchase_Return_Detail (Purchase_Rtn_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                   "Unit_Qty, pur_rtn_qty, Purchase_Rtn_Unit_Price, purchase_rtn_item_amount, "
                   "purchase_rtn_FC_item_amount, Location_Name, location_ID, SL_No, Last_Update) VALUES (?, ?, ?, 1, "
                   "'Each', 1, 2, 10, 20, 20, 'Store', '1', ?, ?)"),
          load(db, "SELECT * FROM Purchase_Return_Master WHERE Purchase_Rtn_No = ?"),
          numbering(db, "SELECT COALESCE(MAX(SL_No), 0) FROM Purchase_Return_Detail",
                    "UPDATE Purchase_Return_Master SET Purchase_Rtn_No = ?, Purchase_Rtn_Identity = ?, Processed_Flag = 1, "
                    "Allow_Cancel_Flag = 0, Last_Update = ? WHERE Purchase_Rtn_No = ?",
                    "UPDATE Purchase_Return_Detail SET Purchase_Rtn_No = ?, Last_Update = ? WHERE Purchase_Rtn_No = ?"),
          postings(db, {"Purchase return", "PRT", "USD", "$"}, kStampText),
          currency(db, "SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = 'USD'"),
          figures(db, "SELECT Stock_In_Hand, Stock_Amount FROM Item_Master WHERE Item_Code = ?"),
          batches(db, "SELECT Purchase_Log_ID, Total_Purchase_Qty, Sold_Qty, Purchase_Item_Amount FROM Purchase_Log "
                      "WHERE Item_Code = ? AND Branch_Prefix = 'HO' AND Total_Purchase_Qty - Sold_Qty > 0 ORDER BY "
                      "Purchase_Log_Date, Purchase_Log_ID"),
          batch(db, "UPDATE Purchase_Log SET Total_Purchase_Qty = Total_Purchase_Qty - 2, Purchase_Item_Amount = "
                    "Purchase_Item_Amount - 20, Last_Update = ? WHERE Purchase_Log_ID = ?"),
          lower(db, "UPDATE Item_Master SET Stock_In_Hand = Stock_In_Hand - 2, Stock_Amount = Stock_Amount - 20, "
                    "Last_Update = ? WHERE Item_Code = ?"),
          place(db, "UPDATE LocationStock SET Location_Qty = Location_Qty - 2, Last_Update = ? WHERE Item_Code = ? AND "
                    "Inv_Location_Code = 1 AND Branch_Prefix = 'HO'"),
          last(db, "SELECT Cb_Qty, Cb_Amount FROM Stock_Movement WHERE Item_Code = ? ORDER BY ID DESC LIMIT 1"),
          movement(db, "INSERT INTO Stock_Movement (Stock_Movement_No, Company_Prefix, Branch_Prefix, Document_Prefix, "
                       "Stock_Movement_Identity, Item_Code, Item_Name, Unit_Code, Unit_Name, FOC_Flag, Unit_Qty, "
                       "Document_No, Document_Date, Document_Type, Location_ID, Location_Name, Last_Update, Comments, "
                       "Ob_Qty, Ob_Price, Ob_Amount, Out_Qty, Out_Price, Out_Amount, Cb_Qty, Cb_Price, Cb_Amount) "
                       "VALUES (?, 'DC', 'HO', 'STM', ?, ?, ?, 1, 'Each', 0, 1, ?, ?, 'OUT', 1, 'Store', ?, '', ?, "
                       "10, ?, 2, 10, 20, ?, 10, ?)"),
          sums(db, "SELECT SUM(GL_Debit_Amount), SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ?"),
          memoSeries(db, "DRM", kStampText),
          memo(db, "INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Company_Prefix, Branch_Prefix, "
                   "Document_Prefix, Voucher_Date, Foreign_Currency_Flag, Currency_Code, Currency_Symbol, process_Flag, "
                   "Voucher_Amount, Voucher_FCAmount, Balance_Amount, Balance_FCAmount, Voucher_For, Exchange_Rate, Type, "
                   "AccountNo, AccountName, amountDr, amountfcDr, amountCr, amountfcCr, Last_Update) VALUES (?, ?, 'DC', "
                   "'HO', 'DRM', ?, 0, 'USD', '$', 0, 400, 400, 400, 400, 'Vendor', 1, 'Vendor', 'DCV0001', "
                   "'Harbour Supplies', 400, 400, 0, 0, ?)"),
          memoLine(db, "INSERT INTO Voucher_Detail (SL_No, Voucher_No, Voucher_Type, Account_No, Account_Name, "
                       "Voucher_Description, Debit_Amount, FC_Debit_Amount, Credit_Amount, FC_Credit_Amount, "
                       "Foreign_Currency_Flag, Currency_Code, Currency_Symbol, Last_Update) VALUES (?, ?, ?, ?, ?, "
                       "'System Generated Debit Memo.', ?, ?, ?, ?, 0, 'USD', '$', ?)"),
          memoNumbering(db, "SELECT 0",
                        "UPDATE Voucher_Master SET Voucher_No = ?, Voucher_Identity = ?, process_Flag = 1, Last_Update = ? "
                        "WHERE Voucher_No = ?",
                        "UPDATE Voucher_Detail SET Voucher_No = ?, Last_Update = ? WHERE Voucher_No = ?"),
          payable(db, "INSERT INTO Accounts_Payable_Ledger (APL_Date, Account_No, APL_Description, APL_Debit_Amount, "
                      "APL_Credit_Amount, FC_APL_Debit_Amount, FC_APL_Credit_Amount, Document_No, Document_Prefix, "
                      "Foreign_Currency_Flag, Currency_Code, Currency_Symbol, Vendor_Code, Last_Update) VALUES (?, ?, "
                      "'Debit memo', 400, 0, 400, 0, ?, 'DRM', 0, 'USD', '$', 'DCV0001', ?)"),
          vendor(db, "UPDATE Vendor_Master SET Vendor_Balance = Vendor_Balance - 400, Vendor_FC_Balance = "
                     "Vendor_FC_Balance - 400, Last_Update = ? WHERE Vendor_Code = 'DCV0001'"),
          memoPostings(db, {"Debit memo", "DRM", "USD", "$"}, kStampText),
          setup(db) {}

    // Saves the return under a temporary number, then in a second transaction renames it, lowers
    // the stock line by line, posts to the ledger and writes the debit memo. The final number must
    // exist before the loop, because movements and postings carry it.
    void write() {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read(2);  // the save and the processing each read it
        const int64_t temporary = series.temporaryNo.draw();
        // A drawn value of 7 gives DCHOPRTTMP7; the same value also goes into the identity column.
        const std::string tmpNo = "DCHOPRTTMP" + std::to_string(temporary);
        master.text(1, tmpNo).number(2, static_cast<double>(temporary)).text(3, kStampText).text(4, kStampText).run();
        // The line number comes from numbering, which was given a MAX(SL_No) query over the whole
        // detail table, and not from i.
        for (int i = 0; i < kLines; ++i)
            line.text(1, tmpNo).text(2, "DC" + item(i)).text(3, "Item " + item(i)).number(4, numbering.nextLine())
                .text(5, kStampText).run();
        // What follows belongs to the second transaction, which the COMMIT at the end of this
        // method closes.
        Bench::CommitSaveBeginProcessing(db);
        load.text(1, tmpNo).run();
        // Moves master and lines from the temporary number to the final one and marks the master
        // processed. After this, a lookup by tmpNo finds nothing.
        const std::string finalNo = numbering.renumber(series.finalNo, "PRT", tmpNo, kStampText);
        // The symbol is not used; like the figures query in the loop, this read is run only for
        // its cost.
        currency.run();
        for (int i = 0; i < kLines; ++i) {
            const std::string code = "DC" + item(i);
            figures.text(1, code).run();
            // Sorted by date and then ID, so the first row is the oldest batch with stock left.
            // One step is enough because that batch covers the 2 pieces returned.
            batches.text(1, code);
            batches.step();
            // Copied into a string of its own before the reset, since SQLite's column text does
            // not outlive it.
            const std::string batchId = batches.column(0);
            // Ends the read on Purchase_Log before the next statement updates that same table.
            batches.reset();
            // Lowers the batch's total instead of raising its sold quantity: on the first return
            // 10,000,000 pieces become 9,999,998 and the amount drops by 20 to 99,999,980.
            batch.text(1, kStampText).text(2, batchId).run();
            lower.text(1, kStampText).text(2, code).run();
            place.text(1, kStampText).text(2, code).run();
            // The item's newest movement by ID holds the balance that this one opens with. It has
            // to be read before the new row goes in, or the row would follow itself.
            last.text(1, code);
            last.step();
            const double qty = last.real(0), amount = last.real(1);
            last.reset();
            // Drawn once per line, so a 20-line return takes 20 movement numbers.
            const int64_t movementId = movementNo.draw();
            // Opening balance, 2 out, closing balance: the first return of an item goes from
            // 10,000,000 worth 100,000,000 to 9,999,998 worth 99,999,980. The price stays 10
            // throughout because stock leaves at its cost.
            movement.text(1, "DCHOSTM" + std::to_string(movementId)).number(2, static_cast<double>(movementId))
                .text(3, code).text(4, "Item " + item(i)).text(5, finalNo).text(6, kStampText).text(7, kStampText)
                .number(8, qty).number(9, amount).number(10, qty - 2).number(11, amount - 20).run();
            // The last two arguments are debit and credit, so each line credits inventory with 20.
            postings.post(finalNo, kInventory, 0, 20);
        }
        // A single debit of 20 * 20 = 400 meets the 20 credits of 20 from the loop, so the
        // return's postings balance.
        postings.post(finalNo, kAccrual, 20.0 * kLines, 0);
        // Adds up both sides for this number, 400 and 400; the sums are read but not compared
        // here.
        sums.text(1, finalNo).run();
        // Runs before the COMMIT, so the return and its memo are committed together.
        writeDebitMemo(finalNo);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // The return's debit memo, saved under a temporary number and processed at once: the vendor's
    // payable debited with the return's total, the purchase accrual credited.
    void writeDebitMemo(const std::string& returnNo) {
        // The return is loaded a second time, now by its final number, the only one its master row
        // still has.
        load.text(1, returnNo).run();
        const int64_t temporary = memoSeries.temporaryNo.draw();
        const std::string memoTmpNo = "DCHODRMTMP" + std::to_string(temporary);
        // Inserted with process_Flag 0; the renumbering below sets it to 1.
        memo.text(1, memoTmpNo).number(2, static_cast<double>(temporary)).text(3, kStampText).text(4, kStampText).run();
        // Parameters 6 to 9 are debit, foreign debit, credit and foreign credit. This first row
        // debits the vendor with 400; the second credits the accrual with the same, so the voucher
        // balances.
        memoLine.number(1, 1).text(2, memoTmpNo).text(3, "Vendor").text(4, "DCV0001").text(5, "Harbour Supplies");
        memoLine.number(6, 400).number(7, 400).number(8, 0).number(9, 0).text(10, kStampText).run();
        memoLine.number(1, 2).text(2, memoTmpNo).text(3, "General").text(4, kAccrual).text(5, "Purchase Accrual");
        memoLine.number(6, 0).number(7, 0).number(8, 400).number(9, 400).text(10, kStampText).run();
        // The memo's line numbers are the literals 1 and 2 above, so this numbering is never asked
        // for a next line and its first query is just SELECT 0.
        const std::string memoNo = memoNumbering.renumber(memoSeries.finalNo, "DRM", memoTmpNo, kStampText);
        // The payable line and both postings below carry the final memo number, so they have to
        // come after the renumbering.
        payable.text(1, kStampText).text(2, kPayable).text(3, memoNo).text(4, kStampText).run();
        // Takes 400 off the vendor's balance in both currencies, matching the payable line's
        // debit.
        vendor.text(1, kStampText).run();
        memoPostings.post(memoNo, kPayable, 400, 0);
        // Offsets the 400 that the return debited to the same account under its own number.
        memoPostings.post(memoNo, kAccrual, 0, 400);
        // The return's balance query, bound again to the memo's number; it too should see 400 on
        // each side.
        sums.text(1, memoNo).run();
    }

    // Borrowed from the caller and not closed here. The members below are built in the order they
    // are declared, which the constructor's list follows, and each works on this connection.
    sqlite3* db;
    Bench::RawSeries series;
    Bench::RawCounter movementNo;
    RawStatement master, line, load;
    Bench::RawNumbering numbering;
    Bench::RawPostings postings;
    RawStatement currency, figures, batches, batch, lower, place, last, movement, sums;
    Bench::RawSeries memoSeries;
    RawStatement memo, memoLine;
    Bench::RawNumbering memoNumbering;
    RawStatement payable, vendor;
    Bench::RawPostings memoPostings;
    Bench::RawSetup setup;
};

}  // namespace

// RawReturn is the baseline and saveAndProcess the layer's side; both start from the stock that
// addFixture lays down.
int main(int argc, char** argv) {
    return Bench::runGridDocumentBench<RawReturn>(argc, argv, kBench, kGrid, saveAndProcess);
}
