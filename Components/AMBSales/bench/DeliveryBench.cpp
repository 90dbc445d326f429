// What saving and processing a 20-line delivery of FIFO stock through Delivery costs over the bare
// SQL of the rows it writes, on SQLite: the layer saves in one transaction (master, lines, the
// order marked) and processes on line in a second (final number, the order's delivered
// quantities, stock issue from the batches, stock-movement rows, inventory and cost lines,
// location stock and ordered quantities, balance check); the baseline writes the same rows with
// SQLite's own statements in the same two transactions.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/bench/SalesBench.h"
#include "Database/Schema.h"
#include "Platform/Benchmark/DocumentBench.h"
#include "Platform/Benchmark/RawLedger.h"
#include "Platform/Benchmark/RawSetup.h"
#include "Platform/Benchmark/RawSqlite.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"

namespace {

using SalesBench::item;
using SalesBench::kStamp;
using SalesBench::kStampText;

// Times the same delivery written two ways, with main handing both to the shared runner.
// addFixture lays down the stock and one large order, fillGrid builds the twenty lines, and
// saveAndProcess sends them through the Delivery class, while RawDelivery::write issues the
// matching SQL itself. Both ways save under a temporary number, commit, then process under a final
// one. They agree only through repeated figures: 3 units a line, sold at 10 and costing 2, so 30
// of sales and 6 of cost a line and 600 a document. A figure changed in the grid must also change
// in the SQL literals.
constexpr int kLines = 20;
// RawDelivery's statements spell this number out as a literal, so a new value here has to be put
// there as well.
constexpr const char* kOrder = "DCHOSOR1";
// The first company's inventory and cost of goods accounts.
constexpr const char* kInventory = "DCHOAS11002";
constexpr const char* kCost = "DCHOEX51001";
// Each delivery takes 3 from every item's single batch, so 1e8 lasts for some 33 million
// deliveries. Past that, the raw search for an open batch would find no row.
constexpr double kBatch = 1e8;  // base units bought, at 2 each, and ordered (below the books' bound)

namespace G = AMBSales::DeliveryGrid;

// The stock, and a processed order of every item whose lines no delivery uses up.
void addFixture(const std::string& cs) {
    // The tables have to exist before the connection below starts inserting into them.
    Schema::createDatabase(cs);
    auto db = Db::Connection::open(cs);
    SalesBench::addCustomerAndCurrency(*db);
    SalesBench::addFifoStock(*db, kLines, kBatch);
    // There is no WHERE, so this reaches every item and must follow addFifoStock, which inserts
    // them. It puts the items' ordered quantity level with the order lines below, and each
    // processed delivery then takes 3 off it.
    db->execute("UPDATE Item_Master SET Sales_Order_Qty = ?", {kBatch});
    db->execute("INSERT INTO Sales_Order_Master (Sales_Ord_No, Sales_Ord_Date, Document_Prefix, Customer_Code, "
                "Customer_Name, Payment_Type, Currency_Code, Currency_Symbol, Process_Flag) VALUES (?, ?, 'SOR', "
                "'DCC001', 'Gulf Traders', 'Credit', 'BHD', 'BD', 1)",
                {kOrder, kStamp});
    for (int i = 0; i < kLines; ++i)
        db->execute("INSERT INTO Sales_Order_Detail (Sales_Ord_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                    "Unit_Qty, Sales_Ord_Ordered_Qty, Sales_Ord_Delivered_Qty, Sales_Ord_Unit_Price) VALUES (?, ?, ?, "
                    "?, 1, 'Each', 1, ?, 0, 10)",
                    {kOrder, int64_t{i + 1}, "DC" + item(i), "Item " + item(i), kBatch});
}

// Twenty ticked lines of 3 at 10 (30 each), one per order line.
void fillGrid(GridModel::Grid& g) {
    // The cells listed here are the same on every row; the callback fills in the ones that depend
    // on the row number.
    Bench::fillLines(g, kLines, G::Columns,
                     {{G::Selected, "1"}, {G::UnitCode, "1"}, {G::Unit, "Each"}, {G::UnitQty, "1"}, {G::Qty, "3"},
                      {G::UnitPrice, "10"}, {G::FCUnitPrice, "10"}, {G::Amount, "30"}, {G::FCAmount, "30"},
                      {G::BalanceQty, "3"}, {G::LocationName, "Store"}, {G::LocationCode, "1"}, {G::FreeOfCost, "0"}},
                     [&](int r) {
                         // Rows count from 1, so row 1 holds I100. The grid's code lacks the
                         // company prefix, while the tables hold DCI100.
                         g.setText(r, G::ItemCode, item(r - 1));
                         g.setText(r, G::ItemName, "Item " + item(r - 1));
                         // Row r draws on order line r, which addFixture gave the same item.
                         g.setText(r, G::SourceLineNo, std::to_string(r));
                     });
}

// Saves one document and processes it, each in a transaction of its own.
std::string saveAndProcess(Db::Connection& db, const std::string& cs, GridModel::Grid& lines) {
    AMBSales::Delivery delivery;
    delivery.AdoDBConnectionObject = &db;
    SalesBench::sellToCustomer(delivery, cs, "DEL", "Credit");
    delivery.DeliveryDate = kStamp;
    delivery.SourceNo = kOrder;
    delivery.SourcePrefix = "SOR";
    delivery.SourceDate = kStamp;
    delivery.SourceName = "SalesOrder";
    // The totals are set by hand and must equal the grid's sum, 20 lines of 30. Home and foreign
    // figures are equal, as the unit prices in the grid are.
    delivery.DeliverySubtotal = delivery.DeliveryFCSubtotal = 600;
    delivery.DeliveryTotalAmount = delivery.DeliveryFCTotalAmount = 600;
    delivery.LastUpdate = kStamp;
    // The grid is lent by address and stays the caller's, as the connection does.
    delivery.DeliveryGridName = &lines;
    Db::Transaction save(db);
    // Both verbs share one transaction, and the order is not touched if the delivery is refused. A
    // refusal returns its text before the commit is reached.
    if (!delivery.Create_Delivery() || !delivery.Update_Sales_Order())
        return delivery.ErrDesc();
    save.commit();

    // A fresh object does the processing, so nothing set on the first carries over except the
    // number copied below.
    AMBSales::Delivery processing;
    SalesBench::processOnLine(processing, db, cs);
    // This can only be read once Create_Delivery has succeeded, since the number is never set
    // here.
    processing.DeliveryNo = delivery.DeliveryNo;
    processing.StockMovementPrefix = "STM";
    Db::Transaction process(db);
    if (!processing.Process_Delivery("SalesOrder")) return processing.ErrDesc();
    process.commit();
    // An empty string means both steps were committed; any refusal returns its description
    // instead.
    return {};
}

using Bench::RawStatement;

// The statements and counters of one delivery, prepared once per run.
struct RawDelivery {
    // The tables must exist by now, because SQLite cannot prepare a statement on a missing one.
    // The temporary and final numbers come from two columns of the same DEL counter, so drawing
    // one leaves the other alone.
    explicit RawDelivery(sqlite3* db)
        : db(db),
          temporaryNo(SalesBench::counter(db, "DEL", "Temp_Next_No")),
          deliveryNo(SalesBench::counter(db, "DEL", "Document_Next_No")),
          movementNo(SalesBench::counter(db, "STM", "Document_Next_No")),
          master(db, "INSERT INTO Delivery_Master (Delivery_No, Delivery_Identity, Company_Prefix, Branch_Prefix, "
                     "Document_Prefix, Customer_Code, Customer_Name, Payment_Type, Foreign_Currency_Flag, "
                     "Currency_Code, Currency_Symbol, Delivery_Date, Source_No, Source_Date, Source_Prefix, "
                     "Delivery_SubTotal, Delivery_FC_SubTotal, Delivery_Total_Amount, Delivery_FC_Total_Amount, "
                     "source_Name, Paid_Flag, Exchange_Rate, Delivery_Ref_No, Last_Update) VALUES (?, 1, 'DC', 'HO', "
                     "'DEL', 'DCC001', 'Gulf Traders', 'Credit', 0, 'BHD', 'BD', ?, 'DCHOSOR1', ?, 'SOR', 600, 600, "
                     "600, 600, 'SalesOrder', 0, 1, '  ', ?)"),
          top(db, "SELECT MAX(SL_No) FROM Delivery_Detail"),
          line(db, "INSERT INTO Delivery_Detail (Delivery_No, SL_No, Item_Code, Item_Name, Unit_Code, Unit_Name, "
                   "Unit_Qty, Delivery_Qty, Proj_No, Sales_Ord_Dtl_SL_No, Delivery_Dtl_Unit_Price, "
                   "Delivery_Item_Amount, Delivery_FC_Item_Amount, Delivery_Dtl_FC_Unit_Price, Sales_Ord_Balance_Qty, "
                   "Location_Name, Location_ID, FOC_Flag, Last_Update) VALUES (?, ?, ?, ?, 1, 'Each', 1, 3, '', ?, "
                   "10, 30, 30, 10, 3, 'Store', 1, 0, ?)"),
          markOrder(db, "UPDATE Sales_Order_Master SET Allow_Cancel_Flag = 0, Process_Flag = 1, Last_Update = ? "
                        "WHERE Sales_Ord_No = 'DCHOSOR1'"),
          finalMaster(db, "UPDATE Delivery_Master SET Delivery_No = ?, Delivery_Identity = ?, Processed_Flag = 1, "
                          "Last_Update = ? WHERE Delivery_No = ?"),
          finalLines(db, "UPDATE Delivery_Detail SET Delivery_No = ?, Last_Update = ? WHERE Delivery_No = ?"),
          delivered(db, "UPDATE Sales_Order_Master SET Delivered_Flag = 1, Last_Update = ? WHERE Sales_Ord_No = "
                        "'DCHOSOR1'"),
          orderLine(db, "UPDATE Sales_Order_Detail SET Sales_Ord_Delivered_Qty = Sales_Ord_Delivered_Qty + 3, "
                        "Last_Update = ? WHERE Sales_Ord_No = 'DCHOSOR1' AND SL_No = ?"),
          ordered(db, "UPDATE Item_Master SET Sales_Order_Qty = Sales_Order_Qty - 3, Last_Update = ? WHERE Item_Code = ?"),
          lines(db, "SELECT SL_No FROM Delivery_Detail WHERE Delivery_No = ? ORDER BY SL_No"),
          postings(db, {"Delivery", "DEL", "BHD", "BD"}, kStampText),
          stock(db, "UPDATE Delivery_Detail SET Inventory_Value = 6, Last_Update = ? WHERE Delivery_No = ? AND "
                    "SL_No = ?"),
          setup(db) {}

    // Saves one delivery in a transaction and processes it in a second.
    void write() {
        // IMMEDIATE takes SQLite's write lock at the start instead of at the first write.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read();
        // A draw of 7 gives DCHODELTMP7, the key of the master and its lines until processing
        // renames them.
        const std::string tmpNo = "DCHODELTMP" + std::to_string(temporaryNo.draw());
        master.text(1, tmpNo).text(2, kStampText).text(3, kStampText).text(4, kStampText).run();
        for (int i = 0; i < kLines; ++i) {
            // The maximum is taken over the whole table, so line numbers run on from one delivery
            // to the next: 1 to 20, then 21 to 40. On an empty table MAX yields one row holding
            // NULL, which SQLite reads as 0, and the first line becomes 1.
            top.step();
            const double sl = top.real(0) + 1;
            // The value is copied out before the reset, which ends the read and frees the
            // statement for the next line.
            top.reset();
            // Parameter 2 is the table-wide line number and parameter 5 the order line. The third
            // line of the second delivery has 23 and 3.
            line.text(1, tmpNo).number(2, sl).text(3, "DC" + item(i)).text(4, "Item " + item(i)).number(5, i + 1)
                .text(6, kStampText).run();
        }
        markOrder.text(1, kStampText).run();

        // The save commits before processing begins, as the layer's two verbs do.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        setup.read();
        // The final number is drawn only at processing, so saving alone uses none up.
        const int64_t identity = deliveryNo.draw();
        const std::string finalNo = "DCHODEL" + std::to_string(identity);
        // The row is found by its temporary number and loses it in the same update; from here on
        // the delivery is known by finalNo.
        finalMaster.text(1, finalNo).number(2, static_cast<double>(identity)).text(3, kStampText).text(4, tmpNo).run();
        finalLines.text(1, finalNo).text(2, kStampText).text(3, tmpNo).run();
        delivered.text(1, kStampText).run();
        for (int i = 0; i < kLines; ++i) orderLine.text(1, kStampText).number(2, i + 1).run();
        // The line numbers are read back because they cannot be worked out from i. This must
        // follow the renaming of the lines, and the ordering makes slNos[i] the line of item i.
        lines.text(1, finalNo);
        std::vector<double> slNos;
        while (lines.step()) slNos.push_back(lines.real(0));
        lines.reset();
        for (int i = 0; i < kLines; ++i) stock.issue(finalNo, static_cast<int>(slNos[i]), "DC" + item(i));
        // Each row opens with the closing figures of the item's last movement. The first delivery
        // opens at 100000000 units worth 200000000 and closes at 99999997 worth 199999994.
        for (int i = 0; i < kLines; ++i) stock.moveOut(finalNo, i, movementNo.draw());
        for (int i = 0; i < kLines; ++i) {
            // Inventory is credited and cost debited with the same 6, which is 3 units at 2, so
            // each line balances by itself.
            postings.post(finalNo, kInventory, 0, 6);
            postings.post(finalNo, kCost, 6, 0);
        }
        // This lowers the item's own ordered total; the order line's delivered quantity was raised
        // separately above.
        for (int i = 0; i < kLines; ++i) ordered.text(1, kStampText).text(2, "DC" + item(i)).run();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // The handle is borrowed: nothing in this struct closes it, so it must outlive the statements
    // prepared on it.
    sqlite3* db;
    Bench::RawCounter temporaryNo, deliveryNo, movementNo;
    // Members are initialised in the order declared here, whatever the constructor's list says, so
    // keep the two in step.
    RawStatement master, top, line, markOrder, finalMaster, finalLines, delivered, orderLine, ordered, lines;
    Bench::RawPostings postings;
    SalesBench::RawStock stock;
    Bench::RawSetup setup;
};

}  // namespace

int main(int argc, char** argv) {
    // Designated initialisers must follow the order of the option type's fields. The number of
    // documents is not given, so that type's default applies.
    return Bench::runGridDocumentBench<RawDelivery>(
        argc, argv,
        {.label = "Create_Delivery and Process_Delivery of a 20-line FIFO delivery over bare SQL",
         .file = "ambrel-delivery-bench",
         .rate = "deliveries/s",
         .fixture = addFixture,
         .caller = SalesBench::typedUnderBooks},
        fillGrid, saveAndProcess);
}
