#pragma once
// What the receipt form's files share: the pages of its two grid tabs and its error module.

namespace Accounts::ReceiptPages {

enum SalesPage { SalesInvoices, CreditMemos, CustomerDebitMemos };
enum PurchasePage { DebitMemos, VendorCreditMemos };
inline constexpr const char* kReceiptModule = "AMB.Receipt";

}  // namespace Accounts::ReceiptPages
