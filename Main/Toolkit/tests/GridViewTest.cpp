// The grid view as a user drives it: keys into cells, the edit events in order, combo cells,
// the outline, the editor's selection, and code writes showing at once.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QtTest/QTest>

#include <functional>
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

// A document line's quantity is taken to the company's quantity digits where the cell takes it,
// before AfterEdit works anything out of it; other columns keep what was typed.
TEST_F(GridViewEditing, AQuantityCellTakesWhatIsTypedToTheQuantityDigits) {
    view.setQuantityColumns({2}, 2);
    events.clear();
    type(view, "3.337");
    press(view.Editor(), Qt::Key_Return);
    EXPECT_EQ(grid().text(1, 2), "3.34");
    EXPECT_EQ(events.back(), "AfterEdit 3.34");
    grid().setCurrentCell(1, 3);
    type(view, "3.337");
    press(view.Editor(), Qt::Key_Return);
    EXPECT_EQ(grid().text(1, 3), "3.337");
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

// A drop-down cell opens its list from the keys (F4, Alt+Down), a double click and a click on the
// open editor's arrow; the entry clicked in the list is the cell's.
TEST_F(GridViewEditing, ADropDownCellOpensItsListByMouseF4AndAltDown) {
    grid().setComboList(2, "Box|Carton|Each");
    view.resize(400, 200);
    view.show();
    view.activateWindow();
    view.setFocus();
    QApplication::processEvents();
    const QRect cell = view.visualRect(view.model()->index(1, 2));
    const auto mouse = [](QWidget* target, QEvent::Type type, QPoint at) {
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    const struct {
        const char* way;
        std::function<void()> open;
    } ways[] = {
        {"F4", [&] { press(&view, Qt::Key_F4); }},
        {"Alt+Down",
         [&] {
             QKeyEvent event(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
             QApplication::sendEvent(&view, &event);
         }},
        {"double click",
         [&] {
             for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                               QEvent::MouseButtonRelease})
                 mouse(view.viewport(), type, cell.center());
         }},
        {"the editor's arrow",
         [&] {
             press(&view, Qt::Key_F2);
             QWidget* box = view.Editor();
             ASSERT_NE(box, nullptr);
             const QPoint arrow(box->width() - 4, box->height() / 2);
             mouse(box, QEvent::MouseButtonPress, arrow);
             mouse(box, QEvent::MouseButtonRelease, arrow);
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        grid().setText(1, 2, "Box");
        w.open();
        QApplication::processEvents();
        auto* box = qobject_cast<QComboBox*>(view.Editor());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->view()->isVisible());
        if (std::string(w.way) == "the editor's arrow")
            QTest::qWait(QApplication::doubleClickInterval() + 50);  // a list opened by a press ignores a quick release
        QAbstractItemView& list = *box->view();
        const QRect entry = list.visualRect(list.model()->index(2, 0));
        mouse(list.viewport(), QEvent::MouseButtonPress, entry.center());
        mouse(list.viewport(), QEvent::MouseButtonRelease, entry.center());
        QApplication::processEvents();
        EXPECT_FALSE(view.IsEditing());
        EXPECT_EQ(grid().text(1, 2), "Each");
        EXPECT_EQ(grid().currentColumn(), 2);
    }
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

TEST(GridViewFixedCells, StayInPlaceWhileTheCellsScrollAndTellTheMouseCell) {
    Testing::EnsureQtApplication();
    GridView view;
    auto& grid = view.grid();
    grid.setColumns(20);
    grid.setRows(200);
    grid.setFixedRows(1);
    grid.setFixedColumns(1);
    grid.setText(0, 3, "Qty");
    view.resize(400, 300);
    view.show();
    view.scrollToBottom();
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());

    auto* captions = view.findChild<QTableView*>("FixedRows");
    auto* keys = view.findChild<QTableView*>("FixedColumns");
    ASSERT_TRUE(captions && keys);
    EXPECT_TRUE(captions->isVisible());
    EXPECT_EQ(captions->rowAt(1), 0);  // the caption row stays on top
    EXPECT_EQ(captions->geometry().bottom() + 1, view.viewport()->geometry().top());
    EXPECT_EQ(keys->verticalScrollBar()->value(), view.verticalScrollBar()->value());
    EXPECT_EQ(captions->horizontalScrollBar()->value(), view.horizontalScrollBar()->value());
    EXPECT_TRUE(view.isRowHidden(0) && view.isColumnHidden(0));  // shown by the panes only

    view.horizontalScrollBar()->setValue(0);
    const QPoint at = captions->visualRect(captions->model()->index(0, 3)).center();
    QMouseEvent move(QEvent::MouseMove, at, captions->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(captions->viewport(), &move);
    EXPECT_EQ(view.MouseRow(), 0);
    EXPECT_EQ(view.MouseCol(), 3);
}

TEST(GridViewFixedCells, AColumnKeptInViewScrollsBackBesideTheCurrentCellWhereBothFit) {
    Testing::EnsureQtApplication();
    for (const int kept : {-1, 1}) {
        SCOPED_TRACE(kept);
        GridView view;
        auto& grid = view.grid();
        grid.setColumns(12);
        grid.setRows(3);
        grid.setFixedRows(1);
        grid.setFixedColumns(1);
        for (int col = 0; col < grid.columns(); ++col) grid.setColumnWidth(col, 900);  // 60 pixels
        view.setKeptInView(kept);
        view.resize(420, 200);
        view.show();
        QApplication::processEvents();
        const auto inSight = [&view](int col) {
            return view.visualRect(view.model()->index(1, col)).intersects(view.viewport()->rect());
        };
        grid.setCurrentCell(1, 11);  // the two do not fit: the current cell wins
        ASSERT_TRUE(inSight(11));
        EXPECT_FALSE(inSight(1));
        grid.setCurrentCell(1, 5);  // back left: the view scrolled only as far as the cell
        ASSERT_TRUE(inSight(5));
        EXPECT_EQ(inSight(1), kept == 1);
    }
}

// Two columns of three records; a cell the user changes is kept.
class Ledger : public GridModel::GridDataSource {
public:
    int32_t GetFieldCount() override { return 2; }
    int32_t GetRecordCount() override { return 3; }
    std::string GetFieldName(int32_t field) override { return field == 0 ? "Date" : "Amount"; }
    std::string GetData(int32_t field, int32_t record) override { return cells[record][field]; }
    void SetData(int32_t field, int32_t record, const std::string& text) override { cells[record][field] = text; }
    std::string cells[3][2] = {{"01/03/2026", "10"}, {"02/03/2026", ""}, {"03/03/2026", "7.5"}};
};

TEST(GridViewDataSource, ShowsTheSourceBelowTheCaptionsAndHandsItTheUsersEdits) {
    Testing::EnsureQtApplication();
    GridView view;
    Ledger ledger;
    int refreshed = 0;
    view.AfterDataRefresh = [&] { ++refreshed; };
    view.grid().setEditMode(EditMode::Keyboard);
    view.setDataSource(&ledger);
    ASSERT_EQ(view.grid().rows(), 4);
    EXPECT_EQ(view.grid().text(0, 1), "Amount");
    EXPECT_EQ(view.grid().text(3, 1), "7.5");
    EXPECT_EQ(refreshed, 1);

    view.grid().setCurrentCell(2, 1);
    type(view, "4");
    press(view.Editor(), Qt::Key_Return);
    EXPECT_EQ(ledger.cells[1][1], "4");
    EXPECT_EQ(view.grid().text(2, 1), "4");
    EXPECT_EQ(refreshed, 2);
}

TEST(GridViewFixedCells, DraggingACaptionsEdgeResizesItsColumnWhereTheGridAllowsIt) {
    Testing::EnsureQtApplication();
    GridView view;
    auto& grid = view.grid();
    grid.setColumns(4);
    grid.setRows(5);
    grid.setFixedRows(1);
    for (int c = 0; c < 4; ++c) grid.setColumnWidth(c, 1200);
    view.resize(500, 300);
    view.show();
    auto* captions = view.findChild<QTableView*>("FixedRows");
    ASSERT_NE(captions, nullptr);
    const auto drag = [&](int dx) {
        const QPoint edge(captions->columnViewportPosition(1) + captions->columnWidth(1), 5);
        for (auto [type, at] : {std::pair{QEvent::MouseButtonPress, edge}, {QEvent::MouseMove, edge + QPoint(dx, 0)},
                                {QEvent::MouseButtonRelease, edge + QPoint(dx, 0)}}) {
            QMouseEvent event(type, at, captions->viewport()->mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(captions->viewport(), &event);
        }
    };
    drag(20);
    EXPECT_EQ(grid.columnWidth(1), 1200);  // the grid allows no resizing yet
    view.setUserResizing(Toolkit::UserResizing::Columns);
    drag(20);
    EXPECT_EQ(grid.columnWidth(1), 1500);
    EXPECT_EQ(view.columnWidth(1), 100);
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
