// What saving and processing journal vouchers through Voucher costs over the bare SQL rows the
// same work writes: 200 vouchers of 20 lines (14 on plain accounts, one on a bank account, three
// customers, two vendors), saved and processed in one transaction on SQLite; once through
// Create_Voucher and Process_Voucher, once with SQLite's own prepared statements writing the same
// master, lines, renames, counters, ledger, bank and sub-ledger rows and balance moves.

#include <sqlite3.h>

#include <array>
#include <memory>
#include <string>

#include "Components/AMBAccountsExt/Voucher.h"
#include "Components/AMBBank/bench/BankBench.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace {

namespace G = AMBAccountsExt::VoucherGrid;

// 200 vouchers of 20 lines make 4000 ledger lines a run, 3 make 60; complete() works out its
// expected counts from these two constants.
const int kVouchers = Bench::size(200, 3);
// Must stay a multiple of 10, and above 5 so that the bank, customer and vendor lines all occur.
// The amounts of lineOf balance only after each full ten lines: after six, debits are 36 and
// credits 34.
constexpr int kLines = 20;
const Text::DateTime kDate = Text::DateTime::fromDate(2026, 3, 14);
const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 3, 14, 9, 30, 0);
const std::string kBank = "DCHOAS11102";
const std::array<std::string, 4> kPlain = {"DCHOAS11101", "DCHOEX51101", "DCHOEX51102", "DCHOEX51103"};

// Read by addParties as well as by both benchmarks, so it has to be open before the parties are
// added.
std::unique_ptr<BankBench::Database> database;

// One voucher line; lineOf leaves either the debit or the credit at 0. The kind points to a string
// literal, so copies of a line need not care for its lifetime.
struct BenchLine {
    const char* kind;
    std::string account;
    double debit;
    double credit;
};

// Line 0 on the bank, 1-3 customers, 4-5 vendors, the rest plain; debits and credits alternate so
// every voucher balances.
BenchLine lineOf(int l) {
    // Amounts repeat 10, 11, 12, 13, 14 while the sides alternate, so the pattern closes after ten
    // lines: debits 10 + 12 + 14 + 11 + 13 = 60, credits 11 + 13 + 10 + 12 + 14 = 60. Twenty lines
    // give 120 on each side.
    const double amount = 10 + l % 5;
    const double debit = l % 2 == 0 ? amount : 0, credit = l % 2 == 0 ? 0 : amount;
    if (l == 0) return {"General", kBank, debit, credit};
    if (l <= 3) return {"Customer", "DCC00" + std::to_string(l), debit, credit};
    // The code keeps the line number, so the vendors are DCV004 and DCV005, not 1 and 2;
    // addParties creates them under the same numbers.
    if (l <= 5) return {"Vendor", "DCV00" + std::to_string(l), debit, credit};
    return {"General", kPlain[l % kPlain.size()], debit, credit};
}

// Sums the debits only, 120 for twenty lines; the credits come to the same.
double total() {
    double sum = 0;
    for (int l = 0; l < kLines; ++l) sum += lineOf(l).debit;
    return sum;
}

// Adds the master rows the voucher lines refer to. reset sets their balances back to 0 but never
// deletes them, so they need adding only once.
void addParties() {
    auto db = Db::Connection::open(database->connectionString());
    db->execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Account_No, Account_Name)"
                " VALUES ('DC', 'HO', '1', ?, 'Bank')",
                {kBank});
    for (int p = 1; p <= 5; ++p) {
        const std::string code = (p <= 3 ? "DCC00" : "DCV00") + std::to_string(p);
        // The balances start at 0 rather than NULL because the raw updates add to them, and in SQL
        // NULL plus a number stays NULL.
        db->execute(p <= 3 ? "INSERT INTO Customer_Master (Customer_Code, Customer_Balance, Customer_FC_Balance) "
                             "VALUES (?, 0, 0)"
                           : "INSERT INTO Vendor_Master (Vendor_Code, Vendor_Balance, Vendor_FC_Balance) VALUES (?, 0, 0)",
                    {code});
    }
}

// Untimed: each run starts from empty documents and ledgers and the same counters.
void reset(Db::Connection& db) {
    Db::Transaction transaction(db);
    for (const char* table : {"Voucher_Master", "Voucher_Detail", "General_Ledger", "Bank_Ledger",
                              "Accounts_Receivable_Ledger", "Accounts_Payable_Ledger"})
        db.execute(std::string("DELETE FROM ") + table);
    // Balances are moved by adding to them, so without these three updates each run would pile its
    // amounts on those of the run before.
    db.execute("UPDATE Chart_Of_Accounts SET Account_Balance = 0");
    db.execute("UPDATE Customer_Master SET Customer_Balance = 0, Customer_FC_Balance = 0");
    db.execute("UPDATE Vendor_Master SET Vendor_Balance = 0, Vendor_FC_Balance = 0");
    // rawVoucher makes its numbers from v + 1 and never reads a counter. They agree with the
    // counters only if both start each run at 1.
    db.execute("UPDATE Document_Prefix SET Document_Next_No = 1 WHERE Document_Prefix = 'JVR'");
    db.execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 1 WHERE Document_Prefix = 'JVR'");
    transaction.commit();
}

bool complete(Db::Connection& db) {
    return db.scalar("SELECT COUNT(*) FROM General_Ledger").toInt64() == kVouchers * kLines &&
           db.scalar("SELECT COUNT(*) FROM Bank_Ledger").toInt64() == kVouchers &&
           db.scalar("SELECT COUNT(*) FROM Voucher_Master WHERE process_Flag = 1").toInt64() == kVouchers &&
           db.scalar("SELECT COUNT(*) FROM Accounts_Payable_Ledger").toInt64() == kVouchers * 2;
}

// Builds the grid as the voucher form would fill it. Line l goes to row l + 1, so the grid has one
// row more than there are lines and row 0 is not written.
std::unique_ptr<GridModel::Grid> grid() {
    auto g = std::make_unique<GridModel::Grid>(kLines + 1, G::Columns);
    for (int l = 0; l < kLines; ++l) {
        const BenchLine line = lineOf(l);
        const int r = l + 1;
        g->setText(r, G::Kind, line.kind);
        // Drops the company prefix DC, which the account number in the next column keeps:
        // DCHOAS11102 becomes HOAS11102, and DCC001 becomes C001.
        g->setText(r, G::Code, line.account.substr(2));
        g->setText(r, G::AccountNo, line.account);
        g->setText(r, G::Name, "Name");
        g->setText(r, G::Debit, Text::CStr(line.debit));
        g->setText(r, G::Credit, Text::CStr(line.credit));
        // The foreign currency columns repeat the home amounts, just as rawVoucher binds each
        // debit and credit twice.
        g->setText(r, G::FCDebit, Text::CStr(line.debit));
        g->setText(r, G::FCCredit, Text::CStr(line.credit));
    }
    return g;
}

void BM_Layer(benchmark::State& state) {
    auto db = Db::Connection::open(database->connectionString());
    // One grid serves all vouchers, since their lines are the same. The voucher is given only a
    // plain pointer to it, so it has to outlive the runs.
    auto lines = grid();
    // The voucher's index goes unused: nothing here sets a number, and Process_Voucher is given
    // the one found in VoucherNo after Create_Voucher.
    const auto post = [&](Db::Connection& connection, int) {
        AMBAccountsExt::Voucher voucher;
        voucher.AdoConnectionObject = &connection;
        voucher.ADOConnectionString = database->connectionString();
        voucher.CompanyPrefix = "DC";
        voucher.BranchPrefix = "HO";
        voucher.DocumentPrefix = "JVR";
        voucher.CurrencyCode = "USD";
        voucher.CurrencySymbol = "$";
        voucher.VoucherDate = kDate;
        voucher.VoucherAmount = voucher.VoucherFCAmount = total();
        voucher.LastUpdate = kStamp;
        voucher.DocumentName = "Journal Voucher";
        voucher.VoucherGridName = lines.get();
        // The && also fixes the order: VoucherNo is read only once Create_Voucher has succeeded,
        // and a refused save is never processed.
        const bool done = voucher.Create_Voucher() && voucher.Process_Voucher(voucher.VoucherNo);
        return BankBench::Refusal(done, voucher.ErrDesc());
    };
    BankBench::LayerRuns(state, *db, kVouchers, [&] { reset(*db); }, post, [&] { return complete(*db); },
                         "postings lost");
}

using Bench::RawStatement;

// Prepared once and run again for each voucher and line. Values that are the same for all
// vouchers, such as currency and prefixes, stand in the SQL; rawVoucher binds the rest by
// position, counting from 1 in each statement.
struct RawStatements {
    explicit RawStatements(sqlite3* db)
        : master(db,
                 "INSERT INTO Voucher_Master (Voucher_No, Voucher_Identity, Company_Prefix, Branch_Prefix, "
                 "Document_Prefix, Voucher_Date, Currency_code, Currency_Symbol, Voucher_Amount, Balance_Amount, "
                 "Voucher_FCAmount, Balance_FCAmount, Last_Update) VALUES (?, ?, 'DC', 'HO', 'JVR', ?, 'USD', '$', ?, "
                 "?, ?, ?, ?)"),
          detail(db,
                 "INSERT INTO Voucher_Detail (Voucher_No, Sl_No, Voucher_type, Account_No, Account_Name, Debit_Amount, "
                 "Credit_Amount, FC_Debit_Amount, FC_Credit_Amount, Currency_code, Currency_Symbol, Last_Update) "
                 "VALUES (?, ?, ?, ?, 'Name', ?, ?, ?, ?, 'USD', '$', ?)"),
          temporaryCounter(db, "UPDATE Document_Temp_Counter SET Temp_Next_No = Temp_Next_No + 1, Last_Update = ? WHERE "
                               "Document_Prefix = 'JVR' AND Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"),
          finalCounter(db, "UPDATE Document_Prefix SET Document_Next_No = Document_Next_No + 1, Last_Update = ? WHERE "
                           "Document_Prefix = 'JVR' AND Company_Prefix = 'DC' AND Branch_Prefix = 'HO'"),
          renameMaster(db,
                       "UPDATE Voucher_Master SET Voucher_No = ?, process_Flag = 1, Last_Update = ? WHERE Voucher_No = ?"),
          renameLines(db, "UPDATE Voucher_Detail SET Voucher_No = ?, Last_Update = ? WHERE Voucher_No = ?"),
          ledger(db,
                 "INSERT INTO General_Ledger (GL_Date, GL_Description, GL_Debit_Amount, GL_Credit_Amount, "
                 "FC_GL_Debit_Amount, FC_GL_Credit_Amount, Account_No, Foreign_Currency_Flag, Currency_Code, "
                 "Currency_Symbol, Document_No, Document_Prefix, Last_Update) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 'USD', "
                 "'$', ?, 'JVR', ?)"),
          bank(db,
               "INSERT INTO Bank_Ledger (BL_Date, Account_No, Account_Name, BL_Description, BL_Debit_Amount, "
               "BL_Credit_Amount, BL_FC_Debit_Amount, BL_FC_Credit_Amount, Document_No, Document_Prefix, "
               "Foreign_Currency_Flag, Currency_Code, Currency_Symbol, Last_Update) VALUES (?, ?, 'Bank', 'Voucher : ',"
               " ?, ?, ?, ?, ?, 'JVR', 0, 'USD', '$', ?)"),
          receivable(db,
                     "INSERT INTO Accounts_Receivable_Ledger (ARL_Date, Account_No, ARL_Description, ARL_Debit_Amount,"
                     " ARL_Credit_Amount, FC_ARL_Debit_Amount, FC_ARL_Credit_Amount, Document_No, Document_Prefix, "
                     "Foreign_Currency_Flag, Currency_Code, Currency_Symbol, Customer_Code, Last_Update) VALUES (?, "
                     "'DCHOAS11001', ?, ?, ?, ?, ?, ?, 'JVR', 0, 'USD', '$', ?, ?)"),
          payable(db,
                  "INSERT INTO Accounts_Payable_Ledger (APL_Date, Account_No, APL_Description, APL_Debit_Amount, "
                  "APL_Credit_Amount, FC_APL_Debit_Amount, FC_APL_Credit_Amount, Document_No, Document_Prefix, "
                  "Foreign_Currency_Flag, Currency_Code, Currency_Symbol, Vendor_Code, Last_Update) VALUES (?, "
                  "'DCHOLI21001', ?, ?, ?, ?, ?, ?, 'JVR', 0, 'USD', '$', ?, ?)"),
          customer(db,
                   "UPDATE Customer_Master SET Customer_Balance = Customer_Balance + ?, Customer_FC_Balance = "
                   "Customer_FC_Balance + ?, Last_Update = ? WHERE Customer_Code = ?"),
          vendor(db,
                 "UPDATE Vendor_Master SET Vendor_Balance = Vendor_Balance + ?, Vendor_FC_Balance = Vendor_FC_Balance "
                 "+ ?, Last_Update = ? WHERE Vendor_Code = ?"),
          move(db,
               "UPDATE Chart_Of_Accounts SET Account_Balance = Account_Balance + ?, Last_Update = ?"
               " WHERE Account_No = ? RETURNING Head_Account_Number") {}

    // Unlike the others, move gives back a row: its RETURNING clause yields the head of the
    // account just changed, and BankBench::RollUp is what runs it.
    RawStatement master, detail, temporaryCounter, finalCounter, renameMaster, renameLines, ledger, bank, receivable,
        payable, customer, vendor, move;
};

// Saves and processes one voucher by hand: master and lines under the temporary number, the
// renames, then the postings under the final one. Without the account roll-ups that is 56
// statement runs: 1 master, 20 lines, 2 counters, 2 renames, 20 ledger rows, 1 bank row, 5
// sub-ledger rows and 5 party balances.
void rawVoucher(RawStatements& s, int v, const std::string& date, const std::string& stamp) {
    const std::string temporary = "DCHOJVRTMP" + std::to_string(v + 1), finalNo = "DCHOJVR" + std::to_string(v + 1);
    const double sum = total();
    // The sum is bound four times, as amount and open balance in both home and foreign currency.
    s.master.text(1, temporary).number(2, v + 1).text(3, date).number(4, sum).number(5, sum).number(6, sum);
    s.master.number(7, sum).text(8, stamp).run();
    for (int l = 0; l < kLines; ++l) {
        const BenchLine line = lineOf(l);
        s.detail.text(1, temporary).number(2, l + 1).text(3, line.kind).text(4, line.account).number(5, line.debit);
        s.detail.number(6, line.credit).number(7, line.debit).number(8, line.credit).text(9, stamp).run();
    }
    s.temporaryCounter.text(1, stamp).run();
    // Also sets process_Flag, which complete() counts. The old number is the last value bound, and
    // the lines need their own rename to stay with their master.
    s.renameMaster.text(1, finalNo).text(2, stamp).text(3, temporary).run();
    s.renameLines.text(1, finalNo).text(2, stamp).text(3, temporary).run();
    for (int l = 0; l < kLines; ++l) {
        const BenchLine line = lineOf(l);
        // Copied into a std::string so that the comparisons below compare text; on the char
        // pointers == would compare addresses.
        const std::string kind = line.kind;
        // The account to post to in the general ledger. For a customer or vendor it is replaced
        // below, while line.account goes on holding the party's code.
        std::string account = line.account;
        if (kind == "Customer" || kind == "Vendor") {
            const bool customer = kind == "Customer";
            // Both sub-ledger statements take the same nine values in the same order, which is why
            // one reference can serve either.
            RawStatement& sub = customer ? s.receivable : s.payable;
            sub.text(1, date).text(2, "Journal Voucher : " + kind).number(3, line.debit).number(4, line.credit);
            sub.number(5, line.debit).number(6, line.credit).text(7, finalNo).text(8, line.account).text(9, stamp).run();
            const double moved = customer ? line.debit - line.credit : line.credit - line.debit;
            (customer ? s.customer : s.vendor).number(1, moved).number(2, moved).text(3, stamp).text(4, line.account).run();
            // The general ledger gets the shared receivable or payable account instead of the
            // party. These are the same account numbers that the two sub-ledger statements have in
            // their SQL.
            account = customer ? "DCHOAS11001" : "DCHOLI21001";
        }
        s.ledger.text(1, date).text(2, "Journal Voucher : " + kind).number(3, line.debit).number(4, line.credit);
        // Here the account is value 7 and the document number value 8; in the sub-ledger rows
        // above, 7 is the document and 8 the party.
        s.ledger.number(5, line.debit).number(6, line.credit).text(7, account).text(8, finalNo).text(9, stamp).run();
        if (account == kBank) {
            s.bank.text(1, date).text(2, account).number(3, line.debit).number(4, line.credit).number(5, line.debit);
            s.bank.number(6, line.credit).text(7, finalNo).text(8, stamp).run();
        }
        BankBench::RollUp(s.move, account, line.debit - line.credit, stamp);
    }
    // Moves the final counter on by one for each voucher, so that after a run it stands one past
    // the last number written.
    s.finalCounter.text(1, stamp).run();
}

void BM_RawSqlite(benchmark::State& state) {
    // Formatted once, outside the loop over the vouchers, and shared by all their rows.
    const std::string date = kDate.toIso(), stamp = kStamp.toIso();
    BankBench::RawRunsOver<RawStatements>(state, *database, reset, complete, [&](RawStatements& s) {
        for (int v = 0; v < kVouchers; ++v) rawVoucher(s, v, date, stamp);
    });
}

}  // namespace

// Hands over addParties along with the two benchmarks, because the lines of each voucher need the
// bank, customers and vendors it creates.
int main(int argc, char** argv) {
    return BankBench::RunAgainstRaw(argc, argv, database, "ambrel-voucher-bench", BM_RawSqlite, BM_Layer, addParties,
                                    "Voucher/raw", Bench::kDocumentLimit);
}
