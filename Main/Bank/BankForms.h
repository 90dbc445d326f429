#pragma once
// Forms of the bank's forms: deposits, cheques, reconciliation; the main window opens them through the form registry.

namespace Toolkit {
class FormRegistry;
}

namespace Bank {

// Adds the library's forms; calling it again changes nothing.
void RegisterForms(Toolkit::FormRegistry& forms);

}  // namespace Bank
