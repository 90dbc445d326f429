// What saving and processing a 20-line purchase invoice of received goods through PurchaseInvoice
// costs over the bare SQL of the rows it writes, on SQLite: the layer saves in one transaction
// (temporary number, master row, lines with the invoice discount's shares) and processes in a
// second (reload, final number, receipt lines marked, per line a variance and an accrual line,
// discount, payable line and vendor balance, balance check); the baseline writes the same rows
// with SQLite's own statements, prepared once, in the same two transactions.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBPurchase/bench/PurchaseBench.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/DocumentBench.h"
#include "Platform/Benchmark/RawLedger.h"
#include "Platform/Benchmark/RawSetup.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace {

using PurchaseBench::kLines;
const int kInvoices = Bench::size(200, 2);  // on each side, over every round
// Enough received notes for every invoice: each invoice bills one note.
const int kNotes = Bench::size(480, 24);
using PurchaseBench::kStamp;
// The same moment as kStamp, written as text for the raw statements. The two have to be changed
// together.
constexpr const char* kStampText = "2026-03-14 09:30:00";
// The first company's purchase accrual, variance, discount and payables accounts.
constexpr const char* kAccrual = "DCHOLI21002";
// Takes the difference between the billed and the received value, 22 - 20 = 2 a line.
constexpr const char* kVariance = "DCHOEX51002";
// Credited with the 4.00 taken off the whole invoice.
constexpr const char* kDiscount = "DCHOIN41302";
// Credited with what remains owed: 20 * 22 - 4 = 436.
constexpr const char* kPayable = "DCHOLI21001";
// Every line: 2 received at 10, billed at 11; the invoice takes 4.00 off.
constexpr double kTotal = kLines * 22.0 - 4;

namespace G = AMBPurchase::PurchaseInvoiceGrid;

// Counting from 1000 keeps the numbers equally long: notes 0 to 479 become DCHOGRN1000 to
// DCHOGRN1479.
std::string note(int n) { return "DCHOGRN" + std::to_string(1000 + n); }
std::string item(int i) { return "I" + std::to_string(100 + i); }

// Creates the vendor and all the received notes in advance, so that receiving goods is no part of
// what is measured.
void addFixture(const std::string& cs) {
    Schema::createDatabase(cs);
    auto db = Db::Connection::open(cs);
    // One transaction holds the whole fixture. With 480 notes of 20 lines that is over 10,000
    // inserts, each of which would otherwise be committed by itself.
    Db::Transaction transaction(*db);
    // The balances start at 0 and not at null, because processing adds to them and in SQL null +
    // 436 stays null.
    db->execute("INSERT INTO Vendor_Master (Vendor_Code, Vendor_Balance, Vendor_FC_Balance) VALUES ('DCV0001', 0, 0)");
    for (int n = 0; n < kNotes; ++n) {
        // The notes are stored as already processed, with just the columns given here; no stock or
        // ledger rows are made for them.
        db->execute("INSERT INTO Goods_Receive_Master (GRN_No, Company_Prefix, Branch_Prefix, Vendor_Code, GRN_Date, "
                    "Processed_Flag) VALUES (?, 'DC', 'HO', 'DCV0001', ?, 1)",
                    {note(n), kStamp});
        // Line i + 1 holds item i: 2 units received at 10, worth 20. The grid's source cells and
        // the baseline's literals repeat these figures.
        for (int i = 0; i < kLines; ++i)
            db->execute("INSERT INTO Goods_Receive_Detail (GRN_No, SL_No, Item_Code, Item_Name, Unit_Qty, grn_qty, "
                        "GRN_Unit_Price, GRN_Item_Amount, GRN_FC_Item_Amount, TaxType) VALUES (?, ?, ?, ?, 1, 2, 10, 20, "
                        "20, 'Exempted')",
                        {note(n), i + 1, "DC" + item(i), "Item " + item(i)});
    }
    // Other connections see the fixture's rows only once they are committed.
    transaction.commit();
}

// Fills the grid for billing note n. Between documents only the note number differs; items,
// quantities and prices stay the same.
void fillGrid(GridModel::Grid& g, int n) {
    // The plain cells hold what is billed, 2 at 11 for 22, and the Source cells what was received,
    // 2 at 10 for 20. The gap of 2 becomes the line's variance.
    Bench::fillLines(g, kLines, G::Columns,
                     {{G::Tick, "-1"}, {G::Unit, "Each"}, {G::UnitQty, "1"}, {G::Quantity, "2"}, {G::Amount, "22"},
                      {G::FCAmount, "22"}, {G::UnitPrice, "11"}, {G::SourceAmount, "20"}, {G::SourceFCAmount, "20"},
                      {G::SourceUnitPrice, "10"}, {G::FreeOfCharge, "0"}, {G::TaxRate, "0"}, {G::ReceiptKind, "GRN"},
                      {G::GRNDate, "14/03/2026"}},
                     [&](int r) {
                         g.setText(r, G::ItemCode, item(r - 1));
                         g.setText(r, G::ItemName, "Item " + item(r - 1));
                         g.setText(r, G::GRNNo, note(n));
                         // Row r bills receipt line r, while items count from 0; this matches the
                         // SL_No of i + 1 in the fixture.
                         g.setText(r, G::SourceLine, std::to_string(r));
                     });
}

// Bills the next received note, saved and processed each in a transaction of its own.
std::string saveAndProcess(Db::Connection& db, const std::string& cs, GridModel::Grid& lines, int note) {
    // The grid is reused from one document to the next, so it has to be filled again before the
    // save reads it.
    fillGrid(lines, note);
    AMBPurchase::PurchaseInvoice invoice;
    PurchaseBench::buyFromVendor(invoice, db, "PIV");
    invoice.PurchaseInvDate = kStamp;
    invoice.CurrencySymbol = "$";
    invoice.Purchase_Type = "Item";
    invoice.InvoiceType = invoice.RefInvoiceType = "GRN";
    // 20 lines of 22 make 440, before the invoice discount.
    invoice.PurchaseInvSubTotal = invoice.PurchaseInvFCSubTotal = kLines * 22.0;
    invoice.PurchaseInvDiscPercent = 1;
    // The amount is set beside the percentage and is not worked out from it: 1 percent of 440
    // would be 4.40, while the total of 436 and the discount posting rest on 4.
    invoice.PurchaseInvDiscAmount = invoice.PurchaseInvFCDiscAmount = 4;
    invoice.PurchaseInvAmount = invoice.PurchaseInvFCAmount = kTotal;
    invoice.LastUpdate = kStamp;
    invoice.PInvoiceGridName = &lines;
    // A refused save returns its text at once, before there is a number to process.
    if (auto refusal = Bench::committed(db, invoice, &AMBPurchase::PurchaseInvoice::Create_Purchase_Invoice);
        !refusal.empty())
        return refusal;

    // Processing starts from a new object that knows the invoice by its number, so the amounts
    // come from the saved rows and not from the fields set above.
    AMBPurchase::PurchaseInvoice processing;
    processing.PurchaseInvNo = invoice.PurchaseInvNo;
    processing.AdoConnectionObject = &db;
    processing.ConnectionString = cs;
    processing.RefInvoiceType = "GRN";
    processing.LastUpdate = kStamp;
    return Bench::committed(db, processing, &AMBPurchase::PurchaseInvoice::Process_Invoice);
}

using Bench::RawStatement;

// Both counters belong to the PIV series and differ only in the column they advance.
Bench::RawCounter counter(sqlite3* db, const char* column) {
    return Bench::RawCounter(db, "PIV", column, kStampText);
}

// The statements and counters of one invoice, prepared once per run.
struct RawInvoice {
    // The amounts in the SQL are literals worked out from the fixture and the grid: 22 a line, 440
    // before and 436 after the discount of 4. They have to follow when kLines, a price or the
    // discount changes, as kTotal alone does not reach them.
    explicit RawInvoice(sqlite3* db)
        : db(db),
          temporaryNo(counter(db, "Temp_Next_No")),
          invoiceNo(counter(db, "Document_Next_No")),
          master(db, "INSERT INTO Purchase_Invoice_Master (Purchase_Inv_No, Purchase_Inv_Identity, Company_Prefix, "
                     "Branch_Prefix, Document_Prefix, Purchase_Inv_Date, Vendor_Code, Vendor_name, Purchase_Inv_Amount, "
                     "Purchase_Inv_FC_Amount, Purchase_Inv_SubTotal, Purchase_Inv_FC_SubTotal, Purchase_Inv_Disc_Percent, "
                     "Purchase_Inv_Disc_Amount, Purchase_Inv_FC_Disc_Amount, Balance_Amount, Balance_FCAmount, "
                     "Exchange_Rate, Currency_Code, Currency_Symbol, Invoice_Type, Purchase_Type, Last_Update) VALUES "
                     "(?, ?, 'DC', 'HO', 'PIV', ?, 'DCV0001', 'Harbour Supplies', 436, 436, 440, 440, 1, 4, 4, 436, "
                     "436, 1, 'USD', '$', 'GRN', 'Item', ?)"),
          line(db, "INSERT INTO Purchase_Invoice_Detail (Purchase_Inv_No, Vendor_Code, Vendor_name, SL_No, Item_Code, "
                   "Item_Name, Unit_Code, Unit_Name, FOC_Flag, Unit_Qty, Purchase_Inv_Qty, Purchase_Inv_Unit_Price, "
                   "Purchase_Inv_Item_Amount, Purchase_Inv_FC_Item_Amount, TaxType, TaxPercent, Proj_No, grn_qty, "
                   "GRN_SL_NO, GRN_No, GRN_Date, GRN_Flag, Purchase_Inv_Overall_FC_Disc_Amount, "
                   "Purchase_Inv_Overall_Disc_Amount, GRN_Item_Amount, GRN_FC_Item_Amount, GRN_Unit_Price, Last_Update) "
                   "VALUES (?, 'DCV0001', 'Harbour Supplies', ?, ?, ?, 0, 'Each', 0, 1, 2, 11, 22, 22, 'Exempted', 0, '', "
                   "2, ?, ?, ?, 'GRN', ?, ?, 20, 20, 10, ?)"),
          load(db, "SELECT * FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?"),
          finalMaster(db, "UPDATE Purchase_Invoice_Master SET Purchase_Inv_No = ?, Purchase_Inv_Identity = ?, "
                          "Processed_Flag = 1, Last_Update = ? WHERE Purchase_Inv_No = ?"),
          finalLines(db, "UPDATE Purchase_Invoice_Detail SET Purchase_Inv_No = ?, Last_Update = ? WHERE Purchase_Inv_No = ?"),
          // The guard of a billed line, under the receipt line's lock: what the processed invoices
          // bill of it and what returns sent back of it leave this invoice.
          held(db, "SELECT SL_No FROM Goods_Receive_Detail WHERE GRN_No = ? AND SL_No = ?"),
          taken(db, "SELECT s.grn_qty, (SELECT COALESCE(SUM(f.Purchase_Inv_Qty), 0) FROM Purchase_Invoice_Detail f JOIN "
                    "Purchase_Invoice_Master m ON m.Purchase_Inv_No = f.Purchase_Inv_No WHERE f.GRN_No = s.GRN_No AND "
                    "f.GRN_SL_NO = s.SL_No AND m.Processed_Flag = 1 AND m.Purchase_Inv_No <> ?) + COALESCE(s.Return_Qty, "
                    "0) - (SELECT COALESCE(SUM(f.pur_rtn_qty), 0) FROM Purchase_Return_Detail f JOIN "
                    "Purchase_Return_Master m ON m.Purchase_Rtn_No = f.Purchase_Rtn_No WHERE f.Ref_Doc_No = s.GRN_No AND "
                    "f.Ref_SL_No = s.SL_No AND m.Cancel_Flag = 0 AND m.Purchase_Rtn_No = ?), s.GRN_Item_Amount, "
                    "s.GRN_FC_Item_Amount FROM Goods_Receive_Detail s WHERE s.GRN_No = ? AND s.SL_No = ?"),
          received(db, "UPDATE Goods_Receive_Detail SET Invoiced_Flag = 1, Last_Update = ? WHERE GRN_No = ? AND SL_No = ? "
                       "AND Invoiced_Flag = 0"),
          receipt(db, "UPDATE Goods_Receive_Master SET GRN_Invoiced_flag = 1, Last_Update = ? WHERE GRN_No = ?"),
          payable(db, "INSERT INTO Accounts_Payable_Ledger (APL_Date, APL_Description, APL_Credit_Amount, "
                      "FC_APL_Credit_Amount, Account_No, Vendor_Code, Currency_Code, Currency_Symbol, Document_No, "
                      "Document_Prefix, Last_Update) VALUES (?, 'Accounts Payable : Vendor Code - V0001', 436, 436, ?, "
                      "'DCV0001', 'USD', '$', ?, 'PIV', ?)"),
          vendor(db, "UPDATE Vendor_Master SET Vendor_Balance = Vendor_Balance + 436, Vendor_FC_Balance = "
                     "Vendor_FC_Balance + 436 WHERE Vendor_Code = 'DCV0001'"),
          sums(db, "SELECT SUM(GL_Debit_Amount), SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ?"),
          postings(db, {"Purchase invoice", "PIV", "USD", "$"}, kStampText),
          setup(db) {}

    // Writes the invoice for note n in two transactions, save and then processing. A different n
    // is needed each time, since a receipt line can be marked as invoiced only once.
    void write(int n) {
        const std::string receiptNo = note(n);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read();
        const int64_t temporary = temporaryNo.draw();
        const std::string tmpNo = "DCHOPIVTMP" + std::to_string(temporary);
        master.text(1, tmpNo).number(2, static_cast<double>(temporary)).text(3, kStampText).text(4, kStampText).run();
        for (int i = 0; i < kLines; ++i) {
            // Each line but the last takes 0.22 of the discount, 1 percent of its 22. The last
            // takes what is left so that the shares add up to exactly 4: 19 * 0.22 = 4.18, which
            // leaves it -0.18.
            const double share = i + 1 < kLines ? 0.22 : 4 - 0.22 * (kLines - 1);
            // The line is numbered i + 1 twice, once as the invoice's own line (2) and once as the
            // receipt line it bills (5). The share is bound twice as well, for the foreign and the
            // local amount, which are equal at rate 1.
            line.text(1, tmpNo).number(2, i + 1).text(3, "DC" + item(i)).text(4, "Item " + item(i)).number(5, i + 1)
                .text(6, receiptNo).text(7, kStampText).number(8, share).number(9, share).text(10, kStampText).run();
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        // The saved invoice is committed by now; the processing is a second transaction with its
        // own set-up read and load.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read();
        load.text(1, tmpNo).run();
        const int64_t identity = invoiceNo.draw();
        const std::string finalNo = "DCHOPIV" + std::to_string(identity);
        // Gives the master its final number and sets Processed_Flag in one step. From here on the
        // invoice counts as processed, which matters to the guard below.
        finalMaster.text(1, finalNo).number(2, static_cast<double>(identity)).text(3, kStampText).text(4, tmpNo).run();
        finalLines.text(1, finalNo).text(2, kStampText).text(3, tmpNo).run();
        for (int i = 0; i < kLines; ++i) {
            // Stands for the row lock of the guard. In SQLite the SELECT locks no single row;
            // BEGIN IMMEDIATE already keeps other writers out.
            held.text(1, receiptNo).number(2, i + 1).run();
            // The first finalNo leaves this invoice out of the billed quantity. It is already
            // flagged as processed, so without that its own 2 would count against the 2 received.
            // The second finalNo is compared with return numbers.
            taken.text(1, finalNo).text(2, finalNo).text(3, receiptNo).number(4, i + 1).run();
            // Changes the line only while Invoiced_Flag is still 0, so billing the same receipt
            // line again would update no row.
            received.text(1, kStampText).text(2, receiptNo).number(3, i + 1).run();
            // Runs once per line against the same master row; the repeats write the same values,
            // so the result is that of a single run.
            receipt.text(1, kStampText).text(2, receiptNo).run();
        }
        // Two debits a line, 2 of variance and 20 of accrual, clear the received value and book
        // the higher price: 20 * 22 = 440 in all.
        for (int i = 0; i < kLines; ++i) {
            postings.post(finalNo, kVariance, 2, 0);
            postings.post(finalNo, kAccrual, 20, 0);
        }
        // The credits are this 4 and the payable of 436 below, which together equal the 440
        // debited.
        postings.post(finalNo, kDiscount, 0, 4);
        // The vendor's side is kept in three places that have to agree on 436: the payables ledger
        // row, the vendor's balance and the general ledger credit.
        payable.text(1, kStampText).text(2, kPayable).text(3, finalNo).text(4, kStampText).run();
        vendor.run();
        postings.post(finalNo, kPayable, 0, kTotal);
        // Comes after the last posting so that both sums cover the whole document; each should be
        // 440.
        sums.text(1, finalNo).run();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // The connection belongs to the caller and has to outlive the prepared statements below.
    sqlite3* db;
    Bench::RawCounter temporaryNo, invoiceNo;
    RawStatement master, line, load, finalMaster, finalLines, held, taken, received, receipt, payable, vendor, sums;
    Bench::RawPostings postings;
    Bench::RawSetup setup;
};

}  // namespace

// Uses the general runner and not the grid one of the other purchase benchmarks, because each
// document needs its own note number and so a newly filled grid.
int main(int argc, char** argv) {
    return Bench::runDocumentBench(
        argc, argv,
        {.label = "Create_Purchase_Invoice and Process_Invoice of a 20-line purchase invoice of received goods over "
                  "bare SQL",
         .file = "ambrel-pinv-bench",
         .documents = kInvoices,
         .fixture = addFixture,
         // Each round makes its writer again on the same file: the count of notes billed outlives
         // it, so no round bills a note an earlier one billed.
         .layer =
             [billed = std::make_shared<int>(0)](Db::Connection& db, const std::string& cs) {
                 // The writer shares ownership of the grid, which therefore lives as long as the
                 // writer. The connection is held by reference and has to outlive it; the
                 // connection string is copied.
                 auto lines = std::make_shared<GridModel::Grid>();
                 // The count goes up before saveAndProcess runs, so a refused note is passed over
                 // and not tried again.
                 return [&db, cs, lines, billed] { return saveAndProcess(db, cs, *lines, (*billed)++); };
             },
         .bare =
             [billed = std::make_shared<int>(0)](sqlite3* db) {
                 // Statements are prepared once here for each writer and not for each invoice,
                 // which keeps preparation out of write().
                 auto invoice = std::make_shared<RawInvoice>(db);
                 return [invoice, billed] { invoice->write((*billed)++); };
             },
         .caller = PurchaseBench::typedUnderBooks});
}
