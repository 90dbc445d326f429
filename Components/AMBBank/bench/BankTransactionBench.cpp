// What processing bank transactions through BankTransaction costs over the least SQL the same
// work needs: 1,000 saved withdrawals of 20 lines each (18 on plain accounts, 2 on a second bank
// account), in one transaction on SQLite; once through BT_Process, once with SQLite's own
// prepared statements doing the same reads, renames, ledger inserts and balance moves.

#include <sqlite3.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Components/AMBBank/BankTransaction.h"
#include "Components/AMBBank/bench/BankBench.h"
#include "Platform/Benchmark/Ratio.h"

namespace {

// The completeness check multiplies by this count, so it stays right for whichever size
// Bench::size gives.
const int kTransactions = Bench::size(1000, 5);
constexpr int kLines = 20;
const Text::DateTime kDate = Text::DateTime::fromDate(2026, 3, 14);
const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 3, 14, 9, 30, 0);

const std::string kBank = "DCHOAS11102";
const std::string kSecondBank = "DCHOAS11105";
const std::array<std::string, 4> kPlain = {"DCHOAS11101", "DCHOEX51101", "DCHOEX51102", "DCHOEX51103"};

// Global because the benchmarks are passed as plain function pointers and cannot capture it.
// RunAgainstRaw fills it after the benchmark library is initialised and empties it before
// returning, so connectionString() is valid just in between.
std::unique_ptr<BankBench::Database> database;
std::string connectionString() { return database->connectionString(); }

const std::string& lineAccount(int line) { return line >= kLines - 2 ? kSecondBank : kPlain[line % kPlain.size()]; }
double lineAmount(int transaction, int line) { return 1 + (transaction * 7 + line) % 97 * 0.25; }
std::string temporaryNumber(int transaction) { return "DCHOBKTTMP" + std::to_string(transaction + 1); }

// Runs once per program, since the per-run reset leaves Bank_List alone. The chart row is added
// for the second bank alone; kBank's must exist already, or the balance test in
// processedCompletely cannot pass. Listing both accounts in Bank_List is what makes the raw side's
// isBank query find them.
void addBanks() {
    auto db = Db::Connection::open(connectionString());
    db->execute("INSERT INTO Chart_Of_Accounts (Account_No, Head_Account_Number, Account_Balance) VALUES (?, ?, 0)",
                {kSecondBank, "DCHOAS111"});
    for (const std::string& bank : {kBank, kSecondBank})
        db->execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Account_No, Account_Name)"
                    " VALUES ('DC', 'HO', ?, ?, 'Bank')",
                    {bank, bank});
}

// Untimed: each run starts from the same saved transactions, empty ledgers and zero balances.
void saveTransactions(Db::Connection& db) {
    // One transaction around the whole reset spares a commit for each of its thousands of inserts.
    Db::Transaction transaction(db);
    for (const char* table : {"BankTransaction", "BankTransactionDetail", "Bank_Ledger", "General_Ledger"})
        db.execute(std::string("DELETE FROM ") + table);
    db.execute("UPDATE Chart_Of_Accounts SET Account_Balance = 0, Last_Update = NULL");
    // Puts the counter back to 1001, so that each run hands out the same numbers and the final
    // check can expect 1001 plus the number of transactions.
    db.execute("UPDATE Document_Prefix SET Document_Next_No = 1001 WHERE Document_Prefix = 'BKT'");
    for (int t = 0; t < kTransactions; ++t) {
        // The header's amount is the sum of its lines, so the bank's one credit equals the twenty
        // debits posted against it.
        double total = 0;
        for (int l = 0; l < kLines; ++l) {
            total += lineAmount(t, l);
            db.execute("INSERT INTO BankTransactionDetail (BANKTRANSDDocumentNo, BANKTRANSDGLAcctNo,"
                       " BANKTRANSDNarration, BANKTRANSDAmount, Last_Update) VALUES (?, ?, ' ', ?, ?)",
                       {temporaryNumber(t), lineAccount(l), lineAmount(t, l), kStamp});
        }
        db.execute("INSERT INTO BankTransaction (BANKTRANSExtDocumentNo, Bank_Trans_Identity, Company_Prefix,"
                   " Branch_Prefix, Document_Prefix, Currency_Code, Currency_Symbol, BANKTRANSBankAcct1,"
                   " BANKTRANSBankAcctName1, BANKTRANSType, BANKTRANSDate, BANKTRANSAmount, BANKTRANSReference,"
                   " ChequeNo, Last_Update) VALUES (?, ?, 'DC', 'HO', 'BKT', 'USD', '$', ?, 'Bank', 'Withdrawal', ?, ?,"
                   " 'Ref', '100', ?)",
                   {temporaryNumber(t), t + 1, kBank, kDate, total, kStamp});
    }
    transaction.commit();
}

bool processedCompletely(Db::Connection& db) {
    return db.scalar("SELECT COUNT(*) FROM General_Ledger").toInt64() == kTransactions * (kLines + 1) &&
           db.scalar("SELECT COUNT(*) FROM Bank_Ledger").toInt64() == kTransactions * 3 &&
           db.scalar("SELECT COUNT(*) FROM BankTransaction WHERE BANKTRANSPostedYN = 1").toInt64() == kTransactions &&
           db.scalar("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'BKT' AND Branch_Prefix = 'HO'")
                   .toInt64() == 1001 + kTransactions &&
           db.scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {kBank}).toDouble() < 0;
}

constexpr const char* kLost = "lines, renames, counters or balance moves lost";

void BM_Layer(benchmark::State& state) {
    auto db = Db::Connection::open(connectionString());
    // A new object for each transaction keeps fields of the previous one from carrying over; the
    // temporary number is the key by which the saved document is found.
    const auto process = [](Db::Connection& connection, int t) {
        AMBBank::BankTransaction bt;
        bt.AdoConnectionObject = &connection;
        bt.BTNo = temporaryNumber(t);
        bt.LastUpdate = kStamp;
        return BankBench::Refusal(bt.BT_Process(), bt.ErrDesc());
    };
    BankBench::LayerRuns(state, *db, kTransactions, [&] { saveTransactions(*db); }, process,
                         [&] { return processedCompletely(*db); }, kLost);
}

using Bench::RawStatement;

// The statements are prepared once for a run and reused for its transactions. Values the test data
// keeps constant, such as 'BKT', 'USD' and the bank's name, are written into the SQL, so a change
// in saveTransactions may need the same change here. The move statement must return the head
// account, because RollUp climbs by it.
struct RawStatements {
    explicit RawStatements(sqlite3* db)
        : header(db,
                 "SELECT BANKTRANSType, BANKTRANSAmount, BANKTRANSDate, Document_Prefix, Company_Prefix, Branch_Prefix,"
                 " Currency_Code, Currency_Symbol, ChequeNo, BANKTRANSBankAcctName1, BANKTRANSReference,"
                 " BANKTRANSBankAcct1 FROM BankTransaction WHERE BANKTRANSExtDocumentNo = ?"),
          lines(db,
                "SELECT BANKTRANSDGLAcctNo, BANKTRANSDAmount, BANKTRANSDNarration FROM BankTransactionDetail"
                " WHERE BANKTRANSDDocumentNo = ? ORDER BY BANKTRANSD_ID"),
          counter(db,
                  "SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = ? AND Company_Prefix = ?"
                  " AND Branch_Prefix = ?"),
          renameHeader(db,
                       "UPDATE BankTransaction SET BANKTRANSPostedYN = 1, Bank_Trans_Identity = ?,"
                       " BANKTRANSExtDocumentNo = ?, Last_Update = ? WHERE BANKTRANSExtDocumentNo = ?"),
          renameLines(db,
                      "UPDATE BankTransactionDetail SET BANKTRANSDDocumentNo = ?, Last_Update = ?"
                      " WHERE BANKTRANSDDocumentNo = ?"),
          isBank(db, "SELECT 1 FROM Bank_List WHERE Account_No = ?"),
          bankLine(db,
                   "INSERT INTO Bank_Ledger (BL_Date, Account_No, Account_Name, BL_Description, BL_Credit_Amount,"
                   " BL_Debit_Amount, BL_FC_Credit_Amount, BL_FC_Debit_Amount, Document_No, Document_Prefix,"
                   " Foreign_Currency_Flag, Currency_Code, Currency_Symbol, BL_Comments, BL_Cheque_No, Last_Update,"
                   " BL_Cheque_Date, BL_Bank_Name) VALUES (?, ?, 'Bank', ?, ?, ?, ?, ?, ?, 'BKT', 0, 'USD', '$', ?, ?,"
                   " ?, ?, 'Bank')"),
          ledgerLine(db,
                     "INSERT INTO General_Ledger (GL_Date, GL_Description, GL_Comments, GL_Debit_Amount,"
                     " GL_Credit_Amount, FC_GL_Debit_Amount, FC_GL_Credit_Amount, Account_No, Foreign_Currency_Flag,"
                     " Currency_Code, Currency_Symbol, Document_No, Document_Prefix, Last_Update, Cheque_No,"
                     " Cheque_Date, Bank_Name) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 'USD', '$', ?, 'BKT', ?, ?, ?,"
                     " 'Bank')"),
          move(db,
               "UPDATE Chart_Of_Accounts SET Account_Balance = Account_Balance + ?, Last_Update = ?"
               " WHERE Account_No = ? RETURNING Head_Account_Number"),
          raise(db,
                "UPDATE Document_Prefix SET Document_Next_No = Document_Next_No + 1, Last_Update = ?"
                " WHERE Document_Prefix = ? AND Company_Prefix = ? AND Branch_Prefix = ?") {}

    RawStatement header, lines, counter, renameHeader, renameLines, isBank, bankLine, ledgerLine, move, raise;
};

struct RawLine {
    std::string account;
    double debit;
    double credit;
    std::string description;
    std::string comments;
};

// Posts one line: a bank account gets its bank-ledger row first, then any account gets the
// general-ledger row and the roll-up. The foreign-currency columns repeat the plain amounts.
void rawPost(RawStatements& s, const RawLine& line, const std::string& documentNo, bool bank, const std::string& date,
             const std::string& stamp) {
    if (bank) {
        // The bank ledger's SQL lists credit before debit, the general ledger's debit before
        // credit, so the bind positions of the two amounts are swapped between these statements.
        s.bankLine.text(1, date).text(2, line.account).text(3, line.description).number(4, line.credit);
        s.bankLine.number(5, line.debit).number(6, line.credit).number(7, line.debit).text(8, documentNo);
        s.bankLine.text(9, line.comments).text(10, "100").text(11, stamp).text(12, date).run();
    }
    s.ledgerLine.text(1, date).text(2, line.description).text(3, line.comments).number(4, line.debit);
    s.ledgerLine.number(5, line.credit).number(6, line.debit).number(7, line.credit).text(8, line.account);
    s.ledgerLine.text(9, documentNo).text(10, stamp).text(11, "100").text(12, date).run();
    // Debit minus credit: a withdrawal of 50 moves the bank and the accounts above it by -50, and
    // the lines' accounts by +50 in total.
    BankBench::RollUp(s.move, line.account, line.debit - line.credit, stamp);
}

// The order matters: header and lines are looked up by the temporary number, so both are read
// before the renames replace it, and the postings come after because they carry the final number.
void rawProcess(RawStatements& s, const std::string& temporary, const std::string& date, const std::string& stamp) {
    s.header.text(1, temporary).step();
    // Result columns count from 0 while bound parameters count from 1, so real(1) is the second
    // selected column, BANKTRANSAmount.
    const double amount = s.header.real(1);
    const std::string type = s.header.column(0), bankAccount = s.header.column(11), reference = s.header.column(10);
    // A statement is reset as soon as its values are copied out, which ends its read and makes it
    // ready for the next transaction.
    s.header.reset();
    std::vector<RawLine> lines;
    s.lines.text(1, temporary);
    while (s.lines.step())
        lines.push_back({s.lines.column(0), s.lines.real(1), 0, "Bank Transaction : " + type, s.lines.column(2)});
    s.lines.reset();
    s.counter.text(1, "BKT").text(2, "DC").text(3, "HO").step();
    const std::string identity = s.counter.column(0);
    s.counter.reset();
    // A counter at 1001 gives "DCHOBKT1001".
    const std::string finalNo = "DCHOBKT" + identity;
    s.renameHeader.text(1, identity).text(2, finalNo).text(3, stamp).text(4, temporary).run();
    s.renameLines.text(1, finalNo).text(2, stamp).text(3, temporary).run();

    // The header's bank takes the whole amount as a credit and is posted as a bank without asking
    // isBank; the lines below carry the debits.
    rawPost(s, {bankAccount, 0, amount, "Bank Account : Transaction Type - " + type, reference}, finalNo, true, date,
            stamp);
    for (const RawLine& line : lines) {
        // Looked up line by line, with a hit for two of the twenty; the answer decides whether
        // rawPost also writes a bank-ledger row.
        s.isBank.text(1, line.account);
        const bool bank = s.isBank.step();
        s.isBank.reset();
        rawPost(s, line, finalNo, bank, date, stamp);
    }
    // Raised within the same transaction, so the next document reads the following number, 1002
    // after 1001.
    s.raise.text(1, stamp).text(2, "BKT").text(3, "DC").text(4, "HO").run();
}

void BM_RawSqlite(benchmark::State& state) {
    auto layer = Db::Connection::open(connectionString());  // only for the untimed set-up
    const std::string date = kDate.toIso(), stamp = kStamp.toIso();
    BankBench::RawRuns(
        state, database->path(), [&] { BankBench::Untimed(state, [&] { saveTransactions(*layer); }); },
        [&](sqlite3* db) {
            // Built inside the timed work, so preparing the SQL counts towards the baseline. The
            // statements go out of scope before RawRuns commits and closes the handle;
            // sqlite3_close refuses a handle that still has open statements.
            RawStatements statements(db);
            for (int t = 0; t < kTransactions; ++t) rawProcess(statements, temporaryNumber(t), date, stamp);
        },
        [&] { return BankBench::ExpectComplete(state, [&] { return processedCompletely(*layer); }, kLost); });
}

}  // namespace

// addBanks is the seed, run once over the new database before the benchmarks start; the exit code
// reports whether the layer kept within the limit.
int main(int argc, char** argv) {
    return BankBench::RunAgainstRaw(argc, argv, database, "ambrel-bank-bench", BM_RawSqlite, BM_Layer, addBanks,
                                    "BankTransaction/raw", Bench::kDocumentLimit);
}
