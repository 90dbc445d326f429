#pragma once
// The lots each sale line took its goods from, kept so that a return of that sale gives its goods
// back to exactly those lots (Sold_Lot: one row per lot a line took, with the quantity, the lot's
// unit cost and how much of it came back). Works on the caller's connection inside its transaction,
// under the lock of the item.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBInventory/Batches.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

// A line of the document whose goods left stock as a sale: a delivery, direct delivery or cash memo
// line. Unnamed (no document) when goods come back without a sale to bring them back to.
struct SaleLine {
    std::string documentNo;
    int64_t slNo = 0;
    // Read with the caller's own line (SoldInClosedYearSql, SoldLotsOpenSql), so that the take-back
    // need not ask again; unknown when not set.
    std::optional<bool> inClosedYear = std::nullopt;
    std::optional<bool> lotsOpen = std::nullopt;

    bool named() const { return !documentNo.empty(); }
};

// Whether a sale line (the SQL expressions of its number, line number and item code) took its lots
// in a financial year of its branch that is closed since; whether some of what it took is still to
// come back. SQL conditions, for a caller that reads its lines in one query.
std::string SoldInClosedYearSql(const std::string& documentNo, const std::string& slNo, const std::string& itemCode);
std::string SoldLotsOpenSql(const std::string& documentNo, const std::string& slNo, const std::string& itemCode);

// Records what each lot gave to the sale line of the branch on its date.
void RecordSoldLots(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                    const SaleLine& sale, const Text::DateTime& saleDate, const std::vector<LotPart>& parts,
                    const Text::DateTime& stamp);

// Whether the sale line took its lots in a financial year of its branch that is closed since: the
// year end carried only what those lots still held, so they cannot take the goods back.
bool SoldInClosedYear(Db::Connection& db, const std::string& itemCode, const SaleLine& sale);

// Gives up to qty of the item back to the lots the sale line took, its newest part first; each part
// takes at most what it gave less what came back already, and no lot more than it counts as sold.
// `uncovered` is what those lots could not take. The lots are valued to `digits`.
BatchWalk ReturnToSoldLots(Db::Connection& db, const std::string& itemCode, const SaleLine& sale, double qty,
                           const Text::DateTime& stamp, int digits);

// Gives up to qty of the item back to what a closed year's sale line took, its newest part first,
// each part at most what it gave less what came back already: its lots closed with their year, so
// only the parts are marked. `cost` is what those parts took out for it, to `digits`: each part's
// by the running total over what it took, the one that completes it taking the rest; `uncovered`
// is what they could not take.
BatchWalk ReturnToClosedYearSale(Db::Connection& db, const std::string& itemCode, const SaleLine& sale, double qty,
                                 const Text::DateTime& stamp, int digits);

}  // namespace AMBInventory
