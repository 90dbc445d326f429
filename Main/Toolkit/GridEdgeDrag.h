#pragma once
// Resizing a grid's columns and rows with the mouse, on the edges of its fixed cells: a column
// by the right edge of its caption, a row by the bottom edge of its fixed cell. The new size is
// written to the grid, which the view follows.

#include <QEvent>

class QMouseEvent;
class QPoint;
class QTableView;

namespace GridModel {
class Grid;
}

namespace Toolkit {

class GridEdgeDrag {
public:
    explicit GridEdgeDrag(GridModel::Grid& grid) : grid_(grid) {}

    void setAllowed(bool columns, bool rows);
    // A mouse event over a pane of fixed cells; true when it moved an edge or began or ended
    // a drag. columnsHere and rowsHere say which edges the pane offers.
    bool handle(QTableView& pane, const QMouseEvent& mouse, bool columnsHere, bool rowsHere);

private:
    enum class Edge { None, Column, Row };
    int columnEdgeAt(const QTableView& pane, const QPoint& at) const;
    int rowEdgeAt(const QTableView& pane, const QPoint& at) const;

    GridModel::Grid& grid_;
    bool columns_ = false;
    bool rows_ = false;
    Edge dragging_ = Edge::None;
    int index_ = -1;
    int startPosition_ = 0;
    int startSize_ = 0;
};

}  // namespace Toolkit
