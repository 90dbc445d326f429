#pragma once
// A purchase order line as its receipts take it in parts: each receipt carries its quantity's
// share of the line's amount (AMBSystem::QuantityShare), so that the receipts of a line, and the
// bills of those receipts, add up to it.

#include <cstdint>
#include <optional>
#include <string>

#include "Components/AMBSystem/QuantityShare.h"
#include "Platform/Database/Connection.h"

namespace AMBPurchase {

struct ReceivedOrderLine {
    double amount = 0;        // after its discount, document currency
    double unitDiscount = 0;  // document currency
    AMBSystem::SourceLine line;  // ordered, and what the order's other receipts took of it
};

// The line `orderLine` of the order `orderNo` (local or import by `orderPrefix`), the receipts of it
// not cancelled other than the note `grnNo` counted as taken; nothing when the line is not stored.
std::optional<ReceivedOrderLine> ReceivedOrderLineOf(Db::Connection& db, const std::string& orderPrefix,
                                                     const std::string& orderNo, int64_t orderLine,
                                                     const std::string& grnNo);

}  // namespace AMBPurchase
