#pragma once
// A file written whole into "<file>.tmp" beside it, which then takes the file's place by rename:
// a failure leaves the old file as it was, and a reader never sees half a file.

#include <filesystem>
#include <string_view>

namespace Ini {

// Ini::Error("Cannot write the file <file>") when it cannot be written or replaced.
void ReplaceFileText(const std::filesystem::path& file, std::string_view text);

}  // namespace Ini
