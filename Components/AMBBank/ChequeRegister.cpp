#include "Components/AMBBank/ChequeRegister.h"

#include <optional>
#include <stdexcept>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Text/CardNumber.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBBank {

// The document a cheque came from, which takes its status (a receipt or payment its flags too).
struct SourceDocument {
    const char* table;
    const char* key;
    const char* statusColumn;
    bool withFlags;
    const char* missing;
};

// What each kind of cheque settles once its party line is posted: the allocation of its receipt
// or payment (on the side its document keeps it), or its cash document in full. A bounce undoes
// exactly that.
struct ChequeKind {
    const char* type;  // upper case
    bool received;
    SourceDocument source;
    std::optional<AllocationSide> allocation;
    std::optional<CashDocument> cash;
};

namespace {

const char* const kInvalidPDC = "Invalid PDC No";
const char* const kMissingReceipt = "Error while Processing, Invalid Temporary Receipt No.";
const char* const kMissingPayment = "Error while Processing, Invalid Temporary Payment No.";
const char* const kMissingCashMemo = "Error while Processing, Invalid Temporary Cash Memo No.";
const char* const kMissingCashPurchase = "Error while Processing, Invalid Temporary Cash Purchase No.";

const SourceDocument kReceiptSource{"Receipt_Master", "Receipt_No", "Receipt_Status", true, kMissingReceipt};
const SourceDocument kPaymentSource{"Payment_Master", "Payment_No", "Payment_Status", true, kMissingPayment};

const ChequeKind kChequeKinds[] = {
    {"CUSTOMER RECEIPT", true, kReceiptSource, AllocationSide::Receipt, std::nullopt},
    {"VENDOR RECEIPT", true, kReceiptSource, AllocationSide::Receipt, std::nullopt},
    {"GENERAL RECEIPT", true, kReceiptSource, std::nullopt, std::nullopt},
    {"CASH MEMO", true, {"Cash_Memo_Master", "Cash_Memo_No", "Status", false, kMissingCashMemo}, std::nullopt,
     CashDocument::Memo},
    {"CUSTOMER PAYMENT", false, kPaymentSource, AllocationSide::Payment, std::nullopt},
    {"VENDOR PAYMENT", false, kPaymentSource, AllocationSide::Payment, std::nullopt},
    {"GENERAL PAYMENT", false, kPaymentSource, std::nullopt, std::nullopt},
    {"CASH PURCHASE", false, {"Cash_Purchase_Master", "Cash_Pur_Inv_No", "Status", false, kMissingCashPurchase},
     std::nullopt, CashDocument::Purchase},
};

// None for a type the register does not know.
const ChequeKind* kindOf(const std::string& type) {
    for (const ChequeKind& kind : kChequeKinds)
        if (type == kind.type) return &kind;
    return nullptr;
}

bool isPaymentType(const std::string& type) {
    return type == "VENDOR PAYMENT" || type == "CUSTOMER PAYMENT" || type == "GENERAL PAYMENT";
}
bool isReceiptType(const std::string& type) {
    return type == "CUSTOMER RECEIPT" || type == "VENDOR RECEIPT" || type == "GENERAL RECEIPT";
}

std::string textOrEmpty(const Db::Value& value) { return value.isNull() ? std::string() : value.toString(); }

}  // namespace

bool ChequeRegister::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool ChequeRegister::runVerb(const std::function<bool()>& body) {
    return AMBSystem::RunVerb(errDesc_, body);
}

std::string ChequeRegister::upperType() const { return Text::UCase(mTransactionType); }
bool ChequeRegister::isCard() const { return !Text::Trim(CreditCardNo.str()).empty(); }
// A dishonoured card payment is posted and reversed as a dishonoured cheque, through the bank.
bool ChequeRegister::dishonouredCard() const { return isCard() && Text::UCase(mStatus) == "DIS HONOURED"; }

// Loads the cheque. The clearing keeps what it held where the row is empty (bank, bank name,
// cheque number, deposit date); the status change replaces everything. A column that must hold a
// value and holds Null fails, naming the cheque and the column.
bool ChequeRegister::loadCheque(Loading loading) {
    Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
    const Db::Recordset row = db.query("SELECT * FROM PDC_Master WHERE PDCNo = ?", {PDCNo});
    if (row.empty()) return fail(kInvalidPDC);
    const auto required = [&](const char* column) -> const Db::Value& {
        const Db::Value& value = row[column];
        if (value.isNull()) throw std::runtime_error("PDC No " + PDCNo + " has no " + column + ".");
        return value;
    };
    const bool clearing = loading == Loading::Clearing;

    if (!clearing) mBankID = required("BankID").toString();
    else if (!textOrEmpty(row["BankID"]).empty()) mBankID = row["BankID"].toString();
    mCompanyPrefix = required("Company_Prefix").toString();
    if (!clearing || mChequeNo.empty()) mChequeNo = textOrEmpty(row["ChequeNo"]);
    mBranchPrefix = required("Branch_Prefix").toString();
    mSourceNo = required("Source_No").toString();
    mSourcePrefix = required("Source_Prefix").toString();
    mTransactionType = required("TransactionType").toString();
    mCustomerID = required("CustomerID").toString();
    mCustomerName = required("CustomerName").toString();
    const std::string type = upperType();
    // A received cheque's status moves once it is at the bank.
    if (!clearing && (isReceiptType(type) || type == "CASH MEMO")) required("Deposit_Date");
    mPostingDate = Day.datePart();
    mPDCDate = required("PDCDate").toDateTime();
    mPDCDueDate = required("PDCDueDate").toDateTime();
    if (!clearing || !textOrEmpty(row["BankName"]).empty()) mBankName = textOrEmpty(row["BankName"]);
    mStatus = required("Status").toString();
    mPDCAmount = mChequeAmount = required("ChequeAmount").toDouble();
    mPDCFCAmount = mChequeFCAmount = required("Cheque_FCAmount").toDouble();
    mForeignCurrencyFlag = required("Foreign_Currency_Flag").toBool();
    mCurrencyCode = required("Currency_Code").toString();
    mCurrencySymbol = Text::Trim(required("Currency_Symbol").toString());
    if (!row["PDC_Comments"].isNull()) mPDCComments = row["PDC_Comments"].toString();
    CreditCardName = textOrEmpty(row["CreditCard_Name"]);
    // Rows stored before numbers were masked may still hold the whole number; no text made from it does.
    CreditCardNo = Text::MaskedCardNumber(textOrEmpty(row["CreditCard_No"]));
    return true;
}

bool ChequeRegister::markSource(const SourceDocument& source) {
    const std::string status = Text::UCase(mStatus);
    const int cleared = status == "CLEARED" ? 1 : 0;
    const int nsf = bounced() ? 1 : 0;
    const std::string set = std::string(source.statusColumn) + " = ?, Last_Update = ?" +
                            (source.withFlags ? ", Cheque_Cleared_Flag = ?, Cheque_NSF_Flag = ?" : "");
    const Db::Params params = source.withFlags ? Db::Params{mStatus, LastUpdate, cleared, nsf, mSourceNo}
                                               : Db::Params{mStatus, LastUpdate, mSourceNo};
    const int64_t changed = AdoConnectionObject->execute(
        "UPDATE " + std::string(source.table) + " SET " + set + " WHERE " + source.key + " = ?", params);
    return changed > 0 || fail(source.missing);
}

bool ChequeRegister::Cheque_Deposit_Ledger_Posting() {
    return runVerb([&] {
        if (!loadCheque(Loading::Clearing)) return false;
        const std::string type = upperType();
        const ChequeKind* kind = kindOf(type);
        ChequePlan plan;
        if (kind != nullptr && kind->cash) {
            mAdvancePaymentFlag = false;
            // The document takes the cheque's status; a cleared one is settled in full.
            if (!markSource(kind->source)) return false;
            if (mStatus != "Cleared") return true;
            if (!(kind->received ? Get_ARDefault_Accounts() : Get_APDefault_Accounts())) return false;
        } else if (type == "CUSTOMER RECEIPT") {
            mAdvancePaymentFlag = CheckARAdvancePayment(mSourceNo);
            // The status change that follows sets the flags by the status.
            if (AdoConnectionObject->execute("UPDATE Receipt_Master SET Receipt_Status = ?, Cheque_Cleared_Flag = 0,"
                                             " Cheque_NSF_Flag = 0, Last_Update = ? WHERE Receipt_No = ?",
                                             {mStatus, LastUpdate, mSourceNo}) == 0)
                return fail(kMissingReceipt);
            if (!Get_ARDefault_Accounts()) return false;
            if (!mAdvancePaymentFlag && !Get_ARPosting_Amounts(mSourceNo, *AdoConnectionObject)) return false;
        } else if (kind == nullptr || !kind->received) {
            return true;  // issued cheques are posted by the status change
        }
        return planReceived(plan) && post(plan) && settle(*kind);
    });
}

bool ChequeRegister::ChangeStatus(const std::string& status) {
    return runVerb([&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const auto settledAs = [](const char* final) {
            return AMBSystem::ProcessedKind::Condition{
                "COALESCE(Status, '') <> '" + std::string(final) + "'",
                "PDC Number {number} is already " + std::string(final) + ": its status cannot change."};
        };
        const AMBSystem::ProcessedKind kind{
            .master = "PDC_Master",
            .numberColumn = "PDCNo",
            .open = {settledAs("Cleared"), settledAs("Dis Honoured"), settledAs("Returned")},
            .firstDay = "COALESCE(Deposit_Date, PDCDate)",
            .ledgerNumber = "Source_No",
            .missingText = kInvalidPDC,
            .balanced = &AMBAccounts::SettleDocumentBalance};
        AMBSystem::ProcessedWork work{.number = PDCNo, .day = Day.datePart(), .shown = Shown};
        // The clearing and the reversal of a bounced cheque are one document's lines.
        return AMBSystem::WorkOnProcessedDocument(db, kind, work, errDesc_, [&] {
            return AMBAccounts::PostDocumentSharing(&db, errDesc_, statusChange_, [&] { return changeStatus(db, status); });
        });
    });
}

bool ChequeRegister::changeStatus(Db::Connection& db, const std::string& status) {
    PDC pdc;
    pdc.AdoConnectionObject = &db;
    pdc.PDCNo = PDCNo;
    pdc.Status = status;
    pdc.Cleared = "Yes";
    pdc.LastUpdate = LastUpdate;
    if (!pdc.Update_Status() || (status == "Cleared" && !pdc.Update_Cleared())) return fail(pdc.ErrDesc());
    // The bank's answer on a cheque received is posted first; an issued one posts with its status.
    const ChequeKind* kind = kindOf(Text::UCase(textOrEmpty(
        db.scalar("SELECT TransactionType FROM PDC_Master WHERE PDCNo = ?", {PDCNo}))));
    const bool received = kind != nullptr && kind->received;
    return (!received || Cheque_Deposit_Ledger_Posting()) && Cheque_Process();
}

bool ChequeRegister::Cheque_Process() {
    return runVerb([&] {
        if (!loadCheque(Loading::StatusChange)) return false;
        const ChequeKind* kind = kindOf(upperType());
        if (kind == nullptr) return true;
        if (!markSource(kind->source)) return false;
        if (!kind->received && !Payment_Cheuqe_Posting_Process()) return false;
        reversalText();
        return !bounced() || (reversePostings() && unsettle(*kind));
    });
}

bool ChequeRegister::bounced() const {
    const std::string status = Text::UCase(mStatus);
    return status == "RETURNED" || status == "DIS HONOURED";
}

// Once its party line is posted a cheque settles what its document was allocated to, or its cash
// document in full. The open-item lists count it settled from that line's day: in the open year
// when the document's own year has closed since.
bool ChequeRegister::settle(const ChequeKind& kind) {
    Db::Connection& cn = *AdoConnectionObject;
    if (kind.cash) {
        SettleCashDocument(cn, *kind.cash, mSourceNo, mPDCAmount, mPDCFCAmount, settledDate(partyLineDate()));
        return true;
    }
    if (!kind.allocation || mAdvancePaymentFlag) return true;
    // An allocation applied before (by an older flow) is not applied twice.
    if (AllocationApplied(cn, *kind.allocation, mSourceNo)) return true;
    const Settlement settlement{*kind.allocation, mSourceNo, AMBAccounts::CompanyAmountDigits(cn, mCompanyPrefix),
                                LastUpdate};
    return ApplyAllocation(cn, settlement, settledDate(partyLineDate()), errDesc_);
}

// What settle() did, undone by the settlement's exact reverse: the allocation's documents get back
// what it took and its rows go; a cash document is owed again by what no receipt or payment settled of it.
bool ChequeRegister::unsettle(const ChequeKind& kind) {
    Db::Connection& cn = *AdoConnectionObject;
    if (kind.cash) {
        ReopenCashDocument(cn, *kind.cash, mSourceNo, AMBAccounts::CompanyAmountDigits(cn, mCompanyPrefix));
        return true;
    }
    return !kind.allocation || removeAllocation(cn, *kind.allocation, mSourceNo);
}

// The lines of a returned or dishonoured cheque reversed line by line, with what its posting
// read (advance test, accounts, allocation sums) read again. Cash memos and cash purchases post
// nothing to reverse.
bool ChequeRegister::reversePostings() {
    const std::string type = upperType();
    if (type == "CUSTOMER PAYMENT" || type == "VENDOR PAYMENT") return Payment_Cheque_Return_Process();
    ChequePlan plan;
    resetAmounts();
    if (type == "GENERAL PAYMENT")
        return Get_APDefault_Accounts() && planIssued(plan) && post(Swapped(plan)) && Update_Payment_Master(mSourceNo, 0);
    if (!isReceiptType(type)) return true;
    if (type == "CUSTOMER RECEIPT") {
        mAdvancePaymentFlag = CheckARAdvancePayment(mSourceNo);
        if (!Get_ARDefault_Accounts()) return false;
        if (!mAdvancePaymentFlag && !Get_ARPosting_Amounts(mSourceNo, *AdoConnectionObject)) return false;
    }
    return planReceived(plan) && post(Swapped(plan));
}

// The comment of a bounced cheque's lines; "Payment" and "Receipt" follow the status.
void ChequeRegister::reversalText() {
    const std::string status = Text::UCase(mStatus);
    const std::string identity = AMBAccounts::Mid(mSourceNo, 8, std::string::npos);
    const bool card = !CreditCardNo.empty();
    if (status == "RETURNED")
        mPDCComments = card ? "Returned CreditCard No." + CreditCardNo.str() + " : Payment No. " + identity
                            : "Returned Cheque No." + mChequeNo + " : Payment No. " + identity;
    else if (status == "DIS HONOURED")
        mPDCComments = card ? "Dis Honoured CreditCard No." + CreditCardNo.str() + " : Receipt No. " + identity
                            : "Dis Honoured Cheque No." + mChequeNo + " : Receipt No. " + identity;
}

bool ChequeRegister::Payment_Cheuqe_Posting_Process() {
    const std::string type = upperType();
    if (isPaymentType(type)) mProcessedFlag = Get_Processed_Status();
    if (mProcessedFlag) return true;
    if (!Get_APDefault_Accounts()) return false;
    mAdvancePaymentFlag = CheckAPAdvancePayment(mSourceNo);
    if (type == "CASH PURCHASE" && mStatus != "Cleared") return true;
    resetAmounts();
    if (type != "CASH PURCHASE" && type != "GENERAL PAYMENT" && !mAdvancePaymentFlag &&
        !Get_APPosting_Amounts(mSourceNo, *AdoConnectionObject))
        return false;
    ChequePlan plan;
    if (!planIssued(plan) || !post(plan)) return false;
    const ChequeKind* kind = kindOf(type);
    if (kind != nullptr && !settle(*kind)) return false;
    return type == "CASH PURCHASE" || Update_Payment_Master(mSourceNo, 1);
}

// The return reads the advance flag and the allocation itself: it may come in a later
// transaction than the posting it reverses.
bool ChequeRegister::Payment_Cheque_Return_Process() {
    if (!Get_APDefault_Accounts()) return false;
    const std::string type = upperType();
    if (type == "GENERAL PAYMENT") return true;
    mAdvancePaymentFlag = CheckAPAdvancePayment(mSourceNo);
    resetAmounts();
    if (!mAdvancePaymentFlag && !Get_APPosting_Amounts(mSourceNo, *AdoConnectionObject)) return false;
    ChequePlan plan;
    if (!planIssued(plan) || !post(Swapped(plan))) return false;
    return Update_Payment_Master(mSourceNo, 0);
}

Db::Recordset ChequeRegister::receiptRow(const std::string& receiptNo) {
    return AMBSystem::CallerConnection(AdoConnectionObject)
        .query("SELECT Advance_Payment_Flag FROM Receipt_Master WHERE Receipt_No = ?", {receiptNo});
}

Db::Recordset ChequeRegister::paymentRow(const std::string& paymentNo) {
    // Read for update: a second user's posting waits here and then sees the first one's flag.
    return AMBSystem::CallerConnection(AdoConnectionObject)
        .queryForUpdate("SELECT Advance_Payment_Flag, PDC_Processed_Flag FROM Payment_Master"
                        " WHERE Payment_No = ?",
                        {paymentNo});
}

bool ChequeRegister::CheckARAdvancePayment(const std::string& strReceiptNo) {
    const Db::Recordset row = receiptRow(strReceiptNo);
    return !row.empty() && row["Advance_Payment_Flag"].toBool();
}

bool ChequeRegister::CheckAPAdvancePayment(const std::string& strPaymentNo) {
    const Db::Recordset row = paymentRow(strPaymentNo);
    return !row.empty() && row["Advance_Payment_Flag"].toBool();
}

bool ChequeRegister::Get_Processed_Status() {
    const Db::Recordset row = paymentRow(mSourceNo);
    return !row.empty() && row["PDC_Processed_Flag"].toBool();
}

bool ChequeRegister::Update_Payment_Master(const std::string& strPaymentNo, int32_t pValue) {
    AMBSystem::CallerConnection(AdoConnectionObject)
        .execute("UPDATE Payment_Master SET PDC_Processed_Flag = ? WHERE Payment_No = ?", {pValue, strPaymentNo});
    return true;
}

bool ChequeRegister::Get_ARPosting_Amounts(const std::string& pReceiptNo, Db::Connection& cn) {
    const StoredAllocation stored = ReadStoredAllocation(cn, AllocationSide::Receipt, pReceiptNo);
    const AllocationSums sums = SumsOf(stored);
    loadSums(cn, sums);
    mAllocated = AllocatedAtHome(stored, sums, mAmountDigits);
    return true;
}

bool ChequeRegister::Get_APPosting_Amounts(const std::string& pReceiptNo, Db::Connection& cn) {
    const StoredAllocation stored = ReadStoredAllocation(cn, AllocationSide::Payment, pReceiptNo);
    const AllocationSums sums = SumsOf(stored);
    loadSums(cn, sums);
    mAllocated = AllocatedAtHome(stored, sums, mAmountDigits);
    return true;
}

double ChequeRegister::rounded(double amount) const { return SettledPart(amount, mAmountDigits); }

void ChequeRegister::loadSums(Db::Connection& cn, const AllocationSums& sums) {
    mAmountDigits = AMBAccounts::CompanyAmountDigits(cn, mCompanyPrefix);
    mAdjAmount = rounded(sums.adjusted);
    mAdjFCAmount = rounded(sums.adjustedFC);
    mDiscAmount = rounded(sums.discount);
    mDiscFCAmount = rounded(sums.discountFC);
    mWOffAmount = rounded(sums.writeOff);
    mWOffFCAmount = rounded(sums.writeOffFC);
}

bool ChequeRegister::RemoveARAdjustments(Db::Connection& cn, const std::string& pReceiptNo) {
    return removeAllocation(cn, AllocationSide::Receipt, pReceiptNo);
}

bool ChequeRegister::RemoveAPAdjustments(Db::Connection& cn, const std::string& pPaymentNo) {
    return removeAllocation(cn, AllocationSide::Payment, pPaymentNo);
}

bool ChequeRegister::removeAllocation(Db::Connection& cn, AllocationSide side, const std::string& documentNo) {
    const Settlement settlement{side, documentNo, AMBAccounts::CompanyAmountDigits(cn, mCompanyPrefix), LastUpdate};
    return RemoveAllocation(cn, settlement, errDesc_);
}

Db::Recordset ChequeRegister::branchPreferences(const char* table) {
    return AMBSystem::BranchPreferences(AMBSystem::CallerConnection(AdoConnectionObject), table, mCompanyPrefix,
                                        mBranchPrefix);
}

namespace {
const char* const kSetAccountPreferences = "Set the Default Account Preferences";
void takeWhenSet(const Db::Recordset& row, const char* column, std::string& field) {
    const std::string value = textOrEmpty(row[column]);
    if (!value.empty()) field = value;
}
}  // namespace

bool ChequeRegister::Get_ARDefault_Accounts() {
    const Db::Recordset accounts = branchPreferences("Default_Account_Preferences");
    if (accounts.empty()) return fail(kSetAccountPreferences);
    mARDefaultsLoaded = true;
    takeWhenSet(accounts, "WriteOff_Account_No", mWriteOffAccountNo);
    const Db::Recordset sales = branchPreferences("Default_Sales_Preferences");
    if (sales.empty()) return fail("Set the Default Sales Discount Account in Sales Preferences..");
    takeWhenSet(sales, "Sales_Disc_Account_No", mDiscountAccountNo);
    mCreditCardAccountNo = textOrEmpty(accounts["CreditCard_Receipt_Account_No"]);
    mCashPurchaseAccountNo = textOrEmpty(accounts["Cash_Purchase_Account_No"]);
    return true;
}

bool ChequeRegister::Get_APDefault_Accounts() {
    const Db::Recordset purchase = branchPreferences("Default_Purchase_Preferences");
    if (purchase.empty()) return fail("Set the Default Purchase Discount Account in Purchase Preferences..");
    takeWhenSet(purchase, "Discount_Account_No", mDiscountAccountNo);
    const Db::Recordset accounts = branchPreferences("Default_Account_Preferences");
    if (accounts.empty()) return fail(kSetAccountPreferences);
    mCreditCardAccountNo = textOrEmpty(accounts["CreditCard_Payment_Account_No"]);
    mCashPurchaseAccountNo = textOrEmpty(accounts["Cash_Purchase_Account_No"]);
    return true;
}

}  // namespace AMBBank
