/*
 * Checks how versions are ordered and how an offered version file is compared with the installed
 * versions. CompareVersions is tested on plain texts, while CompareUpdates works on real files,
 * which the VersionFiles fixture writes to a temporary folder of its own for each test. The item
 * count is passed by reference and added to, so a caller can sum several categories.
 */
#include "Platform/Updates/Versions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "Platform/Updates/testing/UpdateServerFixture.h"

namespace Updates {
namespace {

using UpdatesTesting::ReadFile;

// In numeric versions 10 is above 9, missing parts count as zero and leading zeros are ignored. A
// letter switches to text order, where "1.10a" comes before "1.9a" because '1' is below '9'. The
// twenty-digit part exceeds 64 bits and must still compare correctly.
TEST(UpdateVersions, DottedNumbersComparePartByPartOtherTextsByCharacterCode) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"1.10", "1.9", 1},         {"1.001", "1.000", 1},  {"1.000.001", "1.000", 1}, {"1.000", "1.000.000", 0},
        {"1.000", "1.000", 0},      {"2", "1.999", 1},      {"01.5", "1.05", 0},       {"1.0a", "1.0b", -1},
        {"1.10a", "1.9a", -1},      {"", "1.000", -1},      {"99999999999999999999.1", "99999999999999999999", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, so each row also tests the opposite order.
        EXPECT_EQ(CompareVersions(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

class VersionFiles : public ::testing::Test {
protected:
    VersionFiles() {
        folder = std::filesystem::temp_directory_path() / ("ambrel-versions-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder / "Ini");
    }
    ~VersionFiles() override { std::filesystem::remove_all(folder); }
    void write(const std::string& name, const std::string& content) const {
        // Binary mode keeps \r\n as written, and opening truncates, so each table row replaces the
        // files of the row before.
        std::ofstream(folder / name, std::ios::binary) << content;
    }
    std::filesystem::path folder;
};

// Counting starts at the first section newer than the installed version and runs on: in the second
// row y counts although 1.001 is already installed. Blank lines are skipped. If a section appears
// twice among the installed versions, the later one decides. An empty version on either side
// offers nothing.
TEST_F(VersionFiles, NewerVersionsAndTheirItemsAgainstTheInstalledOnes) {
    const struct {
        const char* installed;
        const char* offered;
        const char* word;
        bool newer;
        double items;
    } cases[] = {
        {"[EXE]\r\n1.000\r\n", "[1.000]\r\na.rpt\r\n[1.001]\r\nb.rpt\r\n\r\nc.rpt\r\n", "EXE", true, 2},
        {"[EXE]\r\n1.001\r\n", "[1.002]\r\nx\r\n[1.001]\r\ny\r\n", "exe", true, 2},
        {"[REPORTS]\r\n1.9\r\n", "[1.10]\r\nr.rpt\r\n", "Reports", true, 1},
        {"[EXE]\r\n1.000\r\n", "[1.000.001]\r\ne\r\n", "EXE", true, 1},
        {"[EXE]\r\n1.000\r\n", "[1.000.000]\r\ne\r\n[0.9]\r\nf\r\n", "EXE", false, 0},
        {"[DLLS]\r\n1.000.000\r\n[DLLS]\r\n1.000.005\r\n", "[1.000.004]\r\nd.dll\r\n", "DLLS", false, 0},
        {"[DLLS]\r\n1.000.005\r\n[DLLS]\r\n1.000.000\r\n", "[1.000.004]\r\nd.dll\r\n", "DLLS", true, 1},
        {"[EXE]\r\n\r\n", "[1.001]\r\ne\r\n", "EXE", false, 0},
        {"[EXE]\r\n1.000\r\n", "[\r\nx\r\n[]\r\ny\r\n", "EXE", false, 0},
        {"[EXE]\r\n1.000\r\n", "", "EXE", false, 0},
    };
    for (const auto& c : cases) {
        write("Ambrel.ini", c.installed);
        write("Ini/v.Ini", c.offered);
        // Starts at 5 to show that items are added to the count and that a row without updates
        // leaves it unchanged.
        double count = 5;
        EXPECT_EQ(CompareUpdates(folder / "Ini/v.Ini", folder / "Ambrel.ini", c.word, count), c.newer) << c.offered;
        EXPECT_EQ(count, 5 + c.items) << c.offered;
    }
}

TEST_F(VersionFiles, MissingFilesAreCreatedAndTheHelpFileIsComparedToo) {
    double count = 0;
    // Neither file exists yet; the call creates both, and the new version file offers nothing.
    EXPECT_TRUE(CompareUpdates(folder / "Ini/h.Ini", folder / "Ambrel.ini", "HELP FILE", count) == false);
    EXPECT_EQ(ReadFile(folder / "Ambrel.ini"), DefaultInstalledVersionsText);
    EXPECT_TRUE(std::filesystem::exists(folder / "Ini/h.Ini"));
    int lines = 0;
    for (const char c : std::string(DefaultInstalledVersionsText)) lines += c == '\n';
    EXPECT_EQ(lines, 12);

    write("Ini/h.Ini", "[1.000.001]\r\nambrel.chm\r\n");
    EXPECT_TRUE(CompareUpdates(folder / "Ini/h.Ini", folder / "Ambrel.ini", "HELP FILE", count));
    // The count was still 0 after the first call, so the 1 comes from the single item ambrel.chm.
    EXPECT_EQ(count, 1);

    // A local copy that cannot be read (a folder in its place) offers nothing.
    std::filesystem::create_directories(folder / "Ini/d.Ini");
    EXPECT_FALSE(CompareUpdates(folder / "Ini/d.Ini", folder / "Ambrel.ini", "EXE", count));
}

}  // namespace
}  // namespace Updates
