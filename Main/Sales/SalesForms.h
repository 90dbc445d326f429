#pragma once
// Forms of the sales documents: quotations, orders, deliveries, invoices, returns, receipts; the main window opens them through the form registry.

namespace Toolkit {
class FormRegistry;
}

namespace Sales {

// Adds the library's forms; calling it again changes nothing.
void RegisterForms(Toolkit::FormRegistry& forms);

}  // namespace Sales
