// The location picker over a small tree: a grandchild, a name stored with "~", a location without
// a type and an orphan whose parent does not exist; with and without an item's stock.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <functional>
#include <memory>

#include "Main/Masters/MastersForms.h"
#include "Main/Masters/frmLocationLookup.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Grid/Grid.h"

namespace {

using namespace Masters::LocationColumn;

// The tests open a picker, act on its grid or buttons, and read the outcome from the program's
// globals: LookupSelected tells whether a row was chosen, and Result1 to Result5 carry it. Those
// globals outlive a picker, so a later choice overwrites an earlier one.
class LocationLookupTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    // The base set-up runs first, since the globals and the database are used right after it.
    // Emptying the location table means a picker sees just the rows a test adds, or none at all.
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Masters::RegisterForms(Toolkit::Forms());
        Toolkit::Program().Globals.QtyDigits = 2;
        db().execute("DELETE FROM Inventory_Location");
    }
    // Parent 0 marks the top level. Main holds Shelf A and Shelf B, Shelf A holds the bin, and
    // Annex stands alone. Orphan names parent 99, which has no row, so no level leads to it.
    void addTree() {
        db().execute(
            "INSERT INTO Inventory_Location (INV_Location_Code, INV_Location_Name, INV_Parent_Code, INV_Location_Type)"
            " VALUES (1, 'Main', 0, 'WH'), (2, 'Shelf A', 1, NULL), (3, 'Bin~s', 2, 'BIN'), (4, 'Shelf B', 1, NULL),"
            " (5, 'Annex', 0, NULL), (6, 'Orphan', 99, 'X')");
    }
    void addStock(int location, double quantity, const char* branch = "HO") {
        db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Location_Qty)"
                     " VALUES ('DC5', ?, ?, ?)",
                     {location, std::string(branch), quantity});
    }
    // LookupSelected is reset so that a choice left by an earlier picker cannot pass for this
    // one's. The item code is set before show(), so it is in place when the picker appears;
    // without it the quantity column stays hidden. The caller owns the picker.
    std::unique_ptr<Masters::frmLocationLookup> open(const char* itemCode = nullptr) {
        Toolkit::Program().Globals.LookupSelected(false);
        std::unique_ptr<Masters::frmLocationLookup> picker(
            dynamic_cast<Masters::frmLocationLookup*>(Toolkit::Forms().create("frmLocationLookup")));
        if (itemCode) picker->setProperty("ItemCode", itemCode);
        picker->show();
        return picker;
    }
    // The grid belongs to a widget inside the picker, so the reference must not be kept longer
    // than the picker.
    static GridModel::Grid& grid(Masters::frmLocationLookup& picker) {
        return picker.findChild<Toolkit::GridView*>("FlexLocationStock")->grid();
    }
    // The shown rows as "name=quantity", top-down.
    static std::vector<std::string> shown(Masters::frmLocationLookup& picker) {
        const GridModel::Grid& g = grid(picker);
        std::vector<std::string> rows;
        // Row 0 is not a location: an empty table still leaves a grid of one row. Rows under a
        // collapsed location are in the grid but are not shown, so they are skipped.
        for (int r = 1; r < g.rows(); ++r)
            if (g.isRowShown(r)) rows.push_back(g.text(r, Name) + "=" + g.text(r, Shown));
        return rows;
    }
    // The search starts below row 0 and compares names as displayed, so the bin is found as
    // "Bin's" and not as the stored "Bin~s".
    static int rowOf(Masters::frmLocationLookup& picker, const std::string& name) {
        return grid(picker).findRow(name, 1, Name);
    }
    static void choose(Masters::frmLocationLookup& picker, const std::string& name) {
        grid(picker).setCurrentCell(rowOf(picker, name), 0);
        picker.findChild<QPushButton*>("cmdOk")->click();
    }
    // The order is location code, name, parent code, type and quantity. A missing type comes back
    // as an empty string.
    static std::vector<std::string> results() {
        const auto& g = Toolkit::Program().Globals;
        return {g.Result1, g.Result2, g.Result3, g.Result4, g.Result5};
    }
};

TEST_P(LocationLookupTest, WithoutAnItemTheWholeTreeIsOpenAndAChoiceReturnsItsRow) {
    addTree();
    auto picker = open();
    // Each level is in name order, so Annex precedes Main although its code is higher. Orphan is
    // absent, and the quantities are empty because no item was given.
    EXPECT_EQ(shown(*picker), (std::vector<std::string>{"Annex=", "Main=", "Shelf A=", "Bin's=", "Shelf B="}));
    EXPECT_TRUE(grid(*picker).isColumnHidden(Shown));
    struct Case {
        const char* name;
        std::vector<std::string> results;
    };
    for (const Case& c : std::vector<Case>{{"Bin's", {"3", "Bin's", "2", "BIN", ""}},
                                           {"Shelf B", {"4", "Shelf B", "1", "", ""}}}) {
        SCOPED_TRACE(c.name);
        auto again = open();
        choose(*again, c.name);
        // A choice reads back as -1, the numeric form of true here, and no choice as 0.
        EXPECT_EQ(Toolkit::Program().Globals.LookupSelected(), -1);
        EXPECT_EQ(results(), c.results);
    }
    // OK with no row made current takes the first location.
    picker->findChild<QPushButton*>("cmdOk")->click();
    // This is the picker opened at the start, whose current row was never set. Its result replaces
    // the one Shelf B left in the globals.
    EXPECT_EQ(results(), (std::vector<std::string>{"5", "Annex", "0", "", ""}));
}

TEST_P(LocationLookupTest, WithAnItemACollapsedLocationShowsTheStockBelowItAndAnOpenOneItsOwn) {
    addTree();
    addStock(1, 7);
    addStock(2, 3);
    addStock(3, 2);
    addStock(5, 0);
    addStock(5, 40, "BR");  // another branch's stock
    auto picker = open("DC5");
    EXPECT_FALSE(grid(*picker).isColumnHidden(Shown));
    // The names take the grid's width but for the 750 twips of the quantities and a margin.
    const int gridWidth = picker->findChild<Toolkit::GridView*>("FlexLocationStock")->width() * 15;
    // The width in pixels is turned into twips at 15 to the pixel. The 1000 taken off is the 750
    // of the quantity column plus a margin of 250.
    EXPECT_EQ(grid(*picker).columnWidth(Name), gridWidth - 1000);
    EXPECT_EQ(grid(*picker).columnWidth(Shown), 750);
    // Main is collapsed and shows 3 + 2 = 5.00, the stock of Shelf A and its bin without its own
    // 7. Annex stays empty because its own quantity is 0 and the 40 belongs to branch BR.
    EXPECT_EQ(shown(*picker), (std::vector<std::string>{"Annex=", "Main=5.00"}));

    GridModel::Grid& g = grid(*picker);
    EXPECT_FALSE(g.setCollapsed(0, true));  // the root stays
    ASSERT_TRUE(g.setCollapsed(rowOf(*picker, "Main"), false));
    // Once open, Main shows its own 7.00. Shelf A is still collapsed, so it shows the bin's 2.00
    // and not its own 3.
    EXPECT_EQ(shown(*picker), (std::vector<std::string>{"Annex=", "Main=7.00", "Shelf A=2.00", "Shelf B="}));

    choose(*picker, "Main");
    EXPECT_EQ(results(), (std::vector<std::string>{"1", "Main", "0", "WH", "7.00"}));
    auto again = open("DC5");
    choose(*again, "Annex");
    EXPECT_EQ(Toolkit::Program().Globals.Result5, "0.00");  // zero stock is shown empty, returned formatted
}

TEST_P(LocationLookupTest, AnEmptyTableOrCancelChoosesNothing) {
    auto picker = open();
    EXPECT_EQ(grid(*picker).rows(), 1);
    picker->findChild<QPushButton*>("cmdOk")->click();
    EXPECT_EQ(Toolkit::Program().Globals.LookupSelected(), 0);
    EXPECT_FALSE(picker->isVisible());

    addTree();
    auto second = open();
    // open() has already cleared the flag, so it is set again here; otherwise the 0 below would
    // hold even if Cancel did nothing.
    Toolkit::Program().Globals.LookupSelected(true);
    second->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(Toolkit::Program().Globals.LookupSelected(), 0);
}

TEST_P(LocationLookupTest, EnterDoubleClickAndOKHandBackTheSameRowAndCancelAndEscapeNone) {
    addTree();
    using Way = std::function<void(Masters::frmLocationLookup&)>;
    // sendEvent delivers the key before it returns, so the result can be checked at once and the
    // event can live on the stack.
    const auto press = [](QWidget* widget, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    const auto flexOf = [](Masters::frmLocationLookup& picker) {
        return picker.findChild<Toolkit::GridView*>("FlexLocationStock");
    };
    struct Case {
        const char* way;
        Way act;
        bool chosen;
    };
    // The lambdas that capture by reference use press and flexOf, which must therefore be declared
    // before this list and outlive it. Enter is sent to the grid, Escape to the picker itself.
    const std::vector<Case> cases{
        {"OK", [](auto& p) { p.template findChild<QPushButton*>("cmdOk")->click(); }, true},
        {"Enter", [&](auto& p) { press(flexOf(p), Qt::Key_Return); }, true},
        {"double click", [&](auto& p) { flexOf(p)->DblClick(); }, true},
        {"Cancel", [](auto& p) { p.template findChild<QPushButton*>("cmdCancel")->click(); }, false},
        {"Escape", [&](auto& p) { press(&p, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        auto picker = open();
        // open() resets only LookupSelected. Without this line the "4" from the double click would
        // still be in Result1 when Cancel and Escape are checked.
        Toolkit::Program().Globals.Result1.clear();
        grid(*picker).setCurrentCell(rowOf(*picker, "Shelf B"), 0);
        c.act(*picker);
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(Toolkit::Program().Globals.LookupSelected(), c.chosen ? -1 : 0);
        EXPECT_EQ(Toolkit::Program().Globals.Result1, c.chosen ? "4" : "");
    }
}

TEST_P(LocationLookupTest, TheTreeReadsALevelOnceOnItsFirstExpansion) {
    addTree();
    auto picker = open();
    GridModel::Grid& g = grid(*picker);
    ASSERT_TRUE(g.setCollapsed(rowOf(*picker, "Main"), true));
    // This removes Shelf A and Shelf B from the table while Main is collapsed. The bin's row has
    // parent 2 and stays.
    db().execute("DELETE FROM Inventory_Location WHERE INV_Parent_Code = 1");
    ASSERT_TRUE(g.setCollapsed(rowOf(*picker, "Main"), false));
    // The rows come back from the grid and not from the table, with Shelf A still open as it was
    // before Main was collapsed.
    EXPECT_EQ(shown(*picker), (std::vector<std::string>{"Annex=", "Main=", "Shelf A=", "Bin's=", "Shelf B="}));

    // A fresh picker reads the changed table; "Annex" was read when the top level was, empty.
    auto again = open();
    // The bin is still stored, but with Shelf A gone nothing leads to it.
    EXPECT_EQ(shown(*again), (std::vector<std::string>{"Annex=", "Main="}));
}

AMB_DATABASE_TEST_SUITE(LocationLookupTest);

}  // namespace
