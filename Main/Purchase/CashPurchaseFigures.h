#pragma once
// A cash purchase line's discount kept in step with its quantity, price and discount, without
// widgets. The line's amount and the footer are the purchase's figures (AMBPurchase's
// CashPurchaseFigures), which the form shows as they come.

namespace Purchase {

// Which figure of a line changed.
enum class PurchaseLineEdit { Quantity, Price, DiscountPercent, DiscountPerUnit };

struct PurchaseLine {
    double quantity = 0;
    double price = 0;            // per unit, before the discount
    double discountPercent = 0;
    double discountPerUnit = 0;
};

// A percentage above 0 gives the discount per unit from the price (after a quantity, price or
// percentage edit); a discount per unit gives the percentage while the price is above 0; a
// percentage of 0 leaves the discount per unit as it was. Nothing is rounded here: the grid
// shows the figures with their digits.
PurchaseLine CalculatePurchaseLine(PurchaseLine line, PurchaseLineEdit edited);

// Which box drove the discount.
enum class CashDiscountMode { DiscountPercent, DiscountAmount, FCDiscountPercent, FCDiscountAmount };

}  // namespace Purchase
