#pragma once
// What the receipt benchmarks share of the receipt they save: cash in dollars from a customer to
// the first company's head office, settling the invoices ticked in one grid of the form.

#include <string>

#include "Components/AMBAccountsExt/Receipt.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/DateTime.h"

namespace MoneyBench {

inline void CashReceipt(AMBAccountsExt::Receipt& receipt, Db::Connection& db, const std::string& customer,
                        double amount, const Text::DateTime& day, const Text::DateTime& stamp,
                        GridModel::Grid& invoices) {
    receipt.AdoConnectionObject = &db;
    receipt.CompanyPrefix = "DC";
    receipt.BranchPrefix = "HO";
    receipt.DocumentPrefix = "REC";
    receipt.CurrencyCode = "USD";
    receipt.ReceiptDate = day;
    receipt.ReceiptAmount = receipt.ReceiptFCAmount = amount;
    receipt.ReceiptTo = "Customer";
    receipt.ReceiptToCode = customer;
    receipt.ReceiptToName = "Customer";
    receipt.ReceiptType = "CASH";
    receipt.LastUpdate = stamp;
    receipt.Allocation =
        AMBAccountsExt::TypedAllocation{.grids = {{&invoices, "Invoice", "Customer"}}, .homeCurrency = "USD"};
}

}  // namespace MoneyBench
