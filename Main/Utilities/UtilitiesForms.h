#pragma once
// Forms of the utilities: preferences, year end, update options; the main window opens them through the form registry.

namespace Toolkit {
class FormRegistry;
}

namespace Utilities {

// Adds the library's forms; calling it again changes nothing.
void RegisterForms(Toolkit::FormRegistry& forms);

}  // namespace Utilities
