#pragma once
// Shows a Grid to a Qt view: every grid row and column is one model row and column, row 0 the
// caption row. It follows the grid through GridObserver, so a write in code shows at once; it
// never changes the grid itself (edits go through GridView, which raises the grid's events).

#include <QAbstractTableModel>

#include "Platform/Grid/Grid.h"

namespace Toolkit {

// Whether the cell is a tick box: a tick column's cells below the caption row and outside the
// fixed rows and columns. The caption row shows the column's caption, as every other column's does.
inline bool IsTickCell(const GridModel::Grid& grid, int row, int col) {
    return row > 0 && row >= grid.fixedRows() && col >= grid.fixedColumns() &&
           grid.columnType(col) == GridModel::ColumnType::Boolean;
}

class GridTableModel : public QAbstractTableModel, private GridModel::GridObserver {
    Q_OBJECT
public:
    // True for the cells of the fixed rows and columns.
    enum Role { FixedRole = Qt::UserRole + 1 };

    explicit GridTableModel(GridModel::Grid& grid, QObject* parent = nullptr);
    ~GridTableModel() override;

    GridModel::Grid& grid() const { return grid_; }
    bool isFixed(int row, int col) const { return row < grid_.fixedRows() || col < grid_.fixedColumns(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void cellsChanged(const GridModel::CellRange& cells) override;
    void rowsAboutToBeInserted(int first, int count) override;
    void rowsInserted(int first, int count) override;
    void rowsAboutToBeRemoved(int first, int count) override;
    void rowsRemoved(int first, int count) override;
    void aboutToReset() override;
    void reset() override;

    GridModel::Grid& grid_;
};

}  // namespace Toolkit
