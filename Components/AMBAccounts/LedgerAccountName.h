#pragma once
// The name of an account of the chart of accounts, as a customer or vendor card shows its
// receivable or payable account.

#include <string>

#include "Platform/Database/Connection.h"

namespace AMBAccounts {

// Read on a connection of its own when connectionString is set, else on the caller's connection
// (inside its transaction); empty when the account has no name, no row, or the read fails.
std::string LedgerAccountName(const std::string& accountNo, const std::string& connectionString,
                              Db::Connection* connection);

}  // namespace AMBAccounts
