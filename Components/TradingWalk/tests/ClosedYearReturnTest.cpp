// Goods a closed year sold and a customer brings back in the new year: the year end kept only the
// lots still open, so none of the lots that sold them is left to take them back. Bought 10 for
// 100.00 (and at times 10 more for 200.00), the first 10 delivered without an order (billed or
// not), the year closed, 4 returned against the delivery or its bill, the rest sold by cash memo.

#include <gtest/gtest.h>

#include <string>

#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

struct Case {
    Item item;
    const char* source;  // what the return names: the delivery's bill or the delivery itself
    bool secondLot;      // 10 more bought for 200.00 before the year end
    std::string delivery = {};
};

class ClosedYearReturnTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteBooks(db()); }

    Books books(const Text::DateTime& day) { return {db(), connectionString(), day}; }
    void addItem(const Item& item) {
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type) VALUES "
                     "(?, 'DC', ?, 0, ?)",
                     {std::string("DC") + item.code, std::string("Item ") + item.code, item.costing});
    }
    // Goods delivered without an order and not billed; the delivery's number out.
    static std::string deliverUnbilled(Books& books, const Item& item, double quantity, double price,
                                       std::string& number) {
        return DirectDeliveryOf(
            books, {.item = item, .quantity = quantity, .price = price, .percent = 0, .footerPercent = 0, .billed = false},
            number);
    }
    double figure(const std::string& sql, const Db::Params& params) { return db().scalar(sql, params).toDouble(); }
    // What the new year moved on the cost of goods account.
    double newYearCostOfSales() {
        return figure("SELECT COALESCE(SUM(GL_Debit_Amount - GL_Credit_Amount), 0) FROM General_Ledger WHERE GL_Date > ?"
                      " AND Account_No = (SELECT COG_Account_No FROM Default_Sales_Preferences WHERE Company_Prefix ="
                      " 'DC' AND Branch_Prefix = 'HO')",
                      {kYearEnd});
    }
};

TEST_P(ClosedYearReturnTest, GoodsOfAClosedYearComeBackAtWhatTheSaleTookOutAndSellOutToNothing) {
    Case cases[] = {
        {{"CF1", "FIFO"}, "INV", false}, {{"CL1", "LIFO"}, "INV", false}, {{"CA1", "AVEG"}, "INV", false},
        {{"CF2", "FIFO"}, "DDL", false}, {{"CL2", "LIFO"}, "DDL", false}, {{"CA2", "AVEG"}, "DDL", false},
        {{"CF3", "FIFO"}, "INV", true},  {{"CL3", "LIFO"}, "INV", true},  {{"CA3", "AVEG"}, "INV", true},
        {{"CF4", "FIFO"}, "DDL", true},  {{"CL4", "LIFO"}, "DDL", true},  {{"CA4", "AVEG"}, "DDL", true},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(std::string(c.item.costing) + " against " + c.source + (c.secondLot ? ", a second lot" : ""));
        addItem(c.item);
        Books year = books(kYearStart.addDays(10));
        ASSERT_EQ(CashPurchaseOf(year, c.item, 10, 10), "");
        year.day = kYearStart.addDays(20);
        const bool billed = std::string(c.source) == "INV";
        ASSERT_EQ(DirectDeliveryOf(year,
                                   {.item = c.item, .quantity = 10, .price = 15, .percent = 0, .footerPercent = 0,
                                    .billed = billed},
                                   c.delivery),
                  "");
        year.day = kYearStart.addDays(30);
        if (c.secondLot) {
            ASSERT_EQ(CashPurchaseOf(year, c.item, 10, 20), "");
        }
    }
    Draw none(0);
    Books close = books(kYearEnd);
    ASSERT_EQ(YearEndStep(close, none), "");

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item.costing) + " against " + c.source + (c.secondLot ? ", a second lot" : ""));
        const std::string item = std::string("DC") + c.item.code;
        const double costBefore = newYearCostOfSales();
        Books newYear = books(kYearEnd.addDays(5));
        const std::string source =
            std::string(c.source) == "INV"
                ? db().scalar("SELECT Sales_Inv_No FROM Sales_Invoice_Detail WHERE Delivery_No = ?", {c.delivery})
                      .toString()
                : c.delivery;
        ASSERT_EQ(SalesReturnOf(newYear, c.source, source, 4), "");
        // 4 of the 10 that left at 100.00; an average item at the average in hand (the second lot's 20.00).
        const bool atAverageInHand = std::string(c.item.costing) == "AVEG" && c.secondLot;
        EXPECT_DOUBLE_EQ(figure("SELECT In_Amount FROM Stock_Movement WHERE Item_Code = ? AND Document_Date > ? AND"
                                " In_Qty = 4",
                                {item, kYearEnd}),
                         atAverageInHand ? 80 : 40);
        EXPECT_TRUE(Invariants::Balanced(db()));

        newYear.day = kYearEnd.addDays(6);
        const double rest = InHand(db(), c.item);
        ASSERT_EQ(CashMemoOf(newYear, c.item, rest, 25), "");
        EXPECT_DOUBLE_EQ(InHand(db(), c.item), 0);
        EXPECT_NEAR(figure("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {item}), 0, 0.001);
        // Back 40.00 (80.00) and out what was bought and returned: 40.00, or 240.00 (280.00) with the second lot.
        EXPECT_NEAR(newYearCostOfSales() - costBefore, c.secondLot ? 200 : 0, 0.001);
    }
}

// A sale that took from two lots, brought back part by part after its year closed (and at times a
// part before): each part comes back at what the sale's newest part still open took out for it, so
// the returns bring back what the sale took out, no more. Bought 2 for 10.00, then 2 for 30.00;
// 4 delivered, taking 10.00 and 30.00 (a LIFO item the newer lot first).
TEST_P(ClosedYearReturnTest, AClosedYearsSaleComesBackPartByPartAtWhatItsPartsTookOutLessWhatCameBack) {
    struct PartByPart {
        Item item;
        bool oneBackBeforeTheClose;
        double firstBack, restBack;  // 1, then what is left, after the close
        std::string delivery = {};
    };
    PartByPart cases[] = {
        {{"PF1", "FIFO"}, false, 15, 25},
        {{"PL1", "LIFO"}, false, 5, 35},
        {{"PF2", "FIFO"}, true, 15, 10},
        {{"PL2", "LIFO"}, true, 5, 30},
    };
    const auto movedIn = [&](const std::string& item) {
        return figure("SELECT In_Amount FROM Stock_Movement WHERE Item_Code = ? AND In_Qty > 0 ORDER BY ID DESC",
                      {item});
    };
    for (PartByPart& c : cases) {
        addItem(c.item);
        Books year = books(kYearStart.addDays(10));
        ASSERT_EQ(CashPurchaseOf(year, c.item, 2, 5), "");
        ASSERT_EQ(CashPurchaseOf(year, c.item, 2, 15), "");
        year.day = kYearStart.addDays(20);
        ASSERT_EQ(deliverUnbilled(year, c.item, 4, 20, c.delivery), "");
        if (c.oneBackBeforeTheClose) {
            year.day = kYearStart.addDays(30);
            ASSERT_EQ(SalesReturnOf(year, "DDL", c.delivery, 1), "");
        }
    }
    Draw none(0);
    Books close = books(kYearEnd);
    ASSERT_EQ(YearEndStep(close, none), "");

    for (const PartByPart& c : cases) {
        SCOPED_TRACE(std::string(c.item.costing) + (c.oneBackBeforeTheClose ? ", one back before the close" : ""));
        const std::string item = std::string("DC") + c.item.code;
        Books newYear = books(kYearEnd.addDays(5));
        ASSERT_EQ(SalesReturnOf(newYear, "DDL", c.delivery, 1), "");
        EXPECT_DOUBLE_EQ(movedIn(item), c.firstBack);
        ASSERT_EQ(SalesReturnOf(newYear, "DDL", c.delivery, c.oneBackBeforeTheClose ? 2 : 3), "");
        EXPECT_DOUBLE_EQ(movedIn(item), c.restBack);
        EXPECT_DOUBLE_EQ(InHand(db(), c.item), 4);
        EXPECT_NEAR(figure("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {item}), 40, 0.001);
        EXPECT_TRUE(Invariants::Balanced(db()));
    }
}

// A sale brought back in halves, after its year closed or inside it: 4.5 bought for 28.13, 2 sold
// (taking 12.50), 4 x 0.5 back. After the close each half comes back by the running total over what
// the sale took, the last taking the rest; inside the year into the lot, at what its value rises by.
// Either way the sale's 12.50 comes back whole, and so it does from a sale recorded before what each
// lot gave was kept with it (at its quantity's cost). An average item comes back at the average in
// hand both ways, a half cent rounded away.
TEST_P(ClosedYearReturnTest, ASaleBroughtBackInHalvesBringsBackWhatItTookWhetherItsYearClosedOrNot) {
    struct InHalves {
        Item item;
        bool closedBetween;
        double halves[4];
        double endsAt;
        bool recordedBeforeItsWorth = false;
        std::string delivery = {};
    };
    InHalves cases[] = {
        {{"HF1", "FIFO"}, true, {3.13, 3.12, 3.13, 3.12}, 28.13},
        {{"HL1", "LIFO"}, true, {3.13, 3.12, 3.13, 3.12}, 28.13},
        {{"HF3", "FIFO"}, true, {3.13, 3.12, 3.13, 3.12}, 28.13, true},
        {{"HA1", "AVEG"}, true, {3.13, 3.13, 3.13, 3.13}, 28.15},
        {{"HF2", "FIFO"}, false, {3.12, 3.13, 3.12, 3.13}, 28.13},
        {{"HL2", "LIFO"}, false, {3.12, 3.13, 3.12, 3.13}, 28.13},
        {{"HA2", "AVEG"}, false, {3.13, 3.13, 3.13, 3.13}, 28.15},
    };
    const auto bringBackInHalves = [&](InHalves& c, Text::DateTime day) {
        const std::string item = std::string("DC") + c.item.code;
        Books back = books(day);
        for (const double half : c.halves) {
            ASSERT_EQ(SalesReturnOf(back, "DDL", c.delivery, 0.5), "");
            EXPECT_DOUBLE_EQ(figure("SELECT In_Amount FROM Stock_Movement WHERE Item_Code = ? AND In_Qty > 0 ORDER BY"
                                    " ID DESC",
                                    {item}),
                             half);
        }
        EXPECT_DOUBLE_EQ(figure("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?", {item}), c.endsAt);
        EXPECT_DOUBLE_EQ(InHand(db(), c.item), 4.5);
        EXPECT_TRUE(Invariants::Balanced(db()));
    };
    for (InHalves& c : cases) {
        SCOPED_TRACE(std::string(c.item.costing) + (c.closedBetween ? ", its year closed" : ", inside the year"));
        addItem(c.item);
        Books year = books(kYearStart.addDays(10));
        ASSERT_EQ(CashPurchaseOf(year, c.item, 4.5, 6.2511), "");
        year.day = kYearStart.addDays(20);
        ASSERT_EQ(deliverUnbilled(year, c.item, 2, 9, c.delivery), "");
        EXPECT_DOUBLE_EQ(figure("SELECT Out_Amount FROM Stock_Movement WHERE Item_Code = ? AND Out_Qty > 0",
                                {std::string("DC") + c.item.code}),
                         12.50);
        if (c.recordedBeforeItsWorth)
            db().execute("UPDATE Sold_Lot SET Sold_Amount = NULL WHERE Item_Code = ?", {std::string("DC") + c.item.code});
        if (!c.closedBetween) bringBackInHalves(c, kYearStart.addDays(30));
    }
    Draw none(0);
    Books close = books(kYearEnd);
    ASSERT_EQ(YearEndStep(close, none), "");
    for (InHalves& c : cases) {
        SCOPED_TRACE(std::string(c.item.costing) + ", its year closed");
        if (c.closedBetween) bringBackInHalves(c, kYearEnd.addDays(5));
    }
}

// One half back inside the year, the other after the close or before it: 3.5 bought for 21.88, 1
// delivered (taking 6.25, the lot falls to 15.63), 0.5 back at what the lot rises by (3.12). The
// other half takes the rest of the 6.25 either way, and the item holds its 3.5 at 21.88.
TEST_P(ClosedYearReturnTest, AHalfBackInsideTheYearLeavesTheOtherHalfTheRestOfWhatTheSaleTookAcrossTheClose) {
    struct HalfAndHalf {
        Item item;
        bool closedBetween;
        std::string delivery = {};
    };
    HalfAndHalf cases[] = {{{"QF1", "FIFO"}, true}, {{"QF2", "FIFO"}, false}};
    const auto lastIn = [&](const Item& item) {
        return figure("SELECT In_Amount FROM Stock_Movement WHERE Item_Code = ? AND In_Qty > 0 ORDER BY ID DESC",
                      {std::string("DC") + item.code});
    };
    const auto secondHalf = [&](HalfAndHalf& c, Text::DateTime day) {
        Books back = books(day);
        ASSERT_EQ(SalesReturnOf(back, "DDL", c.delivery, 0.5), "");
        EXPECT_DOUBLE_EQ(lastIn(c.item), 3.13);
        EXPECT_DOUBLE_EQ(InHand(db(), c.item), 3.5);
        EXPECT_DOUBLE_EQ(figure("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = ?",
                                {std::string("DC") + c.item.code}),
                         21.88);
        EXPECT_TRUE(Invariants::Balanced(db()));
    };
    for (HalfAndHalf& c : cases) {
        SCOPED_TRACE(c.closedBetween ? "its year closed between" : "inside the year");
        addItem(c.item);
        Books year = books(kYearStart.addDays(10));
        ASSERT_EQ(CashPurchaseOf(year, c.item, 3.5, 6.2514), "");
        year.day = kYearStart.addDays(20);
        ASSERT_EQ(deliverUnbilled(year, c.item, 1, 9, c.delivery), "");
        year.day = kYearStart.addDays(30);
        ASSERT_EQ(SalesReturnOf(year, "DDL", c.delivery, 0.5), "");
        EXPECT_DOUBLE_EQ(lastIn(c.item), 3.12);
        if (!c.closedBetween) secondHalf(c, kYearStart.addDays(40));
    }
    Draw none(0);
    Books close = books(kYearEnd);
    ASSERT_EQ(YearEndStep(close, none), "");
    for (HalfAndHalf& c : cases)
        if (c.closedBetween) secondHalf(c, kYearEnd.addDays(5));
}

AMB_DATABASE_TEST_SUITE(ClosedYearReturnTest);

}  // namespace
