#pragma once
// The grid that forms hand to libraries: a table of text cells read and filled by row and column
// number (row 0 is the caption row). A view shows it through a GridObserver; forms react to
// changed cells through the cell-changed handler.

#include "Platform/Grid/GridObserver.h"
#include "Platform/Grid/GridTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GridModel {

// A tick cell's text reads as ticked when it is "1", "-1" or "True" in any letter case.
bool readsAsTicked(std::string_view text);

class Grid;
// The grid a library was handed; none is a fault of the caller ("No grid of " + what).
Grid& Require(Grid* grid, std::string_view what);
const Grid& Require(const Grid* grid, std::string_view what);

class Grid {
public:
    // Told after a cell's text changed, by the user or by code.
    using CellChangedHandler = std::function<void(int row, int col)>;
    // Told before a node is collapsed or expanded; row is -1 for the whole outline at once.
    using BeforeCollapseHandler = std::function<void(int row, bool collapse, bool& cancel)>;

    explicit Grid(int rows = 0, int cols = 0);
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // Size. Raising a count adds empty rows or columns at the end; lowering it drops them.
    int rows() const { return static_cast<int>(rows_.size()); }
    int columns() const { return static_cast<int>(columns_.size()); }
    void setRows(int count);
    void setColumns(int count);
    int fixedRows() const { return fixedRows_; }
    int fixedColumns() const { return fixedColumns_; }
    void setFixedRows(int count);
    void setFixedColumns(int count);

    void insertRows(int at, int count = 1);
    void removeRows(int at, int count = 1);
    // Adds a row at the end with the given texts from column 0 on; returns its number.
    int appendRow(const std::vector<std::string>& texts = {});
    // Empties text, data and format of the cells in scope; rows, columns and their settings stay.
    void clear(ClearScope scope = ClearScope::Everything);

    // Cells.
    const std::string& text(int row, int col) const;
    void setText(int row, int col, std::string_view text);
    // The text as shown: a number in a column with a format is written by that format.
    std::string displayText(int row, int col) const;
    // The number the text begins with; 0 when empty or not a number.
    double value(int row, int col) const;
    // A tick cell reads "1", "-1" and "True" in any letter case as ticked.
    bool isTicked(int row, int col) const;
    void setTicked(int row, int col, bool ticked);
    const std::string& cellData(int row, int col) const;
    void setCellData(int row, int col, std::string_view data);

    const CellFormat& cellFormat(int row, int col) const;
    void setBold(const CellRange& cells, bool bold);
    void setFontSize(const CellRange& cells, double points);
    void setFontName(const CellRange& cells, std::string_view name);
    void setBorders(const CellRange& cells, const BorderStyle& borders);
    void setForeColour(const CellRange& cells, Colour colour);
    void setBackColour(const CellRange& cells, Colour colour);
    void setCellAlignment(const CellRange& cells, Alignment alignment);
    void setPicture(const CellRange& cells, std::string_view picture,
                    Alignment alignment = Alignment::LeftCentre);

    // Rows.
    const RowSettings& rowSettings(int row) const;
    const std::string& rowData(int row) const { return rowSettings(row).data; }
    void setRowData(int row, std::string_view data);
    void setRowHeight(int row, int twips);
    void setRowHidden(int row, bool hidden);
    void setRowMerged(int row, bool merged);

    // Outline.
    void setNode(int row, bool isNode);
    void setOutlineLevel(int row, int level);
    bool isNode(int row) const { return rowSettings(row).isNode; }
    int outlineLevel(int row) const { return rowSettings(row).outlineLevel; }
    bool isCollapsed(int row) const { return rowSettings(row).collapsed; }
    // Collapses or expands a node after asking the before-collapse handler; false when the
    // row is no node, already in that state, or the handler cancelled.
    bool setCollapsed(int row, bool collapsed);
    // Collapses the nodes of the given level and deeper and expands the others.
    bool collapseToLevel(int level);
    // The first and last rows one level below the node; -1 when it has none.
    int firstChildRow(int row) const;
    int lastChildRow(int row) const;
    // Not hidden and not under a collapsed node.
    bool isRowShown(int row) const;
    // The outline bar is the tree's busy mark: forms switch it off while they fill the tree.
    bool outlineBarShown() const { return outlineBarShown_; }
    void setOutlineBarShown(bool shown);
    // The column whose cells draw the tree's buttons; column 0 unless set.
    int outlineColumn() const { return outlineColumn_; }
    void setOutlineColumn(int col);

    // Columns.
    const ColumnSettings& columnSettings(int col) const;
    int columnWidth(int col) const { return columnSettings(col).width; }
    bool isColumnHidden(int col) const { return columnSettings(col).hidden; }
    Alignment columnAlignment(int col) const { return columnSettings(col).alignment; }
    const std::string& columnFormat(int col) const { return columnSettings(col).format; }
    ColumnType columnType(int col) const { return columnSettings(col).type; }
    const std::string& comboList(int col) const { return columnSettings(col).comboList; }
    void setColumnWidth(int col, int twips);
    void setColumnHidden(int col, bool hidden);
    void setColumnAlignment(int col, Alignment alignment);
    void setColumnFormat(int col, std::string_view format);
    void setColumnType(int col, ColumnType type);
    void setComboList(int col, std::string_view entries);
    void setColumnMerged(int col, bool merged);

    // The grid as a whole.
    EditMode editMode() const { return editMode_; }
    void setEditMode(EditMode mode);
    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }
    void setCurrentCell(int row, int col);
    // The font of every cell without one of its own; an empty name is the view's default font.
    const std::string& fontName() const { return fontName_; }
    double gridFontSize() const { return fontSize_; }
    void setFontName(std::string_view name);
    void setGridFontSize(double points);
    // Text too long for its cell ends in "..." instead of being cut.
    bool ellipsis() const { return ellipsis_; }
    void setEllipsis(bool on);

    // The first row from fromRow on whose text in col equals text; -1 when none does.
    int findRow(std::string_view text, int fromRow, int col, bool caseSensitive = false) const;
    // Stable sort of rows firstRow..lastRow by col: numbers by value, ticks ticked last,
    // texts without regard to letter case; ascending or descending.
    void sortRows(int firstRow, int lastRow, int col, SortOrder order = SortOrder::Ascending);

    // Notifications. Observers are not owned and must outlive the grid or remove themselves,
    // though not while they are being told.
    void addObserver(GridObserver* observer);
    void removeObserver(GridObserver* observer);
    // One handler, as a form has; a write made while it runs does not call it again.
    void setCellChangedHandler(CellChangedHandler handler) { cellChanged_ = std::move(handler); }
    void setBeforeCollapseHandler(BeforeCollapseHandler handler) { beforeCollapse_ = std::move(handler); }

    // While a batch lives, the cells written are told to observers once, as the range they span,
    // when it ends or before any other change is told: a load of many rows is not drawn cell by
    // cell. The cell-changed handler is still told each cell.
    class CellBatch {
    public:
        explicit CellBatch(Grid& grid) : grid_(grid) { ++grid_.batchDepth_; }
        ~CellBatch() {
            if (--grid_.batchDepth_ == 0) grid_.tellPendingCells();
        }
        CellBatch(const CellBatch&) = delete;
        CellBatch& operator=(const CellBatch&) = delete;

    private:
        Grid& grid_;
    };

private:
    struct Cell {
        std::string text;
        std::string data;
        CellFormat format;
    };
    struct Row {
        std::vector<Cell> cells;
        RowSettings settings;
    };

    void checkRow(int row) const;
    void checkColumn(int col) const;
    void checkCells(const CellRange& cells) const;
    Cell& cellAt(int row, int col);
    const Cell& cellAt(int row, int col) const;
    Row makeRow() const;
    void changeFormats(const CellRange& cells, const std::function<void(CellFormat&)>& change);
    void changeRow(int row, const std::function<void(RowSettings&)>& change);
    void changeColumn(int col, const std::function<void(ColumnSettings&)>& change);
    void resetWith(const std::function<void()>& change);
    void keepCurrentCellInside();
    void tellCellChanged(int row, int col);
    void tellCells(const CellRange& cells);
    void tellPendingCells();
    template <typename Call> void tell(Call call);

    std::vector<Row> rows_;
    std::vector<ColumnSettings> columns_;
    int fixedRows_ = 0;
    int fixedColumns_ = 0;
    EditMode editMode_ = EditMode::None;
    bool outlineBarShown_ = true;
    int outlineColumn_ = 0;
    std::string fontName_;
    double fontSize_ = 0;
    bool ellipsis_ = false;
    int currentRow_ = 0;
    int currentColumn_ = 0;

    std::vector<GridObserver*> observers_;
    CellChangedHandler cellChanged_;
    BeforeCollapseHandler beforeCollapse_;
    bool inCellChanged_ = false;
    int batchDepth_ = 0;
    std::optional<CellRange> pendingCells_;
};

template <typename Call>
void Grid::tell(Call call) {
    tellPendingCells();
    for (GridObserver* observer : observers_) call(*observer);
}

}  // namespace GridModel
