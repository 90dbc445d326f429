#pragma once
// The cheque and card items (PDC_Master rows) of the current company and branch that the cheque
// forms list, read in cheque-date order, and the deposit's move of one item. No widgets here.

#include <string>
#include <vector>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace Bank {

enum class ChequeList {
    Deposit,   // received items still "Outstanding" and not cleared
    Issued,    // issued items not yet settled
    Received,  // received items deposited ("In Transit" with a deposit bank)
};

struct ChequeItem {
    std::string pdcNo;
    std::string type;
    std::string status;
    std::string sourceNo;
    std::string chequeNo;
    Text::DateTime dueDate;  // zero: none
    std::string cardName;
    std::string cardNo;
    double amountValue = 0;
    std::string drawnOn;
    std::string partyId;
    std::string partyName;
    std::string bankId;
    Text::DateTime depositDate;  // zero: not deposited

    // What the grids show: the document's identity, the cheque date as dd/mm/yyyy, the amount with
    // the pricing digits, the party's code without its prefixes.
    std::string documentIdentity() const;
    std::string chequeDate() const;
    std::string amount() const;
    std::string partyCode() const;
};

std::vector<ChequeItem> ReadChequeItems(ChequeList list);

}  // namespace Bank
