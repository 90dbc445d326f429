// Fixed-decimal texts, the amount-box key filter and the days of a month.

#include <gtest/gtest.h>

#include <string>

#include "Platform/Text/DateText.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/KeyFilter.h"

namespace {

struct DecimalCase {
    double value;
    int decimals;
    const char* shown;
};

// A count of -1 is out of range as well and gives 15 decimals, unlike NumberPattern, which treats
// -1 as no decimals.
TEST(FormatDecimal, ShowsTheGivenDecimals) {
    const DecimalCase cases[] = {
        {1234.5, 2, "1234.50"},
        {1234.56, 0, "1235"},
        {-0.5, 1, "-0.5"},
        {0.1, 20, "0.100000000000000"},  // out of range: 15 decimals
        {1.5, -1, "1.500000000000000"},
        {123456789012345.0, 0, "123456789012345"},  // more digits than the pattern's # signs
        {2.675, 2, "2.68"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::FormatDecimal(c.value, c.decimals), c.shown) << c.value;
}

// With no decimals the point is left out too; counts above 15 are cut to 15.
TEST(DecimalFormat, PatternForEveryDigitCount) {
    EXPECT_EQ(Text::DecimalFormat(0), "###########");
    EXPECT_EQ(Text::DecimalFormat(2), "###########.00");
    // More than five digits no longer gives an empty pattern.
    EXPECT_EQ(Text::DecimalFormat(6), "###########.000000");
    EXPECT_EQ(Text::DecimalFormat(99), "###########." + std::string(15, '0'));
}

// The flag, not the sign of the value, brings the parentheses. A zero balance still shows its
// digit, although a pattern of # signs alone writes zero as an empty text.
TEST(FormatBalance, NegativeBalancesInParentheses) {
    EXPECT_EQ(Text::FormatBalance(12.5, 2, true), "(12.50)");
    EXPECT_EQ(Text::FormatBalance(12.5, 2, false), "12.50");
    EXPECT_EQ(Text::FormatBalance(0, 0, true), "(0)");
    EXPECT_EQ(Text::FormatBalance(1.25, 6, false), "1.250000");  // not empty above five digits
}

// The result is the key to let through, or 0 to swallow it. The second argument is the text
// already in the box, which is how a second point is noticed.
TEST(NumericKeyAscii, DigitsBackspaceAndOnePoint) {
    EXPECT_EQ(Text::NumericKeyAscii('7', "12"), '7');
    EXPECT_EQ(Text::NumericKeyAscii(8, "12"), 8);
    EXPECT_EQ(Text::NumericKeyAscii('.', ""), '.');
    EXPECT_EQ(Text::NumericKeyAscii('.', "1.5"), 0);
    EXPECT_EQ(Text::NumericKeyAscii('a', "1"), 0);
    EXPECT_EQ(Text::NumericKeyAscii(',', "1"), 0);
}

// The last argument is the caret position. Left out, it counts as the end of the text, so a minus
// passes in an empty box but not after "12".
TEST(NumericKeyAscii, MinusOnlyInFrontWhereNegativesAreAllowed) {
    EXPECT_EQ(Text::NumericKeyAscii('-', ""), 0);
    EXPECT_EQ(Text::NumericKeyAscii('-', "", true), '-');
    EXPECT_EQ(Text::NumericKeyAscii('-', "12", true, 0), '-');
    EXPECT_EQ(Text::NumericKeyAscii('-', "12", true), 0);        // at the end
    EXPECT_EQ(Text::NumericKeyAscii('-', "12", true, 1), 0);     // inside the number
    EXPECT_EQ(Text::NumericKeyAscii('-', "-12", true, 0), 0);    // a second minus
}

// An empty text passes, as an empty box does. The backspace that NumericKeyAscii lets through as a
// key is refused here as a character.
TEST(IsAmountText, WhatTheKeyFilterWouldHaveLetThrough) {
    struct Case {
        const char* text;
        bool amount;
        bool negativeAmount;  // where a minus is allowed
    };
    const Case cases[] = {
        {"", true, true},         {"12.5", true, true},   {".5", true, true},     {"-3.25", false, true},
        {"1,000", false, false},  {"12.5%", false, false}, {"1.2.3", false, false}, {"3-", false, false},
        {"--3", false, false},    {"1e5", false, false},  {" 12", false, false},  {"1\b", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text::IsAmountText(c.text), c.amount) << c.text;
        EXPECT_EQ(Text::IsAmountText(c.text, true), c.negativeAmount) << c.text;
    }
}

// The month comes as text, and anything but a whole number from 1 to 12 gives 0. The year 2100 is
// no leap year because 400 does not divide it; 2000 is one.
TEST(DaysInMonth, GregorianMonths) {
    EXPECT_EQ(Text::DaysInMonth("02", 2024), 29);
    EXPECT_EQ(Text::DaysInMonth("2", 2023), 28);
    EXPECT_EQ(Text::DaysInMonth("2", 2100), 28);
    EXPECT_EQ(Text::DaysInMonth("2", 2000), 29);
    EXPECT_EQ(Text::DaysInMonth("4", 2023), 30);
    EXPECT_EQ(Text::DaysInMonth("12", 2023), 31);
    for (const char* noMonth : {"13", "0", "", "x", "2.5", "-1"}) EXPECT_EQ(Text::DaysInMonth(noMonth, 2023), 0) << noMonth;
}

}  // namespace
