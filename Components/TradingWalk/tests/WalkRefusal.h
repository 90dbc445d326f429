#pragma once
// An attempt the books must refuse, tried: it is refused and leaves the books as they were.

#include <string>

#include "Components/TradingWalk/tests/WalkBooks.h"

namespace TradingWalk {

// What a refused attempt must leave as it was: the ledger's lines and the settlements' rows.
inline std::string footprint(Db::Connection& db) {
    std::string figures;
    for (const char* sql : {"SELECT COUNT(*) FROM General_Ledger", "SELECT COUNT(*) FROM AR_Adjustment_Detail",
                            "SELECT COUNT(*) FROM AP_Adjustment_Detail", "SELECT COUNT(*) FROM Stock_Movement"})
        figures += " " + db.scalar(sql).toString();
    return figures;
}

// "" when the attempt was refused and moved nothing; else what it did.
template <typename Attempt>
std::string mustBeRefused(Books& books, const std::string& what, Attempt attempt) {
    const std::string before = footprint(books.db);
    const std::string refused = attempt();
    if (refused.empty()) return "not refused: " + what;
    if (footprint(books.db) != before) return "refused but changed the books: " + what + " (" + refused + ")";
    return "";
}

}  // namespace TradingWalk
