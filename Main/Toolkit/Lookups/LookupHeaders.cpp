#include "Main/Toolkit/Lookups/LookupHeaders.h"

#include "Platform/Text/Strings.h"

namespace Toolkit {

std::string LookupHeader(std::string_view fieldName) {
    std::string header = Text::LCase(fieldName);
    bool wordStart = true;
    for (char& c : header) {
        if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        wordStart = c == ' ';
    }
    for (size_t i = 1; i <= 3 && i < header.size(); ++i)
        if (header[i] == ' ') return Text::UCase(header.substr(0, i)) + header.substr(i);
    return header;
}

}  // namespace Toolkit
