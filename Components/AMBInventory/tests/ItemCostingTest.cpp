/*
 * Checks how Item works out costs from purchase batches or the stored average cost. One test asks
 * for a single unit price under each costing type, the other for the unit list with a cost per
 * unit. Both build on the batches and the average that SetUpCase stores for one item.
 */
#include <gtest/gtest.h>

#include "Components/AMBInventory/Item.h"
#include "Components/AMBInventory/tests/ItemFixture.h"

namespace {

using AMBInventory::Item;
using Text::DateTime;

class ItemCostingTest : public ItemTesting::ItemFixture {
protected:
    void SetUpCase() override {
        addItem("DCPEN", "Blue pen");
        // The average differs from both batch costs, 50 / 10 = 5 and 70 / 10 = 7, so a result
        // tells which source was used.
        setItem("DCPEN", "Average_Cost", 2.5);
        // Two batches of 10: the older one cost 50, the newer 70.
        addBatch(DateTime::fromDate(2026, 3, 5), 70, 0);
        // The older batch is inserted last, so first-in costing must go by date and not by
        // insertion order.
        addBatch(DateTime::fromDate(2026, 3, 1), 50, 5);
    }
    // The amount is for the whole batch of 10 pieces, not for one piece.
    void addBatch(const DateTime& date, double amount, double sold) {
        db().execute("INSERT INTO Purchase_Log (Item_Code, Purchase_Log_Date, Total_Purchase_Qty, Sold_Qty,"
                     " Purchase_Item_Amount) VALUES ('DCPEN', ?, 10, ?, ?)",
                     {date, sold, amount});
    }
    Item item(const std::string& costing, const std::string& type = "0") {
        Item i;
        i.ADOConnectionString = connectionString();
        i.setItemCode("DCPEN");
        i.CostingType = costing;
        i.ItemType = type;
        return i;
    }
};

TEST_P(ItemCostingTest, UnitCostFollowsTheCostingType) {
    // Type 2 and the lower-case costing succeed but leave the price alone. A blank costing fails
    // even for type 2, so costing is checked ahead of the type.
    const struct {
        const char* name;
        const char* costing;
        const char* type;
        bool firstSoldOut;
        bool result;
        double cost;
    } cases[] = {
        {"FIFO, first half sold", "FIFO", "0", false, true, 5},
        {"FIFO, first sold out", "FIFO", "0", true, true, 7},
        {"LIFO", "LIFO", "3", false, true, 7},
        {"moving average", "AVEG", "0", false, true, 2.5},
        {"service item", "FIFO", "2", false, true, -1},
        {"lower-case costing", "fifo", "0", false, true, -1},
        {"no costing", " ", "2", false, false, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The amount 50 identifies the older batch. Selling 10 of its 10 pieces moves first-in
        // costing on to the next batch, from 5 to 7; every round sets the value again, so no case
        // depends on the one before.
        db().execute("UPDATE Purchase_Log SET Sold_Qty = ? WHERE Purchase_Item_Amount = 50", {k.firstSoldOut ? 10 : 5});
        Item i = item(k.costing, k.type);
        // No case can compute -1, so finding it afterwards proves that the call did not write a
        // price.
        i.UnitPrice = -1;
        EXPECT_EQ(i.Get_Unit_Price(), k.result);
        EXPECT_DOUBLE_EQ(i.UnitPrice, k.cost);
        if (!k.result) {
            EXPECT_EQ(i.ErrDesc(), "Invalid Costing TYpe");
        }
    }
}

TEST_P(ItemCostingTest, UnitListCarriesEachUnitsCost) {
    setItem("DCPEN", "Costing_Type", "AVEG");
    addUnit("DCPEN", {.code = 1, .name = "Each", .qty = 1, .isDefault = true, .cash = 4});
    addUnit("DCPEN", {.code = 2, .name = "Box", .qty = 12, .isDefault = false, .barcode = "555", .cash = 45});
    Item all = item("");
    ASSERT_TRUE(all.Get_Unit_Details()) << all.ErrDesc();
    ASSERT_EQ(all.itemDetails().Count(), 2);
    EXPECT_DOUBLE_EQ(all.itemDetails().Item(1)->UnitPrice, 2.5);
    // The cost is per unit: 2.5 for a piece times 12 pieces gives 30. The sale price is the box's
    // own 45, not 12 times the 4 of a single piece.
    EXPECT_DOUBLE_EQ(all.itemDetails().Item(2)->UnitPrice, 30);
    EXPECT_DOUBLE_EQ(all.itemDetails().Item(2)->CashSalePrice, 45);
    EXPECT_EQ(all.itemDetails().Item(2)->Barcode, "555");

    Item onlyDefault = item("");
    ASSERT_TRUE(onlyDefault.Get_Unit_Details(true)) << onlyDefault.ErrDesc();
    EXPECT_EQ(onlyDefault.itemDetails().Count(), 1);
    // With no unit flagged, asking for the default alone finds nothing and fails, even though the
    // item and its units exist.
    db().execute("UPDATE Item_Detail SET Default_Unit_Flag = 0");
    Item noDefault = item("");
    EXPECT_FALSE(noDefault.Get_Unit_Details(true));
    EXPECT_EQ(noDefault.ErrDesc(), "Invalid Item Code !");
}

AMB_DATABASE_TEST_SUITE(ItemCostingTest);

}  // namespace
