/*
 * Adds the company and branch tables to the schema catalog, with Company_Prefix as the column that
 * links a branch to its company. That link is only an indexed column here, not a declared foreign
 * key.
 */
#include "Database/Tables/Tables.h"

namespace Schema {

// Branch_Prefix alone is the key of Branch_Master, so once company DC has a branch HO, a second
// company's HO is refused, although the preference tables key their rows by both prefixes.
// InitialSetup is the one column here with a default; an insert that leaves out others, such as
// the digit counts or HO_Flag, stores Null rather than 0.
void addCompanyTables(Catalog& c) {
    // One row per company; password columns hold verifiers, empty when there is no password.
    c.table("Company_Master")
        .text("Company_Prefix")
        .text("Company_Name")
        .text("Company_Address")
        .text("Company_Postal")
        .text("Company_City")
        .text("Company_state")
        .real("Country_ID")
        .text("Company_Phone")
        .text("Company_Fax")
        .text("Company_Email")
        .text("Company_Website")
        .text("Admin_Password")
        .text("System_Password")
        .integer("PrefixId")
        .integer("QtyDigits")
        .integer("PricingDigits")
        .integer("AmountDigits")
        .integer("InitialSetup", 0)
        .dateTime("Last_Update")
        .primaryKey({"Company_Prefix"});

    // One row per branch; the branch prefix is unique over all companies.
    c.table("Branch_Master")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Branch_Name")
        .text("Branch_Address")
        .text("Branch_Postal")
        .text("Branch_City")
        .text("Branch_State")
        .real("Country_ID")
        .text("Branch_Phone")
        .text("Branch_Fax")
        .text("Branch_Email")
        .text("branch_website")
        .text("System_Password")
        .text("Admin_Password")
        .text("Manager_Password")
        .integer("HO_Flag")
        .dateTime("Last_Update")
        .text("default_Currency_Code")
        .integer("PrefixId")
        .text("BranchType")
        .primaryKey({"Branch_Prefix"})
        .index({"Company_Prefix"});
}

}  // namespace Schema
