// The lines of the purchase return: which cells may be edited, an item typed or picked, its unit,
// location and project, the stock warnings, the quantity limit of a line from a source, the line
// worked out again after every change, and a line deleted.

#include <QLineEdit>

#include "Components/AMBInventory/Item.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Main/Purchase/frmPurchaseReturn.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Refusal.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace ReturnCol = AMBPurchase::PurchaseReturnGrid;
using Toolkit::Program;

constexpr int kProjectShown = ReturnCol::ProjectNo + 1;

}  // namespace

bool frmPurchaseReturn::isLine(int row) const { return !lines_->lines().isBlank(row); }

// A return against a source edits its lines freely (its quantities are limited instead); a free
// return is typed from the top, a vendor first, an item before the rest of its line. The document
// amount is worked out, never typed; the home amount is typed only for items bought by the amount;
// the location code follows the location name.
void frmPurchaseReturn::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    cancel = true;
    if (!editable() || row < 1 || col == ReturnCol::LocationCode) return;
    if (vendor_.code.trimmedText().empty()) {
        Toolkit::Refuse(vendor_.code, "Invalid Vendor Details");
        return;
    }
    if (reference() == None) {
        if (lines_->lines().refusesOutOfOrder(row)) return;
        if (col > ReturnCol::ItemName && !isLine(row)) return;
        if (col == ReturnCol::FCAmount) return;
        if (col == ReturnCol::Amount) {
            const std::optional<int> type = Toolkit::ItemTypeOf(lines_->lines().itemCode(row));
            if (type && (*type == 1 || *type == 4)) return;
        }
    }
    if (col == ReturnCol::Unit) {
        const std::string units = lines_->unitList(row);
        g.setComboList(ReturnCol::Unit, units.empty() ? std::string() : "|" + units);
    }
    if (col == ReturnCol::LocationName) {
        if (lines_->refusesLocation(row)) return;
        g.setComboList(ReturnCol::LocationName, "|" + PurchaseItemLines::locationList());
    }
    cancel = false;
}

void frmPurchaseReturn::afterEdit(int row, int col) {
    GridModel::Grid& g = flex_->grid();
    setChanged(true);
    try {
        switch (col) {
            case ReturnCol::ItemCode: itemEntered(row, false); break;
            case ReturnCol::VendorItemCode: itemEntered(row, true); break;
            case ReturnCol::Unit:
                if (!Text::Trim(g.text(row, ReturnCol::Unit)).empty()) GetUnitDetails(row);
                break;
            case ReturnCol::Quantity:
                stockCheck(row);
                LineAmountCalc(row);
                break;
            case ReturnCol::FCUnitPrice:
            case ReturnCol::FCUnitDiscount: LineAmountCalc(row); break;
            case ReturnCol::Amount:
                // The price follows a typed amount; the line is worked out from it on its next change.
                if (g.value(row, ReturnCol::Quantity) != 0)
                    g.setText(row, ReturnCol::FCUnitPrice,
                              Text::CStr(g.value(row, ReturnCol::Amount) / g.value(row, ReturnCol::Quantity)));
                break;
            case ReturnCol::LocationName: lines_->locationChosen(row); break;
            case kProjectShown: projectTyped(row); break;
            default: break;
        }
        if (col == ReturnCol::Tick || col == ReturnCol::Quantity || col == ReturnCol::FCUnitPrice ||
            col == ReturnCol::FCUnitDiscount)
            TotalAmtCalc();
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kPurchaseReturnModule, "flex AfterEdit", error, false);
    }
}

// A line from a source returns at most what is left of it; the quantity limit holds once the
// source is loaded, also for quantities the form writes.
void frmPurchaseReturn::cellChanged(int row, int col) {
    if (freshRecord_ || col != ReturnCol::Quantity) return;
    GridModel::Grid& g = flex_->grid();
    if (!(g.value(row, ReturnCol::MaxQuantity) < g.value(row, ReturnCol::Quantity))) return;
    Toolkit::Tell("Quantity should not exceed Invoice Quantity..", Prompt::Icon::Information);
    g.setText(row, ReturnCol::Tick, "0");
    g.setText(row, ReturnCol::Quantity, Text::CStr(g.value(row, ReturnCol::MaxQuantity)));
    LineAmountCalc(row);
    TotalAmtCalc();
}

// A known item completes its line: name, vendor's code, default unit, the branch's location,
// quantity 1, the amounts, and the cursor on the unit. An unknown item code opens the item lookup.
void frmPurchaseReturn::itemEntered(int row, bool byVendorItem) {
    GridModel::Grid& g = flex_->grid();
    const int keyColumn = byVendorItem ? ReturnCol::VendorItemCode : ReturnCol::ItemCode;
    if (Text::Trim(g.text(row, keyColumn)).empty()) return;
    if (!lines_->completeItem(row, fullVendorCode(), byVendorItem)) {
        if (!byVendorItem) cellLookup(ReturnCol::ItemCode);
        return;
    }
    // The branch's purchase tax applies to the taxable lines.
    if (taxCode_.empty()) showTaxRate();
    if (!Text::Trim(g.text(row, ReturnCol::Unit)).empty() && !GetUnitDetails(row)) return;
    g.setText(row, ReturnCol::Quantity, "1");
    LineAmountCalc(row);
    TotalAmtCalc();
    g.setCurrentCell(row, ReturnCol::Unit);
    flex_->EditCell();
}

// The unit's code and base quantity; a location the line has is kept.
bool frmPurchaseReturn::GetUnitDetails(int row) {
    try {
        return lines_->unitDetails(row, true);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kPurchaseReturnModule, "Get Unit Details", error, false);
        return false;
    }
}

// Warnings only: the quantity stays as typed (processing refuses a shortage).
void frmPurchaseReturn::stockCheck(int row) {
    const auto& g = Program().Globals;
    const GridModel::Grid& grid = flex_->grid();
    if (Text::Trim(grid.text(row, ReturnCol::ItemCode)).empty()) return;
    AMBInventory::Item item;
    item.ADOConnectionString = g.ConnectionString;
    item.setItemCode(lines_->lines().itemCode(row));
    item.setBranchPrefix(g.BranchPrefix);
    if (!item.Get_Item()) {
        Toolkit::ReportError(kPurchaseReturnModule, "Flex AfterEdit", item.ErrDesc());
        return;
    }
    if (Text::Trim(item.ItemType) != "0") return;
    auto& errors = Program().Errors;
    const auto warn = [&](const std::string& text) {
        errors.Add(g.CompanyName, g.BranchName(), kPurchaseReturnModule, "Flex AfterEdit", text);
    };
    if (grid.value(row, ReturnCol::UnitQty) * grid.value(row, ReturnCol::Quantity) > item.StockInHand)
        warn("You have Only " + Text::CStr(item.StockInHand) + " Quantities !");
    if (item.ReOrderLevel > item.StockInHand) warn("Stock in Hand will drop than Re-order Quantity");
    if (errors.Count() > 0) Toolkit::frmErrors::Show();
}

// A typed project number is one of the company's started projects, stored in full; any other
// empties the cell and opens the project lookup.
void frmPurchaseReturn::projectTyped(int row) {
    GridModel::Grid& g = flex_->grid();
    const std::string typed = Text::Trim(g.text(row, kProjectShown));
    g.setText(row, ReturnCol::ProjectNo, "");
    if (typed.empty()) return;
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    const Db::Recordset project = db->query(
        "SELECT Proj_No FROM Project_Master WHERE Company_Prefix = ? AND Proj_Status = 'Started' AND (Proj_No = ? OR "
        "SUBSTR(Proj_No, 8) = ?)",
        {Program().Globals.CompanyPrefix, typed, typed});
    if (project.empty()) {
        g.setText(row, kProjectShown, "");
        cellLookup(kProjectShown);
        return;
    }
    const std::string number = Text::Trim(project["Proj_No"].toString());
    g.setText(row, ReturnCol::ProjectNo, number);
    g.setText(row, kProjectShown, number.size() > 7 ? number.substr(7) : std::string());
}

void frmPurchaseReturn::cellLookup(int col) {
    GridModel::Grid& g = flex_->grid();
    const int row = g.currentRow();
    if (!editable() || row < 1) return;
    try {
        switch (col) {
            case ReturnCol::ItemCode:
            case ReturnCol::VendorItemCode:
                if (!(col == ReturnCol::ItemCode ? lines_->lookupItem(row, fullVendorCode(), this)
                                                 : lines_->lookupVendorItem(row, fullVendorCode(), this)))
                    return;
                if (reference() != None) g.setText(row, ReturnCol::Tick, "0");
                itemEntered(row, false);
                flex_->FinishEditing(true);
                g.setCurrentCell(row, ReturnCol::Quantity);
                flex_->EditCell();
                break;
            case kProjectShown:
                if (!lines_->lookupProject(row, this)) return;
                break;
            default: return;
        }
        setChanged(true);
    } catch (const std::exception&) {
        // The lookups pass their failures over.
    }
}

// The highlighted line, while the return is open.
void frmPurchaseReturn::deleteLine() {
    if (!editable() || !lines_->lines().deleteCurrent("Item")) return;
    setChanged(true);
    TotalAmtCalc();
}

}  // namespace Purchase
