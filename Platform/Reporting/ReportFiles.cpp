/*
 * Resolves a template name to a path by searching the custom folder and then the standard one,
 * each without regard to letter case.
 */
#include "Platform/Reporting/ReportFiles.h"

#include <filesystem>
#include <optional>

#include "Platform/Text/Strings.h"

namespace Reporting {
namespace {

namespace fs = std::filesystem;

// The file of that name in any letter case; the exact name wins when both exist.
std::optional<fs::path> findFile(const std::string& folder, const std::string& name) {
    if (folder.empty()) return std::nullopt;
    std::error_code error;
    const fs::path exact = fs::path(folder) / name;
    if (fs::is_regular_file(exact, error)) return exact;
    // A folder that cannot be read sets error and ends the search as not found, without throwing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (Text::EqualsNoCase(it->path().filename().string(), name) && it->is_regular_file(error)) return it->path();
    return std::nullopt;
}

}  // namespace

std::string GetReportFile(const std::string& name, const ReportFolders& folders) {
    // The folder outranks the spelling: a custom file differing only in letter case wins over an
    // exact match in the standard folder.
    if (auto custom = findFile(folders.custom, name)) return custom->string();
    if (auto standard = findFile(folders.standard, name)) return standard->string();
    return (fs::path(folders.standard) / name).string();
}

}  // namespace Reporting
