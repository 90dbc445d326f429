#include "Database/Tables/Tables.h"

namespace Schema {

namespace {

void addItemMaster(Catalog& c) {
    // One row per item, by its stored code (company prefix in front of the code the user sees).
    // Item_Type: 0 stock, 1 non-stock, 2 service, 3 miscellaneous. Quantities are base units.
    Table& item = c.table("Item_Master")
                      .text("Item_Code")
                      .text("Company_Prefix")
                      .text("Item_Name")
                      .integer("Item_Type", 0)
                      .integer("Rel_Item_Group_No")
                      .text("Rel_Item_Group")
                      .integer("Category_Code")
                      .text("Category_Name");
    for (const char* account : {"Sales_Account_No", "Cash_Sales_Account_No", "Inventory_Account_No", "COGS_Account_No",
                                "Pur_Variance_Account_No", "FOC_Account_No", "Pur_Accrual_Account_No",
                                "PurchaseDiscount_Account_No", "GoodsWithCust_Account_No", "RentalInv_Account_No",
                                "CashRentalSales_Account_No", "CreditRentalSales_Account_No"})
        item.text(account);
    for (const char* figure : {"Purchase_Order_Qty", "Sales_Order_Qty", "ReOrder_Level", "ReOrder_qty", "base_Qty",
                               "Average_Cost", "Landed_Cost", "Prv_Average_Cost", "Prv_Landed_Cost", "Discount",
                               "SellingPrice", "Stock_In_Hand", "Stock_Amount", "Opening_Qty"})
        item.real(figure, 0);
    for (const char* flag : {"Sales_Flag", "Commission_Flag", "Expiry_Flag", "Rent_Flag", "InActive_Flag", "Allow_Editing"})
        item.integer(flag, 0);
    // Description: the long description document lines show as a cell note (at most 250 characters).
    item.text("Item_Description")
        .text("Vendor_Item_Code")
        .text("Item_OB_No")
        .text("SubType")
        .text("Description")
        .text("Costing_Type")
        .text("Vendor_Code")
        .text("TaxType")
        .dateTime("Last_Update")
        .primaryKey({"Item_Code"})
        .index({"Item_Name"});
}

void addItemUnits(Catalog& c) {
    // One row per unit of an item; Unit_Qty base units make one unit. Prices default to 0 so the
    // card's default row, which names none, reads back as numbers.
    Table& unit = c.table("Item_Detail")
                      .text("Item_Code")
                      .integer("Unit_Code")
                      .text("Unit_Name")
                      .text("Period_Type")
                      .real("Unit_Qty", 1)
                      .text("Barcode");
    for (const char* price : {"Cash_Sales_Price", "Credit_Sales_Price", "Prv_Cash_Sales_Price", "Prv_Credit_Sales_Price",
                              "Discount_Amount", "SPL_Price", "Min_Negotiation_Price"})
        unit.real(price, 0);
    unit.integer("SPL_Price_Flag", 0)
        .dateTime("SPL_Price_Start_Date")
        .dateTime("SPL_Price_End_Date")
        .integer("Default_Unit_Flag", 0)
        .integer("Inv_Location_Code")
        .text("INV_Location_Name")
        .integer("FOC_Flag", 0)
        .dateTime("Last_Update")
        .primaryKey({"Item_Code", "Unit_Code"})
        .index({"Barcode"});

    // Further names an item is found by; a name belongs to one item only.
    c.table("Item_Alias")
        .identity("Item_Alias_ID")
        .text("Item_Alias_Name")
        .text("Item_Code")
        .dateTime("Last_Update")
        .uniqueIndex({"Item_Alias_Name"})
        .index({"Item_Code"});

    // A customer's own price of one unit of an item; filled from outside the program.
    c.table("Customer_Price_List")
        .text("Customer_Code")
        .text("Item_Code")
        .integer("Unit_Code")
        .real("Selling_Price", 0)
        .dateTime("Last_Update")
        .index({"Customer_Code", "Item_Code", "Unit_Code"});
}

// Stock tables the stock library fills in; the item code change rewrites their Item_Code.
void addStockTables(Catalog& c) {
    // Purchase batches: open while Total_Purchase_Qty - Sold_Qty > 0 (base units).
    c.table("Purchase_Log")
        .identity("Purchase_Log_ID")
        .text("Item_Code")
        .dateTime("Purchase_Log_Date")
        .real("Total_Purchase_Qty", 0)
        .real("Sold_Qty", 0)
        .real("Purchase_Item_Amount", 0)
        .dateTime("Last_Update")
        .index({"Item_Code", "Purchase_Log_Date"});
    // Item opening balances, as far as the set-up check list reads them; the stock library adds the rest.
    c.table("Item_OB")
        .text("Item_Code")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .integer("Processed_Flag", 0)
        .dateTime("Last_Update")
        .index({"Item_Code"});
    for (const char* table : {"Inventory_Adjustment_Detail", "LocationStock", "Sales_Log", "Stock_Movement",
                              "Item_Reservation", "Bill_Of_Materials_Stock"})
        c.table(table).text("Item_Code").dateTime("Last_Update").index({"Item_Code"});
}

}  // namespace

void addItemTables(Catalog& c) {
    addItemMaster(c);
    addItemUnits(c);
    addStockTables(c);
}

}  // namespace Schema
