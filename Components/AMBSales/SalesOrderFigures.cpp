// A sales order's figures, worked out by the one figures function from its lines: the grid's as the
// form shows them and the order stores them, the stored rows' when processing works them again.

#include "Components/AMBSales/GridLines.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Grid/Grid.h"

namespace AMBSales {

// Rows after the first blank one do not count: with rows 1, 2 and 4 filled the result is 2.
int SalesOrderLineCount(const GridModel::Grid& grid) {
    return FilledLines(grid, SalesOrderGrid::ItemCode, SalesOrderGrid::ItemName);
}

// Price and discount are taken per unit from the columns in the order's currency, so the result is
// in that currency too; takeFigures derives the home amounts from it.
AMBAccounts::DocumentFigures SalesOrderFigures(const GridModel::Grid& grid, int lines,
                                               AMBAccounts::FooterDiscount discount, int amountDigits) {
    using namespace SalesOrderGrid;
    return GridLineFigures(grid, lines, {.qty = Qty, .unitPrice = UnitPrice, .unitDiscount = FCDiscAmount, .free = FreeOfCost},
                           discount, amountDigits);
}

// Reads the stored twins of the columns the grid version uses, so both work from the same inputs.
// The quantity is in the line's own unit, not in base units. A caller that needs the rows
// afterwards must move back to the first.
AMBAccounts::DocumentFigures SalesOrderFigures(Db::Recordset& stored, AMBAccounts::FooterDiscount discount,
                                               int amountDigits) {
    return StoredLineFigures(stored,
                             {.qty = "Sales_Ord_Ordered_Qty",
                              .unitPrice = "Sales_Ord_FC_Unit_Price",
                              .unitDiscount = "Sales_Ord_FC_Disc_Amount"},
                             discount, amountDigits);
}

// The amount is what the lines share. The home twins are the sums of the lines' own, as the
// order's deliveries take them.
void SalesOrder::takeFigures(const AMBAccounts::DocumentFigures& figures) {
    // Comes before any field is assigned, so the check sees the new figures while the order still
    // holds its old ones.
    AMBAccounts::NotBelowNothing(figures);
    const int digits = amountDigits();
    // A home currency order is converted at 1, whatever ExchangeRate happens to hold.
    home_ = AMBAccounts::HomeTwins(figures, ForeignCurrencyFlag ? ExchangeRate : 1, digits);
    SalesOrdFCSubTotal = figures.subTotal;
    SalesOrdDiscPercent = figures.discountPercent;
    SalesOrdSubTotal = home_.subTotal;
    SalesOrdFCDiscAmount = figures.discount;
    SalesOrdDiscAmount = home_.discount;
    SalesOrdFCTotalAmount = figures.total;
    // Subtracted from the rounded home figures, not converted from the foreign total, so that the
    // stored home amounts add up. At two digits and rate 0.3, a single line of 10.02 less 1.01
    // gives 3.01 - 0.30 = 2.71, while converting the total 9.01 would give 2.70.
    SalesOrdTotalAmount = AMBAccounts::MoneyRounded(SalesOrdSubTotal - SalesOrdDiscAmount, digits);
    // Kept with home_ for the steps that follow: SaveOrderDetails stores each line's amount and
    // share from them, and reworkFigures compares them with the stored rows.
    figures_ = figures;
}

// The discount amount in the order's currency is the input. The percent is a result, so a value
// set in SalesOrdDiscPercent beforehand is replaced.
void SalesOrder::workOutFigures(int lines) {
    takeFigures(SalesOrderFigures(GridModel::Require(OrderGridName, "sales order lines"), lines,
                                  {.by = AMBAccounts::DiscountBy::Amount, .value = SalesOrdFCDiscAmount},
                                  amountDigits()));
}

// The digits depend on CompanyPrefix, which must therefore be set before any figures are worked
// out.
int SalesOrder::amountDigits() const {
    return AMBSystem::DocumentDigits(AdoConnectionObject, ADOConnectionString, CompanyPrefix).amount;
}

namespace {

// A stored figure and the one worked out again: equal when both are empty or hold the same amount.
bool sameFigure(const Db::Value& stored, const Db::Value& now) {
    // Null and zero are different here, so a stored share of 0 against no share now counts as a
    // change. Amounts are compared exactly, with no tolerance.
    return stored.isNull() ? now.isNull() : !now.isNull() && stored.toDouble() == now.toDouble();
}

}  // namespace

// Expects the master's fields to be loaded and SalesOrdNo to be the number the lines are stored
// under. It remembers the stored values, works the figures out anew and writes back only what
// differs.
void SalesOrder::reworkFigures(Db::Connection& db, Db::Recordset& stored) {
    static constexpr const char* kLineFigures[] = {"Sales_Ord_FC_Item_Amount", "Sales_Ord_Item_Amount",
                                                   "Sales_Ord_Overall_FC_Disc", "Sales_Ord_Overall_Disc"};
    // Both lists are matched to figures_.lines by position, which holds because the same recordset
    // is walked in the same order each time.
    std::vector<int64_t> lineNumbers;
    std::vector<std::vector<Db::Value>> storedLines;
    for (; !stored.eof(); stored.moveNext()) {
        lineNumbers.push_back(stored["SL_No"].toInt64());
        storedLines.emplace_back();
        for (const char* column : kLineFigures) storedLines.back().push_back(stored[column]);
    }
    // The pass above ended past the last row; without this the calculation would find no lines.
    stored.moveFirst();
    // Has to be copied before takeFigures, which overwrites all seven fields.
    const std::vector<double> storedTotals{SalesOrdSubTotal,     SalesOrdFCSubTotal,  SalesOrdDiscPercent,
                                           SalesOrdDiscAmount,   SalesOrdFCDiscAmount, SalesOrdTotalAmount,
                                           SalesOrdFCTotalAmount};
    takeFigures(SalesOrderFigures(stored, {.by = AMBAccounts::DiscountBy::Amount, .value = SalesOrdFCDiscAmount},
                                  AMBSystem::SetupDigits(db, CompanyPrefix).amount));
    // processLocked passes this same recordset on to changeOrderedQty, which reads until the end;
    // left there, it would raise no quantities.
    stored.moveFirst();
    // What is stored as worked out is left as it is.
    for (size_t i = 0; i < lineNumbers.size(); ++i) {
        const AMBAccounts::LineFigure& line = figures_.lines[i];
        const AMBAccounts::HomeLine& home = home_.lines[i];
        // An order without a discount stores no shares.
        const bool shared = figures_.discount > 0;
        // The order of these four values must match kLineFigures, for the comparison, and the
        // placeholders of the UPDATE below.
        const std::vector<Db::Value> now{line.amount, home.amount,
                                         shared ? Db::Value(line.discountShare) : Db::Value(),
                                         shared ? Db::Value(home.discountShare) : Db::Value()};
        bool same = true;
        for (size_t c = 0; c < now.size(); ++c) same = same && sameFigure(storedLines[i][c], now[c]);
        if (same) continue;
        db.execute("UPDATE Sales_Order_Detail SET Sales_Ord_FC_Item_Amount = ?, Sales_Ord_Item_Amount = ?,"
                   " Sales_Ord_Overall_FC_Disc = ?, Sales_Ord_Overall_Disc = ? WHERE Sales_Ord_No = ? AND SL_No = ?",
                   {now[0], now[1], now[2], now[3], SalesOrdNo, lineNumbers[i]});
    }
    // Listed in the same order as storedTotals, since the vectors are compared element by element.
    // If all seven are equal the master row is not written.
    const std::vector<double> totals{SalesOrdSubTotal,     SalesOrdFCSubTotal,  SalesOrdDiscPercent,
                                     SalesOrdDiscAmount,   SalesOrdFCDiscAmount, SalesOrdTotalAmount,
                                     SalesOrdFCTotalAmount};
    if (totals == storedTotals) return;
    db.execute("UPDATE Sales_Order_Master SET Sales_Ord_SubTotal = ?, Sales_Ord_FC_SubTotal = ?, Sales_Ord_Disc_Percent = ?,"
               " Sales_Ord_Disc_Amount = ?, Sales_Ord_FC_Disc_Amount = ?, Sales_Ord_Total_Amount = ?,"
               " Sales_Ord_FC_Total_Amount = ? WHERE Sales_Ord_No = ?",
               {SalesOrdSubTotal, SalesOrdFCSubTotal, SalesOrdDiscPercent, SalesOrdDiscAmount, SalesOrdFCDiscAmount,
                SalesOrdTotalAmount, SalesOrdFCTotalAmount, SalesOrdNo});
}

}  // namespace AMBSales
