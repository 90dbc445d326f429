/*
 * Asks the general ledger whether an account has lines while no bank names it, and words the
 * refusal if so.
 */
#include "Components/AMBBank/BankAccountChoice.h"

namespace AMBBank {

std::optional<std::string> RefusedForABank(Db::Connection& db, const std::string& accountNo,
                                           const std::string& accountName) {
    const bool postedOutsideABank =
        !db.query("SELECT 1 FROM General_Ledger g WHERE g.Account_No = ? AND NOT EXISTS (SELECT 1 FROM Bank_List b"
                  " WHERE b.Account_No = g.Account_No) LIMIT 1",
                  {accountNo})
             .empty();
    // An account that a bank already names passes however many lines it has, as does one without
    // lines.
    if (!postedOutsideABank) return std::nullopt;
    return "The account " + accountName +
           " already has postings that no bank's ledger holds. Choose an account with no postings for the bank.";
}

}  // namespace AMBBank
