#pragma once
// Forms of the purchase documents: orders, receipts of goods, invoices, returns, payments; the main window opens them through the form registry.

namespace Toolkit {
class FormRegistry;
}

namespace Purchase {

// Adds the library's forms; calling it again changes nothing.
void RegisterForms(Toolkit::FormRegistry& forms);

}  // namespace Purchase
