#pragma once
// A finite double as the shortest decimal text that reads back as the same double.
// Money is rounded on these digits, so 2.675 rounds to 2.68 as the user typed it,
// where scaling the binary value (2.67499999...) by 100 would give 2.67.

#include <string>

namespace Text {

enum class Halves { ToEven, AwayFromZero };

struct DecimalDigits {
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
    int point = 0;       // how many of the digits stand before the decimal point (may be < 0 or > size)

    static DecimalDigits of(double finiteValue);

    bool isZero() const { return digits.empty(); }
    // Keeps `decimals` digits after the point (a negative count rounds to tens, hundreds, ...);
    // false when there was nothing to drop.
    bool roundTo(int decimals, Halves halves);
    double toDouble() const;

    // The digits before the point, "" when the value is below 1.
    std::string integerDigits() const;
    // Exactly `count` digits after the point, padded with zeros.
    std::string fractionDigits(int count) const;
};

}  // namespace Text
