/*
 * Spreads stock quantities over the lots in Purchase_Log and reports each movement in a BatchWalk.
 * A walk locks its candidate lots through lockBatches, takes from or gives to them in order,
 * writes each one back as it goes and sums cost and valueChange. Issues and their reversals move
 * Sold_Qty, while returns to a vendor and additions to a lot move Total_Purchase_Qty and
 * Purchase_Item_Amount together. AddToNearestBatch continues a ReturnToBatches walk and needs that
 * same BatchWalk, since it reads lastBatch and uncovered. No function here begins or commits a
 * transaction, so the caller's must span the whole walk for the row locks to hold.
 */
#include "Components/AMBInventory/Batches.h"

#include <algorithm>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {
namespace {

// The lots of the branch, or with `elsewhere` those of every other branch, that meet the condition;
// the first `limit` of them when given.
Db::Recordset lockBatches(Db::Connection& db, std::string_view condition, const std::string& itemCode,
                          const std::string& branchPrefix, BatchOrder order, bool elsewhere = false,
                          size_t limit = 0) {
    const char* way = order == BatchOrder::OldestFirst ? "ASC" : "DESC";
    std::string sql;
    sql.reserve(320);
    // The condition becomes part of the SQL text, while item and branch are bound; it must stay a
    // fixed text from this file.
    sql.append("SELECT Purchase_Log_ID, Total_Purchase_Qty, Sold_Qty, Purchase_Item_Amount, Purchase_Document_No,"
               " Purchase_Document_SL_No FROM Purchase_Log WHERE Item_Code = ? AND Branch_Prefix ")
        .append(elsewhere ? "<>" : "=")
        .append(" ? AND ")
        .append(condition)
        .append(" ORDER BY Purchase_Log_Date ")
        .append(way)
        .append(", Purchase_Log_ID ")
        .append(way);
    if (limit > 0) sql.append(" LIMIT ").append(std::to_string(limit));
    return db.queryForUpdate(sql, {itemCode, branchPrefix});
}

// An issue mostly ends in its first lot or the next: the lots are read a few at a time.
constexpr size_t kIssuePage = 2;

// One lot's figures as a walk reads them.
struct LotFigures {
    LotFigures(const Db::Recordset& lots, size_t r)
        : total(lots.at(r, "Total_Purchase_Qty").toDouble()),
          sold(lots.at(r, "Sold_Qty").toDouble()),
          amount(lots.at(r, "Purchase_Item_Amount").toDouble()) {}
    double available() const { return total - sold; }
    double unitCost() const { return BatchUnitCost(total, amount); }

    double total, sold, amount;
};

// The rows are locked, so the sold quantity is set outright: a batch used up holds exactly its
// total, one given back whole exactly 0.
void setSold(Db::Connection& db, const Db::Value& id, double sold, const Text::DateTime& stamp) {
    db.execute("UPDATE Purchase_Log SET Sold_Qty = ?, Last_Update = ? WHERE Purchase_Log_ID = ?", {sold, stamp, id});
}

}  // namespace

Costing CostingOf(std::string_view costingType) {
    const std::string type = Text::UCase(Text::Trim(costingType));
    if (type == "FIFO") return Costing::OldestLots;
    if (type == "LIFO") return Costing::NewestLots;
    if (type == "AVEG") return Costing::Average;
    return Costing::None;
}

// 10 for 25.00 gives 2.5. A lot whose total was lowered to 0 costs 0 instead of dividing by zero.
double BatchUnitCost(double totalQty, double amount) { return totalQty > 0 ? amount / totalQty : 0; }

// Multiplies before dividing and rounds once, without going through a rounded unit cost: 3 for
// 10.00 with 1 sold is 2 * 10 / 3 = 6.67 at two digits.
double LotValue(double totalQty, double soldQty, double amount, int digits) {
    if (totalQty <= 0) return 0;
    // As the books round: 1.5 of 4 for 1.40 is 0.525, not the 0.52499... that doubles give.
    return AMBAccounts::MoneyRounded((totalQty - soldQty) * amount / totalQty, digits);
}

double OpenLotsValue(Db::Connection& db, const std::string& itemCode, int digits) {
    // The test is <> 0, not > 0, so a lot sold beyond its total counts with a negative value:
    // total 5, sold 7, amount 10.00 adds -4.00.
    const Db::Recordset batches = db.query(
        "SELECT Total_Purchase_Qty, Sold_Qty, Purchase_Item_Amount FROM Purchase_Log WHERE Item_Code = ?"
        " AND Total_Purchase_Qty - COALESCE(Sold_Qty, 0) <> 0",
        {itemCode});
    double value = 0;
    for (size_t r = 0; r < batches.recordCount(); ++r)
        value += LotValue(batches.at(r, "Total_Purchase_Qty").toDouble(), batches.at(r, "Sold_Qty").toDouble(),
                          batches.at(r, "Purchase_Item_Amount").toDouble(), digits);
    // The terms are already rounded, but their sum in doubles can drift, so it is rounded again.
    return Text::RoundHalfAway(value, digits);
}

// Issuing 5 from lots of 3 at 2.00 and 4 at 2.50 takes 3, then 2: cost is 11.00, lastAvailable 4,
// remainingAfterWhole 2 and uncovered 0.
BatchWalk IssueFromBatches(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                           double qty, BatchOrder order, const Text::DateTime& stamp, int digits) {
    BatchWalk walk;
    double remaining = qty;
    // The card counts the whole company's stock: what the branch's own lots lack comes out of the
    // other branches' lots, so the item stays worth its lots.
    for (const bool elsewhere : {false, true}) {
        // Only the other branches are skipped when nothing remains. The branch's own lots are
        // visited even for a quantity of 0, so lastUnitCost is set whenever the branch has an open
        // lot.
        if (elsewhere && remaining <= 0) break;
        // A page's lots are all used up whole until the walk ends in one, so the next page of open
        // lots starts after them.
        bool ended = false;
        for (bool fullPage = true; fullPage && !ended;) {
            const Db::Recordset batches = lockBatches(db, "Total_Purchase_Qty - COALESCE(Sold_Qty, 0) > 0", itemCode,
                                                      branchPrefix, order, elsewhere, kIssuePage);
            // A page that is not full was the last one; a full one may have more open lots behind
            // it.
            fullPage = batches.recordCount() == kIssuePage;
            for (size_t r = 0; r < batches.recordCount(); ++r) {
                const LotFigures lot(batches, r);
                const double total = lot.total, sold = lot.sold, amount = lot.amount;
                const double available = lot.available(), unitCost = lot.unitCost();
                const double taken = std::min(available, remaining);
                // Adding `taken` back to `sold` can miss the total by a rounding error in doubles.
                // The lot would then still count as open and turn up again in the next page, so
                // the total itself is used.
                const double soldAfter = taken == available ? total : sold + taken;
                walk.lastAvailable = available;
                walk.lastUnitCost = unitCost;
                walk.cost += taken * unitCost;
                // The fall is the difference of two rounded lot values, not taken * unitCost, so
                // the parts of a lot add up to its amount. 3 for 10.00 issued singly falls by
                // 3.33, 3.34 and 3.33, as its value goes 10.00, 6.67, 3.33, 0.
                const double fell = LotValue(total, sold, amount, digits) - LotValue(total, soldAfter, amount, digits);
                walk.valueChange -= fell;
                // A lot visited with nothing left to take gives no part, though it still sets
                // lastUnitCost and lastAvailable.
                if (taken > 0)
                    walk.parts.push_back({.lot = batches.at(r, "Purchase_Log_ID").toInt64(),
                                          .qty = taken,
                                          .unitCost = unitCost,
                                          .value = Text::RoundHalfAway(fell, digits)});
                // Must be written before the next page is read: the query passes over a used-up
                // lot only once its Sold_Qty equals its total.
                setSold(db, batches.at(r, "Purchase_Log_ID"), soldAfter, stamp);
                // Strictly greater: when the lot covers the rest exactly, remaining falls to 0 and
                // the walk goes on to the next open lot, whose unit cost then becomes
                // lastUnitCost.
                if (available > remaining) {
                    remaining = 0;
                    ended = true;
                    break;
                }
                remaining -= available;
                walk.remainingAfterWhole = remaining;
            }
        }
    }
    walk.uncovered = remaining;
    return walk;
}

double IssueValueFromBatches(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                             double qty, BatchOrder order, const Text::DateTime& stamp, int digits, double otherwise,
                             BatchWalk& walk) {
    walk = IssueFromBatches(db, itemCode, branchPrefix, qty, order, stamp, digits);
    // If lots covering 8 of 10 fell by 16.00 and the last unit cost is 2.10, the other 2 add 4.20
    // and the result is 20.20.
    const double uncovered = AMBAccounts::MoneyRounded(walk.uncovered * walk.lastUnitCost.value_or(otherwise), digits);
    // An issue's valueChange is negative, so subtracting it adds what the lots lost.
    return AMBAccounts::MoneyRounded(uncovered - walk.valueChange, digits);
}

BatchWalk ReturnToVendorFromBatches(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                                    double qty, BatchOrder order, const Text::DateTime& stamp, int digits,
                                    const std::vector<LotOrigin>& sources) {
    // Read without a limit, unlike an issue, because a source's lot may lie anywhere in the order.
    // Only the branch's own lots are taken from.
    const Db::Recordset batches =
        lockBatches(db, "Total_Purchase_Qty - COALESCE(Sold_Qty, 0) > 0", itemCode, branchPrefix, order);
    // The first of the sources the batch falls under, by its place in the list; past the end for none.
    auto sourceOf = [&](size_t r) {
        const std::string document = Text::Trim(batches.at(r, "Purchase_Document_No").toString());
        const Db::Value& line = batches.at(r, "Purchase_Document_SL_No");
        // A lot without a line number falls only under an origin whose line is 0.
        return static_cast<size_t>(std::find_if(sources.begin(), sources.end(), [&](const LotOrigin& origin) {
                                       return origin.document == document &&
                                              (origin.line == 0 || (!line.isNull() && line.toInt64() == origin.line));
                                   }) -
                                   sources.begin());
    };
    BatchWalk walk;
    double remaining = qty;
    // The sources' own batches first, source by source as listed, then the rest.
    for (size_t pass = 0; pass <= sources.size() && remaining > 0; ++pass) {
        for (size_t r = 0; r < batches.recordCount() && remaining > 0; ++r) {
            // The last pass has the number sourceOf gives for no match, so it takes the lots no
            // source claims. With two sources, passes 0 and 1 serve them and pass 2 the rest; with
            // none, pass 0 takes every lot.
            if (sourceOf(r) != pass) continue;
            const LotFigures lot(batches, r);
            const double total = lot.total, sold = lot.sold, amount = lot.amount;
            const double unitCost = lot.unitCost();
            const double taken = std::min(lot.available(), remaining);
            walk.lastUnitCost = unitCost;
            walk.cost += taken * unitCost;
            // A lot of 10 for 20.00 with 4 sold that gives 3 becomes 7 for 14.00: its value goes
            // from 12.00 to 6.00, a change of -6.00.
            walk.valueChange += LotValue(total - taken, sold, amount - taken * unitCost, digits) -
                                LotValue(total, sold, amount, digits);
            // The row stays even when an unsold lot goes back whole; its total is then 0, which
            // BatchUnitCost and LotValue answer with 0.
            db.execute("UPDATE Purchase_Log SET Total_Purchase_Qty = ?, Purchase_Item_Amount = ?, Last_Update = ? "
                       "WHERE Purchase_Log_ID = ?",
                       {total - taken, amount - taken * unitCost, stamp, batches.at(r, "Purchase_Log_ID")});
            remaining -= taken;
        }
    }
    walk.uncovered = remaining;
    return walk;
}

double ReturnValueToVendorFromBatches(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                                      double qty, BatchOrder order, const Text::DateTime& stamp, int digits,
                                      const std::vector<LotOrigin>& sources, BatchWalk& walk) {
    walk = ReturnToVendorFromBatches(db, itemCode, branchPrefix, qty, order, stamp, digits, sources);
    // Negating a change of 0 gives -0.0, and adding 0.0 makes it plain 0. An uncovered quantity
    // adds nothing here, unlike in IssueValueFromBatches; the caller finds it in walk.uncovered.
    return Text::RoundHalfAway(-walk.valueChange, digits) + 0.0;
}

// Which lots an earlier issue took from is not consulted; `order` alone decides. Giving back 4 to
// lots with 2 and 5 sold leaves 0 and 3 sold; giving back 9 leaves 2 uncovered.
BatchWalk ReturnToBatches(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                          double qty, BatchOrder order, const Text::DateTime& stamp, int digits) {
    BatchWalk walk;
    double remaining = qty;
    // Used-up lots qualify too, and open again when they take goods back.
    const Db::Recordset batches = lockBatches(db, "Sold_Qty > 0", itemCode, branchPrefix, order);
    for (size_t r = 0; r < batches.recordCount() && remaining > 0; ++r) {
        const double sold = batches.at(r, "Sold_Qty").toDouble();
        const double total = batches.at(r, "Total_Purchase_Qty").toDouble();
        const double amount = batches.at(r, "Purchase_Item_Amount").toDouble();
        const double unitCost = BatchUnitCost(total, amount);
        const double given = std::min(sold, remaining);
        const double soldAfter = given == sold ? 0 : sold - given;
        walk.lastUnitCost = unitCost;
        walk.lastBatch = batches.at(r, "Purchase_Log_ID").toInt64();
        walk.cost += given * unitCost;
        walk.valueChange += LotValue(total, soldAfter, amount, digits) - LotValue(total, sold, amount, digits);
        setSold(db, batches.at(r, "Purchase_Log_ID"), soldAfter, stamp);
        remaining -= given;
    }
    walk.uncovered = remaining;
    return walk;
}

void AddToNearestBatch(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                       BatchOrder order, const Text::DateTime& stamp, int digits, BatchWalk& walk) {
    if (!(walk.uncovered > 0)) return;
    Db::Recordset any;
    // The lot is read afresh because the walk has since changed its Sold_Qty.
    if (walk.lastBatch)
        any = db.query("SELECT Purchase_Log_ID, Total_Purchase_Qty, Sold_Qty, Purchase_Item_Amount FROM Purchase_Log"
                       " WHERE Purchase_Log_ID = ?",
                       {*walk.lastBatch});
    // Each step runs only while no lot is found. Lots with a total of 0 are left out, as they have
    // no unit cost to add at.
    for (const bool elsewhere : {false, true})
        if (any.empty()) any = lockBatches(db, "Total_Purchase_Qty > 0", itemCode, branchPrefix, order, elsewhere);
    if (any.empty()) return;
    const double total = any["Total_Purchase_Qty"].toDouble();
    const double sold = any["Sold_Qty"].toDouble();
    const double amount = any["Purchase_Item_Amount"].toDouble();
    const double unitCost = BatchUnitCost(total, amount);
    // 3 uncovered on an unsold lot of 10 for 20.00 make it 13 for 26.00 and raise valueChange by
    // 6.00.
    walk.valueChange += LotValue(total + walk.uncovered, sold, amount + walk.uncovered * unitCost, digits) -
                        LotValue(total, sold, amount, digits);
    db.execute("UPDATE Purchase_Log SET Total_Purchase_Qty = ?, Purchase_Item_Amount = ?, Last_Update = ? "
               "WHERE Purchase_Log_ID = ?",
               {total + walk.uncovered, amount + walk.uncovered * unitCost, stamp, any["Purchase_Log_ID"]});
    walk.lastUnitCost = unitCost;
    walk.cost += walk.uncovered * unitCost;
    // Cleared so that a second call with the same walk adds nothing.
    walk.uncovered = 0;
}

double OpenReturnedBatch(Db::Connection& db, const std::string& itemCode, const ReturnDocument& document, double qty,
                         double value, int digits) {
    const Db::Recordset item = db.query("SELECT Item_Name FROM Item_Master WHERE Item_Code = ?", {itemCode});
    AMBSystem::RowWriter()
        .set("Purchase_Log_No", document.number)
        .set("Company_Prefix", CompanyOfItem(itemCode))
        .set("Branch_Prefix", document.branchPrefix)
        .set("Document_Prefix", document.prefix)
        .set("Purchase_Log_Date", document.date)
        .set("Item_Code", itemCode)
        .set("Item_Name", item.empty() ? Db::Value() : item["Item_Name"])
        .set("FOC_Flag", value == 0)
        .set("Unit_Qty", 1.0)
        .set("Purchase_Qty", qty)
        .set("Total_Purchase_Qty", qty)
        .set("Purchase_Unit_Price", BatchUnitCost(qty, value))
        .set("Purchase_Item_Amount", value)
        .set("Purchase_Document_No", document.number)
        .set("Purchase_Document_Prefix", document.prefix)
        .set("Sold_Qty", 0.0)
        .set("Last_Update", document.stamp)
        .insert(db, "Purchase_Log");
    // Can differ from `value` by the rounding, and is 0 when qty is not above 0.
    return LotValue(qty, 0, value, digits);
}

}  // namespace AMBInventory
