/*
 * Derives a line's percent or per-unit discount from the other, depending on the box edited: 5 off
 * 50 gives 10 percent.
 */
#include "Main/Purchase/CashPurchaseFigures.h"

namespace Purchase {

PurchaseLine CalculatePurchaseLine(PurchaseLine line, PurchaseLineEdit edited) {
    if (edited == PurchaseLineEdit::DiscountPerUnit) {
        // Without a positive price the percent stays as it was, which avoids dividing by zero.
        if (line.price > 0) line.discountPercent = line.discountPerUnit * 100 / line.price;
    } else if (line.discountPercent > 0) {
        line.discountPerUnit = line.discountPercent / 100 * line.price;
    }
    return line;
}

}  // namespace Purchase
