// A purchase order's figures, worked out by the one figures function from its lines: the grid's as
// the form shows them and the order stores them, the stored rows' when processing works them
// again. A free line is not charged, but its tax is.

#include <vector>

#include "Components/AMBAccounts/LineDiscount.h"
#include "Components/AMBAccounts/TaxSplit.h"
#include "Components/AMBPurchase/LPO.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace AMBPurchase {

namespace {

using namespace LPOGrid;

// Shared by the grid's figures and the stored rows', so processing cannot treat free lines
// differently from the save.
constexpr AMBAccounts::FigureRules kOrderRules{.freeLinesTaxed = true};

// Any other text, blank included, counts as not taxable. SaveLPODetails uses the same test to
// choose the stored TaxType.
bool TickedTaxable(const std::string& text) { return text == "True" || text == "1"; }

// The single place where the settings of a calculation are put together; the callers add only the
// lines.
AMBAccounts::FiguresInput OrderInput(AMBAccounts::FooterDiscount discount, double taxRate, int amountDigits) {
    return {.discount = discount, .taxRate = taxRate, .amountDigits = amountDigits, .rules = kOrderRules};
}

}  // namespace

// Counting stops at the first row with neither code nor name, even if later rows are filled: with
// rows 1, 2 and 4 filled the result is 2. A row with only a name still counts. A full grid of 5
// rows gives 4, as row 0 is skipped, and an empty one gives 0.
int LPOLineCount(const GridModel::Grid& grid) {
    int row = 1;
    while (row < grid.rows() && !(grid.text(row, ItemCode).empty() && grid.text(row, ItemName).empty())) ++row;
    return row - 1;
}

// The figures and the save both decide by this test, so a line left out of the table is also left
// out of the totals.
bool LPOStoresRow(const GridModel::Grid& grid, int row) { return grid.value(row, Quantity) > 0; }

// An amount of 100 for a quantity of 8 gives 12.5, unrounded. A quantity of 0 would give infinity
// or NaN rather than an error, so the caller must rule it out.
double LPOPriceOfAmount(double amount, double quantity) { return amount / quantity; }

LPOLine LPOLineAfterEdit(LPOLine line, LPOLineEdit edited, int priceDigits) {
    // A change of quantity or price leaves the discount as it stands, even though the percentage
    // may then no longer match the amount per unit.
    if (edited != LPOLineEdit::DiscountPercent && edited != LPOLineEdit::DiscountPerUnit) return line;
    // With a price of 200, a typed 10 percent gives 20 per unit, and a typed 20 per unit gives 10
    // percent. A percentage of 0 keeps the discount per unit.
    const AMBAccounts::LineDiscount discount = AMBAccounts::LineDiscountAfterEdit(
        line.price, {.percent = line.discountPercent, .perUnit = line.discountPerUnit},
        edited == LPOLineEdit::DiscountPercent ? AMBAccounts::DiscountTyped::Percent : AMBAccounts::DiscountTyped::PerUnit,
        {.digits = priceDigits, .zeroPercentKeepsPerUnit = true});
    line.discountPercent = discount.percent;
    line.discountPerUnit = discount.perUnit;
    return line;
}

AMBAccounts::DocumentFigures LPOFigures(const GridModel::Grid& grid, AMBAccounts::FooterDiscount discount,
                                        double taxRate, int amountDigits) {
    AMBAccounts::FiguresInput input = OrderInput(discount, taxRate, amountDigits);
    for (int row = 1; row <= LPOLineCount(grid); ++row) {
        // A line the order does not store weighs nothing: free, untaxed, of no amount.
        if (!LPOStoresRow(grid, row)) {
            // An entry is added rather than the row skipped, so that entry r - 1 of the result
            // stays the figure of grid row r, as SaveLPODetails expects.
            input.lines.push_back({.free = true});
            continue;
        }
        // The discount is the amount per unit; the percentage column is not read, so the two must
        // already agree in the grid.
        input.lines.push_back({.quantity = grid.value(row, Quantity),
                               .unitPrice = grid.value(row, UnitPrice),
                               .unitDiscount = grid.value(row, DiscountAmount),
                               .free = grid.value(row, FreeOfCharge) != 0,
                               .taxable = TickedTaxable(grid.text(row, Taxable))});
    }
    return AMBAccounts::WorkOutFigures(input);
}

// Each stored row gives one entry in reading order. The recordset is left at its end, so a caller
// that needs the rows again must move back to the first.
AMBAccounts::DocumentFigures LPOFigures(Db::Recordset& stored, AMBAccounts::FooterDiscount discount, double taxRate,
                                        int amountDigits) {
    AMBAccounts::FiguresInput input = OrderInput(discount, taxRate, amountDigits);
    // A Null counts as 0 here, whereas loading the same columns into the grid throws.
    const auto number = [&](const char* column) { return stored[column].isNull() ? 0.0 : stored[column].toDouble(); };
    for (; !stored.eof(); stored.moveNext())
        input.lines.push_back(
            {.quantity = number("LPO_Qty"),
             .unitPrice = number("LPO_Unit_Price"),
             .unitDiscount = number("LPO_FCItem_Discount_Amount"),
             .free = number("FOC_Flag") != 0,
             .taxable = !stored["TaxType"].isNull() && Text::Trim(stored["TaxType"].toString()) == "Taxable"});
    return AMBAccounts::WorkOutFigures(input);
}

AMBAccounts::FooterDiscount LPO::footerDiscount() const {
    // The discount always goes in as an amount. A percentage set on the order has no effect of its
    // own, since takeFigures overwrites it with the one worked out.
    return {.by = AMBAccounts::DiscountBy::Amount, .value = LPOFCDiscountAmount};
}

// The home columns are the order's own figures: an order is kept in one currency.
void LPO::takeFigures(const AMBAccounts::DocumentFigures& figures) {
    // Comes before the assignments, so that if it throws, the fields and figures_ keep their
    // earlier values.
    AMBAccounts::NotBelowNothing(figures);
    LPOSubTotal = LPOFCSubtotal = figures.subTotal;
    LPODiscountPercent = figures.discountPercent;
    // LPOFCDiscountAmount is both the input of footerDiscount and a result, so a later calculation
    // starts from the value left here.
    LPODiscountAmount = LPOFCDiscountAmount = figures.discount;
    LPOTaxAmount = figures.tax;
    LPOTotalAmount = LPOFCTotalAmount = figures.total;
    // Kept whole because the detail rows need each line's amount and discount share, which the
    // header fields do not hold.
    figures_ = figures;
}

void LPO::workOutFigures(const GridModel::Grid& grid) {
    // Uses whatever LPOTaxPercent holds, so readTaxRate must have run before.
    takeFigures(LPOFigures(grid, footerDiscount(), LPOTaxPercent, digits()));
}

// Worked again from the stored lines under the order's lock; what changed is stored before the
// order is numbered.
bool LPO::reworkFigures(Db::Connection& db) {
    if (!readTaxRate(db)) return false;
    // The query runs on the caller's connection and finds the rows by LPONo, which must already be
    // the number they stand under.
    Db::Recordset stored = db.query("SELECT * FROM LPO_Detail WHERE LPO_No = ? ORDER BY SL_No", {LPONo});
    takeFigures(LPOFigures(stored, footerDiscount(), LPOTaxPercent, digits()));
    // An order without a discount stores no shares.
    const bool shared = figures_.discount > 0;
    // A stored figure the work gives again, Null where it gives none.
    const auto same = [&](const char* column, const Db::Value& figure) {
        const Db::Value& held = stored[column];
        // Null matches only Null, and numbers must be exactly equal. A stored share of 0 on an
        // order without a discount therefore differs, and the row is rewritten with Null.
        return held.isNull() ? figure.isNull() : !figure.isNull() && held.toDouble() == figure.toDouble();
    };
    size_t i = 0;
    // LPOFigures has read the recordset to its end, so it is moved back first. The index advances
    // in the loop header, which keeps it in step with the rows even when an unchanged one is
    // skipped.
    for (stored.moveFirst(); !stored.eof(); stored.moveNext(), ++i) {
        const AMBAccounts::LineFigure& line = figures_.lines[i];
        const Db::Value amount(line.amount), share = shared ? Db::Value(line.discountShare) : Db::Value();
        if (same("LPO_Item_Amount", amount) && same("LPO_FCItem_Amount", amount) && same("LPO_Overall_Disc", share) &&
            same("LPO_Overall_FC_Disc", share))
            continue;
        db.execute("UPDATE LPO_Detail SET LPO_Item_Amount = ?, LPO_FCItem_Amount = ?, LPO_Overall_Disc = ?,"
                   " LPO_Overall_FC_Disc = ? WHERE LPO_No = ? AND SL_No = ?",
                   {amount, amount, share, share, LPONo, stored["SL_No"]});
    }
    // Written even when no line changed, since the tax rate or the totals can differ while the
    // line amounts stay the same.
    db.execute("UPDATE LPO_Master SET LPO_SubTotal = ?, LPO_FC_Subtotal = ?, LPO_Discount_Percent = ?,"
               " LPO_Discount_Amount = ?, LPO_FC_Discount_Amount = ?, LPO_TaxRate = ?, LPO_TaxAmount = ?,"
               " LPO_Total_Amount = ?, LPO_FC_Total_Amount = ? WHERE LPO_No = ?",
               {LPOSubTotal, LPOFCSubtotal, LPODiscountPercent, LPODiscountAmount, LPOFCDiscountAmount, LPOTaxPercent,
                LPOTaxAmount, LPOTotalAmount, LPOFCTotalAmount, LPONo});
    return true;
}

bool LPO::readTaxRate(Db::Connection& db) {
    // Replaces the rate in LPOTaxPercent, also one just loaded with the order. The prefixes and
    // TaxCode must be set first, because they select the rate.
    return AMBAccounts::BooksTaxRate(db, {CompanyPrefix, BranchPrefix, TaxCode}, LPOTaxPercent, errDesc_);
}

}  // namespace AMBPurchase
