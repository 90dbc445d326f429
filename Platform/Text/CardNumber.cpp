/*
 * Walks the number backwards: the first four digits met stay and later ones become asterisks, so
 * "1234-56789" gives "****-*6789".
 */
#include "Platform/Text/CardNumber.h"

#include "Platform/Text/Strings.h"

namespace Text {
namespace {

constexpr int kShownDigits = 4;

}  // namespace

std::string MaskedCardNumber(std::string_view number) {
    std::string masked(number);
    int shown = 0;
    for (auto c = masked.rbegin(); c != masked.rend(); ++c) {
        if (!IsAsciiDigit(*c)) continue;
        if (shown < kShownDigits) ++shown;
        else *c = '*';
    }
    return masked;
}

}  // namespace Text
