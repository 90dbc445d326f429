/*
 * Checks the profile text in memory first, then the same kind of entries through files on disk.
 * Written results are compared whole, line ends included, so a change to an unrelated line fails
 * too. The file cases each work in a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Platform/Ini/IniError.h"
#include "Platform/Ini/ProfileFile.h"
#include "Platform/Ini/ProfileText.h"
#include "TempFolder.h"

namespace Ini {
namespace {

std::string contentOf(const std::filesystem::path& file) {
    // Binary mode, so that "\r\n" and "\n" reach the comparison unconverted.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Brings the awkward forms together: blanks around "=", a quoted value whose blanks count, an
// empty line between sections and a key given twice.
const char* const kSample =
    "; data sources\r\n"
    "[AMBD]\r\n"
    "Kind = SQLITE\r\n"
    "File=\"  AMBD.db  \"\r\n"
    "\r\n"
    "[Server]\r\n"
    "host=localhost\r\n"
    "host=second\r\n"
    "port=5432\r\n";

// "port" stands only in [Server], so asking for it in AMBD shows that the search stops at the next
// header.
TEST(ProfileText, ReadsSectionsAndKeys) {
    const ProfileText profile = ProfileText::parse(kSample);
    const struct {
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"AMBD", "Kind", "SQLITE"},     {"ambd", "KIND", "SQLITE"},   {"AMBD", "File", "  AMBD.db  "},
        {"Server", "host", "localhost"}, {"Server", "Kind", std::nullopt}, {"Missing", "Kind", std::nullopt},
        {"AMBD", "port", std::nullopt},  {" Server ", " port ", "5432"},
    };
    for (const auto& c : cases) EXPECT_EQ(profile.value(c.section, c.key), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(profile.sections(), (std::vector<std::string>{"AMBD", "Server"}));
}

TEST(ProfileText, WritingKeepsOtherLines) {
    ProfileText profile = ProfileText::parse(kSample);
    profile.setValue("ambd", "kind", "POSTGRESQL");
    // The new key goes after the last entry of its section but before the empty line that precedes
    // [Server]; a new section, as in the next call, goes to the end.
    profile.setValue("AMBD", "Database", "ambrel");
    // Without the quotes added on writing, the next parse would drop the blanks around "padded".
    profile.setValue("New", "Key", " padded ");
    EXPECT_EQ(profile.text(),
              "; data sources\r\n[AMBD]\r\nkind=POSTGRESQL\r\nFile=\"  AMBD.db  \"\r\nDatabase=ambrel\r\n\r\n"
              "[Server]\r\nhost=localhost\r\nhost=second\r\nport=5432\r\n[New]\r\nKey=\" padded \"\r\n");
    const ProfileText again = ProfileText::parse(profile.text());
    EXPECT_EQ(again.value("New", "Key"), " padded ");
    EXPECT_EQ(again.value("AMBD", "Database"), "ambrel");
}

TEST(ProfileText, RefusesNamesAndValuesThatWouldChangeOtherEntries) {
    ProfileText profile;
    EXPECT_THROW(profile.setValue("A", "k", "x\r\n[Other]"), std::invalid_argument);
    EXPECT_THROW(profile.setValue("A]x", "k", "v"), std::invalid_argument);
    EXPECT_THROW(profile.setValue("A", "k=1", "v"), std::invalid_argument);
    EXPECT_THROW(profile.setValue("", "k", "v"), std::invalid_argument);
    EXPECT_THROW(profile.setValue("A", " ", "v"), std::invalid_argument);
    // The refused calls leave nothing behind, not even a section "[A]" for the key that was turned
    // down.
    EXPECT_EQ(profile.text(), "");
}

TEST(ProfileFile, CreatesReadsAndListsFiles) {
    TempFolder folder;
    const auto file = folder.path() / "sources.ini";
    EXPECT_EQ(ReadString(file, "AMBD", "Kind", "SQLITE"), "SQLITE");
    EXPECT_TRUE(SectionNames(file).empty());
    WriteString(file, "AMBD", "Kind", "POSTGRESQL");
    WriteString(file, "AMBD", "Host", "db.example");
    WriteString(file, "Other", "Kind", "x");
    // Written again, Kind keeps its place above Host and gets no second line.
    WriteString(file, "AMBD", "Kind", "SQLITE");
    EXPECT_EQ(contentOf(file), "[AMBD]\nKind=SQLITE\nHost=db.example\n[Other]\nKind=x\n");
    EXPECT_EQ(ReadString(file, "AMBD", "Host", ""), "db.example");
    EXPECT_EQ(SectionNames(file), (std::vector<std::string>{"AMBD", "Other"}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "sources.ini.tmp"));
}

TEST(ProfileFile, FailedWriteLeavesTheFileAndSaysSo) {
    TempFolder folder;
    EXPECT_THROW(WriteString(folder.path() / "missing" / "x.ini", "A", "k", "v"), Error);
    const auto file = folder.file("keep.ini", "[A]\nk=old\n");
    // A bad argument is told apart from a file failure: the missing folder above gives Error, the
    // line break here std::invalid_argument.
    EXPECT_THROW(WriteString(file, "A", "k", "new\nl"), std::invalid_argument);
    EXPECT_EQ(contentOf(file), "[A]\nk=old\n");
}

}  // namespace
}  // namespace Ini
