#include "Database/Tables/Tables.h"

namespace Schema {

void addUserTables(Catalog& c) {
    (void)c;
}

}  // namespace Schema
