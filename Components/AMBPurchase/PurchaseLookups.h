#pragma once
// What the purchase documents share of the system's generic look-ups: one column's value, or a
// row's existence, with a failed look-up shown to the user in a message box titled with the
// library's own title.

#include <string>

#include "Platform/Database/Connection.h"

namespace AMBPurchase {

inline constexpr const char* kPurchaseLibraryTitle = "AMBPurchase";

// General.GetFldValue, on a connection of its own when connectionString is set, else on `caller`.
// An error is shown and gives the empty text.
std::string ShownFieldValue(const std::string& connectionString, Db::Connection* caller, const std::string& TblName,
                            const std::string& fldName, const std::string& WhereFldName,
                            const std::string& WhereFldValue, bool WhereFldNumYN,
                            const std::string& SecondWhereFldName, const std::string& SecondWhereFldValue,
                            bool SecdWhereFldNumYN);

// General.ExistDocument on `caller`; an error is shown and gives False.
bool ShownDocumentExists(Db::Connection* caller, const std::string& strTblName, const std::string& strFldName,
                         const std::string& DocNo, bool WhereFldNumYN, const std::string& SecondWhereFldName,
                         const std::string& SecondWhereFldValue, bool SecdWhereFldNumType);

}  // namespace AMBPurchase
