#pragma once
// A purchase order's lines as its receipts take them in parts: each receipt carries its quantity's
// running share of the line's money (AMBSystem::Take), so that the receipts of a line, and the
// bills of those receipts, add up to it.

#include <cstdint>
#include <map>
#include <string>

#include "Components/AMBSystem/SourceTakes.h"
#include "Platform/Database/Connection.h"

namespace AMBPurchase {

struct ReceivedOrderLine {
    double unitDiscount = 0;  // document currency
    AMBSystem::Take take;     // ordered, what the order's other receipts took of it, and its money
    // After its discount, document currency.
    double amount() const { return take.money.at(AMBSystem::kFCAmount); }
};

// What counts as taken of an order line: what every other receipt not cancelled takes (what a note
// is offered and saved at), or what the line has received, the processed receipts' (what a note is
// processed at, under the order's lock and before its own quantity is added, so that the one
// processed first takes its share and the last one the rest).
enum class TakenBy { EveryReceipt, Received };

// The stored lines of the order `orderNo` (local or import by `orderPrefix`) by line number, the
// receipts of them other than the note `grnNo` counted as taken.
std::map<int64_t, ReceivedOrderLine> ReceivedOrderLinesOf(Db::Connection& db, const std::string& orderPrefix,
                                                          const std::string& orderNo, const std::string& grnNo,
                                                          TakenBy takenBy = TakenBy::EveryReceipt);

}  // namespace AMBPurchase
