#pragma once
// The figures of the cash flow statement for one branch of a company and a period of whole days,
// read from the views CashFlow and CashFlowGroups and the chart of accounts: the two cash accounts
// by name, the movement of the other accounts under the fixed heads of the shipped chart, their
// opening balances, and the movement of each cash account.

#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace Reports {

struct CashFlowFigures {
    std::string CashInHandAccount;  // "Cash In Hand" of the branch; empty when it has none
    std::string CashAtBankAccount;  // "Cash At Bank"
    double MovementSum = 0;
    double OpeningBalanceSum = 0;
    double HeadMovementSum = 0;
    double CashInHandMovement = 0;
    double CashAtBankMovement = 0;

    double Total() const { return MovementSum + OpeningBalanceSum + HeadMovementSum; }
};

CashFlowFigures ReadCashFlowFigures(Db::Connection& db, const std::string& companyPrefix,
                                    const std::string& branchPrefix, const Text::DateTime& from,
                                    const Text::DateTime& to);

}  // namespace Reports
