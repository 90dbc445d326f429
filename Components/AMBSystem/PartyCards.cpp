/*
 * Locks party rows by reading them for update in one fixed order, so that two transactions naming
 * the same parties in different orders queue up instead of deadlocking.
 */
#include "Components/AMBSystem/PartyCards.h"

#include <algorithm>

namespace AMBSystem {

void HoldPartyCards(Db::Connection& db, std::vector<PartyCards> cards) {
    // SQLite's one write lock, taken as the transaction began, already holds every card.
    if (db.dialect() == Db::Dialect::SQLite) return;
    std::sort(cards.begin(), cards.end(), [](const PartyCards& a, const PartyCards& b) { return a.table < b.table; });
    for (PartyCards& card : cards) {
        std::vector<std::string>& codes = card.codes;
        std::sort(codes.begin(), codes.end());
        // Codes B, A, B become A, B; unique drops only equal neighbours, hence the sort before it.
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        // An empty IN () is a syntax error on PostgreSQL.
        if (codes.empty()) continue;
        std::string marks;
        for (size_t code = 0; code < codes.size(); ++code) marks += code ? ", ?" : "?";
        db.queryForUpdate("SELECT " + card.codeColumn + " FROM " + card.table + " WHERE " + card.codeColumn + " IN (" +
                              marks + ") ORDER BY " + card.codeColumn,
                          Db::Params(codes.begin(), codes.end()));
    }
}

}  // namespace AMBSystem
