/*
 * Stores one bank line in Bank_Ledger and can write the same line to the general ledger. A posting
 * routine's line comes in through Of, BL_Insert stores it, and BL_GLPosting turns the properties
 * back into a PostingLine through Line and hands that to GeneralLedger. BL_Insert has to come
 * first, because BL_GLPosting refuses a document without a bank line. Both use the caller's
 * connection, and neither begins or commits a transaction here.
 */
#include "Components/AMBBank/BankLedger.h"

#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"

namespace AMBBank {

bool BankLedger::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool BankLedger::Validation() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    // Both writing verbs validate first, so a null connection is refused before BL_Insert
    // dereferences it.
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection.");
    if (BLDate.isZero()) return fail("Invalid Bank Ledger Date.");
    if (Accountno.empty()) return fail("Invalid Account Number.");
    if (DocumentNo.empty()) return fail("Invalid Document Number.");
    if (DocumentPrefix.empty()) return fail("Invalid Document Prefix.");
    return true;
}

bool BankLedger::BL_Insert() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        const Db::Recordset bank = db.query("SELECT Account_Name FROM Bank_List WHERE Account_No = ?", {Accountno});
        // The bank's name replaces the property itself, not just the stored column, so the caller
        // sees it afterwards. Without a Bank_List row, or with a Null name, the caller's own text
        // is stored.
        if (!bank.empty() && !bank["Account_Name"].isNull()) AccountName = bank["Account_Name"].toString();

        AMBSystem::RowWriter row;
        row.set("BL_Date", BLDate)
            .set("Account_No", Accountno)
            .set("Account_Name", AccountName)
            .set("BL_Description", BLDescription)
            .set("BL_Credit_Amount", BLCreditAmount)
            .set("BL_Debit_Amount", BLDebitAmount)
            .set("BL_FC_Credit_Amount", BLFCCreditAmount)
            .set("BL_FC_Debit_Amount", BLFCDebitAmount)
            .set("Document_No", DocumentNo)
            .set("Document_Prefix", DocumentPrefix)
            .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
            .set("Currency_Code", CurrencyCode)
            .set("Currency_Symbol", CurrencySymbol)
            .set("BL_Comments", BLComments)
            .set("BL_Cheque_No", BLChequeNo)
            .set("Last_Update", LastUpdate)
            .set("BL_Cheque_Date", BLChequeDate.isZero() ? Db::Value() : Db::Value(BLChequeDate))
            .set("BL_Bank_Name", BLBankName);
        row.insert(db, "Bank_Ledger");
        return true;
    });
}

bool BankLedger::BL_GLPosting() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        AMBSystem::General lookup;
        lookup.AdoConnectionObject = AdoConnectionObject;
        // The lookup goes by document number alone, so a bank line of the document for any account
        // is enough. False has two meanings: with a text in ErrDesc the lookup itself failed,
        // without one there is no such line.
        if (!lookup.ExistDocument("Bank_Ledger", "Document_No", DocumentNo)) {
            if (!lookup.ErrDesc().empty()) return fail(lookup.ErrDesc());
            return fail("Document " + DocumentNo + " has no Bank Ledger line to post to the General Ledger.");
        }
        // The ledger line is built from the properties as they stand now, not from the stored row,
        // so they must not change between BL_Insert and this call if the two ledgers are to agree.
        AMBAccounts::GeneralLedger gl = AMBAccounts::LedgerLineOf(Line(), AdoConnectionObject);
        gl.ADOConnectionString = ConnectionString;
        if (!gl.GLInsert()) return fail(gl.ErrDesc());
        return true;
    });
}

// Line and Of mirror each other field by field: a field added to one has to be added to the other,
// or it is lost on the way through.
AMBAccounts::PostingLine BankLedger::Line() const {
    AMBAccounts::PostingLine line;
    line.date = BLDate;
    line.accountNo = Accountno;
    line.documentNo = DocumentNo;
    line.documentPrefix = DocumentPrefix;
    line.description = BLDescription;
    line.comments = BLComments;
    line.currencyCode = CurrencyCode;
    line.currencySymbol = CurrencySymbol;
    line.foreignCurrency = ForeignCurrencyFlag;
    line.debit = BLDebitAmount;
    line.credit = BLCreditAmount;
    line.fcDebit = BLFCDebitAmount;
    line.fcCredit = BLFCCreditAmount;
    line.lastUpdate = LastUpdate;
    line.chequeNo = BLChequeNo;
    line.chequeDate = BLChequeDate;
    line.bankName = BLBankName;
    line.document = Document;
    return line;
}

// AccountName and ConnectionString stay empty in the result; BL_Insert can still fill the name
// from Bank_List. The connection and the document are borrowed pointers and must outlive the use
// of the line.
BankLedger BankLedger::Of(const AMBAccounts::PostingLine& line, Db::Connection* connection) {
    BankLedger bl;
    bl.AdoConnectionObject = connection;
    bl.Document = line.document;
    bl.BLDate = line.date;
    bl.Accountno = line.accountNo;
    bl.DocumentNo = line.documentNo;
    bl.DocumentPrefix = line.documentPrefix;
    bl.BLDescription = line.description;
    bl.BLComments = line.comments;
    bl.CurrencyCode = line.currencyCode;
    bl.CurrencySymbol = line.currencySymbol;
    bl.ForeignCurrencyFlag = line.foreignCurrency;
    bl.BLDebitAmount = line.debit;
    bl.BLCreditAmount = line.credit;
    bl.BLFCDebitAmount = line.fcDebit;
    bl.BLFCCreditAmount = line.fcCredit;
    bl.LastUpdate = line.lastUpdate;
    bl.BLChequeNo = line.chequeNo;
    bl.BLChequeDate = line.chequeDate;
    bl.BLBankName = line.bankName;
    return bl;
}

}  // namespace AMBBank
