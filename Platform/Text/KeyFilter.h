#pragma once
// The key filter of amount boxes: digits, backspace and one decimal point pass, and a minus sign
// in front of the number where the box allows negative values. Everything else is dropped.

#include <cstddef>
#include <string_view>

namespace Text {

// The character code to keep, or 0 to drop the key. `caret` is where the key would go (the end
// of the text when not given); a minus passes only at position 0 of a text that has none yet.
int NumericKeyAscii(int keyAscii, std::string_view currentText, bool allowNegative = false,
                    size_t caret = std::string_view::npos);

// Whether the whole text could have been typed through the filter (a pasted text is checked with
// it): digits, at most one point and, where allowed, a minus in front. "" is one: no amount yet.
bool IsAmountText(std::string_view text, bool allowNegative = false);

}  // namespace Text
