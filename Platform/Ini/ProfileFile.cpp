#include "Platform/Ini/ProfileFile.h"

#include <fstream>
#include <sstream>

#include "Platform/Ini/FileReplace.h"
#include "Platform/Ini/ProfileText.h"

namespace Ini {
namespace {

ProfileText load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return ProfileText{};
    std::ostringstream content;
    content << in.rdbuf();
    return ProfileText::parse(content.str());
}

void save(const std::filesystem::path& file, const ProfileText& profile) { ReplaceFileText(file, profile.text()); }

}  // namespace

std::string ReadString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
    return load(file).value(section, key).value_or(std::string(defaultValue));
}

void WriteString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                 std::string_view value) {
    ProfileText profile = load(file);
    profile.setValue(section, key, value);
    save(file, profile);
}

std::vector<std::string> SectionNames(const std::filesystem::path& file) { return load(file).sections(); }

}  // namespace Ini
