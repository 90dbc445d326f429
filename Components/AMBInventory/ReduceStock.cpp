/*
 * Takes a quantity out of an item's stock in three steps: check that enough is there, work out the
 * cost, then post both to the item. The item's costing type decides whether cost uses an average
 * price or walks the batches. Results are left in the public output fields, some of which
 * accumulate or keep old values when the object is used again.
 */
#include "Components/AMBInventory/ReduceStock.h"

#include "Components/AMBInventory/Batches.h"
#include "Components/AMBInventory/SoldLots.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {


bool ReduceStock::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// The value leaving stock is rounded once, to the amount digits, so that the stock ledger, the
// item's stock value and the cost posting all carry the same cents.
bool ReduceStock::cost(Db::Connection& db, const StockItem& item, double SQty, double& value) {
    const Costing costing = item.costing();
    if (costing == Costing::Average) {
        const std::optional<double> average = AverageIssuePrice(db, item, BranchPrefix);
        if (!average) return fail("No stock entries found in Stock Movement for Item - " + CodeWithoutCompany(ItemCode));
        UnitPrice = *average;
        value = item.averageIssueValue(SQty, UnitPrice);
        SellingValue = value;
        // Only a TotalQty of 0 is filled, so an earlier or caller-set quantity survives, while
        // SellingValue above is replaced on each call.
        if (TotalQty == 0) TotalQty = SQty;
        return true;
    }
    // The value stays at the caller's 0, so the quantity falls and the stock amount does not.
    if (!ByLots(costing)) return true;  // any other type moves no cost
    // What the batches do not cover still leaves at cost: the last batch's, else the average.
    BatchWalk walk;
    value = IssueValueFromBatches(db, ItemCode, BranchPrefix, SQty,
                                  LotOrder(costing), LastUpdate, item.amountDigits, item.averageCost(), walk);
    // The walk sets these results only when they apply; an unset one leaves the field at its
    // earlier value.
    if (walk.lastAvailable) AvailQty = *walk.lastAvailable;
    if (walk.lastUnitCost) UnitPrice = *walk.lastUnitCost;
    if (walk.remainingAfterWhole) RemainingQty = *walk.remainingAfterWhole;
    if (SaleLineNo != 0)
        RecordSoldLots(db, ItemCode, BranchPrefix, {.documentNo = DocumentNo, .slNo = SaleLineNo}, DocumentDate,
                       walk.parts, LastUpdate);
    SellingValue += value;
    return true;
}

bool ReduceStock::ReduceStockInHand(double SQty) {
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection Object");
    if (ItemCode.empty()) return fail("Invalid Item Code.");
    if (SQty < 0) return fail("Invalid Item Quantity.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        // The stock figures all come from this one copy, so a LockedItem must be current: one read
        // before another issue would bring back the old quantity.
        const StockItem item = LockedItem != nullptr ? *LockedItem : LockStockItem(db, ItemCode);
        CostingType = item.costingType;
        ItemType = item.itemType;
        // Tested ahead of movesStock, so even an item that moves no stock needs a costing type.
        if (Text::TrimView(CostingType).empty()) return fail("Invalid Costing Type");
        if (!item.movesStock()) return true;
        const double left = item.rounded(item.stockInHand - SQty);
        // Refused before cost runs, so a shortage touches no batch. Issuing all 5 of 5 leaves 0
        // and passes; issuing 6 gives -1 and fails.
        if (left < 0)
            return fail("Unable to Process ! \rAvailable Stock for this Item [ " + CodeWithoutCompany(ItemCode) +
                        " ] is : " + Text::CStr(item.rounded(item.stockInHand)));
        double value = 0;
        if (!cost(db, item, SQty, value)) return false;
        // An issue is posted as negative amounts. With 10 in hand worth 100, issuing 4 that cost
        // 40 posts -4 and -40 and reports 6 and 60.
        WriteCard(db, item, CardMove(-SQty, -value).stamped(LastUpdate));
        StockInHand = left;
        StockAmount = item.stockAmount - value;
        return true;
    });
}

}  // namespace AMBInventory
