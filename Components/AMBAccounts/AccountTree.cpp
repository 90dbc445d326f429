#include "Components/AMBAccounts/AccountTree.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Platform/Database/Dialect.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {
namespace {

// The account and every account above it, lowest first, in one read. The depth bound only ends a
// loop in the tree, which the walk below reports.
constexpr const char* kChainSql =
    "WITH RECURSIVE chain (Account_No, Head_Account_Number, Company_Prefix, Depth) AS ("
    " SELECT Account_No, Head_Account_Number, Company_Prefix, 0 FROM Chart_Of_Accounts WHERE Account_No = ?"
    " UNION ALL"
    " SELECT c.Account_No, c.Head_Account_Number, c.Company_Prefix, chain.Depth + 1 FROM Chart_Of_Accounts c"
    " JOIN chain ON c.Account_No = chain.Head_Account_Number"
    " WHERE chain.Depth < 1000 AND TRIM(chain.Head_Account_Number) NOT IN ('', '0'))"
    " SELECT Account_No, Head_Account_Number, Company_Prefix FROM chain ORDER BY Depth";

const char* columnName(BalanceColumn column) {
    switch (column) {
        case BalanceColumn::AccountBalance: return "Account_Balance";
        case BalanceColumn::OpeningBalance: return "Opening_Balance";
    }
    throw std::logic_error("unknown balance column");
}

// "0" above a top account names no row; a blank head is read the same way.
bool isTop(const Db::Value& head) { return head.isNull() || Text::TrimView(head.toString()).empty() || head.toString() == "0"; }

[[noreturn]] void loopsBack(const std::string& current, const std::string& accountNo) {
    throw std::runtime_error("The Chart of Accounts loops back to account " + current + " above account " + accountNo);
}

using Level = AccountTree::Level;

[[noreturn]] void missing(const std::vector<Level>& chain, const std::string& current, const std::string& below,
                          const std::string& accountNo) {
    if (chain.empty()) throw std::runtime_error("Account " + accountNo + " not found in the Chart of Accounts");
    throw std::runtime_error("Account " + current + ", the head account of " + below +
                             ", not found in the Chart of Accounts");
}

// The chain a level a read: on SQLite a read by the key costs a third of the recursive read, which
// sorts its rows; on PostgreSQL the one read saves round trips.
std::vector<Level> readChainByLevel(Db::Connection& connection, const std::string& accountNo) {
    std::unordered_set<std::string> visited;
    std::vector<Level> chain;
    std::string below, current = accountNo;
    for (;;) {
        if (!visited.insert(Text::UCase(current)).second) loopsBack(current, accountNo);
        const Db::Recordset row = connection.query(
            "SELECT Account_No, Head_Account_Number, Company_Prefix FROM Chart_Of_Accounts WHERE Account_No = ?",
            {current});
        if (row.empty()) missing(chain, current, below, accountNo);
        chain.push_back({row.field(size_t{0}), row.field(size_t{2}).toString()});
        const Db::Value& head = row.field(size_t{1});
        if (isTop(head)) return chain;
        below = current;
        current = head.toString();
    }
}

// The account numbers as stored, from the account up to its top account; a broken chain throws
// before anything has moved.
std::vector<Level> readChain(Db::Connection& connection, const std::string& accountNo) {
    if (connection.dialect() == Db::Dialect::SQLite) return readChainByLevel(connection, accountNo);
    Db::Recordset rows = connection.query(kChainSql, {accountNo});
    // Account numbers compare without regard to letter case, as the database compares them.
    std::unordered_set<std::string> visited;
    std::vector<Level> chain;
    std::string below, current = accountNo;
    for (; !rows.eof(); rows.moveNext()) {
        if (!visited.insert(Text::UCase(current)).second) break;
        chain.push_back({rows.field(size_t{0}), rows.field(size_t{2}).toString()});
        const Db::Value& head = rows.field(size_t{1});
        if (isTop(head)) return chain;
        below = current;
        current = head.toString();
    }
    if (visited.count(Text::UCase(current))) loopsBack(current, accountNo);
    missing(chain, current, below, accountNo);
}

// Every posting takes the ledger's lock before any account row, and holds it to the end of its
// transaction: documents whose lines cross the same accounts in other orders (and every one moves
// the heads above them) then wait for each other instead of deadlocking. SQLite has one writer.
// The ledger's lock: a transaction-level advisory lock under a key no other lock of the program takes.
constexpr const char* kLockLedgerSql = "SELECT pg_advisory_xact_lock(7202514)";

// The most decimals a stored balance keeps (Db::KeptAtDigits): a sum below them moves nothing.
constexpr int kBalanceDigits = 6;

void lockLedger(Db::Connection& connection) {
    if (connection.dialect() == Db::Dialect::PostgreSQL) connection.query(kLockLedgerSql);
}

// The start of the statement that moves a column, written once: each level moves by "x = x + ?",
// so two users posting at once never lose each other's amounts, and the sum is kept at the
// account's company's amount digits.
std::string writeMoveStatement(BalanceColumn column) {
    const std::string name = columnName(column);
    return "UPDATE Chart_Of_Accounts SET " + name + " = " + Db::KeptAtBoundScale("COALESCE(" + name + ", 0) + ?") +
           ", Last_Update = ? WHERE Account_No";
}

const std::string& moveStatement(BalanceColumn column) {
    static const std::string statements[] = {writeMoveStatement(BalanceColumn::AccountBalance),
                                             writeMoveStatement(BalanceColumn::OpeningBalance)};
    return statements[column == BalanceColumn::AccountBalance ? 0 : 1];
}

}  // namespace

void AccountTree::rollUp(BalanceColumn column, const std::string& accountNo, double amount, const Text::DateTime& stamp) {
    const std::vector<Level> chain = readChain(connection_, accountNo);
    lockLedger(connection_);
    // One statement a scale on PostgreSQL: a chain is its company's, so mostly one.
    std::vector<std::pair<double, std::vector<Db::Value>>> byScale;
    for (const Level& level : chain) {
        const double scale = scaleOf(level.company);
        auto same = std::find_if(byScale.begin(), byScale.end(), [&](const auto& group) { return group.first == scale; });
        if (same == byScale.end()) byScale.emplace_back(scale, std::vector<Db::Value>{level.account});
        else same->second.push_back(level.account);
    }
    for (const auto& [scale, accounts] : byScale) move(column, accounts, scale, amount, stamp);
}

void AccountTree::rollUp(BalanceColumn column, const std::vector<std::pair<std::string, double>>& moves,
                         const Text::DateTime& stamp) {
    // Each account as stored, with what moves it, in the order first met.
    std::vector<std::pair<Level, double>> levels;
    std::unordered_map<std::string, size_t> known;
    for (const auto& [accountNo, amount] : moves)
        for (const Level& level : readChain(connection_, accountNo)) {
            const auto [at, added] = known.try_emplace(level.account.toString(), levels.size());
            if (added) levels.emplace_back(level, 0.0);
            levels[at->second].second += amount;
        }
    lockLedger(connection_);
    // The accounts a sum moves at one scale, in one statement on PostgreSQL, where each is a round trip.
    struct Group {
        double amount, scale;
        std::vector<Db::Value> accounts;
    };
    std::vector<Group> groups;
    for (const auto& [level, amount] : levels) {
        if (Text::RoundHalfAway(amount, kBalanceDigits) == 0) continue;
        const double scale = scaleOf(level.company);
        auto same = std::find_if(groups.begin(), groups.end(),
                                 [&](const Group& g) { return g.amount == amount && g.scale == scale; });
        if (same == groups.end() || connection_.dialect() == Db::Dialect::SQLite)
            groups.push_back({amount, scale, {level.account}});
        else
            same->accounts.push_back(level.account);
    }
    for (const Group& g : groups) move(column, g.accounts, g.scale, g.amount, stamp);
}

double AccountTree::scaleOf(const std::string& company) {
    const auto [at, added] = scales_.try_emplace(company, 0.0);
    if (added) {
        const Db::Value digits =
            connection_.scalar("SELECT AmountDigits FROM Company_Master WHERE Company_Prefix = ?", {company});
        at->second = Db::ScaleOfDigits(digits.isNull() ? std::nullopt : std::optional<int>(digits.toInt()));
    }
    return at->second;
}

void AccountTree::move(BalanceColumn column, const std::vector<Db::Value>& accounts, double scale, double amount,
                       const Text::DateTime& stamp) {
    const std::string& move = moveStatement(column);
    // SQLite keeps a journal of its own for a statement that changes several rows, taken from the
    // heap and given back on every posting; a statement a level changes one row and keeps none.
    if (connection_.dialect() == Db::Dialect::SQLite) {
        static const std::string oneRow[] = {moveStatement(BalanceColumn::AccountBalance) + " = ?",
                                             moveStatement(BalanceColumn::OpeningBalance) + " = ?"};
        const std::string& statement = oneRow[column == BalanceColumn::AccountBalance ? 0 : 1];
        for (const Db::Value& account : accounts) connection_.execute(statement, {amount, scale, scale, stamp, account});
        return;
    }
    // On PostgreSQL one round trip moves every level.
    std::string sql = move + " IN (";
    Db::Params params{amount, scale, scale, stamp};
    for (const Db::Value& account : accounts) {
        sql += params.size() == 4 ? "?" : ", ?";
        params.push_back(account);
    }
    connection_.execute(sql + ")", params);
}

void BalanceMoves::add(Db::Connection& connection, const std::string& accountNo, double amount,
                       const Text::DateTime& stamp) {
    if (sums_.empty()) lockLedger(connection);
    stamp_ = stamp;
    for (auto& [account, sum] : sums_)
        if (account == accountNo) {
            sum += amount;
            return;
        }
    sums_.emplace_back(accountNo, amount);
}

void BalanceMoves::rollUp(Db::Connection& connection) {
    if (sums_.empty()) return;
    AccountTree(connection).rollUp(BalanceColumn::AccountBalance, sums_, stamp_);
    sums_.clear();
}

}  // namespace AMBAccounts
