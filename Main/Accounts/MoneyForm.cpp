// The frame of the money form: its controls, a new document, the locks of each party kind and
// type, the bank, the amount boxes, the allocation grids and their totals.

#include "Main/Accounts/MoneyForm.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Toolkit/BankChequeChoice.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

namespace Col = AMBAccountsExt::AllocationGrid;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

TextField::Options upTo(int length) { return {.maxLength = length}; }

}  // namespace

// The form keeps text by reference, so the MoneyFormText must outlive it. Members are initialised
// in the order the class declares them, not the order listed here: each QGroupBox comes before the
// FieldFrame built on it, and that frame before its fields. Moving a declaration in the class can
// therefore use a frame that does not exist yet.
MoneyForm::MoneyForm(const MoneyFormText& text, QWidget* parent)
    : MoneyEntryForm(text.description, text.rules, parent),
      text_(text),
      fraHeader_(new QGroupBox(text.noun, this)),
      header_(*fraHeader_),
      txtIdentity_(addField<TextField>(header_, text.identityBox, "No.", upTo(50))),
      imgNumber_(Toolkit::AddLookupBeside(header_, text.numberLookup)),
      date_(addField<Toolkit::DateField>(header_, text.dateBox, "Date")),
      DTPDayDone_(addField<Toolkit::DateField>(header_, "DTPDayDone", "Re Process / Adjust Date")),
      txtRefNo_(text.referenceBox ? &addField<TextField>(header_, text.referenceBox, text.referenceCaption, upTo(15))
                                  : nullptr),
      cboType_(addField<Toolkit::ListField>(header_, text.typeList, text.typeCaption,
                                            QStringList{"Cash", "Credit Card", "Cheque"})),
      cboPartyKind_(addField<Toolkit::ListField>(header_, text.partyKindList, text.partyKindCaption,
                                                 QStringList{"Vendor", "Customer", "General"})),
      fraParty_(new QGroupBox(text.partyFrame, this)),
      party_(*fraParty_),
      txtCodeIdentity_(addField<TextField>(party_, "txtCodeIdentity", text.codeCaption, upTo(50))),
      ImgCodeLookup_(Toolkit::AddLookupBeside(party_, "ImgCodeLookup")),
      txtName_(addField<TextField>(party_, "txtName", "Name", upTo(100))),
      chkAdvPayment_(addField<Toolkit::TickField>(party_, "chkAdvPayment", text.advanceCaption)),
      fraBank_(new QGroupBox("Bank", this)),
      bank_(*fraBank_),
      txtBank_(text.bankBox ? &addField<TextField>(bank_, text.bankBox, "Bank", upTo(250)) : nullptr),
      txtChequeNo_(addField<TextField>(bank_, "txtChequeNo", text.chequeNoCaption, upTo(20))),
      DTPChequeDate_(addField<Toolkit::DateField>(bank_, "DTPChequeDate", text.chequeDateCaption)),
      txtChequeName_(addField<TextField>(bank_, text.chequeNameBox, text.chequeNameCaption, upTo(250))),
      fraCreditCard_(new QGroupBox("Credit Card", this)),
      card_(*fraCreditCard_),
      txtCreditCardNo_(addField<TextField>(card_, "txtCreditCardNo", text.cardNoCaption, upTo(text.cardNoLength))),
      fraAmount_(new QGroupBox(text.amountFrame, this)),
      amount_(*fraAmount_),
      txtFCAmount_(addField<TextField>(amount_, "txtFCAmount", "Amount", upTo(text.fcAmountLength))),
      txtComments_(addField<Toolkit::MultiLineField>(amount_, "txtComments", "Comments", 255)) {
    Toolkit::WithoutMaximiseButton(*this);
    setVerbDayBox(DTPDayDone_);
    // The builders come before connectEvents and connectButtons, which dereference the branch
    // list, the hidden number box and both allocation grids. NewRecord then fills what all of them
    // made.
    buildHeader();
    buildParty();
    buildMoney();
    buildAllocation();
    connectEvents();
    connectButtons([this] { NewRecord(); }, [this] { return SaveDocument(); }, *cboBranch_);
    // The virtual call is made when the button is pressed, by which time the derived form is
    // complete, so its own processPressed runs if it has one.
    onButton(FormAction::Process, [this] { processPressed(); });
    // The virtual members reached from here, such as partyKindChosen and Locking, run in this
    // class's version, because the derived part of the object is not yet constructed.
    NewRecord();
    if (bankChoice_) {
        // The first bank account's number is drawn, then emptied again by the cash type.
        bankChoice_->fill(true);
        // NewRecord left the type at index 0, Cash, so this empties the bank choice and the cheque
        // boxes and locks both the bank and the card.
        typeChosen();
    }
    Toolkit::SetToolbarImages(toolbar(), 2);
    // typeChosen marks the form changed, so the mark is taken off after it; otherwise an untouched
    // new form would count as edited.
    setChanged(false);
    Toolkit::SetFormPosition(*this);
}

void MoneyForm::buildHeader() {
    txtIdentity_.box().setReadOnly(true);
    cboBranch_ = &Toolkit::HiddenCombo(*this, "cboBranch");
    txtNumber_ = &Toolkit::HiddenBox(*this, text_.numberBox, 32767);
    txtCode_ = &Toolkit::HiddenBox(*this, "txtCode", 50);
}

void MoneyForm::buildParty() {
    txtName_.box().setReadOnly(true);
    // The label is made even when the form does not show it, because clearParty clears it without
    // a test.
    lblBalance_ = new QLabel(fraParty_);
    lblBalance_->setObjectName("lblBalance");
    if (text_.balanceShown)
        party_.addRow(*lblBalance_, "Balance");
    else
        lblBalance_->hide();
    addContentRow({fraHeader_, fraParty_});
}

void MoneyForm::buildMoney() {
    // Exactly one of txtBank_ and bankChoice_ exists: a typed bank box where the text names one,
    // else the choice among bank accounts. BankLock, bankName and clearBank test txtBank_ and take
    // the other for granted.
    if (!txtBank_) {
        bankChoice_ = new Toolkit::BankChequeChoice(*fraBank_, txtChequeNo_.box(), text_.description.module.c_str());
        bank_.addRow(bankChoice_->names(), "Name");
    }
    addMoneyBoxes(*fraBank_, *fraCreditCard_, card_, text_.cardListCaption, *fraAmount_, txtFCAmount_);
}

// Both party kinds get their grids whatever kind is shown first; showPartyKind later hides one or
// both. customerGridsFirst settles the order they are created in, which Qt's default tab order
// follows, and the order they are handed to addAllocation.
void MoneyForm::buildAllocation() {
    const auto customers = [this] {
        tabSalesAdjustment_ = new AllocationGrids("tabSalesAdjustment", text_.customerPages(), this);
    };
    const auto vendors = [this] {
        tabPurchaseAdjustment1_ = new AllocationGrids("tabPurchaseAdjustment1", text_.vendorPages(), this);
    };
    if (text_.customerGridsFirst) {
        customers();
        vendors();
    } else {
        vendors();
        customers();
    }
    AllocationGrids* first = text_.customerGridsFirst ? tabSalesAdjustment_ : tabPurchaseAdjustment1_;
    AllocationGrids* second = text_.customerGridsFirst ? tabPurchaseAdjustment1_ : tabSalesAdjustment_;
    // Without the write-off column lblWriteOffTotal_ stays null, which totals() and
    // CalculateTotalAmount allow for.
    if (text_.writeOffTotal)
        addAllocation({{"Adjusted", "lblTotAdjusted", &lblTotAdjusted_},
                       {"Discount", "lblTotDiscount", &lblTotDiscount_},
                       {"Write Off", "lblWriteOffTotal", &lblWriteOffTotal_},
                       {"Balance", "lblTotBalance", &lblTotBalance_}},
                      {first, second});
    else
        addAllocation({{"Adjusted", "lblTotAdjusted", &lblTotAdjusted_},
                       {"Discount", "lblTotDiscount", &lblTotDiscount_},
                       {"Balance", "lblTotBalance", &lblTotBalance_}},
                      {first, second});
}

void MoneyForm::connectEvents() {
    connect(&imgNumber_, &QToolButton::clicked, this, &MoneyForm::LookupDocument);
    cboType_.changed = [this] { typeChosen(); };
    // The change is marked even when advanceClicked returns at once because blnRetrieving is set,
    // so code that clears the tick itself has to reset the mark afterwards, as NewRecord does.
    chkAdvPayment_.changed = [this] {
        setChanged(true);
        advanceClicked();
    };
    // QComboBox::activated is sent for a choice by the user and not for an index set by code, so
    // filling or clearing the list does not mark the form changed.
    if (bankChoice_) connect(&bankChoice_->names(), &QComboBox::activated, this, [this] { setChanged(true); });
    connectParty({cboPartyKind_, txtCodeIdentity_, ImgCodeLookup_, txtName_, *txtNumber_, date_});
    // Makes one listing callback for each page source of the party kind. The page number is
    // captured by value, so three sources give callbacks that list pages 0, 1 and 2 rather than
    // sharing the loop's last value.
    const auto lists = [this](bool customers) {
        PageLists pages;
        const size_t count = (customers ? text_.customerSources : text_.vendorSources).size();
        for (size_t page = 0; page < count; ++page)
            pages.push_back([this, customers, page](int row) { listPage(customers, static_cast<int>(page), row); });
        return pages;
    };
    setDocumentLists(*tabSalesAdjustment_, lists(true), *tabPurchaseAdjustment1_, lists(false));
    // The card's code is found by position: the two lists must hold the same cards in the same
    // order.
    connect(cboCreditCard_, &QComboBox::activated, this, [this](int index) {
        cboCCCode_->setCurrentIndex(index);
        setChanged(true);
    });
    // txtBank_ and txtRefNo_ are null on a form whose text names no such box, hence the test in
    // the loop. The comments are hooked separately because they are a MultiLineField and not a
    // TextField.
    for (TextField* box : {txtBank_, &txtChequeNo_, &txtChequeName_, &txtCodeIdentity_, &txtCreditCardNo_, txtRefNo_})
        if (box) Toolkit::HookSpelling(*this, box->box());
    Toolkit::HookSpelling(*this, txtComments_.box());
}

// The total labels this form really has: four with a write-off column, three without, so callers
// need no null test.
std::vector<QLabel*> MoneyForm::totals() const {
    std::vector<QLabel*> labels{lblTotAdjusted_, lblTotDiscount_, lblWriteOffTotal_, lblTotBalance_};
    std::erase(labels, nullptr);
    return labels;
}

// ---- a new document ----

void MoneyForm::NewRecord() {
    const auto& g = Program().Globals;
    date_.clear();
    Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    Toolkit::FillCreditCardCombo(*cboCreditCard_, *cboCCCode_, true);
    imgNumber_.showClosed();
    ImgCodeLookup_.showClosed();
    captionReprocess(false);
    allowAdjust(false);
    // With the flag up advanceClicked does nothing, so clearing the tick neither resizes the form
    // nor lists the documents of the party still on it.
    blnRetrieving = true;
    chkAdvPayment_.clear();
    blnRetrieving = false;
    // The digits are set before partyKindChosen, since that ends in clearParty, which may write
    // the totals as nought at lngDigits.
    lngDigits = g.PricingDigits;
    if (txtRefNo_) txtRefNo_->clear();
    txtNumber_->clear();
    txtIdentity_.clear();
    // The kind is picked before partyKindChosen is called because showPartyKind reads it from the
    // list. With a default of 1 the list stands at Customer, so the customer grids are shown and
    // the vendor grids hidden.
    cboPartyKind_.setIndex(text_.defaultPartyKind);
    cboType_.setIndex(0);
    partyKindChosen();
    // Both sets of grids are laid out, whereas showPartyKind does so just for the kind picked;
    // rows of the other kind would otherwise wait there from the last document.
    SalesAdjustment();
    PurchaseAdjustment();
    chooseCurrency(g.HomeCurrencyCode);
    cboCurrency_->setEnabled(text_.currencyOpen);
    cboBranch_->setEnabled(true);
    // An advance leaves its grids disabled, so a new document has to open them again.
    tabSalesAdjustment_->setEnabled(true);
    tabPurchaseAdjustment1_->setEnabled(true);
    varCustomer_Code.clear();
    varVendor_Code.clear();
    showState(Toolkit::EntryState::New);
    setChanged(false);
}

// Clears the payment details and then the party. The type goes back to Cash before clearParty
// reads it, so the bank and the card both end up locked.
void MoneyForm::ClearEntry() {
    date_.clear();
    cboType_.setIndex(0);
    clearBank();
    for (TextField* box : {&txtChequeNo_, &txtChequeName_, &txtCreditCardNo_}) box->clear();
    DTPChequeDate_.clear();
    cboCreditCard_->setCurrentIndex(-1);
    txtComments_.clear();
    clearParty();
}

void MoneyForm::clearParty() {
    // The amount is what the party's documents ticked add up to, or what was typed against them.
    txtAmount_->clear();
    txtFCAmount_.clear();
    imgNumber_.showClosed();
    ImgCodeLookup_.showClosed();
    txtNumber_->clear();
    txtIdentity_.clear();
    txtCode_->clear();
    blnRetrieving = true;  // emptying the code must not clear the entry again
    txtCodeIdentity_.clear();
    blnRetrieving = false;
    txtName_.clear();
    lblBalance_->clear();
    // Everything is opened first and the type then closes what it does not use. Cheque leaves the
    // bank open and the card locked, Credit Card the reverse, and Cash locks both.
    Locking(false);
    const std::string type = Text::UCase(cboType_.box().currentText().toStdString());
    BankLock(type != "CHEQUE");
    CreditCardLock(type != "CREDIT CARD");
    if (text_.kindClearsAdvance) chkAdvPayment_.clear();
    cboBranch_->setEnabled(true);
    ImgCodeLookup_.setEnabled(true);
    for (QLabel* label : totals())
        label->setText(text_.totalsShowNought ? QString::fromStdString(Text::FormatDecimal(0, lngDigits)) : QString());
    // Both flags steer the totals: left true from the last document, they would make
    // CalculateTotalBalance and CalculateTotalAmount skip, or not skip, the wrong cases for the
    // new one.
    blnProcessed = false;
    blnFullyAdjusted = false;
    allowAdjust(false);
    captionReprocess(false);
    showState(Toolkit::EntryState::New);
    setChanged(false);
}

// True locks, false opens. The base form goes first, so this list has the last word on its own
// controls. The bank and card boxes are not in it, as they depend on the payment type through
// BankLock and CreditCardLock.
void MoneyForm::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumber_, &date_.widget(), &cboPartyKind_.widget(),
                                                      &cboType_.widget(), txtAmount_, &txtFCAmount_.widget(),
                                                      cboCurrency_, &chkAdvPayment_.widget(), txtCode_,
                                                      &txtCodeIdentity_.widget(), &txtComments_.widget()})
        w->setEnabled(!flag);
}

// True locks. The boxes are set as well as the frame because in Qt a widget disabled by itself
// stays disabled when its parent is enabled again.
void MoneyForm::BankLock(bool flag) {
    fraBank_->setEnabled(!flag);
    QWidget* bank = txtBank_ ? &txtBank_->widget() : &bankChoice_->names();
    for (QWidget* w : {bank, &txtChequeNo_.widget(), &DTPChequeDate_.widget(), &txtChequeName_.widget()})
        w->setEnabled(!flag);
}

void MoneyForm::CreditCardLock(bool flag) {
    cboCreditCard_->setEnabled(!flag);
    txtCreditCardNo_.widget().setEnabled(!flag);
}

std::string MoneyForm::bankName() const { return txtBank_ ? txtBank_->text() : bankChoice_->bankName(); }

void MoneyForm::clearBank() {
    if (txtBank_)
        txtBank_->clear();
    else
        bankChoice_->clear();
}

// Both boxes hold one amount: the typed one, formatted.
// The amount at the digits the books now hold; the allocation typed stays.
void MoneyForm::followSetup() {
    // The new digits must be in place before ConvertCurrency formats with them. A document that is
    // not editable keeps its amounts as they are shown.
    lngDigits = Program().Globals.PricingDigits;
    if (editable()) ConvertCurrency(true);
}

// Despite the name no rate is applied: the flag says which box was typed in, true for txtFCAmount_
// and false for txtAmount_, and its value is written back to both.
void MoneyForm::ConvertCurrency(bool homeCurrencyYN) {
    try {
        // Tested before the conversion, since an empty text would otherwise be read as a number
        // and both boxes would show nought.
        if (text_.emptyAmountStaysEmpty && homeCurrencyYN && txtFCAmount_.text().empty()) {
            txtAmount_->clear();
            return;
        }
        if (text_.emptyAmountStaysEmpty && !homeCurrencyYN && txtAmount_->text().isEmpty()) {
            txtFCAmount_.clear();
            return;
        }
        const double value = Text::Val(homeCurrencyYN ? txtFCAmount_.text() : txtAmount_->text().toStdString());
        // The boxes are formatted apart, this one at the books' digits and the other at the form's
        // own lngDigits. The two agree after NewRecord or followSetup.
        txtAmount_->setText(QString::fromStdString(Text::FormatDecimal(value, Program().Globals.PricingDigits)));
        txtFCAmount_.setText(Text::FormatDecimal(value, lngDigits));
    } catch (const std::exception& error) {
        // The failure is reported and goes no further, so the caller carries on with the boxes as
        // far as they were written.
        Toolkit::ReportError(text_.description.module, "Convert Currency", Toolkit::FailureText(error));
    }
}

// ---- party kind, type and advance ----

void MoneyForm::partyKindChosen() { showPartyKind(false); }

// clearParty ends by marking the form unchanged, yet it keeps the typed date, payment details and
// comments. The earlier mark is put back so that those still count as unsaved.
void MoneyForm::partyKindRepicked() {
    const bool typed = isChanged();
    showPartyKind(true);
    setChanged(typed);
}

void MoneyForm::showPartyKind(bool keepTyping) {
    const QString kind = cboPartyKind_.box().currentText();
    // With no kind picked, or an unknown one, the form stays exactly as it was.
    if (kind != "Vendor" && kind != "Customer" && kind != "General") return;
    fraParty_->setTitle(kind == "Vendor" ? "Vendor Information" : kind == "Customer" ? "Customer Information"
                                                                                     : "GL Information");
    if (keepTyping)
        clearParty();
    else
        ClearEntry();
    if (kind == "Vendor") PurchaseAdjustment();
    if (kind == "Customer") SalesAdjustment();
    // This has to follow the clearing above, because Locking(false) enables the advance tick for
    // every party kind. General shows neither set of grids, so it also takes the short height.
    chkAdvPayment_.widget().setEnabled(text_.takesAdvance(kind));
    tabSalesAdjustment_->setVisible(kind == "Customer");
    tabPurchaseAdjustment1_->setVisible(kind == "Vendor");
    resize(width(), Toolkit::TwipsToPixels(kind == "General" ? text_.shortTwips : text_.tallTwips));
}

// Empties the details the chosen type does not use, then locks them: Cash clears bank and card,
// Credit Card clears the bank and cheque, Cheque clears the card.
void MoneyForm::typeChosen() {
    setChanged(true);
    const std::string type = Text::UCase(cboType_.box().currentText().toStdString());
    if (type != "CASH" && type != "CREDIT CARD" && type != "CHEQUE") return;
    if (type == "CASH" || type == "CREDIT CARD") {
        clearBank();
        txtChequeNo_.clear();
        txtChequeName_.clear();
        DTPChequeDate_.clear();
    }
    if (type == "CASH" || type == "CHEQUE") {
        cboCreditCard_->setCurrentIndex(-1);
        txtCreditCardNo_.clear();
    }
    BankLock(type != "CHEQUE");
    CreditCardLock(type != "CREDIT CARD");
    // Proposes the party's name for the cheque and replaces a name already there. Without a party
    // the box is left alone.
    if (type == "CHEQUE" && !txtName_.text().empty()) txtChequeName_.setText(txtName_.text());
}

AllocationGrids& MoneyForm::advanceGrids() const {
    return text_.advanceFromCustomers ? *tabSalesAdjustment_ : *tabPurchaseAdjustment1_;
}

void MoneyForm::advanceClicked() {
    if (blnRetrieving) return;
    AllocationGrids& grids = advanceGrids();
    // An advance is not set against documents yet, so its grids are emptied and closed. Both
    // totals methods also return early while an unprocessed advance is ticked.
    if (chkAdvPayment_.value()) {
        resize(width(), Toolkit::TwipsToPixels(text_.shortTwips));
        grids.LayOut();
        grids.setEnabled(false);
        return;
    }
    resize(width(), Toolkit::TwipsToPixels(text_.tallTwips));
    grids.LayOut();
    // The flag is up just while the rows are filled and comes down before the totals are worked
    // out.
    blnRetrieving = true;
    listPartyDocuments();
    blnRetrieving = false;
    // The order matters, as both methods write lblTotBalance_: first what the listed documents
    // come to, then what is left of it after the allocation. The other way round the label would
    // ignore the allocation.
    CalculateTotalBalance();
    CalculateTotalAmount();
    FormatColumns();
    FormatRows();
    grids.setEnabled(true);
}

void MoneyForm::SalesAdjustment() { tabSalesAdjustment_->LayOut(); }
void MoneyForm::PurchaseAdjustment() { tabPurchaseAdjustment1_->LayOut(); }

// ---- totals ----

void MoneyForm::CalculateTotalBalance() {
    // The balance is left as it stands in two cases: a fully adjusted document with Adjust on
    // offer, and an advance not yet processed.
    if ((action(FormAction::Adjust)->isEnabled() && blnFullyAdjusted) || (chkAdvPayment_.value() && !blnProcessed))
        return;
    lblTotBalance_->setText(QString::fromStdString(Text::CStr(allocationTotals().listed)));
}

// Worked out from the grids at each call and kept nowhere, so the labels, the amount check and
// FullyAdjusted follow the same figures. Discounts count only when the party shown is of the kind
// that the form's text grants them to.
AMBAccountsExt::AllocationTotals MoneyForm::allocationTotals() const {
    const bool discounted = text_.discountFromCustomers ? customer() : vendor();
    return AMBAccountsExt::WorkOutAllocationTotals(partyGrids().kinds(), discounted, lngDigits);
}

void MoneyForm::CalculateTotalAmount() {
    // Whether the cheque came back is read from the status label's text, so that label has to be
    // up to date before the totals are worked out.
    const bool returned = statusLabel().text() == text_.rules.returnedStatus;
    if ((action(FormAction::Adjust)->isEnabled() && blnFullyAdjusted) || (chkAdvPayment_.value() && !blnProcessed) ||
        (returned && !text_.returnedAllocatesAgain))
        return;
    dblExchangeVariance = 0;
    dblFCExchangeVariance = 0;
    const AMBAccountsExt::AllocationTotals totals = allocationTotals();
    // The amount follows the ticks until the user types one. Allocating 150 writes 150 into an
    // untouched box, while a typed 200 stays. A returned document and an advance keep their amount
    // too.
    if (!returned && !chkAdvPayment_.value() && !amountTyped()) txtFCAmount_.setText(Text::CStr(totals.allocated));
    lblTotAdjusted_->setText(QString::fromStdString(Text::CStr(totals.allocated)));
    lblTotDiscount_->setText(QString::fromStdString(Text::CStr(totals.discount)));
    if (lblWriteOffTotal_) lblWriteOffTotal_->setText(QString::fromStdString(Text::CStr(totals.writeOff)));
    // What the listed documents leave once the allocation is taken off, the receipt's and the payment's alike.
    lblTotBalance_->setText(QString::fromStdString(Text::CStr(totals.left)));
}

bool MoneyForm::CheckInvoiceSelection() const {
    if (!customer() && !vendor()) return false;
    // Where the form does not insist on an invoice, a tick on any page will do, a memo's included.
    // Otherwise just page 0 is searched.
    if (!text_.adjustNeedsInvoice) return AMBAccountsExt::AnyTicked(partyGrids().kinds());
    const GridModel::Grid& g = partyGrids().grid(0);
    // Document rows count from 1 up to and including the row count, so a grid without documents
    // skips the loop and the answer is false.
    for (int r = 1; r <= AMBAccountsExt::DocumentRowCount(g); ++r)
        if (g.isTicked(r, Col::Selected)) return true;
    return false;
}

// The amount must cover the party's signed allocation, memos included, at the form's digits.
bool MoneyForm::CheckAdjustmentAmount() {
    const double amount = Text::Val(txtFCAmount_.text());
    if (amount < 0) {
        Toolkit::ShowInformation(text_.adjustAmountRefusal);
        return false;
    }
    const double allocated = allocationTotals().allocated;
    // The comparison to digits lets through a difference that is mere floating point: 0.1 and 0.2
    // add up to slightly more than 0.3, yet an amount of 0.3 covers them. An amount above the
    // allocation passes as well.
    if (amount >= allocated || AMBAccounts::AgreeToDigits(amount, allocated, lngDigits)) return true;
    Toolkit::ShowInformation("Invalid adjustments, check the adjusted amounts..");
    return false;
}

// Stricter than CheckAdjustmentAmount, as the two figures must agree: an amount of 100 with 80
// allocated passes that check but is not fully adjusted.
bool MoneyForm::FullyAdjusted() const {
    return AMBAccounts::AgreeToDigits(allocationTotals().allocated, Text::Val(txtFCAmount_.text()), lngDigits);
}

}  // namespace Accounts
