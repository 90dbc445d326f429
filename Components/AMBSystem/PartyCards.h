#pragma once
// The cards of the parties a verb posts to, and their one lock: every verb holds them before the
// documents it takes or settles, its counter and the ledger, so that two verbs of one party wait
// for each other instead of deadlocking.

#include <string>
#include <vector>

#include "Platform/Database/Connection.h"

namespace AMBSystem {

// Cards of one party table (Customer_Master keyed by Customer_Code), by their codes; one entry per table.
struct PartyCards {
    std::string table;
    std::string codeColumn;
    std::vector<std::string> codes;
};

// Locks the cards for the rest of the transaction: table by table in name order, each table's
// cards in code order, a code given twice once.
void HoldPartyCards(Db::Connection& db, std::vector<PartyCards> cards);

}  // namespace AMBSystem
