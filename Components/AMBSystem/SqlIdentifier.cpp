/*
 * Tests each character by plain ASCII range, so an accented letter or a blank is refused whatever
 * the locale; the view returned still points at the caller's own characters.
 */
#include "Components/AMBSystem/SqlIdentifier.h"

#include <stdexcept>
#include <string>

namespace AMBSystem {

std::string_view CheckedIdentifier(std::string_view name) {
    bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (char ch : name)
        plain = plain && ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_');
    if (!plain) throw std::invalid_argument("Invalid table or column name: \"" + std::string(name) + "\"");
    return name;
}

}  // namespace AMBSystem
