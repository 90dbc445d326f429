#pragma once
// The receipt: money received from a customer, a vendor or a ledger account, in cash, by cheque or
// by card, allocated against the party's open invoices and memos in the grids below the header,
// or taken as an advance and allocated later with Adjust. Save stores it under a temporary number
// with its allocation; Process saves once more, has the library number and post it and settles the
// documents it was allocated to. A dishonoured cheque's receipt can be processed again with a new
// cheque. Stored receipts come back by their number, also from the ledger's drill-down.

#include <string>

#include "Main/Accounts/MoneyForm.h"

namespace Accounts {

class frmReceipt : public MoneyForm {
    Q_OBJECT
public:
    explicit frmReceipt(QWidget* parent = nullptr);

    void ClearReceiptEntry() { ClearEntry(); }
    void Display_Sales_Invoice(int stRow);
    void Display_Cust_Debit_Memos(int stRow);
    bool ReceiptFullyAdjusted() const { return FullyAdjusted(); }
    bool SaveReceipt() { return SaveDocument(); }
    bool ProcessReceipt() { return ProcessDocument(); }
    bool ChequeReceiptReProcess();
    // Shows the stored receipt of that full number; false, told, when there is none.
    bool DisplayReceipt(const std::string& receiptNo) { return showHeader(receiptNo); }
    // The same, with its documents listed and its totals, for the ledger's drill-down.
    void DisplayFromGLPosting(const std::string& receiptNo) { showStored(receiptNo); }
    void LookupReceipt() { LookupDocument(); }

private:
    ChequeParty storedCheque(AMBAccountsExt::MoneyDocument& document) const override;
    void writeCheque(AMBAccountsExt::MoneyDocument& document, const ChequeParty& cheque) const override;
    bool numberTaken(const std::string& identity) const override;
    void writeOwnFields(AMBAccountsExt::MoneyDocument& document) const override;
    void processPressed() override;

    QComboBox* cboSalesPerson_ = nullptr;
    QComboBox* cboEmployeeCode_ = nullptr;
};

}  // namespace Accounts
