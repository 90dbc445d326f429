#include "Platform/Ini/ProfileText.h"

#include <stdexcept>

#include "Platform/Text/Strings.h"

namespace Ini {
namespace {

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The name of a "[Section]" line.
std::optional<std::string_view> headerName(std::string_view line) {
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimmed(t.substr(1, close - 1));
}

struct Entry {
    std::string_view key, value;
};

std::optional<Entry> entryOf(std::string_view line) {
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
    const size_t equals = t.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view value = trimmed(t.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return Entry{trimmed(t.substr(0, equals)), value};
}

// Blanks around a value or quotes of its own would be lost on reading; a pair of quotes keeps them.
std::string storedForm(std::string_view value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    if (quoted || trimmed(value).size() != value.size()) return "\"" + std::string(value) + "\"";
    return std::string(value);
}

void refuse(bool bad, const char* what) {
    if (bad) throw std::invalid_argument(what);
}

}  // namespace

ProfileText ProfileText::parse(std::string_view text) {
    ProfileText profile;
    const size_t firstBreak = text.find('\n');
    if (firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r') profile.lineEnd_ = "\r\n";
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        profile.lines_.emplace_back(line);
        start = end + 1;
    }
    return profile;
}

std::optional<size_t> ProfileText::findSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = headerName(lines_[i]);
        if (name && Text::EqualsNoCase(*name, trimmed(section))) return i;
    }
    return std::nullopt;
}

size_t ProfileText::sectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && !headerName(lines_[i])) ++i;
    return i;
}

std::optional<std::string> ProfileText::value(std::string_view section, std::string_view key) const {
    const auto header = findSection(section);
    if (!header) return std::nullopt;
    for (size_t i = *header + 1; i < sectionEnd(*header); ++i) {
        const auto entry = entryOf(lines_[i]);
        if (entry && Text::EqualsNoCase(entry->key, trimmed(key))) return std::string(entry->value);
    }
    return std::nullopt;
}

void ProfileText::setValue(std::string_view section, std::string_view key, std::string_view value) {
    const auto hasBreak = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    refuse(trimmed(section).empty() || hasBreak(section) || section.find(']') != std::string_view::npos,
           "invalid ini section name");
    refuse(trimmed(key).empty() || hasBreak(key) || key.find('=') != std::string_view::npos || trimmed(key)[0] == ';' ||
               trimmed(key)[0] == '[',
           "invalid ini key name");
    refuse(hasBreak(value), "an ini value cannot hold a line break");
    const std::string line = std::string(trimmed(key)) + "=" + storedForm(value);
    const auto header = findSection(section);
    if (!header) {
        lines_.push_back("[" + std::string(trimmed(section)) + "]");
        lines_.push_back(line);
        return;
    }
    const size_t end = sectionEnd(*header);
    size_t insertAt = *header + 1;
    for (size_t i = *header + 1; i < end; ++i) {
        const auto entry = entryOf(lines_[i]);
        if (entry && Text::EqualsNoCase(entry->key, trimmed(key))) {
            lines_[i] = line;
            return;
        }
        if (!trimmed(lines_[i]).empty()) insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
}

std::vector<std::string> ProfileText::sections() const {
    std::vector<std::string> names;
    for (const auto& line : lines_)
        if (const auto name = headerName(line)) names.emplace_back(*name);
    return names;
}

std::string ProfileText::text() const {
    std::string text;
    for (const auto& line : lines_) text += line + lineEnd_;
    return text;
}

}  // namespace Ini
