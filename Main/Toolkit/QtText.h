#pragma once
// The libraries' texts (UTF-8) as Qt holds them.

#include <QString>

#include <string>
#include <string_view>

#include "Platform/Text/Strings.h"

namespace Toolkit {

inline QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A box's text as the libraries take it: without its surrounding blanks.
inline std::string Trimmed(const QString& text) { return Text::Trim(text.toStdString()); }

}  // namespace Toolkit
