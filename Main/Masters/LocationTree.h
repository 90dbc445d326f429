#pragma once
// The tree of stock locations on a grid, a lazy outline (Main/Toolkit/LazyOutline.h) read level
// by level from Inventory_Location: a location's sub-locations are read the first time it is
// expanded. With an item code, each row carries the item's stock at the location itself, and a
// collapsed node shows the total of the locations below it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Main/Toolkit/LazyOutline.h"

namespace GridModel {
class Grid;
}

namespace Masters {

namespace LocationColumn {
constexpr int Name = 0;
constexpr int Code = 1;
constexpr int Parent = 2;
constexpr int Type = 3;
constexpr int Shown = 4;  // the quantity the user sees
constexpr int Own = 5;    // the item's quantity at the location itself
constexpr int Count = 6;
}  // namespace LocationColumn

class LocationTree : private Toolkit::OutlineSource {
public:
    // Reports a failure with its procedure's name and description.
    using FailureReporter = std::function<void(const char* module, const char* procedure, const std::string& text)>;

    LocationTree(GridModel::Grid& grid, FailureReporter report);

    void InitControls();
    void ShowLocation();
    void Generate_Location_Stock();
    void DisplayQty(int row);
    // Stores the item code (company prefix in front) and reads the whole tree with its stock.
    void setItemCode(const std::string& itemCode);
    const std::string& itemCode() const { return itemCode_; }
    void clearItemCode() { itemCode_.clear(); }
    // Expands every node top-down, reading every sub-location; or collapses every node.
    void ExpandAll(bool expand);

private:
    struct Location {
        int code = 0;
        int parent = 0;
        std::string name;
        std::optional<std::string> type;
        bool hasChildren = false;
    };

    int readLevel(const std::optional<std::string>& parentKey) override;
    bool writeNode(GridModel::Grid& grid, int row, int index) override;
    std::string keyOf(const GridModel::Grid& grid, int row) const override;
    void expansionFailed(const std::exception& error) override;
    void expanded(int row, bool loadedNow) override;
    void collapsed(int row) override;
    bool collapsesAll() const override { return true; }

    GridModel::Grid& grid_;
    FailureReporter report_;
    Toolkit::LazyOutline outline_;
    std::vector<Location> level_;  // the level read last
    std::string itemCode_;
    bool expandingAll_ = false;
};

}  // namespace Masters
