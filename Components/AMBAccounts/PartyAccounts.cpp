/*
 * Looks up an account's name in the chart of accounts and rewrites an account number for another
 * branch.
 */
#include "Components/AMBAccounts/PartyAccounts.h"

#include "Components/AMBSystem/General.h"

namespace AMBAccounts {

std::string LedgerAccountName(const std::string& accountNo, const std::string& connectionString,
                              Db::Connection* connection) {
    AMBSystem::General lookup;
    if (!connectionString.empty())
        lookup.ADOConnectionString = connectionString;
    else
        lookup.AdoConnectionObject = connection;
    return lookup.GetFldValue("Chart_Of_Accounts", "Account_Name", "Account_No", accountNo, false);
}

std::string AccountInBranch(const std::string& accountNo, const std::string& branchPrefix) {
    if (accountNo.empty()) return accountNo;
    // "0101005" with branch "02" becomes "0102005"; the size check keeps substr(4) from throwing
    // on numbers shorter than four characters.
    return accountNo.substr(0, 2) + branchPrefix + (accountNo.size() > 4 ? accountNo.substr(4) : "");
}

}  // namespace AMBAccounts
