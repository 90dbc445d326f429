#pragma once
// What the purchase benchmarks' documents share on the layer's side.

#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace PurchaseBench {

// The first company's head office buying from its vendor in dollars, on the connection given.
template <class Document>
void buyFromVendor(Document& document, Db::Connection& db, const char* documentPrefix) {
    document.AdoConnectionObject = &db;
    document.CompanyPrefix = "DC";
    document.BranchPrefix = "HO";
    document.DocumentPrefix = documentPrefix;
    document.VendorCode = "DCV0001";
    document.VendorName = "Harbour Supplies";
    document.CurrencyCode = "USD";
}

// The processing side of a document the layer processes on line, stock moving under its series.
template <class Document>
void processOnLine(Document& document, Db::Connection& db, const std::string& connectionString, const char* taxType,
                   const Text::DateTime& stamp) {
    document.AdoConnectionObject = &db;
    document.ConnectionString = connectionString;
    document.OnlineFlag = true;
    document.TaxType = taxType;
    document.StockMovementPrefix = "STM";
    document.LastUpdate = stamp;
}

}  // namespace PurchaseBench
