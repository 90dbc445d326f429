#pragma once
// The accounts of a customer's or vendor's card: the name of its receivable or payable account,
// and an account number moved to the branch that reads it.

#include <string>

#include "Platform/Database/Connection.h"

namespace AMBAccounts {

// Read on a connection of its own when connectionString is set, else on the caller's connection
// (inside its transaction); empty when the account has no name, no row, or the read fails.
std::string LedgerAccountName(const std::string& accountNo, const std::string& connectionString,
                              Db::Connection* connection);

// The account number with its branch characters (3 and 4) replaced by branchPrefix; an empty
// number stays empty.
std::string AccountInBranch(const std::string& accountNo, const std::string& branchPrefix);

}  // namespace AMBAccounts
