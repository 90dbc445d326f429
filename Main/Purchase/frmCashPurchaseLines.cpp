// The lines of the cash purchase: which cells may be edited, an item or vendor item typed or
// picked, its unit and location, the line worked out again after every change, and a line deleted.

#include <QLineEdit>

#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Main/Purchase/frmCashPurchase.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace Col = AMBPurchase::CashPurchaseGrid;
using Toolkit::Program;

constexpr const char* kLinesModule = "AMB.CashPurchaseInvoice";

PurchaseLineEdit editedFigure(int col) {
    switch (col) {
        case Col::Quantity: return PurchaseLineEdit::Quantity;
        case Col::FCUnitPrice: return PurchaseLineEdit::Price;
        case Col::DiscountPercent: return PurchaseLineEdit::DiscountPercent;
        default: return PurchaseLineEdit::DiscountPerUnit;
    }
}

}  // namespace

// Lines are typed from the top, an item code or a name first; a free line takes no discount; the
// amount is typed only for items bought by the amount (types 1, 2 and 4); location cells only for
// stock items. Nothing of a locked purchase is edited.
void frmCashPurchase::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    cancel = true;
    if (!editable() || row < 1) return;
    if (txtVendorCode_.trimmedText().empty()) {
        Prompt::message("Invalid Vendor ID", Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::Critical);
        return;
    }
    if (g.value(row, Col::FreeOfCharge) != 0 && col >= Col::DiscountPercent && col <= Col::FCUnitDiscount) return;
    Toolkit::ItemLines& lines = lines_->lines();
    if (col == Col::FCAmount) {
        if (!Text::Trim(g.text(row, Col::ItemCode)).empty())
            if (const std::optional<int> type = Toolkit::ItemTypeOf(lines.itemCode(row)); type && (*type == 0 || *type == 3))
                return;
        cancel = false;
        return;
    }
    if (lines.refusesOutOfOrder(row) || col == Col::Taxable) return;
    if (col == Col::LocationName && lines_->refusesLocation(row)) return;
    if (col < Col::UnitCode) {
        cancel = false;
        return;
    }
    if (lines.isBlank(row)) return;
    // Units and locations are offered as lists that also take a typed name: a line without an
    // item code keeps the unit typed.
    if (col == Col::Unit) {
        const std::string units = lines_->unitList(row);
        g.setComboList(Col::Unit, units.empty() ? std::string() : "|" + units);
    }
    if (col == Col::LocationName) g.setComboList(Col::LocationName, "|" + PurchaseItemLines::locationList());
    cancel = false;
}

void frmCashPurchase::afterEdit(int row, int col) {
    GridModel::Grid& g = flex_->grid();
    setChanged(true);
    try {
        switch (col) {
            case Col::ItemCode: itemEntered(row, false); break;
            case Col::VendorItemCode: itemEntered(row, true); break;
            case Col::ItemName:
                if (lines_->lines().isBlank(row)) {
                    Prompt::message("Enter either Item Code or Item Name", Program().ProductTitle, Prompt::Buttons::OK,
                                    Prompt::Icon::None);
                    return;
                }
                g.setCurrentCell(row, Col::UnitCode);
                break;
            case Col::UnitCode: g.setCurrentCell(row, Col::UnitQty); break;
            case Col::Unit:
                if (!Text::Trim(g.text(row, Col::Unit)).empty() && GetUnitDetails(row)) lines_->showFree(row);
                break;
            case Col::LocationName: lines_->locationChosen(row); break;
            case Col::FCAmount:
                // The price follows a typed amount; the line is then worked out from it.
                if (g.value(row, Col::Quantity) != 0)
                    g.setText(row, Col::FCUnitPrice, Text::CStr(g.value(row, Col::FCAmount) / g.value(row, Col::Quantity)));
                GridTotalCalc();
                break;
            default:
                if (col < Col::Quantity || col > Col::FCAmount) break;
                GridTotalCalc();
                if (col == Col::DiscountPercent) g.setCurrentCell(row, Col::Amount);
                break;
        }
    } catch (const std::exception&) {
        // As the grid always did: an error ends the handling, keeping what was written.
    }
}

// Quantity, price and discount kept in step, whoever wrote the cell.
void frmCashPurchase::cellChanged(int row, int col) {
    if (col != Col::Quantity && col != Col::FCUnitPrice && col != Col::DiscountPercent && col != Col::FCUnitDiscount)
        return;
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    const PurchaseLine line = CalculatePurchaseLine({.quantity = g.value(row, Col::Quantity),
                                                     .price = g.value(row, Col::FCUnitPrice),
                                                     .discountPercent = g.value(row, Col::DiscountPercent),
                                                     .discountPerUnit = g.value(row, Col::FCUnitDiscount)},
                                                    editedFigure(col));
    const std::pair<std::vector<int>, std::pair<double, int>> writes[] = {
        {{Col::Quantity}, {line.quantity, globals.QtyDigits}},
        {{Col::FCUnitPrice, Col::UnitPrice}, {line.price, globals.PricingDigits}},
        {{Col::DiscountPercent}, {line.discountPercent, globals.PricingDigits}},
        {{Col::UnitDiscount, Col::FCUnitDiscount}, {line.discountPerUnit, globals.AmountDigits}},
        {{Col::Amount, Col::FCAmount}, {line.amount, globals.AmountDigits}}};
    for (const auto& [cols, figure] : writes)
        for (int target : cols) g.setText(row, target, Text::FormatDecimal(figure.first, figure.second));
}

// A known item completes its line with one of it; then its unit, quantity 1 and the cursor on
// the unit quantity. An unknown code fills nothing.
void frmCashPurchase::itemEntered(int row, bool byVendorItem) {
    GridModel::Grid& g = flex_->grid();
    const int keyColumn = byVendorItem ? Col::VendorItemCode : Col::ItemCode;
    if (Text::Trim(g.text(row, keyColumn)).empty() || !lines_->completeItem(row, fullVendorCode(), byVendorItem)) return;
    if (!Text::Trim(g.text(row, Col::Unit)).empty() && !GetUnitDetails(row)) {
        g.setCurrentCell(row, Col::UnitQty);
        return;
    }
    g.setText(row, Col::Quantity, "1");
    g.setCurrentCell(row, Col::UnitQty);
    flex_->EditCell();
}

// The vendor's discount becomes the purchase's, found unit or not.
bool frmCashPurchase::GetUnitDetails(int row) {
    const auto& globals = Program().Globals;
    try {
        AMBPurchase::Vendor vendor;
        vendor.ConnectionString = globals.ConnectionString;
        vendor.Database = globals.Database;
        txtFcDiscPercent_.setText(Text::FormatDecimal(vendor.Get_Vendor_Discount(fullVendorCode()), globals.AmountDigits));
        return lines_->unitDetails(row);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kLinesModule, "Get Unit Details", error, true);
        return false;
    }
}

void frmCashPurchase::cellLookup(int col) {
    GridModel::Grid& g = flex_->grid();
    const int row = g.currentRow();
    if (!editable() || row < 1) return;
    try {
        switch (col) {
            case Col::ItemCode:
            case Col::VendorItemCode:
                if (!(col == Col::ItemCode ? lines_->lookupItem(row, fullVendorCode(), this)
                                           : lines_->lookupVendorItem(row, fullVendorCode(), this)))
                    return;
                itemEntered(row, false);
                flex_->FinishEditing(true);
                g.setCurrentCell(row, Col::Quantity);
                flex_->EditCell();
                break;
            case Col::AccountShown:
                if (!lines_->lookupAccount(row, this)) return;
                g.setCurrentCell(row, Col::ProjectShown);
                break;
            case Col::ProjectShown:
                if (!lines_->lookupProject(row, this)) return;
                break;
            default: return;
        }
        setChanged(true);
    } catch (const std::exception&) {
        // The lookups pass their failures over.
    }
}

// The highlighted line, while the purchase can still be saved.
void frmCashPurchase::deleteLine() {
    if (!editable() || !lines_->lines().deleteCurrent("Item")) return;
    setChanged(true);
    GridTotalCalc();
}

}  // namespace Purchase
