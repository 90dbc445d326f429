#include "Components/AMBSystem/ClosedYear.h"

#include "Platform/Text/DateText.h"

namespace AMBSystem {

bool RefuseClosedYear(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                      const Text::DateTime& documentDate, std::string& errDesc) {
    const Db::Value closed = db.scalar(
        "SELECT 1 FROM Financial_Year WHERE Company_Prefix = ? AND Branch_Prefix = ? AND Fin_Yr_End_Flag <> 0"
        " AND Fin_Yr_End_Date >= ?",
        {companyPrefix, branchPrefix, documentDate.datePart()});
    if (closed.isNull()) return true;
    errDesc = "The financial year of " + Text::Format(documentDate, "dd/mm/yyyy") + " is closed.";
    return false;
}

}  // namespace AMBSystem
