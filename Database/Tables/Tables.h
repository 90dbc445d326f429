#pragma once
// Each area of the program adds the tables, views and reference steps it owns.

#include "Database/Schema.h"

namespace Schema {

void addSystemTables(Catalog& catalog);     // counters, settings
void addCompanyTables(Catalog& catalog);    // companies and branches
void addAccountsTables(Catalog& catalog);   // ledger and chart of accounts
void addSubLedgerTables(Catalog& catalog);  // receivable and payable lines, party balances
void addSalesTables(Catalog& catalog);       // customers, their addresses and sales documents
void addReceiptTables(Catalog& catalog);     // receipts and payments and their allocations
void addPurchaseTables(Catalog& catalog);    // purchase documents as payments settle them; vendor items, lines
void addPreferenceTables(Catalog& catalog);  // a branch's posting accounts and preferences
void addUserTables(Catalog& catalog);        // users and their rights
void addCurrencyTables(Catalog& catalog);    // currencies and rates, locations, financial years
void addReferenceTables(Catalog& catalog);   // rights, units, report list, code counters
void addShellTables(Catalog& catalog);       // countries, payment terms
void addToolkitTables(Catalog& catalog);     // grid and report grid layouts
void addItemTables(Catalog& catalog);        // items, their units, aliases and prices; stock tables
void addBankTables(Catalog& catalog);        // bank accounts and ledger, cheques, bank transactions
void addDocumentTables(Catalog& catalog);    // print settings and document categories
void addYearEndTables(Catalog& catalog);     // the year end's work tables and its revaluation view

// Gives every document series a temporary counter of its own, carrying over the temporary numbers
// that older books kept on the series' Document_Prefix row (a new series starts where its final
// counter stands), and drops that column. Run after the first company's rows, so new books'
// series have theirs from the start.
void separateTemporaryCounters(Db::Connection& db);

// A party kind's opening-balance lines: one set per party (partyColumn), side and branch, with
// the identity <table>_ID; OB_Inv_No names the document processing made of a line.
void addOpeningBalanceLines(Catalog& catalog, const std::string& table, const std::string& partyColumn);

}  // namespace Schema
