#include <stdexcept>

#include "Components/AMBInventory/Item.h"
#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Grid/Grid.h"

namespace AMBInventory {
namespace {

// Every table that records an item by its code, in the order the change rewrites them.
constexpr const char* kItemTables[] = {
    "Item_Master",         "Item_Detail",        "Item_OB",          "Delivery_Detail",
    "Cash_Memo_Detail",    "Goods_Receive_Detail", "Inventory_Adjustment_Detail", "LocationStock",
    "LPO_Detail",          "Purchase_Invoice_Detail", "Purchase_Log", "Purchase_Return_Detail",
    "Sales_Invoice_Detail", "Sales_Log",          "Sales_Order_Detail", "Sales_Return_Detail",
    "Stock_Movement",      "Item_Alias",         "Vendor_Items",     "Customer_Price_List",
    "Item_Reservation",    "Bill_Of_Materials_Stock", "Cash_Purchase_Detail", "Direct_Sales_Invoice_Detail"};

constexpr const char* kNoNewCode = "Invalid New Item Code";

}  // namespace

bool Item::Change_Item_Code() {
    if (GridName == nullptr) throw std::invalid_argument("No code-change grid");
    Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
    const std::string company = CompanyPrefix();
    for (int row = 1; row < GridName->rows(); ++row) {
        if (GridName->text(row, CodeChangeColumn::Name).empty()) return true;
        const std::string& newCode = GridName->text(row, CodeChangeColumn::New);
        if (newCode.empty()) return fail(kNoNewCode);
        if (!db.query("SELECT 1 FROM Item_Master WHERE Item_Code = ?", {company + newCode}).empty())
            return fail("This " + newCode + " code already in use");
        if (!Change_Code(company + GridName->text(row, CodeChangeColumn::Current), company + newCode)) return false;
    }
    return true;
}

bool Item::Change_Code(const std::string& pOldCode, const std::string& pNewCode) {
    if (pNewCode.empty() || pNewCode == CompanyPrefix()) return fail(kNoNewCode);
    for (const char* table : kItemTables)
        if (!Execute_Change_Code(table, "Item_Code", pNewCode, pOldCode)) return false;
    return true;
}

bool Item::Execute_Change_Code(const std::string& pTableName, const std::string& pChangeColName,
                               const std::string& pNewValue, const std::string& pWhere) {
    AMBSystem::General general;
    general.AdoConnectionObject = AdoConnectionObject;
    if (general.Execute_Change_Code(pTableName, pChangeColName, pNewValue, pWhere)) return true;
    return fail(general.ErrDesc());
}

}  // namespace AMBInventory
