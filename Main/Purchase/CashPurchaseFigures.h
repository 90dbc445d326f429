#pragma once
// The cash purchase's discount box that drove the footer. The line's discount is kept in step by
// AMBAccounts' LineDiscount; its amount and the footer are the purchase's figures (AMBPurchase's
// CashPurchaseFigures), which the form shows as they come.

namespace Purchase {

// Which box drove the discount.
enum class CashDiscountMode { DiscountPercent, DiscountAmount, FCDiscountPercent, FCDiscountAmount };

}  // namespace Purchase
