#pragma once
// Purchase batches: one Purchase_Log row per quantity of an item that came into stock in a branch
// (a purchase line, a raising adjustment, an opening balance) with what it cost. Issues consume
// the batches; see Batches.h. Works on the caller's connection inside its transaction.

#include <cstdint>
#include <string>
#include <string_view>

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
    const std::string& CompanyPrefix() const { return companyPrefix_; }
    void setCompanyPrefix(std::string_view v);
    const std::string& BranchPrefix() const { return branchPrefix_; }
    void setBranchPrefix(std::string_view v);
    const std::string& DocumentPrefix() const { return documentPrefix_; }  // the purchase-log series
    void setDocumentPrefix(std::string_view v);
    const std::string& PurchaseLogNo() const { return purchaseLogNo_; }
    void setPurchaseLogNo(std::string_view v);
    const std::string& ItemCode() const { return itemCode_; }
    void setItemCode(std::string_view v);
    const std::string& ItemName() const { return itemName_; }
    void setItemName(std::string_view v);
    const std::string& UnitName() const { return unitName_; }
    void setUnitName(std::string_view v);
    const std::string& PurchaseDocumentNo() const { return purchaseDocumentNo_; }
    void setPurchaseDocumentNo(std::string_view v);
    const std::string& PurchaseDocumentPrefix() const { return purchaseDocumentPrefix_; }
    void setPurchaseDocumentPrefix(std::string_view v);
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

    std::string companyPrefix_, branchPrefix_, documentPrefix_, purchaseLogNo_, itemCode_, itemName_, unitName_,
        purchaseDocumentNo_, purchaseDocumentPrefix_;
    std::string errDesc_;
};

}  // namespace AMBInventory
