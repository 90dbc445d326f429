#pragma once
// The payment: money paid to a vendor, a customer (a refund) or a ledger account, in cash, by
// cheque from one of the branch's bank accounts (its next cheque number proposed) or by card,
// allocated against the party's open purchase invoices and memos in the grids below the header,
// or paid as an advance to a vendor and allocated later with Adjust. Save stores it under a
// temporary number with its allocation; Process saves once more, has the library number and post
// it and settles the documents it was allocated to. Stored payments come back by their number,
// also from the ledger's drill-down and the to-do list's cheques.

#include <string>

#include "Main/Accounts/MoneyForm.h"

namespace Accounts {

class frmPayment : public MoneyForm {
    Q_OBJECT
public:
    explicit frmPayment(QWidget* parent = nullptr);

    void ClearPaymentEntry() { ClearEntry(); }
    void Display_Purchase_Invoice(int stRow);
    void Display_Customer_Debit_Memos(int stRow);
    bool PaymentFullyAdjusted() const { return FullyAdjusted(); }
    bool SavePayment() { return SaveDocument(); }
    bool ProcessRecord() { return ProcessDocument(); }
    // Shows the stored payment of that full number with its documents and totals.
    void DisplayPayment(const std::string& paymentNo) { showStored(paymentNo); }
    void LookupPayment() { LookupDocument(); }

private:
    ChequeParty storedCheque(AMBAccountsExt::MoneyDocument& document) const override;
    void writeCheque(AMBAccountsExt::MoneyDocument& document, const ChequeParty& cheque) const override;
    bool numberTaken(const std::string& identity) const override;
    bool ownFieldsValid() override;
    void writeOwnFields(AMBAccountsExt::MoneyDocument& document) const override;
    bool storedOwnFields(Toolkit::SaveContext& save, const std::string& number, const std::string& prefix) override;
    void lookedUp(const std::string& reference) override;

    // The Ref. No. some other payment carries already.
    bool referenceTaken() const;
};

}  // namespace Accounts
