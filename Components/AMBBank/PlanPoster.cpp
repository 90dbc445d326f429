/*
 * Routes the lines of a planned document to the posting code their ledger calls for and joins them
 * into one document posting. Bank, money and general lines go to shared posting functions;
 * receivable and payable lines go through one template that fills whichever sub-ledger object
 * applies, after which the account's balance is moved as a separate step. Control runs from
 * PostPlan through PostDocument into PostPlannedLine, and a line that fails ends the loop with its
 * reason in errDesc. To have the ledger reads done early, call ReadAhead first and hand the same
 * DocumentPosting to PostPlan as `ahead`.
 */
#include "Components/AMBBank/PlanPoster.h"

#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBBank/MoneySide.h"

namespace AMBBank {
namespace {

// Where the two sub-ledger objects keep the fields of a line.
template <class Ledger>
struct PartyFields;

// Pointers to members let storePartyLine fill either sub-ledger class with one body although the
// field names differ. Fields that both classes name alike are assigned there directly; one that is
// named differently needs an entry in both specialisations.
template <>
struct PartyFields<AMBAccounts::AccountsReceivable> {
    using L = AMBAccounts::AccountsReceivable;
    static constexpr auto date = &L::ARLDate;
    static constexpr auto description = &L::ARLDescription;
    static constexpr auto debit = &L::ARLDebitAmount;
    static constexpr auto credit = &L::ARLCreditAmount;
    static constexpr auto fcDebit = &L::FCARLDebitAmount;
    static constexpr auto fcCredit = &L::FCARLCreditAmount;
    static constexpr auto comments = &L::ARLComments;
    static constexpr auto party = &L::CustomerCode;
    static bool store(L& ledger) { return ledger.AR_Insert_And_Post(); }
};

template <>
struct PartyFields<AMBAccounts::AccountsPayable> {
    using L = AMBAccounts::AccountsPayable;
    static constexpr auto date = &L::APLDate;
    static constexpr auto description = &L::APLDescription;
    static constexpr auto debit = &L::APLDebitAmount;
    static constexpr auto credit = &L::APLCreditAmount;
    static constexpr auto fcDebit = &L::FCAPLDebitAmount;
    static constexpr auto fcCredit = &L::FCAPLCreditAmount;
    static constexpr auto comments = &L::APLComments;
    static constexpr auto party = &L::VendorCode;
    static bool store(L& ledger) { return ledger.AP_Insert_And_Post(); }
};

// Returns false so that `step || fail(...)` gives the step's result and records the text in one
// expression; when the step succeeds, errDesc is not touched.
bool fail(std::string& errDesc, const std::string& message) {
    errDesc = message;
    return false;
}

// The party line on its sub-ledger and its general-ledger copy; false with the ledger's text.
template <class Ledger>
bool storePartyLine(const PlannedLine& line, Db::Connection* connection, std::string& errDesc) {
    using F = PartyFields<Ledger>;
    const AMBAccounts::PostingLine& p = line.posting;
    Ledger ledger;
    ledger.AdoConnectionObject = connection;
    ledger.AccountNo = p.accountNo;
    ledger.DocumentNo = p.documentNo;
    ledger.DocumentPrefix = p.documentPrefix;
    ledger.CurrencyCode = p.currencyCode;
    ledger.CurrencySymbol = p.currencySymbol;
    ledger.ForeignCurrencyFlag = p.foreignCurrency;
    ledger.LastUpdate = p.lastUpdate;
    ledger.*F::date = p.date;
    ledger.*F::description = p.description;
    ledger.*F::debit = p.debit;
    ledger.*F::credit = p.credit;
    ledger.*F::fcDebit = p.fcDebit;
    ledger.*F::fcCredit = p.fcCredit;
    ledger.*F::comments = p.comments;
    ledger.*F::party = line.party;
    ledger.ChequeNo = p.chequeNo;
    ledger.ChequeDate = p.chequeDate;
    ledger.BankName = p.bankName;
    ledger.Document = p.document;
    return F::store(ledger) || fail(errDesc, ledger.ErrDesc());
}

bool postPartyLine(const PlannedLine& line, Db::Connection* connection, std::string& errDesc) {
    // Whatever is not Receivable is taken as Payable, which holds because PostPlannedLine sends
    // just those two kinds here.
    const bool stored = line.ledger == LineLedger::Receivable
                            ? storePartyLine<AMBAccounts::AccountsReceivable>(line, connection, errDesc)
                            : storePartyLine<AMBAccounts::AccountsPayable>(line, connection, errDesc);
    if (!stored) return false;
    // The balance moves after the line is stored, so a refused line never reaches this roll-up.
    AMBAccounts::GeneralLedger roll;
    roll.AdoConnectionObject = connection;
    roll.LastUpdate = line.posting.lastUpdate;
    roll.Document = line.posting.document;
    return roll.COAPosting(line.posting.accountNo, line.posting.balanceMove()) || fail(errDesc, roll.ErrDesc());
}

}  // namespace

bool PostPlannedLine(const PlannedLine& line, Db::Connection* connection, std::string& errDesc) {
    switch (line.ledger) {
    case LineLedger::Bank:
        return PostMoneyLine(line.posting, connection, errDesc, MoneySide::BankFirst, AccountKind::Bank);
    case LineLedger::Money:
        return PostMoneyLine(line.posting, connection, errDesc);
    case LineLedger::General:
        return AMBAccounts::PostLedgerLine(line.posting, connection, errDesc);
    case LineLedger::Receivable:
    case LineLedger::Payable:
        return postPartyLine(line, connection, errDesc);
    }
    // Reached just for a value outside the enumerators; errDesc then keeps its earlier content.
    return false;
}

bool PostPlan(const LinePlan& plan, Db::Connection* connection, std::string& errDesc,
              AMBAccounts::DocumentPosting* ahead) {
    AMBAccounts::DocumentPosting own;
    return AMBAccounts::PostDocument(connection, errDesc, ahead ? *ahead : own, [&](AMBAccounts::DocumentPosting& document) {
        // Each line is copied because the plan is const and share works on the posting itself; the
        // caller's plan keeps its own values.
        for (PlannedLine line : plan) {
            document.share(line.posting);
            if (!PostPlannedLine(line, connection, errDesc)) return false;
        }
        return true;
    });
}

void ReadAhead(const LinePlan& plan, Db::Connection& connection, AMBAccounts::DocumentPosting& document) {
    std::vector<std::string> accounts;
    // Accounts go in as the plan lists them, so an account used by two lines appears twice.
    for (const PlannedLine& line : plan) accounts.push_back(line.posting.accountNo);
    document.readAhead(connection, accounts);
}

}  // namespace AMBBank
