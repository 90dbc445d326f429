// What saving and processing a 20-line sales order through SalesOrder costs over the bare SQL of
// the rows it writes, on SQLite: the layer saves in one transaction (master, lines) and processes
// off line in a second (final number, lines renamed, the items' ordered quantities); the baseline
// writes the same rows with SQLite's own statements in the same two transactions. The follow-ups are
// measured by their own libraries' benchmarks.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "Components/AMBSales/SalesOrder.h"
#include "Components/AMBSales/bench/SalesBench.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/DocumentBench.h"
#include "Platform/Benchmark/RawSetup.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"

namespace {

using SalesBench::item;
using SalesBench::kStamp;
using SalesBench::kStampText;

constexpr int kLines = 20;

namespace G = AMBSales::SalesOrderGrid;

void addFixture(const std::string& cs) {
    Schema::createDatabase(cs);
    auto db = Db::Connection::open(cs);
    SalesBench::addCustomerAndCurrency(*db);
    for (int i = 0; i < kLines; ++i)
        db->execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type, "
                    "Sales_Order_Qty) VALUES (?, 'DC', ?, '0', 'FIFO', 0)",
                    {"DC" + item(i), "Item " + item(i)});
}

// Twenty lines of 3 at 10 (30 each), 10 % off the 600.
const Bench::ItemLines kGrid{.lines = kLines,
                             .columns = G::Columns,
                             .shared = {{G::UnitCode, "1"}, {G::Unit, "Each"}, {G::UnitQty, "1"}, {G::Qty, "3"},
                                        {G::UnitPrice, "10"}, {G::HomeUnitPrice, "10"}, {G::FCAmount, "30"},
                                        {G::Amount, "30"}, {G::FreeOfCost, "0"}},
                             .codeColumn = G::ItemCode,
                             .nameColumn = G::ItemName,
                             .item = item};

// Saves one order and processes it off line, each in a transaction of its own.
std::string saveAndProcess(Db::Connection& db, const std::string& cs, GridModel::Grid& lines) {
    AMBSales::SalesOrder order;
    order.AdoConnectionObject = &db;
    SalesBench::sellToCustomer(order, cs, "SOR", "Credit");
    order.SalesOrdDate = kStamp;
    order.SalesOrdSubTotal = order.SalesOrdFCSubTotal = 600;
    order.SalesOrdDiscPercent = 10;
    order.SalesOrdDiscAmount = order.SalesOrdFCDiscAmount = 60;
    order.SalesOrdTotalAmount = order.SalesOrdFCTotalAmount = 540;
    order.AllowCancelFlag = true;
    order.LastUpdate = kStamp;
    order.OrderGridName = &lines;
    AMBSales::SalesOrder processing;
    processing.AdoConnectionObject = &db;
    processing.ADOConnectionString = cs;
    processing.LastUpdate = kStamp;
    using AMBSales::SalesOrder;
    return Bench::savedThenProcessed(db, order, &SalesOrder::Create_Order, processing, &SalesOrder::SalesOrdNo,
                                     &SalesOrder::Process_Order);
}

using Bench::RawStatement;

// The statements and counters of one order, prepared once per run.
struct RawOrder {
    explicit RawOrder(sqlite3* db)
        : db(db),
          temporaryNo(SalesBench::counter(db, "SOR", "Temp_Next_No")),
          orderNo(SalesBench::counter(db, "SOR", "Document_Next_No")),
          currency(db, "SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = 'BHD'"),
          master(db, "INSERT INTO Sales_Order_Master (Sales_Ord_No, Sales_Ord_Identity, Company_Prefix, Branch_Prefix, "
                     "Document_Prefix, Customer_Code, Customer_Name, Sales_Ord_Date, Foreign_Currency_Flag, "
                     "Currency_Code, Currency_Symbol, Sales_Ord_SubTotal, Sales_Ord_FC_SubTotal, "
                     "Sales_Ord_Disc_Percent, Sales_Ord_Disc_Amount, Sales_Ord_FC_Disc_Amount, Sales_Ord_Total_Amount, "
                     "Sales_Ord_FC_Total_Amount, Sales_Quot_No, Exchange_Rate, Customer_PO_No, Customer_PO_Date, "
                     "Payment_Terms, Payment_Type, Sales_Ord_Comments, Cancel_Flag, Allow_Cancel_Flag, Location_ID, "
                     "Location_Name, Delivery_Date, Last_Update) VALUES (?, ?, 'DC', 'HO', 'SOR', 'DCC001', "
                     "'Gulf Traders', ?, 0, 'BHD', 'BD', 600, 600, 10, 60, 60, 540, 540, '', 1, '', ?, '', 'Credit', "
                     "'', 0, 1, 0, '', ?, ?)"),
          line(db, "INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                   "Unit_Qty, Sales_Ord_Ordered_Qty, Sales_Ord_FC_Unit_Price, Sales_Ord_Dtl_Disc_Percent, "
                   "Sales_Ord_FC_Disc_Amount, Sales_Ord_FC_Item_Amount, Sales_Ord_Item_Amount, Sales_Ord_Disc_Amount, "
                   "Sales_Quot_SL_No, Sales_Ord_Unit_Price, FOC_Flag, Sales_Ord_Overall_FC_Disc, "
                   "Sales_Ord_Overall_Disc, Last_Update) VALUES (?, ?, ?, ?, 1, 'Each', 1, 3, 10, 0, 0, 30, 30, 0, 0, "
                   "10, 0, 3, 3, ?)"),
          stored(db, "SELECT * FROM Sales_Order_Master WHERE Sales_Ord_No = ?"),
          numbering(db, "SELECT MAX(SL_No) FROM Sales_Order_Detail",
                    "UPDATE Sales_Order_Master SET Sales_Ord_No = ?, Sales_Ord_Identity = ?, Process_Flag = 1, "
                    "Last_Update = ? WHERE Sales_Ord_No = ?",
                    "UPDATE Sales_Order_Detail SET Sales_Ord_No = ?, Last_Update = ? WHERE Sales_Ord_No = ?"),
          lines(db, "SELECT Item_Code, Sales_Ord_Ordered_Qty, Unit_Qty FROM Sales_Order_Detail WHERE Sales_Ord_No = ? "
                    "ORDER BY SL_No"),
          ordered(db, "UPDATE Item_Master SET Sales_Order_Qty = Sales_Order_Qty + ? WHERE Item_Code = ?"),
          setup(db),
          years(db) {}

    // Saves one order in a transaction and processes it in a second.
    void write() {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read(2);  // the save and the processing each read it
        currency.step();
        currency.reset();
        const int64_t temporary = temporaryNo.draw();
        const std::string tmpNo = "DCHOSORTMP" + std::to_string(temporary);
        master.text(1, tmpNo).number(2, static_cast<double>(temporary)).text(3, kStampText).text(4, kStampText)
            .text(5, kStampText).text(6, kStampText).run();
        for (int i = 0; i < kLines; ++i)
            line.text(1, tmpNo).number(2, numbering.nextLine()).text(3, "DC" + item(i)).text(4, "Item " + item(i))
                .text(5, kStampText).run();
        years.read();  // the save is judged by the date it stored
        Bench::CommitSaveBeginProcessing(db);
        stored.text(1, tmpNo);
        stored.step();
        stored.reset();
        years.read();  // nor is it processed in a closed year
        const std::string finalNo = numbering.renumber(orderNo, "SOR", tmpNo, kStampText);
        lines.text(1, finalNo);
        while (lines.step()) {
            const std::string code = lines.column(0);
            const double qty = lines.real(1) * lines.real(2);
            ordered.number(1, qty).text(2, code).run();
        }
        lines.reset();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    sqlite3* db;
    Bench::RawCounter temporaryNo, orderNo;
    RawStatement currency, master, line, stored;
    Bench::RawNumbering numbering;
    RawStatement lines, ordered;
    Bench::RawSetup setup;
    Bench::RawClosedYears years;
};

}  // namespace

int main(int argc, char** argv) {
    return Bench::runGridDocumentBench<RawOrder>(
        argc, argv,
        {.label = "Create_Order and Process_Order of a 20-line order off line over bare SQL",
         .file = "ambrel-sales-order-bench",
         .rate = "orders/s",
         .fixture = addFixture,
         .caller = SalesBench::typedUnderBooks},
        kGrid, saveAndProcess);
}
