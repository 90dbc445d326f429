/*
 * Gives the shared money document its receipt side and adds the re-processing of a dishonoured
 * receipt. The policy and field bindings go to the MoneyDocument constructor, and the overrides
 * check, store and load what is particular to a receipt. Re_Process opens the verb, reprocess
 * applies the guard on the stored row, and settleAgain reloads the receipt, puts the new payment
 * type on it and settles it. These steps share ReceiptType, AdvancePaymentFlag, sums_ and status_,
 * so their order matters.
 */
#include "Components/AMBAccountsExt/Receipt.h"

#include "Components/AMBBank/PDC.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBAccountsExt {
namespace {

// Matched by position, like the payment policy. The foreign amount's column is spelt
// Receipt_FCAmount here, against Payment_FC_Amount there, so the names cannot be derived by
// swapping the prefix.
const MoneyPolicy kReceiptPolicy{
    AMBBank::AllocationSide::Receipt, "Receipt", "Receipt_Master", "Receipt_No", "Receipt_Identity", "Receipt_Date",
    "Receipt_To", "Receipt_To_Code", "Receipt_To_Name", "Receipt_Type", "Receipt_Amount", "Receipt_FCAmount",
    "Receipt_Comments", "Receipt_Status", "Receipt_Cheque_No", "Receipt_Cheque_Date", "Outstanding",
    LineKind::Customer, "Cash_Receipt_Account_No", "CreditCard_Receipt_Account_No", "AdvRec_Account_No",
    "Default_Sales_Preferences", "Sales_Disc_Account_No",
    "Set the Default Sales Discount Account in Sales Preferences..", &ReceiptKind, "COB"};

// An unset date is stored as null, not as a zero date.
Db::Value dateOrNull(const Text::DateTime& date) { return date.isZero() ? Db::Value() : Db::Value(date); }

}  // namespace


// AdvRecAccountNo is a second name for the base's advanceAccount_, which already exists when the
// reference is bound. Writing through either changes both, and the reference member rules out
// default copy assignment.
Receipt::Receipt()
    : MoneyDocument(kReceiptPolicy, {ReceiptNo, ReceiptDate, ReceiptIdentity, ReceiptToCode, ReceiptToName, ReceiptTo,
                                     ReceiptType, ReceiptAmount, ReceiptFCAmount, ReceiptComments, ReceiptChequeNo,
                                     status_}),
      AdvRecAccountNo(advanceAccount_) {}

// The first failure ends the check. The party's code and name are required for each kind of
// receipt, while cheque and card details are not tested here.
bool Receipt::validate() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (ReceiptDate.isZero()) return fail("Invalid Receipt Date.");
    if (CompanyPrefix.empty()) return fail("Invalid Company Prefix.");
    if (DocumentPrefix.empty()) return fail("Invalid Document Prefix.");
    if (BranchPrefix.empty()) return fail("Invalid Branch Prefix.");
    if (KindOf(ReceiptTo.str()) == LineKind::Unknown) return fail("Invalid Receipt To.");
    if (ReceiptToCode.empty()) return fail("Invalid Receipt To ID.");
    if (ReceiptToName.empty()) return fail("Invalid Receipt To Name.");
    if (!KnownType(ReceiptType)) return fail("Invalid Receipt Type.");
    if (CurrencyCode.empty()) return fail("Invalid Currency Code.");
    if (!(ReceiptAmount > 0)) return fail("Invalid Receipt Amount.");
    // Zero is accepted whatever the currency flag says; only a negative amount, such as -0.01, is
    // refused.
    if (ReceiptFCAmount < 0) return fail("Invalid Receipt Foreign Currency Amount.");
    return true;
}

void Receipt::writeOwnColumns(AMBSystem::RowWriter& row) const {
    // Cheque and card columns are written on each save whatever the receipt type, so emptying a
    // property also clears its stored text. The salesperson's name is kept only together with an
    // employee code.
    row.set("Currency_Symbol", CurrencySymbol.str())
        .set("Employee_Code", AMBSystem::TextOrNull(EmployeeCode))
        .set("Salesperson_Name", EmployeeCode.empty() ? Db::Value() : AMBSystem::TextOrNull(SalesPersonName))
        .set("Receipt_Cheque_No", AMBSystem::TextOrNull(ReceiptChequeNo))
        .set("Receipt_Cheque_Bank", AMBSystem::TextOrNull(ReceiptChequeBank))
        .set("Receipt_Cheque_Date", dateOrNull(ChequeDate))
        .set("Receipt_Cheque_Ref", AMBSystem::TextOrNull(ReceiptChequeRef))
        .set("CreditCard_No", maskedCardNo())
        .set("CreditCard_Name", AMBSystem::TextOrNull(CreditCardName))
        .set("CreditCard_Code", AMBSystem::TextOrNull(CreditCardCode));
    // An empty project is left out of the write, so an update does not clear the stored one.
    if (!ProjectNo.empty()) row.set("Proj_No", ProjectNo.str());
}

// The employee fields are read for each receipt, the cheque's bank and reference only for a
// cheque. Null or empty columns leave the properties unchanged.
void Receipt::loadOwnColumns(const Db::Recordset& row, bool cheque) {
    const auto text = [&](const char* column, TrimmedText& property) {
        const std::string value = row[column].isNull() ? std::string() : row[column].toString();
        if (!value.empty()) property = value;
    };
    text("Employee_Code", EmployeeCode);
    text("Salesperson_Name", SalesPersonName);
    if (!cheque) return;
    text("Receipt_Cheque_Bank", ReceiptChequeBank);
    text("Receipt_Cheque_Ref", ReceiptChequeRef);
}

// A received cheque or card slip has no bank until it is deposited.
void Receipt::fillChequeRecord(AMBBank::PDC& pdc, bool card) const {
    pdc.BankID = card ? std::string() : ReceiptBankAccountNo.str();
    pdc.BankName = ReceiptChequeBank.str();
    // The cheque reference travels in the record's comments; an empty one leaves them untouched.
    if (!ReceiptChequeRef.empty()) pdc.PDCComments = ReceiptChequeRef.str();
}

bool Receipt::Re_Process(const std::string& pRType, bool pAdvPmt, const std::string& pChequeBank,
                         const std::string& pChequeNo, const std::string& pChequeRef,
                         const Text::DateTime& pChequeDate) {
    return runVerb([&](Db::Connection& db) {
        return reprocess(db, pRType, pAdvPmt, pChequeBank, pChequeNo, pChequeRef, pChequeDate);
    });
}

bool Receipt::reprocess(Db::Connection& db, const std::string& type, bool advance, const std::string& chequeBank,
                        const std::string& chequeNo, const std::string& chequeRef, const Text::DateTime& chequeDate) {
    // The condition is tested on the stored row, not on this object's fields. A null
    // Processed_Flag counts as 0 and is refused, while case and outer spaces in the status do not
    // matter.
    return onProcessed(db,
                       {{"COALESCE(Processed_Flag, 0) <> 0 AND UPPER(TRIM(COALESCE(Receipt_Status, ''))) = "
                         "'DIS HONOURED'",
                         "Only a processed, Dis Honoured Receipt can be Re Processed."}},
                       [&] { return settleAgain(db, type, advance, chequeBank, chequeNo, chequeRef, chequeDate); });
}

// The money came again on the day of the re-process, which posts and settles on it.
bool Receipt::settleAgain(Db::Connection& db, const std::string& type, bool advance, const std::string& chequeBank,
                          const std::string& chequeNo, const std::string& chequeRef, const Text::DateTime& chequeDate) {
    if (!KnownType(type)) return fail("Invalid Receipt Type.");
    // The load overwrites the properties from the stored row, so the new type and advance flag
    // must be assigned after it; assigned earlier, they would be lost.
    if (!Get_Receipt()) return false;
    ReceiptType = type;
    AdvancePaymentFlag = advance;
    holdParty(db);
    // Stored before the amounts are worked out and checked below, so that those steps meet the new
    // allocation. An advance has none to store.
    if (!advance) storeAllocation(db);
    const bool cheque = isCheque();
    // The allocation rewritten for the new money must cover it, whatever pays it now.
    sums_ = {};
    // For an advance, or a party that is no customer, sums_ stays at the zeros just set.
    if (KindOf(ReceiptTo.str()) == LineKind::Customer && !advance) {
        Get_Posting_Amounts(ReceiptNo, db);
        if (!allocationCovers(db)) return false;
    }
    // A cheque goes back to waiting for the register; cash and card are finished at once.
    status_ = cheque ? "Outstanding" : "Processed";
    AMBSystem::RowWriter write;
    write.set("Receipt_Type", ReceiptType.str())
        .set("Advance_Payment_Flag", advance ? 1 : 0)
        .set("Receipt_Status", status_)
        .set("Last_Update", LastUpdate);
    if (cheque) {
        // A blank argument leaves the stored column as it is, so the caller passes only the cheque
        // details that change.
        if (!Text::Trim(chequeNo).empty()) write.set("Receipt_Cheque_No", Text::Trim(chequeNo));
        if (!Text::Trim(chequeBank).empty()) write.set("Receipt_Cheque_Bank", Text::Trim(chequeBank));
        if (!chequeDate.isZero()) write.set("Receipt_Cheque_Date", chequeDate);
        if (!Text::Trim(chequeRef).empty()) write.set("Receipt_Cheque_Ref", Text::Trim(chequeRef));
    }
    write.update(db, "Receipt_Master", "Receipt_No", ReceiptNo.str());
    if (cheque) {
        AMBBank::PDC pdc;
        pdc.BankName = chequeBank;
        pdc.ChequeNo = chequeNo;
        pdc.PDCDueDate = chequeDate;
        if (!Text::Trim(chequeRef).empty()) pdc.PDCComments = chequeRef;
        // The cheque is recorded only if settle succeeds.
        return settle(db, true, postedOn_) && recordCheque(db, pdc);
    }
    // The default accounts are read first because the posting needs them; each step runs only if
    // the one before it succeeded.
    return Get_Default_Accounts() && settle(db, false, postedOn_) && postAtOnce(db);
}

}  // namespace AMBAccountsExt
