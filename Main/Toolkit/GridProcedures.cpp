/*
 * Rewrites number columns in place with a fixed count of decimals, and takes the user back to a
 * cell after an error message.
 */
#include "Main/Toolkit/GridProcedures.h"

#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/DecimalText.h"

namespace Toolkit {

void FormatFlexColumns(GridModel::Grid& grid, int decimals, int firstColumn, int secondColumn, int thirdColumn,
                       int fourthColumn, int fifthColumn) {
    const int columns[] = {firstColumn, secondColumn, thirdColumn, fourthColumn, fifthColumn};
    for (int row = 1; row < grid.rows(); ++row) {
        // An empty cell in firstColumn skips the whole row, so firstColumn must be a real column,
        // while the others may be 0 or less to mean unused.
        if (grid.text(row, firstColumn).empty()) continue;
        for (int column : columns)
            if (column > 0) grid.setText(row, column, Text::FormatDecimal(grid.value(row, column), decimals));
    }
}

void FlexCellError(GridView& grid, int row, int column, const std::string& message) {
    Prompt::message(message, Program().ProductTitle, Prompt::Buttons::OK);
    // EditCell takes no position, so the current cell has to be set first.
    grid.grid().setCurrentCell(row, column);
    grid.EditCell();
}

std::string InRow(const std::string& message, int row) { return message + " in row " + std::to_string(row); }

}  // namespace Toolkit
