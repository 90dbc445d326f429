#pragma once
// A database test whose every run ends with the shared invariant checks: ledger balances equal
// their lines, party balances equal their sub-ledger lines, stock equals its ledger, bank ledgers
// equal the general ledger on bank accounts, per document control accounts equal their
// sub-ledger, bank and cheque lines; and across documents stock equals its lots, open items equal
// party balances, no source line is taken past what it holds, in quantity or in money, the
// purchase accrual holds the goods received and not billed, and every amount is stored rounded.
// Every test of a library that posts derives from it.

#include "Database/Testing/TestDatabase.h"

namespace Invariants {

// Every check of a balanced book, each failing the running test with its finding.
void ExpectBalanced(Db::Connection& db);
// The same checks as one result: success, or every finding of every check that failed.
::testing::AssertionResult Balanced(Db::Connection& db);

class BalancedTest : public Testing::DatabaseTest {
protected:
    void CheckCase() final;
    // The fixture stores processed purchase documents (or an order as billed, or a note as
    // cancelled) as rows, without the ledger lines their processing posts or undoes: the purchase
    // accrual cannot hold their goods and is left unchecked.
    void DocumentsStoredWithoutPostings() { accrualChecked_ = false; }

private:
    bool accrualChecked_ = true;
};

// The tests of the sub-ledger line writers alone: they write a party line without the rest of its
// document (and lines of odd amounts that the line rules pass over), so only the checks a single
// line keeps apply: ledger balances, stock and bank ledgers.
class LineWriterTest : public Testing::DatabaseTest {
protected:
    void CheckCase() final;
};

}  // namespace Invariants
