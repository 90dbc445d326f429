/*
 * Posts a document line to the places that record stock: the item's card, the location stock, the
 * lots and the ledger. A posting locks the item before touching its card, settles the value that
 * moves, and hands the same base quantity and value to the steps, so that the records agree. The
 * first step that fails ends the posting with its text in errDesc_; steps done before it are not
 * undone here and rest on the caller's transaction. lineQty counts the line's unit, baseQty is
 * lineQty × unitQty.
 */
#include "Components/AMBInventory/StockPosting.h"

#include "Components/AMBInventory/Batches.h"
#include "Components/AMBInventory/IncreaseStock.h"
#include "Components/AMBInventory/LocationStock.h"
#include "Components/AMBInventory/PurchaseLog.h"
#include "Components/AMBInventory/ReduceStock.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockMovement.h"
#include "Components/AMBInventory/StockReceipt.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

// Null columns are turned into empty text, 0 or false before any conversion is asked of them. The
// item code is trimmed because the item is looked up by it, while the names keep their blanks.
// projectNo is not read here and stays at its default.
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

// Keeps the digits of the last company asked for, so that lines of one company read them once.
// Digits given with the document count just for its own company: in a document of company 01, an
// item 02ABC has its digits read from the database. The reference is to digits_, whose content
// changes with the next call for another company.
const StockDigits& StockPosting::digitsOf(const std::string& itemCode) {
    if (digitsCompany_.empty() || digitsCompany_ != CompanyOfItem(itemCode)) {
        const bool given = doc_.digits && CompanyOfItem(itemCode) == doc_.companyPrefix;
        digits_ = given ? *doc_.digits : CompanyStockDigits(*doc_.connection, CompanyOfItem(itemCode));
        digitsCompany_ = CompanyOfItem(itemCode);
    }
    return digits_;
}

// value is an output: issueCost sets it and the ledger row then takes it, so the cost step has to
// run first. item is a copy from before the card changed; the ledger uses its type, costing and
// digits, not its quantities.
bool StockPosting::Issue(const StockLine& line, double baseQty, double& value) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        const StockItem item = lockItem(line.itemCode);
        return issueCost(item, line, baseQty, value) && LocationDown(line, baseQty) &&
               movement(line, false, baseQty, value, &item);
    });
}

// The cost part of Issue alone: location stock and ledger row are left to LocationDown and
// MovementOut.
bool StockPosting::IssueCost(const StockLine& line, double baseQty, double& value) {
    return AMBSystem::RunVerb(errDesc_, [&] { return issueCost(lockItem(line.itemCode), line, baseQty, value); });
}

bool StockPosting::issueCost(const StockItem& item, const StockLine& line, double baseQty, double& value) {
    ReduceStock out;
    out.LockedItem = &item;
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
        return takeBackCost(lockItem(line.itemCode), line, baseQty, sale, leftAt, value);
    });
}

// For an item not on file, or one that moves no stock, this succeeds and value keeps what the
// caller passed. Otherwise the card gets quantity and value back without a new Average_Cost or
// Landed_Cost being set.
bool StockPosting::takeBackCost(const StockItem& item, const StockLine& line, double baseQty, const SaleLine& sale,
                                std::optional<double> leftAt, double& value) {
    if (!item.found || !item.movesStock()) return true;
    if (Text::IsBlank(item.costingType)) return fail("Invalid Costing Type for this Item - " + line.itemCode);
    const ReturnDocument document{.branchPrefix = doc_.branchPrefix,
                                  .number = doc_.documentNo,
                                  .prefix = doc_.documentPrefix,
                                  .date = doc_.documentDate,
                                  .stamp = doc_.lastUpdate};
    Db::Connection& db = *doc_.connection;
    value = TakeBackSoldGoods(db, item, document, baseQty, leftAt, sale);
    WriteCard(db, item, CardMove(baseQty, value));
    return true;
}

// locationMoved tells that the goods are already back in their location; moving them again would
// count them twice.
bool StockPosting::TakeBack(const StockLine& line, double baseQty, const SaleLine& sale, std::optional<double> leftAt,
                            double& value, bool locationMoved) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        const StockItem item = lockItem(line.itemCode);
        return takeBackCost(item, line, baseQty, sale, leftAt, value) && movement(line, true, baseQty, value, &item) &&
               (locationMoved || LocationUp(line, baseQty));
    });
}

bool StockPosting::Receive(const StockLine& line, double lineQty, double amount) {
    return AMBSystem::RunVerb(errDesc_, [&] { return Receive(lockItem(line.itemCode), line, lineQty, amount); });
}

// The card's new average is worked out from item, so it must hold the current figures: one locked
// before an earlier receipt of the same item would leave that receipt out. Example: 3 boxes of 12
// for 72 are 36 base units; with 14 in hand worth 78 the average becomes 150 / 50 = 3, Landed_Cost
// 72 / 36 = 2, and the lot's unit price 72 / 3 = 24 a box.
bool StockPosting::Receive(const StockItem& item, const StockLine& line, double lineQty, double amount) {
    const double baseQty = lineQty * line.unitQty;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *doc_.connection;
        StockLine placed = line;
        if (!placeAndRecord(placed, true, baseQty, amount, item)) return false;
        const double inHand = item.stockInHand + baseQty;
        // Stock that comes to nothing has no average: the last one stays.
        WriteCard(db, item,
                  CardMove(baseQty, amount)
                      .average(inHand != 0 ? std::optional<double>((item.stockAmount + amount) / inHand) : std::nullopt)
                      .landed(amount / baseQty)
                      .keepingPreviousCosts()
                      .stamped(doc_.lastUpdate));
        return AddLot(line, lineQty, lineQty != 0 ? amount / lineQty : 0, amount);
    });
}

bool StockPosting::AddLot(const StockLine& line, double lineQty, double unitPrice, double amount) {
    return writeLot(line, lineQty, unitPrice, amount);
}

// Quantities come unsigned and found gives the direction. value goes in as the line's figure and
// comes out as what was posted: for goods lost it may be replaced by the lots' cost or the moving
// average.
bool StockPosting::Adjust(const StockLine& line, double lineQty, bool found, double& value) {
    const double baseQty = lineQty * line.unitQty;
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *doc_.connection;
        const StockItem item = lockItem(line.itemCode);
        // Such a line would move location stock and lots while the ledger took no row.
        if (!item.found) return fail("Invalid Item Code: " + line.itemCode + " is not in the item list.");
        if (!item.movesStock()) return fail("Invalid Item Code: " + line.itemCode + " is not a stock item.");
        const Costing costing = item.costing();
        // A line makes at most one of the two batch calls: IssueValueFromBatches here, which also
        // sets the value, or IssueFromBatches at the end, whose result is not used because the
        // value is settled by then.
        const bool valuedByLots = !found && ByLots(costing);
        if (valuedByLots) {
            BatchWalk walk;
            value = IssueValueFromBatches(db, line.itemCode, doc_.branchPrefix, baseQty, LotOrder(costing),
                                          doc_.lastUpdate, item.amountDigits, 0, walk);
        }
        // An average item's goods lost leave at what an issue would take, not at what the line says.
        if (!found && costing == Costing::Average)
            value = AverageIssueValue(db, item, doc_.branchPrefix, baseQty).value_or(value);
        const double sign = found ? 1 : -1;
        // Works out what the card will hold, to derive its average from it: 4 lost at a value of
        // 10, out of 20 worth 50, leave 16 worth 40, average 2.5.
        const double inHand = item.rounded(item.stockInHand + sign * baseQty);
        const double worth = item.roundedAmount(item.stockAmount + sign * value);
        // Stock that comes to nothing, or is worth nothing, keeps its last average.
        WriteCard(db, item,
                  CardMove(sign * baseQty, sign * value)
                      .average(inHand != 0 && worth != 0 ? std::optional<double>(worth / inHand) : std::nullopt));
        StockLine placed = line;
        if (!placeAndRecord(placed, found, baseQty, value, item)) return false;
        // Goods lost are checked as a lot would be, and written nowhere.
        if (!writeLot(line, lineQty, value / lineQty, value, !found)) return false;
        if (found || valuedByLots) return true;
        if (Text::IsBlank(item.costingType)) return fail("Invalid Costing TYpe");
        if (costing != Costing::None)
            IssueFromBatches(db, line.itemCode, doc_.branchPrefix, baseQty, LotOrder(costing), doc_.lastUpdate,
                             item.amountDigits);
        return true;
    });
}

// lotAndRowOnly leaves card and location stock alone and lets movement lock the item for itself.
// Otherwise the card's average is set to this line's own cost, not blended with the stock in hand
// as in Receive: 50 base units for 125 set both costs to 2.5.
bool StockPosting::Opening(const StockLine& line, double lineQty, double unitPrice, double amount,
                           bool lotAndRowOnly) {
    const double baseQty = lineQty * line.unitQty;
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (!writeLot(line, lineQty, unitPrice, amount)) return false;
        if (lotAndRowOnly) return movement(line, true, baseQty, amount);
        Db::Connection& db = *doc_.connection;
        const StockItem item = lockItem(line.itemCode);
        StockLine placed = line;
        if (!placeAndRecord(placed, true, baseQty, amount, item)) return false;
        const double cost = amount / baseQty;
        WriteCard(db, item, CardMove(baseQty, amount).average(cost).landed(cost));
        return true;
    });
}

bool StockPosting::SendBack(const StockLine& line, double baseQty, const std::vector<LotOrigin>& sources,
                            double& value) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *doc_.connection;
        const StockItem item = lockItem(line.itemCode);
        if (!item.found || !item.movesStock()) return true;
        if (Text::IsBlank(item.costingType)) return fail("Invalid Costing Type");
        // Written as a negation so that a NaN quantity is refused along with 0 and negative ones.
        if (!(baseQty > 0)) return fail(RefusedQuantity(line.itemName));
        // The goods leave the lots they came in with, the sources' first, at the lots' unit cost (a
        // moving average item at its average); what no open lot holds is not there to send back.
        const Costing costing = item.costing();
        BatchWalk walk;
        // Called for average items too: open lots must cover the quantity whatever the costing,
        // and lotsCost stays the value when the item has no average price yet.
        const double lotsCost = ReturnValueToVendorFromBatches(db, item.code, doc_.branchPrefix, baseQty,
                                                               LotOrder(costing), doc_.lastUpdate, item.amountDigits,
                                                               sources, walk);
        // Compared at the item's quantity digits: with 2 digits an uncovered 0.004 is rounding
        // noise and passes, while 0.01 is a shortage.
        if (item.rounded(walk.uncovered) > 0) return fail(ItemShortageText(CodeWithoutCompany(item.code)));
        // Asked before the ledger row is added, since with nothing in hand the price comes from
        // the item's last ledger row.
        const std::optional<double> average =
            costing == Costing::Average ? AverageIssueValue(db, item, doc_.branchPrefix, baseQty) : std::nullopt;
        value = average.value_or(lotsCost);
        WriteCard(db, item, CardMove(-baseQty, -value).stamped(doc_.lastUpdate));
        StockLine placed = line;
        return placeAndRecord(placed, false, baseQty, value, item);
    });
}

bool StockPosting::LocationDown(const StockLine& line, double baseQty) {
    StockLine placed = line;
    return AMBSystem::RunVerb(errDesc_, [&] { return moveLocation(placed, baseQty, false); });
}

bool StockPosting::LocationUp(const StockLine& line, double baseQty) {
    StockLine placed = line;
    return AMBSystem::RunVerb(errDesc_, [&] { return moveLocation(placed, baseQty, true); });
}

// line is input and output: with locationId 0 the location stock picks the place, and on success
// its code and name are written back into line for the ledger row. LocationDown and LocationUp
// pass a copy, so their caller's line keeps its own location.
bool StockPosting::moveLocation(StockLine& line, double baseQty, bool up) {
    LocationStock place;
    place.AdoConnectionObject = doc_.connection;
    place.CompanyPrefix = doc_.companyPrefix;
    place.BranchPrefix = doc_.branchPrefix;
    place.ItemCode = line.itemCode;
    place.ItemName = line.itemName;
    place.UnitName = line.unitName;
    place.LastUpdate = doc_.lastUpdate;
    place.QuantityDigits = digitsOf(line.itemCode).quantity;
    // No location: the location stock takes the branch's first.
    if (line.locationId != 0) {
        // Goes through an integer, as std::to_string of a double would give 7.000000 instead of 7.
        place.LocationCode = std::to_string(static_cast<int64_t>(line.locationId));
        place.LocationName = Text::Trim(line.locationName);
    }
    place.setLocationQty(baseQty);
    if (!place.UpdateLocationStock(up ? Stock_Mode::Increase : Stock_Mode::Decrease)) return fail(place.ErrDesc());
    line.locationId = Text::Val(place.LocationCode);
    line.locationName = place.LocationName;
    return true;
}

// The ledger row names the location the stock resolved (the branch's first for none).
bool StockPosting::placeAndRecord(StockLine& line, bool in, double baseQty, double value, const StockItem& item) {
    return moveLocation(line, baseQty, in) && movement(line, in, baseQty, value, &item);
}

// Quantity and unit price are in the line's unit, the total in base units: 3 boxes of 12 give
// PurchaseQty 3 and TotalPurchaseQty 36. checkOnly calls the Decrease verb in place of the one
// that creates the lot, with the same fields set.
bool StockPosting::writeLot(const StockLine& line, double lineQty, double unitPrice, double amount, bool checkOnly) {
    PurchaseLog lot;
    lot.AdoConnectionObject = doc_.connection;
    lot.CompanyPrefix = doc_.companyPrefix;
    lot.BranchPrefix = doc_.branchPrefix;
    lot.DocumentPrefix = doc_.lotPrefix;
    lot.PurchaseDocumentNo = doc_.documentNo;
    lot.PurchaseDocumentPrefix = doc_.documentPrefix;
    lot.PurchaseLogDate = doc_.documentDate;
    lot.LastUpdate = doc_.lastUpdate;
    lot.ItemCode = line.itemCode;
    lot.ItemName = line.itemName;
    lot.UnitCode = line.unitCode;
    lot.UnitName = line.unitName;
    lot.FOC_Flag = line.freeOfCost;
    lot.UnitQty = line.unitQty;
    lot.PurchaseQty = lineQty;
    lot.TotalPurchaseQty = lineQty * line.unitQty;
    lot.PurchaseUnitPrice = unitPrice;
    lot.PurchaseItemAmount = amount;
    lot.ProjNo = line.projectNo;
    lot.PurchaseDocumentSLNo = line.slNo;
    return (checkOnly ? lot.Create_PurchaseLog_Decrease() : lot.Create_PurchaseLog()) || fail(lot.ErrDesc());
}

bool StockPosting::MovementOut(const StockLine& line, double baseQty, double value) {
    return movement(line, false, baseQty, value);
}

bool StockPosting::MovementIn(const StockLine& line, double baseQty, double value) {
    return movement(line, true, baseQty, value);
}

// item is null when the caller passes no locked item (MovementOut, MovementIn, and Opening with
// lotAndRowOnly); the item is then locked here. The price comes from value, not from the line: 72
// for 36 base units is 2. For an average item CloseStockRow may put its own price in place of it.
bool StockPosting::movement(const StockLine& line, bool in, double baseQty, double value, const StockItem* item) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Declared at this level because m keeps a pointer to it until Movement returns.
        const StockItem locked = item != nullptr ? StockItem() : lockItem(line.itemCode);
        StockMovement m;
        m.LockedItem = item != nullptr ? item : &locked;
        m.Numbers = doc_.movementNumbers;
        m.Rows = doc_.movementRows;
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
    });
}

}  // namespace AMBInventory
