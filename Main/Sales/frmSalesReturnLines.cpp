// The lines of the sales return: which cells may be edited, a reference line's quantity held
// between 0 and what is left to return, a typed line's item, figures and location, each line's
// amount and cost worked out again, the sums behind the footer, and a line deleted.

#include <QLineEdit>

#include <algorithm>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Main/Sales/LocationCells.h"
#include "Main/Sales/SalesLineEntry.h"
#include "Main/Sales/frmSalesReturn.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace ReturnCol = AMBSales::SalesReturnGrid;
using Toolkit::Program;

}  // namespace

void frmSalesReturn::ColFormats() {
    const auto& g = Program().Globals;
    GridModel::Grid& grid = flex_->grid();
    for (int col : {ReturnCol::UnitQty, ReturnCol::ReturnQty})
        grid.setColumnFormat(col, Toolkit::ColumnPattern(g.QtyDigits));
    flex_->setQuantityColumns({ReturnCol::ReturnQty}, g.QtyDigits);
    for (int col : {ReturnCol::FCUnitPrice, ReturnCol::HomeUnitPrice})
        grid.setColumnFormat(col, Toolkit::ColumnPattern(g.PricingDigits));
    for (int col : {ReturnCol::DiscPercent, ReturnCol::FCUnitDiscount, ReturnCol::FCAmount, ReturnCol::HomeAmount,
                    ReturnCol::HomeUnitDiscount, ReturnCol::InventoryValue})
        grid.setColumnFormat(col, Toolkit::ColumnPattern(g.AmountDigits));
}

// A reference line is ticked and its quantity, discount and tick changed; a typed line takes
// everything but its unit, and its location only for a stock item. Lines are typed from the top.
void frmSalesReturn::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    if (loading_) return;
    if (!editable() || row < 1) {
        cancel = true;
        return;
    }
    locationBefore_ = g.text(row, ReturnCol::LocationName);
    quantityBefore_ = g.text(row, ReturnCol::ReturnQty);
    quantityRefused_ = false;
    const bool typed = reference() == ReturnReference::None;
    if (!typed && (col == ReturnCol::LocationName || col == ReturnCol::LocationCode || col == ReturnCol::FCUnitPrice ||
                   col == ReturnCol::HomeUnitPrice)) {
        cancel = true;
        return;
    }
    static constexpr int kEditable[] = {ReturnCol::Unit,         ReturnCol::ReturnQty,      ReturnCol::FCUnitPrice,
                                        ReturnCol::DiscPercent,  ReturnCol::FCUnitDiscount, ReturnCol::InventoryValue,
                                        ReturnCol::LocationName, ReturnCol::Selected};
    const bool allowed = (typed && col == ReturnCol::ItemCode) ||
                         std::find(std::begin(kEditable), std::end(kEditable), col) != std::end(kEditable);
    if (!allowed || col == ReturnCol::Unit) cancel = true;
    if (!typed || cancel) return;
    if ((row > 1 && lines_->isBlank(row - 1)) || (lines_->isBlank(row) && col > ReturnCol::ItemName)) {
        g.setCurrentCell(row - 1, g.currentColumn());
        cancel = true;
        return;
    }
    if (col == ReturnCol::LocationName && !lines_->isBlank(row)) {
        const std::optional<int> type = Toolkit::ItemTypeOf(lines_->itemCode(row));
        if (type && *type != 0) {
            lines_->shadeLocation(row, false);
            cancel = true;
        }
    }
}

void frmSalesReturn::afterEdit(int row, int col) {
    if (loading_ || row < 1) return;
    setChanged(true);
    GridModel::Grid& g = flex_->grid();
    if (reference() == ReturnReference::None) {
        switch (col) {
            case ReturnCol::ItemCode: itemEntered(row); return;
            case ReturnCol::ReturnQty:
                if (!(g.value(row, ReturnCol::ReturnQty) > 0)) {
                    Toolkit::ShowInformation("Invalid Quantity..");
                    g.setText(row, ReturnCol::ReturnQty, quantityBefore_);
                    return;
                }
                g.setText(row, ReturnCol::ReturnableQty, g.text(row, ReturnCol::ReturnQty));
                [[fallthrough]];
            case ReturnCol::FCUnitPrice:
            case ReturnCol::DiscPercent:
            case ReturnCol::FCUnitDiscount:
            case ReturnCol::InventoryValue:
                for (int share : {ReturnCol::FCOverallShare, ReturnCol::HomeOverallShare}) g.setText(row, share, "0");
                LineAmountCalc(row);
                GridTotals();
                return;
            case ReturnCol::LocationName:
                if (!locations_->takeKnownName(row, locationBefore_)) Toolkit::ShowInformation("Invalid Location");
                return;
            default: break;
        }
    } else if (col == ReturnCol::DiscPercent || col == ReturnCol::FCUnitDiscount) {
        entry_->settle(row, col);
        g.setText(row, ReturnCol::HomeUnitDiscount, g.text(row, ReturnCol::FCUnitDiscount));
        LineAmountCalc(row);
        GridTotals();
        return;
    }
    // A quantity typed as it stood changes no cell, and is taken all the same.
    if (col == ReturnCol::ReturnQty && reference() != ReturnReference::None && !quantityRefused_) {
        const double quantity = g.value(row, ReturnCol::ReturnQty);
        if (quantity > 0 && quantity <= g.value(row, ReturnCol::ReturnableQty))
            g.setText(row, ReturnCol::Selected, "-1");
    }
    if (col == ReturnCol::ReturnQty || col == ReturnCol::Selected) {
        LineAmountCalc(row);
        GridTotals();
    }
}

void frmSalesReturn::cellChanged(int row, int col) {
    if (loading_ || row < 1) return;
    if (reference() != ReturnReference::None) {
        referenceCellChanged(row, col);
        return;
    }
    GridModel::Grid& g = flex_->grid();
    if (g.currentRow() + 1 == g.rows()) g.setRows(g.rows() + 1);
    if (col >= ReturnCol::ReturnQty && col <= ReturnCol::FCUnitDiscount) {
        entry_->settle(row, col);
        g.setText(row, ReturnCol::HomeUnitPrice, g.text(row, ReturnCol::FCUnitPrice));
        g.setText(row, ReturnCol::HomeUnitDiscount, g.text(row, ReturnCol::FCUnitDiscount));
    }
    if (g.currentColumn() == ReturnCol::FCUnitDiscount) g.setCurrentCell(g.currentRow(), ReturnCol::HomeAmount);
}

// A reference line's quantity stays above 0 and within what is left to return; untick gives the
// whole of it back.
void frmSalesReturn::referenceCellChanged(int row, int col) {
    GridModel::Grid& g = flex_->grid();
    const auto restore = [&] {
        quantityRefused_ = true;
        g.setText(row, ReturnCol::Selected, "0");
        g.setText(row, ReturnCol::ReturnQty, g.text(row, ReturnCol::ReturnableQty));
        g.setText(row, ReturnCol::InventoryValue, g.text(row, ReturnCol::ReturnableValue));
    };
    if (col == ReturnCol::Selected) {
        if (g.value(row, ReturnCol::Selected) == 0)
            g.setText(row, ReturnCol::ReturnQty, g.text(row, ReturnCol::ReturnableQty));
        return;
    }
    if (col != ReturnCol::ReturnQty) return;
    const double quantity = g.value(row, ReturnCol::ReturnQty);
    const double returnable = g.value(row, ReturnCol::ReturnableQty);
    if (quantity <= returnable && quantity > 0) {
        g.setText(row, ReturnCol::Selected, "-1");
    } else if (quantity <= returnable) {
        Toolkit::ShowInformation("Invalid Quantity..");
        restore();
    } else if (!processedReturn_) {
        Toolkit::ShowInformation("Quantity should not exceed Invoice Quantity..");
        restore();
    }
}

// The amount from price, discount and quantity less the line's share of the document's discount,
// for every unit alike; the cost of a typed line at its own item's average cost, of a reference
// line the part of its source line's cost.
void frmSalesReturn::LineAmountCalc(int row) {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    const double quantity = g.value(row, ReturnCol::ReturnQty);
    g.setText(row, ReturnCol::HomeUnitPrice,
              Text::FormatDecimal(g.value(row, ReturnCol::FCUnitPrice), globals.PricingDigits));
    double fcAmount =
        (g.value(row, ReturnCol::FCUnitPrice) - g.value(row, ReturnCol::FCUnitDiscount)) * quantity -
        g.value(row, ReturnCol::FCOverallShare);
    double amount =
        (g.value(row, ReturnCol::HomeUnitPrice) - g.value(row, ReturnCol::HomeUnitDiscount)) * quantity -
        g.value(row, ReturnCol::HomeOverallShare);
    if (const std::optional<AMBSales::LinePart> part = referencePart(row, quantity)) {
        g.setText(row, ReturnCol::FCOverallShare, Text::CStr(part->fcDiscount));
        g.setText(row, ReturnCol::HomeOverallShare, Text::CStr(part->discount));
        // An invoice's line is given back gross, its discount share in the footer; a delivery's net.
        // A line discount typed over the source's prices the line by it.
        const bool net = reference() != ReturnReference::SalesInvoice;
        const bool asSold = g.value(row, ReturnCol::FCUnitDiscount) == g.value(row, ReturnCol::SourceFCUnitDiscount);
        const double gross = (g.value(row, ReturnCol::FCUnitPrice) - g.value(row, ReturnCol::FCUnitDiscount)) * quantity;
        fcAmount = (asSold ? part->fcAmount : gross) - (net ? part->fcDiscount : 0);
        amount = (asSold ? part->amount : gross) - (net ? part->discount : 0);
    }
    g.setText(row, ReturnCol::FCAmount, Text::FormatDecimal(fcAmount, globals.AmountDigits));
    g.setText(row, ReturnCol::HomeAmount, Text::FormatDecimal(amount, globals.AmountDigits));
    double cost = 0;
    if (reference() == ReturnReference::None) {
        const double averageCost =
            Text::Val(Toolkit::GetFldValue("Item_Master", "Average_Cost", "Item_Code", lines_->itemCode(row)));
        cost = Text::RoundHalfEven(quantity * g.value(row, ReturnCol::UnitQty) * averageCost, globals.AmountDigits);
    } else {
        const double returnable = g.value(row, ReturnCol::ReturnableQty);
        cost = returnable == quantity || returnable == 0
                   ? g.value(row, ReturnCol::ReturnableValue)
                   : quantity * (g.value(row, ReturnCol::ReturnableValue) / returnable);
    }
    g.setText(row, ReturnCol::InventoryValue, Text::FormatDecimal(cost, globals.AmountDigits));
}

std::optional<AMBSales::LinePart> frmSalesReturn::referencePart(int row, double quantity) const {
    const ReturnReference kind = reference();
    if (kind != ReturnReference::SalesInvoice && kind != ReturnReference::Delivery) return std::nullopt;
    const GridModel::Grid& g = flex_->grid();
    const std::string source = Toolkit::TrimmedOf(*txtRefNo_);
    const double line = g.value(row, ReturnCol::SourceLineNo);
    const int digits = Program().Globals.AmountDigits;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        return kind == ReturnReference::SalesInvoice ? AMBSales::InvoiceLinePart(*db, source, line, quantity, digits)
                                                     : AMBSales::DeliveryLinePart(*db, source, line, quantity, digits);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure("AMB.SalesReturn", "LineAmountCalc", error, true);
        return std::nullopt;
    }
}

double frmSalesReturn::invoiceDiscountShares() const {
    const GridModel::Grid& g = flex_->grid();
    std::vector<double> shares;
    for (int row = 1; row < g.rows(); ++row) {
        if (lines_->isBlank(row)) break;
        if (counts(row)) shares.push_back(g.value(row, ReturnCol::FCOverallShare));
    }
    return AMBAccounts::CarriedDiscount(shares, Program().Globals.AmountDigits);
}

bool frmSalesReturn::counts(int row) const {
    return reference() == ReturnReference::None || flex_->grid().value(row, ReturnCol::Selected) != 0;
}

// The counted lines' figures rewritten with their digits; their amounts and the taxable ones.
std::pair<double, double> frmSalesReturn::lineSums() {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    static const Toolkit::ItemLineDigits kDigits{
        .quantity = {ReturnCol::ReturnQty},
        .price = {ReturnCol::FCUnitPrice, ReturnCol::HomeUnitPrice},
        .amount = {ReturnCol::DiscPercent, ReturnCol::FCUnitDiscount, ReturnCol::FCAmount, ReturnCol::HomeUnitDiscount,
                   ReturnCol::HomeAmount, ReturnCol::InventoryValue}};
    double subTotal = 0;
    double taxable = 0;
    const bool wasLoading = loading_;
    loading_ = true;
    for (int row = 1; row < g.rows(); ++row) {
        if (!counts(row)) continue;
        if (lines_->isBlank(row)) break;
        lines_->writeFigures(row, kDigits, globals.QtyDigits, globals.PricingDigits, globals.AmountDigits);
        const double amount = g.value(row, ReturnCol::HomeAmount);
        subTotal += amount;
        if (Text::Trim(g.text(row, ReturnCol::TaxType)) == "Taxable") taxable += amount;
    }
    loading_ = wasLoading;
    return {subTotal, taxable};
}

// A known item starts its line with its default unit, its tax type and what is left to return
// (all of it); an unknown one opens the item lookup.
void frmSalesReturn::itemEntered(int row) {
    GridModel::Grid& g = flex_->grid();
    if (Text::Trim(g.text(row, ReturnCol::ItemCode)).empty()) return;
    const std::string code = lines_->itemCode(row);
    if (!Toolkit::ExistDocument("Item_Master", "Item_Code", code)) {
        LookupItem();
        return;
    }
    try {
        entry_->completeItem(row);
        g.setText(row, ReturnCol::ReturnableQty, g.text(row, ReturnCol::ReturnQty));
        g.setText(row, ReturnCol::TaxType, Toolkit::GetFldValue("Item_Master", "TaxType", "Item_Code", code));
        for (int share : {ReturnCol::FCOverallShare, ReturnCol::HomeOverallShare}) g.setText(row, share, "0");
        if (const std::optional<int> type = Toolkit::ItemTypeOf(code)) lines_->shadeLocation(row, *type == 0);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure("AMB.SalesReturn", "Flex AfterEdit", error, true);
        return;
    }
    LineAmountCalc(row);
    GridTotals();
}

// The company's items sold or rented, service items left out.
void frmSalesReturn::LookupItem() {
    auto& g = Program().Globals;
    GridModel::Grid& grid = flex_->grid();
    const int row = grid.currentRow();
    if (row < 1 || grid.currentColumn() != ReturnCol::ItemCode) return;
    flex_->FinishEditing(true);
    g.LookupSelected(false);
    g.LookupCriteria = 0;
    g.LookupSql1 = "SELECT SUBSTR(Item_Code, 3) AS \"Item Code\", Item_Name AS \"Item Name\", Description AS "
                   "\"Item Description\", Category_Name, TaxType, Item_Type AS item_type FROM Item_Master WHERE "
                   "(Sales_Flag = 1 OR Rent_Flag = 1) AND Company_Prefix = " +
                   Toolkit::SqlLiteral(g.CompanyPrefix) + " AND Item_Type <> 2";
    g.LookupColumn1 = "Item_Code";
    g.LookupColumn2 = "Item_Name";
    g.LookupColumn3 = "Description";
    g.LookupColumn4 = "Category_Name";
    g.LookupOrder = "Item_Code";
    bool chosen = false;
    try {
        chosen = Toolkit::ShowSalesLookup({.Caption = "Item Lookup", .DisplayName = "Items", .LookupName = {}}, this);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    g.LookupSelected(false);
    if (!chosen) return;
    grid.setText(row, ReturnCol::ItemCode, g.Result1);
    grid.setText(row, ReturnCol::ItemName, g.Result2);
    grid.setCellData(row, ReturnCol::ItemName, g.Result3);
    setChanged(true);
    itemEntered(row);
}

void frmSalesReturn::deleteLine() {
    if (!editable() || !lines_->deleteCurrent("Return Detail")) return;
    setChanged(true);
    GridTotals();
    if (Text::Val(txtFCSubTotal_.text()) > 0) return;
    // Nothing is left to discount.
    for (QLineEdit* box : {&txtFCDiscPercent_.box(), &txtFCDiscAmt_.box(), txtDiscPercent_, txtDiscAmt_}) box->setText("0");
    GridTotals();
}

}  // namespace Sales
