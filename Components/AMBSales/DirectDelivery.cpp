/*
 * Saves a customer delivery entered on a grid as one master row and its detail lines, and loads it
 * back into the same properties and grid. Create and Update share one path: Validation, the count
 * of filled grid rows, the figures and their zero check, the master row, then the lines. The line
 * count and the figures held in figures_ and home_ tie these steps together, so the figures have
 * to be worked out from the same rows before the lines are written. Writes use the caller's open
 * connection, and this code itself neither commits nor rolls back. Loading reads the master first
 * and goes on to the lines unless HeaderOnly is set.
 */
#include "Components/AMBSales/DirectDelivery.h"

#include <memory>
#include <stdexcept>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBSales/GridLines.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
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

// Stops at the first refusal, so one text is reported at a time. Both saving methods call it
// first, and its null test is what lets them dereference AdoDBConnectionObject directly
// afterwards.
bool DirectDelivery::Validation() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (AdoDBConnectionObject == nullptr) return fail("Connection not opened");
    if (Text::IsBlank(CustomerCode) || Text::IsBlank(CustomerName)) return fail("Invalid Customer Details");
    if (Text::IsBlank(PaymentType)) return fail("Invalid Payment Type");
    if (Text::IsBlank(CompanyPrefix)) return fail("Invalid Company Prefix");
    if (Text::IsBlank(BranchPrefix)) return fail("Invalid Branch Prefix");
    return true;
}

// Reads the properties that workOutFigures fills, so it has to run after it. The two tests are
// separate because a delivery can have a subtotal and still come to nothing: a total of 0 is
// refused even when the subtotal is not 0.
bool DirectDelivery::refuseEmptyFigures() {
    if (DirectDeliverySubtotal == 0) return fail("Invalid Sub Total");
    if (DirectDeliveryTotalAmount == 0) return fail("Invalid Total Amount");
    return true;
}

// The count doubles as the last grid row to save: row 0 is the heading, so a count of 3 means rows
// 1 to 3. A missing grid is dealt with by Require before any counting.
bool DirectDelivery::countLines(int& lines) {
    return CountContiguousLines(GridModel::Require(DeliveryGridName, "direct delivery lines"),
                                DirectDeliveryGrid::ItemCode, DirectDeliveryGrid::ItemName, lines, errDesc_);
}

bool DirectDelivery::Create_Direct_Delivery() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        int lines = 0;
        if (!countLines(lines)) return false;
        Db::Connection& db = *AdoDBConnectionObject;
        // Handed over as a step for SaveNewDocument to run, not run here. The number it is given
        // goes unused because the figures come from the grid's counted rows.
        const auto figures = [&](const std::string&) {
            workOutFigures(db, lines);
            return refuseEmptyFigures();
        };
        return AMBSystem::SaveNewDocument(db, DirectDeliveryKind, {CompanyPrefix, BranchPrefix, DocumentPrefix},
                                          Shown, errDesc_, figures,
                                          [&](const std::string& number, int32_t identity) {
                                              // Both are set before the writes below, since the
                                              // master row and each line are stored under
                                              // DirectDeliveryNo. The master goes first, and a
                                              // false from it keeps the lines from being written.
                                              DirectDeliveryNo = number;
                                              DirectDeliveryIdentity = identity;
                                              return Create_Direct_Delivery_Master() &&
                                                     Save_Direct_Delivery_Lines(db, lines);
                                          });
    });
}

bool DirectDelivery::Update_Direct_Delivery() {
    if (!Validation()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        int lines = 0;
        if (!countLines(lines)) return false;
        Db::Connection& db = *AdoDBConnectionObject;
        const auto figures = [&](const std::string&) {
            workOutFigures(db, lines);
            return refuseEmptyFigures();
        };
        // A processed delivery has issued its goods: rewriting it would part it from them.
        return AMBSystem::SaveDocumentUpdate(db, DirectDeliveryKind, DirectDeliveryNo, Shown, errDesc_, figures, [&] {
            // The lines are inserted anew from the grid, not matched to the stored ones, so a
            // line's SL_No may differ after an update.
            return Create_Direct_Delivery_Master(AMBSystem::MasterSave::Update) && Save_Direct_Delivery_Lines(db, lines);
        });
    });
}

// Builds the same columns for a first save and for an update; only kind, passed on to
// SaveDocumentMaster, tells the two apart.
bool DirectDelivery::Create_Direct_Delivery_Master(AMBSystem::MasterSave kind) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoDBConnectionObject);
        AMBAccounts::TakeDocumentCurrency(db, ForeignCurrencyFlag, CurrencyCode, CurrencySymbol);
        RowWriter row;
        setHeaderColumns(row);
        // A home-currency delivery is stored at rate 1 whatever ExchangeRate holds. Blank comments
        // are stored as a single space.
        row.set("Payment_Terms", PaymentTerms)
            .set("Payment_Type", PaymentType)
            .set("Exchange_Rate", ForeignCurrencyFlag ? ExchangeRate : 1.0)
            .set("Direct_Delivery_Date", DirectDeliveryDate)
            .set("Direct_Delivery_End_Date", DirectDeliveryEndDate)
            .set("Direct_Delivery_SubTotal", DirectDeliverySubtotal)
            .set("Direct_Delivery_FC_SubTotal", DirectDeliveryFCSubtotal)
            .set("Direct_Delivery_Disc_Percent", DirectDeliveryDiscPercent)
            .set("Direct_Delivery_Disc_Amount", DirectDeliveryDiscAmount)
            .set("Direct_Delivery_FC_Disc_Amount", DirectDeliveryFCDiscAmount)
            .set("Direct_Delivery_Total_Amount", DirectDeliveryTotalAmount)
            .set("Direct_Delivery_FC_Total_Amount", DirectDeliveryFCTotalAmount)
            .set("Employee_ID", EmployeeID)
            .set("Employee_Name", EmployeeName)
            .set("Paid_Flag", PaidFlag)
            .set("Direct_Delivery_Comments",
                 Text::IsBlank(DirectDeliveryComments) ? std::string(" ") : DirectDeliveryComments);
        // A credit delivery stays open until it is settled.
        if (Text::UCase(PaymentType) == "CREDIT")
            row.set("Balance_Amount", DirectDeliveryTotalAmount).set("Balance_FCAmount", DirectDeliveryFCTotalAmount);
        // An empty address code is stored as null, not as an empty string.
        row.set("Address_Code", CustomerAddressCode.empty() ? Db::Value() : Db::Value(CustomerAddressCode))
            .set("Last_Update", LastUpdate);
        AMBSystem::SaveDocumentMaster(db, DirectDeliveryTables, std::move(row), DirectDeliveryNo,
                                      DirectDeliveryIdentity, kind);
        return true;
    });
}

// Needs figures_ and home_ already worked out for the same count: grid row r takes entry r - 1, so
// row 1 uses lines[0]. A refusal partway returns false without removing the lines inserted before
// it.
bool DirectDelivery::Save_Direct_Delivery_Lines(Db::Connection& db, int lines) {
    using namespace DirectDeliveryGrid;
    const GridModel::Grid& grid = GridModel::Require(DeliveryGridName, "direct delivery lines");
    const int quantityDigits = AMBAccounts::CompanyQuantityDigits(db, CompanyPrefix);
    for (int r = 1; r <= lines; ++r) {
        auto value = [&](int col) { return grid.value(r, col); };
        auto leading = [&](int col) { return Text::Val(grid.text(r, col)); };
        // The maximum is taken over the whole table, not this delivery, and read again for each
        // line because the insert before it raised it. With 57 as the highest number the next two
        // lines get 58 and 59; an empty table starts at 1.
        const Db::Value top = db.scalar("SELECT MAX(SL_No) FROM Direct_Delivery_Detail");
        // A quantity finer than the company's quantity digits is refused, not rounded: with 2
        // digits, 1.255 stops the save.
        if (const auto refused = AMBAccounts::FinerQuantityRefusal(leading(Qty), quantityDigits)) return fail(*refused);
        RowWriter line;
        // The grid shows the code without its company prefix, so it is put back here. With prefix
        // "01", "A100" is stored as "01A100". A line that has only a name is stored with the
        // prefix alone, which loads back as an empty code.
        line.set("Direct_Delivery_No", DirectDeliveryNo)
            .set("SL_No", top.isNull() ? int64_t{1} : top.toInt64() + 1)
            .set("Item_Code", CompanyPrefix + Text::Trim(grid.text(r, ItemCode)))
            .set("Item_Name", Text::Trim(grid.text(r, ItemName)))
            .set("Unit_Code", leading(UnitCode));
        AMBSystem::SetUnitColumns(line, Text::Trim(grid.text(r, Unit)));
        // Item amounts come from the worked figures, not from the grid's amount cells, so they
        // belong to the same working as the master's totals: figures_ fills the FC columns, home_
        // the others. Prices and line discounts are taken from the grid.
        line.set("FOC_Flag", value(FreeOfCost) != 0)
            .set("Unit_Qty", leading(UnitQty))
            .set("Direct_Delivery_Qty", leading(Qty))
            .set("Direct_Delivery_Dtl_FC_Unit_Price", value(FCUnitPrice))
            .set("Direct_Delivery_Dtl_Disc_Percent", value(DiscPercent))
            .set("Direct_Delivery_FC_Disc_Amount", leading(FCDiscAmount))
            .set("Direct_Delivery_FC_Item_Amount", figures_.lines[r - 1].amount)
            .set("Direct_Delivery_Disc_Amount", value(DiscAmount))
            .set("Direct_Delivery_Item_Amount", home_.lines[r - 1].amount)
            .set("Direct_Delivery_Dtl_Unit_Price", value(UnitPrice));
        // Without an overall discount both share columns are left out of the insert and get the
        // table's default. The discount in figures_ decides for both currencies.
        if (figures_.discount > 0)
            line.set("Direct_Delivery_OverAll_Fc_Disc_Amount", figures_.lines[r - 1].discountShare)
                .set("Direct_Delivery_OverAll_Disc_Amount", home_.lines[r - 1].discountShare);
        line.set("Proj_No", grid.text(r, ProjectNo))
            .set("Location_Name", grid.text(r, DirectDeliveryGrid::LocationName))
            .set("Location_ID", value(LocationCode))
            .set("Last_Update", LastUpdate)
            .insert(db, "Direct_Delivery_Detail");
    }
    return true;
}

bool DirectDelivery::Get_Direct_Delivery() {
    if (Text::IsBlank(DirectDeliveryNo)) return fail("Invalid Delivery No");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Declared ahead of db so that a connection opened for this read stays alive until the
        // method ends.
        std::unique_ptr<Db::Connection> own;
        Db::Connection& db = AMBSystem::ReadConnection(ADOConnectionString, AdoDBConnectionObject, own);
        const Db::Recordset row =
            db.query("SELECT * FROM Direct_Delivery_Master WHERE Direct_Delivery_No = ?", {DirectDeliveryNo});
        if (row.empty()) return fail("Invalid Delivery No");
        readStoredHeader(row, DirectDeliveryTables, DirectDeliveryNo, DirectDeliveryIdentity);
        auto number = [&](const char* column) { return Required(row, column).toDouble(); };
        DirectDeliveryDate = Required(row, "Direct_Delivery_Date").toDateTime();
        DirectDeliveryEndDate = Required(row, "Direct_Delivery_End_Date").toDateTime();
        DirectDeliverySubtotal = number("Direct_Delivery_SubTotal");
        DirectDeliveryFCSubtotal = number("Direct_Delivery_FC_SubTotal");
        DirectDeliveryDiscPercent = number("Direct_Delivery_Disc_Percent");
        DirectDeliveryDiscAmount = number("Direct_Delivery_Disc_Amount");
        DirectDeliveryFCDiscAmount = number("Direct_Delivery_FC_Disc_Amount");
        DirectDeliveryTotalAmount = number("Direct_Delivery_Total_Amount");
        DirectDeliveryFCTotalAmount = number("Direct_Delivery_FC_Total_Amount");
        // A null here leaves the property as it stands, whereas the Required columns above are
        // expected to hold a value.
        CopyWhenNotNull(row, "Direct_Delivery_Comments", DirectDeliveryComments);
        CopyWhenNotNull(row, "Address_Code", CustomerAddressCode);
        // After a load the rate is 1, whatever Exchange_Rate the row holds.
        ExchangeRate = 1;
        return HeaderOnly || Load_Direct_Delivery_Lines();
    });
}

// Reads through a connection of its own, outside the caller's transaction. Grid rows below the
// last loaded line are not cleared.
bool DirectDelivery::Load_Direct_Delivery_Lines() {
    using namespace DirectDeliveryGrid;
    auto own = Db::Connection::open(ADOConnectionString);
    Db::Recordset line = own->query(
        "SELECT * FROM Direct_Delivery_Detail WHERE Direct_Delivery_No = ? ORDER BY SL_No", {DirectDeliveryNo});
    // A master without lines gets the same refusal as a number that is not stored.
    if (line.empty()) return fail("Invalid Delivery No");
    GridModel::Grid& grid = GridModel::Require(DeliveryGridName, "direct delivery lines");
    for (int r = 1; !line.eof(); line.moveNext(), ++r) {
        // The grid is never grown. One of 5 rows, heading included, holds 4 lines; a fifth is
        // refused, with the first four already filled in.
        if (r >= grid.rows()) return fail("The delivery grid has no row for line " + std::to_string(r));
        // A null number is shown as 0 by put, while putWhenNotNull leaves the cell untouched.
        // Columns that should not turn into 0 are therefore tested for null before put is called.
        auto put = [&](int col, const char* column) { grid.setText(r, col, Text::CStr(AMBSystem::ZeroWhenNull(line, column))); };
        auto putWhenNotNull = [&](int col, const char* column) {
            if (!line[column].isNull()) grid.setText(r, col, line[column].toString());
        };
        const std::string code = Required(line, "Item_Code").toString();
        // Drops the two-character company prefix that saving put in front; a code of two
        // characters or fewer gives an empty cell.
        grid.setText(r, ItemCode, code.size() > 2 ? code.substr(2) : std::string());
        putWhenNotNull(ItemName, "Item_Name");
        if (!line["Unit_Code"].isNull()) put(UnitCode, "Unit_Code");
        if (!line["Unit_Name"].isNull()) {
            std::string unit = line["Unit_Name"].toString();
            // The period type is joined to the unit name with "-"; when it is null or empty the
            // name stands alone.
            if (!line["Period_Type"].isNull() && !line["Period_Type"].toString().empty())
                unit += "-" + line["Period_Type"].toString();
            grid.setText(r, Unit, unit);
        }
        put(UnitQty, "Unit_Qty");
        put(Qty, "Direct_Delivery_Qty");
        put(FCUnitPrice, "Direct_Delivery_Dtl_FC_Unit_Price");
        put(DiscPercent, "Direct_Delivery_Dtl_Disc_Percent");
        put(FCDiscAmount, "Direct_Delivery_FC_Disc_Amount");
        put(FCAmount, "Direct_Delivery_FC_Item_Amount");
        put(Amount, "Direct_Delivery_Item_Amount");
        put(DiscAmount, "Direct_Delivery_Disc_Amount");
        put(UnitPrice, "Direct_Delivery_Dtl_Unit_Price");
        putWhenNotNull(DirectDeliveryGrid::LocationName, "Location_Name");
        if (!line["Location_ID"].isNull()) put(LocationCode, "Location_ID");
        // A null flag counts as not free, so the cell gets "1" or "0" for each loaded line.
        grid.setText(r, FreeOfCost, !line["FOC_Flag"].isNull() && line["FOC_Flag"].toBool() ? "1" : "0");
    }
    return true;
}

}  // namespace AMBSales
