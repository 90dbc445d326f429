#include "Database/Tables/Tables.h"

namespace Schema {

void addReferenceTables(Catalog& c) {
    // Rights and menu nodes: the toolbar's modules and entries, the menu tree and the rights that
    // only name a document type. Users are granted right numbers of this table.
    c.table("Rights_Master")
        .text("Rights_No")
        .text("Rights_Name")
        .text("Rights_Parent_No")
        .integer("Menu_Type")
        .integer("Menu_Order", 0)
        .text("Menu_Name")
        .integer("Display_Flag", 0)
        .text("Menu_Style")
        .integer("IconIndex", 0)
        .primaryKey({"Rights_No"});

    // Units of measure; an item's default unit is code 1.
    c.table("Unit_Master").integer("Unit_Code").text("Unit_Name").primaryKey({"Unit_Code"});

    // The report centre's list: per category (Module_Index) the reports by their Report_Index.
    c.table("Report_Mapping")
        .text("Rights_No")
        .text("Report_Name")
        .integer("Report_Index")
        .text("Module_Name")
        .integer("Module_Index")
        .primaryKey({"Module_Index", "Report_Index"});

    // A branch's next customer, vendor, item, tax code and tax authority codes.
    c.table("Default_General_Preferences")
        .text("Branch_Prefix")
        .integer("CustomerNextNo")
        .integer("VendorNextNo")
        .integer("ItemNextNo")
        .integer("TaxCodeNextNo")
        .integer("TaxAuthorityNextNo")
        .primaryKey({"Branch_Prefix"});
}

}  // namespace Schema
