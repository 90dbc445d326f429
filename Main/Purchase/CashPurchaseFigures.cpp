#include "Main/Purchase/CashPurchaseFigures.h"

namespace Purchase {

PurchaseLine CalculatePurchaseLine(PurchaseLine line, PurchaseLineEdit edited) {
    if (edited == PurchaseLineEdit::DiscountPerUnit) {
        if (line.price > 0) line.discountPercent = line.discountPerUnit * 100 / line.price;
    } else if (line.discountPercent > 0) {
        line.discountPerUnit = line.discountPercent / 100 * line.price;
    }
    line.amount = (line.price - line.discountPerUnit) * line.quantity;
    return line;
}

void CashPurchaseFigures::GridTotalCalc(Toolkit::TotalsBoxes& b, const std::vector<FooterLine>& lines) {
    double subTotal = 0;
    double taxable = 0;
    for (const FooterLine& line : lines) {
        if (!line.free) subTotal += line.amount;
        if (line.taxable) taxable += line.amount;
    }
    if (subTotal == 0) b.discPercent = b.discAmount = b.fcDiscAmount = 0;
    totals_.spreadOver(lines);
    totals_.sumLines(b, subTotal, taxable);
    FCDiscountAmtCalc(b);
}

void CashPurchaseFigures::FCDiscountAmtCalc(Toolkit::TotalsBoxes& b) {
    NetTotal(b, b.fcDiscPercent > 0 ? CashDiscountMode::FCDiscountPercent : CashDiscountMode::FCDiscountAmount);
}

// The shown percentage drives in every mode: a typed amount first becomes the percentage it is
// of the sub total, unrounded, so that rounding the amount never moves the percentage.
void CashPurchaseFigures::NetTotal(Toolkit::TotalsBoxes& b, CashDiscountMode mode) {
    if (mode == CashDiscountMode::FCDiscountAmount || mode == CashDiscountMode::DiscountAmount) {
        const double typed = mode == CashDiscountMode::FCDiscountAmount ? b.fcDiscAmount : b.discAmount;
        b.discAmount = b.fcDiscAmount = typed;
        if (b.fcSubTotal > 0) b.fcDiscPercent = typed * 100 / b.fcSubTotal;
    }
    totals_.netTotal(b, Toolkit::DiscountDriver::ShownPercent, b.subTotal, totals_.taxableTotal());
}

}  // namespace Purchase
