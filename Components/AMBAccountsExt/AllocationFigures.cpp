/*
 * Works out what allocation grids come to and checks single rows for amounts that go too far. Both
 * public totals run through workOut, which adds up unrounded column totals and rounds only the
 * results. The row functions read the grid as it stands, so a typed amount must already be in its
 * cell when they are called.
 */
#include "Components/AMBAccountsExt/AllocationFigures.h"

#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace AMBAccountsExt {
namespace {

// A negative column number means the grid has no such column, which counts as 0.
double amountAt(const GridModel::Grid& g, int row, int col) { return col < 0 ? 0 : g.value(row, col); }

double settledBeside(const GridModel::Grid& g, int row, const AllocationColumns& c) {
    return amountAt(g, row, c.discount) + amountAt(g, row, c.writeOff);
}

bool beyond(double amount, double room, int digits) { return Text::RoundHalfAway(amount - room, digits) > 0; }

AllocationTotals workOut(const std::vector<AllocationGridKind>& grids, bool discounted, bool lastReversed, int digits) {
    double allocated = 0, moved = 0, discount = 0, writeOff = 0;
    for (size_t i = 0; i < grids.size(); ++i) {
        const AllocationGridKind& kind = grids[i];
        // A last grid that is also reducing is still reversed only once.
        const bool reversed = kind.reducing || (lastReversed && i + 1 == grids.size());
        const double signedAllocation = (reversed ? -1 : 1) * TickedColumnTotal(kind, kind.columns.allocated);
        allocated += signedAllocation;
        // An ordinary allocation lowers what is left and a signed change is added: with 100
        // listed, allocating 30 or a change of -30 both leave 70.
        moved += kind.signedChange ? signedAllocation : -signedAllocation;
    }
    if (discounted && !grids.empty()) {
        discount = TickedColumnTotal(grids.front(), grids.front().columns.discount);
        writeOff = TickedColumnTotal(grids.front(), grids.front().columns.writeOff);
    }
    // Takes no account of lastReversed, so a voucher's last grid keeps its balances as listed.
    const double listed = SignedListedTotal(grids);
    const auto round = [digits](double amount) { return Text::RoundHalfAway(amount, digits); };
    return {.allocated = round(allocated),
            .discount = round(discount),
            .writeOff = round(writeOff),
            .listed = round(listed),
            .left = round(listed + moved - discount - writeOff)};
}

}  // namespace

AllocationTotals WorkOutAllocationTotals(const std::vector<AllocationGridKind>& grids, bool discounted, int digits) {
    return workOut(grids, discounted, false, digits);
}

AllocationTotals WorkOutVoucherAllocationTotals(const std::vector<AllocationGridKind>& grids, int digits) {
    return workOut(grids, false, true, digits);
}

double RowLeftOpen(const GridModel::Grid& g, int row, const AllocationColumns& c, bool signedChange, int digits) {
    const double listed = g.value(row, c.listed);
    const double allocated = g.value(row, c.allocated);
    // For a signed change, discount and write-off play no part.
    return Text::RoundHalfAway(signedChange ? listed + allocated : listed - allocated - settledBeside(g, row, c), digits);
}

double AllocationLeftBy(const GridModel::Grid& g, int row, const AllocationColumns& c, int digits) {
    return Text::RoundHalfAway(g.value(row, c.listed) - settledBeside(g, row, c), digits);
}

RowExcess AllocatedExcess(const GridModel::Grid& g, int row, const AllocationColumns& c, bool settlesWithDiscount,
                          int digits) {
    const double allocated = g.value(row, c.allocated);
    const double room = g.value(row, c.listed) - (settlesWithDiscount ? settledBeside(g, row, c) : 0);
    // Tested before the sign, so a negative amount can be Beyond: -20 against a balance of -50 is
    // 30 over.
    if (beyond(allocated, room, digits)) return RowExcess::Beyond;
    return allocated < 0 ? RowExcess::Negative : RowExcess::None;
}

RowExcess SettlementExcess(const GridModel::Grid& g, int row, int column, const AllocationColumns& c,
                           bool keepsAllocation, int digits) {
    const double listed = g.value(row, c.listed);
    const double typed = g.value(row, column);
    // With 100 listed and 80 allocated, typing 30 is Beyond if the allocation stays, since only 20
    // is free; otherwise it is measured against 100.
    if (beyond(typed, keepsAllocation ? listed - g.value(row, c.allocated) : listed, digits)) return RowExcess::Beyond;
    if (typed < 0) return RowExcess::Negative;
    // Each may fit alone and still fail together: 60 and 50 against 100.
    return beyond(settledBeside(g, row, c), listed, digits) ? RowExcess::BothBeyond : RowExcess::None;
}

}  // namespace AMBAccountsExt
