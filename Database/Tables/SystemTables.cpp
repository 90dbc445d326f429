#include "Database/Tables/Tables.h"

#include <strings.h>

#include <utility>

namespace Schema {

void separateTemporaryCounters(Db::Connection& db) {
    bool kept = false;  // the column older books kept the temporary numbers in
    for (const std::string& column : db.columnNames("Document_Prefix"))
        kept = kept || strcasecmp(column.c_str(), "Temp_Next_No") == 0;
    db.execute(std::string("INSERT INTO Document_Temp_Counter (Company_Prefix, Branch_Prefix, Document_Prefix, "
                           "Temp_Next_No, Last_Update) SELECT p.Company_Prefix, p.Branch_Prefix, p.Document_Prefix, ") +
               (kept ? "COALESCE(p.Temp_Next_No, p.Document_Next_No)" : "p.Document_Next_No") +
               ", p.Last_Update FROM Document_Prefix p WHERE NOT EXISTS (SELECT 1 FROM Document_Temp_Counter t WHERE "
               "t.Company_Prefix = p.Company_Prefix AND t.Branch_Prefix = p.Branch_Prefix AND t.Document_Prefix = "
               "p.Document_Prefix)");
    if (kept) db.executeScript("ALTER TABLE Document_Prefix DROP COLUMN Temp_Next_No");
}

void addSystemTables(Catalog& c) {
    // Document counters: one row per company, branch and document prefix, holding the final
    // numbers; the temporary numbers a save draws are counted in Document_Temp_Counter.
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
        .dateTime("Last_Update")
        .text("lockedby", "")
        .uniqueIndex({"Company_Prefix", "Branch_Prefix", "Document_Prefix"})
        .index({"Rights_No", "Branch_Prefix"});

    // The temporary numbers of a Document_Prefix series, on a row of their own: a save holds this
    // row to its commit and a processing the final counter's, so neither waits for the other.
    c.table("Document_Temp_Counter")
        .identity("Temp_Counter_ID")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .text("Document_Prefix")
        .integer("Temp_Next_No", 1001)
        .dateTime("Last_Update")
        .uniqueIndex({"Company_Prefix", "Branch_Prefix", "Document_Prefix"});

    // Branch settings: name and value pairs, one row per branch and name.
    c.table("Default_Setting")
        .text("Branch_Prefix")
        .text("Default_Name")
        .text("Default_Value")
        .dateTime("Last_Update")
        .primaryKey({"Branch_Prefix", "Default_Name"});

    // Inventory preferences: one row per company and branch. The new-branch set-up writes only
    // the keys and the digit columns, so the flag must default to a value: a Null one fails to load.
    // New books post adjustments, so the ledger's inventory follows the item cards.
    c.table("Default_Inventory_Preferences")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .integer("Adjustment_Posting_Flag", 1)
        .integer("ShowToolTip", 0)
        .integer("Avg_Cost_Digits")
        .integer("Qty_digits")
        .dateTime("Last_Update")
        .primaryKey({"Company_Prefix", "Branch_Prefix"});

    // Spell-check options: one row per company and branch. The defaults are a new branch's
    // values, so a row written with the keys alone loads; the dictionary names are the stored
    // base names, mapped onto installed dictionaries elsewhere.
    c.table("Default_SpellCheck_Preferences")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .integer("CheckSpelling", 1)
        .integer("Suggest", 1)
        .integer("TypingErrorAction", 0)  // off until the spelling options can turn it on
        .integer("AutoDialog", 1)
        .integer("IgnoreUpperCase", 0)
        .integer("IgnoreWordsWithNos", 0)
        .integer("DontCorrectText", 0)
        .integer("CustomDictionary", 4)
        .integer("AutomaticDialog", 1)
        .text("MainDictFile", "VSSP_AE")
        .text("MainThesFile", "VSTH_AE")
        .primaryKey({"Company_Prefix", "Branch_Prefix"});

    // Payroll tables: they belong to the payroll module; this program changes only their
    // employee key (a code change) and Last_Update.
    for (const auto& [table, key] : {std::pair{"EmpMaster", "EmpID"}, {"EmpDetail", "EmpID"},
                                     {"EmpContractPeriod", "EmpCode"}, {"EmpLoan", "EmpID"},
                                     {"EmpTravel", "EmpID"}, {"Training", "EmpID"}, {"TimeCard", "EmpID"},
                                     {"SalaryPrintTblMast", "EmpID"}, {"SalaryPrintTbldetail", "EmpID"},
                                     {"Attendance_Log", "EmpID"}, {"Leaves_Master", "EmpID"},
                                     {"Settlement", "EmpID"}, {"Leave_Salary", "EmpID"}})
        c.table(table).text(key).dateTime("Last_Update").index({key});
}

}  // namespace Schema
