#include "Database/Tables/Tables.h"

namespace Schema {

void addCurrencyTables(Catalog& c) {
    (void)c;
}

}  // namespace Schema
