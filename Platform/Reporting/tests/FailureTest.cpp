// Failing runs: every description says which template, line, band or object and file, and a PDF
// run that fails leaves nothing at its destination.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Platform/Reporting/Report.h"
#include "Platform/Reporting/tests/LedgerFixture.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace ReportingTests {
namespace {

namespace fs = std::filesystem;

// Adds an empty folder of its own to the ledger database, so a test can list everything a run left
// behind.
class FailureTest : public LedgerTest {
protected:
    void SetUpCase() override {
        LedgerTest::SetUpCase();
        // The process id keeps test processes running side by side out of each other's folder.
        folder_ = fs::temp_directory_path() / ("ambrel-report-failure-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDownCase() override {
        // Undoes the set-up in reverse order, the folder before the database. LedgerTest declares
        // no TearDownCase, so the next call reaches the one it inherits.
        fs::remove_all(folder_);
        LedgerTest::TearDownCase();
    }

    // Each call overwrites the same broken.rpt, so a job must be run before the next one is made.
    // The fixed file name is what the expected descriptions begin with.
    Reporting::ReportJob jobOf(const std::string& text) const {
        const fs::path file = folder_ / "broken.rpt";
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a run reads it.
        std::ofstream(file) << text;
        return job(file.string());
    }
    std::string pdfFailure(const Reporting::ReportJob& job, const fs::path& path) const {
        const Reporting::Result result = Reporting::writePdf(job, path.string());
        EXPECT_FALSE(result.ok);
        return result.description;
    }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order; sorting makes the result comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_P(FailureTest, AFailedRunLeavesNoFileAndAnOlderFileUntouched) {
    const fs::path pdf = folder_ / "ledger.pdf";
    const auto failing = job(testTemplate("failsonrowfive.rpt"));  // after its first page
    EXPECT_THAT(pdfFailure(failing, pdf), HasSubstr("division by zero"));
    // Checks the whole folder, not just ledger.pdf, so a leftover partial file under another name
    // fails too. It holds because this template is read from elsewhere and not written here by
    // jobOf.
    EXPECT_TRUE(filesInFolder().empty());

    std::ofstream(pdf) << "the good report of yesterday";
    EXPECT_THAT(pdfFailure(failing, pdf), HasSubstr("division by zero"));
    std::ifstream in(pdf);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the good report of yesterday");
    EXPECT_THAT(filesInFolder(), ::testing::ElementsAre("ledger.pdf"));

    // A good run replaces the older file.
    ASSERT_TRUE(Reporting::writePdf(job(testTemplate("paging.rpt")), pdf.string()).ok);
    std::ifstream written(pdf, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}).substr(0, 5), "%PDF-");
}

struct ErrorCase {
    const char* what;
    const char* tpl;
    const char* description;
};

const ErrorCase kErrors[] = {
    {"malformed XML",
     "<report>\n<query name=\"lines\"><sql>SELECT Doc_No FROM Report_Ledger</sql></query>\n"
     "<details height=\"5\">\n<field w=\"30\" value=\"Doc_No\">\n</details>\n</report>",
     "broken.rpt, line 5: Opening and ending tag mismatch."},
    {"unknown field",
     "<report>\n<query name=\"lines\"><sql>SELECT Doc_No FROM Report_Ledger</sql></query>\n"
     "<details height=\"5\">\n<field w=\"30\" value=\"Doc_Number\"/>\n</details>\n</report>",
     "broken.rpt, line 4, details band, field: expression \"Doc_Number\": the query lines has no field Doc_Number"},
    {"bad expression",
     "<report>\n<query name=\"lines\"><sql>SELECT Doc_No FROM Report_Ledger</sql></query>\n"
     "<group name=\"Doc\" by=\"Doc_No\">\n<footer height=\"5\">\n<field w=\"30\" value=\"'Total ' &amp;\"/>\n"
     "</footer>\n</group>\n</report>",
     "broken.rpt, line 5, group Doc footer, field: expression \"'Total ' &\": the expression ends too soon"},
    {"missing query",
     "<report>\n<query name=\"lines\"><sql>SELECT Doc_No FROM Report_Ledger</sql></query>\n"
     "<details height=\"5\">\n<list name=\"Tax\" query=\"taxes\">\n<details height=\"5\"/>\n</list>\n</details>\n</report>",
     "broken.rpt, line 4, details band, sub-list Tax: there is no query named taxes for the sub-list"},
};

// The first check parses and runs small templates through the text rendering; failure() also
// checks that no lines came out.
TEST_P(FailureTest, EveryDescriptionNamesTheTemplateLineAndPlace) {
    for (const ErrorCase& c : kErrors) EXPECT_EQ(failure(jobOf(c.tpl)), c.description) << c.what;
    // Needs a ledger row whose Ledger_ID is 5, which makes the divisor zero; the rows before it
    // evaluate normally.
    EXPECT_EQ(failure(job(testTemplate("failsonrowfive.rpt"))),
              "failsonrowfive.rpt, line 6, details band, field: expression \"100 / (Ledger_ID - 5)\": division by zero");

    // The parent folder does not exist, so the file cannot be created. Just the start of the
    // description is compared, because the reason after the colon is left open.
    const fs::path unwritable = folder_ / "no-such-folder" / "ledger.pdf";
    EXPECT_THAT(pdfFailure(job(testTemplate("paging.rpt")), unwritable),
                StartsWith("paging.rpt: the report cannot be written to \"" + unwritable.string() + "\": "));
}

AMB_DATABASE_TEST_SUITE(FailureTest);

}  // namespace
}  // namespace ReportingTests
