#include "Database/Tables/Tables.h"

namespace Schema {

void addDocumentTables(Catalog& c) {
    // The print settings of each printable document, shared by all users: one row per name (the
    // unique key lets two users saving at once end with one row).
    c.table("Document_Print_Setup")
        .text("Document_Name")
        .text("User_ID")
        .text("Default_Printer_Name")
        .integer("Number_Of_Copies")
        .integer("Print_Flag", 0)
        .integer("Header_Flag", 0)
        .dateTime("Last_Update")
        .uniqueIndex({"Document_Name"});

    // A tree of document categories. Codes are given out as the largest plus 1 under a lock; the
    // unique key keeps two creators from ever sharing one. New categories may be deleted.
    c.table("Document_Category")
        .real("Doc_Category_Code")
        .text("Doc_Category_Name")
        .real("Doc_Parent_Code")
        .integer("Allow_Delete_Flag", 1)
        .dateTime("Last_Update")
        .uniqueIndex({"Doc_Category_Code"});
}

}  // namespace Schema
