#pragma once
// What a follower's quantity carries of its source line: a delivery of an order line, an invoice of
// a delivery line. Each part is the record of takes' share of the line's stored amount and discount,
// by running total, so that the parts of a line add up to it and the completing part takes the rest.

#include "Components/AMBSystem/SourceTakes.h"
#include "Platform/Database/Connection.h"

namespace AMBSales {

struct LinePart {
    double amount = 0;  // of the line amount, before the document's discount
    double fcAmount = 0;
    double discount = 0;  // of the document's discount the line carries
    double fcDiscount = 0;
};

// `quantity` more of an order line delivered, after what `take` says was taken of it.
LinePart OrderLinePart(const AMBSystem::Take& take, double quantity, int digits);

// `quantity` of a delivery line billed after what was invoiced and returned of it, from its row of
// DeliveriesForInvoicingBasic. The amounts are the invoice's: the foreign figures of a foreign
// delivery; the discount is the order's share or, on a direct delivery, its own.
LinePart DeliveryLinePart(const Db::Recordset& line, double quantity, int digits);

}  // namespace AMBSales
