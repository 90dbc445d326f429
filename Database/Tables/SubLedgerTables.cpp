#include "Database/Tables/Tables.h"

namespace Schema {

void addSubLedgerTables(Catalog& c) {
    (void)c;
}

}  // namespace Schema
