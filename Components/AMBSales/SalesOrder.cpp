/*
 * Checks, saves, updates and loads a sales order, moving it between the object's fields, the order
 * grid and the master and detail tables. Both saves take the same path: validate, count the grid's
 * filled lines, work out the figures, then write the master row and after it one detail row per
 * line. The figures step has to come before the rows are written, because the master and the lines
 * store what it leaves in the fields, in figures_ and in home_. Loading runs the other way, master
 * row first, since filling the grid depends on flags read from it. Refusals return false with
 * their text left in errDesc_.
 */
#include "Components/AMBSales/SalesOrder.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBSales/GridLines.h"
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

}  // namespace

// The first check that fails decides the message. Both saves call this before they ask for the
// caller's connection, so an order refused here has had none of its rows written.
bool SalesOrder::ValidateOrder() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    // The prefixes are refused only when empty: blanks pass, as every stored series allows.
    if (CompanyPrefix.empty()) return fail("Invalid Comapny Prefix");
    // A prefix made of blanks passes here too, unlike the customer and payment fields below, where
    // blanks count as missing.
    if (BranchPrefix.empty()) return fail("Invalid Branch Prefix");
    if (DocumentPrefix.empty()) return fail("Invalid Document Prefix");
    if (Text::IsBlank(CustomerCode) || Text::IsBlank(CustomerName)) return fail("Invalid Customer Details");
    // Only presence is checked. GenerateDefaults later compares the stored text with "Cash" and
    // "Credit" exactly, so another spelling is accepted here but brings no follow-up documents
    // when the order is processed.
    if (Text::IsBlank(PaymentType)) return fail("Invalid Payment Type");
    return true;
}

bool SalesOrder::Create_Order() {
    if (!ValidateOrder()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        int lines = 0;
        // Counted once, before anything is written; the same count then drives both the figures
        // and the detail rows, so the two cover the same grid rows.
        if (!countLines(lines)) return false;
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        // The comma expression runs the calculation and then yields true: this step has no refusal
        // of its own to return.
        const auto figures = [&](const std::string&) { return workOutFigures(lines), true; };
        return AMBSystem::SaveNewDocument(db, SalesOrderKind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                          figures, [&](const std::string& number, int32_t identity) {
                                              // The number and identity must be in the fields
                                              // before the two saves, which take the order's key
                                              // from SalesOrdNo and SalesOrdIdentity rather than
                                              // from arguments.
                                              SalesOrdNo = number;
                                              SalesOrdIdentity = identity;
                                              // The master goes first, and a false from it stops
                                              // the lines from being written.
                                              return SaveOrderMaster(db, AMBSystem::MasterSave::New) &&
                                                     SaveOrderDetails(db, lines);
                                          });
    });
}

// Differs from Create_Order in keeping the number already in SalesOrdNo and in looking at the
// stored cancel flag before writing.
bool SalesOrder::Update_Order() {
    if (!ValidateOrder()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        int lines = 0;
        if (!countLines(lines)) return false;
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const auto figures = [&](const std::string&) { return workOutFigures(lines), true; };
        return AMBSystem::SaveDocumentUpdate(db, SalesOrderKind, SalesOrdNo, Shown, errDesc_, figures, [&] {
            // A cancelled order stays cancelled: saving it again would clear its flag.
            if (db.scalar("SELECT Cancel_Flag FROM Sales_Order_Master WHERE Sales_Ord_No = ?", {SalesOrdNo}).toBool())
                return fail("Sales Order cancelled");
            // SaveOrderDetails only inserts, so the order's former detail rows must be gone by the
            // time it runs; otherwise the order would hold both sets.
            return SaveOrderMaster(db, AMBSystem::MasterSave::Update) && SaveOrderDetails(db, lines);
        });
    });
}

// On false errDesc_ already holds the reason, so callers return without adding a text. An order
// with no lines is refused here, which lets the later steps rely on at least one.
bool SalesOrder::countLines(int& lines) {
    if (!CountContiguousLines(GridModel::Require(OrderGridName, "sales order lines"), SalesOrderGrid::ItemCode,
                              SalesOrderGrid::ItemName, lines, errDesc_))
        return false;
    return lines > 0 || fail("Invalid Item Details");
}

bool SalesOrder::SaveOrderMaster(Db::Connection& db, AMBSystem::MasterSave kind) {
    // Comes before the row is built, since the currency fields handed over here also decide the
    // exchange rate stored below.
    AMBAccounts::TakeDocumentCurrency(db, ForeignCurrencyFlag, CurrencyCode, CurrencySymbol);
    // A blank employee ID stores both the ID and the name as Null, even when EmployeeName holds
    // text, so a name is not kept without its ID.
    const bool employee = !Text::IsBlank(EmployeeID);
    RowWriter row;
    setHeaderColumns(row);
    row.set("Sales_Ord_Date", SalesOrdDate)
        .set("Sales_Ord_SubTotal", SalesOrdSubTotal)
        .set("Sales_Ord_FC_SubTotal", SalesOrdFCSubTotal)
        .set("Sales_Ord_Disc_Percent", SalesOrdDiscPercent)
        .set("Sales_Ord_Disc_Amount", SalesOrdDiscAmount)
        .set("Sales_Ord_FC_Disc_Amount", SalesOrdFCDiscAmount)
        .set("Sales_Ord_Total_Amount", SalesOrdTotalAmount)
        .set("Sales_Ord_FC_Total_Amount", SalesOrdFCTotalAmount)
        .set("Employee_ID", employee ? Db::Value(EmployeeID) : Db::Value())
        .set("Employee_Name", employee ? Db::Value(EmployeeName) : Db::Value())
        .set("Sales_Quot_No", SalesQuotNo)
        .set("Exchange_Rate", ForeignCurrencyFlag ? ExchangeRate : 1.0)
        .set("Customer_PO_No", CustomerPONo)
        .set("Customer_PO_Date", CustomerPODate)
        .set("Payment_Terms", PaymentTerms)
        .set("Payment_Type", PaymentType)
        .set("Sales_Ord_Comments", SalesOrdComments)
        .set("Cancel_Flag", CancelFlag)
        .set("Allow_Cancel_Flag", AllowCancelFlag)
        .set("Location_ID", int64_t{LocationID})
        .set("Location_Name", LocationName)
        .set("Delivery_Date", DeliveryDate)
        .set("Last_Update", LastUpdate);
    // An unknown quotation leaves the order unsaved.
    if (!Text::IsBlank(SalesQuotNo) && !MarkQuotationOrdered(db, SalesQuotNo)) return false;
    // Reached only after the quotation, if one is named, has been found and marked.
    AMBSystem::SaveDocumentMaster(db, SalesOrderTables, std::move(row), SalesOrdNo, SalesOrdIdentity, kind);
    return true;
}

// Appends one detail row per grid row, 1 to lines. It relies on figures_ and home_ having been
// worked out for the same line count, and on SalesOrdNo holding the order's number.
bool SalesOrder::SaveOrderDetails(Db::Connection& db, int lines) {
    using namespace SalesOrderGrid;
    const GridModel::Grid& grid = GridModel::Require(OrderGridName, "sales order lines");
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    for (int r = 1; r <= lines; ++r) {
        auto value = [&](int col) { return grid.value(r, col); };
        auto leading = [&](int col) { return Text::Val(grid.text(r, col)); };
        // Line numbers run over the whole table, not per order. The highest is read again on each
        // pass because the insert that ended the previous pass raised it: with 40 as the highest,
        // two lines get 41 and 42, and an empty table starts at 1. Rising numbers are also what
        // let ORDER BY SL_No give back the grid's order.
        const Db::Value top = db.scalar("SELECT MAX(SL_No) FROM Sales_Order_Detail");
        // Checked line by line, so the lines before a refused one are already inserted; the false
        // has to reach whoever ends the transaction.
        if (const auto refused = AMBAccounts::FinerQuantityRefusal(value(Qty), quantityDigits)) return fail(*refused);
        RowWriter line;
        line.set("Sales_Ord_No", SalesOrdNo).set("SL_No", top.isNull() ? int64_t{1} : top.toInt64() + 1);
        // The grid shows the code without its company prefix and the table holds it with it:
        // prefix "01" and cell "A5" are stored as "01A5". FillOrderGrid cuts two characters off
        // again, so the round trip depends on a two-character prefix.
        if (const std::string code = Text::Trim(grid.text(r, ItemCode)); !code.empty())
            line.set("Item_Code", CompanyPrefix + code);
        if (const std::string name = Text::Trim(grid.text(r, ItemName)); !name.empty()) line.set("Item_Name", name);
        line.set("Unit_Code", leading(UnitCode));
        AMBSystem::SetUnitColumns(line, grid.text(r, Unit));
        // Grid rows start at 1 and the figures at 0, so row 1 takes lines[0]. The two item amounts
        // come from the calculated figures, not from the grid's amount columns, while prices and
        // line discounts are taken from the cells as they stand.
        line.set("Unit_Qty", leading(UnitQty))
            .set("Sales_Ord_Ordered_Qty", value(Qty))
            .set("Sales_Ord_FC_Unit_Price", value(UnitPrice))
            .set("Sales_Ord_Dtl_Disc_Percent", value(DiscPercent))
            .set("Sales_Ord_FC_Disc_Amount", value(FCDiscAmount))
            .set("Sales_Ord_FC_Item_Amount", figures_.lines[r - 1].amount)
            .set("Sales_Ord_Item_Amount", home_.lines[r - 1].amount)
            .set("Sales_Ord_Disc_Amount", value(DiscAmount))
            .set("Sales_Quot_SL_No", value(QuotationLineNo))
            .set("Sales_Ord_Unit_Price", value(HomeUnitPrice))
            .set("FOC_Flag", value(FreeOfCost));
        // The Project cell decides whether there is a project, and the ProjectNo cell supplies the
        // full number that is stored.
        if (!grid.text(r, Project).empty()) line.set("Proj_No", grid.text(r, ProjectNo));
        // Without an overall discount the share columns are not set at all. reworkFigures expects
        // Null there in that case and would count a stored zero as a change.
        if (figures_.discount > 0)
            line.set("Sales_Ord_Overall_FC_Disc", figures_.lines[r - 1].discountShare)
                .set("Sales_Ord_Overall_Disc", home_.lines[r - 1].discountShare);
        line.set("Last_Update", LastUpdate).insert(db, "Sales_Order_Detail");
    }
    return true;
}

// Runs on updates as well as on new orders, so a quotation may be marked again by the same order.
bool SalesOrder::MarkQuotationOrdered(Db::Connection& db, const std::string& quotationNo) {
    RowWriter row;
    row.set("process_Flag", int64_t{1}).set("Allow_Cancel_Flag", int64_t{0}).set("Last_Update", LastUpdate);
    // No row updated means that no quotation has this number, and that is what refuses the order.
    return row.update(db, "Sales_Quotation_Master", "Sales_Quot_No", quotationNo) > 0 ||
           fail("Invalid Quotation No ");
}

bool SalesOrder::Get_Order() {
    if (SalesOrdNo.empty()) return fail("Invalid Order No.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Declared outside the reads so that a connection opened just for this call stays alive
        // until the grid is filled.
        std::unique_ptr<Db::Connection> own;
        Db::Connection& db = AMBSystem::ReadConnection(ADOConnectionString, AdoConnectionObject, own);
        const Db::Recordset row = db.query("SELECT * FROM Sales_Order_Master WHERE Sales_Ord_No = ?", {SalesOrdNo});
        // Tested before loadOrder, so an unknown number leaves the object's fields as they were.
        if (row.empty()) return fail("Invlaid Order No");
        loadOrder(row);
        return FillOrderGrid(db);
    });
}

// Used by Get_Order and by processing alike. Columns read through Required must hold a value, or
// the load fails; those copied only when not Null are optional. The row has to carry the master's
// full set of columns.
void SalesOrder::loadOrder(const Db::Recordset& row) {
    auto text = [&](const char* column) { return Required(row, column).toString(); };
    auto number = [&](const char* column) { return Required(row, column).toDouble(); };
    auto flag = [&](const char* column) { return Required(row, column).toBool(); };
    SalesOrdNo = text("Sales_Ord_No");
    CompanyPrefix = text("Company_Prefix");
    BranchPrefix = text("Branch_Prefix");
    DocumentPrefix = text("Document_Prefix");
    SalesOrdIdentity = static_cast<int32_t>(Required(row, "Sales_Ord_Identity").toInt());
    CopyWhenNotNull(row, "Customer_Code", CustomerCode);
    CopyWhenNotNull(row, "Customer_Name", CustomerName);
    SalesOrdDate = Required(row, "Sales_Ord_Date").toDateTime();
    CopyWhenNotNull(row, "Sales_Ord_Comments", SalesOrdComments);
    SalesOrdSubTotal = number("Sales_Ord_SubTotal");
    SalesOrdDiscPercent = number("Sales_Ord_Disc_Percent");
    SalesOrdDiscAmount = number("Sales_Ord_Disc_Amount");
    SalesOrdTotalAmount = number("Sales_Ord_Total_Amount");
    SalesOrdFCSubTotal = number("Sales_Ord_FC_SubTotal");
    SalesOrdFCDiscAmount = number("Sales_Ord_FC_Disc_Amount");
    SalesOrdFCTotalAmount = number("Sales_Ord_FC_Total_Amount");
    ForeignCurrencyFlag = flag("Foreign_Currency_Flag");
    CopyWhenNotNull(row, "Currency_Code", CurrencyCode);
    CopyWhenNotNull(row, "Currency_Symbol", CurrencySymbol);
    PaymentTerms = text("Payment_Terms");
    PaymentType = text("Payment_Type");
    ProcessFlag = flag("Process_Flag");
    CancelFlag = flag("Cancel_Flag");
    AllowCancelFlag = flag("Allow_Cancel_Flag");
    InvoicedFlag = AMBSystem::MarkedInvoiced(row);
    DeliveredFlag = AMBSystem::DocumentMarkedIn(row, AMBSystem::SalesOrderLines());
    YearEndFlag = flag("Year_End_Flag");
    PaidFlag = flag("Paid_Flag");
    CopyWhenNotNull(row, "Sales_Quot_No", SalesQuotNo);
    // The purchase order's date belongs to its number: without one it is not the customer's.
    if (!row["Customer_PO_No"].isNull()) {
        CustomerPONo = row["Customer_PO_No"].toString();
        if (!row["Customer_PO_Date"].isNull()) CustomerPODate = row["Customer_PO_Date"].toDateTime();
    }
    CopyWhenNotNull(row, "Employee_ID", EmployeeID);
    CopyWhenNotNull(row, "Employee_Name", EmployeeName);
    // With no stored delivery date the field keeps the value it had.
    if (!row["Delivery_Date"].isNull()) DeliveryDate = row["Delivery_Date"].toDateTime();
    // Depends on ForeignCurrencyFlag having been read above. A home currency order gets rate 1
    // without its stored rate being looked at.
    ExchangeRate = ForeignCurrencyFlag ? number("Exchange_Rate") : 1;
}

// Needs the master loaded first: SalesOrdNo selects the lines, ProcessFlag and CancelFlag size the
// grid, and ForeignCurrencyFlag picks the price column.
bool SalesOrder::FillOrderGrid(Db::Connection& db) {
    using namespace SalesOrderGrid;
    GridModel::Grid& grid = GridModel::Require(OrderGridName, "sales order lines");
    Db::Recordset line =
        db.query("SELECT * FROM Sales_Order_Detail WHERE Sales_Ord_No = ? ORDER BY SL_No", {SalesOrdNo});
    const int n = static_cast<int>(line.recordCount());
    // A processed or cancelled order shows its lines and one empty row; an editable one keeps
    // its empty rows for new lines.
    if (ProcessFlag || CancelFlag || grid.rows() < n + 1) grid.setRows(n + 2);
    for (int r = 1; !line.eof(); line.moveNext(), ++r) {
        auto put = [&](int col, const char* column) {
            grid.setText(r, col, Text::CStr(Required(line, column).toDouble()));
        };
        if (!line["Item_Code"].isNull()) {
            const std::string code = line["Item_Code"].toString();
            // Takes off the two-character company prefix that SaveOrderDetails put on, so "01A5"
            // shows as "A5". A code of two characters or fewer shows as empty.
            grid.setText(r, ItemCode, code.size() > 2 ? code.substr(2) : std::string());
        }
        if (!line["Item_Name"].isNull()) grid.setText(r, ItemName, line["Item_Name"].toString());
        if (!line["Unit_Code"].isNull()) put(UnitCode, "Unit_Code");
        // Joins name and period type with a hyphen, "Box" and "Month" giving "Box-Month", the
        // single cell that SaveOrderDetails hands to SetUnitColumns. Without a period type the
        // name stands alone.
        std::string unit = Required(line, "Unit_Name").toString();
        if (!line["Period_Type"].isNull() && !line["Period_Type"].toString().empty())
            unit += "-" + line["Period_Type"].toString();
        grid.setText(r, Unit, unit);
        if (!line["FOC_Flag"].isNull()) grid.setText(r, FreeOfCost, line["FOC_Flag"].toBool() ? "1" : "0");
        put(UnitQty, "Unit_Qty");
        put(Qty, "Sales_Ord_Ordered_Qty");
        // The cell holds the price in the order's own currency, so a home currency order shows its
        // home price here and again in HomeUnitPrice.
        put(UnitPrice, ForeignCurrencyFlag ? "Sales_Ord_FC_Unit_Price" : "Sales_Ord_Unit_Price");
        put(DiscPercent, "Sales_Ord_Dtl_Disc_Percent");
        put(FCDiscAmount, "Sales_Ord_FC_Disc_Amount");
        put(FCAmount, "Sales_Ord_FC_Item_Amount");
        put(Amount, "Sales_Ord_Item_Amount");
        put(DiscAmount, "Sales_Ord_Disc_Amount");
        if (const std::string project = line["Proj_No"].isNull() ? std::string() : line["Proj_No"].toString();
            !project.empty()) {
            // The visible cell starts at the eighth character, so a ten-character number shows its
            // last three. The full number goes into ProjectNo, the cell that saving reads.
            grid.setText(r, Project, project.size() > 7 ? project.substr(7) : std::string());
            grid.setText(r, ProjectNo, project);
        }
        put(HomeUnitPrice, "Sales_Ord_Unit_Price");
    }
    return true;
}

}  // namespace AMBSales
