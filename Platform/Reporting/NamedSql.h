#pragma once
// Query texts of templates name their parameters ":Name"; the database layer binds "?" by position.

#include <string>
#include <string_view>
#include <vector>

namespace Reporting {

struct PositionalSql {
    std::string sql;                 // with "?" in place of each ":Name"
    std::vector<std::string> names;  // the name behind each "?", in order
};

// Leaves quoted texts, quoted identifiers and PostgreSQL's "::" casts alone.
PositionalSql toPositional(std::string_view sql);

}  // namespace Reporting
