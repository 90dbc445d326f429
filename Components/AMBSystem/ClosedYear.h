#pragma once
// A closed financial year's books are carried forward and its records purged: a document dated in
// one (on or before the end of a closed year of its branch) is not processed.

#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {

// The refusal "The financial year of dd/mm/yyyy is closed." in errDesc and false when the date
// falls in a closed year of the company's branch; true otherwise (a branch without closed years
// included).
bool RefuseClosedYear(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                      const Text::DateTime& documentDate, std::string& errDesc);

}  // namespace AMBSystem
