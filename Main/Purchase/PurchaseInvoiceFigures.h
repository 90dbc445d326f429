#pragma once
// The money of the purchase invoice form, without widgets: a line worked out again after its
// price changed, the numbers of the lines as the form shows them, the sub-totals of the ticked
// lines and the footer's discount and net totals. Both sets of footer boxes (home and shown
// currency) carry the same figures: every invoice of the form is in the home currency.
//
// A line's share of the order's discount is already inside its net amount, and its tax is its
// own rate on that net amount, rounded once, as the invoice library posts it; the footer's
// discount is the invoice's own.

#include "Main/Toolkit/DocumentTotals.h"

namespace GridModel {
class Grid;
}

namespace Purchase {

struct InvoiceDigits {
    int quantity = 2;
    int price = 2;
    int amount = 2;
};

// Rows 1 up to (not including) the first whose quantity is blank: the lines every pass works on.
int InvoiceLineEnd(const GridModel::Grid& grid);

// The row's price (before the line discount) changed: its invoice price, amount and net amount.
void WorkOutInvoiceLine(GridModel::Grid& grid, int row, const InvoiceDigits& digits);

// Every line's numbers rewritten with their digits.
void FormatInvoiceLines(GridModel::Grid& grid, const InvoiceDigits& digits);

struct InvoiceSubTotals {
    double home = 0;
    double shown = 0;
};
// The ticked lines that are charged for: net amount plus its tax, each set from its own columns.
InvoiceSubTotals SumInvoiceLines(const GridModel::Grid& grid, int amountDigits);

// The discount box the user changed.
enum class DiscountBox { HomePercent, HomeAmount, ShownPercent, ShownAmount };

// Which boxes the recalculation wrote; the others keep their text.
struct RewrittenBoxes {
    bool discPercent = false;
    bool discAmount = false;
    bool fcDiscPercent = false;
    bool fcDiscAmount = false;
};

// The partners of the changed box follow it, while the sub-total it is taken from is above 0;
// the sub-totals and both net totals are always worked out. Uses subTotal, fcSubTotal, the four
// discount boxes, total and fcTotal of the boxes; the tax boxes are not the invoice's. A rewritten
// box is rounded to the amount digits, as its text shows it.
RewrittenBoxes InvoiceNetTotal(Toolkit::TotalsBoxes& boxes, DiscountBox changed, int amountDigits);

}  // namespace Purchase
