#include "Components/AMBSales/LineParts.h"

#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/QuantityShare.h"
#include "Components/AMBSystem/SourceTakes.h"

namespace AMBSales {

namespace {

constexpr const char* kOrderLineFigures =
    "SELECT SL_No, Sales_Ord_Ordered_Qty, Sales_Ord_Item_Amount, Sales_Ord_FC_Item_Amount, Sales_Ord_Overall_Disc, "
    "Sales_Ord_Overall_FC_Disc FROM Sales_Order_Detail WHERE Sales_Ord_No = ?";

OrderLineFigures orderLineFigures(const Db::Recordset& line) {
    const auto figure = [&](const char* column) { return AMBSystem::ZeroWhenNull(line, column); };
    return {.quantity = figure("Sales_Ord_Ordered_Qty"),
            .whole = {.amount = figure("Sales_Ord_Item_Amount"),
                      .fcAmount = figure("Sales_Ord_FC_Item_Amount"),
                      .discount = figure("Sales_Ord_Overall_Disc"),
                      .fcDiscount = figure("Sales_Ord_Overall_FC_Disc")}};
}

}  // namespace

LinePart OrderLineFigures::part(double before, double delivered, int digits) const {
    const AMBSystem::SourceLine source{.quantity = quantity, .taken = before};
    return {.amount = source.share(whole.amount, delivered, digits),
            .fcAmount = source.share(whole.fcAmount, delivered, digits),
            .discount = source.share(whole.discount, delivered, digits),
            .fcDiscount = source.share(whole.fcDiscount, delivered, digits)};
}

std::map<int64_t, OrderLineFigures> OrderLinesOf(Db::Connection& db, const std::string& orderNo) {
    std::map<int64_t, OrderLineFigures> lines;
    for (Db::Recordset line = db.query(kOrderLineFigures, {orderNo}); !line.eof(); line.moveNext())
        lines[line["SL_No"].toInt64()] = orderLineFigures(line);
    return lines;
}

std::optional<LinePart> OrderLinePart(Db::Connection& db, const std::string& orderNo, double orderLine, double before,
                                      double quantity, int digits) {
    const Db::Recordset line =
        db.query(std::string(kOrderLineFigures) + " AND SL_No = ?", {orderNo, static_cast<int64_t>(orderLine)});
    if (line.empty()) return std::nullopt;
    return orderLineFigures(line).part(before, quantity, digits);
}

namespace {

// A delivery line's part of `quantity` after what `source` says was taken of it, from its columns
// as DeliveriesForInvoicingBasic names them.
LinePart deliveryPart(const Db::Recordset& line, const AMBSystem::SourceLine& source, double quantity, int digits) {
    const auto figure = [&](const char* column) { return AMBSystem::ZeroWhenNull(line, column); };
    const bool foreign = !line["Foreign_Currency_Flag"].isNull() && line["Foreign_Currency_Flag"].toBool();
    const double amount =
        source.share(figure(foreign ? "Delivery_FC_Item_Amount" : "Delivery_Item_Amount"), quantity, digits);
    // A direct delivery has no order: its own discount on the line stands in for the order's share.
    const double own = figure("Delivery_OverAll_Disc_Amount");
    const auto discount = [&](const char* orderShare) {
        const double share = figure(orderShare);
        return source.share(share != 0 ? share : own, quantity, digits);
    };
    return {.amount = amount,
            .fcAmount = amount,
            .discount = discount("Sales_Ord_Overall_Disc"),
            .fcDiscount = discount("Sales_Ord_Overall_FC_Disc")};
}

}  // namespace

LinePart DeliveryLinePart(const Db::Recordset& line, double quantity, int digits) {
    const auto figure = [&](const char* column) { return AMBSystem::ZeroWhenNull(line, column); };
    // The view's lines of both kinds carry a delivery line's counters.
    return deliveryPart(line,
                        {.quantity = figure("Delivery_Qty"), .taken = AMBSystem::CountedIn(line, AMBSystem::DeliveryLines())},
                        quantity, digits);
}

std::optional<LinePart> DeliveryLinePart(Db::Connection& db, const std::string& deliveryNo, double deliveryLine,
                                         double quantity, int digits) {
    const Db::Recordset line = db.query("SELECT * FROM DeliveriesForInvoicingBasic WHERE Delivery_No = ? AND SL_No = ?",
                                        {deliveryNo, static_cast<int64_t>(deliveryLine)});
    if (line.empty()) return std::nullopt;
    return DeliveryLinePart(line, quantity, digits);
}

}  // namespace AMBSales
