/*
 * Rounds quantities half to even at a given number of decimals, either to refuse a finer one or to
 * rewrite typed text, and tests whether two amounts agree at such a precision. The functions keep
 * no state.
 */
#include "Components/AMBAccounts/AmountDigits.h"

#include <algorithm>
#include <cmath>

#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"

namespace AMBAccounts {

std::optional<std::string> FinerQuantityRefusal(double quantity, int digits) {
    // A typed quantity read back may carry binary noise far below any digit.
    const double rounded = Text::RoundHalfEven(quantity, digits);
    // The tolerance is 1e-9 up to a quantity of 1 and grows in proportion above it. At 0 digits
    // 0.4 rounds to 0, differs by 0.4 and is refused.
    if (std::fabs(rounded - quantity) <= 1e-9 * std::max(1.0, std::fabs(quantity))) return std::nullopt;
    return "Invalid Quantity " + Text::CStr(quantity) + ": quantities take " + std::to_string(digits) + " decimals";
}

std::string TypedQuantityAsTaken(const std::string& typed, int digits) {
    const std::optional<double> number = Text::ParseNumber(typed);
    if (!number || Text::RoundHalfEven(*number, digits) == *number) return typed;
    return Text::FormatDecimal(Text::RoundHalfEven(*number, digits), digits);
}

bool AgreeToDigits(double a, double b, int digits) {
    const double halfUnit = 0.5 * std::pow(10.0, -digits);
    // Amounts half a unit apart, such as 0.005 at 2 digits, can subtract to slightly more than
    // that; this term lets them still agree.
    const double roundingNoise = 1e-12 * std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= halfUnit + roundingNoise;
}

}  // namespace AMBAccounts
