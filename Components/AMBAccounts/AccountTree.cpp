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

// The accounts and every account above them, in one read; UNION ends a loop in the tree, which the
// walk below reports.
constexpr const char* kChainsSql =
    "WITH RECURSIVE chain (Account_No, Head_Account_Number, Company_Prefix, Branch_Prefix) AS ("
    " SELECT Account_No, Head_Account_Number, Company_Prefix, Branch_Prefix FROM Chart_Of_Accounts"
    " WHERE Account_No IN ({})"
    " UNION"
    " SELECT c.Account_No, c.Head_Account_Number, c.Company_Prefix, c.Branch_Prefix FROM Chart_Of_Accounts c"
    " JOIN chain ON c.Account_No = chain.Head_Account_Number"
    " WHERE TRIM(chain.Head_Account_Number) NOT IN ('', '0'))"
    " SELECT Account_No, Head_Account_Number, Company_Prefix, Branch_Prefix FROM chain";

// One account of a level; SQLite reads each by its key (Db::EachKeyRead).
constexpr const char* kLevelSql =
    "SELECT Account_No, Head_Account_Number, Company_Prefix, Branch_Prefix FROM Chart_Of_Accounts WHERE Account_No = ?";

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

[[noreturn]] void missing(bool first, const std::string& current, const std::string& below,
                          const std::string& accountNo) {
    if (first) throw std::runtime_error("Account " + accountNo + " not found in the Chart of Accounts");
    throw std::runtime_error("Account " + current + ", the head account of " + below +
                             ", not found in the Chart of Accounts");
}

// The statement with its list of marks, one for each key.
std::string withMarks(const char* sql, size_t keys) {
    std::string marks;
    for (size_t k = 0; k < keys; ++k) marks += k ? ", ?" : "?";
    std::string statement = sql;
    return statement.replace(statement.find("{}"), 2, marks);
}

}  // namespace

TreeAccounts::TreeAccounts(Db::Connection& connection, const std::vector<std::string>& accountNos) {
    std::unordered_set<std::string> asked;
    std::vector<std::string> level;
    for (const std::string& accountNo : accountNos)
        if (asked.insert(Text::UCase(accountNo)).second) level.push_back(accountNo);
    // Keeps the rows read; the heads they name that are not read yet.
    const auto keep = [&](Db::Recordset rows) {
        std::vector<std::string> heads;
        for (; !rows.eof(); rows.moveNext()) {
            const Db::Value& head = rows.field(size_t{1});
            rows_.try_emplace(Text::UCase(rows.field(size_t{0}).toString()),
                              Stored{rows.field(size_t{0}), head, rows.field(size_t{2}), rows.field(size_t{3})});
            if (!isTop(head) && asked.insert(Text::UCase(head.toString())).second) heads.push_back(head.toString());
        }
        return heads;
    };
    if (level.empty()) return;
    if (connection.dialect() != Db::Dialect::SQLite) {
        keep(connection.query(withMarks(kChainsSql, level.size()), Db::Params(level.begin(), level.end())));
        return;
    }
    while (!level.empty())
        level = keep(connection.query(Db::EachKeyRead(kLevelSql, level.size()), Db::Params(level.begin(), level.end())));
}

const TreeAccounts::Stored* TreeAccounts::find(const std::string& accountNo) const {
    const auto row = rows_.find(Text::UCase(accountNo));
    return row == rows_.end() ? nullptr : &row->second;
}

std::vector<const TreeAccounts::Stored*> TreeAccounts::chainOf(const std::string& accountNo) const {
    std::vector<const Stored*> chain;
    std::string below, current = accountNo;
    for (;;) {
        const Stored* row = find(current);
        if (row == nullptr) missing(chain.empty(), current, below, accountNo);
        if (std::find(chain.begin(), chain.end(), row) != chain.end()) loopsBack(current, accountNo);
        chain.push_back(row);
        if (isTop(row->head)) return chain;
        below = current;
        current = row->head.toString();
    }
}

bool TreeAccounts::holdsChainsOf(const std::vector<std::string>& accountNos) const {
    for (const std::string& accountNo : accountNos) {
        std::string current = accountNo;
        // A chain longer than the rows read loops: not held, so that a fresh read reports it.
        for (size_t level = 0;; ++level) {
            const Stored* row = find(current);
            if (row == nullptr || level > rows_.size()) return false;
            if (isTop(row->head)) break;
            current = row->head.toString();
        }
    }
    return true;
}

namespace {

// Every posting takes the ledger's lock before any account row, and holds it to the end of its
// transaction: documents whose lines cross the same accounts in other orders (and every one moves
// the heads above them) then wait for each other instead of deadlocking. It is the last lock a
// posting takes: a document's lines are judged and its party rows moved before it. SQLite has one
// writer.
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
    const TreeAccounts accounts(connection_, {accountNo});
    const std::vector<const TreeAccounts::Stored*> chain = accounts.chainOf(accountNo);
    lockLedger(connection_);
    // One statement a scale on PostgreSQL: a chain is its company's, so mostly one.
    std::vector<std::pair<double, std::vector<Db::Value>>> byScale;
    for (const TreeAccounts::Stored* level : chain) {
        const double scale = scaleOf(level->company.toString());
        auto same = std::find_if(byScale.begin(), byScale.end(), [&](const auto& group) { return group.first == scale; });
        if (same == byScale.end()) byScale.emplace_back(scale, std::vector<Db::Value>{level->account});
        else same->second.push_back(level->account);
    }
    for (const auto& [scale, accounts] : byScale) writeMove(column, accounts, scale, amount, stamp);
}

void AccountTree::rollUp(BalanceColumn column, const std::vector<std::pair<std::string, double>>& moves,
                         const Text::DateTime& stamp) {
    std::vector<std::string> accountNos;
    for (const auto& m : moves) accountNos.push_back(m.first);
    move(column, chainsOf(TreeAccounts(connection_, accountNos), moves), stamp);
}

AccountTree::Moves AccountTree::chainsOf(const TreeAccounts& accounts,
                                         const std::vector<std::pair<std::string, double>>& moves) {
    Moves levels;
    std::unordered_map<const TreeAccounts::Stored*, size_t> known;
    for (const auto& [accountNo, amount] : moves)
        for (const TreeAccounts::Stored* account : accounts.chainOf(accountNo)) {
            const auto [at, added] = known.try_emplace(account, levels.size());
            if (added) levels.emplace_back(Level{account->account, account->company.toString()}, 0.0);
            levels[at->second].second += amount;
        }
    return levels;
}

void AccountTree::move(BalanceColumn column, const Moves& levels, const Text::DateTime& stamp) {
    Moves moving;
    for (const auto& level : levels)
        if (Text::RoundHalfAway(level.second, kBalanceDigits) != 0) moving.push_back(level);
    if (connection_.dialect() == Db::Dialect::SQLite) {
        for (const auto& [level, amount] : moving)
            writeMove(column, {level.account}, scaleOf(level.company), amount, stamp);
        return;
    }
    if (moving.empty()) lockLedger(connection_);
    else moveAtOnce(column, moving, stamp);
}

// One round trip that takes the ledger's lock and moves each account by its own sum, kept at its
// company's amount digits (the rule of Db::KeptAtBoundScale, worked out by the statement): the
// lock is held the shortest time. The lock's one-row join comes before any account row is
// changed, so no account row is locked ahead of it.
void AccountTree::moveAtOnce(BalanceColumn column, const Moves& moves, const Text::DateTime& stamp) {
    const std::string name = columnName(column);
    std::string sums = "COALESCE(" + name + ", 0) + CASE Account_No", accounts;
    Db::Params params;
    for (const auto& [level, amount] : moves) {
        sums += " WHEN ? THEN ?";
        params.push_back(level.account);
        params.emplace_back(amount);
    }
    params.emplace_back(stamp);
    for (const auto& move : moves) {
        accounts += accounts.empty() ? "?" : ", ?";
        params.push_back(move.first.account);
    }
    const std::string kept = Db::KeptAtDigits(sums + " END", CompanyAmountDigitsSql("Chart_Of_Accounts.Company_Prefix"));
    connection_.execute("UPDATE Chart_Of_Accounts SET " + name + " = " + kept + ", Last_Update = ? FROM (" +
                            kLockLedgerSql + ") AS Ledger_Lock WHERE Account_No IN (" + accounts + ")",
                        params);
}

double AccountTree::scaleOf(const std::string& company) {
    const auto [at, added] = scales_.try_emplace(company, 0.0);
    if (added) {
        at->second = Db::ScaleOfDigits(AMBSystem::BalanceAmountDigits(connection_, company));
    }
    return at->second;
}

void AccountTree::writeMove(BalanceColumn column, const std::vector<Db::Value>& accounts, double scale, double amount,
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

void BalanceMoves::add(const std::string& accountNo, double amount, const Text::DateTime& stamp) {
    stamp_ = stamp;
    for (auto& [account, sum] : sums_)
        if (account == accountNo) {
            sum += amount;
            return;
        }
    sums_.emplace_back(accountNo, amount);
}

}  // namespace AMBAccounts
