#pragma once
// Numbers shown with a fixed count of decimals, as every form shows quantities, prices, amounts
// and account balances. No thousands separator: an optional minus, the digits and the decimals.

#include <string>

namespace Text {

// The value with `decimals` decimals (0 to 14); any other count gives 15 decimals.
std::string FormatDecimal(double value, int decimals);

// The pattern "###########" followed, for 1 to 14 decimals, by "." and that many zeros, so that
// a value below 1 shows no leading zero (".50"); any other count gives 15 zeros.
std::string DecimalFormat(int decimals);

// A balance shown by its magnitude: as FormatDecimal, inside parentheses when `negative`.
std::string FormatBalance(double magnitude, int decimals, bool negative);

}  // namespace Text
