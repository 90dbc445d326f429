#include "Platform/Text/Convert.h"

#include <cctype>
#include <charconv>
#include <algorithm>
#include <cmath>

#include "Platform/Text/DecimalDigits.h"
#include "Platform/Text/Strings.h"

namespace Text {
namespace {


// For a number too large or too small for a double: whether its decimal exponent is positive.
bool isOverflow(std::string_view number) {
    const size_t e = number.find('e');
    const std::string_view mantissa = number.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
        const std::string_view digits = number.substr(number[e + 1] == '-' || number[e + 1] == '+' ? e + 2 : e + 1);
        for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (number[e + 1] == '-') exponent = -exponent;
    }
    const size_t firstSignificant = mantissa.find_first_of("123456789");
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    if (firstSignificant == std::string_view::npos) return false;
    const long position = firstSignificant < point ? static_cast<long>(point - firstSignificant)
                                                   : -static_cast<long>(firstSignificant - point - 1);
    return position + exponent > 0;
}

// Reads a plain "[-]digits[.digits][e[-]digits]" text; from_chars ignores the C locale, unlike strtod.
std::optional<double> readPlainNumber(std::string_view number) {
    bool negative = false;
    size_t start = 0;
    if (number[0] == '-' || number[0] == '+') {
        negative = number[0] == '-';
        start = 1;
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data() + start, number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is no number.
        if (isOverflow(number)) return std::nullopt;
        value = 0.0;
    } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Appends "e[sign]digits" when text[i] starts an exponent with at least one digit; returns the end.
size_t appendExponent(std::string_view text, size_t i, std::string& number) {
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E' && text[i] != 'd' && text[i] != 'D')) return i;
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    const size_t digitsStart = exponent.size();
    while (j < text.size() && IsAsciiDigit(text[j])) exponent += text[j++];
    if (exponent.size() == digitsStart) return i;
    number += exponent;
    return j;
}

// The leading number from `start` as it stands in the text, when nothing inside it is skipped and
// no exponent follows, so that it is read in place; an empty text when it has no digit.
std::optional<std::string_view> plainLeadingNumber(std::string_view text, size_t start) {
    size_t i = start;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool seenPoint = false, seenDigit = false;
    for (; i < text.size(); ++i) {
        if (IsAsciiDigit(text[i]))
            seenDigit = true;
        else if (text[i] == '.' && !seenPoint)
            seenPoint = true;
        else
            break;
    }
    if (i < text.size() && std::string_view(" \teEdD").find(text[i]) != std::string_view::npos) return std::nullopt;
    return seenDigit ? text.substr(start, i - start) : std::string_view();
}

}  // namespace

double Val(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    if (const auto plain = plainLeadingNumber(text, i)) return plain->empty() ? 0.0 : readPlainNumber(*plain).value_or(0.0);
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    bool seenPoint = false, seenDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t') continue;
        if (IsAsciiDigit(c)) {
            number += c;
            seenDigit = true;
        } else if (c == '.' && !seenPoint) {
            number += c;
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit) return 0.0;
    appendExponent(text, i, number);
    return readPlainNumber(number).value_or(0.0);
}

std::optional<double> ParseNumber(std::string_view text) {
    const std::string_view trimmed = TrimView(text);
    std::string number;
    size_t i = 0;
    if (i < trimmed.size() && (trimmed[i] == '-' || trimmed[i] == '+')) number += trimmed[i++];
    bool seenDigit = false;
    int groupDigits = 0, groups = 0;  // digits since the last ",", and how many "," there were
    for (; i < trimmed.size(); ++i) {
        if (IsAsciiDigit(trimmed[i])) {
            number += trimmed[i];
            seenDigit = true;
            ++groupDigits;
        } else if (trimmed[i] == ',' && seenDigit && (groups == 0 ? groupDigits <= 3 : groupDigits == 3)) {
            ++groups;
            groupDigits = 0;
        } else {
            break;
        }
    }
    // "," only as a thousands separator: "1,5" is no number, rather than 15.
    if (groups > 0 && groupDigits != 3) return std::nullopt;
    if (i < trimmed.size() && trimmed[i] == '.') {
        number += trimmed[i++];
        for (; i < trimmed.size() && IsAsciiDigit(trimmed[i]); ++i) {
            number += trimmed[i];
            seenDigit = true;
        }
    }
    if (!seenDigit) return std::nullopt;
    i = appendExponent(trimmed, i, number);
    if (i != trimmed.size()) return std::nullopt;
    return readPlainNumber(number);
}

bool IsNumeric(std::string_view text) { return ParseNumber(text).has_value(); }

double CDbl(std::string_view text) {
    const auto value = ParseNumber(text);
    if (!value) throw ConversionError("Type mismatch");
    return *value;
}

int32_t CLng(double value) {
    const double rounded = RoundHalfEven(value, 0);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) throw ConversionError("Overflow");
    return static_cast<int32_t>(rounded);
}

int32_t CLng(std::string_view text) { return CLng(CDbl(text)); }

bool CBool(std::string_view text) {
    const std::string_view trimmed = TrimView(text);
    if (EqualsNoCase(trimmed, "True")) return true;
    if (EqualsNoCase(trimmed, "False")) return false;
    const auto number = ParseNumber(trimmed);
    if (!number) throw ConversionError("Type mismatch");
    return *number != 0.0;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::string CStr(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    DecimalDigits d = DecimalDigits::of(value);
    d.roundTo(15 - d.point, Halves::AwayFromZero);
    if (d.isZero()) return "0";
    std::string text = d.negative ? "-" : "";
    if (d.point > 15 || d.point < -3) {
        const int exponent = d.point - 1;
        text += d.digits.substr(0, 1);
        if (d.digits.size() > 1) text += "." + d.digits.substr(1);
        const std::string magnitude = std::to_string(std::abs(exponent));
        text += std::string(exponent < 0 ? "E-" : "E+") + (magnitude.size() < 2 ? "0" : "") + magnitude;
        return text;
    }
    const std::string integer = d.integerDigits();
    text += integer.empty() ? "0" : integer;
    const int decimals = static_cast<int>(d.digits.size()) - d.point;
    if (decimals > 0) text += "." + d.fractionDigits(decimals);
    return text;
}

namespace {

// Whether the value is the double nearest a decimal of at most `digits` decimals: its shortest form
// then has no more, and rounding leaves it as it is. Most amounts rounded are stored ones.
bool alreadyAtDigits(double value, int digits) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits < 0 || digits > 15) return false;
    const double scale = kPowers[digits];
    const double scaled = std::nearbyint(value * scale);
    return std::fabs(scaled) < 9007199254740992.0 && scaled / scale == value;  // the integer is exact below 2^53
}

double roundBy(double value, int digits, Halves halves) {
    if (!std::isfinite(value)) return value;
    if (alreadyAtDigits(value, digits)) return value == 0 ? 0.0 : value;
    DecimalDigits d = DecimalDigits::of(value);
    // Already within the digits, the value is its own shortest form and reads back as itself.
    if (!d.roundTo(digits, halves)) return value == 0 ? 0.0 : value;
    return d.toDouble();
}

}  // namespace

double RoundHalfEven(double value, int digits) { return roundBy(value, digits, Halves::ToEven); }
double RoundHalfAway(double value, int digits) { return roundBy(value, digits, Halves::AwayFromZero); }

}  // namespace Text
