// Stock per location: raising and lowering an item's quantity at a location of a branch, the
// default location, reading it back on a connection of its own, and a bill of materials' stock.

#include <gtest/gtest.h>

#include "Components/AMBInventory/LocationStock.h"
#include "Components/AMBInventory/tests/StockFixture.h"

namespace {

using AMBInventory::LocationStock;
using AMBInventory::Stock_Mode;
using StockTesting::StockFixture;

// Runs LocationStock against a test database that has location 2, "Back store", besides the
// "Location1" that is already there under code 1. The tests fill an object with at(), set a
// quantity, call an update and then read the table with SQL, so the stored figure is checked apart
// from what the object reports.
class LocationStockTest : public StockFixture {
protected:
    // The base version has to run as well: it adds the document series of branch B2, which this
    // override would otherwise drop.
    void SetUpCase() override {
        StockFixture::SetUpCase();
        db().execute("INSERT INTO Inventory_Location (INV_Location_Code, INV_Location_Name) VALUES (2, 'Back store')");
    }
    // A request that is valid except for its quantity, which is left for the test to set. The
    // object borrows the fixture's connection, so its writes and the reads in stored() share one
    // session.
    LocationStock at(const std::string& code, const std::string& name, const std::string& branch = "HO") {
        LocationStock s;
        s.AdoConnectionObject = &db();
        s.ItemCode = "DC0042";
        s.ItemName = "Ink";
        s.CompanyPrefix = "DC";
        s.BranchPrefix = branch;
        s.LocationCode = code;
        s.LocationName = name;
        s.LastUpdate = StockTesting::kStamp;
        return s;
    }
    // A row is found by item, location and branch together. Leaving out the branch would mix the
    // HO and B2 stock of the same location.
    double stored(int location, const std::string& branch = "HO") {
        return db()
            .scalar("SELECT Location_Qty FROM LocationStock WHERE Item_Code = 'DC0042' AND Inv_Location_Code = ?"
                    " AND Branch_Prefix = ?",
                    {location, branch})
            .toDouble();
    }
};

TEST_P(LocationStockTest, QuantityNeverGoesBelowZero) {
    LocationStock s = at("2", "Back store");
    s.setLocationQty("5");
    ASSERT_TRUE(s.UpdateLocationStock(Stock_Mode::Increase)) << s.ErrDesc();
    // The quantity set before the first call is still on the object, so this takes 5 from 5. Going
    // down to exactly 0 is allowed.
    ASSERT_TRUE(s.UpdateLocationStock(Stock_Mode::Decrease)) << s.ErrDesc();
    EXPECT_DOUBLE_EQ(stored(2), 0);
    s.setLocationQty(1.0);
    EXPECT_FALSE(s.UpdateLocationStock(Stock_Mode::Decrease));
    // The message shows the item code without its company prefix, DC0042 as 0042, and is compared
    // to the letter.
    EXPECT_EQ(s.ErrDesc(), "Unable to Process\rDue to insufficent stock of Item :0042");
    EXPECT_DOUBLE_EQ(stored(2), 0);
    // Nothing there: no row is made.
    LocationStock other = at("2", "Back store", "B2");
    other.setLocationQty(3.0);
    EXPECT_FALSE(other.UpdateLocationStock(Stock_Mode::Decrease));
    // The one row is HO's, which stays in the table at 0 after its stock is gone.
    EXPECT_EQ(count("LocationStock"), 1);
    // Each branch keeps its own row.
    ASSERT_TRUE(other.UpdateLocationStock(Stock_Mode::Increase));
    EXPECT_DOUBLE_EQ(stored(2, "B2"), 3);
    EXPECT_DOUBLE_EQ(stored(2), 0);
}

// In binary floating point 0.7 - 0.4 gives 0.29999999999999993, which is less than 0.3. Without
// rounding the result, the last 0.3 would be refused although the user sees exactly that much in
// stock.
TEST_P(LocationStockTest, WhatWasReceivedCanAllBeIssuedToTheQuantityDigits) {
    LocationStock s = at("2", "Back store");
    s.setLocationQty(0.7);
    ASSERT_TRUE(s.UpdateLocationStock(Stock_Mode::Increase)) << s.ErrDesc();
    s.setLocationQty(0.4);
    ASSERT_TRUE(s.UpdateLocationStock(Stock_Mode::Decrease)) << s.ErrDesc();
    // EXPECT_EQ compares doubles exactly, unlike EXPECT_DOUBLE_EQ, so a stored 0.29999999999999993
    // fails here.
    EXPECT_EQ(stored(2), 0.3);
    s.setLocationQty(0.3);
    ASSERT_TRUE(s.UpdateLocationStock(Stock_Mode::Decrease)) << s.ErrDesc();
    EXPECT_EQ(stored(2), 0);
    s.setLocationQty(0.001);
    EXPECT_FALSE(s.UpdateLocationStock(Stock_Mode::Decrease));
}

TEST_P(LocationStockTest, LocationIsCompletedFromTheLocationsTable) {
    // With code and name both blank the stock goes to location 1. The object itself is filled in,
    // so the caller can read afterwards where the goods went.
    LocationStock bare = at("", "");
    bare.setLocationQty(1.5);
    ASSERT_TRUE(bare.UpdateLocationStock(Stock_Mode::Increase));
    EXPECT_EQ(bare.LocationCode, "1");
    EXPECT_EQ(bare.LocationName, "Location1");
    EXPECT_DOUBLE_EQ(stored(1), 1.5);

    // A code alone is enough: the name is looked up and set on the object.
    LocationStock code = at("2", "");
    code.setLocationQty(4.0);
    ASSERT_TRUE(code.UpdateLocationStock(Stock_Mode::Increase)) << code.ErrDesc();
    EXPECT_EQ(code.LocationName, "Back store");
    EXPECT_DOUBLE_EQ(stored(2), 4);

    // A number that is no location and a text that is no number at all end in the same refusal.
    for (const char* unknown : {"4", "x"}) {
        LocationStock bad = at(unknown, "");
        bad.setLocationQty(1.0);
        EXPECT_FALSE(bad.UpdateLocationStock(Stock_Mode::Increase)) << unknown;
        EXPECT_EQ(bad.ErrDesc(), "Invalid Location Code.") << unknown;
    }
    // One row each for locations 1 and 2; the two refused codes added none.
    EXPECT_EQ(count("LocationStock"), 2);
}

TEST_P(LocationStockTest, RefusalsBeforeAnyWrite) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(LocationStock&);
        const char* error;
    };
    const Case cases[] = {
        {"no item", [](LocationStock& s) { s.ItemCode.clear(); }, "Invalid Item Code or Name."},
        {"no name", [](LocationStock& s) { s.ItemName.clear(); }, "Invalid Item Code or Name."},
        {"negative", [](LocationStock& s) { s.setLocationQty("-1"); }, "Invalid Item Quantity."},
        {"no connection", [](LocationStock& s) { s.AdoConnectionObject = nullptr; }, "Invalid Connection."},
    };
    // Each case spoils a fresh valid object, so the message can come from that one change and not
    // from an earlier case.
    for (const Case& c : cases) {
        LocationStock s = at("2", "Back store");
        c.spoil(s);
        EXPECT_FALSE(s.UpdateLocationStock(Stock_Mode::Increase)) << c.name;
        EXPECT_EQ(s.ErrDesc(), c.error) << c.name;
    }
    LocationStock s = at("2", "Back store");
    // Text that is no number already throws in the setter, whereas "-1" is accepted there and
    // refused later by the update.
    EXPECT_THROW(s.setLocationQty("five"), std::exception);
    EXPECT_EQ(count("LocationStock"), 0);
}

TEST_P(LocationStockTest, ReadingSeesOnlyCommittedStock) {
    LocationStock s = at("2", "Back store");
    s.setLocationQty(5.0);
    ASSERT_TRUE(s.UpdateLocationStock(Stock_Mode::Increase));

    // This object gets a connection string instead of the open connection, so its reads run
    // outside the session that db() writes in.
    LocationStock read;
    read.ADOConnectionString = connectionString();
    read.ItemCode = "DC0042";
    read.BranchPrefix = "HO";
    // Reading has no default location: a blank code is refused here, while an increase with a
    // blank code goes to location 1.
    EXPECT_FALSE(read.GetLocationStock());
    EXPECT_EQ(read.ErrDesc(), "Invalid Location Code.");
    read.LocationCode = "2";
    ASSERT_TRUE(read.GetLocationStock()) << read.ErrDesc();
    EXPECT_EQ(read.LocationQty(), "5");
    EXPECT_EQ(read.LocationName, "Back store");
    EXPECT_EQ(read.ItemName, "Ink");

    {
        // The decrease to 3 is pending on db() while the other connection reads, so the reader
        // must still get the committed 5. The block ends without a commit, so the decrease is not
        // kept.
        Db::Transaction open(db());
        s.setLocationQty(2.0);
        ASSERT_TRUE(s.UpdateLocationStock(Stock_Mode::Decrease));
        ASSERT_TRUE(read.GetLocationStock()) << read.ErrDesc();
        EXPECT_EQ(read.LocationQty(), "5");
    }
    // A location without a stock row for the item gives a message of its own, different from the
    // one for a blank code.
    read.LocationCode = "3";
    EXPECT_FALSE(read.GetLocationStock());
    EXPECT_EQ(read.ErrDesc(), "No Record Found!");
}

TEST_P(LocationStockTest, BillOfMaterialsKeepsQuantityAndValue) {
    LocationStock bom;
    bom.AdoConnectionObject = &db();
    bom.BOMNo = "DCHOBOM1001";
    bom.LocationCode = "2";
    bom.LocationName = "Back store";
    bom.setLocationQty(10.0);
    // BOMValue works in both directions: the caller sets the value received before an increase,
    // and a decrease replaces it with the value taken out.
    bom.BOMValue = 50;
    ASSERT_TRUE(bom.Update_BOM_Location_Stock(Stock_Mode::Increase)) << bom.ErrDesc();
    bom.setLocationQty(4.0);
    ASSERT_TRUE(bom.Update_BOM_Location_Stock(Stock_Mode::Decrease)) << bom.ErrDesc();
    // The value leaves in proportion to the quantity: 4 of 10 worth 50 take 50 × 4 / 10 = 20,
    // which leaves 6 worth 30.
    EXPECT_DOUBLE_EQ(bom.BOMValue, 20);
    const Db::Recordset row = db().query("SELECT BOM_Stock_In_Hand, BOM_Stock_Value FROM Bill_Of_Materials_Stock");
    EXPECT_DOUBLE_EQ(row["BOM_Stock_In_Hand"].toDouble(), 6);
    EXPECT_DOUBLE_EQ(row["BOM_Stock_Value"].toDouble(), 30);

    bom.setLocationQty(7.0);
    EXPECT_FALSE(bom.Update_BOM_Location_Stock(Stock_Mode::Decrease));
    EXPECT_EQ(bom.ErrDesc(), "Unable to Process\rDue to insufficent stock of Bill Of Materials No :1001");

    // Taking 0 from a location without any takes value 0.
    bom.LocationCode = "1";
    bom.LocationName = "Location1";
    bom.setLocationQty(0.0);
    ASSERT_TRUE(bom.Update_BOM_Location_Stock(Stock_Mode::Decrease)) << bom.ErrDesc();
    EXPECT_DOUBLE_EQ(bom.BOMValue, 0);

    // Unlike UpdateLocationStock, which looks up a missing name, this method refuses a code
    // without a name.
    bom.LocationName = "";
    EXPECT_FALSE(bom.Update_BOM_Location_Stock(Stock_Mode::Increase));
    EXPECT_EQ(bom.ErrDesc(), "Invalid Location Code or Name.");
    // The location name is still blank here, so the message also shows that the number is checked
    // before the location.
    bom.BOMNo = "";
    EXPECT_FALSE(bom.Update_BOM_Location_Stock(Stock_Mode::Increase));
    EXPECT_EQ(bom.ErrDesc(), "Invalid Item Code or Name.");
}

TEST_P(LocationStockTest, BillOfMaterialsQuantitiesAreRoundedToTheQuantityDigits) {
    struct Case {
        const char* name;
        int digits;
        double received;  // worth 70
        double issued;    // then this, and then the rest as it is stored
        bool issuedOk;
        double left;
    };
    // At 3 digits 0.7004 rounds to 0.7 and empties the stock, while 0.701 is a whole unit more and
    // is refused. At 2 digits 1.004 is received as 1, so issuing 0.4 leaves 0.6. At 0 digits 2.4
    // is received as 2.
    const Case cases[] = {
        {"0.7 - 0.4 - 0.3", 3, 0.7, 0.4, true, 0.3},
        {"one unit more than there is", 3, 0.7, 0.701, false, 0.7},
        {"half a unit of noise", 3, 0.7, 0.7004, true, 0},
        {"received beyond the digits", 2, 1.004, 0.4, true, 0.6},
        {"whole units", 0, 2.4, 2, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queries below have no condition, so the row of the case before must be gone. The
        // digits are set before the object is made, so receipt and issue both round by them.
        db().execute("DELETE FROM Bill_Of_Materials_Stock");
        db().execute("UPDATE Company_Master SET QtyDigits = ? WHERE Company_Prefix = 'DC'", {c.digits});
        LocationStock bom;
        bom.AdoConnectionObject = &db();
        bom.BOMNo = "DCHOBOM1001";
        bom.LocationCode = "2";
        bom.LocationName = "Back store";
        bom.setLocationQty(c.received);
        bom.BOMValue = 70;
        ASSERT_TRUE(bom.Update_BOM_Location_Stock(Stock_Mode::Increase)) << bom.ErrDesc();
        bom.setLocationQty(c.issued);
        EXPECT_EQ(bom.Update_BOM_Location_Stock(Stock_Mode::Decrease), c.issuedOk) << bom.ErrDesc();
        const auto storedQuantity = [&] {
            return db().scalar("SELECT BOM_Stock_In_Hand FROM Bill_Of_Materials_Stock").toDouble();
        };
        EXPECT_EQ(storedQuantity(), c.left);
        // What is left can all be issued again, with all of the value left.
        bom.setLocationQty(storedQuantity());
        ASSERT_TRUE(bom.Update_BOM_Location_Stock(Stock_Mode::Decrease)) << bom.ErrDesc();
        EXPECT_EQ(storedQuantity(), 0);
        // The quantity must be exactly 0, but the value is a result of divisions and subtractions
        // and may keep a tiny binary remainder.
        EXPECT_NEAR(db().scalar("SELECT BOM_Stock_Value FROM Bill_Of_Materials_Stock").toDouble(), 0, 1e-9);
    }
}

// TEST_P only defines test bodies; they run once the suite is instantiated with parameters, so the
// suite needs this line.
AMB_DATABASE_TEST_SUITE(LocationStockTest);

}  // namespace
