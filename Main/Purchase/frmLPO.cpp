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
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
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

namespace Col = AMBPurchase::LPOGrid;
using Toolkit::FormAction;
using Toolkit::OrderDiscountDriver;
using Toolkit::Program;
using Toolkit::TextField;

constexpr const char* kLayout = "LPO";
constexpr const char* kModule = "AMB.LPO";

const Toolkit::DocumentDescription kOrder{.objectName = "frmLPO",
                                          .caption = "Purchase Order",
                                          .documentName = "LPO",
                                          .module = kModule,
                                          .printKey = "LOCAL-PURCHASE-ORDER",
                                          .saveQuestionName = "LPO",
                                          .closingOffersCancel = true};

QString q(const std::string& text) { return QString::fromStdString(text); }
double number(const QLabel& label) { return Text::Val(label.text().toStdString()); }
double number(const TextField& box) { return Text::Val(box.text()); }
std::string amount(double value) { return Text::FormatDecimal(value, Program().Globals.AmountDigits); }
std::string digitsFormat(int digits) { return "##########0." + std::string(std::max(0, digits), '0'); }
std::string companyPrefix() { return Program().Globals.CompanyPrefix; }

void tell(const std::string& text) { Toolkit::ShowInformation(text); }

QLabel* figureLabel(QWidget& parent, const char* objectName) {
    auto* label = new QLabel(&parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(Toolkit::TwipsToPixels(1500));
    return label;
}

QComboBox* hiddenCombo(QWidget& form, const char* objectName) {
    auto* box = new QComboBox(&form);
    box->setObjectName(objectName);
    box->hide();
    return box;
}

// The unit names of the item, each with its period type where it has one, for the unit column.
std::string unitList(const std::string& itemCode) {
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    Db::Recordset units = db->query("SELECT Unit_Name, Period_Type FROM Item_Detail WHERE Item_Code = ?", {itemCode});
    std::string list;
    for (; !units.eof(); units.moveNext()) {
        const std::string period = units["Period_Type"].toString();
        list += (list.empty() ? "" : "|") + units["Unit_Name"].toString() + (period.empty() ? "" : "-" + period);
    }
    return list;
}

}  // namespace

frmLPO::frmLPO(QWidget* parent)
    : DocumentEntryForm(kOrder, parent),
      fraLPO_(new QGroupBox("Purchase Order", this)),
      header_(*fraLPO_),
      lblIdentity_(figureLabel(*fraLPO_, "lblIdentity")),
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
      lblFCSubTotal_((figureLabel(*fraTotals_, "lblFCSubTotal"))),
      txtFCDiscPercent_((totals_.addRow(*lblFCSubTotal_, "SubTotal"),
                         addField<TextField>(totals_, "txtFCDiscPercent", "Disc. %", TextField::Options{.maxLength = 12}))),
      txtFCDiscAmt_(addField<TextField>(totals_, "txtFCDiscAmt", "Disc. Amt", TextField::Options{.maxLength = 12})),
      txtTaxRate_(addField<TextField>(totals_, "txtTaxRate", "Tax Rate")),
      txtTaxAmount_(addField<TextField>(totals_, "txtTaxAmount", "Tax Amount")),
      lblFCNetTotal_(figureLabel(*fraTotals_, "lblFCNetTotal")) {
    totals_.addRow(*lblFCNetTotal_, "Net Total");
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(12135), Toolkit::TwipsToPixels(7800));
    txtVendorName_.box().setReadOnly(true);
    txtVendorName_.box().setStyleSheet("background-color: rgb(224, 224, 224)");
    cboCurrency_ = hiddenCombo(*this, "cboCurrency");
    cboCurrencyCode_ = hiddenCombo(*this, "cboCurrencyCode");
    txtLPONo_ = &Toolkit::HiddenBox(*this, "txtLPONo", 32767);
    addContent(*fraLPO_);
    addContent(*fraVendor_);
    buildGrid();
    buildFooter();
    connectEvents();
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] {
        if (!SaveLPO()) Toolkit::SetStatusText(2, "");
    });
    onButton(FormAction::Process, [this] { Process(); });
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
    addContent(*flex_);
}

void frmLPO::buildFooter() {
    fraFooter_->setObjectName("fraFooter");
    auto* row = new QHBoxLayout(fraFooter_);
    row->setContentsMargins(0, 0, 0, 0);
    txtComments_ = new QPlainTextEdit(fraFooter_);
    txtComments_->setObjectName("txtComments");
    txtComments_->setMaximumHeight(60);
    Toolkit::SetMaxLength(*txtComments_, 255);
    tax_.addRow(*txtComments_, "Comments");
    txtTaxDescription_.box().setStyleSheet("background-color: rgb(224, 224, 224)");
    row->addWidget(fraTax_, 1);
    row->addWidget(fraTotals_);
    for (TextField* box : {&txtFCDiscPercent_, &txtFCDiscAmt_, &txtTaxRate_, &txtTaxAmount_})
        box->box().setAlignment(Qt::AlignRight);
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
    connect(&txtVendorCode_.box(), &QLineEdit::returnPressed, this, &frmLPO::vendorCodeEntered);
    connect(&txtFCDiscPercent_.box(), &QLineEdit::returnPressed, this, [this] { NetTotal(OrderDiscountDriver::Percent); });
    connect(&txtFCDiscAmt_.box(), &QLineEdit::returnPressed, this, [this] { NetTotal(OrderDiscountDriver::Amount); });
    for (QObject* watched : std::initializer_list<QObject*>{&txtVendorCode_.box(), &txtFCDiscPercent_.box(),
                                                            &txtFCDiscAmt_.box(), txtComments_})
        watched->installEventFilter(this);
    connect(txtComments_, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_) setChanged(true);
    });
    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    flex_->CellButtonClick = [this](int row, int col) { cellLookup(row, col); };
    flex_->grid().setCellChangedHandler([this](int row, int col) { cellChanged(row, col); });
    flex_->KeyDown = [this](int& keyCode, Qt::KeyboardModifiers) {
        if (keyCode != Qt::Key_Delete) return;
        keyCode = 0;
        deleteLine(flex_->grid().currentRow(), AMBSystem::Messages::DeleteMsg("Item"));
    };
    flex_->DblClick = [this] {
        const GridModel::Grid& g = flex_->grid();
        const int row = g.currentRow();
        if (g.currentColumn() != Col::ItemCode || row < 1) return;
        if (Text::Trim(g.text(row, Col::ItemCode)).empty() && Text::Trim(g.text(row, Col::VendorItemCode)).empty() &&
            Text::Trim(g.text(row, Col::ItemName)).empty())
            return;
        deleteLine(row, "Do you want to delete this Item");
    };
    Toolkit::HookSpelling(*this, *flex_);
    Toolkit::HookSpelling(*this, txtRFQNo_.box());
    Toolkit::HookSpelling(*this, *txtComments_);
}

bool frmLPO::eventFilter(QObject* watched, QEvent* event) {
    // Comments are one line of text: Enter types nothing.
    if (watched == txtComments_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == &txtVendorCode_.box()) vendorCodeEntered();
        if (watched == &txtFCDiscPercent_.box()) NetTotal(OrderDiscountDriver::Percent);
        if (watched == &txtFCDiscAmt_.box()) NetTotal(OrderDiscountDriver::Amount);
    }
    return DocumentEntryForm::eventFilter(watched, event);
}

void frmLPO::layGridOut() {
    GridModel::Grid& g = flex_->grid();
    loading_ = true;
    g.setRows(1);
    Toolkit::GenerateFlexGrid(kLayout, *flex_);
    if (g.columns() < Col::Columns) g.setColumns(Col::Columns);
    if (g.rows() < 2) g.setRows(2);
    g.setColumnType(Col::Taxable, GridModel::ColumnType::Boolean);
    for (int col : {Col::ItemCode, Col::VendorItemCode, Col::AccountShown, Col::ProjectShown}) g.setComboList(col, "...");
    g.setEditMode(GridModel::EditMode::KeyboardAndMouse);
    g.setPicture({0, 0}, "ImgGrid", GridModel::Alignment::CentreCentre);
    loading_ = false;
}

void frmLPO::NewRecord() {
    loading_ = true;
    layGridOut();
    for (Toolkit::LookupImage* image : {&ImgLPONo_, &ImgVendorLookup_, &imgTaxCode_}) image->showClosed();
    showState(Toolkit::EntryState::New);
    txtTaxCode_.clear();
    txtTaxDescription_.clear();
    txtTaxRate_.setText(amount(0));
    txtTaxAmount_.setText(amount(0));
    txtLPONo_->clear();
    txtRFQNo_.clear();
    DTPLPODate_.clear();
    DTPDueDate_.clear();
    lblIdentity_->clear();
    txtVendorCode_.clear();
    txtVendorName_.clear();
    txtComments_->clear();
    vendorShown_.clear();
    selectCurrency(Program().Globals.HomeCurrencyCode);
    Locking(false);
    cboCurrency_->setEnabled(false);
    orderCancelled_ = false;
    ColFormats();
    loading_ = false;
    setChanged(false);
}

void frmLPO::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (TextField* box : {&txtRFQNo_, &txtVendorCode_, &txtFCDiscPercent_, &txtFCDiscAmt_}) box->box().setEnabled(!flag);
    for (QWidget* widget : std::initializer_list<QWidget*>{&ImgVendorLookup_, txtLPONo_, &DTPLPODate_.widget(),
                                                           &DTPDueDate_.widget(), txtComments_})
        widget->setEnabled(!flag);
}

void frmLPO::ColFormats() {
    const auto& g = Program().Globals;
    GridModel::Grid& grid = flex_->grid();
    for (int col : {Col::UnitQty, Col::Quantity}) grid.setColumnFormat(col, digitsFormat(g.QtyDigits));
    grid.setColumnFormat(Col::UnitPrice, digitsFormat(g.PricingDigits));
    for (int col : {Col::DiscountPercent, Col::DiscountAmount, Col::HomeAmount, Col::Amount})
        grid.setColumnFormat(col, digitsFormat(g.AmountDigits));
    for (QLabel* label : {lblFCSubTotal_, lblFCNetTotal_}) label->setText(q(amount(0)));
    for (TextField* box : {&txtFCDiscAmt_, &txtFCDiscPercent_}) box->setText(amount(0));
}

void frmLPO::selectCurrency(const std::string& code) {
    const int at = cboCurrencyCode_->findText(q(code), Qt::MatchFixedString);
    if (at < 0) return;
    cboCurrencyCode_->setCurrentIndex(at);
    cboCurrency_->setCurrentIndex(at);
}

std::string frmLPO::fullVendorCode() const { return companyPrefix() + txtVendorCode_.trimmedText(); }

// ---- the vendor ----

// A code the vendor list does not offer leaves no vendor and opens the list.
void frmLPO::vendorCodeEntered() {
    if (loading_ || checkingVendor_ || !editable() || !txtVendorCode_.box().isEnabled()) return;
    const std::string code = txtVendorCode_.trimmedText();
    if (code.empty() || fullVendorCode() == vendorShown_) return;
    checkingVendor_ = true;
    if (!VendorDisplay(fullVendorCode())) {
        txtVendorCode_.clear();
        txtVendorName_.clear();
        vendorShown_.clear();
        LookupVendor();
    }
    checkingVendor_ = false;
}

bool frmLPO::VendorDisplay(const std::string& vendorCode) {
    try {
        const std::optional<ListedVendor> vendor = FindListedVendor(Text::Trim(vendorCode));
        if (!vendor) return false;
        txtVendorCode_.setText(vendor->code);
        txtVendorName_.setText(vendor->name);
        selectCurrency(vendor->currencyCode);
        vendorShown_ = fullVendorCode();
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kModule, "Vendor Display", Toolkit::FailureText(error));
        return false;
    }
}

void frmLPO::LookupVendor() {
    std::optional<ListedVendor> picked;
    try {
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
    return Text::Trim(g.text(row, Col::ItemCode)).empty() && Text::Trim(g.text(row, Col::ItemName)).empty();
}

int frmLPO::lineCount() const {
    int row = 1;
    while (row < flex_->grid().rows() && !lineIsEmpty(row)) ++row;
    return row - 1;
}

void frmLPO::keepEmptyLineBelow(int row) {
    GridModel::Grid& g = flex_->grid();
    if (row >= g.rows() - 1) g.setRows(row + 2);
}

// Nothing of a processed or cancelled order is edited. Free lines take no discount; the amount is
// typed only for items that are not kept in stock; a line below an empty one sends the cursor up.
void frmLPO::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    cancel = true;
    if (!editable() || orderCancelled_ || row < 1 || col == Col::HomeAmount || col == Col::Taxable) return;
    if ((col == Col::DiscountPercent || col == Col::DiscountAmount) && g.value(row, Col::FreeOfCharge) != 0) return;
    if (col == Col::Amount && !Text::Trim(g.text(row, Col::ItemCode)).empty()) {
        const std::string type = Toolkit::GetFldValue("Item_Master", "Item_Type", "Item_Code",
                                                      companyPrefix() + Text::Trim(g.text(row, Col::ItemCode)));
        if (type == "0" || type == "3") return;
    }
    if (txtVendorCode_.trimmedText().empty()) {
        tell("Invalid Vendor ID");
        txtVendorCode_.box().setFocus();
        return;
    }
    if (row > 1 && lineIsEmpty(row - 1)) {
        g.setCurrentCell(row - 1, col);
        return;
    }
    if (col == Col::Unit && !lineIsEmpty(row)) {
        const std::string item = Text::Trim(g.text(row, Col::ItemCode));
        g.setComboList(Col::Unit, item.empty() ? std::string() : unitList(companyPrefix() + item));
        cancel = false;
        return;
    }
    if (col > Col::ItemName && lineIsEmpty(row)) return;
    cancel = false;
}

// The line's figures follow a typed quantity, price or discount (also when code writes them).
void frmLPO::cellChanged(int row, int col) {
    if (loading_ || row < 1 || col < Col::Quantity || col > Col::DiscountAmount) return;
    GridModel::Grid& g = flex_->grid();
    const Toolkit::OrderLineEdit edited = col == Col::Quantity   ? Toolkit::OrderLineEdit::Quantity
                                          : col == Col::UnitPrice ? Toolkit::OrderLineEdit::Price
                                          : col == Col::DiscountPercent ? Toolkit::OrderLineEdit::DiscountPercent
                                                                        : Toolkit::OrderLineEdit::DiscountPerUnit;
    const Toolkit::OrderLine line =
        Toolkit::CalculateOrderLine({.quantity = g.value(row, Col::Quantity),
                                     .price = g.value(row, Col::UnitPrice),
                                     .discountPercent = g.value(row, Col::DiscountPercent),
                                     .discountPerUnit = g.value(row, Col::DiscountAmount)},
                                    edited, Program().Globals.PricingDigits);
    g.setText(row, Col::Quantity, Text::CStr(line.quantity));
    g.setText(row, Col::UnitPrice, Text::CStr(line.price));
    g.setText(row, Col::DiscountPercent, Text::CStr(line.discountPercent));
    if (col == Col::DiscountPercent && line.discountPercent > 0 && line.quantity > 0)
        g.setText(row, Col::DiscountAmount, Text::CStr(line.discountPerUnit));
    g.setText(row, Col::HomeAmount, Text::CStr(line.amount));
    g.setText(row, Col::Amount, Text::CStr(line.amount));
    setChanged(true);
}

void frmLPO::afterEdit(int row, int col) {
    GridModel::Grid& g = flex_->grid();
    keepEmptyLineBelow(row);
    switch (col) {
        case Col::ItemCode:
            if (Toolkit::ExistDocument("Item_Master", "Item_Code", companyPrefix() + Text::Trim(g.text(row, col))))
                itemEntered(row, false, Col::UnitQty);
            break;
        case Col::VendorItemCode: itemEntered(row, true, Col::UnitQty); break;
        case Col::ItemName:
            if (lineIsEmpty(row)) tell("Enter either Item Code or Item Name");
            break;
        case Col::Unit:
            if (!Text::Trim(g.text(row, Col::Unit)).empty()) {
                if (!GetUnitDetails(row, companyPrefix() + Text::Trim(g.text(row, Col::ItemCode)), g.text(row, Col::Unit)))
                    return;
                g.setBold(GridModel::CellRange(row, 0, row, Col::FreeOfCharge), g.value(row, Col::FreeOfCharge) != 0);
            }
            g.setCurrentCell(row, Col::Quantity);
            break;
        case Col::Quantity:
        case Col::UnitPrice:
        case Col::DiscountPercent:
        case Col::DiscountAmount:
            TotalAmount();
            if (col == Col::DiscountPercent || col == Col::DiscountAmount) g.setCurrentCell(row, Col::AccountShown);
            break;
        case Col::Amount:
            if (g.value(row, Col::Quantity) != 0)
                g.setText(row, Col::UnitPrice, Text::CStr(g.value(row, Col::Amount) / g.value(row, Col::Quantity)));
            TotalAmount();
            break;
        case Col::AccountShown: DisplayAccount(row, Text::Trim(g.text(row, col))); break;
        default: break;
    }
}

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
            inventory.VendorItemCode = Text::Trim(g.text(row, Col::VendorItemCode));
        else
            inventory.ItemCode = companyPrefix() + Text::Trim(g.text(row, Col::ItemCode));
        if (inventory.Get_Default_Unit(byVendorItem)) {
            g.setText(row, Col::ItemCode, inventory.ItemCode.size() > 2 ? inventory.ItemCode.substr(2) : std::string());
            if (!inventory.VendorItemCode.empty()) g.setText(row, Col::VendorItemCode, inventory.VendorItemCode);
            g.setText(row, Col::ItemName, inventory.ItemName);
            g.setText(row, Col::Unit, inventory.ItemDefaultUnitName);
            g.setText(row, Col::UnitCode, inventory.UnitCode);
            g.setText(row, Col::UnitQty, Text::CStr(inventory.ItemQuantity));
            if (!inventory.InventoryAccountNo().empty()) {
                g.setText(row, Col::AccountShown, inventory.InventoryAccountNo().substr(
                                                      std::min<size_t>(6, inventory.InventoryAccountNo().size())));
                g.setText(row, Col::AccountNo, inventory.InventoryAccountNo());
            }
            // The item's own tax type marks the line, however the item was entered.
            const std::string taxType = Toolkit::GetFldValue("Item_Master", "TaxType", "Item_Code", inventory.ItemCode);
            g.setText(row, Col::ItemTaxType, taxType);
            g.setText(row, Col::Taxable, taxType == "Taxable" ? "1" : "0");
        }
        const std::string vendorItem = Text::Trim(g.text(row, Col::VendorItemCode));
        if (!vendorItem.empty())
            if (const std::optional<double> last = VendorLastPrice(
                    fullVendorCode(), vendorItem, companyPrefix() + Text::Trim(g.text(row, Col::ItemCode))))
                g.setText(row, Col::UnitPrice, Text::CStr(*last));
    } catch (const std::exception& error) {
        Toolkit::ReportError(kModule, "Get Unit Details", Toolkit::FailureText(error));
        return;
    }
    if (!Text::Trim(g.text(row, Col::Unit)).empty() &&
        !GetUnitDetails(row, companyPrefix() + Text::Trim(g.text(row, Col::ItemCode)), g.text(row, Col::Unit))) {
        g.setCurrentCell(row, Col::UnitQty);
        return;
    }
    g.setText(row, Col::Quantity, "1");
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
        txtFCDiscPercent_.setText(amount(vendor.Get_Vendor_Discount(fullVendorCode())));
        if (unit.empty()) return false;
        g.setText(row, Col::UnitCode, unit["Unit_Code"].toString());
        g.setText(row, Col::UnitQty, Text::CStr(unit["Unit_Qty"].toDouble()));
        const bool free = !unit["FOC_Flag"].isNull() && unit["FOC_Flag"].toDouble() != 0;
        g.setText(row, Col::FreeOfCharge, free ? "1" : "0");
        if (free) {
            g.setText(row, Col::DiscountPercent, "0");
            g.setText(row, Col::DiscountAmount, "0");
        }
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kModule, "Get Unit Details", Toolkit::FailureText(error));
        return false;
    }
}

void frmLPO::DisplayAccount(int row, const std::string& accountText) {
    GridModel::Grid& g = flex_->grid();
    const auto clear = [&] {
        g.setText(row, Col::AccountShown, "");
        g.setText(row, Col::AccountNo, "");
    };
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
            Toolkit::ReportError(kModule, "Display Account", account.ErrDesc());
            clear();
            return;
        }
        g.setText(row, Col::AccountShown, account.AccountIdentity);
        g.setText(row, Col::AccountNo, account.AccountNo);
    } catch (const std::exception&) {
        // As the account box always did: nothing more is said.
    }
}

void frmLPO::deleteLine(int row, const std::string& question) {
    if (!editable() || orderCancelled_ || row < 1 || row >= flex_->grid().rows()) return;
    if (Prompt::message(question, Program().ProductTitle, Prompt::Buttons::YesNo, Prompt::Icon::Question,
                        Prompt::DefaultButton::Second) != Prompt::Answer::Yes)
        return;
    GridModel::Grid& g = flex_->grid();
    g.removeRows(row);
    g.appendRow();
    setChanged(true);
    TotalAmount();
}

void frmLPO::cellLookup(int row, int col) {
    if (!editable() || orderCancelled_ || row < 1) return;
    GridModel::Grid& g = flex_->grid();
    try {
        switch (col) {
            case Col::ItemCode: {
                const std::optional<PickedItem> item = LookupItemOfVendor(fullVendorCode(), this);
                if (!item) return;
                flex_->FinishEditing(true);
                g.setText(row, Col::ItemCode, item->code);
                g.setText(row, Col::VendorItemCode, item->vendorItemCode);
                g.setText(row, Col::ItemName, item->name);
                itemEntered(row, false, Col::Quantity);
                break;
            }
            case Col::VendorItemCode: {
                const std::optional<PickedItem> item = LookupVendorItem(fullVendorCode(), this);
                if (!item) return;
                flex_->FinishEditing(true);
                g.setText(row, Col::ItemCode, item->code);
                g.setText(row, Col::VendorItemCode, item->vendorItemCode);
                g.setText(row, Col::ItemName, item->name);
                itemEntered(row, false, Col::Quantity);
                break;
            }
            case Col::AccountShown: {
                if (lineIsEmpty(row)) return;
                auto& globals = Program().Globals;
                globals.LookupSelected(false);
                globals.LookupCriteria = 0;
                if (!Toolkit::ShowCOALookup({}, this)) return;
                flex_->FinishEditing(true);
                g.setText(row, Col::AccountShown, globals.Result1);
                g.setText(row, Col::AccountNo, globals.Result2);
                g.setCurrentCell(row, Col::ProjectShown);
                break;
            }
            case Col::ProjectShown: {
                if (lineIsEmpty(row)) return;
                const std::optional<PickedProject> project = LookupStartedProject(this);
                if (!project) return;
                flex_->FinishEditing(true);
                g.setText(row, Col::ProjectShown, project->shown);
                g.setText(row, Col::ProjectNo, project->number);
                keepEmptyLineBelow(row);
                g.setCurrentCell(row + 1, Col::ItemCode);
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

std::pair<double, double> frmLPO::lineSums() const {
    const GridModel::Grid& g = flex_->grid();
    double subTotal = 0;
    double taxable = 0;
    for (int row = 1; row <= lineCount(); ++row) {
        if (g.value(row, Col::FreeOfCharge) == 0) subTotal += g.value(row, Col::Amount);
        // A free line's tax is still charged.
        if (g.isTicked(row, Col::Taxable)) taxable += g.value(row, Col::Amount);
    }
    return {subTotal, taxable};
}

Toolkit::OrderBoxes frmLPO::readBoxes() const {
    return {.subTotal = number(*lblFCSubTotal_),
            .discPercent = number(txtFCDiscPercent_),
            .discAmount = number(txtFCDiscAmt_),
            .taxRate = number(txtTaxRate_),
            .taxAmount = number(txtTaxAmount_),
            .netTotal = number(*lblFCNetTotal_)};
}

void frmLPO::writeBoxes(const Toolkit::OrderBoxes& b) {
    const bool wasLoading = loading_;
    loading_ = true;
    lblFCSubTotal_->setText(q(amount(b.subTotal)));
    txtFCDiscPercent_.setText(amount(b.discPercent));
    txtFCDiscAmt_.setText(amount(b.discAmount));
    txtTaxAmount_.setText(amount(b.taxAmount));
    lblFCNetTotal_->setText(q(amount(b.netTotal)));
    loading_ = wasLoading;
}

void frmLPO::TotalAmount() {
    const auto [subTotal, taxable] = lineSums();
    Toolkit::OrderBoxes boxes = readBoxes();
    boxes.subTotal = subTotal;
    Toolkit::OrderNetTotal(boxes, OrderDiscountDriver::Amount, taxable, Program().Globals.AmountDigits);
    writeBoxes(boxes);
}

void frmLPO::NetTotal(OrderDiscountDriver driver) {
    if (loading_) return;
    const auto [subTotal, taxable] = lineSums();
    Toolkit::OrderBoxes boxes = readBoxes();
    boxes.subTotal = subTotal;
    Toolkit::OrderNetTotal(boxes, driver, taxable, Program().Globals.AmountDigits);
    writeBoxes(boxes);
}

}  // namespace Purchase
