#include "Database/Tables/Tables.h"

namespace Schema {

void addPreferenceTables(Catalog& c) {
    (void)c;
}

}  // namespace Schema
