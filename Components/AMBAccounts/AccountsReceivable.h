#pragma once
// One line of the customer sub-ledger. The caller hands over its open connection (inside its own
// transaction), fills the properties and calls one verb; on False, ErrDesc says why.
//
// AR_Insert_Transaction stores the line and moves the customer's running balance (debit
// positive) in Customer_Master; AR_GLPosting copies the stored line into the general ledger
// without rolling account balances; ARL_Delete and AR_Update_Transaction keep the customer's
// balance equal to what the remaining lines move. The class never begins, commits or rolls back.

#include <string>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

class AccountsReceivable {
public:
    bool ADOConnectionFlag = false;                 // accepted; not read
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string ADOConnectionString;                // AR_Get_Transaction reads through its own connection
    // The document whose lines the ledger copy is one of (GeneralLedger::Document); none: it is written at once.
    DocumentPosting* Document = nullptr;

    std::string CurrencySymbol;
    std::string CurrencyCode;
    bool ForeignCurrencyFlag = false;
    std::string DocumentPrefix;  // "COB" (opening balances) moves the balance by any non-zero amount
    std::string CompanyPrefix;   // not stored; from DocumentNo when empty at insert
    std::string BranchPrefix;    // not stored; from DocumentNo when empty at insert
    std::string DocumentNo;      // the key of every verb; a document may have several lines
    std::string ARLComments;
    double FCARLCreditAmount = 0;
    double FCARLDebitAmount = 0;
    double ARLCreditAmount = 0;
    double ARLDebitAmount = 0;
    std::string ARLDescription;
    std::string AccountNo;
    Text::DateTime ARLDate;
    std::string ARLID;  // held only
    Text::DateTime LastUpdate;
    std::string ChequeNo;
    Text::DateTime ChequeDate;  // the zero date: no cheque date (stored as Null)
    std::string BankName;
    std::string CustomerCode;  // company prefix + customer code

    const std::string& ErrDesc() const { return errDesc_; }

    bool AR_Insert_Transaction();
    bool AR_Update_Transaction();
    // Loads the document's first line through a connection of its own (committed rows only).
    bool AR_Get_Transaction();
    // Copies the stored line into the general ledger; the caller rolls it up with COAPosting.
    bool AR_GLPosting();
    // AR_Insert_Transaction and AR_GLPosting as one verb, without reading back the line it
    // has just stored: for a posting that writes its lines under the ledger's lock.
    bool AR_Insert_And_Post();
    // Deletes every line of DocumentNo and takes back what they had moved on the customers.
    bool ARL_Delete();

    static const SubLedgerKind& Kind();

private:
    bool Validation();
    bool fail(const std::string& message);
    bool copyToLedger();
    SubLedgerLine line() const;
    void load(const Db::Recordset& row);

    std::string errDesc_;
};

}  // namespace AMBAccounts
