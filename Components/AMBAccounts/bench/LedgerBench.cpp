// What posting through GeneralLedger costs over the least SQL the same work needs: 10,000
// two-line entries, each line stored and rolled up a five-level account tree, in one transaction
// on SQLite; once through GLInsert and COAPosting, once with SQLite's own prepared statements.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/Ratio.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Benchmark/Rounds.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Benchmark/TempSqliteFile.h"
#include "Platform/Database/Connection.h"

namespace {

const int kEntries = Bench::size(10000, 20);
// With five top accounts and two children each, the levels hold 5, 10, 20, 40 and 80 accounts. A
// line moves five balances, so 10,000 entries make 20,000 lines and 100,000 balance updates.
constexpr int kLevels = 5;
constexpr int kFanOut = 2;  // children per account below the top
const Bench::TempSqliteFile kFile("ambrel-ledger-bench");
const Text::DateTime kDate = Text::DateTime::fromDate(2026, 3, 14);
// A fixed time, so both sides write the same Last_Update in every run.
const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 3, 14, 9, 30, 0);

std::string connectionString() { return kFile.connectionString(); }

// Five top accounts, each the root of a binary tree five levels deep; returns the leaves. The
// numbers start "BENCH", apart from the standard chart a new database ships with.
std::vector<std::string> buildTree(Db::Connection& db) {
    std::vector<std::string> level;
    for (int top = 1; top <= 5; ++top) level.push_back("BENCH" + std::to_string(top));
    for (const auto& no : level)
        db.execute("INSERT INTO Chart_Of_Accounts (Account_No, Head_Account_Number) VALUES (?, '0')", {no});
    // The top accounts are level 1, so this runs four times. Each pass writes the children of the
    // level before it, and a head is therefore stored before the accounts that name it.
    for (int depth = 2; depth <= kLevels; ++depth) {
        std::vector<std::string> next;
        for (const auto& head : level)
            for (int child = 1; child <= kFanOut; ++child) {
                // A number is its head's number plus the child's, so a leaf reads like
                // BENCH1.2.1.1.2.
                next.push_back(head + "." + std::to_string(child));
                db.execute("INSERT INTO Chart_Of_Accounts (Account_No, Head_Account_Number) VALUES (?, ?)",
                           {next.back(), head});
            }
        level = std::move(next);
    }
    return level;
}

struct Fixture {
    Fixture() {
        Schema::createDatabase(connectionString());
        auto db = Db::Connection::open(connectionString());
        leaves = buildTree(*db);
    }
    // Entries point at these strings, so the vector must not change once the fixture is built.
    std::vector<std::string> leaves;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The accounts are pointers into the fixture's leaves, which live until the program ends; copying
// an entry copies no account number.
struct Entry {
    std::string documentNo;
    const std::string* debitAccount;
    const std::string* creditAccount;
    double amount;
};

// Entry i debits leaf i % 80 and credits leaf (7i + 3) % 80: entry 0 uses leaves 0 and 3, entry 1
// leaves 1 and 10. The two never coincide, as their distance 6i + 3 is odd and 80 is even. Amounts
// run from 1 to 250 in steps of 0.25, which a double holds exactly, so sums pick up no rounding
// error.
std::vector<Entry> entries() {
    const auto& leaves = fixture().leaves;
    std::vector<Entry> out;
    for (int i = 0; i < kEntries; ++i)
        out.push_back({"DCHOJV" + std::to_string(100000 + i), &leaves[static_cast<size_t>(i) % leaves.size()],
                       &leaves[static_cast<size_t>(i * 7 + 3) % leaves.size()], 1 + (i % 997) * 0.25});
    return out;
}

// Untimed: each run starts from an empty ledger and zero balances, and must leave every line
// stored and every balance rolled up (the raw side checks no return codes).
void clearLedger(Db::Connection& db) {
    db.execute("DELETE FROM General_Ledger");
    db.execute("UPDATE Chart_Of_Accounts SET Account_Balance = 0, Last_Update = NULL");
}

const char* const kLost = "lines or balance moves lost";

// Every line stored; every leaf holds its lines, every head the sum of the accounts below it.
bool ledgerComplete(Db::Connection& db) {
    // Counts leaves, the accounts no other names as head, whose balance is not the sum of their
    // lines. The left join keeps leaves without lines, and COALESCE then expects 0 of them.
    const char* leavesOff =
        "SELECT COUNT(*) FROM Chart_Of_Accounts a LEFT JOIN (SELECT Account_No, SUM(GL_Debit_Amount - GL_Credit_Amount) "
        "AS Posted FROM General_Ledger GROUP BY Account_No) g ON g.Account_No = a.Account_No "
        "WHERE a.Account_No LIKE 'BENCH%' AND ABS(a.Account_Balance - COALESCE(g.Posted, 0)) > 0.005 "
        "AND NOT EXISTS (SELECT 1 FROM Chart_Of_Accounts c WHERE c.Head_Account_Number = a.Account_No)";
    // A leaf has no children, so its SUM is NULL, the comparison is not true and the leaf drops
    // out of the count; only heads are judged.
    const char* headsOff =
        "SELECT COUNT(*) FROM Chart_Of_Accounts a WHERE a.Account_No LIKE 'BENCH%' AND ABS(a.Account_Balance - "
        "(SELECT SUM(c.Account_Balance) FROM Chart_Of_Accounts c WHERE c.Head_Account_Number = a.Account_No)) > 0.005";
    // The last two queries count mismatches and would also give 0 if no balance had moved and no
    // line had reached the tree, hence the test for at least one balance other than 0.
    return db.scalar("SELECT COUNT(*) FROM General_Ledger").toInt64() == 2 * kEntries &&
           db.scalar("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Account_Balance <> 0").toInt64() > 0 &&
           db.scalar(leavesOff).toInt64() == 0 && db.scalar(headsOff).toInt64() == 0;
}

void BM_Layer(benchmark::State& state) {
    // entries() builds the fixture on first use, so the database exists before the connection
    // below is opened.
    const std::vector<Entry> work = entries();
    auto db = Db::Connection::open(connectionString());
    for (auto _ : state) {
        state.PauseTiming();
        clearLedger(*db);
        state.ResumeTiming();
        // Timing covers the whole transaction, from its start to the commit; only the clearing and
        // the check are left out.
        Db::Transaction transaction(*db);
        AMBAccounts::GeneralLedger gl;
        // What all lines share is set once; the loops below set only the document number, account
        // and amounts.
        gl.AdoConnectionObject = db.get();
        gl.DocumentPrefix = "JV";
        gl.CurrencyCode = "USD";
        gl.CurrencySymbol = "$";
        gl.GLDate = kDate;
        gl.LastUpdate = kStamp;
        gl.GLDescription = "Journal voucher";
        for (const Entry& e : work) {
            gl.DocumentNo = e.documentNo;
            for (bool debit : {true, false}) {
                gl.AccountNo = debit ? *e.debitAccount : *e.creditAccount;
                gl.GLDebitAmount = debit ? e.amount : 0;
                gl.GLCreditAmount = debit ? 0 : e.amount;
                // The balance moves by debit less credit: entry 1 adds 1.25 to its debit account
                // and takes 1.25 from its credit account. COAPosting runs only if the line was
                // stored.
                if (!gl.GLInsert() || !gl.COAPosting(gl.AccountNo, debit ? e.amount : -e.amount)) {
                    // SkipWithError does not leave the loop by itself, so the return is needed; it
                    // also skips the commit.
                    state.SkipWithError(gl.ErrDesc().c_str());
                    return;
                }
            }
        }
        transaction.commit();
        if (!Bench::checkedUntimed(state, [&] { return ledgerComplete(*db); }, kLost)) break;
    }
}

using Bench::RawStatement;

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the string must stay
// alive and unchanged while the statement uses it. Never pass a temporary.
void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void BM_RawSqlite(benchmark::State& state) {
    const std::vector<Entry> work = entries();
    auto layer = Db::Connection::open(connectionString());  // only for the untimed clearing
    sqlite3* db = nullptr;
    sqlite3_open(kFile.path().c_str(), &db);
    // The journal mode is stored in the file, but synchronous belongs to the connection and must
    // be set on this handle. FULL makes each commit wait until the log is synced to disk.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // Converted once and kept outside the loop, as the bindings only point at these strings.
    const std::string date = kDate.toIso(), stamp = kStamp.toIso();
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing goes through the other connection, so it has to be finished before BEGIN
        // IMMEDIATE below: SQLite allows one writer at a time.
        clearLedger(*layer);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Both statements are prepared once per pass, within the timing, and reused for every
        // line. They go out of scope with the pass, before sqlite3_close.
        RawStatement insert(db,
                            "INSERT INTO General_Ledger (GL_Date, GL_Description, GL_Comments, GL_Debit_Amount, "
                            "GL_Credit_Amount, FC_GL_Debit_Amount, FC_GL_Credit_Amount, Account_No, Foreign_Currency_Flag, "
                            "Currency_Code, Currency_Symbol, Document_No, Document_Prefix, Last_Update, Cheque_No, "
                            "Cheque_Date, Bank_Name) VALUES (?, 'Journal voucher', '', ?, ?, 0, 0, ?, 0, 'USD', '$', ?, "
                            "'JV', ?, '', NULL, '')");
        // RETURNING hands back the head of the account just updated, so climbing the tree needs no
        // separate SELECT.
        RawStatement move(db,
                          "UPDATE Chart_Of_Accounts SET Account_Balance = Account_Balance + ?, Last_Update = ? "
                          "WHERE Account_No = ? RETURNING Head_Account_Number");
        for (const Entry& e : work) {
            for (bool debit : {true, false}) {
                const std::string& account = debit ? *e.debitAccount : *e.creditAccount;
                bindText(insert.get(), 1, date);
                sqlite3_bind_double(insert.get(), 2, debit ? e.amount : 0);
                sqlite3_bind_double(insert.get(), 3, debit ? 0 : e.amount);
                bindText(insert.get(), 4, account);
                bindText(insert.get(), 5, e.documentNo);
                bindText(insert.get(), 6, stamp);
                sqlite3_step(insert.get());
                // A statement must be reset before it can be bound again for the next line.
                sqlite3_reset(insert.get());

                std::string current = account;
                while (true) {
                    sqlite3_bind_double(move.get(), 1, debit ? e.amount : -e.amount);
                    bindText(move.get(), 2, stamp);
                    bindText(move.get(), 3, current);
                    if (sqlite3_step(move.get()) != SQLITE_ROW) {
                        sqlite3_reset(move.get());
                        break;
                    }
                    // The column's text is valid only until the next step or reset, so it is
                    // copied into the string first.
                    current = reinterpret_cast<const char*>(sqlite3_column_text(move.get(), 0));
                    // Runs the statement to its end before the reset.
                    while (sqlite3_step(move.get()) == SQLITE_ROW) {
                    }
                    sqlite3_reset(move.get());
                }
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // Checked over the other connection, which sees only what the raw handle has committed.
        if (!Bench::checkedUntimed(state, [&] { return ledgerComplete(*layer); }, kLost)) break;
    }
    sqlite3_close(db);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Bench::timedInRounds({{"BM_RawSqlite", BM_RawSqlite}, {"BM_Layer", BM_Layer}}, 3.0);
    // Builds the tree before runAndCompare, so its cost does not fall to whichever side runs
    // first.
    fixture();
    return Bench::runAndCompare("GeneralLedger/raw", "BM_Layer", "BM_RawSqlite", 2.0);
}
