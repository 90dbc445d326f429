#pragma once
// The totals boxes of a document form, without widgets (sub total, discount as a percentage or an
// amount, tax and total, held twice, as shown and in the home currency): which box drives the
// discount the figures function is given, and the figures it returns into the boxes. The boxes
// only show the figures; none is worked out here.

#include <functional>

#include "Components/AMBAccounts/DocumentFigures.h"

namespace Toolkit {

// The totals boxes, each as its text reads.
struct TotalsBoxes {
    double subTotal = 0, fcSubTotal = 0;
    double discPercent = 0, fcDiscPercent = 0;
    double discAmount = 0, fcDiscAmount = 0;
    double taxRate = 0;
    int taxRateDigits = 0;  // the rate is shown with the price digits until a discount amount is typed
    double taxAmount = 0;
    double total = 0, fcTotal = 0;
};

// Which box drives the discount when the totals are worked out again.
enum class DiscountDriver { ShownPercent, ShownAmount, HomePercent };

// The footer discount the driving box gives the figures function.
AMBAccounts::FooterDiscount DrivenDiscount(const TotalsBoxes& boxes, DiscountDriver driver);
// A document's figures into the boxes, shown and home alike (one currency).
void ShowFigures(TotalsBoxes& boxes, const AMBAccounts::DocumentFigures& figures);

// The figures of the discount the driving box gives, worked out by `figuresOf`. A typed discount
// beyond the sub total is refused where it is typed, as the library refuses it at the save: the
// refusal is told, and the discount given before (the other box's) stands while it still fits,
// else none; `refused` says so, and every box then shows the figures.
struct DrivenFigures {
    AMBAccounts::DocumentFigures figures;
    bool refused = false;
    AMBAccounts::FooterDiscount given{};  // the discount the figures were worked with
};
DrivenFigures FiguresOfTypedDiscount(
    const TotalsBoxes& boxes, DiscountDriver driver,
    const std::function<AMBAccounts::DocumentFigures(const AMBAccounts::FooterDiscount&)>& figuresOf);
// The same for a form that holds the discount given (`before`) itself rather than in two boxes.
DrivenFigures FiguresOfTypedDiscount(
    const AMBAccounts::FooterDiscount& typed, const AMBAccounts::FooterDiscount& before,
    const std::function<AMBAccounts::DocumentFigures(const AMBAccounts::FooterDiscount&)>& figuresOf);

// ---- an order's totals (always in the home currency) ----

// What drives the order's discount when its totals are worked out: the percentage typed, the
// amount typed (a percentage that is set wins over it), or the percentage kept when a tax code
// was chosen.
enum class OrderDiscountDriver { Percent, Amount, KeptPercent };

// The order's boxes, each as its text reads.
struct OrderBoxes {
    double subTotal = 0;  // the lines that are not free of charge
    double discPercent = 0;
    double discAmount = 0;
    double taxRate = 0;
    double taxAmount = 0;
    double netTotal = 0;
};

// The footer discount the driving box gives the figures function: a percentage that is set wins
// over a typed amount.
AMBAccounts::FooterDiscount OrderDrivenDiscount(const OrderBoxes& boxes, OrderDiscountDriver driver);
// An order's figures into its boxes. Nothing to discount yet (a sub total not above 0) leaves the
// discount boxes as typed; a kept percentage that discounts nothing is cleared.
void ShowOrderFigures(OrderBoxes& boxes, OrderDiscountDriver driver, const AMBAccounts::DocumentFigures& figures);

}  // namespace Toolkit
