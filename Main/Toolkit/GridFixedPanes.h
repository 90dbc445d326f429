#pragma once
// Keeps a grid's fixed rows and columns in place while its cells scroll: the view leaves margins
// at its top and left, and three panes there show the fixed rows, the fixed columns and the
// corner where they meet. The view hides its own fixed rows and columns; the panes follow its
// sizes and its scrolling.

#include <QObject>

#include <array>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QPoint;
class QTableView;
class QWidget;

namespace Toolkit {

class GridFixedPanes : public QObject {
    Q_OBJECT
public:
    GridFixedPanes(QTableView& view, QAbstractItemDelegate& painter);

    // The number of fixed rows and columns changed, or the view was reset: sizes are set again
    // through showRow and showColumn, then relayout places the panes.
    void setFixed(int rows, int columns);
    int fixedRows() const { return rows_; }
    int fixedColumns() const { return columns_; }
    // A row's or column's size in pixels and whether it shows, for the panes that show it.
    void showRow(int row, int height, bool shown);
    void showColumn(int col, int width, bool shown);
    void setSpan(int row, int col, int rowSpan, int colSpan);
    void clearSpans();
    // The margins the view leaves for the panes, in pixels.
    int fixedHeight() const;
    int fixedWidth() const;
    // Places the panes over the view's margins.
    void relayout();

    // The pane showing a point of the view (in the view's coordinates), or nullptr.
    QTableView* paneAt(const QPoint& point) const;
    // Where a fixed row or column starts, in pixels from the view's top or left edge.
    int rowTop(int row) const;
    int columnLeft(int col) const;

    const std::array<QTableView*, 3>& panes() const { return panes_; }

private:
    QTableView* makePane(const char* name, QAbstractItemDelegate& painter);

    QTableView& view_;
    QTableView* top_;     // the fixed rows, scrolling sideways with the view
    QTableView* left_;    // the fixed columns, scrolling up and down with the view
    QTableView* corner_;  // both
    std::array<QTableView*, 3> panes_;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace Toolkit
