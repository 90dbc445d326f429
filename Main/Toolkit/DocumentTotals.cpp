#include "Main/Toolkit/DocumentTotals.h"

#include "Components/AMBSystem/QuantityShare.h"
#include "Platform/Text/Convert.h"

namespace Toolkit {

LineFigures CalculateLine(const LineInput& line, int amountDigits) {
    LineFigures figures;
    if (line.openQuantity != 0)
        figures.orderDiscountShare =
            Text::RoundHalfAway(line.quantity * (line.orderDiscount / line.openQuantity), amountDigits);
    figures.amount = Text::RoundHalfAway((line.unitPrice - line.unitDiscount) * line.quantity, amountDigits);
    return figures;
}

void DocumentTotals::setDigits(int amountDigits, int priceDigits) {
    amountDigits_ = amountDigits;
    priceDigits_ = priceDigits;
}

double DocumentTotals::shown(double value) const { return Text::RoundHalfAway(value, amountDigits_); }

double DocumentTotals::tax(const TotalsBoxes& boxes) const {
    return Text::RoundHalfEven((taxableTotal_ - taxableDiscount_) * boxes.taxRate / 100, priceDigits_);
}

namespace {

// The taxable lines' shares of the discount as the document stores them; without lines to spread
// over, the percentage of the taxable total.
double TaxableShare(double discount, double percent, double taxableTotal, const std::vector<SpreadLine>& lines,
                    int digits) {
    if (lines.empty()) return Text::RoundHalfEven(percent * taxableTotal / 100, digits);
    std::vector<double> amounts;
    std::vector<bool> free;
    for (const SpreadLine& line : lines) {
        amounts.push_back(line.amount);
        free.push_back(line.free);
    }
    const std::vector<double> shares = AMBSystem::SpreadWithRemainder(discount, amounts, digits, free);
    double taxable = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].taxable) taxable += shares[i];
    return Text::RoundHalfEven(taxable, digits);
}

}  // namespace

double DocumentTotals::taxableShare(const TotalsBoxes& boxes) const {
    return TaxableShare(boxes.discAmount, boxes.fcDiscPercent, taxableTotal_, lines_, amountDigits_);
}

// Tax on the taxable part less its share of the discount, added to the total before tax; the
// shown twins copy the home boxes.
void DocumentTotals::finish(TotalsBoxes& boxes, double totalBeforeTax) {
    taxableDiscount_ = taxableShare(boxes);
    boxes.taxAmount = shown(tax(boxes));
    boxes.total = shown(boxes.taxAmount + totalBeforeTax);
    boxes.fcSubTotal = boxes.subTotal;
    boxes.fcDiscAmount = boxes.discAmount;
    boxes.fcTotal = boxes.total;
}

void DocumentTotals::sumLines(TotalsBoxes& boxes, double subTotal, double taxableTotal) {
    taxableTotal_ = taxableTotal;
    boxes.subTotal = shown(subTotal);
    boxes.discAmount = shown(boxes.discAmount);
    finish(boxes, shown(boxes.subTotal - boxes.discAmount));
}

void DocumentTotals::netTotal(TotalsBoxes& b, DiscountDriver driver, double subTotal, double taxableTotal) {
    sumLines(b, subTotal, taxableTotal);
    switch (driver) {
        case DiscountDriver::ShownPercent:
            if (!(b.fcSubTotal > 0)) break;
            b.fcDiscAmount = b.fcSubTotal * (b.fcDiscPercent / 100);
            b.discAmount = b.fcDiscAmount > 0 ? b.fcDiscAmount : 0;
            b.discPercent = b.fcDiscAmount > 0 ? b.discAmount * 100 / b.subTotal : 0;
            b.discPercent = shown(b.discPercent);
            b.discAmount = shown(b.discAmount);
            b.fcDiscAmount = shown(b.fcDiscAmount);
            break;
        case DiscountDriver::ShownAmount:
            if (!(b.fcSubTotal > 0)) break;
            b.fcDiscPercent = b.fcDiscAmount * 100 / b.fcSubTotal;
            b.discAmount = b.fcDiscAmount > 0 ? b.fcDiscAmount : 0;
            b.discPercent = b.fcDiscAmount > 0 ? b.discAmount * 100 / b.subTotal : 0;
            b.discPercent = shown(b.discPercent);
            b.discAmount = shown(b.discAmount);
            b.fcDiscPercent = shown(b.fcDiscPercent);
            break;
        case DiscountDriver::HomePercent:
            if (!(b.subTotal > 0)) break;
            b.discAmount = b.subTotal * (b.discPercent / 100);
            b.fcDiscAmount = b.discAmount > 0 ? b.discAmount : 0;
            b.fcDiscPercent = b.discAmount > 0 ? b.fcDiscAmount * 100 / b.fcSubTotal : 0;
            b.discAmount = shown(b.discAmount);
            b.fcDiscPercent = shown(b.fcDiscPercent);
            b.fcDiscAmount = shown(b.fcDiscAmount);
            break;
    }
    finish(b, b.subTotal - b.discAmount);
}

void DocumentTotals::discountAmountTyped(TotalsBoxes& b) {
    if (b.fcSubTotal > 0) b.fcDiscPercent = shown(b.fcDiscAmount * 100 / b.fcSubTotal);
    b.discPercent = b.fcDiscPercent;
    b.discAmount = shown(b.fcDiscAmount);
    b.taxRate = shown(b.taxRate);
    b.taxRateDigits = amountDigits_;
    taxableDiscount_ = taxableShare(b);
    b.taxAmount = shown(tax(b));
    b.total = shown(b.taxAmount + shown(b.subTotal - b.discAmount));
    b.fcTotal = b.total;
}

OrderLine CalculateOrderLine(OrderLine line, OrderLineEdit edited, int priceDigits) {
    if (edited == OrderLineEdit::DiscountPercent && line.discountPercent > 0)
        line.discountPerUnit = AMBAccounts::MoneyRounded(line.price * line.discountPercent / 100, priceDigits);
    if (edited == OrderLineEdit::DiscountPerUnit && line.price > 0)
        line.discountPercent = line.discountPerUnit * 100 / line.price;
    return line;
}

AMBAccounts::FooterDiscount OrderDrivenDiscount(const OrderBoxes& boxes, OrderDiscountDriver driver) {
    using AMBAccounts::DiscountBy;
    if (driver == OrderDiscountDriver::Amount && boxes.discPercent == 0)
        return {.by = DiscountBy::Amount, .value = boxes.discAmount};
    return {.by = DiscountBy::Percent, .value = boxes.discPercent};
}

void ShowOrderFigures(OrderBoxes& boxes, OrderDiscountDriver driver, const AMBAccounts::DocumentFigures& figures) {
    boxes.subTotal = figures.subTotal;
    if (figures.subTotal > 0) {
        const bool cleared = driver == OrderDiscountDriver::KeptPercent && !(figures.discount > 0);
        boxes.discPercent = cleared ? 0 : figures.discountPercent;
        boxes.discAmount = figures.discount;
    }
    boxes.taxAmount = figures.tax;
    boxes.netTotal = figures.total;
}

AMBAccounts::FooterDiscount DrivenDiscount(const TotalsBoxes& boxes, DiscountDriver driver) {
    using AMBAccounts::DiscountBy;
    switch (driver) {
        case DiscountDriver::ShownAmount: return {.by = DiscountBy::Amount, .value = boxes.fcDiscAmount};
        case DiscountDriver::HomePercent: return {.by = DiscountBy::Percent, .value = boxes.discPercent};
        case DiscountDriver::ShownPercent: break;
    }
    return {.by = DiscountBy::Percent, .value = boxes.fcDiscPercent};
}

void ShowFigures(TotalsBoxes& boxes, const AMBAccounts::DocumentFigures& figures) {
    boxes.subTotal = boxes.fcSubTotal = figures.subTotal;
    boxes.discPercent = boxes.fcDiscPercent = figures.discountPercent;
    boxes.discAmount = boxes.fcDiscAmount = figures.discount;
    boxes.taxAmount = figures.tax;
    boxes.total = boxes.fcTotal = figures.total;
}

}  // namespace Toolkit
