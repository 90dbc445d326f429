#pragma once
// A vendor's opening position in one branch: a set of "Credit" lines (invoices still owed to the
// vendor) or "Debit" lines (amounts paid in advance), saved from the opening-balance form's grid,
// loaded back into it, and processed once into opening purchase invoices and advance payments
// with their payables lines, the set's total going into the opening balance of one account.
//
// Create_OB and Process_OB write on the caller's open connection inside its transaction and never
// commit; Get_OB reads committed rows through a connection of its own.

#include <string>

#include "Components/AMBAccounts/PartyOpening.h"

namespace AMBPurchase {

// The documents a party opening stores: an open invoice, and money received or paid ahead.
inline constexpr AMBAccounts::OpeningDocument kOpeningInvoice{.table = "Purchase_Invoice_Master",
                                                       .numberColumn = "Purchase_Inv_No",
                                                       .dateColumn = "Purchase_Inv_Date",
                                                       .identityColumn = "Purchase_Inv_Identity",
                                                       .commentColumn = "Purchase_Inv_Comments",
                                                       .commentWhenNotBlank = true,
                                                       .trimmedSymbol = false};
inline constexpr AMBAccounts::OpeningDocument kAdvancePayment{.table = "Payment_Master",
                                                       .numberColumn = "Payment_No",
                                                       .dateColumn = "Payment_Date",
                                                       .identityColumn = "Payment_Identity",
                                                       .commentColumn = "Payment_Comments",
                                                       .commentWhenNotBlank = true};

class VendorOB : public AMBAccounts::PartyOpening {
public:
    std::string VendorName;
    std::string VendorCode;  // company prefix + vendor code

    const std::string& OBType() const { return obType_; }  // "Credit" or "Debit", trimmed when set
    void setOBType(std::string_view type);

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

    bool isCredit() const { return obType_ == "Credit"; }
    AMBAccounts::OpeningSet set() const;
    bool readAccounts(Db::Connection& db, Accounts& accounts);
    bool makeDocument(Db::Connection& db, const Line& line, const Accounts& accounts, std::string& documentNo);
    bool postPayable(Db::Connection& db, const Line& line, const Accounts& accounts, const std::string& documentNo);
    void addInvoice(Db::Connection& db, const Line& line, const std::string& number, int32_t identity);
    void addPayment(Db::Connection& db, const Line& line, const std::string& number, int32_t identity);

    std::string obType_;
};

}  // namespace AMBPurchase
