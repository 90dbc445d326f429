#pragma once
// The books compared with the walk's model: each card and open lot, each party's card and aged
// list, each open document. "" when all agree, else every figure that differs, both to the cent.

#include <set>
#include <string>

#include "Components/TradingWalk/tests/WalkModel.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace TradingWalk {

std::string DisagreementsWithModel(Db::Connection& db, const Model& model, const Text::DateTime& day);

// The days the walk traded on, and the aged lists as on each of them against the parties'
// sub-ledger lines of that day: "" when all agree. The ledger is the measure rather than the
// model's balance at the day's end, since a card's party line is dated by its slip however late
// the register clears it.
class TradedDays {
public:
    void record(const Text::DateTime& day);
    // A year end takes the lines of the days it closed away: no day up to its own counts again.
    void closeUpTo(const Text::DateTime& yearEnd);
    std::string disagreements(Db::Connection& db) const;

private:
    std::set<Text::DateTime> days_;
    Text::DateTime closed_{};
};

// Every ledger line and settlement dated on a business day of the walk: "" when none lies after
// `lastDay` (its last step's day, or the first day of the year its year end opened), else the
// documents that do (a posting dated by the machine's clock).
std::string PostingsAfter(Db::Connection& db, const Text::DateTime& lastDay);

}  // namespace TradingWalk
