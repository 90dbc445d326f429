#include "Components/AMBPurchase/ReceivedOrderLine.h"

#include "Components/AMBPurchase/PurchaseOrderTables.h"
#include "Components/AMBSystem/RowWriter.h"

namespace AMBPurchase {

std::map<int64_t, ReceivedOrderLine> ReceivedOrderLinesOf(Db::Connection& db, const std::string& orderPrefix,
                                                          const std::string& orderNo, const std::string& grnNo,
                                                          TakenBy takenBy) {
    const PurchaseOrderTables& order = PurchaseOrderTablesOf(orderPrefix);
    std::map<int64_t, ReceivedOrderLine> lines;
    for (Db::Recordset line = db.query(std::string("SELECT SL_No, ") + order.amountColumn + ", " +
                                           order.quantityColumn + ", " + order.discountColumn + ", " +
                                           order.shareColumn + ", " + order.fcShareColumn + ", Received_Qty FROM " +
                                           order.detail + " WHERE " + order.numberColumn + " = ?",
                                       {orderNo});
         !line.eof(); line.moveNext()) {
        lines[AMBSystem::Required(line, "SL_No").toInt64()] = {
            .amount = AMBSystem::Required(line, order.amountColumn).toDouble(),
            .unitDiscount = AMBSystem::Required(line, order.discountColumn).toDouble(),
            .share = AMBSystem::ZeroWhenNull(line, order.shareColumn),
            .fcShare = AMBSystem::ZeroWhenNull(line, order.fcShareColumn),
            .line = {.quantity = AMBSystem::Required(line, order.quantityColumn).toDouble(),
                     .taken = takenBy == TakenBy::Received ? AMBSystem::ZeroWhenNull(line, "Received_Qty") : 0}};
    }
    if (takenBy == TakenBy::Received) return lines;
    for (Db::Recordset taken = db.query(
             "SELECT D.POD_SL_NO, SUM(D.grn_qty) AS Taken FROM Goods_Receive_Detail D INNER JOIN Goods_Receive_Master M"
             " ON M.GRN_No = D.GRN_No WHERE M.GRN_No <> ? AND M.GRN_Ref_Document_No = ? AND M.Cancel_Flag = 0"
             " GROUP BY D.POD_SL_NO",
             {grnNo, orderNo});
         !taken.eof(); taken.moveNext()) {
        if (taken["POD_SL_NO"].isNull() || taken["Taken"].isNull()) continue;
        if (auto it = lines.find(taken["POD_SL_NO"].toInt64()); it != lines.end())
            it->second.line.taken = taken["Taken"].toDouble();
    }
    return lines;
}

}  // namespace AMBPurchase
