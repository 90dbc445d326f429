/*
 * Holds the cells, rows and columns of a grid and tells observers about each kind of change.
 * Setters check their indexes first, change the data, and tell observers afterwards, mostly only
 * if something differs. Changes to the number of rows are framed by a call before and a call
 * after; changes to the columns or the fixed parts are announced as a reset. Cell changes can be
 * gathered during a batch into one range that covers them all. Shrinking the grid also pulls the
 * current cell back inside.
 */
#include "Platform/Grid/Grid.h"

#include "Platform/Text/Convert.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/Strings.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace GridModel {

namespace {

// "Grid row 7 is not between 0 and 4"
std::string outOfRange(const char* what, int index, int highest) {
    return std::string("Grid ") + what + " " + std::to_string(index) + " is not between 0 and " +
           std::to_string(highest);
}

void checkCount(int count, const char* what) {
    if (count < 0) throw std::invalid_argument(std::string("Grid ") + what + " count cannot be negative");
}

}  // namespace

// Accepts both 1 and -1 as ticked, with blanks around them ignored. Other numbers, such as "2",
// are not ticked.
bool readsAsTicked(std::string_view text) {
    text = Text::TrimView(text);
    return text == "1" || text == "-1" || Text::EqualsNoCase(text, "True");
}

Grid& Require(Grid* grid, std::string_view what) {
    if (grid == nullptr) throw std::runtime_error("No grid of " + std::string(what));
    return *grid;
}

// The cast only serves to reuse the check above; the result is const again, so nothing is written
// through it.
const Grid& Require(const Grid* grid, std::string_view what) { return Require(const_cast<Grid*>(grid), what); }

Grid::Grid(int rows, int cols) {
    checkCount(rows, "row");
    checkCount(cols, "column");
    // Columns come first, because makeRow takes the number of cells from them.
    columns_.resize(static_cast<size_t>(cols));
    rows_.resize(static_cast<size_t>(rows), makeRow());
}

// ---- size ----

void Grid::setRows(int count) {
    checkCount(count, "row");
    // Goes through the row operations so that observers hear of rows added or removed at the end.
    // With 5 rows, a count of 3 calls removeRows(3, 2).
    if (count > rows()) insertRows(rows(), count - rows());
    else if (count < rows()) removeRows(count, rows() - count);
}

void Grid::setColumns(int count) {
    checkCount(count, "column");
    if (count == columns()) return;
    // Each row must hold as many cells as there are columns, so both are resized within one reset.
    // Cells of dropped columns lose their contents.
    resetWith([&] {
        columns_.resize(static_cast<size_t>(count));
        for (Row& row : rows_) row.cells.resize(static_cast<size_t>(count));
        fixedColumns_ = std::min(fixedColumns_, count);
    });
}

void Grid::setFixedRows(int count) {
    // The count may equal the number of rows, which makes the whole grid fixed.
    if (count < 0 || count > rows()) throw std::out_of_range(outOfRange("fixed row count", count, rows()));
    if (count != fixedRows_) resetWith([&] { fixedRows_ = count; });
}

void Grid::setFixedColumns(int count) {
    if (count < 0 || count > columns())
        throw std::out_of_range(outOfRange("fixed column count", count, columns()));
    if (count != fixedColumns_) resetWith([&] { fixedColumns_ = count; });
}

void Grid::insertRows(int at, int count) {
    checkCount(count, "row");
    // A position equal to the number of rows is valid and appends.
    if (at < 0 || at > rows()) throw std::out_of_range(outOfRange("row", at, rows()));
    if (count == 0) return;
    // Observers have to be told before the rows exist and again afterwards, so the insert stays
    // between the two calls.
    tell([&](GridObserver& o) { o.rowsAboutToBeInserted(at, count); });
    rows_.insert(rows_.begin() + at, static_cast<size_t>(count), makeRow());
    tell([&](GridObserver& o) { o.rowsInserted(at, count); });
}

void Grid::removeRows(int at, int count) {
    checkCount(count, "row");
    if (count == 0) return;
    // Both ends are checked before anyone is told, so a bad range changes nothing. With 5 rows,
    // removing 2 from row 3 checks rows 3 and 4.
    checkRow(at);
    checkRow(at + count - 1);
    tell([&](GridObserver& o) { o.rowsAboutToBeRemoved(at, count); });
    rows_.erase(rows_.begin() + at, rows_.begin() + at + count);
    // Fixed rows cannot outnumber the rows left: with 2 fixed of 4, removing 3 leaves 1 row and 1
    // fixed.
    fixedRows_ = std::min(fixedRows_, rows());
    tell([&](GridObserver& o) { o.rowsRemoved(at, count); });
    // Comes after rowsRemoved, so observers already know the new size when they hear of a moved
    // current cell.
    keepCurrentCellInside();
}

// Returns the index of the new row. Fewer texts than columns leave the remaining cells empty; too
// many throw before the row is added.
int Grid::appendRow(const std::vector<std::string>& texts) {
    if (static_cast<int>(texts.size()) > columns())
        throw std::out_of_range("Grid row of " + std::to_string(texts.size()) + " texts does not fit in " +
                                std::to_string(columns()) + " columns");
    const int row = rows();
    insertRows(row);
    for (size_t col = 0; col < texts.size(); ++col) setText(row, static_cast<int>(col), texts[col]);
    return row;
}

// Resets text, data and format of the cells, but leaves the settings of rows and columns. The
// cell-changed handler is not called.
void Grid::clear(ClearScope scope) {
    const int firstRow = scope == ClearScope::Scrollable ? fixedRows_ : 0;
    const int firstCol = scope == ClearScope::Scrollable ? fixedColumns_ : 0;
    // With nothing to clear, the range below would end before it starts.
    if (firstRow >= rows() || firstCol >= columns()) return;
    for (int r = firstRow; r < rows(); ++r)
        for (int c = firstCol; c < columns(); ++c) cellAt(r, c) = Cell{};
    const CellRange cleared(firstRow, firstCol, rows() - 1, columns() - 1);
    tell([&](GridObserver& o) { o.cellsChanged(cleared); });
}

// ---- cells ----

const std::string& Grid::text(int row, int col) const { return cellAt(row, col).text; }

void Grid::setText(int row, int col, std::string_view text) {
    Cell& cell = cellAt(row, col);
    // Writing the same text again causes no notice and no handler call.
    if (cell.text == text) return;
    cell.text = text;
    tellCells(CellRange(row, col));
    // Last, because the handler may change the grid and so invalidate the cell reference above.
    tellCellChanged(row, col);
}

// The column's format applies only to text that reads as a number; any other text is shown as it
// is. The stored text never changes.
std::string Grid::displayText(int row, int col) const {
    const std::string& raw = text(row, col);
    const std::string& format = columnFormat(col);
    if (format.empty()) return raw;
    const auto number = Text::ParseNumber(raw);
    return number ? Text::Format(*number, format) : raw;
}

double Grid::value(int row, int col) const { return Text::Val(text(row, col)); }

bool Grid::isTicked(int row, int col) const { return readsAsTicked(text(row, col)); }

// Stores "-1" or "0" as the cell's text, so observers and the handler are told as for any other
// edit.
void Grid::setTicked(int row, int col, bool ticked) { setText(row, col, ticked ? "-1" : "0"); }

const std::string& Grid::cellData(int row, int col) const { return cellAt(row, col).data; }

// Unlike a change of text, this tells observers but does not call the cell-changed handler.
void Grid::setCellData(int row, int col, std::string_view data) {
    Cell& cell = cellAt(row, col);
    if (cell.data == data) return;
    cell.data = data;
    tellCells(CellRange(row, col));
}

const CellFormat& Grid::cellFormat(int row, int col) const { return cellAt(row, col).format; }

void Grid::setBold(const CellRange& cells, bool bold) {
    changeFormats(cells, [&](CellFormat& f) { f.bold = bold; });
}

void Grid::setFontSize(const CellRange& cells, double points) {
    changeFormats(cells, [&](CellFormat& f) { f.fontSize = points; });
}

void Grid::setFontName(const CellRange& cells, std::string_view name) {
    changeFormats(cells, [&](CellFormat& f) { f.fontName = name; });
}

// The range's outer edges take left, right, top and bottom, and the edges between its cells take
// vertical and horizontal. Over columns 1 to 3, column 1 gets left and vertical, column 2 vertical
// twice, column 3 vertical and right.
void Grid::setBorders(const CellRange& cells, const BorderStyle& style) {
    const auto keepOr = [](int& edge, int width) {
        // A negative width keeps the edge as it was; 0 is a width like any other.
        if (width >= 0) edge = width;
    };
    // Checked before the loop, so a range that does not fit leaves every cell untouched.
    checkCells(cells);
    for (int r = cells.row1; r <= cells.row2; ++r) {
        for (int c = cells.col1; c <= cells.col2; ++c) {
            CellFormat& f = cellAt(r, c).format;
            keepOr(f.borders.left, c == cells.col1 ? style.left : style.vertical);
            keepOr(f.borders.right, c == cells.col2 ? style.right : style.vertical);
            keepOr(f.borders.top, r == cells.row1 ? style.top : style.horizontal);
            keepOr(f.borders.bottom, r == cells.row2 ? style.bottom : style.horizontal);
            f.borders.colour = style.colour;
        }
    }
    tell([&](GridObserver& o) { o.cellsChanged(cells); });
}

void Grid::setForeColour(const CellRange& cells, Colour colour) {
    changeFormats(cells, [&](CellFormat& f) { f.foreColour = colour; });
}

void Grid::setBackColour(const CellRange& cells, Colour colour) {
    changeFormats(cells, [&](CellFormat& f) { f.backColour = colour; });
}

void Grid::setCellAlignment(const CellRange& cells, Alignment alignment) {
    changeFormats(cells, [&](CellFormat& f) { f.alignment = alignment; });
}

void Grid::setPicture(const CellRange& cells, std::string_view picture, Alignment alignment) {
    // Both fields change in one step, so observers get one notice for the pair.
    changeFormats(cells, [&](CellFormat& f) {
        f.picture = picture;
        f.pictureAlignment = alignment;
    });
}

// ---- rows ----

const RowSettings& Grid::rowSettings(int row) const {
    checkRow(row);
    return rows_[static_cast<size_t>(row)].settings;
}

void Grid::setRowData(int row, std::string_view data) {
    changeRow(row, [&](RowSettings& s) { s.data = data; });
}

void Grid::setRowHeight(int row, int twips) {
    changeRow(row, [&](RowSettings& s) { s.height = twips; });
}

void Grid::setRowHidden(int row, bool hidden) {
    changeRow(row, [&](RowSettings& s) { s.hidden = hidden; });
}

void Grid::setRowMerged(int row, bool merged) {
    changeRow(row, [&](RowSettings& s) { s.merged = merged; });
}

// ---- columns ----

const ColumnSettings& Grid::columnSettings(int col) const {
    checkColumn(col);
    return columns_[static_cast<size_t>(col)];
}

void Grid::setColumnWidth(int col, int twips) {
    changeColumn(col, [&](ColumnSettings& s) { s.width = twips; });
}

void Grid::setColumnHidden(int col, bool hidden) {
    changeColumn(col, [&](ColumnSettings& s) { s.hidden = hidden; });
}

void Grid::setColumnAlignment(int col, Alignment alignment) {
    changeColumn(col, [&](ColumnSettings& s) { s.alignment = alignment; });
}

void Grid::setColumnFormat(int col, std::string_view format) {
    changeColumn(col, [&](ColumnSettings& s) { s.format = format; });
}

void Grid::setColumnType(int col, ColumnType type) {
    changeColumn(col, [&](ColumnSettings& s) { s.type = type; });
}

void Grid::setComboList(int col, std::string_view entries) {
    changeColumn(col, [&](ColumnSettings& s) { s.comboList = entries; });
}

void Grid::setColumnMerged(int col, bool merged) {
    changeColumn(col, [&](ColumnSettings& s) { s.merged = merged; });
}

// ---- the grid as a whole ----

void Grid::setEditMode(EditMode mode) {
    if (mode == editMode_) return;
    editMode_ = mode;
    tell([](GridObserver& o) { o.gridSettingsChanged(); });
}

void Grid::setFontName(std::string_view name) {
    if (name == fontName_) return;
    fontName_ = name;
    tell([](GridObserver& o) { o.gridSettingsChanged(); });
}

void Grid::setGridFontSize(double points) {
    // Zero is accepted; only a negative size throws.
    if (points < 0) throw std::invalid_argument("Grid font size cannot be negative");
    if (points == fontSize_) return;
    fontSize_ = points;
    tell([](GridObserver& o) { o.gridSettingsChanged(); });
}

void Grid::setEllipsis(bool on) {
    if (on == ellipsis_) return;
    ellipsis_ = on;
    tell([](GridObserver& o) { o.gridSettingsChanged(); });
}

void Grid::setOutlineBarShown(bool shown) {
    if (shown == outlineBarShown_) return;
    outlineBarShown_ = shown;
    tell([](GridObserver& o) { o.gridSettingsChanged(); });
}

void Grid::setOutlineColumn(int col) {
    // Checked even if the value stays the same, so a column that does not exist always throws.
    checkColumn(col);
    if (outlineColumn_ == col) return;
    outlineColumn_ = col;
    tell([](GridObserver& o) { o.gridSettingsChanged(); });
}

// Both indexes are checked before either is stored. Fixed cells are allowed; a grid without rows
// or columns has no valid cell, so the call throws.
void Grid::setCurrentCell(int row, int col) {
    checkRow(row);
    checkColumn(col);
    if (row == currentRow_ && col == currentColumn_) return;
    currentRow_ = row;
    currentColumn_ = col;
    tell([&](GridObserver& o) { o.currentCellChanged(row, col); });
}

void Grid::addObserver(GridObserver* observer) {
    // Null is ignored, and so is an observer already present, which would otherwise be told twice.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

// Does nothing for an observer that was never added.
void Grid::removeObserver(GridObserver* observer) { std::erase(observers_, observer); }

// ---- helpers ----

void Grid::checkRow(int row) const {
    // With 5 rows, indexes 0 to 4 pass.
    if (row < 0 || row >= rows()) throw std::out_of_range(outOfRange("row", row, rows() - 1));
}

void Grid::checkColumn(int col) const {
    if (col < 0 || col >= columns()) throw std::out_of_range(outOfRange("column", col, columns() - 1));
}

void Grid::checkCells(const CellRange& cells) const {
    // Checks the corners alone; the cells between them are then inside too.
    checkRow(cells.row1);
    checkRow(cells.row2);
    checkColumn(cells.col1);
    checkColumn(cells.col2);
}

Grid::Cell& Grid::cellAt(int row, int col) {
    // as_const selects the const overload, without which this would call itself forever. Casting
    // const away is valid, as this object is not const here.
    return const_cast<Cell&>(std::as_const(*this).cellAt(row, col));
}

const Grid::Cell& Grid::cellAt(int row, int col) const {
    checkRow(row);
    checkColumn(col);
    return rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)];
}

Grid::Row Grid::makeRow() const {
    Row row;
    row.cells.resize(columns_.size());
    return row;
}

// The base of most format setters. It compares each cell before and after, and sends one notice
// for the whole range if at least one cell differs.
void Grid::changeFormats(const CellRange& cells, const std::function<void(CellFormat&)>& change) {
    checkCells(cells);
    bool changed = false;
    for (int r = cells.row1; r <= cells.row2; ++r) {
        for (int c = cells.col1; c <= cells.col2; ++c) {
            CellFormat& format = cellAt(r, c).format;
            const CellFormat before = format;
            change(format);
            changed = changed || !(format == before);
        }
    }
    if (changed) tell([&](GridObserver& o) { o.cellsChanged(cells); });
}

void Grid::changeRow(int row, const std::function<void(RowSettings&)>& change) {
    checkRow(row);
    RowSettings& settings = rows_[static_cast<size_t>(row)].settings;
    // A copy to compare with, so setting a value that is already there tells nobody.
    const RowSettings before = settings;
    change(settings);
    if (!(settings == before)) tell([&](GridObserver& o) { o.rowSettingsChanged(row, row); });
}

void Grid::changeColumn(int col, const std::function<void(ColumnSettings&)>& change) {
    checkColumn(col);
    // The reference stays valid through the change, which must touch the settings only and not the
    // number of columns.
    ColumnSettings& settings = columns_[static_cast<size_t>(col)];
    const ColumnSettings before = settings;
    change(settings);
    if (!(settings == before)) tell([&](GridObserver& o) { o.columnSettingsChanged(col, col); });
}

// For changes that have no notice of their own. The current cell is corrected after the reset,
// when observers know the new size.
void Grid::resetWith(const std::function<void()>& change) {
    tell([](GridObserver& o) { o.aboutToReset(); });
    change();
    tell([](GridObserver& o) { o.reset(); });
    keepCurrentCellInside();
}

void Grid::keepCurrentCellInside() {
    // The inner max keeps the upper bound from falling to -1 in an empty grid, where clamp would
    // be undefined; the cell is then 0, 0. If 5 rows remain, a current row of 7 becomes 4.
    const int row = std::clamp(currentRow_, 0, std::max(rows() - 1, 0));
    const int col = std::clamp(currentColumn_, 0, std::max(columns() - 1, 0));
    if (row == currentRow_ && col == currentColumn_) return;
    currentRow_ = row;
    currentColumn_ = col;
    tell([&](GridObserver& o) { o.currentCellChanged(row, col); });
}

void Grid::tellCells(const CellRange& cells) {
    // Outside a batch the notice goes out at once.
    if (batchDepth_ == 0) {
        tell([&](GridObserver& o) { o.cellsChanged(cells); });
        return;
    }
    if (!pendingCells_) {
        pendingCells_ = cells;
        return;
    }
    // The new range is worked out in full before it replaces the one p refers to. Changes at (1,
    // 1) and (3, 4) merge into rows 1 to 3, columns 1 to 4, so the notice may cover cells that did
    // not change.
    const CellRange& p = *pendingCells_;
    pendingCells_ = CellRange(std::min(p.row1, cells.row1), std::min(p.col1, cells.col1),
                              std::max(p.row2, cells.row2), std::max(p.col2, cells.col2));
}

void Grid::tellPendingCells() {
    if (!pendingCells_) return;
    // Copied and emptied before the observers are called, so that a cell changed by one of them
    // starts a new pending range and is not lost.
    const CellRange cells = *pendingCells_;
    pendingCells_.reset();
    for (GridObserver* observer : observers_) observer->cellsChanged(cells);
}

void Grid::tellCellChanged(int row, int col) {
    // A handler that writes cells itself is not called again for them, which prevents endless
    // recursion; observers still hear of those writes. The handler also runs during a batch,
    // without waiting for its end.
    if (!cellChanged_ || inCellChanged_) return;
    // Lowers the flag even if the handler throws; otherwise it would never be called again.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(inCellChanged_);
    cellChanged_(row, col);
}

}  // namespace GridModel
