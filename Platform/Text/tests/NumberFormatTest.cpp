/*
 * Holds number patterns to the texts they must produce, then holds FormatByNumberPattern to the
 * same results. The second function has no expected texts of its own: Format with the matching
 * NumberPattern is its measure, so a change to Format's rounding or signs must be made in both.
 */
#include "Platform/Text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Text {
namespace {

// A 0 place always shows a digit, while a # place drops a zero that carries no value; the point
// stays even with nothing after it, so 5 under "#.##" is "5.". With a single section the minus
// goes before the literal text, as in "-(3.14)"; a second section writes negatives without it. The
// zero section is chosen after rounding, so 0.001 at two decimals gives "nil".
TEST(Format, WritesSystemNumberPatterns) {
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {1234.5, "##########0.00", "1234.50"},
        {1234.56, "##########0", "1235"},
        {-0.5, "##########0.0", "-0.5"},
        {0, "##########0.000", "0.000"},
        {2.675, "##########0.00", "2.68"},  // halves away from zero on the decimal form
        {2.665, "##########0.00", "2.67"},
        {-2.675, "##########0.00", "-2.68"},
        {-0.001, "##########0.00", "0.00"},  // no "-0.00"
        {123456789012345.0, "##########0", "123456789012345"},  // more digits than places: all shown
        {0.5, "###########.00", ".50"},
        {0, "###########.00", ".00"},
        {0.001, "###########.00", ".00"},
        {0, "##########", ""},
        {12, "###########.00", "12.00"},
        {0.5, "#.####", ".5"},
        {1.23456, "#.####", "1.2346"},
        {5, "#.##", "5."},
        {5, "0.##", "5."},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {123, "#,##0", "123"},
        {7, "000", "007"},
        {3.14159, "(##########0.00)", "(3.14)"},
        {-3.14159, "(##########0.00)", "-(3.14)"},
        {-3, "0.00;(0.00)", "(3.00)"},
        {0, "0.00;(0.00);\"nil\"", "nil"},
        {0.001, "0.00;(0.00);\"nil\"", "nil"},
        {12.5, "0.0\\%", "12.5%"},
        {1.5, "", "1.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

TEST(Format, NumberPatternFollowsTheDigitCount) {
    EXPECT_EQ(NumberPattern(0), "##########0");
    EXPECT_EQ(NumberPattern(2), "##########0.00");
    EXPECT_EQ(NumberPattern(3), "##########0.000");
    EXPECT_EQ(NumberPattern(-1), "##########0");
    EXPECT_EQ(Format(1.0005, NumberPattern(3)), "1.001");
}

// Results are compared as texts, which lets NaN take part although it never equals itself as a
// number.
TEST(Format, ByNumberPatternWritesWhatThePatternWrites) {
    const double values[] = {0,       -0.0,     1234.5,  -1234.5, 2.675,  -2.675, 2.665,    -0.001, 0.004999,
                             0.005,   -0.005,   1.0005,  99.995,  -99.995, 1e15,  123456789012345.0, 1e-9,
                             0.1 + 0.2, 9.995,  0.5,    1e22,    -5e-324, 4.35,   0.07,     -0.05,  9999999999999.99,
                             1e13,    123.456,  std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    for (const int digits : {-1, 0, 2, 3, 6, 14, 15, 16})
        for (const double value : values)
            EXPECT_EQ(FormatByNumberPattern(value, digits), Format(value, NumberPattern(digits))) << value << " " << digits;
    // Amounts of whole cents and halves of them, and the binary neighbours of each.
    for (int i = -3000; i <= 3000; ++i) {
        const double cents = i * 0.01;
        // For i = 201 the first value is 1.005, a half at two decimals. The others are whole cents
        // moved up by a million, where a double has fewer bits left for the fraction, and the
        // nearest doubles on either side of the cent value.
        for (const double value : {i * 0.005, cents + 1e6, std::nextafter(cents, 1e9), std::nextafter(cents, -1e9)})
            for (const int digits : {0, 2, 3})
                ASSERT_EQ(FormatByNumberPattern(value, digits), Format(value, NumberPattern(digits)))
                    << value << " " << digits;
    }
}

}  // namespace
}  // namespace Text
