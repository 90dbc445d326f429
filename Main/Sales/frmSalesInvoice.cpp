// The frame of the sales invoice: its controls, a new invoice, locking, the grid's layout, the
// customer and its delivered lines, and the figures that follow every change.

#include "Main/Sales/frmSalesInvoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <tuple>

#include <optional>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBSales/Customer.h"
#include "Components/AMBSales/SalesInvoice.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/DocumentTotals.h"
#include "Main/Toolkit/FieldProcedures.h"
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
#include "Main/Toolkit/SpellPopups.h"
#include "Main/Toolkit/TaxCaptions.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace InvoiceCol = AMBSales::InvoiceGrid;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

// Builds the sales invoice form and keeps its lines and figures in step. Choosing a customer, by
// code or by lookup, resets the grid and has the library fill it with that customer's deliveries.
// After that a tick in a line, a quantity or a typed discount takes one path: tickedLines reads
// the grid, figuresOf works out the amounts and showFigures writes them to lines and boxes. Two
// fields steer this: discount_ says whether the discount comes from the lines, a percentage or an
// amount, and linesOf_ names the customer whose lines were read.
constexpr const char* kInvoiceLayout = "Sales Invoice";

const Toolkit::DocumentDescription kInvoice{.objectName = "frmSalesInvoice",
                                            .caption = "Sales Invoice",
                                            .documentName = "Sales Invoice",
                                            .module = kSalesInvoiceModule,
                                            .printKey = "SALES-INVOICE",
                                            .saveQuestionName = "Sales Invoice"};

// A box of the totals column: right-aligned, read-only unless the user types a discount into it.

QComboBox* hiddenCombo(QWidget& form, const char* objectName) {
    // The form is the box's parent, so Qt deletes it with the form and nobody else may.
    auto* box = new QComboBox(&form);
    box->setObjectName(objectName);
    box->hide();
    return box;
}

}  // namespace

// The order of the steps matters. The build methods create the grid and the hidden boxes that
// connectEvents and checksShownDocument dereference, and the currency lists must be filled before
// NewRecord looks up the home currency in them. The change mark is cleared near the end, after the
// steps that write to the boxes.
frmSalesInvoice::frmSalesInvoice(QWidget* parent)
    : DocumentEntryForm(kInvoice, parent),
      header_(*this, {.caption = "Invoice", .frameName = nullptr, .lookup = "ImgInvoiceNo", .dateBox = "dtpInvoiceDate"}),
      txtRefNo_(addField<TextField>(header_.fields, "txtRefNo", "Ref. No.", Toolkit::LimitedTo(15))),
      customer_(*this, Toolkit::CustomerFrame("fraCustomer", 0)),
      footerFrames_(*this),
      txtTaxCode_(addField<TextField>(footerFrames_.taxFrame, "txtTaxCode", "Tax Code", Toolkit::LimitedTo(10))),
      imgTaxCode_(Toolkit::AddLookupBeside(footerFrames_.taxFrame, "imgTaxCode")),
      txtTaxDescription_(addField<TextField>(footerFrames_.taxFrame, "txtTaxDescription", "Description")),
      txtFCSubTotal_(addField<TextField>(footerFrames_.totalsFrame, "txtFCSubTotal", "Sub Total")),
      txtFCDiscPercent_(addField<TextField>(footerFrames_.totalsFrame, "txtFCDiscPercent", "Cash Disc %", Toolkit::LimitedTo(12))),
      txtFCDiscAmt_(addField<TextField>(footerFrames_.totalsFrame, "txtFCDiscAmt", "Cash Disc Amt", Toolkit::LimitedTo(12))),
      txtTaxRate_(addField<TextField>(footerFrames_.totalsFrame, "txtTaxRate", "Tax Rate")),
      txtTaxAmount_(addField<TextField>(footerFrames_.totalsFrame, "txtTaxAmount", "Tax Amount")),
      txtFCTotalAmt_(addField<TextField>(footerFrames_.totalsFrame, "txtFCTotalAmt", "Total Amount")) {
    Toolkit::WithoutMaximiseButton(*this);
    // The sizes are in twips, 1440 to the inch, so the form is about 7.55 by 5.28 inches.
    resize(Toolkit::TwipsToPixels(10875), Toolkit::TwipsToPixels(7605));
    buildInvoiceFrame();
    buildCustomerFrame();
    buildGrid();
    buildFooter();
    connectEvents();
    checksShownDocument(AMBSales::SalesInvoiceTables, *txtInvoiceNo_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] { SaveInvoice(); });
    onButton(FormAction::Process, [this] { Process(); });
    // Init: the grid's layout and the currency lists, once.
    FlexGridSettings();
    Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 1);
    setChanged(false);
    Toolkit::SetFormPosition(*this);
}

void frmSalesInvoice::buildInvoiceFrame() {
    cboPayType_ = hiddenCombo(*this, "cboPayType");
    cboPayType_->addItems({"Cash", "Credit", "Credit Card"});
    // Qt sends activated for a user's choice but not for setCurrentIndex, so NewRecord and
    // LookupCustomer can set the payment type without marking the invoice as changed here. The
    // order of the entries above counts too: NewRecord picks index 1, "Credit".
    connect(cboPayType_, &QComboBox::activated, this, [this] { setChanged(true); });
    addContent(*header_.frame);
}

void frmSalesInvoice::buildCustomerFrame() {
    customer_.name.box().setStyleSheet("background-color: rgb(224, 224, 224)");
    txtPaymentTerms_ = &Toolkit::HiddenBox(*this, "txtPaymentTerms", 32767);
    // The two lists run in parallel, name and code of a currency at the same index, so whoever
    // moves one has to move the other.
    std::tie(cboCurrency_, cboCurrencyCode_) = hiddenCurrencyLists();
    addContent(*customer_.frame);
}

void frmSalesInvoice::buildGrid() {
    flex_ = &addDocumentGrid({InvoiceCol::InvoiceQty, InvoiceCol::FCUnitPrice, InvoiceCol::FCUnitDiscount, InvoiceCol::FCAmount});
    chkSelectAll_ = new QCheckBox("Salect All", this);
    chkSelectAll_->setObjectName("chkSelectAll");
    chkSelectAll_->hide();
}

void frmSalesInvoice::buildFooter() {
    txtComments_ = &Toolkit::CommentsBox(*footerFrames_.footer, {.scrollBarShown = true});
    LayOutTaxFooter(footerFrames_, *txtComments_,
                    {txtFCSubTotal_, txtFCDiscPercent_, txtFCDiscAmt_, txtTaxRate_, txtTaxAmount_, txtFCTotalAmt_});
    txtTaxDescription_.box().setStyleSheet("background-color: rgb(224, 224, 224)");
    txtInvoiceNo_ = &Toolkit::HiddenBox(*this, "txtInvoiceNo", 32767);
    // These hidden boxes are twins of the visible footer boxes. showTotals writes both, and the
    // hidden discount boxes get the worked figure even while the user's own typing is left alone
    // in the visible one.
    txtSubTotal_ = &Toolkit::HiddenBox(*this, "txtSubTotal", 32767);
    txtDiscPercent_ = &Toolkit::HiddenBox(*this, "txtDiscPercent", 32767);
    txtDiscAmt_ = &Toolkit::HiddenBox(*this, "txtDiscAmt", 32767);
    txtTotalAmt_ = &Toolkit::HiddenBox(*this, "txtTotalAmt", 32767);
    addContent(*footerFrames_.footer);
}

void frmSalesInvoice::connectEvents() {
    connect(&header_.lookup, &QToolButton::clicked, this, &frmSalesInvoice::LookupInvoice);
    connect(&customer_.lookup, &QToolButton::clicked, this, &frmSalesInvoice::LookupCustomer);
    connect(&imgTaxCode_, &QToolButton::clicked, this, &frmSalesInvoice::LookupTaxCode);
    connect(&customer_.code.box(), &QLineEdit::returnPressed, this, &frmSalesInvoice::customerCodeEntered);
    // The code box is watched twice on purpose: Enter only checks the code and shows the name,
    // while leaving the box, seen through the event filter, reads the deliveries.
    customer_.code.box().installEventFilter(this);
    connect(&txtFCDiscPercent_.box(), &QLineEdit::returnPressed, this, [this] { discountPercentTyped(); });
    txtFCDiscPercent_.box().installEventFilter(this);
    txtFCDiscAmt_.box().installEventFilter(this);
    connect(chkSelectAll_, &QCheckBox::clicked, this, &frmSalesInvoice::tickAll);
    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    // The right button offers synonyms and neither moves the cell nor starts an edit.
    Toolkit::HookSpelling(*this, *flex_);
    for (TextField* box : {&customer_.code, &txtRefNo_, &txtTaxCode_}) Toolkit::HookSpelling(*this, box->box());
    Toolkit::HookSpelling(*this, *txtComments_);
}

// The filter only listens: the event always goes on to the base class, so the boxes behave as
// usual. The cast to a key event is reached only once the type is known to be a key release.
bool frmSalesInvoice::eventFilter(QObject* watched, QEvent* event) {
    const bool leaving = event->type() == QEvent::FocusOut;
    const bool enterOrTabUp = event->type() == QEvent::KeyRelease &&
                              (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter ||
                               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab);
    if (watched == &customer_.code.box() && leaving) customerCodeLeft();
    if (watched == &txtFCDiscPercent_.box() && leaving) discountPercentTyped();
    // Enter in the amount box and then leaving it calls this twice. The second call does nothing,
    // because giveDiscount has cleared the box's modified mark by then.
    if (watched == &txtFCDiscAmt_.box() && (leaving || enterOrTabUp)) FCDiscountAmtCalc();
    return DocumentEntryForm::eventFilter(watched, event);
}

// The boxes' focus is watched by the form: it stops watching before its members go.
frmSalesInvoice::~frmSalesInvoice() {
    // These are the boxes connectEvents gives the form's filter to; a box added there has to be
    // added here as well.
    for (TextField* box : {&customer_.code, &txtFCDiscPercent_, &txtFCDiscAmt_}) box->box().removeEventFilter(this);
}

std::string frmSalesInvoice::companyPrefix() const { return Program().Globals.CompanyPrefix; }

// Unlocking comes first because Locking(false) also enables the currency list, which is switched
// off again further down; the other way round the list would stay open. Dropping the lines in
// FlexGridSettings also forgets whose lines they were, so the same customer typed again has its
// deliveries read afresh.
void frmSalesInvoice::NewRecord() {
    const auto& g = Program().Globals;
    for (Toolkit::LookupImage* image : {&header_.lookup, &customer_.lookup, &imgTaxCode_}) image->showClosed();
    Locking(false);
    showState(Toolkit::EntryState::New);
    flex_->setEnabled(true);
    FlexGridSettings();
    ColFormats();
    chkSelectAll_->setChecked(false);
    header_.identity->clear();
    txtInvoiceNo_->clear();
    header_.date.clear();
    // The reference is stored with the invoice, so a new one starts without it.
    for (TextField* box : {&customer_.code, &customer_.name, &txtFCSubTotal_, &txtFCDiscAmt_, &txtFCDiscPercent_,
                           &txtFCTotalAmt_, &txtTaxCode_, &txtTaxDescription_, &txtTaxRate_, &txtTaxAmount_, &txtRefNo_})
        box->clear();
    for (QLineEdit* box : {txtSubTotal_, txtDiscAmt_, txtDiscPercent_, txtTotalAmt_}) box->clear();
    txtComments_->clear();
    // Carried means no discount has been typed: it is the sum of what the lines bring with them.
    discount_ = {.by = AMBAccounts::DiscountBy::Carried};
    cboCurrency_->setCurrentIndex(cboCurrency_->findText(Toolkit::ToQt(g.HomeCurrencyName)));
    // The code list follows by index, and an unknown home currency gives -1 and clears both.
    cboCurrencyCode_->setCurrentIndex(cboCurrency_->currentIndex());
    cboCurrency_->setEnabled(false);
    cboPayType_->setCurrentIndex(1);
    setUpSalesTax();
}

// The tax boxes follow the branch: their captions from the sales preferences, the code open only
// while the branch charges sales tax.
void frmSalesInvoice::setUpSalesTax() {
    const auto& g = Program().Globals;
    if (!g.IncludeSalesTax) {
        txtTaxCode_.box().setEnabled(false);
        imgTaxCode_.setEnabled(false);
        setChanged(false);
        return;
    }
    // When the captions cannot be shown, the tax code and its lookup are left as they were and not
    // opened.
    if (!Toolkit::ShowTaxCaptions(*this, txtTaxCode_, txtTaxRate_, txtTaxAmount_)) return;
    txtTaxCode_.box().setEnabled(true);
    imgTaxCode_.setEnabled(true);
    setChanged(false);
}

// The tax column and box as the books now charge tax, the digits and the tax code's rate as they
// hold them, and the invoice's figures worked out on them; the lines and boxes typed stay.
void frmSalesInvoice::followSetup() {
    // Only the hiding of the column is repeated here. Calling FlexGridSettings instead would throw
    // away the lines the user is working on.
    flex_->grid().setColumnHidden(InvoiceCol::Taxable, !Program().Globals.IncludeSalesTax);
    ColFormats();
    // An invoice that can't be edited gets the column and the digits but keeps its figures.
    if (!editable()) return;
    setUpSalesTax();
    // The rate has to be read again before the sum, since figuresOf takes it from the tax rate
    // box.
    Toolkit::RereadTaxCode("Sales", {txtTaxCode_, txtTaxDescription_, txtTaxRate_});
    SumInvoiceLines();
}

void frmSalesInvoice::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (TextField* box : {&customer_.code, &customer_.name, &txtFCDiscAmt_, &txtFCDiscPercent_, &txtRefNo_})
        box->box().setEnabled(!flag);
    header_.date.widget().setEnabled(!flag);
    txtComments_->setEnabled(!flag);
    customer_.lookup.setEnabled(!flag);
    for (QWidget* box : std::initializer_list<QWidget*>{txtDiscAmt_, cboPayType_, cboCurrency_, txtPaymentTerms_,
                                                        chkSelectAll_})
        box->setEnabled(!flag);
}

// Cutting the grid to one row leaves the heading row and drops the lines. linesOf_ is emptied with
// them; otherwise customerCodeLeft would take the customer as already shown and leave the grid
// empty. A caller that reads lines must therefore set linesOf_ after this call.
void frmSalesInvoice::FlexGridSettings() {
    GridModel::Grid& g = flex_->grid();
    linesOf_.clear();
    g.setRows(1);
    Toolkit::GenerateFlexGrid(kInvoiceLayout, *flex_);
    g.setColumnType(InvoiceCol::Selected, GridModel::ColumnType::Boolean);
    g.setColumnType(InvoiceCol::Taxable, GridModel::ColumnType::Boolean);
    g.setColumnHidden(InvoiceCol::Taxable, !Program().Globals.IncludeSalesTax);
    g.setEditMode(GridModel::EditMode::KeyboardAndMouse);
}

void frmSalesInvoice::ColFormats() {
    const auto& g = Program().Globals;
    GridModel::Grid& grid = flex_->grid();
    // Digits come from the program's settings, so this runs for each new invoice and again from
    // followSetup when they change. Quantities, prices and amounts each have their own number of
    // digits.
    grid.setColumnFormat(InvoiceCol::InvoiceQty, Toolkit::ColumnPattern(g.QtyDigits));
    flex_->setQuantityColumns({InvoiceCol::InvoiceQty}, g.QtyDigits);
    for (int col : {InvoiceCol::FCUnitPrice, InvoiceCol::ProjectNo})
        grid.setColumnFormat(col, Toolkit::ColumnPattern(g.PricingDigits));
    for (int col : {InvoiceCol::FCUnitDiscount, InvoiceCol::FCOrderDiscountShare, InvoiceCol::HomeAmount,
                    InvoiceCol::FCAmount, InvoiceCol::HomeUnitDiscount, InvoiceCol::HomeOrderDiscountShare})
        grid.setColumnFormat(col, Toolkit::ColumnPattern(g.AmountDigits));
}

// ---- customer and lines ----

// Enter checks the code and shows the customer; the lines follow when the box is left.
void frmSalesInvoice::customerCodeEntered() {
    const std::string code = customer_.code.trimmedText();
    // On success nothing more happens here, and the grid is not touched. Only an unknown code
    // empties both boxes and opens the lookup.
    if (code.empty() || CustomerDisplay(companyPrefix() + code)) return;
    customer_.code.clear();
    customer_.name.clear();
    LookupCustomer();
}

bool frmSalesInvoice::CustomerDisplay(const std::string& customerCode) {
    try {
        AMBSales::Customer customer;
        customer.ConnectionString = Program().Globals.ConnectionString;
        customer.CustomerCode = customerCode;
        if (!customer.Get_Customer(customerCode)) return false;
        // The two-character company prefix is cut off for display: "01C100" shows as "C100". The
        // limit guards substr, which throws when it is asked to start beyond the end; a code of
        // one character gives an empty box instead.
        customer_.code.setText(customer.CustomerCode.substr(std::min<size_t>(2, customer.CustomerCode.size())));
        customer_.name.setText(customer.CustomerName);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// An unknown code or one whose lines cannot be read leaves no customer and an empty grid, and
// opens the lookup.
void frmSalesInvoice::forgetCustomer() {
    customer_.code.clear();
    customer_.name.clear();
    txtPaymentTerms_->clear();
    GridModel::Grid& g = flex_->grid();
    // Even the heading row goes. lineCount copes with that and gives 0, so beforeEdit refuses
    // every cell until FlexGridSettings has built the grid again.
    g.setRows(0);
    // The code was emptied above, so if the box loses focus to the lookup, customerCodeLeft finds
    // nothing typed and returns instead of checking the bad code again.
    customer_.code.box().setFocus();
    LookupCustomer();
}

// Reads the customer's deliveries once the code box is left. While a stored invoice is being
// loaded, or when it can't be edited, nothing may happen, as the grid would be replaced by open
// deliveries.
void frmSalesInvoice::customerCodeLeft() {
    if (loading_ || !editable()) return;
    const std::string code = customer_.code.trimmedText();
    if (code.empty()) return;
    const std::string full = companyPrefix() + code;
    // Leaving the box again on the customer shown changes nothing and tells nothing again.
    if (full == linesOf_) return;
    // The code is checked before the grid is reset, and the deliveries are read before the
    // customer's name and terms are written. Each failure ends in forgetCustomer, so no name is
    // left standing over lines that could not be read.
    if (!Toolkit::ExistDocument("Customer_Master", "Customer_Code", full)) {
        Prompt::message("Invalid Customer Code", Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
        forgetCustomer();
        return;
    }
    FlexGridSettings();
    if (!Get_Deliveries(full)) {
        forgetCustomer();
        return;
    }
    AMBSales::Customer customer;
    customer.ConnectionString = Program().Globals.ConnectionString;
    if (!customer.Get_Customer(full)) {
        Toolkit::ReportError(kSalesInvoiceModule, "Customercode LostFocus", customer.ErrDesc());
        forgetCustomer();
        return;
    }
    customer_.code.setText(customer.CustomerCode.substr(std::min<size_t>(2, customer.CustomerCode.size())));
    customer_.name.setText(customer.CustomerName);
    txtPaymentTerms_->setText(Toolkit::ToQt(customer.CustomerPaymentTerms));
    // Set only when everything has been read, and after FlexGridSettings, which empties it. From
    // here on, leaving the box with the same code stops at the comparison above.
    linesOf_ = full;
    const GridModel::Grid& g = flex_->grid();
    bool anyDelivery = false;
    // A line counts as a delivery if it has a delivery identity, and the search stops at the first
    // one. Finding none is no error: the customer stays and the user is only told why the grid is
    // empty.
    for (int row = 1; row < g.rows() && !anyDelivery; ++row) anyDelivery = !g.text(row, InvoiceCol::DeliveryIdentity).empty();
    if (!anyDelivery)
        Toolkit::ShowInformation("'" + customer.CustomerName + "' has no delivery to bill.\n\nA sales invoice bills the"
                                 " processed delivery notes and direct deliveries of its customer: deliver the goods"
                                 " first, then choose the customer here.");
}

// The library writes straight into the form's grid, so the caller resets it with FlexGridSettings
// first. False means the failure has already been reported, and callers need not tell it again.
bool frmSalesInvoice::Get_Deliveries(const std::string& customerCode) {
    const auto& g = Program().Globals;
    try {
        AMBSales::SalesInvoice invoice;
        invoice.ADOConnectionString = g.ConnectionString;
        invoice.CustomerCode = Text::Trim(customerCode);
        invoice.BranchPrefix = Text::Trim(g.BranchPrefix);
        invoice.CompanyPrefix = Text::Trim(g.CompanyPrefix);
        invoice.InvoiceGridName = &flex_->grid();
        if (!invoice.Get_Delivery_Details(g.HOBranchFlag)) {
            Toolkit::ReportError(kSalesInvoiceModule, "Get Deliveries", invoice.ErrDesc());
            return false;
        }
        // New lines bring their own discounts, so a percentage or amount typed for the earlier
        // lines must not be applied to them. This has to precede the sum, which reads discount_.
        discount_ = {.by = AMBAccounts::DiscountBy::Carried};
        SumInvoiceLines();
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kSalesInvoiceModule, "Get Deliveries", Toolkit::FailureText(error));
        return false;
    }
}

// Does in one go what Enter and leaving the box do for a typed code, and also takes over the
// customer's payment type and currency. Closing the lookup without a choice changes nothing but
// the image.
void frmSalesInvoice::LookupCustomer() {
    const auto& g = Program().Globals;
    const std::optional<Toolkit::PickedParty> picked = Toolkit::PickWaitingCustomer("DeliveriesforInvoicing", this);
    if (!picked) {
        customer_.lookup.showClosed();
        return;
    }
    customer_.code.setText(picked->code);
    customer_.name.setText(picked->name);
    FlexGridSettings();
    AMBSales::Customer customer;
    customer.ConnectionString = g.ConnectionString;
    if (!customer.Get_Customer(companyPrefix() + Text::Trim(picked->code))) {
        Toolkit::ReportError(kSalesInvoiceModule, "Customer Lookup", customer.ErrDesc());
        return;
    }
    txtPaymentTerms_->setText(Toolkit::ToQt(customer.CustomerPaymentTerms));
    if (const int type = cboPayType_->findText(Toolkit::ToQt(customer.CustomerPaymentType), Qt::MatchExactly);
        type >= 0)
        cboPayType_->setCurrentIndex(type);
    // The code is matched without regard to case, while the payment type above must match exactly.
    // A value not in its list keeps the selection as it was. One index serves both currency lists
    // because they run in parallel.
    if (const int currency = cboCurrencyCode_->findText(Toolkit::ToQt(customer.CurrencyCode), Qt::MatchFixedString);
        currency >= 0) {
        cboCurrencyCode_->setCurrentIndex(currency);
        cboCurrency_->setCurrentIndex(currency);
    }
    if (Get_Deliveries(companyPrefix() + Text::Trim(picked->code))) {
        customer_.lookup.showClosed();
        SumInvoiceLines();
    }
}

// Counts the lines from the top down to the first one with neither a delivery date nor an
// identity. In a grid of 4 rows, heading included, with row 3 blank, the loop stops at 3 and gives
// 2. A grid without rows gives 0.
int frmSalesInvoice::lineCount() const {
    const GridModel::Grid& g = flex_->grid();
    int row = 1;
    while (row < g.rows() && !(Text::Trim(g.text(row, InvoiceCol::DeliveryDate)).empty() &&
                               Text::Trim(g.text(row, InvoiceCol::DeliveryIdentity)).empty()))
        ++row;
    return row - 1;
}

void frmSalesInvoice::tickAll(bool ticked) {
    GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows(); ++row) {
        // Stops at the first line that lacks either the date or the identity, which is stricter
        // than lineCount, where both must be missing.
        if (g.text(row, InvoiceCol::DeliveryDate).empty() || g.text(row, InvoiceCol::DeliveryIdentity).empty()) break;
        g.setTicked(row, InvoiceCol::Selected, ticked);
    }
    discount_ = {.by = AMBAccounts::DiscountBy::Carried};
    if (ticked && editable()) SumInvoiceLines();
}

// Only the tick, the item name (where the item allows it) and the quantity are typed, the taxable
// mark being the item card's; a line without open quantity can be neither ticked nor given one, but
// a ticked line can always be unticked.
void frmSalesInvoice::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    // Row 0 is the heading, and rows after lineCount hold no delivery; neither may be edited.
    if (!editable() || row < 1 || row > lineCount()) {
        cancel = true;
        return;
    }
    // Kept before the cell opens, because afterEdit needs it to undo a negative quantity.
    previousCellText_ = g.text(row, col);
    const double quantity = g.value(row, InvoiceCol::InvoiceQty);
    switch (col) {
        case InvoiceCol::ItemName: {
            const std::string allows = Toolkit::GetFldValue("Item_Master", "Allow_Editing", "Item_Code",
                                                            companyPrefix() + g.text(row, InvoiceCol::ItemCode));
            // An item with nothing stored under Allow_Editing may have its name changed; only a
            // stored value that reads as false forbids it.
            cancel = !allows.empty() && !Text::CBool(allows);
            return;
        }
        case InvoiceCol::Selected: cancel = quantity == 0 && !g.isTicked(row, InvoiceCol::Selected); return;
        case InvoiceCol::InvoiceQty: cancel = !(quantity > 0); return;
        default: cancel = true;
    }
}

void frmSalesInvoice::afterEdit(int row, int col) {
    GridModel::Grid& g = flex_->grid();
    if (col == InvoiceCol::InvoiceQty) {
        // With 10 delivered, typing 12 gives the message and sets the line back to 10, while
        // typing -3 brings back the text kept by beforeEdit without a message. Anything from 0 to
        // 10 stands.
        if (g.value(row, InvoiceCol::DeliveryQty) < g.value(row, InvoiceCol::InvoiceQty)) {
            Prompt::message("Quantity is more than Delivery Qty", Program().ProductTitle, Prompt::Buttons::OK,
                            Prompt::Icon::None);
            g.setText(row, InvoiceCol::InvoiceQty, g.text(row, InvoiceCol::DeliveryQty));
        }
        if (g.value(row, InvoiceCol::InvoiceQty) < 0) g.setText(row, InvoiceCol::InvoiceQty, previousCellText_);
    }
    // Every change of the lines billed gives the discount back to what the ticked lines carry: a
    // share follows its line's quantity.
    if (col == InvoiceCol::Selected || col == InvoiceCol::InvoiceQty) {
        discount_ = {.by = AMBAccounts::DiscountBy::Carried};
        SumInvoiceLines();
    }
}

// ---- the figures ----

// A typed discount that takes the invoice below nothing is refused as it is typed, the one given
// before standing.
void frmSalesInvoice::giveDiscount(AMBAccounts::DiscountBy by, QLineEdit& box) {
    const AMBAccounts::FooterDiscount typed{.by = by, .value = Text::Val(box.text().toStdString())};
    // Clearing the mark shows that this typing has been dealt with, so the same text is not taken
    // again when the box is left after Enter.
    box.setModified(false);
    const std::optional<AMBSales::InvoiceGridLines> ticked = tickedLines();
    if (!ticked) return;
    // The lines are read once and the lambda works on them for whichever discount it is handed, so
    // trying the typed discount against the standing one needs no second read of the grid.
    const Toolkit::DrivenFigures driven = Toolkit::FiguresOfTypedDiscount(
        typed, discount_, [&](const AMBAccounts::FooterDiscount& discount) { return figuresOf(*ticked, discount); });
    discount_ = driven.given;
    // An accepted figure stays in its box exactly as typed. After a refusal no box is spared, so
    // the typed text is overwritten with the figure of the discount that still stands.
    showFigures(*ticked, driven.figures, driven.refused ? nullptr : &box);
}

// The three lists belong together by index: entry i of the figures and of the lines describes the
// grid row in rows[i]. Rows that are not in the list keep their amounts, which the second loop
// only formats anew.
void frmSalesInvoice::showLines(const AMBAccounts::DocumentFigures& figures, const std::vector<int>& rows,
                                const std::vector<AMBAccounts::FigureLine>& lines) {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        const std::string amount = Toolkit::AmountText(figures.lines[i].amount);
        g.setText(row, InvoiceCol::FCAmount, amount);
        g.setText(row, InvoiceCol::HomeAmount, amount);
        g.setText(row, InvoiceCol::FCOrderDiscountShare, Toolkit::AmountText(lines[i].carriedDiscount));
        // The home share is written with its digits unrounded, while the share beside it is
        // formatted to the amount digits.
        g.setText(row, InvoiceCol::HomeOrderDiscountShare, Text::CStr(lines[i].carriedDiscount));
        g.setTicked(row, InvoiceCol::Taxable, lines[i].taxable);
    }
    for (int row = 1; row <= lineCount(); ++row) {
        // The home price takes the text as it stands before the price is formatted just below;
        // swapping the two would hand it the formatted one.
        g.setText(row, InvoiceCol::HomeUnitPrice, g.text(row, InvoiceCol::FCUnitPrice));
        g.setText(row, InvoiceCol::HomeUnitDiscount, g.text(row, InvoiceCol::FCUnitDiscount));
        g.setText(row, InvoiceCol::FCUnitPrice,
                  Text::FormatDecimal(g.value(row, InvoiceCol::FCUnitPrice), globals.PricingDigits));
        for (int col : {InvoiceCol::FCUnitDiscount, InvoiceCol::FCOrderDiscountShare, InvoiceCol::FCAmount})
            g.setText(row, col, Toolkit::AmountText(g.value(row, col)));
    }
}

void frmSalesInvoice::showTotals(const AMBAccounts::DocumentFigures& figures, const QLineEdit* typing) {
    const auto write = [typing](QLineEdit& box, double figure) {
        // Boxes are told apart by address, not by content. Rewriting the box being typed in would
        // turn a typed "5" into its formatted form under the user's hands. A null pointer matches
        // no box, so all of them are written.
        if (&box != typing) box.setText(Toolkit::ToQt(Toolkit::AmountText(figure)));
    };
    for (QLineEdit* box : {txtSubTotal_, &txtFCSubTotal_.box()}) write(*box, figures.subTotal);
    for (QLineEdit* box : {txtDiscPercent_, &txtFCDiscPercent_.box()}) write(*box, figures.discountPercent);
    for (QLineEdit* box : {txtDiscAmt_, &txtFCDiscAmt_.box()}) write(*box, figures.discount);
    write(txtTaxAmount_.box(), figures.tax);
    for (QLineEdit* box : {txtTotalAmt_, &txtFCTotalAmt_.box()}) write(*box, figures.total);
}

// Opens a connection of its own for each call. A failure is reported here and comes back as an
// empty result, on which the callers stop, leaving the figures on screen as they were.
std::optional<AMBSales::InvoiceGridLines> frmSalesInvoice::tickedLines() {
    const auto& globals = Program().Globals;
    try {
        auto db = Db::Connection::open(globals.ConnectionString);
        return AMBSales::SalesInvoiceGridLines(*db, flex_->grid(), companyPrefix(), globals.AmountDigits);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kSalesInvoiceModule, "SumInvoiceLines", error, true);
        return std::nullopt;
    }
}

AMBAccounts::DocumentFigures frmSalesInvoice::figuresOf(const AMBSales::InvoiceGridLines& ticked,
                                                        const AMBAccounts::FooterDiscount& discount) const {
    const auto& globals = Program().Globals;
    // Without sales tax nothing is taxed, whatever the code shown.
    const double rate = globals.IncludeSalesTax ? Toolkit::FigureOf(txtTaxRate_) : 0;
    return AMBSales::SalesInvoiceFigures(ticked.lines, discount, rate, globals.AmountDigits);
}

void frmSalesInvoice::showFigures(const AMBSales::InvoiceGridLines& ticked, const AMBAccounts::DocumentFigures& figures,
                                  const QLineEdit* typing) {
    // Lines, totals and the reason for missing tax are written from the same figures, so the three
    // can't disagree after a change.
    showLines(figures, ticked.rows, ticked.lines);
    showTotals(figures, typing);
    taxReason_.show(Toolkit::NoTaxReason(Toolkit::FigureOf(txtTaxRate_), figures, Program().Globals.IncludeSalesTax));
}

void frmSalesInvoice::SumInvoiceLines() {
    const std::optional<AMBSales::InvoiceGridLines> ticked = tickedLines();
    if (!ticked) return;
    // A typed figure stays as typed.
    const QLineEdit* typing = discount_.by == AMBAccounts::DiscountBy::Percent  ? &txtFCDiscPercent_.box()
                              : discount_.by == AMBAccounts::DiscountBy::Amount ? &txtFCDiscAmt_.box()
                                                                                : nullptr;
    showFigures(*ticked, figuresOf(*ticked, discount_), typing);
}

void frmSalesInvoice::FCDiscountAmtCalc() {
    // The modified mark is what tells typing from figures written by the program, because
    // QLineEdit clears it on setText. Just passing through the box therefore does not turn a
    // carried discount into a typed amount.
    if (!editable() || !txtFCDiscAmt_.box().isModified()) return;
    setChanged(true);
    giveDiscount(AMBAccounts::DiscountBy::Amount, txtFCDiscAmt_.box());
}

void frmSalesInvoice::discountPercentTyped() {
    // Enter and leaving the box both arrive here, and only the first after a change gets past this
    // test.
    if (!txtFCDiscPercent_.box().isModified()) return;
    giveDiscount(AMBAccounts::DiscountBy::Percent, txtFCDiscPercent_.box());
}

}  // namespace Sales
