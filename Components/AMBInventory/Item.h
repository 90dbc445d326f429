#pragma once
// The item card: one Item_Master row per item, created (on its own connection or the caller's),
// rewritten and loaded on connections of its own (committed at once); the item's unit list with each unit's cost; and the bulk change of
// item codes on the caller's connection, inside its transaction.
//
// Codes are the full stored codes: company prefix + the code the user sees. ItemType is the
// type's decimal text, "0" stock, "1" non-stock, "2" service, "3" miscellaneous.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Components/AMBSystem/ShownRow.h"
#include "Components/AMBInventory/ItemDetail.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace GridModel {
class Grid;
}

namespace AMBInventory {

// Columns of the code-change grid (row 0 is the heading).
namespace CodeChangeColumn {
constexpr int Name = 1;     // an empty name ends the list
constexpr int Current = 2;  // without the company prefix
constexpr int New = 3;      // without the company prefix
}  // namespace CodeChangeColumn

class Item {
public:
    double SellingPrice = 0;
    std::string TaxType;
    // The caller's open connection (code change; a create when ADOConnectionString is empty, so
    // it joins the caller's transaction); not owned.
    Db::Connection* AdoConnectionObject = nullptr;
    std::string ItemOBNo;
    std::string ItemDescription;
    bool InActiveFlag = false;
    bool CommissionFlag = false;
    bool SalesFlag = false;
    bool ExpiryFlag = false;
    bool RentFlag = false;
    double Discount = 0;
    // Kept by the stock and order routines: Update_Item writes them only when changed since Get_Item.
    double PrvLandedCost = 0;
    double PrvAverageCost = 0;
    double LandedCost = 0;
    double AverageCost = 0;
    double SalesOrderQty = 0;
    double PurchaseOrderQty = 0;
    double BaseQty = 0;  // a new item stores 1 for 0
    double ReOrderLevel = 0;
    double ReOrderQty = 0;
    double StockAmount = 0;  // loaded, never stored
    double StockInHand = 0;  // loaded, never stored
    std::string FOCAccountNo;
    std::string COGSAccountNo;
    std::string InventoryAccountNo;
    std::string SalesAccountNo;
    std::string PurchaseDiscountAccountNo;
    std::string CategoryName;
    int32_t CategoryCode = 0;
    std::string ItemType;
    std::string RelItemGroup;
    int32_t RelItemGroupNo = 0;
    std::string ItemName;
    std::string ADOConnectionString;
    std::string PurVarianceAccountNo;
    std::string VendorItemCode;
    std::string CashSalesAccountNo;
    std::string GoodsWithCustAccountNo;
    std::string RentalInvAccountNo;
    std::string CashRentalSalesAccountNo;
    std::string CreditRentalSalesAccountNo;
    std::string CostingType;  // "FIFO", "LIFO" or "AVEG"
    double OpeningQty = 0;    // loaded, never stored
    std::string VendorCode;
    std::string VendorItemName;  // kept only
    Text::DateTime LastUpdate;
    // The row as the caller showed it; an update over it is refused (kRowChangedByAnotherUser)
    // when another user changed it since. Nothing shown: not checked.
    AMBSystem::ShownRow ShownAs;
    // The columns an edit of a stored item writes, which a card compares (ShownAs) before it: not
    // Last_Update, nor the figures postings move, so a posting made meanwhile does not refuse it.
    static const std::vector<std::string>& EditedColumns();
    double UnitPrice = 0;  // the cost of one base unit, from Get_Unit_Price
    std::string Database;  // database kind; kept only
    GridModel::Grid* GridName = nullptr;  // the code-change grid; not owned
    std::string PurAccrualAccountNo;
    bool AllowEditing = false;
    std::string ItemSubType;
    std::string Description;

    // Trimmed when set and when read.
    std::string ItemCode() const;
    void setItemCode(const std::string& code) { itemCode_ = code; }
    std::string CompanyPrefix() const;
    void setCompanyPrefix(const std::string& prefix) { companyPrefix_ = prefix; }
    std::string BranchPrefix() const;
    void setBranchPrefix(const std::string& prefix) { branchPrefix_ = prefix; }

    // The item's units; created empty when first asked for.
    ItemDetails& itemDetails();
    void setItemDetails(std::shared_ptr<ItemDetails> details) { itemDetails_ = std::move(details); }

    const std::string& ErrDesc() const { return errDesc_; }

    // Adds the item; a code in use, also one another user adds at the same moment, is refused.
    bool Create_Item();
    bool Update_Item();
    // Loads the item; a Null column leaves its property as it was. Accounts come in the branch
    // form of BranchPrefix. The argument is not used.
    bool Get_Item(bool PDefaultUnitFlag = false);

    // The cost of one base unit by CostingType (stock and miscellaneous items only).
    bool Get_Unit_Price();
    // Loads the item and adds each of its units (only the default one when asked) to ItemDetails,
    // with the unit's cost as UnitPrice.
    bool Get_Unit_Details(bool PDefaultUnitFlag = false);

    // Changes the codes the grid lists, on AdoConnectionObject; stops at the first refusal. A
    // missing grid or connection throws.
    bool Change_Item_Code();
    // One item's code (full stored codes) in every table that holds it.
    bool Change_Code(const std::string& pOldCode, const std::string& pNewCode);
    bool Execute_Change_Code(const std::string& pTableName, const std::string& pChangeColName,
                             const std::string& pNewValue, const std::string& pWhere);

private:
    bool Validate_Item();
    bool fail(std::string message);

    std::string itemCode_;
    std::string companyPrefix_;
    std::string branchPrefix_;
    std::shared_ptr<ItemDetails> itemDetails_;
    // The order and cost figures as Get_Item loaded them, to tell which ones the caller changed.
    std::optional<std::array<double, 6>> loadedFigures_;
    std::string errDesc_;
};

}  // namespace AMBInventory
