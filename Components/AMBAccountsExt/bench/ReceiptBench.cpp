// What saving, processing and settling cash customer receipts through Receipt costs over the bare
// SQL rows the same work writes: receipts of 20 allocated invoices with discount and write-off,
// in one transaction on SQLite; once through Create_Receipt, which stores the allocation from the
// grid the receipt form leaves, and Process_Receipt, which settles it, once with
// SQLite's own prepared statements writing the same receipt, allocation, renumbering, counters,
// ledger and receivable rows, balance moves and settled invoices, and reading what the layer's
// guards must read: the counters, the saved receipt and its allocation, the invoices' balances
// the settlement checks and the ledger's balance of the receipt.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "Components/AMBAccountsExt/Receipt.h"
#include "Components/AMBAccountsExt/bench/CashReceipt.h"
#include "Components/AMBAccountsExt/bench/InvoiceGrid.h"
#include "Components/AMBBank/bench/BankBench.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/RawLedger.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace {

// Both runs size their work, and complete its expected counts, by this number, so a change reaches
// them together.
const int kReceipts = Bench::size(100, 3);
constexpr int kInvoices = 20;
// Amounts per invoice. Of an invoice of 100, the receipt takes off 50 + 2 + 1 = 53 and leaves 47,
// the figure complete looks for; change one of these and that literal has to follow.
constexpr double kAllocated = 50, kDiscount = 2, kWriteOff = 1;
const Text::DateTime kDate = Text::DateTime::fromDate(2026, 3, 14);
const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 3, 14, 9, 30, 0);
const std::string kCustomer = "DCC001";
// The INSERT into Accounts_Receivable_Ledger in RawStatements spells the receivable account out
// again as a literal, so a new account number has to be entered in both places.
const std::string kCash = "DCHOAS11101", kDiscountAccount = "DCHOIN41102", kWriteOffAccount = "DCHOEX51103",
                  kReceivable = "DCHOAS11001";

// Both benchmarks and addCustomer dereference this pointer without a check, so it must be filled
// before any of them runs; main passes it to RunAgainstRaw empty.
std::unique_ptr<BankBench::Database> database;

// Numbers run on across receipts without overlap because invoice stays below kInvoices: receipt 1,
// invoice 0 gives 1 * 20 + 0 + 1, so DCHOINV21. The same sum is used as the invoice's identity in
// the grid and in the raw rows.
std::string invoiceNo(int receipt, int invoice) {
    return "DCHOINV" + std::to_string(receipt * kInvoices + invoice + 1);
}

// Untimed: each run starts from processed open invoices, as a receipt finds them, empty receipts
// and ledgers, the same counters.
void reset(Db::Connection& db) {
    // SQLite commits each statement by itself outside a transaction, which would make the inserts
    // below, one per invoice, far slower.
    Db::Transaction transaction(db);
    for (const char* table : {"Receipt_Master", "AR_Adjustment_Master", "AR_Adjustment_Detail", "General_Ledger",
                              "Accounts_Receivable_Ledger", "Sales_Invoice_Master"})
        db.execute(std::string("DELETE FROM ") + table);
    // The postings add to these balances instead of setting them, so without the zeroing each run
    // would start from the totals the last one left.
    db.execute("UPDATE Chart_Of_Accounts SET Account_Balance = 0");
    db.execute("UPDATE Customer_Master SET Customer_Balance = 0, Customer_FC_Balance = 0");
    db.execute("UPDATE Document_Prefix SET Document_Next_No = 1 WHERE Document_Prefix = 'REC'");
    db.execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 1 WHERE Document_Prefix = 'REC'");
    // The 100 of total and balance must agree with the document amount and listed balance that
    // TickedInvoice writes into the grid.
    for (int r = 0; r < kReceipts; ++r)
        for (int i = 0; i < kInvoices; ++i)
            db.execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Paid_Amount, Paid_FC_Amount, Balance_Amount,"
                       " Balance_FCAmount, Processed_Flag, Cancel_Flag, Sales_Inv_Total_Amount,"
                       " Sales_Inv_FC_Total_Amount) VALUES (?, 0, 0, 100, 100, 1, 0, 100, 100)",
                       {invoiceNo(r, i)});
    transaction.commit();
}

// Tells whether a run did its work, by counts that hold only because reset emptied the tables
// first. A receipt posts four ledger lines (cash, discount, write-off, receivable), so 3 receipts
// must leave 12 lines, 3 processed receipts and 60 invoices at 47. The balance can be compared
// exactly because the amounts are whole numbers, which a double holds without rounding.
bool complete(Db::Connection& db) {
    return db.scalar("SELECT COUNT(*) FROM General_Ledger").toInt64() == kReceipts * 4 &&
           db.scalar("SELECT COUNT(*) FROM Receipt_Master WHERE Processed_Flag = 1").toInt64() == kReceipts &&
           db.scalar("SELECT COUNT(*) FROM Sales_Invoice_Master WHERE Balance_Amount = 47").toInt64() ==
               kReceipts * kInvoices;
}

namespace Col = AMBAccountsExt::AllocationGrid;

// The receipt form's grid of one receipt's invoices, each ticked.
void fillInvoiceGrid(GridModel::Grid& grid, int receipt) {
    for (int i = 0; i < kInvoices; ++i) {
        // Invoices take rows 1 to 20; row 0 is left unwritten.
        const int row = i + 1;
        MoneyBench::TickedInvoice(grid, row, invoiceNo(receipt, i), receipt * kInvoices + i + 1);
        grid.setText(row, Col::Allocated, Text::CStr(kAllocated));
        grid.setText(row, Col::Discount, Text::CStr(kDiscount));
        grid.setText(row, Col::WriteOff, Text::CStr(kWriteOff));
    }
}

// Builds one grid per receipt in prepare, so that receive has only to point a receipt at its grid.
// The grids live outside both lambdas because CashReceipt stores the grid's address in the
// allocation: a grid must outlive the receipt that uses it.
void BM_Layer(benchmark::State& state) {
    auto db = Db::Connection::open(database->connectionString());
    std::vector<std::unique_ptr<GridModel::Grid>> grids;
    const auto prepare = [&] {
        reset(*db);
        grids = BankBench::FormGrids(kReceipts, kInvoices + 2, Col::Columns, fillInvoiceGrid);
    };
    const auto receive = [&](Db::Connection& connection, int r) {
        AMBAccountsExt::Receipt receipt;
        MoneyBench::CashReceipt(receipt, connection, kCustomer, kAllocated * kInvoices, kDate, kStamp, *grids[r]);
        // Process_Receipt is called only when Create_Receipt succeeded; if either returns false,
        // Refusal gets the receipt's own error text along with the result.
        const bool done = receipt.Create_Receipt() && receipt.Process_Receipt();
        return BankBench::Refusal(done, receipt.ErrDesc());
    };
    BankBench::LayerRuns(state, *db, kReceipts, prepare, receive, [&] { return complete(*db); }, "postings lost");
}

using Bench::RawStatement;

// The raw side's prepared statements, built once and bound afresh for every receipt. They belong
// to the connection passed in, which must stay open as long as they are used. Members are
// initialised in the order they are declared, whatever the constructor's list says, so keep the
// two in step.
struct RawStatements {
    // Callers bind by position, counting only the question marks and not the literals between
    // them. Adding or moving a placeholder shifts the numbers after it, and rawLine or rawReceipt
    // must be changed to match.
    explicit RawStatements(sqlite3* db)
        : receipt(db,
                  "INSERT INTO Receipt_Master (Receipt_No, Receipt_Identity, Company_Prefix, Branch_Prefix, "
                  "Document_Prefix, Receipt_Date, Receipt_To, Receipt_To_Code, Receipt_To_Name, Receipt_Type, "
                  "Currency_Code, Currency_Symbol, Receipt_Amount, Receipt_FCAmount, Balance_Amount, Balance_FCAmount,"
                  " Receipt_Status, Last_Update) VALUES (?, ?, 'DC', 'HO', 'REC', ?, 'Customer', ?, 'Customer', 'CASH',"
                  " 'USD', '$', ?, ?, ?, ?, 'Saved', ?)"),
          allocation(db,
                     "INSERT INTO AR_Adjustment_Master (Adj_Document_No, Adj_Document_Type, Company_Prefix, "
                     "Branch_Prefix, Adj_Document_Identity, Adj_Document_Prefix, Adj_Document_Date, Adj_Document_Amount,"
                     " Adj_Document_Adjusted_Amount, Adj_Document_Bal_Amount, Adj_Document_FC_Amount, "
                     "Adj_Document_Adjusted_FC_Amount, Adj_Document_Bal_FC_Amount, Foreign_Currency_Flag, Exchange_Rate,"
                     " Currency_Code, Currency_Symbol, Customer_Code, Customer_Name, Last_Update) VALUES (?, 'Receipt',"
                     " 'DC', 'HO', ?, 'REC', ?, ?, ?, ?, ?, ?, ?, 0, 1, 'USD', '$', ?, 'Customer', ?)"),
          row(db,
              "INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Document_Type, VendorCust, Company_Prefix, "
              "Branch_Prefix, Document_Prefix, Branch_Name, Document_No, Document_Identity, Document_Date, "
              "Currency_Code, Document_Amount, Document_FC_Amount, Adjustment_Amount, Adjustment_FC_Amount, "
              "Discount_Amount, Discount_FCAmount, Customer_Code, Customer_Name, Exchange_Rate, Last_Update, "
              "WriteOff_Amount, WriteOff_FCAmount) VALUES (?, 'Invoice', 'Customer', 'DC', 'HO', 'INV', 'Head Office',"
              " ?, ?, ?, 'USD', 100, 100, ?, ?, ?, ?, ?, 'Customer', 1, ?, ?, ?)"),
          series(db, "REC", kStamp.toIso()),
          load(db, "SELECT * FROM Receipt_Master WHERE Receipt_No = ?"),
          allocated(db, "SELECT Document_No, Document_Type, Adjustment_Amount, Discount_Amount, WriteOff_Amount FROM "
                        "AR_Adjustment_Detail WHERE Adj_Document_No = ?"),
          open(db, openInvoices().c_str()),
          sums(db, "SELECT SUM(GL_Debit_Amount), SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ?"),
          process(db,
                  "UPDATE Receipt_Master SET Receipt_No = ?, Receipt_Identity = ?, Processed_Flag = 1, "
                  "Receipt_Status = 'Processed', Last_Update = ? WHERE Receipt_No = ?"),
          renameMaster(db, "UPDATE AR_Adjustment_Master SET Adj_Document_No = ?, Adj_Document_Identity = ? WHERE "
                           "Adj_Document_No = ?"),
          renameRows(db, "UPDATE AR_Adjustment_Detail SET Adj_Document_No = ? WHERE Adj_Document_No = ?"),
          ledger(db,
                 "INSERT INTO General_Ledger (GL_Date, GL_Description, GL_Debit_Amount, GL_Credit_Amount, "
                 "FC_GL_Debit_Amount, FC_GL_Credit_Amount, Account_No, Foreign_Currency_Flag, Currency_Code, "
                 "Currency_Symbol, Document_No, Document_Prefix, Last_Update) VALUES (?, 'Receipt', ?, ?, ?, ?, ?, 0, "
                 "'USD', '$', ?, 'REC', ?)"),
          receivable(db,
                     "INSERT INTO Accounts_Receivable_Ledger (ARL_Date, Account_No, ARL_Description, ARL_Debit_Amount,"
                     " ARL_Credit_Amount, FC_ARL_Debit_Amount, FC_ARL_Credit_Amount, Document_No, Document_Prefix, "
                     "Foreign_Currency_Flag, Currency_Code, Currency_Symbol, Customer_Code, Last_Update) VALUES (?, "
                     "'DCHOAS11001', 'Receipt', 0, ?, 0, ?, ?, 'REC', 0, 'USD', '$', ?, ?)"),
          customer(db,
                   "UPDATE Customer_Master SET Customer_Balance = Customer_Balance + ?, Customer_FC_Balance = "
                   "Customer_FC_Balance + ?, Last_Update = ? WHERE Customer_Code = ?"),
          move(db,
               "UPDATE Chart_Of_Accounts SET Account_Balance = Account_Balance + ?, Last_Update = ?"
               " WHERE Account_No = ? RETURNING Head_Account_Number"),
          invoice(db,
                  "UPDATE Sales_Invoice_Master SET Paid_Amount = Paid_Amount + ?, Paid_FC_Amount = Paid_FC_Amount + ?,"
                  " Balance_Amount = Balance_Amount - ?, Balance_FCAmount = Balance_FCAmount - ?, Last_Update = ? "
                  "WHERE Sales_Inv_No = ?"),
          settled(db,
                  "UPDATE Receipt_Master SET Adjusted_Amount = Adjusted_Amount + ?, Adjusted_FCAmount = "
                  "Adjusted_FCAmount + ?, Balance_Amount = Balance_Amount - ?, Balance_FCAmount = Balance_FCAmount - ?,"
                  " Last_Update = ? WHERE Receipt_No = ?"),
          dated(db, "UPDATE AR_Adjustment_Detail SET Settlement_Date = ? WHERE Adj_Document_No = ?") {}

    // The invoices' running balances the settlement checks, all of a receipt's in one read.
    static std::string openInvoices() {
        std::string sql = "SELECT Sales_Inv_No, Paid_Amount, Paid_FC_Amount, Balance_Amount, Balance_FCAmount FROM "
                          "Sales_Invoice_Master WHERE Sales_Inv_No IN (?";
        // The first marker is already in the text, so the loop adds 19 more for 20 invoices;
        // rawReceipt binds exactly that many.
        for (int i = 1; i < kInvoices; ++i) sql += ", ?";
        return sql + ")";
    }

    RawStatement receipt, allocation, row;
    // Source of both numbers a receipt gets: the temporary one when it is saved and the final one
    // when it is processed.
    Bench::RawSeries series;
    // The guard reads the layer must keep: the saved receipt and its allocation read back for
    // processing, the invoices' balances the settlement checks, the ledger's balance check.
    RawStatement load, allocated, open, sums;
    RawStatement process, renameMaster, renameRows, ledger, receivable, customer, move, invoice, settled, dated;
};

// Posts one ledger line and moves the account's balance by debit less credit: cash changes by
// +1000, the receivable account by -1060. The move statement returns the account's head account,
// which RollUp receives through it.
void rawLine(RawStatements& s, const std::string& account, double debit, double credit, const std::string& number,
             const std::string& date, const std::string& stamp) {
    // Home and foreign columns take the same figures, since the receipt is in the home currency at
    // rate 1.
    s.ledger.text(1, date).number(2, debit).number(3, credit).number(4, debit).number(5, credit).text(6, account);
    s.ledger.text(7, number).text(8, stamp).run();
    BankBench::RollUp(s.move, account, debit - credit, stamp);
}

// Writes one receipt in the order the work depends on: save under a temporary number, read it
// back, rename to the final number, post the ledger, settle the invoices, then read the ledger's
// sums. Everything after the renaming looks rows up by the final number, so no step can be moved
// across it without changing its key.
void rawReceipt(RawStatements& s, int r, const std::string& date, const std::string& stamp) {
    const auto temporaryId = static_cast<double>(s.series.temporaryNo.draw());
    // The identity is held as a double for binding; it goes back to an integer here because
    // to_string of a double would put decimals in the number, 7.000000 instead of 7.
    const std::string temporary = "DCHORECTMP" + std::to_string(static_cast<int64_t>(temporaryId));
    const double amount = kAllocated * kInvoices;
    // Positions 5 to 8 are the amount and the open balance, each in home and foreign currency. The
    // balance starts at the full 1000 and is brought to zero by the settled statement below.
    s.receipt.text(1, temporary).number(2, temporaryId).text(3, date).text(4, kCustomer).number(5, amount);
    s.receipt.number(6, amount).number(7, amount).number(8, amount).text(9, stamp).run();
    s.allocation.text(1, temporary).text(2, std::to_string(r + 1)).text(3, date);
    // Positions 4 to 9 are the amount, adjusted amount and balance, first in home and then in
    // foreign currency.
    for (int column = 4; column <= 9; ++column) s.allocation.number(column, amount);
    s.allocation.text(10, kCustomer).text(11, stamp).run();
    for (int i = 0; i < kInvoices; ++i) {
        s.row.text(1, temporary).text(2, invoiceNo(r, i)).text(3, std::to_string(r * kInvoices + i + 1)).text(4, date);
        s.row.number(5, kAllocated).number(6, kAllocated).number(7, kDiscount).number(8, kDiscount);
        s.row.text(9, kCustomer).text(10, stamp).number(11, kWriteOff).number(12, kWriteOff).run();
    }
    // Both reads use the temporary number and so must come before the renaming, after which they
    // would find no rows.
    s.load.text(1, temporary).run();
    s.allocated.text(1, temporary).run();
    const int64_t identity = s.series.finalNo.draw();
    const std::string finalNo = "DCHOREC" + std::to_string(identity);
    // The old number is the last parameter, in the WHERE clause. The receipt, its allocation and
    // the allocation's rows are renamed one after another; leaving one out would cut it off from
    // the final number used below.
    s.process.text(1, finalNo).number(2, static_cast<double>(identity)).text(3, stamp).text(4, temporary).run();
    s.renameMaster.text(1, finalNo).text(2, std::to_string(identity)).text(3, temporary).run();
    s.renameRows.text(1, finalNo).text(2, temporary).run();
    // The three debits, 1000 + 40 + 20, equal the 1060 credited to the receivable account further
    // down.
    rawLine(s, kCash, amount, 0, finalNo, date, stamp);
    rawLine(s, kDiscountAccount, kDiscount * kInvoices, 0, finalNo, date, stamp);
    rawLine(s, kWriteOffAccount, kWriteOff * kInvoices, 0, finalNo, date, stamp);
    // The customer's debt falls by more than the cash received, as discount and write-off clear it
    // too: 53 * 20 = 1060.
    const double party = (kAllocated + kDiscount + kWriteOff) * kInvoices;
    s.receivable.text(1, date).number(2, party).number(3, party).text(4, finalNo).text(5, kCustomer).text(6, stamp).run();
    // The statement adds its parameter, hence the minus sign. One customer takes every receipt, so
    // the balance stands at -2120 after two.
    s.customer.number(1, -party).number(2, -party).text(3, stamp).text(4, kCustomer).run();
    rawLine(s, kReceivable, 0, party, finalNo, date, stamp);
    const double settled = kAllocated + kDiscount + kWriteOff;
    // Twenty numbers are bound first and read in a single run, before the updates below change
    // those balances.
    for (int i = 0; i < kInvoices; ++i) s.open.text(i + 1, invoiceNo(r, i));
    s.open.run();
    for (int i = 0; i < kInvoices; ++i) {
        // One figure serves four columns: the statement adds 53 to both paid amounts and takes it
        // from both balances, 100 - 53 = 47.
        s.invoice.number(1, settled).number(2, settled).number(3, settled).number(4, settled).text(5, stamp);
        s.invoice.text(6, invoiceNo(r, i)).run();
    }
    // Only the cash counts against the receipt itself, 1000 and not 1060; discount and write-off
    // were never part of its amount.
    s.settled.number(1, amount).number(2, amount).number(3, amount).number(4, amount).text(5, stamp);
    s.settled.text(6, finalNo).run();
    s.dated.text(1, date).text(2, finalNo).run();
    // Comes after the fourth ledger line, so that it sums the whole receipt, 1060 on each side.
    s.sums.text(1, finalNo).run();
}

// Uses the same reset and complete as the layer's run, so both start from the same rows and must
// reach the same counts. The dates are turned into text once, outside the loop over receipts.
void BM_RawSqlite(benchmark::State& state) {
    const std::string date = kDate.toIso(), stamp = kStamp.toIso();
    BankBench::RawRunsOver<RawStatements>(state, *database, reset, complete, [&](RawStatements& s) {
        for (int r = 0; r < kReceipts; ++r) rawReceipt(s, r, date, stamp);
    });
}

// The customer has to exist before either benchmark, because the balance updates change an
// existing row and would silently match none. One insert is enough: reset zeroes the balances but
// keeps the row.
void addCustomer() {
    auto db = Db::Connection::open(database->connectionString());
    db->execute("INSERT INTO Customer_Master (Customer_Code, Customer_Balance, Customer_FC_Balance) VALUES (?, 0, 0)",
                {kCustomer});
}

}  // namespace

int main(int argc, char** argv) {
    return BankBench::RunAgainstRaw(argc, argv, database, "ambrel-receipt-bench", BM_RawSqlite, BM_Layer, addCustomer,
                                    "Receipt/raw", Bench::kDocumentLimit);
}
