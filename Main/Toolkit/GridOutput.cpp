/*
 * Saves a grid as text, or paints it page by page on a printer. A function held in a static can
 * take the place of the save dialog and of the system's printer. PrintGrid works out the scale and
 * margins, collects the body rows to print and has PagePainter draw row after row, each draw
 * returning the y where the next one starts. A failed write is swallowed on export, while printing
 * reports its failures by throwing.
 */
#include "Main/Toolkit/GridOutput.h"

#include <QFileDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cctype>
#include <stdexcept>
#include <vector>

#include "Main/Toolkit/ProgramState.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Grid/GridExport.h"

namespace Toolkit {

ExportFileChooser& ExportFileChoice() {
    // Built on the first call, so it can be used during static initialisation elsewhere.
    static ExportFileChooser chooser;
    return chooser;
}

void ExportGridToText(const std::string& title, const GridModel::Grid& grid, QWidget* parent,
                      const ExportFileChooser& chooser) {
    // The caller's chooser wins, then the program-wide one; the dialog opens only when both are
    // empty.
    const ExportFileChooser& choose = chooser ? chooser : ExportFileChoice();
    const QString file = choose ? choose(QString::fromStdString(title)) : [&] {
        QFileDialog dialog(parent, QString::fromStdString(title), QString::fromStdString(Program().DataFolder.string()));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("txt");
        dialog.setNameFilters({"All Files (*.*)", "Text Files(*.txt)"});
        dialog.selectNameFilter("Text Files(*.txt)");
        // A cancelled dialog and an empty selection both give an empty string, which the check
        // below treats as no file.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }();
    // Only the test trims; a name with spaces around it is used as it was given.
    if (file.trimmed().isEmpty()) return;
    try {
        GridModel::saveTabSeparated(grid, file.toStdString());
    } catch (const std::exception&) {
        // The export ends quietly; the user sees that no file came.
    }
}

GridPrinterSource& GridPrinterChoice() {
    static GridPrinterSource source;
    return source;
}

std::unique_ptr<QPrinter> DefaultGridPrinter() {
    std::unique_ptr<QPrinter> printer;
    if (GridPrinterChoice()) {
        // A source that returns null leads to the exception below; the system's printer is not
        // tried in its place.
        printer = GridPrinterChoice()();
    } else if (const QPrinterInfo info = QPrinterInfo::defaultPrinter(); !info.isNull()) {
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    if (!printer) throw std::runtime_error("No printer is installed.");
    return printer;
}

namespace {

// Stand in for negative sizes. At 1440 twips an inch, 240 is a sixth of an inch and 1200 five
// sixths.
constexpr int kDefaultRowTwips = 240;
constexpr int kDefaultColumnTwips = 1200;

// One page's drawing of grid rows, in the printer's pixels.
class PagePainter {
public:
    // The columns and widths are collected once, so they stay the same on all pages even if
    // pageStarted changes cells. The grid and the painter are held by reference and must outlive
    // this object.
    PagePainter(const GridModel::Grid& grid, QPainter& painter, double pixelsPerTwip, double left)
        : grid_(grid), painter_(painter), scale_(pixelsPerTwip), left_(left) {
        for (int col = 0; col < grid.columns(); ++col) {
            const int width = grid.columnWidth(col) < 0 ? kDefaultColumnTwips : grid.columnWidth(col);
            if (!grid.isColumnHidden(col) && width > 0) columns_.push_back({col, width * scale_});
        }
    }

    double rowHeight(int row) const {
        const int twips = grid_.rowSettings(row).height;
        return (twips < 0 ? kDefaultRowTwips : twips) * scale_;
    }

    // Draws the row at y; returns the y below it.
    double draw(int row, double y) {
        const double height = rowHeight(row);
        double x = left_;
        for (size_t i = 0; i < columns_.size();) {
            // A merged row shows neighbouring cells of equal text as one.
            size_t last = i;
            double width = columns_[i].width;
            // Each cell is compared with the first of its run: texts A, A, B with widths 100, 80
            // and 60 draw A over 180 and B over 60. Left-out columns are not in columns_, so the
            // cells on either side of one count as neighbours, and empty texts join as well.
            while (grid_.rowSettings(row).merged && last + 1 < columns_.size() &&
                   grid_.text(row, columns_[last + 1].col) == grid_.text(row, columns_[i].col)) {
                ++last;
                width += columns_[last].width;
            }
            // The whole run is drawn with the format of its first cell.
            drawCell(row, columns_[i].col, QRectF(x, y, width, height));
            x += width;
            i = last + 1;
        }
        return y + height;
    }

private:
    struct Column {
        int col;
        double width;
    };

    void drawCell(int row, int col, const QRectF& area) {
        const GridModel::CellFormat& format = grid_.cellFormat(row, col);
        // Bold and size are set for every cell because the painter keeps its font from one cell to
        // the next; the family stays the painter's own.
        QFont font = painter_.font();
        font.setBold(format.bold);
        // The cell's size comes first, then the grid's, then 8: a cell with 0 in a grid with 9
        // prints at 9.
        font.setPointSizeF(format.fontSize > 0 ? format.fontSize : grid_.gridFontSize() > 0 ? grid_.gridFontSize() : 8);
        painter_.setFont(font);
        const std::string text = grid_.displayText(row, col);
        // The text keeps 2 * 15 = 30 twips from each side, which is 12.5 pixels at 600 dots per
        // inch.
        painter_.drawText(area.adjusted(2 * scale_ * 15, 0, -2 * scale_ * 15, 0),
                          alignmentOf(format, col, text) | Qt::TextSingleLine, QString::fromStdString(text));
        // A border's width only decides whether there is a line; the painter's pen sets its
        // thickness.
        if (format.borders.top > 0) painter_.drawLine(area.topLeft(), area.topRight());
        if (format.borders.bottom > 0) painter_.drawLine(area.bottomLeft(), area.bottomRight());
    }

    Qt::Alignment alignmentOf(const GridModel::CellFormat& format, int col, const std::string& text) const {
        using GridModel::Alignment;
        // The cell's own alignment goes before the column's. Only the horizontal part is used, and
        // text is centred vertically in every case.
        const Alignment a = format.alignment.value_or(grid_.columnAlignment(col));
        switch (a) {
            case Alignment::CentreTop:
            case Alignment::CentreCentre:
            case Alignment::CentreBottom: return Qt::AlignHCenter | Qt::AlignVCenter;
            case Alignment::RightTop:
            case Alignment::RightCentre:
            case Alignment::RightBottom: return Qt::AlignRight | Qt::AlignVCenter;
            case Alignment::General: {
                // The last character decides: "12.50" and "(300)" go right, "Total" goes left. The
                // cast is needed because isdigit is undefined for negative char values, which
                // bytes outside ASCII can be.
                const bool number = !text.empty() && (std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == ')');
                return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            }
            default: return Qt::AlignLeft | Qt::AlignVCenter;
        }
    }

    const GridModel::Grid& grid_;
    QPainter& painter_;
    double scale_;
    double left_;
    std::vector<Column> columns_;
};

}  // namespace

void PrintGrid(GridModel::Grid& grid, QPrinter& printer, const GridPrintLayout& layout) {
    // Puts the origin at the paper's edge, so the margins come from the layout alone.
    printer.setFullPage(true);
    printer.setPageOrientation(layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("The printer could not be started.");
    // A twip is 1/1440 inch: at 600 dots per inch the scale is about 0.417, and a row of 240 twips
    // is 100 pixels high.
    const double scale = printer.resolution() / 1440.0;
    const double pageHeight = printer.pageLayout().fullRectPixels(printer.resolution()).height();
    const double top = layout.topMarginTwips * scale;
    const double bottom = pageHeight - top;
    PagePainter page(grid, painter, scale, layout.sideMarginTwips * scale);

    // Hidden rows are dropped beforehand, so the last entry is always a row to print and no empty
    // page follows it.
    std::vector<int> body;
    for (int row = grid.fixedRows(); row < grid.rows(); ++row)
        if (grid.isRowShown(row)) body.push_back(row);
    size_t next = 0;
    int number = 0;
    // The body runs at least once, so a grid without body rows still prints a page with its fixed
    // rows.
    do {
        // begin() has already opened the first page. The count must rise in both branches below,
        // as this test depends on it.
        if (number > 0 && !printer.newPage()) throw std::runtime_error("The printer could not start a new page.");
        if (layout.pageStarted) layout.pageStarted(++number);
        else ++number;
        double y = top;
        for (int row = 0; row < grid.fixedRows(); ++row)
            if (grid.isRowShown(row)) y = page.draw(row, y);
        // At least one row a page, however tall.
        for (bool first = true; next < body.size() && (first || y + page.rowHeight(body[next]) <= bottom); first = false)
            y = page.draw(body[next++], y);
    } while (next < body.size());
    // Ended by hand because the painter's destructor could not report a failure.
    if (!painter.end()) throw std::runtime_error("The printer failed.");
}

}  // namespace Toolkit
