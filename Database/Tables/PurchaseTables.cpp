#include "Database/Tables/Tables.h"

namespace Schema {

void addPurchaseTables(Catalog& c) {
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
