#pragma once
// What an order line has billed: by invoices of the order itself and by invoices of the goods
// received against it. An order line is billed at most once for what it ordered, and a receipt
// line whose goods the order's invoices already billed is not offered again.

#include <string>

#include "Components/AMBPurchase/PurchaseOrderTables.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateText.h"

namespace AMBPurchase {

// The quantity processed invoices bill of the order line aliased o, as an SQL expression.
std::string BilledQuantitySql(const PurchaseOrderTables& order);

// What of the order line aliased o is no longer to bill: what invoices billed and what was sent
// back against its receipts, as an SQL expression.
std::string TakenQuantitySql(const PurchaseOrderTables& order);

// Locks the order's master row; false when there is none.
bool LockOrder(Db::Connection& db, const PurchaseOrderTables& order, const std::string& orderNo);

// Under the order's lock: the name of the first line billed beyond what it ordered, or "".
std::string OverBilledItem(Db::Connection& db, const PurchaseOrderTables& order, const std::string& orderNo);

// Marks the order invoiced once every line of it is billed in full.
void MarkOrderBilledInFull(Db::Connection& db, const PurchaseOrderTables& order, const std::string& orderNo,
                           const Text::DateTime& lastUpdate);

// An order invoice billed `quantity` of the order line: the processed receipt lines of it that no
// invoice has billed yet count as billed, as far as the quantity goes. What they took; the rest
// was billed ahead of its goods.
double CoverReceivedLines(Db::Connection& db, const std::string& orderNo, const Db::Value& orderLine, double quantity,
                        const Text::DateTime& lastUpdate);

// A receipt being processed: each of its lines counts as billed when the order's invoices billed
// its goods ahead of it. True when any line did.
bool CoverReceiptByOrder(Db::Connection& db, const PurchaseOrderTables& order, const std::string& orderNo,
                         const std::string& receiptNo, const Text::DateTime& lastUpdate);

}  // namespace AMBPurchase
