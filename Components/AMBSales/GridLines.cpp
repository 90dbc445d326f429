/*
 * Reads document lines from a grid or from stored rows and turns them into line counts, discount
 * shares and document figures. Grid row 0 is skipped throughout, so results by line hold row r at
 * r - 1. The functions share no state; those taking a line count trust it, so it must come from a
 * count of the same grid.
 */
#include "Components/AMBSales/GridLines.h"

#include "Components/AMBSystem/QuantityShare.h"
#include "Platform/Grid/Grid.h"

namespace AMBSales {

bool CountContiguousLines(const GridModel::Grid& grid, int keyColumn, int otherKeyColumn, int& lines,
                          std::string& errDesc) {
    lines = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.text(r, keyColumn).empty() && grid.text(r, otherKeyColumn).empty()) continue;
        // lines + 1 is the only row a filled one may stand on. With rows 1, 2 and 4 filled, lines
        // is 2 at row 4, and 4 is not 3, so row 4 is refused. Blank rows at the end pass.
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
    // The home discount is spread by the home amounts, not converted from the foreign shares; both
    // spreads leave out the same free rows.
    return {.fc = AMBSystem::SpreadWithRemainder(fcDiscount, fcAmounts, digits, free),
            .home = AMBSystem::SpreadWithRemainder(homeDiscount, homeAmounts, digits, free)};
}

int FilledLines(const GridModel::Grid& grid, int keyColumn, int otherKeyColumn) {
    int row = 1;
    while (row < grid.rows() && !(grid.text(row, keyColumn).empty() && grid.text(row, otherKeyColumn).empty())) ++row;
    // A blank row 1 gives 0; without any blank row the result is rows() - 1.
    return row - 1;
}

AMBAccounts::DocumentFigures GridLineFigures(const GridModel::Grid& grid, int lines, FigureColumns columns,
                                             AMBAccounts::FooterDiscount discount, int amountDigits) {
    AMBAccounts::FiguresInput input{.discount = discount, .amountDigits = amountDigits};
    for (int row = 1; row <= lines; ++row)
        input.lines.push_back({.quantity = grid.value(row, columns.qty),
                               .unitPrice = grid.value(row, columns.unitPrice),
                               .unitDiscount = grid.value(row, columns.unitDiscount),
                               .free = grid.value(row, columns.free) != 0});
    return AMBAccounts::WorkOutFigures(input);
}

AMBAccounts::DocumentFigures StoredLineFigures(Db::Recordset& stored, StoredFigureColumns columns,
                                               AMBAccounts::FooterDiscount discount, int amountDigits) {
    AMBAccounts::FiguresInput input{.discount = discount, .amountDigits = amountDigits};
    // Starts at the current row, so a recordset already read must be moved back first. A null
    // FOC_Flag counts as charged.
    for (; !stored.eof(); stored.moveNext())
        input.lines.push_back({.quantity = stored[columns.qty].toDouble(),
                               .unitPrice = stored[columns.unitPrice].toDouble(),
                               .unitDiscount = stored[columns.unitDiscount].toDouble(),
                               .free = !stored["FOC_Flag"].isNull() && stored["FOC_Flag"].toBool()});
    return AMBAccounts::WorkOutFigures(input);
}

}  // namespace AMBSales
