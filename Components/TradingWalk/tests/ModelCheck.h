#pragma once
// The books compared with the walk's model: each card and open lot, each party's card and aged
// list, each open document. "" when all agree, else every figure that differs, both to the cent.

#include <map>
#include <string>
#include <utility>

#include "Components/TradingWalk/tests/WalkModel.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace TradingWalk {

std::string DisagreementsWithModel(Db::Connection& db, const Model& model, const Text::DateTime& day);

// The parties' balances the model held at the end of each day the walk traded, against the aged
// lists as on each of those days: "" when all agree.
class TradedDays {
public:
    void record(const Text::DateTime& day, const Model& model);
    void forget() { balances_.clear(); }  // a year end takes the closed days' lines away
    std::string disagreements(Db::Connection& db) const;

private:
    std::map<Text::DateTime, std::pair<double, double>> balances_;  // customer, vendor
};

// Every ledger line and settlement dated on a business day of the walk: "" when none lies after
// `lastDay` (its last step's day, or the first day of the year its year end opened), else the
// documents that do (a posting dated by the machine's clock).
std::string PostingsAfter(Db::Connection& db, const Text::DateTime& lastDay);

}  // namespace TradingWalk
