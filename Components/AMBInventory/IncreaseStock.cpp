#include "Components/AMBInventory/IncreaseStock.h"

#include "Components/AMBInventory/Batches.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

bool IncreaseStock::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool IncreaseStock::Increase(const std::string& PItemCode, double PQty) {
    if (BranchPrefix.empty()) return fail("Invalid Branch Prefix.");
    if (PQty < 0) return fail("Invalid Item Quantity.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (AdoConnectionObject == nullptr) return fail("Invalid Costing Type for this Item - " + PItemCode);
        Db::Connection& db = *AdoConnectionObject;
        const StockItem item = LockStockItem(db, PItemCode);
        const std::string costing = Text::UCase(item.costingType);
        if (Text::TrimView(costing).empty()) return fail("Invalid Costing Type for this Item - " + PItemCode);
        if (!item.movesStock()) return true;
        double value = 0;
        if (costing == "FIFO" || costing == "AVEG" || costing == "LIFO") {
            const BatchWalk walk = ReturnToBatches(
                db, PItemCode, BranchPrefix, PQty, costing == "LIFO" ? BatchOrder::NewestFirst : BatchOrder::OldestFirst,
                LastUpdate);
            // More than was sold comes back at the last batch's cost, else at the average before.
            value = walk.cost + walk.uncovered * walk.lastUnitCost.value_or(item.averageCost());
        }
        StockValue += value;
        MoveItemStock(db, item, PQty, value, nullptr);
        return true;
    });
}

}  // namespace AMBInventory
