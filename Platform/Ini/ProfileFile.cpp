#include "Platform/Ini/ProfileFile.h"

#include <fstream>
#include <sstream>

#include "Platform/Ini/IniError.h"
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

void save(const std::filesystem::path& file, const ProfileText& profile) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << profile.text();
        out.close();
        if (!out) throw Error("Cannot write the file " + file.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw Error("Cannot write the file " + file.string());
    }
}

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
