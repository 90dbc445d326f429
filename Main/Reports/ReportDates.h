#pragma once
// The date texts every report procedure hands its template: the caption "dd/MM/yyyy", the formula
// value Date(y,m,d) with the numbers unpadded, and the stored-procedure parameters that open a
// period at midnight and close it at the last second of its day.

#include <string>

#include "Platform/Text/DateTime.h"

namespace Reports {

std::string DateCaption(const Text::DateTime& date);            // "05/04/2024"
std::string DateFormula(const Text::DateTime& date);            // "Date(2024,4,5)"
std::string LowerDateFormula(const Text::DateTime& date);       // "date(2024,4,5)", as some reports write it
std::string PeriodStartParameter(const Text::DateTime& date);   // "2024-04-05 00:00:00.000"
std::string PeriodEndParameter(const Text::DateTime& date);     // "2024-04-05 23:59:59.000"

// The period lines of the report captions.
std::string PeriodCaption(const Text::DateTime& from, const Text::DateTime& to);        // "From 01/04/2024 to 31/03/2025"
std::string SpacedPeriodCaption(const Text::DateTime& from, const Text::DateTime& to);  // "From  01/04/2024  To  31/03/2025"

}  // namespace Reports
