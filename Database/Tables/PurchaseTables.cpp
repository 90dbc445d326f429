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
}

}  // namespace Schema
