/*
 * Answers item questions for document lines from Item_Master, Item_Detail and Vendor_Items, and
 * maintains alias names and the quantity on sales orders. The object's fields are both input and
 * output: a lookup starts from ItemCode, or from the vendor's code, and leaves its answers where
 * later calls on the same object find them. Inputs are checked first; the database work then runs
 * inside RunVerb, which is handed errDesc_ for the error text. Posting accounts are settled in two
 * passes, the item's own columns first, then the branch's preferences for whatever is still empty.
 */
#include "Components/AMBInventory/Inventory.h"

#include "Components/AMBInventory/BranchAccounts.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {
namespace {

constexpr const char* kNoConnectionString = "Invalid Connection string Property.";
constexpr const char* kNoItemCode = "Invalid Item Code.";
// Used both for the check before the insert and for a key taken in between, so the user reads the
// same text either way.
constexpr const char* kAliasTaken = "Alias Name Already Exists!";

// A stored item account in the branch; an empty or Null column leaves the output.
void itemAccount(const Db::Recordset& item, const char* column, const std::string& branch, std::string& output) {
    const std::string stored = item[column].toString();
    // The item's account goes through BranchForm to suit the reader's branch. Preference accounts
    // are taken as stored, because their rows were already read for that branch.
    if (!stored.empty()) output = BranchForm(stored, branch);
}

// A preference account fills an output the item left empty.
void preferenceAccount(const Db::Recordset& preferences, const char* column, std::string& output) {
    // Has to run after itemAccount for the same output: whatever is filled first stays, which is
    // how the item's own account wins over the branch's.
    if (output.empty()) output = preferences[column].toString();
}

}  // namespace

// Returns false so that a check can set its text and leave in one statement, also from inside the
// RunVerb callbacks.
bool Inventory::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// The conversion throws before the assignment, so a text that is no number leaves the earlier id
// in place.
void Inventory::setItemAliasID(const std::string& id) { itemAliasID_ = Text::CLng(id); }

// The type is held as text so that "not read yet" (empty) stays distinct from type 0; the
// conversion throws on the empty text.
int32_t Inventory::ItemType() const { return Text::CLng(itemType_); }

// Needed when one object serves several items: the helpers above leave an output alone when they
// have nothing for it, so without this the previous item's accounts would pass for the new item's.
void Inventory::clearAccounts() {
    for (std::string* account : {&salesAccountNo_, &inventoryAccountNo_, &cogsAccountNo_, &purVarianceAccountNo_,
                                 &CashSalesAccount, &PurAccrualAccountNo, &focAccountNo_, &PurDiscAccountNo,
                                 &purFocAccountNo_})
        account->clear();
}

// Succeeds when exactly one card matches. That is tracked in `found` and returned in place of
// RunVerb's result, so an unknown item gives false without a message being set here.
bool Inventory::Get_Default_Unit(bool VendorItemCodeFlag) {
    if (ADOConnectionString.empty()) return fail(kNoConnectionString);
    if (VendorItemCodeFlag && VendorItemCode.empty()) return fail("Invalid Vendor Item Code.");
    if (!VendorItemCodeFlag && ItemCode.empty()) return fail(kNoItemCode);
    bool found = false;
    AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ADOConnectionString);
        // Each direction fills in the other code. By vendor code the lookup supplies the ItemCode
        // that the card query below needs; by item code the vendor's code is an extra, and its
        // absence does not stop the lookup.
        if (VendorItemCodeFlag) {
            const Db::Recordset vendorItem = db->query(
                "SELECT Item_Code FROM Vendor_Items WHERE Vendor_Code = ? AND Vendor_Item_Code = ?", {VendorCode, VendorItemCode});
            if (vendorItem.recordCount() == 1) ItemCode = vendorItem["Item_Code"].toString();
        } else {
            const Db::Recordset vendorItem = db->query(
                "SELECT Vendor_Item_Code FROM Vendor_Items WHERE Vendor_Code = ? AND Item_Code = ?", {VendorCode, ItemCode});
            if (vendorItem.recordCount() == 1) VendorItemCode = vendorItem["Vendor_Item_Code"].toString();
        }
        const Db::Recordset item = db->query(
            "SELECT Item_Code, Item_Name, Description, Average_Cost, Costing_Type, Item_Type, Stock_In_Hand"
            " FROM Item_Master WHERE Item_Code = ?",
            {ItemCode});
        if (item.recordCount() == 1) {
            ItemCode = item["Item_Code"].toString();
            ItemName = item["Item_Name"].toString();
            ItemDescription = item["Description"].toString();
            AverageCost = item["Average_Cost"].toDouble();
            CostingType = item["Costing_Type"].toString();
            itemType_ = std::to_string(item["Item_Type"].toInt());
            StockInHand = item["Stock_In_Hand"].toDouble();
            // No pricing happens here; the zeros keep an earlier item's price and discount from
            // staying on a reused object.
            Discount = 0;
            ItemDefaultUnitPrice = 0;
            ItemQuantity = 1;  // one of the default unit
            // The order settles which row counts when several units are flagged as default: the
            // lowest Unit_Code.
            const Db::Recordset unit = db->query(
                "SELECT Unit_Code, Unit_Name, Unit_Qty, Inv_Location_Code, INV_Location_Name FROM Item_Detail"
                " WHERE Item_Code = ? AND Default_Unit_Flag = 1 ORDER BY Unit_Code",
                {ItemCode});
            // An item without a default unit is sold in single base units: with a base quantity of
            // 1, a quantity of 5 means 5 base units.
            if (unit.empty()) {
                UnitCode = "1";
                ItemDefaultUnitName = "Each";
                itemBaseQuantity_ = 1;
                INVLocationCode = 1;
                INVLocationName = "Location1";
            } else {
                UnitCode = unit["Unit_Code"].toString();
                ItemDefaultUnitName = unit["Unit_Name"].toString();
                itemBaseQuantity_ = unit["Unit_Qty"].toDouble();
                INVLocationCode = unit["Inv_Location_Code"].toInt();
                INVLocationName = unit["INV_Location_Name"].toString();
            }
            found = true;
        }
        // An account already in the field is kept, and this step runs whether or not the item was
        // found. The "HO" default is written to BranchPrefix itself, so later calls on this object
        // see it too.
        if (Text::Trim(inventoryAccountNo_).empty()) {
            if (BranchPrefix.empty()) BranchPrefix = "HO";
            const Db::Recordset preferences = BranchPreferences(*db, "Default_Purchase_Preferences",
                                                                ItemCompany(CompanyPrefix, ItemCode), BranchPrefix);
            if (!preferences.empty() && !preferences["Inventory_Account_No"].isNull())
                inventoryAccountNo_ = preferences["Inventory_Account_No"].toString();
        }
        return true;
    });
    return found;
}

bool Inventory::Get_Item_Account() { return readItemAccounts(nullptr); }

bool Inventory::Get_Item_Account(const BranchAccountDefaults& defaults) { return readItemAccounts(&defaults); }

// Both public overloads end here. A null `given` costs a read of the preferences per call, which a
// caller with many items avoids by passing its own.
bool Inventory::readItemAccounts(const BranchAccountDefaults* given) {
    ItemCode = Text::Trim(ItemCode);
    if (ItemCode.empty()) return fail(kNoItemCode);
    if (CompanyPrefix.empty()) return fail("Invalid Company Prefix.");
    if (BranchPrefix.empty()) return fail("Invalid Branch Prefix.");
    // Cleared after the checks, so a refused call leaves the earlier accounts untouched.
    clearAccounts();
    return AMBSystem::RunVerb(errDesc_, [&] {
        // Declared outside the call because `db` is only a reference: a connection opened for this
        // read must live until the last query.
        std::unique_ptr<Db::Connection> own;
        Db::Connection& db = AMBSystem::ReadConnection(ADOConnectionString, AdoConnectionObject, own);
        const Db::Recordset item = db.query(
            "SELECT Sales_Account_No, Inventory_Account_No, COGS_Account_No, Pur_Variance_Account_No,"
            " Pur_Accrual_Account_No, Cash_Sales_Account_No, FOC_Account_No, PurchaseDiscount_Account_No"
            " FROM Item_Master WHERE Item_Code = ?",
            {ItemCode});
        // An item that is not found is not refused; its accounts then come wholly from the
        // preferences.
        if (item.recordCount() == 1) {
            itemAccount(item, "Sales_Account_No", BranchPrefix, salesAccountNo_);
            itemAccount(item, "Inventory_Account_No", BranchPrefix, inventoryAccountNo_);
            itemAccount(item, "COGS_Account_No", BranchPrefix, cogsAccountNo_);
            itemAccount(item, "Pur_Variance_Account_No", BranchPrefix, purVarianceAccountNo_);
            itemAccount(item, "Cash_Sales_Account_No", BranchPrefix, CashSalesAccount);
            itemAccount(item, "Pur_Accrual_Account_No", BranchPrefix, PurAccrualAccountNo);
            itemAccount(item, "FOC_Account_No", BranchPrefix, focAccountNo_);
            itemAccount(item, "PurchaseDiscount_Account_No", BranchPrefix, PurDiscAccountNo);
        }
        const BranchAccountDefaults read =
            given != nullptr ? BranchAccountDefaults{} : BranchAccountDefaults::Read(db, CompanyPrefix, BranchPrefix);
        const BranchAccountDefaults& defaults = given != nullptr ? *given : read;
        const Db::Recordset& purchase = defaults.purchase;
        if (!purchase.empty()) {
            preferenceAccount(purchase, "Inventory_Account_No", inventoryAccountNo_);
            preferenceAccount(purchase, "Pur_Variance_Account_No", purVarianceAccountNo_);
            preferenceAccount(purchase, "Pur_Accrual_Account_No", PurAccrualAccountNo);
            // Assigned directly, because no item column supplies this account. The purchase row's
            // FOC_Account_No goes here, while the column of the same name in the sales row goes to
            // focAccountNo_.
            purFocAccountNo_ = purchase["FOC_Account_No"].toString();
            preferenceAccount(purchase, "Discount_Account_No", PurDiscAccountNo);
        }
        const Db::Recordset& sales = defaults.sales;
        if (!sales.empty()) {
            preferenceAccount(sales, "Cash_Sales_Account_No", CashSalesAccount);
            // The general sales account falls back to the credit sales preference; cash sales have
            // an account of their own.
            preferenceAccount(sales, "Credit_Sales_Account_No", salesAccountNo_);
            preferenceAccount(sales, "COG_Account_No", cogsAccountNo_);
            preferenceAccount(sales, "FOC_Account_No", focAccountNo_);
        }
        return true;
    });
}

bool Inventory::Get_Item_Type() {
    if (ItemCode.empty()) return fail(kNoItemCode);
    return AMBSystem::RunVerb(errDesc_, [&] {
        std::unique_ptr<Db::Connection> own;
        const Db::Recordset item = AMBSystem::ReadConnection(ADOConnectionString, AdoConnectionObject, own)
                                       .query("SELECT Item_Type FROM Item_Master WHERE Item_Code = ?", {ItemCode});
        if (item.recordCount() != 1) return fail("Invalid Item");
        itemType_ = std::to_string(item["Item_Type"].toInt());
        return true;
    });
}

bool Inventory::Get_Item_Reorder_Status() {
    if (ADOConnectionString.empty()) return fail(kNoConnectionString);
    if (ItemCode.empty()) return fail(kNoItemCode);
    return AMBSystem::RunVerb(errDesc_, [&] {
        // The connection is a temporary that ends with this statement; the checks below work on
        // the rows already fetched.
        const Db::Recordset item =
            Db::Connection::open(ADOConnectionString)
                ->query("SELECT Stock_In_Hand, ReOrder_Qty, ReOrder_Level, Purchase_Order_Qty FROM Item_Master"
                        " WHERE Item_Code = ?",
                        {ItemCode});
        if (item.recordCount() != 1) return fail("Invalid Item");
        const Db::Value &stock = item["Stock_In_Hand"], &onOrder = item["Purchase_Order_Qty"],
                        &level = item["ReOrder_Level"];
        // With 3 in hand, 4 on order and a level of 10, 7 < 10 gives -1; with 7 on order the sum
        // equals the level and gives 0. A Null in any of the three also gives 0. The reorder
        // quantity is written only along with -1, so read it only then.
        if (!stock.isNull() && !onOrder.isNull() && !level.isNull() &&
            stock.toDouble() + onOrder.toDouble() < level.toDouble()) {
            itemReorderStatus_ = -1;
            itemReorderQty_ = item["ReOrder_Qty"].toDouble();
        } else {
            itemReorderStatus_ = 0;
        }
        return true;
    });
}

bool Inventory::Set_Item_Alias() {
    if (ADOConnectionString.empty()) return fail(kNoConnectionString);
    if (ItemCode.empty()) return fail(kNoItemCode);
    if (ItemAliasName.empty()) return fail("Invalid Item Alias.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ADOConnectionString);
        // Catches the usual duplicate before an insert is tried.
        if (!db->query("SELECT 1 FROM Item_Alias WHERE Item_Alias_Name = ?", {ItemAliasName}).empty())
            return fail(kAliasTaken);
        // The name is a unique key: one another user added since the check is refused.
        return AMBSystem::RefuseTakenKey(errDesc_, kAliasTaken, [&] {
            db->execute("INSERT INTO Item_Alias (Item_Alias_Name, Item_Code) VALUES (?, ?)", {ItemAliasName, ItemCode});
            return true;
        });
    });
}

bool Inventory::Delete_Item_Alias() {
    if (ADOConnectionString.empty()) return fail(kNoConnectionString);
    // The id starts at 0, so a call without setItemAliasID is refused here.
    if (itemAliasID_ <= 0) return fail("Invalid Item Alias ID.");
    return AMBSystem::RunVerb(errDesc_, [&] {
        // False without a message of its own when no alias has this id.
        return Db::Connection::open(ADOConnectionString)
                   ->execute("DELETE FROM Item_Alias WHERE Item_Alias_ID = ?", {itemAliasID_}) > 0;
    });
}

bool Inventory::Update_Item_OrderedQty(const std::string& strType) {
    if (ItemCode.empty()) return false;
    return AMBSystem::RunVerb(errDesc_, [&] {
        // One statement, so two documents posting at once never lose each other's quantity.
        const double change = strType == "Increase" ? ItemQuantity : -ItemQuantity;
        // Runs on the caller's connection, so the change stands or falls with the caller's
        // transaction. COALESCE lets a Null count as 0: raising it by 5 gives 5, where Null + 5
        // would stay Null. False when no item matched.
        return AMBSystem::CallerConnection(AdoConnectionObject)
                   .execute("UPDATE Item_Master SET Sales_Order_Qty = COALESCE(Sales_Order_Qty, 0) + ?"
                            " WHERE Item_Code = ?",
                            {change, ItemCode}) > 0;
    });
}

}  // namespace AMBInventory
