#pragma once
// The allocation of a receipt (AR_Adjustment_Master and _Detail) or of a payment (AP_...) as its
// entry form leaves it in the grids: one master row for the document and one detail row for each
// document it settles, written on the caller's connection inside its transaction. A receipt stores
// its ticked rows, a payment every row with an amount or a discount. Amounts are stored in the
// document's currency and at home at the document's own rate; a reducing document (a credit memo
// on a receipt, a debit memo on a payment) is stored negated. A voucher's grids of signed changes
// store every row with an amount, negated. Each store replaces the rows stored before.

#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccountsExt/AllocationGrid.h"
#include "Components/AMBBank/Allocation.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccountsExt {

// The document that allocates, as its form holds it.
struct AllocationOwner {
    AMBBank::AllocationSide side = AMBBank::AllocationSide::Receipt;
    std::string documentNo;  // the temporary number until processed
    std::string documentType = "Receipt";  // "Payment"
    std::string companyPrefix;
    std::string branchPrefix;
    std::string documentPrefix;
    Text::DateTime date;
    double amount = 0;
    double fcAmount = 0;
    std::string currencyCode;
    // The currency's symbol as the document's verb read it; none: the store reads it.
    std::optional<std::string> currencySymbol;
    std::string partyCode;  // with the company prefix in front
    std::string partyName;
    std::string homeCurrency;
    int pricingDigits = 2;  // of the home amounts
    Text::DateTime lastUpdate;
    // A journal voucher's: its whole amount counts as adjusted, nothing stays for later.
    bool fullyAdjusted = false;
    bool foreignCurrency = false;
    double exchangeRate = 1;
    // A new document's number, under which nothing is stored yet: its rows are only added.
    bool first = false;
};

// The identity part of an allocating number: after "TMP" while temporary, else from character 8.
std::string AllocationIdentity(const std::string& documentNo);

// The side's master and detail rows, kept under the allocating document's number; rewritten by
// every save of it, or only when its save replaces them.
std::vector<AMBSystem::KeptRows> AllocationRows(AMBBank::AllocationSide side, bool rewrittenBySave = true);

void StoreAllocation(Db::Connection& db, const AllocationOwner& owner, const std::vector<AllocationGridKind>& grids);
// The owner's rows of both tables removed (a receipt saved as an advance).
void DeleteAllocation(Db::Connection& db, AMBBank::AllocationSide side, const std::string& documentNo);

}  // namespace AMBAccountsExt
