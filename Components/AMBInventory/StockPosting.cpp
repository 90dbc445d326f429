#include "Components/AMBInventory/StockPosting.h"

#include "Components/AMBInventory/Batches.h"
#include "Components/AMBInventory/IncreaseStock.h"
#include "Components/AMBInventory/LocationStock.h"
#include "Components/AMBInventory/ReduceStock.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockMovement.h"
#include "Components/AMBInventory/StockReceipt.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

StockLine StockLine::OfLine(const Db::Recordset& line) {
    auto text = [&](const char* column) { return line[column].isNull() ? std::string() : line[column].toString(); };
    auto number = [&](const char* column) { return line[column].isNull() ? 0.0 : line[column].toDouble(); };
    StockLine goods;
    goods.itemCode = Text::Trim(text("Item_Code"));
    goods.itemName = text("Item_Name");
    goods.unitCode = static_cast<int32_t>(number("Unit_Code"));
    goods.unitName = text("Unit_Name");
    goods.periodType = text("Period_Type");
    goods.unitQty = number("Unit_Qty");
    goods.freeOfCost = !line["FOC_Flag"].isNull() && line["FOC_Flag"].toBool();
    goods.locationId = number("Location_ID");
    goods.locationName = text("Location_Name");
    goods.slNo = line["SL_No"].isNull() ? 0 : line["SL_No"].toInt64();
    return goods;
}

bool StockPosting::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool StockPosting::IssueCost(const StockLine& line, double baseQty, double& value) {
    ReduceStock out;
    out.AdoConnectionObject = doc_.connection;
    out.BranchPrefix = doc_.branchPrefix;
    out.ItemCode = line.itemCode;
    out.UnitName = line.unitName;
    out.PeriodType = line.periodType;
    out.LastUpdate = doc_.lastUpdate;
    out.DocumentNo = doc_.documentNo;
    out.DocumentDate = doc_.documentDate;
    out.SaleLineNo = line.slNo;
    if (!out.ReduceStockInHand(baseQty)) return fail(out.ErrDesc());
    value = out.SellingValue;
    return true;
}

bool StockPosting::TakeBackCost(const StockLine& line, double baseQty, const SaleLine& sale,
                                std::optional<double> leftAt, double& value) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *doc_.connection;
        const StockItem item = LockStockItem(db, line.itemCode);
        if (!item.found || !item.movesStock()) return true;
        if (Text::IsBlank(item.costingType)) return fail("Invalid Costing Type for this Item - " + line.itemCode);
        const ReturnDocument document{.branchPrefix = doc_.branchPrefix,
                                      .number = doc_.documentNo,
                                      .prefix = doc_.documentPrefix,
                                      .date = doc_.documentDate,
                                      .stamp = doc_.lastUpdate};
        value = TakeBackSoldGoods(db, item, document, baseQty, leftAt, sale);
        WriteCard(db, item, CardMove(baseQty, value));
        return true;
    });
}

bool StockPosting::TakeBack(const StockLine& line, double baseQty, const SaleLine& sale, std::optional<double> leftAt,
                            double& value, bool locationMoved) {
    return TakeBackCost(line, baseQty, sale, leftAt, value) && MovementIn(line, baseQty, value) &&
           (locationMoved || LocationUp(line, baseQty));
}

bool StockPosting::Receive(const StockLine& line, double baseQty, double amount) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *doc_.connection;
        const StockItem item = LockStockItem(db, line.itemCode);
        // The ledger row names the location the stock resolved (the branch's first for none).
        StockLine placed = line;
        if (!moveLocation(placed, baseQty, true) || !MovementIn(placed, baseQty, amount)) return false;
        const double inHand = item.stockInHand + baseQty;
        // Stock that comes to nothing has no average: the last one stays.
        WriteCard(db, item,
                  CardMove(baseQty, amount)
                      .average(inHand != 0 ? std::optional<double>((item.stockAmount + amount) / inHand) : std::nullopt)
                      .landed(amount / baseQty)
                      .keepingPreviousCosts()
                      .stamped(doc_.lastUpdate));
        return true;
    });
}

bool StockPosting::SendBack(const StockLine& line, double baseQty, const std::vector<std::string>& sources,
                            double& value) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *doc_.connection;
        const StockItem item = LockStockItem(db, line.itemCode);
        if (!item.found || !item.movesStock()) return true;
        if (Text::IsBlank(item.costingType)) return fail("Invalid Costing Type");
        if (!(baseQty > 0)) return fail(RefusedQuantity(line.itemName));
        // The goods leave the lots they came in with, the sources' first, at the lots' unit cost (a
        // moving average item at its average); what no open lot holds is not there to send back.
        const Costing costing = item.costing();
        BatchWalk walk;
        const double lotsCost = ReturnValueToVendorFromBatches(db, item.code, doc_.branchPrefix, baseQty,
                                                               LotOrder(costing), doc_.lastUpdate, item.amountDigits,
                                                               sources, walk);
        if (item.rounded(walk.uncovered) > 0) return fail(ItemShortageText(CodeWithoutCompany(item.code)));
        const std::optional<double> average =
            costing == Costing::Average ? AverageIssuePrice(db, item.code, doc_.branchPrefix) : std::nullopt;
        value = average ? item.averageIssueValue(baseQty, *average) : lotsCost;
        WriteCard(db, item, CardMove(-baseQty, -value).stamped(doc_.lastUpdate));
        // The ledger row names the location the stock resolved (the branch's first for none).
        StockLine placed = line;
        return moveLocation(placed, baseQty, false) && MovementOut(placed, baseQty, value);
    });
}

bool StockPosting::LocationDown(const StockLine& line, double baseQty) {
    StockLine placed = line;
    return moveLocation(placed, baseQty, false);
}

bool StockPosting::LocationUp(const StockLine& line, double baseQty) {
    StockLine placed = line;
    return moveLocation(placed, baseQty, true);
}

bool StockPosting::moveLocation(StockLine& line, double baseQty, bool up) {
    LocationStock place;
    place.AdoConnectionObject = doc_.connection;
    place.CompanyPrefix = doc_.companyPrefix;
    place.BranchPrefix = doc_.branchPrefix;
    place.ItemCode = line.itemCode;
    place.ItemName = line.itemName;
    place.UnitName = line.unitName;
    place.LastUpdate = doc_.lastUpdate;
    // No location: the location stock takes the branch's first.
    if (line.locationId != 0) {
        place.LocationCode = std::to_string(static_cast<int64_t>(line.locationId));
        place.LocationName = Text::Trim(line.locationName);
    }
    place.setLocationQty(baseQty);
    if (!place.UpdateLocationStock(up ? Stock_Mode::Increase : Stock_Mode::Decrease)) return fail(place.ErrDesc());
    line.locationId = Text::Val(place.LocationCode);
    line.locationName = place.LocationName;
    return true;
}

bool StockPosting::MovementOut(const StockLine& line, double baseQty, double value) {
    return movement(line, false, baseQty, value);
}

bool StockPosting::MovementIn(const StockLine& line, double baseQty, double value) {
    return movement(line, true, baseQty, value);
}

bool StockPosting::movement(const StockLine& line, bool in, double baseQty, double value) {
    StockMovement m;
    m.AdoConnectionObject = doc_.connection;
    m.CompanyPrefix = doc_.companyPrefix;
    m.BranchPrefix = doc_.branchPrefix;
    m.DocumentPrefix = doc_.movementPrefix;
    m.ItemCode = line.itemCode;
    m.ItemName = line.itemName;
    m.UnitCode = line.unitCode;
    m.UnitName = line.unitName;
    m.PeriodType = line.periodType;
    m.FOC_Flag = line.freeOfCost;
    m.UnitQty = line.unitQty;
    m.DocumentNo = doc_.documentNo;
    m.DocumentDate = doc_.documentDate;
    m.LocationID = line.locationId;
    m.LocationName = line.locationName;
    m.LastUpdate = doc_.lastUpdate;
    m.setStockComments(doc_.comments);
    m.DocumentType = in ? "IN" : "OUT";
    (in ? m.InQty : m.OutQty) = baseQty;
    (in ? m.InAmount : m.OutAmount) = value;
    (in ? m.InPrice : m.OutPrice) = value / baseQty;
    return m.Movement() || fail(m.ErrDesc());
}

}  // namespace AMBInventory
