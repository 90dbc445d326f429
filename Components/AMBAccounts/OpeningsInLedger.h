#pragma once
// Customers', vendors' and items' opening balances move only their own ledgers and the opening
// balance of their control account: the branch's account opening balances carry them into the
// general ledger. Until those are processed the books disagree, and a year closed then carries
// the disagreement on.

#include <string>

#include "Platform/Database/Connection.h"

namespace AMBAccounts {

// Empty while the branch's sub-ledger openings are all in the ledger; otherwise why not, naming
// the figures to the company's amount digits ("Customers' opening balances 450.00 are not in the ledger: process the account
// opening balances first.").
std::string OpeningsNotInLedger(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix);

}  // namespace AMBAccounts
