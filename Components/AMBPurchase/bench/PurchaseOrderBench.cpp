// What saving and processing a 20-line purchase order through LPO costs over the bare SQL of the
// same rows on SQLite: each order saved in one transaction (temporary number, master row, lines)
// and processed in a second (reload on a connection of its own, final number, renamed rows, the
// items' quantity on order), once through Create_LPO and Process_LPO, once with SQLite's own
// prepared statements.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/bench/PurchaseBench.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/DocumentBench.h"
#include "Platform/Benchmark/RawSetup.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"

namespace {

using PurchaseBench::kLines;
using PurchaseBench::kStamp;

namespace G = AMBPurchase::LPOGrid;

// Gives I100 for 0, I101 for 1 and so on. The fixture and the baseline both put DC in front, so
// item 0 is stored as DCI100, while the grid takes this function itself.
std::string item(int i) { return "I" + std::to_string(100 + i); }

// Item_Type 0 and base_Qty 1 both matter later: the baseline's quantity update takes only types 0
// and 3 and multiplies by base_Qty, so a base_Qty of 0 would leave the quantity on order
// unchanged.
void addFixture(const std::string& cs) {
    Schema::createDatabase(cs);
    auto db = Db::Connection::open(cs);
    for (int i = 0; i < kLines; ++i)
        db->execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, base_Qty) "
                    "VALUES (?, 'DC', ?, 0, 1)",
                    {"DC" + item(i), "Item " + item(i)});
}

// Each line is 3 boxes at 7.5, hence 22.5. A box holds 12 units, so one order puts 3 * 12 = 36 on
// order per item. The baseline's INSERT carries the same figures as literals and has to change
// with them.
const Bench::ItemLines kGrid{.lines = kLines,
                             .columns = G::Columns,
                             .shared = {{G::Unit, "Box"}, {G::UnitCode, "2"}, {G::UnitQty, "12"}, {G::Quantity, "3"},
                                        {G::UnitPrice, "7.5"}, {G::Amount, "22.5"}, {G::AccountNo, "DCHOEX51001"},
                                        {G::FreeOfCharge, "0"}, {G::Taxable, "1"}},
                             .codeColumn = G::ItemCode,
                             .nameColumn = G::ItemName,
                             .item = item};

// Saves one document and processes it, each in a transaction of its own.
std::string saveAndProcess(Db::Connection& db, const std::string& cs, GridModel::Grid& lines) {
    AMBPurchase::LPO order;
    PurchaseBench::buyFromVendor(order, db, "LPO");
    order.LPODate = order.LPODueDate = kStamp;
    // The sum of the grid's lines, 20 * 22.5 = 450. It is set by hand, so a new price, quantity or
    // line count means a new figure here and in the baseline's master row.
    order.LPOFCSubtotal = order.LPOFCTotalAmount = 450;
    order.LastUpdate = kStamp;
    order.GridName = &lines;
    // Processing gets a grid of its own, so whatever it does there leaves the caller's lines as
    // they were for the next order.
    GridModel::Grid shown(2, G::Columns);
    AMBPurchase::LPO processing;
    processing.GridName = &shown;
    processing.AdoConnectionObject = &db;
    // The processing object holds both the open connection and the connection string; the string
    // is what lets it reload the order on a second connection.
    processing.ConnectionString = cs;
    processing.LastUpdate = kStamp;
    using AMBPurchase::LPO;
    // The two steps and the number field go in as member pointers. Both objects and the second
    // grid are locals here, so they last until this call returns.
    return Bench::savedThenProcessed(db, order, &LPO::Create_LPO, processing, &LPO::LPONo, &LPO::Process_LPO);
}

using Bench::RawStatement;

// The column name fills %s and lands in result column 1, behind the ID in column 0, which is why
// draw() reads index 1.
constexpr const char* kCounter =
    "SELECT Document_Prefix_ID, %s FROM Document_Prefix WHERE Document_Prefix = 'LPO' AND Company_Prefix = 'DC' "
    "AND Branch_Prefix = 'HO'";
constexpr const char* kStampText = "2026-03-14 09:30:00";

// A column name cannot be bound as a parameter, so it is pasted in. With Document_Next_No the text
// is about 145 characters, well inside the buffer; snprintf would cut a longer one off instead of
// overrunning.
std::string counterSql(const char* column) {
    char sql[256];
    std::snprintf(sql, sizeof sql, kCounter, column);
    return sql;
}

// One counter column of the orders, read and then raised only if still at the value read; both
// statements prepared once.
struct RawOrderCounter {
    // The strings built here die when each member's initialiser ends, so RawStatement must have
    // finished with the text by then.
    RawOrderCounter(sqlite3* db, const char* column)
        : read(db, counterSql(column).c_str()),
          raise(db, (std::string("UPDATE Document_Prefix SET ") + column +
                     " = ?, Last_Update = ? WHERE Document_Prefix = 'LPO' AND Company_Prefix = 'DC' AND "
                     "Branch_Prefix = 'HO' AND " + column + " = ?")
                        .c_str()) {}

    // Only reads: two draws without a raise between them return the same number. The value is
    // copied out before the reset, which ends the read and readies the statement for the next
    // draw.
    int64_t draw() {
        read.step();
        const auto value = static_cast<int64_t>(read.real(1));
        read.reset();
        return value;
    }
    // With 7 drawn, this sets 8 where the column still holds 7; if the column has moved on, the
    // WHERE matches no row.
    void raiseFrom(int64_t value) {
        raise.number(1, static_cast<double>(value + 1)).text(2, kStampText).number(3, static_cast<double>(value)).run();
    }

    RawStatement read, raise;
};

// The statements of one order on the writing connection, prepared once per run.
struct RawOrder {
    // SQLite compiles a statement against the tables that exist, so the schema must be in place on
    // this connection before the object is made.
    explicit RawOrder(sqlite3* db)
        : db(db),
          temporaryNo(db, "Temp_Next_No"),
          orderNo(db, "Document_Next_No"),
          exists(db, "SELECT 1 FROM LPO_Master WHERE LPO_No = ?"),
          master(db, "INSERT INTO LPO_Master (LPO_No, LPO_Identity, Company_Prefix, Branch_Prefix, Document_Prefix, "
                     "LPO_Date, LPO_Due_Date, Vendor_Code, Vendor_Name, LPO_FC_Subtotal, LPO_SubTotal, "
                     "LPO_FC_Total_Amount, LPO_Total_Amount, Currency_Code, Purchase_Type, Last_Update) VALUES "
                     "(?, ?, 'DC', 'HO', 'LPO', ?, ?, 'DCV0001', 'Harbour Supplies', 450, 450, 450, 450, 'USD', "
                     "'Item', ?)"),
          line(db, "INSERT INTO LPO_Detail (LPO_No, SL_No, Item_Code, Item_Name, Unit_Name, FOC_Flag, "
                   "Unit_Code, Unit_Qty, LPO_Qty, LPO_Unit_Price, LPO_Item_Discount_Percent, "
                   "LPO_Item_Discount_amount, LPO_Item_Amount, LPO_FCItem_Discount_Amount, LPO_FCItem_Amount, "
                   "Account_No, TaxType, Last_Update) VALUES (?, ?, ?, ?, 'Box', 0, '2', 12, 3, 7.5, 0, 0, "
                   "22.5, 0, 22.5, 'DCHOEX51001', 'Taxable', ?)"),
          processed(db, "SELECT Processed_Flag FROM LPO_Master WHERE LPO_No = ?"),
          finalMaster(db, "UPDATE LPO_Master SET LPO_Identity = ?, LPO_No = ?, Last_Update = ?, Processed_Flag = 1 "
                          "WHERE LPO_No = ?"),
          finalLines(db, "UPDATE LPO_Detail SET LPO_No = ?, Last_Update = ? WHERE LPO_No = ?"),
          lines(db, "SELECT Item_Code, Unit_Qty, LPO_Qty FROM LPO_Detail WHERE LPO_No = ? ORDER BY SL_No"),
          onOrder(db, "UPDATE Item_Master SET Purchase_Order_Qty = COALESCE(Purchase_Order_Qty, 0) + "
                      "COALESCE(base_Qty, 0) * ? WHERE Item_Code = ? AND Item_Type IN (0, 3)"),
          setup(db) {}

    // Writes one whole order: numbered from the temporary counter and committed, read back through
    // a second connection, then renamed under the final counter in a second transaction.
    void write() {
        // IMMEDIATE takes the write lock at once, so no other writer can get in between drawing a
        // counter and raising it.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read();
        const int64_t temporary = temporaryNo.draw();
        const std::string tmpNo = "DCHOLPOTMP" + std::to_string(temporary);
        // The result is not looked at; the lookup is run for its cost alone.
        exists.text(1, tmpNo).run();
        master.text(1, tmpNo).number(2, static_cast<double>(temporary)).text(3, kStampText).text(4, kStampText)
            .text(5, kStampText).run();
        // Line numbers start at 1, and the later reads sort by them.
        for (int i = 0; i < kLines; ++i)
            line.text(1, tmpNo).number(2, i + 1).text(3, "DC" + item(i)).text(4, "Item " + item(i))
                .text(5, kStampText).run();
        temporaryNo.raiseFrom(temporary);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        // The reload reads committed rows on a connection of its own.
        sqlite3* reader = Bench::OpenRawSqlite(sqlite3_db_filename(db, "main"));
        // Each unnamed statement ends with its own line, ahead of the close; sqlite3_close refuses
        // a connection that still has statements open.
        RawStatement(reader, "SELECT * FROM LPO_Master WHERE LPO_No = ?").text(1, tmpNo).run();
        RawStatement(reader, "SELECT * FROM LPO_Detail WHERE LPO_No = ? ORDER BY SL_No").text(1, tmpNo).run();
        sqlite3_close(reader);

        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read();
        processed.text(1, tmpNo).run();
        const int64_t identity = orderNo.draw();
        const std::string finalNo = "DCHOLPO" + std::to_string(identity);
        // The new number is parameter 2 and the temporary one is parameter 4, in the WHERE. From
        // here on the master row can only be found under finalNo.
        finalMaster.number(1, static_cast<double>(identity)).text(2, finalNo).text(3, kStampText).text(4, tmpNo).run();
        finalLines.text(1, finalNo).text(2, kStampText).text(3, tmpNo).run();
        // Bound to the final number because the lines were renamed just above; the temporary one
        // would find no rows. The loop updates Item_Master while reading LPO_Detail, so it does
        // not disturb its own read.
        lines.text(1, finalNo);
        while (lines.step()) onOrder.number(1, lines.real(1) * lines.real(2)).text(2, lines.column(0)).run();
        // SQLite accepts new bindings only on a reset statement, so the next order's number
        // depends on this.
        lines.reset();
        orderNo.raiseFrom(identity);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // Borrowed, not closed here. Members are initialised in the order declared, so the
    // constructor's list keeps to the same order.
    sqlite3* db;
    RawOrderCounter temporaryNo, orderNo;
    RawStatement exists, master, line, processed, finalMaster, finalLines, lines, onOrder;
    Bench::RawSetup setup;
};

}  // namespace

// RawOrder is the baseline and saveAndProcess the layer's side. The comparison holds only while
// both write the same rows, so a change to a column or figure on one side must be made on the
// other.
int main(int argc, char** argv) {
    return Bench::runGridDocumentBench<RawOrder>(
        argc, argv,
        {.label = "Create_LPO and Process_LPO of a 20-line order over bare SQL",
         .file = "ambrel-lpo-bench",
         .documents = Bench::size(250, 2),
         .fixture = addFixture,
         .caller = PurchaseBench::typedUnderBooks},
        kGrid, saveAndProcess);
}
