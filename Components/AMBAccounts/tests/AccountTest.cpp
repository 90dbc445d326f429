/*
 * Exercises creating, updating, loading and deleting accounts in the chart, with head office and
 * ordinary branches treated differently. The fixture replaces the shipped company with a small
 * chart whose account numbers are built from company, branch, type and identity. Tests set
 * properties on an Account, call one verb, then read the table directly, so that the verb's
 * result, its error text and the stored rows are all checked. Refusals are checked for what they
 * leave behind as well as for their message.
 */
#include "Components/AMBAccounts/Account.h"

#include <gtest/gtest.h>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Database/Testing/FirstCompany.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBAccounts::Account;
using AMBAccounts::AccountType;

// Company DC: head office HO and branches B1, B2, B3; company EE: branch E1. Every branch but B3
// holds the top asset account (identity 1) and, under it, the bank account (identity 2).
class AccountTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        // The shipped company is removed first, since the branches and accounts added below reuse
        // its prefixes DC and HO.
        Testing::RemoveFirstCompany(db());
        addBranch("DC", "HO", true);
        for (const char* branch : {"B1", "B2", "B3"}) addBranch("DC", branch, false);
        addBranch("EE", "E1", false);
        // B3 is left out so that DC has a branch without the bank account. A head office copy must
        // skip it, and lookups such as DCB3AS2 must find nothing.
        for (const char* branch : {"HO", "B1", "B2"}) {
            addRow("DC", branch, "1", "0");
            addRow("DC", branch, "2", std::string("DC") + branch + "AS1");
        }
        // EE gets a top account but no bank account. It is there to show that work on company DC
        // does not spill into another company.
        addRow("EE", "E1", "1", "0");
    }

    void addBranch(const std::string& company, const std::string& branch, bool headOffice) {
        db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name, HO_Flag) VALUES (?, ?, ?, ?)",
                     {company, branch, "Branch " + branch, headOffice});
    }
    // The account number is put together from the parts: DC, B1 and identity 2 give DCB1AS2, named
    // "Asset 2". The head is passed as a full account number, or "0" for a top account. Columns
    // not listed in the insert take the table's defaults, which some tests rely on.
    void addRow(const std::string& company, const std::string& branch, const std::string& identity,
                const std::string& head) {
        db().execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Account_Identity, Head_Account_Number, "
                     "Balance_Type, Company_Prefix, Branch_Prefix, Type_Prefix, Account_Balance, Budget_Flag, "
                     "Group_Type_Name, Last_Update) VALUES (?, ?, ?, ?, 'Debit', ?, ?, 'AS', 0, 0, 'Current Assets', ?)",
                     {company + branch + "AS" + identity, "Asset " + identity, identity, head, company, branch,
                      stamp()});
    }

    static Text::DateTime stamp() { return Text::DateTime::fromDateTime(2026, 1, 5, 8, 0, 0); }

    // A new account of identity 10 under the branch's bank account, as the account card sets it.
    Account newAccount(const std::string& branch) {
        // The parts and AccountNo agree here, for example DC, B1, AS and 10 with DCB1AS10. A test
        // that changes one of them alone is testing which one the verb uses. Nothing is written
        // until a verb is called.
        Account account;
        account.ADOConnectionString = connectionString();
        account.CompanyPrefix = "DC";
        account.BranchPrefix = branch;
        account.TypePrefix = "AS";
        account.AccountIdentity = "10";
        account.AccountNo = "DC" + branch + "AS10";
        account.HeadAccountNumber = "DC" + branch + "AS2";
        account.AccountName = "Petty Cash";
        account.BalanceType = "Debit";
        account.BudgetFlag = true;
        account.GroupTypeName = "Current Assets";
        account.LastUpdate = Text::DateTime::fromDateTime(2026, 2, 1, 10, 30, 0);
        return account;
    }
    // Sets just the connection and the number, so a verb that succeeds with this object needs no
    // other property.
    Account withNumber(const std::string& accountNo) {
        Account account;
        account.ADOConnectionString = connectionString();
        account.AccountNo = accountNo;
        return account;
    }

    // The column name is joined into the SQL because a parameter can stand for a value but not for
    // a column, so pass literal names. A missing account gives a null value, and tests use isNull
    // on Account_No to show that a row is gone.
    Db::Value column(const std::string& accountNo, const std::string& name) {
        return db().scalar("SELECT " + name + " FROM Chart_Of_Accounts WHERE Account_No = ?", {accountNo});
    }
    // Counts across all companies and branches, so a copy written to the wrong place also changes
    // the result.
    int64_t rowsOfIdentity(const std::string& identity) {
        return db().scalar("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Account_Identity = ?", {identity}).toInt64();
    }
};

TEST_P(AccountTest, HeadOfficeCopiesTheAccountToEveryBranchHoldingTheHead) {
    Account account = newAccount("HO");
    ASSERT_TRUE(account.Create_Account()) << account.ErrDesc();

    // Three rows are HO's own plus the copies in B1 and B2.
    EXPECT_EQ(rowsOfIdentity("10"), 3);  // B3 lacks the head, company EE is another company
    for (const std::string branch : {"HO", "B1", "B2"}) {
        const std::string number = "DC" + branch + "AS10";
        SCOPED_TRACE(number);
        // Each copy hangs under its own branch's bank account: the head DCHOAS2 given for HO
        // becomes DCB1AS2 in B1 and DCB2AS2 in B2.
        EXPECT_EQ(column(number, "Head_Account_Number").toString(), "DC" + branch + "AS2");
        EXPECT_EQ(column(number, "Branch_Prefix").toString(), branch);
        EXPECT_EQ(column(number, "Account_Name").toString(), "Petty Cash");
        EXPECT_TRUE(column(number, "Budget_Flag").toBool());
        EXPECT_EQ(column(number, "Last_Update").toDateTime(), account.LastUpdate);
        // Columns the verb leaves out take the table's defaults.
        EXPECT_EQ(column(number, "Processed_Flag").toInt(), 0);
        EXPECT_EQ(column(number, "Opening_Balance").toDouble(), 0);
    }
    EXPECT_TRUE(LedgerChecks::BalancesMatchLedger(db()));
}

TEST_P(AccountTest, HeadOfficeWritesEveryBranchOrNone) {
    // The number DCB2AS10 is now taken, so the copy to B2 must fail although HO and B1 could take
    // theirs.
    addRow("DC", "B2", "10", "DCB2AS2");  // B2 already has an account 10
    Account account = newAccount("HO");
    EXPECT_FALSE(account.Create_Account());
    EXPECT_FALSE(account.ErrDesc().empty());
    // A count of 2 or 3 would mean that the rows for HO or B1 stayed after the failure in B2.
    EXPECT_EQ(rowsOfIdentity("10"), 1);  // only B2's own row
}

TEST_P(AccountTest, HeadOfficeWithoutTheHeadAnywhereFails) {
    Account account = newAccount("HO");
    account.HeadAccountNumber = "0";  // a top account: "0" rebuilt per branch names no account
    EXPECT_FALSE(account.Create_Account());
    EXPECT_EQ(account.ErrDesc(), "Head Account Not Found");
    EXPECT_EQ(rowsOfIdentity("10"), 0);
}

TEST_P(AccountTest, OtherBranchesWriteOneRowUnderTheGivenHead) {
    struct Case {
        const char* branch;
        const char* head;
    };
    // Outside the head office the head is stored as given and is not looked up per branch, so "0"
    // is accepted here while the head office refuses it. ZZ shows that neither a branch row nor
    // any existing account is needed.
    for (const Case& c : {Case{"B1", "DCB1AS2"}, Case{"B1", "0"}, Case{"ZZ", "0"}}) {  // ZZ has no branch row
        SCOPED_TRACE(std::string(c.branch) + " under " + c.head);
        // The B1 cases share the number DCB1AS10, so the row from the case before must go or the
        // second create would be refused as a duplicate.
        db().execute("DELETE FROM Chart_Of_Accounts WHERE Account_Identity = '10'");
        Account account = newAccount(c.branch);
        account.HeadAccountNumber = c.head;
        ASSERT_TRUE(account.Create_Account()) << account.ErrDesc();
        EXPECT_EQ(rowsOfIdentity("10"), 1);
        EXPECT_EQ(column(account.AccountNo, "Head_Account_Number").toString(), c.head);
    }
}

TEST_P(AccountTest, CreateWritesTheNumberBuiltFromItsParts) {
    Account account = newAccount("B1");
    account.AccountNo = "DCB1AS99";  // tested for existence, but the row takes the built number
    ASSERT_TRUE(account.Create_Account()) << account.ErrDesc();
    EXPECT_FALSE(column("DCB1AS10", "Account_No").isNull());
    EXPECT_TRUE(column("DCB1AS99", "Account_No").isNull());

    // The first create stored DCB1AS10, which is the number this object carries, so the existence
    // test now finds it.
    Account again = newAccount("B1");
    EXPECT_FALSE(again.Create_Account());
    EXPECT_EQ(again.ErrDesc(), "Account Already Exists");
}

TEST_P(AccountTest, ValidationStopsAtTheFirstMissingProperty) {
    struct Case {
        // Lambdas without captures convert to a plain function pointer, so each case can carry its
        // own way to break a valid account.
        void (*spoil)(Account&);
        const char* message;
    };
    // "0" is a number but not a valid identity, while "ten" and empty text fail as numbers, hence
    // the two messages. The last case breaks two properties at once and expects the name's
    // message, since the name is checked before the type prefix. Some messages end in a space, and
    // the comparison is exact.
    const Case cases[] = {
        {[](Account& a) { a.AccountNo.clear(); }, "Invalid Account No "},
        {[](Account& a) { a.AccountName.clear(); }, "Invalid Account Name "},
        {[](Account& a) { a.AccountIdentity = "0"; }, "Invalid Account Identity "},
        {[](Account& a) { a.AccountIdentity = "ten"; }, "Type mismatch"},
        {[](Account& a) { a.AccountIdentity.clear(); }, "Type mismatch"},
        {[](Account& a) { a.BalanceType.clear(); }, "Invalid Balance Type "},
        {[](Account& a) { a.CompanyPrefix.clear(); }, "Invalid Company Prefix "},
        {[](Account& a) { a.BranchPrefix.clear(); }, "Invalid Branch Prefix "},
        {[](Account& a) { a.TypePrefix.clear(); }, "Invalid Type Prefix"},
        {[](Account& a) { a.AccountName.clear(), a.TypePrefix.clear(); }, "Invalid Account Name "},
    };
    // Create and update must refuse the same input with the same text, so each case runs through
    // both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Account create = newAccount("B1");
        c.spoil(create);
        EXPECT_FALSE(create.Create_Account());
        EXPECT_EQ(create.ErrDesc(), c.message);
        Account update = newAccount("B1");
        // The number is changed before the property is spoiled, otherwise the case that clears
        // AccountNo would be undone. DCB1AS2 exists, so a refusal here can't come from a missing
        // account.
        update.AccountNo = "DCB1AS2";
        c.spoil(update);
        EXPECT_FALSE(update.Update_Account());
        EXPECT_EQ(update.ErrDesc(), c.message);
    }
    EXPECT_EQ(rowsOfIdentity("10"), 0);
    EXPECT_EQ(column("DCB1AS2", "Account_Name").toString(), "Asset 2");
}

TEST_P(AccountTest, UpdateChangesOnlyTheEditableColumnsOfOneRow) {
    // This writes DCHOAS10 and its copies in B1 and B2. The copies are needed to show that a later
    // update at the head office does not reach them.
    ASSERT_TRUE(newAccount("HO").Create_Account());
    Account account = newAccount("HO");
    account.AccountName = "Cash in Hand";
    account.BalanceType = "Credit";
    account.BudgetFlag = false;
    account.GroupTypeName = "Fixed Assets";
    account.AccountIdentity = "11";  // checked, never written
    account.TypePrefix = "LI";
    account.HeadAccountNumber = "DCHOAS1";
    ASSERT_TRUE(account.Update_Account()) << account.ErrDesc();

    EXPECT_EQ(column("DCHOAS10", "Account_Name").toString(), "Cash in Hand");
    EXPECT_EQ(column("DCHOAS10", "Balance_Type").toString(), "Credit");
    EXPECT_EQ(column("DCHOAS10", "Group_Type_Name").toString(), "Fixed Assets");
    EXPECT_FALSE(column("DCHOAS10", "Budget_Flag").toBool());
    // Identity, type and head were given new values above. Writing them would leave the row at
    // odds with its number DCHOAS10, whose parts say AS and 10.
    EXPECT_EQ(column("DCHOAS10", "Account_Identity").toString(), "10");
    EXPECT_EQ(column("DCHOAS10", "Type_Prefix").toString(), "AS");
    EXPECT_EQ(column("DCHOAS10", "Head_Account_Number").toString(), "DCHOAS2");
    EXPECT_EQ(column("DCB1AS10", "Account_Name").toString(), "Petty Cash");  // the copies keep theirs

    Account missing = newAccount("B3");
    EXPECT_FALSE(missing.Update_Account());
    EXPECT_EQ(missing.ErrDesc(), "Account Does Not Exists");
}

TEST_P(AccountTest, GetLoadsByNumberOrByIdentity) {
    // The balance differs from the default 0, so the load has to read it. The null group is the
    // one column here that may be null without failing the load.
    db().execute("UPDATE Chart_Of_Accounts SET Account_Balance = 125.5, Group_Type_Name = NULL WHERE Account_No = 'DCB1AS2'");
    const auto expectBank = [](const Account& a) {
        EXPECT_EQ(a.AccountNo, "DCB1AS2");
        EXPECT_EQ(a.AccountName, "Asset 2");
        EXPECT_EQ(a.AccountIdentity, "2");
        EXPECT_EQ(a.HeadAccountNumber, "DCB1AS1");
        EXPECT_EQ(a.BalanceType, "Debit");
        EXPECT_EQ(a.CompanyPrefix, "DC");
        EXPECT_EQ(a.BranchPrefix, "B1");
        EXPECT_EQ(a.TypePrefix, "AS");
        EXPECT_EQ(a.AccountBalance, 125.5);
        EXPECT_EQ(a.GroupTypeName, "kept");  // a Null group leaves the property as it was
    };
    Account byNumber = withNumber("DCB1AS2");
    byNumber.GroupTypeName = "kept";
    ASSERT_TRUE(byNumber.Get_Account()) << byNumber.ErrDesc();
    expectBank(byNumber);
    EXPECT_EQ(byNumber.LastUpdate, Text::DateTime());  // Get_Account leaves the stamp alone

    Account byIdentity;
    byIdentity.ADOConnectionString = connectionString();
    byIdentity.CompanyPrefix = "DC";
    byIdentity.BranchPrefix = "B1";
    byIdentity.AccountIdentity = "2";
    byIdentity.GroupTypeName = "kept";
    // Copied before the first load, so both ways of loading by identity start from the same few
    // properties and nothing loaded by one helps the other.
    Account details = byIdentity;
    ASSERT_TRUE(byIdentity.Get_Account(true)) << byIdentity.ErrDesc();
    expectBank(byIdentity);

    ASSERT_TRUE(details.Get_Account_Details(AccountType::Identity)) << details.ErrDesc();
    expectBank(details);
    // Get_Account_Details does load the stamp, unlike Get_Account, so the two calls are not
    // interchangeable for callers that need LastUpdate.
    EXPECT_EQ(details.LastUpdate, stamp());

    // A value that is not Identity loads by account number. Company, branch and identity are unset
    // here, so a lookup by identity could not have found the row.
    Account anyOtherValue = withNumber("DCB1AS2");
    anyOtherValue.GroupTypeName = "kept";
    ASSERT_TRUE(anyOtherValue.Get_Account_Details(static_cast<AccountType>(5))) << anyOtherValue.ErrDesc();
    expectBank(anyOtherValue);
}

TEST_P(AccountTest, GetRefusesMissingKeysAndAccounts) {
    Account noConnection;
    noConnection.AccountNo = "DCB1AS2";
    EXPECT_FALSE(noConnection.Get_Account());
    EXPECT_EQ(noConnection.ErrDesc(), "Invalid Connection String ");
    EXPECT_FALSE(noConnection.Get_Account_Details(AccountType::Number));
    EXPECT_EQ(noConnection.ErrDesc(), "Invalid Connection String ");

    Account emptyIdentity = withNumber("DCB1AS2");
    // The flag selects the lookup by identity, which is empty. The number that is set does not
    // serve as a fallback, even though the message speaks of an account number.
    EXPECT_FALSE(emptyIdentity.Get_Account(true));
    EXPECT_EQ(emptyIdentity.ErrDesc(), "Invalid Account No ");
    // The details call checks the branch, then the company, and then searches. Filling in one at a
    // time moves the error on by one step, until the empty identity simply finds no account.
    EXPECT_FALSE(emptyIdentity.Get_Account_Details(AccountType::Identity));
    EXPECT_EQ(emptyIdentity.ErrDesc(), "Invalid Branch Prefix");
    emptyIdentity.BranchPrefix = "B1";
    EXPECT_FALSE(emptyIdentity.Get_Account_Details(AccountType::Identity));
    EXPECT_EQ(emptyIdentity.ErrDesc(), "Invalid Company Prefix");
    emptyIdentity.CompanyPrefix = "DC";
    EXPECT_FALSE(emptyIdentity.Get_Account_Details(AccountType::Identity));
    EXPECT_EQ(emptyIdentity.ErrDesc(), "Account not found");
    // The failed lookups leave the caller's number in place.
    EXPECT_EQ(emptyIdentity.AccountNo, "DCB1AS2");

    Account emptyNumber = withNumber("");
    EXPECT_FALSE(emptyNumber.Get_Account_Details(AccountType::Number));
    EXPECT_EQ(emptyNumber.ErrDesc(), "Invalid Account No ");

    Account unknown = withNumber("DCB3AS2");
    EXPECT_FALSE(unknown.Get_Account());
    EXPECT_EQ(unknown.ErrDesc(), "Account not found");
}

TEST_P(AccountTest, NullInALoadedColumnFailsWithoutLoadingAnything) {
    // Balance_Type is required on loading, in contrast to Group_Type_Name, where a null just keeps
    // the property.
    db().execute("UPDATE Chart_Of_Accounts SET Balance_Type = NULL WHERE Account_No = 'DCB1AS2'");
    Account account = withNumber("DCB1AS2");
    account.AccountName = "unchanged";
    EXPECT_FALSE(account.Get_Account());
    EXPECT_EQ(account.ErrDesc(), "The account has no value in Balance_Type");
    // The account does have a name in its row, so this shows that the columns are checked before
    // any property is assigned.
    EXPECT_EQ(account.AccountName, "unchanged");
}

TEST_P(AccountTest, DeleteRemovesOneRowThatNothingNames) {
    // An opening balance alone does not block deletion: no ledger line, child account or
    // preference names this account.
    db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = 300, Opening_Balance_Flag = 1 WHERE Account_No = 'DCB1AS2'");
    Account account = withNumber("DCB1AS2");
    ASSERT_TRUE(account.Delete_Account()) << account.ErrDesc();
    EXPECT_TRUE(column("DCB1AS2", "Account_No").isNull());
    EXPECT_FALSE(column("DCB2AS2", "Account_No").isNull());

    // The same object is used again after its row is gone, so the second call reports the missing
    // account instead of succeeding quietly.
    EXPECT_FALSE(account.Delete_Account());
    EXPECT_EQ(account.ErrDesc(), "Account Does Not Exists");
    Account empty = withNumber("");
    EXPECT_FALSE(empty.Delete_Account());
    EXPECT_EQ(empty.ErrDesc(), "Invalid Account No");
}

TEST_P(AccountTest, DeleteRefusesAnAccountWithChildren) {
    // DCB1AS1 is the head of DCB1AS2 in the fixture, which is enough to make it undeletable.
    Account account = withNumber("DCB1AS1");
    EXPECT_FALSE(account.Delete_Account());
    EXPECT_EQ(account.ErrDesc(), "You can not delete this Account. This Account has Child Accounts.");
    EXPECT_FALSE(column("DCB1AS1", "Account_No").isNull());
}

TEST_P(AccountTest, DeleteRefusesAnAccountWithLedgerLines) {
    AMBAccounts::GeneralLedger line;
    line.AdoConnectionObject = &db();
    line.AccountNo = "DCB1AS2";
    line.DocumentNo = "DCB1JV1";
    line.DocumentPrefix = "JV";
    line.GLDescription = "Cash deposit";
    line.GLDate = stamp();
    line.CurrencyCode = "AED";
    line.CurrencySymbol = "Dh";
    line.GLDebitAmount = line.FCGLDebitAmount = 75;
    ASSERT_TRUE(line.GLInsert()) << line.ErrDesc();
    // GLInsert writes the ledger line and COAPosting moves the account's balance. Both are needed,
    // with the same 75, or the balance check at the end would find the chart and the ledger apart.
    ASSERT_TRUE(line.COAPosting("DCB1AS2", 75)) << line.ErrDesc();

    Account account = withNumber("DCB1AS2");
    EXPECT_FALSE(account.Delete_Account());
    EXPECT_EQ(account.ErrDesc(), "Cannot delete, Transactions exist for this Account");
    EXPECT_TRUE(LedgerChecks::BalancesMatchLedger(db()));
}

TEST_P(AccountTest, DeleteRefusesAnAccountThatSubLedgersOrPreferencesName) {
    struct Case {
        const char* insert;
        const char* message;
    };
    // Each insert has one parameter, the account number, and names the account in one place.
    // Ledger references and preference references give different messages.
    const Case cases[] = {
        {"INSERT INTO Accounts_Receivable_Ledger (Account_No, Document_No, Customer_Code) VALUES (?, 'DCB1SI1', 'C1')",
         "Cannot delete, Transactions exist for this Account"},
        {"INSERT INTO Accounts_Payable_Ledger (Account_No, Document_No, Vendor_Code) VALUES (?, 'DCB1PI1', 'V1')",
         "Cannot delete, Transactions exist for this Account"},
        {"INSERT INTO Default_Account_Preferences (Company_Prefix, Branch_Prefix, Bank_Account_No) VALUES ('DC', 'B1', ?)",
         "Cannot delete, this Account is a default account in the branch's preferences"},
        {"INSERT INTO Default_Sales_Preferences (Company_Prefix, Branch_Prefix, Exch_Variance_Account_No) "
         "VALUES ('DC', 'B1', ?)",
         "Cannot delete, this Account is a default account in the branch's preferences"},
        {"INSERT INTO Default_Purchase_Preferences (Company_Prefix, Branch_Prefix, Pur_Accrual_Account_No) "
         "VALUES ('DC', 'B1', ?)",
         "Cannot delete, this Account is a default account in the branch's preferences"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insert);
        db().execute(c.insert, {"dcb1as2"});  // account numbers compare without regard to case
        Account account = withNumber("DCB1AS2");
        EXPECT_FALSE(account.Delete_Account());
        EXPECT_EQ(account.ErrDesc(), c.message);
        EXPECT_FALSE(column("DCB1AS2", "Account_No").isNull());
        // All five tables are emptied after each case. A reference left over from an earlier case
        // could cause the next refusal and hide a check that no longer works.
        for (const char* table : {"Accounts_Receivable_Ledger", "Accounts_Payable_Ledger", "Default_Account_Preferences",
                                  "Default_Sales_Preferences", "Default_Purchase_Preferences"})
            db().execute(std::string("DELETE FROM ") + table);
    }
}

TEST_P(AccountTest, AllowDeleteFlagIsCleared) {
    Account account = withNumber("DCB1AS2");
    account.LastUpdate = Text::DateTime::fromDateTime(2026, 3, 1, 9, 0, 0);
    ASSERT_TRUE(account.Update_Allow_Delete_Flag()) << account.ErrDesc();
    EXPECT_FALSE(column("DCB1AS2", "Allow_Delete_Flag").toBool());
    EXPECT_EQ(column("DCB1AS2", "Last_Update").toDateTime(), account.LastUpdate);
    // The fixture never sets this flag, so true is what the table gives a new row. It also shows
    // that the update was limited to the one account.
    EXPECT_TRUE(column("DCB2AS2", "Allow_Delete_Flag").toBool());

    Account missing = withNumber("DCB3AS2");
    EXPECT_FALSE(missing.Update_Allow_Delete_Flag());
    EXPECT_EQ(missing.ErrDesc(), "Account Not Found");
    Account empty = withNumber("");
    EXPECT_FALSE(empty.Update_Allow_Delete_Flag());
    EXPECT_EQ(empty.ErrDesc(), "Invalid Account No");
}

// The verbs differ in how they report a lost connection: creating, loading and deleting return
// false, while Update_Allow_Delete_Flag lets the exception through to its caller.
TEST_P(AccountTest, AnUnreachableDatabaseFailsTheVerbOrTheCall) {
    const std::string nowhere = "Driver=SQLITE;Database=/nonexistent/ambrel/none.db";
    Account account = newAccount("B1");
    account.ADOConnectionString = nowhere;
    EXPECT_FALSE(account.Create_Account());
    EXPECT_FALSE(account.ErrDesc().empty());
    EXPECT_FALSE(account.Get_Account());
    EXPECT_FALSE(account.Delete_Account());
    EXPECT_THROW(account.Update_Allow_Delete_Flag(), Db::DatabaseError);
}

TEST_P(AccountTest, EveryAccountClassHasItsStatementGroups) {
    // Sorting by the lowest Group_Order lists the account types in statement order, whatever order
    // the rows were stored in.
    Db::Recordset groups = db().query(
        "SELECT Type_Prefix, COUNT(*) AS Groups, MIN(Group_Order) AS First FROM Account_Group_Types "
        "GROUP BY Type_Prefix ORDER BY MIN(Group_Order)");
    std::string order;
    for (; !groups.eof(); groups.moveNext())
        order += groups["Type_Prefix"].toString() + groups["Groups"].toString() + " ";
    // Each entry is a type prefix followed by its number of groups, so "AS3" means three groups
    // for AS. Adding, removing or reordering groups means changing this text.
    EXPECT_EQ(order, "AS3 LI2 EQ1 IN3 EX2 ");
    EXPECT_EQ(db().scalar("SELECT Type_Prefix FROM Account_Group_Types WHERE Group_Type_Name = 'Cost of Goods Sold'")
                  .toString(),
              "EX");
}

AMB_DATABASE_TEST_SUITE(AccountTest);

}  // namespace
