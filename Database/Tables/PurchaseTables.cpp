#include "Database/Tables/Tables.h"

namespace Schema {

namespace {

// What payments have settled of a purchase document, and what it still owes, home and foreign.
Table& settledPurchase(Catalog& c, const std::string& table, const std::string& key) {
    return c.table(table)
        .text(key)
        .text("Vendor_Code")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .real("Paid_Amount", 0)
        .real("Paid_FC_Amount", 0)
        .real("Balance_Amount", 0)
        .real("Balance_FCAmount", 0)
        .primaryKey({key});
}

}  // namespace

// Purchase documents as far as payments and cheques settle them; the purchase library adds its
// own columns here.
void addPurchaseTables(Catalog& c) {
    settledPurchase(c, "Purchase_Invoice_Master", "Purchase_Inv_No");
    settledPurchase(c, "Direct_Purchase_Invoice_Master", "Direct_Pur_Inv_No");
    // A cash purchase paid by cheque or card follows its cheque: Status, and once cleared it is
    // settled (adjusted = paid, balance 0).
    c.table("Cash_Purchase_Master")
        .text("Cash_Pur_Inv_No")
        .text("Vendor_Code")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .text("Status")
        .real("Adjusted_Amount", 0)
        .real("Adjusted_FCAmount", 0)
        .real("Balance_Amount", 0)
        .real("Balance_FCAmount", 0)
        .primaryKey({"Cash_Pur_Inv_No"});

    // A vendor's record of an item: its own code, description and last price; one row per vendor
    // and item is expected. Rows come with the database.
    c.table("Vendor_Items")
        .text("Vendor_Code")
        .text("Item_Code")
        .text("Vendor_Item_Code")
        .text("Vendor_Item_Description")
        .real("Last_Purchase_Price")
        .dateTime("Last_Update")
        .index({"Vendor_Code", "Item_Code"})
        .index({"Item_Code"});

    // Purchase document lines, as far as the item code change rewrites them; the purchase
    // libraries add their own columns.
    for (const char* table : {"LPO_Detail", "Goods_Receive_Detail", "Purchase_Invoice_Detail", "Purchase_Return_Detail"})
        c.table(table).text("Item_Code").dateTime("Last_Update").index({"Item_Code"});
}

}  // namespace Schema
