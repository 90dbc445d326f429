#pragma once
// Checks shared by the stock tests: every item's quantity and value in stock must equal a replay of
// its stock ledger under its costing type.

#include <gtest/gtest.h>

#include "Platform/Database/Connection.h"

namespace StockChecks {

// Success, or a failure listing each item whose stock disagrees with its ledger: each ledger row
// must open at its predecessor's close (the first at zero) and close at its opening plus the
// movement, at the price its costing type gives; the item's Stock_In_Hand and Stock_Amount must
// equal its last row's close. Items without ledger rows are not compared.
::testing::AssertionResult StockMatchesLedger(Db::Connection& db);

// Equal within a relative 1e-9 (absolute below 1).
bool SameFigure(double a, double b);

}  // namespace StockChecks
