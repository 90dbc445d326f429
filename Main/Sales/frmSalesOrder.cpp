// The frame of the sales order: its controls, a new order, locking, the customer, the lines as
// they are typed and the footer's figures that follow them.

#include "Main/Sales/frmSalesOrder.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Components/AMBInventory/GetSellingPrice.h"
#include "Components/AMBSales/Customer.h"
#include "Components/AMBSales/SalesOrder.h"
#include "Main/Sales/FooterBoxes.h"
#include "Main/Sales/SalesLineEntry.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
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
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Main/Toolkit/frmFlexNote.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace OrderCol = AMBSales::SalesOrderGrid;
using Toolkit::DiscountDriver;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

constexpr const char* kOrderLayout = "Sales Order";

const Toolkit::ItemLineDigits kLineDigits{
    .quantity = {OrderCol::Qty},
    .price = {OrderCol::UnitPrice},
    .amount = {OrderCol::DiscPercent, OrderCol::FCDiscAmount, OrderCol::FCAmount, OrderCol::Amount, OrderCol::DiscAmount,
               OrderCol::HomeUnitPrice}};

const Toolkit::DocumentDescription kSalesOrder{.objectName = "frmSalesOrder",
                                               .caption = "Sales Order",
                                               .documentName = "Sales Order",
                                               .module = kSalesOrderModule,
                                               .printKey = "SALES-ORDER",
                                               .saveQuestionName = "Sales Order",
                                               .closeCaption = "C&lose"};

}  // namespace

frmSalesOrder::frmSalesOrder(QWidget* parent)
    : DocumentEntryForm(kSalesOrder, parent),
      fraOrder_(new QGroupBox("Sales Order", this)),
      order_(*fraOrder_),
      lblIdentity_(Toolkit::BoxedLabel(*fraOrder_, "lblIdentity")),
      imgOrderNo_((order_.addRow(*lblIdentity_, "Order No."), Toolkit::AddLookupBeside(order_, "imgOrderNo"))),
      dtpOrderDate_(addField<Toolkit::DateField>(order_, "dtpOrderDate", "Date")),
      txtPONo_(addField<TextField>(order_, "txtPONo", "Ref No.", Toolkit::LimitedTo(15))),
      dtpPODate_(addField<Toolkit::DateField>(order_, "dtpPODate", "Ref Date")),
      fraCustomer_(new QGroupBox("Customer", this)),
      customer_(*fraCustomer_),
      txtCustomerCode_(addField<TextField>(customer_, "txtCustomerCode", "ID", Toolkit::LimitedTo(10))),
      imgCustomerCode_(Toolkit::AddLookupBeside(customer_, "imgCustomerCode")),
      txtCustomerName_(addField<TextField>(customer_, "txtCustomerName", "Name", Toolkit::LimitedTo(100))),
      cboLocationName_(addField<TextField>(customer_, "cboLocationName", "Location ")),
      ImgLocationLookup_(Toolkit::AddLookupBeside(customer_, "ImgLocationLookup")),
      footerFrames_(*this),
      txtFCSubTotal_(addField<TextField>(footerFrames_.totalsFrame, "txtFCSubTotal", "Sub Total")),
      txtFcDiscPercent_(addField<TextField>(footerFrames_.totalsFrame, "txtFcDiscPercent", "Cash Disc %", Toolkit::LimitedTo(20))),
      txtFCDiscAmt_(addField<TextField>(footerFrames_.totalsFrame, "txtFCDiscAmt", "Cash Disc Amt", Toolkit::LimitedTo(20))),
      txtFCTotalAmt_(addField<TextField>(footerFrames_.totalsFrame, "txtFCTotalAmt", "Total Amount")) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(11130), Toolkit::TwipsToPixels(6735));
    buildHeader();
    buildGrid();
    buildFooter();
    connectEvents();
    checksShownDocument(AMBSales::SalesOrderTables, *txtOrderNo_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] { SaveOrder(); });
    onButton(FormAction::Process, [this] { Process(); });
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 1);
    Toolkit::SetFormPosition(*this);
}

frmSalesOrder::~frmSalesOrder() {
    for (TextField* box : {&txtCustomerCode_, &txtFcDiscPercent_, &txtFCDiscAmt_}) box->box().removeEventFilter(this);
}

void frmSalesOrder::buildHeader() {
    fraOrder_->setObjectName("fraOrder");
    fraCustomer_->setObjectName("fraCustomer");
    txtCustomerName_.box().setReadOnly(true);
    cboLocationName_.box().setReadOnly(true);
    cboLocationID_ = new QLabel(this);
    cboLocationID_->setObjectName("cboLocationID");
    cboLocationID_->hide();
    txtOrderNo_ = &Toolkit::HiddenBox(*this, "txtOrderNo", 32767);
    txtQuotationNo_ = &Toolkit::HiddenBox(*this, "txtQuotationNo", 32767);
    txtPaymentTerms_ = &Toolkit::HiddenBox(*this, "txtPaymentTerms", 32767);
    cboCurrency_ = &Toolkit::HiddenBox(*this, "cboCurrency", 32767);
    cbopaytype_ = new QComboBox(this);
    cbopaytype_->setObjectName("cbopaytype");
    cbopaytype_->addItems({"Cash", "Credit"});
    cbopaytype_->hide();
    addContent(*fraOrder_);
    addContent(*fraCustomer_);
}

void frmSalesOrder::buildGrid() {
    flex_ = new Toolkit::GridView(this);
    flex_->setObjectName("Flex");
    addContent(*flex_);
    lines_ =
        std::make_unique<Toolkit::ItemLines>(*flex_, Toolkit::ItemLineColumns{.itemCode = OrderCol::ItemCode,
                                                                              .itemName = OrderCol::ItemName,
                                                                              .unitCode = OrderCol::UnitCode,
                                                                              .unit = OrderCol::Unit,
                                                                              .unitQty = OrderCol::UnitQty,
                                                                              .locationName = -1,
                                                                              .locationCode = -1,
                                                                              .lookupColumns = {OrderCol::ItemCode}});
    entry_ = std::make_unique<SalesLineEntry>(*lines_,
                                              LineFigureColumns{.qty = OrderCol::Qty,
                                                                .price = OrderCol::UnitPrice,
                                                                .discPercent = OrderCol::DiscPercent,
                                                                .discPerUnit = OrderCol::FCDiscAmount,
                                                                .amount = OrderCol::FCAmount,
                                                                .homeAmount = OrderCol::Amount,
                                                                .homeDiscPerUnit = OrderCol::DiscAmount,
                                                                .homePrice = OrderCol::HomeUnitPrice,
                                                                .freeOfCost = OrderCol::FreeOfCost},
                                              LineEntryTexts{kSalesOrderModule, "Order Detail"});
}

void frmSalesOrder::buildFooter() {
    txtComments_ = &Toolkit::CommentsBox(*footerFrames_.comments, {.scrollBarShown = true});
    footer_ = std::make_unique<FooterBoxes>(
        LayOutFooter(*this, footerFrames_, *txtComments_,
                     {&txtFCSubTotal_, &txtFcDiscPercent_, &txtFCDiscAmt_, &txtFCTotalAmt_}));
    for (TextField* box : {&txtFCSubTotal_, &txtFCTotalAmt_}) box->box().setReadOnly(true);
    Toolkit::AmountKeyFilter::install(txtFCDiscAmt_.box());
    addContent(*footerFrames_.footer);
}

void frmSalesOrder::connectEvents() {
    connect(&imgOrderNo_, &QToolButton::clicked, this, &frmSalesOrder::LookupOrder);
    connect(&imgCustomerCode_, &QToolButton::clicked, this, &frmSalesOrder::LookupCustomer);
    connect(&ImgLocationLookup_, &QToolButton::clicked, this, &frmSalesOrder::LookupLocation);
    connect(&txtCustomerCode_.box(), &QLineEdit::returnPressed, this, &frmSalesOrder::customerCodeEntered);
    connect(&txtFcDiscPercent_.box(), &QLineEdit::returnPressed, this, [this] { NetTotal(DiscountDriver::ShownPercent); });
    connect(cbopaytype_, &QComboBox::currentIndexChanged, this, [this] { setChanged(true); });
    connect(txtComments_, &QPlainTextEdit::textChanged, this, [this] {
        if (txtComments_->hasFocus()) setChanged(true);
    });
    for (TextField* box : {&txtCustomerCode_, &txtFcDiscPercent_, &txtFCDiscAmt_}) box->box().installEventFilter(this);
    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    flex_->CellButtonClick = [this](int, int col) {
        if (col == OrderCol::ItemCode) lookupItem();
    };
    flex_->DblClick = [this] {
        const GridModel::Grid& g = flex_->grid();
        const int row = g.currentRow();
        if (g.currentColumn() != OrderCol::ItemName || row < 1 || Text::Trim(g.text(row, OrderCol::ItemCode)).empty() ||
            statusLabel().text() == "Processed")
            return;
        lines_->editDescription(row, this);
    };
    flex_->KeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete) return;
        key = 0;
        deleteLine();
    };
    flex_->MouseMove = [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int) {
        Toolkit::ShowFlexNote(*flex_, static_cast<int>(button));
    };
    Toolkit::HookSpelling(*this, txtCustomerCode_.box());
    Toolkit::HookSpelling(*this, txtPONo_.box());
    Toolkit::HookSpelling(*this, *txtComments_);
}

bool frmSalesOrder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == &txtCustomerCode_.box()) customerCodeLeft();
        if (watched == &txtFcDiscPercent_.box()) NetTotal(DiscountDriver::ShownPercent);
        if (watched == &txtFCDiscAmt_.box()) discountAmountLeft();
    }
    if (event->type() == QEvent::KeyRelease && watched == &txtFCDiscAmt_.box()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) discountAmountLeft();
    }
    return DocumentEntryForm::eventFilter(watched, event);
}

void frmSalesOrder::layOutGrid() {
    GridModel::Grid& g = flex_->grid();
    lines_->setLoading(true);
    g.setRows(1);
    Toolkit::GenerateFlexGrid(kOrderLayout, *flex_);
    if (g.columns() < OrderCol::Columns) g.setColumns(OrderCol::Columns);
    lines_->setLoading(false);
    lines_->attach([this](int row, int col) { entry_->settle(row, col); });
    lines_->typedInFigures(kLineDigits);
}

void frmSalesOrder::NewRecord() {
    const auto& g = Program().Globals;
    figures_.setDigits(g.AmountDigits, g.PricingDigits);
    for (Toolkit::LookupImage* image : {&imgOrderNo_, &imgCustomerCode_}) image->showClosed();
    Toolkit::SetStatusText(1, "");
    layOutGrid();
    lblIdentity_->clear();
    for (QLineEdit* box : {txtOrderNo_, txtQuotationNo_}) box->clear();
    txtComments_->clear();
    for (TextField* box : {&txtCustomerCode_, &txtCustomerName_, &txtPONo_}) box->clear();
    dtpOrderDate_.clear();
    dtpPODate_.clear();
    for (TextField* box : {&txtFCSubTotal_, &txtFcDiscPercent_, &txtFCDiscAmt_, &txtFCTotalAmt_})
        box->setText(Toolkit::AmountText(0));
    for (QLineEdit* box : {footer_->subTotal, footer_->discPercent, footer_->discAmount, footer_->total})
        box->setText(Toolkit::ToQt(Toolkit::AmountText(0)));
    ColFormats();
    IsProcessed = IsDelivered = IsInvoiced = IsPaid = false;
    Locking(false);
    showState(Toolkit::EntryState::New);
    flex_->setEnabled(true);
    flex_->grid().setEditMode(GridModel::EditMode::KeyboardAndMouse);
    cboCurrency_->setEnabled(false);
    cboCurrency_->setText(Toolkit::ToQt(g.HomeCurrencyName));
    setChanged(false);
}

void frmSalesOrder::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (TextField* box : {&txtCustomerCode_, &txtCustomerName_, &txtPONo_, &txtFcDiscPercent_, &txtFCDiscAmt_})
        box->box().setEnabled(!flag);
    for (Toolkit::DateField* date : {&dtpOrderDate_, &dtpPODate_}) date->widget().setEnabled(!flag);
    for (QWidget* box : std::initializer_list<QWidget*>{txtComments_, footer_->discAmount, cboCurrency_,
                                                        txtQuotationNo_, &imgCustomerCode_, &ImgLocationLookup_})
        box->setEnabled(!flag);
}

void frmSalesOrder::ColFormats() {
    const auto& g = Program().Globals;
    GridModel::Grid& grid = flex_->grid();
    grid.setColumnFormat(OrderCol::Qty, Toolkit::ColumnPattern(g.QtyDigits));
    flex_->setQuantityColumns({OrderCol::Qty}, g.QtyDigits);
    grid.setColumnFormat(OrderCol::UnitPrice, Toolkit::ColumnPattern(g.PricingDigits));
    for (int col : {OrderCol::DiscPercent, OrderCol::FCDiscAmount, OrderCol::FCAmount, OrderCol::Amount,
                    OrderCol::DiscAmount, OrderCol::HomeUnitPrice})
        grid.setColumnFormat(col, Toolkit::ColumnPattern(g.AmountDigits));
}

// ---- customer ----

bool frmSalesOrder::CustomerDisplay(const std::string& customerCode) {
    try {
        AMBSales::Customer customer;
        customer.ConnectionString = Program().Globals.ConnectionString;
        customer.CustomerCode = customerCode;
        if (!customer.Get_Customer(customerCode)) return false;
        txtCustomerCode_.setText(Text::Trim(customer.CustomerCode).substr(std::min<size_t>(2, customer.CustomerCode.size())));
        txtCustomerName_.setText(Text::Trim(customer.CustomerName));
        txtPaymentTerms_->setText(Toolkit::ToQt(customer.CustomerPaymentTerms));
        cbopaytype_->setCurrentIndex(1);
        setChanged(true);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void frmSalesOrder::customerCodeEntered() {
    const std::string code = txtCustomerCode_.trimmedText();
    if (code.empty() || CustomerDisplay(Program().Globals.CompanyPrefix + code)) return;
    txtCustomerCode_.clear();
    txtCustomerName_.clear();
    LookupCustomer();
}

void frmSalesOrder::customerCodeLeft() {
    if (!editable()) return;
    const std::string code = txtCustomerCode_.trimmedText();
    if (code.empty() || CustomerDisplay(Program().Globals.CompanyPrefix + code)) return;
    txtCustomerCode_.clear();
    txtCustomerName_.clear();
    txtPaymentTerms_->clear();
    LookupCustomer();
}

// ---- lines ----

// Lines are typed from the top; a free line closes everything after its quantity; the home
// amount never opens; the amount opens for items sold by the amount (types 1, 2 and 4); the
// project is only shown. A processed order edits nothing.
void frmSalesOrder::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    if (row < 1 || (entry_->isFree(row) && col > OrderCol::Qty) || col == OrderCol::Amount ||
        col == OrderCol::Project) {
        cancel = true;
        return;
    }
    if (col == OrderCol::FCAmount) {
        if (const std::optional<int> type = Toolkit::ItemTypeOf(lines_->itemCode(row))) {
            if (*type == 1 || *type == 2 || *type == 4) cancel = false;
            if (*type == 0 || *type == 3) cancel = true;
        }
    }
    if (IsProcessed) {
        cancel = true;
        return;
    }
    if (col == OrderCol::ItemName) {
        const std::string allows = Toolkit::GetFldValue("Item_Master", "Allow_Editing", "Item_Code", lines_->itemCode(row));
        if (!allows.empty() && !Text::CBool(allows)) {
            cancel = true;
            return;
        }
    }
    if (!editable()) return;
    if (lines_->refusesOutOfOrder(row)) {
        cancel = true;
        return;
    }
    PriceBeforeEdit = g.value(row, OrderCol::UnitPrice);
    if (col != OrderCol::Unit) return;
    try {
        entry_->fillUnitList(row);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kSalesOrderModule, "Flex BeforeEdit", error, true);
    }
}

void frmSalesOrder::afterEdit(int row, int col) {
    setChanged(true);
    GridModel::Grid& g = flex_->grid();
    try {
        switch (col) {
            case OrderCol::ItemCode: itemEntered(row); break;
            case OrderCol::Unit:
                if (!g.text(row, OrderCol::Unit).empty() && GetUnitDetails(row)) recalculate(row);
                break;
            default:
                if (entry_->figureEdited(row, col, PriceBeforeEdit)) recalculate(row);
                if (col == OrderCol::FCDiscAmount) g.setCurrentCell(row, OrderCol::DiscAmount);
        }
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kSalesOrderModule, "Flex AfterEdit", error, true);
    }
}

void frmSalesOrder::itemEntered(int row) {
    if (!entry_->completeItem(row)) {
        lookupItem();
        return;
    }
    if (!flex_->grid().text(row, OrderCol::Unit).empty() && !GetUnitDetails(row)) return;
    recalculate(row);
}

// The unit's details into the line; the customer's discount becomes the footer's percentage
// whether the unit is found or not.
bool frmSalesOrder::GetUnitDetails(int row) {
    const auto& g = Program().Globals;
    try {
        AMBInventory::GetSellingPrice price;
        price.ConnectionString = g.ConnectionString;
        price.setDatabase(g.Database);
        const std::optional<Toolkit::ItemUnit> unit = entry_->unitDetails(row);
        if (unit) entry_->unitPrice(row, *unit, false);
        txtFcDiscPercent_.setText(
            Text::FormatDecimal(price.Get_Customer_Discount(g.CompanyPrefix + txtCustomerCode_.text()), g.AmountDigits));
        return unit.has_value();
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kSalesOrderModule, "Get Unit Details", error, true);
        return false;
    }
}

void frmSalesOrder::recalculate(int row) {
    entry_->calculate(row);
    GridTotal();
}

void frmSalesOrder::lookupItem() {
    GridModel::Grid& g = flex_->grid();
    const int row = g.currentRow();
    if (g.currentColumn() != OrderCol::ItemCode || row < 1) return;
    flex_->FinishEditing(true);
    std::optional<Toolkit::PickedItem> picked;
    try {
        picked = Toolkit::LookupSalesItem(this);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    if (!picked) return;
    g.setText(row, OrderCol::ItemCode, picked->id);
    g.setText(row, OrderCol::ItemName, picked->name);
    g.setText(row, OrderCol::UnitPrice, picked->price);
    g.setCellData(row, OrderCol::ItemName, picked->description);
    setChanged(true);
    afterEdit(row, OrderCol::ItemCode);
    g.setCurrentCell(row, OrderCol::Qty);
}

void frmSalesOrder::deleteLine() {
    if (IsProcessed || !editable() || !entry_->deleteCurrent()) return;
    setChanged(true);
    GridTotal();
    if (Toolkit::FigureOf(txtFCSubTotal_) > 0) return;
    txtFcDiscPercent_.setText("0");
    txtFCDiscAmt_.setText("0");
    GridTotal();
}

// ---- the figures ----

void frmSalesOrder::GridTotal() { NetTotal(DiscountDriver::ShownPercent); }

// The lines up to the first blank one, reformatted and summed; then the discount from the box
// that drives it.
void frmSalesOrder::NetTotal(DiscountDriver driver) {
    footer_->netTotal(*lines_, kLineDigits, OrderCol::Amount, figures_, driver);
}

void frmSalesOrder::discountAmountLeft() {
    if (!editable()) return;
    setChanged(true);
    NetTotal(DiscountDriver::ShownAmount);
}

}  // namespace Sales
