#pragma once
// The grid control of the forms: a table view over the form's Grid. Code reads and writes the
// Grid (libraries get it through grid()); the view shows every change at once and turns the
// user's keys and clicks into the grid's events. No cell changes without them: an edit runs
// BeforeEdit (which may cancel), ValidateEdit (which may keep the editor open) and then writes
// the cell and runs AfterEdit.
//
// Keys of an entry grid: a typed character starts editing with it, F2 and Enter edit, Enter
// commits, Escape gives the cell back its text, Tab and the arrows move. A drop-down cell opens
// its list on F4, Alt+Down and a double click, in a grid edited from the keyboard too. Left and
// Right on a node of the outline collapse and expand it (through the grid's before-collapse handler).

#include <QTableView>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Main/Toolkit/GridCodes.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Grid/GridDataSource.h"

class QLineEdit;
class QComboBox;

namespace Toolkit {

class GridTableModel;
class GridCellPainter;
class GridFixedPanes;
class GridEdgeDrag;

class GridView : public QTableView, private GridModel::GridObserver {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    GridModel::Grid& grid() { return grid_; }
    const GridModel::Grid& grid() const { return grid_; }

    // ---- events, named and ordered as the forms expect ----
    std::function<void(int row, int col, bool& cancel)> BeforeEdit;
    std::function<void(int row, int col, bool& cancel)> ValidateEdit;  // cancel keeps the editor open
    std::function<void(int row, int col)> AfterEdit;
    // A text editor was opened over the cell, before the key that opened it reaches it: the place
    // to install a key filter (an amount column's).
    std::function<void(int row, int col, QLineEdit& editor)> EditorOpened;
    // The cells of these columns take figures only (the amount key filter): a letter typed into
    // one is refused with a message instead of reading as 0. A minus reaches the form's own checks
    // (a return at the till, a refused negative quantity) unless the column is Unsigned.
    enum class Figures { Unsigned, Signed };
    void takeFigures(const std::vector<int>& columns, Figures kind = Figures::Signed);
    std::function<void(int row, int col)> CellButtonClick;  // the button of a "..." cell
    std::function<void()> RowColChange;
    std::function<void()> DblClick;
    std::function<void(int& keyCode, Qt::KeyboardModifiers shift)> KeyDown;  // keyCode 0 drops the key
    std::function<void(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y)> MouseMove;
    std::function<void(Qt::MouseButtons button, Qt::KeyboardModifiers shift, int x, int y, bool& cancel)>
        BeforeMouseDown;
    std::function<void()> AfterDataRefresh;

signals:
    // The user changed a cell: committed a text other than the one it held, or toggled a tick.
    // Sent before AfterEdit, so that the form's own steps come after it.
    void edited(int row, int col);

public:

    // ---- the cell under the mouse (-1 outside the cells) ----
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    // Where a cell lies inside the view, in twips, as the grid's own positions count.
    int ColPos(int col) const;
    int RowPos(int row) const;

    // ---- editing ----
    // Starts editing the current cell (after BeforeEdit); nothing when the grid or cell is not
    // editable or BeforeEdit cancels.
    void EditCell();
    // Ends editing: commits (ValidateEdit, write, AfterEdit) or, with cancel, drops the typed text.
    // False when ValidateEdit kept the editor open.
    bool FinishEditing(bool cancel = false);
    bool IsEditing() const { return editor_ != nullptr; }
    QWidget* Editor() const { return editor_; }
    // The editor's text and selection; empty and 0 while nothing is edited.
    std::string EditText() const;
    void setEditText(const std::string& text);
    int EditSelStart() const;
    void setEditSelStart(int start);
    int EditSelLength() const;
    void setEditSelLength(int length);
    std::string EditSelText() const;
    void setEditSelText(const std::string& text);  // replaces the selection
    // A box of the form's own (a date's picker) laid over the current cell as its editor, from
    // BeforeEdit, and given the keyboard. Tab and Shift+Tab take it (`take`) and move on; the focus
    // leaving it any other way (a click on another cell) takes it by `left`. Either keeps the box
    // open when it returns false. Enter and the other keys are the box's; hiding it ends the edit.
    struct OwnBoxSteps {
        std::function<bool()> take;
        std::function<bool()> left;
    };
    void editInOwnBox(QWidget& box, OwnBoxSteps steps);

    // ---- quantities ----
    // The cells of these columns take a document line's quantity: what is typed there is taken to
    // `digits` decimals (AMBAccounts::TypedQuantityAsTaken), so every table the line reaches moves
    // by the quantity the line shows.
    void setQuantityColumns(std::vector<int> columns, int digits);

    // ---- view settings the grid model does not hold ----
    void setGridLines(GridLines lines);
    void setUserResizing(UserResizing resizing);
    void setScrollBars(ScrollBars bars);
    // The last column stretches to the view's right edge.
    void setExtendLastCol(bool extend);
    // A column (a line's type) that scrolls back into view beside the current cell to its right,
    // wherever both fit; -1: none.
    void setKeptInView(int col) { keptInView_ = col; }
    bool extendLastCol() const;
    // Tiled behind the cells that have no colour of their own; a null picture removes it.
    void setWallpaper(const QPixmap& picture);
    // Position and size in twips, relative to the parent widget.
    void setTwipsGeometry(int left, int top, int width, int height);
    void setLeftTwips(double left);
    void setTopTwips(double top);
    void setWidthTwips(double width);
    void setHeightTwips(double height);
    int leftTwips() const;
    int topTwips() const;
    int widthTwips() const;
    int heightTwips() const;

    // ---- a data source instead of cells of its own ----
    // Copies the source into the grid below the caption row (row 0 takes the field names) and
    // runs AfterDataRefresh; edits of data rows are handed to the source. Not owned; nullptr
    // detaches it.
    void setDataSource(GridModel::GridDataSource* source);
    void DataRefresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;

private:
    static bool pickByName(QComboBox& list, const QKeyEvent& key);
    bool shownOnce_ = false;
    // GridObserver
    void cellsChanged(const GridModel::CellRange& cells) override;
    void rowSettingsChanged(int firstRow, int lastRow) override;
    void columnSettingsChanged(int firstCol, int lastCol) override;
    void gridSettingsChanged() override;
    void currentCellChanged(int row, int col) override;
    void rowsInserted(int first, int count) override;
    void rowsRemoved(int first, int count) override;
    void reset() override;  // also the item view's own reset

    bool cellEditable(int row, int col) const;
    bool dropsDown(int col) const;
    void dropList();
    void startEditing(const QString* typed);
    void typeIntoOwnBox(const QString& typed);
    bool ownBoxEvent(bool onBox, QEvent* event);
    void endOwnBox();
    QWidget* makeEditor(int row, int col);
    void closeEditor();
    void placeEditor();
    void toggleTick(int row, int col);
    bool toggleNode(int row, bool collapse);
    bool overOutlineButton(const QTableView& pane, const QPoint& position, int row, int col) const;
    bool paneMouseEvent(QTableView& pane, QEvent* event);
    void layoutFixedPanes();
    void moveTo(int row, int col);
    void applyRows(int firstRow, int lastRow);
    void applyColumns(int firstCol, int lastCol);
    void applyGridFont();
    void applySpans();
    QLineEdit* lineEditor() const;

    GridModel::Grid grid_;
    std::vector<int> quantityColumns_;
    int quantityDigits_ = 0;
    std::unique_ptr<GridTableModel> model_;
    GridCellPainter* painter_ = nullptr;
    GridFixedPanes* panes_ = nullptr;
    std::unique_ptr<GridEdgeDrag> edges_;
    QWidget* editor_ = nullptr;
    QWidget* ownBox_ = nullptr;
    OwnBoxSteps ownBoxSteps_;
    int editRow_ = -1;
    int editCol_ = -1;
    bool finishing_ = false;
    bool syncingCurrent_ = false;
    int keptInView_ = -1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    GridModel::GridDataSource* dataSource_ = nullptr;
    std::map<int, Figures> figureColumns_;
    std::vector<int> mergedRows_;
    std::vector<int> mergedColumns_;
};

}  // namespace Toolkit
