/*
 * Judges one key at a time from the text already there, and checks a whole text by replaying it
 * through the same filter, so typing and pasting share one set of rules.
 */
#include "Platform/Text/KeyFilter.h"

namespace Text {
namespace {

constexpr int kBackspace = 8;
constexpr int kMinus = 45;
constexpr int kPoint = 46;

}  // namespace

int NumericKeyAscii(int keyAscii, std::string_view currentText, bool allowNegative, size_t caret) {
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == kBackspace) return keyAscii;
    if (keyAscii == kPoint) return currentText.find('.') == std::string_view::npos ? keyAscii : 0;
    if (keyAscii == kMinus && allowNegative) {
        const size_t at = caret == std::string_view::npos ? currentText.size() : caret;
        return at == 0 && currentText.find('-') == std::string_view::npos ? keyAscii : 0;
    }
    return 0;
}

bool IsAmountText(std::string_view text, bool allowNegative) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Backspace is a valid key but not valid text. "1.2.3" fails at its second point.
        if (c == kBackspace || NumericKeyAscii(c, text.substr(0, i), allowNegative, i) == 0) return false;
    }
    return true;
}

}  // namespace Text
