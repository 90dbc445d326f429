#pragma once
// The batch arithmetic and the batch walk that issues, returns and adjustments share. A batch's
// available quantity is Total_Purchase_Qty - Sold_Qty (open while above 0); its unit cost is
// Purchase_Item_Amount / Total_Purchase_Qty. The branch's batches are walked, ordered by
// Purchase_Log_Date and, within one date, by Purchase_Log_ID, both the same way. The item's card
// counts the whole company's stock, so an issue that the branch's own batches cannot cover goes on
// through the other branches' batches, in the same order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

enum class BatchOrder { OldestFirst, NewestFirst };

// How an item's goods are valued, by its Costing_Type ("FIFO", "LIFO", "AVEG"; letter case and
// blanks ignored): by its lots, oldest or newest first, or at its moving average. Any other type
// moves quantities without value. Every stock posting takes its value through this one switch.
enum class Costing { None, OldestLots, NewestLots, Average };
Costing CostingOf(std::string_view costingType);
inline bool ByLots(Costing costing) { return costing == Costing::OldestLots || costing == Costing::NewestLots; }
// The order the item's lots are walked in: newest first for LIFO, else oldest first.
inline BatchOrder LotOrder(Costing costing) {
    return costing == Costing::NewestLots ? BatchOrder::NewestFirst : BatchOrder::OldestFirst;
}

double BatchUnitCost(double totalQty, double amount);

// What one batch holds open is worth: its open quantity at its unit cost, rounded once to the digits.
double LotValue(double totalQty, double soldQty, double amount, int digits);
// What the item's open batches in every branch are worth, each valued by LotValue: the value an
// item costed by its batches holds.
double OpenLotsValue(Db::Connection& db, const std::string& itemCode, int digits);

// A quantity one walk took from, or gave back to, one lot, at the lot's unit cost.
struct LotPart {
    int64_t lot = 0;  // Purchase_Log_ID
    double qty = 0;
    double unitCost = 0;
    double value = 0;  // what the lot's value moved by, to the digits: what an issue took out of it
};

// What a walk did.
struct BatchWalk {
    double cost = 0;                          // value of the quantity the batches covered
    double uncovered = 0;                     // quantity left when the batches ran out
    std::optional<double> lastUnitCost;       // unit cost of the last batch visited
    std::optional<int64_t> lastBatch;         // return: the last batch that took some back
    std::optional<double> lastAvailable;      // issue: the last batch's available quantity before it
    std::optional<double> remainingAfterWhole;  // issue: the rest after the last batch used up whole
    std::vector<LotPart> parts;               // issue: what each lot gave, in the walk's order
    // What the batches it changed are worth after it less before, each valued by LotValue: the
    // batches it did not change keep their value, so this is what the item's batches moved by.
    double valueChange = 0;
};

// Raises Sold_Qty of the branch's open batches, then the other branches', by up to qty. A walk that
// ends exactly at a batch's end still visits the branch's next open batch (taking 0 from it).
// The batches are valued to `digits`.
BatchWalk IssueFromBatches(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                           double qty, BatchOrder order, const Text::DateTime& stamp, int digits);
// IssueFromBatches, and the value that left, rounded to the digits: what the batches it took from
// fell by, and a quantity no batch covers at the last batch's unit cost (`otherwise` when no batch
// was visited). The item then stays worth its batches.
double IssueValueFromBatches(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                             double qty, BatchOrder order, const Text::DateTime& stamp, int digits, double otherwise,
                             BatchWalk& walk);
// Where goods sent back came from: the lots one line of a purchase document brought in, or with no
// line every lot of the document.
struct LotOrigin {
    std::string document;  // Purchase_Document_No
    int64_t line = 0;      // Purchase_Document_SL_No; 0: any line of the document
};
// Takes up to qty of goods sent back to their vendor out of the branch's open batches: first those
// the origins in `sources` brought in, origin by origin as listed, then the others, the batches of
// each in `order`. A batch counts for the first origin it falls under. Each gives at most what it
// has open, its Total_Purchase_Qty and Purchase_Item_Amount lowered alike, so its unit cost stays.
// `cost` is the value taken out; `uncovered` what the batches could not give.
BatchWalk ReturnToVendorFromBatches(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                                    double qty, BatchOrder order, const Text::DateTime& stamp, int digits,
                                    const std::vector<LotOrigin>& sources = {});
// ReturnToVendorFromBatches, and the value that left, rounded to the digits: what the batches it
// took from fell by, so the item stays worth its batches.
double ReturnValueToVendorFromBatches(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                                      double qty, BatchOrder order, const Text::DateTime& stamp, int digits,
                                      const std::vector<LotOrigin>& sources, BatchWalk& walk);
// Lowers Sold_Qty of the branch's batches that have sold quantities by up to qty; `uncovered` is
// what they sold less than qty. The batches are valued to `digits`.
BatchWalk ReturnToBatches(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                          double qty, BatchOrder order, const Text::DateTime& stamp, int digits);
// What a return walk left uncovered goes into the last batch that took some back, else the
// branch's first in `order`, else (a branch that sold from other branches' batches) the item's
// first, at its unit cost, its Total_Purchase_Qty and Purchase_Item_Amount raised alike. Stays
// uncovered when the item has no batch.
void AddToNearestBatch(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                       BatchOrder order, const Text::DateTime& stamp, int digits, BatchWalk& walk);

// The document that brings goods back, as a batch of their own names and dates it.
struct ReturnDocument {
    std::string branchPrefix;
    std::string number;
    std::string prefix;
    Text::DateTime date;
    Text::DateTime stamp;
};
// A batch of qty worth value, nothing sold from it, for goods that came back with no batch of
// theirs left to take them; what the batch is worth, valued to `digits`.
double OpenReturnedBatch(Db::Connection& db, const std::string& itemCode, const ReturnDocument& document, double qty,
                         double value, int digits);

}  // namespace AMBInventory
