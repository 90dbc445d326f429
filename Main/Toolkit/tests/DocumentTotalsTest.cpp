// The totals boxes of an order: the discount its driving box gives the figures function, and the
// figures it returns shown in the boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Toolkit/DocumentTotals.h"
#include "Platform/Text/DecimalText.h"

namespace {

std::string shown(double value) { return Text::FormatDecimal(value, 2); }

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
