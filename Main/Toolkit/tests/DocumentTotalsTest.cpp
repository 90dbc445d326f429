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
        std::string percent, perUnit, amount;
    };
    const Case cases[] = {
        {"a percentage gives the discount per unit", {5, 100, 10, 0}, OrderLineEdit::DiscountPercent, "10.00", "10.00",
         "450.00"},
        {"a new quantity keeps the discount", {6, 100, 10, 10}, OrderLineEdit::Quantity, "10.00", "10.00", "540.00"},
        {"a discount per unit gives the percentage", {2, 200, 0, 10}, OrderLineEdit::DiscountPerUnit, "5.00", "10.00",
         "380.00"},
        {"the discount per unit rounds to the price digits, halves to even", {1, 0.25, 50, 0},
         OrderLineEdit::DiscountPercent, "50.00", "0.12", "0.13"},
        {"a percentage of 0 leaves the discount", {1, 100, 0, 7}, OrderLineEdit::DiscountPercent, "0.00", "7.00",
         "93.00"},
        {"no price: the percentage stays", {1, 0, 3, 5}, OrderLineEdit::DiscountPerUnit, "3.00", "5.00", "-5.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Toolkit::OrderLine line = Toolkit::CalculateOrderLine(c.line, c.edited, 2);
        EXPECT_EQ(shown(line.discountPercent), c.percent);
        EXPECT_EQ(shown(line.discountPerUnit), c.perUnit);
        EXPECT_EQ(shown(line.amount), c.amount);
    }
}

// One rule for the tax whichever step worked it out: the rate on the taxable base less its share of
// the percentage, each rounded to the amount digits.
TEST(DocumentTotalsTest, AnOrdersDiscountAndTaxComeFromTheDrivingBox) {
    using Toolkit::OrderDiscountDriver;
    struct Case {
        const char* name;
        Toolkit::OrderBoxes boxes;
        OrderDiscountDriver driver;
        double taxable;
        std::string percent, discount, tax, net;
        std::vector<Toolkit::SpreadLine> spread = {};  // the lines the order stores its discount over
    };
    const Case cases[] = {
        {"percentage typed", {200, 5, 0, 10}, OrderDiscountDriver::Percent, 200, "5.00", "10.00", "19.00", "209.00"},
        {"a set percentage wins over a typed amount", {200, 5, 30, 10}, OrderDiscountDriver::Amount, 200, "5.00", "10.00",
         "19.00", "209.00"},
        {"an amount typed without percentage gives it", {200, 0, 30, 0}, OrderDiscountDriver::Amount, 0, "15.00",
         "30.00", "0.00", "170.00"},
        {"kept percentage after a tax code", {200, 5, 0, 10}, OrderDiscountDriver::KeptPercent, 100, "5.00", "10.00",
         "9.50", "199.50"},
        {"kept percentage of 0 clears the discount", {200, 0, 30, 0}, OrderDiscountDriver::KeptPercent, 0, "0.00",
         "0.00", "0.00", "200.00"},
        {"sub total 0: the boxes keep what was typed", {0, 5, 30, 10}, OrderDiscountDriver::Percent, 50, "5.00", "30.00",
         "4.75", "-25.25"},
        {"a taxable free line: taxed, not in the sub total", {100, 0, 0, 10}, OrderDiscountDriver::Amount, 150, "0.00",
         "0.00", "15.00", "115.00"},
        {"the tax rounds half to even", {0.5, 0, 0, 5}, OrderDiscountDriver::Amount, 0.5, "0.00", "0.00", "0.02",
         "0.52"},
        // The taxable part of a spread discount is what the taxable lines store of it.
        {"a free taxable line takes no share", {200, 10, 0, 10}, OrderDiscountDriver::Percent, 50, "10.00", "20.00",
         "5.00", "185.00", {{.amount = 200}, {.amount = 50, .free = true, .taxable = true}}},
        {"the last line, taxable, takes the remainder", {30.03, 0, 0.10, 50}, OrderDiscountDriver::Amount, 10.01,
         "0.33", "0.10", "4.98", "34.91", {{.amount = 10.01}, {.amount = 10.01}, {.amount = 10.01, .taxable = true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Toolkit::OrderBoxes boxes = c.boxes;
        Toolkit::OrderNetTotal(boxes, c.driver, c.taxable, 2, c.spread);
        EXPECT_EQ(shown(boxes.discPercent), c.percent);
        EXPECT_EQ(shown(boxes.discAmount), c.discount);
        EXPECT_EQ(shown(boxes.taxAmount), c.tax);
        EXPECT_EQ(shown(boxes.netTotal), c.net);
    }
}

TEST(DocumentTotalsTest, AReceiptTaxesItsTickedTaxableLinesAsTheNotePostsThem) {
    const std::vector<Toolkit::ReceiptLine> lines = {
        {.ticked = true, .free = false, .taxable = true, .amount = 100, .discountShare = 10},
        {.ticked = true, .free = true, .taxable = true, .amount = 20.05, .discountShare = 0},
        {.ticked = false, .free = false, .taxable = true, .amount = 500, .discountShare = 0},
        {.ticked = true, .free = false, .taxable = false, .amount = 40, .discountShare = 0},
    };
    const Toolkit::ReceiptTotals totals = Toolkit::SumReceipt(lines, 10, 2);
    EXPECT_EQ(shown(totals.subTotal), "140.00");
    // 9.00 on the first line, 2.00 (2.005 to the even cent) on the free one, nothing on the unticked.
    EXPECT_EQ(shown(totals.totalWithTax), "151.00");
}

}  // namespace
