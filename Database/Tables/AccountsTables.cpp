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
        .index({"Account_No"})
        .index({"Account_No", "GL_Date"});  // an account's lines of a period, for the statements

    // A document numbered off line posts later: its tax as its processing split it over the
    // authorities of its code, kept until it is posted, whatever the code holds by then.
    c.table("Document_Tax_Share")
        .text("Document_No")
        .integer("Share_No")
        .text("Account_No")
        .real("Share_Amount", 0)
        .primaryKey({"Document_No", "Share_No"});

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

    // The account groups of the financial statements; an account's Group_Type_Name names one.
    c.table("Account_Group_Types")
        .text("Group_Type_Name")
        .text("Group_Type_Display_Name")
        .text("Type_Prefix")
        .integer("Group_Order")
        .primaryKey({"Group_Type_Name"});

    c.step("account groups", [](Db::Connection& db) {
        struct Group {
            const char* name;
            const char* typePrefix;
        };
        // In statement order; the statements compare the names letter case included.
        static constexpr Group kGroups[] = {
            {"Current Assets", "AS"},        {"Fixed Assets", "AS"},  {"Accumulated Depreciation", "AS"},
            {"Current Liabilities", "LI"},   {"Long Term Liabilities", "LI"}, {"Capital", "EQ"},
            {"Sales", "IN"},                 {"Sales Return", "IN"},  {"Other Income", "IN"},
            {"Cost of Goods Sold", "EX"},    {"Expense", "EX"},
        };
        int order = 0;
        for (const Group& group : kGroups)
            db.execute("INSERT INTO Account_Group_Types (Group_Type_Name, Group_Type_Display_Name, Type_Prefix, "
                       "Group_Order) VALUES (?, ?, ?, ?)",
                       {group.name, group.name, group.typePrefix, ++order});
    });

    // Journal vouchers and debit and credit memos; receipts and payments lower Balance_* as they
    // settle a memo (Adjusted_*). The party header (Type .. amountFCcr) is a memo's only.
    c.table("Voucher_Master")
        .text("Voucher_No")
        .text("Temporary_No")  // the number it was saved under, once processed
        .integer("Voucher_Identity")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .dateTime("Voucher_Date")
        .text("Voucher_Ref_No")
        .text("Voucher_Comments")
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_code")
        .text("Currency_Symbol")
        .integer("process_Flag", 0)
        .integer("Cancel_Flag", 0)
        .real("Voucher_Amount", 0)
        .real("Voucher_FCAmount", 0)
        .dateTime("Last_Update")
        .real("Adjusted_Amount", 0)
        .real("Adjusted_FCAmount", 0)
        .real("Balance_Amount", 0)
        .real("Balance_FCAmount", 0)
        .text("Cheque_No")
        .dateTime("Cheque_Date")
        .text("Bank_Name")
        .text("Voucher_For")
        .real("Exchange_Rate", 0)
        .text("Type")
        .text("Accountno")
        .text("AccountName")
        .real("amountdr")
        .real("amountcr")
        .real("amountFCdr")
        .real("amountFCcr")
        .primaryKey({"Voucher_No"})
        .index({"Company_Prefix", "Branch_Prefix", "Document_Prefix"});

    // A voucher's lines; Sl_No is the grid row a line came from.
    c.table("Voucher_Detail")
        .text("Voucher_No")
        .integer("Sl_No")
        .text("Voucher_type")
        .text("Account_No")
        .text("Account_Name")
        .text("Voucher_Description")
        .real("Debit_Amount", 0)
        .real("Credit_Amount", 0)
        .real("FC_Debit_Amount", 0)
        .real("FC_Credit_Amount", 0)
        .text("Proj_No")
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_code")
        .text("Currency_Symbol")
        .dateTime("Last_Update")
        .primaryKey({"Voucher_No", "Sl_No"});

    // The ledger lines of the cash flow statement with their accounts' data; the company prefix
    // comes last so that a statement can keep to one company's branch.
    constexpr const char* kCashFlowLines =
        " FROM General_Ledger g JOIN Chart_Of_Accounts c ON c.Account_No = g.Account_No";
    c.view("CashFlow", std::string("SELECT c.Account_No, c.Account_Name, c.Head_Account_Number, c.Branch_Prefix, "
                                   "g.GL_Date AS gl_Date, g.GL_Debit_Amount AS Debit, g.GL_Credit_Amount AS Credit, "
                                   "c.Company_Prefix") + kCashFlowLines);
    // An account with lines has a row for each day it has lines on.
    c.view("CashFlowGroups", std::string("SELECT DISTINCT c.Account_No, c.Head_Account_Number, c.Branch_Prefix, "
                                         "g.GL_Date AS gl_Date, c.Account_Name, c.Company_Prefix") + kCashFlowLines);
}

}  // namespace Schema
