/*
 * Pins down how a value converts to text, number, integer and flag, and how dates are written and
 * read.
 */
#include <gtest/gtest.h>

#include "Platform/Database/Value.h"

using Db::Value;

TEST(ValueTest, ReadsForgivinglyAsTheSystemExpects) {
    struct Case {
        Value value;
        std::string text;
        double number;
        int64_t integer;
        bool flag;
    };
    // Each row gives one value and its four readings. Text yields its leading number, so "12.5%"
    // reads as 12.5, while "True" is 0 as a number and yet true as a flag.
    const Case cases[] = {
        {Value(), "", 0, 0, false},
        {Value(12.5), "12.5", 12.5, 12, true},  // integers round half to even
        {Value(13.5), "13.5", 13.5, 14, true},
        {Value(-2.5), "-2.5", -2.5, -2, true},
        {Value(0.1 + 0.2), "0.3", 0.1 + 0.2, 0, true},
        {Value("12.5%"), "12.5%", 12.5, 12, true},
        {Value("True"), "True", 0, 0, true},
        {Value("fALSE"), "fALSE", 0, 0, false},
        {Value(true), "1", 1, 1, true},
        {Value(int64_t{1} << 40), "1099511627776", 1099511627776.0, int64_t{1} << 40, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.toString(), c.text);
        EXPECT_DOUBLE_EQ(c.value.toDouble(), c.number) << c.text;
        EXPECT_EQ(c.value.toInt64(), c.integer) << c.text;
        EXPECT_EQ(c.value.toBool(), c.flag) << c.text;
    }
}

TEST(ValueTest, DatesReadAsDayMonthYear) {
    // A day and month that differ show the order: 3 February gives 03/02.
    EXPECT_EQ(Value(Text::DateTime::fromDate(2026, 2, 3)).toString(), "03/02/2026");
    EXPECT_EQ(Value(Text::DateTime::fromDateTime(2026, 2, 3, 14, 5, 9)).toString(), "03/02/2026 14:05:09");
    EXPECT_EQ(Value("2026-02-03 14:05:09").toDateTime(), Text::DateTime::fromDateTime(2026, 2, 3, 14, 5, 9));
    // Unreadable text gives the zero date and does not throw.
    EXPECT_TRUE(Value("not a date").toDateTime().isZero());
}
