#pragma once
// Forms of the general ledger's forms: accounts, vouchers, journals; the main window opens them through the form registry.

namespace Toolkit {
class FormRegistry;
}

namespace Accounts {

// Adds the library's forms; calling it again changes nothing.
void RegisterForms(Toolkit::FormRegistry& forms);

}  // namespace Accounts
