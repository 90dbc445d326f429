/*
 * Prepares the statements of one receipt once, when the object is built, and binds them afresh for
 * each line received. A call first reads the item's figures and its newest ledger row, because the
 * new average cost and the ledger's opening balance come from the values before the receipt. It
 * then writes the rows, drawing a movement number and a batch number from their own counters. The
 * writes commit nothing themselves, so the caller decides how many lines share a transaction.
 */
#pragma once
// The bare-SQL stock rows of one received line of 2 at 10 (item i of the benchmark's items, at
// location 1 "Store"): location stock, ledger row, item figures, batch and vendor price; a line
// received on an order also lowers the quantity on order. Shared by the purchase benchmarks'
// baselines.

#include <sqlite3.h>

#include <string>

#include "Platform/Benchmark/RawLedger.h"
#include "Platform/Benchmark/RawSqlite.h"

namespace PurchaseBench {

// One fixed text goes into every date and Last_Update column, so runs write the same values.
constexpr const char* kStampText = "2026-03-14 09:30:00";

inline std::string item(int i) { return "I" + std::to_string(100 + i); }

// The line's 2, 10 and 20 are written into the SQL and again into the sums in receive; another
// quantity or price has to change in both places.
class RawReceipt {
public:
    // documentPrefix: the purchase document's, as its batches carry it.
    RawReceipt(sqlite3* db, const std::string& documentPrefix, bool onOrder)
        : movementNo(db, "STM", "Document_Next_No", kStampText),
          batchNo(db, "PLG", "Document_Next_No", kStampText),
          figures(db, "SELECT Stock_In_Hand, Stock_Amount FROM Item_Master WHERE Item_Code = ?"),
          place(db, "INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Item_Name, "
                    "INV_Location_Name, Company_Prefix, Location_Qty, Last_Update) VALUES (?, 1, 'HO', ?, 'Store', "
                    "'DC', 2, ?) ON CONFLICT (Item_Code, Inv_Location_Code, Branch_Prefix) DO UPDATE SET "
                    "Location_Qty = Location_Qty + 2, Last_Update = excluded.Last_Update"),
          last(db, "SELECT Cb_Qty, Cb_Amount FROM Stock_Movement WHERE Item_Code = ? ORDER BY ID DESC LIMIT 1"),
          movement(db, "INSERT INTO Stock_Movement (Stock_Movement_No, Company_Prefix, Branch_Prefix, Document_Prefix, "
                       "Stock_Movement_Identity, Item_Code, Item_Name, Unit_Code, Unit_Name, FOC_Flag, Unit_Qty, "
                       "Document_No, Document_Date, Document_Type, Location_ID, Location_Name, Last_Update, Comments, "
                       "Ob_Qty, Ob_Price, Ob_Amount, In_Qty, In_Price, In_Amount, Cb_Qty, Cb_Price, Cb_Amount) "
                       "VALUES (?, 'DC', 'HO', 'STM', ?, ?, ?, 1, 'Each', 0, 1, ?, ?, 'IN', 1, 'Store', ?, '', ?, "
                       "?, ?, 2, 10, 20, ?, 10, ?)"),
          raise(db, (std::string("UPDATE Item_Master SET Prv_Average_Cost = Average_Cost, Prv_Landed_Cost = "
                                 "Landed_Cost, Average_Cost = ?, Landed_Cost = 10, Stock_In_Hand = Stock_In_Hand + 2, "
                                 "Stock_Amount = Stock_Amount + 20, ") +
                     (onOrder ? "Purchase_Order_Qty = Purchase_Order_Qty - 2, " : "") +
                     "Last_Update = ? WHERE Item_Code = ?")
                        .c_str()),
          batch(db, ("INSERT INTO Purchase_Log (Purchase_Log_No, Purchase_Log_Identity, Company_Prefix, Branch_Prefix, "
                     "Document_Prefix, Purchase_Log_Date, Item_Code, Item_Name, Unit_Code, Unit_Name, FOC_Flag, "
                     "Unit_Qty, Purchase_Qty, Total_Purchase_Qty, Purchase_Unit_Price, Purchase_Item_Amount, "
                     "Purchase_Document_No, Purchase_Document_Prefix, Sold_Qty, Assembly_Flag, Last_Update) VALUES "
                     "(?, ?, 'DC', 'HO', 'PLG', ?, ?, ?, 1, 'Each', 0, 1, 2, 2, 10, 20, ?, '" + documentPrefix +
                     "', 0, 0, ?)")
                        .c_str()),
          price(db, "UPDATE Vendor_Items SET Last_Purchase_Price = 10, Last_Update = ? WHERE Vendor_Code = 'DCV0001' "
                    "AND Item_Code = ?") {}

    // The item must already be in Item_Master, as its row is read and updated here and not
    // created. With i = 0 the code is DCI100 and the name "Item I100".
    void receive(const std::string& documentNo, int i) {
        const std::string code = "DC" + item(i);
        const std::string name = "Item " + item(i);
        figures.text(1, code);
        figures.step();
        // Copied out before the reset gives up the row, and before raise adds 2 and 20 to the same
        // columns.
        const double inHand = figures.real(0), value = figures.real(1);
        figures.reset();
        // The first receipt inserts the location row with 2; later ones meet the conflict on item,
        // location and branch and add 2 to it.
        place.text(1, code).text(2, name).text(3, kStampText).run();
        last.text(1, code);
        // An item without a ledger row opens at nothing.
        const bool previous = last.step();
        const double qty = previous ? last.real(0) : 0, amount = previous ? last.real(1) : 0;
        last.reset();
        const int64_t movementId = movementNo.draw();
        // An opening of 4 worth 40 gives an opening price of 10 and closes at 6 worth 60; a zero
        // quantity takes price 0 and skips the division.
        movement.text(1, "DCHOSTM" + std::to_string(movementId)).number(2, static_cast<double>(movementId))
            .text(3, code).text(4, name).text(5, documentNo).text(6, kStampText).text(7, kStampText).number(8, qty)
            .number(9, qty != 0 ? amount / qty : 0).number(10, amount).number(11, qty + 2).number(12, amount + 20)
            .run();
        // With 10 in hand worth 130 the new average is 150 / 12 = 12.5. The previous costs still
        // get the old values, since an UPDATE reads the row as it was before.
        raise.number(1, (value + 20) / (inHand + 2)).text(2, kStampText).text(3, code).run();
        const int64_t batchId = batchNo.draw();
        batch.text(1, "DCHOPLG" + std::to_string(batchId)).number(2, static_cast<double>(batchId)).text(3, kStampText)
            .text(4, code).text(5, name).text(6, documentNo).text(7, kStampText).run();
        // Changes nothing when the vendor has no row for the item.
        price.text(1, kStampText).text(2, code).run();
    }

private:
    // Built in this order, all on the caller's connection, which has to stay open while receive is
    // used.
    Bench::RawCounter movementNo, batchNo;
    Bench::RawStatement figures, place, last, movement, raise, batch, price;
};

}  // namespace PurchaseBench
