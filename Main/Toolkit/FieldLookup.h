#pragma once
// One column of one row, found by its keys, with typed values and the failure handed to the
// caller. The positional GetFldValue family (FieldProcedures.h) shows its failures and answers
// with texts; new code reads:
//
//   const auto name = FindFieldValue({.table = "Country_Master", .column = "Country_Name",
//                                     .keys = {{"Country_id", 3}}});

#include <optional>
#include <string>
#include <vector>

#include "Platform/Database/Connection.h"

namespace Toolkit {

struct FieldKey {
    std::string column;
    Db::Value value;  // compared with its own type: a number as a number
};

struct FieldLookup {
    std::string table;
    std::string column;
    // Every key must match; without keys the first row of the table answers.
    std::vector<FieldKey> keys;
    // Text keys are looked up as typed texts are stored, with "~" for every apostrophe.
    bool keysAsStored = false;
    // The caller's connection (inside its transaction); else a connection of its own on the
    // program's connection string, which sees committed rows only.
    Db::Connection* connection = nullptr;
};

// The column of the first matching row (which may be Null); nothing when no row matches. Throws
// Db::DatabaseError when the database fails and std::invalid_argument for a table or column name
// that is not a plain identifier.
std::optional<Db::Value> FindFieldValue(const FieldLookup& lookup);

}  // namespace Toolkit
