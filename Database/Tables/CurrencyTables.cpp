#include "Database/Tables/Tables.h"

namespace Schema {

void addCurrencyTables(Catalog& c) {
    // One row per currency; the database ships with them and nothing here changes them.
    c.table("Currency_Master")
        .text("Currency_Code")
        .text("Currency_Name")
        .text("Currency_Symbol")
        .integer("Currency_Decimal")
        .integer("Default_Currency_Flag", 0)
        .text("Country_Name")
        .primaryKey({"Currency_Code"});

    // Daily exchange rates: one row per currency and day (the day without a time), so a rate
    // rolled forward can never stand twice beside the one it copies.
    c.table("Currency_Detail")
        .text("Currency_Code")
        .dateTime("Rate_Date")
        .real("Exchange_Rate")
        .dateTime("Last_Update")
        .primaryKey({"Currency_Code", "Rate_Date"});

    // Stock locations, shared by every company and branch: a tree whose top-level rows have
    // parent 0. The type is carried to the documents, never interpreted.
    c.table("Inventory_Location")
        .integer("INV_Location_Code")
        .text("INV_Location_Name")
        .integer("INV_Parent_Code", 0)
        .text("INV_Location_Type")
        .primaryKey({"INV_Location_Code"});

    // Financial years of a company and branch; a year stays open while its end flag is 0.
    c.table("Financial_Year")
        .identity("Fin_Yr_ID")
        .text("Company_Prefix")
        .text("Branch_Prefix")
        .dateTime("Fin_Yr_Start_Date")
        .dateTime("Fin_Yr_End_Date")
        .integer("Fin_Yr_End_Flag", 0)
        .text("Fin_Yr_Prefix")
        .integer("Fin_Yr_Start_Year")
        .integer("Fin_Yr_End_Year")
        .dateTime("Last_Update")
        .index({"Company_Prefix", "Branch_Prefix"});
}

}  // namespace Schema
