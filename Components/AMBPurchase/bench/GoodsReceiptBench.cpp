// What saving and processing a 20-line goods received note through GRN costs over the bare SQL of
// the rows it writes, on SQLite: the layer saves in one transaction (temporary number, master row,
// lines priced from the order, totals) and processes in a second (final number, received
// quantities, location stock, stock-movement rows, item costs, batches, vendor prices, inventory
// and accrual lines, tax split, balance check); the baseline writes the same rows with SQLite's
// own statements, prepared once, in the same two transactions.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "Components/AMBPurchase/GRN.h"
#include "Components/AMBPurchase/bench/PurchaseBench.h"
#include "Components/AMBPurchase/bench/RawReceipt.h"
#include "Platform/Benchmark/DocumentBench.h"
#include "Platform/Benchmark/RawLedger.h"
#include "Platform/Benchmark/RawSetup.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"

namespace {

using PurchaseBench::kLines;
using PurchaseBench::kStamp;
using PurchaseBench::kStampText;
// The one purchase order that the notes of a run receive against. The baseline's master INSERT
// spells the same number out as a literal, so the two must change together.
constexpr const char* kOrder = "DCHOLPO7";
using PurchaseBench::kInventory;
constexpr const char* kAccrual = "DCHOLI21002";
// The tax of 5 percent is split over two accounts: 3 percent goes to the state's and 2 percent to
// the city's. On 400 that is 12 and 8.
constexpr const char* kState = "DCHOLI21003";
constexpr const char* kCity = "DCHOLI21005";
// Each note takes 2 from the same order lines, so this quantity leaves room for five million notes
// before a line is full. The grid's OrderedQty cell repeats it as text.
constexpr double kOrdered = 1e7;  // per order line, at 10 each: below the books' bound

namespace G = AMBPurchase::GRNGrid;

using PurchaseBench::item;

// Sets up what a note refers to: tax authorities, the tax code, a processed order with its lines,
// the items and the vendor's price rows.
void addFixture(const std::string& cs) {
    auto db = PurchaseBench::databaseWithVendor(cs);
    db->execute("INSERT INTO TaxAuthorities (Code, Description, TaxRate, AccountNo) VALUES ('DCHOA1', 'State', 3, ?), "
                "('DCHOA2', 'City', 2, ?)",
                {kState, kCity});
    // The two detail rates, 3 and 2, have to add up to the 5 of the tax code's master row below;
    // the split of the tax rests on them.
    db->execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES "
                "('DCHOT5', 'DCHOA1', 'State', 3), ('DCHOT5', 'DCHOA2', 'City', 2)");
    db->execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Rate, Tax_Type) VALUES "
                "('DC', 'HO', 'DCHOT5', 5, 'Purchase')");
    db->execute("INSERT INTO LPO_Master (LPO_No, Company_Prefix, Branch_Prefix, Vendor_Code, Purchase_Type, "
                "Processed_Flag) VALUES (?, 'DC', 'HO', 'DCV0001', 'Item', 1)",
                {kOrder});
    // Order line i + 1 holds item i, the pairing that fillGrid and the baseline rely on when they
    // name an order line.
    for (int i = 0; i < kLines; ++i) {
        const std::string code = "DC" + item(i);
        db->execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, "
                    "Stock_In_Hand, Stock_Amount, Purchase_Order_Qty) VALUES (?, 'DC', ?, 0, 'FIFO', 0, 0, 0)",
                    {code, "Item " + item(i)});
        // The order stores a line amount and not a unit price: 10 * 1e7 over a quantity of 1e7
        // gives 10 each, so the 2 received are worth 20.
        db->execute("INSERT INTO LPO_Detail (LPO_No, SL_No, Item_Code, LPO_FCItem_Amount, LPO_Qty, "
                    "LPO_FCItem_Discount_Amount, Received_Qty) VALUES (?, ?, ?, ?, ?, 0, 0)",
                    {kOrder, i + 1, code, kOrdered * 10, kOrdered});
        // Needed because the price update changes an existing row only; without it no vendor price
        // would be written.
        db->execute("INSERT INTO Vendor_Items (Vendor_Code, Item_Code, Last_Purchase_Price) VALUES ('DCV0001', ?, 0)",
                    {code});
    }
}

// Every line: 2 of item i from order line i + 1, taxable at 5.
void fillGrid(GridModel::Grid& g) {
    // These cells are the same on each line. No amount is among them, since a note's lines are
    // priced from the order.
    Bench::fillLines(g, kLines, G::Columns,
                     {{G::Tick, "-1"}, {G::Unit, "Each"}, {G::UnitCode, "1"}, {G::UnitQty, "1"},
                      {G::OrderedQty, "10000000"}, {G::ReceivedQty, "2"}, {G::LocationCode, "1"},
                      {G::LocationName, "Store"}, {G::FreeOfCharge, "0"}, {G::TaxType, "Taxable"}, {G::TaxRate, "5"}},
                     [&](int r) {
                         g.setText(r, G::ItemCode, item(r - 1));
                         g.setText(r, G::ItemName, "Item " + item(r - 1));
                         g.setText(r, G::OrderLine, std::to_string(r));
                         g.setText(r, G::AccountNo, kInventory);
                     });
}

// Saves one document and processes it, each in a transaction of its own.
std::string saveAndProcess(Db::Connection& db, const std::string& cs, GridModel::Grid& lines) {
    AMBPurchase::GRN note;
    PurchaseBench::buyFromVendor(note, db, "GRN");
    note.CurrencySymbol = "$";
    note.GRNDate = note.OrderDate = note.VendorRefDocumentDate = kStamp;
    // Ties the note to the order; the lines' OrderLine cells are line numbers within it.
    note.GRNRefDocumentNo = kOrder;
    note.GRNRefDocumentPrefix = "LPO";
    // The net value before tax, 20 lines of 2 at 10. The tax of 20 comes in only when the note is
    // processed.
    note.GRNAmount = 400;
    note.LastUpdate = kStamp;
    note.GridName = &lines;
    // A non-empty text is the reason for a refusal. It ends the run here, so a note that was not
    // saved is not processed.
    if (auto refusal = Bench::committed(db, note, &AMBPurchase::GRN::Create_GRN); !refusal.empty()) return refusal;

    // A fresh object knows the saved note by its number alone, so the connection, tax and prefix
    // settings have to be given again.
    AMBPurchase::GRN processing;
    processing.GRNNo = note.GRNNo;
    // The "GRN" passed here goes into TaxType; it is not the document prefix.
    PurchaseBench::processOnLine(processing, db, cs, "GRN", kStamp);
    // Code and rate match the fixture's tax code and the lines' TaxRate cell of 5.
    processing.TaxCode = "DCHOT5";
    processing.TaxPercent = 5;
    processing.PurchaseLogPrefix = "PLG";
    return Bench::committed(db, processing, &AMBPurchase::GRN::ProcessGRN);
}

using Bench::RawStatement;

// Temporary and final numbers come from two columns of the same series, so this helper takes the
// column as well as the prefix.
Bench::RawCounter counter(sqlite3* db, const char* prefix, const char* column) {
    return Bench::RawCounter(db, prefix, column, kStampText);
}

// The statements and counters of one note, prepared once per run.
struct RawNote {
    // The literals follow from the fixture and the grid: 2 at 10 makes 20 a line and 400 a note,
    // taxable at 5. Changing a quantity, price or rate there means changing it here and in the
    // postings of write().
    explicit RawNote(sqlite3* db)
        : db(db),
          temporaryNo(counter(db, "GRN", "Temp_Next_No")),
          noteNo(counter(db, "GRN", "Document_Next_No")),
          order(db, "SELECT Purchase_Type, Invoiced_Flag FROM LPO_Master WHERE LPO_No = ?"),
          master(db, "INSERT INTO Goods_Receive_Master (GRN_No, GRN_Identity, Company_Prefix, Branch_Prefix, "
                     "Document_Prefix, GRN_Date, GRN_Ref_Document_No, GRN_Ref_Document_Prefix, GRN_Order_Date, "
                     "GRN_Invoiced_flag, Vendor_Code, Vendor_name, Vendor_Ref_Document_Date, Foreign_Currency_Flag, "
                     "Exchange_Rate, Currency_Code, Currency_Symbol, Last_Update, Purchase_Type) VALUES (?, ?, 'DC', "
                     "'HO', 'GRN', ?, 'DCHOLPO7', 'LPO', ?, 0, 'DCV0001', 'Harbour Supplies', ?, 0, 1, 'USD', '$', ?, "
                     "'Item')"),
          orderLine(db, "SELECT LPO_FCItem_Amount, LPO_Qty, LPO_FCItem_Discount_Amount FROM LPO_Detail WHERE LPO_No = ? "
                        "AND SL_No = ?"),
          // The guard of a save: what the order's other notes, saved or processed, took of each line.
          otherNotes(db, "SELECT D.POD_SL_NO, D.grn_qty FROM Goods_Receive_Master M INNER JOIN Goods_Receive_Detail D "
                         "ON D.GRN_No = M.GRN_No WHERE M.GRN_Ref_Document_No = ? AND M.Cancel_Flag = 0 AND M.GRN_No <> ?"),
          line(db, "INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, Item_Name, Unit_Name, FOC_Flag, "
                   "Unit_Code, Unit_Qty, grn_qty, POD_SL_NO, Account_No, Location_Name, location_ID, "
                   "GRN_FC_Item_Amount, GRN_Item_Amount, GRN_Item_Disc_Amount, GRN_FC_Item_Disc_Amount, "
                   "GRN_Unit_Price, PO_Overall_Disc, PO_Overall_FC_Disc, TaxType, TaxPercent, Last_Update) VALUES "
                   "(?, ?, ?, ?, 'Each', 0, '1', 1, 2, ?, 'DCHOAS11002', 'Store', '1', 20, 20, 0, 0, 10, 0, 0, "
                   "'Taxable', 5, ?)"),
          totals(db, "UPDATE Goods_Receive_Master SET GRN_SubTotal = 400, GRN_FC_SubTotal = 400, GRN_Discount_Amount = 0, "
                     "GRN_FC_Discount_Amount = 0, GRN_Total_Amount = 400, GRN_FC_Total_Amount = 400 WHERE GRN_No = ?"),
          load(db, "SELECT * FROM Goods_Receive_Master WHERE GRN_No = ?"),
          finalMaster(db, "UPDATE Goods_Receive_Master SET GRN_No = ?, GRN_Identity = ?, Processed_Flag = 1, "
                          "GRN_Invoiced_flag = 0, Last_Update = ? WHERE GRN_No = ?"),
          finalLines(db, "UPDATE Goods_Receive_Detail SET GRN_No = ?, Invoiced_Flag = 0, Last_Update = ? WHERE GRN_No = ?"),
          orderDone(db, "UPDATE LPO_Master SET Processed_Flag = 1, Last_Update = ? WHERE LPO_No = ?"),
          orderReceived(db, "UPDATE LPO_Detail SET Received_Qty = Received_Qty + 2, Last_Update = ? WHERE LPO_No = ? "
                            "AND SL_No = ? AND Received_Qty + 2 <= LPO_Qty"),
          postings(db, {"Goods receipt", "GRN", "USD", "$"}, kStampText),
          stock(db, "GRN", true),
          setup(db) {}

    // Writes one note in two transactions: first the save under a temporary number, then the
    // processing under the final one.
    void write() {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read();
        const int64_t temporary = temporaryNo.draw();
        const std::string tmpNo = "DCHOGRNTMP" + std::to_string(temporary);
        order.text(1, kOrder).run();
        // The note's own number is bound so that it would be left out of the sum. All notes share
        // one order, so each earlier note that is not cancelled adds 20 rows to this read, and the
        // cost grows as the run goes on.
        otherNotes.text(1, kOrder).text(2, tmpNo);
        for (taken = 0; otherNotes.step();) taken += otherNotes.real(1);
        // SQLite refuses new bindings on a statement that was stepped and not reset, so without
        // this the next call of write() could not bind its values.
        otherNotes.reset();
        master.text(1, tmpNo).number(2, static_cast<double>(temporary)).text(3, kStampText).text(4, kStampText)
            .text(5, kStampText).text(6, kStampText).run();
        for (int i = 0; i < kLines; ++i) {
            // Stands for the price lookup that precedes each line. The INSERT does not use the
            // result, as its amounts are literals.
            orderLine.text(1, kOrder).number(2, i + 1).run();
            line.text(1, tmpNo).number(2, i + 1).text(3, "DC" + item(i)).text(4, "Item " + item(i)).number(5, i + 1)
                .text(6, kStampText).run();
        }
        // The master row was inserted without amounts; the totals are set only after the lines,
        // when their sum of 400 is known.
        totals.text(1, tmpNo).run();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        // The processing starts a transaction of its own, so the benchmark pays for two commits
        // per note.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read();
        load.text(1, tmpNo).run();
        order.text(1, kOrder).run();
        // The final number is drawn from its own counter, so DCHOGRNTMP and DCHOGRN numbers
        // advance independently.
        const int64_t identity = noteNo.draw();
        const std::string finalNo = "DCHOGRN" + std::to_string(identity);
        // Renumbers the master by its temporary number and marks it processed. The lines are found
        // by the same tmpNo in the next statement, and the stock and ledger rows after that use
        // finalNo.
        finalMaster.text(1, finalNo).number(2, static_cast<double>(identity)).text(3, kStampText).text(4, tmpNo).run();
        finalLines.text(1, finalNo).text(2, kStampText).text(3, tmpNo).run();
        orderDone.text(1, kStampText).text(2, kOrder).run();
        // The UPDATE carries its own limit: it changes a line only while Received_Qty + 2 stays
        // within LPO_Qty. At 9,999,998 received it still succeeds and reaches 10,000,000; after
        // that it would change no row.
        for (int i = 0; i < kLines; ++i) orderReceived.text(1, kStampText).text(2, kOrder).number(3, i + 1).run();
        for (int i = 0; i < kLines; ++i) stock.receive(finalNo, i);
        // The accrual is credited with the goods and their tax, 20 + 1 = 21 a line, while
        // inventory is debited with the net 20. That leaves debits short by 20 over the note until
        // the two tax lines below.
        for (int i = 0; i < kLines; ++i) {
            postings.post(finalNo, kInventory, 20, 0);
            postings.post(finalNo, kAccrual, 0, 21);
        }
        // 3 percent of 400 is 12 and 2 percent is 8. With 400 of inventory the debits reach 420,
        // equal to 20 accrual credits of 21.
        postings.post(finalNo, kState, 12, 0);
        postings.post(finalNo, kCity, 8, 0);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // Not owned: the struct does not close the connection, which has to stay open while the
    // statements are in use.
    sqlite3* db;
    Bench::RawCounter temporaryNo, noteNo;
    RawStatement order, master, orderLine, otherNotes, line, totals, load, finalMaster, finalLines, orderDone, orderReceived;
    Bench::RawPostings postings;
    PurchaseBench::RawReceipt stock;
    double taken = 0;  // of the order by its other notes, summed as the layer sums it
    Bench::RawSetup setup;
};

}  // namespace

// RawNote is built by the harness from its connection, while fillGrid and saveAndProcess make up
// the layer's side.
int main(int argc, char** argv) {
    return Bench::runGridDocumentBench<RawNote>(
        argc, argv,
        {.label = "Create_GRN and ProcessGRN of a 20-line goods received note over bare SQL",
         .file = "ambrel-grn-bench",
         .fixture = addFixture,
         .caller = PurchaseBench::typedUnderBooks},
        fillGrid, saveAndProcess);
}
