/*
 * Rebuilds account balances from the ledger lines and compares them with the stored ones.
 * readChart loads the accounts into one map, and BalancesMatchLedger passes each ledger line to
 * spreadUp, which adds to the expected sums in that map. Only after the last line does agrees
 * compare, since until then a sum is unfinished. Faults of both passes gather in one stream, and
 * an empty stream means success.
 */
#include "Database/Invariants/LedgerChecks.h"

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "Database/Invariants/Digits.h"
#include "Platform/Text/Strings.h"

namespace LedgerChecks {
namespace {

struct AccountRow {
    std::string number;
    std::string head;
    Db::Value balance;
    // Starts at 0 and grows in spreadUp, so an account that no line reaches must hold a zero
    // balance.
    double expected = 0;
};

// Keyed as the database compares account numbers: without regard to letter case.
using Chart = std::map<std::string, AccountRow>;

Chart readChart(Db::Connection& db) {
    Chart chart;
    Db::Recordset rs = db.query("SELECT Account_No, Head_Account_Number, Account_Balance FROM Chart_Of_Accounts");
    for (; !rs.eof(); rs.moveNext())
        chart[Text::UCase(rs["Account_No"].toString())] = {rs["Account_No"].toString(),
                                                           rs["Head_Account_Number"].toString(), rs["Account_Balance"]};
    return chart;
}

// Adds a line's amount to its account and every account above it; false when the account is missing.
bool spreadUp(Chart& chart, const std::string& accountNo, double amount) {
    auto it = chart.find(Text::UCase(accountNo));
    if (it == chart.end()) return false;
    std::set<std::string> seen;
    // The set ends a walk whose head accounts form a ring: with A under B and B under A, a line of
    // 50 on A adds 50 to each once and stops. A head number with no row in the chart ends the walk
    // too.
    while (it != chart.end() && seen.insert(it->first).second) {
        it->second.expected += amount;
        it = chart.find(Text::UCase(it->second.head));
    }
    return true;
}

bool agrees(const AccountRow& row) {
    // Null disagrees even where 0 is expected.
    if (row.balance.isNull()) return false;
    const double actual = row.balance.toDouble();
    // The tolerance grows with the sum: 1e-6 up to an expected 1, but 0.005 at 5000.
    return std::fabs(actual - row.expected) <= 1e-6 * std::max(1.0, std::fabs(row.expected));
}

}  // namespace

::testing::AssertionResult BalancesMatchLedger(Db::Connection& db) {
    Chart chart = readChart(db);
    std::ostringstream faults;
    Db::Recordset lines = db.query("SELECT Account_No, GL_ID, GL_Debit_Amount - GL_Credit_Amount AS Posted FROM General_Ledger");
    for (; !lines.eof(); lines.moveNext())
        if (!spreadUp(chart, lines["Account_No"].toString(), lines["Posted"].toDouble()))
            faults << "\n  line " << lines["GL_ID"].toString() << " posts to unknown account " << lines["Account_No"].toString();
    for (const auto& [key, row] : chart)
        if (!agrees(row))
            faults << "\n  account " << row.number << ": balance "
                   << (row.balance.isNull() ? std::string("Null") : Invariants::MoneyText(row.balance.toDouble()))
                   << ", lines under it " << Invariants::MoneyText(row.expected);
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "balances disagree with the ledger:" << faults.str();
}

void AddAccount(Db::Connection& db, const std::string& accountNo, const std::string& headAccountNo) {
    db.execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Head_Account_Number, Account_Balance) "
               "VALUES (?, ?, ?, 0)",
               {accountNo, "Account " + accountNo, headAccountNo});
}

}  // namespace LedgerChecks
