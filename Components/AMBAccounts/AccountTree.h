#pragma once
// Moves an amount into a balance column of an account and of every account above it.
//
// The walk follows Head_Account_Number up to "0" above a top account. The chain is read first and
// every level then moves in one "SET x = x + ?" statement, so two users posting at once never lose
// each other's amounts, the sum kept at the company's amount digits; a Null balance counts as 0. An account or head account that names no row,
// and a loop in the tree, are errors that move nothing, leaving the caller's transaction open.
// On PostgreSQL a roll-up first takes the ledger's lock, held to the end of the transaction, so
// postings whose accounts cross in other orders wait for each other rather than deadlock.

#include <string>
#include <utility>
#include <vector>

#include <unordered_map>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

enum class BalanceColumn { AccountBalance, OpeningBalance };

class AccountTree {
public:
    explicit AccountTree(Db::Connection& connection) : connection_(connection) {}

    // Throws std::runtime_error (missing account, loop) or Db::DatabaseError.
    void rollUp(BalanceColumn column, const std::string& accountNo, double amount, const Text::DateTime& stamp);
    // Each account of the moves and every account above them moved once, by the sum of what the
    // moves add to it and to the accounts below it; one whose sum is 0 stays as it is. Every chain
    // is read before anything moves. Throws as the other rollUp.
    void rollUp(BalanceColumn column, const std::vector<std::pair<std::string, double>>& moves,
                const Text::DateTime& stamp);

    // An account of a chain as stored, and its company.
    struct Level {
        Db::Value account;
        std::string company;
    };

private:
    // The scale its company's amount digits keep a balance at (Db::KeptAtBoundScale), read once.
    double scaleOf(const std::string& company);
    void move(BalanceColumn column, const std::vector<Db::Value>& accounts, double scale, double amount,
              const Text::DateTime& stamp);

    Db::Connection& connection_;
    std::unordered_map<std::string, double> scales_;
};

// A document's balance moves, summed per account while its lines are written and rolled up the
// tree once at its end (AccountTree above): the balances then equal the lines as if each line had
// rolled up its own amount.
class BalanceMoves {
public:
    // The first move takes the ledger's lock, when an immediate roll-up would have taken it.
    void add(Db::Connection& connection, const std::string& accountNo, double amount, const Text::DateTime& stamp);
    // Moves the sums into Account_Balance and forgets them; throws as AccountTree::rollUp.
    void rollUp(Db::Connection& connection);

private:
    std::vector<std::pair<std::string, double>> sums_;  // in the order first posted
    Text::DateTime stamp_;
};

}  // namespace AMBAccounts
