#pragma once
// The item lookup service document lines call: an item's default unit, type, posting accounts in
// the reader's branch, reorder state; item search by code, barcode, name or alias with the unit's
// price of the day; a vendor's record of an item; alias names; the quantity on sales orders.
//
// Verbs read through a connection of their own when ADOConnectionString is set (committed rows
// only) or, where noted, through the caller's AdoConnectionObject (inside its transaction).

#include <cstdint>
#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBInventory {

struct BranchAccountDefaults;

// The kind of key GetItemDetails searches by.
enum class CodeType { ItemID = 1, Barcode1 = 2, AliasName = 3 };

class Inventory {
public:
    double StockInHand = 0;
    bool SkipChecking = false;  // kept only
    std::string CostingType;
    std::string Purchase_Type;         // kept only
    std::string PurExchangeAccountno;  // kept only
    std::string Database;              // database kind; kept only
    std::string CompanyPrefix;
    std::string BranchPrefix;  // an empty one reads the head office "HO"
    std::string ADOConnectionString;
    std::string ItemAliasName;
    std::string ItemCode;  // stored code, company prefix in front
    std::string VendorItemCode;
    std::string VendorItemName;
    std::string VendorCode;
    std::string VendorName;
    double LastPurchasePrice = 0;
    std::string UnitCode;
    std::string ItemName;
    std::string ItemDescription;
    std::string ItemDefaultUnitName;
    std::string ItemDefaultUnitCode;
    double ItemDefaultUnitPrice = 0;
    double ItemQuantity = 0;
    double UnitQty = 0;
    std::string PurDiscAccountNo;
    std::string Barcode;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    std::string CashSalesAccount;
    double AverageCost = 0;
    double Discount = 0;
    std::string PurAccrualAccountNo;
    int32_t INVLocationCode = 0;
    std::string INVLocationName;
    bool FOCFlag = false;

    // Assigned as text; a text that is not a whole number throws Text::ConversionError.
    void setItemAliasID(const std::string& id);

    bool BarCodeFlag() const { return barCodeFlag_; }
    bool AliasFlag() const { return aliasFlag_; }
    double NegotiablePrice() const { return negotiablePrice_; }
    double ItemBaseQuantity() const { return itemBaseQuantity_; }
    const std::string& SalesAccountNo() const { return salesAccountNo_; }
    const std::string& InventoryAccountNo() const { return inventoryAccountNo_; }
    const std::string& COGSAccountNo() const { return cogsAccountNo_; }
    const std::string& FOCAccountNo() const { return focAccountNo_; }
    const std::string& PurFOCAccountNo() const { return purFocAccountNo_; }
    const std::string& PurVarianceAccountNo() const { return purVarianceAccountNo_; }
    // 0 stock, 1 non-stock, 2 service, 3 miscellaneous; throws Text::ConversionError while no
    // type has been read.
    int32_t ItemType() const;
    double ItemReorderStatus() const { return itemReorderStatus_; }
    double ItemReorderQty() const { return itemReorderQty_; }
    const std::string& ErrDesc() const { return errDesc_; }

    // The item's default unit (name, code, quantity, location) and card figures, found by
    // ItemCode or, with the flag, by the vendor's VendorItemCode; the branch's inventory account
    // when InventoryAccountNo is empty. Own connection.
    bool Get_Default_Unit(bool VendorItemCodeFlag = false);
    // The item's accounts in BranchPrefix, the branch's preferences filling the empty ones.
    bool Get_Item_Account();
    // The same with the branch's preferences the caller read once for many items.
    bool Get_Item_Account(const BranchAccountDefaults& defaults);
    bool Get_Item_Type();
    // -1 with the reorder quantity when stock in hand plus on order is below the reorder level.
    bool Get_Item_Reorder_Status();

    // Adds ItemAliasName for ItemCode; a name in use (in any letter case) is refused. Own connection.
    bool Set_Item_Alias();
    bool Delete_Item_Alias();

    // Finds an item by one kind of key on the caller's connection; true also when nothing matched.
    bool GetItemDetails(const std::string& strID, CodeType codeType, const std::string& TransactionType = {});
    // Prices the named unit of an item for a date: its special price in the window, else the cash
    // or credit price by the transaction type.
    bool Get_Unit_Details(const std::string& PItemCode, const std::string& PUnitName,
                          const std::string& PTransactionType = {}, const Text::DateTime& PSpecialDate = {});
    // Finds the item PItemString (company prefix + text) means: by code, barcode, name, then alias.
    bool Get_Item_Details(const std::string& PItemString, const std::string& PTransactionType = {},
                          const Text::DateTime& PSpecialDate = {});
    bool Get_Vendor_Item();

    // Raises ("Increase") or lowers (any other text) the item's quantity on sales orders by
    // ItemQuantity, in base units, on the caller's connection.
    bool Update_Item_OrderedQty(const std::string& strType);

private:
    bool fail(std::string message);
    void clearAccounts();
    // Get_Item_Account's work; no defaults given: the branch's own, read here.
    bool readItemAccounts(const BranchAccountDefaults* given);
    // Fills the unit outputs from the row of units that applies on a date; that row's index.
    size_t takePricedUnit(const Db::Recordset& units, const std::string& transactionType, const Text::DateTime& date);

    int32_t itemAliasID_ = 0;
    bool barCodeFlag_ = false;
    bool aliasFlag_ = false;
    double negotiablePrice_ = 0;
    double itemBaseQuantity_ = 0;
    std::string salesAccountNo_;
    std::string inventoryAccountNo_;
    std::string cogsAccountNo_;
    std::string focAccountNo_;
    std::string purFocAccountNo_;
    std::string purVarianceAccountNo_;
    std::string itemType_;
    double itemReorderStatus_ = 0;
    double itemReorderQty_ = 0;
    std::string errDesc_;
};

}  // namespace AMBInventory
