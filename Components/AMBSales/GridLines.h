#pragma once
// The lines of a document grid handed to the library.

#include <string>
#include <vector>

namespace GridModel {
class Grid;
}

namespace AMBSales {

// Counts the filled rows of a grid, a row being filled when either key column holds text. They
// must run on from row 1: a filled row after a blank one would be dropped with its share of the
// document discount, so it is refused with a text naming it. False with errDesc.
bool CountContiguousLines(const GridModel::Grid& grid, int keyColumn, int otherKeyColumn, int& lines,
                          std::string& errDesc);

// A document's discount, shown and home, spread over rows 1 to `lines` by their amounts; a row
// free of charge takes none.
struct LineDiscountShares {
    std::vector<double> fc;  // of row r at r - 1
    std::vector<double> home;
};
struct SpreadColumns {
    int fcAmount;
    int homeAmount;
    int free;
};
LineDiscountShares SpreadDiscountOverLines(const GridModel::Grid& grid, int lines, SpreadColumns columns,
                                           double fcDiscount, double homeDiscount, int digits);

}  // namespace AMBSales
