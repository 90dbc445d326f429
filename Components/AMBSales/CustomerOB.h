#pragma once
// A customer's opening position in one branch: a set of "Debit" lines (invoices the customer still
// owes) or "Credit" lines (amounts paid in advance), saved from the opening-balance form's grid,
// loaded back into it, and processed once into opening invoices and advance receipts with their
// receivable lines, the set's total going into the opening balance of one account.
//
// Create_OB and Process_OB write on the caller's open connection inside its transaction and never
// commit; Get_OB reads committed rows through a connection of its own.

#include <string>

#include "Components/AMBAccounts/PartyOpening.h"

namespace AMBSales {

namespace OpeningGrid = AMBAccounts::OpeningGrid;

// The documents a party opening stores: an open invoice, and money received or paid ahead.
inline constexpr AMBAccounts::OpeningDocument kOpeningInvoice{.table = "Sales_Invoice_Master",
                                                       .numberColumn = "Sales_Inv_No",
                                                       .dateColumn = "Sales_Inv_Date",
                                                       .identityColumn = "Sales_Inv_Identity",
                                                       .commentColumn = "Sales_Inv_Comments"};
inline constexpr AMBAccounts::OpeningDocument kAdvanceReceipt{.table = "Receipt_Master",
                                                       .numberColumn = "Receipt_No",
                                                       .dateColumn = "Receipt_Date",
                                                       .identityColumn = "Receipt_Identity",
                                                       .commentColumn = "Receipt_Comments"};

class CustomerOB : public AMBAccounts::PartyOpening {
public:
    std::string CustomerName;
    std::string CustomerCode;  // company prefix + customer code

    // The grid's lines from row 1 to the first without a reference or a date.
    bool Validation();
    // Replaces the customer's lines of OBType in the branch with the grid's; an empty grid only
    // deletes them. A set that was processed is kept as it is.
    bool Create_OB(const std::string& OBType);
    // Loads the lines into the grid; False (without a text) when there are none.
    bool Get_OB(const std::string& OBType);
    // Makes a processed document of each line not processed yet, numbered by DocumentPrefix's
    // counter, and moves the set's total into the receivable ("Debit") or advance-receipt account's
    // opening balance. Every account it needs is checked before the first write.
    bool Process_OB(const std::string& OBType);

private:
    struct Accounts {
        std::string receivable;
        std::string advanceReceipt;
    };

    bool checkCustomerAndConnection();
    AMBAccounts::OpeningSet set(const std::string& type) const;
    bool readAccounts(Db::Connection& db, bool debit, Accounts& accounts);
    bool makeDocument(Db::Connection& db, const Line& line, bool debit, const Accounts& accounts,
                      std::string& documentNo);
    bool postReceivable(Db::Connection& db, const Line& line, bool debit, const Accounts& accounts,
                        const std::string& documentNo);
    void addInvoice(Db::Connection& db, const Line& line, const std::string& number, int32_t identity);
    void addReceipt(Db::Connection& db, const Line& line, const std::string& number, int32_t identity);
};

}  // namespace AMBSales
