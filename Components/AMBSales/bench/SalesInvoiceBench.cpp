// What saving and processing a 20-line sales invoice through SalesInvoice costs over the bare SQL
// of the rows it writes, on SQLite: the layer saves in one transaction and processes in a second
// (delivery bookings, sales log, sales ledger lines, discount, tax split, receivable, balance
// check); the baseline writes the same rows with SQLite's own statements in the same two
// transactions, reading what the layer's guards must: the saved invoice and its lines, each
// delivery line's invoiced quantity, the ledger's balance of the invoice.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "Components/AMBSales/SalesInvoice.h"
#include "Components/AMBSales/bench/SalesBench.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/DocumentBench.h"
#include "Platform/Benchmark/RawLedger.h"
#include "Platform/Benchmark/RawSetup.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"

namespace {

using SalesBench::item;
using SalesBench::kStamp;
using SalesBench::kStampText;

// Times one invoice written two ways, with main passing both to the shared runner. addFixture
// creates a single processed delivery that every invoice bills from, fillGrid ticks its twenty
// lines, and saveAndProcess takes them through the SalesInvoice class, while RawInvoice::write
// runs the equivalent SQL. Each way saves under a temporary number, commits, then processes under
// a final one. The two match only through repeated figures: 3 units at 10 a line, 600 in all, less
// 60, leaving 540. Change one in the grid or the document and the SQL literals must follow.
constexpr int kLines = 20;
// In the ledger, sales are credited 30 a line, or 600, against a discount of 60 and a receivable
// of 540 on the debit side.
constexpr const char* kSales = "DCHOIN41002";  // the first company's credit sales, discount and receivable
constexpr const char* kDiscount = "DCHOIN41102";
constexpr const char* kReceivable = "DCHOAS11001";

namespace G = AMBSales::InvoiceGrid;

// No stock is laid down, since the raw invoice touches only delivery, invoice, sales log, ledger
// and customer rows.
void addFixture(const std::string& cs) {
    Schema::createDatabase(cs);
    auto db = Db::Connection::open(cs);
    SalesBench::addCustomerAndCurrency(*db);
    // The delivery goes in already processed, and its number is repeated as a literal in the grid
    // and in RawInvoice's statements.
    db->execute("INSERT INTO Delivery_Master (Delivery_No, Customer_Code, Processed_Flag) VALUES "
                "('DCHODEL1', 'DCC001', 1)");
    // Every invoice bills 3 from each of these lines, so 1000000 units cover 333333 invoices
    // before a line is used up. The amount is the quantity at 10, hence 10000000.
    for (int i = 0; i < kLines; ++i)
        db->execute("INSERT INTO Delivery_Detail (Delivery_No, SL_No, Item_Code, Item_Name, Delivery_Qty,"
                    " Delivery_Dtl_Unit_Price, Delivery_Dtl_FC_Unit_Price, Delivery_Item_Amount,"
                    " Delivery_FC_Item_Amount) VALUES ('DCHODEL1', ?, ?, ?, 1000000, 10, 10, 10000000, 10000000)",
                    {int64_t{i + 1}, "DC" + item(i), "Item " + item(i)});
}

// Twenty ticked lines of 3 at 10 (30 each): an invoice of 600 less a discount of 60.
void fillGrid(GridModel::Grid& g) {
    // These cells are alike on all rows; the callback adds the item and the delivery line, which
    // differ.
    Bench::fillLines(g, kLines, G::Columns,
                     {{G::Selected, "1"}, {G::BranchName, "Head Office"}, {G::DeliveryIdentity, "1"},
                      {G::DeliveryDate, "13/03/2026"}, {G::Taxable, "1"}, {G::UnitCode, "1"}, {G::Unit, "Each"},
                      {G::UnitQty, "1"}, {G::InvoiceQty, "3"}, {G::DeliveryQty, "3"}, {G::FCUnitPrice, "10"},
                      {G::HomeUnitPrice, "10"}, {G::HomeAmount, "30"}, {G::FCAmount, "30"},
                      {G::DeliveryKind, "SalesOrder"}, {G::DeliveryNo, "DCHODEL1"}, {G::FreeOfCharge, "0"}},
                     [&](int r) {
                         // Row 1 holds I100 without the company prefix; the delivery line it bills
                         // carries DCI100.
                         g.setText(r, G::ItemCode, item(r - 1));
                         g.setText(r, G::ItemName, "Item " + item(r - 1));
                         // Row r bills delivery line r, matching the fixture, where line i + 1
                         // holds item i.
                         g.setText(r, G::DeliveryLineNo, std::to_string(r));
                     });
}

// Saves one document and processes it, each in a transaction of its own.
std::string saveAndProcess(Db::Connection& db, const std::string& cs, GridModel::Grid& lines) {
    AMBSales::SalesInvoice invoice;
    invoice.AdoDBConnectionObject = &db;
    SalesBench::sellToCustomer(invoice, cs, "INV", "Credit");
    invoice.SalesInvDate = kStamp;
    // The subtotal is the sum of the grid's amounts, 20 lines of 30. Home and foreign figures are
    // the same throughout.
    invoice.SalesInvSubtotal = invoice.SalesInvFCsubtotal = 600;
    // The percentage, amount and total are each set by hand and have to agree: 10 percent of 600
    // is 60, which leaves 540.
    invoice.SalesInvDiscPercent = 10;
    invoice.SalesInvDiscAmount = invoice.SalesInvFCDiscAmount = 60;
    invoice.SalesInvTotalAmount = invoice.SalesInvFCTotalAmount = 540;
    invoice.LastUpdate = kStamp;
    invoice.InvoiceGridName = &lines;
    // The verb is passed as a member pointer, and the answer is its refusal text, empty when it
    // went through. A refused save returns here, so processing never starts on an invoice that was
    // not stored.
    if (auto refusal = Bench::committed(db, invoice, &AMBSales::SalesInvoice::Create_Sales_Invoice, true);
        !refusal.empty())
        return refusal;

    // Processing starts from a fresh object that knows the invoice only by the number copied
    // below, so its contents have to come from the database.
    AMBSales::SalesInvoice processing;
    SalesBench::processOnLine(processing, db, cs);
    processing.SalesInvNo = invoice.SalesInvNo;
    // The raw side draws its log numbers from the counter of this same prefix.
    processing.SalesLogPrefix = "SLG";
    return Bench::committed(db, processing, &AMBSales::SalesInvoice::Process_Invoice);
}

using Bench::RawStatement;

// The statements and counters of one invoice, prepared once per run.
struct RawInvoice {
    // The tables must already exist when these statements are prepared. The literals carry the
    // document's arithmetic: each line's share of the overall discount is 3, a tenth of its 30,
    // and twenty of them make the 60 on the master. The balance starts at the full 540, as nothing
    // has been paid.
    explicit RawInvoice(sqlite3* db)
        : db(db),
          temporaryNo(SalesBench::counter(db, "INV", "Temp_Next_No")),
          invoiceNo(SalesBench::counter(db, "INV", "Document_Next_No")),
          logNo(SalesBench::counter(db, "SLG", "Document_Next_No")),
          master(db, "INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Company_Prefix, "
                     "Branch_Prefix, Document_Prefix, Customer_Code, Customer_Name, Payment_Type, Currency_Code, "
                     "Currency_Symbol, Sales_Inv_Date, Sales_Inv_SubTotal, Sales_Inv_FC_SubTotal, "
                     "Sales_Inv_Disc_Amount, Sales_Inv_Total_Amount, Sales_Inv_FC_Total_Amount, Balance_Amount, "
                     "Balance_FCAmount) VALUES (?, 1, 'DC', 'HO', 'INV', 'DCC001', 'Gulf Traders', 'Credit', 'BHD', "
                     "'BD', ?, 600, 600, 60, 540, 540, 540, 540)"),
          line(db, "INSERT INTO Sales_Invoice_Detail (Sales_Inv_No, SL_No, Delivery_Identity, "
                   "Delivery_Date, Item_Code, Item_Name, TaxType, Unit_Code, Unit_Name, Unit_Qty, "
                   "Sales_Inv_Qty, Delivery_Qty, Sales_Inv_FC_Unit_Price, Sales_Inv_Unit_Price, "
                   "Sales_Inv_Item_Amount, Sales_Inv_FC_Item_Amount, Sales_Inv_Overall_Disc_Amount, "
                   "Delivery_Dtl_SL_No, Delivery_Flag, Delivery_No, Last_Update) VALUES (?, ?, '1', ?, ?, ?, "
                   "'Taxable', 1, 'Each', 1, 3, 3, 10, 10, 30, 30, 3, ?, 'SalesOrder', 'DCHODEL1', ?)"),
          finalMaster(db, "UPDATE Sales_Invoice_Master SET Sales_Inv_No = ?, Sales_Inv_Identity = ?, "
                          "Processed_Flag = 1, Last_Update = ? WHERE Sales_Inv_No = ?"),
          finalLines(db, "UPDATE Sales_Invoice_Detail SET Sales_Inv_No = ?, Last_Update = ? WHERE Sales_Inv_No = ?"),
          delivered(db, "UPDATE Delivery_Master SET Invoiced_Flag = 1, Last_Update = ? WHERE Delivery_No = 'DCHODEL1'"),
          postings(db, {"Sales", "INV", "BHD", "BD"}, kStampText),
          book(db, "UPDATE Delivery_Detail SET Invoiced_Qty = Invoiced_Qty + 3, Last_Update = ? WHERE "
                   "Delivery_No = 'DCHODEL1' AND SL_No = ? AND Item_Code = ?"),
          log(db, "INSERT INTO Sales_Log (Sales_Log_No, Sales_Log_Identity, Company_Prefix, Branch_Prefix, "
                  "Document_Prefix, Sales_Log_Date, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, "
                  "Sales_Qty, Sales_Unit_Price, Sales_Item_Amount, Sales_Document_No, "
                  "Sales_Document_Prefix, Last_Update, Inventory_Value) VALUES (?, ?, 'DC', 'HO', 'SLG', ?, "
                  "?, ?, 1, 'Each', 1, 3, 10, 30, ?, 'INV', ?, 30)"),
          receivable(db, "INSERT INTO Accounts_Receivable_Ledger (ARL_Date, ARL_Description, ARL_Debit_Amount, "
                         "FC_ARL_Debit_Amount, Account_No, Customer_Code, Currency_Code, Currency_Symbol, Document_No, "
                         "Document_Prefix, Last_Update) VALUES (?, 'Receivable', 540, 540, ?, 'DCC001', 'BHD', 'BD', ?, "
                         "'INV', ?)"),
          customer(db, "UPDATE Customer_Master SET Customer_Balance = Customer_Balance + 540, Customer_FC_Balance = "
                       "Customer_FC_Balance + 540 WHERE Customer_Code = 'DCC001'"),
          load(db, "SELECT * FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?"),
          loadLines(db, "SELECT * FROM Sales_Invoice_Detail WHERE Sales_Inv_No = ? ORDER BY SL_No"),
          invoiced(db, "SELECT Invoiced_Qty FROM Delivery_Detail WHERE Delivery_No = 'DCHODEL1' AND SL_No = ? AND "
                       "Item_Code = ?"),
          sums(db, "SELECT SUM(GL_Debit_Amount), SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ?"),
          setup(db) {}

    // Saves one invoice in a transaction and processes it in a second.
    void write() {
        // IMMEDIATE claims SQLite's write lock up front, before the counter is drawn.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read();
        // A draw of 7 gives DCHOINVTMP7, which the invoice and its lines carry until they are
        // renamed below.
        const std::string tmpNo = "DCHOINVTMP" + std::to_string(temporaryNo.draw());
        master.text(1, tmpNo).text(2, kStampText).run();
        // Line numbers start again at 1 for each invoice, so the invoice line in parameter 2 and
        // the delivery line in parameter 6 are both i + 1.
        for (int i = 0; i < kLines; ++i)
            line.text(1, tmpNo).number(2, i + 1).text(3, kStampText).text(4, "DC" + item(i))
                .text(5, "Item " + item(i)).number(6, i + 1).text(7, kStampText).run();
        // The save commits before processing begins, as the layer's two verbs do.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read();
        // Both reads use the temporary number and so must come before the renaming, after which
        // they would match no row. Their columns are not used; they are here for what the reading
        // costs.
        load.text(1, tmpNo).run();
        loadLines.text(1, tmpNo).run();
        // The final number comes from a different column of the INV counter than the temporary
        // one, and is drawn only when the invoice is processed.
        const int64_t identity = invoiceNo.draw();
        const std::string finalNo = "DCHOINV" + std::to_string(identity);
        // The temporary number finds the row and is replaced in the same statement. The lines
        // follow in the next update, so master and lines agree again before anything is posted
        // under finalNo.
        finalMaster.text(1, finalNo).number(2, static_cast<double>(identity)).text(3, kStampText).text(4, tmpNo).run();
        finalLines.text(1, finalNo).text(2, kStampText).text(3, tmpNo).run();
        delivered.text(1, kStampText).run();
        // One draw reserves numbers for all twenty log rows, in place of twenty updates of the
        // counter. If it returns 41, the rows take 41 to 60.
        const int64_t firstLogId = logNo.draw(kLines);
        for (int i = 0; i < kLines; ++i) {
            // The invoiced quantity is read before the booking raises it, as a guard against
            // billing too much would have to do.
            invoiced.number(1, i + 1).text(2, "DC" + item(i)).run();
            // The item code is matched along with the line number, so a line holding another item
            // would not be booked.
            book.text(1, kStampText).number(2, i + 1).text(3, "DC" + item(i)).run();
            const int64_t logId = firstLogId + i;
            log.text(1, "DCHOSLG" + std::to_string(logId)).number(2, static_cast<double>(logId)).text(3, kStampText)
                .text(4, "DC" + item(i)).text(5, "Item " + item(i)).text(6, finalNo).text(7, kStampText).run();
            // Sales are credited line by line at the full 30; the discount is posted once for the
            // whole invoice after the loop.
            postings.post(finalNo, kSales, 0, 30);
        }
        postings.post(finalNo, kDiscount, 60, 0);
        // The customer's debt is recorded in three places that must agree on 540: this receivable
        // row, the customer's running balance, and the general ledger posting that follows.
        receivable.text(1, kStampText).text(2, kReceivable).text(3, finalNo).text(4, kStampText).run();
        customer.run();
        postings.post(finalNo, kReceivable, 540, 0);
        // The sums come after the last posting, and inside the open transaction they see the rows
        // just written: debits of 60 and 540 against twenty credits of 30, 600 on each side.
        sums.text(1, finalNo).run();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // The handle belongs to the caller and must stay open as long as these statements are in use;
    // the struct has no destructor that closes it.
    sqlite3* db;
    Bench::RawCounter temporaryNo, invoiceNo, logNo;
    // Declaration order decides the order of initialisation, so a statement added here belongs at
    // the same place in the constructor's list.
    RawStatement master, line, finalMaster, finalLines, delivered;
    Bench::RawPostings postings;
    RawStatement book, log, receivable, customer;
    // The guard reads the layer must keep: the saved invoice and its lines read back for
    // processing, each delivery line's invoiced quantity under the source's lock, the ledger's
    // balance check.
    RawStatement load, loadLines, invoiced, sums;
    Bench::RawSetup setup;
};

}  // namespace

int main(int argc, char** argv) {
    // The option fields have to be named in the order their type declares them. Unlike the
    // delivery benchmark, this one sets the number of documents itself.
    return Bench::runGridDocumentBench<RawInvoice>(
        argc, argv,
        {.label = "Create_Sales_Invoice and Process_Invoice of a 20-line invoice over bare SQL",
         .file = "ambrel-invoice-bench",
         .documents = Bench::size(250, 2),
         .rate = "invoices/s",
         .fixture = addFixture,
         .caller = SalesBench::typedUnderBooks},
        fillGrid, saveAndProcess);
}
