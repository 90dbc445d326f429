#pragma once
// The hand-off between the bank reconciliation worksheet and the journal voucher window. While the
// worksheet is open it registers itself here; a voucher processed meanwhile on the worksheet's bank
// account hands over its document number, and the worksheet appends that document's open bank lines
// (read from the ledger with their identities, so they can be reconciled) and recalculates.

#include <QDate>
#include <QString>

namespace Toolkit {

class BankReconciliationSink {
public:
    virtual ~BankReconciliationSink() = default;
    // The full account number of the account being reconciled.
    virtual QString bankAccountNo() const = 0;
    // A processed reconciliation takes no more lines.
    virtual bool processed() const = 0;
    virtual void AddDocumentLines(const QString& documentNo) = 0;
};

// The worksheet while it is open, or none; raising and lowering the registration also sets
// BankReconcilFlag of the program's globals.
BankReconciliationSink* OpenBankReconciliation();
void RegisterBankReconciliation(BankReconciliationSink* sink);
void UnregisterBankReconciliation(const BankReconciliationSink* sink);

// Offered by the voucher window: the worksheet's Adjust starts a voucher with a line on the
// reconciled account.
class StartsBankAdjustment {
public:
    virtual ~StartsBankAdjustment() = default;
    virtual void StartBankAdjustment(const QDate& date, const QString& accountCode, const QString& accountName,
                                     const QString& fullAccountNo) = 0;
};

}  // namespace Toolkit
