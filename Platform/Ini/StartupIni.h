#pragma once
// The start-up ini file: a line "[Database]" followed by the database kind, and a line "[Data Source]"
// followed by the data source name. Lines are compared exactly (letter case and blanks count), the
// line after a header is always its value, a header that comes again overrides the earlier value,
// and every other line is passed over.

#include <filesystem>
#include <string>

#include "Platform/Ini/LineReader.h"

namespace Ini {

struct StartupSettings {
    std::string databaseKind;    // empty when the file has no "[Database]" line
    std::string dataSourceName;  // empty when the file has no "[Data Source]" line
};

// No kind or data source name is anywhere near this long: a longer line is kept only to its head,
// which is enough to refuse it.
constexpr size_t LongestStartupLine = 4096;

// Ini::Error when the file is missing or a header is its last line.
StartupSettings ReadStartupIni(const std::filesystem::path& file);
StartupSettings ReadStartupIni(LineReader& lines);

}  // namespace Ini
