/*
 * Adds an amount to an account's opening balance in a single UPDATE, so that the database reads,
 * adds and rounds in one step. COAOBPosting runs it on the caller's connection and turns an update
 * that changed no row into an error.
 */
#include "Components/AMBAccounts/ChartOfAccounts.h"

#include <stdexcept>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Database/Dialect.h"

namespace AMBAccounts {

int64_t MoveOpeningBalance(Db::Connection& db, const std::string& accountNo, double amount,
                           const Text::DateTime& stamp) {
    // Static because the text is the same for each call: the digits are found in SQL from the
    // row's own Company_Prefix.
    static const std::string move =
        "UPDATE Chart_Of_Accounts SET Opening_Balance = " +
        Db::KeptAtDigits("COALESCE(Opening_Balance, 0) + ?", CompanyAmountDigitsSql("Chart_Of_Accounts.Company_Prefix"));
    if (stamp.isZero()) return db.execute(move + " WHERE Account_No = ?", {amount, accountNo});
    return db.execute(move + ", Last_Update = ? WHERE Account_No = ?", {amount, stamp, accountNo});
}

bool ChartOfAccounts::COAOBPosting(Db::Connection* Connection, const std::string& AccNo, double Amount) {
    if (AccNo.empty()) return false;
    // Returns before the account is looked for, so a zero amount succeeds even for an account not
    // in the chart.
    if (Amount == 0) return true;
    return AMBSystem::RunVerb(errDesc_, [&] {
        const int64_t changed = MoveOpeningBalance(AMBSystem::CallerConnection(Connection), AccNo, Amount, LastUpdate);
        if (changed == 0) throw std::runtime_error("Account " + AccNo + " not found in the Chart of Accounts");
        return true;
    });
}

}  // namespace AMBAccounts
