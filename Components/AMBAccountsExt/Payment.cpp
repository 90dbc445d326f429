/*
 * Gives the shared money document its payment side. A policy of column and preference names, and a
 * binding to the object's own fields, go to the MoneyDocument constructor, and the overrides then
 * check the payment, write and read its extra columns and fill its cheque record.
 * Bank_Credit_Posting and Incerase_Cheque_No are verbs of their own, run through runVerb. The bank
 * posting takes a vendor's settled amounts from sums_, so those must be worked out before it is
 * called.
 */
#include "Components/AMBAccountsExt/Payment.h"

#include "Components/AMBBank/PDC.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Platform/Text/Strings.h"

namespace AMBAccountsExt {
namespace {

// The values are matched by position, and neighbours are mostly plain strings, so two swapped
// entries would still compile and send data to the wrong column or preference.
const MoneyPolicy kPaymentPolicy{
    AMBBank::AllocationSide::Payment, "Payment", "Payment_Master", "Payment_No", "Payment_Identity", "Payment_Date",
    "Payment_To", "Payment_To_Code", "Payment_To_Name", "Payment_Type", "Payment_Amount", "Payment_FC_Amount",
    "Payment_Comments", "Payment_Status", "Payment_Cheque_No", "Payment_Cheque_Date", "In Transit",
    LineKind::Vendor, "Cash_Payment_Account_No", "CreditCard_Payment_Account_No", "AdvPmt_Account_No",
    "Default_Purchase_Preferences", "Discount_Account_No",
    "Set the Default Purchase Discount Account in Purchase Preferences..", &PaymentKind, "VOB"};

}  // namespace


// The base is constructed before these members, so its constructor can only bind to them; their
// values do not exist yet. The order in the braces decides which field plays which role.
Payment::Payment()
    : MoneyDocument(kPaymentPolicy, {PaymentNo, PaymentDate, PaymentIdentity, PaymentToCode, PaymentToName, PaymentTo,
                                     PaymentType, PaymentAmount, PaymentFCAmount, PaymentComments, PaymentChequeNo,
                                     status_}) {}

// Stops at the first failure, so the order of the tests decides which message the caller sees.
bool Payment::validate() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection.");
    if (PaymentDate.isZero()) return fail("Invalid Payment Date.");
    if (CompanyPrefix.empty()) return fail("Invalid Company Prefix.");
    if (DocumentPrefix.empty()) return fail("Invalid Document Prefix.");
    if (BranchPrefix.empty()) return fail("Invalid Branch Prefix.");
    if (CurrencyCode.empty()) return fail("Invalid Currency.");
    // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
    if (!(PaymentAmount > 0)) return fail("Invalid Payment Amount.");
    if (ForeignCurrencyFlag && !(PaymentFCAmount > 0)) return fail("Invalid Foreign Currency Amount.");
    if (KindOf(PaymentTo.str()) == LineKind::Unknown) return fail("Invalid Payment To.");
    if (!KnownType(PaymentType)) return fail("Invalid Payment Type.");
    // Bank and cheque number are demanded here because the cheque record, the next cheque number
    // and the bank posting all use them. Cash passes with no further test.
    if (isCheque()) {
        if (PaymentBankAccountNo.empty() || PaymentBankAccountName.empty()) return fail("Invalid Bank.");
        if (PaymentChequeNo.empty()) return fail("Invalid Cheque No.");
    } else if (isCard()) {
        if (CreditCardNo.empty()) return fail("Invalid Credit Card No.");
        if (CreditCardCode.empty()) return fail("Invalid Credit Card.");
    }
    return true;
}

// A cheque keeps its bank and cheque and no card; a card slip the reverse; cash leaves both as stored.
void Payment::writeOwnColumns(AMBSystem::RowWriter& row) const {
    row.set("Payment_Ref_No", PaymentRefNo).set("Proj_No", ProjectNo.str());
    // An empty symbol is left out of the write, so an update keeps the stored one.
    if (!CurrencySymbol.empty()) row.set("Currency_Symbol", CurrencySymbol.str());
    if (isCheque()) {
        // The empty values clear card details left by an earlier save, when a card payment is
        // changed into a cheque.
        row.set("Payment_Bank_Account_No", PaymentBankAccountNo.str())
            .set("Payment_Bank_Account_Name", PaymentBankAccountName.str())
            .set("Payment_Cheque_No", PaymentChequeNo.str())
            .set("Payment_Cheque_Date", ChequeDate)
            .set("Payment_Cheque_Pay_To", AMBSystem::TextOrNull(PaymentChequePayTo))
            .set("CreditCard_No", Db::Value())
            .set("CreditCard_Name", Db::Value())
            .set("CreditCard_Code", Db::Value());
    } else if (isCard()) {
        for (const char* column : {"Payment_Bank_Account_No", "Payment_Bank_Account_Name", "Payment_Cheque_No",
                                   "Payment_Cheque_Date", "Payment_Cheque_Pay_To"})
            row.set(column, Db::Value());
        // The masked number is stored, not CreditCardNo as typed.
        if (!CreditCardNo.empty()) row.set("CreditCard_No", maskedCardNo());
        if (!CreditCardName.empty()) row.set("CreditCard_Name", CreditCardName.str());
        if (!CreditCardCode.empty()) row.set("CreditCard_Code", CreditCardCode.str());
    }
}

// A null or empty column leaves its property as it was. The bank and pay-to fields are read only
// for a cheque.
void Payment::loadOwnColumns(const Db::Recordset& row, bool cheque) {
    if (!row["Payment_Ref_No"].isNull()) PaymentRefNo = row["Payment_Ref_No"].toString();
    if (!cheque) return;
    const auto text = [&](const char* column, TrimmedText& property) {
        const std::string value = row[column].isNull() ? std::string() : row[column].toString();
        if (!value.empty()) property = value;
    };
    text("Payment_Bank_Account_No", PaymentBankAccountNo);
    text("Payment_Bank_Account_Name", PaymentBankAccountName);
    if (!PaymentBankAccountName.empty()) BankName = PaymentBankAccountName.str();
    text("Payment_Cheque_Pay_To", PaymentChequePayTo);
}

// A cheque is drawn on its bank account, a card slip on the branch's card account.
void Payment::fillChequeRecord(AMBBank::PDC& pdc, bool card) const {
    pdc.BankID = card ? cardAccount_ : PaymentBankAccountNo.str();
    pdc.BankName = PaymentBankAccountName.str();
    if (!PaymentChequePayTo.empty()) pdc.PDCComments = PaymentChequePayTo.str();
}

// A card slip has a record too, but uses up no cheque number, hence the test.
void Payment::chequeRecorded(Db::Connection& db) {
    if (isCheque()) AMBBank::RaiseNextChequeNo(db, PaymentBankAccountNo, BranchPrefix);
}

void Payment::partyChequeFields(AMBAccounts::PostingLine& line) const {
    line.chequeNo = PaymentChequeNo;
    line.chequeDate = PaymentDate;
    line.bankName = PaymentBankAccountName;
}

bool Payment::Incerase_Cheque_No(const std::string& pAcNo) {
    return runVerb([&](Db::Connection& db) {
        AMBBank::RaiseNextChequeNo(db, pAcNo, BranchPrefix);
        return true;
    });
}

bool Payment::Bank_Credit_Posting() {
    return runVerb([&](Db::Connection& db) {
        // A vendor payment that is no advance posts the adjusted sums; others post the full
        // amount. With PaymentAmount 500 and sums_.adjusted 480, a vendor's bank line is 480, an
        // advance's 500.
        const bool settled = KindOf(PaymentTo.str()) == LineKind::Vendor && !AdvancePaymentFlag;
        AMBAccounts::PostingLine line = lineOf(PaymentBankAccountNo, settled ? sums_.adjusted : PaymentAmount,
                                               settled ? sums_.adjustedFC : PaymentFCAmount, false,
                                               description("Payment", true));
        // A cheque reaches the bank ledger on its own date; other types keep the date lineOf gave
        // the line.
        if (isCheque()) line.date = ChequeDate;
        line.chequeNo = PaymentChequeNo;
        line.chequeDate = ChequeDate;
        line.bankName = PaymentBankAccountName;
        AMBBank::LinePlan plan{{AMBBank::LineLedger::Bank, line, {}}};
        // Discount lines join the plan before anything is posted, so a failure here leaves the
        // bank line unposted as well.
        if (settled && sums_.discount > 0 && !planDiscounts(db, plan, false)) return false;
        return postPlan(db, plan);
    });
}

}  // namespace AMBAccountsExt
