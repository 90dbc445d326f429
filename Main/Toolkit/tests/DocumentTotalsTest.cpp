// The totals of a document form as the boxes show them: the discount driven from either box, the
// discount's taxable share rounded to the even digit, tax rounded to the price digits, and the
// line figures (the order discount spread over the open quantity, the amount by the quantity).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Toolkit/DocumentTotals.h"
#include "Platform/Text/DecimalText.h"

namespace {

using Toolkit::DiscountDriver;
using Toolkit::DocumentTotals;
using Toolkit::TotalsBoxes;

std::string shown(double value) { return Text::FormatDecimal(value, 2); }

struct TotalsCase {
    const char* name;
    double subTotal;
    double taxable;
    double taxRate;
    double percent;  // typed into the shown percentage (driver ShownPercent)
    std::string discount, taxableDiscount, tax, total;
};

TEST(DocumentTotalsTest, APercentageDrivesTheAmountAndTheTaxableShare) {
    const TotalsCase cases[] = {
        {"ten percent of a taxable thousand", 1000, 1000, 5, 10, "100.00", "100.00", "45.00", "945.00"},
        {"half of a quarter rounds to the even cent", 0.25, 0.25, 0, 50, "0.13", "0.12", "0.00", "0.12"},
        {"no sales tax: nothing taxable", 1000, 0, 5, 10, "100.00", "0.00", "0.00", "900.00"},
        {"only part taxable", 200, 100, 10, 10, "20.00", "10.00", "9.00", "189.00"},
        {"no lines: the discount stays", 0, 0, 5, 10, "0.00", "0.00", "0.00", "0.00"},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentTotals totals(2, 2);
        TotalsBoxes boxes;
        boxes.taxRate = c.taxRate;
        boxes.fcDiscPercent = c.percent;
        totals.netTotal(boxes, DiscountDriver::ShownPercent, c.subTotal, c.taxable);
        EXPECT_EQ(shown(boxes.fcDiscAmount), c.discount);
        EXPECT_EQ(shown(boxes.discAmount), c.discount);
        EXPECT_EQ(shown(totals.taxableDiscount()), c.taxableDiscount);
        EXPECT_EQ(shown(boxes.taxAmount), c.tax);
        EXPECT_EQ(shown(boxes.total), c.total);
        EXPECT_EQ(boxes.fcTotal, boxes.total);
    }
}

TEST(DocumentTotalsTest, ATypedAmountSetsThePercentageAndTheTaxCodeAgainDerivesTheAmountFromIt) {
    DocumentTotals totals(2, 2);
    TotalsBoxes boxes;
    boxes.taxRate = 10;
    boxes.taxRateDigits = 2;
    totals.netTotal(boxes, DiscountDriver::HomePercent, 300, 300);
    boxes.fcDiscAmount = 10;
    totals.discountAmountTyped(boxes);
    EXPECT_EQ(shown(boxes.fcDiscPercent), "3.33");
    EXPECT_EQ(shown(boxes.discPercent), "3.33");
    EXPECT_EQ(shown(totals.taxableDiscount()), "9.99");
    EXPECT_EQ(shown(boxes.taxAmount), "29.00");
    EXPECT_EQ(shown(boxes.total), "319.00");

    totals.netTotal(boxes, DiscountDriver::HomePercent, 300, 300);
    EXPECT_EQ(shown(boxes.discAmount), "9.99");
    EXPECT_EQ(shown(boxes.fcDiscAmount), "9.99");
    EXPECT_EQ(shown(boxes.total), "319.01");
}

TEST(DocumentTotalsTest, AnAmountWithoutLinesLeavesANegativeTotalAndTheRateTakesTheAmountDigits) {
    DocumentTotals totals(2, 3);
    TotalsBoxes boxes;
    boxes.taxRate = 5;
    boxes.taxRateDigits = 3;
    totals.netTotal(boxes, DiscountDriver::HomePercent, 0, 0);
    EXPECT_EQ(Text::FormatDecimal(boxes.taxRate, boxes.taxRateDigits), "5.000");
    boxes.fcDiscAmount = 50;
    totals.discountAmountTyped(boxes);
    EXPECT_EQ(shown(boxes.total), "-50.00");
    EXPECT_EQ(shown(boxes.fcTotal), "-50.00");
    EXPECT_EQ(Text::FormatDecimal(boxes.taxRate, boxes.taxRateDigits), "5.00");
}

TEST(DocumentTotalsTest, ATickedShareDrivesThePercentageFromTheAmount) {
    DocumentTotals totals(2, 2);
    TotalsBoxes boxes;
    boxes.discAmount = 25;  // the ticked lines' shares of the order discount
    totals.sumLines(boxes, 500, 0);
    totals.netTotal(boxes, DiscountDriver::ShownAmount, 500, 0);
    EXPECT_EQ(shown(boxes.fcDiscPercent), "5.00");
    EXPECT_EQ(shown(boxes.discPercent), "5.00");
    EXPECT_EQ(shown(boxes.total), "475.00");
}

TEST(DocumentTotalsTest, LineFigures) {
    struct Case {
        const char* name;
        Toolkit::LineInput line;
        std::string share, amount;
    } const cases[] = {
        {"a part of a line takes its quantity's share of the discount and bills only that quantity",
         {.quantity = 4, .openQuantity = 10, .unitPrice = 20, .orderDiscount = 35}, "14.00", "80.00"},
        {"the quantity that completes the line takes what is left of its discount",
         {.quantity = 3, .openQuantity = 3, .unitPrice = 12.5, .orderDiscount = 3.34}, "3.34", "37.50"},
        {"the unit discount comes off the price", {.quantity = 2, .openQuantity = 2, .unitPrice = 10, .unitDiscount = 1.5},
         "0.00", "17.00"},
        {"no open quantity: no share rather than a division by 0",
         {.quantity = 0, .openQuantity = 0, .unitPrice = 10, .orderDiscount = 5}, "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Toolkit::LineFigures figures = Toolkit::CalculateLine(c.line, 2);
        EXPECT_EQ(shown(figures.orderDiscountShare), c.share);
        EXPECT_EQ(shown(figures.amount), c.amount);
    }
}

// ---- an order ----

TEST(DocumentTotalsTest, AnOrderLineFollowsTheFigureTyped) {
    using Toolkit::OrderLineEdit;
    struct Case {
        const char* name;
        Toolkit::OrderLine line;
        OrderLineEdit edited;
        std::string percent, perUnit;
    };
    const Case cases[] = {
        {"a percentage gives the discount per unit", {5, 100, 10, 0}, OrderLineEdit::DiscountPercent, "10.00", "10.00"},
        {"a new quantity keeps the discount", {6, 100, 10, 10}, OrderLineEdit::Quantity, "10.00", "10.00"},
        {"a discount per unit gives the percentage", {2, 200, 0, 10}, OrderLineEdit::DiscountPerUnit, "5.00", "10.00"},
        {"the discount per unit rounds to the price digits, halves away from zero", {1, 0.25, 50, 0},
         OrderLineEdit::DiscountPercent, "50.00", "0.13"},
        {"a percentage of 0 leaves the discount", {1, 100, 0, 7}, OrderLineEdit::DiscountPercent, "0.00", "7.00"},
        {"no price: the percentage stays", {1, 0, 3, 5}, OrderLineEdit::DiscountPerUnit, "3.00", "5.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Toolkit::OrderLine line = Toolkit::CalculateOrderLine(c.line, c.edited, 2);
        EXPECT_EQ(shown(line.discountPercent), c.percent);
        EXPECT_EQ(shown(line.discountPerUnit), c.perUnit);
    }
}

// The order's driving box gives the discount the figures function works from, and the boxes show
// what it returns: a line of 200 taxable and a line of 50, at 10 %.
TEST(DocumentTotalsTest, AnOrdersDiscountComesFromTheDrivingBoxAndItsBoxesShowTheFigures) {
    using Toolkit::OrderDiscountDriver;
    struct Case {
        const char* name;
        Toolkit::OrderBoxes boxes;
        OrderDiscountDriver driver;
        std::string percent, discount, tax, net;
        bool noLines = false;
    };
    const Case cases[] = {
        {"percentage typed", {.discPercent = 5}, OrderDiscountDriver::Percent, "5.00", "12.50", "19.00", "256.50"},
        {"a set percentage wins over a typed amount", {.discPercent = 5, .discAmount = 30}, OrderDiscountDriver::Amount,
         "5.00", "12.50", "19.00", "256.50"},
        {"an amount typed without percentage gives it", {.discAmount = 30}, OrderDiscountDriver::Amount, "12.00",
         "30.00", "17.60", "237.60"},
        {"kept percentage after a tax code", {.discPercent = 5}, OrderDiscountDriver::KeptPercent, "5.00", "12.50",
         "19.00", "256.50"},
        {"kept percentage of 0 clears the discount", {.discAmount = 30}, OrderDiscountDriver::KeptPercent, "0.00",
         "0.00", "20.00", "270.00"},
        {"no lines: the boxes keep what was typed", {.discPercent = 5, .discAmount = 30}, OrderDiscountDriver::Percent,
         "5.00", "30.00", "0.00", "0.00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Toolkit::OrderBoxes boxes = c.boxes;
        AMBAccounts::FiguresInput input{.discount = Toolkit::OrderDrivenDiscount(boxes, c.driver), .taxRate = 10};
        if (!c.noLines) input.lines = {{.quantity = 1, .unitPrice = 200, .taxable = true}, {.quantity = 1, .unitPrice = 50}};
        Toolkit::ShowOrderFigures(boxes, c.driver, AMBAccounts::WorkOutFigures(input));
        EXPECT_EQ(shown(boxes.discPercent), c.percent);
        EXPECT_EQ(shown(boxes.discAmount), c.discount);
        EXPECT_EQ(shown(boxes.taxAmount), c.tax);
        EXPECT_EQ(shown(boxes.netTotal), c.net);
    }
}

}  // namespace
