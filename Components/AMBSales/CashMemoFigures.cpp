// A cash memo's figures, worked out by the one figures function from its lines: the grid's as the
// form shows them and the memo stores them, the stored rows' when processing works them again.

#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBInventory/CardTaxMarks.h"
#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

namespace {

// Reads one grid row as figures input in the FC columns; the home columns are not read. A
// free-of-charge cell counts as set for a number other than 0, so "1" is free and "0" is not.
AMBAccounts::FigureLine GridLine(const GridModel::Grid& grid, int row) {
    using namespace CashMemoGrid;
    return {.quantity = grid.value(row, Qty),
            .unitPrice = grid.value(row, FCUnitPrice),
            .unitDiscount = grid.value(row, FCUnitDiscount),
            .free = grid.value(row, FreeOfCharge) != 0,
            .taxable = grid.isTicked(row, Taxable)};
}

}  // namespace

// Walks down from row 1, past the heading, and stops at the first row with neither item code nor
// name. With rows 1 and 2 filled, row 3 blank and row 4 filled, it stops at 3 and returns 2, so
// row 4 is left out. A grid with only its heading gives 0, and one without a blank row gives
// rows() - 1.
int CashMemoLineCount(const GridModel::Grid& grid) {
    using namespace CashMemoGrid;
    int row = 1;
    while (row < grid.rows() && !(grid.text(row, ItemCode).empty() && grid.text(row, ItemName).empty())) ++row;
    return row - 1;
}

AMBAccounts::DocumentFigures CashMemoFigures(const GridModel::Grid& grid, AMBAccounts::FooterDiscount discount,
                                             double taxRate, int amountDigits) {
    AMBAccounts::FiguresInput input{.discount = discount, .taxRate = taxRate, .amountDigits = amountDigits};
    for (int row = 1; row <= CashMemoLineCount(grid); ++row) input.lines.push_back(GridLine(grid, row));
    return AMBAccounts::WorkOutFigures(input);
}

// Starts at the recordset's current row and leaves it at the end, so a caller that has already
// walked the rows must move back to the first one before calling. A null FOC_Flag counts as not
// free, and a line is taxable only when its trimmed TaxType is exactly "Taxable".
AMBAccounts::DocumentFigures CashMemoFigures(Db::Recordset& stored, AMBAccounts::FooterDiscount discount,
                                             double taxRate, int amountDigits) {
    AMBAccounts::FiguresInput input{.discount = discount, .taxRate = taxRate, .amountDigits = amountDigits};
    for (; !stored.eof(); stored.moveNext())
        input.lines.push_back({.quantity = stored["Cash_Memo_Qty"].toDouble(),
                               .unitPrice = stored["Cash_Memo_FC_Unit_Price"].toDouble(),
                               .unitDiscount = stored["Cash_Memo_FC_Disc_Amount"].toDouble(),
                               .free = !stored["FOC_Flag"].isNull() && stored["FOC_Flag"].toBool(),
                               .taxable = Text::Trim(stored["TaxType"].toString()) == "Taxable"});
    return AMBAccounts::WorkOutFigures(input);
}

// Home and FC fields receive the same figure; no exchange rate is applied here. The whole result
// is kept in figures_ as well, because reworkFigures stores the amounts and discount shares line
// by line from it.
void CashMemo::takeFigures(const AMBAccounts::DocumentFigures& figures) {
    AMBAccounts::NotBelowNothing(figures);
    CashMemoSubTotal = CashMemoFCSubTotal = figures.subTotal;
    CashMemoDiscAmount = CashMemoFcDiscAmount = figures.discount;
    CashMemoTaxAmount = figures.tax;
    CashMemoTotalAmount = CashMemoFCTotalAmount = figures.total;
    figures_ = figures;
}

void CashMemo::takeFiguresOfNoLines() {
    // Kept aside first, since taking empty figures overwrites both discount fields.
    const double given = CashMemoFcDiscAmount;
    takeFigures({});
    CashMemoDiscAmount = CashMemoFcDiscAmount = given;
}

// The discount goes in as an amount, not a percentage, and comes from the FC field. takeFigures
// writes the resulting discount back to that field, so a later working starts from it.
AMBAccounts::FooterDiscount CashMemo::footerDiscount() const {
    return {.by = AMBAccounts::DiscountBy::Amount, .value = CashMemoFcDiscAmount};
}

// A till's memo keeps the figures and marks the till gave it: its free goods are still sold.
// Otherwise each line is taxed as its item's card says, whatever the grid's tick.
bool CashMemo::workOutFigures(Db::Connection& db) {
    if (pointOfSale()) return true;
    if (!readTaxRate(db)) return false;
    GridModel::Grid& grid = GridModel::Require(CMGridName, "cash memo lines");
    using namespace CashMemoGrid;
    // Must come before the figures are worked out, as they read the Taxable column this call
    // marks.
    AMBInventory::MarkLinesByCards(db, CompanyPrefix, grid, {.itemCode = ItemCode, .mark = Taxable},
                                   CashMemoLineCount(grid));
    takeFigures(CashMemoFigures(grid, footerDiscount(), CashMemoTaxPercent, AMBSystem::SetupDigits(db, CompanyPrefix).amount));
    return true;
}

// Worked again from the stored lines under the memo's lock; what changed is stored before it posts.
bool CashMemo::reworkFigures(Db::Connection& db) {
    if (!readTaxRate(db)) return false;
    Db::Recordset stored =
        db.query("SELECT * FROM Cash_Memo_Detail WHERE Cash_Memo_No = ? ORDER BY SL_No", {CashMemoNo});
    std::vector<int64_t> lineNumbers;
    for (; !stored.eof(); stored.moveNext()) lineNumbers.push_back(stored["SL_No"].toInt64());
    // Collecting the line numbers ran the recordset to its end; without the rewind the figures
    // would see no lines.
    stored.moveFirst();
    takeFigures(CashMemoFigures(stored, footerDiscount(), CashMemoTaxPercent, AMBSystem::SetupDigits(db, CompanyPrefix).amount));
    for (size_t i = 0; i < lineNumbers.size(); ++i) {
        // Pairs by position: both lists come from the same rows in SL_No order, so figure i
        // belongs to line number i.
        const AMBAccounts::LineFigure& line = figures_.lines[i];
        // A memo without a discount stores no shares.
        const Db::Value share = figures_.discount > 0 ? Db::Value(line.discountShare) : Db::Value();
        db.execute("UPDATE Cash_Memo_Detail SET Cash_Memo_FC_Item_Amount = ?, Cash_Memo_Item_Amount = ?,"
                   " Cash_Memo_OverAll_FC_Disc_Amount = ?, Cash_Memo_OverAll_Disc_Amount = ? WHERE Cash_Memo_No = ?"
                   " AND SL_No = ?",
                   {line.amount, line.amount, share, share, CashMemoNo, lineNumbers[i]});
    }
    db.execute("UPDATE Cash_Memo_Master SET Cash_Memo_SubTotal = ?, Cash_Memo_FC_Sub_Total = ?, Cash_Memo_Disc_Amount = ?,"
               " Cash_Memo_FC_Disc_Amount = ?, Cash_Memo_TaxRate = ?, Cash_Memo_TaxAmount = ?,"
               " Cash_Memo_Total_Amount = ?, Cash_Memo_FC_Total_Amount = ? WHERE Cash_Memo_No = ?",
               {CashMemoSubTotal, CashMemoFCSubTotal, CashMemoDiscAmount, CashMemoFcDiscAmount, CashMemoTaxPercent,
                CashMemoTaxAmount, CashMemoTotalAmount, CashMemoFCTotalAmount, CashMemoNo});
    // The balance columns follow the new total for cheque and card memos only; a cash memo's are
    // left alone. The comparison is exact, so it relies on the canonical spelling of the payment
    // type.
    if (PaymentType != CashMemoPayment::Cash)
        db.execute("UPDATE Cash_Memo_Master SET Balance_Amount = ?, Balance_FCAmount = ? WHERE Cash_Memo_No = ?",
                   {CashMemoTotalAmount, CashMemoFCTotalAmount, CashMemoNo});
    return true;
}

// Both callers stop on false before taking figures, so a refused tax code leaves the memo's
// earlier amounts in place.
bool CashMemo::readTaxRate(Db::Connection& db) {
    return AMBAccounts::BooksTaxRate(db, {CompanyPrefix, BranchPrefix, TaxCode}, CashMemoTaxPercent, errDesc_);
}

}  // namespace AMBSales
