#pragma once
// Each area of the program adds the tables, views and reference steps it owns.

#include "Database/Schema.h"

namespace Schema {

void addSystemTables(Catalog& catalog);     // counters, settings
void addCompanyTables(Catalog& catalog);    // companies and branches
void addAccountsTables(Catalog& catalog);   // ledger and chart of accounts

}  // namespace Schema
