#pragma once
// One posting on one account, in neutral names, and its plain-account form: a general-ledger
// line stored, then its amount (debit less credit) rolled up the account tree. Posting routines
// that may meet a bank account go through the bank library's money-side rule, which uses this
// form for every other account.

#include <functional>
#include <string>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

struct PostingLine {
    Text::DateTime date;
    std::string accountNo;
    std::string documentNo;
    std::string documentPrefix;
    std::string description;
    std::string comments;
    std::string currencyCode;
    std::string currencySymbol;
    bool foreignCurrency = false;
    double debit = 0;  // home currency
    double credit = 0;
    double fcDebit = 0;  // document currency
    double fcCredit = 0;
    Text::DateTime lastUpdate;
    std::string chequeNo;
    Text::DateTime chequeDate;  // the zero date: none
    std::string bankName;
    AMBSystem::ClosedLedgerDays* closedDays = nullptr;  // shared by lines outside a document
    DocumentPosting* document = nullptr;  // the document the line is part of (GeneralLedger::Document)

    // What the line adds to its account's balance.
    double balanceMove() const { return debit - credit; }
};

// Runs post with a DocumentPosting of its own, then stores its lines and moves; false with errDesc
// when post fails or the writer refuses a line, nothing undone (the caller rolls back).
bool PostDocument(Db::Connection* connection, std::string& errDesc,
                  const std::function<bool(DocumentPosting&)>& post);
// The same on a posting the caller made, one that read its accounts ahead.
bool PostDocument(Db::Connection* connection, std::string& errDesc, DocumentPosting& document,
                  const std::function<bool(DocumentPosting&)>& post);

// PostDocument for an object whose own verbs post the lines: `shared` points at the posting while
// post runs and at none after, whatever ends it.
bool PostDocumentSharing(Db::Connection* connection, std::string& errDesc, DocumentPosting*& shared,
                         const std::function<bool()>& post);

// A general-ledger object carrying the line, on the caller's connection.
GeneralLedger LedgerLineOf(const PostingLine& line, Db::Connection* connection);

// GLInsert, then COAPosting of the line's balance move; false with the ledger's ErrDesc.
bool PostLedgerLine(const PostingLine& line, Db::Connection* connection, std::string& errDesc);

// Whether the document already has general-ledger lines: one posted before (sync mode keeps the
// number it was given off line) is not posted again.
bool HasLedgerLines(Db::Connection& db, const std::string& documentNo, const std::string& documentPrefix);

}  // namespace AMBAccounts
