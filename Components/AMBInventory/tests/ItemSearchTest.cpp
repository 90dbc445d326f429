/*
 * Checks how a typed text leads to an item and which price the item then gets. SetUpCase() writes
 * items whose codes, names and barcodes overlap, and lookup() gives a fresh Inventory, because
 * results are left in the object's own fields and would otherwise carry over from one case to the
 * next. The last two tests turn to the vendor's own item data and to customer prices, where the
 * return value alone does not tell the whole outcome.
 */
#include <gtest/gtest.h>

#include "Components/AMBInventory/GetSellingPrice.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBInventory/tests/ItemFixture.h"

namespace {

using AMBInventory::CodeType;
using AMBInventory::Inventory;
using Text::DateTime;

class ItemSearchTest : public ItemTesting::ItemFixture {
protected:
    // Some texts fit more than one item, so only the order of the search decides between them. 555
    // is the barcode of the pen's box and also the end of the code DC555; 4711 is Ink's barcode,
    // the end of DC4711 and the name of DCNIB.
    void SetUpCase() override {
        addItem("DCPEN", "Blue pen");
        addUnit("DCPEN", {.code = 1, .name = "Each", .qty = 1, .isDefault = true, .barcode = "111", .cash = 2.5, .credit = 3});
        addUnit("DCPEN", {.code = 2, .name = "Box", .qty = 12, .isDefault = false, .barcode = "555", .cash = 28, .credit = 33});
        // The WHERE clause names no item, so this has to run while the pen has the only unit 1.
        // After Ink's bottle is added below, it would put the special price on that unit too.
        db().execute("UPDATE Item_Detail SET SPL_Price_Flag = 1, SPL_Price = 2, SPL_Price_Start_Date = ?,"
                     " SPL_Price_End_Date = ?, Min_Negotiation_Price = 1.5 WHERE Unit_Code = 1",
                     {DateTime::fromDate(2026, 3, 1), DateTime::fromDate(2026, 3, 10)});
        addItem("DC555", "Eraser");
        addItem("DC4711", "Stapler");
        addItem("DCINK", "Ink");
        addItem("DCNIB", "4711");  // a name that is another item's barcode
        addUnit("DCINK", {.code = 1, .name = "Bottle", .qty = 1, .isDefault = false, .barcode = "4711", .cash = 6, .credit = 7});
        db().execute("INSERT INTO Item_Alias (Item_Alias_Name, Item_Code) VALUES ('Quill', 'DCPEN')");
    }
    Inventory lookup() {
        Inventory inv;
        inv.ADOConnectionString = connectionString();
        inv.AdoConnectionObject = &db();
        return inv;
    }
};

// The whole text is tried as a code first; after that the first two characters are left out and
// the rest is tried as barcode, name and alias. "DC4711" therefore stops at the code, while
// "XX4711" fits no code and finds Ink by its barcode before the item named 4711 is considered.
// Letter case makes no difference, as "dcpen" and "DCquill" show.
TEST_P(ItemSearchTest, FindsByCodeThenBarcodeThenNameThenAlias) {
    const struct {
        const char* typed;
        const char* item;
        bool byBarcode;
        bool byAlias;
        const char* unit;
    } cases[] = {
        {"dcpen", "DCPEN", false, false, "Each"},       {"DC555", "DC555", false, false, ""},
        {"DC4711", "DC4711", false, false, ""},         {"DC111", "DCPEN", true, false, "Each"},
        {"DCSTAPLER", "DC4711", false, false, ""},      {"DCquill", "DCPEN", false, true, "Each"},
        {"XX4711", "DCINK", true, false, "Bottle"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        Inventory inv = lookup();
        ASSERT_TRUE(inv.Get_Item_Details(k.typed)) << inv.ErrDesc();
        EXPECT_EQ(inv.ItemCode, k.item);
        EXPECT_EQ(inv.BarCodeFlag(), k.byBarcode);
        EXPECT_EQ(inv.AliasFlag(), k.byAlias);
        // A barcode match reports the unit that carries the barcode, so Ink gives "Bottle"
        // although that is not its default unit. An item without units leaves the name empty.
        EXPECT_EQ(inv.ItemDefaultUnitName, k.unit);
    }
    Inventory none = lookup();
    EXPECT_FALSE(none.Get_Item_Details("DCnothing"));
    EXPECT_EQ(none.ErrDesc(), "Invalid Item");
}

// The special price of 2 holds from 1 to 10 March, and only the day counts: 17:00 on the 10th is
// still inside. Outside the window, "cash" in any letter case gives 2.5, while "Credit" or an
// empty type gives 3. An unset date counts as outside.
TEST_P(ItemSearchTest, PriceOfTheDayTakesTheSpecialPriceInsideItsWholeWindow) {
    const struct {
        DateTime date;
        const char* type;
        double price;
    } cases[] = {
        {DateTime::fromDateTime(2026, 3, 10, 17, 0, 0), "", 2},  // the window's last day
        {DateTime::fromDate(2026, 2, 28), "", 3},                // the day before it starts
        {DateTime::fromDate(2026, 2, 28), "cash", 2.5},
        {DateTime::fromDate(2026, 2, 28), "CASH", 2.5},
        {DateTime::fromDate(2026, 3, 5), "Cash", 2},             // a special price in force, for cash too
        {DateTime(), "Credit", 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.type) + " " + k.date.toIso());
        // Each case goes through both lookups, by unit name and by search text, since the two must
        // agree on the price.
        Inventory byUnit = lookup();
        ASSERT_TRUE(byUnit.Get_Unit_Details("DCPEN", "Each", k.type, k.date)) << byUnit.ErrDesc();
        EXPECT_DOUBLE_EQ(byUnit.ItemDefaultUnitPrice, k.price);
        // The negotiable price is the same 1.5 in each case, inside the special window or out of
        // it.
        EXPECT_DOUBLE_EQ(byUnit.NegotiablePrice(), 1.5);
        Inventory bySearch = lookup();
        ASSERT_TRUE(bySearch.Get_Item_Details("DC111", k.type, k.date)) << bySearch.ErrDesc();
        EXPECT_DOUBLE_EQ(bySearch.ItemDefaultUnitPrice, k.price);
    }
    Inventory noUnit = lookup();
    EXPECT_FALSE(noUnit.Get_Unit_Details("DCPEN", "Crate"));
    EXPECT_EQ(noUnit.ErrDesc(), "Invalid Unit");
}

// Here the key comes without a company prefix and the caller says what kind it is. The key ignores
// letter case but the price type does not: "CASH" gets the credit price 3, where the search above
// gives 2.5. Barcode 555 gives the box's 28 rather than the default unit's price.
TEST_P(ItemSearchTest, GetItemDetailsTakesTheCashPriceOnlyForExactCash) {
    const struct {
        CodeType kind;
        const char* key;
        const char* type;
        double price;
    } cases[] = {
        {CodeType::ItemID, "dcpen", "Cash", 2.5}, {CodeType::ItemID, "DCPEN", "CASH", 3},
        {CodeType::Barcode1, "555", "Cash", 28},  {CodeType::AliasName, "QUILL", "", 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.key);
        Inventory inv = lookup();
        ASSERT_TRUE(inv.GetItemDetails(k.key, k.kind, k.type)) << inv.ErrDesc();
        EXPECT_EQ(inv.ItemCode, "DCPEN");
        EXPECT_EQ(inv.ItemName, "Blue pen");
        EXPECT_EQ(inv.ItemAliasName, "Quill");
        EXPECT_DOUBLE_EQ(inv.ItemDefaultUnitPrice, k.price);
    }
    // A key that is not found still returns True and leaves the fields as they were, so a caller
    // cannot recognise a miss by the return value.
    Inventory none = lookup();
    none.ItemCode = "mine";
    EXPECT_TRUE(none.GetItemDetails("nothing", CodeType::Barcode1));
    EXPECT_EQ(none.ItemCode, "mine");
}

TEST_P(ItemSearchTest, VendorItemNeedsExactlyOneRowWithItsVendorAndItem) {
    db().execute("INSERT INTO Vendor_Master (Vendor_Code, Vendor_Name) VALUES ('DCV001', ' Harbour ')");
    // DCGONE has a vendor row but no row in Item_Master, so the lookup for it fails although the
    // vendor lists it. The blanks around the stored texts are there to be trimmed.
    db().execute("INSERT INTO Vendor_Items (Vendor_Code, Item_Code, Vendor_Item_Code, Vendor_Item_Description)"
                 " VALUES ('DCV001', 'DCPEN', ' HB-7 ', 'Pen, blue'), ('DCV001', 'DCGONE', 'X', 'Gone')");
    Inventory inv = lookup();
    inv.VendorCode = "DCV001";
    inv.ItemCode = "DCPEN";
    inv.LastPurchasePrice = 9;
    ASSERT_TRUE(inv.Get_Vendor_Item()) << inv.ErrDesc();
    EXPECT_EQ(inv.VendorName, "Harbour");
    EXPECT_EQ(inv.VendorItemCode, "HB-7");
    // The vendor row has no last price, and the 9 set beforehand is replaced by 0 instead of being
    // kept.
    EXPECT_DOUBLE_EQ(inv.LastPurchasePrice, 0);
    inv.ItemCode = "DCGONE";
    EXPECT_FALSE(inv.Get_Vendor_Item());
    // This failure carries no message; the False is the only sign of it.
    EXPECT_EQ(inv.ErrDesc(), "");
}

TEST_P(ItemSearchTest, CustomerPriceIsFoundOnlyForItsCustomerItemAndUnit) {
    db().execute("INSERT INTO Customer_Price_List (Customer_Code, Item_Code, Unit_Code, Selling_Price)"
                 " VALUES ('DCC001', 'DCPEN', 2, 30)");
    db().execute("INSERT INTO Customer_Master (Customer_Code, Customer_Discount) VALUES ('DCC001', 2.5), ('DCC002', NULL)");
    AMBInventory::GetSellingPrice price;
    price.ConnectionString = connectionString();
    const DateTime day = DateTime::fromDate(2026, 3, 5);
    ASSERT_TRUE(price.Get_Selling_Price("DCC001", "DCPEN", 2, day, "Cash")) << price.ErrDesc();
    EXPECT_TRUE(price.PriceFound());
    EXPECT_DOUBLE_EQ(price.SellingPrice, 30);
    // Each pair misses the stored row in one respect: the first by its unit, the second by its
    // customer.
    for (const auto& [customer, unit] : {std::pair{"DCC001", 1.0}, std::pair{"XXC001", 2.0}}) {
        ASSERT_TRUE(price.Get_Selling_Price(customer, "DCPEN", unit, day, "Cash")) << price.ErrDesc();
        // The call returns True even without a match and leaves the earlier 30 in SellingPrice, so
        // a caller has to look at PriceFound() before using the price.
        EXPECT_FALSE(price.PriceFound());
        EXPECT_DOUBLE_EQ(price.SellingPrice, 30);  // the earlier lookup's
    }
    AMBInventory::GetSellingPrice empty;
    // With no connection string set, that is the refusal given, although the other arguments are
    // empty too.
    EXPECT_FALSE(empty.Get_Selling_Price("", "", 0, day, ""));
    EXPECT_EQ(empty.ErrDesc(), "Invalid Connection string Property.");
    EXPECT_DOUBLE_EQ(price.Get_Customer_Discount("DCC001"), 2.5);
    // A discount of NULL and an unknown customer both come back as 0.
    EXPECT_DOUBLE_EQ(price.Get_Customer_Discount("DCC002"), 0);
    EXPECT_DOUBLE_EQ(price.Get_Customer_Discount("DCC404"), 0);
}

AMB_DATABASE_TEST_SUITE(ItemSearchTest);

}  // namespace
