/*
 * Paints a grid cell in layers: background, outline button, picture, then tick box or text, and
 * borders last. The index's row and column are used directly as grid coordinates. The outline
 * button takes its room from the left of the working area, so the layers after it move right,
 * while the borders still follow the full cell. The grid is held by reference and must outlive the
 * painter.
 */
#include "Main/Toolkit/GridCellPainter.h"

#include <QApplication>
#include <QPainter>

#include "Main/Toolkit/GridCodes.h"
#include "Main/Toolkit/GridTableModel.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"

namespace Toolkit {

namespace {

constexpr int kOutlineIndent = 12;
constexpr int kOutlineButton = 9;
constexpr int kMargin = 2;

QColor colour(GridModel::Colour c) { return QColor::fromRgb(c); }

}  // namespace

GridCellPainter::GridCellPainter(const GridModel::Grid& grid, QObject* parent)
    : QStyledItemDelegate(parent), grid_(grid) {}

QRect GridCellPainter::outlineButton(const QRect& cell, int level) {
    // Each level moves the button 12 pixels right: in a cell starting at 100, a level 2 button
    // starts at 100 + 2 + 24 = 126.
    return {cell.left() + kMargin + level * kOutlineIndent, cell.center().y() - kOutlineButton / 2, kOutlineButton,
            kOutlineButton};
}

// The view's font is the base, and only settings the cell has replace it; a cell can add bold but
// not take it away.
QFont GridCellPainter::cellFont(const QStyleOptionViewItem& option, int row, int col) const {
    const GridModel::CellFormat& format = grid_.cellFormat(row, col);
    QFont font = option.font;
    if (!format.fontName.empty()) font.setFamily(ToQt(format.fontName));
    if (format.fontSize > 0) font.setPointSizeF(format.fontSize);
    if (format.bold) font.setBold(true);
    return font;
}

void GridCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int row = index.row();
    const int col = index.column();
    // An index beyond the grid's present size is dropped before any cell is read.
    if (row >= grid_.rows() || col >= grid_.columns()) return;
    const GridModel::CellFormat& format = grid_.cellFormat(row, col);
    const bool fixed = row < grid_.fixedRows() || col < grid_.fixedColumns();
    const bool selected = !fixed && (option.state & QStyle::State_Selected);
    QRect area = option.rect;
    const QPalette& palette = option.palette;

    painter->save();
    // Selection wins over the cell's own colour, which wins over the header colour; a plain cell
    // is not filled here.
    if (selected) painter->fillRect(area, palette.highlight());
    else if (format.backColour) painter->fillRect(area, colour(*format.backColour));
    else if (fixed) painter->fillRect(area, palette.button());

    QColor textColour = selected ? palette.highlightedText().color()
                        : fixed  ? palette.buttonText().color()
                                 : palette.text().color();
    // A selected cell ignores its own text colour, so the text keeps its contrast with the
    // highlight.
    if (format.foreColour && !selected) textColour = colour(*format.foreColour);

    if (col == grid_.outlineColumn() && grid_.outlineBarShown() && grid_.isNode(row)) {
        const QRect button = outlineButton(area, grid_.outlineLevel(row));
        painter->setPen(palette.mid().color());
        // drawRect with a one-pixel pen covers one pixel more each way than the rectangle, so it
        // is reduced to stay within 9 by 9.
        painter->drawRect(button.adjusted(0, 0, -1, -1));
        painter->setPen(palette.text().color());
        const QPoint c = button.center();
        painter->drawLine(c.x() - 2, c.y(), c.x() + 2, c.y());
        // The second stroke turns the minus of an open node into the plus of a collapsed one.
        if (grid_.isCollapsed(row)) painter->drawLine(c.x(), c.y() - 2, c.x(), c.y() + 2);
        // Moves only the left edge, so the area gets narrower: a button starting at 126 ends at
        // 134 and the content starts at 136.
        area.setLeft(button.right() + kMargin);
    }

    if (!format.picture.empty()) {
        const QPixmap picture = SharedPicture(format.picture);
        if (!picture.isNull()) {
            // Width and height are limited separately and the picture is scaled into the result:
            // 40 by 16 in an area of 20 by 30 is drawn 20 by 16. Smaller pictures keep their size.
            const QRect at = QStyle::alignedRect(Qt::LeftToRight, QtAlignment(format.pictureAlignment, false),
                                                 picture.size().boundedTo(area.size()), area);
            painter->drawPixmap(at, picture);
        }
    }

    if (IsTickCell(grid_, row, col)) {
        QStyleOptionViewItem box = option;
        box.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(13, 13), area);
        // The state is set anew, so selection and hover from the view do not reach the tick box.
        box.state = QStyle::State_Enabled | (grid_.isTicked(row, col) ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
    } else {
        const QString text = ToQt(grid_.displayText(row, col));
        if (!text.isEmpty()) {
            const QFont font = cellFont(option, row, col);
            painter->setFont(font);
            painter->setPen(textColour);
            const QRect textArea = area.adjusted(kMargin, 0, -kMargin, 0);
            // The cell's own alignment comes before that of its column.
            const auto alignment = format.alignment.value_or(grid_.columnAlignment(col));
            const QFontMetrics metrics(font);
            // A row made taller than two lines wraps its text rather than cutting it.
            const bool wraps = textArea.height() >= 2 * metrics.height();
            // Text that wraps is not elided: with a font 16 pixels high, wrapping starts at a text
            // area of 32.
            const QString shown =
                grid_.ellipsis() && !wraps ? metrics.elidedText(text, Qt::ElideRight, textArea.width()) : text;
            // The stored text, not the displayed one, decides whether the cell counts as a number,
            // so a display format does not change its side.
            const int flags = static_cast<int>(QtAlignment(alignment, Text::ParseNumber(grid_.text(row, col)).has_value()));
            painter->drawText(textArea, wraps ? flags | Qt::TextWordWrap : flags, shown);
        }
    }
    paintBorders(painter, option.rect, row, col);
    painter->restore();
}

void GridCellPainter::paintBorders(QPainter* painter, const QRect& cell, int row, int col) const {
    const GridModel::CellBorders& b = grid_.cellFormat(row, col).borders;
    if (!b.any()) return;
    const QColor c = colour(b.colour);
    if (b.top > 0) painter->fillRect(cell.left(), cell.top(), cell.width(), b.top, c);
    // bottom() is the last pixel row inside the cell: for a cell from 0 with height 20 it is 19,
    // so a border of 2 starts at 18. The right border works the same way.
    if (b.bottom > 0) painter->fillRect(cell.left(), cell.bottom() - b.bottom + 1, cell.width(), b.bottom, c);
    if (b.left > 0) painter->fillRect(cell.left(), cell.top(), b.left, cell.height(), c);
    if (b.right > 0) painter->fillRect(cell.right() - b.right + 1, cell.top(), b.right, cell.height(), c);
}

}  // namespace Toolkit
