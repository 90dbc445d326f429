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

// The stock tables. The item code change rewrites their Item_Code. Quantities are base units.
void addStockLedger(Catalog& c) {
    // One row per movement; an item's rows chain in ID order across branches, each opening at the
    // previous row's closing figures. FOC_Flag holds -1 or 0.
    Table& ledger = c.table("Stock_Movement")
                        .identity("ID")
                        .text("Stock_Movement_No")
                        .text("Company_Prefix")
                        .text("Branch_Prefix")
                        .text("Document_Prefix")
                        .integer("Stock_Movement_Identity")
                        .text("Item_Code")
                        .text("Item_Name")
                        .integer("Unit_Code")
                        .text("Unit_Name")
                        .integer("FOC_Flag", 0)
                        .real("Unit_Qty")
                        .text("Document_No")
                        .dateTime("Document_Date")
                        .text("Document_Type")
                        .real("Location_ID")
                        .text("Location_Name")
                        .dateTime("Last_Update")
                        .text("Comments");
    for (const char* figure : {"Ob_Qty", "Ob_Price", "Ob_Amount", "In_Qty", "In_Price", "In_Amount", "Out_Qty",
                               "Out_Price", "Out_Amount", "Cb_Qty", "Cb_Price", "Cb_Amount"})
        ledger.real(figure);
    ledger.index({"Item_Code"}).index({"Item_Code", "ID"}).index({"Item_Code", "Branch_Prefix", "ID"});

    // Purchase batches: open while Total_Purchase_Qty - Sold_Qty > 0; the unit cost of a base unit
    // is Purchase_Item_Amount / Total_Purchase_Qty.
    c.table("Purchase_Log")
        .identity("Purchase_Log_ID")
        .text("Purchase_Log_No")
        .real("Purchase_Log_Identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .dateTime("Purchase_Log_Date")
        .text("Item_Code")
        .text("Item_Name")
        .integer("Unit_Code")
        .text("Unit_Name")
        .integer("FOC_Flag", 0)
        .real("Unit_Qty")
        .real("Purchase_Qty", 0)
        .real("Total_Purchase_Qty", 0)
        .real("Purchase_Unit_Price", 0)
        .real("Purchase_Item_Amount", 0)
        .text("Purchase_Document_No")
        .text("Purchase_Document_Prefix")
        // The line of Purchase_Document_No that brought the lot in; Null for a lot of no line, or
        // of books stored before it was kept whose line cannot be told.
        .integer("Purchase_Document_SL_No")
        .real("Sold_Qty", 0)
        .integer("Assembly_Flag", 0)
        .dateTime("Last_Update")
        .text("Proj_No")
        .index({"Item_Code", "Purchase_Log_Date"})
        .index({"Item_Code", "Branch_Prefix", "Purchase_Log_Date"})
        .index({"Purchase_Log_No"});
}

void addLocationStock(Catalog& c) {
    // An item's quantity at one location of one branch, never below 0.
    c.table("LocationStock")
        .text("Item_Code")
        .integer("Inv_Location_Code")
        .text("Branch_Prefix")
        .text("Item_Name")
        .text("INV_Location_Name")
        .text("Company_Prefix")
        .real("Location_Qty", 0)
        .dateTime("Last_Update")
        .primaryKey({"Item_Code", "Inv_Location_Code", "Branch_Prefix"})
        .index({"Item_Code"});

    // A bill of materials' quantity and value at one location.
    c.table("Bill_Of_Materials_Stock")
        .text("BOM_No")
        .integer("Location_Code")
        .text("Location_Name")
        .real("BOM_Stock_In_Hand", 0)
        .real("BOM_Stock_Value", 0)
        .text("Item_Code")
        .dateTime("Last_Update")
        .primaryKey({"BOM_No", "Location_Code"})
        .index({"Item_Code"});
}

void addSalesLog(Catalog& c) {
    // One row per sold or returned line.
    c.table("Sales_Log")
        .text("Sales_Log_No")
        .real("Sales_Log_Identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .dateTime("Sales_Log_Date")
        .text("Item_Code")
        .text("Item_Name")
        .real("Unit_Code")
        .text("Unit_Name")
        .integer("FOC_Flag", 0)
        .real("Unit_Qty")
        .real("Sales_Qty")
        .real("Sales_Unit_Price")
        .real("Sales_Item_Amount")
        .text("Sales_Document_No")
        .text("Sales_Document_Prefix")
        .dateTime("Last_Update")
        .text("Proj_No")
        .real("Inventory_Value")
        .index({"Item_Code"})
        .index({"Sales_Log_No"});

    // The lots one sale line took its goods from, one row per lot: what it took, at the lot's unit
    // cost and worth, and how much of that has come back (quantity and value), so that a return of the sale gives back to them.
    c.table("Sold_Lot")
        .identity("Sold_Lot_ID")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Sales_Document_No")
        .integer("Sales_SL_No")
        .dateTime("Sales_Date")
        .text("Item_Code")
        .integer("Purchase_Log_ID")
        .real("Sold_Qty", 0)
        .real("Unit_Cost", 0)
        .real("Sold_Amount")  // what it took out of the lot's value; none on rows written before it was kept
        .real("Returned_Qty", 0)
        .real("Returned_Amount")  // what of Sold_Amount came back; none on rows written before it was kept
        .dateTime("Last_Update")
        .index({"Sales_Document_No", "Sales_SL_No"})
        .index({"Purchase_Log_ID"});
}

// An item's opening stock in a branch, processed once; items set aside for customers.
void addItemOpenings(Catalog& c) {
    c.table("Item_OB")
        .text("Item_ObNo")
        .real("OB_Identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .text("Item_Code")
        .text("Item_Name")
        .dateTime("OB_Date")
        .integer("Unit_Code", 1)
        .text("Unit_Name")
        .real("Unit_Qty", 1)
        .integer("Location_ID", 1)
        .text("Location_Name")
        .real("Opening_Qty", 0)
        .real("Opening_Price", 0)
        .real("Opening_Amount", 0)
        .dateTime("Last_Update")
        .integer("Processed_Flag", 0)
        .index({"Item_Code", "Branch_Prefix"});
    c.table("Item_Reservation")
        .text("Reservation_No")
        .real("Reservation_Identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .text("Customer_Code")
        .text("Customer_Name")
        .text("Item_Code")
        .real("Reservation_Qty")
        .dateTime("Reservation_From_Date")
        .dateTime("Reservation_To_Date")
        .dateTime("Last_Update")
        .index({"Reservation_No"})
        .index({"Item_Code"});
}

// Inventory adjustments: saved under a temporary number, renamed to the final one when processed.
void addInventoryAdjustments(Catalog& c) {
    c.table("Inventory_Adjustment_Master")
        .text("INV_Adj_No")
        .text("Temporary_No")  // the number it was saved under, once processed
        .text("Inv_Adj_Identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .dateTime("Inv_Adj_Date")
        .text("Inv_Adj_Comments")
        .integer("Processed_Flag", 0)
        .integer("Cancel_Flag", 0)
        .dateTime("Last_Update")
        .primaryKey({"INV_Adj_No"});
    c.table("Inventory_Adjustment_Detail")
        .text("INV_Adj_No")
        .integer("SL_No")
        .text("INV_ADJ_Type")
        .integer("Location_Code")
        .text("Location_Name")
        .text("Item_Code")
        .text("Item_Name")
        .text("Unit_Name")
        .text("Period_Type")
        .integer("Unit_Code")
        .real("Unit_Qty", 1)
        .real("Inv_Adj_Qty", 0)
        .real("INV_Adj_Price", 0)
        .real("Inv_Adj_Amount", 0)
        .text("Proj_No")
        .dateTime("Last_Update")
        .index({"INV_Adj_No", "SL_No"})
        .index({"Item_Code"});
}

// The stock tables; the item code change rewrites their Item_Code.
void addStockTables(Catalog& c) {
    addStockLedger(c);
    addLocationStock(c);
    addSalesLog(c);
    addItemOpenings(c);
    addInventoryAdjustments(c);
}

}  // namespace

void addItemTables(Catalog& c) {
    addItemMaster(c);
    addItemUnits(c);
    addStockTables(c);
}

}  // namespace Schema
