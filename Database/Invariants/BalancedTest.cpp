/*
 * Holds the invariant checks in two tables of function pointers and runs them in three ways: as
 * the closing step of a fixture, as expectations inside a test, and as one combined result. A
 * check takes just the connection and returns its finding, so one that fails does not keep the
 * next from running. A check added to a table reaches every runner that loops over it.
 */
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

using Check = ::testing::AssertionResult (*)(Db::Connection&);

::testing::AssertionResult openItems(Db::Connection& db) { return OpenItemChecks::OpenItemsMatchBalances(db); }

// What a single line keeps: ledger balances, stock and bank ledgers.
constexpr Check kLineChecks[] = {LedgerChecks::BalancesMatchLedger, StockChecks::StockMatchesLedger,
                                 BankChecks::BankLedgerMatchesGeneralLedger};
// What whole documents keep besides, alone and from one to the next.
constexpr Check kDocumentChecks[] = {PartyChecks::PartyBalancesMatchLines,
                                     ControlChecks::ControlAccountsMatchSubLedgers,
                                     ControlChecks::BankAccountsMatchBankLedger,
                                     ControlChecks::ChequesMatchPartyLines,
                                     LotChecks::StockMatchesLots,
                                     openItems,
                                     ChainChecks::SourceLinesCoverFollowers,
                                     ChainChecks::FollowersTakeTheirLinesMoney,
                                     ChainChecks::PurchaseAccrualHoldsUnbilledGoods,
                                     RoundingChecks::AmountsRoundedToDigits};

}  // namespace

void LineWriterTest::CheckCase() {
    for (Check check : kLineChecks) EXPECT_TRUE(check(db()));
}

void ExpectBalanced(Db::Connection& db) {
    for (Check check : kLineChecks) EXPECT_TRUE(check(db));
    for (Check check : kDocumentChecks) EXPECT_TRUE(check(db));
}

::testing::AssertionResult Balanced(Db::Connection& db) {
    std::string faults;
    auto run = [&](Check check) {
        const ::testing::AssertionResult result = check(db);
        // The line break goes in even if a failed check has no message, so an empty string at the
        // end means that no check failed.
        if (!result) faults += std::string("\n") + result.message();
    };
    for (Check check : kLineChecks) run(check);
    for (Check check : kDocumentChecks) run(check);
    if (faults.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults;
}

void BalancedTest::CheckCase() {
    for (Check check : kLineChecks) EXPECT_TRUE(check(db()));
    for (Check check : kDocumentChecks) {
        // The accrual check is recognised by its address, so the table must hold that very
        // function: behind a wrapper such as openItems it would no longer match and would run
        // regardless. The other nine document checks run whatever the flag says.
        if (!accrualChecked_ && check == ChainChecks::PurchaseAccrualHoldsUnbilledGoods) continue;
        EXPECT_TRUE(check(db()));
    }
}

}  // namespace Invariants
