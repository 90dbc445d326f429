#pragma once
// What the payment form's files share: the pages of its two grid tabs and its error module.

namespace Accounts::PaymentPages {

enum VendorPage { PurchaseInvoicePage, VendorDebitMemoPage, VendorCreditMemoPage };
enum CustomerPage { CustomerCreditMemoPage, CustomerDebitMemoPage };
inline constexpr const char* kPaymentModule = "AMB.Payment";

}  // namespace Accounts::PaymentPages
