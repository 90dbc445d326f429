#pragma once
// A closed financial year's books are carried forward and its records purged: a document dated in
// one (on or before the end of a closed year of its branch) is not processed, nor one dated after
// the last day of every year of a branch that keeps financial years.

#include <string>
#include <unordered_map>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {

// The refusal in errDesc and false when the date falls in a closed year of the company's branch
// ("The financial year of dd/mm/yyyy is closed.") or after the last day of all its years ("The
// date dd/mm/yyyy lies in no open financial year."); true otherwise (a branch without years too).
bool RefuseClosedYear(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                      const Text::DateTime& documentDate, std::string& errDesc);

// The refusal in errDesc and false when the date falls in a closed year of the branch ("The
// financial year of dd/mm/yyyy is closed."); a date after every year passes. The check of a
// document's save (a document of a closed year could never be processed nor removed) and of the day
// an advance is adjusted.
bool RefuseDayOfClosedYear(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                           const Text::DateTime& date, std::string& errDesc);

// The refusal in errDesc and false when the day falls in a closed year of the branch that keeps the
// account ("The financial year of dd/mm/yyyy is closed."): every ledger line is checked by this,
// whichever verb writes it. An account of no branch, or of a branch without years, passes.
bool RefuseClosedLedgerDay(Db::Connection& db, const std::string& accountNo, const Text::DateTime& day,
                           std::string& errDesc);

// RefuseClosedLedgerDay for the lines of one document's posting, each account's last closed day
// read at its first line: the lines share their accounts, and no year closes while the posting
// holds the ledger.
class ClosedLedgerDays {
public:
    bool refuse(Db::Connection& db, const std::string& accountNo, const Text::DateTime& day, std::string& errDesc);

private:
    const Db::Value& lastClosedDay(Db::Connection& db, const Db::Value& companyPrefix, const Db::Value& branchPrefix);
    std::unordered_map<std::string, Db::Value> lastClosedDay_;
};

// The same for lines whose accounts' branches are known (read with the accounts): each branch's last
// closed day read at its first line. An account of no branch passes.
class ClosedBranchDays {
public:
    // The branch's last closed day read now, ahead of a refusal that would read it.
    void know(Db::Connection& db, const Db::Value& companyPrefix, const Db::Value& branchPrefix);
    bool refuse(Db::Connection& db, const Db::Value& companyPrefix, const Db::Value& branchPrefix,
                const Text::DateTime& day, std::string& errDesc);

private:
    const Db::Value& lastClosedDay(Db::Connection& db, const Db::Value& companyPrefix, const Db::Value& branchPrefix);
    std::unordered_map<std::string, Db::Value> lastClosedDay_;  // by company and branch in capitals
};

// The date on which something begun in an earlier year is settled now: `date` itself when it lies
// after every closed year of the branch, else `settledOn` (the day the user settles it), and never
// before the first day after the last closed year.
Text::DateTime OpenSettlementDate(Db::Connection& db, const std::string& companyPrefix,
                                  const std::string& branchPrefix, const Text::DateTime& date,
                                  const Text::DateTime& settledOn);

}  // namespace AMBSystem
