/*
 * Checks how receivable lines are stored and how they move the balances on the customer's card, in
 * local and in foreign currency. A fixture helper fills a complete line on the test's connection;
 * a test changes the fields it cares about, runs an insert, update, delete, load or ledger copy,
 * and reads the tables back with plain SQL, so the stored rows are judged and not just the object.
 * An update and a ledger copy need the line to be inserted first. Without it they return false
 * with an empty error text, while the other refusals checked for text leave a message.
 */
#include "Components/AMBAccounts/AccountsReceivable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Database/Invariants/PartyChecks.h"

namespace {

using AMBAccounts::AccountsReceivable;

const Text::DateTime kDate = Text::DateTime::fromDate(2026, 4, 2);
// Has a time of day, unlike kDate, so a stamp cut down to its date or taken from the line's date
// would not compare equal.
const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 4, 2, 10, 15, 0);

// Gives each test two customers and the account that line() books to. The second customer lets a
// test notice a balance that moved on the wrong card.
class AccountsReceivableTest : public Invariants::LineWriterTest {
protected:
    void SetUpCase() override {
        PartyChecks::AddCustomer(db(), "DCC001");
        PartyChecks::AddCustomer(db(), "DCC002");
        LedgerChecks::AddAccount(db(), "DCHOAS", "0");
        // Names DCHOAS as its head account, so that one is added before it.
        LedgerChecks::AddAccount(db(), "DCHOAR", "DCHOAS");
    }

    // Builds a line that passes the insert's checks, so a test that spoils one field knows what
    // caused the refusal. Nothing reaches the database until a method is called on the returned
    // object.
    AccountsReceivable line(const std::string& documentNo, const std::string& prefix, double debit, double credit,
                            const std::string& customer = "DCC001") {
        AccountsReceivable ar;
        // The same connection as the queries below, so a test sees its own lines even before a
        // transaction commits.
        ar.AdoConnectionObject = &db();
        ar.AccountNo = "DCHOAR";
        ar.ARLDate = kDate;
        ar.DocumentNo = documentNo;
        ar.DocumentPrefix = prefix;
        ar.ARLDescription = "Line of " + documentNo;
        ar.ARLDebitAmount = debit;
        ar.ARLCreditAmount = credit;
        // The foreign amounts are four times the local ones, so 250 goes with 1000. If a method
        // mixed up the two columns, the amounts would no longer match.
        ar.FCARLDebitAmount = debit * 4;
        ar.FCARLCreditAmount = credit * 4;
        ar.CurrencyCode = "USD";
        ar.CurrencySymbol = "$";
        ar.CustomerCode = customer;
        ar.LastUpdate = kStamp;
        return ar;
    }

    // The recordset is empty when the code has no card, so check that before reading a column from
    // it.
    Db::Recordset customer(const std::string& code) {
        return db().query("SELECT * FROM Customer_Master WHERE Customer_Code = ?", {code});
    }
    int64_t lineCount(const std::string& documentNo) {
        return db().scalar("SELECT COUNT(*) FROM Accounts_Receivable_Ledger WHERE Document_No = ?", {documentNo}).toInt64();
    }
};

// A positive debit raises the balance and a positive credit lowers it. A negative amount moves
// nothing, except under the prefix COB, where a debit of -40 lowers the balance by 40. The prefix
// is compared with its case: the same line under "cob" moves nothing.
TEST_P(AccountsReceivableTest, InsertMovesTheCustomerBalanceByTheLineRules) {
    struct Case {
        const char* prefix;
        double debit, credit, moves;
    };
    const Case cases[] = {
        {"INV", 250, 0, 250},  {"REC", 0, 250, -250}, {"COB", -40, 0, -40}, {"INV", -40, 0, 0},
        {"COB", 0, 60, -60},   {"cob", -40, 0, 0},    {"INV", 0, 0, 0},     {"REC", 0, -30, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.debit) + "/" + std::to_string(c.credit));
        // The running number keeps documents apart when a prefix comes up again: the first case is
        // DCHOINV1 and the fourth DCHOINV4. Without it the count of one line per document would
        // fail.
        const std::string documentNo = "DCHO" + std::string(c.prefix) + std::to_string(++n);
        // Clears the stamp of the previous case. All cases use the same kStamp, so an insert that
        // forgot to stamp the card would otherwise go unnoticed.
        db().execute("UPDATE Customer_Master SET Last_Update = NULL");
        // The cases run on one card and their balances add up, so each is judged by the difference
        // from here and not by the total.
        const double before = customer("DCC001")["Customer_Balance"].toDouble();
        const double fcBefore = customer("DCC001")["Customer_FC_Balance"].toDouble();
        AccountsReceivable ar = line(documentNo, c.prefix, c.debit, c.credit);
        ASSERT_TRUE(ar.AR_Insert_Transaction()) << ar.ErrDesc();
        EXPECT_EQ(lineCount(documentNo), 1);
        Db::Recordset after = customer("DCC001");
        EXPECT_DOUBLE_EQ(after["Customer_Balance"].toDouble() - before, c.moves);
        EXPECT_DOUBLE_EQ(after["Customer_FC_Balance"].toDouble() - fcBefore, c.moves * 4);
        EXPECT_EQ(after["Last_Update"].toDateTime(), kStamp);  // stamped also when nothing moves
        EXPECT_DOUBLE_EQ(customer("DCC002")["Customer_Balance"].toDouble(), 0);
    }
}

// The card keeps the exact sum of the cents its lines moved, not their binary noise.
TEST_P(AccountsReceivableTest, TheCardStoresTheExactSumOfItsLines) {
    // In binary doubles 0.1 + 0.2 gives 0.30000000000000004, and the foreign amounts 0.4 + 0.8
    // give 1.2000000000000002. Plain addition on the card would store these.
    for (const auto& [documentNo, debit] : {std::pair{"DCHOINV1", 0.1}, {"DCHOINV2", 0.2}}) {
        AccountsReceivable ar = line(documentNo, "INV", debit, 0);
        ASSERT_TRUE(ar.AR_Insert_Transaction()) << ar.ErrDesc();
    }
    // EXPECT_EQ is deliberate here: EXPECT_DOUBLE_EQ accepts a few units in the last place and
    // would let the binary noise through.
    EXPECT_EQ(customer("DCC001")["Customer_Balance"].toDouble(), 0.3);
    EXPECT_EQ(customer("DCC001")["Customer_FC_Balance"].toDouble(), 1.2);
}

// A missing card is not an error for the insert: it returns true and stores the line, and no card
// is created for the unknown code.
TEST_P(AccountsReceivableTest, ACustomerWithoutACardStoresTheLineAndMovesNothing) {
    AccountsReceivable ar = line("DCHOINV1", "INV", 250, 0, "DCC999");
    ASSERT_TRUE(ar.AR_Insert_Transaction()) << ar.ErrDesc();
    EXPECT_EQ(lineCount("DCHOINV1"), 1);
    EXPECT_TRUE(customer("DCC999").empty());
}

TEST_P(AccountsReceivableTest, InsertStoresEveryColumnAndTakesThePrefixesFromTheDocumentNumber) {
    AccountsReceivable ar = line("DCHOREC7", "REC", 0, 75);
    ar.ForeignCurrencyFlag = true;
    ar.ARLComments = "by cheque";
    ar.ChequeNo = "000123";
    ar.BankName = "First Bank";
    ASSERT_TRUE(ar.AR_Insert_Transaction()) << ar.ErrDesc();
    // line() leaves both prefixes empty, so these come from the first four characters of DCHOREC7:
    // DC for the company and HO for the branch.
    EXPECT_EQ(ar.CompanyPrefix, "DC");
    EXPECT_EQ(ar.BranchPrefix, "HO");

    Db::Recordset row = db().query("SELECT * FROM Accounts_Receivable_Ledger WHERE Document_No = ?", {"DCHOREC7"});
    EXPECT_EQ(row["ARL_Date"].toDateTime(), kDate);
    EXPECT_EQ(row["Account_No"].toString(), "DCHOAR");
    EXPECT_DOUBLE_EQ(row["ARL_Credit_Amount"].toDouble(), 75);
    EXPECT_DOUBLE_EQ(row["FC_ARL_Credit_Amount"].toDouble(), 300);
    EXPECT_EQ(row["ARL_Comments"].toString(), "by cheque");
    EXPECT_TRUE(row["Foreign_Currency_Flag"].toBool());
    EXPECT_EQ(row["Customer_Code"].toString(), "DCC001");
    EXPECT_EQ(row["Cheque_No"].toString(), "000123");
    EXPECT_TRUE(row["Cheque_Date"].isNull());  // never set
    EXPECT_EQ(row["Bank_Name"].toString(), "First Bank");

    // Prefixes that the caller has set win over those in the document number, which would have
    // given DCHO here.
    AccountsReceivable kept = line("DCHOREC8", "REC", 0, 5);
    kept.CompanyPrefix = "XX";
    kept.BranchPrefix = "YY";
    ASSERT_TRUE(kept.AR_Insert_Transaction());
    EXPECT_EQ(kept.CompanyPrefix + kept.BranchPrefix, "XXYY");
}

TEST_P(AccountsReceivableTest, ValidationStopsAtTheFirstFailureAndWritesNothing) {
    struct Case {
        std::string AccountsReceivable::*field;
        std::string message;
    };
    // The order of the rows is the order in which the insert checks the fields, and the loop below
    // depends on it. The blanks at the end of some messages are part of the expected text.
    const Case cases[] = {
        {&AccountsReceivable::AccountNo, "Invalid Accounts Receivable Ledger Account No"},
        {&AccountsReceivable::DocumentNo, "Invalid Accounts Receivable Ledger Document No"},
        {&AccountsReceivable::DocumentPrefix, "Invalid Accounts Receivable Ledger Document Prefix "},
        {&AccountsReceivable::CurrencyCode, "Invalid Foreign Currency ID "},
        {&AccountsReceivable::CurrencySymbol, "Invalid Currency Symbol  "},
    };
    for (const Case& c : cases) {
        AccountsReceivable ar = line("DCHOINV1", "INV", 100, 0);
        bool emptied = false;
        // Empties the field of this case and all those after it. For DocumentPrefix the account
        // and document numbers stay filled while the prefix, currency code and symbol are empty,
        // so the prefix message proves that checking stopped at the first failure.
        for (const Case& d : cases) {
            emptied = emptied || d.field == c.field;
            if (emptied) ar.*d.field = "";
        }
        EXPECT_FALSE(ar.AR_Insert_Transaction());
        EXPECT_EQ(ar.ErrDesc(), c.message);
    }
    AccountsReceivable noConnection = line("DCHOINV1", "INV", 100, 0);
    noConnection.AdoConnectionObject = nullptr;
    EXPECT_FALSE(noConnection.AR_Insert_Transaction());  // reported, not raised
    EXPECT_FALSE(noConnection.ErrDesc().empty());
    EXPECT_FALSE(noConnection.AR_GLPosting());

    // Stored under another number, because this insert succeeds and the count below expects no
    // line for DCHOINV1.
    AccountsReceivable blanks = line("DCHOINV2", "INV", 100, 0);
    blanks.CurrencySymbol = " ";  // blanks are not trimmed
    EXPECT_TRUE(blanks.AR_Insert_Transaction());
    EXPECT_EQ(lineCount("DCHOINV1"), 0);
}

TEST_P(AccountsReceivableTest, DeleteTakesBackWhatEveryLineOfTheDocumentMoved) {
    // Two lines of one document on different customers, and one line of another document. The
    // balances now stand at 100 + 40 = 140 for DCC001 and -30 for DCC002.
    ASSERT_TRUE(line("DCHOJV1", "JV", 100, 0, "DCC001").AR_Insert_Transaction());
    ASSERT_TRUE(line("DCHOJV1", "JV", 0, 30, "DCC002").AR_Insert_Transaction());
    ASSERT_TRUE(line("DCHOINV2", "INV", 40, 0, "DCC001").AR_Insert_Transaction());

    // Only the connection and the document number are set. The customers and amounts to take back
    // must therefore come from the stored lines.
    AccountsReceivable del;
    del.AdoConnectionObject = &db();
    del.DocumentNo = "DCHOJV1";
    ASSERT_TRUE(del.ARL_Delete()) << del.ErrDesc();
    EXPECT_EQ(lineCount("DCHOJV1"), 0);
    // 140 - 100 leaves the 40 of DCHOINV2, which the delete must not touch.
    EXPECT_DOUBLE_EQ(customer("DCC001")["Customer_Balance"].toDouble(), 40);
    EXPECT_DOUBLE_EQ(customer("DCC002")["Customer_Balance"].toDouble(), 0);

    del.DocumentNo = "DCHONONE";
    EXPECT_TRUE(del.ARL_Delete());  // nothing to delete
    // A number of blanks counts as missing and is refused, while an unknown number above is a
    // success that deletes nothing.
    del.DocumentNo = "   ";
    EXPECT_FALSE(del.ARL_Delete());
    EXPECT_EQ(del.ErrDesc(), "Invalid Document No");
    del.AdoConnectionObject = nullptr;
    del.DocumentNo = "DCHOINV2";
    EXPECT_FALSE(del.ARL_Delete());
    EXPECT_EQ(del.ErrDesc(), "Invalid Connection Object");
}

TEST_P(AccountsReceivableTest, ReplacingAnOpeningBalanceLeavesTheNewAmount) {
    Db::Transaction first(db());
    ASSERT_TRUE(line("DCHOCOB1", "COB", 500, 0).AR_Insert_Transaction());
    first.commit();

    // Delete and insert share one transaction, so the insert has to start from the balance that
    // the delete has just written: 500 - 500 - 320 = -320, and four times that in foreign
    // currency. Working from the committed 500 would give 180.
    Db::Transaction replace(db());
    AccountsReceivable old;
    old.AdoConnectionObject = &db();
    old.DocumentNo = "DCHOCOB1";
    ASSERT_TRUE(old.ARL_Delete()) << old.ErrDesc();
    ASSERT_TRUE(line("DCHOCOB1", "COB", 0, 320).AR_Insert_Transaction());
    replace.commit();
    EXPECT_DOUBLE_EQ(customer("DCC001")["Customer_Balance"].toDouble(), -320);
    EXPECT_DOUBLE_EQ(customer("DCC001")["Customer_FC_Balance"].toDouble(), -1280);
}

TEST_P(AccountsReceivableTest, UpdateRewritesTheFirstLineAndMovesTheBalanceByTheDifference) {
    ASSERT_TRUE(line("DCHOINV1", "INV", 100, 0, "DCC001").AR_Insert_Transaction());
    ASSERT_TRUE(line("DCHOINV1", "INV", 7, 0, "DCC001").AR_Insert_Transaction());

    // Changes the amount and the customer together. The old 100 has to leave DCC001, taking it
    // from 107 to 7, and the new 160 has to arrive on DCC002.
    AccountsReceivable changed = line("DCHOINV1", "INV", 160, 0, "DCC002");
    changed.ChequeNo = "CHQ9";
    ASSERT_TRUE(changed.AR_Update_Transaction()) << changed.ErrDesc();
    // Sorted by ARL_ID so that row 0 is the line inserted first, the one the update rewrites; the
    // line of 7 must stay as it was.
    Db::Recordset rows = db().query(
        "SELECT * FROM Accounts_Receivable_Ledger WHERE Document_No = ? ORDER BY ARL_ID", {"DCHOINV1"});
    EXPECT_DOUBLE_EQ(rows.at(0, "ARL_Debit_Amount").toDouble(), 160);
    EXPECT_EQ(rows.at(0, "Cheque_No").toString(), "CHQ9");
    EXPECT_TRUE(rows.at(0, "Cheque_Date").isNull());
    EXPECT_DOUBLE_EQ(rows.at(1, "ARL_Debit_Amount").toDouble(), 7);
    EXPECT_DOUBLE_EQ(customer("DCC001")["Customer_Balance"].toDouble(), 7);
    EXPECT_DOUBLE_EQ(customer("DCC002")["Customer_Balance"].toDouble(), 160);

    AccountsReceivable missing = line("DCHOINV404", "INV", 1, 0);
    // No stored line gives false without an error text, so a caller has to look at the result and
    // not at ErrDesc alone.
    EXPECT_FALSE(missing.AR_Update_Transaction());
    EXPECT_EQ(missing.ErrDesc(), "");
}

TEST_P(AccountsReceivableTest, GetLoadsTheFirstCommittedLineThroughItsOwnConnection) {
    AccountsReceivable stored = line("DCHOREC1", "REC", 0, 80);
    stored.ChequeDate = Text::DateTime::fromDate(2026, 5, 1);
    stored.ARLComments = "first";
    ASSERT_TRUE(stored.AR_Insert_Transaction());
    ASSERT_TRUE(line("DCHOREC1", "REC", 0, 5).AR_Insert_Transaction());

    // Takes a connection string instead of the connection object, because the load opens a
    // connection of its own. It therefore finds only what has been committed.
    AccountsReceivable got;
    got.ADOConnectionString = connectionString();
    got.DocumentNo = "DCHOREC1";
    ASSERT_TRUE(got.AR_Get_Transaction()) << got.ErrDesc();
    EXPECT_EQ(got.ARLDate, kDate);
    EXPECT_DOUBLE_EQ(got.ARLCreditAmount, 80);
    EXPECT_DOUBLE_EQ(got.FCARLCreditAmount, 320);
    EXPECT_EQ(got.ARLComments, "first");
    EXPECT_EQ(got.CustomerCode, "DCC001");
    EXPECT_EQ(got.DocumentPrefix, "REC");
    EXPECT_EQ(got.ChequeDate, Text::DateTime::fromDate(2026, 5, 1));
    EXPECT_EQ(got.LastUpdate, kStamp);

    // Holds the new line uncommitted on the test's connection, so the load's separate connection
    // reports it as not found.
    Db::Transaction open(db());
    ASSERT_TRUE(line("DCHOREC2", "REC", 0, 1).AR_Insert_Transaction());
    got.DocumentNo = "DCHOREC2";  // not committed yet
    EXPECT_FALSE(got.AR_Get_Transaction());
    EXPECT_EQ(got.ErrDesc(), "Account Not Found");
    open.commit();

    got.ADOConnectionString.clear();
    EXPECT_FALSE(got.AR_Get_Transaction());
    EXPECT_EQ(got.ErrDesc(), "Connection string is empty ");
}

TEST_P(AccountsReceivableTest, LedgerCopyNeedsAStoredLineAndCopiesItsValues) {
    LedgerChecks::AddAccount(db(), "DCHOCASH", "DCHOAS");
    AccountsReceivable receipt = line("DCHOREC1", "REC", 0, 250);
    // The object is filled but its line is not stored yet, so there is nothing to copy: false, and
    // no error text.
    EXPECT_FALSE(receipt.AR_GLPosting());
    EXPECT_EQ(receipt.ErrDesc(), "");

    ASSERT_TRUE(receipt.AR_Insert_Transaction());
    ASSERT_TRUE(receipt.AR_GLPosting()) << receipt.ErrDesc();
    AMBAccounts::GeneralLedger posting;
    posting.AdoConnectionObject = &db();
    // Posts the same account with debit minus credit as the signed amount, here 0 - 250 = -250.
    ASSERT_TRUE(posting.COAPosting(receipt.AccountNo, -receipt.ARLCreditAmount));

    Db::Recordset gl = db().query("SELECT * FROM General_Ledger WHERE Document_No = ?", {"DCHOREC1"});
    ASSERT_EQ(gl.recordCount(), 1u);
    EXPECT_EQ(gl["Account_No"].toString(), "DCHOAR");
    EXPECT_EQ(gl["GL_Description"].toString(), "Line of DCHOREC1");
    EXPECT_DOUBLE_EQ(gl["GL_Credit_Amount"].toDouble(), 250);
    EXPECT_DOUBLE_EQ(gl["FC_GL_Credit_Amount"].toDouble(), 1000);
    EXPECT_EQ(gl["Document_Prefix"].toString(), "REC");
    EXPECT_EQ(gl["GL_Date"].toDateTime(), kDate);

    AccountsReceivable second = line("DCHOREC2", "REC", 0, 250);
    ASSERT_TRUE(second.AR_Insert_And_Post()) << second.ErrDesc();  // both steps in one verb
    ASSERT_TRUE(posting.COAPosting(second.AccountNo, -second.ARLCreditAmount));
    // One row in each table shows that the combined call skipped neither step and ran neither
    // twice.
    for (const char* table : {"General_Ledger", "Accounts_Receivable_Ledger"})
        EXPECT_EQ(db().scalar(std::string("SELECT COUNT(*) FROM ") + table + " WHERE Document_No = 'DCHOREC2'").toInt(), 1)
            << table;
}

// Each insert reads and changes the balance of the same card. If two connections worked from the
// same old balance, one amount would be lost and the total would fall short of 4 * 15 = 60.
TEST_P(AccountsReceivableTest, ConcurrentInvoicesLoseNoAmountOnTheCustomer) {
    if (dialect() == Db::Dialect::SQLite) GTEST_SKIP() << "SQLite takes one writer at a time";
    constexpr int kThreads = 4, kInvoices = 15;
    std::vector<std::thread> threads;
    std::vector<std::string> failures(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // An exception leaving a thread function ends the whole process, so each thread
            // catches its own and keeps the text for the main thread to check.
            try {
                auto connection = connect();
                for (int i = 0; i < kInvoices; ++i) {
                    Db::Transaction transaction(*connection);
                    // The numbers of the threads do not overlap: thread 0 uses 0 to 14 and thread
                    // 3 uses 300 to 314.
                    AccountsReceivable ar = line("DCHOINV" + std::to_string(t * 100 + i), "INV", 1, 0);
                    // line() has set the fixture's connection. It must be replaced before the
                    // insert, or the threads would share one connection and the line would fall
                    // outside this transaction.
                    ar.AdoConnectionObject = connection.get();
                    if (!ar.AR_Insert_Transaction()) throw std::runtime_error(ar.ErrDesc());
                    transaction.commit();
                }
            } catch (const std::exception& e) {
                // Each thread writes only its own element of a vector that is not resized, so no
                // lock is needed. The texts are read after the joins.
                failures[static_cast<size_t>(t)] = e.what();
            }
        });
    for (auto& thread : threads) thread.join();
    for (const auto& failure : failures) EXPECT_EQ(failure, "");
    EXPECT_DOUBLE_EQ(customer("DCC001")["Customer_Balance"].toDouble(), kThreads * kInvoices);
}

AMB_DATABASE_TEST_SUITE(AccountsReceivableTest);

}  // namespace
