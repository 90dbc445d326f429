#include "Platform/Text/Convert.h"

#include <cctype>
#include <charconv>

namespace Text {

double Val(std::string_view text) {
    std::string number;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    bool seenPoint = false, seenDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t') continue;
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number += c;
            seenDigit = true;
        } else if (c == '.' && !seenPoint) {
            number += c;
            seenPoint = true;
        } else {
            break;
        }
    }
    if (seenDigit && i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
        size_t digitsStart = exponent.size();
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) exponent += text[j++];
        if (exponent.size() > digitsStart) number += exponent;
    }
    if (!seenDigit) return 0.0;
    // from_chars ignores the C locale, unlike strtod.
    bool negative = false;
    size_t start = 0;
    if (number[0] == '-' || number[0] == '+') {
        negative = number[0] == '-';
        start = 1;
    }
    double value = 0.0;
    std::from_chars(number.data() + start, number.data() + number.size(), value);
    return negative ? -value : value;
}

}  // namespace Text
