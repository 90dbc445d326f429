#pragma once
// Writes of the shared form procedures on a table the caller names: set one whole-number column
// of the rows found by one or two keys, and purge the saved but unprocessed documents of the
// current company and branch. Names are checked identifiers; values are bound parameters.

#include <cstdint>
#include <string_view>

#include "Platform/Database/Connection.h"

namespace AMBSystem {

// Sets column to value in the rows whose keyColumn equals keyValue as text (and, when
// secondKeyColumn is not empty, secondKeyColumn equals secondKeyValue); returns the rows changed.
int64_t SetColumnValue(Db::Connection& connection, std::string_view table, std::string_view column, int32_t value,
                       std::string_view keyColumn, std::string_view keyValue, std::string_view secondKeyColumn = {},
                       std::string_view secondKeyValue = {});

// Deletes the rows whose document number (numberColumn) has "TMP" at characters 8 to 10 and the
// given company and branch prefixes in front; returns the rows deleted.
int64_t DeleteTemporaryDocuments(Db::Connection& connection, std::string_view table, std::string_view numberColumn,
                                 std::string_view companyPrefix, std::string_view branchPrefix);

}  // namespace AMBSystem
