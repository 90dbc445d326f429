#pragma once
// The captions of the main window's two tax items under Options, "&General" (the tax authorities
// and the tax codes), which follow the branch's sales preferences. The main window connects
// itself while it exists; without it the captions go nowhere.

#include <functional>
#include <string>

namespace Toolkit {

using TaxMenuWriter = std::function<void(const std::string& authorities, const std::string& codes)>;

// Replaces the writer; an empty one disconnects.
void SetTaxMenuWriter(TaxMenuWriter writer);
// The captions as given, blanks and "&" included.
void SetTaxMenuCaptions(const std::string& authorities, const std::string& codes);

}  // namespace Toolkit
