#pragma once
// One cheque or card payment received or issued (a PDC_Master row), from its document's
// processing until it is cleared, returned or dishonoured. Create_PDC numbers the row from the
// "PDC" document counter and stores it, inside the caller's transaction.
//
// Statuses: a received cheque starts "Outstanding", an issued one "In Transit"; "Cleared",
// "Dis Honoured" and "Returned" are final, in any letter case.

#include <string>
#include <string_view>

#include "Components/AMBSystem/TrimmedText.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"
#include "Platform/Text/Strings.h"

namespace AMBBank {

using AMBSystem::TrimmedText;

class PDC {
public:
    TrimmedText CreditCardNo;  // not empty: a card payment
    TrimmedText CreditCardName;
    TrimmedText CreditCardCode;
    std::string ConnectionString;                   // stored only
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    TrimmedText CompanyPrefix;
    TrimmedText BranchPrefix;
    TrimmedText DocumentPrefix;  // "PDC"
    double PDCIdentity = 0;      // set by Create_PDC
    std::string PDCNo;           // set by Create_PDC; set by the caller for the other verbs
    Text::DateTime PDCDate;
    Text::DateTime PDCDueDate;
    std::string CustomerID;
    std::string CustomerName;
    std::string ChequeNo;
    std::string BankName;
    std::string BankID;
    double ChequeAmount = 0;
    double ChequeFCAmount = 0;
    bool ForeignCurrencyFlag = false;
    TrimmedText CurrencyCode;
    TrimmedText CurrencySymbol;  // replaced by the currency's own symbol when stored
    bool SavedYN = false;
    std::string TransactionType;
    std::string Status;
    std::string Cleared;
    std::string SourceNo;
    std::string SourcePrefix;
    std::string PDCComments;
    Text::DateTime LastUpdate;

    const std::string& ErrDesc() const { return errDesc_; }

    // Checks before numbering; reads no table.
    bool Validation();
    // Numbers the row from the counter, stores it and raises the counter; a number already in
    // PDC_Master is refused and nothing is written.
    bool Create_PDC();
    bool Exist_PDC();
    // Moves the row of PDCNo to Status, unless its status is already final.
    bool Update_Status();
    bool Update_Cleared();
    bool Delete_PDC();

private:
    bool Save_PDC();
    bool fail(std::string message);

    std::string errDesc_;
};

}  // namespace AMBBank
