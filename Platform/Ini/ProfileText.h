#pragma once
// The text of a private-profile ini file: "[Section]" lines, each followed by "key=value" lines.
// Section and key names match without regard to letter case; blanks around names and values are
// dropped and a value in matching quotes loses them; lines starting with ";" are comments. Writing
// a value keeps every other line as it stood.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ini {

class ProfileText {
public:
    static ProfileText parse(std::string_view text);

    // The value of the first such key in the first such section.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Replaces the key's line, or adds the key (and the section) when missing. A line break in any
    // argument, "]" in the section name or "=" in the key would change other entries, and is refused
    // with std::invalid_argument; so are empty names.
    void setValue(std::string_view section, std::string_view key, std::string_view value);
    // Section names in file order, as written.
    std::vector<std::string> sections() const;

    std::string text() const;

private:
    std::optional<size_t> findSection(std::string_view section) const;
    // The end of the section that starts at `header`: the next header line or the end.
    size_t sectionEnd(size_t header) const;

    std::vector<std::string> lines_;
    std::string lineEnd_ = "\n";
};

}  // namespace Ini
