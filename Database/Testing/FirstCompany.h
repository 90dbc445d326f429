#pragma once
// A new database ships with the first company "DC" and its head office "HO". Tests that build
// their own companies, branches, charts or counters start without those rows.

#include <string>

#include "Platform/Database/Connection.h"

namespace Testing {

inline void RemoveFirstCompany(Db::Connection& db) {
    for (const char* table : {"Company_Master", "Branch_Master", "Chart_Of_Accounts", "Document_Prefix",
                              "Document_Temp_Counter", "Default_Setting", "Default_Account_Preferences",
                              "Default_Sales_Preferences", "Default_Purchase_Preferences",
                              "Default_Inventory_Preferences", "Default_SpellCheck_Preferences",
                              "Default_General_Preferences", "user_master", "Access_control_rights"})
        db.execute(std::string("DELETE FROM ") + table);
}

// The branch's on-line flag, as the set-up holds it (the shipped books: on).
inline void SetOnLineFlag(Db::Connection& db, bool onLine, const std::string& branchPrefix = "HO") {
    db.execute("UPDATE Default_Setting SET Default_Value = ? WHERE Branch_Prefix = ? AND Default_Name = 'ON_LINE_FLAG'",
               {std::string(onLine ? "True" : "False"), branchPrefix});
}

// The table that keeps a series' counter column: the temporary numbers on the series' row of
// Document_Temp_Counter, the final ones on its Document_Prefix row.
inline std::string CounterTable(const std::string& column) {
    return column == "Temp_Next_No" ? "Document_Temp_Counter" : "Document_Prefix";
}

}  // namespace Testing
