// A cash purchase's figures, worked out by the one figures function from its lines: the grid's as
// the form shows them and the purchase stores them, the stored rows' when processing works them
// again. A free line is not paid for, but its tax is.

#include <vector>

#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBPurchase/CashPurchase.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {

namespace {

namespace CG = CashPurchaseGrid;

constexpr AMBAccounts::FigureRules kCashPurchaseRules{.freeLinesTaxed = true};

// A line typed by its amount (no price given) is priced at what the amount gives per unit.
double CashGridPrice(const GridModel::Grid& grid, int row) {
    if (!Text::Trim(grid.text(row, CG::FCUnitPrice)).empty()) return grid.value(row, CG::FCUnitPrice);
    const double quantity = grid.value(row, CG::Quantity);
    return quantity == 0 ? 0 : grid.value(row, CG::FCAmount) / quantity + grid.value(row, CG::FCUnitDiscount);
}

AMBAccounts::FigureLine CashGridLine(const GridModel::Grid& grid, int row) {
    return {.quantity = grid.value(row, CG::Quantity),
            .unitPrice = CashGridPrice(grid, row),
            .unitDiscount = grid.value(row, CG::FCUnitDiscount),
            .free = grid.value(row, CG::FreeOfCharge) != 0,
            .taxable = Text::Trim(grid.text(row, CG::TaxType)) == "Taxable"};
}

}  // namespace

int CashPurchaseLineCount(const GridModel::Grid& grid) {
    int row = 1;
    while (row < grid.rows() &&
           !(Text::Trim(grid.text(row, CG::ItemCode)).empty() && Text::Trim(grid.text(row, CG::ItemName)).empty()))
        ++row;
    return row - 1;
}

double CashPurchaseGridPrice(const GridModel::Grid& grid, int row) { return CashGridPrice(grid, row); }

AMBAccounts::DocumentFigures CashPurchaseFigures(const GridModel::Grid& grid, AMBAccounts::FooterDiscount discount,
                                                 double taxRate, int amountDigits) {
    AMBAccounts::FiguresInput input{
        .discount = discount, .taxRate = taxRate, .amountDigits = amountDigits, .rules = kCashPurchaseRules};
    for (int row = 1; row <= CashPurchaseLineCount(grid); ++row) input.lines.push_back(CashGridLine(grid, row));
    return AMBAccounts::WorkOutFigures(input);
}

AMBAccounts::DocumentFigures CashPurchaseFigures(Db::Recordset& stored, double exchangeRate,
                                                 AMBAccounts::FooterDiscount discount, double taxRate,
                                                 int amountDigits) {
    AMBAccounts::FiguresInput input{
        .discount = discount, .taxRate = taxRate, .amountDigits = amountDigits, .rules = kCashPurchaseRules};
    const double rate = exchangeRate != 0 ? exchangeRate : 1;
    for (; !stored.eof(); stored.moveNext())
        input.lines.push_back({.quantity = stored["Cash_Pur_Inv_Qty"].toDouble(),
                               .unitPrice = stored["Cash_Pur_Inv_Unit_Price"].toDouble() / rate,
                               .unitDiscount = stored["Cash_Pur_Inv_Item_FC_Disc_Amount"].toDouble(),
                               .free = !stored["FOC_Flag"].isNull() && stored["FOC_Flag"].toBool(),
                               .taxable = Text::Trim(stored["TaxType"].isNull() ? std::string()
                                                                                : stored["TaxType"].toString()) ==
                                          "Taxable"});
    return AMBAccounts::WorkOutFigures(input);
}

AMBAccounts::FooterDiscount CashPurchase::footerDiscount() const {
    return {.by = AMBAccounts::DiscountBy::Amount, .value = CashPurInvFCDiscAmount};
}

double CashPurchase::homeTax() const { return AMBAccounts::HomeFigure(TaxAmount, ExchangeRate, digits()); }

// The home twins are what the lines post, each converted once, and the tax converted once: the
// payment is what they come to, and the purchase balances at any rate.
void CashPurchase::takeFigures(const AMBAccounts::DocumentFigures& figures) {
    AMBAccounts::NotBelowNothing(figures);
    const double rate = ExchangeRate;
    CashPurInvFCSubTotal = figures.subTotal;
    CashPurInvSubTotal = AMBAccounts::HomeSum(figures.lines, &AMBAccounts::LineFigure::amount, rate, digits());
    // The percentage the discount was given by is kept as given; an amount alone gives its own.
    if (!(CashPurInvDiscPercent > 0 && figures.discount > 0)) CashPurInvDiscPercent = figures.discountPercent;
    CashPurInvFCDiscAmount = figures.discount;
    CashPurInvDiscAmount = AMBAccounts::HomeSum(figures.lines, &AMBAccounts::LineFigure::discountShare, rate, digits());
    TaxAmount = figures.tax;
    CashPurInvFCAmount = figures.total;
    CashPurInvAmount = AMBAccounts::MoneyRounded(CashPurInvSubTotal - CashPurInvDiscAmount + homeTax(), digits());
    figures_ = figures;
}

void CashPurchase::workOutFigures(const GridModel::Grid& grid) {
    takeFigures(CashPurchaseFigures(grid, footerDiscount(), TaxPercent, digits()));
}

// Worked again from the stored lines under the purchase's lock; what changed is stored before it
// posts.
bool CashPurchase::reworkFigures(Db::Connection& db) {
    if (!readTaxRate(db)) return false;
    Db::Recordset stored =
        db.query("SELECT * FROM Cash_Purchase_Detail WHERE Cash_Pur_Inv_No = ? ORDER BY SL_No", {CashPurInvNo});
    std::vector<int64_t> lineNumbers;
    for (; !stored.eof(); stored.moveNext()) lineNumbers.push_back(stored["SL_No"].toInt64());
    stored.moveFirst();
    takeFigures(CashPurchaseFigures(stored, ExchangeRate, footerDiscount(), TaxPercent, digits()));
    const double rate = ExchangeRate;
    for (size_t i = 0; i < lineNumbers.size(); ++i) {
        const AMBAccounts::LineFigure& line = figures_.lines[i];
        db.execute("UPDATE Cash_Purchase_Detail SET Cash_Pur_Inv_FC_Item_Amount = ?, Cash_Pur_Inv_Item_Amount = ?,"
                   " Cash_Pur_Inv_Overall_FC_Disc_Amount = ?, Cash_Pur_Inv_Overall_Disc_Amount = ?"
                   " WHERE Cash_Pur_Inv_No = ? AND SL_No = ?",
                   {line.amount, AMBAccounts::HomeFigure(line.amount, rate, digits()), line.discountShare,
                    AMBAccounts::HomeFigure(line.discountShare, rate, digits()), CashPurInvNo, lineNumbers[i]});
    }
    db.execute("UPDATE Cash_Purchase_Master SET Cash_Pur_Inv__SubTotal = ?, Cash_Pur_Inv_FC_SubTotal = ?,"
               " Cash_Pur_Inv_Disc_Percent = ?, Cash_Pur_Inv_Disc_Amount = ?, Cash_Pur_Inv_FC_Disc_Amount = ?,"
               " CP_TaxRate = ?, CP_TaxAmount = ?, Cash_Pur_Inv_Amount = ?, Cash_Pur_Inv_FC_Amount = ?,"
               " Balance_Amount = ?, Balance_FCAmount = ? WHERE Cash_Pur_Inv_No = ?",
               {CashPurInvSubTotal, CashPurInvFCSubTotal, CashPurInvDiscPercent, CashPurInvDiscAmount,
                CashPurInvFCDiscAmount, TaxPercent, TaxAmount, CashPurInvAmount, CashPurInvFCAmount,
                openPart(CashPurInvAmount), openPart(CashPurInvFCAmount), CashPurInvNo});
    return true;
}

bool CashPurchase::readTaxRate(Db::Connection& db) {
    return AMBAccounts::BooksTaxRate(db, {CompanyPrefix, BranchPrefix, TaxCode}, TaxPercent, errDesc_);
}

}  // namespace AMBPurchase
