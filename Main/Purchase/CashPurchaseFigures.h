#pragma once
// The money of a cash purchase, without widgets: a line's discount and amount kept in step with
// its quantity, price and discount, and the footer (sub total, overall discount as a percentage
// or an amount, tax of the taxable lines, total) on the shape's totals calculator. One rule for
// the tax whichever box moved last: the taxable discount is the percentage of the taxable total,
// the tax the rate of what is left, both rounded half to even to the amount digits, and the
// total is sub total - discount + tax, in both the shown and the home set.

#include <vector>

#include "Main/Toolkit/DocumentTotals.h"

namespace Purchase {

// Which figure of a line changed.
enum class PurchaseLineEdit { Quantity, Price, DiscountPercent, DiscountPerUnit };

struct PurchaseLine {
    double quantity = 0;
    double price = 0;            // per unit, before the discount
    double discountPercent = 0;
    double discountPerUnit = 0;
    double amount = 0;           // (price - discount per unit) x quantity
};

// A percentage above 0 gives the discount per unit from the price (after a quantity, price or
// percentage edit); a discount per unit gives the percentage while the price is above 0; a
// percentage of 0 leaves the discount per unit as it was. Nothing is rounded here: the grid
// shows the figures with their digits.
PurchaseLine CalculatePurchaseLine(PurchaseLine line, PurchaseLineEdit edited);

// A line of the grid as the footer reads it: its amount after the line discount; a free line adds
// nothing to the sub total and takes no share of the discount; a taxable one counts for tax, free
// or not.
using FooterLine = Toolkit::SpreadLine;

// Which box drove the discount.
enum class CashDiscountMode { DiscountPercent, DiscountAmount, FCDiscountPercent, FCDiscountAmount };

class CashPurchaseFigures {
public:
    explicit CashPurchaseFigures(int amountDigits) : totals_(amountDigits, amountDigits) {}
    void setDigits(int amountDigits) { totals_.setDigits(amountDigits, amountDigits); }

    // The lines summed (to the first blank one, which the caller leaves out), then the discount
    // amount entered again and the totals. An empty purchase keeps its percentage (a vendor's
    // discount) and zeroes the rest.
    void GridTotalCalc(Toolkit::TotalsBoxes& boxes, const std::vector<FooterLine>& lines);
    // The shown discount amount was entered: a percentage above 0 governs and gives the amount;
    // else the amount gives the percentage. The totals follow.
    void FCDiscountAmtCalc(Toolkit::TotalsBoxes& boxes);
    // The percentage and amount brought into line from the box of the mode (an amount gives the
    // percentage it is of the sub total), then tax and totals, on the taxable total of the latest
    // GridTotalCalc.
    void NetTotal(Toolkit::TotalsBoxes& boxes, CashDiscountMode mode);

    double taxableTotal() const { return totals_.taxableTotal(); }
    double taxableDiscount() const { return totals_.taxableDiscount(); }

private:
    Toolkit::DocumentTotals totals_;
};

}  // namespace Purchase
