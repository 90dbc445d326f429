/*
 * Finds the filled lines of the purchase invoice grid and rewrites their numbers with the digits
 * set for quantity, price and amount.
 */
#include "Main/Purchase/PurchaseInvoiceFigures.h"

#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace InvoiceCol = AMBPurchase::PurchaseInvoiceGrid;

}  // namespace

// The first blank quantity ends the lines, even if later rows are filled: quantities in rows 1 and
// 2 and none in row 3 give 3, and an empty grid gives 1.
int InvoiceLineEnd(const GridModel::Grid& grid) {
    int row = 1;
    while (row < grid.rows() && !Text::Trim(grid.text(row, InvoiceCol::Quantity)).empty()) ++row;
    return row;
}

void FormatInvoiceLines(GridModel::Grid& g, const InvoiceDigits& digits) {
    // The end is found once, before any quantity cell is rewritten.
    const int end = InvoiceLineEnd(g);
    for (int row = 1; row < end; ++row) {
        const auto format = [&](int col, int places) { g.setText(row, col, Text::FormatDecimal(g.value(row, col), places)); };
        format(InvoiceCol::Quantity, digits.quantity);
        format(InvoiceCol::FCUnitPrice, digits.price);
        for (int col : {InvoiceCol::DiscountPercent, InvoiceCol::FCUnitDiscount, InvoiceCol::Amount,
                        InvoiceCol::FCAmount, InvoiceCol::OrderDiscountShare, InvoiceCol::FCOrderDiscountShare,
                        InvoiceCol::NetAmount, InvoiceCol::FCNetAmount})
            format(col, digits.amount);
    }
}

}  // namespace Purchase
