#pragma once
// A purchase order's lines as its receipts take them in parts: each receipt carries its quantity's
// share of the line's amount (AMBSystem::QuantityShare), so that the receipts of a line, and the
// bills of those receipts, add up to it.

#include <cstdint>
#include <map>
#include <string>

#include "Components/AMBSystem/QuantityShare.h"
#include "Platform/Database/Connection.h"

namespace AMBPurchase {

struct ReceivedOrderLine {
    double amount = 0;        // after its discount, document currency
    double unitDiscount = 0;  // document currency
    AMBSystem::SourceLine line;  // ordered, and what the order's other receipts took of it
};

// The stored lines of the order `orderNo` (local or import by `orderPrefix`) by line number, the
// receipts of them not cancelled other than the note `grnNo` counted as taken.
std::map<int64_t, ReceivedOrderLine> ReceivedOrderLinesOf(Db::Connection& db, const std::string& orderPrefix,
                                                          const std::string& orderNo, const std::string& grnNo);

}  // namespace AMBPurchase
