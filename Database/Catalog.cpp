#include "Database/Schema.h"
#include "Database/Tables/Tables.h"

namespace Schema {

const Catalog& catalog() {
    static const Catalog whole = [] {
        Catalog c;
        addSystemTables(c);
        addCompanyTables(c);
        addAccountsTables(c);
        addSubLedgerTables(c);
        addPreferenceTables(c);
        addUserTables(c);
        addCurrencyTables(c);
        addShellTables(c);
        return c;
    }();
    return whole;
}

}  // namespace Schema
