#pragma once
// The two database engines and the names the configuration uses for them.

#include <optional>
#include <string_view>

namespace Db {

enum class Dialect { SQLite, PostgreSQL };

// "SQLITE" or "POSTGRESQL": the database kind as the start-up ini file and the program state name it.
std::string_view kindName(Dialect dialect);
// The dialect of a kind name, in any letter case; nothing for an unknown name.
std::optional<Dialect> dialectOfKind(std::string_view kind);

}  // namespace Db
