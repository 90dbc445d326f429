#pragma once
// The document prefix and the manual-numbering flag of a document type, found by its right
// number in the branch's Document_Prefix rows. Read on a connection of their own; a failure is
// shown to the user and gives the empty text.

#include <string>

namespace Db {
class Connection;
}

namespace Toolkit {

// The right numbers whose prefixes number the rows of the sales, purchase and stock movement logs
// a processed document writes.
inline constexpr const char* kSalesLogRight = "2001";
inline constexpr const char* kPurchaseLogRight = "2002";
inline constexpr const char* kStockMovementRight = "2003";

// The 3-character prefix, or "" when the branch has no row for the right number.
std::string GetDocumentPrefix(const std::string& rightsNo, const std::string& branchPrefix);
// "True" when the user types the numbers of that document type, "False" when not, "" without a row.
std::string GetManualFlag(const std::string& rightsNo, const std::string& branchPrefix);
// The same for the row that also has the given prefix (voucher and memo types).
std::string GetPrefixManualFlag(const std::string& rightsNo, const std::string& branchPrefix,
                                const std::string& documentPrefix);
// After a failed process: the numbering lock of the current branch's row of that document prefix
// is released on the form's connection, once the process's transaction has let the row go.
void ReleasePrefixLock(Db::Connection& db, const std::string& documentPrefix);


// After a failed processing: the current company's and branch's numbering lock of the document
// type released on that connection, once the processing's transaction has let go of the row.
void ReleaseNumberingLock(Db::Connection& db, const std::string& rightsNo);

}  // namespace Toolkit
