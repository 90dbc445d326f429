#pragma once
// Dates written and read as text, day before month, with English month and day names, whatever the
// locale: "dd/mm/yyyy" gives 05/04/2024, "dd/MMM/yyyy" gives 05/Apr/2024.

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Text/DateTime.h"

namespace Text {

// Pattern letters, in any letter case: d, dd (day), ddd, dddd (day name), m, mm (month, or minutes right
// after an hour), mmm, mmmm (month name), yy, yyyy (year), h, hh (hour), n, nn (minutes), s, ss
// (seconds), AM/PM or am/pm (12-hour clock). "\x" and "quoted" texts stand as they are, as do others.
std::string Format(const DateTime& value, std::string_view pattern);

// A date, a date and time, or a time alone (on the zero date), as users and the stored data write them:
// day/month/year with "/", "-", "." or blanks between (the month as a number or an English name, the
// year with 4 digits, or 2 digits meaning 1930 to 2029), or year-month-day when the year comes first
// with 4 digits; then optionally a time h:mm[:ss[.fraction]] with AM or PM, after a blank or a "T".
// Blanks around are allowed; a day that the month does not have is no date.
std::optional<DateTime> ParseDate(std::string_view text);
bool IsDate(std::string_view text);
// ParseDate or ConversionError("Type mismatch").
DateTime CDate(std::string_view text);

// Days of a month given as a number or numeric text ("02"), by the Gregorian calendar (2100 has
// no 29 February); 0 when the text is no month from 1 to 12.
int DaysInMonth(std::string_view month, int year);

}  // namespace Text
