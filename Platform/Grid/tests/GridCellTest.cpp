// Cell texts, their numeric and tick readings, formats and the cell-changed handler.

#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace GridModel;
using namespace GridModel::Testing;

namespace {

// What a cell's text reads as: its number, and whether a tick cell is ticked.
struct Reading {
    const char* text;
    double value;
    bool ticked;
};

class GridCellReading : public testing::TestWithParam<Reading> {};

TEST_P(GridCellReading, NumberIsTheLeadingNumberAndTicksAreOneMinusOneOrTrue) {
    Grid grid(2, 2);
    grid.setText(1, 1, GetParam().text);
    EXPECT_DOUBLE_EQ(grid.value(1, 1), GetParam().value) << '"' << GetParam().text << '"';
    EXPECT_EQ(grid.isTicked(1, 1), GetParam().ticked) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, GridCellReading,
                         testing::Values(Reading{"12abc", 12, false}, Reading{"", 0, false},
                                         Reading{"-3.5", -3.5, false}, Reading{"abc", 0, false},
                                         Reading{"1,000.50", 1, false}, Reading{"1", 1, true},
                                         Reading{"-1", -1, true}, Reading{"True", 0, true},
                                         Reading{"TRUE", 0, true}, Reading{" true ", 0, true}, Reading{"tRuE", 0, true},
                                         Reading{"0", 0, false}, Reading{"False", 0, false},
                                         Reading{"Truex", 0, false}, Reading{"11", 11, false}));

TEST(GridTickCell, WrittenTickReadsBackAndCountsAsNonZero) {
    Grid grid(1, 1);
    grid.setTicked(0, 0, true);
    EXPECT_TRUE(grid.isTicked(0, 0));
    EXPECT_NE(grid.value(0, 0), 0);
    grid.setTicked(0, 0, false);
    EXPECT_FALSE(grid.isTicked(0, 0));
    EXPECT_EQ(grid.value(0, 0), 0);
}

TEST(GridCell, ShowsNumbersByTheColumnFormatAndKeepsTheTextAsWritten) {
    Grid grid(1, 4);
    const char* texts[] = {"12.5", "abc", "", "1,234.567"};
    for (int c = 0; c < 4; ++c) {
        grid.setText(0, c, texts[c]);
        grid.setColumnFormat(c, "##########0.00");
    }
    EXPECT_EQ(grid.displayText(0, 0), "12.50");
    EXPECT_EQ(grid.displayText(0, 1), "abc");
    EXPECT_EQ(grid.displayText(0, 2), "");
    EXPECT_EQ(grid.displayText(0, 3), "1234.57");
    EXPECT_EQ(grid.text(0, 0), "12.5");
    grid.setColumnFormat(0, "");
    EXPECT_EQ(grid.displayText(0, 0), "12.5");
}

TEST(GridCell, OutsideTheGridIsRefusedWithTheRowOrColumnNamed) {
    Grid grid(3, 2);
    EXPECT_THROW(grid.text(3, 0), std::out_of_range);
    EXPECT_THROW(grid.setText(0, -1, "x"), std::out_of_range);
    EXPECT_THROW(grid.setBold({0, 0, 1, 2}, true), std::out_of_range);
    try {
        grid.value(5, 0);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Grid row 5 is not between 0 and 2");
    }
}

TEST(GridCell, DataAndFormatStayWithTheCellAndAreToldToViews) {
    Grid grid(3, 3);
    RecordingObserver view;
    grid.addObserver(&view);

    grid.setCellData(1, 2, "long description");
    grid.setBold({1, 0, 1, 2}, true);
    grid.setBold({1, 0, 1, 2}, true);  // no change, nothing to tell
    grid.setForeColour({2, 1}, rgb(255, 0, 0));
    grid.setPicture({0, 0}, "ImgGrid", Alignment::CentreCentre);

    EXPECT_EQ(grid.cellData(1, 2), "long description");
    EXPECT_EQ(grid.text(1, 2), "");
    EXPECT_TRUE(grid.cellFormat(1, 0).bold && grid.cellFormat(1, 2).bold);
    EXPECT_FALSE(grid.cellFormat(0, 0).bold);
    EXPECT_EQ(grid.cellFormat(2, 1).foreColour, 0xFF0000u);
    EXPECT_EQ(grid.cellFormat(0, 0).picture, "ImgGrid");
    EXPECT_EQ(view.calls, (std::vector<std::string>{"cells 1,2-1,2", "cells 1,0-1,2", "cells 2,1-2,1",
                                                     "cells 0,0-0,0"}));
}

TEST(GridCell, ABatchTellsViewsOnceTheCellsItWroteAndTheHandlerEachCell) {
    Grid grid(4, 3);
    RecordingObserver view;
    grid.addObserver(&view);
    std::vector<std::pair<int, int>> told;
    grid.setCellChangedHandler([&](int r, int c) { told.emplace_back(r, c); });
    {
        const Grid::CellBatch batch(grid);
        grid.setText(1, 2, "a");
        grid.setCellData(2, 0, "x");
        grid.setText(1, 2, "a");  // no change
        EXPECT_TRUE(view.calls.empty());
        grid.insertRows(4);  // a change of shape is told after the cells written before it
        grid.setText(4, 1, "b");
    }
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"cells 1,0-2,2", "aboutToInsert 4,1", "inserted 4,1", "cells 4,1-4,1"}));
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 2}, {4, 1}}));
    grid.setText(3, 0, "c");
    EXPECT_EQ(view.calls.back(), "cells 3,0-3,0");
}

TEST(GridCell, BordersOverABlockSetItsOuterEdgesAndItsInnerLinesAndKeepWhatIsLeftOut) {
    Grid grid(3, 4);
    grid.setBorders({1, 0, 1, 3}, {.colour = 0, .top = 1, .bottom = 0, .vertical = 0, .horizontal = 0});
    grid.setBorders({1, 1, 2, 2}, {.colour = 0, .bottom = 2});  // overlaps: only the block's bottom edge

    const auto borders = [&](int r, int c) {
        const CellBorders& b = grid.cellFormat(r, c).borders;
        return std::vector<int>{b.left, b.top, b.right, b.bottom};
    };
    EXPECT_EQ(borders(1, 0), (std::vector<int>{0, 1, 0, 0}));  // left edge left as it was
    EXPECT_EQ(borders(1, 1), (std::vector<int>{0, 1, 0, 0}));  // row 2 is the second block's bottom
    EXPECT_EQ(borders(2, 1), (std::vector<int>{0, 0, 0, 2}));
    EXPECT_EQ(borders(1, 3), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_FALSE(grid.cellFormat(0, 0).borders.any());
    EXPECT_THROW(grid.setBorders({1, 0, 1, 4}, {}), std::out_of_range);
}

// ---- the cell-changed handler ----

class GridCellChanged : public testing::Test {
protected:
    Grid grid{3, 3};
    std::vector<std::pair<int, int>> told;
};

TEST_F(GridCellChanged, FiresOnceForACodeWriteThatChangesTheText) {
    grid.setCellChangedHandler([&](int r, int c) { told.emplace_back(r, c); });
    grid.setText(1, 2, "5");
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST_F(GridCellChanged, NeverFiresForAWriteOfTheSameText) {
    grid.setText(1, 2, "5");
    grid.setCellChangedHandler([&](int r, int c) { told.emplace_back(r, c); });
    grid.setText(1, 2, "5");
    grid.setText(0, 0, "");
    grid.setTicked(2, 2, false);
    grid.setTicked(2, 2, false);  // "0" the first time, unchanged the second
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{2, 2}}));
}

TEST_F(GridCellChanged, AHandlerThatWritesACellDoesNotRecurseButItsWriteStands) {
    RecordingObserver view;
    grid.addObserver(&view);
    grid.setCellChangedHandler([&](int r, int c) {
        told.emplace_back(r, c);
        grid.setText(r, 0, "line " + grid.text(r, c));  // recalculates the line as forms do
        grid.setText(r, c, grid.text(r, c) + "!");
    });

    grid.setText(2, 1, "7");

    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(grid.text(2, 0), "line 7");
    EXPECT_EQ(grid.text(2, 1), "7!");
    EXPECT_EQ(view.calls.size(), 3u);  // views still see every write
}

TEST_F(GridCellChanged, FiresAgainAfterAHandlerFailed) {
    int calls = 0;
    grid.setCellChangedHandler([&](int, int) {
        ++calls;
        throw std::runtime_error("handler failed");
    });
    EXPECT_THROW(grid.setText(1, 1, "a"), std::runtime_error);
    EXPECT_THROW(grid.setText(1, 1, "b"), std::runtime_error);
    EXPECT_EQ(calls, 2);
}

}  // namespace
