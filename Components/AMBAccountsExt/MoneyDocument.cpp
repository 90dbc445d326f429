/*
 * Saves, loads, processes and posts one money document, a receipt or a payment, with policy_
 * supplying the table, columns, texts and direction in which the two differ. Processing runs as
 * callbacks of AMBSystem::ProcessDocument: the held row is loaded, its allocation summed into
 * sums_ and allocated_, the lines planned into planned_, and the lines written under the final
 * number. Each stage relies on the members the one before it filled, so their order matters. Cash
 * is posted to the ledgers at once, while a cheque or credit card gets only a PDC record. Advances
 * are allocated after processing through Adjust_Allocation, which posts the move off the advance
 * account once the whole amount is allocated.
 */
#include "Components/AMBAccountsExt/MoneyDocument.h"

#include "Components/AMBAccounts/AccountsPayable.h"
#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccounts/DocumentBalance.h"
#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBAccounts/LedgerPosting.h"
#include "Components/AMBAccounts/SubLedger.h"
#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBBank/PDC.h"
#include "Components/AMBSystem/ClosedYear.h"
#include "Components/AMBSystem/DocumentNumbering.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Components/AMBSystem/VerbSetup.h"
#include <cmath>

#include "Platform/Text/CardNumber.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace AMBAccountsExt {
namespace {

std::string textOf(const Db::Value& value) { return value.isNull() ? std::string() : value.toString(); }

}  // namespace

// Spaces around the word and letter case do not matter, so " cheque " is accepted. isCheque() and
// isCard() test for the same upper-case words, so a new type has to be added in both places.
bool KnownType(const std::string& type) {
    const std::string upper = Text::UCase(Text::Trim(type));
    return upper == "CASH" || upper == "CHEQUE" || upper == "CREDIT CARD";
}

// Both sides share the ledger check and the balance check given here; only the tables, the date
// column, the allocation rows and three of the texts vary.
AMBSystem::DocumentKind MoneyDocumentKind(const AMBSystem::DocumentTables& tables, const char* dateColumn,
                                          AMBBank::AllocationSide side, const MoneyDocumentTexts& texts) {
    return {.tables = tables,
            .keptRows = AllocationRows(side),
            .dateColumn = dateColumn,
            .missingText = texts.missing,
            .processedText = "Already Processed",
            .numberTexts = {.taken = texts.taken, .noLines = {}},
            .updateGoneText = texts.updateGone,
            .posted = &AMBAccounts::HasLedgerLines,
            .balanced = &AMBAccounts::SettleDocumentBalance};
}

// Returning false lets a check be written as "condition || fail(text)", a form used throughout
// this class.
bool MoneyDocument::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

// The cached amount digits are dropped first, so each verb started here reads the company's
// setting afresh. A missing connection is refused before the body runs, which is why the bodies
// can take a reference.
bool MoneyDocument::runVerb(const std::function<bool(Db::Connection&)>& body) {
    digits_.reset();
    return AMBSystem::RunVerb(errDesc_, [&] {
        if (AdoConnectionObject == nullptr) return fail("Invalid Connection");
        return body(*AdoConnectionObject);
    });
}

std::string MoneyDocument::upperType() const { return Text::UCase(n_.type.str()); }
bool MoneyDocument::isCheque() const { return upperType() == "CHEQUE"; }
bool MoneyDocument::isCard() const { return upperType() == "CREDIT CARD"; }
// Without a card number the result is an empty value, not a mask built from nothing.
Db::Value MoneyDocument::maskedCardNo() const {
    const std::string number = CreditCardNo.str();
    if (number.empty()) return {};
    return Text::MaskedCardNumber(number);
}

std::string MoneyDocument::partyCode() const { return AMBAccounts::Mid(n_.toCode, 3, std::string::npos); }

// ---- Saving -------------------------------------------------------------------------------------

bool MoneyDocument::create() { return runVerb([this](Db::Connection& db) { return doCreate(db); }); }
bool MoneyDocument::update() { return runVerb([this](Db::Connection& db) { return doUpdate(db); }); }

// The amounts as the window takes them, rounded once to the company's digits before any check, so
// that what is saved is what processing posts: 0.001 is no amount, 999,999,999.995 beyond the bound.
void MoneyDocument::takeAmountsAtDigits(Db::Connection& db) {
    const int digits = amountDigits(db);
    // Both amounts are rounded to the company's digits, the foreign one included. With 2 digits,
    // 10.004 is saved as 10.00.
    n_.amount = AMBAccounts::MoneyRounded(n_.amount, digits);
    n_.fcAmount = AMBAccounts::MoneyRounded(n_.fcAmount, digits);
}

// A document without an Allocation passes; the grids are looked at only when there are some.
bool MoneyDocument::allocationAsTyped() {
    return !Allocation || AmountsAsTyped(Allocation->grids) || fail("Invalid Amount");
}

// What can refuse the typed values runs before SaveNewDocument, so a refused document never gets
// as far as a number. Inside the callback the row is written first and the allocation second, and
// only the row's write is reported as a number already taken.
bool MoneyDocument::doCreate(Db::Connection& db) {
    takeAmountsAtDigits(db);
    if (!validate() || !allocationAsTyped()) return false;
    // Read before the counter is drawn: its lock is held for the writing only.
    const std::optional<std::string> symbol = storedCurrencySymbol(db);
    return AMBSystem::SaveNewDocument(db, *policy_.kind, {CompanyPrefix, BranchPrefix, DocumentPrefix}, Shown, errDesc_,
                                      [&](const std::string& number, int32_t identity) {
                                          // Set before anything is written: saveRow puts both into
                                          // the new row, and storeAllocation takes the document
                                          // number for its rows from n_.number.
                                          n_.identity = identity;
                                          n_.number = number;
                                          // A number another user's row already holds is refused by
                                          // the key, not overwritten.
                                          return AMBSystem::RefuseTakenKey(
                                                     errDesc_,
                                                     std::string(policy_.noun) + " No. " + number + " already exists",
                                                     [&] { return saveRow(db, true, symbol); }) &&
                                                 saveAllocation(db, true, symbol);
                                      });
}

// Repeats the rounding and checks of doCreate, then needs a number, since the row to change is
// found by it. The document keeps that number, so the identity and prefix columns are not written
// again.
bool MoneyDocument::doUpdate(Db::Connection& db) {
    takeAmountsAtDigits(db);
    if (!validate() || !allocationAsTyped()) return false;
    if (n_.number.empty()) return fail(std::string("Invalid ") + policy_.noun + " Number.");
    return AMBSystem::SaveDocumentUpdate(db, *policy_.kind, n_.number, Shown, errDesc_, [&] {
        const std::optional<std::string> symbol = storedCurrencySymbol(db);
        return saveRow(db, false, symbol) && saveAllocation(db, false, symbol);
    });
}

// An unknown currency and a null symbol both give nullopt, which is not the same as an empty
// symbol: saveRow keeps the CurrencySymbol it has on nullopt but replaces it with an empty one.
std::optional<std::string> MoneyDocument::storedCurrencySymbol(Db::Connection& db) const {
    const Db::Recordset currency =
        db.query("SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = ?", {CurrencyCode.str()});
    if (currency.empty() || currency["Currency_Symbol"].isNull()) return std::nullopt;
    return currency["Currency_Symbol"].toString();
}

// Writes the columns common to insert and update, then adds the key columns for a new row only.
// The balances are set to the full amounts: a document saved at 500 has a balance of 500, whatever
// the balance was before.
bool MoneyDocument::saveRow(Db::Connection& db, bool adding, const std::optional<std::string>& symbol) {
    if (symbol) CurrencySymbol = *symbol;
    n_.status = "Saved";
    AMBSystem::RowWriter row;
    row.set(policy_.dateColumn, n_.date)
        .set(policy_.toColumn, n_.to.str())
        .set(policy_.toCodeColumn, n_.toCode.str())
        .set(policy_.toNameColumn, n_.toName.str())
        .set(policy_.typeColumn, n_.type.str())
        .set("Foreign_Currency_Flag", ForeignCurrencyFlag ? 1 : 0)
        .set("Currency_Code", CurrencyCode.str())
        .set(policy_.amountColumn, n_.amount)
        .set(policy_.fcAmountColumn, n_.fcAmount)
        .set("Balance_Amount", n_.amount)
        .set("Balance_FCAmount", n_.fcAmount)
        .set("Advance_Payment_Flag", AdvancePaymentFlag ? 1 : 0)
        .set("Exchange_Rate", ForeignCurrencyFlag ? ExchangeRate : 1.0)
        .set(policy_.commentsColumn, AMBSystem::TextOrNull(n_.comments))
        .set(policy_.statusColumn, n_.status)
        .set("Last_Update", LastUpdate);
    // Called before the split into update and insert, so the columns of the derived document reach
    // the row either way.
    writeOwnColumns(row);
    // The object's balances follow what has just been put in the row, so a caller need not load
    // the document again to see them.
    BalanceAmount = n_.amount;
    BalanceFCAmount = n_.fcAmount;
    // No row changed means the number does not exist, which is reported as an invalid number and
    // not passed over in silence.
    if (!adding) return row.update(db, policy_.table, policy_.numberColumn, n_.number.str()) > 0 ||
                        fail(std::string("Invalid ") + policy_.noun + " Number");
    row.set(policy_.numberColumn, n_.number.str())
        .set(policy_.identityColumn, n_.identity)
        .set("Company_Prefix", CompanyPrefix.str())
        .set("Branch_Prefix", BranchPrefix.str())
        .set("Document_Prefix", DocumentPrefix.str())
        .insert(db, policy_.table);
    return true;
}

// An advance is allocated once processed, by its adjustment.
bool MoneyDocument::saveAllocation(Db::Connection& db, bool adding, const std::optional<std::string>& symbol) const {
    // Storing gives no result of its own; the constant true only lets this step stand at the end
    // of the callers' && chain. A currency without a symbol is stored here with an empty one.
    if (!AdvancePaymentFlag) storeAllocation(db, adding, symbol.value_or(std::string()));
    return true;
}

void MoneyDocument::storeAllocation(Db::Connection& db, bool first, std::optional<std::string> symbol) const {
    // Without grids, or for a General party, nothing is written, and allocation rows stored
    // earlier are not touched by this call.
    if (!Allocation || KindOf(n_.to.str()) == LineKind::General) return;
    // The owner is built from the object's current members, so number, amounts, party and rate
    // must be set before this call. A home-currency document is stored with rate 1 whatever
    // ExchangeRate holds.
    const AllocationOwner owner{.side = policy_.side,
                                .documentNo = n_.number,
                                .documentType = policy_.noun,
                                .companyPrefix = CompanyPrefix,
                                .branchPrefix = BranchPrefix,
                                .documentPrefix = DocumentPrefix,
                                .date = n_.date,
                                .amount = n_.amount,
                                .fcAmount = n_.fcAmount,
                                .currencyCode = CurrencyCode,
                                .currencySymbol = std::move(symbol),
                                .partyCode = n_.toCode,
                                .partyName = n_.toName,
                                .homeCurrency = Allocation->homeCurrency,
                                .pricingDigits = Allocation->pricingDigits,
                                .lastUpdate = LastUpdate,
                                // The posting sums are its amounts at the document's own rate.
                                .foreignCurrency = ForeignCurrencyFlag,
                                .exchangeRate = ForeignCurrencyFlag ? ExchangeRate : 1.0,
                                .first = first};
    StoreAllocation(db, owner, Allocation->grids);
}

// On the caller's connection: a row its own transaction wrote counts.
bool MoneyDocument::exists() {
    // False stands for a missing document as well as for a failed check or query; errDesc_ tells
    // them apart.
    const std::string noun = policy_.noun;
    if (n_.number.empty()) return fail("Invalid " + noun + " Number.");
    // The status gate is asked before any query, and its own text becomes the refusal.
    AMBSystem::SMStatus gate;
    if (!gate.Status()) return fail(gate.ErrDesc());
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const bool found = !db.query("SELECT 1 FROM " + std::string(policy_.table) + " WHERE " + policy_.numberColumn +
                                         " = ?",
                                     {n_.number.str()})
                                .empty();
        return found || fail(noun + " Number does not exists");
    });
}

// ---- Loading ------------------------------------------------------------------------------------

bool MoneyDocument::load() {
    const std::string invalid = std::string("Invalid ") + policy_.noun + " Number";
    if (n_.number.empty()) return fail(invalid);
    // Goes through RunVerb directly and not runVerb, so the cached digits survive when another
    // verb loads the document midway, as postAdvanceAdjustment does.
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const Db::Recordset row = db.query(
            "SELECT * FROM " + std::string(policy_.table) + " WHERE " + policy_.numberColumn + " = ?", {n_.number.str()});
        if (row.empty()) return fail(invalid);
        loadRow(row);
        return true;
    });
}

// Copies a row into the object, where a null column, or an empty text, leaves the property with
// the value it had. The order counts: the type and the currency flag have to be in place before
// the later lines that decide by them.
void MoneyDocument::loadRow(const Db::Recordset& row) {
    const auto date = [&](const char* column, Text::DateTime& property) {
        if (!row[column].isNull()) property = row[column].toDateTime();
    };
    const auto text = [&](const char* column, TrimmedText& property) {
        const std::string value = textOf(row[column]);
        if (!value.empty()) property = value;
    };
    const auto number = [&](const char* column, double& property) {
        if (!row[column].isNull()) property = row[column].toDouble();
    };
    const auto flag = [&](const char* column, bool& property) {
        if (!row[column].isNull()) property = row[column].toBool();
    };
    date(policy_.dateColumn, n_.date);
    text("Company_Prefix", CompanyPrefix);
    text("Branch_Prefix", BranchPrefix);
    text("Document_Prefix", DocumentPrefix);
    number(policy_.identityColumn, n_.identity);
    text(policy_.toCodeColumn, n_.toCode);
    text(policy_.toNameColumn, n_.toName);
    text(policy_.toColumn, n_.to);
    // Must be read before isCheque() and isCard() are asked below, because both answer from this
    // member.
    text(policy_.typeColumn, n_.type);
    flag("Foreign_Currency_Flag", ForeignCurrencyFlag);
    text("Currency_Code", CurrencyCode);
    text("Currency_Symbol", CurrencySymbol);
    number(policy_.amountColumn, n_.amount);
    number(policy_.fcAmountColumn, n_.fcAmount);
    number("Balance_Amount", BalanceAmount);
    number("Balance_FCAmount", BalanceFCAmount);
    text(policy_.commentsColumn, n_.comments);
    // The stored rate counts only for a foreign-currency document; a home-currency one gets rate 1
    // even if its column holds something else.
    if (ForeignCurrencyFlag)
        number("Exchange_Rate", ExchangeRate);
    else
        ExchangeRate = 1;
    flag("Advance_Payment_Flag", AdvancePaymentFlag);
    flag("Cancel_Flag", CancelFlag);
    flag("Processed_Flag", ProcessedFlag);
    flag("Allow_Cancel_Flag", AllowCancelFlag);
    // Unlike the text columns above, an empty status is taken over as well; only null leaves the
    // old one.
    if (!row[policy_.statusColumn].isNull()) n_.status = row[policy_.statusColumn].toString();
    text("Proj_No", ProjectNo);
    // Cheque and card columns are read only for their own type, so a cash document leaves those
    // properties alone.
    if (isCheque()) {
        text(policy_.chequeNoColumn, n_.chequeNo);
        date(policy_.chequeDateColumn, ChequeDate);
    }
    if (isCard()) {
        text("CreditCard_No", CreditCardNo);
        text("CreditCard_Name", CreditCardName);
        text("CreditCard_Code", CreditCardCode);
    }
    loadOwnColumns(row, isCheque());
}

// ---- Processing ---------------------------------------------------------------------------------

bool MoneyDocument::process() { return runVerb([this](Db::Connection& db) { return doProcess(db); }); }

// The callbacks share state through the members and through process, which is captured by
// reference: that is how loadHeld can still fill in the digits and the processed columns after the
// call has been set up.
bool MoneyDocument::doProcess(Db::Connection& db) {
    // Cleared so that the lines take the document's own date. A day left by earlier work on a
    // processed document would otherwise be used by lineOf and recordCheque.
    postedOn_ = {};
    if (n_.number.empty()) return fail(std::string("Invalid ") + policy_.noun + " Number.");
    AMBSystem::DocumentProcess process{.number = n_.number,
                                       .sync = SyncFlag,
                                       .stepsFor = &AMBSystem::ProcessingSteps::PostingUnlessSynced,
                                       .manual = DocFlag,
                                       .manualIdentity = manualDocIdentity,
                                       .lastUpdate = LastUpdate,
                                       .shown = Shown};
    if (!AMBSystem::ProcessDocument(db, *policy_.kind, process, errDesc_,
                                    {.loadHeld =
                                         [&](const Db::Recordset& master) {
                                             // Processing works from the row as stored, so values
                                             // set on the object since the save give way wherever
                                             // the row holds one.
                                             loadRow(master);
                                             process.amountDigits = amountDigits(db);  // the balance check's
                                             process.markedWith = processedColumns();
                                             return readBeforeNumbering(db);
                                         },
                                     .parties = [&] { return partyCard(); },
                                     .settle = [&] { return settleBeforeNumbering(db, process); },
                                     .work = [&] { return processHeld(db, process); }}))
        return false;
    // Set only when all stages have succeeded; a refusal leaves the flag as loadRow found it.
    ProcessedFlag = true;
    return true;
}

// Under the saved number: the allocation's rows are the same under the final one.
bool MoneyDocument::readBeforeNumbering(Db::Connection& db) {
    const bool recorded = isCheque() || isCard();
    // A payment needs its card account for the record; a receipt its accounts only to post.
    if ((!policy_.receiving() || !recorded) && !Get_Default_Accounts()) return false;
    // Emptied before the early return below, so a document that allocates nothing cannot post the
    // sums of one processed earlier with this object.
    sums_ = {};
    allocated_ = {};
    stored_.reset();
    // A General party, a party of the other kind and an advance are posted at their whole amount
    // and need no allocation here.
    if (KindOf(n_.to.str()) != policy_.settledParty || AdvancePaymentFlag) return true;
    // Kept in the member so that settleBeforeNumbering can pass the same rows to settle.
    stored_ = AMBBank::ReadStoredAllocation(db, policy_.side, n_.number);
    // Has to come before allocationCovers, which compares the sums this call fills in.
    takePostingAmounts(*stored_, db);
    return allocationCovers(db);
}

// Before the final counter, the party's card held: the lines of money posted at once worked out
// and the allocation settled (a cheque's or card's checked), so that from the counter to the
// commit only the writing is left.
bool MoneyDocument::settleBeforeNumbering(Db::Connection& db, AMBSystem::DocumentProcess& process) {
    // Money posted at once has its lines planned here; a cheque or card has none, because
    // processHeld writes a PDC record for it.
    const bool recorded = isCheque() || isCard();
    // Cleared for cheques and cards too, so that no lines of an earlier document stay in the
    // member.
    planned_.clear();
    if (!recorded) {
        if (!planAtOnce(db, planned_)) return false;
        posting_ = {};
        // Fills posting_ for the planned lines while no final number is drawn yet; processHeld
        // gives it back to postPlan for the writing.
        AMBBank::ReadAhead(planned_, db, posting_);
    }
    // For an advance or a General party stored_ is empty and a null pointer is passed, which is
    // harmless as settle returns before using it.
    return settle(db, recorded, n_.date, stored_ ? &*stored_ : nullptr, &process);
}

// Names the card that processing must hold: the receivable one for a customer, the payable one for
// a vendor. General and Unknown have none and give an empty list. holdParty uses the same list, so
// processing and a later allocation hold the same card.
std::vector<AMBSystem::PartyCards> MoneyDocument::partyCard() const {
    const LineKind party = KindOf(n_.to.str());
    if (party == LineKind::General || party == LineKind::Unknown) return {};
    return {AMBAccounts::PartyCardsOf(party == LineKind::Customer ? AMBAccounts::AccountsReceivable::Kind()
                                                                  : AMBAccounts::AccountsPayable::Kind(),
                                      {n_.toCode.str()})};
}

void MoneyDocument::holdParty(Db::Connection& db) const { AMBSystem::HoldPartyCards(db, partyCard()); }

// The processing of a document the door holds, under its final number.
bool MoneyDocument::processHeld(Db::Connection& db, const AMBSystem::DocumentProcess& process) {
    // A synced document keeps the number, identity and status it was loaded with; any other takes
    // the final number before lines or records are written.
    if (!SyncFlag) {
        n_.identity = process.identity;
        n_.number = process.number;
        n_.status = processedStatus();
    }
    if (!(isCheque() || isCard())) {
        // The lines were planned under the saved number, so each is given the final one before it
        // is posted.
        for (AMBBank::PlannedLine& line : planned_) line.posting.documentNo = n_.number;
        return postPlan(db, planned_, &posting_);
    }
    AMBBank::PDC pdc;
    // Called ahead of the assignments below and in recordCheque, which therefore win where both
    // set the same field.
    fillChequeRecord(pdc, isCard());
    // A card has no date of its own to fall due on, so the document's date serves.
    pdc.PDCDueDate = isCheque() ? ChequeDate : n_.date;
    pdc.ChequeNo = n_.chequeNo;
    if (isCard()) {
        pdc.CreditCardNo = CreditCardNo.str();
        pdc.CreditCardName = CreditCardName.str();
        pdc.CreditCardCode = CreditCardCode.str();
    }
    if (!recordCheque(db, pdc)) return false;
    // Runs only when the PDC record exists, since a failed record has already returned.
    chequeRecorded(db);
    return true;
}

// The status its cheque record will carry.
std::string MoneyDocument::processedStatus() const {
    // recordCheque gives the PDC record the same policy_.chequeStatus, so document and record
    // start out with equal status.
    return isCheque() || isCard() ? policy_.chequeStatus : "Processed";
}

// The columns a document takes on being processed. A payment also has PDC_Processed_Flag set to 0,
// a receipt does not.
AMBSystem::RowWriter MoneyDocument::processedColumns() const {
    AMBSystem::RowWriter row;
    row.set(policy_.statusColumn, processedStatus());
    if (!policy_.receiving()) row.set("PDC_Processed_Flag", 0);
    return row;
}

// A settled party's document posts its allocation: the two must agree.
bool MoneyDocument::allocationCovers(Db::Connection& db) {
    // Only the adjusted sum is compared with the document; discount and write-off are not money
    // and stay out. With 2 digits, 99.50 allocated against an amount of 100.00 is refused, and the
    // message shows both figures.
    const int digits = amountDigits(db);
    if (AMBAccounts::AgreeToDigits(sums_.adjusted, n_.amount, digits)) return true;
    return fail("The allocated amount " + Text::FormatDecimal(sums_.adjusted, digits) + " differs from the " +
                policy_.noun + " amount " + Text::FormatDecimal(n_.amount, digits) + ".");
}

// Completes the record with what cheques and cards have in common and creates it on the same
// connection, so it stands or falls with the caller's transaction.
bool MoneyDocument::recordCheque(Db::Connection& db, AMBBank::PDC& pdc) {
    pdc.AdoConnectionObject = &db;
    pdc.CompanyPrefix = CompanyPrefix.str();
    pdc.BranchPrefix = BranchPrefix.str();
    pdc.DocumentPrefix = "PDC";
    const LineKind party = KindOf(n_.to.str());
    // An unknown party leaves TransactionType unset, because the table of words below has no entry
    // for it.
    if (party != LineKind::Unknown) {
        // Indexed by the value of LineKind, so the words must stay in the order General, Customer,
        // Vendor; a kind inserted in that enum needs its word here at the same position.
        const char* kinds[] = {"General ", "Customer ", "Vendor "};
        pdc.TransactionType = kinds[static_cast<int>(party)] + std::string(policy_.noun);
    }
    pdc.ChequeAmount = n_.amount;
    pdc.ChequeFCAmount = n_.fcAmount;
    pdc.Cleared = "No";
    pdc.CustomerID = n_.toCode.str();
    pdc.CustomerName = n_.toName.str();
    // A cheque given again at a re-process is received on its day.
    pdc.PDCDate = postedOn_.isZero() ? n_.date : postedOn_;
    // Already the final number when processing gets here, as processHeld renames the document
    // first.
    pdc.SourceNo = n_.number.str();
    pdc.SourcePrefix = DocumentPrefix.str();
    pdc.Status = policy_.chequeStatus;
    pdc.CurrencyCode = CurrencyCode.str();
    pdc.ForeignCurrencyFlag = ForeignCurrencyFlag;
    pdc.LastUpdate = LastUpdate;
    return pdc.Create_PDC() || fail(pdc.ErrDesc());
}

// The home sums rounded once to the amount digits, and the allocated part the party line takes.
bool MoneyDocument::Get_Posting_Amounts(const std::string& pReceiptNo, Db::Connection& cn) {
    // Reads the allocation afresh under the number given, which need not be the one this object
    // holds.
    takePostingAmounts(AMBBank::ReadStoredAllocation(cn, policy_.side, pReceiptNo), cn);
    return true;
}

void MoneyDocument::takePostingAmounts(const AMBBank::StoredAllocation& stored, Db::Connection& cn) {
    // First the raw sums, then the allocated part worked out from them, and only then the
    // rounding.
    sums_ = AMBBank::SumsOf(stored);
    const int digits = amountDigits(cn);
    // Must stay above the loop: it works on the home sums as stored, and the loop overwrites them
    // with rounded ones.
    allocated_ = AMBBank::AllocatedAtHome(stored, sums_, digits);
    // Only the three home sums are rounded; their foreign counterparts stay as they were read.
    for (double* home : {&sums_.adjusted, &sums_.discount, &sums_.writeOff}) *home = AMBBank::SettledPart(*home, digits);
}

bool MoneyDocument::Get_Default_Accounts() {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        const Db::Recordset row = accountPreferences(db);
        if (row.empty()) return fail("Set the Default Account Preferences");
        // What an earlier verb read is not kept: a preference cleared since is missing now.
        for (std::string* account : {&cashAccount_, &cardAccount_, &advanceAccount_, &writeOffAccount_})
            account->clear();
        AMBSystem::CopyText(row, policy_.cashAccountColumn, cashAccount_);
        AMBSystem::CopyText(row, policy_.cardAccountColumn, cardAccount_);
        AMBSystem::CopyText(row, policy_.advanceAccountColumn, advanceAccount_);
        // A payment has no write-off, so its write-off account stays empty after the clearing
        // above.
        if (policy_.receiving()) AMBSystem::CopyText(row, "WriteOff_Account_No", writeOffAccount_);
        return true;
    });
}

Db::Recordset MoneyDocument::accountPreferences(Db::Connection& db) const {
    return AMBSystem::BranchPreferences(db, "Default_Account_Preferences", CompanyPrefix.str(), BranchPrefix.str());
}

// The discount account is read only when there is a discount to post.
bool MoneyDocument::loadDiscountAccount(Db::Connection& db) {
    const Db::Recordset row =
        AMBSystem::BranchPreferences(db, policy_.discountTable, CompanyPrefix.str(), BranchPrefix.str());
    if (row.empty()) return fail(policy_.missingDiscountPreferences);
    // Cleared first, so that an account read earlier cannot hide a preference that is now blank
    // from the check below.
    discountAccount_.clear();
    AMBSystem::CopyText(row, policy_.discountColumn, discountAccount_);
    if (Text::Trim(discountAccount_).empty()) return fail("Invalid Discount Account set the Account Preferences..");
    return true;
}

void MoneyDocument::loadAdvanceAccount(Db::Connection& db) {
    // Reports no error itself: with no preferences the account stays empty, and planAdvanceLine
    // then refuses the line.
    const Db::Recordset row = accountPreferences(db);
    advanceAccount_.clear();
    if (!row.empty()) AMBSystem::CopyText(row, policy_.advanceAccountColumn, advanceAccount_);
}

// A document that allocates settles with its processing: money posted at once on settledOn; a
// recorded cheque's or card's allocation only checked, as the cheque register settles it when it
// posts the party line (money not yet received may still be taken back by the bank).
bool MoneyDocument::settle(Db::Connection& db, bool recorded, const Text::DateTime& settledOn,
                           const AMBBank::StoredAllocation* stored, AMBSystem::DocumentProcess* process) {
    // A General document has nothing to settle, and an advance is settled later through
    // Adjust_Allocation.
    if (KindOf(n_.to.str()) == LineKind::General || AdvancePaymentFlag) return true;
    AMBBank::Settlement s = settlement(db);
    s.stored = stored;
    if (recorded) return AMBBank::CheckAllocation(db, s, errDesc_);
    // Its own row and the allocation's are written once, as the door gives them the final number.
    AMBBank::SettlementWrites writes;
    // With a process, ApplyAllocation hands its column values back through writes and leaves the
    // writing to the door; without one it is given no such place to put them.
    if (process != nullptr) s.writtenByCaller = &writes;
    if (!AMBBank::ApplyAllocation(db, s, settledOn, errDesc_)) return false;
    // Passed on only after ApplyAllocation has succeeded, so a refusal adds nothing to process.
    // The document's own columns join masterTakes, and the allocation's rows are listed under
    // their detail table.
    if (process != nullptr) {
        process->masterTakes.append(writes.owner);
        process->keptMarkedWith.push_back({AMBSystem::AllocationTablesOf(policy_.side).detail, std::move(writes.rows)});
    }
    return true;
}

bool MoneyDocument::onProcessed(Db::Connection& db, std::vector<AMBSystem::ProcessedKind::Condition> open,
                                const std::function<bool()>& body) {
    // The callers differ only in the conditions they give as open, each paired with the text shown
    // when it is not met.
    const AMBSystem::ProcessedKind kind{.master = policy_.table,
                                        .numberColumn = policy_.numberColumn,
                                        .open = std::move(open),
                                        .firstDay = policy_.dateColumn,
                                        .ledgerNumber = {},
                                        .missingText = std::string("Invalid ") + policy_.noun + " Number",
                                        .balanced = &AMBAccounts::SettleDocumentBalance};
    AMBSystem::ProcessedWork work{.number = n_.number, .day = DayDone.datePart(), .shown = Shown};
    return AMBSystem::WorkOnProcessedDocument(db, kind, work, errDesc_, [&] {
        // From here on lineOf and recordCheque use this day and not the document's date, so it has
        // to be set before the body plans any line.
        postedOn_ = DayDone.datePart();
        return body();
    });
}

AMBSystem::ProcessedKind::Condition MoneyDocument::processedCondition() const {
    // A null flag counts as 0, so a row that never had its flags written is neither processed nor
    // cancelled.
    return {"COALESCE(Processed_Flag, 0) <> 0 AND COALESCE(Cancel_Flag, 0) = 0",
            std::string("Not a processed ") + policy_.noun};
}

std::string MoneyDocument::advanceCondition() const {
    // The outer parentheses are needed because doAdjustAdvance puts this text behind an AND;
    // without them the prefix alone would satisfy the whole condition.
    return std::string("(COALESCE(Advance_Payment_Flag, 0) <> 0 OR Document_Prefix = '") + policy_.openingPrefix + "')";
}

// Reads the digits once and keeps them with the company they belong to. If loading a row changes
// CompanyPrefix, the names no longer match and the digits are read again.
int MoneyDocument::amountDigits(Db::Connection& db) {
    if (!digits_ || digits_->first != CompanyPrefix.str())
        digits_ = {CompanyPrefix.str(), AMBAccounts::CompanyAmountDigits(db, CompanyPrefix)};
    return digits_->second;
}

// ---- Lines --------------------------------------------------------------------------------------

std::optional<AMBBank::LineLedger> MoneyDocument::ledgerOf(Db::Connection& db, const std::string& account) const {
    const Db::Recordset row = db.query(
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM Bank_List b WHERE b.Account_No = c.Account_No) THEN 1 ELSE 0 END"
        " AS Bank FROM Chart_Of_Accounts c WHERE c.Account_No = ?",
        {account});
    // An account missing from the chart gives nullopt, which the callers turn into their own
    // refusal; it is not treated as a general account.
    if (row.empty()) return std::nullopt;
    // An account listed in Bank_List goes to the bank ledger, any other one in the chart to the
    // general ledger.
    return row["Bank"].toBool() ? AMBBank::LineLedger::Bank : AMBBank::LineLedger::General;
}

// head + direction + kind, then code and name for a customer or vendor. The short form (a
// payment's bank and party lines) leaves out the direction.
std::string MoneyDocument::description(const char* head, bool shortForm) const {
    const bool general = KindOf(n_.to.str()) == LineKind::General;
    std::string text = head;
    // The short form applies to parties only: a General document names its direction even when
    // shortForm is set. For a vendor the short text reads head, " : Vendor", then code and name.
    if (shortForm && !general)
        text += " : " + n_.to.str();
    else
        text += std::string(" : ") + policy_.noun + " To - " + n_.to.str();
    if (!general) text += " : " + partyCode() + " - & " + n_.toName.str();
    return text;
}

AMBAccounts::PostingLine MoneyDocument::lineOf(const std::string& account, double amount, double fcAmount, bool debit,
                                               const std::string& text) const {
    // Every line this class plans is built here, so that number, prefix, currency and comments
    // agree across one document. The amounts are taken as given, without rounding.
    AMBAccounts::PostingLine line;
    // Later work on a processed document is dated by its own day, processing by the document's
    // date.
    line.date = postedOn_.isZero() ? n_.date : postedOn_;
    line.accountNo = account;
    line.documentNo = n_.number;
    line.documentPrefix = DocumentPrefix;
    line.description = text;
    line.comments = n_.comments;
    line.currencyCode = CurrencyCode;
    line.currencySymbol = CurrencySymbol;
    line.foreignCurrency = ForeignCurrencyFlag;
    // A negative amount is a line of its size on the other side.
    if (amount < 0) {
        // A debit of -25 with -10 in foreign currency becomes a credit of 25 and 10. The home
        // amount alone decides the side, and the foreign amount changes sign along with it.
        debit = !debit;
        amount = -amount;
        fcAmount = -fcAmount;
    }
    (debit ? line.debit : line.credit) = amount;
    (debit ? line.fcDebit : line.fcCredit) = fcAmount;
    line.lastUpdate = LastUpdate;
    return line;
}

// Cash or card account, the allocated part for a settled party, the whole amount otherwise.
bool MoneyDocument::planMoneyLine(Db::Connection& db, AMBBank::LinePlan& plan) {
    const bool card = isCard();
    const std::string& account = card ? cardAccount_ : cashAccount_;
    const std::string missing = std::string("Set the Default Account Preferences for ") +
                                (card ? "Credit Card " : "Cash ") + policy_.noun;
    // A blank account and one that is not in the chart end in the same refusal, and a blank one is
    // not looked up at all.
    const std::optional<AMBBank::LineLedger> ledger =
        Text::Trim(account).empty() ? std::nullopt : ledgerOf(db, account);
    if (!ledger) return fail(missing);
    // planAtOnce uses the same test to decide on discount and exchange lines; the two must agree,
    // or the money line would not match the rest of the plan.
    const bool settled = KindOf(n_.to.str()) == policy_.settledParty && !AdvancePaymentFlag;
    const bool bank = *ledger == AMBBank::LineLedger::Bank;
    // A receipt debits the cash or card account and a payment credits it. Only a payment's line on
    // a bank account takes the short description.
    plan.push_back({*ledger,
                    lineOf(account, settled ? sums_.adjusted : n_.amount, settled ? sums_.adjustedFC : n_.fcAmount,
                           policy_.receiving(), description(policy_.noun, bank && !policy_.receiving())),
                    {}});
    return true;
}

// The allocation's discount (and a receipt's write-off) on their accounts; with partyLines, also
// their counter-lines on the party's control account (the adjustment of an advance).
bool MoneyDocument::planDiscounts(Db::Connection& db, AMBBank::LinePlan& plan, bool partyLines) {
    const bool receipt = policy_.receiving();
    const std::string noun = policy_.noun;
    // Without a discount its preferences are not read, so a branch that grants none need not have
    // them set up.
    if (sums_.discount != 0) {
        if (!loadDiscountAccount(db)) return false;
        const std::string text = description((noun + " Discount").c_str());
        // The discount stands on the same side as the money: debit for a receipt, credit for a
        // payment.
        AMBAccounts::PostingLine line = lineOf(discountAccount_, sums_.discount, sums_.discountFC, receipt, text);
        // The discount of a payment by cheque is dated with the cheque, unless the line belongs to
        // later work that has its own day.
        if (!receipt && isCheque() && postedOn_.isZero()) line.date = ChequeDate;
        plan.push_back({AMBBank::LineLedger::General, line, {}});
        // Wanted only when an advance is adjusted. In ordinary processing the party line already
        // includes discount and write-off, and a counter-line would count them twice.
        if (partyLines &&
            !planControlLine(db, plan, policy_.settledParty, !receipt, sums_.discount, sums_.discountFC, text))
            return false;
    }
    // Only a receipt can post a write-off, always as a debit, with the counter-line crediting the
    // customer.
    if (receipt && sums_.writeOff != 0) {
        if (Text::Trim(writeOffAccount_).empty())
            return fail("Invalid Write Off Account Set the Account Preferences..");
        plan.push_back({AMBBank::LineLedger::General,
                        lineOf(writeOffAccount_, sums_.writeOff, sums_.writeOffFC, true, description("Receipt Write Off")),
                        {}});
        if (partyLines && !planControlLine(db, plan, LineKind::Customer, false, sums_.writeOff, sums_.writeOffFC,
                                           description("Receipt Write Off ")))
            return false;
    }
    return true;
}

// A customer's or vendor's line on the branch's control account, by the register's rule.
bool MoneyDocument::planControlLine(Db::Connection& db, AMBBank::LinePlan& plan, LineKind party, bool debit,
                                    double amount, double fcAmount, const std::string& text) {
    // The kind of party selects both the control account and the ledger, so the two cannot
    // disagree.
    const bool receivable = party == LineKind::Customer;
    std::string account;
    if (!AMBBank::BranchControlAccount(db, CompanyPrefix, BranchPrefix, receivable, account, errDesc_)) return false;
    AMBAccounts::PostingLine line = lineOf(account, amount, fcAmount, debit, text);
    partyChequeFields(line);
    // The party's code goes with the line, because the control account by itself does not say
    // whose balance it is.
    plan.push_back({receivable ? AMBBank::LineLedger::Receivable : AMBBank::LineLedger::Payable, line, n_.toCode});
    return true;
}

// The ledger follows the document's settled party and not the party typed on it: receivable where
// that is a customer, payable otherwise. The account must have been loaded before, by
// Get_Default_Accounts or loadAdvanceAccount.
bool MoneyDocument::planAdvanceLine(AMBBank::LinePlan& plan, bool debit, const std::string& text) {
    if (Text::Trim(advanceAccount_).empty()) return fail("Set the Preferences for Advance Payment Account..");
    AMBAccounts::PostingLine line = lineOf(advanceAccount_, n_.amount, n_.fcAmount, debit, text);
    partyChequeFields(line);
    const bool receivable = policy_.settledParty == LineKind::Customer;
    plan.push_back({receivable ? AMBBank::LineLedger::Receivable : AMBBank::LineLedger::Payable, line, n_.toCode});
    return true;
}

// The other side of the money line: the party's account, its advance account, or a ledger account.
bool MoneyDocument::planPartyLine(Db::Connection& db, AMBBank::LinePlan& plan) {
    const bool receipt = policy_.receiving();
    const LineKind party = KindOf(n_.to.str());
    // Opposite to the money line, so a receipt credits the party and a payment debits it.
    const bool debit = !receipt;
    if (party == LineKind::General) {
        // For a General document the party's code is itself a ledger account, so it must exist in
        // the chart.
        const std::optional<AMBBank::LineLedger> ledger = ledgerOf(db, n_.toCode);
        if (!ledger) return fail("Invalid Account");
        plan.push_back({*ledger, lineOf(n_.toCode, n_.amount, n_.fcAmount, debit, description(policy_.noun)), {}});
        return true;
    }
    if (party == policy_.settledParty && AdvancePaymentFlag) {
        const std::string text = receipt ? "Receipt : Advance Payment - " + n_.to.str() + " : " + partyCode() + " - & " +
                                               n_.toName.str()
                                         : "Advance Payment Vendor  -  " + n_.toName.str();
        return planAdvanceLine(plan, debit, text);
    }
    // The whole amount holds for a party this side does not settle, such as one of the other kind,
    // which has no allocation behind it.
    double amount = n_.amount;
    double fcAmount = n_.fcAmount;
    if (party == policy_.settledParty) {
        // The party is relieved of more than the money moved. With 90 allocated and a discount of
        // 10, a receipt debits cash 90 and discount 10, and the customer is credited 100.
        amount = allocated_.party + sums_.discount + sums_.writeOff + ExchangeVariance;
        fcAmount = sums_.adjustedFC + sums_.discountFC + sums_.writeOffFC + FCExchangeVariance;
    }
    return planControlLine(db, plan, party, debit, amount, fcAmount, description(policy_.noun, !receipt));
}

// The cent between the party's parts and the money, on the exchange-variance account.
bool MoneyDocument::planExchangeLine(Db::Connection& db, AMBBank::LinePlan& plan) {
    // No difference, no line, and then the branch needs no exchange-variance account either.
    if (allocated_.exchange == 0) return true;
    std::string account;
    if (!AMBBank::ExchangeVarianceAccount(db, CompanyPrefix, BranchPrefix, account, errDesc_)) return false;
    // The size goes in without its sign, since exchangeDebits already picks the side. The foreign
    // amount is 0 because the difference exists in home currency only.
    plan.push_back({AMBBank::LineLedger::General,
                    lineOf(account, std::fabs(allocated_.exchange), 0, allocated_.exchangeDebits(policy_.side),
                           description("Exchange Difference")),
                    {}});
    return true;
}

bool MoneyDocument::postPlan(Db::Connection& db, const AMBBank::LinePlan& plan, AMBAccounts::DocumentPosting* ahead) {
    // The plan is const and may be posted by the caller again, so the dates are changed on a copy.
    AMBBank::LinePlan dated = plan;
    // On a payment by cheque the receivable and payable lines take the cheque's date. General and
    // bank lines keep the date they were planned with, and work done on a later day keeps that
    // day.
    for (AMBBank::PlannedLine& line : dated)
        if (!policy_.receiving() && (line.ledger == AMBBank::LineLedger::Receivable ||
                                     line.ledger == AMBBank::LineLedger::Payable) && isCheque() &&
            postedOn_.isZero())
            line.posting.date = ChequeDate;
    return AMBBank::PostPlan(dated, &db, errDesc_, ahead);
}

// Builds all lines of money posted at once, in the order money, discount and write-off, exchange,
// party. Nothing is posted here, so a missing account is refused before the first ledger line. The
// discounts are planned without party lines because planPartyLine adds them to its amount.
bool MoneyDocument::planAtOnce(Db::Connection& db, AMBBank::LinePlan& plan) {
    const bool settled = KindOf(n_.to.str()) == policy_.settledParty && !AdvancePaymentFlag;
    if (!planMoneyLine(db, plan)) return false;
    if (settled && !(planDiscounts(db, plan, false) && planExchangeLine(db, plan))) return false;
    return planPartyLine(db, plan);
}

// Plans and posts in one go, without the read-ahead that processing does before it draws the final
// number.
bool MoneyDocument::postAtOnce(Db::Connection& db) {
    AMBBank::LinePlan plan;
    return planAtOnce(db, plan) && postPlan(db, plan);
}

// The discount or write-off lines of the allocation alone.
bool MoneyDocument::postSumsOnly(const AMBBank::AllocationSums& only) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        // planDiscounts reads its figures from sums_, so the member is swapped for the wanted part
        // and put back before the result is looked at; a refused plan therefore leaves the full
        // sums in place.
        const AMBBank::AllocationSums all = sums_;
        sums_ = only;
        AMBBank::LinePlan plan;
        const bool planned = planDiscounts(db, plan, false);
        sums_ = all;
        return planned && postPlan(db, plan);
    });
}

// Hands over sums that carry only the discount, so no write-off line is planned. The sums must
// have been read before, for instance by Get_Posting_Amounts.
bool MoneyDocument::Discount_Account_Posting() {
    AMBBank::AllocationSums discount;
    discount.discount = sums_.discount;
    discount.discountFC = sums_.discountFC;
    return postSumsOnly(discount);
}

// The counterpart for the write-off. planDiscounts posts one only for a receipt, so on a payment
// this plans nothing.
bool MoneyDocument::writeOffPosting() {
    AMBBank::AllocationSums writeOff;
    writeOff.writeOff = sums_.writeOff;
    writeOff.writeOffFC = sums_.writeOffFC;
    return postSumsOnly(writeOff);
}

bool MoneyDocument::Advance_Payment_Posting(const std::string& strType, const std::string& strDesc) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        AMBBank::LinePlan plan;
        // The word is compared exactly, and an unexpected one falls differently on each side: a
        // receipt debits unless it reads "Credit", a payment credits unless it reads "Debit".
        const bool debit = policy_.receiving() ? strType != "Credit" : strType == "Debit";
        // Read here so that this posting does not depend on Get_Default_Accounts having been
        // called.
        loadAdvanceAccount(db);
        return planAdvanceLine(plan, debit, strDesc) && postPlan(db, plan);
    });
}

bool MoneyDocument::Account_Posting(const std::string& pDesc, const std::string& pAcNo, double pInvAmt,
                                    double pInvFCAmt, const std::string& pType) {
    return AMBSystem::RunVerb(errDesc_, [&] {
        Db::Connection& db = AMBSystem::CallerConnection(AdoConnectionObject);
        // A General document puts its own noun at the head of the text, and pDesc is then ignored.
        const std::string head = KindOf(n_.to.str()) == LineKind::General ? policy_.noun : pDesc;
        // The line goes to the general ledger without asking ledgerOf, so the caller answers for
        // the account. Anything but the exact word "Credit" is a debit.
        AMBBank::LinePlan plan{{AMBBank::LineLedger::General,
                                lineOf(pAcNo, pInvAmt, pInvFCAmt, pType != "Credit", description(head.c_str())),
                                {}}};
        return postPlan(db, plan);
    });
}

// ---- Advances -----------------------------------------------------------------------------------

bool MoneyDocument::AdvPmt_Adjustment_Posting() { return runVerb([this](Db::Connection& db) { return doAdjustAdvance(db); }); }

// The document must be a processed advance, or one under the opening prefix, and not adjusted yet.
// The second condition is what stops a repeated call from moving the advance twice.
bool MoneyDocument::doAdjustAdvance(Db::Connection& db) {
    const std::string noun = policy_.noun;
    return onProcessed(db,
                       {{"COALESCE(Processed_Flag, 0) <> 0 AND " + advanceCondition(), "Not a processed Advance " + noun},
                        {"COALESCE(Advance_Adjusted_Flag, 0) = 0", "Advance Already Adjusted"}},
                       [&] { return postAdvanceAdjustment(db); });
}

// The advance moved from the advance account to the party's, on the day the door was given.
bool MoneyDocument::postAdvanceAdjustment(Db::Connection& db) {
    // The row is loaded first because accounts, sums and texts below all depend on its prefixes,
    // number and party.
    if (!load() || !Get_Default_Accounts()) return false;
    // The result is not tested, as this method returns true whenever it returns.
    Get_Posting_Amounts(n_.number, db);
    const std::string noun = policy_.noun;
    const bool receipt = policy_.receiving();
    const std::string advanceText =
        receipt ? "Adv. Payment Entry after Completely Adjusted - " + n_.to.str() + " : " + partyCode() + " - & " +
                      n_.toName.str()
                : "Adv. Payment Fully Adjusted Vendor  -  " + n_.toName.str();
    AMBBank::LinePlan plan;
    // All lines are planned before postPlan writes the first, so a missing account refuses the
    // whole adjustment. For a receipt of 100 with a discount of 5, the advance account is debited
    // 100 and the customer credited 100, then discount debited 5 and the customer credited 5.
    if (!planAdvanceLine(plan, receipt, advanceText) ||
        !planControlLine(db, plan, policy_.settledParty, !receipt, n_.amount, n_.fcAmount,
                         description(noun.c_str(), !receipt)) ||
        !planDiscounts(db, plan, true) || !postPlan(db, plan))
        return false;
    // Comes last, once the lines are posted; this flag is what the condition "Advance Already
    // Adjusted" tests.
    db.execute("UPDATE " + std::string(policy_.table) + " SET Advance_Adjusted_Flag = 1, Last_Update = ? WHERE " +
                   policy_.numberColumn + " = ?",
               {LastUpdate, n_.number.str()});
    return true;
}

// ---- Settlement ---------------------------------------------------------------------------------

AMBBank::Settlement MoneyDocument::settlement(Db::Connection& db) {
    // Carries the number the object holds at this moment, so during processing, where it is built
    // before the final number is taken over, it still names the saved one.
    return {policy_.side, n_.number, amountDigits(db), LastUpdate};
}

// Settles the allocation of money already received and only checks that of a cheque or card. The
// type is read from the stored row, so the object needs no more than its number and need not be
// loaded.
bool MoneyDocument::ApplyAllocation(const Text::DateTime& settledOn) {
    return runVerb([&](Db::Connection& db) {
        // Money not yet received may be taken back by the bank: the cheque register settles a
        // cheque's or card's documents when it posts the party line; until then its allocation
        // holds them, checked now as the settlement will check it.
        const std::string kind = Text::UCase(Text::Trim(textOf(db.scalar(
            "SELECT " + std::string(policy_.typeColumn) + " FROM " + policy_.table + " WHERE " + policy_.numberColumn +
                " = ?",
            {n_.number.str()}))));
        // Compared after trimming and upper-casing; a null type counts as neither and goes on to
        // be settled.
        if (kind == "CHEQUE" || kind == "CREDIT CARD") return AMBBank::CheckAllocation(db, settlement(db), errDesc_);
        return AMBBank::ApplyAllocation(db, settlement(db), settledOn, errDesc_);
    });
}

bool MoneyDocument::ReverseAllocation() {
    return runVerb([&](Db::Connection& db) { return AMBBank::ReverseAllocation(db, settlement(db), errDesc_); });
}

bool MoneyDocument::Adjust_Allocation(const std::function<void(Db::Connection&)>& store) {
    return runVerb([&](Db::Connection& db) { return doAdjustAllocation(db, store); });
}

bool MoneyDocument::doAdjustAllocation(Db::Connection& db, const std::function<void(Db::Connection&)>& store) {
    // Reset ahead of the conditions, so that after a refusal the caller does not see the result of
    // an earlier call.
    FullyAdjusted = false;
    const std::string noun = policy_.noun;
    // Trimmed and upper-cased in the query, to match what upperType() and KnownType do in code.
    const std::string type = std::string("UPPER(TRIM(") + policy_.typeColumn + "))";
    // Only an advance is allocated after processing: a settled document's allocation was posted
    // with it, discount and write-off included. Money not yet received may be taken back by the
    // bank: nothing is settled on it before then.
    return onProcessed(
        db,
        {processedCondition(),
         {advanceCondition(), "Not a processed Advance " + noun},
         {"COALESCE(Advance_Adjusted_Flag, 0) = 0", "Advance Already Adjusted"},
         {type + " NOT IN ('CHEQUE', 'CREDIT CARD') OR UPPER(TRIM(COALESCE(" + policy_.statusColumn +
              ", ''))) = 'CLEARED'",
          "The cheque of this advance has not cleared yet."}},
        [&] {
            // Has to come before holdParty, which takes the kind and code of the party from the
            // loaded row.
            if (!load()) return false;
            holdParty(db);
            // Used when the caller passes no store function: the object's own grids are then
            // written as the new allocation.
            const auto typed = [this](Db::Connection& on) { storeAllocation(on); };
            if (!AMBBank::ReplaceAllocation(db, settlement(db), store ? store : typed, postedOn_, errDesc_))
                return false;
            // Read back after the replacement, so the sums include the rows just stored.
            const AMBBank::AllocationSums sums = AMBBank::ReadAllocationSums(db, policy_.side, n_.number);
            // Compared in the document's currency: with 200 of 250 allocated the advance stays
            // open, at 250 it is fully adjusted.
            FullyAdjusted = AMBAccounts::AgreeToDigits(sums.adjustedFC, n_.fcAmount,
                                                       amountDigits(db));
            // A partly allocated advance ends here successfully with nothing posted, and a later
            // call can allocate more. Only the full amount moves off the advance account, which
            // also closes it to further allocation.
            return !FullyAdjusted || postAdvanceAdjustment(db);
        });
}

}  // namespace AMBAccountsExt
