#pragma once
// A database test whose every run ends with the shared invariant checks: ledger balances equal
// their lines, party balances equal their sub-ledger lines, stock equals its ledger, bank ledgers
// equal the general ledger on bank accounts. Every test of a library that posts derives from it.

#include "Database/Testing/TestDatabase.h"

namespace Invariants {

class BalancedTest : public Testing::DatabaseTest {
protected:
    void CheckCase() final;
};

}  // namespace Invariants
