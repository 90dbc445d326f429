#include "Database/Tables/Tables.h"

namespace Schema {

void addAccountsTables(Catalog& c) {
    // One row per ledger line; a document's lines are read in GL_ID order.
    c.table("General_Ledger")
        .identity("GL_ID")
        .dateTime("GL_Date")
        .text("GL_Description")
        .text("GL_Comments")
        .real("GL_Debit_Amount", 0)
        .real("GL_Credit_Amount", 0)
        .real("FC_GL_Debit_Amount", 0)
        .real("FC_GL_Credit_Amount", 0)
        .text("Account_No")
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .text("Document_No")
        .text("Document_Prefix")
        .dateTime("Last_Update")
        .text("Cheque_No")
        .dateTime("Cheque_Date")
        .text("Bank_Name")
        .index({"Document_No"})
        .index({"Account_No"});

    // The account tree: each row names the account above it; "0" heads a top account.
    // The account number is the key: the balance roll-up must find exactly one row per number.
    c.table("Chart_Of_Accounts")
        .text("Account_No")
        .text("Account_Name")
        .text("Account_Identity")
        .text("Head_Account_Number")
        .text("Balance_Type")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Type_Prefix")
        .real("Account_Balance", 0)
        .integer("Budget_Flag", 0)
        .text("Group_Type_Name")
        .dateTime("Last_Update")
        .real("Opening_Balance", 0)
        .integer("Opening_Balance_Flag", 0)
        .integer("Processed_Flag", 0)
        .integer("Allow_Delete_Flag", 1)
        .integer("default_account_flag", 0)
        .primaryKey({"Account_No"})
        .index({"Head_Account_Number"})
        .index({"Company_Prefix", "Branch_Prefix", "Account_Identity"});
}

}  // namespace Schema
