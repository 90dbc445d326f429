#pragma once
// One run of a report as a caller sets it up. A fresh job carries no settings from an earlier one.

#include <map>
#include <string>
#include <string_view>

#include "Platform/Text/DateTime.h"

namespace Reporting {

enum class Destination { Preview = 0, Printer = 1 };

struct ReportJob {
    // The engine opens a connection of its own with this, so it reads committed rows only.
    std::string connectionString;
    // Full path of the template, as GetReportFile gives it.
    std::string reportFile;
    std::string windowTitle;
    // Preview only: the file name Save as PDF offers (no folder, no extension); empty: the title.
    std::string pdfName;
    // Slot -> "Name=value". Slots apply in ascending order, so a later slot wins; an empty text
    // passes nothing; a formula not sent keeps the template's default.
    std::map<int, std::string> formulas;
    // Slot -> "GHn;F;X;X;X;X;X;X".
    std::map<int, std::string> sectionFormats;
    // Slot -> "yyyy-MM-dd HH:mm:ss.fff", read by the template as Parameter(slot).
    std::map<int, std::string> procedureParameters;
    Destination destination = Destination::Preview;
    bool maximised = false;
    // Printer destination only: the printer's name (empty: the default printer) and copies.
    std::string printerName;
    int copies = 1;

    // Typed formula entries: they write the texts above, with quotes inside texts doubled.
    void setText(int slot, std::string_view name, std::string_view value);
    void setNumber(int slot, std::string_view name, double value);
    void setBoolean(int slot, std::string_view name, bool value);
    void setDate(int slot, std::string_view name, const Text::DateTime& date);
};

}  // namespace Reporting
