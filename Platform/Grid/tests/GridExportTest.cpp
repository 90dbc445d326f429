// The grid saved as tab-separated text.

#include "Platform/Grid/GridExport.h"

#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace GridModel;
using namespace GridModel::Testing;

namespace {

TEST(GridExport, WritesEveryRowAndColumnFixedOnesIncluded) {
    Grid grid;
    fill(grid, {{"", "Item", "Qty"}, {"1", "Pen", "2"}, {"2", "", "3.5"}});
    grid.setFixedRows(1);
    grid.setFixedColumns(1);
    grid.setColumnHidden(2, true);  // hidden columns are written too

    EXPECT_EQ(toTabSeparated(grid), "\tItem\tQty\r\n1\tPen\t2\r\n2\t\t3.5\r\n");
}

TEST(GridExport, ATabOrLineBreakInACellCannotShiftTheColumns) {
    Grid grid;
    fill(grid, {{"a\tb", "c\r\nd"}});
    EXPECT_EQ(toTabSeparated(grid), "a b\tc  d\r\n");
}

TEST(GridExport, SavingReplacesAnExistingFileAndReportsAnUnwritableOne) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("grid-export-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    { std::ofstream(file) << "an older and much longer content\n"; }
    Grid grid;
    fill(grid, {{"x", "y"}});

    saveTabSeparated(grid, file);
    std::ifstream in(file, std::ios::binary);
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), "x\ty\r\n");
    std::filesystem::remove(file);

    EXPECT_THROW(saveTabSeparated(grid, file.parent_path() / "no such folder" / "grid.txt"), std::runtime_error);
}

}  // namespace
