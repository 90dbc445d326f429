#pragma once
// The money of a purchase return, without widgets. A line is worth its returned quantity at the
// source's net price, less its share of the source order's and invoice's overall discounts, both
// spread per unit; the shares are shown rounded, the amount is kept unrounded. The footer, on the
// shape's totals calculator: sub total of the counted lines, the return's own discount, tax of the
// taxable lines at the rate, and total = sub total - discount + tax, all at the amount digits and
// alike in the shown and the home set (a return is kept in the home currency at rate 1). The
// total is what the debit memo charges the vendor.

#include <vector>

#include "Main/Toolkit/DocumentTotals.h"

namespace Purchase {

struct ReturnLineInput {
    double quantity = 0;
    double unitPrice = 0;
    double unitDiscount = 0;
    double orderDiscountPerUnit = 0;    // the source order's overall discount
    double invoiceDiscountPerUnit = 0;  // the source invoice's overall discount
};

struct ReturnLineFigures {
    double orderDiscountShare = 0;    // rounded to the amount digits
    double invoiceDiscountShare = 0;  // rounded to the amount digits
    double amount = 0;                // unrounded, from the unrounded shares
};

ReturnLineFigures CalculateReturnLine(const ReturnLineInput& line, int amountDigits);

// A line the footer counts.
struct ReturnFooterLine {
    double amount = 0;
    bool taxable = false;
};

class PurchaseReturnFigures {
public:
    explicit PurchaseReturnFigures(int amountDigits) : digits_(amountDigits), totals_(amountDigits, amountDigits) {}
    void setDigits(int amountDigits);

    // Sub totals, tax at boxes.taxRate on the taxable lines, totals less the discount. A sub total
    // of 0 clears the discount.
    void TotalAmtCalc(Toolkit::TotalsBoxes& boxes, const std::vector<ReturnFooterLine>& lines);
    // A processed return: its lines summed, its stored tax and discount kept.
    void ProcessedTotalAmtCalc(Toolkit::TotalsBoxes& boxes, const std::vector<ReturnFooterLine>& lines) const;
    // The home discount, or the shown one, was typed: its twin follows and the totals with it.
    void DiscountAmtCalc(Toolkit::TotalsBoxes& boxes) const;
    void FCDiscountAmtCalc(Toolkit::TotalsBoxes& boxes) const;

private:
    double shown(double value) const;
    void total(Toolkit::TotalsBoxes& boxes) const;

    int digits_;
    Toolkit::DocumentTotals totals_;
};

}  // namespace Purchase
