#pragma once
// The allocation of a journal voucher's customer or vendor lines over that party's open invoices:
// stored with the voucher under its number (AR_ or AP_Adjustment rows of type "Voucher") and, when
// the voucher is processed, renamed to its final number and applied to the invoices' balances. The
// grids hold signed changes to the balances (minus lowers one); the stored amounts are their
// negation, as a receipt's. Everything runs on the caller's connection inside its transaction.

#include <string>
#include <vector>

#include "Components/AMBAccountsExt/AllocationGrid.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccountsExt {

enum class VoucherParty { Customer, Vendor };

inline constexpr const char* kInvalidAdjustment = "Invalid adjustment check the amounts..";

// What the voucher's lines naming the party (its full code) do to it at home: a customer's
// debit less credit, a vendor's credit less debit.
double PartyLinesEffect(const GridModel::Grid& lines, VoucherParty party, const std::string& partyCode);

// Both sides' allocation rows a voucher keeps under its number: renumbered with it, replaced only
// by a save given them.
std::vector<AMBSystem::KeptRows> VoucherAllocationRows();

struct VoucherAllocation {
    VoucherParty party = VoucherParty::Customer;
    std::string voucherNo;     // as the save left it
    std::string partyCode;     // whose documents the grids list, company prefix in front
    std::string currencyCode;  // the voucher's
    std::string homeCurrency;
    int pricingDigits = 2;
    Text::DateTime lastUpdate;  // of the detail rows
    // The signed-change grids that are stored: invoices and direct invoices.
    std::vector<AllocationGridKind> grids;
};

// Replaces what the saved voucher stored before. Refused, nothing written, when the voucher has no
// line of the party or when the grids' home sum is not what its lines do to the party ("Invalid
// adjustment check the amounts..").
bool StoreVoucherAllocation(Db::Connection& db, const VoucherAllocation& allocation, std::string& errDesc);

// Renames the rows stored under temporaryNo to finalNo and applies each to the document its prefix
// names ("INV", "COB", "DSI" for a customer; "PIV", "VOB", "DPI" for a vendor; any other is only
// renamed): Voucher_Amount := -stored (the last voucher's), balances less stored. Refused, nothing
// written, naming the document, when a balance would fall below 0 at the digits.
bool ProcessVoucherAllocation(Db::Connection& db, VoucherParty party, const std::string& temporaryNo,
                              const std::string& finalNo, int digits, const Text::DateTime& stamp,
                              std::string& errDesc);

}  // namespace AMBAccountsExt
