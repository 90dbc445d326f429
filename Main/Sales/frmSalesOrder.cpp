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
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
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

namespace Col = AMBSales::SalesOrderGrid;
using Toolkit::DiscountDriver;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

constexpr const char* kOrderModule = "AMB.SalesOrder";
constexpr const char* kOrderLayout = "Sales Order";

const Toolkit::DocumentDescription kSalesOrder{.objectName = "frmSalesOrder",
                                               .caption = "Sales Order",
                                               .documentName = "Sales Order",
                                               .module = kOrderModule,
                                               .printKey = "SALES-ORDER",
                                               .saveQuestionName = "Sales Order",
                                               .closingOffersCancel = true,
                                               .closeCaption = "C&lose"};

QString q(const std::string& text) { return QString::fromStdString(text); }
double boxNumber(const TextField& box) { return Text::Val(box.text()); }
std::string shownAmount(double value) { return Text::FormatDecimal(value, Program().Globals.AmountDigits); }
std::string columnFormat(int digits) { return "##########0." + std::string(std::max(0, digits), '0'); }

TextField::Options upTo(int maxLength) { return {.maxLength = maxLength}; }

}  // namespace

frmSalesOrder::frmSalesOrder(QWidget* parent)
    : DocumentEntryForm(kSalesOrder, parent),
      fraOrder_(new QGroupBox("Sales Order", this)),
      order_(*fraOrder_),
      lblIdentity_(Toolkit::BoxedLabel(*fraOrder_, "lblIdentity")),
      imgOrderNo_((order_.addRow(*lblIdentity_, "Order No."), Toolkit::AddLookupBeside(order_, "imgOrderNo"))),
      dtpOrderDate_(addField<Toolkit::DateField>(order_, "dtpOrderDate", "Date")),
      txtPONo_(addField<TextField>(order_, "txtPONo", "Ref No.", upTo(15))),
      dtpPODate_(addField<Toolkit::DateField>(order_, "dtpPODate", "Ref Date")),
      fraCustomer_(new QGroupBox("Customer", this)),
      customer_(*fraCustomer_),
      txtCustomerCode_(addField<TextField>(customer_, "txtCustomerCode", "ID", upTo(10))),
      imgCustomerCode_(Toolkit::AddLookupBeside(customer_, "imgCustomerCode")),
      txtCustomerName_(addField<TextField>(customer_, "txtCustomerName", "Name", upTo(100))),
      cboLocationName_(addField<TextField>(customer_, "cboLocationName", "Location ")),
      ImgLocationLookup_(Toolkit::AddLookupBeside(customer_, "ImgLocationLookup")),
      fraFooter_(new QWidget(this)),
      fraComments_(new QWidget(fraFooter_)),
      comments_(*fraComments_),
      fraTotals_(new QWidget(fraFooter_)),
      totals_(*fraTotals_),
      txtFCSubTotal_(addField<TextField>(totals_, "txtFCSubTotal", "Sub Total")),
      txtFcDiscPercent_(addField<TextField>(totals_, "txtFcDiscPercent", "Cash Disc %", upTo(20))),
      txtFCDiscAmt_(addField<TextField>(totals_, "txtFCDiscAmt", "Cash Disc Amt", upTo(20))),
      txtFCTotalAmt_(addField<TextField>(totals_, "txtFCTotalAmt", "Total Amount")) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(11130), Toolkit::TwipsToPixels(6735));
    buildHeader();
    buildGrid();
    buildFooter();
    connectEvents();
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
    lines_ = std::make_unique<Toolkit::ItemLines>(*flex_, Toolkit::ItemLineColumns{.itemCode = Col::ItemCode,
                                                                                    .itemName = Col::ItemName,
                                                                                    .unitCode = Col::UnitCode,
                                                                                    .unit = Col::Unit,
                                                                                    .unitQty = Col::UnitQty,
                                                                                    .locationName = -1,
                                                                                    .locationCode = -1,
                                                                                    .lookupColumns = {Col::ItemCode}});
    entry_ = std::make_unique<SalesLineEntry>(*lines_,
                                              LineFigureColumns{.qty = Col::Qty,
                                                                .price = Col::UnitPrice,
                                                                .discPercent = Col::DiscPercent,
                                                                .discPerUnit = Col::FCDiscAmount,
                                                                .amount = Col::FCAmount,
                                                                .homeAmount = Col::Amount,
                                                                .homeDiscPerUnit = Col::DiscAmount,
                                                                .homePrice = Col::HomeUnitPrice,
                                                                .freeOfCost = Col::FreeOfCost},
                                              LineEntryTexts{kOrderModule, "Order Detail"});
}

void frmSalesOrder::buildFooter() {
    fraFooter_->setObjectName("fraFooter");
    auto* row = new QHBoxLayout(fraFooter_);
    row->setContentsMargins(0, 0, 0, 0);
    txtComments_ = new QPlainTextEdit(fraComments_);
    txtComments_->setObjectName("txtComments");
    txtComments_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtComments_->setMaximumHeight(60);
    Toolkit::SetMaxLength(*txtComments_, 255);
    comments_.addRow(*txtComments_, "Comments");
    row->addWidget(fraComments_, 1);
    row->addWidget(fraTotals_);
    for (TextField* box : {&txtFCSubTotal_, &txtFcDiscPercent_, &txtFCDiscAmt_, &txtFCTotalAmt_})
        box->box().setAlignment(Qt::AlignRight);
    for (TextField* box : {&txtFCSubTotal_, &txtFCTotalAmt_}) box->box().setReadOnly(true);
    Toolkit::AmountKeyFilter::install(txtFCDiscAmt_.box());
    txtSubTotal_ = &Toolkit::HiddenBox(*this, "txtSubTotal", 32767);
    txtDiscPercent_ = &Toolkit::HiddenBox(*this, "txtDiscPercent", 32767);
    txtDiscAmt_ = &Toolkit::HiddenBox(*this, "txtDiscAmt", 32767);
    txtTotalAmt_ = &Toolkit::HiddenBox(*this, "txtTotalAmt", 32767);
    footer_ = std::make_unique<FooterBoxes>(FooterBoxes{txtSubTotal_, &txtFCSubTotal_.box(), txtDiscPercent_,
                                                        &txtFcDiscPercent_.box(), txtDiscAmt_, &txtFCDiscAmt_.box(),
                                                        txtTotalAmt_, &txtFCTotalAmt_.box()});
    addContent(*fraFooter_);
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
        if (col == Col::ItemCode) lookupItem();
    };
    flex_->DblClick = [this] {
        const GridModel::Grid& g = flex_->grid();
        const int row = g.currentRow();
        if (g.currentColumn() != Col::ItemName || row < 1 || Text::Trim(g.text(row, Col::ItemCode)).empty() ||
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
    if (g.columns() < Col::Columns) g.setColumns(Col::Columns);
    lines_->setLoading(false);
    lines_->attach([this](int row, int col) { entry_->settle(row, col); });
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
        box->setText(shownAmount(0));
    for (QLineEdit* box : {txtSubTotal_, txtDiscPercent_, txtDiscAmt_, txtTotalAmt_}) box->setText(q(shownAmount(0)));
    ColFormats();
    IsProcessed = IsDelivered = IsInvoiced = IsPaid = false;
    Locking(false);
    showState(Toolkit::EntryState::New);
    flex_->setEnabled(true);
    flex_->grid().setEditMode(GridModel::EditMode::KeyboardAndMouse);
    cboCurrency_->setEnabled(false);
    cboCurrency_->setText(q(g.HomeCurrencyName));
    setChanged(false);
}

void frmSalesOrder::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (TextField* box : {&txtCustomerCode_, &txtCustomerName_, &txtPONo_, &txtFCDiscAmt_}) box->box().setEnabled(!flag);
    for (Toolkit::DateField* date : {&dtpOrderDate_, &dtpPODate_}) date->widget().setEnabled(!flag);
    for (QWidget* box : std::initializer_list<QWidget*>{txtComments_, txtDiscAmt_, cboCurrency_, txtQuotationNo_,
                                                        &imgCustomerCode_, &ImgLocationLookup_})
        box->setEnabled(!flag);
}

void frmSalesOrder::ColFormats() {
    const auto& g = Program().Globals;
    GridModel::Grid& grid = flex_->grid();
    grid.setColumnFormat(Col::Qty, columnFormat(g.QtyDigits));
    grid.setColumnFormat(Col::UnitPrice, columnFormat(g.PricingDigits));
    for (int col : {Col::DiscPercent, Col::FCDiscAmount, Col::FCAmount, Col::Amount, Col::DiscAmount, Col::HomeUnitPrice})
        grid.setColumnFormat(col, columnFormat(g.AmountDigits));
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
        txtPaymentTerms_->setText(q(customer.CustomerPaymentTerms));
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
    if (row < 1 || (entry_->isFree(row) && col > Col::Qty) || col == Col::Amount || col == Col::Project) {
        cancel = true;
        return;
    }
    if (col == Col::FCAmount) {
        if (const std::optional<int> type = Toolkit::ItemTypeOf(lines_->itemCode(row))) {
            if (*type == 1 || *type == 2 || *type == 4) cancel = false;
            if (*type == 0 || *type == 3) cancel = true;
        }
    }
    if (IsProcessed) {
        cancel = true;
        return;
    }
    if (col == Col::ItemName) {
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
    PriceBeforeEdit = g.value(row, Col::UnitPrice);
    if (col != Col::Unit) return;
    try {
        entry_->fillUnitList(row);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kOrderModule, "Flex BeforeEdit", error, true);
    }
}

void frmSalesOrder::afterEdit(int row, int col) {
    setChanged(true);
    GridModel::Grid& g = flex_->grid();
    try {
        switch (col) {
            case Col::ItemCode: itemEntered(row); break;
            case Col::Unit:
                if (!g.text(row, Col::Unit).empty() && GetUnitDetails(row)) recalculate(row);
                break;
            case Col::Qty:
                if (Text::Trim(g.text(row, Col::ItemCode)).empty()) break;
                if (entry_->warnOfStock(row)) recalculate(row);
                break;
            case Col::UnitPrice:
            case Col::DiscPercent:
            case Col::FCDiscAmount:
                entry_->keepsMinimumPrice(row, PriceBeforeEdit);
                recalculate(row);
                if (col == Col::FCDiscAmount) g.setCurrentCell(row, Col::DiscAmount);
                break;
            case Col::FCAmount:
                if (entry_->amountTyped(row)) recalculate(row);
                break;
            default: break;
        }
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kOrderModule, "Flex AfterEdit", error, true);
    }
}

void frmSalesOrder::itemEntered(int row) {
    if (!entry_->completeItem(row)) {
        lookupItem();
        return;
    }
    if (!flex_->grid().text(row, Col::Unit).empty() && !GetUnitDetails(row)) return;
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
        txtFcDiscPercent_.setText(
            Text::FormatDecimal(price.Get_Customer_Discount(g.CompanyPrefix + txtCustomerCode_.text()), g.AmountDigits));
        return unit.has_value();
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kOrderModule, "Get Unit Details", error, true);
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
    if (g.currentColumn() != Col::ItemCode || row < 1) return;
    flex_->FinishEditing(true);
    std::optional<Toolkit::PickedItem> picked;
    try {
        picked = Toolkit::LookupSalesItem(this);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    if (!picked) return;
    g.setText(row, Col::ItemCode, picked->id);
    g.setText(row, Col::ItemName, picked->name);
    g.setText(row, Col::UnitPrice, picked->price);
    g.setCellData(row, Col::ItemName, picked->description);
    setChanged(true);
    afterEdit(row, Col::ItemCode);
    g.setCurrentCell(row, Col::Qty);
}

void frmSalesOrder::deleteLine() {
    if (IsProcessed || !editable() || !entry_->deleteCurrent()) return;
    setChanged(true);
    GridTotal();
    if (boxNumber(txtFCSubTotal_) > 0) return;
    txtFcDiscPercent_.setText("0");
    txtFCDiscAmt_.setText("0");
    GridTotal();
}

// ---- the figures ----

void frmSalesOrder::GridTotal() { NetTotal(DiscountDriver::ShownPercent); }

// The lines up to the first blank one, reformatted and summed; then the discount from the box
// that drives it.
void frmSalesOrder::NetTotal(DiscountDriver driver) {
    static const Toolkit::ItemLineDigits kDigits{
        .quantity = {Col::Qty},
        .price = {Col::UnitPrice},
        .amount = {Col::DiscPercent, Col::FCDiscAmount, Col::FCAmount, Col::Amount, Col::DiscAmount, Col::HomeUnitPrice}};
    footer_->netTotal(*lines_, kDigits, Col::Amount, figures_, driver);
}

void frmSalesOrder::discountAmountLeft() {
    if (!editable()) return;
    setChanged(true);
    NetTotal(DiscountDriver::ShownAmount);
}

}  // namespace Sales
