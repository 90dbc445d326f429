#pragma once
// The branch counters of new master codes (customers, vendors, items, tax codes, tax authorities)
// in Default_General_Preferences. A card draws its new code inside its own save transaction: the
// counter is read under the write lock, the code is checked against the card's table and the
// counter is raised to the code + 1, all undone when the save rolls back. So a failed save leaves
// the counter as it was, and two users never draw one code.

#include <optional>
#include <string>

#include "Platform/Database/Connection.h"

namespace Toolkit {

enum class MasterCounter { Customer, Vendor, Item, TaxCode, TaxAuthority };

// Inside the caller's open transaction: the code drawn (the counter's digits), with the counter
// raised. Nothing, after telling the user, when the branch has no counter or the code is taken;
// the caller then rolls back.
std::optional<std::string> DrawMasterCode(Db::Connection& db, MasterCounter counter, const std::string& companyPrefix,
                                          const std::string& branchPrefix);

}  // namespace Toolkit
