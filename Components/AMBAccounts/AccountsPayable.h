#pragma once
// One line of the vendor sub-ledger. The caller hands over its open connection (inside its own
// transaction), fills the properties and calls one verb; on False, ErrDesc says why.
//
// AP_Insert_Transaction stores the line and moves the vendor's running balance (credit positive)
// in Vendor_Master; AP_GLPosting copies the stored line into the general ledger, with the
// vendor's reference in its description, without rolling account balances; APL_Delete and
// AP_Update_Transaction keep the vendor's balance equal to what the remaining lines move.
// Blank comments, cheque number, bank and reference are stored as Null. The class never begins,
// commits or rolls back.

#include <cstdint>
#include <string>

#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

class AccountsPayable {
public:
    std::string CompanyPrefix;        // not stored; from DocumentNo when empty at insert
    std::string BranchPrefix;         // not stored; from DocumentNo when empty at insert
    std::string ADOConnectionString;  // the update's existence check and AP_Get_Transaction read through it
    bool ADOConnectionFlag = false;   // accepted; not read
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    // The document whose lines the ledger copy is one of (GeneralLedger::Document); none: it is written at once.
    DocumentPosting* Document = nullptr;

    std::string CurrencySymbol;
    std::string CurrencyCode;
    bool ForeignCurrencyFlag = false;
    std::string DocumentPrefix;
    std::string DocumentNo;  // the key of every verb; a document may have several lines
    std::string APLComments;
    double FCAPLCreditAmount = 0;
    double FCAPLDebitAmount = 0;
    double APLCreditAmount = 0;
    double APLDebitAmount = 0;
    std::string APLDescription;
    std::string AccountNo;
    Text::DateTime APLDate;
    int32_t APLID = 0;  // held only
    Text::DateTime LastUpdate;
    std::string ChequeNo;
    Text::DateTime ChequeDate;  // the zero date: no cheque date (stored as Null)
    std::string BankName;
    std::string RefNo;          // the vendor's reference, e.g. its invoice number
    Text::DateTime RefDate;     // the zero date: none (stored as Null)
    std::string VendorCode;     // company prefix + vendor code

    const std::string& ErrDesc() const { return errDesc_; }

    bool AP_Insert_Transaction();
    bool AP_Update_Transaction();
    // Loads the document's first line through a connection of its own (committed rows only).
    bool AP_Get_Transaction();
    // Copies the stored line into the general ledger; the caller rolls it up with COAPosting.
    bool AP_GLPosting();
    // AP_Insert_Transaction and AP_GLPosting as one verb, without reading back the line it
    // has just stored: for a posting that writes its lines under the ledger's lock.
    bool AP_Insert_And_Post();
    // Deletes every line of DocumentNo and takes back what they had moved on the vendors.
    bool APL_Delete();

    static const SubLedgerKind& Kind();
    // The general-ledger description: APLDescription, with the reference when RefNo is not blank.
    std::string LedgerDescription() const;

private:
    bool Validation();
    bool fail(const std::string& message);
    bool copyToLedger();
    SubLedgerLine line() const;
    void load(const Db::Recordset& row);

    std::string errDesc_;
};

}  // namespace AMBAccounts
