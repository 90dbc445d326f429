/*
 * Trims once on the way in, by constructor or assignment, so readers can compare or bind the held
 * text without trimming again.
 */
#pragma once
// A text property whose let drops leading and trailing blanks.

#include <string>
#include <string_view>

#include "Platform/Database/Value.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {

class TrimmedText {
public:
    TrimmedText() = default;
    TrimmedText(std::string_view text) : value_(Text::Trim(text)) {}
    TrimmedText& operator=(std::string_view text) {
        value_ = Text::Trim(text);
        return *this;
    }
    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    operator Db::Value() const { return value_; }
    bool empty() const { return value_.empty(); }
    // The other side is not trimmed: a value set from " A1 " equals "A1" but not " A1 ".
    bool operator==(std::string_view other) const { return value_ == other; }

private:
    std::string value_;
};

}  // namespace AMBSystem
