#pragma once
// Item lines of a purchase document's grid (a cash purchase, a purchase return): an item typed by
// its code or the vendor's code, or picked from the item lookups, completes its line with its
// name, default unit, unit quantity, the branch's stock location and its inventory account; a
// unit picked from the item's own units (name, or name "-" period type) brings its code, quantity
// and free-of-charge mark; location cells list every stock location and stay grey and closed for
// items that hold no stock, and the location picker fills them too; account and project cells
// are picked from their lookups. Lines are
// typed from the top and deleted after the question. Every value reaches the database bound.

#include <functional>
#include <string>
#include <vector>

#include "Main/Toolkit/ItemLines.h"

class QWidget;

namespace GridModel {
class Grid;
}

namespace Purchase {

// Where a purchase grid keeps its line's parts; a grid without accounts or free units (a return)
// gives -1 for those columns.
struct PurchaseLineColumns {
    int itemCode, vendorItemCode, itemName, unitCode, unit, unitQty, quantity;
    int accountShown, accountNo, locationName, locationCode, projectNo, projectShown;
    int freeOfCharge, taxable, taxType;
    std::vector<int> discounts;  // zeroed on a free unit
};

// The steps of a purchase form that its grid's events run.
struct PurchaseGridSteps {
    std::function<void(int row, int col, bool& cancel)> beforeEdit;
    std::function<void(int row, int col)> afterEdit;
    std::function<void(int col)> lookup;      // the cell's lookup button
    std::function<void()> deleteLine;         // the Delete key
    std::function<bool()> editable;
    std::function<void()> changed;            // a cell entered or a location picked
    std::function<bool()> hasVendor;          // the item notes show only once a vendor is chosen
};

class PurchaseItemLines {
public:
    PurchaseItemLines(Toolkit::GridView& view, PurchaseLineColumns columns);

    Toolkit::ItemLines& lines() { return lines_; }
    // The grid's events: edits, the lookup button, a double click on a location (the picker),
    // cells entered, the Delete key and the item notes under the mouse.
    void connectGrid(QWidget* parent, PurchaseGridSteps steps);
    const PurchaseLineColumns& columns() const { return columns_; }

    // The line of a known item, found by its code or (byVendorItem) by the vendor's code for it:
    // item and vendor item codes, name with its description as the cell's data, default unit and
    // its quantity, the branch's location (grey for an item that holds no stock), the inventory
    // account and the item's tax type with its tick. False for an unknown item: nothing filled.
    bool completeItem(int row, const std::string& fullVendorCode, bool byVendorItem);
    // The unit the line's unit text names: its code and quantity, the branch's location (unless
    // keepsLocation and the line has one), the free mark (a free line's discounts 0). False when
    // the item has no such unit.
    bool unitDetails(int row, bool keepsLocation = false);
    // The line bold up to its free mark while it is free.
    void showFree(int row);

    // The drop-down lists: the units of the line's item (empty without an item code or units),
    // and every stock location.
    std::string unitList(int row) const;
    static std::string locationList();
    // The code of the location named in the line's location cell ("" for an unknown one).
    void locationChosen(int row);
    // A line whose item holds no stock has its location cells grey and closed: true.
    bool refusesLocation(int row);

    // The lookups of the line's cells; true when a row was picked and written.
    bool lookupItem(int row, const std::string& fullVendorCode, QWidget* parent);
    bool lookupVendorItem(int row, const std::string& fullVendorCode, QWidget* parent);
    bool lookupAccount(int row, QWidget* parent);
    bool lookupLocation(int row, QWidget* parent);
    // The project picked, then the cursor on the next line's item code.
    bool lookupProject(int row, QWidget* parent);

private:
    GridModel::Grid& grid();
    void shadeByType(int row);

    Toolkit::ItemLines lines_;
    PurchaseLineColumns columns_;
};

}  // namespace Purchase
