#include "Components/AMBSales/GridLines.h"

#include "Components/AMBSystem/QuantityShare.h"
#include "Platform/Grid/Grid.h"

namespace AMBSales {

bool CountContiguousLines(const GridModel::Grid& grid, int keyColumn, int otherKeyColumn, int& lines,
                          std::string& errDesc) {
    lines = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.text(r, keyColumn).empty() && grid.text(r, otherKeyColumn).empty()) continue;
        if (r != lines + 1) {
            errDesc = "Row " + std::to_string(r) + " follows a blank row";
            return false;
        }
        ++lines;
    }
    return true;
}

LineDiscountShares SpreadDiscountOverLines(const GridModel::Grid& grid, int lines, SpreadColumns columns,
                                           double fcDiscount, double homeDiscount, int digits) {
    std::vector<double> fcAmounts, homeAmounts;
    std::vector<bool> free;
    for (int r = 1; r <= lines; ++r) {
        fcAmounts.push_back(grid.value(r, columns.fcAmount));
        homeAmounts.push_back(grid.value(r, columns.homeAmount));
        free.push_back(grid.value(r, columns.free) != 0);
    }
    return {.fc = AMBSystem::SpreadWithRemainder(fcDiscount, fcAmounts, digits, free),
            .home = AMBSystem::SpreadWithRemainder(homeDiscount, homeAmounts, digits, free)};
}

}  // namespace AMBSales
