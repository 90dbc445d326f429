#include "Main/Toolkit/DocumentTotals.h"

#include "Main/Toolkit/Messages.h"

namespace Toolkit {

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

DrivenFigures FiguresOfTypedDiscount(
    const AMBAccounts::FooterDiscount& typed, const AMBAccounts::FooterDiscount& before,
    const std::function<AMBAccounts::DocumentFigures(const AMBAccounts::FooterDiscount&)>& figuresOf) {
    DrivenFigures driven{.figures = figuresOf(typed), .given = typed};
    if (!AMBAccounts::DiscountBeyondSubTotal(driven.figures)) return driven;
    ShowInformation(AMBAccounts::DiscountBeyondSubTotalText());
    driven.refused = true;
    driven.given = before;
    driven.figures = figuresOf(before);
    if (!AMBAccounts::DiscountBeyondSubTotal(driven.figures)) return driven;
    driven.given = {.by = AMBAccounts::DiscountBy::Amount};
    driven.figures = figuresOf(driven.given);
    return driven;
}

DrivenFigures FiguresOfTypedDiscount(
    const TotalsBoxes& boxes, DiscountDriver driver,
    const std::function<AMBAccounts::DocumentFigures(const AMBAccounts::FooterDiscount&)>& figuresOf) {
    if (driver == DiscountDriver::HomePercent) return {.figures = figuresOf(DrivenDiscount(boxes, driver))};
    const DiscountDriver before =
        driver == DiscountDriver::ShownPercent ? DiscountDriver::ShownAmount : DiscountDriver::ShownPercent;
    return FiguresOfTypedDiscount(DrivenDiscount(boxes, driver), DrivenDiscount(boxes, before), figuresOf);
}

}  // namespace Toolkit
