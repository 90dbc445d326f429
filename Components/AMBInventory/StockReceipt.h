#pragma once
// Goods received into stock from a purchase document, one line at a time, from one base quantity
// and one net amount: the item's quantity, value and costs, its location stock, an "IN" row of the
// stock ledger and a purchase batch. Works on the caller's connection inside its transaction; the
// document locks its stock series and items first (LockStockDocument).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBInventory/StockItem.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

// The purchase document the goods arrive with.
struct ReceiptDocument {
    Db::Connection* connection = nullptr;  // the caller's open connection; not owned
    std::string companyPrefix;
    std::string branchPrefix;
    std::string stockMovementPrefix;  // the branch's stock-ledger series
    std::string purchaseLogPrefix;    // the branch's batch series
    std::string documentNo;
    std::string documentPrefix;
    Text::DateTime documentDate;
    std::string comments;
    Text::DateTime lastUpdate;
    // The company's digits, read at the document's first line for the others.
    mutable std::optional<StockDigits> digits = {};
};

// One received line.
struct ReceivedLine {
    std::string itemCode;  // company prefix in front
    std::string itemName;
    int32_t unitCode = 0;
    std::string unitName;
    double unitQty = 1;   // base units per unit
    double quantity = 0;  // in the line's unit
    bool freeOfCharge = false;
    std::string projectNo;
    std::string locationCode;
    std::string locationName;
    double amount = 0;  // what the received quantity cost, net, home currency
    int64_t slNo = 0;   // the document's line, which its lot records; 0: none

    double baseQuantity() const { return quantity * unitQty; }

    // A stored purchase line: Item_Code, Item_Name, Unit_Code, Unit_Name, Unit_Qty, FOC_Flag,
    // Proj_No, location_ID, Location_Name and SL_No, its quantity from quantityColumn. The amount is the
    // caller's to set.
    static ReceivedLine OfLine(const Db::Recordset& line, const char* quantityColumn);
};

// The refusal of a stock item received at quantity 0 or below.
std::string RefusedQuantity(const std::string& itemName);

// Receives one line. An item missing from Item_Master is left alone. Every item gets its batch; a
// stock or miscellaneous item also its location stock (base units), its ledger row and its figures:
// quantity and value raised, the previous costs kept, the moving average (kept when the stock
// comes to 0) and the landed cost amount / base quantity, whatever its costing type. Such an item
// received at quantity 0 or below is refused naming it. False with errDesc.
bool ReceiveIntoStock(const ReceiptDocument& document, ReceivedLine line, std::string& errDesc);

}  // namespace AMBInventory
