/*
 * Turns the vendor properties of one object into calls on the shared sub-ledger and general-ledger
 * code. The insert, update and posting verbs pass Validation first; line() then gathers the
 * properties into a SubLedgerLine, and Kind() supplies the table names and the sign rule.
 * copyToLedger hands the same values to GeneralLedger. The properties stay set between calls, so a
 * verb works on whatever the caller or an earlier load left there.
 */
#include "Components/AMBAccounts/AccountsPayable.h"

#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {
namespace {

// Credits raise what is owed to the vendor, debits lower it; only positive amounts move it.
PartyMovement payableMovement(std::string_view, double debit, double credit, double fcDebit, double fcCredit) {
    // The debit is looked at first, so a line with both amounts positive moves by its debit alone:
    // debit 30 and credit 100 give -30. The foreign amount follows the side chosen and is not
    // tested itself.
    if (debit > 0) return {-debit, -fcDebit};
    if (credit > 0) return {credit, fcCredit};
    return {};
}

bool blank(const std::string& text) { return Text::TrimView(text).empty(); }

}  // namespace

// Built at the first call and shared by all objects, so the returned reference stays valid. The
// function pointer is how the common sub-ledger code learns the sign of a vendor line.
const SubLedgerKind& AccountsPayable::Kind() {
    static const SubLedgerKind kind{"Accounts_Payable_Ledger", "APL_ID", "APL",
                                    "Vendor_Master", "Vendor_Code", "Vendor_Balance",
                                    "Vendor_FC_Balance", &payableMovement};
    return kind;
}

bool AccountsPayable::fail(const std::string& message) {
    errDesc_ = message;
    return false;
}

bool AccountsPayable::Validation() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        AMBSystem::SMStatus gate;
        if (!gate.Status()) return fail(gate.ErrDesc());
        if (AccountNo.empty()) return fail("Invalid Accounts Payable Ledger Account No");
        AMBSystem::CallerConnection(AdoConnectionObject);
        if (DocumentNo.empty()) return fail("Invalid Accounts Payable Ledger Document No");
        if (DocumentPrefix.empty()) return fail("Invalid Accounts Payable Ledger Document Prefix ");
        // Only a line with both amounts zero is refused; a negative amount passes, though
        // payableMovement gives it no movement.
        if (APLCreditAmount == 0 && APLDebitAmount == 0) return fail("Invalid Credit or Debit Amount");
        if (CurrencyCode.empty()) return fail("Invalid Currency Code");
        if (CurrencySymbol.empty()) return fail("Invalid Currency Symbol");
        return true;
    });
}

// Filled by position, debit before credit, while the class declares credit first. The four amounts
// share a type, so swapping two would still compile and put them on the wrong side.
SubLedgerLine AccountsPayable::line() const {
    return {APLDate,      AccountNo,           APLDescription, APLDebitAmount, APLCreditAmount,
            FCAPLDebitAmount, FCAPLCreditAmount, APLComments,  DocumentNo,     DocumentPrefix,
            ForeignCurrencyFlag, CurrencyCode,  CurrencySymbol, VendorCode,    LastUpdate,
            ChequeNo,     ChequeDate,          BankName};
}

bool AccountsPayable::AP_Insert_Transaction() {
    if (!Validation()) return false;
    // Derived only while empty, after Validation has made sure of a document number. "AB01555"
    // gives company "AB" and branch "01"; both then stay set for later inserts by this object.
    if (CompanyPrefix.empty()) CompanyPrefix = Mid(DocumentNo, 1, 2);
    if (BranchPrefix.empty()) BranchPrefix = Mid(DocumentNo, 3, 2);
    return AMBSystem::RunVerb(errDesc_, [&] {
        SubLedger ledger(Kind(), *AdoConnectionObject);
        const SubLedgerLine values = line();
        AMBSystem::RowWriter row = ledger.columns(values, OptionalTexts::WhenNotBlank);
        // The reference is added here because SubLedgerLine does not carry it;
        // AP_Update_Transaction builds its row from line() alone and so leaves both columns out.
        row.setWhenNotBlank("Ref_No", RefNo).set("Ref_Date", RefDate.isZero() ? Db::Value() : Db::Value(RefDate));
        ledger.insert(row, values);
        return true;
    });
}

std::string AccountsPayable::LedgerDescription() const {
    // A blank RefNo drops RefDate too. Description "Freight" with RefNo "V7" and no date gives
    // "Freight- Ref.No:V7- Ref_Date:".
    if (blank(RefNo)) return APLDescription;
    const std::string date = RefDate.isZero() ? std::string() : Text::Format(RefDate, "dd/mm/yyyy");
    return APLDescription + "- Ref.No:" + RefNo + "- Ref_Date:" + date;
}

bool AccountsPayable::AP_GLPosting() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        // The lookup only proves that the document has a line; what is copied is the properties
        // held now. It runs on the caller's connection, so a line inserted earlier in the same
        // transaction counts.
        return DocumentHasLine(Kind(), DocumentNo, AdoConnectionObject, {}, errDesc_) && copyToLedger();
    });
}

bool AccountsPayable::AP_Insert_And_Post() {
    // When the copy fails, the line just inserted is still in the caller's transaction, and only
    // the caller can roll it back.
    return AP_Insert_Transaction() && AMBSystem::RunVerb(errDesc_, [&] { return copyToLedger(); });
}

bool AccountsPayable::copyToLedger() {
    SubLedgerLine copied = line();
    // Changed on the copy alone; the sub-ledger line keeps the plain APLDescription.
    copied.description = LedgerDescription();
    GeneralLedger gl = LedgerCopy(copied, AdoConnectionObject, ADOConnectionString);
    gl.Document = Document;
    return gl.GLInsert() || fail(gl.ErrDesc());
}

bool AccountsPayable::APL_Delete() {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection Object");
    if (blank(DocumentNo)) return fail("Invalid Document No");
    return AMBSystem::RunVerb(errDesc_, [&] {
        SubLedger(Kind(), *AdoConnectionObject).deleteDocument(DocumentNo, LastUpdate);
        return true;
    });
}

bool AccountsPayable::AP_Update_Transaction() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Looked up on a connection of its own, as callers expect: committed lines only.
        if (!DocumentHasLine(Kind(), DocumentNo, nullptr, ADOConnectionString, errDesc_)) return false;
        SubLedger ledger(Kind(), *AdoConnectionObject);
        const SubLedgerLine values = line();
        // Tested again although the lookup succeeded, because that ran on another connection and
        // this one may find no line.
        if (!ledger.updateFirst(ledger.columns(values, OptionalTexts::WhenNotBlank), values))
            return fail("Invalid Account Payable Ledger ID");
        return true;
    });
}

void AccountsPayable::load(const Db::Recordset& row) {
    // A blank column leaves the property as it was, so an object used for a second document can
    // still hold the first one's comments, cheque number or bank.
    auto loadText = [&](std::string& property, const char* column) {
        if (!blank(row[column].toString())) property = row[column].toString();
    };
    APLDate = row["APL_Date"].toDateTime();
    AccountNo = row["Account_No"].toString();
    APLDescription = row["APL_Description"].toString();
    APLDebitAmount = row["APL_Debit_Amount"].toDouble();
    APLCreditAmount = row["APL_Credit_Amount"].toDouble();
    FCAPLDebitAmount = row["FC_APL_Debit_Amount"].toDouble();
    FCAPLCreditAmount = row["FC_APL_Credit_Amount"].toDouble();
    DocumentNo = row["Document_No"].toString();
    DocumentPrefix = row["Document_Prefix"].toString();
    ForeignCurrencyFlag = row["Foreign_Currency_Flag"].toBool();
    CurrencyCode = row["Currency_Code"].toString();
    CurrencySymbol = row["Currency_Symbol"].toString();
    VendorCode = row["Vendor_Code"].toString();
    LastUpdate = row["Last_Update"].toDateTime();
    loadText(APLComments, "APL_Comments");
    loadText(ChequeNo, "Cheque_No");
    loadText(BankName, "Bank_Name");
    if (!row["Cheque_Date"].isNull()) ChequeDate = row["Cheque_Date"].toDateTime();
}

bool AccountsPayable::AP_Get_Transaction() {
    if (DocumentNo.empty()) return fail("Invalid Accounts Payable Ledger Document No");
    if (ADOConnectionString.empty()) return fail("Invalid Connection string");
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto own = Db::Connection::open(ADOConnectionString);
        Db::Recordset row = SubLedger(Kind(), *own).firstLine(DocumentNo, SubLedger::Purpose::Read);
        if (row.empty()) return fail("Invalid Accounts Payable Ledger ID");
        load(row);
        return true;
    });
}

}  // namespace AMBAccounts
