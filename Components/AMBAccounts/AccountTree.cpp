#include "Components/AMBAccounts/AccountTree.h"

#include <stdexcept>
#include <unordered_set>

#include "Platform/Text/Strings.h"

namespace AMBAccounts {
namespace {

// One statement per level: the move and the next number up.
const char* moveSql(BalanceColumn column) {
    switch (column) {
        case BalanceColumn::AccountBalance:
            return "UPDATE Chart_Of_Accounts SET Account_Balance = COALESCE(Account_Balance, 0) + ?, Last_Update = ? "
                   "WHERE Account_No = ? RETURNING Head_Account_Number";
        case BalanceColumn::OpeningBalance:
            return "UPDATE Chart_Of_Accounts SET Opening_Balance = COALESCE(Opening_Balance, 0) + ?, Last_Update = ? "
                   "WHERE Account_No = ? RETURNING Head_Account_Number";
    }
    throw std::logic_error("unknown balance column");
}

// "0" above a top account names no row; a blank head is read the same way.
bool isTop(const Db::Value& head) { return head.isNull() || Text::TrimView(head.toString()).empty() || head.toString() == "0"; }

}  // namespace

void AccountTree::rollUp(BalanceColumn column, const std::string& accountNo, double amount, const Text::DateTime& stamp) {
    Db::Savepoint step(connection_, "account_tree");
    moveChain(moveSql(column), accountNo, amount, stamp);
    step.release();
}

void AccountTree::moveChain(const char* sql, const std::string& accountNo, double amount, const Text::DateTime& stamp) {
    // Account numbers compare without regard to letter case, as the database compares them.
    std::unordered_set<std::string> visited;
    std::string below, current = accountNo;
    while (true) {
        if (!visited.insert(Text::UCase(current)).second)
            throw std::runtime_error("The Chart of Accounts loops back to account " + current + " above account " +
                                     accountNo);
        Db::Recordset moved = connection_.query(sql, {amount, stamp, current});
        if (moved.empty()) {
            if (below.empty()) throw std::runtime_error("Account " + accountNo + " not found in the Chart of Accounts");
            throw std::runtime_error("Account " + current + ", the head account of " + below +
                                     ", not found in the Chart of Accounts");
        }
        const Db::Value& head = moved.field(size_t{0});
        if (isTop(head)) return;
        below = current;
        current = head.toString();
    }
}

}  // namespace AMBAccounts
