/*
 * Derives whichever of a line's two discount figures the user did not type.
 */
#include "Components/AMBAccounts/LineDiscount.h"

#include "Components/AMBAccounts/DocumentFigures.h"

namespace AMBAccounts {

LineDiscount LineDiscountAfterEdit(double price, LineDiscount given, DiscountTyped typed, LineDiscountRules rules) {
    if (typed == DiscountTyped::PerUnit)
        return {.percent = price > 0 ? given.perUnit * 100 / price : given.percent, .perUnit = given.perUnit};
    if (given.percent == 0 && rules.zeroPercentKeepsPerUnit) return given;
    // At 2 digits, 15 percent of 19.99 is 2.9985, kept as 3.00 per unit.
    return {.percent = given.percent, .perUnit = MoneyRounded(price * given.percent / 100, rules.digits)};
}

}  // namespace AMBAccounts
