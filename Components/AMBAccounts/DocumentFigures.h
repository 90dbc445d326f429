#pragma once
// A document's money, worked out in one place from its stored lines, its footer discount and its
// tax code's rate: each line's amount, share of the footer discount and tax, and the document's
// sub total, discount, tax and total. The form shows what this returns, the library stores it,
// processing works it again under the lock and stores it, and posting takes it as it stands.
// Every figure is rounded once to the amount digits, halves away from zero (0.125 -> 0.13).

#include <optional>
#include <string>
#include <vector>

namespace AMBAccounts {

// One line as stored.
struct FigureLine {
    double quantity = 0;
    double unitPrice = 0;
    double unitDiscount = 0;  // per unit
    bool free = false;        // adds nothing to the sub total and takes no share of the discount
    bool taxable = false;     // from the item card
    // A follower's part of its source line, taken by the running total: its amount as it stands,
    // instead of quantity x net price.
    std::optional<double> amount = std::nullopt;
    // The source's own footer discount the line carries as taken: it comes off the line's taxable
    // base, not off its amount; under DiscountBy::Carried it is the line's share of the discount.
    double carriedDiscount = 0;
    // The line's own rate (a bill's line keeps its receipt's); without it the document's.
    std::optional<double> taxRate = std::nullopt;
    // A follower's part of its source line's tax, taken by the running total: the line's tax as it
    // stands, so that the parts of a line never give back more tax than the line was charged.
    std::optional<double> tax = std::nullopt;
};

// How the footer discount was given: a percentage of the sub total, an amount, or what the lines
// carry of their sources' discounts (a follower's discount: each line's share as it took it).
enum class DiscountBy { Percent, Amount, Carried };

struct FooterDiscount {
    DiscountBy by = DiscountBy::Percent;
    double value = 0;
};

// The kind's own rules where they differ.
struct FigureRules {
    // A free line's tax is charged on its worth (purchase orders and cash purchases).
    bool freeLinesTaxed = false;
    // Each line is taxed on its own, rounded, and the document's tax is their sum (receipts and
    // bills, whose lines may carry rates of their own); otherwise the document's taxable base is
    // taxed once and the tax spread over its taxable lines.
    bool taxedByLine = false;
    // The footer discount comes off the taxable base (a purchase return's own discount does not).
    bool discountOffTax = true;
};

struct FiguresInput {
    std::vector<FigureLine> lines = {};
    FooterDiscount discount = {};
    double taxRate = 0;  // the tax code's rate; 0 without a code
    int amountDigits = 2;
    FigureRules rules = {};
};

struct LineFigure {
    double amount = 0;         // quantity x (price - discount), or the part taken
    double discountShare = 0;  // of the footer discount
    double tax = 0;
    bool charged = true;       // counted in the sub total: a free line is not
};

struct DocumentFigures {
    std::vector<LineFigure> lines = {};
    double subTotal = 0;         // the lines charged for
    double discountPercent = 0;  // as given, or the amount's percentage of the sub total
    double discount = 0;
    double taxableBase = 0;      // the taxable lines less their shares
    double tax = 0;
    double total = 0;            // sub total - discount + tax
};

// Nothing is discounted from a sub total that is not above 0. A discount's shares go to the lines
// charged for by their amounts, the last taking the remainder; so does a document's tax over its
// taxable lines.
DocumentFigures WorkOutFigures(const FiguresInput& input);

// One line's amount, quantity x (price - discount) or the part taken, rounded once.
double LineAmount(const FigureLine& line, int amountDigits);

// A bill's line: its amount with its own tax at `rate`, as the document taxed by line totals it.
double WithLineTax(double amount, double rate, int amountDigits);

// What a follower's lines carry of their sources' discounts, summed and rounded once: the
// follower's discount.
double CarriedDiscount(const std::vector<double>& shares, int amountDigits);

// A figure at home: the document's figure at its rate, rounded once as the books store money. The
// one conversion of a document's money; 1 is the rate of a home-currency document.
double HomeFigure(double figure, double rate, int amountDigits);

// The home twins of a document's figures at its rate: each line's amount, discount share and tax
// converted on its own, and the document's as the sums of its charged lines' twins, so that its
// home columns add up to its lines'.
struct HomeLine {
    double amount = 0;
    double discountShare = 0;
    double tax = 0;
};
struct HomeFigures {
    std::vector<HomeLine> lines = {};
    double subTotal = 0;
    double discount = 0;
    double tax = 0;
    double total = 0;  // sub total - discount + tax
};
HomeFigures HomeTwins(const DocumentFigures& figures, double rate, int amountDigits);

// A unit price at home: the price at the rate, kept to its own digits (a price is not rounded to
// the amount digits).
double HomeUnitPrice(double price, double rate);

// The home twin of a figure of the lines charged for (their amounts, their discount shares): each
// line's own at the rate, rounded once, summed; so that a document's home columns add up to its
// lines'.
double HomeSum(const std::vector<LineFigure>& lines, double LineFigure::*figure, double rate, int amountDigits);

// Whether the footer discount is more than the sub total it comes off. A document never totals
// below nothing that way, for a card, its sub-ledger line and its account could not all move by a
// negative sale (money given back is a return or a note).
bool DiscountBeyondSubTotal(const DocumentFigures& figures);
// The figures, or std::runtime_error with the refusal when their discount is beyond the sub total.
const DocumentFigures& NotBelowNothing(const DocumentFigures& figures);
// The refusal's text.
std::string DiscountBeyondSubTotalText();

// A money figure rounded as the books store it: halves away from zero, binary noise taken off
// first (0.83 x 0.5 is 0.415 and rounds to 0.42).
double MoneyRounded(double value, int amountDigits);

}  // namespace AMBAccounts
