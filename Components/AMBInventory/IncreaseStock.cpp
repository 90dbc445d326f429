#include "Components/AMBInventory/IncreaseStock.h"

#include "Components/AMBInventory/Batches.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

double TakeBackSoldGoods(Db::Connection& db, const StockItem& item, const std::string& branchPrefix, double qty,
                         std::optional<double> averageValue, const Text::DateTime& stamp) {
    const std::string costing = Text::UCase(Text::Trim(item.costingType));
    if (costing != "FIFO" && costing != "AVEG" && costing != "LIFO") return averageValue.value_or(0);
    const BatchOrder order = costing == "LIFO" ? BatchOrder::NewestFirst : BatchOrder::OldestFirst;
    // Comes back at what the batches' rounded value rose by, as an issue leaves at what it fell by,
    // so the card stays worth its batches to the cent; an average item at its sale's stored value.
    const double before = OpenLotsValue(db, item.code, item.amountDigits);
    const BatchWalk walk = ReturnToBatches(db, item.code, branchPrefix, qty, order, stamp);
    if (costing == "AVEG" && averageValue) return item.roundedAmount(*averageValue);
    return item.roundedAmount(OpenLotsValue(db, item.code, item.amountDigits) - before +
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
        Db::Connection& db = *AdoConnectionObject;
        const StockItem item = LockStockItem(db, PItemCode);
        const std::string costing = Text::UCase(item.costingType);
        if (Text::TrimView(costing).empty()) return fail("Invalid Costing Type for this Item - " + PItemCode);
        if (!item.movesStock()) return true;
        const double value = TakeBackSoldGoods(db, item, BranchPrefix, PQty, std::nullopt, LastUpdate);
        StockValue += value;
        MoveItemStock(db, item, PQty, value, nullptr);
        return true;
    });
}

}  // namespace AMBInventory
