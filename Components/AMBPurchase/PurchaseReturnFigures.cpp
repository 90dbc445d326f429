// A purchase return's figures, worked out by the one figures function from its lines: the grid's as
// the form shows them and the return stores them, the stored rows' when processing works them again
// under the lock. A line is what it sends back less its shares of its source's discounts; the
// return's own discount leaves the tax alone.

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
using AMBAccounts::MoneyRounded;

constexpr AMBAccounts::FigureRules kReturnRules{.discountOffTax = false};

bool taxableText(const std::string& type) { return Text::Trim(type) == "Taxable"; }

AMBAccounts::DocumentFigures ReturnFigures(std::vector<AMBAccounts::FigureLine> lines,
                                           AMBAccounts::FooterDiscount discount, double taxRate, int digits) {
    return AMBAccounts::WorkOutFigures(
        {.lines = std::move(lines), .discount = discount, .taxRate = taxRate, .amountDigits = digits, .rules = kReturnRules});
}

}  // namespace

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
    g.setText(row, ReturnCol::InvoiceDiscount, Text::CStr(value(ReturnCol::FCInvoiceDiscount)));
}

AMBAccounts::DocumentFigures PurchaseReturnFigures(const GridModel::Grid& grid, bool fromSource,
                                                   AMBAccounts::FooterDiscount discount, double taxRate, int digits) {
    std::vector<AMBAccounts::FigureLine> lines;
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.text(r, ReturnCol::ItemCode).empty() && grid.text(r, ReturnCol::VendorItemCode).empty()) break;
        // Lines of a source are offered all; only the ticked ones are returned.
        if (fromSource && grid.value(r, ReturnCol::Tick) == 0) continue;
        lines.push_back({.taxable = taxableText(grid.text(r, ReturnCol::TaxType)),
                         .amount = grid.value(r, ReturnCol::FCAmount)});
    }
    return ReturnFigures(std::move(lines), discount, taxRate, digits);
}

AMBAccounts::DocumentFigures PurchaseReturnFigures(Db::Recordset& stored, AMBAccounts::FooterDiscount discount,
                                                   double taxRate, int digits) {
    std::vector<AMBAccounts::FigureLine> lines;
    for (; !stored.eof(); stored.moveNext())
        lines.push_back({.taxable = taxableText(stored["TaxType"].isNull() ? std::string() : stored["TaxType"].toString()),
                         .amount = AMBSystem::ZeroWhenNull(stored, "purchase_rtn_FC_item_amount")});
    return ReturnFigures(std::move(lines), discount, taxRate, digits);
}

AMBAccounts::FooterDiscount PurchaseReturn::footerDiscount() const {
    return {.by = AMBAccounts::DiscountBy::Amount, .value = PurchaseRtnFCDiscAmount};
}

void PurchaseReturn::takeFigures(const AMBAccounts::DocumentFigures& figures, int digits) {
    const double rate = ForeignCurrencyFlag ? ExchangeRate : 1.0;
    const auto home = [&](double fc) { return MoneyRounded(fc * rate, digits); };
    PurchaseRtnFCSubTotal = figures.subTotal;
    PurchaseRtnSubTotal = home(figures.subTotal);
    PurchaseRtnFCDiscAmount = figures.discount;
    PurchaseRtnDiscAmount = home(figures.discount);
    TaxAmount = figures.tax;
    PurchaseRtnFCAmount = figures.total;
    PurchaseRtnAmount = home(figures.total);
    figures_ = figures;
}

void PurchaseReturn::workOutFigures(Db::Connection& db) {
    if (PurRetGridName == nullptr) throw std::runtime_error("No grid of purchase return lines");
    const int digits = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix);
    takeFigures(PurchaseReturnFigures(*PurRetGridName, !Ref_Doc_Type.empty(), footerDiscount(), TaxPercent, digits),
                digits);
}

void PurchaseReturn::reworkFigures(Db::Connection& db, int digits) {
    Db::Recordset stored =
        db.query("SELECT TaxType, purchase_rtn_FC_item_amount FROM Purchase_Return_Detail WHERE Purchase_Rtn_No = ?"
                 " ORDER BY SL_No",
                 {PurchaseRtnNo});
    takeFigures(PurchaseReturnFigures(stored, footerDiscount(), TaxPercent, digits), digits);
    db.execute("UPDATE Purchase_Return_Master SET Purchase_Rtn_SubTotal = ?, Purchase_Rtn_FC_SubTotal = ?,"
               " Purchase_Rtn_Disc_Amount = ?, Purchase_Rtn_FC_Disc_Amount = ?, PR_TaxAmount = ?,"
               " Purchase_Rtn_Amount = ?, Purchase_Rtn_FC_Amount = ? WHERE Purchase_Rtn_No = ?",
               {PurchaseRtnSubTotal, PurchaseRtnFCSubTotal, PurchaseRtnDiscAmount, PurchaseRtnFCDiscAmount, TaxAmount,
                PurchaseRtnAmount, PurchaseRtnFCAmount, PurchaseRtnNo});
}

}  // namespace AMBPurchase
