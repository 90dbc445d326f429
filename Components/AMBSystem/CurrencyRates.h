#pragma once
// Daily exchange rates (Currency_Detail): a day without a rate for a currency takes the rate the
// currency had the day before.

#include <string_view>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {

// Walks the days from firstDay to lastDay (times of day ignored) in order and gives every
// currency except keptCurrency that has a rate on the previous day but none on the day a copy of
// that rate, so rates carry through gaps and a rate already set on a day is kept and carried on.
// Runs on the caller's connection and inside the caller's transaction.
void RollCurrencyRatesForward(Db::Connection& db, Text::DateTime firstDay, Text::DateTime lastDay,
                              std::string_view keptCurrency);

}  // namespace AMBSystem
