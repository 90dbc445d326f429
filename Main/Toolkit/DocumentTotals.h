#pragma once
// The money side of a document form, without widgets: each line's share of the order's overall
// discount and its amount, and the totals boxes (sub total, cash discount as a percentage or an
// amount, the discount's taxable share, tax and total) held twice, as shown and in the home
// currency. Each box holds the value its text shows: a figure the form writes with its amount
// digits is rounded as FormatDecimal writes it (halves away from zero), while the calculations
// round ties to the even digit. A form composes the steps in its own order.

#include <utility>
#include <vector>

#include "Components/AMBAccounts/DocumentFigures.h"

namespace Toolkit {

// One delivered line of the document.
struct LineInput {
    double quantity = 0;        // to bill
    double openQuantity = 0;    // delivered and not yet billed: the order discount is spread over it
    double unitPrice = 0;
    double unitDiscount = 0;
    double orderDiscount = 0;   // the order's overall discount carried by the whole open quantity
};

struct LineFigures {
    double orderDiscountShare = 0;  // as shown with the amount digits
    double amount = 0;
};

// A line without an open quantity carries no share (never a division by 0); every line, whatever
// its unit or period ("Daily", "Hourly"), is billed by the quantity: (price - discount) x quantity,
// rounded once here as the order and the delivery rounded theirs.
LineFigures CalculateLine(const LineInput& line, int amountDigits);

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

// A line a document spreads its discount over when it is stored (AMBSystem::SpreadWithRemainder):
// a free line takes no share.
struct SpreadLine {
    double amount = 0;
    bool free = false;
    bool taxable = false;
};

// Which box drives the discount when the totals are worked out again.
enum class DiscountDriver { ShownPercent, ShownAmount, HomePercent };

// The footer discount the driving box gives the figures function.
AMBAccounts::FooterDiscount DrivenDiscount(const TotalsBoxes& boxes, DiscountDriver driver);
// A document's figures into the boxes, shown and home alike (one currency).
void ShowFigures(TotalsBoxes& boxes, const AMBAccounts::DocumentFigures& figures);

class DocumentTotals {
public:
    DocumentTotals(int amountDigits, int priceDigits) { setDigits(amountDigits, priceDigits); }
    void setDigits(int amountDigits, int priceDigits);

    // The ticked lines summed (their amounts, and the taxable ones among them): sub total, the
    // discount amount as it stands, the tax of the taxable part less its share of the shown
    // percentage, and the total.
    void sumLines(TotalsBoxes& boxes, double subTotal, double taxableTotal);
    // sumLines, then the percentage and amount brought into line from the driving box, then tax
    // and total again. A driver whose sub total is not above 0 changes no discount box.
    void netTotal(TotalsBoxes& boxes, DiscountDriver driver, double subTotal, double taxableTotal);
    // The shown discount amount was typed: the percentages follow it, tax and total are worked
    // out from the latest sums (the lines are not summed again), and the rate takes the amount
    // digits.
    void discountAmountTyped(TotalsBoxes& boxes);

    // The lines the document spreads its discount over when stored: the discount's taxable share
    // is then what the taxable ones take of it, as they store it, not the percentage of the
    // taxable total. A document that spreads nothing gives none.
    void spreadOver(std::vector<SpreadLine> lines) { lines_ = std::move(lines); }

    double taxableTotal() const { return taxableTotal_; }
    double taxableDiscount() const { return taxableDiscount_; }

private:
    double shown(double value) const;  // as FormatDecimal writes it with the amount digits
    double tax(const TotalsBoxes& boxes) const;
    double taxableShare(const TotalsBoxes& boxes) const;
    void finish(TotalsBoxes& boxes, double totalBeforeTax);

    int amountDigits_ = 2;
    int priceDigits_ = 2;
    double taxableTotal_ = 0;
    double taxableDiscount_ = 0;
    std::vector<SpreadLine> lines_;
};

// ---- an order's lines and totals (always in the home currency) ----

// Which figure of an order line was typed: a percentage gives the discount per unit, a discount
// per unit gives the percentage; quantity and price leave both.
enum class OrderLineEdit { Quantity, Price, DiscountPercent, DiscountPerUnit };

struct OrderLine {
    double quantity = 0;
    double price = 0;
    double discountPercent = 0;
    double discountPerUnit = 0;
};

// The line after the edit: a percentage above 0 sets the discount per unit rounded to the price
// digits, halves away from zero; a discount per unit sets the percentage while the price is above
// 0. Its amount is the order's figures' (AMBPurchase::LPOFigures).
OrderLine CalculateOrderLine(OrderLine line, OrderLineEdit edited, int priceDigits);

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
