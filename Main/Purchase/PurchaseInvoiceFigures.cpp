#include "Main/Purchase/PurchaseInvoiceFigures.h"

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace InvoiceCol = AMBPurchase::PurchaseInvoiceGrid;

// A percentage of the base, 0 while there is no base to take it from.
double percentOf(double amount, double base) { return base > 0 ? amount * 100 / base : 0; }

}  // namespace

int InvoiceLineEnd(const GridModel::Grid& grid) {
    int row = 1;
    while (row < grid.rows() && !Text::Trim(grid.text(row, InvoiceCol::Quantity)).empty()) ++row;
    return row;
}

void WorkOutInvoiceLine(GridModel::Grid& g, int row, const InvoiceDigits& digits) {
    const auto amount = [&](double value) { return Text::FormatDecimal(value, digits.amount); };
    g.setText(row, InvoiceCol::UnitPrice, Text::FormatDecimal(g.value(row, InvoiceCol::FCUnitPrice), digits.price));
    g.setText(row, InvoiceCol::FCAmount,
              amount(g.value(row, InvoiceCol::Quantity) *
                     (g.value(row, InvoiceCol::FCUnitPrice) - g.value(row, InvoiceCol::FCUnitDiscount))));
    g.setText(row, InvoiceCol::FCNetAmount,
              amount(g.value(row, InvoiceCol::FCAmount) - g.value(row, InvoiceCol::FCOrderDiscountShare)));
    g.setText(row, InvoiceCol::Amount, amount(g.value(row, InvoiceCol::FCAmount)));
    g.setText(row, InvoiceCol::NetAmount, amount(g.value(row, InvoiceCol::FCNetAmount)));
}

void FormatInvoiceLines(GridModel::Grid& g, const InvoiceDigits& digits) {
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

InvoiceSubTotals SumInvoiceLines(const GridModel::Grid& g, int amountDigits) {
    std::vector<AMBAccounts::FigureLine> home, shown;
    const int end = InvoiceLineEnd(g);
    for (int row = 1; row < end; ++row) {
        if (!g.isTicked(row, InvoiceCol::Tick) || g.value(row, InvoiceCol::FreeOfCharge) != 0) continue;
        const double rate = g.value(row, InvoiceCol::TaxRate);
        home.push_back({.taxable = true, .amount = g.value(row, InvoiceCol::NetAmount), .taxRate = rate});
        shown.push_back({.taxable = true, .amount = g.value(row, InvoiceCol::FCNetAmount), .taxRate = rate});
    }
    const auto total = [amountDigits](std::vector<AMBAccounts::FigureLine> lines) {
        return AMBAccounts::WorkOutFigures(
                   {.lines = std::move(lines), .amountDigits = amountDigits, .rules = {.taxedByLine = true}})
            .total;
    };
    return {.home = total(std::move(home)), .shown = total(std::move(shown))};
}

RewrittenBoxes InvoiceNetTotal(Toolkit::TotalsBoxes& b, DiscountBox changed, int amountDigits) {
    RewrittenBoxes rewritten;
    const double home = b.subTotal;
    const double shown = b.fcSubTotal;
    switch (changed) {
        case DiscountBox::HomePercent:
            if (!(home > 0)) break;
            b.discAmount = home * (b.discPercent / 100);
            b.fcDiscAmount = b.discAmount > 0 ? b.discAmount : 0;
            b.fcDiscPercent = percentOf(b.fcDiscAmount, shown);
            rewritten = {.discAmount = true, .fcDiscPercent = true, .fcDiscAmount = true};
            break;
        case DiscountBox::HomeAmount:
            if (!(home > 0)) break;
            b.discPercent = percentOf(b.discAmount, home);
            b.fcDiscAmount = b.discAmount > 0 ? b.discAmount : 0;
            b.fcDiscPercent = percentOf(b.fcDiscAmount, shown);
            rewritten = {.discPercent = true, .fcDiscPercent = true, .fcDiscAmount = true};
            break;
        case DiscountBox::ShownAmount:
            if (!(shown > 0)) break;
            b.fcDiscPercent = percentOf(b.fcDiscAmount, shown);
            b.discAmount = b.fcDiscAmount > 0 ? b.fcDiscAmount : 0;
            b.discPercent = percentOf(b.discAmount, home);
            rewritten = {.discPercent = true, .discAmount = true, .fcDiscPercent = true};
            break;
        case DiscountBox::ShownPercent:
            if (!(shown > 0)) break;
            b.fcDiscAmount = shown * (b.fcDiscPercent / 100);
            b.discAmount = b.fcDiscAmount > 0 ? b.fcDiscAmount : 0;
            b.discPercent = percentOf(b.discAmount, home);
            rewritten = {.discPercent = true, .discAmount = true, .fcDiscAmount = true};
            break;
    }
    // A rewritten box holds what its text will show.
    const auto shownAs = [amountDigits](bool written, double& value) {
        if (written) value = Text::RoundHalfAway(value, amountDigits);
    };
    shownAs(rewritten.discPercent, b.discPercent);
    shownAs(rewritten.discAmount, b.discAmount);
    shownAs(rewritten.fcDiscPercent, b.fcDiscPercent);
    shownAs(rewritten.fcDiscAmount, b.fcDiscAmount);
    b.total = home - b.discAmount;
    b.fcTotal = shown - b.fcDiscAmount;
    return rewritten;
}

}  // namespace Purchase
