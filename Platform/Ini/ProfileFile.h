#pragma once
// Private-profile ini files read and written by key.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Ini {

// The key's value, or `defaultValue` when the file, the section or the key is missing.
std::string ReadString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                       std::string_view defaultValue);
// Writes the key, creating the file and the section when missing. The file is replaced whole, so a
// failure leaves the old file as it was; Ini::Error when it cannot be written.
void WriteString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                 std::string_view value);
// The section names of the file, in file order; none when the file is missing.
std::vector<std::string> SectionNames(const std::filesystem::path& file);

}  // namespace Ini
