#include "Database/Tables/Tables.h"

namespace Schema {

// Post-dated cheques and card items, as far as the customer's record reads and renames them.
// The bank library adds its own columns here.
void addBankTables(Catalog& c) {
    c.table("PDC_Master")
        .text("PDCNo")
        .text("CustomerID")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .primaryKey({"PDCNo"})
        .index({"CustomerID"});
}

}  // namespace Schema
