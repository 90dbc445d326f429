#pragma once
// Grid helpers the document forms share: fixed decimals in whole columns, and pointing the user
// at a bad cell.

#include <string>

namespace GridModel {
class Grid;
}

namespace Toolkit {

// For every row after the caption row whose cell in firstColumn is not empty, writes each given
// column (numbers above 0; 0 for none) as its numeric value with the given decimals.
void FormatFlexColumns(GridModel::Grid& grid, int decimals, int firstColumn, int secondColumn = 0,
                       int thirdColumn = 0, int fourthColumn = 0, int fifthColumn = 0);

class GridView;

// Shows the message (OK only, the program's title), makes the cell the grid's current cell and
// starts editing it.
void FlexCellError(GridView& grid, int row, int column, const std::string& message);

// A line's refusal naming its row: the message, " in row " and the row.
std::string InRow(const std::string& message, int row);

}  // namespace Toolkit
