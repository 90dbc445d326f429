#include "Components/AMBSystem/TableEdits.h"

#include <string>

#include "Components/AMBSystem/SqlIdentifier.h"

namespace AMBSystem {

int64_t SetColumnValue(Db::Connection& connection, std::string_view table, std::string_view column, int32_t value,
                       std::string_view keyColumn, std::string_view keyValue, std::string_view secondKeyColumn,
                       std::string_view secondKeyValue) {
    std::string sql = "UPDATE " + std::string(CheckedIdentifier(table)) + " SET " +
                      std::string(CheckedIdentifier(column)) + " = ? WHERE " +
                      std::string(CheckedIdentifier(keyColumn)) + " = ?";
    Db::Params params{value, keyValue};
    if (!secondKeyColumn.empty()) {
        sql += " AND " + std::string(CheckedIdentifier(secondKeyColumn)) + " = ?";
        params.emplace_back(secondKeyValue);
    }
    return connection.execute(sql, params);
}

int64_t DeleteTemporaryDocuments(Db::Connection& connection, std::string_view table, std::string_view numberColumn,
                                 std::string_view companyPrefix, std::string_view branchPrefix) {
    // The number begins with the company and branch prefixes, so detail tables without prefix
    // columns are limited to the branch as well. Letter case does not count, as in every text
    // comparison of the database.
    const std::string number(CheckedIdentifier(numberColumn));
    return connection.execute("DELETE FROM " + std::string(CheckedIdentifier(table)) + " WHERE upper(substr(" + number +
                                  ", 8, 3)) = 'TMP' AND upper(substr(" + number + ", 1, 4)) = upper(?)",
                              {std::string(companyPrefix) + std::string(branchPrefix)});
}

}  // namespace AMBSystem
