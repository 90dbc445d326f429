/*
 * Builds the date texts for report templates by formatting the date and joining fixed text around
 * it; both period captions go through DateCaption, so a change there alters them too.
 */
#include "Main/Reports/ReportDates.h"

#include "Platform/Text/DateText.h"

namespace Reports {

std::string DateCaption(const Text::DateTime& date) { return Text::Format(date, "dd/mm/yyyy"); }

std::string DateFormula(const Text::DateTime& date) { return "Date(" + Text::Format(date, "yyyy,m,d") + ")"; }

std::string LowerDateFormula(const Text::DateTime& date) { return "date(" + Text::Format(date, "yyyy,m,d") + ")"; }

// The time is fixed text, so any time of day held in the date is dropped: 14:30 still gives
// midnight.
std::string PeriodStartParameter(const Text::DateTime& date) { return Text::Format(date, "yyyy-mm-dd") + " 00:00:00.000"; }

std::string PeriodEndParameter(const Text::DateTime& date) { return Text::Format(date, "yyyy-mm-dd") + " 23:59:59.000"; }

std::string PeriodCaption(const Text::DateTime& from, const Text::DateTime& to) {
    return "From " + DateCaption(from) + " to " + DateCaption(to);
}

std::string SpacedPeriodCaption(const Text::DateTime& from, const Text::DateTime& to) {
    return "From  " + DateCaption(from) + "  To  " + DateCaption(to);
}

}  // namespace Reports
