// The lines of the cash purchase: which cells may be edited, an item or vendor item typed or
// picked, its unit and location, the line worked out again after every change, and a line deleted.

#include <QLineEdit>

#include "Components/AMBAccounts/LineDiscount.h"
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

namespace CashCol = AMBPurchase::CashPurchaseGrid;
using Toolkit::Program;

}  // namespace

// Lines are typed from the top, an item code or a name first; a free line takes no price or
// discount; the amount is typed only for items bought by the amount (types 1, 2 and 4); location
// cells only for stock items. Nothing of a locked purchase is edited.
void frmCashPurchase::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    cancel = true;
    if (!editable() || row < 1) return;
    if (vendor_.code.trimmedText().empty()) {
        Prompt::message("Invalid Vendor ID", Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::Critical);
        return;
    }
    if (g.value(row, CashCol::FreeOfCharge) != 0 && col >= CashCol::FCUnitPrice && col <= CashCol::FCUnitDiscount)
        return;
    Toolkit::ItemLines& lines = lines_->lines();
    if (col == CashCol::FCAmount) {
        if (!Text::Trim(g.text(row, CashCol::ItemCode)).empty())
            if (const std::optional<int> type = Toolkit::ItemTypeOf(lines.itemCode(row)); type && (*type == 0 || *type == 3))
                return;
        cancel = false;
        return;
    }
    if (lines.refusesOutOfOrder(row) || col == CashCol::Taxable) return;
    if (col == CashCol::LocationName && lines_->refusesLocation(row)) return;
    if (col < CashCol::UnitCode) {
        cancel = false;
        return;
    }
    if (lines.isBlank(row)) return;
    // Units and locations are offered as lists that also take a typed name: a line without an
    // item code keeps the unit typed.
    if (col == CashCol::Unit) {
        const std::string units = lines_->unitList(row);
        g.setComboList(CashCol::Unit, units.empty() ? std::string() : "|" + units);
    }
    if (col == CashCol::LocationName) g.setComboList(CashCol::LocationName, "|" + PurchaseItemLines::locationList());
    cancel = false;
}

void frmCashPurchase::afterEdit(int row, int col) {
    GridModel::Grid& g = flex_->grid();
    setChanged(true);
    try {
        switch (col) {
            case CashCol::ItemCode: itemEntered(row, false); break;
            case CashCol::VendorItemCode: itemEntered(row, true); break;
            case CashCol::ItemName:
                if (lines_->lines().isBlank(row)) {
                    Prompt::message("Enter either Item Code or Item Name", Program().ProductTitle, Prompt::Buttons::OK,
                                    Prompt::Icon::None);
                    return;
                }
                g.setCurrentCell(row, CashCol::UnitCode);
                break;
            case CashCol::UnitCode: g.setCurrentCell(row, CashCol::UnitQty); break;
            case CashCol::Unit:
                if (Text::Trim(g.text(row, CashCol::Unit)).empty() || !GetUnitDetails(row)) break;
                lines_->showFree(row);
                GridTotalCalc();  // a free unit takes the line out of the sub total and the discount
                break;
            case CashCol::LocationName: lines_->locationChosen(row); break;
            case CashCol::FCAmount:
                // The price follows a typed amount; the line is then worked out from it.
                if (g.value(row, CashCol::Quantity) != 0)
                    g.setText(row, CashCol::FCUnitPrice,
                              Text::CStr(g.value(row, CashCol::FCAmount) / g.value(row, CashCol::Quantity)));
                GridTotalCalc();
                break;
            default:
                if (col < CashCol::Quantity || col > CashCol::FCAmount) break;
                GridTotalCalc();
                if (col == CashCol::DiscountPercent) g.setCurrentCell(row, CashCol::Amount);
                break;
        }
    } catch (const std::exception&) {
        // As the grid always did: an error ends the handling, keeping what was written.
    }
}

// Quantity, price and discount kept in step, whoever wrote the cell.
void frmCashPurchase::cellChanged(int row, int col) {
    if (col != CashCol::Quantity && col != CashCol::FCUnitPrice && col != CashCol::DiscountPercent &&
        col != CashCol::FCUnitDiscount)
        return;
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    const AMBAccounts::LineDiscount discount = AMBAccounts::LineDiscountAfterEdit(
        g.value(row, CashCol::FCUnitPrice),
        {.percent = g.value(row, CashCol::DiscountPercent), .perUnit = g.value(row, CashCol::FCUnitDiscount)},
        col == CashCol::FCUnitDiscount ? AMBAccounts::DiscountTyped::PerUnit : AMBAccounts::DiscountTyped::Percent,
        {.digits = globals.AmountDigits, .zeroPercentKeepsPerUnit = true});
    const std::pair<std::vector<int>, std::pair<double, int>> writes[] = {
        {{CashCol::Quantity}, {g.value(row, CashCol::Quantity), globals.QtyDigits}},
        {{CashCol::FCUnitPrice, CashCol::UnitPrice}, {g.value(row, CashCol::FCUnitPrice), globals.PricingDigits}},
        {{CashCol::DiscountPercent}, {discount.percent, globals.PricingDigits}},
        {{CashCol::UnitDiscount, CashCol::FCUnitDiscount}, {discount.perUnit, globals.AmountDigits}}};
    for (const auto& [cols, figure] : writes)
        for (int target : cols) g.setText(row, target, Text::FormatDecimal(figure.first, figure.second));
}

// A known item completes its line with one of it; then its unit, quantity 1 and the cursor on
// the unit quantity. An unknown code fills nothing.
void frmCashPurchase::itemEntered(int row, bool byVendorItem) {
    GridModel::Grid& g = flex_->grid();
    const int keyColumn = byVendorItem ? CashCol::VendorItemCode : CashCol::ItemCode;
    if (Text::Trim(g.text(row, keyColumn)).empty() || !lines_->completeItem(row, fullVendorCode(), byVendorItem)) return;
    if (!Text::Trim(g.text(row, CashCol::Unit)).empty() && !GetUnitDetails(row)) {
        g.setCurrentCell(row, CashCol::UnitQty);
        return;
    }
    g.setText(row, CashCol::Quantity, "1");
    g.setCurrentCell(row, CashCol::UnitQty);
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
        Toolkit::ReportFailure(kCashPurchaseModule, "Get Unit Details", error, true);
        return false;
    }
}

void frmCashPurchase::cellLookup(int col) {
    GridModel::Grid& g = flex_->grid();
    const int row = g.currentRow();
    if (!editable() || row < 1) return;
    try {
        switch (col) {
            case CashCol::ItemCode:
            case CashCol::VendorItemCode:
                if (!(col == CashCol::ItemCode ? lines_->lookupItem(row, fullVendorCode(), this)
                                               : lines_->lookupVendorItem(row, fullVendorCode(), this)))
                    return;
                itemEntered(row, false);
                flex_->FinishEditing(true);
                g.setCurrentCell(row, CashCol::Quantity);
                flex_->EditCell();
                break;
            case CashCol::AccountShown:
                if (!lines_->lookupAccount(row, this)) return;
                g.setCurrentCell(row, CashCol::ProjectShown);
                break;
            case CashCol::ProjectShown:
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
