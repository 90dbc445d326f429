/*
 * Checks, inserts, updates and loads an item's row in Item_Master. Create_Item and Update_Item
 * both start with Validate_Item, which also fills empty account properties from the branch's
 * preferences, and both write the shared columns through writeAccounts and writeReorderAndFlags.
 * Get_Item remembers the stock and cost figures it loaded in loadedFigures_, and Update_Item
 * compares against them to leave untouched figures out of its write. Validation and creation can
 * work on the caller's connection, while loading and updating open their own.
 */
#include "Components/AMBInventory/Item.h"

#include "Components/AMBInventory/BranchAccounts.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBInventory {
namespace {

using AMBSystem::CopyWhenNotNull;
using AMBSystem::RowWriter;

constexpr const char* kCodeInUse = "Item Code Already Exists";

// The figures the stock and order routines keep, in the order of Item::loadedFigures_.
constexpr std::array<const char*, 6> kKeptColumns = {"Purchase_Order_Qty", "Sales_Order_Qty", "Average_Cost",
                                                     "Landed_Cost",        "Prv_Average_Cost", "Prv_Landed_Cost"};

// Pairs with kKeptColumns by index, so a figure added, dropped or moved in one must change in the
// other and in loadedFigures_. The pointers lead into the item itself: writing through them sets
// its properties, and they are good only while it lives.
std::array<double*, 6> keptFigures(Item& item) {
    return {&item.PurchaseOrderQty, &item.SalesOrderQty, &item.AverageCost,
            &item.LandedCost,       &item.PrvAverageCost, &item.PrvLandedCost};
}

// Stored as a whole number; the property carries its decimal text.
Db::Value storedItemType(const std::string& type) { return Text::CLng(type); }

// An empty account property takes the branch preference's column.
void defaultAccount(std::string& property, const Db::Recordset& preferences, const char* column) {
    // An account the caller has set is never replaced, and without a preferences row an empty one
    // stays empty.
    if (property.empty() && !preferences.empty()) property = Text::Trim(preferences[column].toString());
}

// The accounts common to creating and updating. The goods-with-customer and rental accounts are
// not among them; Update_Item adds those itself. A column added here belongs in EditedColumns too.
void writeAccounts(const Item& i, RowWriter& row) {
    row.set("Sales_Account_No", i.SalesAccountNo)
        .set("Cash_Sales_Account_No", i.CashSalesAccountNo)
        .set("Inventory_Account_No", i.InventoryAccountNo)
        .set("COGS_Account_No", i.COGSAccountNo)
        .set("Pur_Variance_Account_No", i.PurVarianceAccountNo)
        .set("FOC_Account_No", i.FOCAccountNo)
        .set("Pur_Accrual_Account_No", i.PurAccrualAccountNo)
        .set("PurchaseDiscount_Account_No", i.PurchaseDiscountAccountNo);
}

// Shared by creating and updating as well, so a new column here also belongs in EditedColumns.
// Last_Update is the exception that list leaves out on purpose.
void writeReorderAndFlags(const Item& i, RowWriter& row) {
    row.set("ReOrder_Level", i.ReOrderLevel)
        .set("ReOrder_qty", i.ReOrderQty)
        .set("Sales_Flag", i.SalesFlag)
        .set("Commission_Flag", i.CommissionFlag)
        .set("Expiry_Flag", i.ExpiryFlag)
        .set("Discount", i.Discount)
        .set("Rent_Flag", i.RentFlag)
        .set("InActive_Flag", i.InActiveFlag)
        .set("Item_Description", i.ItemDescription)
        .set("Vendor_Item_Code", i.VendorItemCode)
        .set("Allow_Editing", i.AllowEditing)
        .set("SubType", i.ItemSubType)
        .set("Description", i.Description)
        .setTrimmedWhenNotBlank("Costing_Type", i.CostingType)
        .setTrimmedWhenNotBlank("Vendor_Code", i.VendorCode)
        .set("TaxType", i.TaxType)
        .set("SellingPrice", i.SellingPrice)
        .set("Last_Update", i.LastUpdate);
}

// A stored account in the reader's branch; an empty or Null column leaves the property.
void loadAccount(const Db::Recordset& row, const char* column, const std::string& branch, std::string& property) {
    const Db::Value& stored = row[column];
    if (!stored.isNull() && !stored.toString().empty()) property = BranchForm(stored.toString(), branch);
}
}  // namespace

// The checks and queries here use this trimmed form, so a code of blanks alone counts as missing
// and " A1 " is sought and stored as "A1".
std::string Item::ItemCode() const { return Text::Trim(itemCode_); }
std::string Item::CompanyPrefix() const { return Text::Trim(companyPrefix_); }
std::string Item::BranchPrefix() const { return Text::Trim(branchPrefix_); }

// Creates the collection on first use, so callers can add to it without a null check. The item
// holds it by shared pointer; the reference does not keep it alive.
ItemDetails& Item::itemDetails() {
    if (!itemDetails_) itemDetails_ = std::make_shared<ItemDetails>();
    return *itemDetails_;
}

// Returns false so that a verb can record its message and leave in one statement.
bool Item::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// More than a check: once code, name and type are present, it changes the item by giving its empty
// accounts the branch's defaults. It therefore has to run before the row is built.
bool Item::Validate_Item() {
    if (ItemCode().empty()) return fail("Invalid Item Code");
    if (ItemName.empty()) return fail("Invalid Item Name ");
    if (ItemType.empty()) return fail("Invalid  Item Type");
    // Declared outside the try block so that the defaults below can run after a failed look-up. If
    // only the purchase query fails, the sales defaults already read are still applied.
    Db::Recordset sales, purchase;
    try {
        // Stands outside the pointer because it can own the connection db refers to, and so must
        // last as long as the queries do.
        std::unique_ptr<Db::Connection> own;
        Db::Connection* db = &AMBSystem::ReadConnection(ADOConnectionString, AdoConnectionObject, own);
        const std::string company = ItemCompany(CompanyPrefix(), ItemCode());
        sales = BranchPreferences(*db, "Default_Sales_Preferences", company, BranchPrefix());
        purchase = BranchPreferences(*db, "Default_Purchase_Preferences", company, BranchPrefix());
    } catch (const std::exception&) {
        // A failed look-up gives empty defaults; the write reports a database that is not there.
    }
    // Sales, cash sales, free-of-charge and cost-of-goods accounts come from the sales
    // preferences; inventory, accrual, variance and discount come from the purchase ones. Some
    // column names differ from the item's: SalesAccountNo takes Credit_Sales_Account_No, and
    // PurchaseDiscountAccountNo takes Discount_Account_No.
    defaultAccount(CashSalesAccountNo, sales, "Cash_Sales_Account_No");
    defaultAccount(PurAccrualAccountNo, purchase, "Pur_Accrual_Account_No");
    defaultAccount(FOCAccountNo, sales, "FOC_Account_No");
    defaultAccount(SalesAccountNo, sales, "Credit_Sales_Account_No");
    defaultAccount(InventoryAccountNo, purchase, "Inventory_Account_No");
    defaultAccount(COGSAccountNo, sales, "COG_Account_No");
    defaultAccount(PurVarianceAccountNo, purchase, "Pur_Variance_Account_No");
    defaultAccount(PurchaseDiscountAccountNo, purchase, "Discount_Account_No");
    return true;
}

// Adds a new item row. Defaults and the code check come first, and the insert is a single
// statement, so no transaction is opened here.
bool Item::Create_Item() {
    if (!Validate_Item()) return false;
    if (CategoryName.empty()) CategoryName = "N/A";
    return AMBSystem::RunVerb(errDesc_, [&] {
        std::unique_ptr<Db::Connection> own;
        Db::Connection* db = &AMBSystem::ReadConnection(ADOConnectionString, AdoConnectionObject, own);
        // Catches the usual duplicate before the row is built. It cannot rule out an insert by
        // someone else a moment later, which is why the insert below is guarded as well and
        // answers with the same text.
        if (!db->query("SELECT 1 FROM Item_Master WHERE Item_Code = ?", {ItemCode()}).empty()) return fail(kCodeInUse);
        RowWriter row;
        row.set("Item_Code", ItemCode())
            .set("Company_Prefix", CompanyPrefix())
            .set("Item_Name", ItemName)
            .set("Item_Type", storedItemType(ItemType));
        // A number of 0 means none was chosen: number and name are then both left out of the
        // insert. The category on the next line follows the same rule.
        if (RelItemGroupNo != 0) row.set("Rel_Item_Group_No", RelItemGroupNo).set("Rel_Item_Group", RelItemGroup);
        if (CategoryCode != 0) row.set("Category_Code", CategoryCode).set("Category_Name", CategoryName);
        writeAccounts(*this, row);
        // Purchase order processing multiplies by the base quantity: 0 would never raise the order.
        row.set("base_Qty", BaseQty == 0 ? 1.0 : BaseQty).set("Item_OB_No", ItemOBNo);
        // A new item has no loaded figures to compare with, so all six are written as the caller
        // gives them.
        for (size_t i = 0; i < kKeptColumns.size(); ++i) row.set(kKeptColumns[i], *keptFigures(*this)[i]);
        writeReorderAndFlags(*this, row);
        // The code is the table's key: an item another user added since the check is refused.
        return AMBSystem::RefuseTakenKey(errDesc_, kCodeInUse, [&] {
            row.insert(*db, "Item_Master");
            return true;
        });
    });
}

// What Update_Item writes, less the figures it keeps and Last_Update.
const std::vector<std::string>& Item::EditedColumns() {
    // Has to be kept in step by hand with Update_Item and its two helpers. It names every column
    // an update can write, including those written only when their property is set, such as
    // Rel_Item_Group_No.
    static const std::vector<std::string> columns = {
        "Item_Name", "Item_Type", "Rel_Item_Group_No", "Rel_Item_Group", "Category_Code", "Category_Name",
        // writeAccounts
        "Sales_Account_No", "Cash_Sales_Account_No", "Inventory_Account_No", "COGS_Account_No",
        "Pur_Variance_Account_No", "FOC_Account_No", "Pur_Accrual_Account_No", "PurchaseDiscount_Account_No",
        "GoodsWithCust_Account_No", "RentalInv_Account_No", "CashRentalSales_Account_No",
        "CreditRentalSales_Account_No", "base_Qty",
        // writeReorderAndFlags
        "ReOrder_Level", "ReOrder_qty", "Sales_Flag", "Commission_Flag", "Expiry_Flag", "Discount", "Rent_Flag",
        "InActive_Flag", "Item_Description", "Vendor_Item_Code", "Allow_Editing", "SubType", "Description",
        "Costing_Type", "Vendor_Code", "TaxType", "SellingPrice"};
    return columns;
}

// Rewrites an existing item. The row is put together in memory first, so the transaction spans
// only the check against what was shown, the update and the commit.
bool Item::Update_Item() {
    if (!Validate_Item()) return false;
    if (CategoryName.empty()) CategoryName = "N/A";
    return AMBSystem::RunVerb(errDesc_, [&] {
        RowWriter row;
        row.set("Item_Name", ItemName).set("Item_Type", storedItemType(ItemType));
        // A group number of 0 or an empty group name leaves the stored value standing, and so does
        // a category code of 0. Number and name of the group are judged separately here, unlike in
        // Create_Item.
        if (RelItemGroupNo != 0) row.set("Rel_Item_Group_No", RelItemGroupNo);
        if (!RelItemGroup.empty()) row.set("Rel_Item_Group", RelItemGroup);
        if (CategoryCode != 0) row.set("Category_Code", CategoryCode);
        row.set("Category_Name", CategoryName);
        writeAccounts(*this, row);
        // These four accounts are written by updates only; Create_Item leaves them out.
        row.set("GoodsWithCust_Account_No", GoodsWithCustAccountNo)
            .set("RentalInv_Account_No", RentalInvAccountNo)
            .set("CashRentalSales_Account_No", CashRentalSalesAccountNo)
            .set("CreditRentalSales_Account_No", CreditRentalSalesAccountNo)
            .set("base_Qty", BaseQty);
        // Figures the stock routines keep are written only where the caller changed what it loaded,
        // so a posting made since the load survives.
        if (loadedFigures_) {
            // Suppose an average cost was loaded as 10 and a posting has since stored 12. If the
            // caller still holds 10, the column is left out and 12 stays; if the caller set 11,
            // then 11 is written. Without an earlier Get_Item, none of the six is written. Exact
            // comparison of doubles works because the remembered value is a plain copy of the
            // property.
            const auto figures = keptFigures(*this);
            for (size_t i = 0; i < kKeptColumns.size(); ++i)
                if (*figures[i] != (*loadedFigures_)[i]) row.set(kKeptColumns[i], *figures[i]);
        }
        writeReorderAndFlags(*this, row);
        auto db = Db::Connection::open(ADOConnectionString);
        Db::Transaction transaction(*db);
        // Stands in the same transaction as the update and ahead of it, so the comparison is made
        // before this call has changed the row.
        ShownAs.requireUnchanged(*db);
        // No row touched means the code is not in the table; the verb then leaves without
        // committing.
        if (row.update(*db, "Item_Master", "Item_Code", ItemCode()) == 0) return fail("Item Code Does Not Exists");
        transaction.commit();
        return true;
    });
}

// Loads the item by code over its own connection. Most Null columns leave the property at its
// earlier value instead of clearing it, so what the object held before the call can remain.
bool Item::Get_Item(bool /*PDefaultUnitFlag*/) {
    if (ADOConnectionString.empty()) return fail("Invalid Connection string Property.");
    if (ItemCode().empty()) return fail("Invalid Item Code");
    return AMBSystem::RunVerb(errDesc_, [&] {
        const Db::Recordset row =
            Db::Connection::open(ADOConnectionString)->query("SELECT * FROM Item_Master WHERE Item_Code = ?", {ItemCode()});
        if (row.empty()) return fail("Invalid Item Code");
        // Takes the code as stored, which may differ in letter case from the one typed, so later
        // calls use the stored spelling.
        itemCode_ = row["Item_Code"].toString();
        CopyWhenNotNull(row, "Item_Name", ItemName);
        // Group number and name are taken as a pair: when the number is Null, the stored name is
        // ignored too. The category below works alike.
        if (!row["Rel_Item_Group_No"].isNull()) {
            RelItemGroupNo = row["Rel_Item_Group_No"].toInt();
            RelItemGroup = row["Rel_Item_Group"].toString();
        }
        // Turned into decimal text, the form storedItemType converts back: a stored 2 becomes "2"
        // here and 2 again when saved.
        if (!row["Item_Type"].isNull()) ItemType = std::to_string(row["Item_Type"].toInt());
        if (!row["Category_Code"].isNull()) {
            CategoryCode = row["Category_Code"].toInt();
            CategoryName = row["Category_Name"].toString();
        }
        CopyWhenNotNull(row, "Vendor_Code", VendorCode);
        const std::string branch = BranchPrefix();
        loadAccount(row, "Sales_Account_No", branch, SalesAccountNo);
        loadAccount(row, "Cash_Sales_Account_No", branch, CashSalesAccountNo);
        loadAccount(row, "Inventory_Account_No", branch, InventoryAccountNo);
        loadAccount(row, "FOC_Account_No", branch, FOCAccountNo);
        loadAccount(row, "COGS_Account_No", branch, COGSAccountNo);
        loadAccount(row, "Pur_Accrual_Account_No", branch, PurAccrualAccountNo);
        loadAccount(row, "PurchaseDiscount_Account_No", branch, PurchaseDiscountAccountNo);
        loadAccount(row, "Pur_Variance_Account_No", branch, PurVarianceAccountNo);
        loadAccount(row, "GoodsWithCust_Account_No", branch, GoodsWithCustAccountNo);
        loadAccount(row, "RentalInv_Account_No", branch, RentalInvAccountNo);
        loadAccount(row, "CashRentalSales_Account_No", branch, CashRentalSalesAccountNo);
        loadAccount(row, "CreditRentalSales_Account_No", branch, CreditRentalSalesAccountNo);
        // Stock quantity and amount are read for the caller's use; neither Create_Item nor
        // Update_Item writes them back. The same holds for Opening_Qty below.
        CopyWhenNotNull(row, "Stock_In_Hand", StockInHand);
        CopyWhenNotNull(row, "Stock_Amount", StockAmount);
        for (size_t i = 0; i < kKeptColumns.size(); ++i) CopyWhenNotNull(row, kKeptColumns[i], *keptFigures(*this)[i]);
        CopyWhenNotNull(row, "ReOrder_Level", ReOrderLevel);
        CopyWhenNotNull(row, "ReOrder_qty", ReOrderQty);
        CopyWhenNotNull(row, "base_Qty", BaseQty);
        CopyWhenNotNull(row, "Discount", Discount);
        CopyWhenNotNull(row, "Sales_Flag", SalesFlag);
        CopyWhenNotNull(row, "Commission_Flag", CommissionFlag);
        CopyWhenNotNull(row, "Expiry_Flag", ExpiryFlag);
        CopyWhenNotNull(row, "Rent_Flag", RentFlag);
        CopyWhenNotNull(row, "InActive_Flag", InActiveFlag);
        CopyWhenNotNull(row, "Item_Description", ItemDescription);
        CopyWhenNotNull(row, "Vendor_Item_Code", VendorItemCode);
        // A blank costing type is treated like a missing one and keeps the property's present
        // value.
        const std::string costing = Text::Trim(row["Costing_Type"].toString());
        if (!costing.empty()) CostingType = costing;
        CopyWhenNotNull(row, "Opening_Qty", OpeningQty);
        // These three are assigned without a Null test, so they replace whatever the property held
        // before.
        ItemSubType = row["SubType"].toString();
        Description = row["Description"].toString();
        TaxType = row["TaxType"].toString();
        CopyWhenNotNull(row, "SellingPrice", SellingPrice);
        CopyWhenNotNull(row, "Allow_Editing", AllowEditing);
        // Taken last and from the properties, not from the row. A figure whose column was Null is
        // remembered with the value the property kept, so it counts as unchanged in Update_Item
        // unless the caller alters it.
        loadedFigures_.emplace();
        for (size_t i = 0; i < kKeptColumns.size(); ++i) (*loadedFigures_)[i] = *keptFigures(*this)[i];
        return true;
    });
}

}  // namespace AMBInventory
