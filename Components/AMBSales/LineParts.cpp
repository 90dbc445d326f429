/*
 * Turns the share that AMBSystem::Take works out for a quantity into a LinePart, from a given take
 * for an order line and from the view's own row for a delivery line.
 */
#include "Components/AMBSales/LineParts.h"

namespace AMBSales {

LinePart OrderLinePart(const AMBSystem::Take& take, double quantity, int digits) {
    const AMBSystem::PartMoney part = take.part(quantity, digits);
    return {.amount = part[AMBSystem::kAmount],
            .fcAmount = part[AMBSystem::kFCAmount],
            .discount = part[AMBSystem::kDiscount],
            .fcDiscount = part[AMBSystem::kFCDiscount]};
}

LinePart DeliveryLinePart(const Db::Recordset& line, double quantity, int digits) {
    // The view's lines of both kinds carry a delivery line's counters and figures under its names.
    const AMBSystem::PartMoney part = AMBSystem::TakeIn(line, AMBSystem::DeliveryLines()).part(quantity, digits);
    // A Null flag counts as home currency. The one amount picked by it fills both amount fields,
    // while the discounts keep their separate home and foreign figures.
    const bool foreign = !line["Foreign_Currency_Flag"].isNull() && line["Foreign_Currency_Flag"].toBool();
    const double amount = part[foreign ? AMBSystem::kFCAmount : AMBSystem::kAmount];
    return {.amount = amount,
            .fcAmount = amount,
            .discount = part[AMBSystem::kDiscount],
            .fcDiscount = part[AMBSystem::kFCDiscount]};
}

}  // namespace AMBSales
