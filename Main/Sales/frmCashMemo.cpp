// The frame of the cash memo: its controls, a new memo, the payment types, locking, the customer,
// and the footer's figures that follow every change of the lines.

#include "Main/Sales/frmCashMemo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <tuple>

#include "Components/AMBSales/CashMemo.h"
#include "Components/AMBSales/Customer.h"
#include "Main/Toolkit/DateBox.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/CashFooter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/TaxCaptions.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Main/Toolkit/frmFlexNote.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace MemoCol = AMBSales::CashMemoGrid;
using Toolkit::DiscountDriver;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

constexpr const char* kMemoLayout = "Cash Memo";

const Toolkit::DocumentDescription kCashMemo{.objectName = "frmCashMemo",
                                             .caption = "Cash Memo",
                                             .documentName = "Cash Memo",
                                             .module = kCashMemoModule,
                                             .printKey = "CASH-MEMO",
                                             .saveQuestionName = "Cash Memo"};

// The parent widget owns the box and deletes it. A hidden one serves as a store whose selection
// the form keeps without showing it.
QComboBox* combo(QWidget& parent, const char* objectName, bool hidden) {
    auto* box = new QComboBox(&parent);
    box->setObjectName(objectName);
    if (hidden) box->hide();
    return box;
}

QLineEdit* lineBox(QWidget& parent, const char* objectName) {
    auto* box = new QLineEdit(&parent);
    box->setObjectName(objectName);
    return box;
}

}  // namespace

// The frames are made before the fields placed in them. The comma expression that initialises
// txtFcDiscPercent_ first adds the Sub Total row, so that this row stands above Disc % in the
// totals frame; members are initialised in the order the class declares them, whatever the order
// of this list.
frmCashMemo::frmCashMemo(QWidget* parent)
    : DocumentEntryForm(kCashMemo, parent),
      header_(*this, {.caption = "Cash Memo", .frameName = "fraHeader", .lookup = "imgCMNo", .dateBox = "dtpCMDate"}),
      cboPayType_(combo(*header_.frame, "cboPayType", false)),
      customer_(*this, Toolkit::CustomerFrame("fraCustomer", 100)),
      footerFrames_(*this),
      txtTaxCode_(addField<TextField>(footerFrames_.taxFrame, "txtTaxCode", "Tax Code", Toolkit::LimitedTo(10))),
      imgTaxCode_(Toolkit::AddLookupBeside(footerFrames_.taxFrame, "imgTaxCode")),
      txtTaxDescription_(addField<TextField>(footerFrames_.taxFrame, "txtTaxDescription", "Description")),
      txtTaxRate_(addField<TextField>(footerFrames_.taxFrame, "txtTaxRate", "Tax Rate")),
      txtTaxAmount_(addField<TextField>(footerFrames_.taxFrame, "txtTaxAmount", "Tax Amount")),
      lblFCSubTotal_(&Toolkit::FigureLabel(*footerFrames_.totals, "lblFCSubTotal")),
      txtFcDiscPercent_((footerFrames_.totalsFrame.addRow(*lblFCSubTotal_, "Sub Total"),
                         addField<TextField>(footerFrames_.totalsFrame, "txtFcDiscPercent", "Disc %", Toolkit::LimitedTo(12)))),
      txtFCDiscAmt_(addField<TextField>(footerFrames_.totalsFrame, "txtFCDiscAmt", "Disc. Amount", Toolkit::LimitedTo(12))),
      lblFCNetTotal_(&Toolkit::FigureLabel(*footerFrames_.totals, "lblFCNetTotal")) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(12045), Toolkit::TwipsToPixels(8000));
    // The four builders create the widgets that connectEvents dereferences, so they all run before
    // it. txtCMNo_, needed by checksShownDocument, comes from buildHeader.
    buildHeader();
    buildCustomerFrame();
    buildGrid();
    buildFooter();
    connectEvents();
    checksShownDocument(AMBSales::CashMemoTables, *txtCMNo_);
    // New lays the grid out again before clearing the form, so the rows of the last memo are
    // dropped and a changed grid layout is taken up.
    onButton(FormAction::New, [this] {
        layOutGrid();
        NewRecord();
    });
    onButton(FormAction::Save, [this] { SaveCashMemo(); });
    onButton(FormAction::Process, [this] { ProcessMemo(); });
    // The grid is laid out and the currencies are filled before NewRecord, which walks the grid's
    // columns and selects the home currency; on an empty currency list that selection would find
    // nothing.
    layOutGrid();
    Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    card_->fill();
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 1);
    Toolkit::SetFormPosition(*this);
}

frmCashMemo::~frmCashMemo() = default;

std::string frmCashMemo::companyPrefix() const { return Program().Globals.CompanyPrefix; }

void frmCashMemo::buildHeader() {
    // Cash stands first because NewRecord selects index 0. CustomerDisplay looks up a customer's
    // payment type among these texts with exact case, so a changed spelling here would stop
    // matching.
    cboPayType_->addItems({"Cash", "Credit Card", "Cheque"});
    header_.fields.addRow(*cboPayType_, "Type");
    // The source document a memo was made from: held, never shown.
    cboSelection_ = combo(*this, "cboSelection", true);
    cboSelection_->addItems({"None", "Sales Order", "Delivery", "Direct Delivery", "POS"});
    txtDocumentNo_ = &Toolkit::HiddenBox(*this, "txtDocumentNo", 32767);
    txtDocumentPrefix_ = &Toolkit::HiddenBox(*this, "txtDocumentPrefix", 32767);
    txtCMNo_ = &Toolkit::HiddenBox(*this, "txtCMNo", 32767);
    addContent(*header_.frame);
}

void frmCashMemo::buildCustomerFrame() {
    // The two lists run in parallel: an index in the code list is the same currency in the name
    // list. selectCurrency relies on that, so they must be filled and sorted together.
    std::tie(cboCurrency_, cboCurrencyCode_) = hiddenCurrencyLists();
    // The form fills no sales person: their empty texts are what the memo stores.
    cboSalesPerson_ = combo(*this, "cboSalesPerson", true);
    cboSalesPersonID_ = combo(*this, "cboSalesPersonID", true);
    addContent(*customer_.frame);
}

void frmCashMemo::buildGrid() {
    flex_ = &addDocumentGrid({MemoCol::Qty, MemoCol::FCUnitPrice, MemoCol::DiscPercent, MemoCol::FCUnitDiscount, MemoCol::FCAmount, MemoCol::HomeAmount});
    // The grid is added first because ItemLines is built on it. The column map given here is what
    // later steps such as editing a description or attaching the change handler go through.
    lines_ = std::make_unique<Toolkit::ItemLines>(
        *flex_,
        Toolkit::ItemLineColumns{.itemCode = MemoCol::ItemCode,
                                 .itemName = MemoCol::ItemName,
                                 .unitCode = MemoCol::UnitCode,
                                 .unit = MemoCol::Unit,
                                 .unitQty = MemoCol::UnitQty,
                                 .locationName = MemoCol::LocationName,
                                 .locationCode = MemoCol::LocationCode,
                                 .lookupColumns = {MemoCol::ItemCode, MemoCol::Project, MemoCol::LocationName}});
}

// The cheque is only described: its bank, number and date as typed.
void frmCashMemo::buildFooter() {
    txtComments_ = &Toolkit::CommentsBox(*footerFrames_.footer, {.scrollBarShown = true, .toolTip = "Enter Comments"});
    // The card and cheque frames have to exist before LayOutCashFooter places them.
    card_.emplace(*footerFrames_.payment);
    fraCheque_ = &Toolkit::ChequeFrame(*footerFrames_.payment, "Cheque Details");
    txtBank_ = lineBox(*fraCheque_, "txtBank");
    txtChequeNo_ = lineBox(*fraCheque_, "txtChequeNo");
    dtpChequeDate_ = new Toolkit::DateBox(fraCheque_);
    dtpChequeDate_->setObjectName("dtpChequeDate");
    dtpChequeDate_->setCalendarPopup(false);
    Toolkit::AddCaptioned(*fraCheque_, {{"Bank", txtBank_}, {"No", txtChequeNo_}, {"Date", dtpChequeDate_}});
    const Toolkit::CashTotalsShown shown{*lblFCSubTotal_, txtFcDiscPercent_, txtFCDiscAmt_, txtTaxRate_, txtTaxAmount_, *lblFCNetTotal_};
    // footer_ holds nothing until here, and NewRecord, Locking and NetTotal all dereference it, so
    // none of them may run before the footer is built.
    footer_.emplace(Toolkit::LayOutCashFooter(*this, footerFrames_, *txtComments_, *card_->frame, *fraCheque_, shown));
    addContent(*footerFrames_.footer);
}

void frmCashMemo::connectEvents() {
    connect(&header_.lookup, &QToolButton::clicked, this, &frmCashMemo::LookupCashMemo);
    connect(&customer_.lookup, &QToolButton::clicked, this, &frmCashMemo::LookupCustomer);
    connect(&imgTaxCode_, &QToolButton::clicked, this, &frmCashMemo::LookupTaxCode);
    // The signal also comes when code selects another entry, as CustomerDisplay does for the
    // customer's payment type, but not when the index stays the same.
    connect(cboPayType_, &QComboBox::currentIndexChanged, this, &frmCashMemo::payTypeChosen);
    connect(txtComments_, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged fires for changes made by code too, such as the clearing in NewRecord. The
        // focus test lets only text entered in the box itself mark the memo as changed.
        if (txtComments_->hasFocus()) setChanged(true);
    });
    connect(&customer_.code.box(), &QLineEdit::returnPressed, this, &frmCashMemo::customerCodeEntered);
    connect(&txtFcDiscPercent_.box(), &QLineEdit::returnPressed, this,
            [this] { NetTotal(DiscountDriver::ShownPercent); });
    // textEdited fires for the user's typing and not for setText, so figures written back into the
    // box do not mark the memo as changed.
    connect(&txtFCDiscAmt_.box(), &QLineEdit::textEdited, this, [this] { setChanged(true); });
    // These three boxes act when the focus leaves them, which eventFilter catches for them.
    for (QObject* watched : std::initializer_list<QObject*>{&customer_.code.box(), &txtFcDiscPercent_.box(),
                                                            &txtFCDiscAmt_.box()})
        watched->installEventFilter(this);
    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    flex_->CellButtonClick = [this](int, int col) {
        if (col == MemoCol::ItemCode) lookupItem();
    };
    flex_->DblClick = [this] {
        const GridModel::Grid& g = flex_->grid();
        const int row = g.currentRow();
        // A description opens only from the name column of a line that has an item code; row 0
        // holds the headings. A processed memo is left alone, whether its state says so or only
        // processedOnScreen_ does.
        if (g.currentColumn() != MemoCol::ItemName || row < 1 || Text::Trim(g.text(row, MemoCol::ItemCode)).empty() ||
            processedOnScreen_ || entryState() == Toolkit::EntryState::Processed)
            return;
        lines_->editDescription(row, this);
    };
    flex_->KeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete) return;
        // Cleared before the line is deleted, so that whatever reads the key after this handler no
        // longer finds Delete in it.
        key = 0;
        deleteLine();
    };
    flex_->MouseMove = [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int) {
        if (!customer_.code.trimmedText().empty()) Toolkit::ShowFlexNote(*flex_, static_cast<int>(button));
    };
    Toolkit::HookSpelling(*this, *flex_);
    Toolkit::HookSpelling(*this, customer_.code.box());
    Toolkit::HookSpelling(*this, *txtComments_);
}

bool frmCashMemo::eventFilter(QObject* watched, QEvent* event) {
    // The events are only observed: the base class still gets each one at the end, so the boxes
    // keep their normal focus and key behaviour.
    if (event->type() == QEvent::FocusOut) {
        if (watched == &customer_.code.box()) customerCodeLeft();
        if (watched == &txtFcDiscPercent_.box()) NetTotal(DiscountDriver::ShownPercent);
        if (watched == &txtFCDiscAmt_.box()) discountAmountLeft();
    }
    // The amount box has no returnPressed connection, so Return and the keypad's Enter are taken
    // from the key release. Leaving the box afterwards works the figures out once more from the
    // same text.
    if (event->type() == QEvent::KeyRelease && watched == &txtFCDiscAmt_.box()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) discountAmountLeft();
    }
    return DocumentEntryForm::eventFilter(watched, event);
}

void frmCashMemo::layOutGrid() {
    GridModel::Grid& g = flex_->grid();
    // The change handler is taken off first, so that dropping rows and rebuilding columns is not
    // handled as edits of the lines. attach at the end connects cellChanged again.
    g.setCellChangedHandler({});
    g.setRows(1);
    Toolkit::GenerateFlexGrid(kMemoLayout, *flex_);
    // The stored layout may define fewer columns than the memo uses. The grid is widened so that
    // each MemoCol index is valid, while a wider layout keeps its extra columns.
    if (g.columns() < MemoCol::Columns) g.setColumns(MemoCol::Columns);
    g.setColumnType(MemoCol::Taxable, GridModel::ColumnType::Boolean);
    g.setColumnHidden(MemoCol::Taxable, !Program().Globals.IncludeSalesTax);
    lines_->attach([this](int row, int col) { cellChanged(row, col); });
}

void frmCashMemo::NewRecord() {
    const auto& g = Program().Globals;
    flex_->setQuantityColumns({MemoCol::Qty}, g.QtyDigits);
    processedOnScreen_ = false;
    for (Toolkit::LookupImage* image : {&header_.lookup, &customer_.lookup, &imgTaxCode_}) image->showClosed();
    GridModel::Grid& grid = flex_->grid();
    // The cells are emptied with the lines marked as loading, so that this is not treated as the
    // user's editing. Rows are kept and only their texts and data go; row 0 with the headings is
    // skipped.
    lines_->setLoading(true);
    for (int row = 1; row < grid.rows(); ++row)
        for (int col = 0; col < grid.columns(); ++col) {
            grid.setText(row, col, "");
            grid.setCellData(row, col, "");
        }
    lines_->setLoading(false);
    header_.identity->clear();
    txtCMNo_->clear();
    header_.date.clear();
    endDate_ = Text::DateTime::now().datePart();
    cboPayType_->setCurrentIndex(0);
    // Called directly because selecting index 0 sends no signal when Cash was already selected,
    // and the cheque and card frames would then not be set up.
    payTypeChosen();
    txtDocumentNo_->clear();
    txtDocumentPrefix_->clear();
    cboSelection_->setCurrentIndex(0);
    customer_.code.clear();
    customer_.name.clear();
    for (QLabel* label : {footer_->subTotal, lblFCSubTotal_, footer_->total, lblFCNetTotal_}) label->clear();
    for (QLineEdit* box : {footer_->discPercent, footer_->discAmount, txtBank_, txtChequeNo_}) box->clear();
    for (TextField* box : {&txtFCDiscAmt_, &txtTaxAmount_, &txtTaxCode_, &txtTaxDescription_, &txtTaxRate_,
                           &txtFcDiscPercent_})
        box->clear();
    txtComments_->clear();
    dtpChequeDate_->setDate(QDate::currentDate());
    selectCurrency(g.HomeCurrencyCode);
    cboCurrency_->setEnabled(false);
    Locking(false);
    showState(Toolkit::EntryState::New);
    grid.setEditMode(GridModel::EditMode::KeyboardAndMouse);
    flex_->setEnabled(true);
    // Runs after Locking has opened the form, so that the tax code stays closed where no tax is
    // charged.
    setUpSalesTax();
    // Comes last, because clearing and filling the boxes above may itself have marked the memo as
    // changed.
    setChanged(false);
}

// The branch's own tax captions where tax is charged; else no tax code can be chosen.
void frmCashMemo::setUpSalesTax() {
    if (!Program().Globals.IncludeSalesTax) {
        txtTaxCode_.box().setEnabled(false);
        imgTaxCode_.setEnabled(false);
        return;
    }
    txtTaxCode_.box().setEnabled(true);
    imgTaxCode_.setEnabled(true);
    Toolkit::ShowTaxCaptions(*this, txtTaxCode_, txtTaxRate_, txtTaxAmount_);
}

// The tax column and box as the books now charge tax, the tax code's rate and the digits as they
// hold them, and the memo's figures worked out on them; the lines and boxes typed stay.
void frmCashMemo::followSetup() {
    const auto& g = Program().Globals;
    flex_->setQuantityColumns({MemoCol::Qty}, g.QtyDigits);
    flex_->grid().setColumnHidden(MemoCol::Taxable, !g.IncludeSalesTax);
    // Quantity digits and the tax column follow the setup for any memo, but one that cannot be
    // edited keeps the figures it shows.
    if (!editable()) return;
    setUpSalesTax();
    // The rate is read again before the totals, since NetTotal takes it from the footer's boxes.
    Toolkit::RereadTaxCode("Sales", {txtTaxCode_, txtTaxDescription_, txtTaxRate_});
    // The home percentage drives here because nobody is typing: NetTotal then passes no typed box
    // to the footer.
    NetTotal(DiscountDriver::HomePercent);
}

// Shows the frame of the payment type chosen and opens its fields; the fields keep their texts.
void frmCashMemo::payTypeChosen() {
    // Cash matches neither test, so both frames are hidden and their fields disabled.
    const bool cheque = Toolkit::ShowsEntry(*cboPayType_, AMBSales::CashMemoPayment::Cheque);
    const bool card = Toolkit::ShowsEntry(*cboPayType_, AMBSales::CashMemoPayment::CreditCard);
    fraCheque_->setVisible(cheque);
    card_->frame->setVisible(card);
    for (QWidget* field : std::initializer_list<QWidget*>{txtChequeNo_, dtpChequeDate_, txtBank_})
        field->setEnabled(cheque);
    for (QWidget* field : std::initializer_list<QWidget*>{card_->cards, card_->number}) field->setEnabled(card);
}

void frmCashMemo::selectCurrency(const std::string& code) {
    // Upper and lower case are not told apart with MatchFixedString, so "usd" finds "USD". An
    // unknown code leaves both lists as they were, which is why CustomerDisplay deselects them
    // first.
    const int index = cboCurrencyCode_->findText(Toolkit::ToQt(code), Qt::MatchFixedString);
    if (index < 0) return;
    cboCurrencyCode_->setCurrentIndex(index);
    cboCurrency_->setCurrentIndex(index);
}

void frmCashMemo::Locking(bool flag) {
    // The base class locks its own part first; the boxes below are those this form adds. The same
    // call with false opens them again, as NewRecord does.
    DocumentEntryForm::Locking(flag);
    for (TextField* box : {&customer_.code, &customer_.name, &txtFCDiscAmt_}) box->box().setEnabled(!flag);
    header_.date.widget().setEnabled(!flag);
    customer_.lookup.setEnabled(!flag);
    for (QWidget* box : std::initializer_list<QWidget*>{txtComments_, cboPayType_, txtDocumentNo_, cboSelection_,
                                                        footer_->discAmount, cboCurrency_})
        box->setEnabled(!flag);
}

// ---- customer ----

bool frmCashMemo::CustomerDisplay(const std::string& customerCode) {
    std::string refusal;
    try {
        AMBSales::Customer customer;
        customer.ConnectionString = Program().Globals.ConnectionString;
        customer.CustomerCode = customerCode;
        if (customer.Get_Customer(customerCode)) {
            // The stored code starts with a company prefix that callers put in front and the box
            // does not show; two characters are cut, so "01C005" is shown as "C005". The min keeps
            // substr from throwing on a code shorter than that.
            customer_.code.setText(customer.CustomerCode.substr(std::min<size_t>(2, customer.CustomerCode.size())));
            customer_.name.setText(customer.CustomerName);
            setChanged(true);
            // Both lists are deselected first, so that a currency code missing from them leaves no
            // selection rather than the previous customer's currency.
            cboCurrency_->setCurrentIndex(-1);
            cboCurrencyCode_->setCurrentIndex(-1);
            selectCurrency(customer.CurrencyCode);
            // A payment type that is not in the list leaves the current choice. One that is found
            // also switches the cheque and card frames through the index signal.
            if (const int type = cboPayType_->findText(Toolkit::ToQt(customer.CustomerPaymentType),
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
                type >= 0)
                cboPayType_->setCurrentIndex(type);
            fillWaitingLines();
            return true;
        }
        refusal = customer.ErrDesc();
    } catch (const std::exception& error) {
        refusal = Toolkit::FailureText(error);
    }
    // A refused read and an exception both end here with one report. The exception may come from a
    // later step such as fillWaitingLines, so false does not mean that the ID and name boxes are
    // unchanged.
    Toolkit::ReportError(kCashMemoModule, "Customer Display", refusal);
    return false;
}

// The customer goes; what was typed in the ID box stays, to be put right.
void frmCashMemo::forgetCustomer() {
    customer_.name.clear();
    cboSalesPerson_->setCurrentIndex(-1);
}

void frmCashMemo::customerCodeEntered() {
    const std::string code = customer_.code.trimmedText();
    if (code.empty() || CustomerDisplay(companyPrefix() + code)) return;
    // Noted before the picker opens: the picker takes the focus from the ID box, and
    // customerCodeLeft would otherwise look up and refuse the same code a second time. Return
    // itself does not check this note, so pressing it again retries the code.
    refusedCustomerCode_ = code;
    forgetCustomer();
    LookupCustomer();
}

void frmCashMemo::customerCodeLeft() {
    // On a memo that cannot be edited, merely passing through the box must not read the customer
    // again and overwrite what is shown.
    if (!editable()) return;
    const std::string code = customer_.code.trimmedText();
    if (code.empty() || code == refusedCustomerCode_ || CustomerDisplay(companyPrefix() + code)) return;
    // Set before the message, since the message, setFocus and the picker all move the focus and
    // could bring this method back in for the same code.
    refusedCustomerCode_ = code;
    Prompt::message("Invalid Customer\n\nA cash memo is made out to a customer card. For a walk-in customer, pick the"
                    " card kept for walk-in sales with the lookup (or add one under Customers) and type the buyer's"
                    " name in Name.",
                    Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
    forgetCustomer();
    customer_.code.box().setFocus();
    LookupCustomer();
}

void frmCashMemo::LookupCustomer() {
    const std::optional<Toolkit::PickedParty> picked = Toolkit::PickActiveCustomer(this);
    if (picked) {
        customer_.code.setText(picked->code);
        customer_.name.setText(picked->name);
        // The picked code and name are already in the boxes; this call reads the full record for
        // currency and payment type and writes both boxes again from it. The picker gives the code
        // without the company prefix, so it is added here.
        CustomerDisplay(companyPrefix() + picked->code);
    }
    // Reached with or without a choice, so the lookup button does not stay in its open look after
    // a cancelled picker.
    customer_.lookup.showClosed();
}

// ---- the figures ----

// The line's home-currency twins of its price and discount; its amount comes with the figures.
void frmCashMemo::CalculateMemoLine(int row) {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    // The home figures are the same numbers as the memo's own, with no exchange rate applied; only
    // the formatting differs, price digits for the price and amount text for the discount.
    g.setText(row, MemoCol::HomeUnitPrice,
              Text::FormatDecimal(g.value(row, MemoCol::FCUnitPrice), globals.PricingDigits));
    g.setText(row, MemoCol::HomeUnitDiscount, Toolkit::AmountText(g.value(row, MemoCol::FCUnitDiscount)));
}

// The lines written again with their digits and the amounts the memo's figures give them.
void frmCashMemo::showLines(const AMBAccounts::DocumentFigures& figures) {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    static const Toolkit::ItemLineDigits kDigits{
        .quantity = {MemoCol::Qty},
        .price = {MemoCol::FCUnitPrice, MemoCol::HomeUnitPrice},
        .amount = {MemoCol::DiscPercent, MemoCol::FCUnitDiscount, MemoCol::FCAmount, MemoCol::HomeAmount,
                   MemoCol::HomeUnitDiscount}};
    // Marked as loading while the cells are rewritten, so that these writes are not taken for
    // edits that would work the figures out again.
    lines_->setLoading(true);
    // The figures count from 0 and the grid's lines from 1, because row 0 holds the headings:
    // lines[0] belongs to row 1. The figures come from this same grid, so rows must not be added
    // or removed between working them out and showing them.
    for (int row = 1; row <= static_cast<int>(figures.lines.size()); ++row) {
        const std::string amount = Toolkit::AmountText(figures.lines[row - 1].amount);
        g.setText(row, MemoCol::FCAmount, amount);
        g.setText(row, MemoCol::HomeAmount, amount);
        lines_->writeFigures(row, kDigits, globals.QtyDigits, globals.PricingDigits, globals.AmountDigits);
    }
    lines_->setLoading(false);
}

// The lines summed, then the discount brought into line from the shown percentage.
void frmCashMemo::SumMemoLines() { NetTotal(DiscountDriver::ShownPercent); }

// The memo's figures, the discount given by the driving box, shown as the memo will store them.
void frmCashMemo::NetTotal(DiscountDriver driver) {
    // All figures pass through here: the boxes are read once, the driving box settles the
    // discount, the memo is worked out from grid and tax rate, and then lines and boxes are
    // written from that one result, so that they agree with each other.
    Toolkit::TotalsBoxes boxes = footer_->read();
    const Toolkit::DrivenFigures driven =
        Toolkit::FiguresOfTypedDiscount(boxes, driver, [&](const AMBAccounts::FooterDiscount& discount) {
            return AMBSales::CashMemoFigures(flex_->grid(), discount, boxes.taxRate, Program().Globals.AmountDigits);
        });
    const AMBAccounts::DocumentFigures& figures = driven.figures;
    showLines(figures);
    Toolkit::ShowFigures(boxes, figures);
    // Names the box whose typed figure drove the calculation, for the footer to know when it
    // writes. It is null when the discount was refused or when the home percentage drives.
    const QLineEdit* typed = driven.refused                          ? nullptr
                             : driver == DiscountDriver::ShownPercent  ? &txtFcDiscPercent_.box()
                             : driver == DiscountDriver::ShownAmount ? &txtFCDiscAmt_.box()
                                                                     : nullptr;
    footer_->write(boxes, typed);
    // Worked out from the same rate and figures as the totals, so the reason shown belongs to the
    // tax amount beside it.
    taxReason_.show(Toolkit::NoTaxReason(boxes.taxRate, figures, Program().Globals.IncludeSalesTax));
}

void frmCashMemo::discountAmountLeft() {
    if (!editable()) return;
    // The typed discount is first copied, formatted, into the footer's own discount box, so that
    // the boxes NetTotal reads next already agree on the amount.
    footer_->discAmount->setText(Toolkit::ToQt(Toolkit::AmountText(Toolkit::FigureOf(txtFCDiscAmt_))));
    NetTotal(DiscountDriver::ShownAmount);
}

}  // namespace Sales
