/*
 * Turns the customer properties of one object into calls on the same sub-ledger and general-ledger
 * code that serves vendors, with Kind() supplying the customer tables and the opposite sign rule.
 * The insert, update and posting verbs pass Validation, then work from the SubLedgerLine that
 * line() builds on the caller's connection. AR_Get_Transaction goes the other way: it opens its
 * own connection and load() fills the properties from the row. Messages from failed checks are
 * kept in errDesc_ until something replaces them.
 */
#include "Components/AMBAccounts/AccountsReceivable.h"

#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {
namespace {

// Opening balances move the balance by any non-zero amount, negative ones included; every other
// line only by a positive one. The prefix is compared exactly.
PartyMovement receivableMovement(std::string_view prefix, double debit, double credit, double fcDebit,
                                 double fcCredit) {
    const bool opening = prefix == "COB";
    // The debit is tried first and, once it counts, the credit is ignored. With prefix "COB" a
    // debit of -40 gives -40 and a credit of -40 gives +40; with another prefix both give no
    // movement. The foreign amount goes with the side chosen, whatever its own value.
    if (opening ? debit != 0 : debit > 0) return {debit, fcDebit};
    if (opening ? credit != 0 : credit > 0) return {-credit, -fcCredit};
    return {};
}

}  // namespace

// The static lives until the program ends, so a SubLedger can refer to it freely. Its function
// pointer brings in the opening-balance rule, which the vendor kind does not have.
const SubLedgerKind& AccountsReceivable::Kind() {
    static const SubLedgerKind kind{"Accounts_Receivable_Ledger", "ARL_ID", "ARL",
                                    "Customer_Master", "Customer_Code", "Customer_Balance",
                                    "Customer_FC_Balance", &receivableMovement};
    return kind;
}

bool AccountsReceivable::fail(const std::string& message) {
    errDesc_ = message;
    return false;
}

bool AccountsReceivable::Validation() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        AMBSystem::SMStatus gate;
        if (!gate.Status()) return fail(gate.ErrDesc());
        AMBSystem::CallerConnection(AdoConnectionObject);
        if (AccountNo.empty()) return fail("Invalid Accounts Receivable Ledger Account No");
        if (DocumentNo.empty()) return fail("Invalid Accounts Receivable Ledger Document No");
        if (DocumentPrefix.empty()) return fail("Invalid Accounts Receivable Ledger Document Prefix ");
        if (CurrencyCode.empty()) return fail("Invalid Foreign Currency ID ");
        if (CurrencySymbol.empty()) return fail("Invalid Currency Symbol  ");
        // The amounts are not tested here, so a line with both at zero passes and
        // receivableMovement gives it no movement.
        return true;
    });
}

// The order must match the fields of SubLedgerLine, since values of the same type in the wrong
// places would raise no error. CustomerCode takes the place that VendorCode has on the vendor
// side.
SubLedgerLine AccountsReceivable::line() const {
    return {ARLDate,      AccountNo,           ARLDescription, ARLDebitAmount, ARLCreditAmount,
            FCARLDebitAmount, FCARLCreditAmount, ARLComments,  DocumentNo,     DocumentPrefix,
            ForeignCurrencyFlag, CurrencyCode,  CurrencySymbol, CustomerCode,  LastUpdate,
            ChequeNo,     ChequeDate,          BankName};
}

bool AccountsReceivable::AR_Insert_Transaction() {
    if (!Validation()) return false;
    // A prefix set by the caller wins. Otherwise characters 3 and 4 of the document number give
    // the branch and the first two the company, so "AB01555" gives "01" and "AB".
    if (BranchPrefix.empty()) BranchPrefix = Mid(DocumentNo, 3, 2);
    if (CompanyPrefix.empty()) CompanyPrefix = Mid(DocumentNo, 1, 2);
    return AMBSystem::RunVerb(errDesc_, [&] {
        SubLedger ledger(Kind(), *AdoConnectionObject);
        const SubLedgerLine values = line();
        // The row and the amounts that move the balance come from the same values, so they agree.
        // AsGiven is also what the update passes, and the two should change together.
        ledger.insert(ledger.columns(values, OptionalTexts::AsGiven), values);
        return true;
    });
}

bool AccountsReceivable::AR_GLPosting() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        // The stored line is only checked for, not read back: a property changed since the insert
        // goes into the general ledger as changed.
        return DocumentHasLine(Kind(), DocumentNo, AdoConnectionObject, {}, errDesc_) && copyToLedger();
    });
}

bool AccountsReceivable::AR_Insert_And_Post() {
    // The copy is tried only after a successful insert. If it fails, the inserted line is left for
    // the caller to roll back.
    return AR_Insert_Transaction() && AMBSystem::RunVerb(errDesc_, [&] { return copyToLedger(); });
}

bool AccountsReceivable::copyToLedger() {
    GeneralLedger gl = LedgerCopy(line(), AdoConnectionObject, ADOConnectionString);
    gl.Document = Document;
    // gl is local to this call, so its message has to be taken over here to reach the caller
    // through ErrDesc.
    return gl.GLInsert() || fail(gl.ErrDesc());
}

bool AccountsReceivable::ARL_Delete() {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection Object");
    if (Text::TrimView(DocumentNo).empty()) return fail("Invalid Document No");
    return AMBSystem::RunVerb(errDesc_, [&] {
        SubLedger(Kind(), *AdoConnectionObject).deleteDocument(DocumentNo, LastUpdate);
        return true;
    });
}

bool AccountsReceivable::AR_Update_Transaction() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Looked up on the caller's connection, so a line inserted earlier in the same open
        // transaction can be updated.
        if (!DocumentHasLine(Kind(), DocumentNo, AdoConnectionObject, {}, errDesc_)) return false;
        SubLedger ledger(Kind(), *AdoConnectionObject);
        const SubLedgerLine values = line();
        if (!ledger.updateFirst(ledger.columns(values, OptionalTexts::AsGiven), values))
            return fail("Invalid Accounts Receivable Ledger Id");
        return true;
    });
}

void AccountsReceivable::load(const Db::Recordset& row) {
    ARLDate = row["ARL_Date"].toDateTime();
    AccountNo = row["Account_No"].toString();
    ARLDescription = row["ARL_Description"].toString();
    ARLDebitAmount = row["ARL_Debit_Amount"].toDouble();
    ARLCreditAmount = row["ARL_Credit_Amount"].toDouble();
    FCARLDebitAmount = row["FC_ARL_Debit_Amount"].toDouble();
    FCARLCreditAmount = row["FC_ARL_Credit_Amount"].toDouble();
    ARLComments = row["ARL_Comments"].toString();
    DocumentNo = row["Document_No"].toString();
    DocumentPrefix = row["Document_Prefix"].toString();
    ForeignCurrencyFlag = row["Foreign_Currency_Flag"].toBool();
    CurrencyCode = row["Currency_Code"].toString();
    CurrencySymbol = row["Currency_Symbol"].toString();
    CustomerCode = row["Customer_Code"].toString();
    LastUpdate = row["Last_Update"].toDateTime();
    ChequeNo = row["Cheque_No"].toString();
    // A Null leaves the earlier ChequeDate in place, while the texts around it are overwritten
    // even when blank.
    if (!row["Cheque_Date"].isNull()) ChequeDate = row["Cheque_Date"].toDateTime();
    BankName = row["Bank_Name"].toString();
}

bool AccountsReceivable::AR_Get_Transaction() {
    if (DocumentNo.empty()) return fail("Invalid Accounts Receivable Ledger Document No");
    if (ADOConnectionString.empty()) return fail("Connection string is empty ");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // The lookup and load() both finish inside this block, while the connection is still open.
        // AdoConnectionObject is not used and may be null.
        auto own = Db::Connection::open(ADOConnectionString);
        Db::Recordset row = SubLedger(Kind(), *own).firstLine(DocumentNo, SubLedger::Purpose::Read);
        if (row.empty()) return fail("Account Not Found");
        load(row);
        return true;
    });
}

}  // namespace AMBAccounts
