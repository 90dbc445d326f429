#include "Platform/Updates/Versions.h"

#include <fstream>
#include <vector>

#include "Platform/Ini/LineReader.h"
#include "Platform/Text/Strings.h"

namespace Updates {

const std::array<Category, 6> kCategories{{
    {"Checking for Exe Updates 1 of 6", "exe/ini/", "AMBExe.Ini", "EXE", "Updates for EXE Available"},
    {"Checking for Dll Updates 2 of 6", "dlls/ini/", "AMBDlls.Ini", "DLLS", "Updates for DLLS Available"},
    {"Checking for Reports Updates 3 of 6", "reports/ini/", "AMBReports.Ini", "Reports",
     "Updates for REPORTS Available"},
    {"Checking for Database Updates 4 of 6", "database/ini/", "AMBDatabase.Ini", "DATABASE UPDATES",
     "Updates for Database Updates Available"},
    {"Checking for Help File Updates 5 of 6", "Help/ini/", "AMBHelp.Ini", "HELP FILE",
     "Updates for Help File Available"},
    {"Checking for Tolvern Updater Updates 6 of 6", "updater/ini/", "AMBUpdater.Ini", "TOLVERN UPDATER",
     "Updates for Tolvern Updater Available"},
}};

const char* const DefaultInstalledVersionsText =
    "[EXE]\r\n1.000\r\n[DLLS]\r\n1.000.000\r\n[REPORTS]\r\n1.000.000\r\n[DATABASE UPDATES]\r\n1.000.000\r\n"
    "[HELP FILE]\r\n1.000.000\r\n[TOLVERN UPDATER]\r\n1.000.000\r\n";

namespace {

std::vector<std::string> splitDots(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

bool allDigits(const std::vector<std::string>& parts) {
    for (const auto& part : parts)
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return false;
    return true;
}

// Two numbers of any length, without converting them.
int compareNumbers(const std::string& a, const std::string& b) {
    const std::string x = a.substr(std::min(a.find_first_not_of('0'), a.size()));
    const std::string y = b.substr(std::min(b.find_first_not_of('0'), b.size()));
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

void createIfMissing(const std::filesystem::path& file, const char* content) {
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) return;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::binary) << content;
}

}  // namespace

std::string InstalledVersion(const std::filesystem::path& installedFile, const std::string& categoryWord) {
    const std::string header = "[" + Text::UCase(categoryWord) + "]";
    Ini::LineReader lines = Ini::LineReader::open(installedFile);
    std::string version;
    while (!lines.atEnd())
        if (lines.readLine() == header && !lines.atEnd()) version = lines.readLine();
    return version;
}

int CompareVersions(const std::string& a, const std::string& b) {
    const auto x = splitDots(a), y = splitDots(b);
    if (!allDigits(x) || !allDigits(y)) {
        const int order = a.compare(b);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const int order = compareNumbers(i < x.size() ? x[i] : "0", i < y.size() ? y[i] : "0");
        if (order != 0) return order < 0 ? -1 : 1;
    }
    return 0;
}

bool CompareUpdates(const std::filesystem::path& localCopy, const std::filesystem::path& installedFile,
                    const std::string& categoryWord, double& count) {
    try {
        createIfMissing(localCopy, "");
        createIfMissing(installedFile, DefaultInstalledVersionsText);
        const std::string installed = InstalledVersion(installedFile, categoryWord);
        Ini::LineReader lines = Ini::LineReader::open(localCopy);
        bool newer = false;
        while (!lines.atEnd()) {
            const std::string line = lines.readLine();
            if (!line.empty() && line.front() == '[') {
                if (line.size() >= 2 && !installed.empty() &&
                    CompareVersions(line.substr(1, line.size() - 2), installed) > 0)
                    newer = true;
            } else if (newer && !line.empty()) {
                count += 1;
            }
        }
        return newer;
    } catch (const std::exception&) {
        return false;  // an unreadable file offers nothing; the check goes on
    }
}

}  // namespace Updates
