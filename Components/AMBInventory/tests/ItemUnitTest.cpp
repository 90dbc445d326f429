/*
 * Checks the list that holds an item's units in memory and the class that stores one unit as a
 * row. The list is tested without a database. For the stored rows, unit() builds one that can be
 * saved, the test calls create, read or update on it, and row() fetches what the table then holds.
 * Refused calls must leave the table unchanged, so the count and the name are read again at the
 * end.
 */
#include "Components/AMBInventory/ItemUnit.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Components/AMBInventory/ItemDetail.h"
#include "Components/AMBInventory/tests/ItemFixture.h"

namespace {

using AMBInventory::ItemDetails;
using AMBInventory::ItemUnit;

// Entries are found by position, counted from 1, or by the optional key given last to Add().
TEST(ItemDetails, KeepsOrderKeysAndTheSpecialPriceOnlyWhenFlagged) {
    ItemDetails units;
    const Text::DateTime day = Text::DateTime::fromDate(2026, 3, 1);
    units.Add("DCPEN", 1, "Each", 2.5, 1, true, 3, 3.5, 2, false, 9, "111", day, day);
    units.Add("DCPEN", 2, "Box", 30, 12, false, 33, 36, 25, true, 30, "", day, day, "box");
    ASSERT_EQ(units.Count(), 2);
    EXPECT_EQ(units.Item(1)->UnitName, "Each");
    // The 9 and the dates handed in for "Each" are dropped, because its special price flag is
    // false; "Box" has the flag set and keeps its 30.
    EXPECT_DOUBLE_EQ(units.Item(1)->SplPrice, 0);
    EXPECT_TRUE(units.Item(1)->SplPriceEndDate.isZero());
    EXPECT_DOUBLE_EQ(units.Item("box")->SplPrice, 30);
    EXPECT_EQ(units.Item("box")->SplPriceStardDate, day);
    // A key can be used once. The refused entry is not added either, since position 3 is still out
    // of range on the next line.
    EXPECT_THROW(units.Add("DCPEN", 3, "Crate", 0, 48, false, 0, 0, 0, false, 0, "", {}, {}, "box"), std::invalid_argument);
    EXPECT_THROW(units.Item(3), std::out_of_range);
    // "Each" was added without a key, and a unit's name does not serve as one.
    EXPECT_THROW(units.Item("each"), std::out_of_range);
    const auto kept = units.Item(1);
    units.Remove(1);
    EXPECT_EQ(units.Count(), 1);
    EXPECT_EQ(kept->UnitName, "Each");  // a caller's entry outlives its removal
    // Removing the first entry leaves the key of the other one working.
    units.Remove("box");
    EXPECT_EQ(units.begin(), units.end());
}

class ItemUnitTest : public ItemTesting::ItemFixture {
protected:
    ItemUnit unit(int code = 2, const std::string& name = "Box") {
        ItemUnit u;
        u.AdoConnectionObject = &db();
        u.ItemCode = "DCPEN";
        u.UnitCode = code;
        u.UnitName = name;
        u.UnitQty = 12;
        u.CashSalesPrice = 30;
        u.INVLocationCode = 1;
        u.INVLocationName = "Location1";
        return u;
    }
    Db::Recordset row(int code) {
        return db().query("SELECT * FROM Item_Detail WHERE Item_Code = 'DCPEN' AND Unit_Code = ?", {code});
    }
};

TEST_P(ItemUnitTest, CreateReadAndUpdateKeepAStoredBarcodeWhenGivenNone) {
    ItemUnit box = unit();
    box.SplPriceFlag = true;
    box.SPLPriceStartDate = Text::DateTime::fromDate(2026, 3, 1);
    ASSERT_TRUE(box.Create_ItemDetail()) << box.ErrDesc();
    EXPECT_TRUE(row(2)["Barcode"].isNull());

    ItemUnit read;
    read.AdoConnectionObject = &db();
    read.ItemCode = "DCPEN";
    read.UnitCode = 2;
    read.Barcode = "as it was";
    ASSERT_TRUE(read.Get_ItemDetail()) << read.ErrDesc();
    // The empty barcode was stored as NULL, and reading a NULL leaves the field as it was.
    EXPECT_EQ(read.Barcode, "as it was");
    EXPECT_EQ(read.UnitName, "Box");
    EXPECT_DOUBLE_EQ(read.UnitQty, 12);
    EXPECT_TRUE(read.SplPriceFlag);
    EXPECT_EQ(read.SPLPriceStartDate, Text::DateTime::fromDate(2026, 3, 1));

    box.Barcode = "4711";
    ASSERT_TRUE(box.Update_ItemDetail()) << box.ErrDesc();
    // Empty texts are treated differently on update: an empty barcode keeps the stored 4711, while
    // an empty location name overwrites the old one.
    box.Barcode.clear();
    box.INVLocationName.clear();
    box.CashSalesPrice = 31;
    ASSERT_TRUE(box.Update_ItemDetail()) << box.ErrDesc();
    EXPECT_EQ(row(2)["Barcode"].toString(), "4711");
    EXPECT_EQ(row(2)["INV_Location_Name"].toString(), "");
    EXPECT_DOUBLE_EQ(row(2)["Cash_Sales_Price"].toDouble(), 31);
}

TEST_P(ItemUnitTest, RefusesWhatWouldLeaveAnItemsUnitsAmbiguous) {
    ASSERT_TRUE(unit(1, "Each").Create_ItemDetail());
    struct Case {
        const char* name;
        ItemUnit u;
        bool update;
        const char* refusal;
    };
    // Each unit is spoiled in one way only. The unnamed one uses code 1, whose row exists, so its
    // refusal can only come from the missing name.
    ItemUnit noItem = unit(3, "Crate"), noName = unit(3, ""), twice = unit(1, "Each again"), unnamed = unit(1, ""),
             missing = unit(7, "Pallet"), secondDefault = unit(3, "Crate"), emptyRead = unit();
    noItem.ItemCode.clear();
    secondDefault.DefaultUnitFlag = true;
    // Makes unit 1 the default, so that a second default has something to clash with. The count of
    // 1 confirms that the row created above is the only one, and that another connection sees it.
    ASSERT_TRUE(connect()->execute("UPDATE Item_Detail SET Default_Unit_Flag = 1") == 1);
    Case cases[] = {
        {"no item code", noItem, false, "Invalid Item Code."},
        {"no unit name", noName, false, "Invalid Unit Name."},
        {"the unit again", twice, false, "This Unit Already Exists for the Item"},
        {"a second default", secondDefault, false, "The Item Already Has a Default Unit"},
        {"update without a name", unnamed, true, "Invalid Unit Name."},
        {"update of no row", missing, true, "Invalid Item"},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(k.update ? k.u.Update_ItemDetail() : k.u.Create_ItemDetail());
        EXPECT_EQ(k.u.ErrDesc(), k.refusal);
    }
    emptyRead.ItemCode.clear();
    EXPECT_FALSE(emptyRead.Get_ItemDetail());
    // The read's message ends in a blank, unlike the one that create gives for the same fault.
    EXPECT_EQ(emptyRead.ErrDesc(), "Invalid Item Code. ");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Item_Detail").toInt(), 1);
    // The name is still "Each", so neither the second create nor the nameless update reached the
    // row.
    EXPECT_EQ(row(1)["Unit_Name"].toString(), "Each");
}

AMB_DATABASE_TEST_SUITE(ItemUnitTest);

}  // namespace
