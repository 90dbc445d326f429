#pragma once
// The lines of a document grid handed to the library.

#include <string>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Platform/Database/Connection.h"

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

// Rows 1 up to the first whose key columns are both empty: the lines a form shows figures for.
int FilledLines(const GridModel::Grid& grid, int keyColumn, int otherKeyColumn);

// Where the figures of an item line typed item by item stand: the grid's columns, and the stored
// line's (its free mark is FOC_Flag).
struct FigureColumns {
    int qty;
    int unitPrice;
    int unitDiscount;
    int free;
};
struct StoredFigureColumns {
    const char* qty;
    const char* unitPrice;
    const char* unitDiscount;
};
// The one figures function over rows 1 to `lines` of the grid, or over the stored rows (read to
// the end), with the document's footer discount.
AMBAccounts::DocumentFigures GridLineFigures(const GridModel::Grid& grid, int lines, FigureColumns columns,
                                             AMBAccounts::FooterDiscount discount, int amountDigits);
AMBAccounts::DocumentFigures StoredLineFigures(Db::Recordset& stored, StoredFigureColumns columns,
                                               AMBAccounts::FooterDiscount discount, int amountDigits);

}  // namespace AMBSales
