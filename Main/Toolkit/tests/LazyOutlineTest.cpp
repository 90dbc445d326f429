// The lazy outline over a source of its own: which levels it reads, when, and what a failed read
// leaves behind.

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Main/Toolkit/LazyOutline.h"
#include "Platform/Grid/Grid.h"

namespace {

// "A" and "B" at the top; "A" holds "A1" (which holds "A1x") and "A2"; "B" holds nothing.
class CountingSource : public Toolkit::OutlineSource {
public:
    int readLevel(const std::optional<std::string>& parentKey) override {
        const std::string key = parentKey.value_or("");
        reads.push_back(key.empty() ? "top" : key);
        if (failing) throw std::runtime_error("unreadable");
        level = tree.at(key);
        return static_cast<int>(level.size());
    }
    bool writeNode(GridModel::Grid& grid, int row, int index) override {
        grid.setText(row, 0, level[index]);
        grid.setRowData(row, level[index]);
        return tree.contains(level[index]);
    }
    std::string keyOf(const GridModel::Grid& grid, int row) const override { return grid.rowData(row); }
    void setBusy(bool busy) override { busyMarks += busy ? "+" : "-"; }
    void expansionFailed(const std::exception& error) override { failures.push_back(error.what()); }

    std::map<std::string, std::vector<std::string>> tree{
        {"", {"A", "B"}}, {"A", {"A1", "A2"}}, {"A1", {"A1x"}}, {"B", {}}};
    std::vector<std::string> level, reads, failures;
    std::string busyMarks;
    bool failing = false;
};

class LazyOutlineTest : public ::testing::Test {
protected:
    LazyOutlineTest() {
        grid.setColumns(1);
        grid.setRows(1);
    }
    // Column 0 below the heading; placeholders show as "-".
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (int r = 1; r < grid.rows(); ++r) list.push_back(grid.text(r, 0).empty() ? "-" : grid.text(r, 0));
        return list;
    }
    int rowOf(const std::string& name) const { return grid.findRow(name, 1, 0); }

    GridModel::Grid grid;
    CountingSource source;
    Toolkit::LazyOutline outline{grid, source};
};

TEST_F(LazyOutlineTest, EachLevelIsReadOnceOnItsFirstExpansion) {
    outline.showTop();
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "-", "B", "-"}));
    EXPECT_EQ(source.reads, (std::vector<std::string>{"top"}));
    EXPECT_EQ(source.busyMarks, "+-");

    ASSERT_TRUE(grid.setCollapsed(rowOf("A"), false));
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "A1", "-", "A2", "B", "-"}));
    EXPECT_EQ(grid.outlineLevel(rowOf("A1")), 2);
    EXPECT_TRUE(grid.isCollapsed(rowOf("A1")));
    ASSERT_TRUE(grid.setCollapsed(rowOf("A"), true));
    ASSERT_TRUE(grid.setCollapsed(rowOf("A"), false));
    ASSERT_TRUE(grid.setCollapsed(rowOf("A1"), false));
    EXPECT_EQ(grid.outlineLevel(rowOf("A1x")), 3);
    // "B" had a placeholder from the top level, is read once to nothing, and never again.
    grid.setCollapsed(rowOf("B"), false);
    grid.setCollapsed(rowOf("B"), true);
    grid.setCollapsed(rowOf("B"), false);
    EXPECT_EQ(source.reads, (std::vector<std::string>{"top", "A", "A1", "B"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "A1", "A1x", "A2", "B"}));
    EXPECT_TRUE(grid.outlineBarShown());
}

TEST_F(LazyOutlineTest, AFailedReadKeepsTheNodeClosedWithItsPlaceholderForALaterTry) {
    outline.showTop();
    source.failing = true;
    EXPECT_FALSE(grid.setCollapsed(rowOf("A"), false));
    EXPECT_TRUE(grid.isCollapsed(rowOf("A")));
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "-", "B", "-"}));
    EXPECT_EQ(source.failures, (std::vector<std::string>{"unreadable"}));
    EXPECT_TRUE(grid.outlineBarShown());

    source.failing = false;
    EXPECT_TRUE(grid.setCollapsed(rowOf("A"), false));
    EXPECT_EQ(names()[1], "A1");
}

TEST_F(LazyOutlineTest, TheRootStaysOpenAndNothingIsReadWhileTheOutlineFillsItself) {
    grid.setNode(0, true);
    outline.showTop();
    EXPECT_FALSE(grid.setCollapsed(0, true));
    EXPECT_FALSE(grid.collapseToLevel(1));  // one node at a time, unless the source allows it
    EXPECT_EQ(source.reads, (std::vector<std::string>{"top"}));
}

}  // namespace
