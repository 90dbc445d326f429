#pragma once
// The lines a cheque posts, worked out before any is stored: each with its kind (which ledger and
// which description), its side, its account and its amounts. A bounce posts the plan of the
// cheque's posting with every side swapped.

#include <string>
#include <vector>

namespace AMBBank {

enum class ChequeLineKind {
    Bank,               // the cheque's bank account, through the bank ledger
    Receivable,         // the party on the receivable control account
    Payable,            // the party on the payable control account
    AdvanceReceivable,  // the customer on the customer advance account
    AdvancePayable,     // the vendor on the vendor advance account
    Contra,             // a general account or the card account, by the money-side rule
    Discount,           // a receipt's discount
    WriteOff,           // a receipt's write-off
    PaymentDiscount,    // a payment's discount
    ExchangeDifference, // the rounding between the party's parts and the money, at the allocation's rate
};

struct ChequeLine {
    ChequeLineKind kind;
    bool debit;
    std::string account;
    double amount;  // home currency
    double fcAmount;
};

using ChequePlan = std::vector<ChequeLine>;

inline ChequePlan Swapped(ChequePlan plan) {
    for (ChequeLine& line : plan) line.debit = !line.debit;
    return plan;
}

}  // namespace AMBBank
