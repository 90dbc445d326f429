/*
 * Turns posting lines into general-ledger objects and runs the posting of a document as one unit.
 * A caller's function first fills a DocumentPosting, and only when it succeeds does the posting
 * store what it collected on the caller's connection. A line outside a document goes straight to
 * the ledger instead, its insert followed by the move of its account's balance.
 */
#include "Components/AMBAccounts/LedgerPosting.h"

#include "Components/AMBSystem/VerbBoundary.h"

namespace AMBAccounts {

GeneralLedger LedgerLineOf(const PostingLine& line, Db::Connection* connection) {
    GeneralLedger gl;
    gl.AdoConnectionObject = connection;
    gl.AccountNo = line.accountNo;
    gl.GLDate = line.date;
    gl.DocumentNo = line.documentNo;
    gl.DocumentPrefix = line.documentPrefix;
    gl.GLDescription = line.description;
    gl.CurrencyCode = line.currencyCode;
    gl.CurrencySymbol = line.currencySymbol;
    gl.GLDebitAmount = line.debit;
    gl.FCGLDebitAmount = line.fcDebit;
    gl.GLCreditAmount = line.credit;
    gl.FCGLCreditAmount = line.fcCredit;
    gl.ForeignCurrencyFlag = line.foreignCurrency;
    gl.GLComments = line.comments;
    gl.LastUpdate = line.lastUpdate;
    gl.ChequeNo = line.chequeNo;
    gl.ChequeDate = line.chequeDate;
    gl.BankName = line.bankName;
    gl.ClosedDays = line.closedDays;
    gl.Document = line.document;
    return gl;
}

// The line keeps a bare pointer to this posting, so the posting must outlive every use of the
// line.
void DocumentPosting::share(PostingLine& line) { line.document = this; }

bool PostDocument(Db::Connection* connection, std::string& errDesc,
                  const std::function<bool(DocumentPosting&)>& post) {
    DocumentPosting document;
    return PostDocument(connection, errDesc, document, post);
}

bool PostDocument(Db::Connection* connection, std::string& errDesc, DocumentPosting& document,
                  const std::function<bool(DocumentPosting&)>& post) {
    // The connection is resolved inside the verb, so a failure there takes the same path as one in
    // post. A false from post skips store.
    return AMBSystem::RunVerb(errDesc, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(connection);
        return post(document) && document.store(db, errDesc);
    });
}

bool PostDocumentSharing(Db::Connection* connection, std::string& errDesc, DocumentPosting*& shared,
                         const std::function<bool()>& post) {
    // The posting is a local of PostDocument, so a pointer left behind would dangle. The
    // destructor clears it on a return and on an exception alike, before store runs.
    struct Sharing {
        DocumentPosting*& shared;
        ~Sharing() { shared = nullptr; }
    };
    return PostDocument(connection, errDesc, [&](DocumentPosting& document) {
        shared = &document;
        const Sharing sharing{shared};
        return post();
    });
}

bool PostLedgerLine(const PostingLine& line, Db::Connection* connection, std::string& errDesc) {
    GeneralLedger gl = LedgerLineOf(line, connection);
    // The balance moves only once the line is stored: a debit of 100 with a credit of 30 then
    // moves it by 70.
    if (gl.GLInsert() && gl.COAPosting(gl.AccountNo, line.balanceMove())) return true;
    errDesc = gl.ErrDesc();
    return false;
}

bool HasLedgerLines(Db::Connection& db, const std::string& documentNo, const std::string& documentPrefix) {
    return !db.query("SELECT 1 FROM General_Ledger WHERE Document_No = ? AND Document_Prefix = ?",
                     {documentNo, documentPrefix})
                .empty();
}

}  // namespace AMBAccounts
