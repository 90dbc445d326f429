#pragma once
// The kinds of a voucher line, compared without regard to letter case.

#include <string_view>

#include "Platform/Text/Strings.h"

namespace AMBAccountsExt {

enum class LineKind { General, Customer, Vendor, Unknown };

inline LineKind KindOf(std::string_view text) {
    const std::string kind = Text::Trim(text);
    if (Text::EqualsNoCase(kind, "General")) return LineKind::General;
    if (Text::EqualsNoCase(kind, "Customer")) return LineKind::Customer;
    if (Text::EqualsNoCase(kind, "Vendor")) return LineKind::Vendor;
    return LineKind::Unknown;
}

}  // namespace AMBAccountsExt
