/*
 * Answers a Qt view's questions straight from the grid, keeping no copy of a cell, and turns the
 * grid's change notices into the signals Qt expects. Row inserts, row removals and resets each
 * come as a notice before and one after, passed on as Qt's matching begin and end calls.
 */
#include "Main/Toolkit/GridTableModel.h"

#include <QFont>

#include "Main/Toolkit/GridCodes.h"
#include "Main/Toolkit/QtText.h"
#include "Platform/Text/Convert.h"

namespace Toolkit {

GridTableModel::GridTableModel(GridModel::Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    // The grid keeps a pointer to this model until the destructor takes it back, so the grid has
    // to outlive the model.
    grid_.addObserver(this);
}

GridTableModel::~GridTableModel() { grid_.removeObserver(this); }

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.rows(); }

int GridTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.columns(); }

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int col = index.column();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return ToQt(grid_.displayText(row, col));
        case Qt::CheckStateRole:
            // No value at all, unlike Unchecked, tells Qt that the cell has no box.
            if (!IsTickCell(grid_, row, col)) return {};
            return grid_.isTicked(row, col) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole: {
            const auto& format = grid_.cellFormat(row, col);
            const auto alignment = format.alignment.value_or(grid_.columnAlignment(col));
            return QVariant::fromValue(QtAlignment(alignment, Text::ParseNumber(grid_.text(row, col)).has_value()));
        }
        case FixedRole:
            return isFixed(row, col);
        default:
            return {};
    }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return isFixed(index.row(), index.column()) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void GridTableModel::cellsChanged(const GridModel::CellRange& cells) {
    emit dataChanged(index(cells.row1, cells.col1), index(cells.row2, cells.col2));
}

// Qt takes the last row, not a count: 2 rows inserted at row 3 are announced as 3 to 4.
void GridTableModel::rowsAboutToBeInserted(int first, int count) { beginInsertRows({}, first, first + count - 1); }
void GridTableModel::rowsInserted(int, int) { endInsertRows(); }
void GridTableModel::rowsAboutToBeRemoved(int first, int count) { beginRemoveRows({}, first, first + count - 1); }
void GridTableModel::rowsRemoved(int, int) { endRemoveRows(); }
void GridTableModel::aboutToReset() { beginResetModel(); }
void GridTableModel::reset() { endResetModel(); }

}  // namespace Toolkit
