#pragma once
// Which ledger account may carry a bank. An account is a bank's from the day a bank names it: the
// money-side rule writes a bank-ledger line only for an account a bank names, so the lines an
// account carried before would stay out of the bank's ledger and its reconciliation for good.

#include <optional>
#include <string>

#include "Platform/Database/Connection.h"

namespace AMBBank {

// Why the account cannot become a bank's, or nothing when it can: it has general-ledger lines
// and no bank names it yet.
std::optional<std::string> RefusedForABank(Db::Connection& db, const std::string& accountNo,
                                           const std::string& accountName);

}  // namespace AMBBank
