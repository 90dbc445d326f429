#include "Database/Tables/Tables.h"

namespace Schema {

namespace {

// The columns every sub-ledger line shares; the party column and the line's own names differ.
void addLedgerLineColumns(Table& t, const std::string& line) {
    t.dateTime(line + "_Date")
        .text("Account_No")
        .text(line + "_Description")
        .real(line + "_Debit_Amount", 0)
        .real(line + "_Credit_Amount", 0)
        .real("FC_" + line + "_Debit_Amount", 0)
        .real("FC_" + line + "_Credit_Amount", 0)
        .text(line + "_Comments")
        .text("Document_No")
        .text("Document_Prefix")
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol");
}

}  // namespace

void addSubLedgerTables(Catalog& c) {
    // Receivable lines: a document may carry several, found by its number; the identity only
    // gives "the first line of a document" a fixed meaning.
    Table& receivable = c.table("Accounts_Receivable_Ledger").identity("ARL_ID");
    addLedgerLineColumns(receivable, "ARL");
    receivable.text("Customer_Code")
        .dateTime("Last_Update")
        .text("Cheque_No")
        .dateTime("Cheque_Date")
        .text("Bank_Name")
        .index({"Document_No"})
        .index({"Customer_Code"})
        .index({"Account_No"});

    Table& payable = c.table("Accounts_Payable_Ledger").identity("APL_ID");
    addLedgerLineColumns(payable, "APL");
    payable.text("Vendor_Code")
        .dateTime("Last_Update")
        .text("Cheque_No")
        .dateTime("Cheque_Date")
        .text("Bank_Name")
        .text("Ref_No")
        .dateTime("Ref_Date")
        .index({"Document_No"})
        .index({"Vendor_Code"})
        .index({"Account_No"});

    // The vendor card; the payable lines move its balances, the year-end run works them out again.
    // (The customer card is defined with the sales tables.)
    c.table("Vendor_Master")
        .text("Vendor_Code")
        .text("Company_Prefix")
        .text("Vendor_Name")
        .text("Vendor_Address")
        .text("Vendor_City")
        .text("Vendor_State")
        .text("Vendor_Postal")
        .text("Vendor_Country")
        .real("Country_ID")
        .text("Vendor_Phone")
        .text("Vendor_Fax")
        .text("Vendor_Email")
        .text("Vendor_Contact_Name")
        .text("Vendor_Contact_Phone")
        .text("Vendor_Payment_Type")
        .text("Vendor_Payment_Terms")
        .real("Payment_Terms_ID")
        .real("Vendor_Balance", 0)
        .real("Vendor_FC_Balance", 0)
        .text("Vendor_Currency_Code")
        .text("Currency_Code")
        .text("Currency_Name")
        .text("Currency_Symbol")
        .real("Vendor_Credit_limit")
        .real("Vendor_Discount")
        .integer("Foreign_Currency_Flag")
        .integer("Vendor_InActive_Flag")
        .text("Vendor_Comments")
        .text("AP_Account_No")
        .integer("Allow_Delete_Flag")
        .dateTime("Last_Update")
        // The vendor's opening-balance document.
        .text("Vendor_OB_Ledger_No")
        .text("Vendor_OB_Type")
        .text("Vendor_OB_Document_No")
        .real("Vendor_OB_Amount", 0)
        .primaryKey({"Vendor_Code"});
}

void addOpeningBalanceLines(Catalog& c, const std::string& table, const std::string& partyColumn) {
    c.table(table)
        .identity(table + "_ID")
        .text("OBType")
        .integer("SL_No")
        .text(partyColumn)
        .text("Ref_No")
        .dateTime("Ref_Date")
        .integer("Foreign_Currency_Flag", 0)
        .text("Currency_Code")
        .text("Currency_Symbol")
        .real("Exchange_Rate", 1)
        .real("Balance_Amount", 0)
        .real("Balance_FCAmount", 0)
        .text("OB_Comments")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Last_Update")
        .text("OB_Inv_No")
        .index({partyColumn, "OBType", "Branch_Prefix"});
}

}  // namespace Schema
