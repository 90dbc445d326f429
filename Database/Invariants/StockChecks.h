#pragma once
// Checks shared by the stock tests: every item's quantity and value in stock must equal a replay of
// its stock ledger under its costing type. The stock ledger arrives with the stock library, which
// fills this check in; until then there is nothing to compare.

#include <gtest/gtest.h>

#include "Platform/Database/Connection.h"

namespace StockChecks {

// Success, or a failure listing each item whose stock disagrees with its ledger.
::testing::AssertionResult StockMatchesLedger(Db::Connection& db);

}  // namespace StockChecks
