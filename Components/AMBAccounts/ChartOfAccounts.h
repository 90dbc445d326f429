#pragma once
// Adds an amount to one account's opening balance: the one adder every opening goes through.

#include <cstdint>
#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

// Adds amount (debit positive) to the account's own opening balance, a Null one taken as 0, kept at
// its company's amount digits as every posting keeps a balance, so that many openings, or large
// ones, add up to their lines to the cent; the accounts above are not touched. A zero stamp leaves
// Last_Update as it was. How many rows it changed: 0 for an account not in the chart.
int64_t MoveOpeningBalance(Db::Connection& db, const std::string& accountNo, double amount,
                           const Text::DateTime& stamp);

class ChartOfAccounts {
public:
    Text::DateTime LastUpdate;  // stamp written into Last_Update

    const std::string& ErrDesc() const { return errDesc_; }

    // A Null opening balance becomes Amount; the accounts above are not touched. An empty AccNo
    // fails without a message; a zero Amount succeeds without a change.
    bool COAOBPosting(Db::Connection* Connection, const std::string& AccNo, double Amount);

private:
    std::string errDesc_;
};

}  // namespace AMBAccounts
