/*
 * Saves and loads sales preferences on the test database, with column tables driving both the
 * values written and the comparisons. Beyond the round trip it fixes three rules: missing captions
 * are filled in on loading, a save overwrites flags that were never loaded, and a NULL flag makes
 * the load fail.
 */
#include "Components/AMBAccounts/SalesPreferences.h"

#include <gtest/gtest.h>

#include "Components/AMBAccounts/tests/PreferenceRows.h"

namespace {

using AMBAccounts::SalesPreferences;
using namespace PreferenceRows;
using P = SalesPreferences;

// Exch_Variance_Account_No is left out because a save does not store that property; the round-trip
// test checks it apart.
const Mapping<P, std::string> textColumns = {
    {"Cash_Sales_Account_No", &P::CashSalesAccountNo}, {"Credit_Sales_Account_No", &P::CreditSalesAccountNo},
    {"COG_Account_No", &P::COGAccountNo},              {"Sales_Disc_Account_No", &P::SalesDiscAccountNo},
    {"Sales_Return_Account_No", &P::SalesReturnAccountNo}, {"FOC_Account_No", &P::FOCAccountNo},
    {"TaxCodeCaption", &P::TaxCodeCaption},            {"TaxAuthorityCaption", &P::TaxAuthorityCaption},
    {"TaxRateCaption", &P::TaxRateCaption},            {"TaxAmountCaption", &P::TaxAmountCaption},
};
const Mapping<P, bool> flagColumns = {
    {"Cash_SO_Delivery_Flag", &P::CashSODeliveryFlag},     {"Cash_SO_Cash_Memo_Flag", &P::CashSOCashMemoFlag},
    {"Credit_SO_Delivery_Flag", &P::CreditSODeliveryFlag}, {"Credit_SO_Invoice_Flag", &P::CreditSOInvoiceFlag},
    {"Generate_Credit_Memo", &P::GenerateCreditMemo},      {"Reduce_Stocks", &P::ReduceStocks},
    {"IncludeSalesTax", &P::IncludeSalesTax},
};

constexpr const char* table = "Default_Sales_Preferences";

class SalesPreferencesTest : public PreferenceTest<SalesPreferences> {};

TEST_P(SalesPreferencesTest, EveryStoredPropertyGoesToItsColumn) {
    SalesPreferences written = saved();
    FillDistinct(written, textColumns);
    // A value is needed here, since an empty property could not show whether the save had skipped
    // it or written it.
    written.ExchVarianceAccountNo = "held only";
    for (size_t on = 0; on < flagColumns.size(); ++on) {
        // Seven flags take seven passes, each with one flag on, so a value landing in another
        // flag's column shows in both columns.
        SetOneFlag(written, flagColumns, on);
        ASSERT_TRUE(written.Save_Sales_Preferences()) << written.ErrDesc();
        const Db::Recordset row = Row(db(), table, "DC", "HO");
        ExpectStored(row, written, textColumns);
        ExpectStored(row, written, flagColumns);
        EXPECT_EQ(row["Exch_Variance_Account_No"].toString(), "");

        SalesPreferences loaded = prefs();
        ASSERT_TRUE(loaded.Get_Sales_Preferences("DC", "HO")) << loaded.ErrDesc();
        ExpectLoaded(loaded, written, textColumns);
        ExpectLoaded(loaded, written, flagColumns);
        // Stamp carries a time of day, so this also proves that the time survives, unlike the bare
        // date a new branch row loads with.
        EXPECT_EQ(loaded.LastUpdate, Stamp);
    }
}

TEST_P(SalesPreferencesTest, ANewBranchRowLoadsWithTheStandardCaptions) {
    // This insert names no caption column, so the four captions expected below come from the load.
    AddNewBranchRow(db(), table, "Sales_Qty_Digits", "DC", "B1");
    SalesPreferences loaded = prefs();
    ASSERT_TRUE(loaded.Get_Sales_Preferences("DC", "B1")) << loaded.ErrDesc();
    EXPECT_EQ(loaded.TaxCodeCaption, "Tax Code");
    EXPECT_EQ(loaded.TaxAuthorityCaption, "Tax Authority");
    EXPECT_EQ(loaded.TaxRateCaption, "Tax Rate");
    EXPECT_EQ(loaded.TaxAmountCaption, "Tax Amount");
    EXPECT_FALSE(loaded.IncludeSalesTax);
    EXPECT_FALSE(loaded.CashSODeliveryFlag);
    EXPECT_TRUE(loaded.GenerateCreditMemo);  // a return credits the customer, as the ledger expects
    EXPECT_EQ(loaded.CashSalesAccountNo, "");
    EXPECT_EQ(loaded.LastUpdate, Text::DateTime::now().datePart());
}

// The preference form must load before it saves: a save writes every flag it holds.
TEST_P(SalesPreferencesTest, ASaveWithoutALoadTurnsTheOrderFlagsOff) {
    AddNewBranchRow(db(), table, "Sales_Qty_Digits", "DC", "HO");
    // Both flags must be on in the row beforehand, otherwise the zeros read after the save would
    // prove nothing.
    db().execute("UPDATE Default_Sales_Preferences SET Cash_SO_Delivery_Flag = 1, Credit_SO_Invoice_Flag = 1");
    SalesPreferences written = saved();
    written.TaxCodeCaption = "VAT Code";
    ASSERT_TRUE(written.Save_Sales_Preferences()) << written.ErrDesc();
    const Db::Recordset row = Row(db(), table, "DC", "HO");
    EXPECT_EQ(row["Cash_SO_Delivery_Flag"].toInt(), 0);
    EXPECT_EQ(row["Credit_SO_Invoice_Flag"].toInt(), 0);
    // The standard captions are not supplied on saving: a caption left unset is stored empty, even
    // though another one was given.
    EXPECT_EQ(row["TaxRateCaption"].toString(), "");
}

TEST_P(SalesPreferencesTest, ANullFlagFailsTheLoad) {
    AddNewBranchRow(db(), table, "Sales_Qty_Digits", "DC", "HO");
    // The account number marks how far the load gets before it meets the NULL.
    db().execute("UPDATE Default_Sales_Preferences SET COG_Account_No = 'DCHOEX5', Reduce_Stocks = NULL");
    SalesPreferences loaded = prefs();
    EXPECT_FALSE(loaded.Get_Sales_Preferences("DC", "HO"));
    EXPECT_EQ(loaded.ErrDesc(), "Invalid use of Null");
    // A failed load does not restore the object: what was read before the bad flag stays in it, so
    // callers must go by the returned result. Purchase preferences differ here, as their load
    // skips a NULL flag and succeeds.
    EXPECT_EQ(loaded.COGAccountNo, "DCHOEX5");
}

AMB_DATABASE_TEST_SUITE(SalesPreferencesTest);

}  // namespace
