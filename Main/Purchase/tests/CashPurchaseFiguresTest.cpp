// The cash purchase's line and footer figures, by tables.

#include <gtest/gtest.h>

#include <vector>

#include "Main/Purchase/CashPurchaseFigures.h"

namespace {

using Purchase::CashDiscountMode;
using Purchase::CashPurchaseFigures;
using Purchase::FooterLine;
using Purchase::PurchaseLine;
using Purchase::PurchaseLineEdit;

TEST(CashPurchaseLineTest, TheDiscountAndAmountFollowTheFigureTyped) {
    struct Case {
        const char* what;
        PurchaseLine line;
        PurchaseLineEdit edited;
        double discountPercent, discountPerUnit, amount;
    };
    const Case cases[] = {
        {"a percentage gives the discount per unit", {3, 10, 5, 0, 0}, PurchaseLineEdit::DiscountPercent, 5, 0.5, 28.5},
        {"a discount per unit gives the percentage", {1, 8, 0, 2, 0}, PurchaseLineEdit::DiscountPerUnit, 25, 2, 6},
        {"a new price keeps the percentage", {1, 10, 25, 2, 0}, PurchaseLineEdit::Price, 25, 2.5, 7.5},
        {"a percentage of 0 keeps the discount per unit", {2, 10, 0, 1.5, 0}, PurchaseLineEdit::Quantity, 0, 1.5, 17},
        {"no price derives no percentage", {2, 0, 7, 1, 0}, PurchaseLineEdit::DiscountPerUnit, 7, 1, -2},
        {"a price from a typed amount, without discount", {4, 25, 0, 0, 0}, PurchaseLineEdit::Price, 0, 0, 100},
        {"the same with 10 %", {4, 25, 10, 0, 0}, PurchaseLineEdit::Price, 10, 2.5, 90},
    };
    for (const Case& c : cases) {
        const PurchaseLine line = Purchase::CalculatePurchaseLine(c.line, c.edited);
        EXPECT_DOUBLE_EQ(line.discountPercent, c.discountPercent) << c.what;
        EXPECT_DOUBLE_EQ(line.discountPerUnit, c.discountPerUnit) << c.what;
        EXPECT_DOUBLE_EQ(line.amount, c.amount) << c.what;
    }
}

// Taxable 1000 at 10 % and a rate of 5: whichever routine ran last, 100 off, 45 tax, 945 paid.
TEST(CashPurchaseFooterTest, EveryRoutineGivesTheSameTaxAndTotal) {
    struct Case {
        const char* what;
        void (*run)(CashPurchaseFigures&, Toolkit::TotalsBoxes&);
    };
    const Case cases[] = {
        {"a line edit", [](CashPurchaseFigures& f, Toolkit::TotalsBoxes& b) { f.GridTotalCalc(b, {{1000, false, true}}); }},
        {"the percentage typed",
         [](CashPurchaseFigures& f, Toolkit::TotalsBoxes& b) { f.NetTotal(b, CashDiscountMode::FCDiscountPercent); }},
        {"the amount entered", [](CashPurchaseFigures& f, Toolkit::TotalsBoxes& b) { f.FCDiscountAmtCalc(b); }},
        {"a tax code chosen",
         [](CashPurchaseFigures& f, Toolkit::TotalsBoxes& b) { f.NetTotal(b, CashDiscountMode::DiscountPercent); }},
        {"the home amount", [](CashPurchaseFigures& f, Toolkit::TotalsBoxes& b) {
             b.discAmount = 100;
             f.NetTotal(b, CashDiscountMode::DiscountAmount);
         }},
    };
    for (const Case& c : cases) {
        CashPurchaseFigures figures(2);
        Toolkit::TotalsBoxes b;
        b.fcDiscPercent = b.discPercent = 10;
        b.taxRate = 5;
        figures.GridTotalCalc(b, {{600, false, true}, {400, false, true}});
        c.run(figures, b);
        EXPECT_DOUBLE_EQ(b.fcSubTotal, 1000) << c.what;
        EXPECT_DOUBLE_EQ(b.fcDiscAmount, 100) << c.what;
        EXPECT_DOUBLE_EQ(b.discAmount, 100) << c.what;
        EXPECT_DOUBLE_EQ(b.fcDiscPercent, 10) << c.what;
        EXPECT_DOUBLE_EQ(figures.taxableDiscount(), 100) << c.what;
        EXPECT_DOUBLE_EQ(b.taxAmount, 45) << c.what;
        EXPECT_DOUBLE_EQ(b.fcTotal, 945) << c.what;
        EXPECT_DOUBLE_EQ(b.total, 945) << c.what;
    }
}

TEST(CashPurchaseFooterTest, LinesDiscountsAndRounding) {
    CashPurchaseFigures figures(2);
    Toolkit::TotalsBoxes b;
    b.taxRate = 10;

    // A free taxable line is taxed but not charged.
    figures.GridTotalCalc(b, {{200, false, false}, {50, true, true}});
    EXPECT_DOUBLE_EQ(b.fcSubTotal, 200);
    EXPECT_DOUBLE_EQ(figures.taxableTotal(), 50);
    EXPECT_DOUBLE_EQ(b.taxAmount, 5);
    EXPECT_DOUBLE_EQ(b.fcTotal, 205);

    // Without a percentage a typed amount stays and gives it; with one, the percentage governs.
    b.fcDiscAmount = 20;
    figures.FCDiscountAmtCalc(b);
    EXPECT_DOUBLE_EQ(b.fcDiscPercent, 10);
    EXPECT_DOUBLE_EQ(b.fcDiscAmount, 20);
    b.fcDiscAmount = 35;
    figures.FCDiscountAmtCalc(b);
    EXPECT_DOUBLE_EQ(b.fcDiscAmount, 20);
    // The free line takes no share of the discount, as stored: it is taxed on its whole amount.
    EXPECT_DOUBLE_EQ(figures.taxableDiscount(), 0);
    EXPECT_DOUBLE_EQ(b.fcTotal, 200 - 20 + 5);

    // The taxable discount is what the line stores of the discount shown: 10 % of 1.25 shows
    // 0.13, and the single line takes all of it (not 0.125 taken half to even).
    b = {};
    b.fcDiscPercent = 10;
    figures.GridTotalCalc(b, {{1.25, false, true}});
    EXPECT_DOUBLE_EQ(b.fcDiscAmount, 0.13);
    EXPECT_DOUBLE_EQ(figures.taxableDiscount(), 0.13);

    // An emptied purchase keeps a vendor's percentage and zeroes the rest.
    b.taxRate = 5;
    figures.GridTotalCalc(b, {});
    EXPECT_DOUBLE_EQ(b.fcDiscPercent, 10);
    for (double value : {b.fcSubTotal, b.subTotal, b.fcDiscAmount, b.discAmount, b.discPercent, b.taxAmount, b.fcTotal,
                         b.total})
        EXPECT_DOUBLE_EQ(value, 0);
}

}  // namespace
