/*
 * Remembers which purchase lots a sale line took its goods from and gives returned goods back to
 * them. RecordSoldLots writes one Sold_Lot row per part; the two return functions walk those rows
 * newest first and record what came back through markGivenBack. ReturnToSoldLots also lowers the
 * lots' sold quantity, while ReturnToClosedYearSale leaves the lots alone and values the goods
 * from the rows. The caller picks between them, with SoldInClosedYear or the SQL conditions to
 * tell it which applies.
 */
#include "Components/AMBInventory/SoldLots.h"

#include <algorithm>
#include <map>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Platform/Database/Dialect.h"
#include "Platform/Text/Convert.h"

namespace AMBInventory {

void RecordSoldLots(Db::Connection& db, const std::string& itemCode, const std::string& branchPrefix,
                    const SaleLine& sale, const Text::DateTime& saleDate, const std::vector<LotPart>& parts,
                    const Text::DateTime& stamp) {
    // Without a document number no later return could find the rows, so none are written.
    if (!sale.named()) return;
    // The date is stored without its time because it is compared with the year's end: a sale on
    // the last afternoon must not fall after it. The returned figures start at 0, since a NULL
    // quantity would make Sold_Qty - Returned_Qty NULL and hide the part from every open check.
    for (const LotPart& part : parts)
        AMBSystem::RowWriter()
            .set("Company_Prefix", CompanyOfItem(itemCode))
            .set("Branch_Prefix", branchPrefix)
            .set("Sales_Document_No", sale.documentNo)
            .set("Sales_SL_No", sale.slNo)
            .set("Sales_Date", saleDate.datePart())
            .set("Item_Code", itemCode)
            .set("Purchase_Log_ID", part.lot)
            .set("Sold_Qty", part.qty)
            .set("Unit_Cost", part.unitCost)
            .set("Sold_Amount", part.value)
            .set("Returned_Qty", 0.0)
            .set("Returned_Amount", 0.0)
            .set("Last_Update", stamp)
            .insert(db, "Sold_Lot");
}

namespace {

// The text ends inside the open EXISTS bracket, after AND: the caller appends one more condition
// and the closing bracket. The arguments are pasted in as SQL, so they have to be column
// expressions or "?" marks, not values.
std::string soldLotOf(const std::string& documentNo, const std::string& slNo, const std::string& itemCode) {
    return "EXISTS (SELECT 1 FROM Sold_Lot s WHERE s.Sales_Document_No = " + documentNo + " AND s.Sales_SL_No = " + slNo +
           " AND s.Item_Code = " + itemCode + " AND ";
}

}  // namespace

// Only the year's end is compared, not its start: a sale in March matches a closed year ending
// that December, and any later closed year of the branch as well.
std::string SoldInClosedYearSql(const std::string& documentNo, const std::string& slNo, const std::string& itemCode) {
    return soldLotOf(documentNo, slNo, itemCode) +
           "EXISTS (SELECT 1 FROM Financial_Year y WHERE y.Company_Prefix = s.Company_Prefix AND y.Branch_Prefix ="
           " s.Branch_Prefix AND y.Fin_Yr_End_Flag <> 0 AND y.Fin_Yr_End_Date >= s.Sales_Date))";
}

// One part with something left is enough, even if the line's other parts came back in full.
std::string SoldLotsOpenSql(const std::string& documentNo, const std::string& slNo, const std::string& itemCode) {
    return soldLotOf(documentNo, slNo, itemCode) + "s.Sold_Qty - s.Returned_Qty > 0)";
}

bool SoldInClosedYear(Db::Connection& db, const std::string& itemCode, const SaleLine& sale) {
    if (!sale.named()) return false;
    // An answer the caller read with its line saves the query.
    if (sale.inClosedYear) return *sale.inClosedYear;
    return db.scalar("SELECT CASE WHEN " + SoldInClosedYearSql("?", "?", "?") + " THEN 1 ELSE 0 END",
                     {sale.documentNo, sale.slNo, itemCode})
               .toInt64() != 0;
}

namespace {

// The parts of the sale line not yet given back in full, its newest first; `also` names more columns.
Db::Recordset openPartsOf(Db::Connection& db, const std::string& itemCode, const SaleLine& sale, const std::string& also,
                          const std::string& joins) {
    // Both fragments are pasted in unchanged, so `also` starts with a comma and `joins` with a
    // space. The rows are read for update because the quantities written back are computed from
    // what is read here.
    return db.queryForUpdate(
        "SELECT s.Sold_Lot_ID, s.Purchase_Log_ID, s.Sold_Qty - s.Returned_Qty AS Open_Qty, s.Sold_Qty AS Part_Qty" + also +
            " FROM Sold_Lot s" + joins +
            " WHERE s.Sales_Document_No = ? AND s.Sales_SL_No = ? AND s.Item_Code = ? AND s.Sold_Qty - s.Returned_Qty >"
            " 0 ORDER BY s.Sold_Lot_ID DESC",
        {sale.documentNo, sale.slNo, itemCode});
}

// Row r of the open parts gives `given` more back, worth `value`; a row that kept no value back
// keeps none.
void markGivenBack(Db::Connection& db, const Db::Recordset& parts, size_t r, double given, double value,
                   const Text::DateTime& stamp) {
    // What came back before is gave - open. For a part of 10 with 6 open, giving 2 writes 10 - 6 +
    // 2 = 6; giving all 6 writes 10 itself, so no binary remainder leaves the part looking open.
    const double open = parts.at(r, "Open_Qty").toDouble(), gave = parts.at(r, "Part_Qty").toDouble();
    // A part given back whole holds exactly what it gave.
    db.execute("UPDATE Sold_Lot SET Returned_Qty = ?, Returned_Amount = " + Db::WithoutBinaryNoise("Returned_Amount + ?") +
                   ", Last_Update = ? WHERE Sold_Lot_ID = ?",
               {given == open ? gave : gave - open + given, value, stamp, parts.at(r, "Sold_Lot_ID")});
}

}  // namespace

BatchWalk ReturnToSoldLots(Db::Connection& db, const std::string& itemCode, const SaleLine& sale, double qty,
                           const Text::DateTime& stamp, int digits) {
    BatchWalk walk;
    // Set before the checks so that an early return reports the whole quantity as not taken.
    walk.uncovered = qty;
    if (!sale.named() || !(qty > 0) || !sale.lotsOpen.value_or(true)) return walk;
    const Db::Recordset parts =
        openPartsOf(db, itemCode, sale, ", l.Sold_Qty AS Lot_Sold, l.Total_Purchase_Qty, l.Purchase_Item_Amount",
                    " JOIN Purchase_Log l ON l.Purchase_Log_ID = s.Purchase_Log_ID");
    // A lot may stand in two parts: what the first gave back counts for the second.
    std::map<int64_t, double> lotSold;
    // To return 5 when the newest part has 3 open and the next has 4, the walk gives 3 and then 2,
    // provided the lots count that much as sold.
    double remaining = qty;
    for (size_t r = 0; r < parts.recordCount() && remaining > 0; ++r) {
        const int64_t lot = parts.at(r, "Purchase_Log_ID").toInt64();
        // The recordset was read before any update, so its Lot_Sold goes stale. If a lot counts 8
        // sold and its first part gives 3 back, the second part must start from 5.
        const double sold = lotSold.try_emplace(lot, parts.at(r, "Lot_Sold").toDouble()).first->second;
        const double open = parts.at(r, "Open_Qty").toDouble();
        const double given = std::min({open, sold, remaining});
        // Skips rather than stops: this lot counts nothing more as sold, but an older part may
        // belong to another lot that does.
        if (!(given > 0)) continue;
        const double total = parts.at(r, "Total_Purchase_Qty").toDouble();
        const double amount = parts.at(r, "Purchase_Item_Amount").toDouble();
        const double unitCost = BatchUnitCost(total, amount);
        lotSold[lot] = given == sold ? 0 : sold - given;
        // The lot's value after the return less its value before, both to `digits`. Over several
        // returns the values in between cancel out, so rounding does not pile up.
        const double back = LotValue(total, lotSold[lot], amount, digits) - LotValue(total, sold, amount, digits);
        walk.valueChange += back;
        db.execute("UPDATE Purchase_Log SET Sold_Qty = ?, Last_Update = ? WHERE Purchase_Log_ID = ?",
                   {lotSold[lot], stamp, lot});
        markGivenBack(db, parts, r, given, back, stamp);
        // The cost is quantity times unit cost, not rounded here, so it can differ slightly from
        // valueChange. The last batch ends up as the oldest one that took goods back.
        walk.cost += given * unitCost;
        walk.lastBatch = lot;
        walk.lastUnitCost = unitCost;
        remaining -= given;
    }
    walk.uncovered = remaining;
    return walk;
}

BatchWalk ReturnToClosedYearSale(Db::Connection& db, const std::string& itemCode, const SaleLine& sale, double qty,
                                 const Text::DateTime& stamp, int digits) {
    BatchWalk walk;
    walk.uncovered = qty;
    if (!sale.named() || !(qty > 0)) return walk;
    // No join: quantity, cost and worth all come from the Sold_Lot rows, and valueChange is left
    // untouched because no lot changes.
    const Db::Recordset parts =
        openPartsOf(db, itemCode, sale, ", s.Unit_Cost, s.Sold_Amount, s.Returned_Amount", "");
    for (size_t r = 0; r < parts.recordCount() && walk.uncovered > 0; ++r) {
        const double open = parts.at(r, "Open_Qty").toDouble(), gave = parts.at(r, "Part_Qty").toDouble();
        const double given = std::min(open, walk.uncovered);
        // A row written before the part's worth was kept: its quantity at its unit cost.
        const Db::Value took = parts.at(r, "Sold_Amount");
        const double worth = took.isNull() ? gave * parts.at(r, "Unit_Cost").toDouble() : took.toDouble();
        // The running total of what has come back, the part that completes it taking the rest.
        const auto backAfter = [&](double returned) {
            // For a part of 3 worth 10.00, the totals after 1, 2 and 3 returned are 3.33, 6.67 and
            // 10.00, so single returns bring 3.33, 3.34 and 3.33 and add up to the full worth.
            return returned >= gave ? Text::RoundHalfAway(worth, digits)
                                    : AMBAccounts::MoneyRounded(worth * returned / gave, digits);
        };
        const double before = gave - open;
        // What came back already, inside the year at what its lot rose by; a row that kept none, its share.
        const Db::Value kept = parts.at(r, "Returned_Amount");
        // The kept amount can differ from the share: with 3.34 kept for the first of those 3, the
        // second brings 6.67 - 3.34 = 3.33.
        const double back = kept.isNull() ? backAfter(before) : kept.toDouble();
        // When the part is completed, `gave` is passed itself, because before + given could fall a
        // hair short and miss the branch that takes the rest.
        const double value = Text::RoundHalfAway(backAfter(given == open ? gave : before + given) - back, digits);
        walk.cost += value;
        markGivenBack(db, parts, r, given, value, stamp);
        walk.uncovered -= given;
    }
    return walk;
}

}  // namespace AMBInventory
