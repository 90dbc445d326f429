#include "Components/AMBInventory/StockReceipt.h"

#include "Components/AMBInventory/PurchaseLog.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockPosting.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {
namespace {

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
            // A location named by anything but a number is none the stock knows.
            if ((!Text::IsBlank(line.locationCode) || !Text::IsBlank(line.locationName)) &&
                !Text::IsNumeric(line.locationCode)) {
                errDesc = "Invalid Location Code.";
                return false;
            }
            StockPosting stock({.connection = &db,
                                .companyPrefix = d.companyPrefix,
                                .branchPrefix = d.branchPrefix,
                                .movementPrefix = d.stockMovementPrefix,
                                .documentNo = d.documentNo,
                                .documentPrefix = d.documentPrefix,
                                .documentDate = d.documentDate,
                                .comments = d.comments,
                                .lastUpdate = d.lastUpdate});
            StockLine goods;
            goods.itemCode = line.itemCode;
            goods.itemName = line.itemName;
            goods.unitCode = line.unitCode;
            goods.unitName = line.unitName;
            goods.unitQty = line.unitQty;
            goods.freeOfCost = line.freeOfCharge;
            goods.locationId = Text::Val(line.locationCode);
            goods.locationName = line.locationName;
            if (!stock.Receive(goods, line.baseQuantity(), line.amount)) {
                errDesc = stock.ErrDesc();
                return false;
            }
        }
        return writeBatch(d, line, errDesc);
    });
}

}  // namespace AMBInventory
