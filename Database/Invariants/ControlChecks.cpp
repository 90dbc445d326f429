/*
 * Nets debit less credit per document and account from two sources, the general ledger and a
 * sub-ledger, into one map, and names the entries whose two nets differ. add() accumulates, so a
 * check may load a side with several queries, but report() must run only after both sides are
 * loaded; outcome() then turns the collected text into the test result. The receivable, payable
 * and bank checks take this path, while the cheque check compares each cheque directly with a
 * party line. The database is only read.
 */
#include "Database/Invariants/ControlChecks.h"

#include "Database/Invariants/Digits.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "Platform/Text/Strings.h"

namespace ControlChecks {
namespace {

// Folds case and padding so that both ledgers' spellings of a code meet in one map entry; null and
// blank give the same empty key.
std::string key(const Db::Value& value) { return value.isNull() ? std::string() : Text::UCase(Text::Trim(value.toString())); }

// The tolerance is absolute up to 1 and relative above it: at 1,000 a difference of 0.001 still
// passes, at 0.5 only 0.000001 does.
bool close(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// Both sides start at zero, so a document found on one side alone is compared with 0 and reported
// unless its own net is nil.
struct Movements {
    double ledger = 0;
    double sub = 0;
};
using ByDocumentAndAccount = std::map<std::pair<std::string, std::string>, Movements>;

// Adds debit less credit of each row to its document and account, on the chosen side.
void add(Db::Connection& db, const std::string& sql, const std::set<std::string>* accounts, double Movements::*side,
         ByDocumentAndAccount& movements) {
    Db::Recordset rows = db.query(sql);
    for (; !rows.eof(); rows.moveNext()) {
        const std::string account = key(rows["Account_No"]);
        // A null set means no filter; an empty set would drop every row.
        if (accounts != nullptr && accounts->count(account) == 0) continue;
        // Adding rather than assigning matters: SQL groups that differ only in case or padding
        // share a key, and later calls add to the same entry.
        movements[{key(rows["Document_No"]), account}].*side += rows["Net"].toDouble();
    }
}

// The query must return its column under the name Account_No. Blank accounts are left out, so they
// never act as a filter value.
std::set<std::string> accountsOf(Db::Connection& db, const std::string& sql) {
    std::set<std::string> accounts;
    Db::Recordset rows = db.query(sql);
    for (; !rows.eof(); rows.moveNext())
        if (!key(rows["Account_No"]).empty()) accounts.insert(key(rows["Account_No"]));
    return accounts;
}

void report(const ByDocumentAndAccount& movements, const char* subName, std::ostringstream& faults) {
    for (const auto& [where, m] : movements)
        if (!close(m.ledger, m.sub))
            faults << "\n  document " << where.first << ", account " << where.second << ": ledger moves "
                   << Invariants::MoneyText(m.ledger) << ", " << subName << " lines " << Invariants::MoneyText(m.sub);
}

// Debit less credit of the general-ledger lines per document and account.
std::string ledgerNet(const std::string& where = {}) {
    // The argument is a whole clause with its WHERE keyword; left empty, the entire ledger is
    // summed.
    return "SELECT Document_No, Account_No, SUM(GL_Debit_Amount - GL_Credit_Amount) AS Net FROM General_Ledger " + where +
           " GROUP BY Document_No, Account_No";
}

// Customer and vendor opening balances stand in the sub-ledgers alone, account opening balances
// in the general ledger alone.
constexpr const char* kNotOpening = "WHERE COALESCE(Document_Prefix, '') NOT IN ('COB', 'VOB')";
// COALESCE keeps the rows without a prefix: NULL NOT IN (...) is not true in SQL, and would drop
// them.
constexpr const char* kNotLedgerOpening = "WHERE COALESCE(Document_Prefix, '') NOT IN ('COB', 'VOB', 'AOB')";

// One sub-ledger against its control accounts.
void checkSubLedger(Db::Connection& db, const char* preferenceColumn, const char* table, const char* prefix,
                    const char* subName, std::ostringstream& faults) {
    // Accounts the sub-ledger carries join the preferred ones below; otherwise a line on an
    // account no preference names would face a ledger side of 0.
    std::set<std::string> controls =
        accountsOf(db, std::string("SELECT ") + preferenceColumn + " AS Account_No FROM Default_Account_Preferences");
    const std::set<std::string> carried = accountsOf(db, std::string("SELECT DISTINCT Account_No FROM ") + table);
    controls.insert(carried.begin(), carried.end());
    ByDocumentAndAccount movements;
    add(db, ledgerNet(kNotLedgerOpening), &controls, &Movements::ledger, movements);
    const std::string subNet = std::string("SELECT Document_No, Account_No, SUM(") + prefix + "_Debit_Amount - " +
                               prefix + "_Credit_Amount) AS Net FROM " + table + " ";
    // No account filter is needed on this side, as each account it can carry is already among the
    // controls.
    add(db, subNet + kNotOpening + " GROUP BY Document_No, Account_No", nullptr, &Movements::sub, movements);
    // A year end's opening document carries the party openings under its own number, and money on
    // account under the carried documents' numbers with its own in their comments.
    const std::string comments = std::string(prefix) + "_Comments";
    // Left open at its end: it serves as a complete subquery below and, in the last query, takes
    // further AND conditions.
    const std::string openings = std::string(" FROM ") + table + " WHERE Document_Prefix IN ('COB', 'VOB')";
    const std::string yearEndOpening = " (Document_No IN (SELECT Document_No" + openings +
                                       ") OR Document_No IN (SELECT " + comments + openings + "))";
    // Ledger openings count only where an opening line of the sub-ledger names the document by
    // number or comment; other account openings have no counterpart to compare with.
    add(db, ledgerNet("WHERE Document_Prefix = 'AOB' AND" + yearEndOpening), &controls, &Movements::ledger, movements);
    const std::string yearEnds = " IN (SELECT Document_No FROM General_Ledger WHERE Document_Prefix = 'AOB')";
    add(db, subNet + "WHERE Document_Prefix IN ('COB', 'VOB') AND Document_No" + yearEnds +
                " GROUP BY Document_No, Account_No",
        nullptr, &Movements::sub, movements);
    // Lines numbered otherwise are booked under the year end their comment names; NOT IN keeps
    // those already added above from counting twice. If Y1 opens a control account with 500, a
    // line numbered Y1 of 300 and one numbered R7 with comment Y1 of 200 make up the 500.
    add(db,
        "SELECT " + comments + " AS Document_No, Account_No, SUM(" + prefix + "_Debit_Amount - " + prefix +
            "_Credit_Amount) AS Net" + openings + " AND Document_No NOT" + yearEnds + " AND " + comments + yearEnds +
            " GROUP BY " + comments + ", Account_No",
        nullptr, &Movements::sub, movements);
    report(movements, subName, faults);
}

::testing::AssertionResult outcome(const std::ostringstream& faults, const char* what) {
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << faults.str();
}

}  // namespace

::testing::AssertionResult ControlAccountsMatchSubLedgers(Db::Connection& db) {
    std::ostringstream faults;
    // Both ledgers write to one stream, so a receivable difference does not hide a payable one.
    checkSubLedger(db, "AR_Account_No", "Accounts_Receivable_Ledger", "ARL", "receivable", faults);
    checkSubLedger(db, "AP_Account_No", "Accounts_Payable_Ledger", "APL", "payable", faults);
    return outcome(faults, "control accounts disagree with their sub-ledgers:");
}

::testing::AssertionResult BankAccountsMatchBankLedger(Db::Connection& db) {
    // Filters both sides alike, so accounts outside the bank list are not compared.
    const std::set<std::string> banks = accountsOf(db, "SELECT DISTINCT Account_No FROM Bank_List");
    ByDocumentAndAccount movements;
    // A year end's opening document stands alone: its bank lines are the "BOB" ones.
    add(db,
        ledgerNet("WHERE COALESCE(Document_Prefix, '') <> 'AOB' OR Document_No IN (SELECT b.Document_No FROM"
                  " Bank_Ledger b WHERE b.Account_No = General_Ledger.Account_No)"),
        &banks, &Movements::ledger, movements);
    add(db,
        "SELECT Document_No, Account_No, SUM(BL_Debit_Amount - BL_Credit_Amount) AS Net FROM Bank_Ledger "
        "WHERE COALESCE(Document_Prefix, '') <> 'BOB' GROUP BY Document_No, Account_No",
        &banks, &Movements::sub, movements);
    std::ostringstream faults;
    report(movements, "bank", faults);
    return outcome(faults, "bank accounts disagree with the bank ledger:");
}

namespace {

// The strings are spliced into SQL as they stand; types is a parenthesised list in upper case,
// since it is matched against UPPER(TransactionType).
struct PartyKind {
    // The cheque kinds whose source posts one party line for the cheque alone (a receipt's or a
    // payment's party line also carries its discount and write-off).
    const char* types;
    const char* table;
    // Start of the amount columns' names: "ARL" gives ARL_Debit_Amount.
    const char* prefix;
    const char* code;
    const char* id;
};

void checkCheques(Db::Connection& db, const PartyKind& kind, std::ostringstream& faults) {
    // The count takes in cheques of any transaction type, so a second cheque of another kind also
    // sets the source aside.
    Db::Recordset cheques = db.query(
        std::string("SELECT p.PDCNo, p.Source_No, p.CustomerID, p.ChequeAmount FROM PDC_Master p WHERE UPPER(p.TransactionType) IN ") +
        kind.types +
        " AND (SELECT COUNT(*) FROM PDC_Master o WHERE o.Source_No = p.Source_No AND o.CustomerID = p.CustomerID) = 1");
    for (; !cheques.eof(); cheques.moveNext()) {
        // Ordering by the id makes the row read below the party's first line in the document.
        const Db::Recordset line = db.query(
            std::string("SELECT ") + kind.prefix + "_Debit_Amount AS Debit, " + kind.prefix + "_Credit_Amount AS Credit FROM " +
                kind.table + " WHERE Document_No = ? AND " + kind.code + " = ? ORDER BY " + kind.id,
            {cheques["Source_No"], cheques["CustomerID"]});
        if (line.empty()) continue;  // the cheque posts its party line when it clears
        // The sign is dropped because the line may stand on either side: debit 0 and credit 250
        // match a cheque of 250.
        const double amount = std::fabs(line["Debit"].toDouble() - line["Credit"].toDouble());
        if (!close(amount, cheques["ChequeAmount"].toDouble()))
            faults << "\n  cheque " << cheques["PDCNo"].toString() << " of " << cheques["Source_No"].toString() << ": "
                   << Invariants::MoneyText(cheques["ChequeAmount"].toDouble()) << ", party line "
                   << Invariants::MoneyText(amount);
    }
}

}  // namespace

::testing::AssertionResult ChequesMatchPartyLines(Db::Connection& db) {
    std::ostringstream faults;
    // The braces fill PartyKind in declaration order, and all its fields share one type, so
    // reordering them would compile yet build wrong SQL.
    checkCheques(db, {"('CASH MEMO')", "Accounts_Receivable_Ledger", "ARL",
                      "Customer_Code", "ARL_ID"},
                 faults);
    checkCheques(db, {"('CASH PURCHASE')", "Accounts_Payable_Ledger", "APL",
                      "Vendor_Code", "APL_ID"},
                 faults);
    return outcome(faults, "post-dated cheques disagree with their party lines:");
}

}  // namespace ControlChecks
