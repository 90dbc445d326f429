// The lines of a cheque: which routine puts which line on which account and side, and how each
// line is stored (ledger object, description, dates and cheque fields).

#include <cmath>

#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Components/AMBBank/ChequeRegister.h"
#include "Components/AMBBank/PlanPoster.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBBank {
namespace {

bool isDebitWord(const std::string& pType) { return Text::UCase(pType) == "DEBIT"; }
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
std::string from(const std::string& text, size_t position) { return AMBAccounts::Mid(text, position, std::string::npos); }

}  // namespace

void ChequeRegister::resetAmounts() {
    mChequeAmount = mPDCAmount;
    mChequeFCAmount = mPDCFCAmount;
}

// The lines of a received cheque's clearing. A customer receipt settled against documents credits
// the customer with allocated + discount + write-off and debits the money side with the allocated
// part; discount and write-off go to their own accounts.
bool ChequeRegister::planReceived(ChequePlan& plan) {
    const std::string type = upperType();
    if (type == "CASH MEMO") return AR_Account_Posting(plan, "Credit") && Bank_Account_Posting(plan, "Debit");
    if (type == "CASH PURCHASE") return AP_Account_Posting(plan, "Debit") && Bank_Account_Posting(plan, "Credit");
    if (type == "GENERAL RECEIPT") return Receipt_Contra_Posting(plan, "Credit") && Bank_Account_Posting(plan, "Debit");
    if (type == "VENDOR RECEIPT") return AP_Account_Posting(plan, "Credit") && planMoneyReceived(plan);
    if (type != "CUSTOMER RECEIPT") return true;
    if (mAdvancePaymentFlag) {
        std::string account;
        if (!advanceAccount("AdvRec_Account_No", account)) return false;
        AdvRecAccountNo = account;
        plan.push_back({ChequeLineKind::AdvanceReceivable, false, account, mChequeAmount, mChequeFCAmount});
        return planMoneyReceived(plan);
    }
    // The customer is credited with its rows' parts; the money with what came.
    mChequeAmount = rounded(mAllocated.party + mDiscAmount + mWOffAmount);
    mChequeFCAmount = rounded(mAdjFCAmount + mDiscFCAmount + mWOffFCAmount);
    if (!AR_Account_Posting(plan, "Credit")) return false;
    mChequeAmount = mAdjAmount;
    mChequeFCAmount = mAdjFCAmount;
    return planMoneyReceived(plan) && planExchangeDifference(plan, AllocationSide::Receipt);
}

// The cent between the party's parts and the money, on the branch's exchange variance account.
bool ChequeRegister::planExchangeDifference(ChequePlan& plan, AllocationSide side) {
    if (mAllocated.exchange == 0) return true;
    std::string account;
    if (!ExchangeVarianceAccount(AMBSystem::CallerConnection(AdoConnectionObject), mCompanyPrefix, mBranchPrefix,
                                 account, errDesc_))
        return false;
    plan.push_back({ChequeLineKind::ExchangeDifference, mAllocated.exchangeDebits(side), account,
                    std::fabs(mAllocated.exchange), 0});
    return true;
}

// A cleared card payment goes to the card account; a cheque, and a dishonoured card payment, to
// the bank.
bool ChequeRegister::planMoneyReceived(ChequePlan& plan) {
    if (isCard() && !dishonouredCard()) return Receipt_Contra_Posting(plan, "Debit");
    return Bank_Account_Posting(plan, "Debit");
}

bool ChequeRegister::planMoneyPaid(ChequePlan& plan) {
    if (isCard()) return Receipt_Contra_Posting(plan, "CREDIT");
    return Bank_Account_Posting(plan, "Credit");
}

// The lines of an issued cheque's posting. A payment settled against documents debits the party
// with allocated + discount and credits the money side with the allocated part and the purchase
// discount account with the discount.
bool ChequeRegister::planIssued(ChequePlan& plan) {
    const std::string type = upperType();
    if (type == "CASH PURCHASE") return AP_Account_Posting(plan, "Debit") && Payment_Contra_Posting(plan, "CREDIT");
    if (type == "GENERAL PAYMENT") return Receipt_Contra_Posting(plan, "Debit") && planMoneyPaid(plan);
    const bool vendor = type == "VENDOR PAYMENT";
    if (!vendor && type != "CUSTOMER PAYMENT") return true;
    if (mAdvancePaymentFlag) {
        if (vendor) {
            std::string account;
            if (!advanceAccount("AdvPmt_Account_No", account)) return false;
            mAdvPmtAccountNo = account;
            plan.push_back({ChequeLineKind::AdvancePayable, true, account, mChequeAmount, mChequeFCAmount});
        } else if (!AR_Account_Posting(plan, "Debit")) {
            return false;
        }
        return planMoneyPaid(plan);
    }
    mChequeAmount = rounded(mDiscAmount + mAllocated.party);
    mChequeFCAmount = rounded(mDiscFCAmount + mAdjFCAmount);
    if (!(vendor ? AP_Account_Posting(plan, "Debit") : AR_Account_Posting(plan, "Debit"))) return false;
    mChequeAmount = mAdjAmount;
    mChequeFCAmount = mAdjFCAmount;
    return planMoneyPaid(plan) && planExchangeDifference(plan, AllocationSide::Payment);
}

bool ChequeRegister::Bank_Account_Posting(ChequePlan& plan, const std::string& pType) {
    plan.push_back({ChequeLineKind::Bank, isDebitWord(pType), mBankID, mChequeAmount, mChequeFCAmount});
    return Discount_WriteOff_Posting(plan, pType);
}

// The discount and write-off lines that follow a money line: a customer receipt's discount and
// write-off, a payment's discount; none for an advance.
bool ChequeRegister::Discount_WriteOff_Posting(ChequePlan& plan, const std::string& pType) {
    if (mAdvancePaymentFlag) return true;
    const std::string type = upperType();
    if (type == "CUSTOMER RECEIPT") {
        if (mDiscAmount > 0) {
            if (mDiscountAccountNo.empty()) return fail("Invalid Discount Account set the Account Preferences..");
            plan.push_back({ChequeLineKind::Discount, pType == "Debit", mDiscountAccountNo, mDiscAmount, mDiscFCAmount});
        }
        if (mWOffAmount > 0) {
            if (mWriteOffAccountNo.empty()) return fail("Invalid Write Off Account Set the Account Preferences..");
            plan.push_back({ChequeLineKind::WriteOff, pType == "Debit", mWriteOffAccountNo, mWOffAmount, mWOffFCAmount});
        }
        return true;
    }
    // A customer payment's discount is posted as a vendor payment's, so that its lines balance.
    if ((type == "VENDOR PAYMENT" || type == "CUSTOMER PAYMENT") && mDiscAmount > 0) {
        if (mDiscountAccountNo.empty()) return fail("Invalid Discount Account set the Account Preferences..");
        plan.push_back({ChequeLineKind::PaymentDiscount, Text::UCase(pType) != "CREDIT", mDiscountAccountNo,
                        mDiscAmount, mDiscFCAmount});
    }
    return true;
}

bool ChequeRegister::AR_Account_Posting(ChequePlan& plan, const std::string& pType) {
    std::string account;
    if (!controlAccount(true, account)) return false;
    plan.push_back({ChequeLineKind::Receivable, isDebitWord(pType), account, mChequeAmount, mChequeFCAmount});
    return true;
}

bool ChequeRegister::AP_Account_Posting(ChequePlan& plan, const std::string& pType) {
    std::string account;
    if (!controlAccount(false, account)) return false;
    plan.push_back({ChequeLineKind::Payable, isDebitWord(pType), account, mChequeAmount, mChequeFCAmount});
    return true;
}

bool ChequeRegister::controlAccount(bool receivable, std::string& account) {
    return BranchControlAccount(AMBSystem::CallerConnection(AdoConnectionObject), mCompanyPrefix, mBranchPrefix,
                                receivable, account, errDesc_);
}

// The advance account of the cheque's own branch; an empty one in the row leaves what the object
// held.
bool ChequeRegister::advanceAccount(const char* column, std::string& account) {
    const Db::Recordset row = branchPreferences("Default_Account_Preferences");
    account = std::string(column) == "AdvRec_Account_No" ? AdvRecAccountNo : mAdvPmtAccountNo;
    if (!row.empty() && !row[column].isNull()) account = row[column].toString();
    if (Text::Trim(account).empty()) return fail("Set the Advanced Payment Account in Default Account Preferences.");
    return true;
}

bool ChequeRegister::cardAccount(bool receiving, std::string& account) {
    if (receiving ? !Get_ARDefault_Accounts() : !Get_APDefault_Accounts()) return false;
    if (mCreditCardAccountNo.empty())
        return fail(receiving ? "Set the Credit Card Receipt Account in Default Account Preferences."
                              : "Set the Credit Card Payment Account in Default Account Preferences.");
    account = mCreditCardAccountNo;
    return true;
}

// The other side of a general receipt or payment (the party's own account), or the money side of
// a card payment (the card account).
bool ChequeRegister::Receipt_Contra_Posting(ChequePlan& plan, const std::string& pType) {
    const std::string type = upperType();
    const bool card = !CreditCardNo.empty();
    const bool debit = isDebitWord(pType);
    const bool moneySide = card && ((!debit && Text::UCase(pType) == "CREDIT" && endsWith(type, "PAYMENT")) ||
                                    (debit && endsWith(type, "RECEIPT")));
    std::string account = mCustomerID;
    if (moneySide && !cardAccount(!endsWith(type, "PAYMENT"), account)) return false;
    plan.push_back({ChequeLineKind::Contra, debit, account, mChequeAmount, mChequeFCAmount});
    if (card && (Text::UCase(pType) == "CREDIT" || (debit && mStatus == "Cleared")))
        return Discount_WriteOff_Posting(plan, pType);
    return true;
}

// The credit side of a cash purchase: the card account, the cheque's bank, or the cash purchase
// account when the cheque names no bank.
bool ChequeRegister::Payment_Contra_Posting(ChequePlan& plan, const std::string& pType) {
    const std::string type = upperType();
    const bool card = !CreditCardNo.empty();
    const bool credit = Text::UCase(pType) == "CREDIT";
    const bool moneySide =
        card && ((credit && (endsWith(type, "CASH PURCHASE") || endsWith(type, "PAYMENT"))) ||
                 (isDebitWord(pType) && endsWith(type, "RECEIPT")));
    std::string account;
    if (moneySide) {
        if (mCreditCardAccountNo.empty()) return fail("Set the Credit Card Payment Account in Default Account Preferences.");
        account = mCreditCardAccountNo;
    } else if (!mBankName.empty()) {
        account = mBankID;
    } else {
        if (mCashPurchaseAccountNo.empty()) return fail("Set the Cash Purchase Account in Default Account Preferences.");
        account = mCashPurchaseAccountNo;
    }
    plan.push_back({ChequeLineKind::Contra, isDebitWord(pType), account, mChequeAmount, mChequeFCAmount});
    if (card && credit) return Discount_WriteOff_Posting(plan, pType);
    return true;
}

bool ChequeRegister::Discount_Account_Posting(const std::string& pType) {
    return runVerb([&] {
        return post({{ChequeLineKind::Discount, pType == "Debit", mDiscountAccountNo, mDiscAmount, mDiscFCAmount}});
    });
}

bool ChequeRegister::WriteOff_Account_Posting(const std::string& pType) {
    return runVerb([&] {
        return post({{ChequeLineKind::WriteOff, pType == "Debit", mWriteOffAccountNo, mWOffAmount, mWOffFCAmount}});
    });
}

bool ChequeRegister::Vendor_Discount_Account_Posting(const std::string& pType) {
    return runVerb([&] {
        return post({{ChequeLineKind::PaymentDiscount, Text::UCase(pType) != "CREDIT", mDiscountAccountNo, mDiscAmount,
                      mDiscFCAmount}});
    });
}

bool ChequeRegister::Advance_Payment_Posting() {
    return runVerb([&] {
        std::string account;
        if (!advanceAccount("AdvRec_Account_No", account)) return false;
        AdvRecAccountNo = account;
        return post({{ChequeLineKind::AdvanceReceivable, false, account, mChequeAmount, mChequeFCAmount}});
    });
}

bool ChequeRegister::Vendor_AdvPmt_Posting() {
    return runVerb([&] {
        std::string account;
        if (!advanceAccount("AdvPmt_Account_No", account)) return false;
        mAdvPmtAccountNo = account;
        return post({{ChequeLineKind::AdvancePayable, true, account, mChequeAmount, mChequeFCAmount}});
    });
}

bool ChequeRegister::post(const ChequePlan& plan) {
    const auto postLines = [&](AMBAccounts::DocumentPosting& document) {
        for (const ChequeLine& line : plan)
            if (!postLine(line, document)) return false;
        return true;
    };
    return statusChange_ ? postLines(*statusChange_) : AMBAccounts::PostDocument(AdoConnectionObject, errDesc_, postLines);
}

std::string ChequeRegister::description(const ChequeLine& line) const {
    const std::string type = upperType();
    const std::string code = from(mCustomerID, 3);
    const std::string account = from(mCustomerID, 7);
    // A general receipt or payment names its account; any other the party's code.
    const std::string named = type == "GENERAL RECEIPT" || type == "GENERAL PAYMENT" ? account : code;
    const std::string chequeForm = " : Cheque No - " + mChequeNo;
    const std::string cardForm = " : Credit Card No - " + CreditCardNo.str();
    const std::string partyInstrument = mChequeNo.empty() ? cardForm : chequeForm;
    switch (line.kind) {
    case ChequeLineKind::Bank:
        return mTransactionType + " : " + named + " - " + mCustomerName + (isCard() ? cardForm : chequeForm);
    case ChequeLineKind::Receivable:
        if (line.debit && mStatus == "Dis Honoured")
            return (mChequeNo.empty() ? "Dis Honoured Credit Card No." + CreditCardNo.str()
                                      : "Dis Honoured Cheque No." + mChequeNo) +
                   " : Receipt No. " + from(mSourceNo, 8);
        return "Accounts Receivable A/c. - " + mTransactionType + " : " + code + " - " + mCustomerName + partyInstrument;
    case ChequeLineKind::Payable:
        return mTransactionType + " : " + code + " - " + mCustomerName + partyInstrument;
    case ChequeLineKind::AdvanceReceivable:
        return "Receipt : Advance Payment- " + code + " - " + mCustomerName + chequeForm;
    case ChequeLineKind::AdvancePayable:
        return " Advance Payment- " + code + " - " + mCustomerName + chequeForm;
    case ChequeLineKind::Contra:
        return mTransactionType + " : " + named + " - " + mCustomerName + (CreditCardNo.empty() ? chequeForm : cardForm);
    case ChequeLineKind::Discount:
        return "Receipt Discount : Receipt To - " + code + " - " + mCustomerName;
    case ChequeLineKind::WriteOff:
        return "Receipt Write Off: " + code + " - " + mCustomerName;
    case ChequeLineKind::PaymentDiscount:
        return "Payment Discount : Payment To - " + mCustomerID + " : " + code + " - " + mCustomerName;
    case ChequeLineKind::ExchangeDifference:
        return std::string("Exchange Difference : ") + (endsWith(upperType(), "PAYMENT") ? "Payment" : "Receipt") +
               " To - " + code + " - " + mCustomerName;
    }
    return {};
}

// Party lines of a cheque take the posting date, those of a card payment the cheque's date.
Text::DateTime ChequeRegister::partyLineDate() const { return mChequeNo.empty() ? mPDCDate : mPostingDate; }

// A card payment begun in a year closed since is settled in the open year, on the day given.
Text::DateTime ChequeRegister::settledDate(const Text::DateTime& date) const {
    return AMBSystem::OpenSettlementDate(*AdoConnectionObject, mCompanyPrefix, mBranchPrefix, date, Day.datePart());
}

// The line as the poster stores it: party lines on their sub-ledger dated by the party rule with
// the cheque's or card's fields, the bank line with the cheque's, other lines on the ledger.
bool ChequeRegister::postLine(const ChequeLine& line, AMBAccounts::DocumentPosting& document) {
    PlannedLine planned{LineLedger::General, {}, mCustomerID};
    AMBAccounts::PostingLine& posting = planned.posting;
    posting.date = settledDate(mPostingDate);
    posting.accountNo = line.account;
    posting.documentNo = mSourceNo;
    posting.documentPrefix = mSourcePrefix;
    posting.description = description(line);
    posting.comments = mPDCComments;
    posting.currencyCode = mCurrencyCode;
    posting.currencySymbol = mCurrencySymbol;
    posting.foreignCurrency = mForeignCurrencyFlag;
    (line.debit ? posting.debit : posting.credit) = line.amount;
    (line.debit ? posting.fcDebit : posting.fcCredit) = line.fcAmount;
    posting.lastUpdate = LastUpdate;
    posting.chequeDate = mPDCDueDate;
    const bool advance = line.kind == ChequeLineKind::AdvanceReceivable || line.kind == ChequeLineKind::AdvancePayable;
    const bool receivable = line.kind == ChequeLineKind::Receivable || line.kind == ChequeLineKind::AdvanceReceivable;
    switch (line.kind) {
    case ChequeLineKind::Bank:
        planned.ledger = LineLedger::Bank;
        posting.chequeNo = mChequeNo;
        posting.bankName = mBankName;
        break;
    case ChequeLineKind::Contra:
        planned.ledger = LineLedger::Money;
        break;
    case ChequeLineKind::Receivable:
    case ChequeLineKind::Payable:
    case ChequeLineKind::AdvanceReceivable:
    case ChequeLineKind::AdvancePayable:
        planned.ledger = receivable ? LineLedger::Receivable : LineLedger::Payable;
        if (!advance) posting.date = settledDate(partyLineDate());
        posting.chequeNo = advance || !mChequeNo.empty() ? mChequeNo : CreditCardNo.str();
        posting.bankName = advance || !mBankName.empty() ? mBankName : CreditCardName.str();
        // The receivable side leaves out a comment of blanks, the payable side only an empty one.
        if (receivable ? Text::Trim(mPDCComments).empty() : mPDCComments.empty()) posting.comments.clear();
        break;
    default:
        posting.chequeDate = Text::DateTime();
        break;
    }
    document.share(posting);
    return PostPlannedLine(planned, AdoConnectionObject, errDesc_);
}

}  // namespace AMBBank
