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
            return "UPDATE Chart_Of_Accounts SET Account_Balance = Account_Balance + ?, Last_Update = ? "
                   "WHERE Account_No = ? RETURNING Head_Account_Number";
        case BalanceColumn::OpeningBalance:
            return "UPDATE Chart_Of_Accounts SET Opening_Balance = Opening_Balance + ?, Last_Update = ? "
                   "WHERE Account_No = ? RETURNING Head_Account_Number";
    }
    throw std::logic_error("unknown balance column");
}

}  // namespace

void AccountTree::rollUp(BalanceColumn column, const std::string& accountNo, double amount, const Text::DateTime& stamp) {
    const char* sql = moveSql(column);
    // Account numbers compare without regard to letter case, as the database compares them.
    std::unordered_set<std::string> visited;
    std::string current = accountNo;
    while (true) {
        if (!visited.insert(Text::UCase(current)).second)
            throw std::runtime_error("The Chart of Accounts loops back to account " + current + " above account " +
                                     accountNo);
        Db::Recordset moved = connection_.query(sql, {amount, stamp, current});
        if (moved.empty()) {
            if (current == accountNo) throw std::runtime_error("Account " + accountNo + " not found in the Chart of Accounts");
            return;
        }
        const Db::Value& head = moved.field(size_t{0});
        if (head.isNull()) return;
        current = head.toString();
    }
}

}  // namespace AMBAccounts
