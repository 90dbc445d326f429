// Outline rows: levels, collapsing, the before-collapse handler and the rows it shows.

#include "GridTestSupport.h"

#include <gtest/gtest.h>

using namespace GridModel;
using namespace GridModel::Testing;

namespace {

// Row 0 caption; Assets (1) > Cash (2) > Petty (3); Assets > Bank (2); Income (1).
class GridOutline : public testing::Test {
protected:
    void SetUp() override {
        fill(grid, {{"Account"}, {"Assets"}, {"Cash"}, {"Petty"}, {"Bank"}, {"Income"}});
        const int levels[] = {0, 1, 2, 3, 2, 1};
        for (int r = 1; r < grid.rows(); ++r) {
            grid.setNode(r, true);
            grid.setOutlineLevel(r, levels[r]);
        }
    }

    std::vector<std::string> shownRows() const {
        std::vector<std::string> shown;
        for (int r = 0; r < grid.rows(); ++r)
            if (grid.isRowShown(r)) shown.push_back(grid.text(r, 0));
        return shown;
    }

    Grid grid;
};

TEST_F(GridOutline, ChildrenAreTheRowsOneLevelBelowUpToTheNextRowOfTheSameLevel) {
    EXPECT_EQ(grid.firstChildRow(1), 2);
    EXPECT_EQ(grid.lastChildRow(1), 4);
    EXPECT_EQ(grid.firstChildRow(2), 3);
    EXPECT_EQ(grid.lastChildRow(2), 3);
    EXPECT_EQ(grid.firstChildRow(4), -1);
    EXPECT_EQ(grid.lastChildRow(5), -1);
}

TEST_F(GridOutline, ACollapsedNodeHidesEveryRowBelowItOfAGreaterLevel) {
    EXPECT_TRUE(grid.setCollapsed(2, true));
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"Account", "Assets", "Cash", "Bank", "Income"}));
    EXPECT_TRUE(grid.setCollapsed(1, true));
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"Account", "Assets", "Income"}));
    EXPECT_TRUE(grid.setCollapsed(1, false));  // Cash stays collapsed under the expanded Assets
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"Account", "Assets", "Cash", "Bank", "Income"}));
    grid.setRowHidden(5, true);
    EXPECT_EQ(shownRows().back(), "Bank");
}

TEST_F(GridOutline, TheHandlerCanCancelOrFillTheNodeBeforeItExpands) {
    grid.collapseToLevel(1);
    std::vector<std::string> asked;
    grid.setBeforeCollapseHandler([&](int row, bool collapse, bool& cancel) {
        asked.push_back(std::to_string(row) + (collapse ? " collapse" : " expand"));
        if (row == 5) {  // load the node's children on first expansion
            grid.insertRows(6);
            grid.setText(6, 0, "Sales");
            grid.setNode(6, true);
            grid.setOutlineLevel(6, 2);
        }
        cancel = row < 0;
    });

    EXPECT_TRUE(grid.setCollapsed(5, false));
    EXPECT_FALSE(grid.setCollapsed(5, false));  // already expanded: nothing asked
    EXPECT_FALSE(grid.setCollapsed(0, true));   // no node
    EXPECT_FALSE(grid.collapseToLevel(1));      // the whole outline at once is refused here

    EXPECT_EQ(asked, (std::vector<std::string>{"5 expand", "-1 collapse"}));
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"Account", "Assets", "Income", "Sales"}));
}

TEST_F(GridOutline, CollapsingToALevelShowsOnlyTheRowsAboveIt) {
    RecordingObserver view;
    grid.addObserver(&view);
    EXPECT_TRUE(grid.collapseToLevel(2));
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"Account", "Assets", "Cash", "Bank", "Income"}));
    EXPECT_TRUE(grid.collapseToLevel(1));
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"Account", "Assets", "Income"}));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"rowSettings 0,5", "rowSettings 0,5"}));
}

}  // namespace
