// Goods sold by the dozen of an item kept in units: 12 bought at 10.00 and 24 at 20.00, 2 dozen
// delivered at 300.00 the dozen, 1.5 dozen billed, half a dozen brought back against the bill and
// the unbilled half dozen against the delivery. Stock moves in units, the money by the dozen.

#include <gtest/gtest.h>

#include <string>

#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

class OtherUnitChainTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        WriteBooks(db());
        // A return against a bill credits the customer by a credit memo.
        db().execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 1 WHERE Company_Prefix = 'DC' AND"
                     " Branch_Prefix = 'HO'");
    }

    Books books(const Text::DateTime& day) { return {db(), connectionString(), day}; }
    double figure(const std::string& sql, const Db::Params& params) { return db().scalar(sql, params).toDouble(); }
    double stockValue(const Item& item) {
        return figure("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {std::string("DC") + item.code});
    }
    double owedBy() {
        return figure("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer});
    }
    double lastIn(const Item& item) {
        return figure("SELECT In_Amount FROM Stock_Movement WHERE Item_Code = ? AND In_Qty > 0 ORDER BY ID DESC",
                      {std::string("DC") + item.code});
    }
};

TEST_P(OtherUnitChainTest, ADozenSoldBilledInPartAndBroughtBackMovesUnitsAtTheirCost) {
    struct Case {
        Item item;
        double out;        // the 24 units' cost
        double backEach;   // what each half dozen brings back
        double endsAt;     // the 24 units in hand
    };
    // FIFO takes 12 at 10.00 and 12 at 20.00 and gets back the 20.00 ones first; LIFO takes 24 at
    // 20.00; an average item goes out at 16.67 (400.00) and comes back at the average in hand.
    const Case cases[] = {{kItems[0], 360, 120, 480}, {kItems[1], 480, 120, 360}, {kItems[2], 400, 100, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.costing);
        Books day = books(kYearStart.addDays(10));
        ASSERT_EQ(CashPurchaseOf(day, c.item, 12, 10), "");
        ASSERT_EQ(CashPurchaseOf(day, c.item, 24, 20), "");
        std::string delivery, invoice;
        day.day = kYearStart.addDays(20);
        ASSERT_EQ(DirectDeliveryOf(day,
                                   {.item = c.item, .quantity = 2, .price = 300, .percent = 0, .footerPercent = 0,
                                    .billed = false, .unitQty = 12},
                                   delivery),
                  "");
        EXPECT_DOUBLE_EQ(InHand(db(), c.item), 12);
        EXPECT_NEAR(stockValue(c.item), 600 - c.out, 0.001);
        ASSERT_EQ(BillDeliveryPart(day, delivery, 1.5, invoice), "");
        EXPECT_DOUBLE_EQ(figure("SELECT Sales_Inv_Total_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?",
                                {invoice}),
                         450);

        day.day = kYearStart.addDays(25);
        std::string creditMemo;
        const double owed = owedBy();
        ASSERT_EQ(SalesReturnOf(day, "INV", invoice, 0.5, &creditMemo), "");
        EXPECT_NEAR(lastIn(c.item), c.backEach, 0.001);
        EXPECT_DOUBLE_EQ(InHand(db(), c.item), 18);
        EXPECT_NEAR(owed - owedBy(), 150, 0.001);
        ASSERT_EQ(SalesReturnOf(day, "DDL", delivery, 0.5), "");
        EXPECT_NEAR(lastIn(c.item), c.backEach, 0.001);
        EXPECT_DOUBLE_EQ(InHand(db(), c.item), 24);
        EXPECT_NEAR(stockValue(c.item), c.endsAt, 0.001);
        // Nothing is left of the delivery to bill or bring back.
        EXPECT_EQ(BillDeliveryPart(day, delivery, 1, invoice), kNothingToDo);
        EXPECT_NE(SalesReturnOf(day, "DDL", delivery, 0.5), "");
        EXPECT_TRUE(Invariants::Balanced(db()));

        // What is in hand sells out to nothing.
        day.day = kYearStart.addDays(30);
        ASSERT_EQ(CashMemoOf(day, c.item, 24, 25), "");
        EXPECT_NEAR(stockValue(c.item), 0, 0.001);
        EXPECT_TRUE(Invariants::Balanced(db()));
    }
}

// Bought 2 dozen at 120.00 the dozen, then 12 units at 20.00; half a dozen sent back against the
// dozens leaves their lot at 60.00, and what is left sells out at the lots' cost.
TEST_P(OtherUnitChainTest, HalfADozenSentBackLeavesTheDozensLotAtItsUnitsCost) {
    struct Case {
        Item item;
        double dozensSale;  // the cost of the 18 units sold by the dozen
    };
    // FIFO 16.5 at 10.00 and 1.5 at 20.00; LIFO 10.5 at 20.00 and 7.5 at 10.00; average 13.33.
    const Case cases[] = {{kItems[0], 195}, {kItems[1], 285}, {kItems[2], 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.costing);
        Books day = books(kYearStart.addDays(10));
        ASSERT_EQ(CashPurchaseOfLines(day, {{.item = &c.item, .quantity = 2, .unitPrice = 120, .unitQty = 12}}), "");
        ASSERT_EQ(CashPurchaseOf(day, c.item, 12, 20), "");
        ASSERT_EQ(CashPurchaseReturnOf(day, 0.5, &c.item), "");
        EXPECT_DOUBLE_EQ(InHand(db(), c.item), 30);
        const double outAmount = figure("SELECT Out_Amount FROM Stock_Movement WHERE Item_Code = ? AND Out_Qty > 0"
                                        " ORDER BY ID DESC",
                                        {std::string("DC") + c.item.code});
        // An average item at the average in hand: 480.00 for 36.
        EXPECT_NEAR(outAmount, std::string(c.item.costing) == "AVEG" ? 80 : 60, 0.001);
        EXPECT_NEAR(stockValue(c.item), 480 - outAmount, 0.001);
        EXPECT_TRUE(Invariants::Balanced(db()));

        day.day = kYearStart.addDays(20);
        ASSERT_EQ(CashMemoOf(day, c.item, 1.5, 150, {}), "");
        ASSERT_EQ(CashMemoOfLines(day, {{.item = &c.item, .quantity = 1.5, .unitPrice = 300, .unitQty = 12}}), "");
        EXPECT_DOUBLE_EQ(InHand(db(), c.item), 10.5);
        EXPECT_NEAR(figure("SELECT Out_Amount FROM Stock_Movement WHERE Item_Code = ? AND Out_Qty > 0 ORDER BY ID DESC",
                           {std::string("DC") + c.item.code}),
                    c.dozensSale, 0.001);
        ASSERT_EQ(CashMemoOf(day, c.item, 10.5, 25), "");
        EXPECT_NEAR(stockValue(c.item), 0, 0.001);
        EXPECT_TRUE(Invariants::Balanced(db()));
    }
}

AMB_DATABASE_TEST_SUITE(OtherUnitChainTest);

}  // namespace
