#pragma once
// What the sales benchmarks share: the throwaway database's customer and currency, the items'
// codes, the time stamp every row carries, and the bare counters drawn at that stamp.

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "Platform/Benchmark/RawLedger.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace SalesBench {

inline const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 3, 14, 9, 30, 0);
constexpr const char* kStampText = "2026-03-14 09:30:00";

// Item i's code without the company prefix, as the grids hold it.
inline std::string item(int i) { return "I" + std::to_string(100 + i); }

// Customer DCC001, who buys in dinars.
inline void addCustomerAndCurrency(Db::Connection& db) {
    db.execute("INSERT INTO Customer_Master (Customer_Code, Company_Prefix, Customer_Name) VALUES "
               "('DCC001', 'DC', 'Gulf Traders')");
    db.execute("INSERT INTO Currency_Master (Currency_Code, Currency_Symbol) VALUES ('BHD', 'BD')");
}

// One counter of the head office, drawn at the stamp.
inline Bench::RawCounter counter(sqlite3* db, const char* prefix, const char* column) {
    return Bench::RawCounter(db, prefix, column, kStampText);
}

}  // namespace SalesBench
