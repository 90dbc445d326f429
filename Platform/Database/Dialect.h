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

// SQL, for both engines, of a balance kept at the decimals the SQL integer `digits` gives (at most
// 6; Null, a row of no company, 6): the expression in units of its last digit, rounded to a whole
// number and scaled back. SQLite's ROUND at six decimals and PostgreSQL's cast of a double to
// NUMERIC (fifteen digits) both lose cents past about 10^11; a whole number below 2^53 stays exact,
// so a balance moved by rounded amounts equals their sum up to about 10^13 at two decimals. Null
// stays Null.
std::string KeptAtDigits(std::string_view expression, std::string_view digits);
// The same with the scale of the digits bound twice, as ScaleOfDigits gives it, for a caller that
// knows its digits: "ROUND((expression) * ?) / ?".
std::string KeptAtBoundScale(std::string_view expression);
double ScaleOfDigits(std::optional<int> digits);

// A read of many keys in one statement: `select`, whose only mark is the key, once for each key,
// joined by UNION ALL (the keys bound in their order). SQLite reads each by its index, where an IN
// list first builds a table of its own on every run.
std::string EachKeyRead(std::string_view select, size_t keys);

}  // namespace Db
