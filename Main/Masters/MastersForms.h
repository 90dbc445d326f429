#pragma once
// Forms of the master files: customers, vendors, items and the code/name lists; the main window opens them through the form registry.

namespace Toolkit {
class FormRegistry;
}

namespace Masters {

// Adds the library's forms; calling it again changes nothing.
void RegisterForms(Toolkit::FormRegistry& forms);

}  // namespace Masters
