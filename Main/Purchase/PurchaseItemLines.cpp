/*
 * Fills and guards the item lines of a purchase grid, with the column numbers supplied by the
 * form. Grid events go through connectGrid to the form's steps, which can call back into the
 * methods here to complete an item, apply a unit or open a lookup. Cells hold shortened codes,
 * while database queries take the full code from lines_. The account and location lookups return
 * their choice through the program's shared globals, so those are cleared before a picker opens.
 */
#include "Main/Purchase/PurchaseItemLines.h"

#include <QDialog>

#include <memory>

#include "Components/AMBInventory/Inventory.h"
#include "Main/Purchase/PurchaseLookups.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmFlexNote.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

using Toolkit::Program;

// Columns the grid does not have are given as -1 and are left out, so only real columns are
// treated as lookups.
std::vector<int> lookupColumnsOf(const PurchaseLineColumns& columns) {
    std::vector<int> lookups;
    for (int col : {columns.itemCode, columns.vendorItemCode, columns.accountShown, columns.projectShown})
        if (col >= 0) lookups.push_back(col);
    return lookups;
}

}  // namespace

// lines_ is declared before columns_ and so is initialised first; the column numbers are read
// before the struct is moved from.
PurchaseItemLines::PurchaseItemLines(Toolkit::GridView& view, PurchaseLineColumns columns)
    : lines_(view, Toolkit::ItemLineColumns{.itemCode = columns.itemCode,
                                            .itemName = columns.itemName,
                                            .unitCode = columns.unitCode,
                                            .unit = columns.unit,
                                            .unitQty = columns.unitQty,
                                            .locationName = columns.locationName,
                                            .locationCode = columns.locationCode,
                                            .lookupColumns = lookupColumnsOf(columns)}),
      columns_(std::move(columns)) {}

GridModel::Grid& PurchaseItemLines::grid() { return lines_.view().grid(); }

// The handlers keep this object, the view and the parent by pointer or reference, so all three
// must outlive the grid's events. The steps are copied, and those run here are called unchecked:
// an empty one would throw when its event arrives.
void PurchaseItemLines::connectGrid(QWidget* parent, PurchaseGridSteps steps) {
    Toolkit::GridView& view = lines_.view();
    view.BeforeEdit = steps.beforeEdit;
    view.AfterEdit = steps.afterEdit;
    view.CellButtonClick = [lookup = steps.lookup](int, int col) { lookup(col); };
    view.DblClick = [this, parent, steps] {
        const GridModel::Grid& g = grid();
        // The editable check comes first, so a locked document never opens the picker; row 0 is
        // not an item line and is left out.
        if (steps.editable() && g.currentColumn() == columns_.locationName && g.currentRow() > 0)
            if (lookupLocation(g.currentRow(), parent)) steps.changed();
    };
    view.RowColChange = [steps] {
        if (steps.editable()) steps.changed();
    };
    view.KeyDown = [deleteLine = steps.deleteLine](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete) return;
        // The key is passed by reference and zeroed before the line goes, so the grid finds no
        // Delete key left to handle.
        key = 0;
        deleteLine();
    };
    view.MouseMove = [&view, hasVendor = steps.hasVendor](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int) {
        if (hasVendor()) Toolkit::ShowFlexNote(view, static_cast<int>(button));
    };
}

// Type 0 is the item that holds stock; for other types the location turns grey. If no type is
// found, the shading stays as it is.
void PurchaseItemLines::shadeByType(int row) {
    if (const std::optional<int> type = Toolkit::ItemTypeOf(lines_.itemCode(row))) lines_.shadeLocation(row, *type == 0);
}

// Both lookups that can fail run before the first cell is written, so a false result leaves the
// line exactly as the user typed it.
bool PurchaseItemLines::completeItem(int row, const std::string& fullVendorCode, bool byVendorItem) {
    GridModel::Grid& g = grid();
    const auto& globals = Program().Globals;
    AMBInventory::Inventory item;
    item.ADOConnectionString = globals.ConnectionString;
    item.CompanyPrefix = globals.CompanyPrefix;
    item.BranchPrefix = globals.BranchPrefix;
    item.VendorCode = fullVendorCode;
    if (byVendorItem)
        item.VendorItemCode = Text::Trim(g.text(row, columns_.vendorItemCode));
    else
        item.ItemCode = lines_.itemCode(row);
    // Only a typed item code can be checked here; with a vendor's code the item code is not known
    // until Get_Default_Unit has found the item.
    if (!byVendorItem && !Toolkit::ExistDocument("Item_Master", "Item_Code", item.ItemCode)) return false;
    if (!item.Get_Default_Unit(byVendorItem)) return false;
    g.setText(row, columns_.itemCode, Toolkit::TextAfter(item.ItemCode, 2));
    // When no vendor code comes back, whatever stands in the cell is kept instead of being
    // blanked.
    if (!item.VendorItemCode.empty()) g.setText(row, columns_.vendorItemCode, item.VendorItemCode);
    g.setText(row, columns_.itemName, item.ItemName);
    g.setCellData(row, columns_.itemName, item.ItemDescription);
    g.setText(row, columns_.unitCode, item.UnitCode);
    g.setText(row, columns_.unit, item.ItemDefaultUnitName);
    g.setText(row, columns_.unitQty, Text::CStr(item.ItemQuantity));
    g.setText(row, columns_.locationName, globals.LocationName);
    g.setText(row, columns_.locationCode, std::to_string(globals.LocationCode));
    // Has to follow the writing of the item code, because shadeByType reads the code back from the
    // row.
    shadeByType(row);
    // A grid without accounts has -1 for this column and skips the step; an item without an
    // inventory account leaves the line's account unchanged. The shown cell takes the shortened
    // number, accountNo the full one.
    if (columns_.accountShown >= 0 && !item.InventoryAccountNo().empty()) {
        g.setText(row, columns_.accountShown, Toolkit::TextAfter(item.InventoryAccountNo(), 6));
        g.setText(row, columns_.accountNo, item.InventoryAccountNo());
    }
    // The item's own tax type marks the line, however the item was entered.
    const std::string taxType = Toolkit::GetFldValue("Item_Master", "TaxType", "Item_Code", item.ItemCode);
    g.setText(row, columns_.taxType, taxType);
    // The tick follows the exact word "Taxable"; other text, or none, gives "0".
    g.setText(row, columns_.taxable, taxType == "Taxable" ? "1" : "0");
    return true;
}

// Matches the unit cell's text to the item's units and changes nothing when there is no match.
bool PurchaseItemLines::unitDetails(int row, bool keepsLocation) {
    GridModel::Grid& g = grid();
    const auto& globals = Program().Globals;
    const std::optional<Toolkit::ItemUnit> unit = Toolkit::FindItemUnit(lines_.itemCode(row), g.text(row, columns_.unit));
    if (!unit) return false;
    g.setText(row, columns_.unitCode, std::to_string(unit->unitCode));
    g.setText(row, columns_.unitQty, Text::CStr(unit->unitQty));
    // With keepsLocation a location already on the line survives a change of unit, but a line with
    // a blank location code still gets the branch's.
    if (!keepsLocation || Text::Trim(g.text(row, columns_.locationCode)).empty()) {
        g.setText(row, columns_.locationName, globals.LocationName);
        g.setText(row, columns_.locationCode, std::to_string(globals.LocationCode));
    }
    if (columns_.freeOfCharge >= 0) g.setText(row, columns_.freeOfCharge, unit->freeOfCharge ? "1" : "0");
    // The first discount column is reset on every unit change, the others only for a free unit:
    // with columns 7 and 8, a paid unit zeroes 7 alone and a free one both.
    for (int col : columns_.discounts)
        if (unit->freeOfCharge || col == columns_.discounts.front()) g.setText(row, col, "0");
    return true;
}

// Also takes the bold off again once the mark is 0, so it can be called after any change to the
// line.
void PurchaseItemLines::showFree(int row) {
    if (columns_.freeOfCharge < 0) return;
    grid().setBold(GridModel::CellRange(row, 0, row, columns_.freeOfCharge), grid().value(row, columns_.freeOfCharge) != 0);
}

// Entries are joined with "|" in unit code order: a unit "Box" without a period and "Hire" with
// period "Month" give "Box|Hire-Month". A blank item code returns before a connection is opened.
std::string PurchaseItemLines::unitList(int row) const {
    const GridModel::Grid& g = lines_.view().grid();
    if (Text::Trim(g.text(row, columns_.itemCode)).empty()) return {};
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    Db::Recordset units =
        db->query("SELECT Unit_Name, Period_Type FROM Item_Detail WHERE Item_Code = ? ORDER BY Unit_Code", {lines_.itemCode(row)});
    std::string list;
    for (; !units.eof(); units.moveNext()) {
        const std::string period = units["Period_Type"].toString();
        list += (list.empty() ? "" : "|") + units["Unit_Name"].toString() + (period.empty() ? "" : "-" + period);
    }
    return list;
}

// Static because the list is the same for every line and needs no grid.
std::string PurchaseItemLines::locationList() {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    Db::Recordset locations = db->query("SELECT INV_Location_Name FROM Inventory_Location ORDER BY INV_Location_Name");
    std::string list;
    for (; !locations.eof(); locations.moveNext())
        list += (list.empty() ? "" : "|") + Text::ReplaceQuotes(locations["INV_Location_Name"].toString(), false);
    return list;
}

// A blank name returns early and leaves the stored code alone.
void PurchaseItemLines::locationChosen(int row) {
    GridModel::Grid& g = grid();
    const std::string name = g.text(row, columns_.locationName);
    if (name.empty()) return;
    g.setText(row, columns_.locationCode, Toolkit::GetFldValue("Inventory_Location", "INV_Location_Code",
                                                               "INV_Location_Name", name));
}

// A blank line or an item of unknown type is not refused. A refusal also greys the cells, so
// asking the question changes the grid.
bool PurchaseItemLines::refusesLocation(int row) {
    if (Text::Trim(grid().text(row, columns_.itemCode)).empty()) return false;
    const std::optional<int> type = Toolkit::ItemTypeOf(lines_.itemCode(row));
    if (!type || *type == 0) return false;
    lines_.shadeLocation(row, false);
    return true;
}

// Fills in codes, name, tax and shading only; unit, account and location come from completeItem.
bool PurchaseItemLines::lookupItem(int row, const std::string& fullVendorCode, QWidget* parent) {
    const std::optional<PickedItem> item = LookupItemOfVendor(fullVendorCode, parent);
    if (!item) return false;
    // Ends the cell edit only once something was picked, and before the cells are written, so the
    // values do not go into a grid still being edited; a cancelled lookup leaves the edit open.
    lines_.view().FinishEditing(true);
    GridModel::Grid& g = grid();
    g.setText(row, columns_.itemCode, item->code);
    g.setText(row, columns_.vendorItemCode, Text::Trim(item->vendorItemCode));
    g.setText(row, columns_.itemName, item->name);
    g.setText(row, columns_.taxType, item->taxType);
    g.setText(row, columns_.taxable, item->taxType == "Taxable" ? "1" : "0");
    shadeByType(row);
    return true;
}

// Writes just the two codes and the name; the rest of the line is left to completeItem.
bool PurchaseItemLines::lookupVendorItem(int row, const std::string& fullVendorCode, QWidget* parent) {
    const std::optional<PickedItem> item = LookupVendorItem(fullVendorCode, parent);
    if (!item) return false;
    lines_.view().FinishEditing(true);
    GridModel::Grid& g = grid();
    g.setText(row, columns_.itemCode, item->code);
    g.setText(row, columns_.vendorItemCode, item->vendorItemCode);
    g.setText(row, columns_.itemName, item->name);
    return true;
}

bool PurchaseItemLines::lookupAccount(int row, QWidget* parent) {
    if (lines_.isBlank(row)) return false;
    auto& globals = Program().Globals;
    // Clears the shared selection flag so that an earlier pick cannot pass for one made now.
    globals.LookupSelected(false);
    globals.LookupCriteria = 0;
    if (!Toolkit::ShowCOALookup({}, parent)) return false;
    lines_.view().FinishEditing(true);
    grid().setText(row, columns_.accountShown, globals.Result1);
    grid().setText(row, columns_.accountNo, globals.Result2);
    return true;
}

bool PurchaseItemLines::lookupLocation(int row, QWidget* parent) {
    // The blank check is needed as well, because refusesLocation answers false for a line without
    // an item.
    if (refusesLocation(row) || Text::Trim(grid().text(row, columns_.itemCode)).empty()) return false;
    auto& globals = Program().Globals;
    globals.LookupSelected(false);
    // The pointer owns the picker on every way out, including the return for a form that is not a
    // dialog.
    std::unique_ptr<QWidget> picker(Toolkit::Forms().create("frmLocationLookup"));
    auto* dialog = qobject_cast<QDialog*>(picker.get());
    if (!dialog) return false;
    // The Qt::Dialog flag is passed along because setParent without flags would turn the picker
    // into a child widget inside the parent.
    dialog->setParent(parent, Qt::Dialog);
    dialog->setWindowTitle("Location Lookup");
    dialog->exec();
    if (!globals.LookupSelected()) return false;
    globals.LookupSelected(false);
    lines_.view().FinishEditing(true);
    // This picker returns the code first and the name second, whereas the account lookup puts the
    // shown text in Result1.
    grid().setText(row, columns_.locationCode, globals.Result1);
    grid().setText(row, columns_.locationName, globals.Result2);
    return true;
}

bool PurchaseItemLines::lookupProject(int row, QWidget* parent) {
    if (lines_.isBlank(row)) return false;
    const std::optional<PickedProject> project = LookupStartedProject(parent);
    if (!project) return false;
    lines_.view().FinishEditing(true);
    GridModel::Grid& g = grid();
    g.setText(row, columns_.projectShown, project->shown);
    g.setText(row, columns_.projectNo, project->number);
    // Makes sure the next line exists before the cursor goes there: with 5 rows and a pick on row
    // 4, the grid grows to 6 and row 5 becomes current.
    if (row + 1 >= g.rows()) g.setRows(row + 2);
    g.setCurrentCell(row + 1, columns_.itemCode);
    return true;
}

}  // namespace Purchase
