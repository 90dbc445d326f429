#pragma once
// What a connection keeps for each statement it has run (SQLite's prepared statement, PostgreSQL's
// numbered text), found by the statement's text as given, without a copy of it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Db {

// Equal texts hash alike. The hash reads the length and words spread over the text rather than
// every byte of a long statement; texts it does not tell apart are told apart by the full compare.
struct StatementTextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const;
};

template <class Kept>
using ByStatementText = std::unordered_map<std::string, Kept, StatementTextHash, std::equal_to<>>;

}  // namespace Db
