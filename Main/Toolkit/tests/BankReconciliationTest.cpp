/*
 * Checks the hand-off between a bank reconciliation worksheet and the rest of the program, which
 * share one registered pointer and one global flag.
 */
#include "Main/Toolkit/BankReconciliation.h"

#include <gtest/gtest.h>

#include "Main/Toolkit/ProgramState.h"

namespace {

// The least a sink must implement; the test compares only the addresses of its objects.
struct Worksheet : Toolkit::BankReconciliationSink {
    QString bankAccountNo() const override { return "1-2-3"; }
    bool processed() const override { return false; }
    void AddDocumentLines(const QString&) override {}
};

TEST(BankReconciliationHandOff, RegistrationRaisesTheFlagAndOnlyTheOpenWorksheetLowersIt) {
    Worksheet first, second;
    Toolkit::RegisterBankReconciliation(&first);
    EXPECT_EQ(Toolkit::OpenBankReconciliation(), &first);
    EXPECT_TRUE(Toolkit::Program().Globals.BankReconcilFlag);

    // The second worksheet was never registered, so its leaving must disturb neither the pointer
    // nor the flag of the first.
    Toolkit::UnregisterBankReconciliation(&second);
    EXPECT_EQ(Toolkit::OpenBankReconciliation(), &first);
    EXPECT_TRUE(Toolkit::Program().Globals.BankReconcilFlag);

    Toolkit::UnregisterBankReconciliation(&first);
    EXPECT_EQ(Toolkit::OpenBankReconciliation(), nullptr);
    EXPECT_FALSE(Toolkit::Program().Globals.BankReconcilFlag);
}

}  // namespace
