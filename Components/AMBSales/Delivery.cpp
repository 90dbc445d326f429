/*
 * Saves a delivery with the lines of the delivery grid, fills that grid from the open lines of a
 * sales order or cash memo, reads stored deliveries back, and marks the source document as
 * followed up. A save with lines first recounts them against the order, which fills figures_; the
 * line writer then reads figures_ by the same index, so the recount has to come first. Saving and
 * marking use the caller's connection, while the readers of source documents and delivery lines
 * open their own. Failures return false with a text in errDesc_.
 */
#include "Components/AMBSales/Delivery.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {
namespace {

using AMBSystem::CopyWhenNotNull;
using AMBSystem::Required;
using AMBSystem::RowWriter;

// The columns of one kind of source document that its reader and marker use.
struct DeliverySource {
    const char* master;
    const char* detail;
    // Used in the WHERE clause of both the master and the detail query, so the column must carry
    // the same name in both tables.
    const char* key;
    const char* dateColumn;
    // The full quantity of the source line; what is still open is this less what the lines entry
    // counts as taken.
    const char* qty;
    const AMBSystem::SourceLines& (*lines)();  // what deliveries took of its lines
    const char* unitPrice;
    const char* discAmount;
    const char* fcDiscAmount;
    const char* amount;
    const char* fcAmount;
    const char* fcUnitPrice;
    // markSource also gives this text for a blank number, and when its update finds no row.
    const char* invalidNumber;      // no such source
    const char* invalidBlankNumber; // the reader's text for a blank number
};

// The values are matched to the fields by position and nearly all have the same type, so two
// swapped names would still compile and only show up as wrong columns at run time.
const DeliverySource kFromOrder{"Sales_Order_Master",     "Sales_Order_Detail",       "Sales_Ord_No",
                                "Sales_Ord_Date",         "Sales_Ord_Ordered_Qty",    &AMBSystem::SalesOrderLines,
                                "Sales_Ord_Unit_Price",   "Sales_Ord_Disc_Amount",    "Sales_Ord_FC_Disc_Amount",
                                "Sales_Ord_Item_Amount",  "Sales_Ord_FC_Item_Amount", "Sales_Ord_FC_Unit_Price",
                                "Invalid Sales Order No", "Invalid Sales Order NO"};
const DeliverySource kFromCashMemo{"Cash_Memo_Master",
                                   "Cash_Memo_Detail",
                                   "Cash_Memo_No",
                                   "Cash_Memo_Date",
                                   "Cash_Memo_Qty",
                                   &AMBSystem::CashMemoDeliveries,
                                   "Cash_Memo_Unit_Price",
                                   "Cash_Memo_Disc_Amount",
                                   "Cash_Memo_FC_Disc_Amount",
                                   "Cash_Memo_Item_Amount",
                                   "Cash_Memo_FC_Item_Amount",
                                   "Cash_Memo_FC_Unit_Price",
                                   "Invalid Cash Memo No",
                                   "Invalid Cash Memo No"};

}  // namespace

// Create_Delivery and Update_Delivery call this before they dereference AdoDBConnectionObject, so
// the null test here is what allows them to do so. Customer, dates and grid lines are not
// examined.
bool Delivery::Validation() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (AdoDBConnectionObject == nullptr) return fail("Connection not opened");
    if (Text::IsBlank(SourceNo)) return fail("Invalid Sales Order or Cash Memo No");
    if (Text::IsBlank(SourcePrefix)) return fail("Invalid Sales Order or Cash Memo Prefix");
    return true;
}

// With Save_Detail_Flag the master and the grid's lines are saved together; without it only the
// master is written.
bool Delivery::Create_Delivery(bool Save_Detail_Flag) {
    if (!Validation()) return false;
    Db::Connection& db = *AdoDBConnectionObject;
    // Saved before its lines (an order's follow-up writes them itself), it has no figures yet:
    // processing works them out from the lines then stored.
    const auto figures = [&](const std::string& number) {
        DeliveryNo = number;
        if (Save_Detail_Flag) return refuseOverTakes(db);
        // An empty set stands in for the lines' figures. The check against the order is left out
        // as well, since this call stores no lines.
        takeFigures({});
        return true;
    };
    return AMBSystem::SaveNewDocument(db, DeliveryKind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                      figures, [&](const std::string& number, int32_t identity) {
                                          DeliveryNo = number;
                                          DeliveryIdentity = identity;
                                          // The master goes first, and a failure there skips the
                                          // lines. The line writer depends on figures_, which the
                                          // callback above fills from the grid only when
                                          // Save_Detail_Flag is set, so both tests of the flag
                                          // must stay in step.
                                          return Create_Delivery_Master() && (!Save_Detail_Flag || Save_Delivery_Lines(db));
                                      });
}

// There is no header-only form here: each update recounts the lines against the order and writes
// both master and lines from the current properties and grid.
bool Delivery::Update_Delivery() {
    if (!Validation()) return false;
    Db::Connection& db = *AdoDBConnectionObject;
    // A processed delivery has issued its goods: rewriting it would part it from them.
    const auto figures = [&](const std::string&) { return refuseOverTakes(db); };
    return AMBSystem::SaveDocumentUpdate(db, DeliveryKind, DeliveryNo, Shown, errDesc_, figures, [&] {
        // Read before the master is rewritten, because afterwards the row holds the new source
        // number and the earlier order could no longer be found.
        const Db::Value before = db.scalar("SELECT Source_No FROM Delivery_Master WHERE Delivery_No = ?", {DeliveryNo});
        if (!Create_Delivery_Master(AMBSystem::MasterSave::Update) || !Save_Delivery_Lines(db)) return false;
        // Trimming keeps padding from looking like a move: "A1 " and "A1" are the same order. The
        // release must follow the master's update, since it looks for uncancelled deliveries
        // naming the old order; run earlier, it would find this very delivery and release nothing.
        if (!before.isNull() && Text::Trim(before.toString()) != Text::Trim(SourceNo))
            releaseOrder(db, before.toString());
        return true;
    });
}

// A delivery moved to another order gives its first order back the right to be cancelled, unless
// something else still follows from it.
void Delivery::releaseOrder(Db::Connection& db, const std::string& orderNo) {
    const std::string order = "Sales_Order_Master";
    // All the conditions sit in the update itself, so testing and writing are one statement. An
    // order that is paid, marked by a follow-up or named by another uncancelled delivery matches
    // no row, and that is not treated as an error.
    db.execute("UPDATE " + order + " SET Allow_Cancel_Flag = 1, Last_Update = ? WHERE Sales_Ord_No = ? AND NOT " +
                   AMBSystem::DocumentMarkedSql(AMBSystem::SalesOrderLines(), order) + " AND NOT " +
                   AMBSystem::MarkedInvoicedSql(order) +
                   " AND Paid_Flag = 0 AND NOT EXISTS (SELECT 1 FROM Delivery_Master d WHERE d.Source_No = "
                   "Sales_Order_Master.Sales_Ord_No AND d.Cancel_Flag = 0)",
               {LastUpdate.datePart(), orderNo});
}

// Writes the header for both a new delivery and an update, with kind telling the two apart. The
// totals come from the properties, so the figures must have been taken over before this runs.
bool Delivery::Create_Delivery_Master(AMBSystem::MasterSave kind) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoDBConnectionObject);
        // Comes before the row is built, because the row below takes its currency code and symbol
        // from the variables handed over here.
        AMBAccounts::TakeDocumentCurrency(db, ForeignCurrencyFlag, CurrencyCode, CurrencySymbol);
        // The ID decides for both employee columns: without one the name is stored as null too,
        // even if EmployeeName is filled.
        const bool employee = !EmployeeID.empty();
        RowWriter row;
        row.set("Company_Prefix", CompanyPrefix)
            .set("Branch_Prefix", BranchPrefix)
            .set("Document_Prefix", DocumentPrefix)
            .setWhenNotBlank("Customer_Code", CustomerCode)
            .setWhenNotBlank("Customer_Name", CustomerName)
            .setWhenNotBlank("Payment_Terms", PaymentTerms)
            .setWhenNotBlank("Payment_Type", PaymentType)
            .set("Foreign_Currency_Flag", ForeignCurrencyFlag)
            .setWhenNotBlank("Currency_Code", CurrencyCode)
            .setWhenNotBlank("Currency_Symbol", CurrencySymbol)
            .set("Delivery_Date", DeliveryDate)
            .set("Delivery_End_Date", DeliveryEndDate)
            .set("Source_No", SourceNo)
            .set("Source_Date", SourceDate)
            .set("Source_Prefix", SourcePrefix)
            .set("Delivery_SubTotal", DeliverySubtotal)
            .set("Delivery_FC_SubTotal", DeliveryFCSubtotal)
            .set("Delivery_Disc_Amount", DeliveryDiscAmount)
            .set("Delivery_FC_Disc_Amount", DeliveryFCDiscAmount)
            .set("Delivery_Total_Amount", DeliveryTotalAmount)
            .set("Delivery_FC_Total_Amount", DeliveryFCTotalAmount)
            .set("Employee_ID", employee ? Db::Value(EmployeeID) : Db::Value())
            .set("Employee_Name", employee ? Db::Value(EmployeeName) : Db::Value())
            .setWhenNotBlank("source_Name", SourceName)
            .set("Paid_Flag", PaidFlag);
        // A cash delivery not yet paid waits for its cash memo.
        if (Text::UCase(PaymentType) == "CASH" && !PaidFlag)
            row.set("Balance_Amount", DeliveryTotalAmount).set("Balance_FCAmount", DeliveryFCTotalAmount);
        // Blank comments and an empty address code become null, while a blank reference becomes
        // two spaces. Without the foreign currency flag the rate is stored as 1, whatever
        // ExchangeRate holds.
        row.set("Delivery_Comments", Text::IsBlank(DeliveryComments) ? Db::Value() : Db::Value(DeliveryComments))
            .set("Exchange_Rate", ForeignCurrencyFlag ? ExchangeRate : 1.0)
            .set("Address_Code", CustomerAddressCode.empty() ? Db::Value() : Db::Value(CustomerAddressCode))
            .set("Delivery_Ref_No", Text::IsBlank(DeliveryRefNo) ? std::string("  ") : DeliveryRefNo)
            .set("Last_Update", LastUpdate.datePart());
        // The row is moved into the save and must not be used after it. For a new delivery,
        // DeliveryNo and DeliveryIdentity were set just before by the callback in Create_Delivery.
        AMBSystem::SaveDocumentMaster(db, DeliveryTables, std::move(row), DeliveryNo, DeliveryIdentity, kind);
        return true;
    });
}

// Two users may have been offered the same open quantity: with the order row held, each line is
// counted again against what the order line's other deliveries hold now. A line of no stored
// order line is left to processing, which refuses it.
bool Delivery::refuseOverTakes(Db::Connection& db) {
    using namespace DeliveryGrid;
    // The result is ignored because the query is there for its lock, which makes a second save
    // against the same order wait for this transaction to end. It must precede workOutFigures, or
    // the takes could be counted before another save's lines were in. A number that matches no
    // order locks nothing and is not refused here.
    db.queryForUpdate("SELECT Sales_Ord_No FROM Sales_Order_Master WHERE Sales_Ord_No = ?", {Text::Trim(SourceNo)});
    workOutFigures(db);
    const GridModel::Grid& grid = GridModel::Require(DeliveryGridName, "delivery lines");
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    for (size_t i = 0; i < figures_.rows.size(); ++i) {
        // The lists in figures_ run in parallel: entry i of takes, home.lines and shown.lines
        // belongs to grid row rows[i], which need not equal i.
        const int r = figures_.rows[i];
        const std::optional<AMBSystem::Take>& take = figures_.takes[i];
        // Rounding the difference keeps binary fractions from refusing an exact take: 0.1 asked
        // against 1.0 - 0.9 left differs by about 0.00000000000000003, which rounds to 0 and
        // passes. Asking 10.5 with 10 left gives 0.5 at two digits and is refused.
        if (take && Text::RoundHalfAway(Text::Val(grid.text(r, Qty)) - take->left(), quantityDigits) > 0)
            return fail(kMoreThanOrdered + Text::Trim(grid.text(r, ItemCode)) + " " + Text::Trim(grid.text(r, ItemName)));
    }
    return true;
}

// The lines' figures are the delivery's own, worked out from the order lines they take.
bool Delivery::Save_Delivery_Lines(Db::Connection& db) {
    using namespace DeliveryGrid;
    // Relies on figures_ having been worked out from this same grid earlier in the save; if rows
    // changed in between, amounts would be stored against the wrong items.
    const GridModel::Grid& grid = GridModel::Require(DeliveryGridName, "delivery lines");
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    for (size_t i = 0; i < figures_.rows.size(); ++i) {
        const int r = figures_.rows[i];
        // The home figures go to the plain amount columns and the shown figures to the FC columns.
        const AMBAccounts::LineFigure& home = figures_.home.lines[i];
        const AMBAccounts::LineFigure& shown = figures_.shown.lines[i];
        auto value = [&](int col) { return grid.value(r, col); };
        auto leading = [&](int col) { return Text::Val(grid.text(r, col)); };
        // The highest number is taken over the whole table, not per delivery, and read again for
        // each line so that the insert before it counts. With 40 as the highest, two lines get 41
        // and 42; an empty table starts at 1.
        const Db::Value top = db.scalar("SELECT MAX(SL_No) FROM Delivery_Detail");
        // Refuses a quantity finer than the company's quantity digits. Lines earlier in the loop
        // are already inserted by then and are not removed here, so undoing them rests with the
        // transaction.
        if (const auto refused = AMBAccounts::FinerQuantityRefusal(leading(Qty), quantityDigits)) return fail(*refused);
        RowWriter line;
        // The grid shows item codes without the company prefix, so it is put back here: prefix
        // "01" and cell "A5" are stored as "01A5". The readers below strip it again.
        line.set("Delivery_No", DeliveryNo)
            .set("SL_No", top.isNull() ? int64_t{1} : top.toInt64() + 1)
            .set("Item_Code", CompanyPrefix + Text::Trim(grid.text(r, ItemCode)))
            .set("Item_Name", Text::Trim(grid.text(r, ItemName)))
            .set("Unit_Code", leading(UnitCode));
        AMBSystem::SetUnitColumns(line, grid.text(r, Unit));
        // Sales_Ord_Dtl_SL_No keeps the number of the source line that readSource placed in the
        // grid, which ties this line to the one it takes from.
        line.set("Unit_Qty", leading(UnitQty))
            .set("Delivery_Qty", leading(Qty))
            .set("Proj_No", grid.text(r, ProjectNo))
            .set("Sales_Ord_Dtl_SL_No", leading(SourceLineNo))
            .set("Delivery_Dtl_Unit_Price", value(UnitPrice))
            .set("Delivery_Disc_Amount", value(DiscAmount))
            .set("Delivery_FC_Disc_Amount", value(FCDiscAmount))
            .set("Delivery_Item_Amount", home.amount)
            .set("Delivery_FC_Item_Amount", shown.amount)
            .set("Delivery_Dtl_FC_Unit_Price", value(FCUnitPrice))
            .set("Sales_Ord_Balance_Qty", value(BalanceQty))
            .set("Location_Name", grid.text(r, DeliveryGrid::LocationName))
            .set("Location_ID", value(LocationCode))
            .set("FOC_Flag", value(FreeOfCost));
        // The line's share of the overall discount comes from figures_ in both currencies; unlike
        // the line's own discount above, it has no grid cell behind it.
        line.set("Sales_Ord_Overall_Disc", home.discountShare)
            .set("Sales_Ord_Overall_FC_Disc", shown.discountShare)
            .set("Last_Update", LastUpdate.datePart()).insert(db, "Delivery_Detail");
    }
    return true;
}

bool Delivery::Get_Order_Details() { return readSource(true); }
bool Delivery::Get_CashMemo_Details() { return readSource(false); }

// One reader serves both kinds of source, with s supplying the names that differ. The header
// properties are set before the lines are looked at, so a false result can leave the header and
// some grid rows already changed.
bool Delivery::readSource(bool order) {
    using namespace DeliveryGrid;
    const DeliverySource& s = order ? kFromOrder : kFromCashMemo;
    if (Text::IsBlank(SourceNo)) return fail(s.invalidBlankNumber);
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto own = Db::Connection::open(ADOConnectionString);
        // Only names from the two constant tables above are joined into the SQL text; the document
        // number is bound as a parameter.
        const std::string where = std::string(" WHERE ") + s.key + " = ?";
        const Db::Recordset master = own->query(std::string("SELECT * FROM ") + s.master + where, {SourceNo});
        if (master.empty()) return fail(s.invalidNumber);
        SourceDate = Required(master, s.dateColumn).toDateTime();
        SourcePrefix = Required(master, "Document_Prefix").toString();
        CustomerCode = Required(master, "Customer_Code").toString();
        CustomerName = Required(master, "Customer_Name").toString();
        // Payment terms are required of an order but optional on a cash memo.
        if (order) PaymentTerms = Required(master, "Payment_Terms").toString();
        else CopyWhenNotNull(master, "Payment_Terms", PaymentTerms);
        PaymentType = Required(master, "Payment_Type").toString();
        // Only an order supplies the employee; for a cash memo both properties keep what they
        // held.
        if (order) {
            CopyWhenNotNull(master, "Employee_ID", EmployeeID);
            CopyWhenNotNull(master, "Employee_Name", EmployeeName);
        }
        ForeignCurrencyFlag = Required(master, "Foreign_Currency_Flag").toBool();
        // The rate is taken only from a cash memo in foreign currency. In the other cases
        // ExchangeRate is left as the caller set it.
        if (!order && ForeignCurrencyFlag) ExchangeRate = Required(master, "Exchange_Rate").toDouble();
        CurrencyCode = Required(master, "Currency_Code").toString();
        CurrencySymbol = Text::Trim(Required(master, "Currency_Symbol").toString());

        const AMBSystem::SourceLines& taken = s.lines();
        // Lines already taken in full are filtered out by the query, so a source with nothing left
        // to deliver ends in the refusal below, just like one without lines.
        Db::Recordset line = own->query(std::string("SELECT * FROM ") + s.detail + where + " AND " +
                                            AMBSystem::OpenLineSql(taken, s.detail) + " ORDER BY SL_No",
                                        {SourceNo});
        if (line.empty()) return fail("Invalid Item Details");
        GridModel::Grid& grid = GridModel::Require(DeliveryGridName, "delivery lines");
        // Lines start at row 1, and rows() counts row 0 too, so a grid of 5 rows holds 4 lines.
        // The grid is not enlarged: a fifth line is refused after the first four have been filled
        // in.
        for (int r = 1; !line.eof(); line.moveNext(), ++r) {
            if (r >= grid.rows()) return fail("The delivery grid has no row for line " + std::to_string(r));
            auto put = [&](int col, const char* column) {
                grid.setText(r, col, Text::CStr(AMBSystem::ZeroWhenNull(line, column)));
            };
            // What is still open: 10 ordered with 4 counted as taken gives 6. The same text goes
            // into Qty, as the proposed quantity, and into BalanceQty, as the balance it was
            // offered against.
            const std::string open = Text::CStr(Required(line, s.qty).toDouble() - AMBSystem::CountedIn(line, taken));
            // Source lines arrive unselected, whereas Get_Delivery_Lines marks stored lines as
            // selected.
            grid.setText(r, Selected, "0");
            grid.setText(r, ItemCode, AMBInventory::CodeWithoutCompany(Required(line, "Item_Code").toString()));
            grid.setText(r, ItemName, Required(line, "Item_Name").toString());
            put(UnitCode, "Unit_Code");
            grid.setText(r, Unit, Required(line, "Unit_Name").toString());
            put(UnitQty, "Unit_Qty");
            grid.setText(r, Qty, open);
            if (!line["Proj_No"].isNull()) grid.setText(r, ProjectNo, line["Proj_No"].toString());
            put(SourceLineNo, "SL_No");
            put(UnitPrice, s.unitPrice);
            put(DiscAmount, s.discAmount);
            put(FCDiscAmount, s.fcDiscAmount);
            // This is the amount of the whole source line, not of its open part. A save does not
            // store this cell; it writes the amount from figures_.
            put(Amount, s.amount);
            put(FCAmount, s.fcAmount);
            put(FCUnitPrice, s.fcUnitPrice);
            grid.setText(r, BalanceQty, open);
            // A null flag counts as not free of cost.
            grid.setText(r, FreeOfCost, !line["FOC_Flag"].isNull() && line["FOC_Flag"].toBool() ? "1" : "0");
        }
        return true;
    });
}

bool Delivery::Update_Sales_Order() { return markSource(true); }
bool Delivery::Update_Cash_Memo() { return markSource(false); }

// Bars the source from being cancelled and flags it as processed; releaseOrder is the counterpart
// that lifts the bar on an order. The update runs on the caller's connection, so it stands or
// falls with the caller's transaction.
bool Delivery::markSource(bool order) {
    const DeliverySource& s = order ? kFromOrder : kFromCashMemo;
    if (Text::IsBlank(SourceNo)) return fail(s.invalidNumber);
    if (Text::IsBlank(SourcePrefix)) return fail("Invalid Document Prefix");
    if (AdoDBConnectionObject == nullptr) return fail("Connection is not open");
    return AMBSystem::RunVerb(errDesc_, [&] {
        RowWriter row;
        row.set("Allow_Cancel_Flag", int64_t{0}).set("process_Flag", int64_t{1}).set("Last_Update", LastUpdate.datePart());
        // The update gives the number of rows it changed; none means there is no such source, and
        // the refusal text is set.
        return row.update(*AdoDBConnectionObject, s.master, s.key, SourceNo) > 0 || fail(s.invalidNumber);
    });
}

bool Delivery::Get_Delivery() {
    if (Text::IsBlank(DeliveryNo)) return fail("Invalid Delivery No");
    return AMBSystem::RunVerb(errDesc_, [&] {
        std::unique_ptr<Db::Connection> own;
        // The caller's connection is preferred. Otherwise the new one is assigned to own inside
        // the expression, which keeps it alive for as long as db refers to it.
        Db::Connection& db = AdoDBConnectionObject != nullptr ? *AdoDBConnectionObject
                                                              : *(own = Db::Connection::open(ADOConnectionString));
        const Db::Recordset row = db.query("SELECT * FROM Delivery_Master WHERE Delivery_No = ?", {DeliveryNo});
        if (row.empty()) return fail("Invalid Delivery No");
        readStoredHeader(row, DeliveryTables, DeliveryNo, DeliveryIdentity);
        // These two readers are for columns that must hold a value; the ones that may be null go
        // through CopyWhenNotNull instead.
        auto number = [&](const char* column) { return Required(row, column).toDouble(); };
        auto date = [&](const char* column) { return Required(row, column).toDateTime(); };
        CopyWhenNotNull(row, "Employee_ID", EmployeeID);
        CopyWhenNotNull(row, "Employee_Name", EmployeeName);
        DeliveryDate = date("Delivery_Date");
        DeliveryEndDate = date("Delivery_End_Date");
        SourceNo = Required(row, "Source_No").toString();
        SourcePrefix = Required(row, "Source_Prefix").toString();
        SourceDate = date("Source_Date");
        DeliverySubtotal = number("Delivery_SubTotal");
        DeliveryDiscAmount = number("Delivery_Disc_Amount");
        DeliveryTotalAmount = number("Delivery_Total_Amount");
        DeliveryFCSubtotal = number("Delivery_FC_SubTotal");
        DeliveryFCDiscAmount = number("Delivery_FC_Disc_Amount");
        DeliveryFCTotalAmount = number("Delivery_FC_Total_Amount");
        CopyWhenNotNull(row, "Delivery_Comments", DeliveryComments);
        CopyWhenNotNull(row, "source_Name", SourceName);
        CopyWhenNotNull(row, "Address_Code", CustomerAddressCode);
        // A reference saved blank was stored as two spaces and comes back that way, so test it for
        // blankness rather than for an empty string.
        CopyWhenNotNull(row, "Delivery_Ref_No", DeliveryRefNo);
        ExchangeRate = 1;
        return true;
    });
}

// Opens a connection of its own even when the caller has supplied one, unlike Get_Delivery.
// DeliveryNo must be set beforehand.
bool Delivery::Get_Delivery_Lines() {
    using namespace DeliveryGrid;
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto own = Db::Connection::open(ADOConnectionString);
        Db::Recordset line =
            own->query("SELECT * FROM Delivery_Detail WHERE Delivery_No = ? ORDER BY SL_No", {DeliveryNo});
        // A delivery whose master was saved without lines is refused here too, with the same text
        // as an unknown number.
        if (line.empty()) return fail("Invalid Delivery No");
        GridModel::Grid& grid = GridModel::Require(DeliveryGridName, "delivery lines");
        for (int r = 1; !line.eof(); line.moveNext(), ++r) {
            if (r >= grid.rows()) return fail("The delivery grid has no row for line " + std::to_string(r));
            auto put = [&](int col, const char* column) {
                grid.setText(r, col, Text::CStr(AMBSystem::ZeroWhenNull(line, column)));
            };
            // Leaves the cell as it was when the column is null, while put above writes 0 for a
            // null.
            auto putWhenNotNull = [&](int col, const char* column) {
                if (!line[column].isNull()) grid.setText(r, col, line[column].toString());
            };
            grid.setText(r, Selected, "1");
            grid.setText(r, ItemCode, AMBInventory::CodeWithoutCompany(line["Item_Code"].toString()));
            putWhenNotNull(ItemName, "Item_Name");
            putWhenNotNull(UnitCode, "Unit_Code");
            putWhenNotNull(Unit, "Unit_Name");
            put(UnitQty, "Unit_Qty");
            put(Qty, "Delivery_Qty");
            grid.setText(r, ProjectNo, Text::CStr(Text::Val(line["Proj_No"].toString())));
            put(SourceLineNo, "Sales_Ord_Dtl_SL_No");
            put(UnitPrice, "Delivery_Dtl_Unit_Price");
            put(DiscAmount, "Delivery_Disc_Amount");
            put(FCDiscAmount, "Delivery_FC_Disc_Amount");
            put(Amount, "Delivery_Item_Amount");
            put(FCAmount, "Delivery_FC_Item_Amount");
            put(FCUnitPrice, "Delivery_Dtl_FC_Unit_Price");
            // This is the balance as stored with the line, not a fresh count of what the order
            // still has open.
            put(BalanceQty, "Sales_Ord_Balance_Qty");
            if (!line["FOC_Flag"].isNull()) grid.setText(r, FreeOfCost, line["FOC_Flag"].toBool() ? "1" : "0");
        }
        return true;
    });
}

}  // namespace AMBSales
