#pragma once
// The bank's forms: bank accounts and their opening balances, cheque deposit and the cheque
// register; the main window opens them through the form registry.

namespace Toolkit {
class FormRegistry;
}

namespace Bank {

// Adds the library's forms; calling it again changes nothing.
void RegisterForms(Toolkit::FormRegistry& forms);

}  // namespace Bank
