#include "Components/AMBInventory/StockReceipt.h"


#include "Components/AMBInventory/LocationStock.h"
#include "Components/AMBInventory/PurchaseLog.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockMovement.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {
namespace {

// Raises the location's stock; `line` takes the location as completed (location 1 for none).
bool addLocationStock(const ReceiptDocument& d, ReceivedLine& line, std::string& errDesc) {
    LocationStock location;
    location.AdoConnectionObject = d.connection;
    location.CompanyPrefix = d.companyPrefix;
    location.BranchPrefix = d.branchPrefix;
    location.ItemCode = line.itemCode;
    location.ItemName = line.itemName;
    location.LocationCode = line.locationCode;
    location.LocationName = line.locationName;
    location.UnitName = line.unitName;
    location.LastUpdate = d.lastUpdate;
    location.setLocationQty(line.baseQuantity());
    if (!location.UpdateLocationStock(Stock_Mode::Increase)) {
        errDesc = location.ErrDesc();
        return false;
    }
    line.locationCode = location.LocationCode;
    line.locationName = location.LocationName;
    return true;
}

bool writeLedgerRow(const ReceiptDocument& d, const ReceivedLine& line, std::string& errDesc) {
    StockMovement movement;
    movement.AdoConnectionObject = d.connection;
    movement.CompanyPrefix = d.companyPrefix;
    movement.BranchPrefix = d.branchPrefix;
    movement.DocumentPrefix = d.stockMovementPrefix;
    movement.ItemCode = line.itemCode;
    movement.ItemName = line.itemName;
    movement.UnitCode = line.unitCode;
    movement.UnitName = line.unitName;
    movement.FOC_Flag = line.freeOfCharge;
    movement.UnitQty = line.unitQty;
    movement.InQty = line.baseQuantity();
    movement.InAmount = line.amount;
    movement.InPrice = line.amount / line.baseQuantity();
    movement.DocumentNo = d.documentNo;
    movement.DocumentDate = d.documentDate;
    movement.DocumentType = "IN";
    movement.LocationID = line.locationCode.empty() ? 0 : std::stod(line.locationCode);
    movement.LocationName = line.locationName;
    movement.LastUpdate = d.lastUpdate;
    movement.setStockComments(d.comments);
    if (movement.Movement()) return true;
    errDesc = movement.ErrDesc();
    return false;
}

void raiseItemFigures(const ReceiptDocument& d, const ReceivedLine& line, const StockItem& item) {
    const double quantity = item.stockInHand + line.baseQuantity();
    // Stock that comes to nothing has no average: the last one stays.
    WriteCard(*d.connection, item,
              CardMove(line.baseQuantity(), line.amount)
                  .average(quantity != 0 ? std::optional<double>((item.stockAmount + line.amount) / quantity)
                                         : std::nullopt)
                  .landed(line.amount / line.baseQuantity())
                  .keepingPreviousCosts()
                  .stamped(d.lastUpdate));
}

bool writeBatch(const ReceiptDocument& d, const ReceivedLine& line, std::string& errDesc) {
    PurchaseLog batch;
    batch.AdoConnectionObject = d.connection;
    batch.CompanyPrefix = d.companyPrefix;
    batch.BranchPrefix = d.branchPrefix;
    batch.DocumentPrefix = d.purchaseLogPrefix;
    batch.PurchaseDocumentNo = d.documentNo;
    batch.PurchaseDocumentPrefix = d.documentPrefix;
    batch.PurchaseLogDate = d.documentDate;
    batch.LastUpdate = d.lastUpdate;
    batch.ItemCode = line.itemCode;
    batch.ItemName = line.itemName;
    batch.UnitCode = line.unitCode;
    batch.UnitName = line.unitName;
    batch.FOC_Flag = line.freeOfCharge;
    batch.UnitQty = line.unitQty;
    batch.PurchaseQty = line.quantity;
    batch.TotalPurchaseQty = line.baseQuantity();
    batch.PurchaseUnitPrice = line.quantity != 0 ? line.amount / line.quantity : 0;
    batch.PurchaseItemAmount = line.amount;
    batch.ProjNo = line.projectNo;
    if (batch.Create_PurchaseLog()) return true;
    errDesc = batch.ErrDesc();
    return false;
}

}  // namespace

ReceivedLine ReceivedLine::OfLine(const Db::Recordset& line, const char* quantityColumn) {
    auto text = [&](const char* column) { return line[column].isNull() ? std::string() : Text::Trim(line[column].toString()); };
    auto number = [&](const char* column) { return line[column].isNull() ? 0.0 : line[column].toDouble(); };
    ReceivedLine received;
    received.itemCode = text("Item_Code");
    received.itemName = text("Item_Name");
    received.unitCode = static_cast<int32_t>(Text::Val(text("Unit_Code")));
    received.unitName = text("Unit_Name");
    received.unitQty = number("Unit_Qty");
    received.quantity = number(quantityColumn);
    received.freeOfCharge = number("FOC_Flag") != 0;
    received.projectNo = text("Proj_No");
    received.locationCode = text("location_ID");
    received.locationName = text("Location_Name");
    return received;
}

std::string RefusedQuantity(const std::string& itemName) { return "Invalid Quantity for Item " + itemName; }

bool ReceiveIntoStock(const ReceiptDocument& d, ReceivedLine line, std::string& errDesc) {
    return AMBSystem::RunVerb(errDesc, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(d.connection);
        const StockItem item = LockStockItem(db, line.itemCode);
        if (!item.found) return true;
        if (item.movesStock()) {
            if (!(line.baseQuantity() > 0)) {
                errDesc = RefusedQuantity(line.itemName);
                return false;
            }
            if (!addLocationStock(d, line, errDesc) || !writeLedgerRow(d, line, errDesc)) return false;
            raiseItemFigures(d, line, item);
        }
        return writeBatch(d, line, errDesc);
    });
}

}  // namespace AMBInventory
