// The cash purchase line's discount kept in step, by a table; its amount and the footer are the
// purchase's figures (the library's own test).

#include <gtest/gtest.h>

#include <vector>

#include "Main/Purchase/CashPurchaseFigures.h"

namespace {

using Purchase::PurchaseLine;
using Purchase::PurchaseLineEdit;

TEST(CashPurchaseLineTest, TheDiscountFollowsTheFigureTyped) {
    struct Case {
        const char* what;
        PurchaseLine line;
        PurchaseLineEdit edited;
        double discountPercent, discountPerUnit;
    };
    // The line's four numbers end with price, discount percentage and discount per unit. A typed 5
    // % on a price of 10 gives 10 * 5 / 100 = 0.5 per unit; a typed 2 on a price of 8 gives 2 *
    // 100 / 8 = 25 %. When the price is edited the percentage leads, so 25 % of 10 replaces the
    // old 2 by 2.5.
    const Case cases[] = {
        {"a percentage gives the discount per unit", {3, 10, 5, 0}, PurchaseLineEdit::DiscountPercent, 5, 0.5},
        {"a discount per unit gives the percentage", {1, 8, 0, 2}, PurchaseLineEdit::DiscountPerUnit, 25, 2},
        {"a new price keeps the percentage", {1, 10, 25, 2}, PurchaseLineEdit::Price, 25, 2.5},
        {"a percentage of 0 keeps the discount per unit", {2, 10, 0, 1.5}, PurchaseLineEdit::Quantity, 0, 1.5},
        {"no price derives no percentage", {2, 0, 7, 1}, PurchaseLineEdit::DiscountPerUnit, 7, 1},
        {"a price from a typed amount, without discount", {4, 25, 0, 0}, PurchaseLineEdit::Price, 0, 0},
        {"the same with 10 %", {4, 25, 10, 0}, PurchaseLineEdit::Price, 10, 2.5},
    };
    for (const Case& c : cases) {
        // Both discounts are compared in each case, so a figure that should stand is checked too,
        // as the 7 % of the line without a price.
        const PurchaseLine line = Purchase::CalculatePurchaseLine(c.line, c.edited);
        EXPECT_DOUBLE_EQ(line.discountPercent, c.discountPercent) << c.what;
        EXPECT_DOUBLE_EQ(line.discountPerUnit, c.discountPerUnit) << c.what;
    }
}

}  // namespace
