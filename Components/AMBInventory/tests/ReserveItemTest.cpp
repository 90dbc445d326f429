/*
 * Checks reserving and cancelling items against a real database: the rows written, the numbers
 * drawn from the RSV counter and the refusal messages. reservation() builds a valid request and
 * reserve() runs it in a transaction that is committed on success, so a refusal leaves rows and
 * counter as they were. Reserve_Item works on the open connection object, while
 * Cancel_Reserve_Item requires the connection string, which is why requests carry both. Each
 * stored line has a number of its own, and cancelling goes by that number.
 */
#include "Components/AMBInventory/ReserveItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>

#include "Components/AMBInventory/tests/StockFixture.h"

namespace {

using AMBInventory::ReserveItem;
using StockTesting::day;

class ReserveItemTest : public StockTesting::StockFixture {
protected:
    // Quantities are passed as text, as typed, so blank, padded and non-numeric entries can be
    // tried. The period runs from day 10 to day 12.
    ReserveItem reservation(std::vector<AMBInventory::ReservationLine> lines) {
        ReserveItem r;
        r.AdoDBConnectionObject = &db();
        r.ConnectionString = connectionString();
        r.CompanyPrefix = "DC";
        r.BranchPrefix = "HO";
        r.DocumentPrefix = "RSV";
        r.CustomerCode = "DCC0001";
        r.ReservationFromDate = day(10);
        r.ReservationToDate = day(12);
        r.Lines = std::move(lines);
        return r;
    }
    // The form's save: one transaction, committed on True.
    bool reserve(ReserveItem& r) {
        Db::Transaction transaction(db());
        // Returning here leaves the transaction uncommitted, so it is undone when the guard goes
        // out of scope.
        if (!r.Reserve_Item()) return false;
        transaction.commit();
        return true;
    }
};

TEST_P(ReserveItemTest, EachLineIsOneRowUnderItsOwnNumber) {
    // The fourth line has no item code and ends the list: DCI4 after it is not stored, although it
    // is complete. Three rows are written, so the counter moves from 1001 to 1004.
    ReserveItem r = reservation({{" DCI1 ", "4"}, {"DCI2", ""}, {"DCI3", " 2.5 "}, {"", "9"}, {"DCI4", "1"}});
    ASSERT_TRUE(reserve(r)) << r.ErrDesc();
    // After several lines the object holds the number of the first one, not the last.
    EXPECT_EQ(r.ReservationNo, "DCHORSV1001");
    EXPECT_EQ(r.ReservationIdentity, 1001);
    EXPECT_EQ(counter("HO", "RSV"), 1004);

    auto rows = db().query("SELECT Reservation_No, Reservation_Identity, Item_Code, Reservation_Qty, Customer_Code,"
                           " Customer_Name, Reservation_From_Date FROM Item_Reservation ORDER BY Reservation_No");
    // A blank quantity is stored as NULL, not as 0; the empty optional stands for that.
    const std::vector<std::tuple<std::string, std::string, std::optional<double>>> expected{
        {"DCHORSV1001", "DCI1", 4.0}, {"DCHORSV1002", "DCI2", std::nullopt}, {"DCHORSV1003", "DCI3", 2.5}};
    for (const auto& [number, item, quantity] : expected) {
        // ASSERT rather than EXPECT, so a missing row ends the test before its fields are read.
        ASSERT_FALSE(rows.eof());
        EXPECT_EQ(rows.field("Reservation_No").toString(), number);
        EXPECT_EQ(rows.field("Item_Code").toString(), item);
        EXPECT_EQ(rows.field("Reservation_Qty").isNull(), !quantity.has_value()) << number;
        if (quantity) {
            EXPECT_EQ(rows.field("Reservation_Qty").toDouble(), *quantity);
        }
        EXPECT_EQ(rows.field("Customer_Code").toString(), "DCC0001");
        EXPECT_EQ(rows.field("Customer_Name").toString(), "");
        EXPECT_EQ(rows.field("Reservation_From_Date").toDateTime(), day(10));
        rows.moveNext();
    }
    // No fourth row may follow, which is what shows that DCI4 was left out.
    EXPECT_TRUE(rows.eof());
}

TEST_P(ReserveItemTest, NoLineStillRecordsTheCustomersPeriod) {
    // An item code of blanks counts as none, so its quantity of 3 is dropped as well. One row is
    // still written for the customer and the dates, with item and quantity NULL.
    ReserveItem r = reservation({{" ", "3"}});
    ASSERT_TRUE(reserve(r)) << r.ErrDesc();
    EXPECT_EQ(count("Item_Reservation"), 1);
    EXPECT_TRUE(db().scalar("SELECT Item_Code FROM Item_Reservation").isNull());
    EXPECT_TRUE(db().scalar("SELECT Reservation_Qty FROM Item_Reservation").isNull());
}

TEST_P(ReserveItemTest, RefusalsWriteNothingAndDrawNoNumber) {
    struct Case {
        const char* name;
        std::function<void(ReserveItem&)> change;
        std::string error;
    };
    // In the quantity case the first line is good and the second is not: the message names DCI2,
    // and DCI1 must not stay behind as half a reservation.
    const std::vector<Case> cases{
        {"no connection", [](ReserveItem& r) { r.AdoDBConnectionObject = nullptr; }, "Invalid Connection string Property."},
        {"company", [](ReserveItem& r) { r.CompanyPrefix.clear(); }, "Invalid Company Prefix."},
        {"branch", [](ReserveItem& r) { r.BranchPrefix.clear(); }, "Invalid Branch Prefix."},
        {"prefix", [](ReserveItem& r) { r.DocumentPrefix.clear(); }, "Invalid Document Prefix."},
        {"customer", [](ReserveItem& r) { r.CustomerCode.clear(); }, "Invalid  Customer Code."},
        {"to-date a day early", [](ReserveItem& r) { r.ReservationToDate = day(9); },
         "Invalid Date Values. To-Date is less than From-Date."},
        {"quantity no number", [](ReserveItem& r) { r.Lines = {{"DCI1", "2"}, {"DCI2", "two"}}; },
         "Invalid Reservation Quantity for Item DCI2."},
        {"no counter row", [](ReserveItem& r) { r.DocumentPrefix = "XYZ"; },
         "There is no XYZ document counter for company DC, branch HO."},
    };
    for (const Case& c : cases) {
        ReserveItem r = reservation({{"DCI1", "2"}});
        c.change(r);
        EXPECT_FALSE(reserve(r)) << c.name;
        EXPECT_EQ(r.ErrDesc(), c.error) << c.name;
    }
    EXPECT_EQ(count("Item_Reservation"), 0);
    EXPECT_EQ(counter("HO", "RSV"), 1001);

    // A period of one day is valid: equal dates pass, while day 9 against a start on day 10 is
    // refused above.
    ReserveItem sameDay = reservation({{"DCI1", "2"}});
    sameDay.ReservationToDate = sameDay.ReservationFromDate;
    EXPECT_TRUE(reserve(sameDay)) << sameDay.ErrDesc();
}

TEST_P(ReserveItemTest, CancelDeletesTheOneRowAndKeepsTheCounter) {
    ReserveItem r = reservation({{"DCI1", "2"}, {"DCI2", "1"}});
    ASSERT_TRUE(reserve(r)) << r.ErrDesc();

    // Cancelling needs no lines, just the number set below.
    ReserveItem cancel = reservation({});
    cancel.ReservationNo = "";
    EXPECT_FALSE(cancel.Cancel_Reserve_Item());
    EXPECT_EQ(cancel.ErrDesc(), "Unable to Cancel!. \r\nInvalid Reservation No");
    cancel.ReservationNo = "DCHORSV9999";
    EXPECT_FALSE(cancel.Cancel_Reserve_Item());
    EXPECT_EQ(cancel.ErrDesc(), "Record Not Found!");
    EXPECT_EQ(count("Item_Reservation"), 2);

    // This is the number of the second line, so one item is cancelled while the other line of the
    // same request stays reserved.
    cancel.ReservationNo = "DCHORSV1002";
    ASSERT_TRUE(cancel.Cancel_Reserve_Item()) << cancel.ErrDesc();
    EXPECT_EQ(db().scalar("SELECT Reservation_No FROM Item_Reservation").toString(), "DCHORSV1001");
    // The counter does not step back, so the cancelled number 1002 is not given out again.
    EXPECT_EQ(counter("HO", "RSV"), 1003);

    // The connection object is still set here; cancelling refuses all the same without the string.
    cancel.ConnectionString.clear();
    EXPECT_FALSE(cancel.Cancel_Reserve_Item());
    EXPECT_EQ(cancel.ErrDesc(), "Invalid Connection string Property.");
}

}  // namespace

AMB_DATABASE_TEST_SUITE(ReserveItemTest);
