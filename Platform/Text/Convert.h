#pragma once
// Locale-independent conversions between texts and numbers, as the system's forms and libraries use them.
// Nothing here reads the process locale: the decimal point is always ".".

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Text {

// A conversion that cannot be made; what() is the text users see ("Type mismatch", "Overflow").
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number a text begins with: leading blanks skipped, blanks inside the number ignored,
// "12.5%" gives 12.5, "1,000" gives 1, "" or a text that starts with no number gives 0.
double Val(std::string_view text);

// The whole text read as a number: blanks around it, an optional sign, digits before the point with
// "," allowed only between groups of three ("1,000"), an optional "." and fraction, an optional
// exponent ("e" or "d"). Nothing else: "12abc", "", ".", "1,5" and "1e999" are no numbers.
std::optional<double> ParseNumber(std::string_view text);
bool IsNumeric(std::string_view text);
// ParseNumber or ConversionError("Type mismatch").
double CDbl(std::string_view text);

// Rounded to a 32-bit whole number, halves to the even neighbour (12.5 -> 12, 13.5 -> 14);
// ConversionError("Overflow") outside the 32-bit range.
int32_t CLng(double value);
int32_t CLng(std::string_view text);

// "True" or "False" in any letter case, or a number (0 false, any other true), blanks around
// allowed; anything else is ConversionError("Type mismatch").
bool CBool(std::string_view text);
// "True" or "False".
std::string BoolText(bool value);

// A number as plain text with at most 15 significant digits: 0.1 + 0.2 gives "0.3",
// 1234.5 gives "1234.5", 1E+15 and 1E-05 take the exponent form.
std::string CStr(double value);

// Rounded to `digits` decimals by the shortest decimal form of the value (2.675 is 2.675, not
// 2.67499999...); negative digits round to tens, hundreds and so on. Infinity and NaN pass unchanged.
double RoundHalfEven(double value, int digits);
double RoundHalfAway(double value, int digits);

}  // namespace Text
