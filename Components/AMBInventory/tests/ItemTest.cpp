/*
 * Checks the item card: what it refuses, which accounts it fills in by itself, and what an update
 * may overwrite. card() builds an Item with enough filled in to be saved and gives it a connection
 * string instead of the fixture's connection, while the fixture reads the stored row to verify the
 * result. Several tests depend on that separation, with a second user or a posting changing the
 * table while a card is held. The first test needs no database and covers the rewriting of account
 * numbers that loading a card relies on.
 */
#include "Components/AMBInventory/Item.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "Components/AMBInventory/BranchAccounts.h"
#include "Components/AMBInventory/tests/ItemFixture.h"

namespace {

using AMBInventory::Item;

// The third and fourth characters of an account are its branch. For reader B2, "DCHO11101" is cut
// into "DC" and "11101" and joined again as "DCB211101"; an empty branch leaves just the two
// parts. An account of three characters, "DCH", still gets the whole branch: "DCB2".
TEST(BranchForm, PutsTheReadersBranchIntoAStoredAccount) {
    struct Case {
        const char* stored;
        const char* branch;
        const char* expected;
    };
    const Case cases[] = {
        {"DCHO11101", "B2", "DCB211101"}, {"DCHO11101", "", "DC11101"}, {"DCHO", "B2", "DCB2"},
        {"DCH", "B2", "DCB2"},            {"DCHOX", "HO", "DCHOX"},
    };
    for (const Case& k : cases) EXPECT_EQ(AMBInventory::BranchForm(k.stored, k.branch), k.expected) << k.stored;
}

class ItemTest : public ItemTesting::ItemFixture {
protected:
    Item card(const std::string& code = "DCPEN") {
        Item item;
        item.ADOConnectionString = connectionString();
        item.setCompanyPrefix("DC");
        item.setItemCode(code);
        item.ItemName = "Blue pen";
        // The type is held as text, so "0" is a valid type and only an empty one is refused.
        item.ItemType = "0";
        item.CostingType = "FIFO";
        item.LastUpdate = Text::DateTime::fromDateTime(2026, 5, 4, 9, 30, 0);
        return item;
    }
    int64_t items() { return db().scalar("SELECT COUNT(*) FROM Item_Master").toInt64(); }
};

TEST_P(ItemTest, ValidationRefusesInItsOrderBeforeAnyDatabaseAccess) {
    struct Case {
        const char* name;
        std::function<void(Item&)> change;
        const char* refusal;
    };
    // The first two cases spoil two fields at once, so the message shows which check comes first:
    // code, then name, then type.
    const Case cases[] = {
        {"code and name", [](Item& i) { i.setItemCode("  "); i.ItemName.clear(); }, "Invalid Item Code"},
        {"name and type", [](Item& i) { i.ItemName.clear(); i.ItemType.clear(); }, "Invalid Item Name "},
        {"type", [](Item& i) { i.ItemType.clear(); }, "Invalid  Item Type"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (bool update : {false, true}) {
            Item item = card();
            // With no connection string, an attempt to connect would bring up a different message,
            // so getting the field's own refusal shows that the checks run first.
            item.ADOConnectionString.clear();
            k.change(item);
            EXPECT_FALSE(update ? item.Update_Item() : item.Create_Item());
            // The whole text is compared, including the blank after "Name" and the two before
            // "Item Type".
            EXPECT_EQ(item.ErrDesc(), k.refusal);
        }
    }
    EXPECT_EQ(items(), 0);
}

TEST_P(ItemTest, CreateFillsAccountsFromTheBranchElseHeadOfficeAndRefusesACodeInUse) {
    setPreferences("DC", "HO");
    setPreferences("DC", "B1");
    Item head = card();
    head.setBranchPrefix("B9");  // no preferences of its own
    ASSERT_TRUE(head.Create_Item()) << head.ErrDesc();
    EXPECT_EQ(itemColumn("DCPEN", "Inventory_Account_No").toString(), "DCHO-INV");
    // The item's sales account is taken from the credit sales preference, not from the cash one.
    EXPECT_EQ(itemColumn("DCPEN", "Sales_Account_No").toString(), "DCHO-CRED");
    // A category that was not given is stored as NULL by a create.
    EXPECT_TRUE(itemColumn("DCPEN", "Category_Code").isNull());
    EXPECT_TRUE(itemColumn("DCPEN", "Category_Name").isNull());
    EXPECT_DOUBLE_EQ(itemColumn("DCPEN", "base_Qty").toDouble(), 1);
    EXPECT_EQ(itemColumn("DCPEN", "Item_Type").toInt(), 0);

    Item again = card();
    again.setBranchPrefix(" B1 ");
    // An account already set on the card stays, even though branch B1 has one to offer; only the
    // empty ones are filled.
    again.InventoryAccountNo = "DCHO-OWN";
    EXPECT_FALSE(again.Create_Item());
    EXPECT_EQ(again.ErrDesc(), "Item Code Already Exists");
    // The accounts and the "N/A" category are on the card although the create was refused, so they
    // are filled in before the code is found to be in use. The padded " B1 " was trimmed to find
    // the branch.
    EXPECT_EQ(again.COGSAccountNo, "DCB1-COGS");
    EXPECT_EQ(again.PurchaseDiscountAccountNo, "DCB1-DSC");
    EXPECT_EQ(again.InventoryAccountNo, "DCHO-OWN");
    EXPECT_EQ(again.CategoryName, "N/A");
    EXPECT_EQ(items(), 1);
}

// Which thread wins is left open. The test asks only that the two results differ, that the loser
// has the message for a code in use, and that one row exists. Each thread has its own Item and its
// own array element, and the results are read after both joins, so the threads share nothing but
// the table.
TEST_P(ItemTest, TwoUsersCreatingOneCodeGiveOneRowAndOneRefusal) {
    Item first = card(), second = card();
    bool created[2] = {};
    std::thread a([&] { created[0] = first.Create_Item(); });
    std::thread b([&] { created[1] = second.Create_Item(); });
    a.join();
    b.join();
    EXPECT_NE(created[0], created[1]) << first.ErrDesc() << " / " << second.ErrDesc();
    EXPECT_EQ((created[0] ? second : first).ErrDesc(), "Item Code Already Exists");
    EXPECT_EQ(items(), 1);
}

// Figures that postings also change, such as costs and order quantities, are written only where
// the card's value differs from the one it loaded. Average cost was not touched on the card, so
// the posted 4.5 stays; the purchase order quantity was set to 2, which replaces the posted 7.
TEST_P(ItemTest, UpdateKeepsWhatTheCardDidNotChangeAndPostingsMadeSinceTheLoad) {
    Item created = card();
    created.CostingType = "AVEG";
    created.VendorCode = "DCV001";
    ASSERT_TRUE(created.Create_Item()) << created.ErrDesc();

    Item edit = card();
    ASSERT_TRUE(edit.Get_Item()) << edit.ErrDesc();
    // A goods receipt and a sales order post on another connection while the card is open.
    connect()->execute("UPDATE Item_Master SET Average_Cost = 4.5, Landed_Cost = 4, Purchase_Order_Qty = 7,"
                       " Sales_Order_Qty = 3 WHERE Item_Code = 'DCPEN'");
    edit.ItemName = "Red pen";
    // A blank costing type and an empty vendor code mean "keep what is stored", not "clear it".
    edit.CostingType = " ";
    edit.VendorCode.clear();
    edit.ReOrderLevel = 12;
    edit.PurchaseOrderQty = 2;  // changed on the card: written
    ASSERT_TRUE(edit.Update_Item()) << edit.ErrDesc();
    EXPECT_EQ(itemColumn("DCPEN", "Item_Name").toString(), "Red pen");
    EXPECT_EQ(itemColumn("DCPEN", "Costing_Type").toString(), "AVEG");
    EXPECT_EQ(itemColumn("DCPEN", "Vendor_Code").toString(), "DCV001");
    // The create stored NULL here; the update writes the card's "N/A" in its place.
    EXPECT_EQ(itemColumn("DCPEN", "Category_Name").toString(), "N/A");
    EXPECT_DOUBLE_EQ(itemColumn("DCPEN", "ReOrder_Level").toDouble(), 12);
    EXPECT_DOUBLE_EQ(itemColumn("DCPEN", "Average_Cost").toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(itemColumn("DCPEN", "Landed_Cost").toDouble(), 4);
    EXPECT_DOUBLE_EQ(itemColumn("DCPEN", "Sales_Order_Qty").toDouble(), 3);
    EXPECT_DOUBLE_EQ(itemColumn("DCPEN", "Purchase_Order_Qty").toDouble(), 2);

    Item unloaded = card();  // never loaded: writes none of the kept figures
    ASSERT_TRUE(unloaded.Update_Item()) << unloaded.ErrDesc();
    EXPECT_DOUBLE_EQ(itemColumn("DCPEN", "Average_Cost").toDouble(), 4.5);

    Item missing = card("DCNONE");
    EXPECT_FALSE(missing.Update_Item());
    EXPECT_EQ(missing.ErrDesc(), "Item Code Does Not Exists");
}

TEST_P(ItemTest, GetItemHandsOutAccountsInTheReadersBranchAndLeavesNullsAlone) {
    addItem("DCPEN", "Blue pen", 3, " LIFO ");
    setItem("DCPEN", "Sales_Account_No", "DCHOIN4101");
    setItem("DCPEN", "Inventory_Account_No", "DCHO");
    // A NULL column leaves the card's field alone, so the 9 set before loading survives, as does
    // the text in COGSAccountNo.
    setItem("DCPEN", "ReOrder_Level", Db::Value());
    Item item;
    item.ADOConnectionString = connectionString();
    item.setItemCode(" DCPEN ");
    item.setBranchPrefix("B2");
    item.ReOrderLevel = 9;
    item.COGSAccountNo = "kept";
    ASSERT_TRUE(item.Get_Item()) << item.ErrDesc();
    EXPECT_EQ(item.SalesAccountNo, "DCB2IN4101");
    // A stored account of only four characters is all company and branch, so for reader B2 nothing
    // follows the prefix.
    EXPECT_EQ(item.InventoryAccountNo, "DCB2");
    EXPECT_EQ(item.COGSAccountNo, "kept");
    EXPECT_DOUBLE_EQ(item.ReOrderLevel, 9);
    EXPECT_EQ(item.ItemType, "3");
    EXPECT_EQ(item.CostingType, "LIFO");

    Item unknown;
    unknown.ADOConnectionString = connectionString();
    unknown.setItemCode("DCNONE");
    unknown.ItemName = "as it was";
    EXPECT_FALSE(unknown.Get_Item());
    EXPECT_EQ(unknown.ErrDesc(), "Invalid Item Code");
    // A failed load leaves the fields as they were.
    EXPECT_EQ(unknown.ItemName, "as it was");
    unknown.ADOConnectionString.clear();
    EXPECT_FALSE(unknown.Get_Item());
    EXPECT_EQ(unknown.ErrDesc(), "Invalid Connection string Property.");
}

AMB_DATABASE_TEST_SUITE(ItemTest);

}  // namespace
