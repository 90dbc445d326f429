// Rows and columns: size, insertion and removal, clearing, finding and sorting.

#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace GridModel;
using namespace GridModel::Testing;

namespace {

using Texts = std::vector<std::string>;

TEST(GridShape, InsertAndRemoveMoveTheRowsBelowAndTellViewsBeforeAndAfter) {
    Grid grid;
    fill(grid, {{"h"}, {"a"}, {"b"}});
    grid.setRowData(2, "B");
    RecordingObserver view;
    grid.addObserver(&view);

    grid.insertRows(1, 2);
    EXPECT_EQ(column(grid, 0), (Texts{"h", "", "", "a", "b"}));
    EXPECT_EQ(grid.rowData(4), "B");

    grid.removeRows(1, 3);
    EXPECT_EQ(column(grid, 0), (Texts{"h", "b"}));
    EXPECT_EQ(grid.rowData(1), "B");

    EXPECT_EQ(view.calls, (Texts{"aboutToInsert 1,2", "inserted 1,2", "aboutToRemove 1,3", "removed 1,3"}));
    EXPECT_THROW(grid.removeRows(1, 2), std::out_of_range);
    EXPECT_THROW(grid.insertRows(3), std::out_of_range);
}

TEST(GridShape, RowAndColumnCountsGrowEmptyAndShrinkFromTheEnd) {
    Grid grid;
    fill(grid, {{"a", "b"}, {"c", "d"}});
    grid.setCurrentCell(1, 1);

    grid.setColumns(3);
    grid.setRows(4);
    EXPECT_EQ(grid.text(1, 1), "d");
    EXPECT_EQ(grid.text(3, 2), "");
    EXPECT_EQ(grid.appendRow({"e", "f"}), 4);
    EXPECT_EQ(grid.text(4, 1), "f");

    grid.setRows(1);
    grid.setColumns(1);
    EXPECT_EQ(grid.text(0, 0), "a");
    EXPECT_EQ(grid.currentRow(), 0);  // the current cell stays inside the grid
    EXPECT_EQ(grid.currentColumn(), 0);
    EXPECT_THROW(grid.setRows(-1), std::invalid_argument);
    EXPECT_THROW(grid.appendRow({"x", "y"}), std::out_of_range);
}

TEST(GridShape, FixedRowsAndColumnsNeverExceedTheGrid) {
    Grid grid(3, 3);
    grid.setFixedRows(1);
    grid.setFixedColumns(1);
    EXPECT_THROW(grid.setFixedRows(4), std::out_of_range);
    grid.setRows(0);
    grid.setColumns(0);
    EXPECT_EQ(grid.fixedRows(), 0);
    EXPECT_EQ(grid.fixedColumns(), 0);
}

TEST(GridShape, ClearingTheScrollableAreaKeepsCaptionsAndFixedColumn) {
    Grid grid;
    fill(grid, {{"", "Item", "Qty"}, {"1", "Pen", "2"}, {"2", "Ink", "3"}});
    grid.setFixedRows(1);
    grid.setFixedColumns(1);
    grid.setCellData(1, 1, "note");
    grid.setBold({2, 2}, true);
    grid.setColumnFormat(2, "##########0.00");

    grid.clear(ClearScope::Scrollable);
    EXPECT_EQ(column(grid, 0), (Texts{"", "1", "2"}));
    EXPECT_EQ(column(grid, 1), (Texts{"Item", "", ""}));
    EXPECT_EQ(grid.cellData(1, 1), "");
    EXPECT_FALSE(grid.cellFormat(2, 2).bold);
    EXPECT_EQ(grid.columnFormat(2), "##########0.00");

    grid.clear();
    EXPECT_EQ(grid.text(0, 1), "");
    EXPECT_EQ(grid.rows(), 3);
}

TEST(GridShape, ColumnSettingsAreToldOnlyWhenTheyChange) {
    Grid grid(1, 4);
    RecordingObserver view;
    grid.addObserver(&view);
    grid.setColumnHidden(3, true);
    grid.setColumnHidden(3, true);
    grid.setComboList(2, "Bank|Cash");
    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.comboList(2), "Bank|Cash");
    EXPECT_EQ(view.calls, (Texts{"columnSettings 3,3", "columnSettings 2,2"}));
    grid.removeObserver(&view);
    grid.setColumnWidth(1, 1500);
    EXPECT_EQ(view.calls.size(), 2u);
}

TEST(GridFind, FindsTheFirstMatchingRowFromTheGivenRow) {
    Grid grid;
    fill(grid, {{"Code"}, {"ab"}, {"AB"}, {"ab"}});
    EXPECT_EQ(grid.findRow("AB", 1, 0), 1);
    EXPECT_EQ(grid.findRow("AB", 1, 0, true), 2);
    EXPECT_EQ(grid.findRow("ab", 2, 0, true), 3);
    EXPECT_EQ(grid.findRow("a", 0, 0), -1);  // whole text only
    EXPECT_EQ(grid.findRow("ab", 4, 0), -1);
}

// ---- sorting ----

struct SortCase {
    const char* name;
    ColumnType type;
    SortOrder order;
    Texts keys;
    Texts sorted;  // key, then the tag of column 1 showing the rows' first order
};

class GridSort : public testing::TestWithParam<SortCase> {};

TEST_P(GridSort, SortsStablyByTheColumnsType) {
    const SortCase& c = GetParam();
    Grid grid(static_cast<int>(c.keys.size()) + 1, 2);
    grid.setText(0, 0, "caption");
    for (size_t i = 0; i < c.keys.size(); ++i) {
        grid.setText(static_cast<int>(i) + 1, 0, c.keys[i]);
        grid.setText(static_cast<int>(i) + 1, 1, std::to_string(i));
    }
    grid.setColumnType(0, c.type);

    grid.sortRows(1, grid.rows() - 1, 0, c.order);

    Texts result;
    for (int r = 1; r < grid.rows(); ++r) result.push_back(grid.text(r, 0) + "/" + grid.text(r, 1));
    EXPECT_EQ(result, c.sorted);
    EXPECT_EQ(grid.text(0, 0), "caption");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridSort,
    testing::Values(
        SortCase{"NumbersByValue", ColumnType::Number, SortOrder::Ascending, {"10", "9", "", "-1", "9.5"},
                 {"-1/3", "/2", "9/1", "9.5/4", "10/0"}},
        SortCase{"NumbersDescendingKeepEqualsInOrder", ColumnType::Number, SortOrder::Descending,
                 {"2", "3", "2.0", "3"}, {"3/1", "3/3", "2/0", "2.0/2"}},
        SortCase{"TextsWithoutRegardToCase", ColumnType::Text, SortOrder::Ascending, {"b", "A", "a", "C", "10", "9"},
                 {"10/4", "9/5", "A/1", "a/2", "b/0", "C/3"}},
        SortCase{"TextsDescending", ColumnType::Text, SortOrder::Descending, {"b", "A", "c", "a"},
                 {"c/2", "b/0", "A/1", "a/3"}},
        SortCase{"TicksUntickedFirst", ColumnType::Boolean, SortOrder::Ascending, {"True", "0", "-1", ""},
                 {"0/1", "/3", "True/0", "-1/2"}}),
    [](const testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST(GridSortRange, MovesWholeRowsAndLeavesRowsOutsideTheRangeAlone) {
    Grid grid;
    fill(grid, {{"h", ""}, {"c", "3"}, {"b", "2"}, {"a", "1"}, {"0", "last"}});
    grid.setRowData(1, "row c");
    grid.setBold({1, 1}, true);

    grid.sortRows(3, 1, 0);  // corners in either order

    EXPECT_EQ(column(grid, 0), (Texts{"h", "a", "b", "c", "0"}));
    EXPECT_EQ(column(grid, 1), (Texts{"", "1", "2", "3", "last"}));
    EXPECT_EQ(grid.rowData(3), "row c");
    EXPECT_TRUE(grid.cellFormat(3, 1).bold);
    EXPECT_THROW(grid.sortRows(1, 5, 0), std::out_of_range);
}

}  // namespace
