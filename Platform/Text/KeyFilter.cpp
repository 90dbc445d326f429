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

}  // namespace Text
