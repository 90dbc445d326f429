/*
 * Fills an outline grid from a source one level at a time, reading a node's children when it is
 * first opened. A node that has children starts with an empty placeholder row below it, which
 * gives it something to expand and marks it as not yet read. Opening the node reaches
 * beforeCollapse, which has expand swap the placeholder for the real rows. While rows are being
 * built the outline bar is hidden, and that state tells beforeCollapse to ignore what the grid
 * reports.
 */
#include "Main/Toolkit/LazyOutline.h"

#include "Platform/Grid/Grid.h"

namespace Toolkit {

// Switches the outline bar off for its life: the grid is busy.
class LazyOutline::Busy {
public:
    explicit Busy(LazyOutline& outline) : outline_(outline) {
        outline_.grid_.setOutlineBarShown(false);
        outline_.source_.setBusy(true);
    }
    // Runs on an exception too, so the grid can't stay busy. It shows the bar unconditionally, so
    // a nested Busy would end the outer one early.
    ~Busy() {
        outline_.source_.setBusy(false);
        outline_.grid_.setOutlineBarShown(true);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    LazyOutline& outline_;
};

// The handler holds this object, and the grid and source are kept by reference, so all three must
// live as long as the grid can call it.
LazyOutline::LazyOutline(GridModel::Grid& grid, OutlineSource& source) : grid_(grid), source_(source) {
    grid_.setBeforeCollapseHandler([this](int row, bool collapse, bool& cancel) { beforeCollapse(row, collapse, cancel); });
}

bool LazyOutline::busy() const { return !grid_.outlineBarShown(); }

// An empty first cell one level deeper is what marks a placeholder, so the source must give real
// rows a text in column 0.
bool LazyOutline::pending(int row) const {
    return row + 1 < grid_.rows() && grid_.isNode(row) && grid_.text(row + 1, 0).empty() &&
           grid_.outlineLevel(row + 1) > grid_.outlineLevel(row);
}

void LazyOutline::placeholder(int row, int level) {
    grid_.setNode(row, true);
    grid_.setOutlineLevel(row, level);
    grid_.setCollapsed(row, true);
}

void LazyOutline::showTop() {
    // Read before the grid is touched: if this throws, the old rows are still there.
    const int count = source_.readLevel(std::nullopt);
    {
        Busy busy(*this);
        grid_.setRows(1);
        for (int index = 0; index < count; ++index) {
            const int row = grid_.appendRow();
            const bool below = source_.writeNode(grid_, row, index);
            grid_.setNode(row, true);
            grid_.setOutlineLevel(row, 1);
            // With two top nodes of which the first has children, rows 1 and 3 are the nodes and
            // row 2 the placeholder.
            if (below) placeholder(grid_.appendRow(), 2);
        }
        grid_.collapseToLevel(1);
        grid_.setCurrentCell(0, grid_.currentColumn());
    }
    source_.afterRows(grid_, 1, grid_.rows() - 1);
}

bool LazyOutline::expand(int row) {
    const int level = grid_.outlineLevel(row) + 1;
    if (pending(row)) grid_.removeRows(row + 1);
    int count = 0;
    try {
        count = source_.readLevel(source_.keyOf(grid_, row));
    } catch (const std::exception& error) {
        {
            Busy busy(*this);
            // The placeholder is put back so that the node counts as pending and can be opened
            // again later.
            grid_.insertRows(row + 1);
            placeholder(row + 1, level);
        }
        source_.expansionFailed(error);
        return false;
    }
    if (count == 0) return true;
    const int first = row + 1;
    int at = first;
    {
        Busy busy(*this);
        for (int index = 0; index < count; ++index) {
            grid_.insertRows(at);
            const bool below = source_.writeNode(grid_, at, index);
            // Sets level and collapsed state on a real row here; its text keeps it from counting
            // as a placeholder. Opening row 4 with two children, the first having its own, gives
            // child 5, placeholder 6 and child 7, and afterRows gets 5 to 7.
            placeholder(at++, level);
            if (below) {
                grid_.insertRows(at);
                placeholder(at++, level + 1);
            }
        }
        grid_.setCurrentCell(row, grid_.currentColumn());
    }
    source_.afterRows(grid_, first, at - 1);
    return true;
}

void LazyOutline::beforeCollapse(int row, bool collapse, bool& cancel) {
    if (busy()) return;  // the outline is filling itself
    if (row < 0) {
        cancel = !source_.collapsesAll();
        return;
    }
    if (row == 0) {
        cancel = true;  // the root stays open
        return;
    }
    if (!grid_.isNode(row) || grid_.text(row, 0).empty()) return;  // a placeholder
    if (collapse) {
        source_.collapsed(row);
        return;
    }
    // Taken before expand, which removes the placeholder and would make the answer false.
    const bool loadNow = pending(row);
    if (loadNow && !expand(row)) {
        cancel = true;
        return;
    }
    source_.expanded(row, loadNow);
}

}  // namespace Toolkit
