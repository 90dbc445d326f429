#pragma once
// What the sales benchmarks share: the throwaway database's customer and currency, the items'
// codes, the time stamp every row carries, and the bare counters drawn at that stamp.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Components/AMBSystem/VerbSetup.h"
#include "Platform/Benchmark/RawLedger.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace SalesBench {

// A run's documents typed under the head office's set-up as the books hold it when the run starts.
inline std::shared_ptr<void> typedUnderBooks(Db::Connection& db) {
    return std::make_shared<AMBSystem::WorkingUnderBooks>(db, "DC", "HO");
}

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

// What every sales benchmark's document says of itself: the first company's head office selling
// to its customer in dinars, read on the connection string given.
template <class Document>
void sellToCustomer(Document& document, const std::string& connectionString, const char* documentPrefix,
                    const char* paymentType) {
    document.ADOConnectionString = connectionString;
    document.CompanyPrefix = "DC";
    document.BranchPrefix = "HO";
    document.DocumentPrefix = documentPrefix;
    document.CustomerCode = "DCC001";
    document.CustomerName = "Gulf Traders";
    document.CurrencyCode = "BHD";
    document.PaymentType = paymentType;
}

// The processing side of a document the layer processes on line, on the caller's connection.
template <class Document>
void processOnLine(Document& document, Db::Connection& db, const std::string& connectionString) {
    document.AdoDBConnectionObject = &db;
    document.ADOConnectionString = connectionString;
    document.LastUpdate = kStamp;
}

// One counter of the head office, drawn at the stamp.
inline Bench::RawCounter counter(sqlite3* db, const char* prefix, const char* column) {
    return Bench::RawCounter(db, prefix, column, kStampText);
}

// Items 0..lines-1, each FIFO stock of one batch of `batch` base units at 2 with its ledger row,
// all of it at location 1 "Store" of the head office.
inline void addFifoStock(Db::Connection& db, int lines, double batch) {
    for (int i = 0; i < lines; ++i) {
        const std::string code = "DC" + item(i);
        db.execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, "
                   "Stock_In_Hand, Stock_Amount) VALUES (?, 'DC', ?, '0', 'FIFO', ?, ?)",
                   {code, "Item " + item(i), batch, 2 * batch});
        db.execute("INSERT INTO Purchase_Log (Purchase_Log_No, Purchase_Log_Identity, Company_Prefix, "
                   "Branch_Prefix, Document_Prefix, Purchase_Log_Date, Item_Code, Item_Name, Unit_Qty, "
                   "Purchase_Qty, Total_Purchase_Qty, Purchase_Unit_Price, Purchase_Item_Amount, Sold_Qty) "
                   "VALUES (?, ?, 'DC', 'HO', 'PLG', ?, ?, ?, 1, ?, ?, 2, ?, 0)",
                   {"DCHOPLG" + std::to_string(i), int64_t{i}, kStamp, code, "Item " + item(i), batch, batch,
                    2 * batch});
        db.execute("INSERT INTO Stock_Movement (Stock_Movement_No, Company_Prefix, Branch_Prefix, Document_Prefix, "
                   "Stock_Movement_Identity, Item_Code, Item_Name, Unit_Qty, Document_No, Document_Date, "
                   "Document_Type, Ob_Qty, Ob_Price, Ob_Amount, In_Qty, In_Price, In_Amount, Out_Qty, Out_Price, "
                   "Out_Amount, Cb_Qty, Cb_Price, Cb_Amount) VALUES (?, 'DC', 'HO', 'STM', ?, ?, ?, 1, 'DCHOGRN1', "
                   "?, 'IN', 0, 0, 0, ?, 2, ?, 0, 0, 0, ?, 2, ?)",
                   {"DCHOSTMOB" + std::to_string(i), int64_t{i}, code, "Item " + item(i), kStamp, batch, 2 * batch,
                    batch, 2 * batch});
        db.execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name, "
                   "INV_Location_Name, Company_Prefix, Location_Qty) VALUES (?, 1, 'HO', ?, 'Store', 'DC', ?)",
                   {code, "Item " + item(i), batch});
    }
}

// The bare statements of one issue of 3 at 2 from the oldest open batch of an item of
// addFifoStock, and of its stock ledger row. valueSql stores the line's value: "UPDATE ... SET
// Inventory_Value = 6, Last_Update = ? WHERE <number> = ? AND SL_No = ?".
struct RawStock {
    RawStock(sqlite3* db, const char* valueSql)
        : batch(db, "SELECT Purchase_Log_ID FROM Purchase_Log WHERE Item_Code = ? AND Branch_Prefix = 'HO' AND "
                    "Total_Purchase_Qty - Sold_Qty > 0 ORDER BY Purchase_Log_Date, Purchase_Log_ID LIMIT 1"),
          sold(db, "UPDATE Purchase_Log SET Sold_Qty = Sold_Qty + 3, Last_Update = ? WHERE Purchase_Log_ID = ?"),
          stock(db, "UPDATE Item_Master SET Stock_In_Hand = Stock_In_Hand - 3, Stock_Amount = Stock_Amount - 6, "
                    "Last_Update = ? WHERE Item_Code = ?"),
          place(db, "UPDATE LocationStock SET Location_Qty = Location_Qty - 3, Last_Update = ? WHERE Item_Code = ? AND "
                    "Inv_Location_Code = 1 AND Branch_Prefix = 'HO'"),
          value(db, valueSql),
          last(db, "SELECT Cb_Qty, Cb_Price, Cb_Amount FROM Stock_Movement WHERE Item_Code = ? ORDER BY ID DESC LIMIT 1"),
          movement(db, "INSERT INTO Stock_Movement (Stock_Movement_No, Company_Prefix, Branch_Prefix, Document_Prefix, "
                       "Stock_Movement_Identity, Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, Document_No, "
                       "Document_Date, Document_Type, Location_ID, Location_Name, Last_Update, Ob_Qty, Ob_Price, "
                       "Ob_Amount, In_Qty, In_Price, In_Amount, Out_Qty, Out_Price, Out_Amount, Cb_Qty, Cb_Price, "
                       "Cb_Amount) VALUES (?, 'DC', 'HO', 'STM', ?, ?, ?, 1, 'Each', 1, ?, ?, 'OUT', 1, 'Store', ?, ?, "
                       "?, ?, 0, 0, 0, 3, 2, 6, ?, ?, ?)"),
          // Each sale line records the lot it took, as every sale does.
          lot(db, "INSERT INTO Sold_Lot (Company_Prefix, Branch_Prefix, Sales_Document_No, Sales_SL_No, Sales_Date, "
                  "Item_Code, Purchase_Log_ID, Sold_Qty, Unit_Cost, Sold_Amount, Returned_Qty, Returned_Amount, "
                  "Last_Update) VALUES ('DC', 'HO', ?, ?, '2026-03-14', ?, ?, 3, 2, 6, 0, 0, ?)") {}

    // The batch and the lot the line took of it, the item, the location and the line's value.
    void issue(const std::string& documentNo, int line, const std::string& code) {
        batch.text(1, code);
        batch.step();
        const double batchId = batch.real(0);
        batch.reset();
        sold.text(1, kStampText).number(2, batchId).run();
        lot.text(1, documentNo).number(2, line).text(3, code).number(4, batchId).text(5, kStampText).run();
        stock.text(1, kStampText).text(2, code).run();
        place.text(1, kStampText).text(2, code).run();
        value.text(1, kStampText).text(2, documentNo).number(3, line).run();
    }

    // The stock ledger row of item i's issue, carried on from the item's last row.
    void moveOut(const std::string& documentNo, int i, int64_t movementId) {
        const std::string code = "DC" + item(i);
        last.text(1, code);
        last.step();
        const double qty = last.real(0), amount = last.real(2);
        last.reset();
        movement.text(1, "DCHOSTM" + std::to_string(movementId)).number(2, static_cast<double>(movementId))
            .text(3, code).text(4, "Item " + item(i)).text(5, documentNo).text(6, kStampText).text(7, kStampText)
            .number(8, qty).number(9, 2).number(10, amount).number(11, qty - 3).number(12, 2).number(13, amount - 6)
            .run();
    }

    Bench::RawStatement batch, sold, stock, place, value, last, movement, lot;
};

}  // namespace SalesBench
