/*
 * Fixes the calendar arithmetic of DateTime and the two directions between it and text. Format
 * writes a moment by a pattern; ParseDate, IsDate and CDate read one back, and the refused texts
 * are put to IsDate and CDate together so that both must agree. The last test closes the circle by
 * reading what Format wrote.
 */
#include "Platform/Text/DateText.h"

#include <gtest/gtest.h>

#include "Platform/Text/Convert.h"

namespace Text {
namespace {

// Day 0 is 30 December 1899, so 1 January 1900 is day 2 and earlier dates count below zero.
// Weekdays count from Sunday as 1, which makes Friday 6. Adding a month to 31 January stops at the
// last day of February.
TEST(DateTime, CountsFromTheZeroDate) {
    EXPECT_TRUE(DateTime().isZero());
    EXPECT_EQ(DateTime().toIso(), "1899-12-30 00:00:00");
    EXPECT_EQ(DateTime::fromDate(1900, 1, 1).serialDay(), 2);
    EXPECT_EQ(DateTime::fromDate(2024, 4, 5).serialDay(), 45387);
    EXPECT_EQ(DateTime::fromDate(2024, 4, 5).weekday(), 6);  // Friday
    EXPECT_EQ(DateTime::fromDate(2024, 1, 31).addMonths(1).toIsoDate(), "2024-02-29");
    EXPECT_EQ(DateTime::fromDate(1899, 12, 29).serialDay(), -1);
}

TEST(DateTime, IsoTextHasEveryFieldAtItsWidth) {
    EXPECT_EQ(DateTime::fromDateTime(2026, 3, 14, 9, 30, 5).toIso(), "2026-03-14 09:30:05");
    EXPECT_EQ(DateTime::fromDateTime(2024, 12, 31, 23, 59, 59).toIso(), "2024-12-31 23:59:59");
    EXPECT_EQ(DateTime::fromDate(999, 1, 2).toIso(), "0999-01-02 00:00:00");
    EXPECT_EQ(DateTime::fromDate(12024, 4, 5).toIso(), "12024-04-05 00:00:00");
}

// The letters mm mean the month unless they follow the hours, where they mean minutes:
// "dd/mm/yyyy" gives 04 but "hh:mm:ss" gives 07. An AM/PM mark turns the hours to the twelve-hour
// clock and keeps its own letter case. Quoted text and a letter after a backslash are copied as
// they stand.
TEST(DateFormat, WritesThePatternsTheSystemUses) {
    const DateTime t = DateTime::fromDateTime(2024, 4, 5, 14, 7, 9);
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "05/04/2024"},   {"dd/MM/yyyy", "05/04/2024"},     {"dd/MMM/yyyy", "05/Apr/2024"},
        {"DD/MM/YYYY", "05/04/2024"},   {"mm/dd/yyyy", "04/05/2024"},     {"m/dd/yyyy", "4/05/2024"},
        {"d/m/yy", "5/4/24"},           {"yyyyMMdd", "20240405"},         {"yyyy-mm-dd hh:nn:ss", "2024-04-05 14:07:09"},
        {"hh:mm:ss", "14:07:09"},       {"h:mm AM/PM", "2:07 PM"},        {"hh:mm am/pm", "02:07 pm"},
        {"dddd d mmmm yyyy", "Friday 5 April 2024"}, {"ddd", "Fri"},      {"\"Day\" d", "Day 5"},
        {"\\d\\d dd", "dd 05"},         {"MM", "04"},                     {"dd", "05"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(t, c.pattern), c.expected) << c.pattern;
    EXPECT_EQ(Format(DateTime::fromDateTime(2024, 4, 5, 0, 30, 0), "hh:mm AM/PM"), "12:30 AM");
    EXPECT_EQ(Format(DateTime(), "dd/mm/yyyy"), "30/12/1899");
}

// A four-digit number in front makes the order year, month, day. Two-digit years turn between 29
// and 30: 29 is 2029, 30 is 1930. A time alone falls on the zero date, and a fraction of a second
// is dropped.
TEST(DateParse, ReadsDayBeforeMonth) {
    const struct {
        const char* text;
        const char* iso;
    } cases[] = {
        {"05/04/2024", "2024-04-05 00:00:00"},       {"5/4/2024", "2024-04-05 00:00:00"},
        {" 05/04/2024 ", "2024-04-05 00:00:00"},     {"05-04-2024", "2024-04-05 00:00:00"},
        {"05.04.2024", "2024-04-05 00:00:00"},       {"05/Apr/2024", "2024-04-05 00:00:00"},
        {"05/APRIL/2024", "2024-04-05 00:00:00"},    {"5 apr 2024", "2024-04-05 00:00:00"},
        {"05/04/24", "2024-04-05 00:00:00"},         {"05/04/30", "1930-04-05 00:00:00"},
        {"05/04/29", "2029-04-05 00:00:00"},         {"2024-04-05", "2024-04-05 00:00:00"},
        {"2024/04/05", "2024-04-05 00:00:00"},       {"2024-04-05T10:20:30", "2024-04-05 10:20:30"},
        {"05/04/2024 23:59:59", "2024-04-05 23:59:59"}, {"05/04/2024 3:05 PM", "2024-04-05 15:05:00"},
        {"05/04/2024 12:00:00 AM", "2024-04-05 00:00:00"}, {"05/04/2024 12:10 pm", "2024-04-05 12:10:00"},
        {"29/02/2024", "2024-02-29 00:00:00"},       {"00:00:00", "1899-12-30 00:00:00"},
        {"10:30", "1899-12-30 10:30:00"},            {"2024-04-05 10:20:30.123", "2024-04-05 10:20:30"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseDate(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->toIso(), c.iso) << c.text;
    }
}

// "04/25/2024" is refused, not reread with the month first. Separators may not be mixed, a year of
// three digits is no year, and with AM or PM the hours 0 and 13 fail.
TEST(DateParse, RefusesWhatIsNoDate) {
    for (const char* text : {"", "abc", "31/04/2024", "29/02/2023", "04/25/2024", "5/4", "05/04/2024x", "05/04-2024",
                             "05/Apl/2024", "05/04/024", "32/01/2024", "24:00", "10:60", "13:00 PM", "0:30 AM",
                             "05/04/2024 10", "2024-13-01", "123/04/2024", "05//2024"}) {
        EXPECT_FALSE(IsDate(text)) << '"' << text << '"';
        EXPECT_THROW(CDate(text), ConversionError) << text;
    }
}

// Equality covers the time too, so each pattern has to write the seconds; one without them would
// lose the 58.
TEST(DateParse, ReadsBackWhatItWrites) {
    const DateTime t = DateTime::fromDateTime(1999, 12, 31, 23, 59, 58);
    for (const char* pattern : {"dd/mm/yyyy hh:mm:ss", "dd/MMM/yyyy hh:mm:ss", "yyyy-mm-dd hh:mm:ss", "d mmmm yyyy h:mm:ss AM/PM"})
        EXPECT_EQ(CDate(Format(t, pattern)), t) << pattern;
}

}  // namespace
}  // namespace Text
