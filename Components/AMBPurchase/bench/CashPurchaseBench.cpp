// What saving and processing a 20-line cash purchase through CashPurchase costs over the bare SQL
// of the rows it writes, on SQLite: the layer saves in one transaction (temporary number, master
// row, lines) and processes in a second (reload, final number, status, location stock,
// stock-movement rows, item costs, batches, vendor prices, one debit per line, the cash credit,
// balance check); the baseline writes the same rows with SQLite's own statements, prepared once,
// in the same two transactions.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "Components/AMBPurchase/CashPurchase.h"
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

constexpr const char* kCash = "DCHOAS11101";  // the first company's cash

namespace G = AMBPurchase::CashPurchaseGrid;

// Every line: 2 of item i at 10.
const Bench::ItemLines kGrid = twoOfEachItem(
    kLines, PURCHASE_BENCH_STOCK_COLUMNS(G), {{G::FreeOfCharge, "0"}, {G::TaxType, "Exempted"}});

// Item codes are stored with the company prefix, so item(0) becomes "DC" + item(0), while the grid
// lines carry the bare code. Stock and cost start at 0, so what a run leaves on an item comes from
// its own purchases.
void addFixture(const std::string& cs) {
    auto db = PurchaseBench::databaseWithVendor(cs);
    for (int i = 0; i < kLines; ++i) {
        const std::string code = "DC" + item(i);
        db->execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, "
                    "Stock_In_Hand, Stock_Amount) VALUES (?, 'DC', ?, 0, 'FIFO', 0, 0)",
                    {code, "Item " + item(i)});
        // The row must exist beforehand because RecordVendorPrice only updates Vendor_Items and
        // adds nothing. A line of 20 for 2 base units then turns the 0 into 20 / 2 = 10.
        db->execute("INSERT INTO Vendor_Items (Vendor_Code, Item_Code, Last_Purchase_Price) VALUES ('DCV0001', ?, 0)",
                    {code});
    }
}

const Bench::DocumentBench kBench{
    .label = "Create_Cash_Purchase_Invoice and Process_Cash_Purchase of a 20-line cash purchase over bare SQL",
    .file = "ambrel-cap-bench",
    .fixture = addFixture,
    .caller = PurchaseBench::typedUnderBooks};

// Saves one document and processes it, each in a transaction of its own.
std::string saveAndProcess(Db::Connection& db, const std::string& cs, GridModel::Grid& lines) {
    AMBPurchase::CashPurchase purchase;
    // Sets the connection, company, branch, vendor and currency; the fields below are those this
    // kind of document needs on top.
    PurchaseBench::buyFromVendor(purchase, db, "CAP");
    purchase.CashPurInvDate = purchase.VendorRefInvoiceDate = kStamp;
    purchase.Purchase_Type = "Item";
    purchase.Payment_Type = "Cash";
    // The three totals have to agree with the grid: 20 lines of 20 make 400. At exchange rate 1
    // the foreign and local amounts are the same, and the baseline's master row holds the same 400
    // as a literal.
    purchase.CashPurInvFCSubTotal = purchase.CashPurInvAmount = purchase.CashPurInvFCAmount = 400;
    purchase.LastUpdate = kStamp;
    purchase.GridName = &lines;
    using AMBPurchase::CashPurchase;
    // The save and the processing use two separate objects. The second learns of the first only
    // through CashPurInvNo, so settings needed while processing, such as PurchaseLogPrefix, are
    // set on it by the last argument and not on the purchase above.
    return PurchaseBench::savedThenProcessedOnLine(
        db, cs, purchase, &CashPurchase::Create_Cash_Purchase_Invoice, &CashPurchase::CashPurInvNo,
        &CashPurchase::Process_Cash_Purchase, "CP",
        [](CashPurchase& processing) { processing.PurchaseLogPrefix = "PLG"; });
}

using Bench::RawStatement;

// The statements and counters of one cash purchase, prepared once per run.
struct RawCashPurchase {
    // Quantities, prices and totals are literals in the SQL (2 at 10 makes 20, twenty lines make
    // 400). A change to the grid or to the totals in saveAndProcess has to be repeated here, or
    // the two sides no longer write the same rows. Only numbers, codes, names and time stamps are
    // bound.
    explicit RawCashPurchase(sqlite3* db)
        : db(db),
          series(db, "CAP", kStampText),
          currency(db, "SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = 'USD'"),
          master(db, "INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No, Cash_Pur_Inv_Identity, Company_Prefix, "
                     "Branch_Prefix, Document_Prefix, Cash_Pur_Inv_Date, Vendor_Code, Vendor_name, "
                     "Vendor_Ref_Invoice_Date, Foreign_Currency_Flag, Currency_Code, Currency_Symbol, "
                     "Cash_Pur_Inv_FC_Amount, Cash_Pur_Inv_Amount, Cash_Pur_Inv__SubTotal, Cash_Pur_Inv_FC_SubTotal, "
                     "Balance_Amount, Balance_FCAmount, Purchase_Type, Exchange_Rate, Last_Update, Payment_Type, "
                     "Status, process_Flag) VALUES (?, ?, 'DC', 'HO', 'CAP', ?, 'DCV0001', 'Harbour Supplies', ?, 0, "
                     "'USD', '$', 400, 400, 400, 400, 400, 400, 'Item', 1, ?, 'Cash', 'Saved', 0)"),
          line(db, "INSERT INTO Cash_Purchase_Detail (Cash_Pur_Inv_No, SL_No, Item_Code, Item_Name, Unit_Code, "
                   "Unit_Name, FOC_Flag, Unit_Qty, Cash_Pur_Inv_Qty, Cash_Pur_Inv_Unit_Price, "
                   "Cash_Pur_Inv_Item_Amount, Cash_Pur_Inv_FC_Item_Amount, Account_No, Location_Name, location_ID, "
                   "Cash_Pur_Inv_Overall_FC_Disc_Amount, Cash_Pur_Inv_Overall_Disc_Amount, TaxType, Last_Update) "
                   "VALUES (?, ?, ?, ?, 1, 'Each', 0, 1, 2, 10, 20, 20, '', 'Store', '1', 0, 0, 'Exempted', ?)"),
          load(db, "SELECT * FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = ?"),
          numbering(db, "SELECT COALESCE(MAX(SL_No), 0) FROM Cash_Purchase_Detail",
                    "UPDATE Cash_Purchase_Master SET Cash_Pur_Inv_No = ?, Cash_Pur_Inv_Identity = ?, process_Flag = 1, "
                    "Status = 'Processed', Last_Update = ? WHERE Cash_Pur_Inv_No = ?",
                    "UPDATE Cash_Purchase_Detail SET Cash_Pur_Inv_No = ?, Last_Update = ? WHERE Cash_Pur_Inv_No = ?"),
          sums(db, "SELECT SUM(GL_Debit_Amount), SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ?"),
          postings(db, {"Cash purchase", "CAP", "USD", "$"}, kStampText),
          stock(db, "CAP", false),
          setup(db) {}

    // Writes one purchase in two transactions, as the layer does. The statements are reused from
    // call to call, so each use binds its changing values again before it runs.
    void write() {
        // IMMEDIATE takes SQLite's write lock at the start, before the counter is read and
        // advanced, so the transaction need not upgrade from a read lock halfway.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read(2);  // the save and the processing each read it
        // The saved document goes under a temporary number, for example DCHOCAPTMP5 when the
        // counter gives 5, and keeps it until the processing renumbers it.
        const int64_t temporary = series.temporaryNo.draw();
        const std::string tmpNo = "DCHOCAPTMP" + std::to_string(temporary);
        currency.run();
        master.text(1, tmpNo).number(2, static_cast<double>(temporary)).text(3, kStampText).text(4, kStampText)
            .text(5, kStampText).run();
        // SL_No comes from the numbering helper, which is built on the highest SL_No of the whole
        // detail table, so line numbers are not simply i + 1 within the document.
        for (int i = 0; i < kLines; ++i)
            line.text(1, tmpNo).number(2, numbering.nextLine()).text(3, "DC" + item(i)).text(4, "Item " + item(i))
                .text(5, kStampText).run();
        // Ends the save and opens the processing, so the rows under tmpNo are committed before
        // they are loaded again.
        Bench::CommitSaveBeginProcessing(db);
        load.text(1, tmpNo).run();
        // Master and lines move from tmpNo to finalNo here. The stock and ledger rows below refer
        // to the document by finalNo, so this has to come first.
        const std::string finalNo = numbering.renumber(series.finalNo, "CAP", tmpNo, kStampText);
        for (int i = 0; i < kLines; ++i) stock.receive(finalNo, i);
        // Twenty debits of 20 to inventory add up to 400, which the single cash credit of 20.0 *
        // 20 below matches.
        for (int i = 0; i < kLines; ++i) postings.post(finalNo, kInventory, 20, 0);
        postings.post(finalNo, kCash, 0, 20.0 * kLines);
        // Reads the document's debit and credit totals after the last posting, since an earlier
        // read would miss lines; both should come to 400.
        sums.text(1, finalNo).run();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // A plain pointer that the struct does not close, so the connection has to stay open as long
    // as write() is called. Members are initialised in the order declared here, which the
    // constructor's list follows.
    sqlite3* db;
    Bench::RawSeries series;
    RawStatement currency, master, line, load;
    Bench::RawNumbering numbering;
    RawStatement sums;
    Bench::RawPostings postings;
    PurchaseBench::RawReceipt stock;
    Bench::RawSetup setup;
};

}  // namespace

// RawCashPurchase is handed over as a type because the baseline can prepare its statements only
// once there is a connection; kGrid supplies the layer's lines.
int main(int argc, char** argv) {
    return Bench::runGridDocumentBench<RawCashPurchase>(argc, argv, kBench, kGrid, saveAndProcess);
}
