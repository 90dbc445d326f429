// Processing of a saved delivery: its final number, the order's delivered quantities and, under
// the posting condition, each stock line issued at cost with its stock-ledger row, inventory and
// cost lines, location stock and ordered quantity. Everything runs on the caller's connection
// inside its transaction.

#include <vector>

#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockPosting.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSales/SalesPostings.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBSales {

// One stored delivery line as processing reads it.
struct DeliveryLine {
    int64_t slNo = 0;
    AMBInventory::StockLine goods;
    double qty = 0;  // in the line's unit
    double unitPrice = 0;
    double sourceLineNo = 0;
    int itemType = -1;  // -1: a line without an item
    double value = 0;   // Inventory_Value

    bool stock() const { return itemType == 0 || itemType == 3; }
    double baseQty() const { return qty * goods.unitQty; }
};

bool Delivery::Process_Delivery(const std::string& /*strFrom*/) {
    if (Text::Trim(DeliveryNo).empty()) return fail("Invalid Delivery No");
    return AMBSystem::RunVerb(errDesc_, [&] { return processLoaded(AMBSystem::CallerConnection(AdoDBConnectionObject)); });
}

bool Delivery::processLoaded(Db::Connection& db) {
    AMBSystem::DocumentProcess process{.number = DeliveryNo,
                                       .sync = SyncFlag,
                                       .stepsFor = &AMBSystem::ProcessingSteps::For,
                                       .manual = DocManualFlag,
                                       .manualIdentity = ManualDeliveryIdentity,
                                       .lastUpdate = LastUpdate.datePart(),
                                       .shown = Shown};
    const AMBSystem::ProcessingSteps& steps = process.steps;  // as the door gives them
    std::vector<DeliveryLine> lines;
    double storedRate = 1;
    const auto load = [&] {
        if (!Get_Delivery()) return false;
        const Db::Recordset stored =
            db.query("SELECT Exchange_Rate, Last_Update FROM Delivery_Master WHERE Delivery_No = ?", {DeliveryNo});
        storedRate = stored["Exchange_Rate"].toDouble();
        // The sync path posts with the stamp the document was numbered with.
        LastUpdate = steps.renumber ? process.lastUpdate : stored["Last_Update"].toDateTime();
        return readLines(db, lines);
    };
    // Under the order's lock: its lines' parts are worked out again from what its processed
    // deliveries took. The sync path keeps what the renumbering worked out.
    const auto figures = [&](const std::string& number) {
        DeliveryNo = number;
        if (!steps.updateSources) return true;
        db.queryForUpdate("SELECT Sales_Ord_No FROM Sales_Order_Master WHERE Sales_Ord_No = ?", {SourceNo});
        return reworkFigures(db), true;
    };
    const auto work = [&] {
        DeliveryIdentity = process.identity;
        if (steps.updateSources && !Update_Delivered_Qty(db, lines)) return false;
        if (!steps.post) return true;
        // After the master row and the counter: the stock ledger's counter, then the items in code order.
        std::vector<std::string> items;
        for (const DeliveryLine& line : lines)
            if (line.stock()) items.push_back(line.goods.itemCode);
        AMBInventory::LockStockDocument(db, CompanyPrefix, BranchPrefix, {StockMovementPrefix}, std::move(items));
        ExchangeRate = ForeignCurrencyFlag && storedRate != 0 ? storedRate : 1;
        return Reduce_Stock(db, lines) && Create_Stock_Movement(lines) && Post_Inventory_GL(lines) &&
               Reduce_Location_Stock(lines);
    };
    return AMBSystem::ProcessDocument(db, DeliveryKind, process, errDesc_,
                                      {.load = load, .figures = figures, .work = work});
}

bool Delivery::readLines(Db::Connection& db, std::vector<DeliveryLine>& lines) {
    // Items in code order, the order every document locks them in.
    Db::Recordset row = db.query(
        "SELECT d.*, i.Item_Type, i.Item_Code AS Known_Item FROM Delivery_Detail d LEFT JOIN Item_Master i ON "
        "i.Item_Code = d.Item_Code WHERE d.Delivery_No = ? ORDER BY d.Item_Code, d.SL_No",
        {DeliveryNo});
    for (; !row.eof(); row.moveNext()) {
        DeliveryLine line;
        line.slNo = row["SL_No"].toInt64();
        line.goods = AMBInventory::StockLine::OfLine(row);
        line.qty = row["Delivery_Qty"].toDouble();
        line.unitPrice = row["Delivery_Dtl_Unit_Price"].toDouble();
        line.sourceLineNo = row["Sales_Ord_Dtl_SL_No"].toDouble();
        // A line without an item (an order's text line) moves nothing.
        if (!WithoutCompanyPrefix(line.goods.itemCode).empty()) {
            if (row["Known_Item"].isNull()) return fail("Item " + WithoutCompanyPrefix(line.goods.itemCode) + " is not in the item master");
            line.itemType = static_cast<int>(row["Item_Type"].toDouble());
        }
        // Its cost per base unit would divide by zero.
        if (line.stock() && line.baseQty() == 0)
            return fail("Invalid quantity for item " + WithoutCompanyPrefix(line.goods.itemCode));
        lines.push_back(std::move(line));
    }
    return true;
}

bool Delivery::Update_Delivered_Qty(Db::Connection& db, const std::vector<DeliveryLine>& lines) {
    const Text::DateTime stamp = LastUpdate;
    // The order is held since the figures step. The record marks it delivered with the first line it takes.
    for (const DeliveryLine& line : lines) {
        const bool byCode = !line.goods.itemCode.empty();
        const std::string match = byCode ? " AND Item_Code = ?" : " AND Item_Name = ?";
        const Db::Value key = byCode ? line.goods.itemCode : line.goods.itemName;
        // Two deliveries of one order line cannot both take its last quantity.
        const AMBSystem::Taking taking = AMBSystem::AddTaken(
            db, AMBSystem::SalesOrderLines(), AMBSystem::kDelivered,
            {.number = SourceNo, .sl = line.sourceLineNo, .match = match, .matchParams = {key}}, line.qty, stamp);
        if (taking == AMBSystem::Taking::Taken) continue;
        if (taking == AMBSystem::Taking::NotStored) return fail("Invalid Item Details");
        return fail(kMoreThanOrdered + WithoutCompanyPrefix(line.goods.itemCode) + " " + line.goods.itemName);
    }
    return true;
}

AMBInventory::StockPosting Delivery::stockIssue() const {
    return stockPosting(AdoDBConnectionObject, StockMovementPrefix, DeliveryNo, DeliveryDate, DeliveryComments);
}

bool Delivery::Reduce_Stock(Db::Connection& db, std::vector<DeliveryLine>& lines) {
    AMBInventory::StockPosting out = stockIssue();
    for (DeliveryLine& line : lines) {
        // A line that moves no stock keeps its unit price as its value.
        line.value = line.unitPrice;
        if (line.stock() && !out.IssueCost(line.goods, line.baseQty(), line.value)) return fail(out.ErrDesc());
        db.execute("UPDATE Delivery_Detail SET Inventory_Value = ?, Last_Update = ? WHERE Delivery_No = ? AND "
                   "SL_No = ?",
                   {line.value, LastUpdate, DeliveryNo, line.slNo});
    }
    return true;
}

bool Delivery::Create_Stock_Movement(const std::vector<DeliveryLine>& lines) {
    AMBInventory::StockPosting out = stockIssue();
    for (const DeliveryLine& line : lines)
        if (line.stock() && !out.MovementOut(line.goods, line.baseQty(), line.value)) return fail(out.ErrDesc());
    return true;
}

bool Delivery::Post_Inventory_GL(const std::vector<DeliveryLine>& lines) {
    SalesPostings postings(postingHeader(AdoDBConnectionObject, DeliveryNo, DeliveryDate));
    return AMBAccounts::PostDocument(AdoDBConnectionObject, errDesc_, [&](AMBAccounts::DocumentPosting& document) {
        postings.postAsPartOf(document);
        // A Miscellaneous line left stock too: its value leaves the inventory the receipt debited.
        for (const DeliveryLine& line : lines)
            if (line.stock() && !postings.InventoryAndCostLines(line.goods.itemCode, line.value,
                                                                line.goods.freeOfCost, StockIssueTexts::Delivery))
                return fail(postings.ErrDesc());
        return true;
    });
}

bool Delivery::Reduce_Location_Stock(const std::vector<DeliveryLine>& lines) {
    AMBInventory::StockPosting out = stockIssue();
    for (const DeliveryLine& line : lines) {
        if (!line.stock()) continue;
        if (!out.LocationDown(line.goods, line.baseQty())) return fail(out.ErrDesc());
        AMBInventory::Inventory item;
        item.AdoConnectionObject = AdoDBConnectionObject;
        item.BranchPrefix = BranchPrefix;
        item.ItemCode = line.goods.itemCode;
        item.ItemQuantity = line.baseQty();
        if (!item.Update_Item_OrderedQty("Decrease")) return fail(item.ErrDesc());
    }
    return true;
}

}  // namespace AMBSales
