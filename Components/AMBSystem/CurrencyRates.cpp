/*
 * Fills missing exchange rates with one insert-select per day, and does nothing when the last day
 * is before the first.
 */
#include "Components/AMBSystem/CurrencyRates.h"

namespace AMBSystem {
namespace {

constexpr const char* copyPreviousDay =
    "INSERT INTO Currency_Detail (Currency_Code, Rate_Date, Exchange_Rate, Last_Update) "
    "SELECT p.Currency_Code, ?, p.Exchange_Rate, ? FROM Currency_Detail p "
    "WHERE p.Rate_Date = ? AND p.Currency_Code <> ? AND NOT EXISTS "
    "(SELECT 1 FROM Currency_Detail d WHERE d.Currency_Code = p.Currency_Code AND d.Rate_Date = ?)";

}  // namespace

void RollCurrencyRatesForward(Db::Connection& db, Text::DateTime firstDay, Text::DateTime lastDay,
                              std::string_view keptCurrency) {
    const Text::DateTime last = lastDay.datePart();
    // The days must ascend, since each copies rows the previous pass may have added: a rate on the
    // 1st reaches the 3rd through the 2nd.
    for (Text::DateTime day = firstDay.datePart(); day <= last; day = day.addDays(1))
        db.execute(copyPreviousDay, {day, day, day.addDays(-1), keptCurrency, day});
}

}  // namespace AMBSystem
