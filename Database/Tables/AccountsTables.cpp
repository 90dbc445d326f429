#include "Database/Tables/Tables.h"

namespace Schema {

void addAccountsTables(Catalog& c) {
    (void)c;
}

}  // namespace Schema
