/*
 * Checks the small text formats in which a caller passes settings to a report: formula entries of
 * the form name=value, section formats separated by semicolons, and date-times for procedure
 * parameters. Good texts are compared by the typed value they parse to, and bad ones must throw
 * ReportError. The ReportJob setters are tested from the other side, by the exact text they write
 * and by parsing some of it back, so writer and parser have to change together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Reporting/FormulaEntry.h"
#include "Platform/Reporting/ReportError.h"
#include "Platform/Reporting/ReportJob.h"

namespace Reporting {
namespace {

using Text::DateTime;

struct EntryCase {
    const char* entry;
    const char* name;
    Value value;
};

class FormulaEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(FormulaEntries, ReadNameAndTypedValue) {
    const FormulaEntry e = parseFormulaEntry(GetParam().entry);
    EXPECT_EQ(e.name, GetParam().name);
    EXPECT_EQ(e.value, GetParam().value) << GetParam().entry;
}

// The form of the value decides its type. Quotes always make a text, so '1234.5 ' keeps its blank
// and is no number, while a bare 1101 is a number and a bare A-11 falls back to text. Nothing
// after the equals sign gives an empty Value, unlike ''. A quote inside a quoted text may be
// doubled or single: O''Neil and O'Neil read the same. The entry splits at its first equals sign,
// so 'a = b' stays whole.
INSTANTIATE_TEST_SUITE_P(
    CallerForms, FormulaEntries,
    ::testing::Values(
        EntryCase{"Title ='General Ledger'", "Title", Value::text("General Ledger")},
        EntryCase{"CompanyName =''", "CompanyName", Value::text("")},
        EntryCase{"Address=' '", "Address", Value::text(" ")},
        EntryCase{"Title = 'Trial Balance '", "Title", Value::text("Trial Balance ")},
        EntryCase{"CompanyName='O''Neil Ltd'", "CompanyName", Value::text("O'Neil Ltd")},
        EntryCase{"CompanyName='O'Neil Ltd'", "CompanyName", Value::text("O'Neil Ltd")},
        EntryCase{"Total='1234.5 '", "Total", Value::text("1234.5 ")},
        EntryCase{"CurrencyDigits=2", "CurrencyDigits", Value::number(2)},
        EntryCase{"mNetIncome=-1250.5", "mNetIncome", Value::number(-1250.5)},
        EntryCase{"Account1=1101", "Account1", Value::number(1101)},
        EntryCase{"account2=", "account2", Value()},
        EntryCase{"Account1=A-11", "Account1", Value::text("A-11")},
        EntryCase{"NoFlag=true", "NoFlag", Value::boolean(true)},
        EntryCase{"AllFlag = False", "AllFlag", Value::boolean(false)},
        EntryCase{"D1=Date(2005,1,9)", "D1", Value::date(DateTime::fromDate(2005, 1, 9))},
        EntryCase{"d1=date(2024, 4, 1)", "d1", Value::date(DateTime::fromDate(2024, 4, 1))},
        EntryCase{"Note='a = b'", "Note", Value::text("a = b")}));

TEST(FormulaEntryErrors, DescribeTheEntry) {
    // In order: no equals sign, no name, a blank inside the name, an unclosed text, a day that
    // does not exist, a quote inside a bare text, and a call other than Date.
    for (const char* bad : {"Title", "='x'", "Two Words='x'", "Title='open", "D1=Date(2023,2,29)", "X=abc'd", "X=Now()"})
        EXPECT_THROW(parseFormulaEntry(bad), ReportError) << bad;
    // That this entry throws at all is settled by the loop above, which includes it; this block
    // compares the wording.
    try {
        parseFormulaEntry("Title='open");
    } catch (const ReportError& e) {
        EXPECT_STREQ(e.what(), "the formula entry \"Title='open\": the text 'open is not closed with '");
    }
}

TEST(TypedEntries, WriteTheTextsCallersWriteAndReadBack) {
    ReportJob job;
    // Holds single and doubled quotes, since writing must double each one: the two at the end
    // become four, and the closing quote makes five. Without that, reading back would turn '' into
    // a single quote.
    job.setText(0, "CompanyName", "O'Neil ''Trading''");
    job.setNumber(1, "mNetIncome", -1250.5);
    job.setNumber(2, "CurrencyDigits", 2);
    job.setBoolean(3, "AllFlag", true);
    // The time of 13:00 is dropped, as the Date(...) form has year, month and day alone.
    job.setDate(4, "D1", DateTime::fromDateTime(2024, 4, 1, 13, 0, 0));
    EXPECT_EQ(job.formulas[0], "CompanyName='O''Neil ''''Trading'''''");
    EXPECT_EQ(job.formulas[1], "mNetIncome=-1250.5");
    EXPECT_EQ(job.formulas[2], "CurrencyDigits=2");
    EXPECT_EQ(job.formulas[3], "AllFlag=True");
    EXPECT_EQ(job.formulas[4], "D1=Date(2024,4,1)");
    EXPECT_EQ(parseFormulaEntry(job.formulas[0]).value, Value::text("O'Neil ''Trading''"));
    EXPECT_EQ(parseFormulaEntry(job.formulas[1]).value, Value::number(-1250.5));
}

// An entry has exactly eight parts: GH or GF with a group number, then T, F or X for visibility,
// then six that must be X. Letters may be in either case.
TEST(SectionFormats, NameAGroupSectionAndItsVisibility) {
    const SectionFormat hidden = parseSectionFormat("GH2;F;X;X;X;X;X;X");
    EXPECT_EQ(hidden.section, SectionFormat::Section::GroupHeader);
    EXPECT_EQ(hidden.group, 2);
    EXPECT_EQ(hidden.visible, std::optional<bool>(false));
    const SectionFormat shown = parseSectionFormat("gf3;T;x;x;x;x;x;x");
    EXPECT_EQ(shown.section, SectionFormat::Section::GroupFooter);
    EXPECT_EQ(shown.visible, std::optional<bool>(true));
    // X leaves the visibility unset, which differs from false: the entry then asks neither to show
    // nor to hide the section.
    EXPECT_FALSE(parseSectionFormat("GF1;X;X;X;X;X;X;X").visible.has_value());
    for (const char* bad : {"GH;F;X;X;X;X;X;X", "GH1", "D1;F;X;X;X;X;X;X", "GH1;Q;X;X;X;X;X;X", "GH1;F;T;X;X;X;X;X",
                            "GH1;F;X;X;X;X;X;X;X"})
        EXPECT_THROW(parseSectionFormat(bad), ReportError) << bad;
}

// The fraction may be absent, but months and days need two digits, the hour ends at 23, and the
// date must exist, so 30 February is refused.
TEST(ProcedureParameters, ReadDateTimesToTheSecond) {
    EXPECT_EQ(parseProcedureParameter("2024-04-01 00:00:00.000"), DateTime::fromDate(2024, 4, 1));
    EXPECT_EQ(parseProcedureParameter("2025-03-31 23:59:59.000"), DateTime::fromDateTime(2025, 3, 31, 23, 59, 59));
    EXPECT_EQ(parseProcedureParameter("1900-01-01 00:00:00"), DateTime::fromDate(1900, 1, 1));
    for (const char* bad : {"", "2024-4-1 00:00:00.000", "2024-02-30 00:00:00.000", "2024-04-01 24:00:00.000", "01/04/2024"})
        EXPECT_THROW(parseProcedureParameter(bad), ReportError) << bad;
}

}  // namespace
}  // namespace Reporting
