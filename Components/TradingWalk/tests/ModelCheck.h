#pragma once
// The books compared with the walk's model: each card and open lot, each party's card and aged
// list, each open document. "" when all agree, else every figure that differs, both to the cent.

#include <string>

#include "Components/TradingWalk/tests/WalkModel.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace TradingWalk {

std::string DisagreementsWithModel(Db::Connection& db, const Model& model, const Text::DateTime& day);

}  // namespace TradingWalk
