#pragma once
// The sales log: one Sales_Log row per sold or returned line, numbered in the branch's sales-log
// series. Works on the caller's connection inside its transaction.

#include <string>

#include "Components/AMBSystem/TrimmedText.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

class SalesLog {
public:
    std::string ProjNo;            // written when not empty; untrimmed
    std::string ConnectionString;  // kept only
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    double InventoryValue = 0;
    double SalesLogIdentity = 0;   // set by the verb
    Text::DateTime SalesLogDate;
    double UnitCode = 0;
    bool FOC_Flag = false;         // a free-of-charge line may have price and amount 0
    double UnitQty = 0;
    double SalesQty = 0;           // base units
    double SalesUnitPrice = 0;
    double SalesItemAmount = 0;
    Text::DateTime LastUpdate;

    // Texts stored trimmed.
    AMBSystem::TrimmedText CompanyPrefix;
    AMBSystem::TrimmedText BranchPrefix;
    AMBSystem::TrimmedText DocumentPrefix;     // the sales-log series
    AMBSystem::TrimmedText RefDocumentPrefix;  // "POS" admits returned lines; not stored
    AMBSystem::TrimmedText SalesLogNo;         // set by the verb
    AMBSystem::TrimmedText ItemCode;
    AMBSystem::TrimmedText ItemName;
    AMBSystem::TrimmedText UnitName;
    AMBSystem::TrimmedText PeriodType;         // kept only
    AMBSystem::TrimmedText SalesDocumentNo;
    AMBSystem::TrimmedText SalesDocumentPrefix;

    const std::string& ErrDesc() const { return errDesc_; }

    // Validates, numbers and stores the line's row.
    bool Create_SalesLog();

private:
    bool fail(std::string message);
    // The first rule the line breaks, or empty.
    std::string brokenRule() const;

    std::string errDesc_;
};

}  // namespace AMBInventory
