/*
 * Sends report expressions as text through parsing, evaluation and display, and compares the text
 * that comes out, so one expected string checks the grammar, the operators and the formatting
 * together. Names in an expression are answered by a scope of fixed values, so the expected texts
 * depend on its constants and must change with them. Expressions that fail take the same path and
 * are compared by their whole error text. The last test stops after parsing and looks at the names
 * the expression refers to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "Platform/Reporting/Expression.h"
#include "Platform/Reporting/ReportError.h"
#include "Platform/Text/Strings.h"

namespace Reporting {
namespace {

// Answers from constants, so no query or page layout is needed. Today() has no override here,
// which is why its case can check no more than that the year is past 2000.
class FakeScope : public Scope {
public:
    // Keys must be in upper case, because the lookup converts the requested name first: @title and
    // @Title both find TITLE. DIGITS is a text on purpose of the FormatNumber case, where "3" has
    // to serve as a number of decimals, and the trailing blank in TITLE is what the Trim case
    // removes.
    std::map<std::string, Value> formulas = {
        {"DIGITS", Value::text("3")},
        {"D1", Value::date(Text::DateTime::fromDate(2024, 4, 1))},
        {"ALLFLAG", Value::boolean(false)},
        {"TITLE", Value::text("O'Neil ")},
        {"EMPTY", Value()},
    };
    // DOC_DATE has a time late in the day: DaysBetween from 1 April must still give 29, where
    // rounding the elapsed time would give 30.
    std::map<std::string, Value> fields = {
        {"CODE", Value::text("DC1101")},
        {"AMOUNT", Value::number(-1234.5)},
        {"DOC_DATE", Value::date(Text::DateTime::fromDateTime(2024, 4, 30, 23, 15, 0))},
    };
    // An unknown formula makes at() throw std::out_of_range, not the ReportError that field()
    // throws, so a new case needs its formula in the map.
    Value formula(const std::string& n) const override { return formulas.at(Text::UCase(n)); }
    Value field(const std::string& n) const override {
        const auto it = fields.find(Text::UCase(n));
        // Uses the name as the expression spells it, not the upper-case key; the Nope case below
        // compares that spelling.
        if (it == fields.end()) throw ReportError("the query has no field " + n);
        return it->second;
    }
    Value summary(const std::string&) const override { return Value::number(42); }
    // Returns both arguments joined, so the result shows that the query and the field arrived
    // separately and in the right order.
    Value lookup(const std::string& q, const std::string& f) const override { return Value::text(q + "." + f); }
    // Counts back from 31 March 2025, so the index shows in the result: 0 gives 31 March and 1
    // gives 30 March. Indexes above 30 would ask for a day below 1.
    Value parameter(int i) const override { return Value::date(Text::DateTime::fromDate(2025, 3, 31 - i)); }
    int pageNumber() const override { return 7; }
    int pageCount() const override { return 9; }
    bool continued() const override { return true; }
};

std::string eval(const std::string& text) {
    // The temporary scope lives until the end of this statement, so display() has finished before
    // it is destroyed.
    return Expression::parse(text, "test.rpt").evaluate(FakeScope()).display();
}

struct Case {
    const char* expression;
    const char* shown;
};

class ExpressionValues : public ::testing::TestWithParam<Case> {};

TEST_P(ExpressionValues, Evaluate) { EXPECT_EQ(eval(GetParam().expression), GetParam().shown) << GetParam().expression; }

// Cases worth knowing before a change: + binds tighter than &, so "' of ' & 2 + 1" ends in 3.
// Halves round away from zero, -2.5 to -3, and 2.675 must give 2.68 although its binary value lies
// just below the half. AddMonths keeps to the last day of a shorter month: 31 March 2024 less 13
// months is 28 February 2023. Text positions count characters, not UTF-8 bytes, so Mid('ÄÖÜ', 2,
// 1) is Ö.
INSTANTIATE_TEST_SUITE_P(
    All, ExpressionValues,
    ::testing::Values(
        // literals and references
        Case{"'it''s'", "it's"}, Case{"12.5", "12.5"}, Case{"true", "True"}, Case{"Date(2024,2,29)", "29/02/2024"},
        Case{"@title", "O'Neil "}, Case{"#Total", "42"}, Case{"company.Name", "company.Name"}, Case{"@Empty", ""},
        // arithmetic, joining, precedence
        Case{"1 + 2 * 3 - -1", "8"}, Case{"(1 + 2) * 3", "9"}, Case{"Amount / 2", "-617.25"},
        Case{"'Page ' & PageNumber() & ' of ' & 2 + 1", "Page 7 of 3"},
        Case{"'Page ' & PageNumber() & ' of ' & PageCount() & (If Continued() Then ' (continued)' Else '')",
             "Page 7 of 9 (continued)"},
        // comparisons: texts without regard to case, empty values against either type
        Case{"Code = 'dc1101'", "True"}, Case{"'abc' < 'ABD'", "True"}, Case{"@Empty = ''", "True"},
        Case{"@Empty = 0", "True"}, Case{"Amount <> -1234.5", "False"}, Case{"Doc_Date >= @D1", "True"},
        Case{"Mid(Code, 3) Between '1000' And '1999'", "True"}, Case{"5 Between 6 And 9", "False"},
        // logic and choice
        Case{"@AllFlag Or Code = 'DC1101'", "True"}, Case{"Not @AllFlag And 1 = 2", "False"},
        Case{"If Amount < 0 Then 'Cr' Else 'Dr'", "Cr"}, Case{"If @AllFlag Then 1 Else If 1 = 1 Then 2 Else 3", "2"},
        // text functions
        Case{"'[' & Trim(@Title) & ']'", "[O'Neil]"}, Case{"Left(Code, 2)", "DC"}, Case{"Mid(Code, 3, 2)", "11"},
        Case{"Mid('ÄÖÜ', 2, 1)", "Ö"}, Case{"Left(Code, 0)", ""}, Case{"Val(' 12.5 ') + 1", "13.5"}, Case{"Val('abc')", "0"},
        Case{"Right(Code, 4)", "1101"}, Case{"Right('ÄÖÜ', 2)", "ÖÜ"}, Case{"Right(Code, 99)", "DC1101"},
        Case{"Length('ÄÖÜ ')", "4"}, Case{"Upper(@Title) & Lower('AbC')", "O'NEIL abc"},
        Case{"DocumentNo('DCHOINV1001')", "1001"}, Case{"DocumentNo('DCHOINV')", ""}, Case{"DocumentNo(@Empty)", ""},
        Case{"IfNull(@Empty, 'none')", "none"}, Case{"IfNull(Code, 'none')", "DC1101"},
        // dates
        Case{"AddDays(@D1, 29)", "30/04/2024"}, Case{"DaysBetween(@D1, Doc_Date)", "29"},
        Case{"DaysBetween(Parameter(0), @D1)", "-364"}, Case{"Format(Doc_Date, 'dd/mmm/yyyy hh:nn')", "30/Apr/2024 23:15"},
        Case{"Year(Doc_Date) & '-' & Month(Doc_Date) & '-' & Day(Doc_Date)", "2024-4-30"},
        Case{"MonthName(Doc_Date) & ' ' & MonthName(12)", "April December"},
        Case{"AddMonths(Date(2024,1,31), 1)", "29/02/2024"}, Case{"AddMonths(Date(2024,3,31), -13)", "28/02/2023"},
        Case{"Year(Today()) > 2000", "True"},
        // numbers
        Case{"FormatNumber(Amount, @Digits)", "-1,234.500"}, Case{"FormatNumber(0.5, 0)", "1"},
        Case{"Round(2.675, 2)", "2.68"}, Case{"Round(-2.5)", "-3"}, Case{"Round(1250, -2)", "1300"},
        Case{"Abs(Amount)", "1234.5"}, Case{"Abs(0 - 0.01)", "0.01"},
        Case{"Format(Amount, '0.0;(0.0)')", "(1234.5)"}));

TEST(ExpressionErrors, NameTheTemplateAndTheExpression) {
    // Returns a marker text when nothing is thrown, so an expression that wrongly succeeds shows
    // up as a plain mismatch.
    auto failure = [](const std::string& text) {
        try {
            eval(text);
        } catch (const ReportError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(failure("1 +"), "test.rpt: expression \"1 +\": the expression ends too soon");
    EXPECT_EQ(failure("'open"), "test.rpt: expression \"'open\": a text is not closed with '");
    EXPECT_EQ(failure("Sum(Amount)"), "test.rpt: expression \"Sum(Amount)\": unknown function Sum");
    EXPECT_EQ(failure("Left('a')"), "test.rpt: expression \"Left('a')\": Left takes 2 arguments");
    EXPECT_EQ(failure("Code + 1"), "test.rpt: expression \"Code + 1\": a number is needed where a text was given");
    EXPECT_EQ(failure("If 1 Then 2 Else 3"), "test.rpt: expression \"If 1 Then 2 Else 3\": a Boolean is needed where a number was given");
    // This error starts in the scope, which knows neither template nor expression; the prefix has
    // to be added on the way out.
    EXPECT_EQ(failure("Nope = 1"), "test.rpt: expression \"Nope = 1\": the query has no field Nope");
    EXPECT_EQ(failure("Date(2023,2,29)"), "test.rpt: expression \"Date(2023,2,29)\": Date(2023,2,29) is no date");
    EXPECT_EQ(failure("1 / (2 - 2)"), "test.rpt: expression \"1 / (2 - 2)\": division by zero");
    EXPECT_EQ(failure("1 2"), "test.rpt: expression \"1 2\": unexpected '2'");
    EXPECT_EQ(failure("MonthName(13)"), "test.rpt: expression \"MonthName(13)\": 13 is no month");
}

// No scope is involved: the references must be known from parsing alone, in the order written,
// with @ for a formula, # for a summary, a bare name for a field and a dotted name for a lookup.
TEST(ExpressionReferences, ListWhatTheTemplateMustDeclare) {
    const auto refs = Expression::parse("@A & #B & C & q.D", "t").references();
    // Must be an ASSERT, since the lines below index up to refs[3].
    ASSERT_EQ(refs.size(), 4u);
    EXPECT_EQ(refs[0].kind, Reference::Kind::Formula);
    EXPECT_EQ(refs[1].kind, Reference::Kind::Summary);
    EXPECT_EQ(refs[2].kind, Reference::Kind::Field);
    EXPECT_EQ(refs[3].kind, Reference::Kind::Lookup);
    EXPECT_EQ(refs[3].field, "D");
}

}  // namespace
}  // namespace Reporting
