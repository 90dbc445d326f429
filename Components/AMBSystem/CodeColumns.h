#pragma once
// Where a code is named: read from the database's own schema, so that a table added later follows
// a code change without anyone listing it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Database/Connection.h"

namespace AMBSystem {

// A column that holds a party's code, and the condition picking that party's rows where the column
// holds other parties' codes too (a fixed SQL condition of the caller's own; nullptr: every row).
struct CodeColumn {
    const char* table;
    const char* column;
    const char* partyRows = nullptr;
};

// Every table of the database with a column of that name, letter case aside, in the database's
// order of table names.
std::vector<std::string> TablesWithColumn(Db::Connection& db, std::string_view column);

// One column a code change rewrites; an empty partyRows picks every row.
struct RenamedColumn {
    std::string table;
    std::string column;
    std::string partyRows;
    bool stampsLastUpdate;  // the table has a Last_Update column
};

// The listed columns first, in their order, then every other table with a column named
// `codeColumn` (every row of which names the party).
std::vector<RenamedColumn> RenamedColumns(Db::Connection& db, std::span<const CodeColumn> listed,
                                          std::string_view codeColumn);

// Renames oldCode to newCode in every column of RenamedColumns, on the caller's connection and
// transaction; false with errDesc at the first failure (the caller rolls back).
bool RenameCode(Db::Connection& db, std::span<const CodeColumn> listed, std::string_view codeColumn,
                const std::string& oldCode, const std::string& newCode, std::string& errDesc);

}  // namespace AMBSystem
