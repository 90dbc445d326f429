#pragma once
// What the purchase benchmarks' documents share on the layer's side.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Components/AMBPurchase/bench/RawReceipt.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/DocumentBench.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace PurchaseBench {

// A run's documents typed under the head office's set-up as the books hold it when the run starts.
inline std::shared_ptr<void> typedUnderBooks(Db::Connection& db) {
    return std::make_shared<AMBSystem::WorkingUnderBooks>(db, "DC", "HO");
}

// Lines of every purchase document benchmarked, and the first company's inventory account their
// goods post to (the purchase preferences' debit account).
constexpr int kLines = 20;
constexpr const char* kInventory = "DCHOAS11002";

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

// Where a purchase grid keeps the cells of a stock line.
struct StockLineColumns {
    int columns, itemCode, itemName, unitCode, unit, unitQty, quantity, amount, fcAmount, locationCode, locationName;
};
// The stock line columns of a grid's namespace of column numbers, which name them alike.
#define PURCHASE_BENCH_STOCK_COLUMNS(G)                                                                       \
    PurchaseBench::StockLineColumns {                                                                         \
        G::Columns, G::ItemCode, G::ItemName, G::UnitCode, G::Unit, G::UnitQty, G::Quantity, G::Amount,       \
            G::FCAmount, G::LocationCode, G::LocationName                                                     \
    }

// Lines of 2 of item i for 20 in base units at location 1 "Store"; `own`: the kind's further cells.
inline Bench::ItemLines twoOfEachItem(int lines, const StockLineColumns& c,
                                      std::vector<std::pair<int, std::string>> own) {
    std::vector<std::pair<int, std::string>> shared{{c.unitCode, "1"},    {c.unit, "Each"},     {c.unitQty, "1"},
                                                    {c.quantity, "2"},    {c.amount, "20"},     {c.fcAmount, "20"},
                                                    {c.locationCode, "1"}, {c.locationName, "Store"}};
    shared.insert(shared.end(), own.begin(), own.end());
    return {.lines = lines, .columns = c.columns, .shared = std::move(shared), .codeColumn = c.itemCode,
            .nameColumn = c.itemName, .item = item};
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
    document.TaxType = taxType;
    document.StockMovementPrefix = "STM";
    document.LastUpdate = stamp;
}

// A document saved by `saving`'s verb and processed on line by a second document of its kind under
// the number the save gave it (`more` completes the second one), each in a transaction of its own:
// the first refusal, or an empty text.
template <class Document, class Save, class Number, class Process, class More>
std::string savedThenProcessedOnLine(Db::Connection& db, const std::string& connectionString, Document& saving,
                                     Save save, Number number, Process process, const char* taxType, More more) {
    Document processing;
    processOnLine(processing, db, connectionString, taxType, kStamp);
    more(processing);
    return Bench::savedThenProcessed(db, saving, save, processing, number, process);
}

}  // namespace PurchaseBench
