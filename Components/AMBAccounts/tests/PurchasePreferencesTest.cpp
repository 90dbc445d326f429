/*
 * Saves and loads purchase preferences on the test database and compares them property by
 * property. Two tables pair columns with members and drive the filling, the check of the raw row
 * and the check of the loaded object. The other tests start from a row holding only keys and
 * digits, to show what a load makes of columns nobody filled.
 */
#include "Components/AMBAccounts/PurchasePreferences.h"

#include <gtest/gtest.h>

#include "Components/AMBAccounts/tests/PreferenceRows.h"

namespace {

using AMBAccounts::PurchasePreferences;
using namespace PreferenceRows;
using P = PurchasePreferences;

// FillDistinct stores "V_" plus the column name in each member, so a property missing from this
// table is not tested.
const Mapping<P, std::string> accountColumns = {
    {"Inventory_Account_No", &P::InventoryAccountNo},   {"Discount_Account_No", &P::DiscountAccountNo},
    {"Cash_Purchase_Account_No", &P::CashPurchaseAccountNo}, {"Pur_Variance_Account_No", &P::PurVarianceAccountNo},
    {"FOC_Account_No", &P::FOCAccountNo},               {"Pur_Accrual_Account_No", &P::PurAccrualAccountNo},
};
const Mapping<P, bool> flagColumns = {
    {"Generate_Debit_Memo", &P::GenerateDebitMemo},
    {"Decrease_Stock", &P::DecreaseStock},
};

constexpr const char* table = "Default_Purchase_Preferences";

class PurchasePreferencesTest : public PreferenceTest<PurchasePreferences> {};

TEST_P(PurchasePreferencesTest, EveryStoredPropertyGoesToItsColumn) {
    PurchasePreferences written = saved();
    FillDistinct(written, accountColumns);
    // The second pass saves the same pair again, and Row fails on more than one row, so a repeated
    // save has to replace the first.
    for (size_t on = 0; on < flagColumns.size(); ++on) {
        SetOneFlag(written, flagColumns, on);
        ASSERT_TRUE(written.Save_Purchase_Preferences()) << written.ErrDesc();
        // The raw row is read as well, because a save and a load that swapped the same two columns
        // would still agree with each other.
        const Db::Recordset row = Row(db(), table, "DC", "HO");
        ExpectStored(row, written, accountColumns);
        ExpectStored(row, written, flagColumns);

        PurchasePreferences loaded = prefs();
        ASSERT_TRUE(loaded.Get_Purchase_Preferences("DC", "HO")) << loaded.ErrDesc();
        ExpectLoaded(loaded, written, accountColumns);
        ExpectLoaded(loaded, written, flagColumns);
    }
}

TEST_P(PurchasePreferencesTest, ANewBranchRowLoads) {
    AddNewBranchRow(db(), table, "Pur_Qty_Digits", "DC", "B1");
    PurchasePreferences loaded = prefs();
    // Lower-case keys must find the row, and the object then holds them as DC and B1.
    ASSERT_TRUE(loaded.Get_Purchase_Preferences("dc", "b1")) << loaded.ErrDesc();
    EXPECT_EQ(loaded.CompanyPrefix, "DC");
    EXPECT_EQ(loaded.BranchPrefix, "B1");
    EXPECT_EQ(loaded.InventoryAccountNo, "");
    EXPECT_TRUE(loaded.GenerateDebitMemo);  // a return charges the vendor, as the ledger expects
    EXPECT_EQ(loaded.LastUpdate, Text::DateTime::now().datePart());
}

TEST_P(PurchasePreferencesTest, ANullFlagIsLeftAsItWas) {
    AddNewBranchRow(db(), table, "Pur_Qty_Digits", "DC", "B1");
    db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = NULL, Decrease_Stock = NULL");
    PurchasePreferences loaded = prefs();
    // Starting one flag at true and leaving the other false shows that NULL sets neither value.
    loaded.GenerateDebitMemo = true;
    ASSERT_TRUE(loaded.Get_Purchase_Preferences("DC", "B1")) << loaded.ErrDesc();
    EXPECT_TRUE(loaded.GenerateDebitMemo);
    EXPECT_FALSE(loaded.DecreaseStock);
}

AMB_DATABASE_TEST_SUITE(PurchasePreferencesTest);

}  // namespace
