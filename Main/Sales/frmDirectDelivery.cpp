// The frame of the direct delivery: its controls, a new delivery, locking, the customer and its
// ship-to addresses, the lines as they are typed and the footer's figures that follow them.

#include "Main/Sales/frmDirectDelivery.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <stdexcept>

#include "Components/AMBSales/Customer.h"
#include "Components/AMBSales/DirectDelivery.h"
#include "Main/Sales/FooterBoxes.h"
#include "Main/Sales/LocationCells.h"
#include "Main/Sales/SalesLineEntry.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboDescriptor.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ItemLines.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace DirectCol = AMBSales::DirectDeliveryGrid;
using Toolkit::DiscountDriver;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

constexpr const char* kDirectLayout = "Direct Delivery";

const Toolkit::DocumentDescription kDirectDelivery{.objectName = "frmDirectDelivery",
                                                   .caption = "Direct Delivery",
                                                   .documentName = "Direct Delivery",
                                                   .module = kDirectDeliveryModule,
                                                   .printKey = "DIRECT-DELIVERY-NOTE",
                                                   .optionTip = "Print Option",
                                                   .saveQuestionName = "Delivery Note",
                                                   .printsCancelled = true};

// The stock locations by name: the drop-down of a line's location.
const Toolkit::ComboDescriptor kLocations{.table = "Inventory_Location",
                                          .codeColumn = "INV_Location_Code",
                                          .nameColumn = "INV_Location_Name"};

}  // namespace

frmDirectDelivery::frmDirectDelivery(QWidget* parent)
    : DocumentEntryForm(kDirectDelivery, parent),
      fraDelivery_(new QGroupBox("Direct Delivery", this)),
      delivery_(*fraDelivery_),
      lblIdentity_(Toolkit::BoxedLabel(*fraDelivery_, "lblIdentity")),
      imgDeliveryNo_((delivery_.addRow(*lblIdentity_, "No."), Toolkit::AddLookupBeside(delivery_, "imgDeliveryNo"))),
      dtpDeliveryDate_(addField<Toolkit::DateField>(delivery_, "dtpDeliveryDate", "Date")),
      fraCustomer_(new QGroupBox("Customer", this)),
      customer_(*fraCustomer_),
      txtCustomerCode_(addField<TextField>(customer_, "txtCustomerCode", "ID", Toolkit::LimitedTo(10))),
      imgCustomerCode_(Toolkit::AddLookupBeside(customer_, "imgCustomerCode")),
      lblCustomerName_(addField<TextField>(customer_, "lblCustomerName", "Name")),
      footerFrames_(*this),
      txtFCSubTotal_(addField<TextField>(footerFrames_.totalsFrame, "txtFCSubTotal", "Sub Total")),
      txtFcDiscPercent_(addField<TextField>(footerFrames_.totalsFrame, "txtFcDiscPercent", "Discount %", Toolkit::LimitedTo(12))),
      txtFCDiscAmt_(addField<TextField>(footerFrames_.totalsFrame, "txtFCDiscAmt", "Discount Amt", Toolkit::LimitedTo(12))),
      txtFCTotalAmt_(addField<TextField>(footerFrames_.totalsFrame, "txtFCTotalAmt", "Total Amount")) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(11115), Toolkit::TwipsToPixels(6690));
    buildHeader();
    buildGrid();
    buildFooter();
    connectEvents();
    checksShownDocument(AMBSales::DirectDeliveryTables, *txtDeliveryNo_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] { SaveDirectDelivery(); });
    onButton(FormAction::Process, [this] { ProcessDirectDelivery(); });
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 1);
    Toolkit::SetFormPosition(*this);
}

frmDirectDelivery::~frmDirectDelivery() {
    for (TextField* box : {&txtCustomerCode_, &txtFcDiscPercent_, &txtFCDiscAmt_}) box->box().removeEventFilter(this);
    flex_->removeEventFilter(this);
}

void frmDirectDelivery::buildHeader() {
    fraDelivery_->setObjectName("fraDelivery");
    fraCustomer_->setObjectName("fraCustomer");
    lblCustomerName_.box().setBackgroundRole(QPalette::Button);
    lblCustomerName_.box().setAutoFillBackground(true);
    cboShipToCode_ = new QComboBox(fraCustomer_);
    cboShipToCode_->setObjectName("cboShipToCode");
    customer_.addRow(*cboShipToCode_, "Ship To");
    txtShipToDesc_ = new QLineEdit(fraCustomer_);
    txtShipToDesc_->setObjectName("txtShipToDesc");
    txtShipToDesc_->setReadOnly(true);
    customer_.addBeside(*txtShipToDesc_);
    txtDeliveryNo_ = &Toolkit::HiddenBox(*this, "txtDeliveryNo", 32767);
    txtPaymentTerms_ = &Toolkit::HiddenBox(*this, "txtPaymentTerms", 32767);
    cboPayType_ = &Toolkit::HiddenCombo(*this, "cboPayType");
    cboPayType_->addItems({"Cash", "Credit"});
    addContent(*fraDelivery_);
    addContent(*fraCustomer_);
}

void frmDirectDelivery::buildGrid() {
    flex_ = new Toolkit::GridView(this);
    flex_->setObjectName("Flex");
    addContent(*flex_);
    lines_ =
        std::make_unique<Toolkit::ItemLines>(*flex_, Toolkit::ItemLineColumns{.itemCode = DirectCol::ItemCode,
                                                                              .itemName = DirectCol::ItemName,
                                                                              .unitCode = DirectCol::UnitCode,
                                                                              .unit = DirectCol::Unit,
                                                                              .unitQty = DirectCol::UnitQty,
                                                                              .locationName = DirectCol::LocationName,
                                                                              .locationCode = DirectCol::LocationCode,
                                                                              .lookupColumns = {DirectCol::ItemCode}});
    entry_ = std::make_unique<SalesLineEntry>(*lines_,
                                              LineFigureColumns{.qty = DirectCol::Qty,
                                                                .price = DirectCol::FCUnitPrice,
                                                                .discPercent = DirectCol::DiscPercent,
                                                                .discPerUnit = DirectCol::FCDiscAmount,
                                                                .amount = DirectCol::FCAmount,
                                                                .homeAmount = DirectCol::Amount,
                                                                .homeDiscPerUnit = DirectCol::DiscAmount,
                                                                .homePrice = DirectCol::UnitPrice,
                                                                .freeOfCost = DirectCol::FreeOfCost},
                                              LineEntryTexts{.module = kDirectDeliveryModule,
                                                             .detailName = "Delivery Detail",
                                                             .stockWarnings = StockInHandWarnings,
                                                             .stockIcon = Prompt::Icon::None,
                                                             .minimumInAmountDigits = true,
                                                             .keepsTypedName = true});
    locations_ = std::make_unique<LocationCells>(*flex_, DirectCol::LocationName, DirectCol::LocationCode);
}

void frmDirectDelivery::buildFooter() {
    txtComments_ = &Toolkit::CommentsBox(*footerFrames_.comments, {.scrollBarShown = true});
    footer_ = std::make_unique<FooterBoxes>(
        LayOutFooter(*this, footerFrames_, *txtComments_,
                     {&txtFCSubTotal_, &txtFcDiscPercent_, &txtFCDiscAmt_, &txtFCTotalAmt_}));
    for (TextField* box : {&txtFCSubTotal_, &txtFCTotalAmt_}) box->box().setEnabled(false);
    // Neither box takes a minus: a negative discount would leave the home figures apart.
    for (TextField* box : {&txtFcDiscPercent_, &txtFCDiscAmt_}) Toolkit::AmountKeyFilter::install(box->box());
    addContent(*footerFrames_.footer);
}

void frmDirectDelivery::connectEvents() {
    connect(&imgDeliveryNo_, &QToolButton::clicked, this, &frmDirectDelivery::LookupDeliveryNo);
    connect(&imgCustomerCode_, &QToolButton::clicked, this, &frmDirectDelivery::LookupCustomer);
    connect(&txtCustomerCode_.box(), &QLineEdit::returnPressed, this, &frmDirectDelivery::customerCodeEntered);
    connect(&txtFcDiscPercent_.box(), &QLineEdit::returnPressed, this, [this] { NetTotal(DiscountDriver::ShownPercent); });
    connect(&txtFCDiscAmt_.box(), &QLineEdit::returnPressed, this, &frmDirectDelivery::discountAmountLeft);
    connect(cboShipToCode_, &QComboBox::activated, this, [this] {
        setChanged(true);
        DisplayAddress();
    });
    connect(txtComments_, &QPlainTextEdit::textChanged, this, [this] {
        if (txtComments_->hasFocus()) setChanged(true);
    });
    for (TextField* box : {&txtCustomerCode_, &txtFcDiscPercent_, &txtFCDiscAmt_}) box->box().installEventFilter(this);
    flex_->installEventFilter(this);
    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    flex_->CellButtonClick = [this](int, int col) {
        if (col == DirectCol::ItemCode) lookupItem();
    };
    flex_->KeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete) return;
        key = 0;
        deleteLine();
    };
    Toolkit::HookSpelling(*this, *txtComments_);
}

bool frmDirectDelivery::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == &txtCustomerCode_.box()) customerCodeLeft();
        if (watched == &txtFcDiscPercent_.box()) NetTotal(DiscountDriver::ShownPercent);
        if (watched == &txtFCDiscAmt_.box()) discountAmountLeft();
    }
    if (event->type() == QEvent::FocusIn && watched == flex_) gridEntered();
    return DocumentEntryForm::eventFilter(watched, event);
}

void frmDirectDelivery::layOutGrid() {
    GridModel::Grid& g = flex_->grid();
    lines_->setLoading(true);
    g.setRows(1);
    Toolkit::GenerateFlexGrid(kDirectLayout, *flex_);
    flex_->setQuantityColumns({DirectCol::Qty}, Program().Globals.QtyDigits);
    if (g.columns() < DirectCol::Columns) g.setColumns(DirectCol::Columns);
    lines_->setLoading(false);
    lines_->attach([this](int row, int col) { entry_->settle(row, col); });
}

void frmDirectDelivery::NewRecord() {
    const auto& g = Program().Globals;
    figures_.setDigits(g.AmountDigits, g.PricingDigits);
    for (Toolkit::LookupImage* image : {&imgDeliveryNo_, &imgCustomerCode_}) image->showClosed();
    layOutGrid();
    lblIdentity_->clear();
    txtComments_->clear();
    for (TextField* box : {&txtCustomerCode_, &lblCustomerName_}) box->clear();
    txtDeliveryNo_->clear();
    dtpDeliveryDate_.clear();
    dtpDeliveryEndDate_ = Text::DateTime::now();
    txtPaymentTerms_->clear();
    for (QLineEdit* box : {footer_->subTotal, &txtFCSubTotal_.box(), footer_->discAmount, &txtFCDiscAmt_.box(),
                           footer_->total, &txtFCTotalAmt_.box()})
        box->setText(Toolkit::ToQt(Toolkit::AmountText(0)));
    for (QLineEdit* box : {footer_->discPercent, &txtFcDiscPercent_.box()}) box->clear();
    if (cboPayType_->count() > 0) cboPayType_->setCurrentIndex(0);
    cboShipToCode_->clear();
    txtShipToDesc_->clear();
    shipToCustomer_.clear();
    // A delivery shown processed or cancelled before leaves nothing behind.
    IsProcessed = IsCancelled = false;
    showState(Toolkit::EntryState::New);
    Locking(false);
    flex_->setEnabled(true);
    flex_->grid().setEditMode(GridModel::EditMode::KeyboardAndMouse);
    setChanged(false);
}

void frmDirectDelivery::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (TextField* box : {&txtCustomerCode_, &txtFCDiscAmt_}) box->box().setEnabled(!flag);
    for (QWidget* box : std::initializer_list<QWidget*>{txtComments_, footer_->discAmount, cboPayType_,
                                                        txtPaymentTerms_, &dtpDeliveryDate_.widget(), cboShipToCode_})
        box->setEnabled(!flag);
}

// ---- customer ----

bool frmDirectDelivery::CustomerDisplay(const std::string& customerCode) {
    try {
        AMBSales::Customer customer;
        customer.ConnectionString = Program().Globals.ConnectionString;
        customer.CustomerCode = customerCode;
        if (!customer.Get_Customer(customerCode)) return false;
        const std::string code = Text::Trim(customer.CustomerCode);
        txtCustomerCode_.setText(code.size() > 2 ? code.substr(2) : std::string());
        lblCustomerName_.setText(Text::Trim(customer.CustomerName));
        txtPaymentTerms_->setText(Toolkit::ToQt(customer.CustomerPaymentTerms));
        cboPayType_->setCurrentIndex(1);
        fillShipTo(code);
        setChanged(true);
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kDirectDeliveryModule, "Customer display", error, true);
        return false;
    }
}

// The customer's delivery addresses by code; none is chosen until the user picks one. The same
// customer shown again keeps the address chosen.
void frmDirectDelivery::fillShipTo(const std::string& customerCode) {
    if (customerCode == shipToCustomer_) return;
    shipToCustomer_.clear();
    cboShipToCode_->clear();
    txtShipToDesc_->clear();
    AMBSales::Customer customer;
    customer.ConnectionString = Program().Globals.ConnectionString;
    customer.CustomerCode = customerCode;
    if (!customer.Get_Addresses()) throw std::runtime_error(customer.ErrDesc());
    for (int32_t n = 1; n <= customer.Addresses->Count(); ++n)
        cboShipToCode_->addItem(Toolkit::ToQt(customer.Addresses->Item(n).AddressCode));
    cboShipToCode_->setCurrentIndex(-1);
    shipToCustomer_ = customerCode;
}

void frmDirectDelivery::DisplayAddress() {
    txtShipToDesc_->clear();
    const std::string code = cboShipToCode_->currentText().toStdString();
    if (code.empty()) return;
    try {
        AMBSales::Customer customer;
        customer.CustomerCode = Program().Globals.CompanyPrefix + txtCustomerCode_.trimmedText();
        customer.ConnectionString = Program().Globals.ConnectionString;
        if (customer.Get_Address(code)) txtShipToDesc_->setText(Toolkit::ToQt(customer.Address->AddressDesc));
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
    }
}

void frmDirectDelivery::customerCodeEntered() {
    const std::string code = txtCustomerCode_.trimmedText();
    if (code.empty() || CustomerDisplay(Program().Globals.CompanyPrefix + code)) return;
    txtCustomerCode_.clear();
    lblCustomerName_.clear();
    LookupCustomer();
}

void frmDirectDelivery::customerCodeLeft() {
    if (!editable()) return;
    const std::string code = txtCustomerCode_.trimmedText();
    if (code.empty() || CustomerDisplay(Program().Globals.CompanyPrefix + code)) return;
    txtCustomerCode_.clear();
    lblCustomerName_.clear();
    txtPaymentTerms_->clear();
    LookupCustomer();
}

// ---- lines ----

void frmDirectDelivery::gridEntered() {
    if (!txtCustomerCode_.trimmedText().empty()) return;
    Prompt::message("Invalid Customer Details", Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
    txtCustomerCode_.box().setFocus();
}

// Lines are typed from the top, an item first; a free line takes no price, discount or amount;
// the amount opens for items sold by the amount (types 1, 2 and 4); the home-currency copies and
// the stored codes never open. A processed or cancelled delivery edits nothing.
void frmDirectDelivery::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    if (!editable() || row < 1) {
        cancel = true;
        return;
    }
    if (lines_->refusesOutOfOrder(row)) {
        cancel = true;
        return;
    }
    if ((entry_->isFree(row) && col >= DirectCol::FCUnitPrice && col <= DirectCol::FCAmount) ||
        (col >= DirectCol::Amount && col != DirectCol::LocationName))
        cancel = true;
    if (col == DirectCol::FCAmount) {
        if (const std::optional<int> type = Toolkit::ItemTypeOf(lines_->itemCode(row))) {
            if (*type == 1 || *type == 2 || *type == 4) cancel = false;
            if (*type == 0 || *type == 3) cancel = true;
        }
    }
    if (col > DirectCol::ItemName && lines_->isBlank(row)) cancel = true;
    PriceBeforeEdit = g.value(row, DirectCol::FCUnitPrice);
    if (cancel) return;
    try {
        if (col == DirectCol::Unit) entry_->fillUnitList(row);
        if (col == DirectCol::LocationName) Toolkit::FillGridColumnList(g, DirectCol::LocationName, kLocations);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kDirectDeliveryModule, "Flex BeforeEdit", error, true);
    }
}

void frmDirectDelivery::afterEdit(int row, int col) {
    setChanged(true);
    GridModel::Grid& g = flex_->grid();
    try {
        switch (col) {
            case DirectCol::ItemCode: itemEntered(row); break;
            case DirectCol::Unit:
                if (!g.text(row, DirectCol::Unit).empty() && DisplayUnitDetails(row)) recalculate(row);
                break;
            case DirectCol::LocationName: locations_->nameEdited(row); break;
            default:
                if (entry_->figureEdited(row, col, PriceBeforeEdit)) recalculate(row);
        }
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kDirectDeliveryModule, "Flex AfterEdit", error, true);
    }
}

// A known item takes its default unit, the branch's location and the customer's price; the
// cursor then waits on its quantity. An unknown code stays as typed, alone.
void frmDirectDelivery::itemEntered(int row) {
    if (!entry_->completeItem(row)) return;
    GridModel::Grid& g = flex_->grid();
    if (!g.text(row, DirectCol::Unit).empty() && !DisplayUnitDetails(row)) return;
    recalculate(row);
    g.setText(row, DirectCol::Qty, "1");
    g.setCurrentCell(row, DirectCol::Qty);
    flex_->EditCell();
}

// The unit's details, then, for a charged unit, the customer's price and discount.
bool frmDirectDelivery::DisplayUnitDetails(int row) {
    const auto& g = Program().Globals;
    try {
        const std::optional<Toolkit::ItemUnit> unit = entry_->unitDetails(row);
        if (!unit) return false;
        if (unit->freeOfCharge) return true;
        const std::optional<double> discount =
            entry_->customerPrice(row, *unit, g.CompanyPrefix + txtCustomerCode_.trimmedText(), dtpDeliveryDate_.value(),
                                  cboPayType_->currentText().toStdString());
        if (!discount) return false;
        txtFcDiscPercent_.setText(Text::FormatDecimal(*discount, g.AmountDigits));
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kDirectDeliveryModule, "Get Unit Details", error, true);
        return false;
    }
}

void frmDirectDelivery::recalculate(int row) {
    entry_->calculate(row);
    GridTotalCalc();
}

// The item lookup of the sales documents; the price comes from the customer's price list.
void frmDirectDelivery::lookupItem() {
    GridModel::Grid& g = flex_->grid();
    const int row = g.currentRow();
    if (!editable() || g.currentColumn() != DirectCol::ItemCode || row < 1) return;
    flex_->FinishEditing(true);
    std::optional<Toolkit::PickedItem> picked;
    try {
        picked = Toolkit::LookupSalesItem(this);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    if (!picked) return;
    g.setText(row, DirectCol::ItemCode, picked->id);
    g.setText(row, DirectCol::ItemName, picked->name);
    setChanged(true);
    afterEdit(row, DirectCol::ItemCode);
}

void frmDirectDelivery::deleteLine() {
    if (!editable() || !entry_->deleteCurrent()) return;
    setChanged(true);
    GridTotalCalc();
    if (Text::Val(txtFCSubTotal_.text()) > 0) return;
    // Nothing priced is left: no discount either, in either currency.
    for (QLineEdit* box : {&txtFcDiscPercent_.box(), &txtFCDiscAmt_.box(), footer_->discPercent, footer_->discAmount})
        box->setText("0");
    GridTotalCalc();
}

// ---- the figures ----

void frmDirectDelivery::GridTotalCalc() { NetTotal(DiscountDriver::ShownPercent); }

// Both currencies are the home one, at the rate 1.
void frmDirectDelivery::NetTotal(DiscountDriver driver) {
    static const Toolkit::ItemLineDigits kDigits{
        .quantity = {DirectCol::Qty},
        .price = {DirectCol::FCUnitPrice, DirectCol::UnitPrice},
        .amount = {DirectCol::DiscPercent, DirectCol::FCDiscAmount, DirectCol::FCAmount, DirectCol::DiscAmount,
                   DirectCol::Amount}};
    footer_->netTotal(*lines_, kDigits, DirectCol::Amount, figures_, driver);
}

void frmDirectDelivery::discountAmountLeft() {
    if (!editable()) return;
    NetTotal(DiscountDriver::ShownAmount);
}

}  // namespace Sales
