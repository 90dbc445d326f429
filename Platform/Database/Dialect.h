#pragma once
// The two database engines and the names the configuration uses for them.

#include <optional>
#include <string>
#include <string_view>

namespace Db {

enum class Dialect { SQLite, PostgreSQL };

// "SQLITE" or "POSTGRESQL": the database kind as the start-up ini file and the program state name it.
std::string_view kindName(Dialect dialect);
// The dialect of a kind name, in any letter case; nothing for an unknown name.
std::optional<Dialect> dialectOfKind(std::string_view kind);

// SQL, for both engines, of a sum of amounts without its binary noise: the expression rounded at
// six decimals, the most any company keeps, so that a balance moved by rounded amounts is stored
// as their exact sum (0.1 + 0.2 as 0.3, never 0.30000000000000004). Null stays Null.
std::string WithoutBinaryNoise(std::string_view expression);

}  // namespace Db
