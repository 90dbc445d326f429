#pragma once
// The figures of an allocation as the party's grids hold it, worked out once and rounded to the
// digits half away from zero: what a row leaves open, what a typed amount goes beyond, and what
// the grids come to. The entry forms show them and tell the refusals in their own words.

#include <vector>

#include "Components/AMBAccountsExt/AllocationGrid.h"

namespace GridModel {
class Grid;
}

namespace AMBAccountsExt {

// What the grids come to.
struct AllocationTotals {
    double allocated = 0;  // of the ticked documents, reducing grids less
    double discount = 0;   // the first grid's, ticked, when the party settles with a discount
    double writeOff = 0;
    double listed = 0;     // the balances when listed of every listed document, reducing grids less
    double left = 0;       // what stays of them: less what settles, a signed change added as it is
};
AllocationTotals WorkOutAllocationTotals(const std::vector<AllocationGridKind>& grids, bool discounted, int digits);
// A journal voucher's customer grids, whose last lists advance receipts: their changes count
// reversed, their balances as listed.
AllocationTotals WorkOutVoucherAllocationTotals(const std::vector<AllocationGridKind>& grids, int digits);

// What a row leaves open: its balance when listed less allocated, discount and write-off; a
// signed change's, its balance plus the change.
double RowLeftOpen(const GridModel::Grid& grid, int row, const AllocationColumns& columns, bool signedChange,
                   int digits);

// The allocation a row's discount and write-off leave of its balance when listed.
double AllocationLeftBy(const GridModel::Grid& grid, int row, const AllocationColumns& columns, int digits);

// What is wrong with a typed amount of a row.
enum class RowExcess {
    None,
    Beyond,      // more than the row has for it, by a unit of the digits or more
    Negative,
    BothBeyond,  // discount and write-off together more than the balance
};

// The allocated amount against the balance less the discount and write-off that settle with it.
RowExcess AllocatedExcess(const GridModel::Grid& grid, int row, const AllocationColumns& columns,
                          bool settlesWithDiscount, int digits);
// A discount or write-off (column) against the balance, less an allocation that stays beside it.
RowExcess SettlementExcess(const GridModel::Grid& grid, int row, int column, const AllocationColumns& columns,
                           bool keepsAllocation, int digits);

}  // namespace AMBAccountsExt
