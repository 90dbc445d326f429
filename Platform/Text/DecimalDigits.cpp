/*
 * Takes a double apart into sign, significant digits and the place of the decimal point, rounds on
 * those digits and writes text or a double back. of() builds the value, roundTo() changes it in
 * place and the other methods read what is left. Both strip trailing zeros, because roundTo()
 * relies on the last digit being nonzero. Zero is an empty digit string without a sign.
 */
#include "Platform/Text/DecimalDigits.h"

#include <charconv>
#include <string_view>

namespace Text {
namespace {

void stripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// Adds one unit in the last place; returns true when the carry ran out of digits (999 -> 000).
bool incrementLastDigit(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

}  // namespace

// The value must be finite: the text of an infinity or NaN has no exponent to find.
DecimalDigits DecimalDigits::of(double finiteValue) {
    DecimalDigits d;
    char buffer[64];
    // Shortest round-trip form, e.g. "-2.675e+00"; to_chars never looks at the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, finiteValue, std::chars_format::scientific);
    *result.ptr = '\0';
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    // "d.ddde+xx": the first digit, then those after the point.
    const size_t e = text.find('e');
    d.digits.reserve(e - i);
    d.digits += text[i];
    // A single digit such as "5e-01" has no point, and then there is nothing to append.
    if (e > i + 2) d.digits.append(text.substr(i + 2, e - i - 2));
    int exponent = 0;
    for (size_t digit = e + 2; digit < text.size(); ++digit) exponent = exponent * 10 + (text[digit] - '0');
    if (text[e + 1] == '-') exponent = -exponent;
    // Scientific form has one digit before the point, so 2.675e+00 gives digits 2675 and point 1,
    // and 5e-02 gives point -1.
    d.point = exponent + 1;
    stripTrailingZeros(d.digits);
    if (d.digits.empty()) d.negative = false;
    return d;
}

bool DecimalDigits::roundTo(int decimals, Halves halves) {
    // The index of the first dropped digit: 2.675 to 2 decimals gives 1 + 2 = 3, so the '5'
    // decides and 267 becomes 268.
    const long keep = static_cast<long>(point) + decimals;
    if (keep >= static_cast<long>(digits.size())) return false;
    // The value is below a tenth of the last kept unit, as 0.004 to one decimal, so it can only
    // become zero.
    if (keep < 0) {
        *this = DecimalDigits{};
        return true;
    }
    const char firstDropped = digits[static_cast<size_t>(keep)];
    const bool moreAfterHalf = static_cast<size_t>(keep) + 1 < digits.size();  // no trailing zeros: nonzero
    // With nothing kept the digit before counts as an even 0, so 0.5 rounds to 0 under ToEven.
    const bool lastKeptOdd = keep > 0 && (digits[static_cast<size_t>(keep) - 1] - '0') % 2 == 1;
    bool roundUp = firstDropped > '5';
    if (firstDropped == '5') roundUp = moreAfterHalf || halves == Halves::AwayFromZero || lastKeptOdd;
    digits.resize(static_cast<size_t>(keep));
    // 9.99 to one decimal turns 99 into 00, then 100 with point 2, which is 10. With no digits
    // kept the carry is immediate, so 0.6 becomes 1.
    if (roundUp && incrementLastDigit(digits)) {
        digits.insert(digits.begin(), '1');
        ++point;
    }
    stripTrailingZeros(digits);
    if (digits.empty()) *this = DecimalDigits{};
    return true;
}

double DecimalDigits::toDouble() const {
    if (digits.empty()) return 0.0;
    // The digits are read as a whole number, so 268 with point 1 becomes "268e-2".
    const std::string text = digits + "e" + std::to_string(point - static_cast<long>(digits.size()));
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return negative ? -value : value;
}

std::string DecimalDigits::integerDigits() const {
    if (point <= 0) return "";
    std::string result = digits.substr(0, static_cast<size_t>(point));
    // Puts back the zeros stripped from a whole number: digits 12 with point 4 give "1200".
    result.append(static_cast<size_t>(point) - result.size(), '0');
    return result;
}

std::string DecimalDigits::fractionDigits(int count) const {
    std::string result;
    for (int i = 0; i < count; ++i) {
        // Negative while still in the zeros after the point: 0.05 has point -1, so its places are
        // '0' and then '5'.
        const long index = static_cast<long>(point) + i;
        result += index >= 0 && index < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
    }
    return result;
}

}  // namespace Text
