#include "Components/AMBAccounts/ChartOfAccounts.h"

#include <stdexcept>

#include "Components/AMBSystem/VerbBoundary.h"

namespace AMBAccounts {

bool ChartOfAccounts::COAOBPosting(Db::Connection* Connection, const std::string& AccNo, double Amount) {
    if (AccNo.empty()) return false;
    if (Amount == 0) return true;
    return AMBSystem::RunVerb(errDesc_, [&] {
        const int64_t changed = AMBSystem::CallerConnection(Connection).execute(
            "UPDATE Chart_Of_Accounts SET Opening_Balance = COALESCE(Opening_Balance, 0) + ?, Last_Update = ? "
            "WHERE Account_No = ?",
            {Amount, LastUpdate, AccNo});
        if (changed == 0) throw std::runtime_error("Account " + AccNo + " not found in the Chart of Accounts");
        return true;
    });
}

}  // namespace AMBAccounts
