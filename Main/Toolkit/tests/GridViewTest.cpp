// The grid view as a user drives it: keys into cells, the edit events in order, combo cells,
// the outline, the editor's selection, and code writes showing at once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <stdexcept>
#include <string>
#include <vector>

#include "Main/Testing/QtTestApp.h"
#include "Main/Toolkit/GridTableModel.h"
#include "Main/Toolkit/GridView.h"

namespace {

using GridModel::EditMode;
using Toolkit::GridView;

void press(QWidget* target, int key, const QString& text = {}) {
    ASSERT_NE(target, nullptr);
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
}

// Characters typed where the keyboard is: the view, or its editor once one is open.
void type(GridView& view, const QString& keys) {
    for (QChar ch : keys) press(view.IsEditing() ? view.Editor() : &view, 0, QString(ch));
}

std::string shown(GridView& view, int row, int col) {
    return view.model()->data(view.model()->index(row, col)).toString().toStdString();
}

class GridViewEditing : public testing::Test {
public:
    GridViewEditing() {
        grid().setRows(4);
        grid().setColumns(4);
        grid().setFixedRows(1);
        grid().setFixedColumns(1);
        grid().setEditMode(EditMode::KeyboardAndMouse);
        grid().setText(1, 2, "old");
        grid().setCurrentCell(1, 2);
        view.BeforeEdit = [this](int row, int col, bool& cancel) {
            events.push_back("BeforeEdit " + std::to_string(row) + "," + std::to_string(col));
            cancel = cancelBefore;
        };
        view.ValidateEdit = [this](int, int, bool& cancel) {
            events.push_back("ValidateEdit " + view.EditText());
            cancel = refuse;
        };
        view.AfterEdit = [this](int row, int col) { events.push_back("AfterEdit " + grid().text(row, col)); };
    }
    GridModel::Grid& grid() { return view.grid(); }

    Testing::QtApplicationMember app;
    GridView view;
    std::vector<std::string> events;
    bool cancelBefore = false;
    bool refuse = false;
};

TEST_F(GridViewEditing, TypingThenEnterRunsTheEventsInOrderAndTheModelHoldsTheText) {
    type(view, "12");
    ASSERT_TRUE(view.IsEditing());
    press(view.Editor(), Qt::Key_Return);

    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(grid().text(1, 2), "12");
    EXPECT_EQ(shown(view, 1, 2), "12");
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeEdit 1,2", "ValidateEdit 12", "AfterEdit 12"}));
}

TEST_F(GridViewEditing, F2EditsTheTextTheCellHasAndEscapeGivesItBack) {
    press(&view, Qt::Key_F2);
    ASSERT_TRUE(view.IsEditing());
    EXPECT_EQ(view.EditText(), "old");
    view.setEditText("new");
    press(view.Editor(), Qt::Key_Escape);

    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(grid().text(1, 2), "old");
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeEdit 1,2"}));
}

TEST_F(GridViewEditing, KeysChangeNothingWhereEditingIsRefused) {
    struct Case {
        const char* name;
        std::function<void(GridViewEditing&)> arrange;
    };
    const Case cases[] = {
        {"BeforeEdit cancels", [](GridViewEditing& t) { t.cancelBefore = true; }},
        {"read-only grid", [](GridViewEditing& t) { t.grid().setEditMode(EditMode::None); }},
        {"fixed cell", [](GridViewEditing& t) { t.grid().setCurrentCell(1, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        type(view, "9");
        press(&view, Qt::Key_Return);
        EXPECT_FALSE(view.IsEditing());
        EXPECT_EQ(grid().text(1, 2), "old");
        EXPECT_EQ(grid().text(1, 0), "");
        cancelBefore = false;
        grid().setEditMode(EditMode::KeyboardAndMouse);
        grid().setCurrentCell(1, 2);
    }
}

TEST_F(GridViewEditing, ARefusedValueKeepsTheEditorOpenWithTheTypedText) {
    refuse = true;
    type(view, "x");
    press(view.Editor(), Qt::Key_Return);
    ASSERT_TRUE(view.IsEditing());
    EXPECT_EQ(view.EditText(), "x");
    EXPECT_EQ(grid().text(1, 2), "old");

    refuse = false;
    press(view.Editor(), Qt::Key_Tab);  // commits and moves on
    EXPECT_EQ(grid().text(1, 2), "x");
    EXPECT_EQ(grid().currentColumn(), 3);
}

TEST_F(GridViewEditing, TheEditorsSelectionCanBeReadAndReplaced) {
    grid().setText(1, 2, "pencil case");
    view.EditCell();
    view.setEditSelStart(0);
    view.setEditSelLength(6);
    EXPECT_EQ(view.EditSelStart(), 0);
    EXPECT_EQ(view.EditSelLength(), 6);
    EXPECT_EQ(view.EditSelText(), "pencil");
    view.setEditSelText("pen");
    EXPECT_EQ(view.EditText(), "pen case");
    EXPECT_TRUE(view.FinishEditing());
    EXPECT_EQ(grid().text(1, 2), "pen case");
}

TEST_F(GridViewEditing, AComboCellOffersItsEntriesAndWritesThePickedOne) {
    grid().setComboList(2, "Box|Carton|Each");
    grid().setText(1, 2, "Carton");
    press(&view, Qt::Key_F2);
    auto* box = qobject_cast<QComboBox*>(view.Editor());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "Box");
    EXPECT_EQ(box->currentText(), "Carton");
    box->setCurrentIndex(2);
    press(box, Qt::Key_Return);
    EXPECT_EQ(grid().text(1, 2), "Each");
}

TEST_F(GridViewEditing, AnEllipsisCellHasAButtonThatRaisesCellButtonClick) {
    grid().setComboList(2, "...");
    std::vector<std::pair<int, int>> clicked;
    view.CellButtonClick = [&](int row, int col) { clicked.emplace_back(row, col); };
    view.EditCell();
    auto* line = qobject_cast<QLineEdit*>(view.Editor());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->actions().size(), 1);
    line->actions().front()->trigger();
    EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST_F(GridViewEditing, SpaceTogglesATickCellThroughTheEditEvents) {
    grid().setColumnType(3, GridModel::ColumnType::Boolean);
    grid().setCurrentCell(2, 3);
    press(&view, Qt::Key_Space, " ");
    EXPECT_TRUE(grid().isTicked(2, 3));
    cancelBefore = true;
    press(&view, Qt::Key_Space, " ");
    EXPECT_TRUE(grid().isTicked(2, 3));
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeEdit 2,3", "AfterEdit -1", "BeforeEdit 2,3"}));
}

TEST(GridViewFollowsTheGrid, CodeWritesShowAtOnceAndWritesOutsideTheGridAreRefused) {
    Testing::EnsureQtApplication();
    GridView view;
    auto& grid = view.grid();
    grid.setColumns(3);
    grid.setRows(2);
    std::vector<std::pair<int, int>> moves;
    view.RowColChange = [&] { moves.emplace_back(grid.currentRow(), grid.currentColumn()); };

    grid.setText(1, 1, "written");
    const int row = grid.appendRow({"", "added"});
    grid.setColumnHidden(2, true);
    grid.setColumnWidth(1, 1500);
    grid.setCurrentCell(2, 1);

    EXPECT_EQ(shown(view, 1, 1), "written");
    EXPECT_EQ(view.model()->rowCount(), 3);
    EXPECT_EQ(shown(view, row, 1), "added");
    EXPECT_TRUE(view.isColumnHidden(2));
    EXPECT_EQ(view.columnWidth(1), 100);
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{2, 1}}));

    grid.setRowMerged(0, true);
    grid.setText(0, 0, "Head");
    grid.setText(0, 1, "Head");
    EXPECT_EQ(view.columnSpan(0, 0), 2);  // a merged row shows equal neighbours as one cell

    EXPECT_THROW(grid.setText(3, 0, "x"), std::out_of_range);
    EXPECT_THROW(grid.setText(0, 3, "x"), std::out_of_range);
    EXPECT_EQ(view.model()->rowCount(), 3);
    EXPECT_EQ(view.model()->columnCount(), 3);
}

TEST(GridViewOutline, LeftAndRightCollapseAndExpandANodeThroughTheHandler) {
    Testing::EnsureQtApplication();
    GridView view;
    auto& grid = view.grid();
    grid.setColumns(2);
    grid.setRows(4);
    grid.setFixedRows(1);
    grid.setNode(1, true);
    grid.setOutlineLevel(1, 1);
    grid.setOutlineLevel(2, 2);
    grid.setOutlineLevel(3, 2);
    std::vector<std::string> asked;
    bool refuse = false;
    grid.setBeforeCollapseHandler([&](int row, bool collapse, bool& cancel) {
        asked.push_back((collapse ? "collapse " : "expand ") + std::to_string(row));
        cancel = refuse;
    });
    grid.setCurrentCell(1, 1);

    press(&view, Qt::Key_Left);
    EXPECT_TRUE(grid.isCollapsed(1));
    EXPECT_TRUE(view.isRowHidden(2) && view.isRowHidden(3));
    refuse = true;
    press(&view, Qt::Key_Right);
    EXPECT_TRUE(grid.isCollapsed(1));
    refuse = false;
    press(&view, Qt::Key_Right);
    EXPECT_FALSE(grid.isCollapsed(1));
    EXPECT_FALSE(view.isRowHidden(2));
    EXPECT_EQ(asked, (std::vector<std::string>{"collapse 1", "expand 1", "expand 1"}));
}

}  // namespace
