/*
 * Carries a document line's goods out of stock through three components, each built afresh from
 * the shared document and the line. Issue runs first because it yields the cost that MovementOut
 * later writes on the ledger row. The first step that fails leaves its component's message in
 * errDesc_ and answers false. Nothing here undoes the earlier steps, so the caller must roll its
 * transaction back.
 */
#include "Components/AMBSales/StockIssue.h"

#include "Components/AMBInventory/LocationStock.h"
#include "Components/AMBInventory/ReduceStock.h"
#include "Components/AMBInventory/StockMovement.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

IssuedGoods IssuedGoods::OfLine(const Db::Recordset& line) {
    // A null column reads as empty text or 0, so a sparsely filled line still converts.
    auto text = [&](const char* column) { return line[column].isNull() ? std::string() : line[column].toString(); };
    auto number = [&](const char* column) { return line[column].isNull() ? 0.0 : line[column].toDouble(); };
    IssuedGoods goods;
    goods.itemCode = Text::Trim(text("Item_Code"));
    goods.itemName = text("Item_Name");
    goods.unitCode = static_cast<int32_t>(number("Unit_Code"));
    goods.unitName = text("Unit_Name");
    goods.periodType = text("Period_Type");
    goods.unitQty = number("Unit_Qty");
    goods.freeOfCost = !line["FOC_Flag"].isNull() && line["FOC_Flag"].toBool();
    goods.locationId = number("Location_ID");
    goods.locationName = text("Location_Name");
    // A null line number becomes 0, which stands for no line.
    goods.slNo = line["SL_No"].isNull() ? 0 : line["SL_No"].toInt64();
    return goods;
}

// Answers false so that a step can store its message and return in one expression.
bool StockIssue::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool StockIssue::Issue(const IssuedGoods& goods, double baseQty, double& value) {
    AMBInventory::ReduceStock out;
    out.AdoConnectionObject = doc_.connection;
    out.BranchPrefix = doc_.branchPrefix;
    out.ItemCode = goods.itemCode;
    out.UnitName = goods.unitName;
    out.PeriodType = goods.periodType;
    out.LastUpdate = doc_.lastUpdate;
    out.DocumentNo = doc_.documentNo;
    out.DocumentDate = doc_.documentDate;
    out.SaleLineNo = goods.slNo;
    if (!out.ReduceStockInHand(baseQty)) return fail(out.ErrDesc());
    // Written only on success; a refused issue leaves the caller's value as it was.
    value = out.SellingValue;
    return true;
}

bool StockIssue::LocationDown(const IssuedGoods& goods, double baseQty) {
    AMBInventory::LocationStock place;
    place.AdoConnectionObject = doc_.connection;
    place.CompanyPrefix = doc_.companyPrefix;
    place.BranchPrefix = doc_.branchPrefix;
    place.ItemCode = goods.itemCode;
    place.ItemName = goods.itemName;
    place.UnitName = goods.unitName;
    place.LastUpdate = doc_.lastUpdate;
    // No location: the location stock takes the branch's first.
    if (goods.locationId != 0) {
        // The cast drops the fraction first: 1.0 becomes "1", where to_string on the double would
        // give "1.000000".
        place.LocationCode = std::to_string(static_cast<int64_t>(goods.locationId));
        place.LocationName = Text::Trim(goods.locationName);
    }
    place.setLocationQty(baseQty);
    // The right side runs only when the update fails, and its false becomes the result.
    return place.UpdateLocationStock(AMBInventory::Stock_Mode::Decrease) || fail(place.ErrDesc());
}

bool StockIssue::MovementOut(const IssuedGoods& goods, double baseQty, double value) {
    AMBInventory::StockMovement m;
    m.AdoConnectionObject = doc_.connection;
    m.CompanyPrefix = doc_.companyPrefix;
    m.BranchPrefix = doc_.branchPrefix;
    m.DocumentPrefix = doc_.movementPrefix;
    m.ItemCode = goods.itemCode;
    m.ItemName = goods.itemName;
    m.UnitCode = goods.unitCode;
    m.UnitName = goods.unitName;
    m.PeriodType = goods.periodType;
    m.FOC_Flag = goods.freeOfCost;
    m.UnitQty = goods.unitQty;
    m.DocumentNo = doc_.documentNo;
    m.DocumentDate = doc_.documentDate;
    m.LocationID = goods.locationId;
    m.LocationName = goods.locationName;
    m.LastUpdate = doc_.lastUpdate;
    m.setStockComments(doc_.comments);
    m.DocumentType = "OUT";
    m.OutQty = baseQty;
    m.OutAmount = value;
    // Cost per base unit: 3 units that cost 6 give 2. baseQty must not be zero.
    m.OutPrice = value / baseQty;
    return m.Movement() || fail(m.ErrDesc());
}

}  // namespace AMBSales
