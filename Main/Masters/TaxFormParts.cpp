/*
 * Searches the current branch's tax authorities or tax codes. Each public function builds its own
 * SELECT, and showTaxLookup() passes it to the shared sales lookup through the program's global
 * lookup settings, which every call overwrites.
 */
#include "Main/Masters/TaxFormParts.h"

#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/Lookups/LookupSql.h"

#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

// Both prefixes go through SqlLiteral because they are spliced into the statement as text.
std::string branchRows() {
    const auto& g = Toolkit::Program().Globals;
    return "Company_Prefix = " + Toolkit::SqlLiteral(g.CompanyPrefix) + " AND Branch_Prefix = " + Toolkit::SqlLiteral(g.BranchPrefix);
}

bool showTaxLookup(const std::string& sql, QWidget* parent) {
    auto& g = Toolkit::Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 4;
    g.LookupSql1 = sql;
    g.LookupColumn1 = "Code";
    g.LookupColumn2 = "Description";
    g.LookupColumn3 = "TaxRate";
    g.LookupOrder = "Code";
    return Toolkit::ShowSalesLookup({.Caption = "Tax Authorities Search", .DisplayName = "Tax Authorities"}, parent);
}

}  // namespace

bool ShowAuthorityLookup(QWidget* parent) {
    // SUBSTR counts from 1, so position 5 drops four prefix characters: with prefixes DC and 01, a
    // stored DC0112 is listed as 12.
    return showTaxLookup("SELECT SUBSTR(Code, 5) AS \"Authority Code\", Code, Description AS \"Authority Name\", "
                         "TaxRate AS \"Tax Rate\" FROM TaxAuthorities WHERE " + branchRows(),
                         parent);
}

bool ShowTaxCodeLookup(QWidget* parent) {
    return showTaxLookup("SELECT SUBSTR(Tax_Code, 5) AS \"Tax Code\", Tax_Code, Tax_Description AS \"Tax Code Name\", "
                         "Tax_Type, Tax_Rate AS \"Tax Rate\" FROM TaxCodeMaster WHERE " + branchRows(),
                         parent);
}

}  // namespace Masters
