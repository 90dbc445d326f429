#pragma once
// Money received from or paid to a customer, a vendor or a ledger account, in cash, by cheque or
// by card, possibly as an advance: one row of Receipt_Master or Payment_Master. Saved under a
// temporary number with the allocation typed beside it; processed once: final number (the
// allocation's with it), then a cheque or card
// recorded for the cheque register (its allocation checked), or the money posted at once with the
// allocation's discount and write-off and the allocation settled. An advance is posted to the
// branch's advance account and moved to the party's own account by one later adjustment.
//
// Receipt and Payment are the twins (Receipt.h, Payment.h); what differs between them is data in
// a MoneyPolicy, their own columns and their validation. Every verb runs on the caller's open
// connection inside its transaction, never begins, commits or rolls back, and returns false with
// one text in ErrDesc; the caller then rolls back.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Components/AMBAccountsExt/AllocationGrid.h"
#include "Components/AMBAccountsExt/LineKind.h"
#include "Components/AMBBank/Allocation.h"
#include "Components/AMBBank/PlanPoster.h"
#include "Components/AMBSystem/DocumentDoor.h"
#include "Components/AMBSystem/TrimmedText.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBSystem {
class RowWriter;
}
namespace AMBBank {
class PDC;
}

namespace AMBAccountsExt {

using AMBSystem::TrimmedText;

// What a receipt and a payment call their columns, texts and sides.
struct MoneyPolicy {
    AMBBank::AllocationSide side;
    const char* noun;  // "Receipt", "Payment"
    const char* table;
    const char* numberColumn;
    const char* identityColumn;
    const char* dateColumn;
    const char* toColumn;
    const char* toCodeColumn;
    const char* toNameColumn;
    const char* typeColumn;
    const char* amountColumn;
    const char* fcAmountColumn;
    const char* commentsColumn;
    const char* statusColumn;
    const char* chequeNoColumn;
    const char* chequeDateColumn;
    const char* chequeStatus;  // of a processed cheque or card document: "Outstanding", "In Transit"
    LineKind settledParty;     // whose allocation the document settles: Customer, Vendor
    const char* cashAccountColumn;
    const char* cardAccountColumn;
    const char* advanceAccountColumn;
    const char* discountTable;  // the preferences holding the discount account
    const char* discountColumn;
    const char* missingDiscountPreferences;
    const AMBSystem::DocumentKind* kind;  // what the door guards the document by
    // The prefix of a party opening's money paid ahead: an advance, though the opening writes no
    // advance flag on the vendor's side.
    const char* openingPrefix;

    bool receiving() const { return side == AMBBank::AllocationSide::Receipt; }
};

// "CASH", "CHEQUE" or "CREDIT CARD" in any case.
bool KnownType(const std::string& type);

// The door's refusals of a money document: a number not stored at processing, a stored identity
// typed again, a number gone at an update.
struct MoneyDocumentTexts {
    const char* missing;
    const char* taken;
    const char* updateGone;
};

// What the door guards a money document by: its allocation's rows, its texts, its ledger lines and
// their balance.
AMBSystem::DocumentKind MoneyDocumentKind(const AMBSystem::DocumentTables& tables, const char* dateColumn,
                                          AMBBank::AllocationSide side, const MoneyDocumentTexts& texts);

// The allocation the user typed beside a money document, over the party's open documents.
struct TypedAllocation {
    std::vector<AllocationGridKind> grids;
    std::string homeCurrency;
    int pricingDigits = 2;  // of the home amounts
};

class MoneyDocument {
public:
    MoneyDocument(const MoneyDocument&) = delete;
    MoneyDocument& operator=(const MoneyDocument&) = delete;
    virtual ~MoneyDocument() = default;

    bool SyncFlag = false;  // processing keeps the stored number
    double ExchangeVariance = 0;    // must be 0: a variance would leave the document unbalanced
    double FCExchangeVariance = 0;
    bool DocFlag = false;           // manual numbering
    double manualDocIdentity = 0;
    double ExchangeRate = 0;
    std::string ConnectionString;
    Db::Connection* AdoConnectionObject = nullptr;  // the caller's open connection; not owned
    TrimmedText ProjectNo;
    TrimmedText CreditCardNo;  // stored masked
    TrimmedText CreditCardName;
    TrimmedText CreditCardCode;
    Text::DateTime ChequeDate;
    TrimmedText CompanyPrefix;
    TrimmedText BranchPrefix;
    TrimmedText DocumentPrefix;
    bool ForeignCurrencyFlag = false;
    TrimmedText CurrencyCode;
    TrimmedText CurrencySymbol;
    bool CancelFlag = false;
    bool ProcessedFlag = false;
    bool AllowCancelFlag = false;
    bool YearEndFlag = false;  // held only
    Text::DateTime LastUpdate;
    // What the window showed: an update or processing after another user changed it is refused.
    const AMBSystem::ShownDocument* Shown = nullptr;
    double BalanceAmount = 0;
    double BalanceFCAmount = 0;
    bool AdvancePaymentFlag = false;
    // The business day the user gives a verb on the processed document (a re-process, an
    // adjustment): its lines, its settlement and its status are dated by it.
    Text::DateTime DayDone;

    // Stored with the document under its number by a save, a re-process and an adjustment, in
    // place of what it stored before; a ledger account's document stores none, nor an advance's save.
    std::optional<TypedAllocation> Allocation;

    const std::string& ErrDesc() const { return errDesc_; }
    // The allocation's sums into the posting amounts.
    bool Get_Posting_Amounts(const std::string& pReceiptNo, Db::Connection& cn);
    // The branch's cash, card (and for receipts write-off and advance) accounts.
    bool Get_Default_Accounts();
    // One line on the discount (write-off) account for the loaded allocation.
    bool Discount_Account_Posting();
    // Moves a processed advance whose allocation covers it from the advance account to the
    // party's account, with the allocation's discount and write-off; once, on the day it is done.
    bool AdvPmt_Adjustment_Posting();
    // One sub-ledger line of the whole amount on the advance account; "Debit" or "Credit".
    bool Advance_Payment_Posting(const std::string& strType, const std::string& strDesc);
    // One general-ledger line; pType "Credit" (exactly) credits, any other debits.
    bool Account_Posting(const std::string& pDesc, const std::string& pAcNo, double pInvAmt, double pInvFCAmt,
                         const std::string& pType);

    // The settlement of a saved document's allocation, applied on settledOn (a cheque's or card's
    // only checked). Processing settles the allocation itself.
    bool ApplyAllocation(const Text::DateTime& settledOn);
    bool ReverseAllocation();
    // A processed document allocated anew (an advance, above all): its stored allocation replaced
    // in one settlement by what store writes (none: the typed Allocation), the rows kept as they were keeping their settlement
    // day and the new ones settled on the day it is done; once the allocation covers the amount
    // (FullyAdjusted), an advance is moved to the party's account on that day. Refused while the
    // cheque or card that paid it has not cleared, and when it is no longer open to allocation.
    bool Adjust_Allocation(const std::function<void(Db::Connection&)>& store = {});
    bool FullyAdjusted = false;

    // The columns both twins keep under their own names, for a caller that serves either.
    struct Names {
        TrimmedText& number;
        Text::DateTime& date;
        double& identity;
        TrimmedText& toCode;
        TrimmedText& toName;
        TrimmedText& to;
        TrimmedText& type;
        double& amount;
        double& fcAmount;
        TrimmedText& comments;
        TrimmedText& chequeNo;
        std::string& status;
    };
    Names& fields() { return n_; }

protected:
    MoneyDocument(const MoneyPolicy& policy, Names names) : policy_(policy), n_(names) {}

    // Verbs the twins publish under their own names.
    bool create();
    bool update();
    bool exists();
    bool load();
    bool process();
    bool writeOffPosting();

    // What only one of the twins has.
    virtual bool validate() = 0;
    virtual void writeOwnColumns(AMBSystem::RowWriter& row) const = 0;
    virtual void loadOwnColumns(const Db::Recordset& row, bool cheque) = 0;
    // The cheque's bank account, bank name and record comments of the post-dated cheque record.
    virtual void fillChequeRecord(AMBBank::PDC& pdc, bool card) const = 0;
    // After a cheque document is recorded (a payment raises its bank's cheque number).
    virtual void chequeRecorded(Db::Connection&) {}
    // The cheque fields of a payment's sub-ledger lines.
    virtual void partyChequeFields(AMBAccounts::PostingLine&) const {}

    bool fail(std::string message);
    bool runVerb(const std::function<bool(Db::Connection&)>& body);
    std::string upperType() const;
    bool isCheque() const;
    bool isCard() const;
    // The party code without its company prefix.
    std::string partyCode() const;
    // Record of a cheque or card for the cheque register; false with the record's text.
    bool recordCheque(Db::Connection& db, AMBBank::PDC& pdc);
    // Posts the document at once: money line, discount and write-off, party line.
    bool postAtOnce(Db::Connection& db);
    // Those lines worked out, nothing posted.
    bool planAtOnce(Db::Connection& db, AMBBank::LinePlan& plan);
    // The card of the party its lines move (none for an account of the ledger); held for the rest
    // of the transaction before the documents it settles, the counter and the ledger.
    std::vector<AMBSystem::PartyCards> partyCard() const;
    void holdParty(Db::Connection& db) const;
    // The document's properties from its stored master row.
    void loadRow(const Db::Recordset& row);
    // The typed Allocation under the document's number, unless it is a ledger account's; first:
    // the number is a new document's, under which nothing is stored yet; symbol: the currency's, as
    // the verb read it (none: the store reads it).
    void storeAllocation(Db::Connection& db, bool first = false, std::optional<std::string> symbol = {}) const;
    // The allocation settled as part of processing (recorded for the register: checked only);
    // nothing for a ledger account or an advance.
    // stored: the allocation's rows when processing has read them already; process: the door's
    // processing, whose renumbering of the rows stamps them with the day.
    bool settle(Db::Connection& db, bool recorded, const Text::DateTime& settledOn,
                const AMBBank::StoredAllocation* stored = nullptr, AMBSystem::DocumentProcess* process = nullptr);
    // The posting sums and the allocated part at home, from the allocation's rows.
    void takePostingAmounts(const AMBBank::StoredAllocation& stored, Db::Connection& cn);
    // A verb on the processed document through the door's second half, on DayDone: the row must
    // meet `open`, in order; then `body`; then the ledger's balance.
    bool onProcessed(Db::Connection& db, std::vector<AMBSystem::ProcessedKind::Condition> open,
                     const std::function<bool()>& body);
    // The stored document processed, and not cancelled.
    AMBSystem::ProcessedKind::Condition processedCondition() const;
    // What an advance is to its verbs: money stored as an advance, or a party opening's.
    std::string advanceCondition() const;

    const MoneyPolicy& policy_;
    Names n_;
    // The allocation's sums, loaded at processing for a settled party that is no advance.
    AMBBank::AllocationSums sums_;
    // With them, the allocated part at the allocation's rate: the money and the party's side.
    AMBBank::AllocatedAtRate allocated_;
    // The allocation's rows, read once at processing for its posting and its settlement.
    std::optional<AMBBank::StoredAllocation> stored_;
    // The lines processing posts at once, worked out before the final number is drawn.
    AMBBank::LinePlan planned_;
    // Their posting, its accounts read with them.
    AMBAccounts::DocumentPosting posting_;
    std::string cashAccount_;
    std::string cardAccount_;
    std::string writeOffAccount_;
    std::string advanceAccount_;
    std::string discountAccount_;
    // The day the lines are dated when it is not the document's own (a re-process, an adjustment);
    // the zero date: the document's date, and a payment cheque's party lines its cheque's.
    Text::DateTime postedOn_;

    // The card number as stored: all but its last four characters "*".
    Db::Value maskedCardNo() const;

    bool doCreate(Db::Connection& db);
    bool doUpdate(Db::Connection& db);
    bool doProcess(Db::Connection& db);
    bool doAdjustAdvance(Db::Connection& db);
    bool postAdvanceAdjustment(Db::Connection& db);
    bool doAdjustAllocation(Db::Connection& db, const std::function<void(Db::Connection&)>& store);
    // The currency's stored symbol, read once a save; none: the currency has none.
    std::optional<std::string> storedCurrencySymbol(Db::Connection& db) const;
    bool saveRow(Db::Connection& db, bool adding, const std::optional<std::string>& symbol);
    bool saveAllocation(Db::Connection& db, bool adding, const std::optional<std::string>& symbol) const;
    // What processing reads and checks of the held document before its number is drawn, so that
    // the counter's lock is held for the writing only: the accounts it posts to and its allocation.
    bool readBeforeNumbering(Db::Connection& db);
    bool settleBeforeNumbering(Db::Connection& db, AMBSystem::DocumentProcess& process);
    // The branch's Default_Account_Preferences row.
    Db::Recordset accountPreferences(Db::Connection& db) const;
    bool processHeld(Db::Connection& db, const AMBSystem::DocumentProcess& process);
    bool allocationCovers(Db::Connection& db);
    std::string processedStatus() const;
    // What the row takes with its processed mark: its status (a payment's cheque not yet in the register).
    AMBSystem::RowWriter processedColumns() const;

    // Planning of the lines; false before anything is posted when an account is missing.
    AMBAccounts::PostingLine lineOf(const std::string& account, double amount, double fcAmount, bool debit,
                                    const std::string& description) const;
    std::string description(const char* head, bool bankLedger = false) const;
    bool planMoneyLine(Db::Connection& db, AMBBank::LinePlan& plan);
    bool planDiscounts(Db::Connection& db, AMBBank::LinePlan& plan, bool partyLines);
    bool planPartyLine(Db::Connection& db, AMBBank::LinePlan& plan);
    bool planExchangeLine(Db::Connection& db, AMBBank::LinePlan& plan);
    // On the advance account the verb read (Get_Default_Accounts or loadAdvanceAccount).
    bool planAdvanceLine(AMBBank::LinePlan& plan, bool debit, const std::string& text);
    bool planControlLine(Db::Connection& db, AMBBank::LinePlan& plan, LineKind party, bool debit, double amount,
                         double fcAmount, const std::string& text);
    bool loadDiscountAccount(Db::Connection& db);
    // The advance account alone, for a verb that reads no other default account.
    void loadAdvanceAccount(Db::Connection& db);
    // The ledger a line on the account goes to (a bank's account: the bank's); none: not in the chart.
    std::optional<AMBBank::LineLedger> ledgerOf(Db::Connection& db, const std::string& account) const;
    bool postPlan(Db::Connection& db, const AMBBank::LinePlan& plan, AMBAccounts::DocumentPosting* ahead = nullptr);
    bool postSumsOnly(const AMBBank::AllocationSums& only);
    AMBBank::Settlement settlement(Db::Connection& db);
    // The company's amount digits, read once a verb.
    int amountDigits(Db::Connection& db);
    // The typed amounts rounded to those digits, before a save's checks.
    void takeAmountsAtDigits(Db::Connection& db);
    // The typed allocation's amounts as a window lets them be typed; "Invalid Amount" otherwise.
    bool allocationAsTyped();

private:
    std::string errDesc_;
    std::optional<std::pair<std::string, int>> digits_;  // of the company named
};

}  // namespace AMBAccountsExt
