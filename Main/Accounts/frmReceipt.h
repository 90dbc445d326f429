#pragma once
// The receipt: money received from a customer, a vendor or a ledger account, in cash, by cheque or
// by card, allocated against the party's open invoices and memos in the grids below the header,
// or taken as an advance and allocated later with Adjust. Save stores it under a temporary number
// with its allocation; Process saves once more, has the library number and post it and settles the
// documents it was allocated to. A dishonoured cheque's receipt can be processed again with a new
// cheque. Stored receipts come back by their number, also from the ledger's drill-down.

#include <memory>
#include <string>
#include <string_view>

#include "Main/Accounts/AllocationLists.h"
#include "Main/Accounts/MoneyEntryForm.h"
#include "Main/Toolkit/FieldFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace AMBAccountsExt {
class Receipt;
}

namespace Toolkit {
class DateField;
class ListField;
class LookupImage;
class MultiLineField;
class TextField;
class TickField;
}  // namespace Toolkit

namespace Accounts {

class AllocationGrids;

class frmReceipt : public MoneyEntryForm {
    Q_OBJECT
public:
    explicit frmReceipt(QWidget* parent = nullptr);

    void NewRecord();
    void ClearReceiptEntry();
    void Locking(bool flag) override;
    void BankLock(bool flag);
    void CreditCardLock(bool flag);
    void ConvertCurrency(bool homeCurrencyYN) override;

    // The grids of a party laid out afresh.
    void SalesAdjustment();
    void PurchaseAdjustment();
    // The party's open documents from row stRow.
    void Display_Sales_Invoice(int stRow);
    void Display_Credit_Memos(int stRow);
    void Display_Cust_Debit_Memos(int stRow);
    void Display_Debit_Memos(int stRow);
    void Display_Vendor_Credit_Memos(int stRow);
    void CalculateTotalBalance() override;
    void CalculateTotalAmount() override;
    bool CheckInvoiceSelection() const override;
    bool CheckAdjustmentAmount() override;
    bool ReceiptFullyAdjusted() const;

    bool Validation();
    bool SaveReceipt();
    bool ProcessReceipt();
    bool ChequeReceiptReProcess();
    void Printing(const std::string& mode) override;

    // Shows the stored receipt of that full number; false, told, when there is none.
    bool DisplayReceipt(const std::string& receiptNo);
    // The same, with its documents listed and its totals, for the ledger's drill-down.
    void DisplayFromGLPosting(const std::string& receiptNo);
    void Display(std::string_view member, const std::string& documentNo) override;

    void LookupReceipt();

private:
    void buildHeader();
    void buildParty();
    void buildMoney();
    void buildAllocation();
    void connectEvents();

    void partyKindChosen() override;
    void receiptTypeChosen();
    void advanceClicked();
    void partyFollowUp() override;
    void partyPicked() override;
    // The memo list of one grid page.
    void listMemos(AllocationGrids& grids, int page, const MemoSource& source, const std::string& partyCode, int stRow);
    StoredAllocation storedAllocation() const override;
    std::string documentPrefix() const override;
    std::unique_ptr<AMBAccountsExt::MoneyDocument> adjustedDocument(const std::string& documentNo) const override;

    double amountOf(const QLineEdit& box) const;
    void showReceiptStatus(const std::string& status);
    void lockProcessed();

    QGroupBox* fraReceipt_;
    Toolkit::FieldFrame receipt_;
    Toolkit::TextField& txtReceiptIdentity_;
    Toolkit::LookupImage& ImgReceiptNo_;
    Toolkit::DateField& DTPReceiptDate_;
    Toolkit::ListField& cboReceiptType_;
    Toolkit::ListField& cboReceiptTo_;
    QGroupBox* fraReceiptTo_;
    Toolkit::FieldFrame party_;
    Toolkit::TextField& txtCodeIdentity_;
    Toolkit::LookupImage& ImgCodeLookup_;
    Toolkit::TextField& txtName_;
    Toolkit::TickField& chkAdvPayment_;
    QGroupBox* fraBank_;
    Toolkit::FieldFrame bank_;
    Toolkit::TextField& txtBank_;
    Toolkit::TextField& txtChequeNo_;
    Toolkit::DateField& DTPChequeDate_;
    Toolkit::TextField& txtChequeRef_;
    QGroupBox* fraCreditCard_;
    Toolkit::FieldFrame card_;
    Toolkit::TextField& txtCreditCardNo_;
    QGroupBox* fraAmount_;
    Toolkit::FieldFrame amount_;
    Toolkit::TextField& txtFCAmount_;
    Toolkit::MultiLineField& txtComments_;

    QLabel* lblBalance_ = nullptr;
    QComboBox* cboSalesPerson_ = nullptr;
    QComboBox* cboEmployeeCode_ = nullptr;
    QComboBox* cboBranch_ = nullptr;
    QLineEdit* txtReceiptNo_ = nullptr;
    QLabel* lblTotAdjusted_ = nullptr;
    QLabel* lblTotDiscount_ = nullptr;
    QLabel* lblWriteOffTotal_ = nullptr;
    QLabel* lblTotBalance_ = nullptr;
    AllocationGrids* tabSalesAdjustment_ = nullptr;
    AllocationGrids* tabPurchaseAdjustment1_ = nullptr;
};

}  // namespace Accounts
