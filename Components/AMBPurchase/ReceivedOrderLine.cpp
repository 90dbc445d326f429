/*
 * Builds a map of an order's lines in two passes: the first reads the order's detail rows and
 * prices each through TakeIn, the second adds up what other receipts took. The second pass runs
 * only when receipts are to be counted, and only adds to lines the first one found.
 */
#include "Components/AMBPurchase/ReceivedOrderLine.h"

#include "Components/AMBPurchase/PurchaseOrderTables.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SourceTakes.h"

namespace AMBPurchase {

std::map<int64_t, ReceivedOrderLine> ReceivedOrderLinesOf(Db::Connection& db, const std::string& orderPrefix,
                                                          const std::string& orderNo, const std::string& grnNo,
                                                          TakenBy takenBy) {
    const PurchaseOrderTables& order = PurchaseOrderTablesOf(orderPrefix);
    const AMBSystem::SourceLines& ordered = AMBSystem::PurchaseOrderLines(orderPrefix);
    std::map<int64_t, ReceivedOrderLine> lines;
    for (Db::Recordset line = db.query(std::string("SELECT * FROM ") + order.detail + " WHERE " + order.numberColumn +
                                           " = ?",
                                       {orderNo});
         !line.eof(); line.moveNext()) {
        AMBSystem::Required(line, order.amountColumn);
        AMBSystem::Required(line, order.quantityColumn);
        // Keyed by line number, so a repeated SL_No would replace the earlier entry, not add to
        // it.
        ReceivedOrderLine& received = lines[AMBSystem::Required(line, "SL_No").toInt64()];
        received = {.unitDiscount = AMBSystem::Required(line, order.discountColumn).toDouble(),
                    .take = AMBSystem::TakeIn(line, ordered)};
        // Counting restarts at zero because the loop below adds the receipts itself. With receipts
        // of 4 and 3 besides this note's 2, taken ends at 7.
        if (takenBy != TakenBy::Received) received.take.line.taken = 0;
    }
    // Here taken stays as TakeIn gave it, and grnNo plays no part.
    if (takenBy == TakenBy::Received) return lines;
    // Summed here, not grouped by the engine: grouping sorts every receipt line of the order first,
    // which costs more than reading them off the covering index of the lines.
    for (Db::Recordset taken = db.query(
             "SELECT D.POD_SL_NO, D.grn_qty FROM Goods_Receive_Master M INNER JOIN Goods_Receive_Detail D"
             " ON D.GRN_No = M.GRN_No WHERE M.GRN_Ref_Document_No = ? AND M.Cancel_Flag = 0 AND M.GRN_No <> ?",
             {orderNo, grnNo});
         !taken.eof(); taken.moveNext()) {
        const Db::Value& line = taken.field(size_t{0});
        const Db::Value& quantity = taken.field(size_t{1});
        if (line.isNull() || quantity.isNull()) continue;
        // find, not [], so a receipt line whose number the order lacks adds no blank order line.
        if (auto it = lines.find(line.toInt64()); it != lines.end()) it->second.take.line.taken += quantity.toDouble();
    }
    return lines;
}

}  // namespace AMBPurchase
