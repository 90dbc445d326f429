// What saving and processing a 20-line return of an invoice through SalesReturn costs over the
// bare SQL of the rows it writes, on SQLite: the layer saves in one transaction and processes in a
// second (returned quantities on the invoice lines, the quantity back to the batches, item stock,
// stock-movement rows, location stock, inventory and cost lines, sales log, and a credit memo split
// over two tax authorities, numbered and posted through the voucher library, balance checks); the
// baseline writes the same rows with SQLite's own statements in the same two transactions.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "Components/AMBSales/SalesReturn.h"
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

// The amounts below are worked out for this count: 20 lines of 30 make the subtotal of 600, 5 % of
// it the tax of 30, and together the 630 credited. They stand as plain figures in saveAndProcess,
// in the SQL of RawReturn and in writeMemo, so another count means working them all out again.
constexpr int kLines = 20;
// The first company's inventory, cost of goods, sales return and receivable accounts, and the two
// tax authorities' accounts.
constexpr const char* kInventory = "DCHOAS11002";
constexpr const char* kCost = "DCHOEX51001";
constexpr const char* kReturnAccount = "DCHOIN41101";
constexpr const char* kReceivable = "DCHOAS11001";
// Takes 3 of the 5 % tax, 18 of the 600 returned; kTaxB takes the other 2 %, 12. The two must add
// up to the tax of 30, or the credit memo no longer balances.
constexpr const char* kTaxA = "DCHOLI21003";
constexpr const char* kTaxB = "DCHOLI21002";
// The same number is written out as 'DCHOINV1' in several statements of RawReturn, so it has to
// change there too.
constexpr const char* kInvoice = "DCHOINV1";
// The size also limits how long a run can be. A return takes 3 from each invoice line, so the
// lines allow 33,333,333 returns before the baseline's test Return_Qty + 3 <= Sales_Inv_Qty stops
// matching.
constexpr double kBatch = 1e8;  // base units bought, at 2 each, and as many sold and invoiced (below the bound)

namespace G = AMBSales::SalesReturnGrid;

// Stock sold in full on invoice DCHOINV1 at 10 each, one taxable line per item; a tax code of two
// authorities; credit memos raised by the head office.
void addFixture(const std::string& cs) {
    Schema::createDatabase(cs);
    auto db = Db::Connection::open(cs);
    SalesBench::addCustomerAndCurrency(*db);
    SalesBench::addFifoStock(*db, kLines, kBatch);
    // A return lowers Sold_Qty, and the baseline looks only for batches where it is above 0. The
    // purchases must exist before this update, so it follows addFifoStock.
    db->execute("UPDATE Purchase_Log SET Sold_Qty = Total_Purchase_Qty");
    // The baseline writes a credit memo with each return, so the layer has to raise one as well
    // for the two sides to write the same rows.
    db->execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 1");
    db->execute("INSERT INTO TaxAuthorities (Company_Prefix, Branch_Prefix, Code, Description, TaxRate, AccountNo) "
                "VALUES ('DC', 'HO', 'DCHOVA', 'VAT A', 3, ?), ('DC', 'HO', 'DCHOVB', 'VAT B', 2, ?)",
                {kTaxA, kTaxB});
    // The rates 3 and 2 add up to the invoice's 5 %, which is why one tax of 30 splits into 18 and
    // 12.
    db->execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityName, TaxAuthorityRate) VALUES "
                "('DCHOT5', 'DCHOVA', 'VAT A', 3), ('DCHOT5', 'DCHOVB', 'VAT B', 2)");
    // The invoice charged 5 %: its returns give back tax at its rate.
    db->execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Company_Prefix, Branch_Prefix, Customer_Code, "
                "Customer_Name, Currency_Code, Payment_Type, Exchange_Rate, Foreign_Currency_Flag, TaxCode, "
                "Sales_Inv_Tax_Percent, Processed_Flag) VALUES (?, 'DC', 'HO', 'DCC001', 'Gulf Traders', 'BHD', "
                "'Credit', 1, 0, 'DCHOT5', 5, 1)",
                {kInvoice});
    // Item i stands on invoice line i + 1; the grid's source line and the baseline's updates rely
    // on this pairing. Return_Qty starts at 0 and not NULL, because NULL + 3 is NULL in SQL and
    // the baseline's guarded update would then match no line.
    for (int i = 0; i < kLines; ++i)
        db->execute("INSERT INTO Sales_Invoice_Detail (Sales_Inv_No, SL_No, Item_Code, Item_Name, Unit_Qty, "
                    "Sales_Inv_Qty, Return_Qty, Sales_Inv_FC_Unit_Price, Sales_Inv_Unit_Price, Sales_Inv_FC_Item_Amount,"
                    " Sales_Inv_Item_Amount, TaxType, Delivery_No, Delivery_Dtl_SL_No) VALUES (?, ?, ?, ?, 1, ?, 0, 10,"
                    " 10, ?, ?, 'Taxable', 'DCHODEL1', ?)",
                    {kInvoice, i + 1, "DC" + item(i), "Item " + item(i), kBatch, 10 * kBatch, 10 * kBatch, i + 1});
}

// Twenty lines of 3 at 10 (30 each) that cost 6: a return of 600 with 5% tax, 630 credited.
void fillGrid(GridModel::Grid& g) {
    // The first list gives the cells that are the same in each row, and the function fills in
    // those that depend on the row. The inventory value of 6 is the line's cost, 3 units at 2,
    // while the amount of 30 is its price.
    Bench::fillLines(g, kLines, G::Columns,
                     {{G::Selected, "1"}, {G::UnitCode, "1"}, {G::Unit, "Each"}, {G::UnitQty, "1"},
                      {G::ReturnQty, "3"}, {G::FCUnitPrice, "10"}, {G::HomeUnitPrice, "10"}, {G::FCAmount, "30"},
                      {G::HomeAmount, "30"}, {G::InventoryValue, "6"}, {G::LocationName, "Store"},
                      {G::LocationCode, "1"}},
                     [&](int r) {
                         // Rows count from 1 and items from 0, hence r - 1. The code goes in
                         // without the DC that the stored item codes carry.
                         g.setText(r, G::ItemCode, item(r - 1));
                         g.setText(r, G::ItemName, "Item " + item(r - 1));
                         g.setText(r, G::SourceLineNo, std::to_string(r));
                     });
}

// Saves one document and processes it, each in a transaction of its own.
std::string saveAndProcess(Db::Connection& db, const std::string& cs, GridModel::Grid& lines) {
    // Saving and processing use an object each, so the second starts with nothing but what is set
    // on it below. The result is the refusal of whichever step failed, or an empty string when
    // both went through.
    AMBSales::SalesReturn saving;
    saving.AdoConnectionObject = &db;
    saving.ConnectionString = cs;
    saving.CompanyPrefix = "DC";
    saving.BranchPrefix = "HO";
    saving.DocumentPrefix = "SRT";
    saving.CustomerCode = "DCC001";
    saving.CustomerName = "Gulf Traders";
    saving.CurrencyCode = "BHD";
    saving.PaymentType = "Credit";
    saving.SalesRtnDate = kStamp;
    // Home and foreign amounts are equal because the invoice's exchange rate is 1.
    saving.SalesRtnSubTotal = saving.SalesRtnFCSubTotal = 600;
    saving.TaxCode = "DCHOT5";
    saving.TaxRate = 5;
    // 5 % of 600, given as an amount beside the rate; it must agree with the totals on the next
    // line, 600 + 30 = 630.
    saving.TaxAmount = 30;
    saving.SalesRtnTotalAmount = saving.SalesRtnFCTotalAmount = 630;
    saving.RefNo = kInvoice;
    saving.RefDocType = "INV";
    saving.RefDate = kStamp;
    saving.LastUpdate = kStamp;
    // Only a pointer to the caller's grid is handed over, so the grid has to stay alive through
    // the save. The processing object gets no grid.
    saving.SalRetGridName = &lines;
    // A refused save ends here, since there would be no stored return to process.
    if (auto refusal = Bench::committed(db, saving, &AMBSales::SalesReturn::Create_Sales_Rtn);
        !refusal.empty())
        return refusal;

    AMBSales::SalesReturn processing;
    processing.AdoConnectionObject = &db;
    processing.ConnectionString = cs;
    // The number is the link between the two steps. It is not set on the saving object above, so
    // it can be copied only after the save has run.
    processing.SalesRtnNo = saving.SalesRtnNo;
    // The same prefixes pick the counters logNo and movementNo in RawReturn, so both sides number
    // their sales log and stock movement rows in the same series.
    processing.SalesLogPrefix = "SLG";
    processing.StockMovementPrefix = "STM";
    processing.LastUpdate = kStamp;
    return Bench::committed(db, processing, &AMBSales::SalesReturn::Return_Process);
}

using Bench::RawStatement;

// The statements and counters of one return, prepared once per run.
struct RawReturn {
    // Only what changes between returns, or is a text handed in, is bound; quantities, prices and
    // most amounts are literals in the SQL. The 3 returned, the cost of 6 and the 630 credited
    // must therefore be kept equal to what fillGrid and saveAndProcess give the layer. Inside this
    // list db means the parameter, not the member.
    explicit RawReturn(sqlite3* db)
        : db(db),
          temporaryNo(SalesBench::counter(db, "SRT", "Temp_Next_No")),
          returnNo(SalesBench::counter(db, "SRT", "Document_Next_No")),
          memoTemporaryNo(SalesBench::counter(db, "CRM", "Temp_Next_No")),
          memoNo(SalesBench::counter(db, "CRM", "Document_Next_No")),
          logNo(SalesBench::counter(db, "SLG", "Document_Next_No")),
          movementNo(SalesBench::counter(db, "STM", "Document_Next_No")),
          master(db, "INSERT INTO Sales_Return_Master (Sales_Rtn_No, Sales_Rtn_Identity, Company_Prefix, "
                     "Branch_Prefix, Document_Prefix, Sales_Rtn_Date, Customer_Code, Customer_Name, Payment_Type, "
                     "Foreign_Currency_Flag, Currency_Code, Currency_Symbol, Sales_Rtn_SubTotal, "
                     "Sales_Rtn_Total_Amount, Sales_Rtn_FC_SubTotal, Sales_Rtn_FC_Total_Amount, Processed_Flag, "
                     "Ref_No, Ref_Date, Ref_Doc_Type, Exchange_Rate, TaxCode, TaxRate, TaxAmount, Last_Update) VALUES "
                     "(?, 1, 'DC', 'HO', 'SRT', ?, 'DCC001', 'Gulf Traders', 'Credit', 0, 'BHD', 'BD', 600, 630, 600, "
                     "630, 0, 'DCHOINV1', ?, 'INV', 1, 'DCHOT5', 5, 30, ?)"),
          top(db, "SELECT MAX(SL_No) FROM Sales_Return_Detail"),
          // What the guards read: the held return and its lines, what is left of each invoice line
          // (at the save and again at the processing), the lots the sale took and each balance.
          load(db, "SELECT * FROM Sales_Return_Master WHERE Sales_Rtn_No = ?"),
          saved(db, "SELECT * FROM Sales_Return_Detail WHERE Sales_Rtn_No = ? ORDER BY SL_No"),
          takes(db, "SELECT SL_No, Sales_Inv_Qty, COALESCE(Return_Qty, 0), Sales_Inv_Item_Amount, "
                    "Sales_Inv_FC_Item_Amount FROM Sales_Invoice_Detail WHERE Sales_Inv_No = 'DCHOINV1'"),
          lots(db, "SELECT * FROM Sold_Lot WHERE Sales_Document_No = 'DCHOINV1'"),
          sums(db, "SELECT SUM(GL_Debit_Amount), SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ?"),
          line(db, "INSERT INTO Sales_Return_Detail (Sales_Rtn_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                   "Unit_Qty, Sales_Rtn_Qty, Sales_Rtn_FC_Unit_Price, Invoice_OverAll_FCDisc, Invoice_OverAll_Disc, "
                   "Sales_Rtn_FC_Item_Amount, Sales_Rtn_Unit_Price, Sales_Rtn_Item_Amount, Location_Name, "
                   "Location_ID, Inventory_Value, Ref_SL_No, SL_No, Last_Update) VALUES (?, ?, ?, 1, 'Each', 1, 3, "
                   "10, 0, 0, 30, 10, 30, 'Store', 1, 6, ?, ?, ?)"),
          finalMaster(db, "UPDATE Sales_Return_Master SET Sales_Rtn_No = ?, Sales_Rtn_Identity = ?, Processed_Flag = "
                          "1, Allow_Cancel_Flag = 0, Last_Update = ? WHERE Sales_Rtn_No = ?"),
          finalLines(db, "UPDATE Sales_Return_Detail SET Sales_Rtn_No = ?, Last_Update = ? WHERE Sales_Rtn_No = ?"),
          source(db, "UPDATE Sales_Invoice_Detail SET Return_Qty = Return_Qty + 3, Last_Update = ? WHERE "
                     "Sales_Inv_No = 'DCHOINV1' AND Item_Code = ? AND SL_No = ? AND Return_Qty + 3 <= Sales_Inv_Qty"),
          batch(db, "SELECT Purchase_Log_ID, Sold_Qty FROM Purchase_Log WHERE Item_Code = ? AND Branch_Prefix = 'HO' "
                    "AND Sold_Qty > 0 ORDER BY Purchase_Log_Date DESC, Purchase_Log_ID DESC LIMIT 1"),
          sold(db, "UPDATE Purchase_Log SET Sold_Qty = ?, Last_Update = ? WHERE Purchase_Log_ID = ?"),
          stock(db, "UPDATE Item_Master SET Stock_In_Hand = Stock_In_Hand + 3, Stock_Amount = Stock_Amount + 6 WHERE "
                    "Item_Code = ?"),
          place(db, "UPDATE LocationStock SET Location_Qty = Location_Qty + 3, Last_Update = ? WHERE Item_Code = ? "
                    "AND Inv_Location_Code = 1 AND Branch_Prefix = 'HO'"),
          last(db, "SELECT Cb_Qty, Cb_Amount FROM Stock_Movement WHERE Item_Code = ? ORDER BY ID DESC LIMIT 1"),
          movement(db, "INSERT INTO Stock_Movement (Stock_Movement_No, Company_Prefix, Branch_Prefix, Document_Prefix, "
                       "Stock_Movement_Identity, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, Document_No, "
                       "Document_Date, Document_Type, Location_ID, Location_Name, Last_Update, Ob_Qty, Ob_Price, "
                       "Ob_Amount, In_Qty, In_Price, In_Amount, Out_Qty, Out_Price, Out_Amount, Cb_Qty, Cb_Price, "
                       "Cb_Amount) VALUES (?, 'DC', 'HO', 'STM', ?, ?, ?, 1, 'Each', 1, ?, ?, 'IN', 1, 'Store', ?, ?, "
                       "2, ?, 3, 2, 6, 0, 0, 0, ?, 2, ?)"),
          glLine(db, "INSERT INTO General_Ledger (GL_Date, GL_Description, GL_Debit_Amount, GL_Credit_Amount, "
                     "FC_GL_Debit_Amount, FC_GL_Credit_Amount, Account_No, Currency_Code, Currency_Symbol, "
                     "Document_No, Document_Prefix, Last_Update) VALUES (?, 'Sales return', ?, ?, ?, ?, ?, 'BHD', "
                     "'BD', ?, 'SRT', ?)"),
          rollUp(db, "UPDATE Chart_Of_Accounts SET Account_Balance = COALESCE(Account_Balance, 0) + ?, Last_Update = ? "
                     "WHERE Account_No = ? RETURNING Head_Account_Number"),
          memoPostings(db, {"Credit memo", "CRM", "BHD", "BD"}, kStampText),
          log(db, "INSERT INTO Sales_Log (Sales_Log_No, Sales_Log_Identity, Company_Prefix, Branch_Prefix, "
                  "Document_Prefix, Sales_Log_Date, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, "
                  "Sales_Qty, Sales_Unit_Price, Sales_Item_Amount, Sales_Document_No, Sales_Document_Prefix, "
                  "Last_Update, Inventory_Value) VALUES (?, ?, 'DC', 'HO', 'SLG', ?, ?, ?, 1, 'Each', 1, 3, "
                  "10, 30, ?, 'SRT', ?, 30)"),
          memo(db, "INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Company_Prefix, Branch_Prefix, "
                   "Document_Prefix, Voucher_Date, Foreign_Currency_Flag, Currency_code, Currency_Symbol, "
                   "process_Flag, Voucher_Amount, Voucher_FCAmount, Balance_Amount, Balance_FCAmount, Voucher_For, "
                   "Exchange_Rate, Type, Accountno, AccountName, amountcr, amountFCcr, amountdr, amountFCdr, "
                   "Last_Update) VALUES (?, ?, 'DC', 'HO', 'CRM', ?, 0, 'BHD', 'BD', 0, 630, 630, 630, 630, "
                   "'Customer', 1, 'Customer', 'DCC001', 'Gulf Traders', 630, 630, 0, 0, ?)"),
          memoLine(db, "INSERT INTO Voucher_Detail (Sl_No, Voucher_No, Voucher_type, Account_No, Account_Name, "
                       "Voucher_Description, Debit_Amount, FC_Debit_Amount, Credit_Amount, FC_Credit_Amount, Proj_No, "
                       "Foreign_Currency_Flag, Currency_code, Currency_Symbol, Last_Update) VALUES (?, ?, ?, ?, "
                       "'Account', 'System Generated Credit Memo.', ?, ?, ?, ?, '  ', 0, 'BHD', 'BD', ?)"),
          finalMemo(db, "UPDATE Voucher_Master SET Voucher_No = ?, Voucher_Identity = ?, process_Flag = 1, "
                        "Last_Update = ? WHERE Voucher_No = ?"),
          finalMemoLines(db, "UPDATE Voucher_Detail SET Voucher_No = ?, Last_Update = ? WHERE Voucher_No = ?"),
          receivable(db, "INSERT INTO Accounts_Receivable_Ledger (ARL_Date, ARL_Description, ARL_Credit_Amount, "
                         "FC_ARL_Credit_Amount, Account_No, Customer_Code, Currency_Code, Currency_Symbol, Document_No, "
                         "Document_Prefix, Last_Update) VALUES (?, 'Credit memo', 630, 630, ?, 'DCC001', 'BHD', 'BD', "
                         "?, 'CRM', ?)"),
          customer(db, "UPDATE Customer_Master SET Customer_Balance = Customer_Balance - 630, Customer_FC_Balance = "
                       "Customer_FC_Balance - 630 WHERE Customer_Code = 'DCC001'"),
          setup(db),
          years(db) {}

    // Saves one return and processes it, each in a transaction of its own.
    void write() {
        // IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would wait until the first
        // write, after the reads that the writes depend on.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read();
        // The return is stored under this number until processing renames it; a draw of 7 gives
        // DCHOSRTTMP7. The second transaction finds the return by it.
        const std::string tmpNo = "DCHOSRTTMP" + std::to_string(temporaryNo.draw());
        // The three stamps fill the return date, the invoice's date and the last update, in that
        // order.
        master.text(1, tmpNo).text(2, kStampText).text(3, kStampText).text(4, kStampText).run();
        takes.run();
        top.step();
        double sl = top.real(0);
        top.reset();
        // Two numbers are bound for each line: i + 1 is the invoice line it returns, and ++sl its
        // own number, which runs on from the table's highest.
        for (int i = 0; i < kLines; ++i)
            line.text(1, tmpNo).text(2, "DC" + item(i)).text(3, "Item " + item(i)).number(4, i + 1).number(5, ++sl)
                .text(6, kStampText).run();
        years.read();  // the save is judged by the date it stored
        // The return is now stored, unprocessed, under its temporary number. Ending the
        // transaction here gives the baseline two commits, as the layer has.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read();
        // The values are known here already, but a processing step that starts from the number
        // alone has to fetch them, so the baseline pays for the same reads.
        load.text(1, tmpNo).run();
        years.read();  // not processed in a closed year
        saved.text(1, tmpNo).run();
        takes.run();
        lots.run();
        // Final numbers come from a counter of their own, so the temporary and the final number of
        // a return need not match.
        const int64_t identity = returnNo.draw();
        const std::string finalNo = "DCHOSRT" + std::to_string(identity);
        // Marks the return as processed and no longer open to cancelling while renaming it. From
        // here on tmpNo finds no master, and all later rows are written with finalNo.
        finalMaster.text(1, finalNo).number(2, static_cast<double>(identity)).text(3, kStampText).text(4, tmpNo).run();
        // The lines refer to their master by number, so they are renamed in the same transaction;
        // otherwise they would be left under a number without a master.
        finalLines.text(1, finalNo).text(2, kStampText).text(3, tmpNo).run();
        // The limit is part of the update's WHERE: with 10 sold and 8 returned, 8 + 3 is over 10
        // and no row changes. Item and line number must both match, which they do because item i
        // is on line i + 1.
        for (int i = 0; i < kLines; ++i) {
            const std::string code = "DC" + item(i);
            source.text(1, kStampText).text(2, code).number(3, i + 1).run();
            place.text(1, kStampText).text(2, code).run();
        }
        // The inventory and cost lines are posted only into an account's open year.
        years.readAccount(kInventory);
        years.readAccount(kCost);
        for (int i = 0; i < kLines; ++i) {
            const std::string code = "DC" + item(i);
            // Picks the newest batch that has something sold. FIFO sales use up the oldest batches
            // first, so the newest one touched is the last they drew from, and returned goods go
            // back there first.
            batch.text(1, code);
            batch.step();
            // Both values are copied out before the reset, after which the row can no longer be
            // read. The ID travels as a double, which SQLite compares as equal to the stored
            // integer.
            const double batchId = batch.real(0), soldQty = batch.real(1);
            batch.reset();
            // Giving back 3 means 3 fewer sold: the first return takes a batch from 100,000,000 to
            // 99,999,997. Taking all 3 from one batch relies on the fixture's large batches.
            sold.number(1, soldQty - 3).text(2, kStampText).number(3, batchId).run();
            stock.text(1, code).run();
            moveIn(finalNo, i);
            // Each line debits inventory and credits cost by the same 6, so the return's own
            // ledger lines balance at any point in the loop.
            post(finalNo, kInventory, 6, 0);
            post(finalNo, kCost, 0, 6);
        }
        // The 20 lines add up to 120 for each account, and the balance is raised once by that sum
        // instead of 20 times. The amount is debit less credit, so the cost account gets -120. The
        // update returns the head account, which is how the climb finds the next one up.
        Bench::RollUpToTop(rollUp, kInventory, 6 * kLines, kStampText);
        Bench::RollUpToTop(rollUp, kCost, -6 * kLines, kStampText);
        // Each line draws its own number, so one return uses up 20 numbers of the sales log
        // series.
        for (int i = 0; i < kLines; ++i) {
            const int64_t logId = logNo.draw();
            log.text(1, "DCHOSLG" + std::to_string(logId)).number(2, static_cast<double>(logId)).text(3, kStampText)
                .text(4, "DC" + item(i)).text(5, "Item " + item(i)).text(6, finalNo).text(7, kStampText).run();
        }
        // Adds up both sides under the return's number, 120 debit and 120 credit. The memo's
        // postings are not among them, as they carry the memo's number.
        sums.text(1, finalNo).run();
        // Runs inside the transaction still open, so the return and its credit memo are committed
        // together.
        writeMemo();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // A general ledger line whose account the return rolls up once, by the sum of its lines.
    void post(const std::string& documentNo, const char* account, double debit, double credit) {
        // Each amount is bound twice, for the home and the foreign columns, which are equal at a
        // rate of 1. Account balances are not touched here: the caller has to roll up the sum for
        // each account afterwards.
        glLine.text(1, kStampText).number(2, debit).number(3, credit).number(4, debit).number(5, credit)
            .text(6, account).text(7, documentNo).text(8, kStampText).run();
    }

    // The stock-movement row of line i's return, carried on from the item's last row.
    void moveIn(const std::string& documentNo, int i) {
        const std::string code = "DC" + item(i);
        // The newest row is the one with the highest ID. It has to be read before the insert
        // below, which becomes the newest row itself.
        last.text(1, code);
        last.step();
        const double qty = last.real(0), amount = last.real(1);
        last.reset();
        const int64_t id = movementNo.draw();
        // The old closing figures become the opening ones, and the return adds 3 units and 6 in
        // value: a row that closed at 30 units worth 60 is followed by one closing at 33 worth 66.
        // The prices are fixed at 2 in the SQL, which holds while all stock costs 2 a unit.
        movement.text(1, "DCHOSTM" + std::to_string(id)).number(2, static_cast<double>(id)).text(3, code)
            .text(4, "Item " + item(i)).text(5, documentNo).text(6, kStampText).text(7, kStampText).number(8, qty)
            .number(9, amount).number(10, qty + 3).number(11, amount + 6).run();
    }

    // The credit memo: written under its temporary number, renumbered and posted.
    void writeMemo() {
        // The memo has a temporary and a final number, like the return, but goes through both
        // within one transaction.
        const int64_t temporary = memoTemporaryNo.draw();
        const std::string tmpNo = "DCHOCRMTMP" + std::to_string(temporary);
        memo.text(1, tmpNo).number(2, static_cast<double>(temporary)).text(3, kStampText).text(4, kStampText).run();
        // One credit of 630 to the customer against debits of 600, 18 and 12. The order matters:
        // the posting loop below takes entries 1 to 3 as the debits and leaves out entry 0, whose
        // credit is posted to the receivable account instead.
        struct {
            int sl;
            const char* kind;
            const char* account;
            double debit, credit;
        } lines[] = {{1, "Customer", "DCC001", 0, 630}, {2, "General", kReturnAccount, 600, 0},
                     {4, "General", kTaxA, 18, 0}, {5, "General", kTaxB, 12, 0}};
        for (const auto& l : lines)
            memoLine.number(1, l.sl).text(2, tmpNo).text(3, l.kind).text(4, l.account)
                .number(5, l.debit).number(6, l.debit).number(7, l.credit).number(8, l.credit).text(9, kStampText)
                .run();
        years.read();  // the memo is processed and its lines posted in an open year
        const int64_t identity = memoNo.draw();
        const std::string finalNo = "DCHOCRM" + std::to_string(identity);
        finalMemo.text(1, finalNo).number(2, static_cast<double>(identity)).text(3, kStampText).text(4, tmpNo).run();
        // Voucher lines hold the memo's number too, so they follow their master to the final one.
        finalMemoLines.text(1, finalNo).text(2, kStampText).text(3, tmpNo).run();
        // The 630 is recorded in three places that must agree: this customer ledger row, the
        // customer's balance on the next line, and the credit to the receivable account in the
        // general ledger below.
        receivable.text(1, kStampText).text(2, kReceivable).text(3, finalNo).text(4, kStampText).run();
        customer.run();
        years.read();
        memoPostings.post(finalNo, kReceivable, 0, 630);
        // The bound of 4 is the length of the array above and has to grow with it. With these
        // three debits the memo's postings reach 630 on both sides.
        for (int l = 1; l < 4; ++l) memoPostings.post(finalNo, lines[l].account, lines[l].debit, 0);
        sums.text(1, finalNo).run();
    }

    // Borrowed: the struct has no destructor that closes it, so the connection must outlive the
    // statements prepared on it.
    sqlite3* db;
    // Returns and memos have two counters each because they are renamed when processed. Log and
    // movement rows get their final number at once and need one.
    Bench::RawCounter temporaryNo, returnNo, memoTemporaryNo, memoNo, logNo, movementNo;
    // C++ initialises members in the order they are declared, whatever the order in the
    // constructor's list, so the two are best changed together.
    RawStatement master, top, load, saved, takes, lots, sums, line, finalMaster, finalLines, source, batch, sold, stock,
        place, last, movement;
    RawStatement glLine, rollUp;
    // Posts the memo's ledger lines as 'Credit memo' under CRM, while glLine writes the return's
    // own as 'Sales return' under SRT.
    Bench::RawPostings memoPostings;
    RawStatement log, memo, memoLine, finalMemo, finalMemoLines, receivable, customer;
    Bench::RawSetup setup;
    Bench::RawClosedYears years;
};

}  // namespace

// Hands the harness two writers to compare. The layer's fills a grid with fillGrid and passes it
// to saveAndProcess; the bare one is built from RawReturn, whose constructor takes the SQLite
// handle and whose write() does one whole return. A change to the rows written by one has to be
// made in the other, or the comparison loses its meaning. The harness's result is the exit code.
int main(int argc, char** argv) {
    return Bench::runDocumentBench(
        argc, argv,
        {.label = "Create_Sales_Rtn and Return_Process of a 20-line invoice return over bare SQL",
         .file = "ambrel-sales-return-bench",
         .rate = "returns/s",
         .fixture = addFixture,
         .layer = Bench::gridWriter(fillGrid, saveAndProcess),
         .bare = Bench::bareWriter<RawReturn>,
         .caller = SalesBench::typedUnderBooks});
}
