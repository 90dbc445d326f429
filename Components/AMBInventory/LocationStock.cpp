/*
 * Keeps the running quantity of items and bills of materials per location by reading the stored
 * row, computing the new figure in memory and saving it under the same key. Both updates take the
 * amount from locationQty_ and the direction from Stock_Mode, and a missing row counts as 0. The
 * read goes through queryForUpdate and the save follows on the same connection, so the two belong
 * in one transaction of the caller. GetLocationStock instead overwrites locationQty_ with the
 * stored quantity, so a later update on the same object would move that amount unless it is set
 * again.
 */
#include "Components/AMBInventory/LocationStock.h"

#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"

namespace AMBInventory {
namespace {

// Shared by items and bills so that both refusals read alike; only the kind and the code shown
// differ.
std::string insufficientStock(std::string_view what, const std::string& which) {
    return std::string("Unable to Process\rDue to insufficent stock of ") + std::string(what) + " :" + which;
}

}  // namespace

std::string ItemShortageText(const std::string& itemCodeWithoutCompany) {
    return insufficientStock("Item", itemCodeWithoutCompany);
}

std::string LocationStock::LocationQty() const { return Text::CStr(locationQty_); }

// Converted at once, so a bad text throws here, outside the updates, and locationQty_ keeps its
// former value.
void LocationStock::setLocationQty(std::string_view quantity) { locationQty_ = Text::CDbl(quantity); }

bool LocationStock::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// May fill in LocationCode and LocationName on the object itself, and they stay filled for later
// calls. A name given together with a numeric code is taken as it is; only a bare code is looked
// up.
bool LocationStock::resolveLocation(Db::Connection& db) {
    if (LocationCode.empty() && LocationName.empty()) {
        LocationCode = "1";
        LocationName = "Location1";
        return true;
    }
    if (!Text::IsNumeric(LocationCode)) return fail("Invalid Location Code.");
    if (!LocationName.empty()) return true;
    const Db::Value name = db.scalar("SELECT INV_Location_Name FROM Inventory_Location WHERE INV_Location_Code = ?",
                                     {Text::CLng(LocationCode)});
    if (name.isNull()) return fail("Invalid Location Code.");
    LocationName = name.toString();
    return true;
}

bool LocationStock::UpdateLocationStock(Stock_Mode mode) {
    if (ItemName.empty() || ItemCode.empty()) return fail("Invalid Item Code or Name.");
    // The sign must come from the mode alone: a negative amount would turn a Decrease into an
    // increase and slip past the shortage check.
    if (locationQty_ < 0) return fail("Invalid Item Quantity.");
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        if (!resolveLocation(db)) return false;
        const Db::Params key{ItemCode, Text::CLng(LocationCode), BranchPrefix};
        const Db::Recordset row = db.queryForUpdate(
            "SELECT Location_Qty FROM LocationStock WHERE Item_Code = ? AND Inv_Location_Code = ? AND Branch_Prefix = ?",
            key);
        // Compared and stored rounded, so that what was received can all be issued again.
        const int digits = QuantityDigits ? *QuantityDigits : ItemQuantityDigits(db, ItemCode);
        // With no row the stock starts at 0, so an Increase of 5 stores 5 and a Decrease of 5 is
        // refused.
        double quantity = row.empty() ? 0 : row["Location_Qty"].toDouble();
        if (mode == Stock_Mode::Decrease) {
            // Rounding comes before the test against 0. Taking 0.1 + 0.2 from 0.3 leaves about
            // -0.00000000000000006 in doubles, which would otherwise count as a shortage. Rounded,
            // that becomes negative zero, and adding 0.0 makes it a plain 0 to store.
            quantity = Text::RoundHalfEven(quantity - locationQty_, digits) + 0.0;
            if (quantity < 0) return fail(insufficientStock("Item", CodeWithoutCompany(ItemCode)));
        } else if (mode == Stock_Mode::Increase) {
            quantity = Text::RoundHalfEven(quantity + locationQty_, digits);
        }
        AMBSystem::RowWriter()
            .set("Item_Name", ItemName)
            .set("INV_Location_Name", LocationName)
            .set("Company_Prefix", CompanyPrefix)
            .set("Location_Qty", quantity)
            .set("Last_Update", LastUpdate)
            .save(db, "LocationStock", {"Item_Code", "Inv_Location_Code", "Branch_Prefix"}, key);
        return true;
    });
}

bool LocationStock::GetLocationStock() {
    if (ItemCode.empty()) return fail("Invalid Item Code.");
    if (LocationCode.empty()) return fail("Invalid Location Code.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // The pointer from open is a temporary that ends with this statement, so the reads below
        // use only the recordset. This connection stands outside any transaction on
        // AdoConnectionObject.
        const Db::Recordset row = Db::Connection::open(ADOConnectionString)
                                      ->query("SELECT Location_Qty, INV_Location_Name, Item_Name FROM LocationStock"
                                              " WHERE Item_Code = ? AND Inv_Location_Code = ? AND Branch_Prefix = ?",
                                              {ItemCode, Text::CLng(LocationCode), BranchPrefix});
        if (row.recordCount() != 1) return fail("No Record Found!");
        locationQty_ = row["Location_Qty"].toDouble();
        LocationName = row["INV_Location_Name"].toString();
        ItemName = row["Item_Name"].toString();
        return true;
    });
}

// Unlike UpdateLocationStock, this needs both the location's code and its name from the caller and
// fills in neither.
bool LocationStock::Update_BOM_Location_Stock(Stock_Mode mode) {
    if (BOMNo.empty()) return fail("Invalid Item Code or Name.");
    if (LocationName.empty() || LocationCode.empty()) return fail("Invalid Location Code or Name.");
    if (locationQty_ < 0) return fail("Invalid Item Quantity.");
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        const Db::Params key{BOMNo, Text::CLng(LocationCode)};
        const Db::Recordset row = db.queryForUpdate(
            "SELECT BOM_Stock_In_Hand, BOM_Stock_Value FROM Bill_Of_Materials_Stock WHERE BOM_No = ? AND Location_Code = ?",
            key);
        // Compared and stored rounded like an item's stock; a bill's number starts with its company.
        const int digits = ItemQuantityDigits(db, BOMNo);
        double quantity = row.empty() ? 0 : row["BOM_Stock_In_Hand"].toDouble();
        double value = row.empty() ? 0 : row["BOM_Stock_Value"].toDouble();
        if (mode == Stock_Mode::Decrease) {
            const double left = Text::RoundHalfEven(quantity - locationQty_, digits) + 0.0;
            if (left < 0)
                return fail(insufficientStock("Bill Of Materials No", BOMNo.size() > 7 ? BOMNo.substr(7) : ""));
            // Emptying the location takes all of its value; taking 0 from nothing takes none.
            BOMValue = left == 0 ? value : value / quantity * locationQty_;
            quantity = left;
            value -= BOMValue;
        } else if (mode == Stock_Mode::Increase) {
            quantity = Text::RoundHalfEven(quantity + locationQty_, digits);
            value += BOMValue;
        }
        AMBSystem::RowWriter()
            .set("Location_Name", LocationName)
            .set("BOM_Stock_In_Hand", quantity)
            .set("BOM_Stock_Value", value)
            .set("Last_Update", LastUpdate)
            .save(db, "Bill_Of_Materials_Stock", {"BOM_No", "Location_Code"}, key);
        return true;
    });
}

}  // namespace AMBInventory
