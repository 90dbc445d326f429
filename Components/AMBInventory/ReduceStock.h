#pragma once
// Stock issue by costing type: takes a quantity of an item out of stock after checking it is there,
// costs it ("AVEG": the closing price of the item's last ledger row in the branch; "FIFO"/"LIFO":
// the branch's open batches oldest or newest first) and lowers the item's quantity and value. The
// caller writes the ledger row and the location stock. Works on the caller's connection.

#include <cstdint>
#include <string>

#include "Components/AMBSystem/TrimmedText.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

struct StockItem;

class ReduceStock {
public:
    std::string ConnectionString;  // kept only
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string CompanyPrefix;        // kept only
    std::string StockMovementPrefix;  // kept only
    std::string BranchPrefix;         // whose ledger rows and batches are used
    double UnitQty = 0;               // kept only
    std::string ItemName;             // kept only
    int32_t UnitCode = 0;             // kept only
    Text::DateTime DocumentDate;      // the sale's date, with SaleLineNo
    std::string DocumentNo;           // the sale, with SaleLineNo
    double LocationID = 0;            // kept only
    std::string LocationName;         // kept only
    double SoldQty = 0;               // kept only
    int64_t SaleLineNo = 0;           // DocumentNo's line: the lots it takes are recorded for its returns
    const StockItem* LockedItem = nullptr;  // the item as the caller just locked it; locked here when null
    // Outputs.
    double StockInHand = 0;    // the item's stock after the issue
    double TotalQty = 0;       // "AVEG": the quantity issued, when still 0
    double AvailQty = 0;       // batches: the last batch's available quantity before it
    double UnitPrice = 0;      // the unit cost last used
    double SellingValue = 0;   // cost of what was issued; batch costing adds to it
    double RemainingQty = 0;   // batches: the rest after the last batch used up whole
    double StockAmount = 0;    // the item's value after the issue
    std::string CostingType;   // as read from the item
    int32_t ItemType = 0;      // as read from the item
    Text::DateTime LastUpdate;  // stamped on every row changed

    AMBSystem::TrimmedText ItemCode;    // company prefix in front
    AMBSystem::TrimmedText UnitName;    // kept only
    AMBSystem::TrimmedText PeriodType;  // kept only
    const std::string& ErrDesc() const { return errDesc_; }

    // Issues SQty base units; true without a change for an item that moves no stock.
    bool ReduceStockInHand(double SQty);

private:
    bool fail(std::string message);
    // The cost of SQty by the costing type, recording what the caller reads back.
    bool cost(Db::Connection& db, const StockItem& item, double SQty, double& value);

    std::string errDesc_;
};

}  // namespace AMBInventory
