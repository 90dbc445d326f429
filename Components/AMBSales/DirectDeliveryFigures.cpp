// A direct delivery's figures, worked out by the one figures function from its lines: the grid's as
// the form shows them and the delivery stores them, the stored rows' when processing works them again.

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Components/AMBSales/GridLines.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

// Rows after the first blank one are ignored here without an error, so a grid with rows 1, 2 and 4
// filled counts 2.
int DirectDeliveryLineCount(const GridModel::Grid& grid) {
    return FilledLines(grid, DirectDeliveryGrid::ItemCode, DirectDeliveryGrid::ItemName);
}

// The discount read from the grid is the amount column, not the percent one, so a percent typed in
// a row counts only once FCDiscAmount holds its amount.
AMBAccounts::DocumentFigures DirectDeliveryFigures(const GridModel::Grid& grid, int lines,
                                                   AMBAccounts::FooterDiscount discount, int amountDigits) {
    using namespace DirectDeliveryGrid;
    return GridLineFigures(grid, lines,
                           {.qty = Qty, .unitPrice = FCUnitPrice, .unitDiscount = FCDiscAmount, .free = FreeOfCost},
                           discount, amountDigits);
}

// Reads from the row the recordset stands on and leaves it at the end. The rows must also carry
// FOC_Flag, which is read besides the three columns named here.
AMBAccounts::DocumentFigures DirectDeliveryFigures(Db::Recordset& stored, AMBAccounts::FooterDiscount discount,
                                                   int amountDigits) {
    return StoredLineFigures(stored,
                             {.qty = "Direct_Delivery_Qty",
                              .unitPrice = "Direct_Delivery_Dtl_FC_Unit_Price",
                              .unitDiscount = "Direct_Delivery_FC_Disc_Amount"},
                             discount, amountDigits);
}

// The amount is the input and the percent a result: takeFigures overwrites both, so a later run
// starts from the amount the earlier one left.
AMBAccounts::FooterDiscount DirectDelivery::footerDiscount() const {
    return {.by = AMBAccounts::DiscountBy::Amount, .value = DirectDeliveryFCDiscAmount};
}

// The amount is what the lines share. The home twins are the sums of the lines' own, as the
// delivery's bills and returns take them.
void DirectDelivery::takeFigures(const AMBAccounts::DocumentFigures& figures) {
    AMBAccounts::NotBelowNothing(figures);
    // Without the foreign currency flag the rate is 1, whatever ExchangeRate holds. digits_ must
    // already be set, as it rounds the twins here and the total below.
    home_ = AMBAccounts::HomeTwins(figures, ForeignCurrencyFlag ? ExchangeRate : 1, digits_);
    DirectDeliveryFCSubtotal = figures.subTotal;
    DirectDeliveryDiscPercent = figures.discountPercent;
    DirectDeliverySubtotal = home_.subTotal;
    DirectDeliveryFCDiscAmount = figures.discount;
    DirectDeliveryDiscAmount = home_.discount;
    DirectDeliveryFCTotalAmount = figures.total;
    // Taken from the two home figures rather than by converting the foreign total, so the three
    // stored home amounts agree: 150.38 less 15.04 gives 135.34.
    DirectDeliveryTotalAmount = AMBAccounts::MoneyRounded(DirectDeliverySubtotal - DirectDeliveryDiscAmount, digits_);
    figures_ = figures;
}

void DirectDelivery::workOutFigures(Db::Connection& db, int lines) {
    // The digits come first because takeFigures rounds by digits_, not by an argument.
    digits_ = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix);
    takeFigures(DirectDeliveryFigures(GridModel::Require(DeliveryGridName, "direct delivery lines"), lines,
                                      footerDiscount(), digits_));
}

// Worked again from the stored lines under the delivery's lock; what changed is stored before it posts.
void DirectDelivery::reworkFigures(Db::Connection& db) {
    // DirectDeliveryNo must already hold the number the rows are stored under; the figures step of
    // processing sets it just before calling this.
    digits_ = AMBAccounts::CompanyAmountDigits(db, CompanyPrefix);
    Db::Recordset stored = db.query(
        "SELECT * FROM Direct_Delivery_Detail WHERE Direct_Delivery_No = ? ORDER BY SL_No", {DirectDeliveryNo});
    // The figures carry no line number, so the numbers are gathered in a pass of their own, in the
    // same SL_No order, to pair each figure with its row by position.
    std::vector<int64_t> lineNumbers;
    for (; !stored.eof(); stored.moveNext()) lineNumbers.push_back(stored["SL_No"].toInt64());
    // The pass above left the recordset at its end; without going back, the figures would be
    // worked out from no lines.
    stored.moveFirst();
    takeFigures(DirectDeliveryFigures(stored, footerDiscount(), digits_));
    // A delivery without a discount stores no shares.
    const bool shared = figures_.discount > 0;
    for (size_t i = 0; i < lineNumbers.size(); ++i) {
        const AMBAccounts::LineFigure& line = figures_.lines[i];
        const AMBAccounts::HomeLine& home = home_.lines[i];
        db.execute("UPDATE Direct_Delivery_Detail SET Direct_Delivery_FC_Item_Amount = ?, Direct_Delivery_Item_Amount = ?,"
                   " Direct_Delivery_OverAll_Fc_Disc_Amount = ?, Direct_Delivery_OverAll_Disc_Amount = ?"
                   " WHERE Direct_Delivery_No = ? AND SL_No = ?",
                   {line.amount, home.amount, shared ? Db::Value(line.discountShare) : Db::Value(),
                    shared ? Db::Value(home.discountShare) : Db::Value(), DirectDeliveryNo, lineNumbers[i]});
    }
    db.execute("UPDATE Direct_Delivery_Master SET Direct_Delivery_SubTotal = ?, Direct_Delivery_FC_SubTotal = ?,"
               " Direct_Delivery_Disc_Percent = ?, Direct_Delivery_Disc_Amount = ?, Direct_Delivery_FC_Disc_Amount = ?,"
               " Direct_Delivery_Total_Amount = ?, Direct_Delivery_FC_Total_Amount = ? WHERE Direct_Delivery_No = ?",
               {DirectDeliverySubtotal, DirectDeliveryFCSubtotal, DirectDeliveryDiscPercent, DirectDeliveryDiscAmount,
                DirectDeliveryFCDiscAmount, DirectDeliveryTotalAmount, DirectDeliveryFCTotalAmount, DirectDeliveryNo});
    // A credit delivery's balance is set to its whole new total, at home and in the foreign
    // currency. Other payment types keep the balance they were stored with.
    if (Text::UCase(PaymentType) == "CREDIT")
        db.execute("UPDATE Direct_Delivery_Master SET Balance_Amount = ?, Balance_FCAmount = ? WHERE Direct_Delivery_No = ?",
                   {DirectDeliveryTotalAmount, DirectDeliveryFCTotalAmount, DirectDeliveryNo});
}

}  // namespace AMBSales
