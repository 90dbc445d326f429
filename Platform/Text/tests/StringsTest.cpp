/*
 * Covers the text helpers for trimming, letter case, joining, quoting and apostrophe replacement,
 * together with the masking of card numbers. Several cases turn on UTF-8, where one character may
 * take two bytes, so byte counts and character counts must not be confused.
 */
#include "Platform/Text/Strings.h"

#include "Platform/Text/CardNumber.h"

#include <gtest/gtest.h>

namespace Text {
namespace {

TEST(Strings, TrimsBlanksOnly) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a b  "), "a b  ");
    EXPECT_EQ(RTrim("  a b  "), "  a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(LTrim(""), "");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
}

// The signs ÷ and × lie 32 code points apart, just like a small letter and its capital in that
// range, yet must not turn into each other.
TEST(Strings, FoldsLetterCaseWithoutTheLocale) {
    const struct {
        const char* lower;
        const char* upper;
    } pairs[] = {{"abc xyz 123", "ABC XYZ 123"}, {"müller", "MÜLLER"}, {"çéàôñ", "ÇÉÀÔÑ"},
                 {"œšžÿ", "ŒŠŽŸ"},             {"", ""}};
    for (const auto& p : pairs) {
        EXPECT_EQ(UCase(p.lower), p.upper);
        EXPECT_EQ(LCase(p.upper), p.lower);
        EXPECT_TRUE(EqualsNoCase(p.lower, p.upper)) << p.lower;
    }
    EXPECT_EQ(UCase("ß÷×"), "ß÷×");
    EXPECT_EQ(UCase("\xC3"), "\xC3");  // a cut UTF-8 sequence passes unchanged
    EXPECT_TRUE(EqualsNoCase("Sales Invoice", "SALES invoice"));
    EXPECT_FALSE(EqualsNoCase("Sales", "Sale"));
    EXPECT_FALSE(EqualsNoCase("Müller", "MÜLLEX"));
    // Both texts are seven bytes long because ü takes two, so equal length proves nothing here.
    EXPECT_FALSE(EqualsNoCase("Müller", "MULLER "));
}

TEST(Strings, JoinNonBlankLeavesOutBlankPartsAndTrimsTheRest) {
    EXPECT_EQ(JoinNonBlank({" 12 Quay St ", "", "  ", "Cork"}, ", "), "12 Quay St, Cork");
    EXPECT_EQ(JoinNonBlank({"", " "}, ", "), "");
}

// The limit counts characters, not bytes: with a limit of 2, "étés" keeps é and t, which are three
// bytes. The dots appear only when something was cut, so six letters at a limit of 6 stay whole.
TEST(Strings, QuotedHeadCutsLongTextsBetweenCharacters) {
    const struct {
        std::string text;
        size_t max;
        const char* quoted;
    } cases[] = {
        {"SQLITE", 40, "\"SQLITE\""},
        {"", 40, "\"\""},
        {"abcdef", 6, "\"abcdef\""},
        {"abcdefg", 6, "\"abcdef...\""},
        {"\xC3\xA9t\xC3\xA9s", 2, "\"\xC3\xA9t...\""},
        {std::string(50'000'000, 'x'), 3, "\"xxx...\""},
    };
    for (const auto& c : cases) EXPECT_EQ(QuotedHead(c.text, c.max), c.quoted) << c.quoted;
}

// True turns apostrophes into tildes for the stored form, and false turns tildes back.
TEST(Strings, ReplaceQuotesRoundTrip) {
    const std::string name = "O'Brien's Shop";
    const std::string stored = ReplaceQuotes(name, true);
    EXPECT_EQ(stored, "O~Brien~s Shop");
    EXPECT_EQ(ReplaceQuotes(stored, false), name);
    EXPECT_EQ(ReplaceQuotes("Plain Name", true), "Plain Name");
    EXPECT_EQ(ReplaceQuotes("Plain Name", false), "Plain Name");
    // A tilde of its own comes back as an apostrophe: the convention cannot tell the two apart.
    EXPECT_EQ(ReplaceQuotes(ReplaceQuotes("A~B's", true), false), "A'B's");
    EXPECT_EQ(ReplaceQuotes("''", true), "~~");
}

// Only digits are counted and replaced; blanks, dashes and letters keep their places. A number of
// fifteen digits therefore gets eleven stars, and one with four digits or fewer stays as it is.
TEST(Strings, CardNumbersKeepOnlyTheirLastFourDigits) {
    const struct {
        const char* number;
        const char* masked;
    } cases[] = {
        {"4111111111111111", "************1111"},
        {"4111 1111 1111 1234", "**** **** **** 1234"},
        {"5500-0000-0000-0004", "****-****-****-0004"},
        {"************1111", "************1111"},  // masking again changes nothing
        {"1234", "1234"},
        {"12", "12"},
        {"", ""},
        {"AMEX 371449635398431", "AMEX ***********8431"},
    };
    for (const auto& k : cases) EXPECT_EQ(MaskedCardNumber(k.number), k.masked) << k.number;
}

}  // namespace
}  // namespace Text
