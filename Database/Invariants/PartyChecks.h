#pragma once
// Checks shared by the sub-ledger tests: every customer's and vendor's stored balances (home and
// foreign) must equal what its receivable or payable lines move. Lines naming no card are left
// aside: they move nothing. Assumes the cards started at a zero balance.

#include <gtest/gtest.h>

#include <string>

#include "Platform/Database/Connection.h"

namespace PartyChecks {

// Success, or a failure listing each card whose balance disagrees with its lines.
::testing::AssertionResult PartyBalancesMatchLines(Db::Connection& db);

// Cards with zero balances.
void AddCustomer(Db::Connection& db, const std::string& customerCode);
void AddVendor(Db::Connection& db, const std::string& vendorCode);

}  // namespace PartyChecks
