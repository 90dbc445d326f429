#include "Database/Tables/Tables.h"

namespace Schema {

void addSystemTables(Catalog& c) {
    // Document counters: one row per company, branch and document prefix.
    c.table("Document_Prefix")
        .identity("Document_Prefix_ID")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .text("Document_Name")
        .text("Document_Type")
        .text("Rights_No")
        .integer("Display_Flag", 0)
        .integer("Auto_Generation_Flag", 0)
        .integer("Internal_Flag", 0)
        .integer("Manual_Flag", 0)
        .integer("Document_Next_No", 1001)
        .integer("Temp_Next_No", 1001)
        .dateTime("Last_Update")
        .text("lockedby", "")
        .uniqueIndex({"Company_Prefix", "Branch_Prefix", "Document_Prefix"})
        .index({"Rights_No", "Branch_Prefix"});

    // Branch settings: name and value pairs, one row per branch and name.
    c.table("Default_Setting")
        .text("Branch_Prefix")
        .text("Default_Name")
        .text("Default_Value")
        .dateTime("Last_Update")
        .primaryKey({"Branch_Prefix", "Default_Name"});
}

}  // namespace Schema
