#pragma once
// The vendor's last purchase price of an item that a receipt of goods leaves on the vendor's
// existing Vendor_Items row (none is added): the net amount per base unit.

#include <string>

#include "Components/AMBInventory/StockReceipt.h"
#include "Platform/Database/Connection.h"

namespace AMBPurchase {

inline void RecordVendorPrice(Db::Connection& db, const std::string& vendorCode,
                              const AMBInventory::ReceivedLine& line, const Text::DateTime& stamp) {
    const double base = line.baseQuantity();
    if (base == 0) return;
    db.execute("UPDATE Vendor_Items SET Last_Purchase_Price = ?, Last_Update = ? WHERE Vendor_Code = ? AND Item_Code = ?",
               {line.amount / base, stamp, vendorCode, line.itemCode});
}

}  // namespace AMBPurchase
