/*
 * Runs the card on which one trading party is entered, found, saved and deleted; the wording,
 * limits, table and column names come from text_, and loading, storing and deleting the record are
 * left to functions such as loadParty and storeParty. Values travel in a PartyRecord: showParty
 * spreads it over the boxes and partyOnCard gathers it again. The document state steers the rest:
 * New makes a save draw a code and insert, Saved makes it an update and opens the opening balance
 * button. ClearAll comes before a record is shown, since showParty relies on its defaults.
 */
#include "Main/Masters/PartyCard.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "Components/AMBSystem/BooksSetup.h"
#include "Components/AMBSystem/Messages.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/HandOvers.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/MasterCodeCounter.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/SetupInUse.h"
#include "Main/Toolkit/ShownRows.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/StatusOnDeactivate.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/KeyFilter.h"
#include "Platform/Text/Strings.h"

namespace Masters {

namespace {

using Toolkit::FormAction;
using Toolkit::Program;

// The single space after the symbol matters: partyOnCard looks for the first space to read the
// number back from the label.
std::string balanceText(double balance) {
    const auto& g = Program().Globals;
    return g.HomeCurrencySymbol + " " + Text::FormatDecimal(balance, g.PricingDigits);
}

}  // namespace

PartyCard::PartyCard(const PartyCardText& text, QWidget* parent)
    : DocumentForm(text.formName, text.caption, parent), text_(text) {
    Toolkit::WithoutMaximiseButton(*this);
    declareActions({{FormAction::New, "&New", text.newTip},
                    {FormAction::Save, "&Save", QString("Save this ") + text.noun},
                    {FormAction::Delete, text.deleteCaption, text.deleteTip},
                    {FormAction::Options, "O/B", text.obTip},
                    {FormAction::Close, text.closeCaption, text.closeTip}});
    captionSaveByState("&Save", "&Update");
    setDocumentName(text.noun);  // closing asks before it drops typing, under "ASK_SAVE_QUESTION"
    Toolkit::SetToolbarImages(toolbar(), 3);
    buildControls();
    // Wraps a button's steps so that clickTime_ is set before they run; whatever the steps call
    // sees the moment of the click, even after a question box has been open for a while.
    const auto clicked = [this](auto steps) {
        return [this, steps] {
            clickTime_ = Text::DateTime::now();
            steps();
        };
    };
    onAction(FormAction::New, clicked([this] { NewRecord(); }));
    onAction(FormAction::Save, clicked([this] { SaveRecord(); }));
    onAction(FormAction::Delete, clicked([this] { DeleteRecord(); }));
    onAction(FormAction::Options, clicked([this] { BeginningInvoices(); }));
    Toolkit::SetFormPosition(*this);
}

// The returned box belongs to the field, which adds it to the frame under its caption; the card
// keeps only the pointer.
QLineEdit* PartyCard::addBox(Toolkit::FieldFrame& frame, const char* name, const char* caption, int limit) {
    return &addField<Toolkit::TextField>(frame, name, caption, Toolkit::TextField::Options{.maxLength = limit}).box();
}

void PartyCard::buildControls() {
    auto* information = new QGroupBox(QString(text_.noun) + " Information", this);
    Toolkit::FieldFrame informationRows(*information);
    txtCode_ = addBox(informationRows, text_.codeBox, text_.codeCaption, text_.limits.code);
    // The code is never typed: it is filled from a stored party or drawn from the counter on the
    // first save.
    txtCode_->setEnabled(false);
    imgSearch_ = new Toolkit::LookupImage(text_.searchImage, information);
    informationRows.addBeside(*imgSearch_);
    txtName_ = addBox(informationRows, "txtName", "Name", 100);
    txtAddress_ = addBox(informationRows, "txtAddress", "Address", text_.limits.address);
    txtCity_ = addBox(informationRows, "txtCity", "City", 100);
    txtState_ = addBox(informationRows, "txtState", "State", 100);
    // The lists are code/name fields of their own: picking from them never counted as a change.
    countries_ = std::make_unique<Toolkit::CodeNameField>(*information, "cboCountry", "Country", Toolkit::CountryList());
    informationRows.place(*countries_);
    cboCountry_ = &countries_->names();
    cboCountryCode_ = &countries_->codes();
    txtPostal_ = addBox(informationRows, "txtPostal", "Postal", 20);
    txtPhone_ = addBox(informationRows, "txtPhone", "Phone", text_.limits.phone);
    txtFax_ = addBox(informationRows, "txtFax", "Fax", text_.limits.phone);
    txtEmail_ = addBox(informationRows, "txtEmail", text_.emailCaption, text_.limits.email);

    auto* contact = new QGroupBox(text_.contactFrame, this);
    Toolkit::FieldFrame contactRows(*contact);
    txtContactName_ = addBox(contactRows, "txtContactName", text_.contactNameCaption, text_.limits.contactName);
    txtContactPhone_ = addBox(contactRows, "txtContactPhone", text_.contactPhoneCaption, text_.limits.phone);

    auto* terms = new QGroupBox(text_.termsFrame, this);
    Toolkit::FieldFrame termsRows(*terms);
    auto* types = new QWidget(terms);
    auto* options = new QHBoxLayout(types);
    options->setContentsMargins(0, 0, 0, 0);
    opnCash_ = new QRadioButton("Cash", types);
    opnCash_->setObjectName("opnType0");
    opnCredit_ = new QRadioButton("Credit", types);
    opnCredit_->setObjectName("opnType1");
    options->addWidget(opnCash_);
    options->addWidget(opnCredit_);
    termsRows.addRow(*types, text_.typeCaption);
    terms_ = std::make_unique<Toolkit::CodeNameField>(*terms, "cboPaymentTerms", "Payment Terms",
                                                      Toolkit::PaymentTermsList());
    terms_->codes().setObjectName("cboPaymentTermsID");
    termsRows.place(*terms_);
    cboPaymentTerms_ = &terms_->names();
    cboPaymentTermsID_ = &terms_->codes();
    txtDisc_ = addBox(termsRows, "txtDisc", "Discount %", 10);
    txtCreditLimit_ = addBox(termsRows, "txtCreditLimit", text_.creditLimitCaption, 10);
    txtCreditLimit_->setAlignment(Qt::AlignRight);
    // The filter works on keys, so pasted text is checked separately when the box loses the focus.
    Toolkit::AmountKeyFilter::install(*txtDisc_);
    Toolkit::AmountKeyFilter::install(*txtCreditLimit_);
    lblBalance_ = new QLabel(terms);
    lblBalance_->setObjectName("lblBalance");
    lblBalance_->setFrameShape(QFrame::Panel);
    lblBalance_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    termsRows.addRow(*lblBalance_, "Balance");

    auto* comments = new QGroupBox("Comments", this);
    Toolkit::FieldFrame commentRows(*comments);
    comments_ = &addField<Toolkit::MultiLineField>(commentRows, "txtComments", QString(), text_.limits.comments);
    comments_->box().setMaximumHeight(80);

    lblStatus_ = &Toolkit::AddStatusLabel(toolbar(), *this);
    auto* body = new QWidget(this);
    auto* columns = new QGridLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(information, 0, 0, 2, 1);
    columns->addWidget(terms, 0, 1);
    columns->addWidget(contact, 1, 1);
    columns->addWidget(comments, 2, 0, 1, 2);
    addContent(*body);

    // Tied to clicked, which Qt does not send for setChecked. ClearAll and showParty can therefore
    // set the buttons without marking the card as changed, and call paymentTypeChosen themselves.
    const auto chosen = [this](bool credit) {
        return [this, credit] {
            setChanged(true);
            paymentTypeChosen(credit);
        };
    };
    connect(opnCash_, &QRadioButton::clicked, this, chosen(false));
    connect(opnCredit_, &QRadioButton::clicked, this, chosen(true));
    // The code list follows the name list by position, so both must hold their entries in the same
    // order. partyOnCard reads the id from the code list, and showParty finds the country there
    // but sets the name list, which moves the code list along.
    connect(cboCountry_, &QComboBox::currentIndexChanged, cboCountryCode_, &QComboBox::setCurrentIndex);
    connect(cboPaymentTerms_, &QComboBox::currentIndexChanged, cboPaymentTermsID_, &QComboBox::setCurrentIndex);
    connect(imgSearch_, &QToolButton::clicked, this, &PartyCard::Search);
    // Opening either list fills both of its pair afresh: the country of the branch, the first terms.
    countries_->droppingDown = [this] { fillCountries(); };
    terms_->droppingDown = [this] { fillPaymentTerms(true); };
    for (QLineEdit* box : {txtName_, txtAddress_, txtCity_, txtState_, txtPostal_, txtPhone_, txtFax_, txtEmail_,
                           txtContactName_, txtContactPhone_})
        Toolkit::HookSpelling(*this, *box);
    Toolkit::HookSpelling(*this, comments_->box());
    for (QLineEdit* box : {txtDisc_, txtCreditLimit_}) box->installEventFilter(this);
}

// Both amount boxes are checked when they lose the focus. The event is passed on in either case,
// so the normal handling of the focus still takes place.
bool PartyCard::eventFilter(QObject* watched, QEvent* event) {
    // A pasted amount that is not a number is refused at once, so that nothing is saved from it.
    if (event->type() == QEvent::FocusOut && (watched == txtDisc_ || watched == txtCreditLimit_)) {
        QLineEdit& box = *static_cast<QLineEdit*>(watched);
        // A limit shows as it will read once stored; a blank one stays blank (no limit).
        if (!refuseNonNumber(box) && &box == txtCreditLimit_ && !Toolkit::Trimmed(box.text()).empty())
            box.setText(Toolkit::ToQt(creditLimitText(Text::Val(Toolkit::Trimmed(box.text())))));
    }
    return DocumentForm::eventFilter(watched, event);
}

// The limit is written with the pricing digits or as a plain number, as text_ asks; typing and
// loading both go through here, so a limit reads the same either way.
std::string PartyCard::creditLimitText(double limit) const {
    return text_.limitWithDigits ? Text::FormatDecimal(limit, Program().Globals.PricingDigits) : Text::CStr(limit);
}

// Returns true when the text was refused, and the box is empty by then. SaveRecord uses that to
// stop before anything is stored.
bool PartyCard::refuseNonNumber(QLineEdit& box) {
    if (Text::IsAmountText(Toolkit::Trimmed(box.text()))) return false;  // "1,000" and "12.5%" are not
    Toolkit::ShowInformation("Invalid Number");
    box.clear();
    return true;
}

// Opening balances are kept under the party's code, so the button needs a party that is already
// stored.
bool PartyCard::actionAllowed(FormAction action) const {
    if (action == FormAction::Options) return state() == Toolkit::DocumentState::Saved;
    return DocumentForm::actionAllowed(action);
}

bool PartyCard::isUpdate() const { return state() == Toolkit::DocumentState::Saved; }

// Puts the company prefix back in front of the code the user sees: with prefix "01" and "C0005" in
// the box the result is "01C0005". showParty does the reverse by cutting two characters, so the
// prefix has to be two long. With an empty box the result is the prefix alone, which is why
// RefreshBalance and DeleteRecord look at the box first.
std::string PartyCard::storedCode() const {
    return Program().Globals.CompanyPrefix + Toolkit::Trimmed(txtCode_->text());
}

void PartyCard::setStatus(const std::string& status) {
    lblStatus_->setText(Toolkit::ToQt(status));
    Toolkit::SetStatusText(2, status);
}

void PartyCard::report(const char* procedure, const std::string& message) {
    Toolkit::ReportError(text_.module, procedure, message);
}

void PartyCard::report(const char* procedure, const std::exception& error) {
    Toolkit::ReportFailure(text_.module, procedure, error, text_.numbersRunTimeErrors);
}

// Cash has neither terms nor a limit, so both are emptied and locked.
void PartyCard::paymentTypeChosen(bool credit) {
    cboPaymentTerms_->setEnabled(credit);
    txtCreditLimit_->setEnabled(credit);
    txtCreditLimit_->setReadOnly(!credit);
    if (!credit) {
        cboPaymentTerms_->setCurrentIndex(-1);
        txtCreditLimit_->clear();
    } else if (cboPaymentTerms_->count() > text_.termsSelectedAbove) {
        // The first terms are preselected only when the list holds more entries than
        // termsSelectedAbove. With a threshold of 1, a list of one entry is left as it is and a
        // list of two gets its first entry.
        cboPaymentTerms_->setCurrentIndex(0);
    }
}

// Puts the card back to a new cash party with a zero balance. The changed flag is not reset here;
// NewRecord and Display clear it once they have finished filling the card.
void PartyCard::ClearAll() {
    setState(Toolkit::DocumentState::New);
    lblBalance_->setText(Toolkit::ToQt(balanceText(0)));
    for (QLineEdit* box : {txtCode_, txtName_, txtAddress_, txtCity_, txtState_, txtPostal_, txtPhone_, txtFax_,
                           txtEmail_, txtContactName_, txtContactPhone_, txtDisc_, txtCreditLimit_})
        box->clear();
    comments_->clear();
    action(FormAction::Save)->setToolTip("Save Current Record");
    opnCash_->setChecked(true);
    paymentTypeChosen(false);
    // An empty row tells BeginningInvoices that no stored party is on the card, so it reads none
    // again.
    shownRow_ = {};
    lblStatus_->clear();
    Toolkit::SetStatusText(2, text_.clearedPanel);
}

// A list that cannot be filled keeps what it held; the card's next steps run.
void PartyCard::fillCountries() {
    try {
        countries_->fill(true);
    } catch (...) {
    }
}

void PartyCard::fillPaymentTerms(bool selectFirst) {
    try {
        terms_->fill(selectFirst);
    } catch (...) {
    }
}

// The lists are filled after the clearing, and the changed flag is reset after both, so that a
// blank card does not count as edited. The panel text comes last because ClearAll writes its own
// there.
void PartyCard::NewRecord() {
    ClearAll();
    fillCountries();
    fillPaymentTerms(false);
    setChanged(false);
    Toolkit::SetStatusText(2, "New Record");
}

void PartyCard::showParty(const PartyRecord& party) {
    // Drops the two characters of the company prefix: "01C0005" shows as "C0005". A code of two
    // characters or fewer shows as blank, since substr would throw on one shorter than two.
    txtCode_->setText(Toolkit::ToQt(party.code.size() > 2 ? party.code.substr(2) : std::string()));
    const std::pair<QLineEdit*, const std::string*> boxes[] = {
        {txtName_, &party.name},         {txtAddress_, &party.address},         {txtCity_, &party.city},
        {txtState_, &party.state},       {txtPostal_, &party.postal},           {txtPhone_, &party.phone},
        {txtFax_, &party.fax},           {txtEmail_, &party.email},             {txtContactName_, &party.contactName},
        {txtContactPhone_, &party.contactPhone}};
    for (const auto& [box, value] : boxes) box->setText(Toolkit::ToQt(*value));
    comments_->setText(party.comments);
    // A payment type other than these two leaves the card on Cash, as ClearAll set it.
    if (party.paymentType == "Cash") {
        opnCash_->setChecked(true);
        paymentTypeChosen(false);
    } else if (party.paymentType == "Credit") {
        opnCredit_->setChecked(true);
        // This has to run before the terms and the limit are set: it unlocks both and may
        // preselect the first terms, which the stored ones then replace. Stored terms that are not
        // in the list give index -1, so nothing is selected.
        paymentTypeChosen(true);
        cboPaymentTerms_->setCurrentIndex(cboPaymentTerms_->findText(Toolkit::ToQt(party.paymentTerms),
                                                                     Qt::MatchFixedString | Qt::MatchCaseSensitive));
        // No limit (stored as 0) shows blank, as it was typed.
        txtCreditLimit_->setText(party.creditLimit == 0 ? QString() : Toolkit::ToQt(creditLimitText(party.creditLimit)));
    }
    txtDisc_->setText(Toolkit::ToQt(Text::CStr(party.discount)));
    // The country is found by its id, not its name, and compared as upper-case text. When no entry
    // matches, the selection stays as it was.
    const QString countryId = Toolkit::ToQt(Text::CStr(party.countryId)).toUpper();
    for (int i = 0; i < cboCountryCode_->count(); ++i)
        if (cboCountryCode_->itemText(i).toUpper() == countryId) {
            cboCountry_->setCurrentIndex(i);
            break;
        }
}

// Takes the stored code, prefix included. When the party is not found or cannot be read, the card
// stays as the caller left it; after Search that is cleared and in the New state.
void PartyCard::Display(const std::string& code) {
    PartyRecord party;
    bool found = false;
    try {
        found = loadParty(Text::Trim(code), party);
    } catch (const std::exception&) {
        // The display ends here; the search that called it carries on.
    }
    if (found) {
        showParty(party);
        rememberShownRow(Text::Trim(code));
        // Needs the code box filled by showParty, because the balance is looked up under the code
        // shown there.
        RefreshBalance();
        setStatus("Saved");
        setState(Toolkit::DocumentState::Saved);
        if (text_.focusesNameOnDisplay) {
            txtName_->setFocus();
            txtName_->end(false);
        }
    }
    setChanged(false);
}

// A card without a code has no balance to read. If the reading fails or gives nothing, the last
// balance stays on the label.
void PartyCard::RefreshBalance() {
    if (Toolkit::Trimmed(txtCode_->text()).empty()) return;
    try {
        if (const auto balance = readBalance(storedCode())) lblBalance_->setText(Toolkit::ToQt(balanceText(*balance)));
    } catch (...) {
    }
}

void PartyCard::Search() {
    auto& g = Program().Globals;
    // The lookup passes its choice through the program's globals, so the selected mark is taken
    // off before it opens and again at the end; otherwise an old choice could pass for a new one.
    g.LookupSelected(false);
    g.LookupCriteria = text_.lookupCriteria;
    const std::string code = text_.codeColumn;
    const std::string noun = text_.noun;
    const std::string select = Toolkit::SearchSelect({text_.table, code, noun + " Code", text_.nameColumn, noun + " Name",
                                             text_.countryColumn, noun + " Country", text_.inactiveColumn},
                                            g.CompanyPrefix);
    // The select stops at the inactive column, and the two endings turn it into the list of active
    // parties and the list of inactive ones.
    g.LookupSql1 = select + " = 0";
    g.LookupSql2 = select + " <> 0";
    g.LookupColumn1 = code;
    g.LookupColumn2 = text_.nameColumn;
    g.LookupColumn3 = text_.countryColumn;
    g.LookupOrder = code;
    const Toolkit::LookupRequest request{.Caption = text_.lookupCaption, .DisplayName = text_.lookupDisplayName};
    // The criteria number also decides the window: 4 opens the sales lookup, any other number the
    // purchase lookup.
    const bool chosen = text_.lookupCriteria == 4 ? Toolkit::ShowSalesLookup(request, this)
                                                  : Toolkit::ShowPurchaseLookup(request, this);
    if (chosen) {
        ClearAll();
        // Result2 carries the stored code with its prefix, the form Display expects. A cancelled
        // lookup skips this block and leaves the card untouched.
        Display(g.Result2);
    }
    g.LookupSelected(false);
    imgSearch_->showClosed();
}

PartyRecord PartyCard::partyOnCard() const {
    PartyRecord party;
    party.code = storedCode();
    party.name = Toolkit::Trimmed(txtName_->text());
    party.address = Toolkit::Trimmed(txtAddress_->text());
    party.city = Toolkit::Trimmed(txtCity_->text());
    party.state = Toolkit::Trimmed(txtState_->text());
    party.country = Toolkit::Trimmed(cboCountry_->currentText());
    party.countryId = Text::Val(cboCountryCode_->currentText().toStdString());
    party.postal = Toolkit::Trimmed(txtPostal_->text());
    party.phone = Toolkit::Trimmed(txtPhone_->text());
    party.fax = Toolkit::Trimmed(txtFax_->text());
    party.email = Toolkit::Trimmed(txtEmail_->text());
    party.comments = comments_->trimmedText();
    party.contactName = Toolkit::Trimmed(txtContactName_->text());
    party.contactPhone = Toolkit::Trimmed(txtContactPhone_->text());
    // The two buttons exclude each other, so whatever is not Cash is stored as Credit.
    party.paymentType = opnCash_->isChecked() ? "Cash" : "Credit";
    party.paymentTerms =
        cboPaymentTerms_->currentIndex() < 0 ? std::string() : Toolkit::Trimmed(cboPaymentTerms_->currentText());
    // Without selected terms the id is 0 and the name is empty, so the two agree.
    party.paymentTermsId = cboPaymentTermsID_->currentIndex() < 0 ? 0 : Text::Val(cboPaymentTermsID_->currentText().toStdString());
    party.discount = Text::Val(txtDisc_->text().toStdString());
    // A blank limit reads as 0, which showParty turns back into a blank box.
    party.creditLimit = Text::Val(txtCreditLimit_->text().toStdString());
    const std::string balance = lblBalance_->text().toStdString();
    // Skips the currency symbol: in "$ 125.50" the space is at 1, so reading starts at 2 and gives
    // 125.5. If there were no space, npos + 1 would wrap round to 0 and the whole text would be
    // read.
    party.balance = Text::Val(balance.substr(std::min(balance.find(' ') + 1, balance.size())));
    return party;
}

// The next code of the branch's counter, drawn in a short transaction of its own that is committed
// before the library stores the party on its own connection: a store that fails afterwards leaves
// a gap, never a used number, and two workstations never draw the same one.
std::optional<std::string> PartyCard::drawNumber() {
    const auto& g = Program().Globals;
    auto db = Db::Connection::open(g.ConnectionString);
    Db::Transaction transaction(*db);
    auto code = Toolkit::DrawMasterCode(*db, text_.counter, g.CompanyPrefix, g.BranchPrefix);
    // Without a code nothing is committed, and SaveRecord stops when it gets the empty result.
    if (code) transaction.commit();
    return code;
}

// Checks the card, draws a code for a new party, stores it and moves the card to Saved. It returns
// true only after the store succeeded; on false the typed values are still there, except an amount
// that was refused and cleared.
bool PartyCard::SaveRecord() {
    std::string refusal;
    if (Toolkit::Trimmed(txtName_->text()).empty())
        refusal = std::string("Invalid ") + text_.noun + " Name";
    else if (Toolkit::Trimmed(cboCountry_->currentText()).empty())
        refusal = "Invalid Country Name";
    if (!refusal.empty()) {
        Prompt::message(refusal, Program().ProductTitle, Prompt::Buttons::OK, text_.validationIcon);
        return false;
    }
    // A save can start while an amount box still has the focus, before its own check has run, so
    // both are checked again here.
    if (refuseNonNumber(*txtDisc_) || refuseNonNumber(*txtCreditLimit_)) return false;
    // Noted once at the start, because the state becomes Saved further down while the status word
    // still depends on what it was before.
    const bool update = isUpdate();
    try {
        if (!update) {
            const auto number = drawNumber();
            if (!number) return false;
            // The code goes into the box before partyOnCard runs, since the record takes its code
            // from there. It is shown without the company prefix, which storedCode adds.
            txtCode_->setText(Toolkit::ToQt(*number));
        }
        Toolkit::SetStatusText(2, update ? "Updating..." : "Saving...");
        std::string error;
        if (!storeParty(partyOnCard(), !update, error)) {
            // The store reports with this text that the set-up has changed in the meantime;
            // reading it again lets the next try work with current settings.
            if (error == AMBSystem::kSetupChanged) Toolkit::ReadSetupAgain();
            report("Save Record", error);
            Toolkit::SetStatusText(2, "");
            // The party was not stored, so its drawn code must not stay on the card. The state is
            // still New, and the next try draws another code.
            if (!update) txtCode_->clear();
            return false;
        }
    } catch (const std::exception& error) {
        report("Save Record", error);
        Toolkit::SetStatusText(2, "");
        if (!update) txtCode_->clear();
        return false;
    }
    rememberShownRow(storedCode());
    setStatus(update ? "Updated" : "Saved");
    // From here on a save is an update and the opening balance button is allowed.
    setState(Toolkit::DocumentState::Saved);
    setChanged(false);
    return true;
}

// First come the checks that can refuse, then the question, then the removal, so the user is not
// asked about a party already known to be undeletable. The opening document is fetched before the
// question and kept for the removal after it.
bool PartyCard::DeleteRecord() {
    const std::string code = storedCode();
    std::optional<OpeningDocument> document;
    try {
        // The box is tested first because a blank one would turn the query into a search for the
        // bare prefix.
        if (Toolkit::Trimmed(txtCode_->text()).empty() ||
            Db::Connection::open(Program().Globals.ConnectionString)
                ->query("SELECT 1 FROM " + std::string(text_.table) + " WHERE " + text_.codeColumn + " = ?", {code})
                .empty()) {
            Prompt::message(std::string("Invalid ") + text_.noun + " Code", Program().ProductTitle, Prompt::Buttons::OK,
                            text_.validationIcon);
            return false;
        }
        std::string error;
        document = openingDocument(code, error);
        // An empty optional means the check itself failed. A party without an opening document
        // gives a document with an empty number, which skips both the adjustment check and the
        // removal.
        if (!document) {
            report(text_.obCheckProcedure, error);
            return false;
        }
        if (!document->number.empty() && document->amount > 0 && openingDocumentAdjusted(code, *document)) {
            Prompt::message("Opening Balance Adjusted Cannot Delete", Program().ProductTitle);
            return false;
        }
    } catch (const std::exception& error) {
        report(text_.obCheckFailureProcedure, error);
        return false;
    }
    if (Prompt::message(text_.deleteQuestion, Program().ProductTitle, Prompt::Buttons::OKCancel, text_.deleteIcon,
                        text_.deleteDefault) != Prompt::Answer::OK)
        return false;
    try {
        if (!document->number.empty() && !removeOpeningDocumentFirst(code, *document)) return false;
        std::string error;
        if (!deleteStored(code, error)) {
            report("Delete Record", error);  // what the user typed stays to be saved or given up
            return false;
        }
    } catch (const std::exception& error) {
        report("Delete Record", error);
        return false;
    }
    // The deleted party's values must not stay on a card in the Saved state, where the next save
    // would try to update a record that is gone.
    NewRecord();
    return true;
}

// The opening document goes only with the party: it is removed and the library's delete guard
// asked in one transaction, committed only when nothing else keeps the party, so a refused
// delete leaves the document in place.
bool PartyCard::removeOpeningDocumentFirst(const std::string& code, const OpeningDocument& document) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    Db::Transaction transaction(*db);
    std::string error;
    // An empty error means there is nothing to tell the user here; the deletion still stops.
    // Returning before the commit is what keeps the document.
    if (!removeOpeningDocument(*db, code, document, error)) {
        if (!error.empty()) Prompt::message(error, Program().ProductTitle);
        return false;
    }
    // The guard is asked on the same connection, inside the open transaction, so it already sees
    // the opening document as removed and objects only to what else refers to the party.
    if (!deletionAllowed(*db, code, error)) {
        report("Delete Record", error);
        return false;
    }
    transaction.commit();
    return true;
}

void PartyCard::BeginningInvoices() {
    QWidget* form = Toolkit::Forms().create(text_.obForm);
    if (!form) return;
    // The Dialog flag keeps the form a window of its own; setParent without flags would place it
    // inside the card as a child widget.
    form->setParent(this, Qt::Dialog);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The code as the user sees it and the name: the form shows the stored lines.
    Toolkit::HandOverTo<Toolkit::ShowsRecord>(*form).showRecord(Toolkit::ToQt(Toolkit::Trimmed(txtCode_->text())),
                                                                Toolkit::ToQt(Toolkit::Trimmed(txtName_->text())));
    // exec returns only when the form has been closed, so the lines after it see what was done
    // there. The form deletes itself on closing and must not be used after this point.
    if (auto* dialog = qobject_cast<QDialog*>(form)) dialog->exec();
    // The card is active again: processed opening balances show in its balance, and the row it
    // changed is the one the card now shows.
    if (shownRow_.shown()) rememberShownRow(storedCode());
    RefreshBalance();
}

// Reads the row's edited columns from the database as they stand now. It runs after a display, a
// save and a visit to the opening balances, so shownRow_ keeps up with the card's own changes.
void PartyCard::rememberShownRow(const std::string& code) {
    shownRow_ = Toolkit::ReadShownRow(text_.table, text_.codeColumn, code, text_.editedColumns());
}

// Both must agree: the program's setting to ask, and the base form's own judgement.
bool PartyCard::asksBeforeClosing() const {
    return Program().Globals.AskSaveQuestion() == AMBSystem::gTrue && DocumentForm::asksBeforeClosing();
}

// When the user declines to close, the function returns before anything is reset and the card
// stays open. An accepted result skips the question.
void PartyCard::done(int result) {
    if (result != QDialog::Accepted && !confirmClose()) return;
    setChanged(false);  // saved or given up: the base asks no more
    // These two belong to the whole program and would otherwise outlive the card, so a later
    // lookup would still find them set.
    Program().Globals.LookupKeyword.clear();
    Program().Globals.LookupSearchSql.clear();
    Toolkit::SetStatusText(2, "");
    DocumentForm::done(result);
}

void PartyCard::showEvent(QShowEvent* event) {
    DocumentForm::showEvent(event);
    Toolkit::ClearStatusWhenDeactivated(*this);
    // The parent is a sub-window only when the card sits in the main window's area; elsewhere
    // there is no activation to follow. The property is set only once an area is found, and it
    // keeps later shows from connecting again, which would read the balance several times for each
    // activation.
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || !frame->mdiArea() || property("refreshesBalance").toBool()) return;
    setProperty("refreshesBalance", true);
    // The balance is read afresh whenever the card becomes the active child again.
    connect(frame->mdiArea(), &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* active) {
        // The area announces every activation, including those of other windows, so only the
        // card's own frame counts.
        if (active == frame) RefreshBalance();
    });
}

}  // namespace Masters
