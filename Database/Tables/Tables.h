#pragma once
// Each area of the program adds the tables, views and reference steps it owns.

#include "Database/Schema.h"

namespace Schema {

void addSystemTables(Catalog& catalog);

}  // namespace Schema
