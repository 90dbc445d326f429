/*
 * Runs the steps that receipt and payment entry share, leaving the form-specific ones to pure
 * virtual methods of the derived form. An edit in an allocation grid flows through its Changed
 * callback into the totals and then the number formats. A party typed, emptied, looked up or
 * switched by kind is first put to allocationMayGo, and the derived form's follow-up then refills
 * the grids. blnRetrieving tells the box handlers that the code, not the user, is writing. The
 * setup has an order: addMoneyBoxes before connectParty, and setDocumentLists and setVerbDayBox
 * before the user can change a party or press Adjust.
 */
#include "Main/Accounts/MoneyEntryForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include "Components/AMBAccountsExt/AllocationGrid.h"
#include "Components/AMBAccountsExt/MoneyDocument.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

// rules.kind is dereferenced here already, so it must not be null, and since the pointer is kept
// in rules_ its target must outlive the form.
MoneyEntryForm::MoneyEntryForm(Toolkit::DocumentDescription description, MoneyRules rules, QWidget* parent)
    : DocumentEntryForm(std::move(description), parent), rules_(rules), shownProcessed_(rules.kind->shownTables()) {}

// The derived form is already destroyed at this point, so a focus-out reaching eventFilter from
// here on would end in a pure virtual ConvertCurrency. The null test covers a form destroyed
// before its boxes were connected.
MoneyEntryForm::~MoneyEntryForm() {
    for (QLineEdit* box : {identityBox_, fcAmountBox_, txtAmount_})
        if (box) box->removeEventFilter(this);
}

void MoneyEntryForm::addMoneyBoxes(QGroupBox& bank, QGroupBox& card, Toolkit::FieldFrame& cardFrame,
                                   const char* cardCaption, QGroupBox& amountFrame, Toolkit::TextField& fcAmount) {
    const MoneyBoxes boxes = AddMoneyBoxes(*this, bank, card, cardFrame, cardCaption, fcAmount.box());
    cboCreditCard_ = boxes.creditCard;
    cboCCCode_ = boxes.cardCodes;
    txtAmount_ = boxes.amount;
    cboCurrency_ = boxes.currency;
    cboCurrencyCode_ = boxes.currencyCode;
    fcAmount_ = &fcAmount;
    fcAmountBox_ = &fcAmount.box();
    // Emptied or nought, typed or cleared by a new document, the amount follows the allocation again.
    connect(fcAmountBox_, &QLineEdit::textEdited, this,
            [this](const QString& text) { amountTyped_ = Text::Val(text.toStdString()) != 0; });
    // textEdited fires for the user's typing alone, textChanged for setText as well. So typing 250
    // sets the flag, a computed 300.00 written by the code leaves it as it is, and a written 0.00
    // clears it.
    connect(fcAmountBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (Text::Val(text.toStdString()) == 0) amountTyped_ = false;
    });
    amountFrame.setObjectName("fraAmount");
    addContentRow({boxes.bankAndCard, &amountFrame});
}

void MoneyEntryForm::addAllocation(std::initializer_list<AllocationTotal> totals,
                                   std::initializer_list<AllocationGrids*> grids) {
    addContent(AddAllocationTotals(*this, totals));
    for (const AllocationTotal& total : totals) totals_.push_back(*total.label);
    for (AllocationGrids* g : grids) {
        // Retrieving and Digits are read through the form at each call, so the grids follow later
        // changes of blnRetrieving and lngDigits.
        g->Retrieving = [this] { return blnRetrieving; };
        g->Digits = [this] { return lngDigits; };
        // Formatting comes last because it reparses the text the two calculations have just
        // written into the boxes and labels.
        g->Changed = [this] {
            CalculateTotalBalance();
            CalculateTotalAmount();
            FormatColumns();
        };
        addContent(*g);
        grids_.push_back(g);
    }
}

// The displayed text is the value: each box and label is parsed and written back with its digits,
// so decimals beyond them are lost to later calculations. The home amount keeps the company's
// pricing digits, while the entered amount, the totals and the grids use lngDigits.
void MoneyEntryForm::FormatColumns() {
    for (AllocationGrids* g : grids_) g->FormatColumns(lngDigits);
    const int pricing = Toolkit::Program().Globals.PricingDigits;
    txtAmount_->setText(QString::fromStdString(Text::FormatDecimal(Text::Val(txtAmount_->text().toStdString()), pricing)));
    fcAmount_->setText(Text::FormatDecimal(Text::Val(fcAmount_->text()), lngDigits));
    for (QLabel* label : totals_)
        label->setText(QString::fromStdString(Text::FormatDecimal(Text::Val(label->text().toStdString()), lngDigits)));
}

void MoneyEntryForm::FormatRows() {
    for (AllocationGrids* g : grids_) g->FormatRows();
}

void MoneyEntryForm::chooseCurrency(const std::string& code) {
    // The match ignores case, so "usd" finds "USD". Without a match neither the lists nor
    // lngDigits change.
    for (int i = 0; i < cboCurrencyCode_->count(); ++i)
        if (Text::UCase(cboCurrencyCode_->itemText(i).toStdString()) == Text::UCase(code)) {
            // Both lists take the same index, so they must be filled in the same order.
            cboCurrencyCode_->setCurrentIndex(i);
            cboCurrency_->setCurrentIndex(i);
            lngDigits = Toolkit::Program().Globals.PricingDigits;
            return;
        }
}

// ---- the party ----

void MoneyEntryForm::connectParty(EntryBoxes boxes) {
    // boxes is a copy, but its members are references, so these addresses point at the form's own
    // fields and stay valid after the call.
    partyKind_ = &boxes.kind;
    partyIdentity_ = &boxes.identity;
    partyLookup_ = &boxes.lookup;
    partyName_ = &boxes.name;
    identityBox_ = &boxes.identity.box();
    documentNo_ = &boxes.documentNo;
    date_ = &boxes.date;
    checksShownDocument(rules_.kind->shownTables(), boxes.documentNo);
    boxes.kind.changed = [this] { partyKindPicked(); };
    connect(identityBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The guard lets DisplayCode and showIdentity empty the box without starting the party
        // afresh.
        if (text.trimmed().isEmpty() && !blnRetrieving) codeEmptied();
    });
    connect(identityBox_, &QLineEdit::returnPressed, this, &MoneyEntryForm::codeLeft);
    connect(&boxes.lookup, &QToolButton::clicked, this, [this] { lookUpParty(false); });
    // The two amount boxes come from addMoneyBoxes; were it not called first, these pointers would
    // still be null here.
    for (QLineEdit* box : {identityBox_, fcAmountBox_, txtAmount_}) box->installEventFilter(this);
}

void MoneyEntryForm::connectButtons(std::function<void()> newRecord, std::function<bool()> save,
                                    QComboBox& branch) {
    onButton(Toolkit::FormAction::New, [this, newRecord = std::move(newRecord)] {
        newRecord();
        // Comes after newRecord so that the form counts as unchanged whatever that step wrote into
        // the boxes.
        setChanged(false);
    });
    onButton(Toolkit::FormAction::Save, [this, save = std::move(save), &branch] {
        Toolkit::SetStatusText(2, rules_.savingText);
        if (save()) {
            branch.setEnabled(false);
            showState(Toolkit::EntryState::Saved);
            showStatusWord("Saved");
            setChanged(false);
        } else {
            // What was typed is not stored: closing still asks about it.
            clearStatusAfterRefusal();
        }
    });
    // Ticks an Adjust did not store are still the user's typing.
    onButton(Toolkit::FormAction::Adjust, [this] {
        // The flag also carries the result to storeOnYes, which reads it after triggering this
        // action.
        if (AdjustmentProcess()) setChanged(false);
    });
}

// The event is observed, not consumed: the base class still gets it. Enter followed by leaving the
// code box calls codeLeft twice, and the second call normally stops because the code then equals
// the one shown.
bool MoneyEntryForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == fcAmountBox_) ConvertCurrency(true);
        if (watched == txtAmount_) ConvertCurrency(false);
        if (watched == identityBox_) codeLeft();
    }
    return DocumentEntryForm::eventFilter(watched, event);
}

bool MoneyEntryForm::customer() const { return partyKind_->box().currentText() == "Customer"; }
bool MoneyEntryForm::vendor() const { return partyKind_->box().currentText() == "Vendor"; }
bool MoneyEntryForm::general() const { return partyKind_->box().currentText() == "General"; }
// Any kind other than Customer gets the vendor grids, General included, so callers that must tell
// Vendor from General test vendor() themselves.
AllocationGrids& MoneyEntryForm::partyGrids() const { return customer() ? *customerGrids_ : *vendorGrids_; }

// Fills code, name and, except for General, the code box from the party found. A code not found
// empties all three, while an exception is reported and leaves the boxes alone; both return false.
bool MoneyEntryForm::DisplayCode(const std::string& code) {
    const std::string kind = partyKind_->box().currentText().toStdString();
    try {
        std::string refusal;
        const std::optional<AllocationParty> party = FindAllocationParty(kind, code, refusal);
        if (!party) {
            if (rules_.unknownCustomerReported && kind == "Customer")
                Toolkit::ReportError(description().module, "Display Code", refusal);
            else
                Prompt::message(refusal, Toolkit::Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
            txtCode_->clear();
            partyName_->clear();
            // The flag is a plain bool, not a counter: after this it is false even if the caller
            // had set it.
            blnRetrieving = true;
            partyIdentity_->clear();
            blnRetrieving = false;
            return false;
        }
        txtCode_->setText(QString::fromStdString(party->code));
        partyName_->setText(party->name);
        if (kind != "General") partyIdentity_->setText(party->shown);
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(description().module, "Display Code", Toolkit::FailureText(error));
        return false;
    }
}

// The visible code is the full code without its first two characters: "XY1001" gives "1001". A
// full code of two characters or fewer gives an empty string.
std::string MoneyEntryForm::shownIdentity() const {
    const std::string shown = txtCode_->text().toStdString();
    return shown.size() > 2 ? shown.substr(2) : std::string();
}

void MoneyEntryForm::showIdentity(const std::string& text) {
    blnRetrieving = true;
    partyIdentity_->setText(text);
    blnRetrieving = false;
}

void MoneyEntryForm::codeLeft() {
    if (blnRetrieving || !editable()) return;
    const std::string code = partyIdentity_->trimmedText();
    // Leaving the box without a change must not refill the grids and lose their ticks. For
    // General, a filled code and name are enough to count as unchanged.
    if (code.empty() || code == shownIdentity() ||
        (general() && !txtCode_->text().isEmpty() && !partyName_->text().empty()))
        return;  // the party on the form already
    // Taken before DisplayCode overwrites txtCode_, from which it is derived.
    const std::string shown = shownIdentity();
    // With 1001 on the form and 1002 typed, the box goes back to 1001 while the question is open,
    // so a save stores the ticks under 1001. Consent brings 1002 back; a refusal leaves 1001
    // standing.
    if (!allocationMayGo([&] { showIdentity(shown); }, [&] { showIdentity(code); })) return;
    blnRetrieving = true;
    const bool known = DisplayCode(code);
    blnRetrieving = false;
    if (!known) {
        // The question has been answered above, so true keeps the lookup from asking it again.
        lookUpParty(true);
        return;
    }
    partyLookup_->showClosed();
    partyFollowUp();
}

void MoneyEntryForm::codeEmptied() {
    const std::string shown = shownIdentity();
    // The old code returns to the box for the question and the box is emptied again on consent.
    // showIdentity sets blnRetrieving, so that second emptying does not call this method anew.
    if (!allocationMayGo([&] { showIdentity(shown); }, [&] { showIdentity({}); })) return;
    partyKindChosen();
}

void MoneyEntryForm::lookUpParty(bool asked) {
    std::optional<AllocationParty> party;
    try {
        party = ChooseAllocationParty(partyKind_->box().currentText().toStdString(), this);
    } catch (const std::exception&) {
        // A lookup that fails leaves the party as it was.
    }
    Toolkit::Program().Globals.LookupSelected(false);
    partyLookup_->showClosed();
    // The party on the form stays when the lookup picks it again or picks nothing.
    const QString shown = txtCode_->text();
    // Picking nothing returns early when a party is on the form. With no party there, as after
    // DisplayCode has cleared an unknown code, it falls through to partyFollowUp, so the grids are
    // refreshed for the empty party.
    if (party ? QString::fromStdString(party->code) == shown : !shown.isEmpty()) return;
    // Both callbacks are empty because the boxes still show the old party; the picked one is
    // written below, after consent.
    if (party && !asked && !allocationMayGo([] {}, [] {})) return;
    if (party) {
        txtCode_->setText(QString::fromStdString(party->code));
        showIdentity(party->shown);
        partyName_->setText(party->name);
        partyPicked();
    }
    partyFollowUp();
}

void MoneyEntryForm::partyKindPicked() {
    // The list already shows the new kind here, so its index is kept to be restored after the
    // question. With customer documents ticked and Vendor picked, the list shows Customer while
    // the question is open, and stays there on a refusal.
    const int picked = partyKind_->index();
    // With nothing ticked this yields "Vendor", but then allocationMayGo returns before using it.
    const QString allocating = AMBAccountsExt::AnyTicked(customerGrids_->kinds()) ? "Customer" : "Vendor";
    if (!allocationMayGo([&] { partyKind_->setIndex(partyKind_->box().findText(allocating)); },
                         [&] { partyKind_->setIndex(picked); }))
        return;
    partyKindRepicked();
}

// The question is asked over the party the allocation belongs to, so Yes saves that one.
bool MoneyEntryForm::allocationMayGo(const std::function<void()>& showParty, const std::function<void()>& showPicked) {
    // Both sets of grids are tested, because the kind list may already name a different party kind
    // from the one that holds the ticks.
    if (!AMBAccountsExt::AnyTicked(customerGrids_->kinds()) && !AMBAccountsExt::AnyTicked(vendorGrids_->kinds()))
        return true;
    showParty();
    if (!confirmNewRecord()) return false;
    showPicked();
    return true;
}

// ---- the party's documents ----

void MoneyEntryForm::setDocumentLists(AllocationGrids& customerGrids, PageLists customers,
                                      AllocationGrids& vendorGrids, PageLists vendors) {
    // The position of a function in its list is the page number it serves, as
    // DisplayUnAdjustedDocuments indexes the lists by page.
    customerGrids_ = &customerGrids;
    customerLists_ = std::move(customers);
    vendorGrids_ = &vendorGrids;
    vendorLists_ = std::move(vendors);
}

void MoneyEntryForm::listPartyDocuments() {
    // A General party has no open documents to list, so nothing happens for it.
    const PageLists* lists = customer() ? &customerLists_ : vendor() ? &vendorLists_ : nullptr;
    if (!lists) return;
    for (const auto& list : *lists) list(1);
}

std::string MoneyEntryForm::documentNo() const { return documentNo_->text().toStdString(); }

void MoneyEntryForm::SavedAdjustmentsDisplay() {
    // Listing comes first, since the saved allocation is marked on the rows it produces.
    listPartyDocuments();
    storedAllocation().MarkSaved(documentNo());
}

void MoneyEntryForm::DisplayAdjustments() {
    try {
        // Remembered before the allocation is read: a change by another user between the two steps
        // then counts as made since. The other way round it would pass as already seen.
        rememberProcessed(Text::Trim(documentNo()));
        if (!storedAllocation().ShowProcessed(Text::Trim(documentNo()))) allowAdjust(true);
    } catch (const std::exception& error) {
        Toolkit::ReportError(description().module, "Display Adjustment", Toolkit::FailureText(error));
    }
}

void MoneyEntryForm::DisplayUnAdjustedDocuments() {
    const bool customers = customer();
    if (!customers && !vendor()) return;
    const PageLists& lists = customers ? customerLists_ : vendorLists_;
    AppendOpenDocuments(customers ? *customerGrids_ : *vendorGrids_, [&lists](int page, int row) {
        // A page number outside the lists is ignored rather than used as an index.
        if (page >= 0 && page < static_cast<int>(lists.size())) lists[static_cast<size_t>(page)](row);
    });
}

// ---- storing ----

void MoneyEntryForm::setDocumentHeader(AMBAccountsExt::MoneyDocument& document) const {
    const auto& g = Toolkit::Program().Globals;
    document.CompanyPrefix = g.CompanyPrefix;
    document.BranchPrefix = g.BranchPrefix;
    document.ConnectionString = g.ConnectionString;
    document.LastUpdate = lastUpdate();
}

AMBAccountsExt::TypedAllocation MoneyEntryForm::typedAllocation() const {
    const auto& g = Toolkit::Program().Globals;
    return {.grids = partyGrids().kinds(), .homeCurrency = g.HomeCurrencyCode, .pricingDigits = g.PricingDigits};
}

void MoneyEntryForm::rememberProcessed(const std::string& number) {
    try {
        // Opens its own connection for this one read; it is released at the end of the block.
        auto db = Db::Connection::open(Toolkit::Program().Globals.ConnectionString);
        shownProcessed_.remember(*db, number);
    } catch (const Db::DatabaseError&) {
        shownProcessed_.forget();  // nothing read: the adjustment goes unchecked
    }
}

void MoneyEntryForm::offerAdjust() {
    rememberProcessed(Text::Trim(documentNo()));
    allowAdjust(true);
}

bool MoneyEntryForm::AdjustmentProcess() {
    if (!CheckInvoiceSelection()) {
        // Tells apart the two reasons for an empty selection: documents are listed but none is
        // ticked, or there is nothing to tick yet. The second gets the longer hint.
        const bool listed = partyGrids().isEnabled() &&
                            std::ranges::any_of(partyGrids().kinds(), [](const AMBAccountsExt::AllocationGridKind& kind) {
                                return AMBAccountsExt::DocumentRowCount(*kind.grid) > 0;
                            });
        const std::string noun = Text::LCase(rules_.documentType);
        Toolkit::ShowInformation(
            listed ? std::string("Select the Documents to be adjusted....")
                   : "Select the Documents to be adjusted....\n\nNo documents are listed here yet: choose this " + noun +
                         " again with the lookup beside its number, tick the documents it settles and press Adjust.");
        return false;
    }
    if (!CheckAdjustmentAmount()) return false;
    const std::string prefix = documentPrefix();
    const std::string number = Text::Trim(documentNo());
    // Declared outside the save because the refusal handler and the FullyAdjusted test below use
    // it after the lambda that creates it.
    std::unique_ptr<AMBAccountsExt::MoneyDocument> document;
    const bool adjusted = runSave("Adjustment Process", [&](Toolkit::SaveContext& save) {
        document = adjustedDocument(number);
        // The document works on the connection of the running save, so its writes belong to that
        // save.
        document->AdoConnectionObject = &save.db;
        document->Shown = &shownProcessed_;
        document->DayDone = verbDayBox_->value();
        document->Allocation = typedAllocation();
        if (document->Adjust_Allocation()) return true;
        save.afterRefusal([this, &document](Db::Connection&) {
            // Another window's adjustment is told, not recorded as an error.
            if (rules_.adjustRefusalReported && document->ErrDesc() != AMBSystem::kRowChangedByAnotherUser)
                Toolkit::ReportError(description().module, "Adjustment Process", document->ErrDesc());
            else
                Toolkit::ShowInformation(document->ErrDesc());
        });
        return false;
    });
    if (!adjusted) return false;
    // This adjustment has itself changed the stored document. Without remembering it anew, the
    // next Adjust from this window would be refused as another user's change.
    rememberProcessed(number);
    blnFullyAdjusted = document->FullyAdjusted;
    // An advance settled in part can be adjusted again; one settled in full cannot.
    allowAdjust(!document->FullyAdjusted);
    statusLabel().setText("Adjusted");
    Toolkit::SetStatusText(2, "Adjusted..");
    return true;
}

void MoneyEntryForm::refuseAllocationOtherThanAmount(double allocated, double amount,
                                                     const Toolkit::TickField& advance) const {
    const std::string noun = Text::LCase(rules_.documentType);
    std::string text = "Invalid Amount, Check the amount with Adjusted Documents Amount\n\nThe documents ticked add up to " +
                       Text::FormatDecimal(allocated, lngDigits) + " and the " + noun + " amount is " +
                       Text::FormatDecimal(amount, lngDigits) + ". Type in the Adjusted column what this " + noun +
                       " settles of each document";
    // The tick helps only when money is left over. With 120.00 allocated and an amount of 150.00
    // the hint is added if the tick is enabled; with an amount of 100.00 it is not.
    if (advance.widget().isEnabled() && amount > allocated)
        text += ", or tick \"" + advance.box().text().toStdString() + "\": once the " + noun +
                " is processed, Adjust settles the documents from it and the rest stays on account";
    Toolkit::ShowInformation(text + ".");
}

// The second test covers a document where Adjust is open, and it depends on the user's setting to
// be asked about saving.
bool MoneyEntryForm::asksBeforeClosing() const {
    if (DocumentEntryForm::asksBeforeClosing()) return true;
    return isChanged() && actionAllowed(Toolkit::FormAction::Adjust) &&
           Toolkit::Program().Globals.AskSaveQuestion() == AMBSystem::gTrue;
}

bool MoneyEntryForm::storeOnYes() {
    if (actionAllowed(Toolkit::FormAction::Save)) return DocumentEntryForm::storeOnYes();
    // trigger() returns no result and does nothing on a disabled action, so success is read from
    // the changed flag, which the Adjust handler clears only when the adjustment was stored.
    action(Toolkit::FormAction::Adjust)->trigger();
    return !isChanged();
}

// ---- a stored document's allocation ----

void MoneyEntryForm::CustomerDocumentsDisplay() {
    if (!blnProcessed) {
        SavedAdjustmentsDisplay();
    } else if (statusLabel().text() == rules_.returnedStatus) {
        listPartyDocuments();
    } else {
        // Copied first, so the choice below rests on the state at entry, whatever displaying the
        // allocation does to the member.
        const bool full = blnFullyAdjusted;
        blnRetrieving = true;
        DisplayAdjustments();
        // Follows DisplayAdjustments because the open documents are appended below the allocation
        // rows. A fully adjusted document shows its allocation alone.
        if (!full) DisplayUnAdjustedDocuments();
    }
}

}  // namespace Accounts
