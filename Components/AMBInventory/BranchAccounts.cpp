/*
 * Rewrites stored accounts for a branch and reads the preference rows that apply to it, falling
 * back from the branch to the head office.
 */
#include "Components/AMBInventory/BranchAccounts.h"

#include "Components/AMBSystem/SqlIdentifier.h"

namespace AMBInventory {

namespace {
constexpr std::string_view kHeadOffice = "HO";
}

std::string BranchForm(std::string_view account, std::string_view branch) {
    // "AAHO1234" read in branch "BR" becomes "AABR1234".
    std::string branchForm(account.substr(0, 2));
    branchForm += branch;
    // The size test keeps substr from throwing on an account shorter than 4 characters; a short
    // one ends after the branch.
    if (account.size() > 4) branchForm += account.substr(4);
    return branchForm;
}

std::string ItemCompany(std::string_view companyPrefix, std::string_view itemCode) {
    return std::string(companyPrefix.empty() ? itemCode.substr(0, 2) : companyPrefix);
}

Db::Recordset BranchPreferences(Db::Connection& db, std::string_view table, std::string_view company,
                                std::string_view branch) {
    // A table name cannot be bound as a parameter, so it passes CheckedIdentifier before joining
    // the SQL.
    const std::string sql = "SELECT * FROM " + std::string(AMBSystem::CheckedIdentifier(table)) +
                            " WHERE Company_Prefix = ? AND Branch_Prefix = ?";
    // The head office and an empty branch go straight to the last query, which spares reading the
    // same row twice.
    if (!branch.empty() && branch != kHeadOffice) {
        Db::Recordset own = db.query(sql, {company, branch});
        if (!own.empty()) return own;
    }
    return db.query(sql, {company, kHeadOffice});
}

BranchAccountDefaults BranchAccountDefaults::Read(Db::Connection& db, std::string_view company,
                                                  std::string_view branch) {
    return {.purchase = BranchPreferences(db, "Default_Purchase_Preferences", company, branch),
            .sales = BranchPreferences(db, "Default_Sales_Preferences", company, branch)};
}

}  // namespace AMBInventory
