// The outline members of Grid: node rows, their levels and collapsed state.

#include "Platform/Grid/Grid.h"

#include <stdexcept>

namespace GridModel {

void Grid::setNode(int row, bool isNode) {
    changeRow(row, [&](RowSettings& s) { s.isNode = isNode; });
}

void Grid::setOutlineLevel(int row, int level) {
    if (level < 0) throw std::invalid_argument("Grid outline level cannot be negative");
    changeRow(row, [&](RowSettings& s) { s.outlineLevel = level; });
}

bool Grid::setCollapsed(int row, bool collapsed) {
    if (!isNode(row) || isCollapsed(row) == collapsed) return false;
    bool cancel = false;
    if (beforeCollapse_) beforeCollapse_(row, collapsed, cancel);
    // The handler may have reshaped the grid (an expansion loads the node's children below it).
    if (cancel || row >= rows()) return false;
    changeRow(row, [&](RowSettings& s) { s.collapsed = collapsed; });
    return true;
}

bool Grid::collapseToLevel(int level) {
    bool cancel = false;
    if (beforeCollapse_) beforeCollapse_(-1, true, cancel);
    if (cancel) return false;
    for (Row& row : rows_)
        if (row.settings.isNode) row.settings.collapsed = row.settings.outlineLevel >= level;
    if (!rows_.empty()) tell([&](GridObserver& o) { o.rowSettingsChanged(0, rows() - 1); });
    return true;
}

int Grid::firstChildRow(int row) const {
    const int level = outlineLevel(row);
    for (int r = row + 1; r < rows() && outlineLevel(r) > level; ++r)
        if (outlineLevel(r) == level + 1) return r;
    return -1;
}

int Grid::lastChildRow(int row) const {
    const int level = outlineLevel(row);
    int last = -1;
    for (int r = row + 1; r < rows() && outlineLevel(r) > level; ++r)
        if (outlineLevel(r) == level + 1) last = r;
    return last;
}

bool Grid::isRowShown(int row) const {
    if (rowSettings(row).hidden) return false;
    // Walk up through the nodes that own this row; a collapsed one hides it.
    int level = outlineLevel(row);
    for (int r = row - 1; r >= 0 && level > 0; --r) {
        const RowSettings& above = rows_[static_cast<size_t>(r)].settings;
        if (!above.isNode || above.outlineLevel >= level) continue;
        if (above.collapsed) return false;
        level = above.outlineLevel;
    }
    return true;
}

}  // namespace GridModel
