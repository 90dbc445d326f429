/*
 * Settles the count of decimals and leaves rounding and writing to the number formatter. Each
 * function passes its count through shownDecimals, so they agree on counts out of range.
 */
#include "Platform/Text/DecimalText.h"

#include "Platform/Text/NumberFormat.h"

namespace Text {
namespace {

constexpr int kMostDecimals = 14;
constexpr int kOutOfRangeDecimals = 15;

int shownDecimals(int decimals) {
    return decimals >= 0 && decimals <= kMostDecimals ? decimals : kOutOfRangeDecimals;
}

}  // namespace

std::string FormatDecimal(double value, int decimals) { return FormatByNumberPattern(value, shownDecimals(decimals)); }

std::string DecimalFormat(int decimals) {
    const int shown = shownDecimals(decimals);
    std::string pattern(11, '#');
    if (shown > 0) pattern += "." + std::string(static_cast<size_t>(shown), '0');
    return pattern;
}

std::string FormatBalance(double magnitude, int decimals, bool negative) {
    const std::string pattern = NumberPattern(shownDecimals(decimals));
    // Parentheses are literal characters to Format, so 12.5 with 2 decimals gives "(12.50)".
    return Format(magnitude, negative ? "(" + pattern + ")" : pattern);
}

}  // namespace Text
