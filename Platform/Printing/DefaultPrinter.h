#pragma once
// The current default printer of the user, as the print settings offer it to a document that has
// none of its own. The libraries never link Qt: the program installs the source that asks the
// operating system, and tests install a fixed one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Printing {

struct PrinterSettings {
    std::string deviceName;
    int32_t copies = 1;
};

// Gives the default printer, or nothing when the machine has none.
using DefaultPrinterSource = std::function<std::optional<PrinterSettings>()>;

// Replaces the source for the whole program; an empty one means "no printer".
void SetDefaultPrinterSource(DefaultPrinterSource source);

// The default printer; without one (or without a source) an empty name and 1 copy, so preview
// and PDF still work and only sending to a printer fails.
PrinterSettings DefaultPrinter();

}  // namespace Printing
