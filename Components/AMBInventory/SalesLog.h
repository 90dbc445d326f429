#pragma once
// The sales log: one Sales_Log row per sold or returned line, numbered in the branch's sales-log
// series. Works on the caller's connection inside its transaction.

#include <string>
#include <string_view>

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
    const std::string& CompanyPrefix() const { return companyPrefix_; }
    void setCompanyPrefix(std::string_view v);
    const std::string& BranchPrefix() const { return branchPrefix_; }
    void setBranchPrefix(std::string_view v);
    const std::string& DocumentPrefix() const { return documentPrefix_; }  // the sales-log series
    void setDocumentPrefix(std::string_view v);
    const std::string& RefDocumentPrefix() const { return refDocumentPrefix_; }  // "POS" admits returns
    void setRefDocumentPrefix(std::string_view v);
    const std::string& SalesLogNo() const { return salesLogNo_; }
    void setSalesLogNo(std::string_view v);
    const std::string& ItemCode() const { return itemCode_; }
    void setItemCode(std::string_view v);
    const std::string& ItemName() const { return itemName_; }
    void setItemName(std::string_view v);
    const std::string& UnitName() const { return unitName_; }
    void setUnitName(std::string_view v);
    const std::string& PeriodType() const { return periodType_; }  // kept only
    void setPeriodType(std::string_view v);
    const std::string& SalesDocumentNo() const { return salesDocumentNo_; }
    void setSalesDocumentNo(std::string_view v);
    const std::string& SalesDocumentPrefix() const { return salesDocumentPrefix_; }
    void setSalesDocumentPrefix(std::string_view v);
    const std::string& ErrDesc() const { return errDesc_; }

    // Validates, numbers and stores the line's row.
    bool Create_SalesLog();

private:
    bool fail(std::string message);
    // The first rule the line breaks, or empty.
    std::string brokenRule() const;

    std::string companyPrefix_, branchPrefix_, documentPrefix_, refDocumentPrefix_, salesLogNo_, itemCode_, itemName_,
        unitName_, periodType_, salesDocumentNo_, salesDocumentPrefix_;
    std::string errDesc_;
};

}  // namespace AMBInventory
