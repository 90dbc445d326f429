#include "Main/Toolkit/BankReconciliation.h"

#include "Main/Toolkit/ProgramState.h"

namespace Toolkit {
namespace {
BankReconciliationSink* registeredWorksheet = nullptr;
}

BankReconciliationSink* OpenBankReconciliation() { return registeredWorksheet; }

void RegisterBankReconciliation(BankReconciliationSink* sink) {
    registeredWorksheet = sink;
    Program().Globals.BankReconcilFlag = sink != nullptr;
}

void UnregisterBankReconciliation(const BankReconciliationSink* sink) {
    // A second worksheet closing must not drop the one still open.
    if (registeredWorksheet != sink) return;
    registeredWorksheet = nullptr;
    Program().Globals.BankReconcilFlag = false;
}

}  // namespace Toolkit
