/*
 * Builds three extra table views on the main view's model and keeps them in step with it. Sizes
 * and hidden states arrive one row or column at a time through showRow and showColumn, which rely
 * on the counts stored by setFixed, so setFixed has to come first. relayout then sums the visible
 * fixed sizes from the panes themselves and places the panes against the view's viewport. Scroll
 * positions pass one way, from the view's scroll bars to the top and left panes.
 */
#include "Main/Toolkit/GridFixedPanes.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace Toolkit {

// Members are initialised in the order they are declared: view_ must come before the panes,
// because makePane reads it, and panes_ after them, because it copies the three pointers.
GridFixedPanes::GridFixedPanes(QTableView& view, QAbstractItemDelegate& painter)
    : QObject(&view), view_(view), top_(makePane("FixedRows", painter)), left_(makePane("FixedColumns", painter)),
      corner_(makePane("FixedCorner", painter)), panes_{top_, left_, corner_} {
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(), &QScrollBar::setValue);
    connect(view.verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(), &QScrollBar::setValue);
}

QTableView* GridFixedPanes::makePane(const char* name, QAbstractItemDelegate& painter) {
    auto* pane = new QTableView(&view_);
    pane->setObjectName(name);
    // The pane takes the model the view has at this moment, so the view needs its model before
    // this object is built.
    pane->setModel(view_.model());
    // A Qt view does not own its delegate, so painter has to outlive the panes.
    pane->setItemDelegate(&painter);
    pane->setFocusPolicy(Qt::NoFocus);
    pane->setSelectionMode(QAbstractItemView::NoSelection);
    pane->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pane->setFrameShape(QFrame::NoFrame);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->horizontalHeader()->hide();
    pane->verticalHeader()->hide();
    // Hidden headers still enforce their minimum section size; without 0 here a very thin row or
    // column would come out larger in the pane than in the view.
    pane->horizontalHeader()->setMinimumSectionSize(0);
    pane->verticalHeader()->setMinimumSectionSize(0);
    pane->setWordWrap(false);
    pane->setMouseTracking(true);
    pane->hide();
    return pane;
}

void GridFixedPanes::setFixed(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    for (QTableView* pane : panes_) pane->setShowGrid(view_.showGrid());
}

void GridFixedPanes::showRow(int row, int height, bool shown) {
    // The top pane and the corner show the fixed rows; the left pane shows what the view shows.
    if (row < rows_) {
        for (QTableView* pane : {top_, corner_}) {
            if (pane->rowHeight(row) != height) pane->setRowHeight(row, height);
            // The state is wrong exactly when hidden equals shown, and only then is it changed.
            if (pane->isRowHidden(row) == shown) pane->setRowHidden(row, !shown);
        }
    }
    if (columns_ > 0) {
        // The fixed rows are left to the corner: with 2 fixed rows, rows 0 and 1 stay hidden in
        // this pane and rows from 2 on follow shown.
        const bool leftShows = shown && row >= rows_;
        if (left_->rowHeight(row) != height) left_->setRowHeight(row, height);
        if (left_->isRowHidden(row) == leftShows) left_->setRowHidden(row, !leftShows);
    }
}

void GridFixedPanes::showColumn(int col, int width, bool shown) {
    if (col < columns_) {
        for (QTableView* pane : {left_, corner_}) {
            if (pane->columnWidth(col) != width) pane->setColumnWidth(col, width);
            if (pane->isColumnHidden(col) == shown) pane->setColumnHidden(col, !shown);
        }
    }
    if (rows_ > 0) {
        const bool topShows = shown && col >= columns_;
        if (top_->columnWidth(col) != width) top_->setColumnWidth(col, width);
        if (top_->isColumnHidden(col) == topShows) top_->setColumnHidden(col, !topShows);
    }
}

void GridFixedPanes::setSpan(int row, int col, int rowSpan, int colSpan) {
    for (QTableView* pane : panes_) pane->setSpan(row, col, rowSpan, colSpan);
}

void GridFixedPanes::clearSpans() {
    for (QTableView* pane : panes_) pane->clearSpans();
}

int GridFixedPanes::fixedHeight() const {
    int height = 0;
    // The fixed count may be larger than the model's row count, so both bound the loop.
    for (int r = 0; r < rows_ && r < view_.model()->rowCount(); ++r)
        if (!top_->isRowHidden(r)) height += top_->rowHeight(r);
    return height;
}

int GridFixedPanes::fixedWidth() const {
    int width = 0;
    for (int c = 0; c < columns_ && c < view_.model()->columnCount(); ++c)
        if (!left_->isColumnHidden(c)) width += left_->columnWidth(c);
    return width;
}

void GridFixedPanes::relayout() {
    const int height = fixedHeight();
    const int width = fixedWidth();
    // The viewport's place inside the view already includes the margins: a viewport at (80, 40)
    // with fixed sizes 80 and 40 puts the corner at (0, 0).
    const QRect area = view_.viewport()->geometry();
    const int left = area.left() - width;
    const int top = area.top() - height;
    top_->setGeometry(area.left(), top, area.width(), height);
    left_->setGeometry(left, area.top(), width, area.height());
    corner_->setGeometry(left, top, width, height);
    top_->setVisible(height > 0);
    left_->setVisible(width > 0);
    corner_->setVisible(height > 0 && width > 0);
    // A scroll bar clamps its value to its range, so the positions are copied again once the panes
    // have their new sizes.
    top_->horizontalScrollBar()->setValue(view_.horizontalScrollBar()->value());
    left_->verticalScrollBar()->setValue(view_.verticalScrollBar()->value());
}

QTableView* GridFixedPanes::paneAt(const QPoint& point) const {
    for (QTableView* pane : {corner_, top_, left_})
        if (pane->isVisible() && pane->geometry().contains(point)) return pane;
    return nullptr;
}

// The panes have no frame and no visible headers, so a position in the viewport plus the pane's
// own offset is a position in the view.
int GridFixedPanes::rowTop(int row) const { return top_->y() + top_->rowViewportPosition(row); }
int GridFixedPanes::columnLeft(int col) const { return left_->x() + left_->columnViewportPosition(col); }

}  // namespace Toolkit
