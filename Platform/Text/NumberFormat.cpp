/*
 * Writes doubles as text by two routes that must agree. Format takes a pattern apart into
 * sections, rounds the value's shortest decimal digits and fills the chosen section.
 * FormatByNumberPattern writes the one fixed pattern directly, first trying whole-number
 * arithmetic and then the same rounded digits. Both hand infinities and NaN to CStr.
 */
#include "Platform/Text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalDigits.h"

namespace Text {
namespace {

bool isPlaceholder(char c) { return c == '#' || c == '0' || c == '.' || c == ','; }

// Splits at ";" outside quotes and escapes.
std::vector<std::string_view> splitSections(std::string_view pattern) {
    // There is always at least one section, and sections may be empty: "0.00;;" gives three. The
    // views point into the pattern, which must outlive them.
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
        // Inside quotes a backslash is an ordinary character, and a lone one at the end of the
        // piece is kept.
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
        // Follows the same quote and escape rules as literalText, so an escaped or quoted "0" in
        // front of the number is text and not a digit place.
        for (size_t i = 0; i < section.size(); ++i) {
            if (section[i] == '"') quoted = !quoted;
            else if (section[i] == '\\' && !quoted) ++i;
            else if (!quoted && isPlaceholder(section[i])) {
                if (first == std::string_view::npos) first = i;
                last = i;
            }
        }
        // A section without digit places is pure text and shows no digits of the value.
        if (first == std::string_view::npos) {
            s.prefix = literalText(section);
            return s;
        }
        s.hasPlaces = true;
        s.prefix = literalText(section.substr(0, first));
        s.suffix = literalText(section.substr(last + 1));
        // "#,##0.00" gives one integer digit at least, grouping, and two decimals, both required.
        for (char c : section.substr(first, last - first + 1)) {
            if (c == '.') s.hasPoint = true;
            else if (!s.hasPoint && c == '0') ++s.minIntegerDigits;
            else if (!s.hasPoint && c == ',') s.groupThousands = true;
            else if (s.hasPoint && (c == '0' || c == '#')) {
                ++s.maxDecimals;
                // A "0" makes the places before it required as well, so ".#0" always shows two
                // decimals.
                if (c == '0') s.requiredDecimals = s.maxDecimals;
            }
        }
        return s;
    }

    std::string write(const DecimalDigits& d) const {
        if (!hasPlaces) return prefix;
        std::string integer = d.integerDigits();
        if (integer.find_first_not_of('0') == std::string::npos) integer.clear();  // "#" shows no zero
        // Brings back the zero cleared above where the pattern asks for it: 0.5 shows as "0.50"
        // with "0.00" but as ".50" with "#.00".
        if (static_cast<int>(integer.size()) < minIntegerDigits)
            integer.insert(0, static_cast<size_t>(minIntegerDigits) - integer.size(), '0');
        if (groupThousands)
            for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3) integer.insert(static_cast<size_t>(i), ",");
        // All places are written first, then zeros beyond the required ones are dropped: 2.5 with
        // "0.0##" goes from "500" to "5".
        std::string fraction = d.fractionDigits(maxDecimals);
        while (static_cast<int>(fraction.size()) > requiredDecimals && fraction.back() == '0') fraction.pop_back();
        return prefix + integer + (hasPoint ? "." : "") + fraction + suffix;
    }
};

// The value written by one section; a value that rounds to zero is shown without a minus.
std::string writeBySection(DecimalDigits d, const NumberSection& section, bool showMinus) {
    // The minus stands before the literal prefix, so -5 with "$0" gives "-$5".
    return (showMinus && d.negative ? "-" : "") + section.write(d);
}

// Writes a value that is a whole number of units of its last shown decimal (money, mostly) from
// that number. Scaled below 1e15, the double lies within a fifth of a unit of it, so rounding its
// shortest form could give no other digits. False, writing nothing, for any other value.
bool writeWholeUnits(double value, int decimals, std::string& text) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Keeps the table index in range at the upper end; the caller has already raised negative
    // counts to 0.
    if (decimals >= static_cast<int>(std::size(kPowersOfTen))) return false;
    const double scaled = value * kPowersOfTen[decimals];
    // The bound also keeps the cast to int64_t in range, and its negated form turns NaN away. 2.5
    // with no decimals is not whole and is left to the digit route.
    if (!(std::fabs(scaled) < 1e15) || scaled != std::trunc(scaled)) return false;
    const auto units = static_cast<int64_t>(scaled);
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, units < 0 ? -units : units).ptr;
    const std::string_view digits(buffer, static_cast<size_t>(end - buffer));
    const size_t fraction = static_cast<size_t>(decimals);
    // Testing the integer rather than the double means that -0.0 gets no minus.
    if (units < 0) text += '-';
    if (digits.size() > fraction) text.append(digits.substr(0, digits.size() - fraction));
    else text += '0';
    if (fraction == 0) return true;
    text += '.';
    // 0.05 with two decimals is 5 units: the whole part is "0", one zero is added here and the "5"
    // follows.
    if (digits.size() < fraction) text.append(fraction - digits.size(), '0');
    text.append(digits.substr(digits.size() > fraction ? digits.size() - fraction : 0));
    return true;
}

}  // namespace

std::string Format(double value, std::string_view pattern) {
    if (pattern.empty() || !std::isfinite(value)) return CStr(value);
    const auto sections = splitSections(pattern);
    bool showMinus = true;
    std::string_view chosen = sections[0];
    // Chosen by the value before rounding. An empty second section falls back to the first, with
    // the minus shown.
    if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
        chosen = sections[1];
        showMinus = false;
    }
    const NumberSection section = NumberSection::parse(chosen);
    DecimalDigits d = DecimalDigits::of(value);
    d.roundTo(section.maxDecimals, Halves::AwayFromZero);
    // Tested after rounding to the chosen section's decimals, so 0.001 with two decimals uses the
    // zero section too.
    if (d.isZero() && sections.size() > 2 && !sections[2].empty()) {
        d.negative = false;
        return NumberSection::parse(sections[2]).write(d);
    }
    return writeBySection(d, section, showMinus);
}

std::string FormatByNumberPattern(double value, int digits) {
    if (!std::isfinite(value)) return CStr(value);
    // What NumberPattern(digits) writes, straight from the rounded digits: lists and reports write
    // many values, so no pattern is taken apart and no piece is written twice.
    const int decimals = digits > 0 ? digits : 0;
    std::string text;
    if (writeWholeUnits(value, decimals, text)) return text;
    DecimalDigits d = DecimalDigits::of(value);
    d.roundTo(decimals, Halves::AwayFromZero);
    const long stored = static_cast<long>(d.digits.size());
    // Places outside the stored digits are zeros, both after the point of a small value and at the
    // end of a large whole number.
    const auto digitAt = [&d, stored](long index) {
        return index >= 0 && index < stored ? d.digits[static_cast<size_t>(index)] : '0';
    };
    text.reserve(static_cast<size_t>(std::max(d.point, 1) + decimals + 2));
    if (d.negative) text += '-';
    // Below 1 there are no integer digits, and the pattern's final "0" still asks for one.
    if (d.point <= 0) text += '0';
    for (long i = 0; i < d.point; ++i) text += digitAt(i);
    if (decimals > 0) text += '.';
    for (long i = 0; i < decimals; ++i) text += digitAt(d.point + i);
    return text;
}

std::string NumberPattern(int digits) {
    // FormatByNumberPattern has this layout built in and never reads it, so a change here must be
    // made there too.
    std::string pattern = "##########0";
    if (digits > 0) pattern += "." + std::string(static_cast<size_t>(digits), '0');
    return pattern;
}

}  // namespace Text
