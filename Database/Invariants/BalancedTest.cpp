#include "Database/Invariants/BalancedTest.h"

#include "Database/Invariants/BankChecks.h"
#include "Database/Invariants/ChainChecks.h"
#include "Database/Invariants/ControlChecks.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Database/Invariants/LotChecks.h"
#include "Database/Invariants/OpenItemChecks.h"
#include "Database/Invariants/PartyChecks.h"
#include "Database/Invariants/RoundingChecks.h"
#include "Database/Invariants/StockChecks.h"

namespace Invariants {

namespace {

void checkLines(Db::Connection& db) {
    EXPECT_TRUE(LedgerChecks::BalancesMatchLedger(db));
    EXPECT_TRUE(StockChecks::StockMatchesLedger(db));
    EXPECT_TRUE(BankChecks::BankLedgerMatchesGeneralLedger(db));
}

}  // namespace

void LineWriterTest::CheckCase() { checkLines(db()); }

void ExpectBalanced(Db::Connection& db) {
    checkLines(db);
    EXPECT_TRUE(PartyChecks::PartyBalancesMatchLines(db));
    EXPECT_TRUE(ControlChecks::ControlAccountsMatchSubLedgers(db));
    EXPECT_TRUE(ControlChecks::BankAccountsMatchBankLedger(db));
    EXPECT_TRUE(ControlChecks::ChequesMatchPartyLines(db));
    EXPECT_TRUE(LotChecks::StockMatchesLots(db));
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db));
    EXPECT_TRUE(ChainChecks::SourceLinesCoverFollowers(db));
    EXPECT_TRUE(RoundingChecks::AmountsRoundedToDigits(db));
}

void BalancedTest::CheckCase() { ExpectBalanced(db()); }

}  // namespace Invariants
