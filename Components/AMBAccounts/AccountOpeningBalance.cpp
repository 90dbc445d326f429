// Processing a branch's typed opening balances into the general ledger.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Components/AMBAccounts/Account.h"
#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBSystem/VerbSetup.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/CounterTransaction.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/NumberFormat.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {
namespace {

constexpr const char* kDocumentPrefix = "AOB";
constexpr const char* kLineDescription = "Account Opening Balance";

struct OpeningBalance {
    std::string accountNo;
    double amount;  // debit positive, credit negative
};

// The branch's typed balances not yet processed, in the order their lines are posted.
std::vector<OpeningBalance> unprocessedBalances(Db::Connection& db, const std::string& branchPrefix) {
    std::vector<OpeningBalance> balances;
    Db::Recordset rs = db.query(
        "SELECT Account_No, Opening_Balance FROM Chart_Of_Accounts"
        " WHERE Opening_Balance_Flag = 1 AND Processed_Flag = 0 AND Branch_Prefix = ? ORDER BY Account_Identity",
        {branchPrefix});
    for (; !rs.eof(); rs.moveNext())
        balances.push_back({rs["Account_No"].toString(),
                            rs["Opening_Balance"].isNull() ? 0.0 : rs["Opening_Balance"].toDouble()});
    return balances;
}

// Why the balances cannot be posted, or the empty text: their debits and credits must agree
// within half a unit of the last amount digit, a difference the user cannot see.
std::string imbalance(const std::vector<OpeningBalance>& balances, int digits) {
    double debits = 0;
    double credits = 0;
    for (const OpeningBalance& balance : balances) (balance.amount > 0 ? debits : credits) += std::fabs(balance.amount);
    if (AgreeToDigits(debits, credits, digits)) return {};
    const std::string pattern = Text::NumberPattern(digits);
    return "The opening balances do not balance: debits " + Text::Format(debits, pattern) + ", credits " +
           Text::Format(credits, pattern) + ". Nothing was processed.";
}

std::string counterFailure(const AMBSystem::CounterTransaction& counter) {
    if (!counter.ErrDesc().empty()) return counter.ErrDesc();
    // Built in two steps: GCC 12 reports a false -Warray-bounds for the one-expression form.
    std::string message = "There is no ";
    message += kDocumentPrefix;
    return message + " document counter for company " + counter.CompanyPrefix + ", branch " + counter.BranchPrefix +
           ". Nothing was processed.";
}

void setAmounts(GeneralLedger& line, const OpeningBalance& balance) {
    line.AccountNo = balance.accountNo;
    line.GLDebitAmount = balance.amount > 0 ? balance.amount : 0;
    line.GLCreditAmount = balance.amount < 0 ? -balance.amount : 0;
    line.FCGLDebitAmount = line.GLDebitAmount;
    line.FCGLCreditAmount = line.GLCreditAmount;
}

}  // namespace

bool Account::Process_Opening_Balance() {
    if (ADOConnectionString.empty()) return fail("Invalid Connection String");
    return AMBSystem::RunVerb(errDesc_, [&] {
        auto db = Db::Connection::open(ADOConnectionString);
        Db::Transaction transaction(*db);  // rolls back unless committed
        std::optional<AMBSystem::HeldSetup> setup;
        AMBSystem::HoldCallerSetup(setup, *db);
        if (!postOpeningBalances(*db)) return false;
        transaction.commit();
        return true;
    });
}

// The run inside the transaction; false leaves ErrDesc set and the caller rolls back.
bool Account::postOpeningBalances(Db::Connection& db) {
    AMBSystem::CounterTransaction counter;
    counter.CompanyPrefix = CompanyPrefix;
    counter.BranchPrefix = BranchPrefix;
    counter.DocumentPrefix = kDocumentPrefix;
    counter.SkipChecking = true;
    if (!AMBSystem::RefuseClosedYear(db, CompanyPrefix, BranchPrefix, OpeningDate, errDesc_)) return false;
    if (!counter.Get_Last_Counter(db)) return fail(counterFailure(counter));

    const std::vector<OpeningBalance> balances = unprocessedBalances(db, BranchPrefix);
    const std::string refusal = imbalance(balances, CompanyAmountDigits(db, CompanyPrefix));
    if (!refusal.empty()) return fail(refusal);

    GeneralLedger line;
    line.AdoConnectionObject = &db;
    line.GLDate = OpeningDate;
    line.DocumentNo = CompanyPrefix + BranchPrefix + kDocumentPrefix + counter.NextDocumentNo();
    line.DocumentPrefix = kDocumentPrefix;
    line.GLDescription = kLineDescription;
    line.LastUpdate = LastUpdate;
    TakeHomeCurrency(db, CompanyPrefix, BranchPrefix, line.CurrencyCode, line.CurrencySymbol);
    bool posted = false;
    for (const OpeningBalance& balance : balances) {
        if (balance.amount == 0) continue;
        setAmounts(line, balance);
        if (!line.GLInsert() || !line.COAPosting(balance.accountNo, balance.amount)) return fail(line.ErrDesc());
        posted = true;
    }
    if (posted && !counter.Increase_Counter()) return fail(counter.ErrDesc());

    // Every account of the branch, posted or not, is closed for opening balances.
    db.execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 1, Last_Update = ? WHERE Branch_Prefix = ?",
               {LastUpdate, BranchPrefix});
    return true;
}

}  // namespace AMBAccounts
