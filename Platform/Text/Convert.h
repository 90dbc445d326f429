#pragma once
// Locale-independent conversions between texts and numbers, as the system's forms and libraries use them.

#include <string>
#include <string_view>

namespace Text {

// The number a text begins with: leading blanks skipped, blanks inside the number ignored,
// "12.5%" gives 12.5, "1,000" gives 1, "" or a text that starts with no number gives 0.
double Val(std::string_view text);

}  // namespace Text
