#include "Components/AMBSystem/ClosedYear.h"

#include <algorithm>

#include "Platform/Text/DateText.h"

namespace AMBSystem {
namespace {

// The last day of the branch's latest closed year, or null.
Db::Value lastClosedDay(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix) {
    return db.scalar("SELECT MAX(Fin_Yr_End_Date) FROM Financial_Year WHERE Company_Prefix = ? AND Branch_Prefix = ?"
                     " AND Fin_Yr_End_Flag <> 0",
                     {companyPrefix, branchPrefix});
}

}  // namespace

bool RefuseClosedYear(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                      const Text::DateTime& documentDate, std::string& errDesc) {
    const Text::DateTime day = documentDate.datePart();
    const Db::Value closed = lastClosedDay(db, companyPrefix, branchPrefix);
    if (!closed.isNull() && closed.toDateTime().datePart() >= day) {
        errDesc = "The financial year of " + Text::Format(documentDate, "dd/mm/yyyy") + " is closed.";
        return false;
    }
    // A year ends on its last day at midnight: the whole of that day is inside it.
    const Db::Recordset years = db.query(
        "SELECT SUM(CASE WHEN Fin_Yr_End_Flag = 0 AND Fin_Yr_Start_Date < ? AND Fin_Yr_End_Date >= ? THEN 1 ELSE 0 END)"
        " AS Covering, COUNT(*) AS Kept FROM Financial_Year WHERE Company_Prefix = ? AND Branch_Prefix = ?",
        {day.addDays(1), day, companyPrefix, branchPrefix});
    if (years["Kept"].toInt64() == 0 || years["Covering"].toInt64() > 0) return true;
    errDesc = "The date " + Text::Format(documentDate, "dd/mm/yyyy") + " lies in no open financial year.";
    return false;
}

Text::DateTime OpenSettlementDate(Db::Connection& db, const std::string& companyPrefix,
                                  const std::string& branchPrefix, const Text::DateTime& date,
                                  const Text::DateTime& settledOn) {
    const Db::Value closed = lastClosedDay(db, companyPrefix, branchPrefix);
    if (closed.isNull()) return date;
    const Text::DateTime firstOpenDay = closed.toDateTime().datePart().addDays(1);
    if (date.datePart() >= firstOpenDay) return date;
    return std::max(settledOn.datePart(), firstOpenDay);
}

}  // namespace AMBSystem
