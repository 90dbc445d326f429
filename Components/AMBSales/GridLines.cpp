#include "Components/AMBSales/GridLines.h"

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

}  // namespace AMBSales
