// A line's discount kept in step, by a table of what was typed and the kind's rules.

#include <gtest/gtest.h>

#include "Components/AMBAccounts/LineDiscount.h"

namespace {

using AMBAccounts::DiscountTyped;

// Each row hands over the pair as it stands after typing, so the figure not typed may be stale:
// {5, 0} at price 10 still holds 0 per unit until 5 % makes it 0.5.
TEST(LineDiscountTest, TheDiscountFollowsTheFigureTyped) {
    const AMBAccounts::LineDiscountRules sales{.digits = 2};
    // The last two rows put the same input, 0 % with 1.5 per unit, through both rule sets, so this
    // flag alone decides between 0 and 1.5.
    const AMBAccounts::LineDiscountRules order{.digits = 2, .zeroPercentKeepsPerUnit = true};
    struct Case {
        const char* what;
        double price;
        AMBAccounts::LineDiscount given;
        DiscountTyped typed;
        AMBAccounts::LineDiscountRules rules;
        double percent, perUnit;
    };
    // Only the derived amount per unit is rounded; 1 off 3 stays 100.0 / 3 percent. Half of 0.83
    // is held in binary just under 0.415, yet must come to 0.42, while 0.249 gives 0.1245 and goes
    // down to 0.12.
    const Case cases[] = {
        {"a percentage gives the discount per unit", 10, {5, 0}, DiscountTyped::Percent, sales, 5, 0.5},
        {"a discount per unit gives the percentage", 8, {0, 2}, DiscountTyped::PerUnit, sales, 25, 2},
        {"the percentage is kept as worked out", 3, {0, 1}, DiscountTyped::PerUnit, sales, 100.0 / 3, 1},
        {"no price derives no percentage", 0, {7, 1}, DiscountTyped::PerUnit, order, 7, 1},
        {"a percentage of no price is nothing off", 0, {10, 3}, DiscountTyped::Percent, sales, 10, 0},
        {"half a cent goes away from zero", 0.25, {50, 0}, DiscountTyped::Percent, sales, 50, 0.13},
        {"half a cent off binary noise", 0.83, {50, 0}, DiscountTyped::Percent, sales, 50, 0.42},
        {"below half a cent goes down", 0.249, {50, 0}, DiscountTyped::Percent, sales, 50, 0.12},
        {"to the kind's own digits", 0.25, {50, 0}, DiscountTyped::Percent, {.digits = 3}, 50, 0.125},
        {"the sales lines clear the discount at 0 %", 10, {0, 1.5}, DiscountTyped::Percent, sales, 0, 0},
        {"an order keeps it at 0 %", 10, {0, 1.5}, DiscountTyped::Percent, order, 0, 1.5},
    };
    for (const Case& c : cases) {
        const AMBAccounts::LineDiscount got = AMBAccounts::LineDiscountAfterEdit(c.price, c.given, c.typed, c.rules);
        EXPECT_DOUBLE_EQ(got.percent, c.percent) << c.what;
        EXPECT_DOUBLE_EQ(got.perUnit, c.perUnit) << c.what;
    }
}

}  // namespace
