/*
 * Works out the money of a purchase return in two stages: CalculateReturnLine prices one line, and
 * PurchaseReturnFigures adds the counted lines into the footer boxes. The class keeps only the
 * digits and a totals calculator; the amounts live in the boxes passed in, which its methods read
 * and overwrite.
 */
#include "Main/Purchase/PurchaseReturnFigures.h"

#include "Platform/Text/Convert.h"

namespace Purchase {

// The amount is taken from the unrounded shares. At two digits, one unit at 10 with shares of
// 0.004 and 0.004 shows both shares as 0.00 but an amount of 9.99, not 10.00.
ReturnLineFigures CalculateReturnLine(const ReturnLineInput& line, int amountDigits) {
    const double orderShare = line.quantity * line.orderDiscountPerUnit;
    const double invoiceShare = line.quantity * line.invoiceDiscountPerUnit;
    // Rounded once here: processing, the accrual and the debit memo all take the line as shown.
    return {Text::RoundHalfAway(orderShare, amountDigits), Text::RoundHalfAway(invoiceShare, amountDigits),
            Text::RoundHalfAway(line.quantity * (line.unitPrice - line.unitDiscount) - orderShare - invoiceShare,
                                amountDigits)};
}

void PurchaseReturnFigures::setDigits(int amountDigits) {
    // Both copies of the digits must change together, or discounts and sums would round
    // differently.
    digits_ = amountDigits;
    totals_.setDigits(amountDigits, amountDigits);
}

double PurchaseReturnFigures::shown(double value) const { return Text::RoundHalfAway(value, digits_); }

void PurchaseReturnFigures::TotalAmtCalc(Toolkit::TotalsBoxes& boxes, const std::vector<ReturnFooterLine>& lines) {
    double subTotal = 0;
    double taxable = 0;
    for (const ReturnFooterLine& line : lines) {
        subTotal += line.amount;
        if (line.taxable) taxable += line.amount;
    }
    boxes.discPercent = boxes.fcDiscPercent = 0;
    // Tested after rounding: at two digits a sub total of 0.004 counts as 0.
    if (shown(subTotal) == 0) boxes.discAmount = 0;
    totals_.sumLines(boxes, subTotal, taxable);
}

void PurchaseReturnFigures::ProcessedTotalAmtCalc(Toolkit::TotalsBoxes& boxes,
                                                  const std::vector<ReturnFooterLine>& lines) const {
    double subTotal = 0;
    for (const ReturnFooterLine& line : lines) subTotal += line.amount;
    boxes.subTotal = boxes.fcSubTotal = shown(subTotal);
    // The stored tax is only rounded, not worked out again from a rate.
    boxes.taxAmount = shown(boxes.taxAmount);
    if (boxes.subTotal == 0) boxes.discAmount = 0;
    boxes.fcDiscAmount = boxes.discAmount = shown(boxes.discAmount);
    total(boxes);
}

void PurchaseReturnFigures::total(Toolkit::TotalsBoxes& boxes) const {
    // With sub total 100, discount 10 and tax 5 the total is 95.
    boxes.total = shown(boxes.subTotal - boxes.discAmount + boxes.taxAmount);
    boxes.fcTotal = shown(boxes.fcSubTotal - boxes.fcDiscAmount + boxes.taxAmount);
}

void PurchaseReturnFigures::DiscountAmtCalc(Toolkit::TotalsBoxes& boxes) const {
    boxes.fcDiscAmount = boxes.discAmount = shown(boxes.discAmount);
    total(boxes);
}

void PurchaseReturnFigures::FCDiscountAmtCalc(Toolkit::TotalsBoxes& boxes) const {
    boxes.discAmount = boxes.fcDiscAmount = shown(boxes.fcDiscAmount);
    total(boxes);
}

}  // namespace Purchase
