#pragma once
// Numbers written by display patterns such as "##########0.00": "0" is a digit always shown, "#" a digit
// shown only when needed, "." the decimal point, "," between digit places groups thousands; other
// characters, "\x" and "quoted" texts are shown as they stand. Up to three sections separated by ";"
// serve positive, negative (shown without the minus) and zero values. Halves round away from zero, on
// the shortest decimal form of the value. The point is always "." whatever the locale.

#include <string>
#include <string_view>

namespace Text {

std::string Format(double value, std::string_view pattern);

// The system's number pattern for a digit count: "##########0" followed by "." and that many zeros
// ("##########0.00" for 2); no point for 0 or fewer digits.
std::string NumberPattern(int digits);
// Format(value, NumberPattern(digits)), for the many values a list or a report writes.
std::string FormatByNumberPattern(double value, int digits);

}  // namespace Text
