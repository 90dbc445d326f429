#pragma once
// The bank's forms: bank accounts and their opening balances, cheque deposit, the cheque register,
// bank transactions and the bank reconciliation; the main window opens them through the form
// registry.

namespace Toolkit {
class FormRegistry;
}

namespace Bank {

// Adds the library's forms; calling it again changes nothing.
void RegisterForms(Toolkit::FormRegistry& forms);

}  // namespace Bank
