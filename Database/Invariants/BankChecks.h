#pragma once
// Checks shared by the tests of libraries that post money: on every bank account the bank's own
// ledger must carry the same lines as the general ledger (bank opening balances, prefix "BOB",
// stand in the bank ledger alone, account opening balances, "AOB", in the general ledger alone;
// an account with "AOB" lines, as a year end leaves it, has them move it as its "BOB" lines do),
// and every document's general-ledger lines must balance.

#include <gtest/gtest.h>

#include "Platform/Database/Connection.h"

namespace BankChecks {

// Success, or a failure listing each bank account whose Bank_Ledger lines (count and debit less
// credit) disagree with its General_Ledger lines.
::testing::AssertionResult BankLedgerMatchesGeneralLedger(Db::Connection& db);

// Success, or a failure listing each document whose ledger debits and credits differ.
::testing::AssertionResult DocumentsBalance(Db::Connection& db);

}  // namespace BankChecks
