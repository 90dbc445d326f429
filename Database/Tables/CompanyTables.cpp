#include "Database/Tables/Tables.h"

namespace Schema {

void addCompanyTables(Catalog& c) {
    (void)c;
}

}  // namespace Schema
