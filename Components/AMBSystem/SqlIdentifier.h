#pragma once
// Table and column names that callers hand over go into the SQL text, so only plain identifiers
// are taken: letters, digits and "_", not starting with a digit.

#include <string_view>

namespace AMBSystem {

// The name unchanged; std::invalid_argument for anything else.
std::string_view CheckedIdentifier(std::string_view name);

}  // namespace AMBSystem
