#pragma once
// What the money benchmarks share of a form's allocation grid: one open invoice of 100.00 of the
// head office, listed and ticked as the form lists it. Each benchmark types its own amounts.

#include <string>

#include "Components/AMBAccountsExt/AllocationGrid.h"
#include "Platform/Grid/Grid.h"

namespace MoneyBench {

inline void TickedInvoice(GridModel::Grid& grid, int row, const std::string& number, int identity) {
    namespace Col = AMBAccountsExt::AllocationGrid;
    grid.setText(row, Col::Selected, "1");
    grid.setText(row, Col::BranchName, "Head Office");
    grid.setText(row, Col::DocumentNo, number);
    grid.setText(row, Col::Identity, std::to_string(identity));
    grid.setText(row, Col::Date, "14/03/2026");
    grid.setText(row, Col::Currency, "USD");
    grid.setText(row, Col::DocumentAmount, "100");
    grid.setText(row, Col::Listed, "100");
    grid.setText(row, Col::Rate, "1");
}

}  // namespace MoneyBench
