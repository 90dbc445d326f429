/*
 * Decides whether a date may still be used in a branch's books by comparing it with the end dates
 * in Financial_Year. The functions differ in how they find the branch, by its prefixes or through
 * an account, but the refusals share one comparison against the latest closed day. The two classes
 * put a cache in front of that lookup for postings with many lines. OpenSettlementDate refuses
 * nothing and moves a date out of the closed period instead.
 */
#include "Components/AMBSystem/ClosedYear.h"

#include <algorithm>

#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {
namespace {

// The last day of the branch's latest closed year and of its latest year, each null when none.
struct YearBounds {
    Db::Value lastClosedDay;
    Db::Value lastDay;
};

YearBounds yearBounds(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix) {
    // An aggregate without GROUP BY returns one row even for a branch without years, so the row
    // can be read unchecked and both values are then null. The CASE gives null for open years,
    // which MAX skips.
    const Db::Recordset row = db.query(
        "SELECT MAX(CASE WHEN Fin_Yr_End_Flag <> 0 THEN Fin_Yr_End_Date END) AS Last_Closed,"
        " MAX(Fin_Yr_End_Date) AS Last_Day FROM Financial_Year WHERE Company_Prefix = ? AND Branch_Prefix = ?",
        {companyPrefix, branchPrefix});
    return {row["Last_Closed"], row["Last_Day"]};
}

// True means the date may be used, despite the name; errDesc is written only on refusal. Only the
// latest closed day counts, so a year left open before a closed one is refused as well.
bool refuseClosed(const Db::Value& lastClosedDay, const Text::DateTime& date, std::string& errDesc) {
    // Both sides lose their time of day: with a year closed to 31/12/2023, any hour of that day is
    // refused and 01/01/2024 passes.
    if (lastClosedDay.isNull() || lastClosedDay.toDateTime().datePart() < date.datePart()) return true;
    errDesc = "The financial year of " + Text::Format(date, "dd/mm/yyyy") + " is closed.";
    return false;
}

// The last day of the latest closed year of the branch that keeps the account; null when none.
Db::Value lastClosedLedgerDay(Db::Connection& db, const std::string& accountNo) {
    // An unknown account joins to no year, so the result is null and the day passes.
    return db.scalar(
        "SELECT MAX(f.Fin_Yr_End_Date) FROM Chart_Of_Accounts c JOIN Financial_Year f ON f.Company_Prefix ="
        " c.Company_Prefix AND f.Branch_Prefix = c.Branch_Prefix WHERE c.Account_No = ? AND f.Fin_Yr_End_Flag <> 0",
        {accountNo});
}

}  // namespace

bool RefuseClosedYear(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                      const Text::DateTime& documentDate, std::string& errDesc) {
    const Text::DateTime day = documentDate.datePart();
    const YearBounds years = yearBounds(db, companyPrefix, branchPrefix);
    if (!refuseClosed(years.lastClosedDay, documentDate, errDesc)) return false;
    // After the last day of every year the branch keeps, a date lies in a year not yet opened.
    // One before its first year is let be: openings and earlier history may be dated there.
    if (years.lastDay.isNull() || years.lastDay.toDateTime().datePart() >= day) return true;
    errDesc = "The date " + Text::Format(documentDate, "dd/mm/yyyy") + " lies in no open financial year.";
    return false;
}

bool RefuseDayOfClosedYear(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                           const Text::DateTime& date, std::string& errDesc) {
    return refuseClosed(yearBounds(db, companyPrefix, branchPrefix).lastClosedDay, date, errDesc);
}

bool RefuseClosedLedgerDay(Db::Connection& db, const std::string& accountNo, const Text::DateTime& day,
                           std::string& errDesc) {
    return refuseClosed(lastClosedLedgerDay(db, accountNo), day, errDesc);
}

bool ClosedLedgerDays::refuse(Db::Connection& db, const std::string& accountNo, const Text::DateTime& day,
                              std::string& errDesc) {
    // A null answer is cached too, so an account without closed years is also queried once.
    // Entries are not refreshed: a year closed during this object's life goes unnoticed.
    auto known = lastClosedDay_.find(accountNo);
    if (known == lastClosedDay_.end())
        known = lastClosedDay_.emplace(accountNo, lastClosedLedgerDay(db, accountNo)).first;
    return refuseClosed(known->second, day, errDesc);
}

const Db::Value& ClosedBranchDays::lastClosedDay(Db::Connection& db, const Db::Value& companyPrefix,
                                                 const Db::Value& branchPrefix) {
    // The prefixes compare as the database compares them; a tab is in neither.
    const std::string key = Text::UCase(companyPrefix.toString()) + '\t' + Text::UCase(branchPrefix.toString());
    auto known = lastClosedDay_.find(key);
    if (known == lastClosedDay_.end())
        known = lastClosedDay_
                    .emplace(key, yearBounds(db, companyPrefix.toString(), branchPrefix.toString()).lastClosedDay)
                    .first;
    // The reference stays valid while more branches are added, because an unordered_map does not
    // move its elements when it grows.
    return known->second;
}

void ClosedBranchDays::know(Db::Connection& db, const Db::Value& companyPrefix, const Db::Value& branchPrefix) {
    // The returned day is dropped; the call is made to fill the cache that refuse reads.
    if (!companyPrefix.isNull() && !branchPrefix.isNull()) lastClosedDay(db, companyPrefix, branchPrefix);
}

bool ClosedBranchDays::refuse(Db::Connection& db, const Db::Value& companyPrefix, const Db::Value& branchPrefix,
                              const Text::DateTime& day, std::string& errDesc) {
    if (companyPrefix.isNull() || branchPrefix.isNull()) return true;
    return refuseClosed(lastClosedDay(db, companyPrefix, branchPrefix), day, errDesc);
}

Text::DateTime OpenSettlementDate(Db::Connection& db, const std::string& companyPrefix,
                                  const std::string& branchPrefix, const Text::DateTime& date,
                                  const Text::DateTime& settledOn) {
    const Db::Value closed = yearBounds(db, companyPrefix, branchPrefix).lastClosedDay;
    if (closed.isNull()) return date;
    // With a year closed to 31/12/2023 the first open day is 01/01/2024. A date of 15/11/2023
    // settled on 10/02/2024 gives 10/02/2024; settled on 20/12/2023 it gives 01/01/2024.
    const Text::DateTime firstOpenDay = closed.toDateTime().datePart().addDays(1);
    if (date.datePart() >= firstOpenDay) return date;
    // The result here has no time of day, whereas a date returned unchanged above keeps its own.
    return std::max(settledOn.datePart(), firstOpenDay);
}

}  // namespace AMBSystem
