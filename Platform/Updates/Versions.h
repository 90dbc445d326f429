#pragma once
// The six update categories, the installed-versions file "Ambrel.ini" and the comparison of a
// version file with the installed version.

#include <array>
#include <filesystem>
#include <string>

namespace Updates {

struct Category {
    const char* progressText;
    const char* remoteFolder;
    const char* versionFile;
    const char* word;
    const char* availableEntry;
};

// In the order of the check.
extern const std::array<Category, 6> kCategories;

// The twelve lines a missing "Ambrel.ini" is created with.
extern const char* const DefaultInstalledVersionsText;

// Negative, zero or positive as `a` is older than, the same as or newer than `b`. Dotted numbers
// compare part by part as numbers (a missing part is 0); other texts compare by character code.
int CompareVersions(const std::string& a, const std::string& b);

// The line after the last "[<category word in upper case>]" line of an installed-versions file;
// empty without such a line. Ini::Error when the file cannot be read.
std::string InstalledVersion(const std::filesystem::path& installedFile, const std::string& categoryWord);

// True when the version file `localCopy` offers a version newer than the one `installedFile`
// records under the category's header; adds the items listed from the first newer header on to
// `count`. A missing local copy is created empty and a missing installed-versions file with its
// default lines; a file that cannot be read counts as offering nothing.
bool CompareUpdates(const std::filesystem::path& localCopy, const std::filesystem::path& installedFile,
                    const std::string& categoryWord, double& count);

}  // namespace Updates
