/*
 * Reads a layout in two queries, one for the grid as a whole and one for its columns, and applies
 * it to the grid and its view. The grid layout and the report layout share placeAndFont,
 * rowHeights and applyColumns; ColumnRules carries the difference between them. A required value
 * that is Null throws from deep inside these helpers, and each Generate turns the exception into
 * an error text and a nullptr. Order matters: whole-grid settings come first, then columns, and
 * headings are measured last.
 */
#include "Main/Toolkit/GridLayouts.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QPalette>

#include <algorithm>
#include <stdexcept>

#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/GridCodes.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Prompt/Prompter.h"

namespace Toolkit {

namespace {

using GridModel::Alignment;
using GridModel::CellRange;

constexpr const char* kCaptionFont = "MS Sans Serif";
constexpr double kCaptionSize = 8;

// A stored value the layout needs; a missing one cannot be applied.
const Db::Value& required(const Db::Recordset& rows, std::string_view column) {
    const Db::Value& value = rows[column];
    // The column's name goes into the text because this message ends up in ErrDesc().
    if (value.isNull()) throw std::runtime_error("Invalid use of Null (" + std::string(column) + ")");
    return value;
}
double number(const Db::Recordset& rows, std::string_view column) { return required(rows, column).toDouble(); }
int whole(const Db::Recordset& rows, std::string_view column) { return required(rows, column).toInt(); }

void placeAndFont(GridView& view, const Db::Recordset& master) {
    view.setTopTwips(number(master, "flexTop"));
    view.setLeftTwips(number(master, "flexLeft"));
    view.setWidthTwips(number(master, "flexWidth"));
    view.grid().setFontName(required(master, "flexFontName").toString());
    view.grid().setGridFontSize(number(master, "flexFontSize"));
    view.setGridLines(GridLinesFromCode(whole(master, "flexGridlines")));
    // A grid the form's layout places stays where the layout has it: the stored place is for a grid
    // that stands alone, and on a form shown already it drew the grid over the boxes above it.
    if (QLayout* layout = view.parentWidget() ? view.parentWidget()->layout() : nullptr) {
        // A layout that counts as up to date does nothing on activate, so it is invalidated first;
        // otherwise the stored place set above would remain.
        layout->invalidate();
        layout->activate();
    }
}

// Sets rows 0 and 1 only; the heights of the other rows are not touched.
void rowHeights(GridView& view, const Db::Recordset& master) {
    view.grid().setRowHeight(0, whole(master, "FlexHeadRowHeight"));
    view.grid().setRowHeight(1, whole(master, "FlexRowHeight"));
}

// How a layout's column rows are applied: a grid layout sets every flag both ways; a report
// layout only hides columns and only switches the ellipsis on, and has no drop-down lists.
struct ColumnRules {
    bool setsBothWays;
};

void writeCaption(GridModel::Grid& grid, int col, const std::string& caption) {
    grid.setText(0, col, caption);
    const CellRange cell(0, col);
    grid.setFontName(cell, kCaptionFont);
    grid.setFontSize(cell, kCaptionSize);
    grid.setCellAlignment(cell, Alignment::CentreCentre);
}

void applyColumns(GridModel::Grid& grid, Db::Recordset& columns, ColumnRules rules) {
    // Without this return an unknown layout name would set the column count to 0 and wipe out the
    // form's own columns.
    if (columns.empty()) return;
    grid.setColumns(static_cast<int>(columns.recordCount()));
    const int shownRow = grid.currentRow();
    // The column count may just have shrunk: with current column 7 and 5 stored columns this gives
    // 4.
    const int shownColumn = std::min(grid.currentColumn(), grid.columns() - 1);
    grid.setCurrentCell(0, grid.currentColumn());
    // The column index is the position in the result, not the stored ColNo: rows with ColNo 1, 2
    // and 5 fill columns 0, 1 and 2.
    for (int c = 0; !columns.eof(); ++c, columns.moveNext()) {
        grid.setCurrentCell(0, c);
        // ColWidth and ColAlignment are read through whole() and must not be Null; a Null ends the
        // walk with an exception.
        grid.setColumnWidth(c, whole(columns, "ColWidth"));
        const std::string caption = columns["ColName"].toString();
        // An empty caption leaves the heading cell's text, font and alignment as they were.
        if (!caption.empty()) writeCaption(grid, c, caption);
        grid.setColumnAlignment(c, AlignmentFromCode(whole(columns, "ColAlignment")));
        const bool hidden = columns["ColHidden"].toBool();
        const bool ellipsis = columns["ColEllipsis"].toDouble() != 0;
        if (rules.setsBothWays) {
            grid.setColumnHidden(c, hidden);
            grid.setEllipsis(ellipsis);  // one setting for the whole grid: the last column decides
            // The caption serves twice, as the heading and as the value handed to the combo list.
            if (columns["ComboBoxFlag"].toBool()) grid.setComboList(c, caption);
        } else {
            if (hidden) grid.setColumnHidden(c, true);
            if (ellipsis) grid.setEllipsis(true);
        }
    }
    // The walk over the columns leaves the grid where it stood, not scrolled to its last column.
    grid.setCurrentCell(std::min(shownRow, std::max(0, grid.rows() - 1)), std::max(0, shownColumn));
}

constexpr int kTextMargins = 6;  // pixels a cell's text keeps from its edges

// A column the user sees is never narrower than its heading, in the grid's font or the headings'
// own, with the margins a cell's text keeps.
void widenToHeadings(GridView& view) {
    GridModel::Grid& grid = view.grid();
    if (grid.rows() == 0) return;
    const QFontMetrics shown(view.font());
    const QFontMetrics heading(QFont(kCaptionFont, static_cast<int>(kCaptionSize)));
    for (int c = 0; c < grid.columns(); ++c) {
        const QString caption = QString::fromStdString(grid.text(0, c));
        // A column of width 0 is out of sight, and widening it would bring it back.
        if (grid.isColumnHidden(c) || grid.columnWidth(c) <= 0 || caption.isEmpty()) continue;
        // Text is measured in pixels but widths are stored in twips: advances of 50 and 62 need 62
        // + 6 = 68 pixels, which are then converted for the comparison.
        const int needed =
            PixelsToTwips(std::max(shown.horizontalAdvance(caption), heading.horizontalAdvance(caption)) + kTextMargins);
        if (grid.columnWidth(c) < needed) grid.setColumnWidth(c, needed);
    }
}

Db::Recordset layoutRows(Db::Connection& db, const char* table, const std::string& name, bool ordered) {
    // A table name cannot be a bound parameter, so it is joined into the text and callers pass
    // literals; the layout's name is bound, so quotes in it need no escaping.
    std::string sql = std::string("SELECT * FROM ") + table + " WHERE FlexID = ?";
    if (ordered) sql += " ORDER BY ColNo";
    return db.query(sql, {name});
}

GridModel::Colour colourOf(QPalette::ColorRole role) {
    // rgb() carries an alpha byte on top, which the mask removes: white 0xFFFFFFFF becomes
    // 0xFFFFFF.
    return QApplication::palette().color(role).rgb() & 0xFFFFFFu;
}

}  // namespace

// ---- GenerateGrid ----

GridView* GenerateGrid::Generate(GridView& view, const std::string& FlexID) {
    try {
        // Assigning here also drops a connection that an earlier failed call left in the member.
        connection_ = Db::Connection::open(ADOConnectionString);
        GridModel::Grid& grid = view.grid();
        Db::Recordset master = layoutRows(*connection_, "FlexMaster", FlexID, false);
        if (!master.empty()) {
            placeAndFont(view, master);
            view.setUserResizing(UserResizingFromCode(whole(master, "flexAllowUserResizing")));
            view.setScrollBars(ScrollBarsFromCode(whole(master, "flexScrollbars")));
            grid.setEditMode(EditModeFromCode(whole(master, "flexEditable")));
            // The rows are set before rowHeights addresses rows 0 and 1.
            grid.setRows(whole(master, "flexRows"));
            view.setExtendLastCol(true);
            rowHeights(view, master);
        }
        // The column rows are read even when there is no master row; each of the two tables can be
        // empty on its own.
        Db::Recordset columns = layoutRows(*connection_, "FlexDetail", FlexID, true);
        applyColumns(grid, columns, {.setsBothWays = true});
        // Runs after the font, captions and widths are in place, since it compares all three. It
        // also runs for a name without rows, so the form's own headings get their room too.
        widenToHeadings(view);
        connection_.reset();
        return &view;
    } catch (const std::exception& e) {
        errDesc_ = e.what();
        return nullptr;
    }
}

// ---- ReportGen ----

namespace {

constexpr int kHeaderRows = 13;
constexpr int kLastRuledColumn = 10;
constexpr int kTitleHeight = 300;
constexpr int kRuleHeight = 100;
constexpr const char* kBlank = "   ";

void writeRow(GridModel::Grid& grid, int row, const std::string& text) {
    for (int c = 0; c < grid.columns(); ++c) grid.setText(row, c, text);
}

void headerLine(GridModel::Grid& grid, int row, const std::string& text, double size, bool title) {
    writeRow(grid, row, text);
    if (title) grid.setRowHeight(row, kTitleHeight);
    // Without columns the range below would end at column -1.
    if (grid.columns() == 0) return;
    const CellRange cells(row, 0, row, grid.columns() - 1);
    grid.setFontSize(cells, size);
    if (title) grid.setBold(cells, true);
}

void ruleRow(GridModel::Grid& grid, int row, bool top) {
    // The height needs no columns, so it is set before the check. With 4 columns the border range
    // ends at min(10, 3) = 3.
    grid.setRowHeight(row, kRuleHeight);
    if (grid.columns() == 0) return;
    // The rule spans columns 0 to 10 (fewer when the grid has fewer).
    const CellRange cells(row, 0, row, std::min(kLastRuledColumn, grid.columns() - 1));
    // Black, one pixel, on the rule's side; the far side of a top rule and the lines between the
    // cells are none; the other edges stay as they are.
    GridModel::BorderStyle border{.colour = 0, .vertical = 0, .horizontal = 0};
    if (top) {
        border.top = 1;
        border.bottom = 0;
    } else {
        border.bottom = 1;
    }
    grid.setBorders(cells, border);
}

}  // namespace

GridView* ReportGen::Generate(GridView& view, const std::string& ReportName, const std::string& ReportDesc) {
    try {
        GridModel::Grid& grid = view.grid();
        grid.clear();
        grid.setRows(kHeaderRows);
        // Every row is a fixed one at this point; the sheet has no body rows yet.
        grid.setFixedRows(kHeaderRows);
        // The header block covers the columns counted here. Columns that the layout adds further
        // down get none of its text or colour.
        const int columns = grid.columns();
        // Row 0 is left out because applyColumns puts the column captions there.
        if (columns > 0) grid.setBackColour({1, 0, 12, columns - 1}, colourOf(QPalette::HighlightedText));
        // A starting value: placeAndFont replaces it when the report has a master row.
        view.setLeftTwips(60);
        // The blanks go in first and the header lines then overwrite rows 2 to 5, 7 and 8, which
        // leaves rows 1, 6 and 9 blank.
        for (int row = 1; row <= 9; ++row) writeRow(grid, row, kBlank);
        writeRow(grid, 2, kBlank);
        writeRow(grid, 6, kBlank);
        headerLine(grid, 2, CompanyName, 12, true);
        headerLine(grid, 3, BranchName, 10, false);
        headerLine(grid, 4, CompanyAddress, 10, false);
        headerLine(grid, 5, CompanyPhone, 10, false);
        headerLine(grid, 7, ReportName, 12, true);
        headerLine(grid, 8, ReportDesc, 10, false);
        if (columns > 0) grid.setCellAlignment({1, 0, 8, columns - 1}, Alignment::CentreCentre);
        ruleRow(grid, 10, true);
        ruleRow(grid, 12, false);

        // The database is opened only now, so a failed connection still leaves the finished header
        // block in the grid.
        auto db = Db::Connection::open(ADOConnectionString);
        Db::Recordset master = layoutRows(*db, "FlexReportMaster", ReportName, false);
        if (!master.empty()) {
            placeAndFont(view, master);
            // Rows 0 and 1 are the caption row and the first blank row here, so the title and rule
            // heights set above survive.
            rowHeights(view, master);
            view.setUserResizing(UserResizingFromCode(whole(master, "flexAllowUserResizing")));
            view.setScrollBars({true, true});
            view.setExtendLastCol(true);
        }
        Db::Recordset detail = layoutRows(*db, "FlexReportDetail", ReportName, true);
        applyColumns(grid, detail, {.setsBothWays = false});
        return &view;
    } catch (const std::exception& e) {
        errDesc_ = e.what();
        return nullptr;
    }
}

// ---- GenerateFlexGrid ----

void GenerateFlexGrid(const std::string& FlexID, GridView& view) {
    view.grid().clear();
    // A new object for each call keeps the error text of an earlier grid out of the check below.
    GenerateGrid layout;
    layout.ADOConnectionString = Program().Globals.ConnectionString;
    GridView* laidOut = layout.Generate(view, FlexID);
    if (!layout.ErrDesc().empty())
        Prompt::message(layout.ErrDesc(), Program().ProductTitle, Prompt::Buttons::OK);
    // The picture needs a cell (0, 0), and a grid whose layout failed goes without it.
    if (!laidOut || view.grid().rows() == 0 || view.grid().columns() == 0) return;
    view.grid().setPicture({0, 0}, "ImgGrid", Alignment::CentreCentre);
}

void WidenToTexts(GridView& view, std::initializer_list<int> columns) {
    GridModel::Grid& grid = view.grid();
    const QFontMetrics shown(view.font());
    for (const int c : columns) {
        // Numbers outside the grid and hidden columns are passed over, so one list can serve
        // layouts with fewer columns.
        if (c < 0 || c >= grid.columns() || grid.isColumnHidden(c)) continue;
        int widest = 0;
        // Starts at row 0, so the heading counts too, and measures the text as displayed rather
        // than as stored. Every row is visited for each column, so the time grows with the grid.
        for (int r = 0; r < grid.rows(); ++r)
            widest = std::max(widest, shown.horizontalAdvance(QString::fromStdString(grid.displayText(r, c))));
        const int needed = PixelsToTwips(widest + kTextMargins);
        // Columns only ever grow here; one that is wide enough keeps its width.
        if (grid.columnWidth(c) < needed) grid.setColumnWidth(c, needed);
    }
}

}  // namespace Toolkit
