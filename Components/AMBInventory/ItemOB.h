#pragma once
// An item's opening stock in one branch: saved as one Item_OB row, then processed once into a
// purchase batch, a goods-in ledger row and location stock, raising the item's stock figures and
// the opening balance of the branch's inventory account.
//
// Both verbs write on the caller's open connection inside its transaction and never commit; on
// False the caller rolls back.

#include <string>

#include "Components/AMBSystem/TrimmedText.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

class ItemOB {
public:
    double OBAmount = 0;  // as shown; saving stores OBQty x OBPrice rounded once to the amount digits
    double OBPrice = 0;
    double OBQty = 0;  // base units
    bool SyncFlag = false;  // processing writes batches and ledger rows only
    std::string StockMovementPrefix;
    std::string PurchaseLogPrefix;
    AMBSystem::TrimmedText CompanyPrefix;
    AMBSystem::TrimmedText BranchPrefix;
    AMBSystem::TrimmedText DocumentPrefix;  // the opening-balance series
    std::string ItemName;
    std::string ItemCode;  // company prefix in front
    std::string ItemOBNo;  // out of both verbs: the saved or last processed number
    Text::DateTime OBDate;
    Text::DateTime LastUpdate;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned

    const std::string& ErrDesc() const { return errDesc_; }

    // Replaces the item's unprocessed row in the branch by one under the next number.
    bool Create_OB();
    // Processes the item's unprocessed rows in the branch.
    bool Process_ItemOB();

private:
    struct Opening {
        std::string number;
        std::string documentPrefix;
        std::string itemName;
        int32_t locationId = 1;
        std::string locationName;
        double qty = 0;
        double price = 0;
        double amount = 0;
    };

    bool fail(std::string message);
    std::string branchInventoryAccount(Db::Connection& db);
    // One row through the stock posting: its lot, ledger row, location stock and the card.
    bool processRow(Db::Connection& db, const std::string& itemCode, const Opening& row);

    std::string errDesc_;
};

}  // namespace AMBInventory
