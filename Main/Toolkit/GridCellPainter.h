#pragma once
// Draws one cell of a GridView from the grid's own settings: fixed cells as header cells, tick
// boxes, pictures by their shared names, fonts, colours, borders, the ellipsis and the outline
// buttons of column 0.

#include <QStyledItemDelegate>

namespace GridModel {
class Grid;
}

namespace Toolkit {

class GridCellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridCellPainter(const GridModel::Grid& grid, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The expand/collapse button of a node row inside its column-0 cell.
    static QRect outlineButton(const QRect& cell, int level);

private:
    QFont cellFont(const QStyleOptionViewItem& option, int row, int col) const;
    void paintBorders(QPainter* painter, const QRect& cell, int row, int col) const;

    const GridModel::Grid& grid_;
};

}  // namespace Toolkit
