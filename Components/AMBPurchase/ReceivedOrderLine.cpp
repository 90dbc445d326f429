#include "Components/AMBPurchase/ReceivedOrderLine.h"

#include "Components/AMBPurchase/PurchaseOrderTables.h"
#include "Components/AMBSystem/RowWriter.h"

namespace AMBPurchase {

std::optional<ReceivedOrderLine> ReceivedOrderLineOf(Db::Connection& db, const std::string& orderPrefix,
                                                     const std::string& orderNo, int64_t orderLine,
                                                     const std::string& grnNo) {
    const PurchaseOrderTables& order = PurchaseOrderTablesOf(orderPrefix);
    const Db::Recordset line =
        db.query(std::string("SELECT ") + order.amountColumn + ", " + order.quantityColumn + ", " +
                     order.discountColumn + " FROM " + order.detail + " WHERE " + order.numberColumn + " = ? AND SL_No = ?",
                 {orderNo, orderLine});
    if (line.empty()) return std::nullopt;
    const Db::Value taken = db.scalar(
        "SELECT SUM(D.grn_qty) FROM Goods_Receive_Detail D INNER JOIN Goods_Receive_Master M ON M.GRN_No = D.GRN_No"
        " WHERE M.GRN_No <> ? AND M.GRN_Ref_Document_No = ? AND M.Cancel_Flag = 0 AND D.POD_SL_NO = ?",
        {grnNo, orderNo, orderLine});
    return ReceivedOrderLine{
        .amount = AMBSystem::Required(line, order.amountColumn).toDouble(),
        .unitDiscount = AMBSystem::Required(line, order.discountColumn).toDouble(),
        .line = {.quantity = AMBSystem::Required(line, order.quantityColumn).toDouble(),
                 .taken = taken.isNull() ? 0 : taken.toDouble()}};
}

}  // namespace AMBPurchase
