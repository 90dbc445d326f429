#pragma once
// An outline in a grid that is read one level at a time. The top nodes stand from row 1 at level
// 1; a node whose source says it has nodes below it is followed by an empty placeholder row, so
// that it shows as a node that can be expanded. The first expansion of a node replaces its
// placeholder by the level below it, read in one go from the source; later expansions only show
// its rows again. While rows are written the outline bar is off: it is the busy mark, and the
// grid's notifications raised meanwhile are ignored.
//
// What differs between outlines (the accounts, the stock locations) is the source: what a level
// holds, what a row shows and the extra steps around a load.

#include <exception>
#include <optional>
#include <string>

namespace GridModel {
class Grid;
}

namespace Toolkit {

class OutlineSource {
public:
    virtual ~OutlineSource() = default;
    // Reads the nodes below the node of that key, or the top nodes; how many there are. A failure
    // throws.
    virtual int readLevel(const std::optional<std::string>& parentKey) = 0;
    // Writes node `index` of the level just read into the row (column 0 is never empty); whether
    // nodes stand below it.
    virtual bool writeNode(GridModel::Grid& grid, int row, int index) = 0;
    // The key of the node in the row, as readLevel takes it.
    virtual std::string keyOf(const GridModel::Grid& grid, int row) const = 0;

    // The hourglass while a level loads.
    virtual void setBusy(bool /*busy*/) {}
    // After the rows of a load or an expansion are in place and the outline bar is back on.
    virtual void afterRows(GridModel::Grid& /*grid*/, int /*firstRow*/, int /*lastRow*/) {}
    // A level that could not be read at an expansion; the placeholder stays for a later try.
    virtual void expansionFailed(const std::exception& /*error*/) {}
    // After the user opened a node (loaded now or before) or closed one.
    virtual void expanded(int /*row*/, bool /*loadedNow*/) {}
    virtual void collapsed(int /*row*/) {}
    // Whether the whole outline may collapse at once; else one node at a time.
    virtual bool collapsesAll() const { return false; }
};

class LazyOutline {
public:
    // Installs itself as the grid's before-collapse handler.
    LazyOutline(GridModel::Grid& grid, OutlineSource& source);
    LazyOutline(const LazyOutline&) = delete;
    LazyOutline& operator=(const LazyOutline&) = delete;

    // Replaces the grid's rows below row 0 (a heading or the root) by the top nodes, collapsed, and
    // makes row 0 current.
    // A failure reaches the caller, with the outline bar on again.
    void showTop();
    // Reads the level below the node in the row into the rows after it (its placeholder removed
    // first); false, with the placeholder back, when it cannot be read.
    bool expand(int row);
    // Whether the grid is being filled.
    bool busy() const;
    // Whether the node in the row has its level below it still to read.
    bool pending(int row) const;

    // The grid's before-collapse notification.
    void beforeCollapse(int row, bool collapse, bool& cancel);

private:
    class Busy;
    void placeholder(int row, int level);

    GridModel::Grid& grid_;
    OutlineSource& source_;
};

}  // namespace Toolkit
