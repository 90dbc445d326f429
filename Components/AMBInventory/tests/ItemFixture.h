/*
 * Gives the item tests helpers that insert, change and read item, unit and preference rows by
 * plain SQL, so a test can prepare a state without going through the classes it checks. They all
 * work on the connection that db() returns. Values handed in are bound as parameters, while column
 * names are joined into the SQL text, so a caller passes those as literals.
 */
#pragma once
// Rows the item tests start from, written straight into the tables.

#include <string>

#include "Database/Testing/TestDatabase.h"

namespace ItemTesting {

class ItemFixture : public Testing::DatabaseTest {
protected:
    // An item row with its type and figures; the rest keeps the table's defaults.
    void addItem(const std::string& code, const std::string& name, int type = 0, const std::string& costing = "FIFO") {
        // The company is cut from the first two characters of the code: "DCPEN" becomes an item of
        // company "DC".
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type)"
                     " VALUES (?, ?, ?, ?, ?)",
                     {code, code.substr(0, 2), name, type, costing});
    }
    void setItem(const std::string& code, const std::string& column, const Db::Value& value) {
        db().execute("UPDATE Item_Master SET " + column + " = ? WHERE Item_Code = ?", {value, code});
    }
    // The defaults describe a plain base unit, so a test names just the fields that matter to it.
    struct Unit {
        int code = 1;
        std::string name = "Each";
        double qty = 1;
        bool isDefault = true;
        std::string barcode;
        double cash = 0;
        double credit = 0;
    };
    void addUnit(const std::string& item, const Unit& u) {
        // An empty barcode is stored as NULL rather than as an empty string.
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Unit_Qty, Default_Unit_Flag, Barcode,"
                     " Cash_Sales_Price, Credit_Sales_Price, Inv_Location_Code, INV_Location_Name)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2, 'Back store')",
                     {item, u.code, u.name, u.qty, u.isDefault, u.barcode.empty() ? Db::Value() : Db::Value(u.barcode),
                      u.cash, u.credit});
    }
    // The branch's purchase and sales preference rows, each account named after its column.
    void setPreferences(const std::string& company, const std::string& branch) {
        // Rows the branch already has are removed first, so the inserts below replace them and a
        // repeated call gives the same result.
        for (const char* table : {"Default_Purchase_Preferences", "Default_Sales_Preferences"})
            db().execute(std::string("DELETE FROM ") + table + " WHERE Company_Prefix = ? AND Branch_Prefix = ?",
                         {company, branch});
        // Company "DC" and branch "HO" give "DCHO-INV" and so on. The FOC accounts of the two
        // tables differ, -PFOC and -SFOC, which shows the table a value came from.
        const std::string tag = company + branch;
        db().execute("INSERT INTO Default_Purchase_Preferences (Company_Prefix, Branch_Prefix, Inventory_Account_No,"
                     " Pur_Variance_Account_No, Pur_Accrual_Account_No, FOC_Account_No, Discount_Account_No)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {company, branch, tag + "-INV", tag + "-VAR", tag + "-ACR", tag + "-PFOC", tag + "-DSC"});
        db().execute("INSERT INTO Default_Sales_Preferences (Company_Prefix, Branch_Prefix, Cash_Sales_Account_No,"
                     " Credit_Sales_Account_No, COG_Account_No, FOC_Account_No) VALUES (?, ?, ?, ?, ?, ?)",
                     {company, branch, tag + "-CASH", tag + "-CRED", tag + "-COGS", tag + "-SFOC"});
    }
    Db::Value itemColumn(const std::string& code, const std::string& column) {
        return db().scalar("SELECT " + column + " FROM Item_Master WHERE Item_Code = ?", {code});
    }
};

}  // namespace ItemTesting
