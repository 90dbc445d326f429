#pragma once
// What a follower's quantity carries of its source line: a delivery of an order line, an invoice of
// a delivery line. Each part is its quantity's share of the line's stored amount and discount, by
// running total, so that the parts of a line add up to it and the completing part takes the rest.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Platform/Database/Connection.h"

namespace AMBSales {

struct LinePart {
    double amount = 0;  // of the line amount, before the document's discount
    double fcAmount = 0;
    double discount = 0;  // of the document's discount the line carries
    double fcDiscount = 0;
};

// An order line's quantity and the figures its deliveries take their parts of.
struct OrderLineFigures {
    double quantity = 0;
    LinePart whole = {};
    // `quantity` more delivered after `before` was.
    LinePart part(double before, double delivered, int digits) const;
};
// The lines of the order `orderNo`, by SL_No.
std::map<int64_t, OrderLineFigures> OrderLinesOf(Db::Connection& db, const std::string& orderNo);

// `quantity` more of an order line delivered after `before` was; nothing for a line not stored.
std::optional<LinePart> OrderLinePart(Db::Connection& db, const std::string& orderNo, double orderLine, double before,
                                      double quantity, int digits);

// `quantity` of a delivery line billed after what was invoiced and returned of it, from its row of
// DeliveriesForInvoicingBasic. The amounts are the invoice's: the foreign figures of a foreign
// delivery; the discount is the order's share or, on a direct delivery, its own.
LinePart DeliveryLinePart(const Db::Recordset& line, double quantity, int digits);
// The same, the line found by its delivery's number and line number; nothing when it has nothing
// left to bill.
std::optional<LinePart> DeliveryLinePart(Db::Connection& db, const std::string& deliveryNo, double deliveryLine,
                                         double quantity, int digits);

}  // namespace AMBSales
