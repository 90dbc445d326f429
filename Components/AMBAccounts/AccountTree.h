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

// An account of a chain as stored, and its company.
struct TreeLevel {
    Db::Value account;
    std::string company;
};

// Some accounts and every account above them as stored, read together: on SQLite a level a read
// for all of them, on PostgreSQL one read. An account or head that names no row is found missing
// only when its chain is asked for.
class TreeAccounts {
public:
    TreeAccounts(Db::Connection& connection, const std::vector<std::string>& accountNos);

    struct Stored {
        Db::Value account;
        Db::Value head;
        Db::Value company;
        Db::Value branch;
    };
    // The account as stored; none when no row holds it.
    const Stored* find(const std::string& accountNo) const;
    // The account and every account above it, lowest first. Throws std::runtime_error (a missing
    // account or head account, a loop) with AccountTree's texts.
    std::vector<const Stored*> chainOf(const std::string& accountNo) const;
    // Whether every account's whole chain is among the rows read.
    bool holdsChainsOf(const std::vector<std::string>& accountNos) const;

private:
    std::unordered_map<std::string, Stored> rows_;  // by the number in capitals, as the database compares
};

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

    using Level = TreeLevel;
    // Each account of some chains with the sum that moves it, in the order first met.
    using Moves = std::vector<std::pair<Level, double>>;

    // What the moves come to on the chains of their accounts (read in `accounts`), for move()
    // below: every account above an account moved takes its move too. Throws as rollUp.
    static Moves chainsOf(const TreeAccounts& accounts, const std::vector<std::pair<std::string, double>>& moves);
    // Moves each account by its sum; one whose sum is 0 stays as it is.
    void move(BalanceColumn column, const Moves& moves, const Text::DateTime& stamp);

private:
    // The scale its company's amount digits keep a balance at (Db::KeptAtBoundScale), read once.
    double scaleOf(const std::string& company);
    void writeMove(BalanceColumn column, const std::vector<Db::Value>& accounts, double scale, double amount,
                   const Text::DateTime& stamp);
    void moveAtOnce(BalanceColumn column, const Moves& moves, const Text::DateTime& stamp);

    Db::Connection& connection_;
    std::unordered_map<std::string, double> scales_;
};

// A document's balance moves, summed per account while its lines are written and rolled up the
// tree once at its end (AccountTree above): the balances then equal the lines as if each line had
// rolled up its own amount. The ledger's lock is taken by that roll-up, not before.
class BalanceMoves {
public:
    void add(const std::string& accountNo, double amount, const Text::DateTime& stamp);
    const std::vector<std::pair<std::string, double>>& sums() const { return sums_; }
    const Text::DateTime& stamp() const { return stamp_; }

private:
    std::vector<std::pair<std::string, double>> sums_;  // in the order first posted
    Text::DateTime stamp_;
};

}  // namespace AMBAccounts
