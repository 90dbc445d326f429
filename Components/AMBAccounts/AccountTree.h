#pragma once
// Moves an amount into a balance column of an account and of every account above it.
//
// The walk follows Head_Account_Number up to "0" above a top account. The chain is read first and
// every level then moves in one "SET x = x + ?" statement, so two users posting at once never lose
// each other's amounts; a Null balance counts as 0. An account or head account that names no row,
// and a loop in the tree, are errors that move nothing, leaving the caller's transaction open.
// On PostgreSQL a roll-up first takes the ledger's lock, held to the end of the transaction, so
// postings whose accounts cross in other orders wait for each other rather than deadlock.

#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

enum class BalanceColumn { AccountBalance, OpeningBalance };

class AccountTree {
public:
    explicit AccountTree(Db::Connection& connection) : connection_(connection) {}

    // Throws std::runtime_error (missing account, loop) or Db::DatabaseError.
    void rollUp(BalanceColumn column, const std::string& accountNo, double amount, const Text::DateTime& stamp);

private:
    Db::Connection& connection_;
};

}  // namespace AMBAccounts
