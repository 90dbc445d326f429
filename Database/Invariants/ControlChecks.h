#pragma once
// Checks shared by the tests of libraries that post to parties and banks, document by document: a
// receivable (payable) control account moves by exactly what the document's receivable (payable)
// lines move on it, a bank's ledger account by exactly what its bank-ledger lines move, and a
// post-dated cheque carries the amount of the party line its document posted for it.

#include <gtest/gtest.h>

#include "Platform/Database/Connection.h"

namespace ControlChecks {

// Success, or a failure listing each document and control account whose general-ledger movement
// differs from its sub-ledger lines. The control accounts are those the account preferences name
// and those the sub-ledger lines carry. Customer and vendor opening balances (prefixes "COB" and
// "VOB") stand in the sub-ledgers alone: the accounts' own opening balances ("AOB") carry the
// control accounts. A year end's opening document carries both under one number: there its "AOB"
// lines on the control accounts must equal its "COB" and "VOB" lines.
::testing::AssertionResult ControlAccountsMatchSubLedgers(Db::Connection& db);

// Success, or a failure listing each document and bank account whose general-ledger movement
// differs from its bank-ledger lines (bank opening balances, prefix "BOB", stand in the bank
// ledger alone, account opening balances, "AOB", in the general ledger alone).
::testing::AssertionResult BankAccountsMatchBankLedger(Db::Connection& db);

// Success, or a failure listing each post-dated cheque of a cash memo (cash purchase) whose amount
// differs from the first receivable (payable) line of its source document for its party. Sources
// with more than one cheque for a party are left aside.
::testing::AssertionResult ChequesMatchPartyLines(Db::Connection& db);

}  // namespace ControlChecks
