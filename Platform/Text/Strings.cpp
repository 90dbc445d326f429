#include "Platform/Text/Strings.h"

#include <utility>

namespace Text {
namespace {

// Pairs of (lower, upper) code points outside the simple ASCII and Latin-1 offsets.
constexpr std::pair<char32_t, char32_t> kSpecialPairs[] = {
    {U'\u00FF', U'\u0178'}, {U'\u0161', U'\u0160'}, {U'\u0153', U'\u0152'}, {U'\u017E', U'\u017D'}};

char32_t upperBeyondAscii(char32_t c) {
    if (c >= U'\u00E0' && c <= U'\u00FE' && c != U'\u00F7') return c - 32;
    for (const auto& [lower, upper] : kSpecialPairs)
        if (c == lower) return upper;
    return c;
}

char32_t lowerBeyondAscii(char32_t c) {
    if (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7') return c + 32;
    for (const auto& [lower, upper] : kSpecialPairs)
        if (c == upper) return lower;
    return c;
}

// ASCII, nearly every letter mapped, is mapped in line.
inline char32_t upperOf(char32_t c) {
    if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 32 : c;
    return upperBeyondAscii(c);
}

inline char32_t lowerOf(char32_t c) {
    if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 32 : c;
    return lowerBeyondAscii(c);
}

// Two-byte UTF-8 sequences cover every letter mapped here; anything else is copied byte for byte,
// so invalid UTF-8 passes through unchanged.
template <typename Map>
std::string mapLetters(std::string_view text, Map map) {
    // The ASCII run from the start, nearly always the whole text, is mapped in place in its copy.
    std::string result(text);
    size_t ascii = 0;
    for (; ascii < result.size(); ++ascii) {
        const auto c = static_cast<unsigned char>(result[ascii]);
        if (c >= 0x80) break;
        result[ascii] = static_cast<char>(map(c));
    }
    if (ascii == result.size()) return result;
    result.resize(ascii);
    for (size_t i = ascii; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            result += static_cast<char>(map(lead));
            continue;
        }
        const bool twoBytes = (lead & 0xE0) == 0xC0 && i + 1 < text.size() &&
                              (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
        if (!twoBytes) {
            result += text[i];
            continue;
        }
        const char32_t c = map(static_cast<char32_t>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F)));
        result += static_cast<char>(0xC0 | (c >> 6));
        result += static_cast<char>(0x80 | (c & 0x3F));
        ++i;
    }
    return result;
}

}  // namespace

std::string_view TrimView(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string LTrim(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string RTrim(std::string_view text) {
    const size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

// Through a lambda rather than a function pointer, so that the mapping is inlined.
std::string UCase(std::string_view text) { return mapLetters(text, [](char32_t c) { return upperOf(c); }); }
std::string LCase(std::string_view text) { return mapLetters(text, [](char32_t c) { return lowerOf(c); }); }

// Names are compared on hot paths (a report's fields, row by row): ASCII is compared in place and
// only the rest from the first other byte goes through UCase. Upper-casing keeps the length.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) return UCase(a.substr(i)) == UCase(b.substr(i));
        if (upperOf(x) != upperOf(y)) return false;
    }
    return true;
}

std::string JoinNonBlank(std::initializer_list<std::string_view> parts, std::string_view separator) {
    std::string joined;
    for (const std::string_view part : parts) {
        const std::string_view trimmed = TrimView(part);
        if (trimmed.empty()) continue;
        if (!joined.empty()) joined += separator;
        joined += trimmed;
    }
    return joined;
}

std::string ReplaceQuotes(std::string_view text, bool toTilde) {
    const char from = toTilde ? '\'' : '~';
    const char to = toTilde ? '~' : '\'';
    std::string result(text);
    for (char& c : result)
        if (c == from) c = to;
    return result;
}

std::string QuotedHead(std::string_view text, size_t maxCharacters) {
    size_t end = 0;
    for (size_t characters = 0; end < text.size() && characters < maxCharacters; ++characters) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return "\"" + std::string(text.substr(0, end)) + (end < text.size() ? "...\"" : "\"");
}

}  // namespace Text
