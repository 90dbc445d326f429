/*
 * Checks that the default account numbers of a company and branch reach their columns and come
 * back, together with the names the chart of accounts gives them. Most tests write through one
 * object and read through another, so a value can't pass just because it was still in memory. One
 * table of column and member pairs drives both the look at the raw row and the look at the loaded
 * object. The last suite reads the row that a new database already holds instead of writing one.
 */
#include "Components/AMBAccounts/AccountPreferences.h"

#include <gtest/gtest.h>

#include "Database/Invariants/LedgerChecks.h"
#include "Components/AMBAccounts/tests/PreferenceRows.h"

namespace {

using AMBAccounts::AccountPreferences;
using namespace PreferenceRows;
using P = AccountPreferences;

// Storing and loading are both compared through these pairs, so an account left out here goes
// unchecked in both directions. Column and member names don't always match: Bank_Charge_Account_No
// belongs to BankChargesAccountNo.
const Mapping<P, std::string> accountColumns = {
    {"AR_Account_No", &P::ARAccountNo},
    {"AP_Account_No", &P::APAccountNo},
    {"Cash_Memo_Account_No", &P::CashMemoAccountNo},
    {"Cash_Purchase_Account_No", &P::CashPurchaseAccountNo},
    {"Cash_Receipt_Account_No", &P::CashReceiptAccountNo},
    {"CreditCard_Receipt_Account_No", &P::CreditCardReceiptAccountNo},
    {"Cash_Payment_Account_No", &P::CashPaymentAccountNo},
    {"CreditCard_Payment_Account_No", &P::CreditCardPaymentAccountNo},
    {"AdvPmt_Account_No", &P::AdvPmtAccountNo},
    {"AdvRec_Account_No", &P::AdvRecAccountNo},
    {"Retained_Earnings_Account_No", &P::RetainedEarningsAccountNo},
    {"Bank_Charge_Account_No", &P::BankChargesAccountNo},
    {"Interest_Earned_Account_No", &P::InterestEarnedAccountNo},
    {"Bank_Account_No", &P::BankAccountNo},
    {"WriteOff_Account_No", &P::WriteOffAccountNo},
    {"Suspense_Account_No", &P::SuspenseAccountNo},
    {"Inventory_Account_No", &P::InventoryAccountNo},
};

// The accounts that have a name slot, with it.
const std::vector<std::pair<std::string P::*, std::string P::*>> namedAccounts = {
    {&P::ARAccountNo, &P::ARAccountName},
    {&P::APAccountNo, &P::APAccountName},
    {&P::CashMemoAccountNo, &P::CashMemoAccountName},
    {&P::CashReceiptAccountNo, &P::CashReceiptAccountName},
    {&P::CreditCardReceiptAccountNo, &P::CreditCardReceiptAccountName},
    {&P::CashPaymentAccountNo, &P::CashPaymentAccountName},
    {&P::CreditCardPaymentAccountNo, &P::CreditCardPaymentAccountName},
    {&P::RetainedEarningsAccountNo, &P::RetainedEarningsAccountName},
    {&P::BankChargesAccountNo, &P::BankChargesAccountName},
    {&P::InterestEarnedAccountNo, &P::InterestEarnedAccountName},
    {&P::BankAccountNo, &P::BankAccountName},
    {&P::SuspenseAccountNo, &P::SuspenseAccountName},
};

constexpr const char* table = "Default_Account_Preferences";

class AccountPreferencesTest : public PreferenceTest<AccountPreferences> {};

TEST_P(AccountPreferencesTest, EveryAccountGoesToItsColumnAndComesBackWithItsName) {
    AccountPreferences written = saved();
    // With a different value in each member, two columns swapped in the save or in the load show
    // up as a mismatch.
    FillDistinct(written, accountColumns);
    // The names come from the chart, so each number needs an account there before the load. The
    // name expected further down is "Account " followed by the number.
    for (const auto& [column, member] : accountColumns) LedgerChecks::AddAccount(db(), written.*member, "0");
    ASSERT_TRUE(written.Save_Account_Preferences()) << written.ErrDesc();
    ExpectStored(Row(db(), table, "DC", "HO"), written, accountColumns);

    AccountPreferences loaded = prefs();
    ASSERT_TRUE(loaded.Get_Account_Preferences("DC", "HO")) << loaded.ErrDesc();
    ExpectLoaded(loaded, written, accountColumns);
    EXPECT_EQ(loaded.LastUpdate, Stamp);
    for (const auto& [number, name] : namedAccounts) EXPECT_EQ(loaded.*name, "Account " + loaded.*number);

    // A branch whose accounts the chart lacks shows no names, not the last branch's.
    db().execute("INSERT INTO Default_Account_Preferences (Company_Prefix, Branch_Prefix, AR_Account_No, Last_Update) "
                 "VALUES ('DC', 'B1', 'NOSUCH', ?)",
                 {Stamp});
    // The same object is loaded again on purpose: it still holds the names from DC/HO, and these
    // must be emptied, not merely left unset.
    ASSERT_TRUE(loaded.Get_Account_Preferences("DC", "B1")) << loaded.ErrDesc();
    EXPECT_EQ(loaded.ARAccountNo, "NOSUCH");
    for (const auto& [number, name] : namedAccounts) EXPECT_EQ(loaded.*name, "");
}

// No account number is set here and no chart account is added, so this covers saving and loading
// without any account to name.
TEST_P(AccountPreferencesTest, EmptyAccountsAreStoredAsEmptyText) {
    AccountPreferences written = saved();
    ASSERT_TRUE(written.Save_Account_Preferences()) << written.ErrDesc();
    ExpectStored(Row(db(), table, "DC", "HO"), written, accountColumns);

    AccountPreferences loaded = prefs();
    ASSERT_TRUE(loaded.Get_Account_Preferences("DC", "HO")) << loaded.ErrDesc();
    ExpectLoaded(loaded, written, accountColumns);
}

TEST_P(AccountPreferencesTest, SmallLetterPrefixesFindTheRowAsStored) {
    AccountPreferences written = saved();
    written.ARAccountNo = "DCHOAS11";
    ASSERT_TRUE(written.Save_Account_Preferences()) << written.ErrDesc();

    AccountPreferences loaded = prefs();
    ASSERT_TRUE(loaded.Get_Account_Preferences("dc", "ho")) << loaded.ErrDesc();
    // The load replaces the prefixes the caller typed with those of the row, so "dc" and "ho" turn
    // into "DC" and "HO".
    EXPECT_EQ(loaded.CompanyPrefix, "DC");
    EXPECT_EQ(loaded.BranchPrefix, "HO");
    EXPECT_EQ(loaded.ARAccountNo, "DCHOAS11");

    // Saving under small letters must find the existing row and update it. A second row for
    // "dc"/"ho" would make the count 2.
    loaded.CompanyPrefix = "dc";
    loaded.BranchPrefix = "ho";
    ASSERT_TRUE(loaded.Save_Account_Preferences()) << loaded.ErrDesc();
    EXPECT_EQ(Count(db(), table), 1);
}

TEST_P(AccountPreferencesTest, ARowWithoutAStampLoadsWithTheZeroDate) {
    db().execute("INSERT INTO Default_Account_Preferences (Company_Prefix, Branch_Prefix, AR_Account_No) "
                 "VALUES ('DC', 'HO', 'DCHOAS11')");
    AccountPreferences loaded = prefs();
    ASSERT_TRUE(loaded.Get_Account_Preferences("DC", "HO")) << loaded.ErrDesc();
    EXPECT_EQ(loaded.ARAccountNo, "DCHOAS11");
    EXPECT_EQ(loaded.LastUpdate, Text::DateTime{});
}

// The lookup both returns the name and stores it in ARAccountName. It must leave AccountNo alone,
// which is why that starts as "kept".
TEST_P(AccountPreferencesTest, NamesTheReceivableAccount) {
    LedgerChecks::AddAccount(db(), "DCHOAS11", "0");
    AccountPreferences p = prefs();
    p.AccountNo = "kept";
    p.ARAccountNo = "DCHOAS11";
    EXPECT_EQ(p.Get_AR_Account_Name(), "Account DCHOAS11");
    EXPECT_EQ(p.ARAccountName, "Account DCHOAS11");
    EXPECT_EQ(p.AccountNo, "kept");
    // This number has no account in the chart, so the earlier name must not be returned again. The
    // call gives an empty name and sets the error text.
    p.ARAccountNo = "DCHOAS99";
    EXPECT_EQ(p.Get_AR_Account_Name(), "");
    EXPECT_EQ(p.ErrDesc(), "Invalid Account");
}

AMB_DATABASE_TEST_SUITE(AccountPreferencesTest);

// The first company a new database ships: its preference row carries no stamp and must still load.
class ShippedAccountPreferencesTest : public Testing::DatabaseTest {};

TEST_P(ShippedAccountPreferencesTest, TheFirstCompanysRowLoads) {
    AccountPreferences p;
    // The connection string is the sole setup: no row is inserted, so the test depends on the data
    // the database is created with, including a chart account for DCHOAS11001.
    p.ConnectionString = connectionString();
    ASSERT_TRUE(p.Get_Account_Preferences("DC", "HO")) << p.ErrDesc();
    EXPECT_EQ(p.ARAccountNo, "DCHOAS11001");
    EXPECT_FALSE(p.ARAccountName.empty());
}

AMB_DATABASE_TEST_SUITE(ShippedAccountPreferencesTest);

}  // namespace
