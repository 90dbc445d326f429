// The error form shows the first collected error, empties the collection and logs every record.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/ErrorLog.h"
#include "Main/Toolkit/frmErrors.h"

namespace {

using ProgramTesting::Information;

// Records go into the program's shared error collection, the error form or ReportError shows one
// message through the scripted prompter, and the log file is then read back to see what each
// record became. logLines opens the file afresh at each call, so it sees what has been written by
// then, and a file that cannot be opened reads as no lines. A ProgramScope has to stand before
// anything else in a test, since the collection and the log's folder are both reached through
// Toolkit::Program().
std::vector<std::string> logLines() {
    std::ifstream in(Toolkit::ErrorLog::InFolder(Toolkit::Program().DataFolder).file());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The fields after the time stamp.
std::string withoutTime(const std::string& line) { return line.substr(line.find('\t') + 1); }

TEST(ErrorReporting, ShowsTheFirstErrorAndDropsAllAfterLoggingThem) {
    ProgramTesting::ProgramScope program;
    program.prompter.expectMessage(Information("Invalid Quantity"), Prompt::Answer::OK);
    auto& errors = Toolkit::Program().Errors;
    errors.Add("Demo Company", "Head Office", "AMB.SalesInvoice", "Save", "Invalid Quantity");
    // The tab and the line break would split the record, so the log has to hold blanks there: one
    // record, one line. The record above is added without a number, which leaves its fifth field
    // empty.
    errors.Add("Demo Company", "Head Office", "AMB.SalesInvoice", "Stock Check", "Stock below\tre-order\nlevel", 5);

    Toolkit::frmErrors::Show();

    EXPECT_EQ(errors.Count(), 0);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(withoutTime(lines[0]), "Demo Company\tHead Office\tAMB.SalesInvoice\tSave\t\tInvalid Quantity");
    EXPECT_EQ(withoutTime(lines[1]), "Demo Company\tHead Office\tAMB.SalesInvoice\tStock Check\t5\tStock below re-order level");
    // Ten characters of date, a blank and eight of time put the first tab at index 19.
    EXPECT_EQ(lines[0].find('\t'), 19u);  // yyyy-mm-dd hh:nn:ss
    // The log names the books' companies and their failures: its owner's alone.
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(Toolkit::ErrorLog::InFolder(Toolkit::Program().DataFolder).file()).permissions() &
                  fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ErrorReporting, AnEmptyCollectionSaysNoErrorsAndLogsNothing) {
    ProgramTesting::ProgramScope program;
    program.prompter.expectMessage(Information("No Errors"), Prompt::Answer::OK);
    Toolkit::frmErrors::Show();
    // Holds for a log that was not created as well as for an empty one; logLines does not tell
    // them apart.
    EXPECT_TRUE(logLines().empty());
}

TEST(ErrorReporting, TheHandlerConventionRecordsCompanyModuleAndProcedure) {
    ProgramTesting::ProgramScope program;
    Toolkit::Program().ProductTitle = "Ambrel Pro";
    Toolkit::Program().Globals.CompanyName = "Demo Company";
    program.prompter.expectMessage({"Disk full", "Ambrel Pro", Prompt::Buttons::OK, Prompt::Icon::Information, {}},
                                   Prompt::Answer::OK);
    Toolkit::ReportError("AMB.LPO", "Vendor Display", "Disk full", 61);
    // ReportError shows and empties the collection itself; no call of the form is needed here.
    EXPECT_EQ(Toolkit::Program().Errors.Count(), 0);
    ASSERT_EQ(logLines().size(), 1u);
    // Only the company name is set, so the second field stays empty.
    EXPECT_EQ(withoutTime(logLines()[0]), "Demo Company\t\tAMB.LPO\tVendor Display\t61\tDisk full");
}

}  // namespace
