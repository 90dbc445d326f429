#pragma once
// Card numbers as the system keeps them: nothing needs the whole number once a payment is taken,
// so every stored or printed copy shows only its last four digits.

#include <string>
#include <string_view>

namespace Text {

// The number with every digit but the last four replaced by "*"; other characters (blanks,
// dashes) stay where they are. Masking a masked number changes nothing.
std::string MaskedCardNumber(std::string_view number);

}  // namespace Text
