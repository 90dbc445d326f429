#pragma once
// Forms of the report centre and the forms that choose and print reports; the main window opens them through the form registry.

namespace Toolkit {
class FormRegistry;
}

namespace Reports {

// Adds the library's forms; calling it again changes nothing.
void RegisterForms(Toolkit::FormRegistry& forms);

}  // namespace Reports
