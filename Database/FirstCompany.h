#pragma once
// The first company and its head office, with which a new database opens without any typing.

#include "Database/Schema.h"

namespace Schema {

// Makes the company and head office of Database/Reference/FirstCompany/Setup through the company
// and branch set-up, then writes the rows the set-up leaves out (the files of FirstCompany) and
// the administrator's password and rights. Does nothing in a database that has a company already.
// Throws when a row cannot be made.
void createFirstCompany(Db::Connection& connection, const Catalog& schema);

}  // namespace Schema
