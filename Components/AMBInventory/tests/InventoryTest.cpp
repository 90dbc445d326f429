/*
 * Runs Inventory against a real database, once for each engine the suite is set up with. A test
 * seeds rows through the fixture, sets the public fields of an Inventory, calls one method, then
 * reads the results from the same object. The object reaches the database either by a connection
 * string or by a connection the test lends it. Failure shows as a false return, and ErrDesc()
 * carries a message only for some failures, so the tests check both.
 */
#include "Components/AMBInventory/Inventory.h"

#include <gtest/gtest.h>

#include <thread>

#include "Components/AMBInventory/tests/ItemFixture.h"
#include "Platform/Text/Convert.h"

namespace {

using AMBInventory::Inventory;

class InventoryTest : public ItemTesting::ItemFixture {
protected:
    Inventory lookup(const std::string& item = "DCPEN") {
        Inventory inv;
        inv.ADOConnectionString = connectionString();
        inv.ItemCode = item;
        return inv;
    }
};

TEST_P(InventoryTest, ItemAccountsComeInTheBranchAndEachCallAnswersForItsOwnItem) {
    setPreferences("DC", "B2");
    addItem("DCPEN", "Blue pen");
    // Accounts are stored with the head office prefix, and the lookup swaps in the branch:
    // DCHOAS1301 becomes DCB2AS1301. The bare DCHO becomes DCB2, which shows that a short account
    // still counts as set and does not fall back to the preferences.
    setItem("DCPEN", "Inventory_Account_No", "DCHOAS1301");
    setItem("DCPEN", "Sales_Account_No", "DCHOIN4101");
    setItem("DCPEN", "FOC_Account_No", "DCHO");
    addItem("DCINK", "Ink");

    Inventory inv;
    inv.AdoConnectionObject = &db();
    inv.CompanyPrefix = "DC";
    inv.BranchPrefix = "B2";
    // The blanks around the code must not keep the item from being found.
    inv.ItemCode = " DCPEN ";
    ASSERT_TRUE(inv.Get_Item_Account()) << inv.ErrDesc();
    EXPECT_EQ(inv.InventoryAccountNo(), "DCB2AS1301");
    EXPECT_EQ(inv.SalesAccountNo(), "DCB2IN4101");
    EXPECT_EQ(inv.FOCAccountNo(), "DCB2");
    EXPECT_EQ(inv.COGSAccountNo(), "DCB2-COGS");
    EXPECT_EQ(inv.PurFOCAccountNo(), "DCB2-PFOC");

    // The same object is reused on purpose: accounts left over from DCPEN would show up here. An
    // item without accounts and an item that does not exist both succeed with the accounts of the
    // branch preferences.
    for (const char* next : {"DCINK", "DCNONE"}) {
        inv.ItemCode = next;
        ASSERT_TRUE(inv.Get_Item_Account()) << inv.ErrDesc();
        EXPECT_EQ(inv.InventoryAccountNo(), "DCB2-INV") << next;
        EXPECT_EQ(inv.SalesAccountNo(), "DCB2-CRED") << next;
    }

    // A branch without preferences reads the head office's.
    setPreferences("DC", "HO");
    inv.BranchPrefix = "B7";
    ASSERT_TRUE(inv.Get_Item_Account()) << inv.ErrDesc();
    EXPECT_EQ(inv.CashSalesAccount, "DCHO-CASH");
    // An empty branch is refused, whereas a branch that merely lacks preferences is not.
    inv.BranchPrefix.clear();
    EXPECT_FALSE(inv.Get_Item_Account());
    EXPECT_EQ(inv.ErrDesc(), "Invalid Branch Prefix.");
}

TEST_P(InventoryTest, DefaultUnitIsTheItemsOwnElseEach) {
    setPreferences("DC", "HO");
    addItem("DCPEN", "Blue pen", 3);
    addUnit("DCPEN", {.code = 1, .name = "Each", .qty = 1, .isDefault = false});
    // The flag picks the default unit, not the lowest code or the first row.
    addUnit("DCPEN", {.code = 2, .name = "Box", .qty = 12, .isDefault = true});
    addItem("DCINK", "Ink");

    Inventory box = lookup();
    ASSERT_TRUE(box.Get_Default_Unit()) << box.ErrDesc();
    EXPECT_EQ(box.ItemDefaultUnitName, "Box");
    EXPECT_EQ(box.UnitCode, "2");
    // The base quantity is the number of pieces in the unit, 12 for a box, while ItemQuantity
    // counts units and is 1.
    EXPECT_DOUBLE_EQ(box.ItemBaseQuantity(), 12);
    EXPECT_DOUBLE_EQ(box.ItemQuantity, 1);
    EXPECT_EQ(box.INVLocationName, "Back store");
    EXPECT_EQ(box.ItemType(), 3);
    // The caller left BranchPrefix unset; the lookup fills it in along with the accounts.
    EXPECT_EQ(box.BranchPrefix, "HO");
    EXPECT_EQ(box.InventoryAccountNo(), "DCHO-INV");

    // Without unit rows the item still gets a usable unit: Each, code 1, one piece.
    Inventory each = lookup("DCINK");
    ASSERT_TRUE(each.Get_Default_Unit()) << each.ErrDesc();
    EXPECT_EQ(each.ItemDefaultUnitName, "Each");
    EXPECT_EQ(each.UnitCode, "1");
    EXPECT_DOUBLE_EQ(each.ItemBaseQuantity(), 1);
    EXPECT_EQ(each.INVLocationCode, 1);

    Inventory none = lookup("DCNONE");
    EXPECT_FALSE(none.Get_Default_Unit());
    // An unknown item gives no message, so callers have to test the return value. The item type
    // then holds nothing that converts to a number, and reading it throws.
    EXPECT_EQ(none.ErrDesc(), "");
    EXPECT_THROW(none.ItemType(), Text::ConversionError);
}

TEST_P(InventoryTest, ReorderWhenStockAndOrdersFallBelowTheLevel) {
    addItem("DCPEN", "Blue pen");
    setItem("DCPEN", "Stock_In_Hand", 5);
    setItem("DCPEN", "Purchase_Order_Qty", 3);
    setItem("DCPEN", "ReOrder_Qty", 20);
    // Stock and open purchase orders add up to 5 + 3 = 8. Level 9 is above that, giving status -1
    // and the reorder quantity 20; level 8 is only equal, so nothing is to be ordered.
    const struct {
        double level;
        double status;
    } cases[] = {{9, -1}, {8, 0}};
    for (const auto& k : cases) {
        setItem("DCPEN", "ReOrder_Level", k.level);
        Inventory inv = lookup();
        ASSERT_TRUE(inv.Get_Item_Reorder_Status()) << inv.ErrDesc();
        EXPECT_DOUBLE_EQ(inv.ItemReorderStatus(), k.status) << k.level;
        EXPECT_DOUBLE_EQ(inv.ItemReorderQty(), k.status < 0 ? 20 : 0) << k.level;
    }
    Inventory unknown = lookup("DCNONE");
    EXPECT_FALSE(unknown.Get_Item_Reorder_Status());
    EXPECT_EQ(unknown.ErrDesc(), "Invalid Item");
}

TEST_P(InventoryTest, AliasNamesAreUniqueInAnyLetterCase) {
    Inventory inv = lookup();
    inv.ItemAliasName = "Biro";
    ASSERT_TRUE(inv.Set_Item_Alias()) << inv.ErrDesc();
    Inventory other = lookup("DCINK");
    other.ItemAliasName = "BIRO";
    EXPECT_FALSE(other.Set_Item_Alias());
    EXPECT_EQ(other.ErrDesc(), "Alias Name Already Exists!");
    // The refused alias must leave the first spelling untouched.
    EXPECT_EQ(db().scalar("SELECT Item_Alias_Name FROM Item_Alias").toString(), "Biro");

    // The setter converts the text at once, so bad text throws there; zero converts but is refused
    // later by the delete.
    EXPECT_THROW(inv.setItemAliasID("one"), Text::ConversionError);
    inv.setItemAliasID("0");
    EXPECT_FALSE(inv.Delete_Item_Alias());
    EXPECT_EQ(inv.ErrDesc(), "Invalid Item Alias ID.");
    inv.setItemAliasID(db().scalar("SELECT Item_Alias_ID FROM Item_Alias").toString());
    EXPECT_TRUE(inv.Delete_Item_Alias()) << inv.ErrDesc();
    EXPECT_FALSE(inv.Delete_Item_Alias());
    EXPECT_EQ(inv.ErrDesc(), "Invalid Item Alias ID.");  // left from before
}

TEST_P(InventoryTest, OrderedQuantityRisesOnlyForIncrease) {
    addItem("DCPEN", "Blue pen");
    // The column starts as null and has to count as zero: 0 + 12 - 5 - 5 = 2. The lower-case
    // "increase" lowers the quantity too, because only the exact word "Increase" raises it.
    setItem("DCPEN", "Sales_Order_Qty", Db::Value());
    Inventory inv;
    inv.AdoConnectionObject = &db();
    inv.ItemCode = "DCPEN";
    inv.ItemQuantity = 12;
    ASSERT_TRUE(inv.Update_Item_OrderedQty("Increase")) << inv.ErrDesc();
    inv.ItemQuantity = 5;
    for (const char* lowering : {"Decrease", "increase"}) ASSERT_TRUE(inv.Update_Item_OrderedQty(lowering));
    EXPECT_DOUBLE_EQ(itemColumn("DCPEN", "Sales_Order_Qty").toDouble(), 2);
    inv.ItemCode = "DCNONE";
    EXPECT_FALSE(inv.Update_Item_OrderedQty("Increase"));
    EXPECT_EQ(inv.ErrDesc(), "");
}

TEST_P(InventoryTest, ConcurrentOrdersLoseNoQuantity) {
    if (engine() != Testing::Engine::PostgreSQL) GTEST_SKIP() << "SQLite lets one writer in at a time";
    addItem("DCPEN", "Blue pen");
    constexpr int kOrders = 20;
    auto post = [&] {
        // Each thread needs a connection of its own so that the two transactions can really
        // overlap.
        auto own = connect();
        for (int i = 0; i < kOrders; ++i) {
            Db::Transaction order(*own);
            Inventory inv;
            inv.AdoConnectionObject = own.get();
            inv.ItemCode = "DCPEN";
            inv.ItemQuantity = 1;
            // A failed assertion leaves only this lambda, so the other thread goes on and the
            // final total shows the shortfall.
            ASSERT_TRUE(inv.Update_Item_OrderedQty("Increase")) << inv.ErrDesc();
            order.commit();
        }
    };
    std::thread a(post), b(post);
    a.join();
    b.join();
    // If an update overwrote the other thread's addition, the total would fall below 2 * 20 = 40.
    EXPECT_DOUBLE_EQ(itemColumn("DCPEN", "Sales_Order_Qty").toDouble(), 2 * kOrders);
}

AMB_DATABASE_TEST_SUITE(InventoryTest);

}  // namespace
