// A delivery's figures, worked out by the one figures function from its lines: each line takes its
// part of its order line's amount and discount share by the running total over what the line's
// other deliveries took (the grid's lines after those saved or processed, as the form shows them
// and the delivery stores them; the stored lines, under the order's lock, after those processed).

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/LineParts.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

namespace {

// A line's price and its discount per unit, in one currency.
struct PricePerUnit {
    double price = 0;
    double discount = 0;
};

// One delivery line as its figures need it.
struct TakingLine {
    int row = 0;  // the grid row, or the stored line's SL_No
    double sourceLine = 0;
    double quantity = 0;
    bool free = false;
    // A line no order line gives (its order line gone, or a memo's line) is worth its quantity at
    // its prices.
    PricePerUnit home = {};
    PricePerUnit shown = {};
    LinePart stored = {};  // its figures as stored, written again only when they change
};

// The line as the figures function takes it: its part of its order line, or else its quantity
// at its price.
AMBAccounts::FigureLine FigureOf(const TakingLine& line, const std::optional<LinePart>& taken, bool shown) {
    if (!taken) {
        const PricePerUnit& unit = shown ? line.shown : line.home;
        return {.quantity = line.quantity, .unitPrice = unit.price, .unitDiscount = unit.discount, .free = line.free};
    }
    return {.free = line.free,
            .amount = shown ? taken->fcAmount : taken->amount,
            .carriedDiscount = shown ? taken->fcDiscount : taken->discount};
}

// The order's lines as the other deliveries left them, read once for all the lines.
DeliveryFigures WorkOut(const std::map<int64_t, AMBSystem::Take>& takes, const std::vector<TakingLine>& lines,
                        int digits) {
    DeliveryFigures figures;
    std::vector<AMBAccounts::FigureLine> home, shown;
    // What this delivery's earlier lines took of each order line.
    std::map<int64_t, double> within;
    for (const TakingLine& line : lines) {
        const auto sl = static_cast<int64_t>(line.sourceLine);
        const auto take = takes.find(sl);
        std::optional<LinePart> taken;
        figures.takes.push_back(take != takes.end() ? std::optional(take->second) : std::nullopt);
        if (std::optional<AMBSystem::Take>& found = figures.takes.back()) {
            found->line.taken += within[sl];
            taken = OrderLinePart(*found, line.quantity, digits);
        }
        within[sl] += line.quantity;
        figures.rows.push_back(line.row);
        home.push_back(FigureOf(line, taken, false));
        shown.push_back(FigureOf(line, taken, true));
    }
    const auto sums = [digits](std::vector<AMBAccounts::FigureLine> figureLines) {
        return AMBAccounts::WorkOutFigures({.lines = std::move(figureLines),
                                            .discount = {.by = AMBAccounts::DiscountBy::Carried},
                                            .amountDigits = digits});
    };
    figures.home = sums(std::move(home));
    figures.shown = sums(std::move(shown));
    return figures;
}

std::vector<TakingLine> GridLines(const GridModel::Grid& grid, DeliveryLines which) {
    using namespace DeliveryGrid;
    std::vector<TakingLine> lines;
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.text(r, ItemName).empty() && grid.text(r, ItemCode).empty()) break;
        if (which == DeliveryLines::Ticked && !grid.isTicked(r, Selected)) continue;
        lines.push_back({.row = r,
                         .sourceLine = Text::Val(grid.text(r, SourceLineNo)),
                         .quantity = Text::Val(grid.text(r, Qty)),
                         .free = grid.value(r, FreeOfCost) != 0,
                         .home = {.price = grid.value(r, UnitPrice), .discount = grid.value(r, DiscAmount)},
                         .shown = {.price = grid.value(r, FCUnitPrice), .discount = grid.value(r, FCDiscAmount)}});
    }
    return lines;
}

}  // namespace

DeliveryFigures DeliveryGridFigures(Db::Connection& db, const GridModel::Grid& grid, const std::string& orderNo,
                                    const std::string& deliveryNo, int amountDigits, DeliveryLines which) {
    const std::string order = Text::Trim(orderNo);
    return WorkOut(AMBSystem::TakesOfDocument(db, AMBSystem::SalesOrderLines(), order, AMBSystem::Holding::Saved,
                                              Text::Trim(deliveryNo)),
                   GridLines(grid, which), amountDigits);
}

void Delivery::takeFigures(const DeliveryFigures& figures) {
    DeliverySubtotal = figures.home.subTotal;
    DeliveryFCSubtotal = figures.shown.subTotal;
    DeliveryDiscAmount = figures.home.discount;
    DeliveryFCDiscAmount = figures.shown.discount;
    DeliveryTotalAmount = figures.home.total;
    DeliveryFCTotalAmount = figures.shown.total;
    figures_ = figures;
}

void Delivery::workOutFigures(Db::Connection& db) {
    takeFigures(DeliveryGridFigures(db, GridModel::Require(DeliveryGridName, "delivery lines"), SourceNo, DeliveryNo,
                                    AMBAccounts::CompanyAmountDigits(db, CompanyPrefix)));
}

// With the order's lines held: the delivery processed first takes its part, the next one what is left.
void Delivery::reworkFigures(Db::Connection& db) {
    Db::Recordset stored =
        db.query("SELECT * FROM Delivery_Detail WHERE Delivery_No = ? ORDER BY SL_No", {DeliveryNo});
    std::vector<TakingLine> lines;
    for (; !stored.eof(); stored.moveNext()) {
        const auto figure = [&](const char* column) { return AMBSystem::ZeroWhenNull(stored, column); };
        lines.push_back({.row = static_cast<int>(stored["SL_No"].toInt64()),
                         .sourceLine = figure("Sales_Ord_Dtl_SL_No"),
                         .quantity = figure("Delivery_Qty"),
                         .free = figure("FOC_Flag") != 0,
                         .home = {.price = figure("Delivery_Dtl_Unit_Price"), .discount = figure("Delivery_Disc_Amount")},
                         .shown = {.price = figure("Delivery_Dtl_FC_Unit_Price"),
                                   .discount = figure("Delivery_FC_Disc_Amount")},
                         .stored = {.amount = figure("Delivery_Item_Amount"),
                                    .fcAmount = figure("Delivery_FC_Item_Amount"),
                                    .discount = figure("Sales_Ord_Overall_Disc"),
                                    .fcDiscount = figure("Sales_Ord_Overall_FC_Disc")}});
    }
    db.queryForUpdate("SELECT SL_No FROM Sales_Order_Detail WHERE Sales_Ord_No = ?", {SourceNo});
    const DeliveryFigures reworked =
        WorkOut(AMBSystem::TakesOfDocument(db, AMBSystem::SalesOrderLines(), SourceNo, AMBSystem::Holding::Processed, {}),
                lines, AMBAccounts::CompanyAmountDigits(db, CompanyPrefix));
    const double storedFigures[] = {DeliverySubtotal, DeliveryFCSubtotal, DeliveryDiscAmount, DeliveryFCDiscAmount,
                                    DeliveryTotalAmount, DeliveryFCTotalAmount};
    takeFigures(reworked);
    // What the running total left as it was is not written again.
    for (size_t i = 0; i < figures_.rows.size(); ++i) {
        const AMBAccounts::LineFigure& home = figures_.home.lines[i];
        const AMBAccounts::LineFigure& shown = figures_.shown.lines[i];
        const LinePart& was = lines[i].stored;
        if (home.amount == was.amount && shown.amount == was.fcAmount && home.discountShare == was.discount &&
            shown.discountShare == was.fcDiscount)
            continue;
        db.execute("UPDATE Delivery_Detail SET Delivery_Item_Amount = ?, Delivery_FC_Item_Amount = ?,"
                   " Sales_Ord_Overall_Disc = ?, Sales_Ord_Overall_FC_Disc = ? WHERE Delivery_No = ? AND SL_No = ?",
                   {home.amount, shown.amount, home.discountShare, shown.discountShare, DeliveryNo,
                    int64_t{figures_.rows[i]}});
    }
    const double workedFigures[] = {DeliverySubtotal, DeliveryFCSubtotal, DeliveryDiscAmount, DeliveryFCDiscAmount,
                                    DeliveryTotalAmount, DeliveryFCTotalAmount};
    if (std::equal(std::begin(workedFigures), std::end(workedFigures), std::begin(storedFigures))) return;
    db.execute("UPDATE Delivery_Master SET Delivery_SubTotal = ?, Delivery_FC_SubTotal = ?, Delivery_Disc_Amount = ?,"
               " Delivery_FC_Disc_Amount = ?, Delivery_Total_Amount = ?, Delivery_FC_Total_Amount = ?"
               " WHERE Delivery_No = ?",
               {DeliverySubtotal, DeliveryFCSubtotal, DeliveryDiscAmount, DeliveryFCDiscAmount, DeliveryTotalAmount,
                DeliveryFCTotalAmount, DeliveryNo});
    if (Text::UCase(PaymentType) == "CASH" && !PaidFlag)
        db.execute("UPDATE Delivery_Master SET Balance_Amount = ?, Balance_FCAmount = ? WHERE Delivery_No = ?",
                   {DeliveryTotalAmount, DeliveryFCTotalAmount, DeliveryNo});
}

}  // namespace AMBSales
