/*
 * Builds the whole catalog on the first call and hands that same read-only object to every later
 * one. The add functions fill one local catalog in turn; a throw among them leaves nothing stored,
 * so the next call builds afresh.
 */
#include "Database/ReferenceData.h"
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
        addSalesTables(c);
        addReceiptTables(c);
        addPurchaseTables(c);
        addPreferenceTables(c);
        addUserTables(c);
        addCurrencyTables(c);
        addReferenceTables(c);
        addShellTables(c);
        addToolkitTables(c);
        addItemTables(c);
        addBankTables(c);
        addDocumentTables(c);
        addYearEndTables(c);
        addReferenceSteps(c);  // last: the rows need every table
        return c;
    }();
    return whole;
}

}  // namespace Schema
