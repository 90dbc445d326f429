#pragma once
// The tree of stock locations on a grid, read level by level from Inventory_Location: each
// location is a node whose sub-locations are read the first time it is expanded (until then an
// empty placeholder row stands below it). With an item code, each row carries the item's stock
// at the location itself, and a collapsed node shows the total of the locations below it.

#include <functional>
#include <string>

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

class LocationTree {
public:
    // Reports a failure with its procedure's name and description.
    using FailureReporter = std::function<void(const char* module, const char* procedure, const std::string& text)>;

    LocationTree(GridModel::Grid& grid, FailureReporter report);

    void InitControls();
    void ShowLocation();
    void expandrow(int row);
    void Generate_Location_Stock();
    void DisplayQty(int row);
    // Stores the item code (company prefix in front) and reads the whole tree with its stock.
    void setItemCode(const std::string& itemCode);
    const std::string& itemCode() const { return itemCode_; }
    void clearItemCode() { itemCode_.clear(); }
    // Expands every node top-down, reading every sub-location; or collapses every node.
    void ExpandAll(bool expand);

private:
    void beforeCollapse(int row, bool collapse, bool& cancel);
    void fillLocation(int row, int code, int parent, const std::string& name, const std::string* type, int level);
    bool hasChildren(int code);
    // Stops the notifications while the picker builds the tree itself.
    template <class Steps>
    void building(Steps steps);

    GridModel::Grid& grid_;
    FailureReporter report_;
    std::string itemCode_;
    bool building_ = false;
    bool expandingAll_ = false;
};

}  // namespace Masters
