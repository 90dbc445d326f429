/*
 * Keeps one replaceable source for the whole process and asks it afresh at each call, falling back
 * to default settings when it gives nothing.
 */
#include "Platform/Printing/DefaultPrinter.h"

#include <utility>

namespace Printing {
namespace {

DefaultPrinterSource& source() {
    static DefaultPrinterSource current;
    return current;
}

}  // namespace

void SetDefaultPrinterSource(DefaultPrinterSource newSource) { source() = std::move(newSource); }

PrinterSettings DefaultPrinter() {
    if (!source()) return {};
    std::optional<PrinterSettings> printer = source()();
    if (!printer) return {};
    // A count such as 0 or -1 from the source becomes 1.
    if (printer->copies < 1) printer->copies = 1;
    return *printer;
}

}  // namespace Printing
