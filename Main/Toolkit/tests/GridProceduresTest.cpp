// Whole-column decimals and the bad-cell message.

#include <gtest/gtest.h>

#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/GridProcedures.h"
#include "Platform/Grid/Grid.h"

namespace {

TEST(FormatFlexColumns, FormatsRowsInUseByTheirFirstGivenColumn) {
    GridModel::Grid grid(4, 4);
    grid.setText(0, 2, "Qty");  // the caption row stays
    grid.setText(1, 2, "2.5");
    grid.setText(1, 3, "");     // a row in use: an empty cell becomes zero
    grid.setText(2, 3, "7");    // the first given column is empty: the row stays as it is
    grid.setText(3, 2, "abc");  // not a number: zero

    Toolkit::FormatFlexColumns(grid, 2, 2, 0, 3);

    EXPECT_EQ(grid.text(0, 2), "Qty");
    EXPECT_EQ(grid.text(1, 2), "2.50");
    EXPECT_EQ(grid.text(1, 3), "0.00");
    EXPECT_EQ(grid.text(2, 3), "7");
    EXPECT_EQ(grid.text(3, 2), "0.00");
    EXPECT_EQ(grid.text(3, 3), "0.00");
}

TEST(FlexCellError, TellsTheUserAndMovesToTheCell) {
    ProgramTesting::ProgramScope program;
    program.prompter.expectMessage({"Invalid Price", "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, {}},
                                   Prompt::Answer::OK);
    GridModel::Grid grid(5, 6);
    Toolkit::FlexCellError(grid, 3, 4, "Invalid Price");
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(grid.currentColumn(), 4);
}

}  // namespace
