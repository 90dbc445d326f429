/*
 * Ties a purchase order, its invoices and its receipts together by quantity, through SQL on the
 * connection passed in. Two functions return SQL fragments for queries that alias the order line
 * as o; the others lock, check or mark rows and leave the transaction to the caller. Covering
 * works from both sides: an order invoice covers receipt lines already processed, and a receipt
 * being processed is covered by invoices that came before it. Either way a receipt line is marked
 * whole or not at all.
 */
#include "Components/AMBPurchase/OrderBilling.h"

#include "Components/AMBSystem/SourceTakes.h"

namespace AMBPurchase {
namespace {

// One number in two forms, for C++ comparisons and for splicing into SQL; change both together, or
// a query and the loop reading its rows would judge the same quantity differently.
constexpr double kTolerance = 0.0000001;
constexpr const char* kToleranceSql = "0.0000001";

// Receipt lines of the order line o: a note's line against the order's number and line.
std::string receiptLineOf(const PurchaseOrderTables& order) {
    // The aliases are fixed: a query using this text must name the order line o, the receipt line
    // g and the receipt's master r.
    return std::string("g.POD_SL_NO = o.SL_No AND r.GRN_Ref_Document_No = o.") + order.numberColumn;
}

// The order's lines as its invoices bill them.
const AMBSystem::SourceLines& billing(const PurchaseOrderTables& order) {
    // The kind is told by address, not by content, so `order` has to be the very object
    // PurchaseOrderTablesOf hands out; a copy of the LPO tables would count as "IPO".
    return AMBSystem::PurchaseOrderBilling(&order == &PurchaseOrderTablesOf("LPO") ? "LPO" : "IPO");
}

}  // namespace

std::string BilledQuantitySql(const PurchaseOrderTables& order) {
    return AMBSystem::OrderBilledSql(billing(order), "o");
}

std::string TakenQuantitySql(const PurchaseOrderTables& order) {
    return AMBSystem::TakenSql(billing(order), "o", AMBSystem::Holding::Processed);
}

bool LockOrder(Db::Connection& db, const PurchaseOrderTables& order, const std::string& orderNo) {
    return !db.queryForUpdate(std::string("SELECT ") + order.numberColumn + " FROM " + order.master + " WHERE " +
                                  order.numberColumn + " = ?",
                              {orderNo})
                .empty();
}

std::string OverBilledItem(Db::Connection& db, const PurchaseOrderTables& order, const std::string& orderNo) {
    // The tolerance is added to the ordered quantity: with 10 ordered, 10.00000005 taken passes
    // and 10.5 is reported.
    const Db::Recordset line = db.query(std::string("SELECT o.Item_Name, o.Item_Code FROM ") + order.detail +
                                            " o WHERE o." + order.numberColumn + " = ? AND " + TakenQuantitySql(order) +
                                            " > o." + order.quantityColumn + " + " + kToleranceSql +
                                            " ORDER BY o.SL_No",
                                        {orderNo});
    if (line.empty()) return {};
    // A Null or empty name falls back on the item code, because an empty return means that no line
    // is over-billed.
    const std::string name = line["Item_Name"].isNull() ? std::string() : line["Item_Name"].toString();
    return name.empty() ? line["Item_Code"].toString() : name;
}

void MarkOrderBilledInFull(Db::Connection& db, const PurchaseOrderTables& order, const std::string& orderNo,
                           const Text::DateTime& lastUpdate) {
    AMBSystem::SettleTakenInFull(db, billing(order), orderNo, lastUpdate);
}

double CoverReceivedLines(Db::Connection& db, const std::string& orderNo, const Db::Value& orderLine, double quantity,
                        const Text::DateTime& lastUpdate) {
    const std::string open = AMBSystem::LeftSql(AMBSystem::ReceiptLines(), "g", AMBSystem::Holding::Processed);
    Db::Recordset line = db.query(
        "SELECT * FROM (SELECT g.GRN_No, g.SL_No, " + open + " AS Kept FROM Goods_Receive_Detail g JOIN "
        "Goods_Receive_Master r ON r.GRN_No = g.GRN_No WHERE r.GRN_Ref_Document_No = ? AND g.POD_SL_NO = ? AND "
        "r.Processed_Flag <> 0 AND COALESCE(r.Cancel_Flag, 0) = 0) x WHERE x.Kept > " + kToleranceSql +
            " ORDER BY x.GRN_No, x.SL_No",
        {orderNo, orderLine});
    double left = quantity;
    for (; !line.eof(); line.moveNext()) {
        // Goods sent back against the receipt are not billed.
        const double received = line["Kept"].toDouble();
        // The first line that does not fit ends the walk, even if a later one would fit. With
        // quantity 10 and lines of 4, 5, 3 and 1, the first two leave 1, the 3 stops the loop and
        // 9 is returned.
        if (received > left + kTolerance) break;
        left -= received;
        AMBSystem::MarkTakenInFull(db, AMBSystem::ReceiptLines(), line["GRN_No"], line["SL_No"], lastUpdate);
        AMBSystem::MarkTaken(db, AMBSystem::ReceiptLines(), line["GRN_No"], lastUpdate);
    }
    return quantity - left;
}

bool CoverReceiptByOrder(Db::Connection& db, const PurchaseOrderTables& order, const std::string& orderNo,
                         const std::string& receiptNo, const Text::DateTime& lastUpdate) {
    // What the order's line billed beyond the goods already counted as billed: this receipt's own
    // lines count as they are covered, one after the other.
    const std::string aheadSql =
        std::string("SELECT ") + BilledQuantitySql(order) +
        " - COALESCE((SELECT SUM(g.grn_qty) FROM Goods_Receive_Detail g JOIN Goods_Receive_Master r ON r.GRN_No = "
        "g.GRN_No WHERE " + receiptLineOf(order) + " AND " + AMBSystem::WholeSql(AMBSystem::ReceiptLines(), "g") +
        " AND COALESCE(r.Cancel_Flag, 0) = 0 AND (r.Processed_Flag <> 0 OR r.GRN_No = ?)), 0) FROM " + order.detail +
        " o WHERE o." + order.numberColumn + " = ? AND o.SL_No = ?";
    // An order marked invoiced as a whole (as older books have it) bills every receipt of it.
    const bool whole = AMBSystem::DocumentMarked(db, billing(order), orderNo);
    // Only the order's own invoices bill goods ahead of them; without one nothing is covered.
    if (!whole && db.query("SELECT 1 FROM Purchase_Invoice_Detail d JOIN Purchase_Invoice_Master m ON m.Purchase_Inv_No = "
                           "d.Purchase_Inv_No WHERE d.Order_No = ? AND m.Processed_Flag = 1 AND "
                           "COALESCE(m.Invoice_Type, 'GRN') <> 'GRN'",
                           {orderNo})
                      .empty())
        return false;
    Db::Recordset line =
        db.query("SELECT SL_No, POD_SL_NO, grn_qty FROM Goods_Receive_Detail WHERE GRN_No = ? ORDER BY SL_No", {receiptNo});
    bool any = false;
    for (; !line.eof(); line.moveNext()) {
        // Asked afresh for each line, since marking one raises the sum that aheadSql subtracts.
        // With 6 billed ahead and lines of 5 and 3 on the same order line, the 5 is covered, 1
        // remains and the 3 is not covered.
        auto billedAhead = [&] {
            const Db::Value ahead = db.scalar(aheadSql, {receiptNo, orderNo, line["POD_SL_NO"]});
            return !ahead.isNull() && ahead.toDouble() >= line["grn_qty"].toDouble() - kTolerance;
        };
        // A line that does not fit is passed over without ending the loop: a later one may be
        // smaller or belong to another order line.
        if (!whole && !billedAhead()) continue;
        AMBSystem::MarkTakenInFull(db, AMBSystem::ReceiptLines(), Db::Value(receiptNo), line["SL_No"], lastUpdate);
        any = true;
    }
    return any;
}

}  // namespace AMBPurchase
