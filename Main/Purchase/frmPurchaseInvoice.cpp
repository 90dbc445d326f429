// The frame of the purchase invoice: its controls, a new invoice, locking, the two sources and
// their switch, the grid's edit rules and the figures that follow every change.

#include "Main/Purchase/frmPurchaseInvoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/DocumentTotals.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/frmErrors.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmFlexNote.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace InvoiceCol = AMBPurchase::PurchaseInvoiceGrid;
using Toolkit::DateField;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

constexpr const char* kInvoiceLayout = "Purchase Invoice";

const Toolkit::DocumentDescription kInvoice{.objectName = "frmPurchaseInvoice",
                                            .caption = "Purchase Invoice",
                                            .documentName = "Purchase Invoice",
                                            .module = "AMB.PurchaseInvoice",
                                            .printKey = "PURCHASE-INVOICE",
                                            .saveQuestionName = "Purchase Invoice"};

const char* const kGrey = "background-color: rgb(224, 224, 224)";

// A figure of the totals: a bordered, right-aligned label in the next row of the frame.
QLabel& figureRow(Toolkit::FieldFrame& frame, const char* objectName, const QString& caption = {}) {
    QLabel* label = Toolkit::BoxedLabel(frame.container(), objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    frame.addRow(*label, caption);
    return *label;
}

// The four discount boxes share this limit, so a figure shown in one pair also fits the other.
const TextField::Options kDiscountBox{.maxLength = 12};

bool isPercent(DiscountBox box) { return box == DiscountBox::HomePercent || box == DiscountBox::ShownPercent; }

// The other box of its pair: a percentage and the amount it gives, shown or at home.
DiscountBox partnerOf(DiscountBox box) {
    // ShownAmount leaves the switch by break and takes the return below it, which gives every path
    // a result. The pairing works both ways: HomePercent gives HomeAmount, and HomeAmount gives
    // HomePercent again. NetTotal uses the partner as the discount to fall back on.
    switch (box) {
        case DiscountBox::HomePercent: return DiscountBox::HomeAmount;
        case DiscountBox::HomeAmount: return DiscountBox::HomePercent;
        case DiscountBox::ShownPercent: return DiscountBox::ShownAmount;
        case DiscountBox::ShownAmount: break;
    }
    return DiscountBox::ShownPercent;
}

}  // namespace

// Members are built in the order the header declares them, and that order is also the order of the
// rows on screen. Where a row is a plain label rather than a member built through addField, a
// comma expression adds it just before the next member is made: the sub total's label goes in
// ahead of the percentage box, the net total's ahead of the next group box. Moving a member in the
// header therefore moves its row, or uses a frame that is not built yet.
frmPurchaseInvoice::frmPurchaseInvoice(QWidget* parent)
    : DocumentEntryForm(kInvoice, parent),
      fraPInvoice_(new QGroupBox("Purchase Invoice", this)),
      invoice_(*fraPInvoice_),
      lblIdentity_(Toolkit::BoxedLabel(*fraPInvoice_, "lblIdentity")),
      ImgPInvNo_((invoice_.addRow(*lblIdentity_, "No."), Toolkit::AddLookupBeside(invoice_, "ImgPInvNo"))),
      dtpPInvDate_(addField<DateField>(invoice_, "dtpPInvDate", "Date")),
      txtRefNo_(addField<TextField>(invoice_, "txtRefNo", "Ref.", TextField::Options{.maxLength = 15})),
      DTPRefDate_(addField<DateField>(invoice_, "DTPRefDate", "Ref.Date")),
      fraVendor_(new QGroupBox("Vendor Information", this)),
      vendor_(*fraVendor_),
      txtVendorCode_(addField<TextField>(vendor_, "txtVendorCode", "ID")),
      ImgVendorLookup_(Toolkit::AddLookupBeside(vendor_, "ImgVendorLookup")),
      txtVendorName_(addField<TextField>(vendor_, "txtVendorName", "Name", TextField::Options{.maxLength = 100})),
      Frame4_(new QGroupBox("Purchase Order Details", this)),
      order_(*Frame4_),
      txtPOID_(addField<TextField>(order_, "txtPOID", "PO No.")),
      imgPOLookup_(Toolkit::AddLookupBeside(order_, "imgPOLookup")),
      lblPODate_(Toolkit::BoxedLabel(*Frame4_, "lblPODate")),
      fraFooter_(new QWidget(this)),
      footer_(*fraFooter_),
      txtFCDiscPercent_((lblFCSubTotal_ = &figureRow(footer_, "lblFCSubTotal", "SubTotal"),
                         addField<TextField>(footer_, "txtFCDiscPercent", "Disc. %", kDiscountBox))),
      txtFCDiscAmt_(addField<TextField>(footer_, "txtFCDiscAmt", "Disc. Amt", kDiscountBox)),
      Frame2_((lblFCNetTotal_ = &figureRow(footer_, "lblFCNetTotal", "Net Total"), new QGroupBox(this))),
      home_(*Frame2_),
      // The home figures carry the footer's captions: the same totals, in the home currency.
      txtDiscPercent_((lblSubTotal_ = &figureRow(home_, "lblSubTotal", "SubTotal"),
                       addField<TextField>(home_, "txtDiscPercent", "Disc. %", kDiscountBox))),
      txtDiscAmt_(addField<TextField>(home_, "txtDiscAmt", "Disc. Amt", kDiscountBox)),
      Frame1_((lblNetTotal_ = &figureRow(home_, "lblNetTotal", "Net Total"), new QGroupBox("Purchase Variance", this))),
      variance_(*Frame1_),
      txtVarianceAmt_(addField<TextField>(variance_, "txtVarianceAmt", "Variance Amount")),
      txtFCVarianceAmt_(addField<TextField>(variance_, "txtFCVarianceAmt", "")) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(12135), Toolkit::TwipsToPixels(8100));
    // The build steps create the widgets that connectEvents wires, so they come first. The checks
    // and texts they set also happen before a handler is attached, and so start no calculation and
    // no clearing.
    buildHeader();
    buildSource();
    buildGrid();
    buildFooter();
    connectEvents();
    checksShownDocument(AMBPurchase::PurchaseInvoiceTables, *txtPInvNo_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] { SavePurchaseInvoice(); });
    onButton(FormAction::Process, [this] { Process(); });
    // Init: the purchase type, the grid's layout and the currency lists, once.
    cboPurType_->setCurrentIndex(0);
    layGridOut();
    // The currency lists must be filled before NewRecord, because ClearForType looks the home
    // currency up in them. In an empty list the search gives -1 and neither combo would have a
    // selection.
    Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 1);
    setChanged(false);
    Toolkit::SetFormPosition(*this);
}

// The boxes' focus is watched by the form: it stops watching before its members go.
frmPurchaseInvoice::~frmPurchaseInvoice() {
    // These are the same five boxes that connectEvents puts under the event filter. A box added
    // there belongs here too, or losing the focus during destruction could call into a form that
    // is partly gone.
    for (TextField* box : {&txtVendorCode_, &txtDiscPercent_, &txtDiscAmt_, &txtFCDiscPercent_, &txtFCDiscAmt_})
        box->box().removeEventFilter(this);
}

void frmPurchaseInvoice::buildHeader() {
    txtVendorName_.box().setReadOnly(true);
    txtVendorName_.box().setStyleSheet(kGrey);
    txtPOID_.box().setReadOnly(true);
    order_.addRow(*lblPODate_, "Date");
    txtPInvNo_ = &Toolkit::HiddenBox(*this, "txtPInvNo", 32767);
    txtPInvNo_->setEnabled(false);
    cboPurType_ = new QComboBox(this);
    cboPurType_->setObjectName("cboPurType");
    cboPurType_->addItems({"Item", "Fixed Asset"});
    cboPurType_->hide();
    // Each pair holds the address of a member pointer, so the loop both creates the combo and
    // stores it in its member. The two stay hidden and serve as parallel lists, names in one and
    // codes in the other, sharing one index.
    for (auto [box, name] : {std::pair{&cboCurrency_, "cboCurrency"}, {&cboCurrencyCode_, "cboCurrencyCode"}}) {
        *box = new QComboBox(this);
        (*box)->setObjectName(name);
        (*box)->hide();
    }
    addContentRow({fraPInvoice_, fraVendor_});
}

void frmPurchaseInvoice::buildSource() {
    Frame3_ = new QGroupBox("Source Document", this);
    Frame3_->setObjectName("Frame3");
    auto* row = new QHBoxLayout(Frame3_);
    OpnType1_ = new QRadioButton("Purchase Order", Frame3_);
    OpnType1_->setObjectName("OpnType(1)");
    OpnType0_ = new QRadioButton("Purchase Receive", Frame3_);
    OpnType0_->setObjectName("OpnType(0)");
    // Checked before the toggled signal is connected, so no source switch runs here; NewRecord
    // calls showSource itself later in the constructor. The two buttons share a parent, so Qt
    // keeps them exclusive and checking one unchecks the other.
    OpnType0_->setChecked(true);
    row->addWidget(OpnType1_);
    row->addWidget(OpnType0_);
    Frame4_->setObjectName("Frame4");
    addContentRow({Frame3_, Frame4_});
}

void frmPurchaseInvoice::buildGrid() {
    flex_ = new Toolkit::GridView(this);
    flex_->setObjectName("Flex");
    flex_->takeFigures({InvoiceCol::Quantity, InvoiceCol::FCUnitPrice, InvoiceCol::DiscountPercent, InvoiceCol::FCUnitDiscount, InvoiceCol::FCAmount});
    addContent(*flex_);
}

void frmPurchaseInvoice::buildFooter() {
    fraFooter_->setObjectName("fraFooter");
    txtComments_ = &Toolkit::CommentsBox(*fraFooter_, {.maxLength = 250});
    footer_.addRow(*txtComments_, "Comments");
    for (TextField* box : {&txtFCDiscPercent_, &txtFCDiscAmt_, &txtDiscPercent_, &txtDiscAmt_}) {
        box->box().setAlignment(Qt::AlignRight);
        Toolkit::AmountKeyFilter::install(box->box());
    }
    Frame2_->setObjectName("Frame2");  // the designer's name only: the frame shows no caption
    chkSelectAll_ = new QCheckBox("Select All", Frame2_);
    chkSelectAll_->setObjectName("chkSelectAll");
    home_.addRow(*chkSelectAll_);
    addContentRow({fraFooter_, Frame2_});
    // The variance is only carried: its frame lies below the footer's visible area.
    Frame1_->setObjectName("Frame1");
    Frame1_->hide();
}

void frmPurchaseInvoice::connectEvents() {
    connect(&ImgPInvNo_, &QToolButton::clicked, this, &frmPurchaseInvoice::LookupInvoice);
    connect(&ImgVendorLookup_, &QToolButton::clicked, this, &frmPurchaseInvoice::LookupVendor);
    connect(&imgPOLookup_, &QToolButton::clicked, this, &frmPurchaseInvoice::LookupOrder);
    // Enter reports the code with leaving false, and the event filter reports a loss of focus with
    // leaving true, so the handler can tell the two apart.
    connect(&txtVendorCode_.box(), &QLineEdit::returnPressed, this, [this] { vendorCodeEntered(false); });
    // Qt sends textEdited for the user's typing and not for setText, so filling the box from code
    // does not mark it as typed. The order number and the discount boxes rely on the same
    // difference.
    connect(&txtVendorCode_.box(), &QLineEdit::textEdited, this, [this] { vendorCodeTyped_ = true; });
    connect(&txtPOID_.box(), &QLineEdit::textEdited, this, [this] { orderNumberTyped_ = true; });
    connect(&txtPOID_.box(), &QLineEdit::editingFinished, this, &frmPurchaseInvoice::orderNumberEntered);
    const std::pair<TextField*, DiscountBox> discounts[] = {{&txtDiscPercent_, DiscountBox::HomePercent},
                                                            {&txtDiscAmt_, DiscountBox::HomeAmount},
                                                            {&txtFCDiscPercent_, DiscountBox::ShownPercent},
                                                            {&txtFCDiscAmt_, DiscountBox::ShownAmount}};
    for (const auto& [box, kind] : discounts) {
        // Enter works the discount out at once. Typing merely remembers which box was touched, and
        // applyTypedDiscount can settle it later if neither Enter nor a change of focus has done
        // so.
        connect(&box->box(), &QLineEdit::returnPressed, this, [this, kind] { NetTotal(kind); });
        connect(&box->box(), &QLineEdit::textEdited, this, [this, kind] { typedDiscount_ = kind; });
    }
    for (TextField* box : {&txtVendorCode_, &txtDiscPercent_, &txtDiscAmt_, &txtFCDiscPercent_, &txtFCDiscAmt_})
        box->box().installEventFilter(this);
    for (QRadioButton* option : {OpnType0_, OpnType1_})
        connect(option, &QRadioButton::toggled, this, [this, option](bool on) {
            // One switch raises toggled twice, once for the button going off and once for the one
            // going on. Passing over the first makes the work below run a single time per switch.
            if (!on) return;
            // A switch by hand starts the other source afresh; one made while a source loads only shows it.
            if (!loadingSource_) {
                // The order matters: the old source's data is emptied, the layout is applied
                // again, and showSource comes last so that its hidden columns and widths stand
                // over the layout's.
                ClearForType();
                layGridOut();
            }
            showSource(option == OpnType1_ ? Source::Order : Source::Receipts);
        });
    // Connected to clicked and not to toggled, so that NewRecord can clear the box from code
    // without running through the lines and marking the invoice as changed.
    connect(chkSelectAll_, &QCheckBox::clicked, this, &frmPurchaseInvoice::tickAll);
    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    flex_->MouseMove = [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int) {
        if (!txtVendorCode_.trimmedText().empty()) Toolkit::ShowFlexNote(*flex_, static_cast<int>(button));
    };
    Toolkit::HookSpelling(*this, *flex_);
    for (TextField* box : {&txtRefNo_, &txtVendorCode_}) Toolkit::HookSpelling(*this, box->box());
    Toolkit::HookSpelling(*this, *txtComments_);
    connect(txtComments_, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when the text is set from code. The loading flag and the focus
        // test together keep such a fill from counting as a change by the user.
        if (!loadingSource_ && txtComments_->hasFocus()) setChanged(true);
    });
}

bool frmPurchaseInvoice::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a discount box works the invoice out with that box as the one that leads, even if
    // nothing was typed in it. Qt also sends FocusOut when the whole window loses activation, so
    // this can run without the user moving to another box. The event still goes on to the base
    // class, as the box needs it for its own handling.
    if (event->type() == QEvent::FocusOut) {
        if (watched == &txtVendorCode_.box()) vendorCodeEntered(true);
        if (watched == &txtDiscPercent_.box()) NetTotal(DiscountBox::HomePercent);
        if (watched == &txtDiscAmt_.box()) NetTotal(DiscountBox::HomeAmount);
        if (watched == &txtFCDiscPercent_.box()) NetTotal(DiscountBox::ShownPercent);
        if (watched == &txtFCDiscAmt_.box()) NetTotal(DiscountBox::ShownAmount);
    }
    return DocumentEntryForm::eventFilter(watched, event);
}

// ---- the source ----

frmPurchaseInvoice::Source frmPurchaseInvoice::source() const {
    // The radio button is the sole record of the source; there is no separate field to keep in
    // step with it.
    return OpnType1_->isChecked() ? Source::Order : Source::Receipts;
}

QString frmPurchaseInvoice::opnType() const { return source() == Source::Order ? "1" : "0"; }

// Any text other than "1" selects the receipts. The choice goes through the radio button, so a
// real change also runs the toggled handler and clears the form, while naming the source already
// chosen does nothing.
void frmPurchaseInvoice::setOpnType(const QString& option) { selectSource(option == "1" ? Source::Order : Source::Receipts); }

void frmPurchaseInvoice::selectSource(Source source) {
    (source == Source::Order ? OpnType1_ : OpnType0_)->setChecked(true);
}

// Changes what is visible and what can be typed, and leaves the data alone. Receipts show the
// tick, the order and vendor references and the line amount; an order hides those and shows the
// discount percentage instead. The home amount columns stay hidden in both cases, though code
// still reads and writes cells by their column numbers.
void frmPurchaseInvoice::showSource(Source source) {
    GridModel::Grid& g = flex_->grid();
    const bool order = source == Source::Order;
    for (int col : {InvoiceCol::Tick, InvoiceCol::OrderNo, InvoiceCol::OrderDate, InvoiceCol::VendorRefNo,
                    InvoiceCol::VendorRefDate})
        g.setColumnHidden(col, order);
    for (int col : {InvoiceCol::Amount, InvoiceCol::OrderDiscountShare, InvoiceCol::NetAmount})
        g.setColumnHidden(col, true);
    g.setColumnHidden(InvoiceCol::FCAmount, order);
    g.setColumnHidden(InvoiceCol::DiscountPercent, !order);
    for (int col : {InvoiceCol::FCOrderDiscountShare, InvoiceCol::FCNetAmount}) g.setColumnHidden(col, false);
    g.setColumnWidth(InvoiceCol::FCOrderDiscountShare, 1185);
    g.setColumnWidth(InvoiceCol::FCNetAmount, 1125);  // "Net Amount" whole
    // The two key boxes are opposites: with receipts the vendor code is typed and the order number
    // is grey, with an order it is the other way round.
    txtVendorCode_.box().setReadOnly(order);
    txtVendorCode_.box().setStyleSheet(order ? kGrey : "");
    txtPOID_.box().setStyleSheet(order ? "" : kGrey);
    txtPOID_.box().setReadOnly(!order);
    // Both conditions are needed: the source decides which lookup applies, and a locked invoice
    // offers neither. Locking applies the same source rule, so a lookup does not come alive for
    // the wrong source when the form is unlocked.
    ImgVendorLookup_.setEnabled(!order && editable());
    imgPOLookup_.setEnabled(order && editable());
}

void frmPurchaseInvoice::layGridOut() {
    GridModel::Grid& g = flex_->grid();
    // Row 0 holds the headings, so a single row means no lines are left before the layout is
    // applied.
    g.setRows(1);
    Toolkit::GenerateFlexGrid(kInvoiceLayout, *flex_);
    // A layout may bring fewer columns than the code addresses by number. Widening the grid keeps
    // every InvoiceCol index valid, and it has to happen before a column's type is set.
    if (g.columns() < InvoiceCol::Columns) g.setColumns(InvoiceCol::Columns);
    g.setColumnType(InvoiceCol::Tick, GridModel::ColumnType::Boolean);
    g.setEditMode(GridModel::EditMode::KeyboardAndMouse);
}

// Empties the lines but keeps their number, so callers that want fewer rows must set that
// themselves. The cell data goes with the text, since it would otherwise stay attached to a blank
// line, and the bold mark of a free line is removed too.
void frmPurchaseInvoice::clearLines() {
    GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows(); ++row) {
        for (int col = 0; col < g.columns(); ++col) {
            g.setText(row, col, "");
            g.setCellData(row, col, "");
        }
        g.setBold(GridModel::CellRange(row, 0, row, g.columns() - 1), false);
    }
}

void frmPurchaseInvoice::clearTotals() {
    for (QLabel* label : {lblSubTotal_, lblFCSubTotal_, lblNetTotal_, lblFCNetTotal_}) label->clear();
    for (TextField* box : {&txtDiscPercent_, &txtFCDiscPercent_, &txtDiscAmt_, &txtFCDiscAmt_, &txtVarianceAmt_,
                           &txtFCVarianceAmt_})
        box->clear();
}

void frmPurchaseInvoice::selectCurrency(const std::string& code) {
    // MatchFixedString compares without regard to case, so "usd" finds "USD". An unknown code
    // leaves both combos on their previous choice. The index found among the codes is used for the
    // names as well, which holds as long as both lists are filled in the same order.
    if (const int at = cboCurrencyCode_->findText(Toolkit::ToQt(code), Qt::MatchFixedString); at >= 0) {
        cboCurrencyCode_->setCurrentIndex(at);
        cboCurrency_->setCurrentIndex(at);
    }
}

void frmPurchaseInvoice::ClearForType() {
    txtPOID_.clear();
    lblPODate_->clear();
    orderNo_.clear();
    orderDate_ = {};
    txtVendorCode_.clear();
    txtVendorName_.clear();
    clearTotals();
    // The home currency is found by its name and the code list follows by index. If the name is
    // not in the list the index is -1, and both combos end up with no selection.
    cboCurrency_->setCurrentIndex(cboCurrency_->findText(Toolkit::ToQt(Program().Globals.HomeCurrencyName)));
    cboCurrencyCode_->setCurrentIndex(cboCurrency_->currentIndex());
    clearLines();
}

void frmPurchaseInvoice::NewRecord() {
    // Raised for the whole reset: without it, going back to receipts would run the clearing of a
    // switch by hand. It is lowered just before the change mark is taken off, and an early return
    // added in between would leave edits ignored, as afterEdit does nothing while it is set.
    loadingSource_ = true;
    for (QRadioButton* option : {OpnType0_, OpnType1_}) option->setEnabled(true);
    selectSource(Source::Receipts);
    layGridOut();
    clearLines();
    GridModel::Grid& grid = flex_->grid();
    // Ten blank lines are added to what the layout left, so that an empty invoice still shows a
    // grid. beforeEdit keeps them closed because they have no quantity.
    grid.setRows(grid.rows() + 10);
    ColFormats();
    ImgPInvNo_.showClosed();
    ImgVendorLookup_.showClosed();
    showState(Toolkit::EntryState::New);
    lblIdentity_->clear();
    txtPInvNo_->clear();
    txtRefNo_.clear();
    dtpPInvDate_.clear();
    DTPRefDate_.clear();
    ClearForType();
    // A discount typed into the previous invoice and never worked out must not be applied to the
    // new one.
    typedDiscount_.reset();
    txtComments_->clear();
    chkSelectAll_->setChecked(false);
    cboCurrency_->setEnabled(false);
    displayingInvoice_ = true;
    cboPurType_->setCurrentIndex(0);
    displayingInvoice_ = false;
    Locking(false);
    // Called directly because the radio button raises no signal when receipts were already chosen,
    // and the layout applied above has to get its hidden columns and widths in that case too.
    showSource(Source::Receipts);
    flex_->setEnabled(true);
    loadingSource_ = false;
    setChanged(false);
}

// The digits the books now hold, and the invoice's figures worked out on them; the lines typed stay.
void frmPurchaseInvoice::followSetup() {
    ColFormats();
    // A locked invoice takes the new column formats and keeps its figures as they are shown.
    if (!editable()) return;
    ItemCalculation();
    FormatColumns();
}

void frmPurchaseInvoice::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             chkSelectAll_, &txtVendorCode_.box(), &dtpPInvDate_.widget(), &DTPRefDate_.widget(), &txtRefNo_.box(),
             &txtVendorName_.box(), cboPurType_, &txtVarianceAmt_.box(), txtComments_, &txtDiscPercent_.box(),
             &txtFCDiscPercent_.box(), &txtDiscAmt_.box(), &txtFCDiscAmt_.box(), cboCurrency_, &txtPOID_.box()})
        widget->setEnabled(!flag);
    ImgVendorLookup_.setEnabled(!flag && source() == Source::Receipts);
    imgPOLookup_.setEnabled(!flag && source() == Source::Order);
}

// ---- the lines ----

InvoiceDigits frmPurchaseInvoice::digits() const {
    // Read from the program's globals at each call and not kept, so a change in the setup takes
    // effect at the next calculation.
    const auto& g = Program().Globals;
    return {g.QtyDigits, g.PricingDigits, g.AmountDigits};
}

void frmPurchaseInvoice::ColFormats() {
    const InvoiceDigits d = digits();
    GridModel::Grid& g = flex_->grid();
    g.setColumnFormat(InvoiceCol::VendorItemCode, Toolkit::ColumnPattern(d.quantity));
    for (int col :
         {InvoiceCol::ItemName, InvoiceCol::UnitCode, InvoiceCol::Unit, InvoiceCol::UnitQty, InvoiceCol::FCUnitPrice})
        g.setColumnFormat(col, Toolkit::ColumnPattern(d.price));
    for (int col : {InvoiceCol::Quantity, InvoiceCol::DiscountPercent})
        g.setColumnFormat(col, Toolkit::ColumnPattern(d.amount));
    flex_->setQuantityColumns({InvoiceCol::Quantity}, d.quantity);
}

void frmPurchaseInvoice::tickAll(bool ticked) {
    GridModel::Grid& g = flex_->grid();
    // The loop ends at the first line whose tick cell is empty, which keeps the blank lines below
    // without a tick. With three lines filled, rows 1 to 3 are set and row 4 stops it. Unticking
    // writes "False" and not an empty text, so the same lines are found again next time.
    for (int row = 1; row < g.rows() && !g.text(row, InvoiceCol::Tick).empty(); ++row)
        g.setText(row, InvoiceCol::Tick, ticked ? "True" : "False");
    // While a source loads, the ticks are set but nothing is worked out and the invoice is not
    // marked as changed.
    if (loadingSource_) return;
    setChanged(true);
    ItemCalculation();
    FormatColumns();
}

// Only the tick and the price of a line with a quantity are typed.
void frmPurchaseInvoice::beforeEdit(int row, int col, bool& cancel) {
    const GridModel::Grid& g = flex_->grid();
    // The row is tested before the quantity is read, so the heading is turned away first. A line
    // with no quantity is a blank one and stays closed, whatever the column.
    cancel = !editable() || row < 1 || Text::Trim(g.text(row, InvoiceCol::Quantity)).empty() ||
             !(col == InvoiceCol::Tick || col == InvoiceCol::FCUnitPrice);
}

void frmPurchaseInvoice::afterEdit(int row, int col) {
    if (loadingSource_) return;
    GridModel::Grid& g = flex_->grid();
    // Editing the last row adds another, so the grid keeps a blank line at its end.
    if (row == g.rows() - 1) g.appendRow();
    if (col == InvoiceCol::FCUnitPrice) {
        // The typed price is copied to the home price with the price digits and without any
        // exchange rate. It has to be in place before the line is worked out, and the line before
        // the totals, since each step builds on the one before it.
        g.setText(row, InvoiceCol::UnitPrice,
                  Text::FormatDecimal(g.value(row, InvoiceCol::FCUnitPrice), digits().price));
        AMBPurchase::WorkOutInvoiceLine(g, row, digits().amount);
    }
    setChanged(true);
    ItemCalculation();
    FormatColumns();
    // A ticked line with a free quantity stands out in bold up to that column. The test runs after
    // every edit, so removing the tick also removes the bold.
    g.setBold(GridModel::CellRange(row, 0, row, InvoiceCol::FreeOfCharge),
              g.isTicked(row, InvoiceCol::Tick) && g.value(row, InvoiceCol::FreeOfCharge) != 0);
}

// ---- the figures ----

Toolkit::TextField& frmPurchaseInvoice::discountBox(DiscountBox box) {
    switch (box) {
        case DiscountBox::HomePercent: return txtDiscPercent_;
        case DiscountBox::HomeAmount: return txtDiscAmt_;
        case DiscountBox::ShownPercent: return txtFCDiscPercent_;
        case DiscountBox::ShownAmount: break;
    }
    return txtFCDiscAmt_;
}

void frmPurchaseInvoice::ItemCalculation() {
    // The percentage leads when the lines change, so the discount's amount follows the new sub
    // total: at 10 percent, a sub total going from 200 to 300 takes the discount from 20 to 30.
    NetTotal(DiscountBox::ShownPercent);
    // NetTotal leaves the boxes alone when there is no sub total, unless it refused the discount.
    // Here all four are set to zero, so that no discount from earlier lines remains on an invoice
    // without an amount.
    if (Toolkit::FigureOf(*lblFCSubTotal_) == 0)
        for (TextField* box : {&txtDiscAmt_, &txtFCDiscAmt_, &txtDiscPercent_, &txtFCDiscPercent_})
            box->setText(Text::FormatDecimal(0, digits().amount));
}

void frmPurchaseInvoice::applyTypedDiscount() {
    // Empty unless a discount box was typed in since the last NetTotal, so calling this with
    // nothing pending costs nothing.
    if (typedDiscount_) NetTotal(*typedDiscount_);
}

// The invoice's figures with the discount as the changed box gives it: the box keeps its text, its
// partners show the figures' (while there is a sub total to take a discount from). A discount that
// would take the invoice below nothing is refused there, the other box of its pair standing, and
// every box shows the figures.
void frmPurchaseInvoice::NetTotal(DiscountBox changed) {
    // Cleared before the work starts, so the typed discount no longer counts as pending even if
    // the calculation below fails.
    typedDiscount_.reset();
    const int amountDigits = digits().amount;
    const auto shown = [amountDigits](double value) { return Text::FormatDecimal(value, amountDigits); };
    const auto discountOf = [this](DiscountBox box) {
        return AMBAccounts::FooterDiscount{isPercent(box) ? AMBAccounts::DiscountBy::Percent
                                                          : AMBAccounts::DiscountBy::Amount,
                                           Toolkit::FigureOf(discountBox(box))};
    };
    // As the save will store them: a line billed as received owes its receipt line's part.
    Toolkit::DrivenFigures driven;
    // An invoice object is filled from the window just for this calculation, and a database
    // connection is opened on each call.
    try {
        AMBPurchase::PurchaseInvoice invoice;
        setInvoiceProperties(invoice);
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        driven = Toolkit::FiguresOfTypedDiscount(
            discountOf(changed), discountOf(partnerOf(changed)),
            [&](const AMBAccounts::FooterDiscount& discount) { return invoice.GridFigures(*db, discount); });
    } catch (const std::exception& error) {
        // The return leaves all boxes and labels with the figures they had, so a failure does not
        // show half of a new result.
        Toolkit::ReportFailure(kPurchaseInvoiceModule, "NetTotal", error, true);
        return;
    }
    const AMBAccounts::DocumentFigures& figures = driven.figures;
    const double subTotal = AMBPurchase::InvoiceSubTotal(figures, amountDigits);
    // Say 10 is typed as the home percentage, the sub total is 200 and two digits are in use. That
    // box keeps "10", the shown percentage becomes "10.00", both amounts become "20.00" and the
    // net total reads "180.00". Leaving the typed box as it is avoids rewriting the user's own
    // text; after a refusal it is overwritten too, because its value no longer applies.
    if (subTotal > 0 || driven.refused)
        for (DiscountBox box :
             {DiscountBox::HomePercent, DiscountBox::HomeAmount, DiscountBox::ShownPercent, DiscountBox::ShownAmount})
            if (box != changed || driven.refused)
                discountBox(box).setText(shown(isPercent(box) ? figures.discountPercent : figures.discount));
    // The home and the shown labels take the same value, with no conversion between them.
    for (QLabel* label : {lblSubTotal_, lblFCSubTotal_}) label->setText(Toolkit::ToQt(shown(subTotal)));
    for (QLabel* label : {lblNetTotal_, lblFCNetTotal_}) label->setText(Toolkit::ToQt(shown(figures.total)));
}

void frmPurchaseInvoice::FormatColumns() {
    const InvoiceDigits d = digits();
    FormatInvoiceLines(flex_->grid(), d);
    // The home figures read with the amount digits, as the shown ones beside them (150.00).
    const auto figure = [&](double value) { return Text::FormatDecimal(value, d.amount); };
    // Nothing is calculated here: each figure is read back from its label and written again with
    // the current digits. It therefore has to follow ItemCalculation, as its callers do.
    for (QLabel* total : {lblSubTotal_, lblNetTotal_, lblFCSubTotal_, lblFCNetTotal_})
        total->setText(Toolkit::ToQt(figure(Toolkit::FigureOf(*total))));
    // The two percentages are not rewritten here, so a percentage just typed keeps the form the
    // user gave it.
    for (TextField* discount : {&txtDiscAmt_, &txtFCDiscAmt_}) discount->setText(figure(Toolkit::FigureOf(*discount)));
}

}  // namespace Purchase
