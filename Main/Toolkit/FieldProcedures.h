#pragma once
// The forms' generic reads and writes of one table they name: one column's value, whether a row
// exists, a whole-number column set by key, and the purge of unprocessed documents. Values are
// bound parameters; table and column names must be plain identifiers.

#include <cstdint>
#include <string>

#include "Platform/Database/Connection.h"

namespace Toolkit {

// The column of the first row found (of the whole table when keyColumn is blank) as text; ""
// without a row, for Null, or after a failure shown to the user. Apostrophes in the key values
// are looked up as the "~" they are stored as. A numeric flag compares that key as a number.
std::string GetFldValue(const std::string& table, const std::string& column, const std::string& keyColumn = {},
                        const std::string& keyValue = {}, bool keyIsNumeric = false,
                        const std::string& secondKeyColumn = {}, const std::string& secondKeyValue = {},
                        bool secondKeyIsNumeric = false);

// True when a row matches the key (and the second key when its column is given); false without
// one or after a failure shown to the user. Key values are used as they are.
bool ExistDocument(const std::string& table, const std::string& keyColumn, const std::string& keyValue,
                   bool keyIsNumeric = false, const std::string& secondKeyColumn = {},
                   const std::string& secondKeyValue = {}, bool secondKeyIsNumeric = false);

// Sets column to value in the rows whose key columns equal the values as text. Runs on
// savingConnection when it has a transaction open, so that a counter raised while a document is
// saved goes with that document; else on a connection of its own. False after a failure shown
// to the user.
bool UpdateFldValue(const std::string& table, const std::string& column, int32_t value, const std::string& keyColumn,
                    const std::string& keyValue, const std::string& secondKeyColumn = {},
                    const std::string& secondKeyValue = {}, Db::Connection* savingConnection = nullptr);

// Deletes the saved, unprocessed documents ("TMP" at characters 8 to 10 of numberColumn) of the
// current company and branch from the table. Failures are thrown to the caller.
void DeleteTmpRecords(const std::string& table, const std::string& numberColumn);

}  // namespace Toolkit
