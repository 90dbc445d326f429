#pragma once
// Whether a final number a user types for a document is taken (the check AskManualNumber runs), the
// two ways the document forms ask it: by its identity alone, or as the full number of this company
// and branch.

#include <functional>
#include <string>

#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Database/Connection.h"

namespace Toolkit {

// Any stored document, of whatever company, branch or prefix, whose number carries the identity
// from its 8th character on. The table and column are the form's own names, never typed text.
inline std::function<bool(const std::string&)> TakenFromEighth(const char* table, const char* numberColumn) {
    const std::string column(numberColumn);
    const std::string sql = "SELECT " + column + " FROM " + table + " WHERE SUBSTR(" + column + ", 8) = ?";
    return [sql](const std::string& identity) {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        return !db->query(sql, {identity}).empty();
    };
}

// The number the identity would give in this company and branch under the prefix of the right.
inline std::function<bool(const std::string&)> TakenInBranch(const char* table, const char* numberColumn,
                                                             const char* right) {
    return [table, numberColumn, right](const std::string& identity) {
        const auto& g = Program().Globals;
        return ExistDocument(table, numberColumn,
                             g.CompanyPrefix + g.BranchPrefix + GetDocumentPrefix(right, g.BranchPrefix) + identity);
    };
}

}  // namespace Toolkit
