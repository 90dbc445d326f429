// The error form shows the first collected error, empties the collection and logs every record.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Main/Shell/ErrorLog.h"
#include "Main/Shell/frmErrors.h"
#include "ShellFixture.h"

namespace {

using ShellTesting::Information;

// A log that was never written cannot be opened and gives an empty list, which is how the tests
// see that nothing was logged.
std::vector<std::string> logLines() {
    std::ifstream in(Shell::ErrorLog::InFolder(Shell::Program().DataFolder).file());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The fields after the time stamp.
std::string withoutTime(const std::string& line) { return line.substr(line.find('\t') + 1); }

// Two errors are collected but only one message is expected, so showing the second as well would
// fail; it reaches the log alone.
TEST(ErrorReporting, ShowsTheFirstErrorAndDropsAllAfterLoggingThem) {
    ShellTesting::ProgramScope program;
    program.prompter.expectMessage(Information("Invalid Quantity"), Prompt::Answer::OK);
    auto& errors = Shell::Program().Errors;
    errors.Add("Demo Company", "Head Office", "AMB.SalesInvoice", "Save", "Invalid Quantity");
    // A tab or line break in the text would split the record, as fields are parted by tabs and
    // records by lines. The log turns both into blanks, which keeps it at two lines.
    errors.Add("Demo Company", "Head Office", "AMB.SalesInvoice", "Stock Check", "Stock below\tre-order\nlevel", 5);

    Shell::frmErrors::Show();

    EXPECT_EQ(errors.Count(), 0);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    // No number was given for this error, so its field stays empty between two tabs.
    EXPECT_EQ(withoutTime(lines[0]), "Demo Company\tHead Office\tAMB.SalesInvoice\tSave\t\tInvalid Quantity");
    EXPECT_EQ(withoutTime(lines[1]), "Demo Company\tHead Office\tAMB.SalesInvoice\tStock Check\t5\tStock below re-order level");
    // The stamp is 10 characters of date, a blank and 8 of time, so the first tab stands at index
    // 19.
    EXPECT_EQ(lines[0].find('\t'), 19u);  // yyyy-mm-dd hh:nn:ss
}

TEST(ErrorReporting, AnEmptyCollectionSaysNoErrorsAndLogsNothing) {
    ShellTesting::ProgramScope program;
    program.prompter.expectMessage(Information("No Errors"), Prompt::Answer::OK);
    Shell::frmErrors::Show();
    EXPECT_TRUE(logLines().empty());
}

// ReportError records and shows the error in one call, so the collection is empty again
// afterwards. The company comes from the globals and the message's title from ProductTitle. No
// branch is set here, which leaves the second field empty.
TEST(ErrorReporting, TheHandlerConventionRecordsCompanyModuleAndProcedure) {
    ShellTesting::ProgramScope program;
    Shell::Program().ProductTitle = "Ambrel Pro";
    Shell::Program().Globals.CompanyName = "Demo Company";
    program.prompter.expectMessage({"Disk full", "Ambrel Pro", Prompt::Buttons::OK, Prompt::Icon::Information, {}},
                                   Prompt::Answer::OK);
    Shell::ReportError("AMB.LPO", "Vendor Display", "Disk full", 61);
    EXPECT_EQ(Shell::Program().Errors.Count(), 0);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_EQ(withoutTime(logLines()[0]), "Demo Company\t\tAMB.LPO\tVendor Display\t61\tDisk full");
}

}  // namespace
