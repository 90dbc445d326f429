#pragma once
// Which filter frames each report row of the report centre shows, as data: the frame in the period
// place, the one in the selection place, and whether the footer shows at all.

#include <optional>

namespace Reports {

enum class PeriodPlace { None, Period, AsOn };

enum class SelectionFrame {
    None,
    Account,
    CustomerRange,    // fraCustomer
    OneCustomer,      // fraCust
    VendorRange,      // fraVendor
    OneVendor,        // fraVen
    Item,
    Bank,
    BankType,
    JournalVouchers,  // fraVouchers with the journal voucher types
    MemoVouchers,     // fraVouchers with the debit and credit memo types
    Authority,
};

struct FilterSetup {
    PeriodPlace period = PeriodPlace::None;
    SelectionFrame selection = SelectionFrame::None;
    bool footer = false;
    bool emptiesItem = false;  // the item chosen for another report does not carry over
};

// Nothing for a row its category does not list (the frames of the row before then stay).
std::optional<FilterSetup> FindFilterSetup(int category, int reportIndex);

}  // namespace Reports
