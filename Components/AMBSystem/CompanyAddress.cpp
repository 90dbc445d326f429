/*
 * Builds a company's address as one line from a single query, whose left join keeps the company's
 * row even when no country matches.
 */
#include "Components/AMBSystem/CompanyAddress.h"

#include "Platform/Text/Strings.h"

namespace AMBSystem {

std::string CompanyAddressLine(Db::Connection& db, const std::string& companyPrefix) {
    const Db::Recordset row = db.query(
        "SELECT c.Company_Address, c.Company_Postal, c.Company_City, c.Company_state, n.Country_Name"
        " FROM Company_Master c LEFT JOIN Country_Master n ON n.Country_id = c.Country_ID"
        " WHERE c.Company_Prefix = ?",
        {companyPrefix});
    if (row.empty()) return {};
    // Trimmed before the test so that a code of blanks gets no label: 1234 gives "P.O.Box : 1234".
    const std::string postal = Text::Trim(row.at(0, 1).toString());
    return Text::JoinNonBlank({row.at(0, 0).toString(), postal.empty() ? "" : "P.O.Box : " + postal,
                               row.at(0, 2).toString(), row.at(0, 3).toString(), row.at(0, 4).toString()},
                              ", ");
}

}  // namespace AMBSystem
