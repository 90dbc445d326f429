#pragma once
// A vendor's opening position in one branch: a set of "Credit" lines (invoices still owed to the
// vendor) or "Debit" lines (amounts paid in advance), saved from the opening-balance form's grid,
// loaded back into it, and processed once into opening purchase invoices and advance payments
// with their payables lines, the set's total going into the opening balance of one account.
//
// Create_OB and Process_OB write on the caller's open connection inside its transaction and never
// commit; Get_OB reads committed rows through a connection of its own.

#include <string>

#include "Components/AMBAccounts/OpeningSet.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBPurchase {

class VendorOB {
public:
    bool SyncFlag = false;  // when set, processing leaves the accounts' opening balances alone
    bool ForeignCurrencyFlag = false;
    std::string CurrencyCode;
    std::string CurrencySymbol;  // the currency's own symbol when it has a row
    std::string VendorName;
    std::string VendorCode;  // company prefix + vendor code
    GridModel::Grid* GridName = nullptr;  // the form's grid; not owned
    std::string ConnectionString;         // Get_OB only
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    Text::DateTime LastUpdate;
    std::string Database;  // stored only

    // Trimmed when set.
    const std::string& OBType() const { return obType_; }  // "Credit" or "Debit"
    const std::string& CompanyPrefix() const { return companyPrefix_; }
    const std::string& BranchPrefix() const { return branchPrefix_; }
    const std::string& DocumentPrefix() const { return documentPrefix_; }
    void setOBType(std::string_view type);
    void setCompanyPrefix(std::string_view prefix);
    void setBranchPrefix(std::string_view prefix);
    void setDocumentPrefix(std::string_view prefix);

    bool ProcessedFlag() const { return processedFlag_; }
    const std::string& ErrDesc() const { return errDesc_; }

    // The grid's lines from row 1 to the first without a reference or a date; at least one, each
    // with a date and an amount above 0.
    bool Validation();
    // Replaces the vendor's lines of OBType in the branch with the grid's. A set that was
    // processed is kept as it is.
    bool Create_OB();
    // Loads the lines into the grid; False (without a text) when there are none.
    bool Get_OB();
    // Makes a processed document of each line not processed yet, numbered by DocumentPrefix's
    // counter: an opening purchase invoice of a "Credit" line, an advance cash payment otherwise;
    // then moves the set's total into the payables ("Credit") or advance-payment account's opening
    // balance. Every account it needs is checked before the first write.
    bool Process_OB();

private:
    struct Accounts {
        std::string payables;
        std::string advancePayment;
    };
    using Line = AMBAccounts::OpeningLine;

    bool fail(std::string message);
    bool isCredit() const { return obType_ == "Credit"; }
    AMBAccounts::OpeningSet set() const;
    bool readAccounts(Db::Connection& db, Accounts& accounts);
    bool makeDocument(Db::Connection& db, const Line& line, const Accounts& accounts, std::string& documentNo);
    void addInvoice(Db::Connection& db, const Line& line, const std::string& number, int32_t identity);
    void addPayment(Db::Connection& db, const Line& line, const std::string& number, int32_t identity);

    std::string obType_;
    std::string companyPrefix_;
    std::string branchPrefix_;
    std::string documentPrefix_;
    bool processedFlag_ = false;
    std::string errDesc_;
};

}  // namespace AMBPurchase
