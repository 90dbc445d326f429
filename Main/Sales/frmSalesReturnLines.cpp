// The lines of the sales return: which cells may be edited, a reference line's quantity held
// between 0 and what is left to return, a typed line's item, figures and location, each line's
// amount and cost worked out again, the sums behind the footer, and a line deleted.

#include <QLineEdit>

#include <algorithm>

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

// The line's home price and the cost of what it brings back: a typed line's at its own item's
// average cost, a reference line's its part of its source line's cost. Its amount comes with the
// return's figures.
void frmSalesReturn::LineAmountCalc(int row) {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    const double quantity = g.value(row, ReturnCol::ReturnQty);
    g.setText(row, ReturnCol::HomeUnitPrice,
              Text::FormatDecimal(g.value(row, ReturnCol::FCUnitPrice), globals.PricingDigits));
    double cost = 0;
    if (reference() == ReturnReference::None) {
        const double averageCost =
            Text::Val(Toolkit::GetFldValue("Item_Master", "Average_Cost", "Item_Code", lines_->itemCode(row)));
        cost = AMBSales::TypedLineCost(quantity, g.value(row, ReturnCol::UnitQty), averageCost, globals.AmountDigits);
    } else {
        cost = AMBSales::ReturnedPartCost(quantity, g.value(row, ReturnCol::ReturnableQty),
                                          g.value(row, ReturnCol::ReturnableValue), globals.AmountDigits);
    }
    g.setText(row, ReturnCol::InventoryValue, Text::FormatDecimal(cost, globals.AmountDigits));
    // A reference line left out shows again what it would give back whole.
    if (reference() != ReturnReference::None && !counts(row))
        if (const auto offered = returnFigures({row}, {}, 0)) showAmounts(row, *offered, 0);
}

bool frmSalesReturn::counts(int row) const {
    return reference() == ReturnReference::None || flex_->grid().value(row, ReturnCol::Selected) != 0;
}

std::vector<int> frmSalesReturn::countedRows() const {
    return AMBSales::SalesReturnRows(flex_->grid(), reference() != ReturnReference::None);
}

// The figures of a return of the rows as the library works them; nothing when they cannot be read.
std::optional<AMBSales::ReturnFigures> frmSalesReturn::returnFigures(const std::vector<int>& rows,
                                                                      const AMBAccounts::FooterDiscount& discount,
                                                                      double taxRate) const {
    const auto& globals = Program().Globals;
    const AMBSales::ReturnFiguresInput input{
        .kind = refDocType(),
        .sourceNo = Toolkit::TrimmedOf(*txtRefNo_),
        .lines = AMBSales::ReturnFigureLines(flex_->grid(), rows, globals.CompanyPrefix),
        .discount = discount,
        .taxRate = taxRate,
        .amountDigits = globals.AmountDigits};
    try {
        auto db = Db::Connection::open(globals.ConnectionString);
        return AMBSales::WorkOutReturnFigures(*db, input);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure("AMB.SalesReturn", "LineAmountCalc", error, true);
        return std::nullopt;
    }
}

// The amount and share of the row, the `i`th line of the figures.
void frmSalesReturn::showAmounts(int row, const AMBSales::ReturnFigures& worked, size_t i) {
    GridModel::Grid& g = flex_->grid();
    const std::string amount = Toolkit::AmountText(worked.figures.lines[i].amount);
    g.setText(row, ReturnCol::FCAmount, amount);
    g.setText(row, ReturnCol::HomeAmount, amount);
    if (reference() != ReturnReference::None)
        for (int col : {ReturnCol::FCOverallShare, ReturnCol::HomeOverallShare})
            g.setText(row, col, Toolkit::AmountText(worked.sourceShares[i]));
}

// The rows written again with their digits, the amounts and shares the figures give them.
void frmSalesReturn::showLines(const std::vector<int>& rows, const AMBSales::ReturnFigures& worked) {
    const auto& globals = Program().Globals;
    static const Toolkit::ItemLineDigits kDigits{
        .quantity = {ReturnCol::ReturnQty},
        .price = {ReturnCol::FCUnitPrice, ReturnCol::HomeUnitPrice},
        .amount = {ReturnCol::DiscPercent, ReturnCol::FCUnitDiscount, ReturnCol::FCAmount, ReturnCol::HomeUnitDiscount,
                   ReturnCol::HomeAmount, ReturnCol::InventoryValue}};
    const bool wasLoading = loading_;
    loading_ = true;
    for (size_t i = 0; i < rows.size() && i < worked.figures.lines.size(); ++i) {
        showAmounts(rows[i], worked, i);
        lines_->writeFigures(rows[i], kDigits, globals.QtyDigits, globals.PricingDigits, globals.AmountDigits);
    }
    loading_ = wasLoading;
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
