// The purchase return's line and footer figures, by tables.

#include <gtest/gtest.h>

#include <vector>

#include "Main/Purchase/PurchaseReturnFigures.h"

namespace {

using Purchase::PurchaseReturnFigures;
using Purchase::ReturnFooterLine;
using Purchase::ReturnLineInput;
using Toolkit::TotalsBoxes;

TEST(PurchaseReturnLineTest, TheAmountLessTheSharesOfTheSourceDiscountsIsRoundedOnce) {
    struct Case {
        const char* what;
        ReturnLineInput line;
        double orderShare, invoiceShare, amount;
    };
    // The inputs are the quantity, the unit price and the unit discount, then the order's and the
    // invoice's discount per unit. In the second case 3 x 0.3333 = 0.9999 gives a share of 1.00,
    // and 3 x (10 - 1) - 1.00 = 26.00. In the third, 10 - 0.0333 = 9.9667 becomes 9.97.
    const Case cases[] = {
        {"no discounts", {2, 50, 0, 0, 0}, 0, 0, 100},
        {"a line discount and an order share", {3, 10, 1, 0.3333, 0}, 1.00, 0, 26.00},
        {"a fraction of a cent per unit", {1, 10, 0.1 / 3, 0, 0}, 0, 0, 9.97},
        {"both shares", {4, 25, 0, 0.125, 0.5}, 0.5, 2, 97.5},
        {"nothing returned", {0, 25, 1, 0.5, 0.5}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Purchase::ReturnLineFigures figures = Purchase::CalculateReturnLine(c.line, 2);
        EXPECT_DOUBLE_EQ(figures.orderDiscountShare, c.orderShare) << c.what;
        EXPECT_DOUBLE_EQ(figures.invoiceDiscountShare, c.invoiceShare) << c.what;
        EXPECT_NEAR(figures.amount, c.amount, 1e-9) << c.what;
    }
}

// Both sub totals without tax, both totals with it and less the discount, at the amount digits.
TEST(PurchaseReturnTotalsTest, SubTotalsLeaveTheTaxOutAndTotalsTakeItIn) {
    struct Case {
        const char* what;
        std::vector<ReturnFooterLine> lines;
        double rate, discount;
        int digits;
        double subTotal, tax, total;
    };
    // With the exempt line, 126.0001 rounds to 126 and the tax comes from the 100 alone, so the
    // total is 126 + 5 = 131. The discount is taken off after the tax: 100 + 5 - 10 = 95. In the
    // last case 0.004 rounds to 0, and a discount of 3 left standing would make the total -3.
    const Case cases[] = {
        {"one taxable line", {{100, true}}, 5, 0, 2, 100, 5, 105},
        {"taxable and exempt", {{100, true}, {26.0001, false}}, 5, 0, 2, 126, 5, 131},
        {"nothing counted", {}, 5, 10, 2, 0, 0, 0},
        {"the discount leaves the tax alone", {{100, true}}, 5, 10, 2, 100, 5, 95},
        {"no digits", {{100, true}}, 5, 0, 0, 100, 5, 105},
        {"a sub total rounding to 0 clears the discount", {{0.004, false}}, 0, 3, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PurchaseReturnFigures figures(c.digits);
        TotalsBoxes boxes;
        boxes.taxRate = c.rate;
        boxes.discAmount = boxes.fcDiscAmount = c.discount;
        figures.TotalAmtCalc(boxes, c.lines);
        EXPECT_DOUBLE_EQ(boxes.subTotal, c.subTotal) << c.what;
        EXPECT_DOUBLE_EQ(boxes.fcSubTotal, c.subTotal) << c.what;
        EXPECT_DOUBLE_EQ(boxes.taxAmount, c.tax) << c.what;
        EXPECT_DOUBLE_EQ(boxes.total, c.total) << c.what;
        EXPECT_DOUBLE_EQ(boxes.fcTotal, c.total) << c.what;
    }
}

TEST(PurchaseReturnTotalsTest, AProcessedReturnKeepsItsStoredTaxAndDiscountsFollowTheirTwin) {
    PurchaseReturnFigures figures(2);
    TotalsBoxes boxes;
    // Half of the taxable 60 would be 30, so the total of 100 + 5 - 2 = 103 shows that the stored
    // tax of 5 was used.
    boxes.taxRate = 50;  // not applied again
    boxes.taxAmount = 5;
    boxes.discAmount = 2;
    figures.ProcessedTotalAmtCalc(boxes, {{60, true}, {40.004, false}});
    EXPECT_DOUBLE_EQ(boxes.subTotal, 100);
    EXPECT_DOUBLE_EQ(boxes.taxAmount, 5);
    EXPECT_DOUBLE_EQ(boxes.total, 103);
    EXPECT_DOUBLE_EQ(boxes.fcTotal, 103);

    // The method called must match the box that changed, as it overwrites the other one. Here
    // 10.005 becomes 10.01 in the home box and 100 + 5 - 10.01 = 94.99; below, the home box's 0
    // goes the other way.
    boxes.fcDiscAmount = 10.005;
    figures.FCDiscountAmtCalc(boxes);
    EXPECT_DOUBLE_EQ(boxes.discAmount, 10.01);
    EXPECT_DOUBLE_EQ(boxes.total, 94.99);
    boxes.discAmount = 0;
    figures.DiscountAmtCalc(boxes);
    EXPECT_DOUBLE_EQ(boxes.fcDiscAmount, 0);
    EXPECT_DOUBLE_EQ(boxes.fcTotal, 105);
}

}  // namespace
