#include "Database/Tables/Tables.h"

namespace Schema {

// Receipts and their allocations against customer documents, as far as the customer's record
// reads and renames them. The receipt library adds its own columns here.
void addReceiptTables(Catalog& c) {
    c.table("Receipt_Master")
        .text("Receipt_No")
        .text("Receipt_To_Code")
        .real("Receipt_Amount", 0)
        .real("Balance_Amount", 0)
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .primaryKey({"Receipt_No"})
        .index({"Receipt_To_Code"});

    c.table("AR_Adjustment_Master")
        .text("Adj_Document_No")
        .text("Customer_Code")
        .text("Customer_Name")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .primaryKey({"Adj_Document_No"})
        .index({"Customer_Code"});

    c.table("AR_Adjustment_Detail")
        .text("Adj_Document_No")
        .text("Customer_Code")
        .text("Customer_Name")
        .dateTime("Last_Update")
        .index({"Adj_Document_No"})
        .index({"Customer_Code"});
}

}  // namespace Schema
