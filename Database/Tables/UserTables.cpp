#include "Database/Tables/Tables.h"

namespace Schema {

void addUserTables(Catalog& c) {
    // One row per user of a branch. User numbers are made from the "USR" counter; identity 1001
    // is the branch's administrator. The password column holds a verifier.
    c.table("user_master")
        .text("User_No")
        .integer("user_identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("document_prefix")
        .text("user_id")
        .text("User_Name")
        .text("user_password")
        .text("User_Description")
        .text("user_email")
        .integer("cashierflag", 0)
        .dateTime("Last_Update")
        .integer("default_flag", 0)
        .primaryKey({"User_No"})
        .index({"Branch_Prefix", "user_identity"});

    // One row per right granted to a user; a right number names a Rights_Master row.
    c.table("Access_control_rights")
        .text("User_No")
        .text("Rights_No")
        .dateTime("Last_Update")
        .primaryKey({"User_No", "Rights_No"});

    // Users' memberships of user groups, and the rights each group grants its members.
    c.table("Access_Control_Groups")
        .text("User_No")
        .text("User_Group_No")
        .primaryKey({"User_No", "User_Group_No"});
    c.table("Group_Detail")
        .text("User_Group_No")
        .text("Rights_No")
        .primaryKey({"User_Group_No", "Rights_No"});
}

}  // namespace Schema
