/*
 * Lets the user resize columns and rows by dragging the edges between cells in a pane. A press
 * near an edge stores the index, the pointer's position and the size; moves work from these until
 * the release. The new size is written to the grid in twips, not to the pane. handle returns true
 * for events the drag has used.
 */
#include "Main/Toolkit/GridEdgeDrag.h"

#include <QMouseEvent>
#include <QTableView>

#include <algorithm>

#include "Main/Toolkit/Twips.h"
#include "Platform/Grid/Grid.h"

namespace Toolkit {

namespace {

constexpr int kGrip = 3;  // pixels either side of an edge

}  // namespace

void GridEdgeDrag::setAllowed(bool columns, bool rows) {
    columns_ = columns;
    rows_ = rows;
}

int GridEdgeDrag::columnEdgeAt(const QTableView& pane, const QPoint& at) const {
    // Looks left of the pointer so that a spot just past an edge still finds the column ending
    // there. For a column from 40 to 100, the pointer at 102 looks up 99 and matches; at the
    // pointer itself it would find the next column, or none after the last.
    const int col = pane.columnAt(at.x() - kGrip);
    if (col < 0) return -1;
    const int right = pane.columnViewportPosition(col) + pane.columnWidth(col);
    return std::abs(at.x() - right) <= kGrip ? col : -1;
}

int GridEdgeDrag::rowEdgeAt(const QTableView& pane, const QPoint& at) const {
    const int row = pane.rowAt(at.y() - kGrip);
    if (row < 0) return -1;
    const int bottom = pane.rowViewportPosition(row) + pane.rowHeight(row);
    return std::abs(at.y() - bottom) <= kGrip ? row : -1;
}

bool GridEdgeDrag::handle(QTableView& pane, const QMouseEvent& mouse, bool columnsHere, bool rowsHere) {
    const QPoint at = mouse.position().toPoint();
    const int column = columns_ && columnsHere ? columnEdgeAt(pane, at) : -1;
    // Where both edges are in reach, the column wins.
    const int row = rows_ && rowsHere && column < 0 ? rowEdgeAt(pane, at) : -1;
    switch (mouse.type()) {
        case QEvent::MouseMove:
            if (dragging_ == Edge::Column) {
                // Counts from the start of the drag, so rounding does not add up: a width of 80
                // pressed at 100 becomes 110 at 130, and at 10 the -10 is raised to 0.
                grid_.setColumnWidth(index_, PixelsToTwips(std::max(0, startSize_ + at.x() - startPosition_)));
                return true;
            }
            if (dragging_ == Edge::Row) {
                grid_.setRowHeight(index_, PixelsToTwips(std::max(0, startSize_ + at.y() - startPosition_)));
                return true;
            }
            pane.viewport()->setCursor(column >= 0 ? Qt::SplitHCursor : row >= 0 ? Qt::SplitVCursor : Qt::ArrowCursor);
            return false;
        case QEvent::MouseButtonPress:
            if (mouse.button() != Qt::LeftButton || (column < 0 && row < 0)) return false;
            dragging_ = column >= 0 ? Edge::Column : Edge::Row;
            index_ = column >= 0 ? column : row;
            startPosition_ = column >= 0 ? at.x() : at.y();
            startSize_ = column >= 0 ? pane.columnWidth(column) : pane.rowHeight(row);
            return true;
        case QEvent::MouseButtonRelease:
            // Releases outside a drag are reported as unused.
            if (dragging_ == Edge::None) return false;
            dragging_ = Edge::None;
            return true;
        default:
            return false;
    }
}

}  // namespace Toolkit
