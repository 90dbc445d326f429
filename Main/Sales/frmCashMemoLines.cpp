// The lines of the cash memo: which cells may be edited, an item typed or picked, its unit, price
// and location, the stock warnings, the minimum price of each line's own unit, a typed amount,
// the line worked out again after every change, and a line deleted.

#include <QLineEdit>

#include "Components/AMBAccounts/LineDiscount.h"
#include "Components/AMBInventory/GetSellingPrice.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBInventory/Item.h"
#include "Components/AMBSales/CashMemo.h"
#include "Main/Sales/SalesLineEntry.h"
#include "Main/Sales/frmCashMemo.h"
#include "Main/Toolkit/FieldProcedures.h"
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

#include <QComboBox>
#include <QLabel>

namespace Sales {

namespace {

namespace MemoCol = AMBSales::CashMemoGrid;
using Toolkit::Program;

}  // namespace

// Lines are a customer's: without one the window says so and sends the keyboard to the customer's
// box. An item code typed first stays on its line, and the line is filled once the customer is given.
bool frmCashMemo::customerGiven() {
    if (!customer_.code.trimmedText().empty()) return true;
    Toolkit::ReportError(kCashMemoModule, "Flex GotFocus", "Invalid Customer details");
    customer_.code.box().setFocus();
    return false;
}

void frmCashMemo::fillWaitingLines() {
    const GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows(); ++row)
        if (!Text::Trim(g.text(row, MemoCol::ItemCode)).empty() && g.text(row, MemoCol::ItemName).empty())
            itemEntered(row);
}

// Lines are typed from the top, an item first; a free line takes no price, discount or amount; an
// amount is typed only for items sold by the amount (types 1, 2 and 5); location cells only for
// stock items; the taxable mark is the card's. A memo shown processed edits nothing.
void frmCashMemo::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    if (processedOnScreen_ || row < 1) {
        cancel = true;
        return;
    }
    std::optional<int> type;
    if (!Text::Trim(g.text(row, MemoCol::ItemCode)).empty()) type = Toolkit::ItemTypeOf(lines_->itemCode(row));
    if (type && *type != 0 && (col == MemoCol::LocationName || col == MemoCol::LocationCode)) {
        lines_->shadeLocation(row, false);
        cancel = true;
        return;
    }
    // A line is taxed as its item's card says: the mark is shown, not edited.
    if (col == MemoCol::Taxable) {
        cancel = true;
        return;
    }
    if (!editable()) return;
    if (col != MemoCol::ItemCode && !customerGiven()) {
        cancel = true;
        return;
    }
    if (lines_->refusesOutOfOrder(row) || (col > MemoCol::ItemName && lines_->isBlank(row))) {
        cancel = true;
        return;
    }
    const bool freeLine = g.value(row, MemoCol::FreeOfCharge) != 0;
    if ((freeLine && col >= MemoCol::FCUnitPrice && col <= MemoCol::FCAmount) || col == MemoCol::HomeAmount)
        cancel = true;
    if (col == MemoCol::FCAmount && type) {
        if (*type == 1 || *type == 2 || *type == 5) cancel = false;
        if (*type == 0 || *type == 4) cancel = true;
    }
}

void frmCashMemo::afterEdit(int row, int col) {
    setChanged(true);
    GridModel::Grid& g = flex_->grid();
    switch (col) {
        case MemoCol::ItemCode:
            if (customerGiven()) itemEntered(row);
            break;
        case MemoCol::Unit:
            if (!g.text(row, MemoCol::Unit).empty() && !g.text(row, MemoCol::ItemCode).empty() && GetUnitDetails(row))
                recalculate(row);
            break;
        case MemoCol::Qty: quantityEntered(row); break;
        case MemoCol::UnitQty:
        case MemoCol::FCUnitPrice:
        case MemoCol::DiscPercent:
        case MemoCol::FCUnitDiscount:
            priceChecked(row);
            if (col == MemoCol::FCUnitDiscount) g.setCurrentCell(row, MemoCol::HomeUnitDiscount);
            break;
        case MemoCol::Taxable:
            recalculate(row);
            NetTotal(Toolkit::DiscountDriver::ShownAmount);
            break;
        case MemoCol::FCAmount: amountTyped(row); break;
        default: break;
    }
}

// Quantity, price and discount kept in line: a typed percentage gives the discount per unit, a
// typed discount per unit the percentage; the amount comes with the memo's figures.
void frmCashMemo::cellChanged(int row, int col) {
    if (col < MemoCol::Qty || col > MemoCol::FCUnitDiscount) return;
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    const double quantity = g.value(row, MemoCol::Qty);
    const double price = g.value(row, MemoCol::FCUnitPrice);
    const AMBAccounts::LineDiscount discount = AMBAccounts::LineDiscountAfterEdit(
        price, {.percent = g.value(row, MemoCol::DiscPercent), .perUnit = g.value(row, MemoCol::FCUnitDiscount)},
        col == MemoCol::FCUnitDiscount ? AMBAccounts::DiscountTyped::PerUnit : AMBAccounts::DiscountTyped::Percent,
        {.digits = globals.AmountDigits});
    g.setText(row, MemoCol::Qty, Text::FormatDecimal(quantity, globals.QtyDigits));
    g.setText(row, MemoCol::FCUnitPrice, Text::FormatDecimal(price, globals.PricingDigits));
    g.setText(row, MemoCol::DiscPercent, Text::FormatDecimal(discount.percent, globals.AmountDigits));
    g.setText(row, MemoCol::FCUnitDiscount, Text::FormatDecimal(discount.perUnit, globals.AmountDigits));
}

void frmCashMemo::recalculate(int row) {
    CalculateMemoLine(row);
    SumMemoLines();
}

// The unit the line names, with the branch's location and, for a chargeable unit, the customer's
// price (0 without one) and discount.
bool frmCashMemo::GetUnitDetails(int row) {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    try {
        const std::optional<Toolkit::ItemUnit> unit =
            Toolkit::FindItemUnit(lines_->itemCode(row), g.text(row, MemoCol::Unit));
        if (!unit) {
            g.setText(row, MemoCol::FCUnitPrice, "0");
            return false;
        }
        g.setText(row, MemoCol::UnitCode, std::to_string(unit->unitCode));
        g.setText(row, MemoCol::UnitQty, Text::CStr(unit->unitQty));
        g.setText(row, MemoCol::FreeOfCharge, unit->freeOfCharge ? "1" : "0");
        g.setText(row, MemoCol::LocationName, globals.LocationName);
        g.setText(row, MemoCol::LocationCode, std::to_string(globals.LocationCode));
        if (unit->freeOfCharge) {
            g.setText(row, MemoCol::FCUnitPrice, Text::FormatDecimal(0, globals.PricingDigits));
            for (int col : {MemoCol::DiscPercent, MemoCol::FCUnitDiscount, MemoCol::FCAmount})
                g.setText(row, col, Text::FormatDecimal(0, globals.AmountDigits));
            return true;
        }
        const std::string customer = companyPrefix() + customer_.code.trimmedText();
        AMBInventory::GetSellingPrice price;
        price.ConnectionString = globals.ConnectionString;
        price.setDatabase(globals.Database);
        if (!price.Get_Selling_Price(customer, lines_->itemCode(row), unit->unitCode, header_.date.value(),
                                     cboPayType_->currentText().toStdString(), unit->periodType)) {
            Toolkit::ReportError(kCashMemoModule, "Get Unit Details", price.ErrDesc());
            return false;
        }
        // Without a price of the customer's own, the unit's own cash price.
        g.setText(row, MemoCol::FCUnitPrice,
                  Text::FormatDecimal(price.PriceFound() ? price.SellingPrice : unit->cashPrice, globals.PricingDigits));
        txtFcDiscPercent_.setText(Text::FormatDecimal(price.Get_Customer_Discount(customer), globals.AmountDigits));
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kCashMemoModule, "Get Unit Details", error, true);
        return false;
    }
}

// A known item starts its line with its default unit; the same item on another line is refused.
void frmCashMemo::itemEntered(int row) {
    GridModel::Grid& g = flex_->grid();
    const std::string code = lines_->itemCode(row);
    if (Text::Trim(g.text(row, MemoCol::ItemCode)).empty() || !Toolkit::ExistDocument("Item_Master", "Item_Code", code))
        return;
    try {
        AMBInventory::Inventory item;
        item.ADOConnectionString = Program().Globals.ConnectionString;
        item.ItemCode = code;
        if (item.Get_Default_Unit()) {
            for (int other = 1; other < g.rows(); ++other) {
                if (other == row ||
                    Text::Trim(g.text(other, MemoCol::ItemCode)) != Text::Trim(g.text(row, MemoCol::ItemCode)))
                    continue;
                Toolkit::Tell("Item Replication is not Allowed", Prompt::Icon::Warning);
                g.setText(row, MemoCol::ItemCode, "");
                g.setText(row, MemoCol::ItemName, "");
                return;
            }
            g.setText(row, MemoCol::ItemName, item.ItemName);
            g.setCellData(row, MemoCol::ItemName, item.ItemDescription);
            g.setText(row, MemoCol::Unit, item.ItemDefaultUnitName);
            g.setText(row, MemoCol::UnitQty, Text::CStr(item.ItemQuantity));
            g.setText(row, MemoCol::Qty, Text::CStr(item.ItemBaseQuantity()));
            g.setText(row, MemoCol::DiscPercent, Text::CStr(item.Discount));
            // Taxable as its card says, however the item reached the line.
            const std::string taxType = Toolkit::GetFldValue("Item_Master", "TaxType", "Item_Code", code);
            g.setText(row, MemoCol::Taxable, taxType == "Taxable" ? "1" : "0");
        }
        if (!g.text(row, MemoCol::Unit).empty() && !GetUnitDetails(row)) return;
        if (const std::optional<int> type = Toolkit::ItemTypeOf(code)) lines_->shadeLocation(row, *type == 0);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kCashMemoModule, "Flex AfterEdit", error, true);
        return;
    }
    recalculate(row);
}

// Stock items warn of what the quantity does to their stock; the quantity stays as typed.
void frmCashMemo::quantityEntered(int row) {
    GridModel::Grid& g = flex_->grid();
    if (g.text(row, MemoCol::ItemCode).empty()) return;
    try {
        AMBInventory::Item item;
        item.ADOConnectionString = Program().Globals.ConnectionString;
        item.setItemCode(lines_->itemCode(row));
        item.setBranchPrefix(Program().Globals.BranchPrefix);
        if (!item.Get_Item()) {
            Toolkit::ReportError(kCashMemoModule, "Flex AfterEdit", item.ErrDesc());
            return;
        }
        if (Text::Trim(item.ItemType) == "0") {
            const std::string warnings =
                StockWarnings(item, g.value(row, MemoCol::UnitQty) * g.value(row, MemoCol::Qty));
            if (!warnings.empty()) Toolkit::Tell(warnings, Prompt::Icon::Critical);
        }
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kCashMemoModule, "Flex AfterEdit", error, true);
        return;
    }
    recalculate(row);
}

// Each line is held to the minimum price of its own item and unit.
void frmCashMemo::priceChecked(int row) {
    GridModel::Grid& g = flex_->grid();
    try {
        const double minimum =
            Toolkit::MinimumPrice(lines_->itemCode(row), static_cast<int32_t>(g.value(row, MemoCol::UnitCode)));
        if (minimum != 0 && g.value(row, MemoCol::FCUnitPrice) < minimum) {
            Toolkit::Tell(
                "  Minimum negotiable price is " + Text::FormatDecimal(minimum, Program().Globals.PricingDigits),
                Prompt::Icon::None);
            g.setText(row, MemoCol::FCUnitPrice, "0");
        }
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kCashMemoModule, "Flex AfterEdit", error, true);
    }
    recalculate(row);
}

// An amount typed for the line gives its price; without a quantity there is none to give.
void frmCashMemo::amountTyped(int row) {
    GridModel::Grid& g = flex_->grid();
    const double quantity = g.value(row, MemoCol::Qty);
    if (quantity == 0) {
        Toolkit::ReportError(kCashMemoModule, "Flex AfterEdit", "Division by zero", 11);
        return;
    }
    g.setText(row, MemoCol::FCUnitPrice, Text::CStr(g.value(row, MemoCol::FCAmount) / quantity));
    recalculate(row);
}

void frmCashMemo::lookupItem() {
    GridModel::Grid& g = flex_->grid();
    const int row = g.currentRow();
    if (g.currentColumn() != MemoCol::ItemCode || row < 1) return;
    flex_->FinishEditing(true);
    std::optional<Toolkit::PickedItem> picked;
    try {
        picked = Toolkit::LookupSalesItem(this);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    if (picked) {
        g.setText(row, MemoCol::ItemCode, picked->id);
        g.setText(row, MemoCol::ItemName, picked->name);
        g.setText(row, MemoCol::FCUnitPrice, picked->price);
        g.setCellData(row, MemoCol::ItemName, picked->description);
        lines_->shadeLocation(row, Text::Trim(picked->type) == "0");
        setChanged(true);
    }
    itemEntered(row);
}

void frmCashMemo::deleteLine() {
    if (processedOnScreen_ || !editable() || !lines_->deleteCurrent("Cash Memo Detail")) return;
    setChanged(true);
    SumMemoLines();
    if (Text::Val(lblFCSubTotal_->text().toStdString()) > 0) return;
    // Nothing priced is left: no discount either.
    txtFcDiscPercent_.setText("0");
    txtFCDiscAmt_.setText("0");
    footer_->discPercent->setText("0");
    footer_->discAmount->setText("0");
    SumMemoLines();
}

}  // namespace Sales
