#include "Platform/Text/NumberFormat.h"

#include <cmath>
#include <vector>

#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalDigits.h"

namespace Text {
namespace {

bool isPlaceholder(char c) { return c == '#' || c == '0' || c == '.' || c == ','; }

// Splits at ";" outside quotes and escapes.
std::vector<std::string_view> splitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '"') quoted = !quoted;
        else if (pattern[i] == '\\' && !quoted) ++i;
        else if (pattern[i] == ';' && !quoted) {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

// The literal text of a pattern piece, with quotes and escapes resolved.
std::string literalText(std::string_view piece) {
    std::string text;
    bool quoted = false;
    for (size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] == '"') quoted = !quoted;
        else if (piece[i] == '\\' && !quoted && i + 1 < piece.size()) text += piece[++i];
        else text += piece[i];
    }
    return text;
}

// One section taken apart: literal prefix, the digit places, literal suffix.
struct NumberSection {
    std::string prefix, suffix;
    bool hasPlaces = false;
    bool hasPoint = false;
    bool groupThousands = false;
    int minIntegerDigits = 0;
    int requiredDecimals = 0;
    int maxDecimals = 0;

    static NumberSection parse(std::string_view section) {
        NumberSection s;
        size_t first = std::string_view::npos, last = 0;
        bool quoted = false;
        for (size_t i = 0; i < section.size(); ++i) {
            if (section[i] == '"') quoted = !quoted;
            else if (section[i] == '\\' && !quoted) ++i;
            else if (!quoted && isPlaceholder(section[i])) {
                if (first == std::string_view::npos) first = i;
                last = i;
            }
        }
        if (first == std::string_view::npos) {
            s.prefix = literalText(section);
            return s;
        }
        s.hasPlaces = true;
        s.prefix = literalText(section.substr(0, first));
        s.suffix = literalText(section.substr(last + 1));
        for (char c : section.substr(first, last - first + 1)) {
            if (c == '.') s.hasPoint = true;
            else if (!s.hasPoint && c == '0') ++s.minIntegerDigits;
            else if (!s.hasPoint && c == ',') s.groupThousands = true;
            else if (s.hasPoint && (c == '0' || c == '#')) {
                ++s.maxDecimals;
                if (c == '0') s.requiredDecimals = s.maxDecimals;
            }
        }
        return s;
    }

    std::string write(const DecimalDigits& d) const {
        if (!hasPlaces) return prefix;
        std::string integer = d.integerDigits();
        if (integer.find_first_not_of('0') == std::string::npos) integer.clear();  // "#" shows no zero
        if (static_cast<int>(integer.size()) < minIntegerDigits)
            integer.insert(0, static_cast<size_t>(minIntegerDigits) - integer.size(), '0');
        if (groupThousands)
            for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3) integer.insert(static_cast<size_t>(i), ",");
        std::string fraction = d.fractionDigits(maxDecimals);
        while (static_cast<int>(fraction.size()) > requiredDecimals && fraction.back() == '0') fraction.pop_back();
        return prefix + integer + (hasPoint ? "." : "") + fraction + suffix;
    }
};

// The value written by one section; a value that rounds to zero is shown without a minus.
std::string writeBySection(DecimalDigits d, const NumberSection& section, bool showMinus) {
    return (showMinus && d.negative ? "-" : "") + section.write(d);
}

}  // namespace

std::string Format(double value, std::string_view pattern) {
    if (pattern.empty() || !std::isfinite(value)) return CStr(value);
    const auto sections = splitSections(pattern);
    bool showMinus = true;
    std::string_view chosen = sections[0];
    if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
        chosen = sections[1];
        showMinus = false;
    }
    const NumberSection section = NumberSection::parse(chosen);
    DecimalDigits d = DecimalDigits::of(value);
    d.roundTo(section.maxDecimals, Halves::AwayFromZero);
    if (d.isZero() && sections.size() > 2 && !sections[2].empty()) {
        d.negative = false;
        return NumberSection::parse(sections[2]).write(d);
    }
    return writeBySection(d, section, showMinus);
}

std::string FormatByNumberPattern(double value, int digits) {
    if (!std::isfinite(value)) return CStr(value);
    // NumberPattern(digits) taken apart, without writing and reading the pattern on every value.
    const int decimals = digits > 0 ? digits : 0;
    const NumberSection section{.prefix = {}, .suffix = {}, .hasPlaces = true, .hasPoint = decimals > 0,
                                .groupThousands = false, .minIntegerDigits = 1, .requiredDecimals = decimals,
                                .maxDecimals = decimals};
    DecimalDigits d = DecimalDigits::of(value);
    d.roundTo(section.maxDecimals, Halves::AwayFromZero);
    return writeBySection(d, section, true);
}

std::string NumberPattern(int digits) {
    std::string pattern = "##########0";
    if (digits > 0) pattern += "." + std::string(static_cast<size_t>(digits), '0');
    return pattern;
}

}  // namespace Text
