// A purchase return's figures, worked out by the one figures function from its lines: the grid's as
// the form shows them and the return stores them, the stored rows' when processing works them again
// under the lock. A line is what it sends back less its shares of its source's discounts; the
// return's own discount leaves the tax alone.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {

namespace {

namespace ReturnCol = PurchaseReturnGrid;
using AMBAccounts::HomeFigure;
using AMBAccounts::MoneyRounded;

// The comparison minds letter case once blanks are trimmed: "taxable" or an empty type counts as
// not taxable.
bool taxableText(const std::string& type) { return Text::Trim(type) == "Taxable"; }

// Grid lines and stored rows both pass through here, so what is shown and what is posted follow
// the same rules. With discountOffTax false, a taxable line of 100.00 at 7 percent under a return
// discount of 10.00 is taxed 7.00, not 6.30.
AMBAccounts::DocumentFigures ReturnFigures(std::vector<AMBAccounts::FigureLine> lines,
                                           AMBAccounts::FooterDiscount discount, double taxRate, int digits,
                                           bool freeLinesTaxed) {
    return AMBAccounts::WorkOutFigures({.lines = std::move(lines),
                                        .discount = discount,
                                        .taxRate = taxRate,
                                        .amountDigits = digits,
                                        .rules = {.freeLinesTaxed = freeLinesTaxed, .discountOffTax = false}});
}

// A cash purchase charged the tax of its free lines; a receipt credited it to the free-goods account.
bool FreeLinesTaxedBy(const std::string& kind) { return kind == "CAP"; }

}  // namespace

// The amount is worked from the unrounded shares, while the share columns are rounded for
// themselves. Three units at 10.00 less 1.00, with 0.112 per unit of each discount, give 27 -
// 0.336 - 0.336 = 26.328, so 26.33; each share shows 0.34, and subtracting those would give 26.32.
void WorkOutReturnLine(GridModel::Grid& g, int row, int digits) {
    const auto value = [&](int col) { return g.value(row, col); };
    const double quantity = value(ReturnCol::Quantity);
    const double orderShare = quantity * value(ReturnCol::FCOverallDiscountPerUnit);
    const double invoiceShare = quantity * value(ReturnCol::FCInvoiceDiscountPerUnit);
    // Rounded once here: processing, the accrual and the debit memo all take the line as shown.
    const double amount = MoneyRounded(
        quantity * (value(ReturnCol::FCUnitPrice) - value(ReturnCol::FCUnitDiscount)) - orderShare - invoiceShare, digits);
    g.setText(row, ReturnCol::FCOverallDiscount, Text::FormatDecimal(MoneyRounded(orderShare, digits), digits));
    g.setText(row, ReturnCol::FCInvoiceDiscount, Text::FormatDecimal(MoneyRounded(invoiceShare, digits), digits));
    for (int col : {ReturnCol::FCAmount, ReturnCol::Amount}) g.setText(row, col, Text::CStr(amount));
    g.setText(row, ReturnCol::UnitPrice, Text::CStr(value(ReturnCol::FCUnitPrice)));
    g.setText(row, ReturnCol::UnitDiscount, Text::CStr(value(ReturnCol::FCUnitDiscount)));
    // This reads back the cell written above, so it carries the rounded share; the
    // document-currency column has to be set first.
    g.setText(row, ReturnCol::InvoiceDiscount, Text::CStr(value(ReturnCol::FCInvoiceDiscount)));
}

// Rows come back in grid order, and callers pair them with their parts by position. If rows 1 and
// 3 are ticked, 2 is not, 4 is blank and 5 is ticked, a return with a source gives 1 and 3, and
// one without gives 1, 2 and 3: the blank row ends the search, an unticked one is only skipped.
std::vector<int> PurchaseReturnRows(const GridModel::Grid& grid, bool fromSource) {
    std::vector<int> rows;
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.text(r, ReturnCol::ItemCode).empty() && grid.text(r, ReturnCol::VendorItemCode).empty()) break;
        // Lines of a source are offered all; only the ticked ones are returned.
        if (fromSource && grid.value(r, ReturnCol::Tick) == 0) continue;
        rows.push_back(r);
    }
    return rows;
}

// The discount is an input here and is written back by takeFigures, so PurchaseRtnFCDiscAmount
// must hold the wanted discount before the figures are worked out.
AMBAccounts::FooterDiscount PurchaseReturn::footerDiscount() const {
    return {.by = AMBAccounts::DiscountBy::Amount, .value = PurchaseRtnFCDiscAmount};
}

void PurchaseReturn::takeFigures(const AMBAccounts::DocumentFigures& figures, int digits) {
    // A return in home currency uses rate 1 whatever ExchangeRate holds. Each home figure is
    // converted from its own document-currency figure, so the home parts can differ from the home
    // total by rounding.
    const double rate = ForeignCurrencyFlag ? ExchangeRate : 1.0;
    const auto home = [&](double fc) { return HomeFigure(fc, rate, digits); };
    PurchaseRtnFCSubTotal = figures.subTotal;
    PurchaseRtnSubTotal = home(figures.subTotal);
    PurchaseRtnFCDiscAmount = figures.discount;
    PurchaseRtnDiscAmount = home(figures.discount);
    TaxAmount = figures.tax;
    PurchaseRtnFCAmount = figures.total;
    PurchaseRtnAmount = home(figures.total);
    figures_ = figures;
}

void PurchaseReturn::showPart(GridModel::Grid& grid, int row, const ReturnPart& part, int digits) const {
    // A row that takes no part keeps the cells it has, and its amount is then read from the grid
    // for the totals.
    if (part.sourceLine == 0) return;
    const double rate = ForeignCurrencyFlag ? ExchangeRate : 1.0;
    const auto put = [&](int col, double value) { grid.setText(row, col, Text::FormatDecimal(value, digits)); };
    put(ReturnCol::FCOverallDiscount, part.orderShare);
    put(ReturnCol::FCInvoiceDiscount, part.invoiceShare);
    put(ReturnCol::InvoiceDiscount, HomeFigure(part.invoiceShare, rate, digits));
    grid.setText(row, ReturnCol::FCAmount, Text::CStr(part.amount));
    grid.setText(row, ReturnCol::Amount, Text::CStr(HomeFigure(part.amount, rate, digits)));
    // Once a source line has been found for the row, it is named in the grid, so the next working
    // out asks for that line instead of searching by item again.
    grid.setText(row, ReturnCol::SourceLine, std::to_string(part.sourceLine));
    grid.setText(row, ReturnCol::FreeOfCharge, part.free ? "1" : "0");
}

AMBAccounts::FigureLine PurchaseReturn::figureLine(const ReturnPart& part, double amount, bool free,
                                                   const std::string& taxType) const {
    // A line with a part follows its source for amount and free flag, overriding what the grid or
    // the stored row says; only the tax type remains its own.
    const bool sourced = part.sourceLine != 0;
    // A part charged back its share of its source line's tax is taxed by that share.
    std::optional<double> tax;
    if (part.chargedAsClaimed) {
        // The optional must hold a value before the shares are added, as dereferencing an empty
        // one is undefined. Shares of 3.10 and 1.90 give the line a tax of 5.00; left unset, the
        // line is taxed at the return's rate.
        tax = 0.0;
        for (const AMBAccounts::TaxShare& share : part.taxBack) *tax += share.amount;
    }
    return {.free = sourced ? part.free : free,
            .taxable = taxableText(taxType),
            .amount = sourced ? part.amount : amount,
            .tax = tax};
}

// Each line's part of its source line is worked out from what the others took, whatever the
// grid was offered: the lines store it, the figures take it and the grid shows it.
void PurchaseReturn::workOutFigures(Db::Connection& db, PartsAt at) {
    GridModel::Grid& grid = GridModel::Require(PurRetGridName, "purchase return lines");
    const int digits = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix);
    const std::vector<int> rows = PurchaseReturnRows(grid, !Ref_Doc_Type.empty());
    // The number is kept in sourceNo_ so that it stays on record which source these parts were
    // worked out against.
    sourceNo_ = savedSourceNumber(db);
    std::vector<ReturnedLine> returned;
    // The grid shows item codes without the company prefix, so it is put back here; stored rows
    // already carry it, and reworkFigures passes theirs on unchanged.
    for (int r : rows)
        returned.push_back({.itemCode = CompanyPrefix + Text::Trim(grid.text(r, ReturnCol::ItemCode)),
                            .sourceLine = static_cast<int64_t>(grid.value(r, ReturnCol::SourceLine)),
                            .quantity = grid.value(r, ReturnCol::Quantity),
                            .unitQty = Text::Val(grid.text(r, ReturnCol::UnitQty)),
                            .unitPrice = grid.value(r, ReturnCol::FCUnitPrice),
                            .unitDiscount = grid.value(r, ReturnCol::FCUnitDiscount)});
    // The result is read by position, one part per entry of rows, so nothing may be dropped or
    // reordered between the two.
    parts_ = sourceParts(db, sourceNo_, returned, at);
    for (size_t i = 0; i < rows.size(); ++i) showPart(grid, rows[i], parts_[i], digits);
    std::vector<AMBAccounts::FigureLine> lines;
    for (size_t i = 0; i < rows.size(); ++i)
        lines.push_back(figureLine(parts_[i], grid.value(rows[i], ReturnCol::FCAmount),
                                   grid.value(rows[i], ReturnCol::FreeOfCharge) != 0, grid.text(rows[i], ReturnCol::TaxType)));
    // TaxPercent is used as it stands and is not looked up here, so the rate must be set before
    // the figures are asked for.
    takeFigures(ReturnFigures(std::move(lines), footerDiscount(), TaxPercent, digits, FreeLinesTaxedBy(Ref_Doc_Type)),
                digits);
}

AMBAccounts::DocumentFigures PurchaseReturn::GridFigures(Db::Connection& db) {
    // Although the database is only read, the call changes this object: the totals, the source
    // number, the parts and the cells of the grid are all replaced.
    workOutFigures(db);
    return figures_;
}

// Under the source lines' lock each line takes its part again after what the returns and bills
// processed before it took; a part that moved is stored before the return posts.
std::string PurchaseReturn::savedSourceNumber(Db::Connection& db) {
    // This looks up the identity as the caller gave it, whereas reworkFigures uses the stored
    // PurchaseRtnRefNo.
    return Ref_Doc_Type.empty() ? std::string() : sourceNumber(db, Ref_Doc_Type, sourceIdentity());
}

// Works from the stored rows and never touches the grid. The return's own discount still comes
// from PurchaseRtnFCDiscAmount, so the saved return must be loaded first. The false result comes
// before the first UPDATE here.
bool PurchaseReturn::reworkFigures(Db::Connection& db, int digits) {
    Db::Recordset stored = db.query(
        "SELECT SL_No, Item_Code, pur_rtn_qty, Unit_Qty, Purchase_Rtn_Unit_Price, Purchase_Rtn_FC_Item_Discount_Amount,"
        " purchase_rtn_FC_item_amount, Purchase_Rtn_Overall_FC_Disc_Amount, Purchase_Rtn_Overall_Inv_FC_Disc_Amt,"
        " Ref_Doc_No, Ref_SL_No, FOC_Flag, TaxType FROM Purchase_Return_Detail WHERE Purchase_Rtn_No = ? ORDER BY SL_No",
        {PurchaseRtnNo});
    const std::string number = Ref_Doc_Type.empty() ? std::string() : sourceNumber(db, Ref_Doc_Type, PurchaseRtnRefNo);
    // This has to come before the figures: they use TaxPercent, and the master row stores the code
    // and rate settled here.
    if (!takeTax(db, number)) return false;
    std::vector<ReturnedLine> returned;
    for (; !stored.eof(); stored.moveNext()) {
        const auto figure = [&](const char* column) { return AMBSystem::ZeroWhenNull(stored, column); };
        const bool named = !number.empty() && !stored["Ref_SL_No"].isNull() && !stored["Ref_Doc_No"].isNull() &&
                           Text::Trim(stored["Ref_Doc_No"].toString()) == number;
        returned.push_back({.itemCode = Text::Trim(stored["Item_Code"].toString()),
                            .sourceLine = named ? stored["Ref_SL_No"].toInt64() : 0,
                            .quantity = figure("pur_rtn_qty"),
                            .unitQty = figure("Unit_Qty"),
                            .unitPrice = figure("Purchase_Rtn_Unit_Price"),
                            .unitDiscount = figure("Purchase_Rtn_FC_Item_Discount_Amount")});
    }
    // Processing mode locks the source lines and gives no part to a row passed with 0, so such a
    // row goes on with its stored amount.
    parts_ = sourceParts(db, number, returned, PartsAt::Processing);
    const std::vector<ReturnPart>& parts = parts_;
    freeTax_ = 0;
    for (const ReturnPart& part : parts) freeTax_ += part.freeTax;
    // Rounding waits for the sum: three parts of 0.004 make 0.012 and so 0.01, where rounding each
    // would lose them all.
    freeTax_ = MoneyRounded(freeTax_, digits);
    const double rate = ForeignCurrencyFlag ? ExchangeRate : 1.0;
    std::vector<AMBAccounts::FigureLine> lines;
    size_t i = 0;
    // The row and the index advance together in the loop header, so the continue below cannot put
    // rows and parts out of step.
    for (stored.moveFirst(); !stored.eof(); stored.moveNext(), ++i) {
        const ReturnPart& part = parts[i];
        const auto figure = [&](const char* column) { return AMBSystem::ZeroWhenNull(stored, column); };
        // The line is added before the test for changes, because unchanged rows count in the
        // totals too.
        lines.push_back(figureLine(part, figure("purchase_rtn_FC_item_amount"), figure("FOC_Flag") != 0,
                                   stored["TaxType"].isNull() ? std::string() : stored["TaxType"].toString()));
        // Only document-currency figures are compared; the home ones are derived from them in the
        // same UPDATE. A row without a part is passed over so that its stored figures are not
        // replaced by those of an empty part.
        if (part.sourceLine == 0 || (figure("purchase_rtn_FC_item_amount") == part.amount &&
                                     figure("Purchase_Rtn_Overall_FC_Disc_Amount") == part.orderShare &&
                                     figure("Purchase_Rtn_Overall_Inv_FC_Disc_Amt") == part.invoiceShare))
            continue;
        db.execute("UPDATE Purchase_Return_Detail SET purchase_rtn_item_amount = ?, purchase_rtn_FC_item_amount = ?,"
                   " Purchase_Rtn_Overall_FC_Disc_Amount = ?, Purchase_Rtn_Overall_Disc_Amount = ?,"
                   " Purchase_Rtn_Overall_Inv_FC_Disc_Amt = ?, Purchase_Rtn_Overall_Inv_Disc_Amt = ?"
                   " WHERE Purchase_Rtn_No = ? AND SL_No = ?",
                   {HomeFigure(part.amount, rate, digits), part.amount, part.orderShare,
                    HomeFigure(part.orderShare, rate, digits), part.invoiceShare,
                    HomeFigure(part.invoiceShare, rate, digits), PurchaseRtnNo, stored["SL_No"]});
    }
    takeFigures(ReturnFigures(std::move(lines), footerDiscount(), TaxPercent, digits, FreeLinesTaxedBy(Ref_Doc_Type)),
                digits);
    // The master row is written even when no line moved, since the tax code or rate may have
    // changed. The debit memo reads its totals from this row, so it must be stored before the memo
    // is raised.
    db.execute("UPDATE Purchase_Return_Master SET Purchase_Rtn_SubTotal = ?, Purchase_Rtn_FC_SubTotal = ?,"
               " Purchase_Rtn_Disc_Amount = ?, Purchase_Rtn_FC_Disc_Amount = ?, TaxCode = ?, PR_TaxRate = ?,"
               " PR_TaxAmount = ?, Purchase_Rtn_Amount = ?, Purchase_Rtn_FC_Amount = ? WHERE Purchase_Rtn_No = ?",
               {PurchaseRtnSubTotal, PurchaseRtnFCSubTotal, PurchaseRtnDiscAmount, PurchaseRtnFCDiscAmount, TaxCode,
                TaxPercent, TaxAmount, PurchaseRtnAmount, PurchaseRtnFCAmount, PurchaseRtnNo});
    return true;
}

}  // namespace AMBPurchase
