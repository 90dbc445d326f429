#pragma once
// Purchase batches: one Purchase_Log row per quantity of an item that came into stock in a branch
// (a purchase line, a raising adjustment, an opening balance) with what it cost. Issues consume
// the batches; see Batches.h. Works on the caller's connection inside its transaction.

#include <cstdint>
#include <string>

#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/TrimmedText.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

class PurchaseLog {
public:
    bool SkipChecking = false;     // set by Create_PurchaseLog
    std::string ProjNo;            // written when not empty; stored untrimmed
    std::string ConnectionString;  // kept only
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    double PurchaseLogIdentity = 0;  // out of Create_PurchaseLog
    Text::DateTime PurchaseLogDate;
    int32_t UnitCode = 0;
    bool FOC_Flag = false;         // a free-of-charge batch may cost 0
    double UnitQty = 0;
    double PurchaseQty = 0;        // in the line's unit
    double TotalPurchaseQty = 0;   // base units
    double PurchaseUnitPrice = 0;
    double PurchaseItemAmount = 0;  // cost of TotalPurchaseQty
    double SoldQty = 0;
    bool Assembly_Flag = false;    // made by assembly: no source document needed
    Text::DateTime LastUpdate;

    // Texts stored trimmed.
    AMBSystem::TrimmedText CompanyPrefix;
    AMBSystem::TrimmedText BranchPrefix;
    AMBSystem::TrimmedText DocumentPrefix;  // the purchase-log series
    AMBSystem::TrimmedText PurchaseLogNo;   // out of Create_PurchaseLog; in for the others
    AMBSystem::TrimmedText ItemCode;
    AMBSystem::TrimmedText ItemName;
    AMBSystem::TrimmedText UnitName;
    AMBSystem::TrimmedText PurchaseDocumentNo;
    AMBSystem::TrimmedText PurchaseDocumentPrefix;
    // The line of PurchaseDocumentNo that brought the batch in, which a return of that line gives
    // back first; 0: none (stored Null).
    int64_t PurchaseDocumentSLNo = 0;

    const std::string& ErrDesc() const { return errDesc_; }

    // Validates, numbers and appends one batch.
    bool Create_PurchaseLog();
    // The same validation, writing nothing.
    bool Create_PurchaseLog_Decrease();
    bool Exist_PurchaseLog();
    // Reshapes the unit, quantity and cost of a batch nothing has been issued from.
    bool Update_PurchaseLog();

private:
    bool fail(std::string message);
    bool validate();
    void writeRow(Db::Connection& db);
    // The batch's unit, quantity and cost columns: what a reshape may change.
    AMBSystem::RowWriter& shape(AMBSystem::RowWriter& row) const;

    std::string errDesc_;
};

}  // namespace AMBInventory
