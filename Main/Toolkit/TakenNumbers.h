#pragma once
// Whether a final number a user types for a document is taken (the check AskManualNumber runs): the
// full number it would give in this company and branch.

#include <functional>
#include <string>

#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/ProgramState.h"

namespace Toolkit {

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
