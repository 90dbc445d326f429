#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Components/AMBSystem/VerbSetup.h"
#include "Components/AMBAccounts/Account.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Database/Testing/FirstCompany.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBAccounts::Account;
using LedgerChecks::BalancesMatchLedger;

// Company DC (amounts with 2 digits), branches HO and B1, each with its "AOB" counter at 1001;
// currency USD. HO's tree: assets AS1 > bank AS2, liabilities LI3 > loan LI4, equity EQ5 >
// capital EQ6, and expense EX7. Typed opening balances: bank 500, loan -300, capital -200,
// expense 0; B1's top asset account 100 (its own branch, never processed by HO's run).
class AccountOpeningBalanceTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        Testing::RemoveFirstCompany(db());
        db().execute("DELETE FROM Currency_Master WHERE Currency_Code = 'USD'");
        db().execute("INSERT INTO Company_Master (Company_Prefix, Company_Name, AmountDigits) VALUES ('DC', 'Demo', 2)");
        db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) "
                     "VALUES ('USD', 'US Dollar', ' $ ')");
        for (const char* branch : {"HO", "B1"})
            db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name, default_Currency_Code)"
                         " VALUES ('DC', ?, 'Branch', 'USD')",
                         {branch});
        for (const char* branch : {"HO", "B1"})
            db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix) VALUES ('DC', ?, 'AOB')",
                         {branch});
        addAccount("HO", "AS1", "0");
        addAccount("HO", "AS2", "DCHOAS1");
        addAccount("HO", "LI3", "0");
        addAccount("HO", "LI4", "DCHOLI3");
        addAccount("HO", "EQ5", "0");
        addAccount("HO", "EQ6", "DCHOEQ5");
        addAccount("HO", "EX7", "0");
        addAccount("B1", "AS1", "0");
        typeBalance("DCHOAS2", 500);
        typeBalance("DCHOLI4", -300);
        typeBalance("DCHOEQ6", -200);
        typeBalance("DCHOEX7", 0);
        typeBalance("DCB1AS1", 100);
    }

    // typeAndIdentity: the type prefix followed by the identity, as "AS2".
    void addAccount(const std::string& branch, const std::string& typeAndIdentity, const std::string& head) {
        const std::string accountNo = "DC" + branch + typeAndIdentity;
        LedgerChecks::AddAccount(db(), accountNo, head);
        db().execute("UPDATE Chart_Of_Accounts SET Company_Prefix = 'DC', Branch_Prefix = ?, Type_Prefix = ?, "
                     "Account_Identity = ? WHERE Account_No = ?",
                     {branch, typeAndIdentity.substr(0, 2), typeAndIdentity.substr(2), accountNo});
    }
    // As the opening-balance entry stores a typed balance.
    void typeBalance(const std::string& accountNo, const Db::Value& amount) {
        db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = ?, Opening_Balance_Flag = 1 WHERE Account_No = ?",
                     {amount, accountNo});
    }

    static Text::DateTime openingDate() { return Text::DateTime::fromDate(2026, 1, 1); }
    static Text::DateTime stamp() { return Text::DateTime::fromDateTime(2026, 1, 3, 9, 15, 0); }

    // As the opening-balance entry sets up the run.
    Account run(const std::string& branch = "HO") {
        Account account;
        account.ADOConnectionString = connectionString();
        account.CompanyPrefix = "DC";
        account.BranchPrefix = branch;
        account.OpeningDate = openingDate();
        account.LastUpdate = stamp();
        return account;
    }

    int64_t counter(const std::string& branch) {
        return db().scalar("SELECT Document_Next_No FROM Document_Prefix WHERE Branch_Prefix = ?", {branch}).toInt64();
    }
    int64_t count(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toInt64(); }
    int64_t lines() { return count("SELECT COUNT(*) FROM General_Ledger"); }
    int64_t processed(const std::string& branch) {
        return count("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Processed_Flag = 1 AND Branch_Prefix = ?", {branch});
    }
    int64_t accounts(const std::string& branch) {
        return count("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Branch_Prefix = ?", {branch});
    }
    double balance(const std::string& accountNo) {
        return db().scalar("SELECT Account_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {accountNo}).toDouble();
    }

    // The run fails with `expected` and leaves no trace: no line, no balance moved, no account
    // processed, the counter where it was.
    void expectRefusedWithoutTrace(Account& account, const std::string& expected) {
        EXPECT_FALSE(account.Process_Opening_Balance());
        EXPECT_EQ(account.ErrDesc(), expected);
        EXPECT_EQ(lines(), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Processed_Flag <> 0 OR Account_Balance <> 0"), 0);
        EXPECT_EQ(counter("HO"), 1001);
    }

    // Back to the typed state, for a case after a run that posted.
    void reopen() {
        db().execute("DELETE FROM General_Ledger");
        db().execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 0, Account_Balance = 0");
        db().execute("UPDATE Document_Prefix SET Document_Next_No = 1001");
    }
};

TEST_P(AccountOpeningBalanceTest, PostsEachBalanceUnderOneNumberAndMovesTheHeads) {
    Account account = run();
    ASSERT_TRUE(account.Process_Opening_Balance()) << account.ErrDesc();

    struct Line {
        const char* account;
        double debit;
        double credit;
    };
    const Line expected[] = {{"DCHOAS2", 500, 0}, {"DCHOLI4", 0, 300}, {"DCHOEQ6", 0, 200}};
    Db::Recordset rs = db().query("SELECT * FROM General_Ledger ORDER BY GL_ID");
    ASSERT_EQ(rs.recordCount(), 3);
    for (const Line& line : expected) {
        SCOPED_TRACE(line.account);
        EXPECT_EQ(rs["Account_No"].toString(), line.account);
        EXPECT_DOUBLE_EQ(rs["GL_Debit_Amount"].toDouble(), line.debit);
        EXPECT_DOUBLE_EQ(rs["GL_Credit_Amount"].toDouble(), line.credit);
        EXPECT_DOUBLE_EQ(rs["FC_GL_Debit_Amount"].toDouble(), line.debit);
        EXPECT_DOUBLE_EQ(rs["FC_GL_Credit_Amount"].toDouble(), line.credit);
        EXPECT_EQ(rs["Document_No"].toString(), "DCHOAOB1001");
        EXPECT_EQ(rs["Document_Prefix"].toString(), "AOB");
        EXPECT_EQ(rs["GL_Description"].toString(), "Account Opening Balance");
        EXPECT_EQ(rs["Currency_Code"].toString(), "USD");
        EXPECT_EQ(rs["Currency_Symbol"].toString(), "$");
        EXPECT_FALSE(rs["Foreign_Currency_Flag"].toBool());
        EXPECT_EQ(rs["GL_Date"].toDateTime(), openingDate());
        rs.moveNext();
    }

    EXPECT_DOUBLE_EQ(balance("DCHOAS1"), 500);
    EXPECT_DOUBLE_EQ(balance("DCHOLI3"), -300);
    EXPECT_DOUBLE_EQ(balance("DCHOEQ5"), -200);
    EXPECT_TRUE(BalancesMatchLedger(db()));
    EXPECT_EQ(counter("HO"), 1002);
    EXPECT_EQ(processed("HO"), accounts("HO"));  // the zero-balance expense and the heads too
    EXPECT_EQ(count("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Branch_Prefix = 'HO' AND Last_Update = ?", {stamp()}),
              accounts("HO"));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = 'DCHOAS2'").toDouble(),
                     500);  // the typed balance stays; heads get none

    // The other branch of the company is left alone.
    EXPECT_EQ(processed("B1"), 0);
    EXPECT_DOUBLE_EQ(balance("DCB1AS1"), 0);
    EXPECT_EQ(counter("B1"), 1001);
}

TEST_P(AccountOpeningBalanceTest, RunWithNothingToPostLeavesTheCounterAndMarksTheBranch) {
    Account first = run();
    ASSERT_TRUE(first.Process_Opening_Balance()) << first.ErrDesc();
    Account again = run();
    EXPECT_TRUE(again.Process_Opening_Balance()) << again.ErrDesc();
    EXPECT_EQ(lines(), 3);
    EXPECT_EQ(counter("HO"), 1002);
    EXPECT_TRUE(BalancesMatchLedger(db()));

    // A flagged account with no amount (Null) posts nothing either, but is marked.
    typeBalance("DCB1AS1", Db::Value());
    Account untyped = run("B1");
    EXPECT_TRUE(untyped.Process_Opening_Balance()) << untyped.ErrDesc();
    EXPECT_EQ(lines(), 3);
    EXPECT_EQ(counter("B1"), 1001);
    EXPECT_EQ(processed("B1"), 1);
}

// Two users processing the branch at once: one posts, the other finds nothing left to post
// (PostgreSQL: it waits for the counter) or is turned away (SQLite: one writer at a time).
TEST_P(AccountOpeningBalanceTest, ConcurrentRunsPostTheBalancesOnce) {
    bool succeeded[2] = {false, false};
    std::thread users[2];
    for (int u = 0; u < 2; ++u)
        users[u] = std::thread([&, u] {
            Account account = run();
            succeeded[u] = account.Process_Opening_Balance();
        });
    for (std::thread& user : users) user.join();
    EXPECT_TRUE(succeeded[0] || succeeded[1]);
    EXPECT_EQ(lines(), 3);
    EXPECT_EQ(counter("HO"), 1002);
    EXPECT_TRUE(BalancesMatchLedger(db()));
}

TEST_P(AccountOpeningBalanceTest, UnbalancedEntriesAreRefusedAndChangeNothing) {
    typeBalance("DCHOLI4", -299);
    Account account = run();
    expectRefusedWithoutTrace(account,
                              "The opening balances do not balance: debits 500.00, credits 499.00. Nothing was processed.");
}

// Debits and credits may differ by half a unit of the company's last amount digit at most.
TEST_P(AccountOpeningBalanceTest, DifferenceBelowHalfTheLastAmountDigitIsAccepted) {
    struct Case {
        Db::Value digits;  // Company_Master.AmountDigits; Null counts as 2
        double loan;       // against debits of 500 and a capital of -200
        bool accepted;
    };
    const Case cases[] = {
        {2, -299.996, true}, {2, -299.994, false}, {0, -299.6, true},
        {0, -299.4, false},  {Db::Value(), -299.994, false}, {Db::Value(), -299.996, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("digits " + (c.digits.isNull() ? std::string("Null") : c.digits.toString()) + ", loan " +
                     std::to_string(c.loan));
        reopen();
        db().execute("UPDATE Company_Master SET AmountDigits = ?", {c.digits});
        typeBalance("DCHOLI4", c.loan);
        Account account = run();
        EXPECT_EQ(account.Process_Opening_Balance(), c.accepted) << account.ErrDesc();
        EXPECT_EQ(lines(), c.accepted ? 3 : 0);
        EXPECT_EQ(counter("HO"), c.accepted ? 1002 : 1001);
    }
}

TEST_P(AccountOpeningBalanceTest, LineFailingAfterOthersPostedRollsTheRunBack) {
    // An account row without a number, typed last, fails its line after three have posted.
    db().execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Account_Identity, Head_Account_Number, "
                 "Branch_Prefix, Opening_Balance, Opening_Balance_Flag) VALUES ('', 'No number', '9', '0', 'HO', -50, 1)");
    typeBalance("DCHOEQ6", -150);
    Account account = run();
    expectRefusedWithoutTrace(account, "Account Opening Balance\r\nInvalid General Ledger Account No");
}

TEST_P(AccountOpeningBalanceTest, BooksNamingAHomeCurrencyWithoutRowFailAtTheFirstLine) {
    db().execute("UPDATE Branch_Master SET default_Currency_Code = 'XXX' WHERE Branch_Prefix = 'HO'");
    Account account = run();
    expectRefusedWithoutTrace(account, "Account Opening Balance\r\nInvalid Currency Code");
}

// The lines carry the set-up the caller read: with the company's digits changed on another
// machine since, the run posts nothing; read again, it posts.
TEST_P(AccountOpeningBalanceTest, ARunOnASetUpChangedSinceTheCallerReadItPostsNothing) {
    Account account = run();
    {
        const AMBSystem::WorkingUnderBooks typedUnder(db(), "DC", "HO");
        Db::Connection::open(connectionString())
            ->execute("UPDATE Company_Master SET AmountDigits = 3 WHERE Company_Prefix = 'DC'");
        expectRefusedWithoutTrace(account, AMBSystem::kSetupChanged);
    }
    const AMBSystem::WorkingUnderBooks typedUnder(db(), "DC", "HO");
    EXPECT_TRUE(account.Process_Opening_Balance()) << account.ErrDesc();
}

TEST_P(AccountOpeningBalanceTest, BranchWithoutCounterIsRefused) {
    db().execute("DELETE FROM Document_Prefix WHERE Branch_Prefix = 'HO'");
    Account account = run();
    EXPECT_FALSE(account.Process_Opening_Balance());
    EXPECT_EQ(account.ErrDesc(), "There is no AOB document counter for company DC, branch HO. Nothing was processed.");
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(processed("HO"), 0);
}

TEST_P(AccountOpeningBalanceTest, EmptyConnectionStringIsRefused) {
    Account account = run();
    account.ADOConnectionString.clear();
    expectRefusedWithoutTrace(account, "Invalid Connection String");
}

AMB_DATABASE_TEST_SUITE(AccountOpeningBalanceTest);

}  // namespace
