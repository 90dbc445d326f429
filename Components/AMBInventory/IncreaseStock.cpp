#include "Components/AMBInventory/IncreaseStock.h"

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBInventory/Batches.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBInventory/StockPosting.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

namespace {

// The branch's sold lots take back what the sale's own lots did not, in the costing order.
void returnInCostingOrder(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                          BatchOrder order, const Text::DateTime& stamp, int digits, BatchWalk& walk) {
    if (!(walk.uncovered > 0)) return;
    const BatchWalk rest = ReturnToBatches(db, itemCode, branchPrefix, walk.uncovered, order, stamp, digits);
    walk.cost += rest.cost;
    walk.valueChange += rest.valueChange;
    walk.uncovered = rest.uncovered;
    if (rest.lastBatch) walk.lastBatch = rest.lastBatch;
    if (rest.lastUnitCost) walk.lastUnitCost = rest.lastUnitCost;
}

double lastAverageCost(Db::Connection& db, const std::string& itemCode) {
    return db.scalar("SELECT Average_Cost FROM Item_Master WHERE Item_Code = ?", {itemCode}).toDouble();
}

}  // namespace

double TakeBackSoldGoods(Db::Connection& db, const StockItem& item, const ReturnDocument& document, double qty,
                         std::optional<double> leftAt, const SaleLine& sale) {
    const Costing costing = item.costing();
    if (costing == Costing::None) return leftAt.value_or(0);
    const BatchOrder order = LotOrder(costing);
    const int digits = item.amountDigits;
    // Comes back at what the batches' rounded value rose by, as an issue leaves at what it fell by,
    // so the card stays worth its batches to the cent. Only the batches the goods go into change,
    // so what they rose by is what the item's rose by.
    double newBatches = 0;  // what the batches of their own opened here are worth
    const bool ownBatch = costing != Costing::Average && !document.number.empty();
    BatchWalk walk;
    walk.uncovered = qty;
    if (ownBatch && leftAt && SoldInClosedYear(db, item.code, sale)) {
        // Its lots closed with the year: back in a lot of their own at what the sale's parts took out
        // less what came back already; what no part covers at what the document says it left at.
        const BatchWalk parts = ReturnToClosedYearSale(db, item.code, sale, qty, document.stamp, digits);
        const double rest = parts.uncovered > 0 ? *leftAt * parts.uncovered / qty : 0;
        newBatches += OpenReturnedBatch(db, item.code, document, qty,
                                        AMBAccounts::MoneyRounded(parts.cost + rest, item.amountDigits), digits);
        walk.uncovered = 0;
    }
    if (walk.uncovered > 0) walk = ReturnToSoldLots(db, item.code, sale, qty, document.stamp, digits);
    returnInCostingOrder(db, item.code, document.branchPrefix, order, document.stamp, digits, walk);
    // No batch of the branch sold any: those that did closed with their year (or belong to another
    // branch), so goods whose document says what they left at come back at that, in a batch of their own.
    if (ownBatch && leftAt && !walk.lastBatch && item.rounded(walk.uncovered) > 0) {
        newBatches += OpenReturnedBatch(db, item.code, document, walk.uncovered, item.roundedAmount(*leftAt), digits);
        walk.uncovered = 0;
    }
    AddToNearestBatch(db, item.code, document.branchPrefix, order, document.stamp, digits, walk);
    // The item has no batch left at all: at its last average cost, the one a typed return line takes.
    if (ownBatch && item.rounded(walk.uncovered) > 0) {
        newBatches += OpenReturnedBatch(db, item.code, document, walk.uncovered,
                                        item.roundedAmount(walk.uncovered * lastAverageCost(db, item.code)), digits);
        walk.uncovered = 0;
    }
    // An average item at the average in hand, whatever sale it names and whatever it left at.
    if (costing == Costing::Average) {
        const double average = item.stockInHand > 0 ? item.averageCost() : lastAverageCost(db, item.code);
        return item.valueAt(qty, average);
    }
    return item.roundedAmount(newBatches + walk.valueChange +
                              walk.uncovered * walk.lastUnitCost.value_or(item.averageCost()));
}

bool IncreaseStock::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool IncreaseStock::Increase(const std::string& PItemCode, double PQty) {
    if (BranchPrefix.empty()) return fail("Invalid Branch Prefix.");
    if (PQty < 0) return fail("Invalid Item Quantity.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (AdoConnectionObject == nullptr) return fail("Invalid Costing Type for this Item - " + PItemCode);
        // Refused even for an item that moves no stock.
        if (Text::IsBlank(LockStockItem(*AdoConnectionObject, PItemCode).costingType))
            return fail("Invalid Costing Type for this Item - " + PItemCode);
        StockPosting stock({.connection = AdoConnectionObject,
                            .branchPrefix = BranchPrefix,
                            .documentNo = DocumentNo,
                            .documentPrefix = DocumentPrefix,
                            .documentDate = DocumentDate,
                            .lastUpdate = LastUpdate});
        // Goods typed back name no sale: nothing says what they left at.
        double value = 0;
        if (!stock.TakeBackCost({.itemCode = PItemCode}, PQty, {}, std::nullopt, value)) return fail(stock.ErrDesc());
        StockValue += value;
        return true;
    });
}

}  // namespace AMBInventory
