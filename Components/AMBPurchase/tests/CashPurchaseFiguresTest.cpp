// A cash purchase's figures from the lines of its grid, by tables: the discount as a percentage or
// an amount, a free line's tax charged, a line typed by its amount alone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Components/AMBPurchase/CashPurchase.h"
#include "Platform/Grid/Grid.h"

namespace {

namespace FigureCol = AMBPurchase::CashPurchaseGrid;
using AMBAccounts::DiscountBy;

struct FigureRow {
    const char* quantity;
    const char* price;  // "" : typed by its amount
    const char* amount;
    bool free = false;
    bool taxable = true;
};

std::unique_ptr<GridModel::Grid> figureGrid(const std::vector<FigureRow>& lines) {
    auto grid = std::make_unique<GridModel::Grid>(static_cast<int>(lines.size()) + 2, FigureCol::Columns);
    GridModel::Grid& g = *grid;
    for (int r = 1; const FigureRow& l : lines) {
        g.setText(r, FigureCol::ItemCode, "IT" + std::to_string(r));
        g.setText(r, FigureCol::Quantity, l.quantity);
        g.setText(r, FigureCol::FCUnitPrice, l.price);
        g.setText(r, FigureCol::FCAmount, l.amount);
        g.setText(r, FigureCol::FreeOfCharge, l.free ? "1" : "0");
        g.setText(r++, FigureCol::TaxType, l.taxable ? "Taxable" : "Exempted");
    }
    return grid;
}

TEST(CashPurchaseFiguresTest, TheFiguresOfItsLines) {
    struct Case {
        const char* what;
        std::vector<FigureRow> lines;
        AMBAccounts::FooterDiscount discount;
        double taxRate;
        double subTotal, discountPercent, discountAmount, tax, total;
        std::vector<double> amounts, shares;
    };
    const Case cases[] = {
        {"10 % of taxable 1000 at 5", {{"1", "600", ""}, {"4", "100", ""}}, {DiscountBy::Percent, 10}, 5,
         1000, 10, 100, 45, 945, {600, 400}, {60, 40}},
        {"the same 100 as an amount", {{"1", "600", ""}, {"4", "100", ""}}, {DiscountBy::Amount, 100}, 5,
         1000, 10, 100, 45, 945, {600, 400}, {60, 40}},
        // The free line is not paid for and takes no share, but its tax is charged on its worth.
        {"a free taxable line is taxed, not charged",
         {{"1", "200", "", false, false}, {"1", "50", "", true, true}}, {DiscountBy::Amount, 20}, 10,
         200, 10, 20, 5, 185, {200, 50}, {20, 0}},
        // 10 % of 1.25 is 0.125: the single line takes 0.13, halves away from zero.
        {"a half cent rounds away", {{"1", "1.25", ""}}, {DiscountBy::Percent, 10}, 10,
         1.25, 10, 0.13, 0.11, 1.23, {1.25}, {0.13}},
        // Library callers hand a line its amount alone; it is priced to give it.
        {"a line typed by its amount", {{"3", "", "100"}}, {DiscountBy::Amount, 0}, 0,
         100, 0, 0, 0, 100, {100}, {0}},
        {"an empty purchase keeps a vendor's percentage", {}, {DiscountBy::Percent, 10}, 5, 0, 10, 0, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AMBAccounts::DocumentFigures f =
            AMBPurchase::CashPurchaseFigures(*figureGrid(c.lines), c.discount, c.taxRate, 2);
        EXPECT_DOUBLE_EQ(f.subTotal, c.subTotal);
        EXPECT_DOUBLE_EQ(f.discountPercent, c.discountPercent);
        EXPECT_DOUBLE_EQ(f.discount, c.discountAmount);
        EXPECT_DOUBLE_EQ(f.tax, c.tax);
        EXPECT_DOUBLE_EQ(f.total, c.total);
        ASSERT_EQ(f.lines.size(), c.amounts.size());
        for (size_t i = 0; i < f.lines.size(); ++i) {
            EXPECT_DOUBLE_EQ(f.lines[i].amount, c.amounts[i]) << "line " << i + 1;
            EXPECT_DOUBLE_EQ(f.lines[i].discountShare, c.shares[i]) << "line " << i + 1;
        }
    }
}

}  // namespace
