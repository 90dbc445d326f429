/*
 * Compares sums taken from the ledgers in SQL and gathers every disagreement into one text, which
 * is empty on success. For each bank account it sets ordinary movement in the bank ledger against
 * the general ledger, then does the same for year-end openings, which are held apart from it. A
 * second check works per document and needs no bank account. Nothing is written to the database.
 */
#include "Database/Invariants/BankChecks.h"

#include "Database/Invariants/Digits.h"

#include <cmath>
#include <sstream>
#include <string>

namespace BankChecks {
namespace {

// The count stands beside the net because lines can cancel out: a missing debit of 50 and a
// missing credit of 50 leave the net as it was but the count two short.
struct Movement {
    int64_t lines = 0;
    double net = 0;
};

// The SQL must have exactly one placeholder, for the account. An aggregate without GROUP BY gives
// one row even when no line matches, with a count of 0 and a NULL sum.
Movement movement(Db::Connection& db, const std::string& sql, const std::string& accountNo) {
    const Db::Recordset rs = db.query(sql, {accountNo});
    return {rs["Lines"].toInt64(), rs["Net"].toDouble()};
}

// The tolerance grows with the larger amount and is never below 0.000001. Near 50,000 it is 0.05,
// so a gap of 0.04 passes and 0.06 does not; near 100 it is 0.0001, so a cent is a difference.
bool close(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// An account opening of a bank account posts a bank line under its own number; a year end's
// opening document does not (its bank lines are the "BOB" ones).
const std::string kYearEndOpening =
    "(Document_Prefix = 'AOB' AND Document_No NOT IN (SELECT b.Document_No FROM Bank_Ledger b"
    " WHERE b.Account_No = General_Ledger.Account_No AND b.Document_No IS NOT NULL))";

}  // namespace

::testing::AssertionResult BankLedgerMatchesGeneralLedger(Db::Connection& db) {
    std::ostringstream faults;
    // DISTINCT keeps an account that several banks' rows share from being reported more than once.
    Db::Recordset banks = db.query("SELECT DISTINCT Account_No FROM Bank_List WHERE Account_No IS NOT NULL");
    for (; !banks.eof(); banks.moveNext()) {
        const std::string account = banks["Account_No"].toString();
        // Without COALESCE a line with a NULL prefix would drop out, since NULL <> 'BOB' is not
        // true in SQL.
        const Movement bank = movement(db,
                                       "SELECT COUNT(*) AS Lines, SUM(BL_Debit_Amount - BL_Credit_Amount) AS Net"
                                       " FROM Bank_Ledger WHERE Account_No = ? AND COALESCE(Document_Prefix, '') <> 'BOB'",
                                       account);
        // The condition refers to General_Ledger by its own name, so the table must not be given
        // an alias here. An "AOB" line whose document also has a bank line on this account stays
        // in this sum; one without is left for the opening comparison below.
        const Movement ledger = movement(db,
                                         "SELECT COUNT(*) AS Lines, SUM(GL_Debit_Amount - GL_Credit_Amount) AS Net"
                                         " FROM General_Ledger WHERE Account_No = ? AND NOT " + kYearEndOpening,
                                         account);
        if (bank.lines != ledger.lines || !close(bank.net, ledger.net))
            faults << "\n  bank account " << account << ": " << bank.lines << " bank lines moving "
                   << Invariants::MoneyText(bank.net) << ", " << ledger.lines << " ledger lines moving "
                   << Invariants::MoneyText(ledger.net);
        // A year end carries the account in both: an opening ledger line and an opening bank line
        // under numbers of their own.
        const Movement ledgerOpening = movement(db,
                                                "SELECT COUNT(*) AS Lines, SUM(GL_Debit_Amount - GL_Credit_Amount) AS Net"
                                                " FROM General_Ledger WHERE Account_No = ? AND " + kYearEndOpening,
                                                account);
        const Movement bankOpening = movement(db,
                                              "SELECT COUNT(*) AS Lines, SUM(BL_Debit_Amount - BL_Credit_Amount) AS Net"
                                              " FROM Bank_Ledger WHERE Account_No = ? AND Document_Prefix = 'BOB'",
                                              account);
        // Only the nets are compared, as the two openings may be split into different numbers of
        // lines. An account with "BOB" lines alone is passed over.
        if (ledgerOpening.lines > 0 && !close(ledgerOpening.net, bankOpening.net))
            faults << "\n  bank account " << account << ": opening ledger lines moving "
                   << Invariants::MoneyText(ledgerOpening.net) << ", opening bank lines "
                   << Invariants::MoneyText(bankOpening.net);
    }
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bank ledger disagrees with the general ledger:" << faults.str();
}

::testing::AssertionResult DocumentsBalance(Db::Connection& db) {
    std::ostringstream faults;
    // The sums run over all accounts of a document, so a debit of 100 on one balances credits of
    // 60 and 40 on two others. Lines without a number fall into one group and are judged together.
    Db::Recordset documents = db.query(
        "SELECT Document_No, SUM(GL_Debit_Amount) AS Debits, SUM(GL_Credit_Amount) AS Credits"
        " FROM General_Ledger GROUP BY Document_No ORDER BY Document_No");
    for (; !documents.eof(); documents.moveNext())
        if (!close(documents["Debits"].toDouble(), documents["Credits"].toDouble()))
            faults << "\n  document " << documents["Document_No"].toString() << ": debits "
                   << Invariants::MoneyText(documents["Debits"].toDouble()) << ", credits "
                   << Invariants::MoneyText(documents["Credits"].toDouble());
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "documents whose lines do not balance:" << faults.str();
}

}  // namespace BankChecks
