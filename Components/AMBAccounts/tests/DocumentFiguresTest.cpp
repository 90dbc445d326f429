#include "Components/AMBAccounts/DocumentFigures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using AMBAccounts::DiscountBy;
using AMBAccounts::FigureLine;
using AMBAccounts::FigureRules;

FigureLine PlainLine(double quantity, double price, bool taxable, bool free = false) {
    return {.quantity = quantity, .unitPrice = price, .free = free, .taxable = taxable};
}

struct ExpectedLine {
    double amount, share, tax;
};

struct FiguresCase {
    const char* name;
    std::vector<FigureLine> lines;
    AMBAccounts::FooterDiscount discount;
    double rate;
    FigureRules rules;
    std::vector<ExpectedLine> lines_;
    double subTotal, percent, discountAmount, tax, total;
};

// Every figure to the cent, the lines' shares and taxes adding up to the document's.
TEST(DocumentFigures, EachFigureIsRoundedOnceHalfAwayAndTheSharesAddUpToTheDocument) {
    const FiguresCase cases[] = {
        // 0.67 over two lines of 6.66: the half cent goes up on the first, the last priced line
        // (never the free one) takes what is left.
        {"a free line last",
         {PlainLine(2, 3.33, true), PlainLine(1, 6.66, false), PlainLine(1, 0, true, true)},
         {DiscountBy::Percent, 5},
         5,
         {},
         {{6.66, 0.34, 0.32}, {6.66, 0.33, 0}, {0, 0, 0}},
         13.32, 5, 0.67, 0.32, 12.97},
        {"odd cents",
         {PlainLine(1, 3.33, true), PlainLine(1, 3.33, false), PlainLine(1, 3.33, true)},
         {DiscountBy::Amount, 1},
         5,
         {},
         {{3.33, 0.33, 0.15}, {3.33, 0.33, 0}, {3.33, 0.34, 0.15}},
         9.99, 10.01, 1, 0.30, 9.29},
        // 50 % of 1.01 is 0.505, which rounds up.
        {"50 % off",
         {PlainLine(1, 0.25, true), PlainLine(1, 0.25, false), PlainLine(1, 0.51, true)},
         {DiscountBy::Percent, 50},
         5,
         {},
         {{0.25, 0.13, 0.01}, {0.25, 0.13, 0}, {0.51, 0.25, 0.01}},
         1.01, 50, 0.51, 0.02, 0.52},
        {"a single line", {PlainLine(7, 2.98, true)}, {DiscountBy::Percent, 3.5}, 5, {}, {{20.86, 0.73, 1.01}},
         20.86, 3.5, 0.73, 1.01, 21.14},
        {"a half cent of amount and of tax", {PlainLine(0.5, 0.25, false), PlainLine(1, 2.5, true)}, {}, 5, {},
         {{0.13, 0, 0}, {2.5, 0, 0.13}}, 2.63, 0, 0, 0.13, 2.76},
        {"a free line's tax charged on its worth", {PlainLine(2, 10, true), PlainLine(1, 10, true, true)}, {}, 5,
         {.freeLinesTaxed = true}, {{20, 0, 1}, {10, 0, 0.5}}, 20, 0, 0, 1.5, 21.5},
        {"a free line's tax not charged", {PlainLine(2, 10, true), PlainLine(1, 10, true, true)}, {}, 5, {},
         {{20, 0, 1}, {10, 0, 0}}, 20, 0, 0, 1, 21},
        {"each line taxed at its own rate",
         {{.quantity = 1, .unitPrice = 10.10, .taxable = true, .taxRate = 5},
          {.quantity = 1, .unitPrice = 10.10, .taxable = true, .taxRate = 15}},
         {}, 0, {.taxedByLine = true}, {{10.10, 0, 0.51}, {10.10, 0, 1.52}}, 20.2, 0, 0, 2.03, 22.23},
        {"a discount that leaves the tax base", {PlainLine(1, 100, true)}, {DiscountBy::Amount, 10}, 5,
         {.discountOffTax = false}, {{100, 10, 5}}, 100, 10, 10, 5, 95},
        // A follower's part stands as taken; its source's discount comes off its tax base only.
        {"a part taken from its source",
         {{.quantity = 1, .unitPrice = 8.40, .unitDiscount = 0.42, .taxable = true, .amount = 3.99,
           .carriedDiscount = 0.20}},
         {}, 10, {}, {{3.99, 0, 0.38}}, 3.99, 0, 0, 0.38, 4.37},
        // A follower's discount is what its lines carry of their sources', each share as taken.
        {"a discount carried from the sources",
         {{.quantity = 2, .unitPrice = 3.33, .taxable = true, .carriedDiscount = 0.33},
          {.quantity = 1, .unitPrice = 6.66, .carriedDiscount = 0.34},
          {.quantity = 1, .free = true, .taxable = true}},
         {DiscountBy::Carried, 0}, 5, {}, {{6.66, 0.33, 0.32}, {6.66, 0.34, 0}, {0, 0, 0}}, 13.32, 5.03, 0.67, 0.32,
         12.97},
        {"nothing to take a percentage from", {}, {DiscountBy::Percent, 10}, 5, {}, {}, 0, 10, 0, 0, 0},
        {"nothing to take an amount from", {PlainLine(1, 0, true)}, {DiscountBy::Amount, 5}, 5, {}, {{0, 0, 0}}, 0, 0, 0,
         0, 0},
    };
    for (const FiguresCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AMBAccounts::DocumentFigures f = AMBAccounts::WorkOutFigures(
            {.lines = c.lines, .discount = c.discount, .taxRate = c.rate, .amountDigits = 2, .rules = c.rules});
        ASSERT_EQ(f.lines.size(), c.lines_.size());
        double shares = 0;
        double taxes = 0;
        for (size_t i = 0; i < f.lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(f.lines[i].amount, c.lines_[i].amount);
            EXPECT_DOUBLE_EQ(f.lines[i].discountShare, c.lines_[i].share);
            EXPECT_DOUBLE_EQ(f.lines[i].tax, c.lines_[i].tax);
            shares += f.lines[i].discountShare;
            taxes += f.lines[i].tax;
        }
        EXPECT_DOUBLE_EQ(f.subTotal, c.subTotal);
        EXPECT_DOUBLE_EQ(f.discountPercent, c.percent);
        EXPECT_DOUBLE_EQ(f.discount, c.discountAmount);
        EXPECT_DOUBLE_EQ(f.tax, c.tax);
        EXPECT_DOUBLE_EQ(f.total, c.total);
        EXPECT_NEAR(shares, f.discount, 1e-9);
        EXPECT_NEAR(taxes, f.tax, 1e-9);
    }
}

TEST(DocumentFigures, MoneyRoundsHalvesAwayFromZeroWithoutBinaryNoise) {
    const struct {
        double value, rounded;
    } cases[] = {{0.125, 0.13}, {-0.125, -0.13}, {0.83 * 0.5, 0.42}, {2.675, 2.68}, {1.005, 1.01}, {0.124999, 0.12}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(AMBAccounts::MoneyRounded(c.value, 2), c.rounded) << c.value;
}

// The home twins at a rate: each line's figures converted once, noise off, and the document's the
// sums of its charged lines', so the home columns add up to the lines' where converting the whole
// would not (three lines of 0.01 at 0.5 are 0.03 at home, not 0.02); a free line converts but adds
// nothing.
TEST(DocumentFigures, TheHomeTwinsOfTheLinesAddUpToTheDocumentsAtItsRate) {
    const auto figures = AMBAccounts::WorkOutFigures(
        {.lines = {PlainLine(1, 0.01, true), PlainLine(1, 0.01, true), PlainLine(1, 0.01, true),
                   PlainLine(1, 2.49, false, true)},
         .taxRate = 50});
    const AMBAccounts::HomeFigures home = AMBAccounts::HomeTwins(figures, 0.5, 2);
    ASSERT_EQ(home.lines.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(home.lines[i].amount, 0.01) << i;
        EXPECT_DOUBLE_EQ(home.lines[i].tax, AMBAccounts::HomeFigure(figures.lines[i].tax, 0.5, 2)) << i;
    }
    EXPECT_DOUBLE_EQ(home.lines[3].amount, 1.25);  // 1.245, halves away
    EXPECT_DOUBLE_EQ(home.subTotal, 0.03);
    EXPECT_DOUBLE_EQ(home.tax, home.lines[0].tax + home.lines[1].tax + home.lines[2].tax);
    EXPECT_DOUBLE_EQ(home.total, AMBAccounts::MoneyRounded(home.subTotal - home.discount + home.tax, 2));
    EXPECT_DOUBLE_EQ(AMBAccounts::HomeFigure(102.00, 3.6725, 2), 374.60);  // 374.595 with its noise off
}

}  // namespace
