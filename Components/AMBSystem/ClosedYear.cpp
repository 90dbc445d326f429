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
    // After the last day of every year the branch keeps, a date lies in a year not yet opened.
    // One before its first year is let be: openings and earlier history may be dated there.
    const Db::Value lastDay = db.scalar(
        "SELECT MAX(Fin_Yr_End_Date) FROM Financial_Year WHERE Company_Prefix = ? AND Branch_Prefix = ?",
        {companyPrefix, branchPrefix});
    if (lastDay.isNull() || lastDay.toDateTime().datePart() >= day) return true;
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
