/*
 * Checks the line reader first and then the start-up reader built on it. Cases about content read
 * from text in memory. Those about the length limit, a missing file and the error wording go
 * through real files, since the path overload is the one that sets the limit.
 */
#include "Platform/Ini/StartupIni.h"

#include <gtest/gtest.h>

#include "Platform/Ini/IniError.h"
#include "TempFolder.h"

namespace Ini {
namespace {

TEST(LineReader, SplitsOnEveryKindOfLineEnd) {
    // In "c\r\r\nlast" the first "\r" ends "c" and the "\r\n" after it ends an empty line; "last"
    // counts as a line though nothing ends it.
    LineReader lines = LineReader::fromText("a\r\nb\nc\r\r\nlast");
    std::vector<std::string> read;
    while (!lines.atEnd()) read.push_back(lines.readLine());
    EXPECT_EQ(read, (std::vector<std::string>{"a", "b", "c", "", "last"}));
    EXPECT_THROW(lines.readLine(), Error);
}

TEST(StartupIni, AHugeLineIsKeptOnlyToItsHeadAndTheLinesAfterItWhole) {
    TempFolder folder;
    // Of these 3,000,000 characters the first 4096 are kept and the rest skipped, but only up to
    // the line end: skipping further would lose "[Data Source]" and leave the source name empty.
    const std::string huge(3'000'000, 'Q');
    for (const char* end : {"\n", "\r\n"}) {
        const auto file = folder.file("Tolvern.ini", "[Database]" + std::string(end) + huge + end + "[Data Source]" + end +
                                                         "AMBD" + end);
        const StartupSettings settings = ReadStartupIni(file);
        EXPECT_EQ(settings.databaseKind, huge.substr(0, LongestStartupLine)) << end;
        EXPECT_EQ(settings.dataSourceName, "AMBD") << end;
    }
}

TEST(StartupIni, ReadsTheLineAfterEachHeader) {
    const struct {
        const char* text;
        const char* kind;
        const char* source;
    } cases[] = {
        {"[Database]\r\nMSACCESS\r\n[Data Source]\r\nAMBD\r\n", "MSACCESS", "AMBD"},
        {"[Data Source]\nAMBD\n[Database]\nSQLSERVER\n", "SQLSERVER", "AMBD"},  // order does not matter
        {"[Database]\nmsaccess\n", "msaccess", ""},                                // kept as written
        {"[database]\nMSACCESS\n[Database] \nX\n", "", ""},                        // no header: case and blanks count
        {"[Database]\nA\n[Database]\nB\n", "B", ""},                               // the last one wins
        {"[Database]\n[Data Source]\nAMBD\n", "[Data Source]", ""},                 // the value line is always taken
        {"[Database]\nMSACCESS \n", "MSACCESS ", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        LineReader lines = LineReader::fromText(c.text);
        const StartupSettings settings = ReadStartupIni(lines);
        EXPECT_EQ(settings.databaseKind, c.kind) << c.text;
        EXPECT_EQ(settings.dataSourceName, c.source) << c.text;
    }
}

TEST(StartupIni, FailsWithTheReasonUsersSee) {
    TempFolder folder;
    try {
        ReadStartupIni(folder.path() / "Tolvern.ini");
        // FAIL() records the failure and returns instead of throwing Error, so the handler below
        // cannot take it for the expected one.
        FAIL() << "a missing file was read";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    const auto lastLineHeader = folder.file("Tolvern.ini", "[Data Source]\r\nAMBD\r\n[Database]\r\n");
    try {
        // The last header is read like any line, and the request for its value then meets the end;
        // the complete data source entry before it does not prevent the failure.
        ReadStartupIni(lastLineHeader);
        FAIL() << "a header without a value line was read";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Input past end of file");
    }
    const auto good = folder.file("good.ini", "[Database]\r\nSQLITE\r\n[Data Source]\r\nAMBD\r\n");
    EXPECT_EQ(ReadStartupIni(good).databaseKind, "SQLITE");
}

}  // namespace
}  // namespace Ini
