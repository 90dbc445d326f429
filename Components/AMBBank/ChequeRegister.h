#pragma once
// The consequences of one status change of one cheque or card payment (a PDC_Master row): the
// document it came from takes the new status, the money received or paid is posted, and a
// returned or dishonoured cheque has its postings reversed and the allocations of its receipt or
// payment removed, so the settled documents are open again.
//
// The cheque register's save uses one object per changed row, inside its own transaction on its
// own connection: ChangeStatus, on the day the user gave; on false it rolls back. The object never
// begins, commits or rolls back. What one verb loads (accounts, allocation sums, flags) stays in force
// for the next verb on the same object.
//
// A cheque's lines are worked out once as a plan (ChequePlan.h): the clearing or the posting of
// an issued cheque posts it, and a bounce posts the same plan with the sides swapped, so the
// reversal always undoes exactly what was posted.

#include <cstdint>
#include <functional>
#include <string>

#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBBank/Allocation.h"
#include "Components/AMBBank/ChequePlan.h"
#include "Components/AMBBank/PDC.h"
#include "Components/AMBSystem/ShownDocument.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBBank {

struct ChequeKind;
struct SourceDocument;

class ChequeRegister {
public:
    TrimmedText CreditCardNo;  // replaced by the cheque's own when a verb loads it
    TrimmedText CreditCardName;
    std::string AdvRecAccountNo;                    // customer advance account; the preference row wins
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string PDCNo;
    Text::DateTime LastUpdate;  // Last_Update of every row written and line posted
    // The business day the cheque cleared, came back or was dishonoured: every line and settlement
    // of the change is dated by it.
    Text::DateTime Day;
    const AMBSystem::ShownDocument* Shown = nullptr;  // the row as the window showed it; none: not checked

    const std::string& ErrDesc() const { return errDesc_; }  // never cleared by a success

    // The cheque moved to `status` on Day, with every consequence: its row held first; refused when
    // it is missing, already cleared, returned or dishonoured, changed since it was shown, or on a
    // day in a closed year, in no year or before it was paid in (an issued one: before its date).
    bool ChangeStatus(const std::string& status);

    // The steps of ChangeStatus. The new status of the cheque (already written in PDC_Master)
    // reaches its document; an issued cheque is posted once; a returned or dishonoured one is reversed.
    bool Cheque_Process();
    // Posts a received cheque moved on to cleared or dishonoured and marks its document.
    bool Cheque_Deposit_Ledger_Posting();
    // Gives the documents a bounced receipt settled back what the settlement took and deletes its
    // allocation; nothing changes when a document, the receipt or a document type is unknown.
    bool RemoveARAdjustments(Db::Connection& cn, const std::string& pReceiptNo);
    // The receipt's allocated, discount and write-off sums, foreign and at the allocation's rate.
    bool Get_ARPosting_Amounts(const std::string& pReceiptNo, Db::Connection& cn);
    // The receiving side's discount, write-off, card and cash purchase accounts of the branch.
    bool Get_ARDefault_Accounts();
    // Single lines; "Debit" (exactly) debits, any other word credits.
    bool Discount_Account_Posting(const std::string& pType);
    bool WriteOff_Account_Posting(const std::string& pType);
    bool CheckARAdvancePayment(const std::string& strReceiptNo);
    bool CheckAPAdvancePayment(const std::string& strPaymentNo);
    bool RemoveAPAdjustments(Db::Connection& cn, const std::string& pPaymentNo);
    // The payment's cheque has been posted (PDC_Processed_Flag of the cheque's payment).
    bool Get_Processed_Status();
    // The paying side's purchase discount, card and cash purchase accounts of the branch.
    bool Get_APDefault_Accounts();
    bool Get_APPosting_Amounts(const std::string& pReceiptNo, Db::Connection& cn);
    // Posts an issued cheque unless its payment was posted before; a cash purchase when cleared.
    bool Payment_Cheuqe_Posting_Process();
    // Reverses what the posting of a vendor or customer payment's cheque wrote.
    bool Payment_Cheque_Return_Process();
    bool Update_Payment_Master(const std::string& strPaymentNo, int32_t pValue);
    // "CREDIT" in any case credits, any other word debits.
    bool Vendor_Discount_Account_Posting(const std::string& pType);
    // The advance receipt's credit on the customer advance account.
    bool Advance_Payment_Posting();
    // The advance payment's debit on the vendor advance account.
    bool Vendor_AdvPmt_Posting();

private:
    enum class Loading { Clearing, StatusChange };

    // Loading of the cheque and of its documents' state.
    bool loadCheque(Loading loading);
    std::string upperType() const;
    bool isCard() const;
    bool dishonouredCard() const;
    bool markSource(const SourceDocument& source);
    // Returned or dishonoured, in any letter case.
    bool bounced() const;
    void reversalText();
    bool reversePostings();
    bool settle(const ChequeKind& kind);
    bool unsettle(const ChequeKind& kind);
    Db::Recordset paymentRow(const std::string& paymentNo);
    Db::Recordset receiptRow(const std::string& receiptNo);
    Db::Recordset branchPreferences(const char* table);

    // Plans (ChequePostings.cpp): what each routine would post, refused before anything is posted
    // when an account it needs is not set.
    bool planReceived(ChequePlan& plan);
    bool planIssued(ChequePlan& plan);
    bool planMoneyReceived(ChequePlan& plan);
    bool planExchangeDifference(ChequePlan& plan, AllocationSide side);
    bool planMoneyPaid(ChequePlan& plan);
    bool Bank_Account_Posting(ChequePlan& plan, const std::string& pType);
    bool Discount_WriteOff_Posting(ChequePlan& plan, const std::string& pType);
    bool AR_Account_Posting(ChequePlan& plan, const std::string& pType);
    bool AP_Account_Posting(ChequePlan& plan, const std::string& pType);
    bool Receipt_Contra_Posting(ChequePlan& plan, const std::string& pType);
    bool Payment_Contra_Posting(ChequePlan& plan, const std::string& pType);
    bool controlAccount(bool receivable, std::string& account);
    bool advanceAccount(const char* column, std::string& account);
    bool cardAccount(bool receiving, std::string& account);
    void resetAmounts();
    // Sums at a rate carry more decimals than an amount has: each is kept rounded to the company's
    // amount digits, as the settlement rounded what it applied.
    void loadSums(Db::Connection& cn, const AllocationSums& sums);
    double rounded(double amount) const;
    bool removeAllocation(Db::Connection& cn, AllocationSide side, const std::string& documentNo);

    // The status change's work: the cheque's status, then its postings.
    bool changeStatus(Db::Connection& db, const std::string& status);
    // Posting of a plan's lines: as part of the status change's document while one runs.
    bool post(const ChequePlan& plan);
    bool postLine(const ChequeLine& line, AMBAccounts::DocumentPosting& document);
    std::string description(const ChequeLine& line) const;
    Text::DateTime partyLineDate() const;
    Text::DateTime settledDate(const Text::DateTime& date) const;

    bool fail(std::string message);
    bool runVerb(const std::function<bool()>& body);

    std::string errDesc_;
    AMBAccounts::DocumentPosting* statusChange_ = nullptr;  // the lines of the status change under way
    std::string mBankID;
    std::string mCompanyPrefix;
    std::string mBranchPrefix;
    std::string mSourceNo;
    std::string mSourcePrefix;
    std::string mTransactionType;
    std::string mCustomerID;
    std::string mCustomerName;
    Text::DateTime mPostingDate;
    std::string mStatus;
    double mChequeAmount = 0;
    double mPDCAmount = 0;  // the row's amounts, which mChequeAmount starts from in every plan
    std::string mChequeNo;
    bool mForeignCurrencyFlag = false;
    std::string mCurrencyCode;
    std::string mCurrencySymbol;
    double mChequeFCAmount = 0;
    double mPDCFCAmount = 0;
    std::string mPDCComments;
    double mAdjAmount = 0;
    double mAdjFCAmount = 0;
    AllocatedAtRate mAllocated;  // the allocated part: the money, and the party's side row by row
    double mDiscAmount = 0;
    double mDiscFCAmount = 0;
    double mWOffAmount = 0;
    double mWOffFCAmount = 0;
    int mAmountDigits = 2;  // the company's, read with the allocation's sums
    std::string mWriteOffAccountNo;
    std::string mDiscountAccountNo;
    bool mAdvancePaymentFlag = false;
    bool mProcessedFlag = false;
    bool mARDefaultsLoaded = false;
    Text::DateTime mPDCDate;
    Text::DateTime mPDCDueDate;
    std::string mAdvPmtAccountNo;
    std::string mBankName;
    std::string mCashPurchaseAccountNo;
    std::string mCreditCardAccountNo;
};

}  // namespace AMBBank
