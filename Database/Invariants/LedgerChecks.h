#pragma once
// Checks shared by the ledger tests: every account's Account_Balance must equal the debits less
// the credits of the ledger lines posted to it and to every account below it. Assumes the
// accounts started at a zero balance.

#include <gtest/gtest.h>

#include <string>

#include "Platform/Database/Connection.h"

namespace LedgerChecks {

// Success, or a failure that lists each account whose balance disagrees with its lines, and
// each line whose account is not in the Chart of Accounts.
::testing::AssertionResult BalancesMatchLedger(Db::Connection& db);

// Adds an account row under headAccountNo ("0" for a top account), with a zero balance.
void AddAccount(Db::Connection& db, const std::string& accountNo, const std::string& headAccountNo);

}  // namespace LedgerChecks
