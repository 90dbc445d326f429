#pragma once
// What the purchase benchmarks' documents share on the layer's side.

#include <memory>
#include <string>

#include "Database/Schema.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace PurchaseBench {

// The time stamp every row of the purchase benchmarks carries.
inline const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 3, 14, 9, 30, 0);

// A new database at the connection string with the vendor the benchmarks buy from; the connection
// to it, for the benchmark's own rows.
inline std::unique_ptr<Db::Connection> databaseWithVendor(const std::string& connectionString) {
    Schema::createDatabase(connectionString);
    auto db = Db::Connection::open(connectionString);
    db->execute("INSERT INTO Vendor_Master (Vendor_Code) VALUES ('DCV0001')");
    return db;
}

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
