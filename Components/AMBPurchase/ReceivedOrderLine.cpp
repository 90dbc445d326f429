#include "Components/AMBPurchase/ReceivedOrderLine.h"

#include "Components/AMBPurchase/PurchaseOrderTables.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SourceTakes.h"

namespace AMBPurchase {

std::map<int64_t, ReceivedOrderLine> ReceivedOrderLinesOf(Db::Connection& db, const std::string& orderPrefix,
                                                          const std::string& orderNo, const std::string& grnNo,
                                                          TakenBy takenBy) {
    const PurchaseOrderTables& order = PurchaseOrderTablesOf(orderPrefix);
    std::map<int64_t, ReceivedOrderLine> lines;
    const std::string received =
        AMBSystem::TakenSql(AMBSystem::PurchaseOrderLines(orderPrefix), "s", AMBSystem::Holding::Processed);
    for (Db::Recordset line = db.query(std::string("SELECT s.SL_No, s.") + order.amountColumn + ", s." +
                                           order.quantityColumn + ", s." + order.discountColumn + ", s." +
                                           order.fcShareColumn + ", " + received +
                                           " AS Received FROM " + order.detail + " s WHERE s." + order.numberColumn +
                                           " = ?",
                                       {orderNo});
         !line.eof(); line.moveNext()) {
        lines[AMBSystem::Required(line, "SL_No").toInt64()] = {
            .amount = AMBSystem::Required(line, order.amountColumn).toDouble(),
            .unitDiscount = AMBSystem::Required(line, order.discountColumn).toDouble(),
            .fcShare = AMBSystem::ZeroWhenNull(line, order.fcShareColumn),
            .line = {.quantity = AMBSystem::Required(line, order.quantityColumn).toDouble(),
                     .taken = takenBy == TakenBy::Received ? AMBSystem::ZeroWhenNull(line, "Received") : 0}};
    }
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
        if (auto it = lines.find(line.toInt64()); it != lines.end()) it->second.line.taken += quantity.toDouble();
    }
    return lines;
}

}  // namespace AMBPurchase
