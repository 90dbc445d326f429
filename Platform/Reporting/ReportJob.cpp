/*
 * Writes typed values as the "Name=value" texts of formula entries, each setter replacing what its
 * slot held.
 */
#include "Platform/Reporting/ReportJob.h"

#include "Platform/Text/Convert.h"

namespace Reporting {

namespace {
std::string entry(std::string_view name, const std::string& value) { return std::string(name) + "=" + value; }
}  // namespace

// Doubling a quote keeps it from ending the text early: Name with O'Brien becomes Name='O''Brien'.
void ReportJob::setText(int slot, std::string_view name, std::string_view value) {
    std::string quoted = "'";
    for (char c : value) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    formulas[slot] = entry(name, quoted + "'");
}

void ReportJob::setNumber(int slot, std::string_view name, double value) { formulas[slot] = entry(name, Text::CStr(value)); }

void ReportJob::setBoolean(int slot, std::string_view name, bool value) { formulas[slot] = entry(name, Text::BoolText(value)); }

// The parts are written as plain numbers without padding: 5 March 2024 gives Date(2024,3,5).
void ReportJob::setDate(int slot, std::string_view name, const Text::DateTime& date) {
    formulas[slot] = entry(name, "Date(" + std::to_string(date.year()) + "," + std::to_string(date.month()) + "," +
                                     std::to_string(date.day()) + ")");
}

}  // namespace Reporting
