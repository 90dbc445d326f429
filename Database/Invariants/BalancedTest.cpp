#include "Database/Invariants/BalancedTest.h"

#include "Database/Invariants/BankChecks.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Database/Invariants/PartyChecks.h"
#include "Database/Invariants/StockChecks.h"

namespace Invariants {

void BalancedTest::CheckCase() {
    EXPECT_TRUE(LedgerChecks::BalancesMatchLedger(db()));
    EXPECT_TRUE(PartyChecks::PartyBalancesMatchLines(db()));
    EXPECT_TRUE(StockChecks::StockMatchesLedger(db()));
    EXPECT_TRUE(BankChecks::BankLedgerMatchesGeneralLedger(db()));
}

}  // namespace Invariants
