/*
 * Works out a document's figures in a fixed order: line amounts and sub total, footer discount,
 * each line's share of it, taxable bases, taxes, total. Later steps read the rounded results of
 * earlier ones, so the order matters. HomeTwins and HomeSum convert line by line and then add up
 * the charged lines. WorkOutFigures does not itself refuse a discount beyond the sub total; a
 * caller that wants this passes the result through NotBelowNothing.
 */
#include "Components/AMBAccounts/DocumentFigures.h"

#include <stdexcept>

#include "Components/AMBSystem/QuantityShare.h"
#include "Platform/Text/Convert.h"

namespace AMBAccounts {

double MoneyRounded(double value, int amountDigits) {
    // Adding 0.0 turns a negative zero, which rounding -0.001 to 2 digits can give, into a plain
    // 0.
    return Text::RoundHalfAway(Text::RoundHalfAway(value, 9), amountDigits) + 0.0;
}

std::string DiscountBeyondSubTotalText() { return "Discount Amount cannot be more than the Sub Total."; }

bool DiscountBeyondSubTotal(const DocumentFigures& figures) {
    // The first test matters for a negative sub total: without it a discount of 0 against -5 would
    // count as beyond it.
    return figures.discount > 0 && figures.discount > figures.subTotal;
}

// Hands back its argument so that the check can sit inside an expression; the reference is good
// only as long as the figures passed in.
const DocumentFigures& NotBelowNothing(const DocumentFigures& figures) {
    if (DiscountBeyondSubTotal(figures)) throw std::runtime_error(DiscountBeyondSubTotalText());
    return figures;
}

double CarriedDiscount(const std::vector<double>& shares, int amountDigits) {
    double sum = 0;
    for (double share : shares) sum += share;
    return MoneyRounded(sum, amountDigits);
}

double HomeFigure(double figure, double rate, int amountDigits) { return MoneyRounded(figure * rate, amountDigits); }

double HomeUnitPrice(double price, double rate) { return price * rate; }

double HomeSum(const std::vector<LineFigure>& lines, double LineFigure::*figure, double rate, int amountDigits) {
    double sum = 0;
    // Each line is rounded before it is added: two lines of 0.34 at a rate of 1.4 give 0.48 each,
    // 0.96 together, where converting their sum of 0.68 would give 0.95.
    for (const LineFigure& line : lines)
        if (line.charged) sum += HomeFigure(line.*figure, rate, amountDigits);
    return MoneyRounded(sum, amountDigits);
}

HomeFigures HomeTwins(const DocumentFigures& figures, double rate, int amountDigits) {
    HomeFigures home;
    for (const LineFigure& line : figures.lines) {
        home.lines.push_back({.amount = HomeFigure(line.amount, rate, amountDigits),
                              .discountShare = HomeFigure(line.discountShare, rate, amountDigits),
                              .tax = HomeFigure(line.tax, rate, amountDigits)});
        // A line not charged for still has its twin, so that home.lines matches figures.lines
        // index for index, but it stays out of the sums.
        if (!line.charged) continue;
        home.subTotal += home.lines.back().amount;
        home.discount += home.lines.back().discountShare;
        home.tax += home.lines.back().tax;
    }
    home.subTotal = MoneyRounded(home.subTotal, amountDigits);
    home.discount = MoneyRounded(home.discount, amountDigits);
    home.tax = MoneyRounded(home.tax, amountDigits);
    home.total = MoneyRounded(home.subTotal - home.discount + home.tax, amountDigits);
    return home;
}

double LineAmount(const FigureLine& line, int digits) {
    // A taken amount replaces the whole product, unit discount included. Without one, 3 at 10.00
    // less 0.50 each is 28.50.
    return MoneyRounded(line.amount ? *line.amount : line.quantity * (line.unitPrice - line.unitDiscount), digits);
}

namespace {

// `total` over the weighted lines by their weights, by the one spread with a remainder.
std::vector<double> Spread(double total, const std::vector<double>& weights, const std::vector<bool>& weighted,
                           int digits) {
    std::vector<bool> skip;
    // The spread is told which lines to leave out, so the flags are turned round.
    for (bool counts : weighted) skip.push_back(!counts);
    return AMBSystem::SpreadWithRemainder(total, weights, digits, skip);
}

bool Charged(const FigureLine& line) { return !line.free; }

bool Taxed(const FigureLine& line, const FigureRules& rules) {
    return line.taxable && (!line.free || rules.freeLinesTaxed);
}

bool Carried(const FiguresInput& in) { return in.discount.by == DiscountBy::Carried; }

void WorkOutDiscount(const FiguresInput& in, DocumentFigures& out) {
    const int digits = in.amountDigits;
    if (Carried(in)) {
        std::vector<double> shares;
        for (const FigureLine& line : in.lines) shares.push_back(line.carriedDiscount);
        out.discount = CarriedDiscount(shares, digits);
        // The sub total is the divisor, so the percentage stays 0 unless the sub total is above 0.
        if (out.subTotal > 0) out.discountPercent = MoneyRounded(out.discount * 100 / out.subTotal, digits);
        return;
    }
    if (in.discount.by == DiscountBy::Percent) {
        // Kept as given even when the sub total allows no discount. On 33.33, 7.5 percent is
        // 2.49975 and becomes 2.50.
        out.discountPercent = in.discount.value;
        if (out.subTotal > 0) out.discount = MoneyRounded(out.subTotal * in.discount.value / 100, digits);
        return;
    }
    if (!(out.subTotal > 0)) return;
    out.discount = MoneyRounded(in.discount.value, digits);
    // Worked back from the rounded amount: 5.00 off 30.00 shows as 16.67 percent.
    out.discountPercent = MoneyRounded(out.discount * 100 / out.subTotal, digits);
}

}  // namespace

DocumentFigures WorkOutFigures(const FiguresInput& in) {
    const int digits = in.amountDigits;
    DocumentFigures out;
    std::vector<double> amounts;
    std::vector<bool> charged;
    for (const FigureLine& line : in.lines) {
        amounts.push_back(LineAmount(line, digits));
        charged.push_back(Charged(line));
        if (Charged(line)) out.subTotal += amounts.back();
    }
    out.subTotal = MoneyRounded(out.subTotal, digits);
    // Must follow the rounding of subTotal, which the discount and its percentage are worked from.
    WorkOutDiscount(in, out);
    // Carried shares stay with the lines that brought them. Any other discount is spread: 10.00
    // over three charged lines of equal amounts gives 3.33, 3.33 and 3.34.
    std::vector<double> shares;
    if (Carried(in))
        for (const FigureLine& line : in.lines) shares.push_back(MoneyRounded(line.carriedDiscount, digits));
    else shares = Spread(out.discount, amounts, charged, digits);

    std::vector<double> bases(in.lines.size(), 0.0);
    std::vector<bool> taxed(in.lines.size(), false);
    for (size_t i = 0; i < in.lines.size(); ++i) {
        const FigureLine& line = in.lines[i];
        taxed[i] = Taxed(line, in.rules);
        if (!taxed[i]) continue;
        // Under Carried this same figure is already in shares[i]; taking it here too would lower
        // the base twice when discountOffTax is on.
        const double carried = Carried(in) ? 0 : line.carriedDiscount;
        bases[i] = amounts[i] - carried - (in.rules.discountOffTax ? shares[i] : 0);
        out.taxableBase += bases[i];
    }
    out.taxableBase = MoneyRounded(out.taxableBase, digits);

    // A line whose tax is taken keeps it; the others are taxed at the rate.
    std::vector<double> taxes(in.lines.size(), 0.0);
    std::vector<bool> rated(in.lines.size(), false);
    // Taxes already taken are summed apart and their bases left out of ratedBase, so that the rate
    // is not charged on them again.
    double ratedBase = 0, takenTax = 0;
    for (size_t i = 0; i < in.lines.size(); ++i) {
        if (!taxed[i]) continue;
        rated[i] = !in.lines[i].tax;
        if (rated[i]) ratedBase += bases[i];
        else takenTax += taxes[i] = MoneyRounded(*in.lines[i].tax, digits);
    }
    // The two ways can differ by a unit: two bases of 1.06 at 10 percent give 0.11 each, 0.22 in
    // all, when taxed by line, but 0.21 when 2.12 is taxed once.
    if (in.rules.taxedByLine) {
        for (size_t i = 0; i < in.lines.size(); ++i) {
            if (!rated[i]) continue;
            taxes[i] = MoneyRounded(bases[i] * in.lines[i].taxRate.value_or(in.taxRate) / 100, digits);
            out.tax += taxes[i];
        }
    } else {
        // Only the document's rate applies here; a line's own taxRate is read in the branch above
        // alone.
        out.tax = MoneyRounded(MoneyRounded(ratedBase, digits) * in.taxRate / 100, digits);
        const std::vector<double> spread = Spread(out.tax, bases, rated, digits);
        for (size_t i = 0; i < in.lines.size(); ++i)
            if (rated[i]) taxes[i] = spread[i];
    }
    // Neither branch has counted the taken taxes, so they join the document's tax here, before the
    // total uses it.
    out.tax = MoneyRounded(out.tax + takenTax, digits);
    out.total = MoneyRounded(out.subTotal - out.discount + out.tax, digits);
    for (size_t i = 0; i < in.lines.size(); ++i)
        out.lines.push_back({.amount = amounts[i], .discountShare = shares[i], .tax = taxes[i], .charged = charged[i]});
    return out;
}

// The rate goes in as the line's own, which is read because taxedByLine is on. With no discount
// the total is amount plus tax: 100.00 at 10 gives 110.00.
double WithLineTax(double amount, double rate, int amountDigits) {
    return WorkOutFigures({.lines = {{.taxable = true, .amount = amount, .taxRate = rate}},
                           .amountDigits = amountDigits,
                           .rules = {.taxedByLine = true}})
        .total;
}

}  // namespace AMBAccounts
