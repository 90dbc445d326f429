// The example ledger listing run over a seeded database and compared by its text rendering.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Reporting/tests/LedgerFixture.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace ReportingTests {
namespace {

// The listings compared in full share this heading line, so a renamed column is changed in one
// place.
const char* const kColumns = "Date | Document | Narration | Debit | Credit | Balance";

// Adds nothing to the fixture but gives these tests a suite name of their own to instantiate.
class ReportRunTest : public LedgerTest {};

// The balance runs within one account and starts afresh at the next: 2205 opens at -75.25 and not
// at 1,081.25. The branch totals of 20.00 and 2,391.00 make up the grand total of 2,411.00.
TEST_P(ReportRunTest, GroupsByBranchAndAccountWithGroupSumsAndAGrandTotal) {
    EXPECT_THAT(lines(ledgerJob()),
                ElementsAre("Ledger Listing", "From 01/01/1900 to 31/12/2999", kColumns,
                            "Branch BR",
                            "1101 Cash in hand",
                            "10/04/2024 | JV-6 | Branch float | 20.00 | 0.00 | 20.00",
                            "Total of 1101 | 20.00 | 0.00",
                            "Total of branch BR | 20.00 | 0.00",
                            "Branch HO",
                            "1101 Cash in hand",
                            "31/03/2024 | JV-0 | Before the period | 7.00 | 0.00 | 7.00",
                            "01/04/2024 | JV-1 | Opening float | 100.00 | 0.00 | 107.00",
                            "30/04/2024 | JV-2 | Late takings | 50.50 | 0.00 | 157.50",
                            "01/05/2024 | JV-3 | After the period | 999.00 | 0.00 | 1,156.50",
                            "Total of 1101 | 1,156.50 | 0.00",
                            "2205 Bank current",
                            "15/04/2024 | JV-4 | Bank charges | 0.00 | 75.25 | -75.25",
                            "16/04/2024 | JV-5 | O'Neil's cheque | 1,234.50 | 0.00 | 1,159.25",
                            "Total of 2205 | 1,234.50 | 75.25",
                            "Total of branch HO | 2,391.00 | 75.25",
                            "Grand total | 2,411.00 | 75.25",
                            "7 of 7 ledger lines shown",
                            "Page 1"));
}

TEST_P(ReportRunTest, DateFormulasSelectWholeDaysFromTheFirstToTheLast) {
    auto job = ledgerJob();
    // The names are written in differing case on purpose, and both must reach the same two period
    // formulas.
    job.formulas[5] = "D1=Date(2024,4,1)";
    job.formulas[6] = "d2=date(2024,4,30)";
    const auto out = lines(job);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[1], "From 01/04/2024 to 30/04/2024");
    std::string docs;
    // Ledger lines start with a date of ten characters and a separator of three, so the document
    // number is the four characters from position 13.
    for (const auto& line : out)
        if (line.find(" | JV-") != std::string::npos) docs += line.substr(13, 4) + " ";
    EXPECT_EQ(docs, "JV-6 JV-1 JV-2 JV-4 JV-5 ");  // 30/04 23:15 is in; 31/03 and 01/05 00:00 are out
    // The grand total is third from the end, ahead of the count of lines and the page footer.
    // 20.00, 100.00, 50.50 and 1,234.50 make 1,405.00.
    EXPECT_EQ(out[out.size() - 3], "Grand total | 1,405.00 | 75.25");
}

TEST_P(ReportRunTest, SectionFormatsHideTheBranchGroupAndABranchPrefixFilters) {
    auto job = ledgerJob();
    job.formulas[5] = "BranchPrefix='HO'";
    job.formulas[6] = "D1=Date(2024,4,1)";
    job.formulas[7] = "D2=Date(2024,4,30)";
    // The F in the second field switches off the header and footer of group 1, which is the
    // branch. The account group keeps its own header and total.
    job.sectionFormats[0] = "GH1;F;X;X;X;X;X;X";
    job.sectionFormats[1] = "GF1;F;X;X;X;X;X;X";
    // The balance of 1101 starts at 100.00, since JV-0 lies before the period and its 7.00 is not
    // brought in. The count still compares with all 7 lines of the ledger, whatever the filters
    // leave.
    EXPECT_THAT(lines(job),
                ElementsAre("Ledger Listing", "From 01/04/2024 to 30/04/2024", kColumns,
                            "1101 Cash in hand",
                            "01/04/2024 | JV-1 | Opening float | 100.00 | 0.00 | 100.00",
                            "30/04/2024 | JV-2 | Late takings | 50.50 | 0.00 | 150.50",
                            "Total of 1101 | 150.50 | 0.00",
                            "2205 Bank current",
                            "15/04/2024 | JV-4 | Bank charges | 0.00 | 75.25 | -75.25",
                            "16/04/2024 | JV-5 | O'Neil's cheque | 1,234.50 | 0.00 | 1,159.25",
                            "Total of 2205 | 1,234.50 | 75.25",
                            "Grand total | 1,385.00 | 75.25",
                            "4 of 7 ledger lines shown",
                            "Page 1"));
}

TEST_P(ReportRunTest, TheAllSwitchOffSelectsTheRangeAndDigitsComeFromAFormula) {
    auto job = ledgerJob();
    // With the switch off, accounts 2205 to 2999 are selected, which leaves JV-4 and JV-5: 2 of 7
    // lines.
    job.formulas[5] = "AllFlag = False";
    job.formulas[6] = "IDFrom='2205'";
    job.formulas[7] = "IDTo='2999'";
    job.formulas[8] = "currencydigits=3";
    const auto out = lines(job);
    EXPECT_THAT(out, ::testing::Contains("15/04/2024 | JV-4 | Bank charges | 0.000 | 75.250 | -75.250"));
    EXPECT_THAT(out, ::testing::Contains("Grand total | 1,234.500 | 75.250"));
    EXPECT_THAT(out, ::testing::Contains("2 of 7 ledger lines shown"));

    // The same job is run again with two entries replaced. All accounts return, so the grand total
    // is 2,411 again, and with no decimals 75.25 prints as 75.
    job.formulas[5] = "AllFlag = True";  // the range stays set but no longer selects
    job.formulas[8] = "CurrencyDigits='0'";  // a count sent as text
    EXPECT_THAT(lines(job), ::testing::Contains("Grand total | 2,411 | 75"));
}

TEST_P(ReportRunTest, CompanyNamesKeepTheirApostrophesHoweverTheyArrive) {
    auto job = ledgerJob();
    job.setText(1, "CompanyName", "O'Neil & Sons");
    EXPECT_EQ(lines(job).front(), "O'Neil & Sons");
    // Replaces the text set in entry 1 above. The value runs from the first quote to the last, so
    // the quote inside O'Neil does not end it.
    job.formulas[1] = "CompanyName ='O'Neil Ltd'";  // spliced in unescaped, as the report centre writes it
    EXPECT_EQ(lines(job).front(), "O'Neil Ltd");
}

// Entries are applied by rising number, so entry 6 overrides entry 0 for the same formula. The
// empty entry 3 between them must neither fail nor stop the rest.
TEST_P(ReportRunTest, FormulaSlotsApplyInOrderWithoutRegardToCase) {
    auto job = ledgerJob();
    job.formulas[0] = "Title ='First'";
    job.formulas[3] = "";  // an empty entry passes nothing
    job.formulas[6] = "TITLE = 'Second'";
    EXPECT_EQ(lines(job).front(), "Second");
    job.formulas.erase(6);
    job.formulas.erase(0);
    EXPECT_EQ(lines(job).front(), "Ledger Listing");  // unset: the template's default
}

TEST_P(ReportRunTest, AReportWithoutRowsPrintsItsHeadersAndZeroTotals) {
    auto job = ledgerJob();
    // No branch has this prefix, so no group is opened and neither group headers nor group totals
    // are printed. The report's own header and footer still are.
    job.setText(5, "BranchPrefix", "XX");
    EXPECT_THAT(lines(job), ElementsAre("Ledger Listing", "From 01/01/1900 to 31/12/2999", kColumns,
                                        "Grand total | 0.00 | 0.00", "0 of 7 ledger lines shown", "Page 1"));
}

// Five bands fit between the top of a page and its footer: the heading and four lines on page 1,
// the heading, three lines and "End" on page 2.
TEST_P(ReportRunTest, PagesBreakBeforeABandThatDoesNotFit) {
    EXPECT_THAT(lines(job(testTemplate("paging.rpt"))),
                ElementsAre("Document", "JV-0", "JV-1", "JV-2", "JV-3", "Page 1",
                            "Document", "JV-4", "JV-5", "JV-6", "End", "Page 2"));
}

TEST_P(ReportRunTest, StoredProcedureParametersBindAsDateTimes) {
    auto job = this->job(testTemplate("spperiod.rpt"));
    // Parameters are numbered from zero and passed as text. The upper bound names the last second
    // of 30 April, which lets in JV-2 at 23:15 and keeps out JV-3 at midnight on 1 May.
    job.procedureParameters[0] = "2024-04-01 00:00:00.000";
    job.procedureParameters[1] = "2024-04-30 23:59:59.000";
    EXPECT_THAT(lines(job), ElementsAre("JV-1", "JV-2", "JV-4", "JV-5", "JV-6"));

    // A gap in the parameters is reported by its number and not filled with a default.
    job.procedureParameters.erase(1);
    EXPECT_THAT(failure(job), HasSubstr("the stored-procedure parameter 1 was not given"));
    // The day-first form that the report prints is refused as input, so a date cannot be read with
    // day and month swapped.
    job.procedureParameters[1] = "30/04/2024";
    EXPECT_THAT(failure(job), HasSubstr("is not a date and time yyyy-MM-dd HH:mm:ss.fff"));
}

// Each case starts from a fresh job, so just one thing is wrong at a time. Messages are compared
// in full where the wording is the program's own, as users get to read it.
TEST_P(ReportRunTest, FailuresComeBackAsDescriptions) {
    auto missing = job("/no/such/folder/generalledger.rpt");
    EXPECT_EQ(failure(missing), "The report template \"/no/such/folder/generalledger.rpt\" was not found.");

    auto unknown = ledgerJob();
    // The message repeats the entry number, which tells a caller which of its many formulas to
    // look at.
    unknown.formulas[9] = "Colour='red'";
    EXPECT_EQ(failure(unknown), "ledgerlisting.rpt: the template has no formula named Colour (formula entry 9)");

    auto noGroup = ledgerJob();
    noGroup.sectionFormats[0] = "GH3;F;X;X;X;X;X;X";
    EXPECT_EQ(failure(noGroup),
              "ledgerlisting.rpt: the section format \"GH3;F;X;X;X;X;X;X\" names group 3, but the template has 2 groups");

    auto malformed = ledgerJob();
    malformed.formulas[0] = "Title";
    EXPECT_THAT(failure(malformed), HasSubstr("has no \"=\""));

    // Only the start is compared, because the rest comes from the database and differs from one
    // engine to the other.
    EXPECT_THAT(failure(job(testTemplate("badquery.rpt"))), HasSubstr("badquery.rpt, line 2, query lines: the query failed: "));

    auto noDatabase = ledgerJob();
    // A file in a folder that does not exist cannot be opened or created, so this fails whichever
    // engine the suite is running on.
    noDatabase.connectionString = "Driver=SQLITE;Database=/no/such/folder/AMBD.db";
    EXPECT_THAT(failure(noDatabase), HasSubstr("ledgerlisting.rpt: the report cannot reach its database"));
}

// Runs the whole suite once for each database engine, so the expected listings must hold on all of
// them.
AMB_DATABASE_TEST_SUITE(ReportRunTest);

}  // namespace
}  // namespace ReportingTests
