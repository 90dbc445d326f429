#pragma once
// The purchase invoice form's grid as it shows it, without widgets: the lines every pass works on
// and their numbers written out with their digits. The money itself (a line's amounts, the sub
// totals, the discount and the net totals) is the invoice's figures, which the library works out.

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

// Every line's numbers rewritten with their digits.
void FormatInvoiceLines(GridModel::Grid& grid, const InvoiceDigits& digits);

// The discount box the user changed.
enum class DiscountBox { HomePercent, HomeAmount, ShownPercent, ShownAmount };

}  // namespace Purchase
