/*
 * Posts signed amounts to an account through COAOBPosting and reads its Opening_Balance back, on a
 * two-account tree with ASBANK under AS. One test shows what a posting changes, the other what
 * becomes of a zero amount, an unknown account, an empty account and a null connection.
 */
#include "Components/AMBAccounts/ChartOfAccounts.h"

#include <gtest/gtest.h>

#include "Database/Invariants/LedgerChecks.h"
#include "Database/Testing/TestDatabase.h"

namespace {

class ChartOfAccountsTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        LedgerChecks::AddAccount(db(), "AS", "0");
        LedgerChecks::AddAccount(db(), "ASBANK", "AS");
    }
    Db::Value opening(const std::string& account) {
        return db().scalar("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {account});
    }
};

TEST_P(ChartOfAccountsTest, AddsToOneAccountOnly) {
    AMBAccounts::ChartOfAccounts coa;
    coa.LastUpdate = Text::DateTime::fromDateTime(2026, 3, 14, 9, 30, 0);
    // Starting from NULL makes the result, 12 - 2 = 10, also show that a missing opening balance
    // counts as zero.
    db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = NULL WHERE Account_No = 'ASBANK'");
    ASSERT_TRUE(coa.COAOBPosting(&db(), "ASBANK", 12)) << coa.ErrDesc();
    ASSERT_TRUE(coa.COAOBPosting(&db(), "ASBANK", -2)) << coa.ErrDesc();
    EXPECT_EQ(opening("ASBANK").toDouble(), 10);
    // The head stays at 0: COAOBPosting does not climb the tree, whereas
    // GeneralLedger::Save_OpeningBalance moves the heads too.
    EXPECT_EQ(opening("AS").toDouble(), 0);
    EXPECT_EQ(db().scalar("SELECT Last_Update FROM Chart_Of_Accounts WHERE Account_No = 'ASBANK'").toDateTime(),
              coa.LastUpdate);
}

TEST_P(ChartOfAccountsTest, RefusesWhatItCannotPost) {
    AMBAccounts::ChartOfAccounts coa;
    EXPECT_TRUE(coa.COAOBPosting(&db(), "ASBANK", 0));  // nothing to add
    EXPECT_EQ(opening("ASBANK").toDouble(), 0);

    EXPECT_FALSE(coa.COAOBPosting(&db(), "NOSUCH", 5));
    EXPECT_EQ(coa.ErrDesc(), "Account NOSUCH not found in the Chart of Accounts");
    EXPECT_FALSE(coa.COAOBPosting(&db(), "", 5));
    EXPECT_EQ(coa.ErrDesc(), "Account NOSUCH not found in the Chart of Accounts");  // left as it was
    EXPECT_FALSE(coa.COAOBPosting(nullptr, "ASBANK", 5));
}

AMB_DATABASE_TEST_SUITE(ChartOfAccountsTest);

}  // namespace
