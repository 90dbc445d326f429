#pragma once
// Money received (a Receipt_Master row): from a customer against its invoices and memos, from a
// vendor, or onto a ledger account. A received cheque is recorded "Outstanding" for the cheque
// register and may be re-processed once the register has dishonoured it.

#include <functional>

#include "Components/AMBAccountsExt/MoneyDocument.h"

namespace AMBAccountsExt {

inline constexpr AMBSystem::DocumentTables ReceiptTables = AMBSystem::Kinds::Receipt.tables;
inline const AMBSystem::DocumentKind ReceiptKind = MoneyDocumentKind(
    ReceiptTables, AMBSystem::Kinds::Receipt.dateColumn, AMBBank::AllocationSide::Receipt,
    {.missing = "Invalid Receipt Number", .taken = "Receipt No.", .updateGone = "Receipt Number does not exists"});

class Receipt : public MoneyDocument {
public:
    Receipt();

    std::string& AdvRecAccountNo;  // the branch's advance receipt account, once read
    TrimmedText ReceiptNo;
    Text::DateTime ReceiptDate;
    double ReceiptIdentity = 0;
    TrimmedText ReceiptToCode;  // a ledger account, or company prefix + customer or vendor code
    TrimmedText ReceiptToName;
    TrimmedText ReceiptTo;    // "General", "Customer", "Vendor" in any case; stored as given
    TrimmedText ReceiptType;  // "CASH", "CHEQUE", "CREDIT CARD" in any case; stored as given
    double ReceiptAmount = 0;
    double ReceiptFCAmount = 0;
    TrimmedText ReceiptComments;
    TrimmedText ReceiptChequeNo;
    TrimmedText ReceiptChequeBank;
    TrimmedText ReceiptBankAccountNo;  // the bank of a processed cheque's record; not stored
    TrimmedText ReceiptBankAccountName;
    TrimmedText ReceiptChequeRef;
    TrimmedText EmployeeCode;
    TrimmedText SalesPersonName;

    const std::string& ReceiptStatus() const { return status_; }

    bool Create_Receipt() { return create(); }
    bool Update_Receipt() { return update(); }
    bool Exist_Receipt() { return exists(); }
    bool Get_Receipt() { return load(); }
    bool Process_Receipt() { return process(); }
    bool WriteOff_Account_Posting() { return writeOffPosting(); }
    // A processed receipt whose cheque was dishonoured, settled again on DayDone: a new
    // cheque recorded (its allocation checked), or cash or card posted at once and its allocation
    // settled.
    // The typed Allocation, of the new money, is stored once the re-process's guards pass.
    bool Re_Process(const std::string& pRType, bool pAdvPmt, const std::string& pChequeBank = {},
                    const std::string& pChequeNo = {}, const std::string& pChequeRef = {},
                    const Text::DateTime& pChequeDate = {});

protected:
    bool validate() override;
    void writeOwnColumns(AMBSystem::RowWriter& row) const override;
    void loadOwnColumns(const Db::Recordset& row, bool cheque) override;
    void fillChequeRecord(AMBBank::PDC& pdc, bool card) const override;

private:
    bool reprocess(Db::Connection& db, const std::string& type, bool advance, const std::string& chequeBank,
                   const std::string& chequeNo, const std::string& chequeRef, const Text::DateTime& chequeDate);
    bool settleAgain(Db::Connection& db, const std::string& type, bool advance, const std::string& chequeBank,
                     const std::string& chequeNo, const std::string& chequeRef, const Text::DateTime& chequeDate);

    std::string status_;
};

}  // namespace AMBAccountsExt
