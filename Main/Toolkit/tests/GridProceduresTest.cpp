// Whole-column decimals and the bad-cell message.

#include <gtest/gtest.h>

#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/GridProcedures.h"
#include "Main/Toolkit/GridView.h"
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

TEST(FlexCellError, TellsTheUserAndEditsTheCell) {
    ProgramTesting::ProgramScope program;
    program.prompter.expectMessage({"Invalid Price", "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, {}},
                                   Prompt::Answer::OK);
    Toolkit::GridView view;
    view.grid().setRows(5);
    view.grid().setColumns(6);
    view.grid().setFixedRows(1);
    view.grid().setEditMode(GridModel::EditMode::KeyboardAndMouse);
    view.grid().setText(3, 4, "0");
    view.show();
    Toolkit::FlexCellError(view, 3, 4, "Invalid Price");
    EXPECT_EQ(view.grid().currentRow(), 3);
    EXPECT_EQ(view.grid().currentColumn(), 4);
    ASSERT_TRUE(view.IsEditing());
    EXPECT_EQ(view.EditText(), "0");
}

}  // namespace
