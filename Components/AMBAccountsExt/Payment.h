#pragma once
// Money paid (a Payment_Master row): to a vendor against its invoices and memos, to a customer, or
// onto a ledger account. A cheque or card payment is recorded "In Transit" for the cheque
// register; a cheque raises its bank account's next cheque number.

#include "Components/AMBAccountsExt/MoneyDocument.h"

namespace AMBAccountsExt {

inline constexpr AMBSystem::DocumentTables PaymentTables = AMBSystem::Kinds::Payment.tables;
inline const AMBSystem::DocumentKind PaymentKind = MoneyDocumentKind(
    PaymentTables, AMBSystem::Kinds::Payment.dateColumn, AMBBank::AllocationSide::Payment,
    {.missing = "Payment Number does not exists", .taken = "Payment No.",
     .updateGone = "Payment Number does not exists"});

class Payment : public MoneyDocument {
public:
    Payment();

    std::string PaymentRefNo;
    TrimmedText PaymentNo;
    Text::DateTime PaymentDate;
    double PaymentIdentity = 0;
    TrimmedText PaymentToCode;
    TrimmedText PaymentToName;
    TrimmedText PaymentTo;    // "General", "Customer", "Vendor" in any case; stored as given
    TrimmedText PaymentType;  // "CASH", "CHEQUE", "CREDIT CARD" in any case; stored as given
    double PaymentAmount = 0;
    double PaymentFCAmount = 0;
    TrimmedText PaymentComments;
    TrimmedText PaymentChequeNo;
    TrimmedText PaymentBankAccountNo;
    TrimmedText PaymentBankAccountName;
    TrimmedText PaymentChequePayTo;
    std::string BankName;  // the cheque's bank account name, as loaded

    const std::string& PaymentStatus() const { return status_; }

    bool Validation() { return validate(); }
    bool Create_Payment() { return create(); }
    bool Update_Payment() { return update(); }
    bool Exist_Payment() { return exists(); }
    bool Get_Payment() { return load(); }
    bool Process_Payment() { return process(); }
    // The bank account's next cheque number of the payment's branch, one up.
    bool Incerase_Cheque_No(const std::string& pAcNo);
    // The payment credited to its bank account's ledger, and a vendor's allocated discount.
    bool Bank_Credit_Posting();

protected:
    bool validate() override;
    void writeOwnColumns(AMBSystem::RowWriter& row) const override;
    void loadOwnColumns(const Db::Recordset& row, bool cheque) override;
    void fillChequeRecord(AMBBank::PDC& pdc, bool card) const override;
    void chequeRecorded(Db::Connection& db) override;
    void partyChequeFields(AMBAccounts::PostingLine& line) const override;

private:
    std::string status_;
};

}  // namespace AMBAccountsExt
