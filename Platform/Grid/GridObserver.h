#pragma once
// What a view of a grid is told when the grid changes. Every change is told, whoever made it.
// The "about to" calls come before the grid changes, the others after it.

#include "Platform/Grid/GridTypes.h"

namespace GridModel {

class GridObserver {
public:
    virtual ~GridObserver() = default;

    virtual void cellsChanged(const CellRange& cells) {}           // text, data or format
    virtual void rowSettingsChanged(int firstRow, int lastRow) {}  // data, height, hidden, outline
    virtual void columnSettingsChanged(int firstCol, int lastCol) {}
    virtual void gridSettingsChanged() {}                          // edit mode, outline bar, font, ellipsis
    virtual void currentCellChanged(int row, int col) {}

    virtual void rowsAboutToBeInserted(int first, int count) {}
    virtual void rowsInserted(int first, int count) {}
    virtual void rowsAboutToBeRemoved(int first, int count) {}
    virtual void rowsRemoved(int first, int count) {}

    // Anything larger: column count, fixed rows or columns, sorting.
    virtual void aboutToReset() {}
    virtual void reset() {}
};

}  // namespace GridModel
