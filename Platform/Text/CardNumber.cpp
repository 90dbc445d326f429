#include "Platform/Text/CardNumber.h"

namespace Text {
namespace {

constexpr int kShownDigits = 4;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string MaskedCardNumber(std::string_view number) {
    std::string masked(number);
    int shown = 0;
    for (auto c = masked.rbegin(); c != masked.rend(); ++c) {
        if (!isDigit(*c)) continue;
        if (shown < kShownDigits) ++shown;
        else *c = '*';
    }
    return masked;
}

}  // namespace Text
