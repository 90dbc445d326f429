#pragma once
// The update options file: "[UPDATE OPTIONS]" followed by the update mode, "[UPDATE FREQUENCY]"
// followed by the day rule and "[UPDATE TIME]" followed by the time of day. Each value stands
// alone on the line after its header; headers are matched exactly.

#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Ini/LineReader.h"

namespace Ini {

struct UpdateOptions {
    std::optional<std::string> option;     // the mode: "AUTOMATIC", "NOTIFY", "DOWNLOAD" or "TURN OFF"
    std::optional<std::string> frequency;  // "Every Day" or "Every <weekday>"
    std::optional<std::string> time;       // "03:00 AM"
};

// The six lines a missing file is created with (mode "TURN OFF", every day, 03:00 AM).
extern const char* const DefaultUpdaterIniText;

// Reads the options into `options`. The day rule and the time count only where their headers
// follow the mode in the order of the default file. A missing file is created with the default
// lines first. Ini::Error when the file cannot be created or read, or a header is the last line
// (a file that simply ends after the mode or the day rule is read without failure);
// what was read before the failure stays in `options`.
void ReadUpdaterIni(const std::filesystem::path& file, UpdateOptions& options);
void ReadUpdaterIni(LineReader& lines, UpdateOptions& options);

// Saves the options: the file (created with the default lines when missing) is copied into
// "<name>-temp<ext>" beside it with the line after each header, wherever it stands, replaced by the
// new value, and the copy then takes the file's place. A value left out keeps the stored line.
// Returns the values written (none for a header the file lacks). Ini::Error when a file cannot be
// created, written or replaced; the file is then as it was.
UpdateOptions WriteUpdaterIni(const std::filesystem::path& file, const UpdateOptions& values);

}  // namespace Ini
