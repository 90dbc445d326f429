#pragma once
// The payment: money paid to a vendor, a customer (a refund) or a ledger account, in cash, by
// cheque from one of the branch's bank accounts (its next cheque number proposed) or by card,
// allocated against the party's open purchase invoices and memos in the grids below the header,
// or paid as an advance to a vendor and allocated later with Adjust. Save stores it under a
// temporary number with its allocation; Process saves once more, has the library number and post
// it and settles the documents it was allocated to. Stored payments come back by their number,
// also from the ledger's drill-down and the to-do list's cheques.

#include <memory>
#include <string>
#include <string_view>

#include "Main/Accounts/AllocationLists.h"
#include "Main/Accounts/MoneyEntryForm.h"
#include "Main/Toolkit/FieldFrame.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace AMBAccountsExt {
class Payment;
}

namespace Toolkit {
class BankChequeChoice;
class DateField;
class ListField;
class LookupImage;
class MultiLineField;
class TextField;
class TickField;
}  // namespace Toolkit

namespace Accounts {

class AllocationGrids;

class frmPayment : public MoneyEntryForm {
    Q_OBJECT
public:
    explicit frmPayment(QWidget* parent = nullptr);

    void NewRecord();
    void ClearPaymentEntry();
    void Locking(bool flag) override;
    void BankLock(bool flag);
    void CreditCardLock(bool flag);
    void ConvertCurrency(bool homeCurrencyYN) override;

    // The grids of a party laid out afresh.
    void PurchaseAdjustment();
    void SalesAdjustment();
    // The party's open documents from row stRow.
    void Display_Purchase_Invoice(int stRow);
    void Display_Debit_Memos(int stRow);
    void Display_Vendor_Credit_Memos(int stRow);
    void Display_Credit_Memos(int stRow);
    void Display_Customer_Debit_Memos(int stRow);
    void CalculateTotalBalance() override;
    void CalculateTotalAmount() override;
    bool CheckInvoiceSelection() const override;
    bool CheckAdjustmentAmount() override;
    bool PaymentFullyAdjusted() const;

    bool Validation();
    bool SavePayment();
    bool ProcessRecord();
    void Printing(const std::string& mode) override;

    // Shows the stored payment of that full number with its documents and totals.
    void DisplayPayment(const std::string& paymentNo);
    void Display(std::string_view member, const std::string& documentNo) override;

    void LookupPayment();

private:
    void buildHeader();
    void buildParty();
    void buildMoney();
    void buildAllocation();
    void connectEvents();

    void partyKindChosen() override;
    void paymentTypeChosen();
    void advanceClicked();
    void partyFollowUp() override;
    void partyPicked() override;
    // Shows the stored payment's header; false when there is none.
    bool showHeader(const std::string& paymentNo);
    // The memo list of one grid page, its failure recorded under `operation`.
    void listMemos(AllocationGrids& grids, int page, const MemoSource& source, const std::string& partyCode, int stRow,
                   const char* operation);
    StoredAllocation storedAllocation() const override;
    std::string documentPrefix() const override;
    std::unique_ptr<AMBAccountsExt::MoneyDocument> adjustedDocument(const std::string& documentNo) const override;

    // The signed total the vendor's grids allocate (invoices and credit memos less debit memos).
    double vendorAllocated() const;
    void showPaymentStatus(const std::string& status);
    void lockProcessed();
    // The Ref. No. some other payment carries already.
    bool referenceTaken() const;

    QGroupBox* fraPayment_;
    Toolkit::FieldFrame payment_;
    Toolkit::TextField& txtPaymentIdentity_;
    Toolkit::LookupImage& ImgPaymentNo_;
    Toolkit::DateField& DTPPaymentDate_;
    Toolkit::TextField& txtRefNo_;
    Toolkit::ListField& cboPaymentType_;
    Toolkit::ListField& cboPaymentTo_;
    QGroupBox* fraPaymentTo_;
    Toolkit::FieldFrame party_;
    Toolkit::TextField& txtCodeIdentity_;
    Toolkit::LookupImage& ImgCodeLookup_;
    Toolkit::TextField& txtName_;
    Toolkit::TickField& chkAdvPayment_;
    QGroupBox* fraBank_;
    Toolkit::FieldFrame bank_;
    Toolkit::TextField& txtChequeNo_;
    Toolkit::DateField& DTPChequeDate_;
    Toolkit::TextField& txtChequePayTo_;
    QGroupBox* fraCreditCard_;
    Toolkit::FieldFrame card_;
    Toolkit::TextField& txtCreditCardNo_;
    QGroupBox* fraAmount_;
    Toolkit::FieldFrame amount_;
    Toolkit::TextField& txtFCAmount_;
    Toolkit::MultiLineField& txtComments_;

    Toolkit::BankChequeChoice* bankChoice_ = nullptr;  // cboBankList and cboAccountNo
    QLabel* lblBalance_ = nullptr;
    QComboBox* cboBranch_ = nullptr;
    QLineEdit* txtPaymentNo_ = nullptr;
    QLabel* lblTotAdjusted_ = nullptr;
    QLabel* lblTotDiscount_ = nullptr;
    QLabel* lblTotBalance_ = nullptr;
    AllocationGrids* tabPurchaseAdjustment1_ = nullptr;
    AllocationGrids* tabSalesAdjustment_ = nullptr;
};

}  // namespace Accounts
