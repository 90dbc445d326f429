// The frame of the purchase order: its controls, a new order, locking, the grid's layout, the
// typed lines and the figures that follow every change.

#include "Main/Purchase/frmLPO.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Components/AMBAccounts/Account.h"
#include "Components/AMBInventory/Inventory.h"
#include "Components/AMBPurchase/LPO.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSystem/Messages.h"
#include "Main/Purchase/PurchaseLookups.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace LPOCol = AMBPurchase::LPOGrid;
using Toolkit::FormAction;
using Toolkit::OrderDiscountDriver;
using Toolkit::Program;
using Toolkit::TextField;

constexpr const char* kLPOLayout = "LPO";

const Toolkit::DocumentDescription kOrder{.objectName = "frmLPO",
                                          .caption = "Purchase Order",
                                          .documentName = "LPO",
                                          .module = kLPOModule,
                                          .printKey = "LOCAL-PURCHASE-ORDER",
                                          .saveQuestionName = "LPO"};

void tell(const std::string& text) { Toolkit::ShowInformation(text); }

// Gives a combo box that holds values without being seen; the form is its parent and deletes it.
QComboBox* hiddenCombo(QWidget& form, const char* objectName) {
    auto* box = new QComboBox(&form);
    box->setObjectName(objectName);
    box->hide();
    return box;
}

// The unit names of the item, each with its period type where it has one, for the unit column.
std::string unitList(const std::string& itemCode) {
    // The item code has to come with its company prefix, as Item_Detail is searched by the full
    // code.
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    Db::Recordset units = db->query("SELECT Unit_Name, Period_Type FROM Item_Detail WHERE Item_Code = ?", {itemCode});
    std::string list;
    for (; !units.eof(); units.moveNext()) {
        const std::string period = units["Period_Type"].toString();
        // Entries are parted by a bar and a period type follows its unit after a dash, for example
        // "Box|Hour-Day". GetUnitDetails takes the chosen text apart at that dash, so the two have
        // to change together.
        list += (list.empty() ? "" : "|") + units["Unit_Name"].toString() + (period.empty() ? "" : "-" + period);
    }
    return list;
}

}  // namespace

// The controls are made in the member initialisers, and each field or label adds a row to its
// frame as it is made. C++ runs initialisers in the order the members are declared in the class,
// so that order is also the order on the form. The comma expressions slip a label's row in just
// before the next control is made.
frmLPO::frmLPO(QWidget* parent)
    : DocumentEntryForm(kOrder, parent),
      fraLPO_(new QGroupBox("Purchase Order", this)),
      header_(*fraLPO_),
      lblIdentity_(&Toolkit::FigureLabel(*fraLPO_, "lblIdentity")),
      ImgLPONo_((header_.addRow(*lblIdentity_, "No."), Toolkit::AddLookupBeside(header_, "ImgLPONo"))),
      DTPLPODate_(addField<Toolkit::DateField>(header_, "DTPLPODate", "Date")),
      DTPDueDate_(addField<Toolkit::DateField>(header_, "DTPDueDate", "Due Date")),
      txtRFQNo_(addField<TextField>(header_, "txtRFQNo", "Ref No.", TextField::Options{.maxLength = 15})),
      fraVendor_(new QGroupBox("Vendor", this)),
      vendor_(*fraVendor_),
      txtVendorCode_(addField<TextField>(vendor_, "txtVendorCode", "ID", TextField::Options{.maxLength = 10})),
      ImgVendorLookup_(Toolkit::AddLookupBeside(vendor_, "ImgVendorLookup")),
      txtVendorName_(addField<TextField>(vendor_, "txtVendorName", "Name")),
      fraFooter_(new QWidget(this)),
      fraTax_(new QWidget(fraFooter_)),
      tax_(*fraTax_),
      txtTaxCode_(addField<TextField>(tax_, "txtTaxCode", "Tax Code", TextField::Options{.maxLength = 10})),
      imgTaxCode_(Toolkit::AddLookupBeside(tax_, "imgTaxCode")),
      txtTaxDescription_(addField<TextField>(tax_, "txtTaxDescription", "Description")),
      fraTotals_(new QWidget(fraFooter_)),
      totals_(*fraTotals_),
      lblFCSubTotal_((&Toolkit::FigureLabel(*fraTotals_, "lblFCSubTotal"))),
      txtFCDiscPercent_((totals_.addRow(*lblFCSubTotal_, "SubTotal"),
                         addField<TextField>(totals_, "txtFCDiscPercent", "Disc. %", TextField::Options{.maxLength = 12}))),
      txtFCDiscAmt_(addField<TextField>(totals_, "txtFCDiscAmt", "Disc. Amt", TextField::Options{.maxLength = 12})),
      txtTaxRate_(addField<TextField>(totals_, "txtTaxRate", "Tax Rate")),
      txtTaxAmount_(addField<TextField>(totals_, "txtTaxAmount", "Tax Amount")),
      lblFCNetTotal_(&Toolkit::FigureLabel(*fraTotals_, "lblFCNetTotal")) {
    // No field is made after the net total whose initialiser could add its row, so it is added
    // here.
    totals_.addRow(*lblFCNetTotal_, "Net Total");
    Toolkit::WithoutMaximiseButton(*this);
    // The size is given in twips, 1440 to the inch; at 96 dots per inch that makes 809 by 520
    // pixels.
    resize(Toolkit::TwipsToPixels(12135), Toolkit::TwipsToPixels(7800));
    // The name is not typed: it is filled from the vendor list when a code is entered or a vendor
    // picked.
    txtVendorName_.box().setReadOnly(true);
    txtVendorName_.box().setStyleSheet("background-color: rgb(224, 224, 224)");
    cboCurrency_ = hiddenCombo(*this, "cboCurrency");
    cboCurrencyCode_ = hiddenCombo(*this, "cboCurrencyCode");
    txtLPONo_ = &Toolkit::HiddenBox(*this, "txtLPONo", 32767);
    addContent(*fraLPO_);
    addContent(*fraVendor_);
    // The grid and the footer have to exist before connectEvents, which reaches into flex_ and
    // txtComments_.
    buildGrid();
    buildFooter();
    connectEvents();
    checksShownDocument(AMBPurchase::LPOTables, *txtLPONo_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] {
        if (!SaveLPO()) Toolkit::SetStatusText(2, "");
    });
    onButton(FormAction::Process, [this] { Process(); });
    // Filled before NewRecord, which selects the home currency and would find nothing in an empty
    // box.
    Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 1);
    setChanged(false);
    Toolkit::SetFormPosition(*this);
}

frmLPO::~frmLPO() = default;

void frmLPO::buildGrid() {
    flex_ = new Toolkit::GridView(this);
    flex_->setObjectName("Flex");
    flex_->takeFigures({LPOCol::Quantity, LPOCol::UnitPrice, LPOCol::DiscountPercent, LPOCol::DiscountAmount, LPOCol::Amount});
    addContent(*flex_);
}

void frmLPO::buildFooter() {
    fraFooter_->setObjectName("fraFooter");
    auto* row = new QHBoxLayout(fraFooter_);
    row->setContentsMargins(0, 0, 0, 0);
    txtComments_ = &Toolkit::CommentsBox(*fraFooter_);
    tax_.addRow(*txtComments_, "Comments");
    txtTaxDescription_.box().setStyleSheet("background-color: rgb(224, 224, 224)");
    row->addWidget(fraTax_, 1);
    row->addWidget(fraTotals_);
    for (TextField* box : {&txtFCDiscPercent_, &txtFCDiscAmt_, &txtTaxRate_, &txtTaxAmount_})
        box->box().setAlignment(Qt::AlignRight);
    // Neither box is typed into: the rate belongs to the tax code, and the amount comes out of the
    // order's figures.
    txtTaxRate_.box().setEnabled(false);
    txtTaxAmount_.box().setEnabled(false);
    Toolkit::AmountKeyFilter::install(txtFCDiscPercent_.box());
    Toolkit::AmountKeyFilter::install(txtFCDiscAmt_.box());
    addContent(*fraFooter_);
}

void frmLPO::connectEvents() {
    connect(&ImgLPONo_, &QToolButton::clicked, this, &frmLPO::LookupOrder);
    connect(&ImgVendorLookup_, &QToolButton::clicked, this, &frmLPO::LookupVendor);
    connect(&imgTaxCode_, &QToolButton::clicked, this, &frmLPO::LookupTaxCode);
    // Enter and leaving the box lead to the same check, here and for the two discount boxes below;
    // leaving is caught in eventFilter.
    connect(&txtVendorCode_.box(), &QLineEdit::returnPressed, this, &frmLPO::vendorCodeEntered);
    connect(&txtFCDiscPercent_.box(), &QLineEdit::returnPressed, this, [this] { NetTotal(OrderDiscountDriver::Percent); });
    connect(&txtFCDiscAmt_.box(), &QLineEdit::returnPressed, this, [this] { NetTotal(OrderDiscountDriver::Amount); });
    for (QObject* watched : std::initializer_list<QObject*>{&txtVendorCode_.box(), &txtFCDiscPercent_.box(),
                                                            &txtFCDiscAmt_.box(), txtComments_})
        watched->installEventFilter(this);
    // The signal also comes when code fills the box, so a change made during loading does not mark
    // the order as changed.
    connect(txtComments_, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_) setChanged(true);
    });
    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    flex_->CellButtonClick = [this](int row, int col) { cellLookup(row, col); };
    // Reports cells written by code as well as typed ones, which is why cellChanged tests loading_
    // first.
    flex_->grid().setCellChangedHandler([this](int row, int col) { cellChanged(row, col); });
    flex_->KeyDown = [this](int& keyCode, Qt::KeyboardModifiers) {
        if (keyCode != Qt::Key_Delete) return;
        // The key is taken away from the grid, so the deletion goes through deleteLine and its
        // question alone.
        keyCode = 0;
        deleteLine(flex_->grid().currentRow(), AMBSystem::Messages::DeleteMsg("Item"));
    };
    flex_->DblClick = [this] {
        const GridModel::Grid& g = flex_->grid();
        const int row = g.currentRow();
        if (g.currentColumn() != LPOCol::ItemCode || row < 1) return;
        // A double click offers to delete the line when it stands on the item code, and then only
        // if the code, the vendor's code or the name holds something; a blank line is passed over
        // without a question.
        if (Text::Trim(g.text(row, LPOCol::ItemCode)).empty() &&
            Text::Trim(g.text(row, LPOCol::VendorItemCode)).empty() &&
            Text::Trim(g.text(row, LPOCol::ItemName)).empty())
            return;
        deleteLine(row, "Do you want to delete this Item");
    };
    Toolkit::HookSpelling(*this, *flex_);
    Toolkit::HookSpelling(*this, txtRFQNo_.box());
    Toolkit::HookSpelling(*this, *txtComments_);
}

// Lets a discount or vendor code take effect when the user leaves the box without pressing Enter.
bool frmLPO::eventFilter(QObject* watched, QEvent* event) {
    // Comments are one line of text: Enter types nothing.
    if (watched == txtComments_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // True swallows the key. The focus events below are acted on but still passed on, so the
        // boxes handle them as usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == &txtVendorCode_.box()) vendorCodeEntered();
        if (watched == &txtFCDiscPercent_.box()) NetTotal(OrderDiscountDriver::Percent);
        if (watched == &txtFCDiscAmt_.box()) NetTotal(OrderDiscountDriver::Amount);
    }
    return DocumentEntryForm::eventFilter(watched, event);
}

// Puts the grid back to one blank line under the headings. loading_ is on meanwhile, so that
// cellChanged does not work out figures from a grid half laid out.
void frmLPO::layGridOut() {
    GridModel::Grid& g = flex_->grid();
    loading_ = true;
    // Cutting back to the heading row drops the lines of the order shown before.
    g.setRows(1);
    Toolkit::GenerateFlexGrid(kLPOLayout, *flex_);
    // The layout may bring fewer columns than the code addresses by number; the missing ones are
    // added.
    if (g.columns() < LPOCol::Columns) g.setColumns(LPOCol::Columns);
    if (g.rows() < 2) g.setRows(2);
    g.setColumnType(LPOCol::Taxable, GridModel::ColumnType::Boolean);
    // These four columns are the ones cellLookup knows how to answer; a button on another column
    // would do nothing until a case is added there.
    for (int col : {LPOCol::ItemCode, LPOCol::VendorItemCode, LPOCol::AccountShown, LPOCol::ProjectShown})
        g.setComboList(col, "...");
    g.setEditMode(GridModel::EditMode::KeyboardAndMouse);
    g.setPicture({0, 0}, "ImgGrid", GridModel::Alignment::CentreCentre);
    loading_ = false;
}

// Brings the form to an empty, editable order in the home currency. Stored number, vendor, dates,
// tax and lines all go, and the remaining footer figures are zeroed by ColFormats.
void frmLPO::NewRecord() {
    loading_ = true;
    layGridOut();
    for (Toolkit::LookupImage* image : {&ImgLPONo_, &ImgVendorLookup_, &imgTaxCode_}) image->showClosed();
    showState(Toolkit::EntryState::New);
    txtTaxCode_.clear();
    txtTaxDescription_.clear();
    txtTaxRate_.setText(Toolkit::AmountText(0));
    txtTaxAmount_.setText(Toolkit::AmountText(0));
    txtLPONo_->clear();
    txtRFQNo_.clear();
    DTPLPODate_.clear();
    DTPDueDate_.clear();
    lblIdentity_->clear();
    txtVendorCode_.clear();
    txtVendorName_.clear();
    txtComments_->clear();
    // Forgotten along with the code, or the same vendor typed on the next order would be taken as
    // already shown and not looked up.
    vendorShown_.clear();
    selectCurrency(Program().Globals.HomeCurrencyCode);
    Locking(false);
    // The currency follows the vendor and is not the user's to choose, so the box is shut again
    // after Locking has opened the form.
    cboCurrency_->setEnabled(false);
    orderCancelled_ = false;
    ColFormats();
    loading_ = false;
    // Comes last, because clearing the boxes above can itself mark the form as changed.
    setChanged(false);
}

// The digits and the tax code's rate as the books now hold them, and the order's figures worked
// out on them; the lines and boxes typed stay.
void frmLPO::followSetup() {
    ColFormats();
    if (!editable()) return;
    // Comes before the totals, because orderFigures reads the tax rate from its box.
    Toolkit::RereadTaxCode("Purchase", {txtTaxCode_, txtTaxDescription_, txtTaxRate_});
    TotalAmount();
}

void frmLPO::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    // The tax rate and tax amount are left out on purpose: buildFooter shut them, and unlocking
    // must not open them.
    for (TextField* box : {&txtRFQNo_, &txtVendorCode_, &txtFCDiscPercent_, &txtFCDiscAmt_}) box->box().setEnabled(!flag);
    for (QWidget* widget : std::initializer_list<QWidget*>{&ImgVendorLookup_, txtLPONo_, &DTPLPODate_.widget(),
                                                           &DTPDueDate_.widget(), txtComments_})
        widget->setEnabled(!flag);
}

// Quantities, prices and amounts each have their own number of digits in the setup, and the
// patterns are made from it anew at each call.
void frmLPO::ColFormats() {
    const auto& g = Program().Globals;
    GridModel::Grid& grid = flex_->grid();
    for (int col : {LPOCol::UnitQty, LPOCol::Quantity}) grid.setColumnFormat(col, Toolkit::ColumnPattern(g.QtyDigits));
    flex_->setQuantityColumns({LPOCol::Quantity}, g.QtyDigits);
    grid.setColumnFormat(LPOCol::UnitPrice, Toolkit::ColumnPattern(g.PricingDigits));
    for (int col : {LPOCol::DiscountPercent, LPOCol::DiscountAmount, LPOCol::HomeAmount, LPOCol::Amount})
        grid.setColumnFormat(col, Toolkit::ColumnPattern(g.AmountDigits));
    for (QLabel* label : {lblFCSubTotal_, lblFCNetTotal_}) label->setText(Toolkit::ToQt(Toolkit::AmountText(0)));
    for (TextField* box : {&txtFCDiscAmt_, &txtFCDiscPercent_}) box->setText(Toolkit::AmountText(0));
}

void frmLPO::selectCurrency(const std::string& code) {
    // The match on the whole text ignores upper and lower case. A code that is not listed leaves
    // both boxes as they were; one that is sets both to the same place, since they are filled
    // together.
    const int at = cboCurrencyCode_->findText(Toolkit::ToQt(code), Qt::MatchFixedString);
    if (at < 0) return;
    cboCurrencyCode_->setCurrentIndex(at);
    cboCurrency_->setCurrentIndex(at);
}

// With the company prefix "01" and "V100" in the box this gives "01V100". An empty box still gives
// the prefix, so whether a vendor is entered has to be asked of the box and not of this result.
std::string frmLPO::fullVendorCode() const { return Program().Globals.CompanyPrefix + txtVendorCode_.trimmedText(); }

// ---- the vendor ----

// A code the vendor list does not offer leaves no vendor and opens the list.
void frmLPO::vendorCodeEntered() {
    // checkingVendor_ stops the check from starting inside itself: the list opened below takes the
    // focus from the box, and losing focus calls this method again.
    if (loading_ || checkingVendor_ || !editable() || !txtVendorCode_.box().isEnabled()) return;
    const std::string code = txtVendorCode_.trimmedText();
    // Enter followed by leaving the box would check the same code twice; a vendor that is already
    // shown is not looked up again.
    if (code.empty() || fullVendorCode() == vendorShown_) return;
    checkingVendor_ = true;
    // The boxes are emptied before the list opens, so closing the list without a choice leaves the
    // order with no vendor instead of an unknown one.
    if (!VendorDisplay(fullVendorCode())) {
        txtVendorCode_.clear();
        txtVendorName_.clear();
        vendorShown_.clear();
        LookupVendor();
    }
    checkingVendor_ = false;
}

// Expects the full code with its prefix. False means that the vendor was not found or that the
// reading failed; a failure is reported here as well.
bool frmLPO::VendorDisplay(const std::string& vendorCode) {
    try {
        const std::optional<ListedVendor> vendor = FindListedVendor(Text::Trim(vendorCode));
        if (!vendor) return false;
        txtVendorCode_.setText(vendor->code);
        txtVendorName_.setText(vendor->name);
        selectCurrency(vendor->currencyCode);
        // Set after the code box, because fullVendorCode builds its result from that box.
        vendorShown_ = fullVendorCode();
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kLPOModule, "Vendor Display", Toolkit::FailureText(error));
        return false;
    }
}

void frmLPO::LookupVendor() {
    std::optional<ListedVendor> picked;
    try {
        // The namespace is needed: the bare name would find this method and not the lookup
        // function of the same name.
        picked = Purchase::LookupVendor(this);
    } catch (const std::exception&) {
        // The lookups pass their failures over.
    }
    ImgVendorLookup_.showClosed();
    if (!picked) return;
    txtVendorCode_.setText(picked->code);
    txtVendorName_.setText(picked->name);
    selectCurrency(picked->currencyCode);
    vendorShown_ = fullVendorCode();
    setChanged(true);
}

// ---- lines ----

bool frmLPO::lineIsEmpty(int row) const {
    const GridModel::Grid& g = flex_->grid();
    // The item code and the name alone decide; a line with just a quantity, a price or a vendor's
    // code still counts as empty.
    return Text::Trim(g.text(row, LPOCol::ItemCode)).empty() && Text::Trim(g.text(row, LPOCol::ItemName)).empty();
}

// Counts from row 1 down to the first empty line. With rows 1 and 2 filled and row 3 empty the
// answer is 2, whatever stands in row 4.
int frmLPO::lineCount() const {
    int row = 1;
    while (row < flex_->grid().rows() && !lineIsEmpty(row)) ++row;
    return row - 1;
}

void frmLPO::keepEmptyLineBelow(int row) {
    GridModel::Grid& g = flex_->grid();
    // Rows are counted with the heading, so in a grid of 5 rows the last is row 4; an entry there
    // makes it 6 rows, with row 5 blank. Higher up nothing changes, and the grid is not made
    // shorter.
    if (row >= g.rows() - 1) g.setRows(row + 2);
}

// Nothing of a processed or cancelled order is edited. Free lines take no discount; the amount is
// typed only for items that are not kept in stock; a line below an empty one sends the cursor up.
void frmLPO::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    // Refused unless a later line says otherwise, so each early return below leaves the cell shut.
    cancel = true;
    if (!editable() || orderCancelled_ || row < 1 || col == LPOCol::HomeAmount || col == LPOCol::Taxable) return;
    if ((col == LPOCol::DiscountPercent || col == LPOCol::DiscountAmount) && g.value(row, LPOCol::FreeOfCharge) != 0)
        return;
    if (col == LPOCol::Amount && !Text::Trim(g.text(row, LPOCol::ItemCode)).empty()) {
        // The item's type is read from the item master with the company prefix put back. A line
        // without an item code skips this, so its amount can be typed.
        const std::string type =
            Toolkit::GetFldValue("Item_Master", "Item_Type", "Item_Code",
                                 Program().Globals.CompanyPrefix + Text::Trim(g.text(row, LPOCol::ItemCode)));
        if (type == "0" || type == "3") return;
    }
    // A vendor has to stand first, since items and last prices are looked up for that vendor.
    if (txtVendorCode_.trimmedText().empty()) {
        tell("Invalid Vendor ID");
        txtVendorCode_.box().setFocus();
        return;
    }
    if (row > 1 && lineIsEmpty(row - 1)) {
        // Goes up one row at a time: from row 5 with row 4 empty the cursor lands on row 4, and
        // editing there tests row 3 in turn.
        g.setCurrentCell(row - 1, col);
        return;
    }
    if (col == LPOCol::Unit && !lineIsEmpty(row)) {
        const std::string item = Text::Trim(g.text(row, LPOCol::ItemCode));
        // The list belongs to the whole column, so it is made anew for the item of this row each
        // time a unit cell opens. A line without an item code gets an empty list.
        g.setComboList(LPOCol::Unit, item.empty() ? std::string() : unitList(Program().Globals.CompanyPrefix + item));
        cancel = false;
        return;
    }
    // On an empty line the columns after the name stay shut until an item has been entered.
    if (col > LPOCol::ItemName && lineIsEmpty(row)) return;
    cancel = false;
}

// The line's figures follow a typed quantity, price or discount (also when code writes them).
void frmLPO::cellChanged(int row, int col) {
    // The test takes quantity, price, discount percentage and discount amount as one run of
    // columns. A column put between them in LPOGrid would pass the test and be taken for the
    // discount amount below.
    if (loading_ || row < 1 || col < LPOCol::Quantity || col > LPOCol::DiscountAmount) return;
    GridModel::Grid& g = flex_->grid();
    using AMBPurchase::LPOLineEdit;
    const LPOLineEdit edited = col == LPOCol::Quantity          ? LPOLineEdit::Quantity
                               : col == LPOCol::UnitPrice       ? LPOLineEdit::Price
                               : col == LPOCol::DiscountPercent ? LPOLineEdit::DiscountPercent
                                                                : LPOLineEdit::DiscountPerUnit;
    const AMBPurchase::LPOLine line =
        AMBPurchase::LPOLineAfterEdit({.quantity = g.value(row, LPOCol::Quantity),
                                       .price = g.value(row, LPOCol::UnitPrice),
                                       .discountPercent = g.value(row, LPOCol::DiscountPercent),
                                       .discountPerUnit = g.value(row, LPOCol::DiscountAmount)},
                                      edited, Program().Globals.PricingDigits);
    g.setText(row, LPOCol::Quantity, Text::CStr(line.quantity));
    g.setText(row, LPOCol::UnitPrice, Text::CStr(line.price));
    g.setText(row, LPOCol::DiscountPercent, Text::CStr(line.discountPercent));
    // The discount amount is written when the percentage was the cell changed, and then for a
    // percentage and quantity above zero; otherwise the cell keeps what stands there.
    if (col == LPOCol::DiscountPercent && line.discountPercent > 0 && line.quantity > 0)
        g.setText(row, LPOCol::DiscountAmount, Text::CStr(line.discountPerUnit));
    setChanged(true);
    TotalAmount();
}

// Runs once a cell has been left with its new text: it fetches what belongs to the entry and moves
// the cursor on. Figures that hang on a single cell are cellChanged's work.
void frmLPO::afterEdit(int row, int col) {
    GridModel::Grid& g = flex_->grid();
    keepEmptyLineBelow(row);
    switch (col) {
        case LPOCol::ItemCode:
            // A code that the item master does not hold starts no lookup, and the line stays as
            // typed.
            if (Toolkit::ExistDocument("Item_Master", "Item_Code",
                                       Program().Globals.CompanyPrefix + Text::Trim(g.text(row, col))))
                itemEntered(row, false, LPOCol::UnitQty);
            break;
        case LPOCol::VendorItemCode: itemEntered(row, true, LPOCol::UnitQty); break;
        case LPOCol::ItemName:
            if (lineIsEmpty(row)) tell("Enter either Item Code or Item Name");
            break;
        case LPOCol::Unit:
            if (!Text::Trim(g.text(row, LPOCol::Unit)).empty()) {
                // A unit that is not found keeps the cursor where it is instead of moving on to
                // the quantity.
                if (!GetUnitDetails(row, Program().Globals.CompanyPrefix + Text::Trim(g.text(row, LPOCol::ItemCode)),
                                    g.text(row, LPOCol::Unit)))
                    return;
                // Free lines stand out in bold; the same call takes the bold off when the new unit
                // is not free.
                g.setBold(GridModel::CellRange(row, 0, row, LPOCol::FreeOfCharge),
                          g.value(row, LPOCol::FreeOfCharge) != 0);
            }
            g.setCurrentCell(row, LPOCol::Quantity);
            break;
        case LPOCol::Quantity:
        case LPOCol::UnitPrice:
        case LPOCol::DiscountPercent:
        case LPOCol::DiscountAmount:
            TotalAmount();
            if (col == LPOCol::DiscountPercent || col == LPOCol::DiscountAmount)
                g.setCurrentCell(row, LPOCol::AccountShown);
            break;
        case LPOCol::Amount:
            // The typed amount has to become a price, because showFigures writes the amount column
            // again from the worked-out figures. With a quantity of zero no price can be found,
            // and the price stays as it was.
            if (g.value(row, LPOCol::Quantity) != 0)
                g.setText(row, LPOCol::UnitPrice,
                          Text::CStr(AMBPurchase::LPOPriceOfAmount(g.value(row, LPOCol::Amount),
                                                                   g.value(row, LPOCol::Quantity))));
            TotalAmount();
            break;
        case LPOCol::AccountShown: DisplayAccount(row, Text::Trim(g.text(row, col))); break;
        default: break;
    }
}

// Fills the line from the item master, starting from our own code or from the vendor's: name,
// default unit, account and tax type first, then the vendor's last price, the unit's details and a
// quantity of one. It ends with the cell in nextColumn open for typing.
void frmLPO::itemEntered(int row, bool byVendorItem, int nextColumn) {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    try {
        AMBInventory::Inventory inventory;
        inventory.ADOConnectionString = globals.ConnectionString;
        inventory.CompanyPrefix = globals.CompanyPrefix;
        inventory.BranchPrefix = globals.BranchPrefix;
        inventory.VendorCode = fullVendorCode();
        if (byVendorItem)
            inventory.VendorItemCode = Text::Trim(g.text(row, LPOCol::VendorItemCode));
        else
            inventory.ItemCode = Program().Globals.CompanyPrefix + Text::Trim(g.text(row, LPOCol::ItemCode));
        if (inventory.Get_Default_Unit(byVendorItem)) {
            // The grid shows item codes without the two characters of the company prefix; each
            // lookup made from the grid puts the prefix back.
            g.setText(row, LPOCol::ItemCode,
                      inventory.ItemCode.size() > 2 ? inventory.ItemCode.substr(2) : std::string());
            // Written only where there is one, so a vendor's code the user typed is not blanked.
            if (!inventory.VendorItemCode.empty()) g.setText(row, LPOCol::VendorItemCode, inventory.VendorItemCode);
            g.setText(row, LPOCol::ItemName, inventory.ItemName);
            g.setText(row, LPOCol::Unit, inventory.ItemDefaultUnitName);
            g.setText(row, LPOCol::UnitCode, inventory.UnitCode);
            g.setText(row, LPOCol::UnitQty, Text::CStr(inventory.ItemQuantity));
            if (!inventory.InventoryAccountNo().empty()) {
                // The account is shown without its first six characters: "0102031100" shows as
                // "1100". The min keeps substr from throwing on a shorter number, which then shows
                // blank; the full number goes into AccountNo.
                g.setText(
                    row, LPOCol::AccountShown,
                    inventory.InventoryAccountNo().substr(std::min<size_t>(6, inventory.InventoryAccountNo().size())));
                g.setText(row, LPOCol::AccountNo, inventory.InventoryAccountNo());
            }
            // The item's own tax type marks the line, however the item was entered.
            const std::string taxType = Toolkit::GetFldValue("Item_Master", "TaxType", "Item_Code", inventory.ItemCode);
            g.setText(row, LPOCol::ItemTaxType, taxType);
            // Just the exact text "Taxable" sets the mark; an empty or different tax type leaves
            // the line untaxed.
            g.setText(row, LPOCol::Taxable, taxType == "Taxable" ? "1" : "0");
        }
        // The last price is looked for on lines that carry the vendor's own item code. Where there
        // is none, the price cell keeps what it holds.
        const std::string vendorItem = Text::Trim(g.text(row, LPOCol::VendorItemCode));
        if (!vendorItem.empty())
            if (const std::optional<double> last =
                    VendorLastPrice(fullVendorCode(), vendorItem,
                                    Program().Globals.CompanyPrefix + Text::Trim(g.text(row, LPOCol::ItemCode))))
                g.setText(row, LPOCol::UnitPrice, Text::CStr(*last));
    } catch (const std::exception& error) {
        Toolkit::ReportError(kLPOModule, "Get Unit Details", Toolkit::FailureText(error));
        return;
    }
    // A unit without details stops here, with the cursor on the unit quantity and the line's
    // quantity not yet set to one.
    if (!Text::Trim(g.text(row, LPOCol::Unit)).empty() &&
        !GetUnitDetails(row, Program().Globals.CompanyPrefix + Text::Trim(g.text(row, LPOCol::ItemCode)),
                        g.text(row, LPOCol::Unit))) {
        g.setCurrentCell(row, LPOCol::UnitQty);
        return;
    }
    // Set after the price, so the change this raises works the line and the totals out with both
    // in place.
    g.setText(row, LPOCol::Quantity, "1");
    keepEmptyLineBelow(row);
    g.setCurrentCell(row, nextColumn);
    flex_->EditCell();
}

// The unit's code, quantity and free-of-charge mark; the vendor's discount becomes the order's.
bool frmLPO::GetUnitDetails(int row, const std::string& itemCode, const std::string& unitText) {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    try {
        auto db = Db::Connection::open(globals.ConnectionString);
        // The first dash parts the unit from its period type: "Hour-Day" is searched as unit
        // "Hour" and period "Day". Text without a dash is searched by the unit name alone.
        const size_t dash = unitText.find('-');
        const Db::Recordset unit =
            dash == std::string::npos
                ? db->query("SELECT Unit_Code, Unit_Qty, FOC_Flag FROM Item_Detail WHERE Item_Code = ? AND Unit_Name = ?",
                            {itemCode, Text::Trim(unitText)})
                : db->query("SELECT Unit_Code, Unit_Qty, FOC_Flag FROM Item_Detail WHERE Item_Code = ? AND Unit_Name = ?"
                            " AND Period_Type = ?",
                            {itemCode, unitText.substr(0, dash), unitText.substr(dash + 1)});
        AMBPurchase::Vendor vendor;
        vendor.ConnectionString = globals.ConnectionString;
        vendor.Database = globals.Database;
        txtFCDiscPercent_.setText(Toolkit::AmountText(vendor.Get_Vendor_Discount(fullVendorCode())));
        if (unit.empty()) return false;
        g.setText(row, LPOCol::UnitCode, unit["Unit_Code"].toString());
        g.setText(row, LPOCol::UnitQty, Text::CStr(unit["Unit_Qty"].toDouble()));
        // A null flag counts as not free.
        const bool free = !unit["FOC_Flag"].isNull() && unit["FOC_Flag"].toDouble() != 0;
        g.setText(row, LPOCol::FreeOfCharge, free ? "1" : "0");
        if (free) {
            // A free line carries no discount, so one typed earlier is taken off; beforeEdit keeps
            // both cells shut from then on.
            g.setText(row, LPOCol::DiscountPercent, "0");
            g.setText(row, LPOCol::DiscountAmount, "0");
        }
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kLPOModule, "Get Unit Details", Toolkit::FailureText(error));
        return false;
    }
}

void frmLPO::DisplayAccount(int row, const std::string& accountText) {
    GridModel::Grid& g = flex_->grid();
    // Empties the shown account and the full number together, so that a refused entry does not
    // leave the number of the account that stood there before.
    const auto clear = [&] {
        g.setText(row, LPOCol::AccountShown, "");
        g.setText(row, LPOCol::AccountNo, "");
    };
    // The account is typed as digits; empty or other text is refused without a look at the
    // database.
    if (accountText.empty() || !Text::IsNumeric(accountText)) {
        tell("Invalid Account No");
        clear();
        return;
    }
    try {
        const auto& globals = Program().Globals;
        AMBAccounts::Account account;
        account.ADOConnectionString = globals.ConnectionString;
        account.AccountIdentity = accountText;
        account.CompanyPrefix = globals.CompanyPrefix;
        account.BranchPrefix = globals.BranchPrefix;
        if (!account.Get_Account(true)) {
            Toolkit::ReportError(kLPOModule, "Display Account", account.ErrDesc());
            clear();
            return;
        }
        // The cell shows the identity as the account record has it, and the full number goes
        // beside it in its own column.
        g.setText(row, LPOCol::AccountShown, account.AccountIdentity);
        g.setText(row, LPOCol::AccountNo, account.AccountNo);
    } catch (const std::exception&) {
        // As the account box always did: nothing more is said.
    }
}

void frmLPO::deleteLine(int row, const std::string& question) {
    // Row 0 is the heading, and the row may lie beyond the grid when nothing is selected, so both
    // are ruled out before the question is asked.
    if (!editable() || orderCancelled_ || row < 1 || row >= flex_->grid().rows()) return;
    // No is the default button, so pressing Enter keeps the line.
    if (Prompt::message(question, Program().ProductTitle, Prompt::Buttons::YesNo, Prompt::Icon::Question,
                        Prompt::DefaultButton::Second) != Prompt::Answer::Yes)
        return;
    GridModel::Grid& g = flex_->grid();
    g.removeRows(row);
    // Makes up for the row taken out, so the grid keeps its number of rows and ends in a blank
    // one.
    g.appendRow();
    setChanged(true);
    // The footer still counts the removed line until the figures are worked out again.
    TotalAmount();
}

// Answers the button in a cell. Leaving a list without a choice returns early, so the order is
// neither changed nor marked as changed.
void frmLPO::cellLookup(int row, int col) {
    if (!editable() || orderCancelled_ || row < 1) return;
    GridModel::Grid& g = flex_->grid();
    try {
        switch (col) {
            case LPOCol::ItemCode:
            case LPOCol::VendorItemCode: {
                const std::optional<PickedItem> item = col == LPOCol::ItemCode
                                                           ? LookupItemOfVendor(fullVendorCode(), this)
                                                           : LookupVendorItem(fullVendorCode(), this);
                if (!item) return;
                // The cell's editor is closed before code writes the row, so it does not stand
                // open over the picked values.
                flex_->FinishEditing(true);
                g.setText(row, LPOCol::ItemCode, item->code);
                g.setText(row, LPOCol::VendorItemCode, item->vendorItemCode);
                g.setText(row, LPOCol::ItemName, item->name);
                // The pick has filled in our own code even when it came from the vendor's list, so
                // the item is looked up by that code. The cursor goes straight to the quantity
                // here, where a typed code goes to the unit quantity.
                itemEntered(row, false, LPOCol::Quantity);
                break;
            }
            case LPOCol::AccountShown: {
                // An account or a project needs an item on the line to belong to.
                if (lineIsEmpty(row)) return;
                auto& globals = Program().Globals;
                // This list answers through the program's shared globals: they are reset before it
                // opens, and the two results are copied straight after it closes, before another
                // lookup can write over them.
                globals.LookupSelected(false);
                globals.LookupCriteria = 0;
                if (!Toolkit::ShowCOALookup({}, this)) return;
                flex_->FinishEditing(true);
                g.setText(row, LPOCol::AccountShown, globals.Result1);
                g.setText(row, LPOCol::AccountNo, globals.Result2);
                g.setCurrentCell(row, LPOCol::ProjectShown);
                break;
            }
            case LPOCol::ProjectShown: {
                if (lineIsEmpty(row)) return;
                const std::optional<PickedProject> project = LookupStartedProject(this);
                if (!project) return;
                flex_->FinishEditing(true);
                g.setText(row, LPOCol::ProjectShown, project->shown);
                g.setText(row, LPOCol::ProjectNo, project->number);
                keepEmptyLineBelow(row);
                // The project ends a line, so the cursor goes to the item code of the next one;
                // the call above has seen to it that this row exists.
                g.setCurrentCell(row + 1, LPOCol::ItemCode);
                break;
            }
            default: return;
        }
        setChanged(true);
        TotalAmount();
    } catch (const std::exception&) {
        // The lookups pass their failures over.
    }
}

// ---- the figures ----

Toolkit::OrderBoxes frmLPO::readBoxes() const {
    // The figures are read back from the text of the boxes, so what the user typed counts, with
    // the digits shown there.
    return {.subTotal = Toolkit::FigureOf(*lblFCSubTotal_),
            .discPercent = Toolkit::FigureOf(txtFCDiscPercent_),
            .discAmount = Toolkit::FigureOf(txtFCDiscAmt_),
            .taxRate = Toolkit::FigureOf(txtTaxRate_),
            .taxAmount = Toolkit::FigureOf(txtTaxAmount_),
            .netTotal = Toolkit::FigureOf(*lblFCNetTotal_)};
}

void frmLPO::writeBoxes(const Toolkit::OrderBoxes& b) {
    // The earlier value is put back at the end instead of false, so a call made in the middle of
    // loading does not end the loading. The tax rate is not written, as it belongs to the tax code
    // and not to the results.
    const bool wasLoading = loading_;
    loading_ = true;
    lblFCSubTotal_->setText(Toolkit::ToQt(Toolkit::AmountText(b.subTotal)));
    txtFCDiscPercent_.setText(Toolkit::AmountText(b.discPercent));
    txtFCDiscAmt_.setText(Toolkit::AmountText(b.discAmount));
    txtTaxAmount_.setText(Toolkit::AmountText(b.taxAmount));
    lblFCNetTotal_->setText(Toolkit::ToQt(Toolkit::AmountText(b.netTotal)));
    loading_ = wasLoading;
}

// Works the order out again after its lines or its tax rate have changed. The discount amount is
// taken as the given side here, not the percentage.
void frmLPO::TotalAmount() {
    const Toolkit::OrderBoxes boxes = readBoxes();
    showFigures(OrderDiscountDriver::Amount,
                orderFigures(Toolkit::OrderDrivenDiscount(boxes, OrderDiscountDriver::Amount)));
}

// A discount typed into a box: refused where it would take the order below nothing, the other box's
// standing.
void frmLPO::NetTotal(OrderDiscountDriver driver) {
    if (loading_) return;
    using AMBAccounts::DiscountBy;
    const Toolkit::OrderBoxes boxes = readBoxes();
    // Holds the discount of the box that was not typed in, to fall back on. If 150 is typed as a
    // percentage while the amount box holds 20, the percentage is refused and the 20 stands.
    const AMBAccounts::FooterDiscount before =
        driver == OrderDiscountDriver::Percent ? AMBAccounts::FooterDiscount{DiscountBy::Amount, boxes.discAmount}
                                               : AMBAccounts::FooterDiscount{DiscountBy::Percent, boxes.discPercent};
    // The calculation is handed over as a function, so that it can be run for the typed discount
    // and for the earlier one without this method choosing between them.
    const Toolkit::DrivenFigures driven = Toolkit::FiguresOfTypedDiscount(
        Toolkit::OrderDrivenDiscount(boxes, driver), before,
        [this](const AMBAccounts::FooterDiscount& discount) { return orderFigures(discount); });
    showFigures(driver, driven.figures);
}

// The one place where the figures are worked out, for TotalAmount and NetTotal alike. It reads the
// lines from the grid and the rate from its box and writes nothing; showFigures puts the result on
// the form.
AMBAccounts::DocumentFigures frmLPO::orderFigures(const AMBAccounts::FooterDiscount& discount) const {
    return AMBPurchase::LPOFigures(flex_->grid(), discount, Toolkit::FigureOf(txtTaxRate_),
                                   Program().Globals.AmountDigits);
}

// The order's figures as the library works them out and stores them: each line's amount, and the
// footer.
void frmLPO::showFigures(OrderDiscountDriver driver, const AMBAccounts::DocumentFigures& figures) {
    GridModel::Grid& g = flex_->grid();
    Toolkit::OrderBoxes boxes = readBoxes();
    // The results are counted from 0 and the grid's lines from 1, so the result at 0 belongs to
    // row 1. Rows beyond the results are left alone.
    for (int row = 1; row <= static_cast<int>(figures.lines.size()); ++row) {
        const std::string amount = Text::CStr(figures.lines[row - 1].amount);
        g.setText(row, LPOCol::HomeAmount, amount);
        g.setText(row, LPOCol::Amount, amount);
    }
    // The boxes were read first so that figures not replaced here, such as the tax rate, keep
    // their value; the line on why no tax is charged needs that rate.
    Toolkit::ShowOrderFigures(boxes, driver, figures);
    writeBoxes(boxes);
    taxReason_.show(Toolkit::NoTaxReason(boxes.taxRate, figures, Program().Globals.IncludeSalesTax));
}

}  // namespace Purchase
