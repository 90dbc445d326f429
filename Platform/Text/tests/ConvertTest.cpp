/*
 * Pins how text, doubles, 32-bit integers and booleans turn into one another, mostly by running
 * tables of rows through one function. Two ways of reading a number are held apart: Val takes what
 * stands at the front and gives 0 where nothing does, while ParseNumber takes the whole text or
 * yields nothing. IsNumeric has to accept what ParseNumber accepts, and where it refuses a text
 * CDbl must throw.
 */
#include "Platform/Text/Convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Text {
namespace {

struct TextNumber {
    const char* text;
    double expected;
};

// Blanks between digits are skipped, so "1 2 3" reads as 123, but a comma ends the number and
// "1,000" gives 1. An exponent may use E or D ("2D2" is 200), and one without digits is dropped,
// so "1e" is 1. A number too large for a double gives 0 instead of infinity.
TEST(Val, ReadsTheLeadingNumber) {
    const TextNumber cases[] = {
        {"12.5%", 12.5}, {"1,000", 1},    {"", 0},        {"abc", 0},      {"  -3.5", -3.5}, {"1 2 3", 123},
        {"- 5", -5},     {".5", 0.5},     {"1.2.3", 1.2}, {"12abc", 12},   {"1e3", 1000},    {"1e", 1},
        {"2D2", 200},    {"+7", 7},       {"-", 0},       {".", 0},        {"1e999", 0},     {"0.1", 0.1},
        {"12 abc", 12},  {"3.25\t", 3.25}, {"-0.5", -0.5}, {"7e1x", 70},    {"\t-.25", -0.25}, {"5.", 5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

// A comma counts only with exactly three digits after it: "12,345,678" passes, "12,34" and
// "1,0000" do not. Too small a number becomes 0, while too large a one is refused; "0.000e400" is
// still 0 because its digits are all zero.
TEST(ParseNumber, AcceptsWholeNumbersOnly) {
    const TextNumber numbers[] = {{"12.5", 12.5}, {" -3 ", -3}, {"1,000.25", 1000.25}, {"+.5", 0.5},
                                  {"1.", 1},      {"2e3", 2000}, {"1E-2", 0.01},       {"1e-999", 0},
                                  {"12,345,678", 12345678},      {"0.000e400", 0}};
    for (const auto& c : numbers) {
        // The assertion ends the test on an empty result, which the next line would otherwise
        // dereference.
        ASSERT_TRUE(ParseNumber(c.text).has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*ParseNumber(c.text), c.expected) << c.text;
        EXPECT_TRUE(IsNumeric(c.text)) << c.text;
    }
    for (const char* text : {"", " ", "12abc", ".", "-", ",5", "1e", "1e999", "1 2", "nan", "inf", "0x10", "12.5%", "1.2.3",
                             "1,5", "12,34", "1,0000", "1,000,00", "1e400", "-1e309"}) {
        EXPECT_FALSE(IsNumeric(text)) << '"' << text << '"';
        EXPECT_THROW(CDbl(text), ConversionError) << '"' << text << '"';
    }
}

// Rounding comes before the range check: 2147483647.4 rounds down to the largest int32_t and
// passes, while 2147483647.5 would round to 2147483648 and throws.
TEST(CLng, RoundsHalvesToEven) {
    const struct {
        double value;
        int32_t expected;
    } cases[] = {{12.5, 12}, {13.5, 14}, {-12.5, -12}, {-13.5, -14}, {0.5, 0}, {1.5, 2}, {2.4999, 2},
                 {2.5001, 3}, {2147483647.0, 2147483647}, {-2147483648.0, -2147483647 - 1}, {2147483647.4, 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(CLng(c.value), c.expected) << c.value;
    EXPECT_THROW(CLng(2147483647.5), ConversionError);
    EXPECT_THROW(CLng(-2147483649.0), ConversionError);
    EXPECT_THROW(CLng(std::numeric_limits<double>::quiet_NaN()), ConversionError);
    EXPECT_EQ(CLng(" 7.5 "), 8);
    EXPECT_THROW(CLng("seven"), ConversionError);
}

// A text that is neither word must be a number as a whole, so "1x" throws; any value but zero is
// true, as "2.5" shows.
TEST(CBool, ReadsWordsAndNumbers) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {{"True", true}, {"TRUE", true}, {"true", true}, {"False", false}, {"fAlSe", false}, {"1", true},
                 {"0", false},   {"-1", true},   {"0.0", false}, {"2.5", true},    {" True ", true}, {"-0", false}};
    for (const auto& c : cases) EXPECT_EQ(CBool(c.text), c.expected) << c.text;
    for (const char* text : {"", "Yes", "T", "Truee", "1x"}) EXPECT_THROW(CBool(text), ConversionError) << text;
    EXPECT_EQ(BoolText(true), "True");
    EXPECT_EQ(BoolText(false), "False");
}

// 0.1 + 0.2 is stored as 0.30000000000000004, and the fifteen-digit limit hides that tail.
// Exponent form starts at 1E+15 and is also used for 0.00001, with at least two exponent digits.
TEST(CStr, WritesFifteenSignificantDigits) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {{0, "0"},
                 {-0.0, "0"},
                 {1234.5, "1234.5"},
                 {0.1 + 0.2, "0.3"},
                 {-2.675, "-2.675"},
                 {100, "100"},
                 {123456789012345.0, "123456789012345"},
                 {1e15, "1E+15"},
                 {1.5e20, "1.5E+20"},
                 {0.0001, "0.0001"},
                 {0.00001, "1E-05"},
                 {1.0 / 3, "0.333333333333333"},
                 {2.0 / 3, "0.666666666666667"}};
    for (const auto& c : cases) EXPECT_EQ(CStr(c.value), c.expected) << c.expected;
}

TEST(Rounding, DecidesByTheShortestDecimalForm) {
    const struct {
        double value;
        // Negative digits round to the left of the point: 1250 at -2 lies halfway between 1200 and
        // 1300, so the two functions part there.
        int digits;
        double even;
        double away;
    } cases[] = {
        {2.675, 2, 2.68, 2.68},  // binary 2.67499999...; the user typed 2.675
        {2.665, 2, 2.66, 2.67},   {1.005, 2, 1.0, 1.01},    {0.125, 2, 0.12, 0.13},  {-0.125, 2, -0.12, -0.13},
        {2.5, 0, 2, 3},           {3.5, 0, 4, 4},           {-2.5, 0, -2, -3},       {0.5, 0, 0, 1},
        {1.2345, 3, 1.234, 1.235}, {1.23451, 3, 1.235, 1.235}, {9.995, 2, 10.0, 10.0}, {99.5, 0, 100, 100},
        {1234.5, -1, 1230, 1230}, {1250, -2, 1200, 1300},   {0.004, 2, 0, 0},        {-0.004, 2, 0, 0},
        {1.1, 5, 1.1, 1.1},       {0.1 + 0.2, 2, 0.3, 0.3}, {1e20, 2, 1e20, 1e20},   {123.456, 0, 123, 123},
        // Already at the digits, or a binary hair off them.
        {3672.5, 2, 3672.5, 3672.5}, {0.29, 2, 0.29, 0.29}, {0.1 + 0.7, 1, 0.8, 0.8}, {-1234567.89, 2, -1234567.89, -1234567.89},
        {std::nextafter(2.5, 3.0), 0, 3, 3}, {std::nextafter(0.125, 0.0), 2, 0.12, 0.12}, {1e15 + 0.5, 2, 1e15 + 0.5, 1e15 + 0.5},
    };
    for (const auto& c : cases) {
        // The comparison is exact, without a tolerance, but it takes -0.0 and 0.0 as equal; the
        // sign of zero therefore has its own checks below.
        EXPECT_EQ(RoundHalfEven(c.value, c.digits), c.even) << c.value << " to " << c.digits;
        EXPECT_EQ(RoundHalfAway(c.value, c.digits), c.away) << c.value << " to " << c.digits;
    }
    EXPECT_FALSE(std::signbit(RoundHalfEven(-0.004, 2)));
    EXPECT_FALSE(std::signbit(RoundHalfAway(-0.0, 2)));
    EXPECT_TRUE(std::isinf(RoundHalfEven(std::numeric_limits<double>::infinity(), 2)));
    EXPECT_TRUE(std::isnan(RoundHalfAway(std::numeric_limits<double>::quiet_NaN(), 2)));
}

}  // namespace
}  // namespace Text
