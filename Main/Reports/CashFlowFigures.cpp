/*
 * Works out the cash flow numbers of one branch with SQL sums over the views CashFlow and
 * CashFlowGroups. The two cash accounts are looked up first, because their numbers are bound into
 * the statements that follow: three sums leave both accounts out, and two more sum one of them
 * each. The statements share the fragments kScope and kNotCash, whose question marks are filled by
 * position, so a parameter list must keep the order company, branch, first day, day after the
 * last, then account numbers.
 */
#include "Main/Reports/CashFlowFigures.h"

namespace Reports {

namespace {

// A line belongs to a cash account when its number begins with the cash account's 11 characters.
constexpr const char* kNotCash = " AND substr(Account_No, 1, 11) NOT IN (?, ?)";
// Takes the head number from its 7th character on. A null head becomes '', so NOT IN still holds
// for it and its lines stay in the movement sum.
constexpr const char* kHead = "COALESCE(substr(Head_Account_Number, 7), '')";
// Every statement filters the company's branch and the whole days of the period.
constexpr const char* kScope = " WHERE Company_Prefix = ? AND Branch_Prefix = ? AND gl_Date >= ? AND gl_Date < ?";

// With several accounts of the same name the lowest account number wins; with none the result is
// empty.
std::string accountNamed(Db::Connection& db, const std::string& company, const std::string& branch,
                         const char* name) {
    const Db::Recordset rows = db.query(
        "SELECT Account_No FROM Chart_Of_Accounts WHERE Company_Prefix = ? AND Branch_Prefix = ? AND Account_Name = ?"
        " ORDER BY Account_No",
        {company, branch, name});
    return rows.recordCount() ? rows.at(0, 0).toString() : std::string();
}

}  // namespace

CashFlowFigures ReadCashFlowFigures(Db::Connection& db, const std::string& companyPrefix,
                                    const std::string& branchPrefix, const Text::DateTime& from,
                                    const Text::DateTime& to) {
    CashFlowFigures f;
    f.CashInHandAccount = accountNamed(db, companyPrefix, branchPrefix, "Cash In Hand");
    f.CashAtBankAccount = accountNamed(db, companyPrefix, branchPrefix, "Cash At Bank");
    // The day after the last is an open bound: a period of 1 to 31 March reads gl_Date < 1 April,
    // so entries with a time on the 31st count.
    const Db::Params scope{companyPrefix, branchPrefix, from.datePart(), to.datePart().addDays(1)};
    Db::Params notCash = scope;
    notCash.emplace_back(f.CashInHandAccount);
    notCash.emplace_back(f.CashAtBankAccount);
    const std::string head = kHead;
    // A null side counts as 0. The movement sum turns the sign for heads 511 and 413: debit 100
    // and credit 30 give -70 there and 70 under other heads.
    const std::string debitLessCredit = "COALESCE(Debit, 0) - COALESCE(Credit, 0)";

    // '113' and '112' move in the head movement sum alone.
    f.MovementSum = db.scalar("SELECT COALESCE(SUM(CASE WHEN " + head + " IN ('511', '413') THEN -(" + debitLessCredit +
                                  ") ELSE " + debitLessCredit + " END), 0) FROM CashFlow" + kScope + kNotCash +
                                  " AND " + head + " NOT IN ('114', '4', '3', '211', '112', '113', '5', '1')",
                              notCash)
                        .toDouble();
    // Each account's opening balance once, whatever its name and however many lines it has.
    f.OpeningBalanceSum =
        db.scalar("SELECT COALESCE(SUM(c.Opening_Balance), 0) FROM Chart_Of_Accounts c WHERE c.Account_No IN"
                  " (SELECT Account_No FROM CashFlowGroups" + std::string(kScope) + kNotCash + " AND " + head +
                      " IN ('511', '413', '110', '111', '210'))",
                  notCash)
            .toDouble();
    f.HeadMovementSum = db.scalar("SELECT COALESCE(SUM(" + debitLessCredit + "), 0) FROM CashFlow" + kScope +
                                      kNotCash + " AND " + head + " IN ('113', '112')",
                                  notCash)
                            .toDouble();
    // A branch without the account gets 0 and no query runs. The parameters are copied, so scope
    // keeps its four values for the second call.
    const auto movementOf = [&](const std::string& account) {
        if (account.empty()) return 0.0;
        Db::Params params = scope;
        params.emplace_back(account);
        return db.scalar("SELECT COALESCE(SUM(" + debitLessCredit + "), 0) FROM CashFlow" + kScope +
                             " AND substr(Account_No, 1, 11) = ?",
                         params)
            .toDouble();
    };
    f.CashInHandMovement = movementOf(f.CashInHandAccount);
    f.CashAtBankMovement = movementOf(f.CashAtBankAccount);
    return f;
}

}  // namespace Reports
