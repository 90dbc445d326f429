// Followers of the closing year's sales saved in the new year and processed after the close: 10
// bought at 10.00; an order of 4 at 15.00 delivered before the close and its bill saved after it;
// an order of 3 at 15.00 whose delivery is saved in the new year. The year closes over both; then
// the bill and the delivery are processed, the delivery billed, and 1 brought back against it.

#include <gtest/gtest.h>

#include <string>

#include "Components/TradingWalk/tests/SecondWindow.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

class FollowersOverTheCloseTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteBooks(db()); }

    Books books(const Text::DateTime& day) { return {db(), connectionString(), day}; }
    double figure(const std::string& sql, const Db::Params& params) { return db().scalar(sql, params).toDouble(); }
    double stockValue(const Item& item) {
        return figure("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {std::string("DC") + item.code});
    }
    double owedBy() { return figure("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer}); }
};

TEST_P(FollowersOverTheCloseTest, FollowersSavedInTheNewYearAreProcessedAfterTheClose) {
    struct InFlight {
        SavedDocument bill, delivery;
        std::string billedDelivery;
    };
    InFlight flights[std::size(kItems)];
    Books year = books(kYearStart.addDays(10));
    Books newYear = books(kYearEnd.addDays(3));
    Draw none(0);
    ASSERT_EQ(NextYearSetUpStep(year, none), "");
    for (size_t i = 0; i < std::size(kItems); ++i) {
        const Item& item = kItems[i];
        InFlight& f = flights[i];
        SCOPED_TRACE(item.costing);
        year.day = kYearStart.addDays(10);
        ASSERT_EQ(CashPurchaseOf(year, item, 10, 10), "");
        std::string billedOrder, deliveredOrder;
        year.day = kYearStart.addDays(20);
        ASSERT_EQ(SalesOrderOf(year, item, 4, 15, billedOrder), "");
        ASSERT_EQ(DeliveryOf(year, billedOrder, f.billedDelivery), "");
        ASSERT_EQ(SalesOrderOf(year, item, 3, 15, deliveredOrder), "");
        ASSERT_EQ(SavedBillOf(newYear, f.billedDelivery, f.bill), "");
        ASSERT_EQ(SavedDeliveryOf(newYear, deliveredOrder, f.delivery), "");
    }
    Books close = books(kYearEnd);
    ASSERT_EQ(YearEndStep(close, none), "");
    EXPECT_TRUE(Invariants::Balanced(db()));

    for (size_t i = 0; i < std::size(kItems); ++i) {
        const Item& item = kItems[i];
        InFlight& f = flights[i];
        SCOPED_TRACE(item.costing);
        const double owed = owedBy();
        ASSERT_EQ(f.bill.process(nullptr), "");
        EXPECT_NEAR(owedBy() - owed, 60, 0.001);
        ASSERT_EQ(f.delivery.process(nullptr), "");
        // The 6 the close carried at 60.00; 3 of them delivered.
        EXPECT_DOUBLE_EQ(InHand(db(), item), 3);
        EXPECT_NEAR(stockValue(item), 30, 0.001);
        const std::string delivery = Text::Trim(
            db().scalar("SELECT MAX(Delivery_No) FROM Delivery_Master WHERE Processed_Flag <> 0 AND Delivery_Date > ?",
                        {kYearEnd})
                .toString());
        std::string invoice;
        ASSERT_EQ(BillDeliveryPart(newYear, delivery, 2, invoice), "");
        EXPECT_NEAR(owedBy() - owed, 90, 0.001);
        ASSERT_EQ(SalesReturnOf(newYear, "DEL", delivery, 1), "");
        EXPECT_DOUBLE_EQ(InHand(db(), item), 4);
        EXPECT_NEAR(stockValue(item), 40, 0.001);
        // Nothing is left of either delivery to bill.
        EXPECT_EQ(BillDeliveryPart(newYear, delivery, 1, invoice), kNothingToDo);
        EXPECT_EQ(BillDeliveryPart(newYear, f.billedDelivery, 1, invoice), kNothingToDo);
        EXPECT_TRUE(Invariants::Balanced(db()));
    }
}

AMB_DATABASE_TEST_SUITE(FollowersOverTheCloseTest);

}  // namespace
