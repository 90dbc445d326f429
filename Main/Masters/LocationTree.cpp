#include "Main/Masters/LocationTree.h"

#include <exception>

#include "Components/AMBInventory/LocationStock.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

using namespace LocationColumn;
using Toolkit::Program;

std::string quantityText(double value) { return Text::FormatDecimal(value, Program().Globals.QtyDigits); }

Db::Recordset childrenOf(Db::Connection& db, int parent) {
    return db.query(
        "SELECT INV_Location_Code, INV_Location_Name, INV_Parent_Code, INV_Location_Type FROM Inventory_Location"
        " WHERE INV_Parent_Code = ? ORDER BY INV_Location_Name",
        {parent});
}

}  // namespace

LocationTree::LocationTree(GridModel::Grid& grid, FailureReporter report) : grid_(grid), report_(std::move(report)) {
    grid_.setBeforeCollapseHandler([this](int row, bool collapse, bool& cancel) { beforeCollapse(row, collapse, cancel); });
}

template <class Steps>
void LocationTree::building(Steps steps) {
    const bool outer = building_;
    building_ = true;
    grid_.setOutlineBarShown(false);
    try {
        steps();
    } catch (...) {
        building_ = outer;
        grid_.setOutlineBarShown(true);
        throw;
    }
    building_ = outer;
    grid_.setOutlineBarShown(true);
}

void LocationTree::InitControls() {
    grid_.setColumns(Count);
    grid_.setRows(1);
    grid_.setFixedRows(0);
    grid_.setFixedColumns(0);
    grid_.setEditMode(GridModel::EditMode::None);
    grid_.setText(0, Name, "Locations");
    grid_.setText(0, Shown, "Quantity");
    for (int col : {Code, Parent, Type, Own}) grid_.setColumnHidden(col, true);
    grid_.setColumnHidden(Shown, itemCode_.empty());
    grid_.setColumnWidth(Name, 3000);
    grid_.setColumnWidth(Shown, 750);
}

void LocationTree::fillLocation(int row, int code, int parent, const std::string& name, const std::string* type,
                                int level) {
    grid_.setText(row, Name, Text::ReplaceQuotes(name, false));
    grid_.setRowData(row, std::to_string(code));
    grid_.setText(row, Code, std::to_string(code));
    grid_.setText(row, Parent, std::to_string(parent));
    if (type) grid_.setText(row, Type, *type);
    grid_.setNode(row, true);
    grid_.setOutlineLevel(row, level);
}

bool LocationTree::hasChildren(int code) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    return !db->query("SELECT 1 FROM Inventory_Location WHERE INV_Parent_Code = ?", {code}).empty();
}

void LocationTree::ShowLocation() {
    try {
        building([&] {
            auto db = Db::Connection::open(Program().Globals.ConnectionString);
            Db::Recordset rs = childrenOf(*db, 0);
            grid_.setRows(1);
            grid_.setNode(0, true);
            for (; !rs.eof(); rs.moveNext()) {
                const int row = grid_.appendRow();
                const int code = rs["INV_Location_Code"].toInt();
                const std::string type = rs["INV_Location_Type"].isNull() ? "" : rs["INV_Location_Type"].toString();
                fillLocation(row, code, rs["INV_Parent_Code"].toInt(), rs["INV_Location_Name"].toString(),
                             rs["INV_Location_Type"].isNull() ? nullptr : &type, 1);
                if (hasChildren(code)) {
                    const int placeholder = grid_.appendRow();
                    grid_.setNode(placeholder, true);
                    grid_.setOutlineLevel(placeholder, 2);
                }
            }
            grid_.collapseToLevel(1);
            grid_.setCurrentCell(0, 0);
        });
    } catch (const std::exception& error) {
        report_("AMB.Location", "Show Location", error.what());
    }
}

void LocationTree::expandrow(int row) {
    try {
        building([&] {
            auto db = Db::Connection::open(Program().Globals.ConnectionString);
            Db::Recordset rs = childrenOf(*db, std::stoi(grid_.rowData(row)));
            const int level = grid_.outlineLevel(row);
            int at = row + 1;
            for (; !rs.eof(); rs.moveNext()) {
                grid_.insertRows(at);
                const int code = rs["INV_Location_Code"].toInt();
                const std::string type = rs["INV_Location_Type"].isNull() ? "" : rs["INV_Location_Type"].toString();
                fillLocation(at, code, rs["INV_Parent_Code"].toInt(), rs["INV_Location_Name"].toString(),
                             rs["INV_Location_Type"].isNull() ? nullptr : &type, level + 1);
                grid_.setCollapsed(at, true);
                ++at;
                if (hasChildren(code)) {
                    grid_.insertRows(at);
                    grid_.setNode(at, true);
                    grid_.setOutlineLevel(at, level + 2);
                    grid_.setCollapsed(at, true);
                    ++at;
                }
            }
            grid_.setCurrentCell(row, 0);
        });
    } catch (const std::exception& error) {
        report_("AMB.Location", "ExpandRow", error.what());
    }
}

void LocationTree::beforeCollapse(int row, bool collapse, bool& cancel) {
    if (building_) return;
    if (row <= 0) {
        cancel = row == 0;
        return;
    }
    if (grid_.text(row, Code).empty()) return;  // a placeholder
    if (!collapse) {
        if (row + 1 >= grid_.rows()) return;
        if (grid_.text(row + 1, Name).empty()) {
            grid_.removeRows(row + 1);
            expandrow(row);
            if (!expandingAll_) Generate_Location_Stock();
        }
        // Open, a location shows its own stock.
        if (!itemCode_.empty())
            grid_.setText(row, Shown, grid_.value(row, Own) > 0 ? grid_.text(row, Own) : std::string());
    } else if (!itemCode_.empty()) {
        DisplayQty(row);
    }
}

void LocationTree::Generate_Location_Stock() {
    if (itemCode_.empty()) return;
    try {
        const auto& g = Program().Globals;
        AMBInventory::LocationStock stock;
        stock.ADOConnectionString = g.ConnectionString;
        stock.ItemCode = itemCode_;
        stock.BranchPrefix = g.BranchPrefix;
        for (int row = 1; row < grid_.rows(); ++row) {
            if (grid_.text(row, Code).empty()) continue;
            stock.LocationCode = grid_.text(row, Code);
            const std::string quantity =
                quantityText(stock.GetLocationStock() ? Text::Val(stock.LocationQty()) : 0.0);
            grid_.setText(row, Shown, quantity);
            grid_.setText(row, Own, quantity);
            DisplayQty(row);
        }
        // Bottom-up, so each node's total is worked out over its collapsed sub-locations.
        for (int row = grid_.rows() - 1; row >= 1; --row) {
            if (!grid_.isNode(row)) continue;
            grid_.setCollapsed(row, true);
            DisplayQty(row);
        }
    } catch (const std::exception& error) {
        report_("AMB.LocationStock", "Generate Location Stock", error.what());
    }
}

void LocationTree::DisplayQty(int row) {
    const int level = grid_.outlineLevel(row);
    double total = 0;
    bool below = false;
    for (int r = row + 1; r < grid_.rows() && grid_.outlineLevel(r) > level; ++r) {
        total += grid_.value(r, Own);
        below = true;
    }
    const double shown = below ? total : grid_.value(row, Shown);
    grid_.setText(row, Shown, shown == 0 ? std::string() : quantityText(shown));
}

void LocationTree::ExpandAll(bool expand) {
    if (!expand) {
        for (int row = grid_.rows() - 1; row >= 1; --row)
            if (grid_.isNode(row)) grid_.setCollapsed(row, true);
        return;
    }
    // Reading sub-locations moves the current row; the user's stays where it was.
    const int current = grid_.currentRow();
    expandingAll_ = true;
    for (int row = 1; row < grid_.rows(); ++row)
        if (grid_.isNode(row)) grid_.setCollapsed(row, false);
    expandingAll_ = false;
    grid_.setCurrentCell(current, 0);
}

void LocationTree::setItemCode(const std::string& itemCode) {
    itemCode_ = itemCode;
    if (itemCode_.empty()) return;
    ExpandAll(true);
    Generate_Location_Stock();
    ExpandAll(false);
    grid_.setText(0, Shown, "Quantity");
    grid_.setColumnHidden(Shown, false);
}

}  // namespace Masters
