// What the cheque register costs over the least SQL the same work needs: 1,000 received customer
// cheques, each of a receipt allocated against three invoices with discount and write-off, moved
// to "Dis Honoured" (cleared, then reversed, then the allocation removed), in one transaction on
// SQLite; once through PDC::Update_Status and ChequeRegister, once with SQLite's own prepared
// statements doing the same reads and writes.

#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBBank/ChequeRegister.h"
#include "Components/AMBBank/PDC.h"
#include "Components/AMBBank/bench/BankBench.h"
#include "Platform/Benchmark/Ratio.h"

namespace {

// Expected row counts are multiples of this, so dishonouredCompletely holds for any size.
const int kCheques = Bench::size(1000, 5);
// Three allocations of 20 make up the cheque's 60. prepareCheques writes that 60 as a literal, so
// changing this count means changing the amounts there and in the check.
constexpr int kAllocations = 3;
const Text::DateTime kDate = Text::DateTime::fromDate(2026, 3, 10);
const Text::DateTime kDue = Text::DateTime::fromDate(2026, 3, 15);
const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 3, 16, 9, 30, 0);

// The raw side posts to these constants directly, so they have to be the accounts the layer takes
// from the cheque and the default preferences, or the two sides would do different work.
const std::string kBank = "DCHOAS11102";
const std::string kReceivable = "DCHOAS11001";
const std::string kDiscount = "DCHOIN41102";
const std::string kWriteOff = "DCHOEX51103";
const std::string kCustomer = "DC0001";

// Held globally because the benchmarks are plain functions; it is empty until RunAgainstRaw
// creates the database.
std::unique_ptr<BankBench::Database> database;
std::string connectionString() { return database->connectionString(); }

// The offset keeps numbers at five digits for n up to 89,999: number("INV", 7) gives
// "DCHOINV10007".
std::string number(const char* prefix, int n) { return std::string("DCHO") + prefix + std::to_string(10000 + n); }

// These two rows are seeded once. The reset before each run does not delete them, but does set the
// customer's balances back to zero.
void addBankAndCustomer() {
    auto db = Db::Connection::open(connectionString());
    db->execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Account_No, Account_Name)"
                " VALUES ('DC', 'HO', '1', ?, 'Bank')",
                {kBank});
    db->execute("INSERT INTO Customer_Master (Customer_Code) VALUES (?)", {kCustomer});
}

// Untimed: each run starts from the same cheques, settled receipts and invoices, empty ledgers.
void prepareCheques(Db::Connection& db) {
    // Clearing and refilling the tables in one transaction keeps the set-up from paying for a
    // commit per insert.
    Db::Transaction transaction(db);
    for (const char* table : {"PDC_Master", "Receipt_Master", "Sales_Invoice_Master", "AR_Adjustment_Master",
                              "AR_Adjustment_Detail", "Bank_Ledger", "General_Ledger", "Accounts_Receivable_Ledger"})
        db.execute(std::string("DELETE FROM ") + table);
    db.execute("UPDATE Chart_Of_Accounts SET Account_Balance = 0, Last_Update = NULL");
    db.execute("UPDATE Customer_Master SET Customer_Balance = 0, Customer_FC_Balance = 0");
    for (int c = 0; c < kCheques; ++c) {
        const std::string receipt = number("REC", c);
        // "In Transit" is not a final status, so the move to "Dis Honoured" is accepted. A run
        // leaves the cheque in a final status, which is why the rows have to be rebuilt before the
        // next one.
        db.execute("INSERT INTO PDC_Master (PDCNo, Company_Prefix, Branch_Prefix, PDCDate, PDCDueDate, CustomerID,"
                   " CustomerName, ChequeNo, BankName, BankID, ChequeAmount, Cheque_FCAmount, TransactionType, Status,"
                   " Source_No, Source_Prefix, Foreign_Currency_Flag, Currency_Code, Currency_Symbol, Deposit_Date)"
                   " VALUES (?, 'DC', 'HO', ?, ?, ?, 'Alpha Traders', ?, 'First Bank', ?, 60, 60, 'Customer Receipt',"
                   " 'In Transit', ?, 'REC', 0, 'USD', '$', ?)",
                   {number("PDC", c), kDate, kDue, kCustomer, std::to_string(100000 + c), kBank, receipt, kDate});
        // The receipt starts fully used up, 60 adjusted and 0 left; removing the allocation has to
        // turn this round to 0 and 60.
        db.execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_Amount, Adjusted_Amount, Adjusted_FCAmount,"
                   " Balance_Amount, Balance_FCAmount) VALUES (?, 60, 60, 60, 0, 0)",
                   {receipt});
        // With an exchange rate of 1, foreign and base amounts are equal, which lets the raw side
        // bind one value to both columns.
        db.execute("INSERT INTO AR_Adjustment_Master (Adj_Document_No, Exchange_Rate) VALUES (?, 1)", {receipt});
        for (int a = 0; a < kAllocations; ++a) {
            // Gives each allocation an invoice of its own: cheque 2, allocation 1 is 2 * 3 + 1 =
            // 7. No invoice is shared, so what each gets back can be checked by itself.
            const std::string invoice = number("INV", c * kAllocations + a);
            // The paid 21.5 is the 20 allocated plus 1 discount plus 0.5 write-off of the row
            // below. Returning it lifts the balance from 78.5 to 100, and as these values are
            // exact in binary the check can compare with = 100.
            db.execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Paid_Amount, Paid_FC_Amount, Balance_Amount,"
                       " Balance_FCAmount) VALUES (?, 21.5, 21.5, 78.5, 78.5)",
                       {invoice});
            db.execute("INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Document_No, Document_Type,"
                       " Adjustment_Amount, Adjustment_FC_Amount, Discount_Amount, Discount_FCAmount,"
                       " WriteOff_Amount, WriteOff_FCAmount, Settlement_Date)"
                       " VALUES (?, ?, 'Invoice', 20, 20, 1, 1, 0.5, 0.5, ?)",
                       {receipt, invoice, kDate});
        }
    }
    transaction.commit();
}

// A cheque leaves eight general-ledger rows, four for the clearing and four for its reversal, and
// two bank-ledger rows. Its allocation rows must be gone, its three invoices open at 100 again,
// and its receipt open at 60 with the NSF flag set. The bank's balance went up by 60 and down by
// 60 per cheque, so it is compared with zero, within a small tolerance for a sum of doubles.
bool dishonouredCompletely(Db::Connection& db) {
    return db.scalar("SELECT COUNT(*) FROM General_Ledger").toInt64() == kCheques * 8 &&
           db.scalar("SELECT COUNT(*) FROM Bank_Ledger").toInt64() == kCheques * 2 &&
           db.scalar("SELECT COUNT(*) FROM AR_Adjustment_Detail").toInt64() == 0 &&
           db.scalar("SELECT COUNT(*) FROM Sales_Invoice_Master WHERE Balance_Amount = 100").toInt64() ==
               kCheques * kAllocations &&
           db.scalar("SELECT COUNT(*) FROM Receipt_Master WHERE Balance_Amount = 60 AND Cheque_NSF_Flag = 1")
                   .toInt64() == kCheques &&
           std::abs(db.scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {kBank}).toDouble()) <
               1e-6;
}

constexpr const char* kLost = "lines, balances, settlements or flags lost";

void BM_Layer(benchmark::State& state) {
    auto db = Db::Connection::open(connectionString());
    // One ChangeStatus call does the whole sequence that rawDishonour spells out in separate
    // statements. The register object is new for each cheque, so nothing carries over from the one
    // before.
    const auto dishonour = [](Db::Connection& connection, int c) {
        AMBBank::ChequeRegister cheque;
        cheque.AdoConnectionObject = &connection;
        cheque.PDCNo = number("PDC", c);
        cheque.LastUpdate = kStamp;
        // The posting day is the stamp without its time, 16 March, and so later than both the
        // cheque's date and its due date.
        cheque.Day = kStamp.datePart();
        return BankBench::Refusal(cheque.ChangeStatus("Dis Honoured"), cheque.ErrDesc());
    };
    BankBench::LayerRuns(state, *db, kCheques, [&] { prepareCheques(*db); }, dishonour,
                         [&] { return dishonouredCompletely(*db); }, kLost);
}

using Bench::RawStatement;

// Prepared once per run and reused for its cheques. The status update skips rows already in a
// final status. In the sums query MAX picks the single header's rate, as an aggregate query needs,
// so three allocations of 20 at rate 1 come out as 60. The literals 'REC', 'USD' and 'First Bank'
// repeat what prepareCheques stores.
struct RawStatements {
    explicit RawStatements(sqlite3* db)
        : status(db, "UPDATE PDC_Master SET Status = ?, Last_Update = ? WHERE PDCNo = ? AND Status NOT IN"
                     " ('Cleared', 'Dis Honoured', 'Returned')"),
          cheque(db, "SELECT BankID, ChequeNo, Source_No, CustomerID, CustomerName, ChequeAmount, Deposit_Date"
                     " FROM PDC_Master WHERE PDCNo = ?"),
          receipt(db, "SELECT Advance_Payment_Flag, Balance_FCAmount FROM Receipt_Master WHERE Receipt_No = ?"),
          markReceipt(db, "UPDATE Receipt_Master SET Receipt_Status = ?, Cheque_Cleared_Flag = 0, Cheque_NSF_Flag = ?,"
                          " Last_Update = ? WHERE Receipt_No = ?"),
          accounts(db, "SELECT AR_Account_No, WriteOff_Account_No FROM Default_Account_Preferences"
                       " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"),
          sales(db, "SELECT Sales_Disc_Account_No FROM Default_Sales_Preferences WHERE Company_Prefix = 'DC'"
                    " AND Branch_Prefix = 'HO'"),
          sums(db, "SELECT SUM(d.Adjustment_FC_Amount) * MAX(m.Exchange_Rate), SUM(d.Discount_FCAmount) *"
                   " MAX(m.Exchange_Rate), SUM(d.WriteOff_FCAmount) * MAX(m.Exchange_Rate) FROM AR_Adjustment_Detail d"
                   " JOIN AR_Adjustment_Master m ON m.Adj_Document_No = d.Adj_Document_No WHERE m.Adj_Document_No = ?"),
          receivableLine(db, "INSERT INTO Accounts_Receivable_Ledger (ARL_Date, Account_No, ARL_Description,"
                             " ARL_Debit_Amount, ARL_Credit_Amount, FC_ARL_Debit_Amount, FC_ARL_Credit_Amount,"
                             " Document_No, Document_Prefix, Foreign_Currency_Flag, Currency_Code, Currency_Symbol,"
                             " Customer_Code, Last_Update, Cheque_No, Cheque_Date, Bank_Name) VALUES (?, ?, ?, ?, ?, ?,"
                             " ?, ?, 'REC', 0, 'USD', '$', ?, ?, ?, ?, 'First Bank')"),
          customer(db, "UPDATE Customer_Master SET Customer_Balance = Customer_Balance + ?, Customer_FC_Balance ="
                       " Customer_FC_Balance + ? WHERE Customer_Code = ?"),
          bankLine(db, "INSERT INTO Bank_Ledger (BL_Date, Account_No, Account_Name, BL_Description, BL_Credit_Amount,"
                       " BL_Debit_Amount, BL_FC_Credit_Amount, BL_FC_Debit_Amount, Document_No, Document_Prefix,"
                       " Foreign_Currency_Flag, Currency_Code, Currency_Symbol, BL_Cheque_No, Last_Update,"
                       " BL_Cheque_Date, BL_Bank_Name) VALUES (?, ?, 'Bank', ?, ?, ?, ?, ?, ?, 'REC', 0, 'USD', '$', ?,"
                       " ?, ?, 'First Bank')"),
          ledgerLine(db, "INSERT INTO General_Ledger (GL_Date, GL_Description, GL_Debit_Amount, GL_Credit_Amount,"
                         " FC_GL_Debit_Amount, FC_GL_Credit_Amount, Account_No, Foreign_Currency_Flag, Currency_Code,"
                         " Currency_Symbol, Document_No, Document_Prefix, Last_Update, Cheque_No, Cheque_Date,"
                         " Bank_Name) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 'USD', '$', ?, 'REC', ?, ?, ?, 'First Bank')"),
          move(db, "UPDATE Chart_Of_Accounts SET Account_Balance = Account_Balance + ?, Last_Update = ?"
                   " WHERE Account_No = ? RETURNING Head_Account_Number"),
          allocation(db, "SELECT Document_No, Adjustment_Amount, Adjustment_FC_Amount, Discount_Amount,"
                         " Discount_FCAmount, WriteOff_Amount, WriteOff_FCAmount FROM AR_Adjustment_Detail"
                         " WHERE Adj_Document_No = ?"),
          invoice(db, "UPDATE Sales_Invoice_Master SET Paid_Amount = Paid_Amount - ?, Paid_FC_Amount ="
                      " Paid_FC_Amount - ?, Balance_Amount = Balance_Amount + ?, Balance_FCAmount = Balance_FCAmount"
                      " + ?, Last_Update = ? WHERE Sales_Inv_No = ?"),
          deleteRows(db, "DELETE FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?"),
          deleteHeader(db, "DELETE FROM AR_Adjustment_Master WHERE Adj_Document_No = ?"),
          reopenReceipt(db, "UPDATE Receipt_Master SET Adjusted_Amount = Adjusted_Amount - ?, Adjusted_FCAmount ="
                            " Adjusted_FCAmount - ?, Balance_Amount = Balance_Amount + ?, Balance_FCAmount ="
                            " Balance_FCAmount + ?, Last_Update = ? WHERE Receipt_No = ?") {}

    RawStatement status, cheque, receipt, markReceipt, accounts, sales, sums, receivableLine, customer, bankLine,
        ledgerLine, move, allocation, invoice, deleteRows, deleteHeader, reopenReceipt;
};

// What the postings of one cheque have in common; rawDishonour fills it from the first read of the
// cheque and uses it for both the clearing and the reversal.
struct Context {
    std::string receipt, chequeNo, date, due, stamp;
};

// Writes one general-ledger row and carries its effect up the account tree. Debit and credit are
// bound twice because the foreign-currency columns hold the same amounts.
void ledger(RawStatements& s, const Context& c, const std::string& account, double debit, double credit,
            const std::string& description) {
    s.ledgerLine.text(1, c.date).text(2, description).number(3, debit).number(4, credit).number(5, debit);
    s.ledgerLine.number(6, credit).text(7, account).text(8, c.receipt).text(9, c.stamp).text(10, c.chequeNo);
    s.ledgerLine.text(11, c.due).run();
    BankBench::RollUp(s.move, account, debit - credit, c.stamp);
}

// The four lines of the clearing (reverse false) or of the dishonour (reverse true).
void postLines(RawStatements& s, const Context& c, double allocated, double discount, double writeOff, bool reverse) {
    // The customer's debt falls by more than the cheque: 60 allocated, 3 discount and 1.5
    // write-off make 64.5. That one credit balances the three debits to bank, discount and
    // write-off.
    const double party = allocated + discount + writeOff;
    // `debit` names the side the amount takes in the clearing, and reverse swaps it. side(60,
    // true) is 60 when clearing and 0 when reversing; side(60, false) is the opposite. Passing
    // true for the debit column therefore gives a debit that turns into a credit on reversal.
    const auto side = [&](double amount, bool debit) { return (debit != reverse) ? amount : 0.0; };
    const std::string description = "Accounts Receivable A/c. - Customer Receipt : 0001 - Alpha Traders";
    // The receivable is credited in the clearing, so here the debit column gets side(party, false)
    // and the credit column side(party, true), the other way round from the bank, discount and
    // write-off lines.
    s.receivableLine.text(1, c.date).text(2, kReceivable).text(3, description).number(4, side(party, false));
    s.receivableLine.number(5, side(party, true)).number(6, side(party, false)).number(7, side(party, true));
    s.receivableLine.text(8, c.receipt).text(9, kCustomer).text(10, c.stamp).text(11, c.chequeNo).text(12, c.due).run();
    // The customer's balance falls by 64.5 on clearing and rises by 64.5 on the reversal, ending
    // where it began.
    const double move = reverse ? party : -party;
    s.customer.number(1, move).number(2, move).text(3, kCustomer).run();
    ledger(s, c, kReceivable, side(party, false), side(party, true), description);

    s.bankLine.text(1, c.date).text(2, kBank).text(3, "Customer Receipt : 0001 - Alpha Traders");
    // This statement lists credit before debit, hence `false` is bound first; the general-ledger
    // copy below takes the debit first.
    s.bankLine.number(4, side(allocated, false)).number(5, side(allocated, true)).number(6, side(allocated, false));
    s.bankLine.number(7, side(allocated, true)).text(8, c.receipt).text(9, c.chequeNo).text(10, c.stamp);
    s.bankLine.text(11, c.due).run();
    ledger(s, c, kBank, side(allocated, true), side(allocated, false), "Customer Receipt : 0001 - Alpha Traders");
    ledger(s, c, kDiscount, side(discount, true), side(discount, false), "Receipt Discount");
    ledger(s, c, kWriteOff, side(writeOff, true), side(writeOff, false), "Receipt Write Off");
}

// Carries out the lookups that precede a posting. The receipt, account and preference rows are
// stepped so that their reads are part of the measured work, but their values are not used; just
// the sums are handed back, as allocated, discount and write-off: 60, 3 and 1.5.
void loadAccountsAndSums(RawStatements& s, const Context& c, double sums[3]) {
    s.receipt.text(1, c.receipt).step();
    s.receipt.reset();
    s.accounts.step();
    s.accounts.reset();
    s.sales.step();
    s.sales.reset();
    s.sums.text(1, c.receipt).step();
    for (int i = 0; i < 3; ++i) sums[i] = s.sums.real(i);
    s.sums.reset();
}

// Goes through the dishonour as clearing, reversal, then removal of the allocation. The removal
// has to come last: both postings take their amounts from the allocation rows, and with those
// deleted the sums would have nothing to add up.
void rawDishonour(RawStatements& s, const std::string& pdcNo, const std::string& stamp) {
    s.status.text(1, "Dis Honoured").text(2, stamp).text(3, pdcNo).run();
    Context c;
    c.stamp = stamp;
    s.cheque.text(1, pdcNo).step();
    // Columns count from 0 in the order of the SELECT: 1 is the cheque number, 2 the receipt's
    // number and 6 the deposit date.
    c.chequeNo = s.cheque.column(1);
    c.receipt = s.cheque.column(2);
    c.date = s.cheque.column(6);
    c.due = c.date;
    s.cheque.reset();
    // The clearing pass writes the NSF flag as 0; the reversal below writes it again as 1, the
    // value the completeness check looks for.
    s.markReceipt.text(1, "Dis Honoured").number(2, 0).text(3, stamp).text(4, c.receipt).run();
    double sums[3];
    loadAccountsAndSums(s, c, sums);
    postLines(s, c, sums[0], sums[1], sums[2], false);

    // The cheque is read a second time for the reversal, for the cost of the read alone; the
    // Context still holds its values.
    s.cheque.text(1, pdcNo).step();
    s.cheque.reset();
    s.markReceipt.text(1, "Dis Honoured").number(2, 1).text(3, stamp).text(4, c.receipt).run();
    loadAccountsAndSums(s, c, sums);
    postLines(s, c, sums[0], sums[1], sums[2], true);

    // Two different totals are gathered. An invoice gets back allocation, discount and write-off,
    // 20 + 1 + 0.5 = 21.5, while the receipt gets back just the allocated amounts, 3 * 20 = 60,
    // since discount and write-off never came out of its money.
    double allocated = 0;
    // The rows are collected first and the invoices updated afterwards, so the allocation query is
    // finished and reset before the writes begin.
    std::vector<std::pair<std::string, double>> documents;
    s.allocation.text(1, c.receipt);
    while (s.allocation.step()) {
        documents.push_back({s.allocation.column(0), s.allocation.real(1) + s.allocation.real(3) + s.allocation.real(5)});
        allocated += s.allocation.real(2);
    }
    s.allocation.reset();
    for (const auto& [document, back] : documents)
        s.invoice.number(1, back).number(2, back).number(3, back).number(4, back).text(5, stamp).text(6, document).run();
    s.deleteRows.text(1, c.receipt).run();
    s.deleteHeader.text(1, c.receipt).run();
    // Moves the 60 from adjusted back to balance, so the receipt ends with 0 adjusted and 60 open.
    s.reopenReceipt.number(1, allocated).number(2, allocated).number(3, allocated).number(4, allocated);
    s.reopenReceipt.text(5, stamp).text(6, c.receipt).run();
}

void BM_RawSqlite(benchmark::State& state) {
    // The layer's connection resets the tables and checks the result outside the timing; the
    // measured statements run on the handle that RawRuns opens itself.
    auto layer = Db::Connection::open(connectionString());  // only for the untimed set-up
    const std::string stamp = kStamp.toIso();
    BankBench::RawRuns(
        state, database->path(), [&] { BankBench::Untimed(state, [&] { prepareCheques(*layer); }); },
        [&](sqlite3* db) {
            // Preparing the statements is part of the timed work. They are destroyed when this
            // function returns, before the commit and before the handle is closed.
            RawStatements statements(db);
            for (int c = 0; c < kCheques; ++c) rawDishonour(statements, number("PDC", c), stamp);
        },
        [&] { return BankBench::ExpectComplete(state, [&] { return dishonouredCompletely(*layer); }, kLost); });
}

}  // namespace

// The database is created and seeded with the bank and the customer before the two benchmarks run
// in turn; the exit code carries the comparison with the limit.
int main(int argc, char** argv) {
    return BankBench::RunAgainstRaw(argc, argv, database, "ambrel-cheque-bench", BM_RawSqlite, BM_Layer,
                                    addBankAndCustomer, "ChequeRegister/raw", Bench::kDocumentLimit);
}
