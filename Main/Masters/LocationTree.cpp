/*
 * Shows the stock locations as an outline that the lazy outline fills one level at a time, and
 * works out the quantities of one item over it. The outline calls back into this class: readLevel
 * puts a level's rows into level_, writeNode copies them to the grid, and expanded and collapsed
 * settle which quantity a row shows. The hidden Own column keeps each location's own stock, from
 * which totals are added up, while Shown holds what the user sees. InitControls sets up the
 * columns that the other methods write to, so it comes before ShowLocation.
 */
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

std::string stockQuantityText(double value) { return Text::FormatDecimal(value, Program().Globals.QtyDigits); }

// The sub-locations of one location, each marked with whether it has sub-locations itself, in
// one query for the level.
constexpr const char* kChildren =
    "SELECT l.INV_Location_Code, l.INV_Location_Name, l.INV_Parent_Code, l.INV_Location_Type,"
    " CASE WHEN EXISTS (SELECT 1 FROM Inventory_Location s WHERE s.INV_Parent_Code = l.INV_Location_Code)"
    " THEN 1 ELSE 0 END AS Has_Children FROM Inventory_Location l WHERE l.INV_Parent_Code = ?"
    " ORDER BY l.INV_Location_Name";

}  // namespace

LocationTree::LocationTree(GridModel::Grid& grid, FailureReporter report)
    : grid_(grid), report_(std::move(report)), outline_(grid, *this) {}

// Row 0 is an ordinary row, not a fixed one, because it doubles as the heading and as the root
// node that ShowLocation marks. It has no code, so the stock loops start at row 1. The quantity
// column stays hidden until there is an item to count.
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

// A missing key means the top level, whose locations have parent code 0. Keys are the decimal
// codes writeNode stored as row data, so std::stoi can read them back; it throws on other text.
int LocationTree::readLevel(const std::optional<std::string>& parentKey) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    Db::Recordset rs = db->query(kChildren, {parentKey ? std::stoi(*parentKey) : 0});
    level_.clear();
    for (; !rs.eof(); rs.moveNext()) {
        Location& location = level_.emplace_back();
        location.code = rs["INV_Location_Code"].toInt();
        location.parent = rs["INV_Parent_Code"].toInt();
        location.name = rs["INV_Location_Name"].toString();
        // A null type stays an empty optional, and writeNode then leaves the cell alone.
        if (!rs["INV_Location_Type"].isNull()) location.type = rs["INV_Location_Type"].toString();
        location.hasChildren = rs["Has_Children"].toInt() != 0;
    }
    return static_cast<int>(level_.size());
}

// The index counts within level_, so it is valid only until readLevel runs again.
bool LocationTree::writeNode(GridModel::Grid& grid, int row, int index) {
    const Location& location = level_[index];
    grid.setText(row, Name, Text::ReplaceQuotes(location.name, false));
    grid.setRowData(row, std::to_string(location.code));
    grid.setText(row, Code, std::to_string(location.code));
    grid.setText(row, Parent, std::to_string(location.parent));
    if (location.type) grid.setText(row, Type, *location.type);
    return location.hasChildren;
}

std::string LocationTree::keyOf(const GridModel::Grid& grid, int row) const { return grid.rowData(row); }

void LocationTree::ShowLocation() {
    try {
        outline_.showTop();
        grid_.setNode(0, true);
    } catch (const std::exception& error) {
        report_("AMB.Location", "Show Location", error.what());
    }
}

void LocationTree::expansionFailed(const std::exception& error) { report_("AMB.Location", "ExpandRow", error.what()); }

void LocationTree::expanded(int row, bool loadedNow) {
    // ExpandAll loads many levels in a row; the flag keeps each of them from starting a stock
    // reading over the whole grid.
    if (loadedNow && !expandingAll_) Generate_Location_Stock();
    // Open, a location shows its own stock.
    if (!itemCode_.empty()) grid_.setText(row, Shown, grid_.value(row, Own) > 0 ? grid_.text(row, Own) : std::string());
}

void LocationTree::collapsed(int row) {
    if (!itemCode_.empty()) DisplayQty(row);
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
            // A failed stock reading counts as 0 here, so the row gets a quantity either way.
            const std::string quantity =
                stockQuantityText(stock.GetLocationStock() ? Text::Val(stock.LocationQty()) : 0.0);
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

// The rows below a node are those that follow it with a deeper outline level, up to the first that
// is not deeper. For a row at level 1 followed by levels 2, 3, 2 and 1 with own quantities 5, 1, 2
// and 9, the total is 8. It adds Own, not Shown, so a sub-total is never counted twice, and the
// node's own stock is left out. A row with nothing below keeps its quantity, and zero shows as
// blank.
void LocationTree::DisplayQty(int row) {
    const int level = grid_.outlineLevel(row);
    double total = 0;
    bool below = false;
    for (int r = row + 1; r < grid_.rows() && grid_.outlineLevel(r) > level; ++r) {
        total += grid_.value(r, Own);
        below = true;
    }
    const double shown = below ? total : grid_.value(row, Shown);
    grid_.setText(row, Shown, shown == 0 ? std::string() : stockQuantityText(shown));
}

void LocationTree::ExpandAll(bool expand) {
    if (!expand) {
        for (int row = grid_.rows() - 1; row >= 1; --row)
            if (grid_.isNode(row)) grid_.setCollapsed(row, true);
        return;
    }
    // Reading sub-locations moves the current row; the user's stays where it was.
    const int current = grid_.currentRow();
    // The loop asks for the row count on every pass because expanding a node can add rows beneath
    // it, which then get their turn.
    expandingAll_ = true;
    for (int row = 1; row < grid_.rows(); ++row)
        if (grid_.isNode(row)) grid_.setCollapsed(row, false);
    expandingAll_ = false;
    grid_.setCurrentCell(current, 0);
}

// The tree is expanded first because stock is read only for rows that are in the grid; collapsing
// afterwards leaves the totals showing. An empty code is stored and nothing else happens.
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
