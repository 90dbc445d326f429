#pragma once
// Checks that every stored amount was rounded where it was worked out.

#include <gtest/gtest.h>

#include "Platform/Database/Connection.h"

namespace RoundingChecks {

// Success, or a failure naming each row whose home amount carries more decimals than the company
// keeps: ledger, sub-ledger and bank lines, account and party balances, the settled and open parts
// of documents, allocation rows and stock values. A balance of 7.1e-15 is a fault, not a zero.
::testing::AssertionResult AmountsRoundedToDigits(Db::Connection& db);

}  // namespace RoundingChecks
