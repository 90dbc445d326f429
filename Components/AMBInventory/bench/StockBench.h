#pragma once
// The database the stock benchmarks share: a SQLite file of 1,000 FIFO items (20 in the test
// run's quick pass) in the head office, each with ten batches of 100 units.

#include <string>

#include "Database/Schema.h"
#include "Platform/Benchmark/Smoke.h"
#include "Platform/Benchmark/TempSqliteFile.h"
#include "Platform/Database/Connection.h"

namespace StockBench {

inline const int kItems = Bench::size(1000, 20);
constexpr int kBatches = 10;
constexpr double kBatchQty = 100;
const Text::DateTime kStamp = Text::DateTime::fromDateTime(2026, 3, 14, 9, 30, 0);

inline const Bench::TempSqliteFile kDatabaseFile("ambrel-stock-bench");

inline const std::string& file() { return kDatabaseFile.path(); }
inline std::string connectionString() { return kDatabaseFile.connectionString(); }

inline std::string itemCode(int i) { return "DCI" + std::to_string(10000 + i); }

// Every item back to its full batches, with no ledger rows and the counter at its start.
inline void resetStock(Db::Connection& db) {
    db.execute("DELETE FROM Stock_Movement");
    db.execute("UPDATE Purchase_Log SET Sold_Qty = 0");
    db.execute("UPDATE Item_Master SET Stock_In_Hand = ?, Stock_Amount = ?",
               {kBatches * kBatchQty, kBatchQty * kBatches * (kBatches + 1) / 2.0});
    db.execute("UPDATE Document_Prefix SET Document_Next_No = 1001 WHERE Document_Prefix = 'STM'");
}

struct Database {
    Database() {
        Schema::createDatabase(connectionString());
        auto db = Db::Connection::open(connectionString());
        Db::Transaction transaction(*db);
        for (int i = 0; i < kItems; ++i) {
            db->execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type)"
                        " VALUES (?, 'DC', ?, 0, 'FIFO')",
                        {itemCode(i), "Item " + std::to_string(i)});
            for (int b = 0; b < kBatches; ++b)
                db->execute("INSERT INTO Purchase_Log (Purchase_Log_No, Company_Prefix, Branch_Prefix, Item_Code,"
                            " Purchase_Log_Date, Total_Purchase_Qty, Purchase_Item_Amount, Sold_Qty)"
                            " VALUES (?, 'DC', 'HO', ?, ?, ?, ?, 0)",
                            {"B" + std::to_string(i * kBatches + b), itemCode(i), Text::DateTime::fromDate(2026, 1, 1 + b),
                             kBatchQty, kBatchQty * (b + 1)});
        }
        resetStock(*db);
        transaction.commit();
    }
};

}  // namespace StockBench
