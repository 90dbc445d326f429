#include "Components/AMBInventory/SalesLog.h"

#include "Components/AMBInventory/StockItem.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {

void SalesLog::setCompanyPrefix(std::string_view v) { companyPrefix_ = Text::Trim(v); }
void SalesLog::setBranchPrefix(std::string_view v) { branchPrefix_ = Text::Trim(v); }
void SalesLog::setDocumentPrefix(std::string_view v) { documentPrefix_ = Text::Trim(v); }
void SalesLog::setRefDocumentPrefix(std::string_view v) { refDocumentPrefix_ = Text::Trim(v); }
void SalesLog::setSalesLogNo(std::string_view v) { salesLogNo_ = Text::Trim(v); }
void SalesLog::setItemCode(std::string_view v) { itemCode_ = Text::Trim(v); }
void SalesLog::setItemName(std::string_view v) { itemName_ = Text::Trim(v); }
void SalesLog::setUnitName(std::string_view v) { unitName_ = Text::Trim(v); }
void SalesLog::setPeriodType(std::string_view v) { periodType_ = Text::Trim(v); }
void SalesLog::setSalesDocumentNo(std::string_view v) { salesDocumentNo_ = Text::Trim(v); }
void SalesLog::setSalesDocumentPrefix(std::string_view v) { salesDocumentPrefix_ = Text::Trim(v); }

bool SalesLog::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

std::string SalesLog::brokenRule() const {
    // A point-of-sale memo logs returned lines with negative quantities and amounts.
    const bool pos = refDocumentPrefix_ == "POS";
    if (companyPrefix_.empty()) return "Invalid Company Prefix.";
    if (documentPrefix_.empty()) return "Invalid Document Prefix.";
    if (branchPrefix_.empty()) return "Invalid Branch Prefix.";
    if (pos ? SalesQty == 0 : !(SalesQty > 0)) return "Invalid Sales Quantity.";
    if (!FOC_Flag && !(SalesUnitPrice > 0)) return "Invalid Sales Unit Price.";
    if (!FOC_Flag && (pos ? SalesItemAmount == 0 : !(SalesItemAmount > 0))) return "Invalid Sales Item Amount.";
    if (salesDocumentNo_.empty()) return "Invalid Sales Document Number.";
    if (salesDocumentPrefix_.empty()) return "Invalid Sales Document Prefix.";
    return {};
}

bool SalesLog::Create_SalesLog() {
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    if (AdoConnectionObject == nullptr) return fail("Invalid Connection.");
    if (const std::string rule = brokenRule(); !rule.empty())
        return fail("Sales Log Validation \r\nItem No. : " + CodeWithoutCompany(itemCode_) + "\r\n" + rule);
    errDesc_.clear();
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = *AdoConnectionObject;
        SeriesNumber number(companyPrefix_, branchPrefix_, documentPrefix_, "Sales Log");
        if (!number.draw(db, errDesc_)) return false;
        SalesLogIdentity = number.identity();
        salesLogNo_ = number.number();
        AMBSystem::RowWriter row;
        row.set("Document_Prefix", documentPrefix_)
            .set("Sales_Log_Date", SalesLogDate)
            .set("Item_Code", itemCode_)
            .set("Item_Name", itemName_)
            .set("Unit_Code", UnitCode)
            .set("Unit_Name", unitName_)
            .set("FOC_Flag", FOC_Flag)
            .set("Unit_Qty", UnitQty)
            .set("Sales_Qty", SalesQty)
            .set("Sales_Unit_Price", SalesUnitPrice)
            .set("Sales_Item_Amount", SalesItemAmount)
            .set("Sales_Document_No", salesDocumentNo_)
            .set("Sales_Document_Prefix", salesDocumentPrefix_)
            .set("Last_Update", LastUpdate);
        if (!ProjNo.empty()) row.set("Proj_No", ProjNo);
        row.set("Inventory_Value", InventoryValue);
        if (row.update(db, "Sales_Log", "Sales_Log_No", salesLogNo_) == 0)
            row.set("Sales_Log_No", salesLogNo_)
                .set("Sales_Log_Identity", SalesLogIdentity)
                .set("Company_Prefix", companyPrefix_)
                .set("Branch_Prefix", branchPrefix_)
                .insert(db, "Sales_Log");
        return number.raise(errDesc_);
    });
}

}  // namespace AMBInventory
