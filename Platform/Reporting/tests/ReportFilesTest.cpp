/*
 * Checks how a report name is turned into a path when templates may lie in a customised or a
 * standard folder. Each test starts with both folders empty, puts files into them and compares the
 * path that GetReportFile returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/Reporting/ReportFiles.h"

namespace Reporting {
namespace {

namespace fs = std::filesystem;

class ReportFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        root_ = fs::temp_directory_path() / ("ambrel-reportfiles-" + std::to_string(::getpid()));
        folders_ = {(root_ / "Customized Reports").string(), (root_ / "Reports").string()};
        fs::create_directories(folders_.custom);
        fs::create_directories(folders_.standard);
    }
    void TearDown() override { fs::remove_all(root_); }
    // The stream is a temporary, so the file is closed on return and ready to be found.
    void touch(const std::string& folder, const std::string& name) { std::ofstream(fs::path(folder) / name) << "<report/>"; }

    fs::path root_;
    ReportFolders folders_;
};

TEST_F(ReportFilesTest, TheCustomisedFolderComesFirst) {
    touch(folders_.standard, "BankDetails.rpt");
    EXPECT_EQ(GetReportFile("BankDetails.rpt", folders_), folders_.standard + "/BankDetails.rpt");
    touch(folders_.custom, "BankDetails.rpt");
    EXPECT_EQ(GetReportFile("BankDetails.rpt", folders_), folders_.custom + "/BankDetails.rpt");
}

// The path carries the name as stored on disk, not as it was asked for, so it also opens where
// file names are case-sensitive.
TEST_F(ReportFilesTest, NamesMatchWithoutRegardToCase) {
    touch(folders_.standard, "bankDetails.rpt");
    EXPECT_EQ(GetReportFile("baNKdetails.rpt", folders_), folders_.standard + "/bankDetails.rpt");
    touch(folders_.custom, "BANKDETAILS.RPT");
    EXPECT_EQ(GetReportFile("baNKdetails.rpt", folders_), folders_.custom + "/BANKDETAILS.RPT");
}

TEST_F(ReportFilesTest, ANameInNeitherFolderGivesTheStandardPath) {
    fs::create_directories(fs::path(folders_.custom) / "Lpo.rpt");  // a folder of that name is no template
    EXPECT_EQ(GetReportFile("Lpo.rpt", folders_), folders_.standard + "/Lpo.rpt");
    // An empty customised folder and a standard one that does not exist raise no error.
    EXPECT_EQ(GetReportFile("Lpo.rpt", {"", "/missing"}), "/missing/Lpo.rpt");
}

}  // namespace
}  // namespace Reporting
