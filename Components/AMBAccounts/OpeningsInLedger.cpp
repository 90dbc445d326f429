#include "Components/AMBAccounts/OpeningsInLedger.h"

#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"

#include "Platform/Text/Convert.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {
namespace {

struct SubLedgerOpening {
    const char* owners;
    const char* total;  // of the branch's processed openings, company and branch as parameters
};

// A party's opening moves its control account by its side: invoices one way, advances the other.
constexpr SubLedgerOpening kOpenings[] = {
    {"Customers'",
     "SELECT SUM(CASE WHEN OBType = 'Debit' THEN Balance_Amount ELSE -Balance_Amount END) FROM Customer_OB"
     " WHERE Company_Prefix = ? AND Branch_Prefix = ? AND COALESCE(OB_Inv_No, '') <> ''"},
    {"Vendors'",
     "SELECT SUM(CASE WHEN OBType = 'Credit' THEN Balance_Amount ELSE -Balance_Amount END) FROM Vendor_OB"
     " WHERE Company_Prefix = ? AND Branch_Prefix = ? AND COALESCE(OB_Inv_No, '') <> ''"},
    {"Items'",
     "SELECT SUM(Opening_Amount) FROM Item_OB WHERE Company_Prefix = ? AND Branch_Prefix = ? AND Processed_Flag <> 0"},
};

}  // namespace

std::string OpeningsNotInLedger(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix) {
    const Db::Params branch{companyPrefix, branchPrefix};
    // A sub-ledger opening raises its control account's opening balance, which stays unposted
    // until the branch's account openings are processed (the year end posts its own at once).
    if (db.query("SELECT 1 FROM Chart_Of_Accounts WHERE Company_Prefix = ? AND Branch_Prefix = ?"
                 " AND Processed_Flag = 0 AND COALESCE(Opening_Balance, 0) <> 0 LIMIT 1",
                 branch)
            .empty())
        return {};
    const int amountDigits = CompanyAmountDigits(db, companyPrefix);
    std::vector<std::string> missing;
    for (const SubLedgerOpening& opening : kOpenings) {
        const Db::Value total = db.scalar(opening.total, branch);
        const double amount = total.isNull() ? 0 : Text::RoundHalfEven(total.toDouble(), amountDigits);
        if (amount == 0) continue;
        const std::string owners = missing.empty() ? opening.owners : Text::LCase(opening.owners);
        missing.push_back(owners + " opening balances " + Text::Format(amount, Text::NumberPattern(amountDigits)));
    }
    if (missing.empty()) return {};
    std::string named = missing.front();
    for (size_t i = 1; i < missing.size(); ++i) named += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
    return named + " are not in the ledger: process the account opening balances first.";
}

}  // namespace AMBAccounts
