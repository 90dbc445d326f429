// The frame of the debit and credit memo: its controls, a new memo, the memo names, the party and
// its lookup, the lines' edit rules and their lookup, and the total.

#include "Main/Accounts/frmDebitCreditNote.h"

#include <cmath>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Components/AMBAccountsExt/LineKind.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSales/Customer.h"
#include "Main/Accounts/FormBoxes.h"
#include "Main/Accounts/JournalDocuments.h"
#include "Main/Accounts/JournalGrid.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboDescriptor.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

namespace VGrid = AMBAccountsExt::VoucherGrid;
using AMBAccountsExt::KindOf;
using AMBAccountsExt::LineKind;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;


// The base form is built from this description. Its print key stands a second time in kMemoPrint,
// in the storing half, so a new key has to go into both.
const Toolkit::DocumentDescription kMemoForm{.objectName = "frmDebitCreditNote",
                                             .caption = "Debit Memo / Credit Memo",
                                             .documentName = "Memo",
                                             .module = kDebitCreditNoteModule,
                                             .printKey = "DEBIT-CREDIT-NOTE",
                                             .saveQuestionName = "Voucher"};

}  // namespace

// The initialisers run in the order the header declares the members, so each frame is created
// before the field frame that wraps it, and each field after the field frame it is added to. The
// comma expression for ImgVoucherNo_ first adds the row of the number label and only then sets the
// button beside it; swapped, the button would land beside the row before.
frmDebitCreditNote::frmDebitCreditNote(QWidget* parent)
    : DocumentEntryForm(kMemoForm, parent),
      fraHeader_(new QGroupBox("Type", this)),
      header_(*fraHeader_),
      cboVoucher_(addField<Toolkit::CodeNameField>(header_, "cboVoucher", "Name", Toolkit::DebitCreditTypeList())),
      cboType_(addField<Toolkit::ListField>(header_, "cboType", "Type", QStringList{"Customer", "Vendor"})),
      lblVoucherIdentity_(&Toolkit::FigureLabel(*fraHeader_, "lblVoucherIdentity", 1300)),
      ImgVoucherNo_((header_.addRow(*lblVoucherIdentity_, "No."), Toolkit::AddLookupBeside(header_, "ImgVoucherNo"))),
      DTPVoucherDate_(addField<Toolkit::DateField>(header_, "DTPVoucherDate", "Date")),
      Frame1_(new QGroupBox(this)),
      party_(*Frame1_),
      txtCode_(addField<TextField>(party_, "txtCode", "ID", TextField::Options{.maxLength = 10})),
      ImgTypeLookup_(Toolkit::AddLookupBeside(party_, "ImgTypeLookup")),
      txtName_(addField<TextField>(party_, "txtName", "Name", TextField::Options{.maxLength = 100})),
      fraFooter_(new QWidget(this)),
      footer_(*fraFooter_),
      txtComments_(addField<Toolkit::MultiLineField>(footer_, "txtComments", "Comments", 255)) {
    Toolkit::WithoutMaximiseButton(*this);
    buildHeader();
    buildParty();
    buildGrid();
    buildFooter();
    // The events come after the four build steps because they reach through Flex_ and journal_,
    // which are null until buildGrid has run.
    connectEvents();
    // This needs the hidden number box from buildHeader, as it is dereferenced here.
    checksShownDocument(AMBAccountsExt::VoucherTables, *txtVoucherNo_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] { SaveVoucher(); });
    onButton(FormAction::Process, [this] { ProcessVoucher(); });
    // Init fills the lists and picks the starting party type and currency. NewRecord leaves those
    // as they are, so it can't stand in for Init and has to follow it.
    Init();
    NewRecord();
    // Up to here loading_ keeps the cursor moves of the grid from marking the memo as changed.
    loading_ = false;
    Toolkit::SetFormPosition(*this);
    Toolkit::SetToolbarImages(toolbar(), 1);
}

// The journal is no child of a widget, so it is deleted by hand. This body runs before the base
// class deletes the child widgets, so the grid the journal refers to still exists at that moment.
frmDebitCreditNote::~frmDebitCreditNote() { delete journal_; }

void frmDebitCreditNote::buildHeader() {
    fraHeader_->setObjectName("fraHeader");
    lblVoucherIdentity_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cboVoucher_.names().setToolTip("Select the Voucher");
    cboVoucher_.codes().setObjectName("cboDocPrefix");
    cboType_.box().setToolTip("Select the Voucher");
    // This hidden box holds the full number of the memo, while lblVoucherIdentity_ shows just the
    // identity part. An empty box means the memo isn't stored yet: SaveVoucher then creates one,
    // and otherwise updates the one named here.
    txtVoucherNo_ = &Toolkit::HiddenBox(*this, "txtVoucherNo", 32767);
    txtVoucherNo_->setEnabled(false);
    cboBranch_ = &Toolkit::HiddenCombo(*this, "cboBranch");
    Toolkit::HiddenCombo(*this, "cboBranchPrefix");
    addContent(*fraHeader_);
}

void frmDebitCreditNote::buildParty() {
    Frame1_->setObjectName("Frame1");
    // The name is filled from the party's card or from a stored memo, so it can't be typed.
    txtName_.box().setReadOnly(true);
    // The two currency combos are used as a pair, the same index meaning the same currency in
    // both. Code that moves one has to move the other.
    cboCurrency_ = &Toolkit::HiddenCombo(*this, "cboCurrency");
    cboCurrency_->setEnabled(false);
    cboCurrencyCode_ = &Toolkit::HiddenCombo(*this, "cboCurrencyCode");
    addContent(*Frame1_);
}

void frmDebitCreditNote::buildGrid() {
    Flex_ = new Toolkit::GridView(this);
    Flex_->setObjectName("Flex");
    addContent(*Flex_);
    journal_ = new JournalGrid(*Flex_, {.layout = "Debit Credit Memo", .module = kDebitCreditNoteModule, .lineName = "Account Entry"});
}

void frmDebitCreditNote::buildFooter() {
    fraFooter_->setObjectName("fraFooter");
    lblFCBalance_ = &Toolkit::FigureLabel(*fraFooter_, "lblFCBalance", 1300);
    footer_.addRow(*lblFCBalance_, "Total");
    // The hidden labels are working storage. TotalAmount writes the formatted sums into them, and
    // saving reads its amounts back from there and from lblFCBalance_.
    lblDebit_ = &Toolkit::HiddenLabel(*this, "lblDebit");
    lblCredit_ = &Toolkit::HiddenLabel(*this, "lblCredit");
    lblFCDebit_ = &Toolkit::HiddenLabel(*this, "lblFCDebit");
    lblFCCredit_ = &Toolkit::HiddenLabel(*this, "lblFCCredit");
    lblBalance_ = &Toolkit::HiddenLabel(*this, "lblBalance");
    addContent(*fraFooter_);
}

void frmDebitCreditNote::connectEvents() {
    connect(&ImgVoucherNo_, &QToolButton::clicked, this, &frmDebitCreditNote::LookupMemo);
    connect(&ImgTypeLookup_, &QToolButton::clicked, this, &frmDebitCreditNote::LookupParty);
    // The list of memo names is filled again at each drop-down, not just once in Init.
    cboVoucher_.droppingDown = [this] {
        populateTypes();
        setChanged(true);
    };
    // A code belongs to either the customers or the vendors, so a change of party type drops the
    // code and name shown.
    cboType_.changed = [this] {
        txtCode_.clear();
        txtName_.clear();
    };
    // Qt sends editingFinished when Enter is pressed or the box loses focus, and not when the code
    // sets the text, so showing a party doesn't read its card a second time.
    connect(&txtCode_.box(), &QLineEdit::editingFinished, this, &frmDebitCreditNote::partyCodeTyped);
    // Qt sends textChanged for text set by code too, as in NewRecord and DisplayVoucher. The focus
    // test is there to count just what happens while the user is in the box.
    connect(&txtComments_.box(), &QPlainTextEdit::textChanged, this, [this] {
        if (txtComments_.box().hasFocus()) setChanged(true);
    });
    journal_->AmountsChanged = [this] { TotalAmount(); };
    Flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    Flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    Flex_->CellButtonClick = [this](int, int col) { cellButton(col); };
    // Moving to another cell already counts as a change. The guards leave out the moves made
    // during construction, while the journal is quiet because a memo is being loaded or laid out,
    // and on a memo that can't be edited.
    Flex_->RowColChange = [this] {
        if (!loading_ && !journal_->quiet() && editable()) setChanged(true);
    };
    journal_->DeleteRequested = [this](int row) { deleteLine(row); };
    Toolkit::HookSpelling(*this, *Flex_);
    Toolkit::HookSpelling(*this, txtCode_.box());
    Toolkit::HookSpelling(*this, txtComments_.box());
}

void frmDebitCreditNote::Init() {
    journal_->layOut();
    populateTypes();
    Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    // The code combo is brought to the entry the currency combo stands on, which sets up the
    // pairing the other methods rely on.
    cboCurrencyCode_->setCurrentIndex(cboCurrency_->currentIndex());
    cboType_.setIndex(0);
}

// Init and each drop-down of the list come through here. A failure to fill it is reported by the
// handler passed in.
void frmDebitCreditNote::populateTypes() {
    Toolkit::FillCombo(cboVoucher_.names(), cboVoucher_.codes(), Toolkit::DebitCreditTypeList(), true,
                       [](const std::exception& error) { Toolkit::ReportFailure(kDebitCreditNoteModule, "Papulate Type", error, true); });
}

// The memo name, party type and currency stay as they were.
void frmDebitCreditNote::NewRecord() {
    // Laying out the grid can move its current cell, and quiet keeps RowColChange from taking that
    // for a change by the user.
    journal_->setQuiet(true);
    journal_->layOut();
    journal_->setQuiet(false);
    ImgVoucherNo_.showClosed();
    ImgTypeLookup_.showClosed();
    lblVoucherIdentity_->clear();
    // With the number gone, the next Save creates a memo instead of updating the one shown before.
    txtVoucherNo_->clear();
    txtComments_.clear();
    for (QLabel* label : {lblDebit_, lblCredit_, lblFCDebit_, lblFCCredit_}) label->clear();
    DTPVoucherDate_.clear();  // today
    txtCode_.clear();
    txtName_.clear();
    cboVoucher_.widget().setEnabled(true);
    showState(Toolkit::EntryState::New);
    Locking(false);
    // The flag is reset at the end, so nothing the steps above set off can leave a new memo marked
    // as changed.
    setChanged(false);
}

// The totals at the digits the books now hold; the lines typed stay.
void frmDebitCreditNote::followSetup() {
    // A memo that can't be edited keeps the totals as they were formatted when it was shown.
    if (editable()) TotalAmount();
}

// The base form locks its own part first, then the loop handles the controls of this form.
// Locking(false) also opens the memo name, so a caller that wants the name closed on an editable
// memo has to disable it afterwards, as DisplayVoucher does.
void frmDebitCreditNote::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (QWidget* w : {&cboVoucher_.widget(), &txtComments_.widget(), &DTPVoucherDate_.widget(),
                       static_cast<QWidget*>(cboBranch_)})
        w->setEnabled(!flag);
    cboCurrency_->setEnabled(false);  // chosen by the party
}

// The sums go into the hidden labels first, and the two balances are worked out from those texts,
// not from the raw sums. The total on screen is therefore the difference of the figures as
// formatted. With two digits, credit lines of 100 and 50.50 and no debit lines give a total of
// 150.50.
void frmDebitCreditNote::TotalAmount() {
    // The digits are read at each call, which is how followSetup brings a changed setting onto the
    // screen.
    const int digits = Program().Globals.PricingDigits;
    const JournalTotals sums = journal_->TotalAmount(digits);
    const auto show = [digits](QLabel& label, double value) { label.setText(QString::fromStdString(Text::FormatDecimal(value, digits))); };
    show(*lblDebit_, sums.debit);
    show(*lblCredit_, sums.credit);
    show(*lblFCDebit_, sums.fcDebit);
    show(*lblFCCredit_, sums.fcCredit);
    const auto value = [](const QLabel& label) { return Text::Val(label.text().toStdString()); };
    show(*lblFCBalance_, std::abs(value(*lblFCDebit_) - value(*lblFCCredit_)));
    show(*lblBalance_, std::abs(value(*lblDebit_) - value(*lblCredit_)));
}

bool frmDebitCreditNote::AccountDisplay(int row) { return journal_->AccountDisplay(row); }

// ---- the party ----

void frmDebitCreditNote::LookupParty() {
    auto& g = Program().Globals;
    std::optional<std::string> code;
    try {
        if (cboType_.box().currentText() == "Vendor") {
            // The vendor lookup takes its settings from the program globals and leaves the picked
            // code in Result1, so the fields below have to be filled before it is shown.
            g.LookupSelected(false);
            g.LookupCriteria = 2;
            // The flag column comes last in the list, and the " = 0" added behind the select
            // completes its condition, so inactive vendors aren't offered.
            g.LookupSql1 = Toolkit::SearchSelect({"Vendor_Master", "Vendor_Code", "Vendor Code", "Vendor_Name",
                                                  "Vendor Name", "Vendor_Payment_Type", "Vendor Type",
                                                  "Vendor_InActive_Flag"},
                                                 g.CompanyPrefix) +
                           " = 0";
            g.LookupColumn1 = "Vendor_Code";
            g.LookupColumn2 = "Vendor_Name";
            g.LookupColumn3 = "Vendor_Payment_Type";
            g.LookupOrder = "Vendor_Code";
            // Without a pick, code stays empty and the party on screen is left alone.
            if (Toolkit::ShowPurchaseLookup({.Caption = "Vendor ID Lookup", .DisplayName = "Vendors", .LookupName = {}},
                                            this))
                code = g.Result1;
            g.LookupSelected(false);
        } else if (const auto customer = Toolkit::LookupActiveCustomer(this)) {
            code = customer->code;
        }
        // Cards are read by their full code, the company prefix followed by the party's own code:
        // prefix 01 and code C100 are read as 01C100. A code without a card changes nothing.
        if (code) showParty(cboType_.box().currentText() == "Vendor", g.CompanyPrefix + Text::Trim(*code));
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    // This stands after the try block so that the button returns to its closed picture after a
    // pick, a cancelled lookup and a failure alike.
    ImgTypeLookup_.showClosed();
}

// Takes the full code, company prefix included. An unknown code and a failed read both give false
// and leave the party on screen. cboType_ isn't touched, and a later save reads the code under the
// type chosen there.
bool frmDebitCreditNote::CustomerDisplay(const std::string& customerCode) {
    try {
        return showParty(false, customerCode);
    } catch (const std::exception&) {
        return false;
    }
}

// Works as CustomerDisplay does, but reads the vendor card whatever cboType_ says.
bool frmDebitCreditNote::VendorDisplay(const std::string& vendorCode) {
    try {
        return showParty(true, vendorCode);
    } catch (const std::exception&) {
        return false;
    }
}

// Both kinds of card are brought into one form, so the callers differ only in the flag they pass.
// Exceptions go through to the caller.
PartyCard ReadParty(bool vendor, const std::string& code) {
    const std::string& connection = Program().Globals.ConnectionString;
    if (vendor) {
        AMBPurchase::Vendor card;
        card.ConnectionString = connection;
        const bool found = card.Get_Vendor(code);
        // The values are matched to the fields of PartyCard by position, so a field added or moved
        // there has to be followed in both returns.
        return {found, card.VendorCode, card.VendorName, card.CurrencyCode, card.ErrDesc()};
    }
    AMBSales::Customer card;
    card.ConnectionString = connection;
    const bool found = card.Get_Customer(code);
    return {found, card.CustomerCode, card.CustomerName, card.CurrencyCode, card.ErrDesc()};
}

// Reads the card and hands it to the other overload if it was found; an unknown code leaves the
// fields as they were.
bool frmDebitCreditNote::showParty(bool vendor, const std::string& code) {
    const PartyCard party = ReadParty(vendor, code);
    if (party.found) showParty(party);
    return party.found;
}

void frmDebitCreditNote::partyCodeTyped() {
    const std::string code = txtCode_.trimmedText();
    // An emptied code takes the name with it, without a read.
    if (code.empty()) return txtName_.clear();
    try {
        const PartyCard party = ReadParty(cboType_.box().currentText() == "Vendor", Program().Globals.CompanyPrefix + code);
        if (party.found) return showParty(party);
    } catch (const std::exception&) {
        // Saving reads the card again and tells what failed.
    }
    // Reached for an unknown code and for a failed read. The typed code stays for correction, and
    // the empty name shows that no party was found.
    txtName_.clear();
}

// The party's code without the company prefix, its name, and its currency where listed.
void frmDebitCreditNote::showParty(const PartyCard& party) {
    // The first two characters are the company prefix: 01C100 is shown as C100. A code of two
    // characters or fewer would leave nothing and is shown as empty.
    txtCode_.setText(Text::Trim(party.code.size() > 2 ? party.code.substr(2) : std::string()));
    txtName_.setText(Text::Trim(party.name));
    // MatchFixedString compares without regard to case. A currency that isn't listed gives -1, and
    // the currency chosen before stays.
    const int index = cboCurrencyCode_->findText(QString::fromStdString(party.currency), Qt::MatchFixedString);
    if (index >= 0) {
        cboCurrencyCode_->setCurrentIndex(index);
        cboCurrency_->setCurrentIndex(index);
    }
}

// ---- the lines ----

std::string frmDebitCreditNote::memoName() const { return Text::Trim(cboVoucher_.name()); }
// The code paired with the chosen memo name. It is stored as the memo's document prefix, and a
// number typed at processing is checked under it.
std::string frmDebitCreditNote::typePrefix() const { return Text::Trim(cboVoucher_.code()); }

// Lines are General lines on one side: a debit memo's in the credit column, any other's in the debit.
void frmDebitCreditNote::beforeEdit(int row, int col, bool& cancel) {
    journal_->setSelectedRow(row);
    GridModel::Grid& g = Flex_->grid();
    // The comparison is exact, so any other name, even an empty one, closes the credit column and
    // leaves the debit open.
    const int closed = memoName() == "Debit Memo" ? VGrid::FCDebit : VGrid::FCCredit;
    // These refusals come before the default kind is written, so a click into a closed cell leaves
    // the line untouched.
    if (!editable() || col == closed || journal_->refusesBelowEmpty(row)) {
        cancel = true;
        return;
    }
    // The kind is filled in before refusesCell is asked, so that the cell is judged on a line that
    // already has one.
    if (Text::Trim(g.text(row, VGrid::Kind)).empty()) g.setText(row, VGrid::Kind, "General");
    cancel = journal_->refusesCell(row, col);
}

void frmDebitCreditNote::afterEdit(int row, int col) {
    if (!editable()) return;
    journal_->keepEmptyLineBelow(row);
    setChanged(true);
    GridModel::Grid& g = Flex_->grid();
    // A refused kind has already moved the cursor to the line that holds it, and going on could
    // move it away again.
    if (col == VGrid::Kind && refusesRepeatedKind(row)) return;
    if (col != VGrid::Code || g.text(row, VGrid::Code).empty() || g.text(row, VGrid::Kind).empty()) return;
    // An account that was found sends the cursor on to the name; otherwise it stays on the code to
    // be corrected.
    g.setCurrentCell(row, AccountDisplay(row) ? VGrid::Name : VGrid::Code);
}

bool frmDebitCreditNote::refusesRepeatedKind(int row) {
    GridModel::Grid& g = Flex_->grid();
    const std::string kind = Text::Trim(g.text(row, VGrid::Kind));
    if (KindOf(kind) == LineKind::General) return false;
    // Row 0 is passed over, and the search ends at the first line without a kind, so it relies on
    // the lines being filled from the top without gaps.
    for (int other = 1; other < g.rows() && !Text::Trim(g.text(other, VGrid::Kind)).empty(); ++other) {
        // Kinds are compared without regard to case, and the line itself is skipped. If row 3
        // repeats the kind of row 2, row 3 loses its kind and the cursor goes to row 2.
        if (other == row || !Text::EqualsNoCase(Text::Trim(g.text(other, VGrid::Kind)), kind)) continue;
        g.setText(row, VGrid::Kind, "");
        RefuseEntry("Invalid Entry");
        g.setCurrentCell(other, VGrid::Kind);
        return true;
    }
    return false;
}

void frmDebitCreditNote::cellButton(int col) {
    GridModel::Grid& g = Flex_->grid();
    const int row = g.currentRow();
    if (row < 1 || !editable()) return;
    // The open cell editor is closed first, so it can't write over what the account lookup puts
    // into the line.
    Flex_->FinishEditing(true);
    if (Text::Trim(g.text(row, VGrid::Kind)).empty()) g.setText(row, VGrid::Kind, "General");
    // Just the code column has a lookup; a button in another column does no more than fill in the
    // missing kind.
    if (col != VGrid::Code) return;
    try {
        if (journal_->pickAccount(row, this)) setChanged(true);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
}

// Lines follow the edit-allowed flag: a processed memo on screen keeps them.
void frmDebitCreditNote::deleteLine(int row) {
    if (!editable() || !journal_->deleteLine(row)) return;
    setChanged(true);
    // The totals are renewed at once because saving takes its amounts from the labels, not from
    // the lines.
    TotalAmount();
}

}  // namespace Accounts
