#pragma once
// Posting accounts of an item as a branch reads them: an account stored on the item card carries
// the branch it was set up in (characters 3 and 4) and is handed out in the reader's branch; the
// branch's preference rows fill the accounts an item leaves empty.

#include <string>
#include <string_view>

#include "Platform/Database/Connection.h"

namespace AMBInventory {

// Characters 1-2 of the stored account, then the branch, then the account from character 5 on.
std::string BranchForm(std::string_view account, std::string_view branch);

// The company an item belongs to: the given prefix, else the item code's first two characters.
std::string ItemCompany(std::string_view companyPrefix, std::string_view itemCode);

// The preference row (Default_Purchase_Preferences or Default_Sales_Preferences) of the company's
// branch, else of its head office "HO" (an empty branch reads the head office); no rows when
// neither has one.
Db::Recordset BranchPreferences(Db::Connection& db, std::string_view table, std::string_view company,
                                std::string_view branch);

// A branch's purchase and sales preference rows, read once for the many items of one document.
struct BranchAccountDefaults {
    Db::Recordset purchase;
    Db::Recordset sales;

    static BranchAccountDefaults Read(Db::Connection& db, std::string_view company, std::string_view branch);
};

}  // namespace AMBInventory
