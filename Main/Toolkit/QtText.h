#pragma once
// The libraries' texts (UTF-8) as Qt holds them.

#include <QString>

#include <string_view>

namespace Toolkit {

inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace Toolkit
