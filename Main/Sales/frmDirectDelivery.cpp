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

// Stands before the description below, which keeps its address, and lives as long as the program
// does, so that pointer stays valid for every window.
const Toolkit::DocumentPrint kDirectPrint{.printKey = "DIRECT-DELIVERY-NOTE",
                                          .masterTable = "Direct_Delivery_Master",
                                          .numberColumn = "Direct_Delivery_No",
                                          .noNumberText = "Invalid Delivery No",
                                          .notFoundText = "Delivery No Not found ",
                                          .windowTitle = "Delivery Note",
                                          .formulas = Toolkit::FormulaSet::DOC9,
                                          .party = Toolkit::Party::Customer};

// The base form gets its captions, columns, digits and texts from this one description. The column
// roles are given by name, so a column that is moved in the grid has to keep its role here. The
// print key appears here and in the print description above, and the two must agree.
const CustomerLinesShape kDirectDelivery{
    .document = {.objectName = "frmDirectDelivery",
                 .caption = "Direct Delivery",
                 .documentName = "Direct Delivery",
                 .module = kDirectDeliveryModule,
                 .printKey = "DIRECT-DELIVERY-NOTE",
                 .optionTip = "Print Option",
                 .saveQuestionName = "Delivery Note",
                 .printsCancelled = true},
    .widthTwips = 11115,
    .heightTwips = 6690,
    .frameName = "fraDelivery",
    .numberCaption = "No.",
    .numberLookup = "imgDeliveryNo",
    .dateName = "dtpDeliveryDate",
    .customerNameBox = "lblCustomerName",
    .discPercentCaption = "Discount %",
    .discAmountCaption = "Discount Amt",
    .discountLength = 12,
    .totalsDisabled = true,
    // Neither discount box takes a minus: a negative discount would leave the home figures apart.
    .percentAmountKeys = true,
    .numberBox = "txtDeliveryNo",
    .payTypeBox = "cboPayType",
    .typedFigures = {DirectCol::Qty, DirectCol::FCUnitPrice, DirectCol::DiscPercent, DirectCol::FCDiscAmount,
                     DirectCol::FCAmount},
    .layout = "Direct Delivery",
    .columns = DirectCol::Columns,
    .lineColumns = {.itemCode = DirectCol::ItemCode,
                    .itemName = DirectCol::ItemName,
                    .unitCode = DirectCol::UnitCode,
                    .unit = DirectCol::Unit,
                    .unitQty = DirectCol::UnitQty,
                    .locationName = DirectCol::LocationName,
                    .locationCode = DirectCol::LocationCode,
                    .lookupColumns = {DirectCol::ItemCode}},
    .figureColumns = {.qty = DirectCol::Qty,
                      .price = DirectCol::FCUnitPrice,
                      .discPercent = DirectCol::DiscPercent,
                      .discPerUnit = DirectCol::FCDiscAmount,
                      .amount = DirectCol::FCAmount,
                      .homeAmount = DirectCol::Amount,
                      .homeDiscPerUnit = DirectCol::DiscAmount,
                      .homePrice = DirectCol::UnitPrice,
                      .freeOfCost = DirectCol::FreeOfCost},
    .entryTexts = {.module = kDirectDeliveryModule,
                   .detailName = "Delivery Detail",
                   .stockWarnings = StockInHandWarnings,
                   .stockIcon = Prompt::Icon::None,
                   .minimumInAmountDigits = true,
                   .keepsTypedName = true},
    // Both currencies are the home one, at the rate 1.
    .digits = {.quantity = {DirectCol::Qty},
               .price = {DirectCol::FCUnitPrice, DirectCol::UnitPrice},
               .amount = {DirectCol::DiscPercent, DirectCol::FCDiscAmount, DirectCol::FCAmount, DirectCol::DiscAmount,
                          DirectCol::Amount}},
    .print = &kDirectPrint,
    .printTemplate = "DirectDeliveryNote.rpt"};

// The stock locations by name: the drop-down of a line's location.
const Toolkit::ComboDescriptor kLocations{.table = "Inventory_Location",
                                          .codeColumn = "INV_Location_Code",
                                          .nameColumn = "INV_Location_Name"};

}  // namespace

// The base class has built the common controls before this body runs. The ship-to boxes must exist
// before connectEvents attaches to them and before NewRecord clears them, which is why the empty
// delivery comes last.
frmDirectDelivery::frmDirectDelivery(QWidget* parent) : CustomerLinesForm(kDirectDelivery, parent) {
    buildHeader();
    // Ties the name column to the code column of the same grid; afterEdit tells it when a name has
    // been changed.
    locations_ = std::make_unique<LocationCells>(*flex_, DirectCol::LocationName, DirectCol::LocationCode);
    connectEvents();
    checksShownDocument(AMBSales::DirectDeliveryTables, *txtNumber_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] { SaveDirectDelivery(); });
    onButton(FormAction::Process, [this] { ProcessDirectDelivery(); });
    NewRecord();
}

// Defined here, where LocationCells is a complete type, as the pointer that owns it needs for
// deleting it.
frmDirectDelivery::~frmDirectDelivery() = default;

void frmDirectDelivery::buildHeader() {
    customer_.name.box().setBackgroundRole(QPalette::Button);
    customer_.name.box().setAutoFillBackground(true);
    // The customer frame becomes the parent of both ship-to boxes and deletes them with itself.
    cboShipToCode_ = new QComboBox(customer_.frame);
    cboShipToCode_->setObjectName("cboShipToCode");
    customer_.fields.addRow(*cboShipToCode_, "Ship To");
    txtShipToDesc_ = new QLineEdit(customer_.frame);
    txtShipToDesc_->setObjectName("txtShipToDesc");
    // Read-only, because the description follows from the address code and is filled by
    // DisplayAddress.
    txtShipToDesc_->setReadOnly(true);
    customer_.fields.addBeside(*txtShipToDesc_);
}

void frmDirectDelivery::connectEvents() {
    connect(&header_.lookup, &QToolButton::clicked, this, &frmDirectDelivery::LookupDeliveryNo);
    connect(&txtFCDiscAmt_.box(), &QLineEdit::returnPressed, this, [this] { discountAmountLeft(); });
    // This signal comes only when the user picks an entry. Filling or clearing the list from code
    // does not raise it, so fillShipTo neither marks the delivery as changed nor reads an address
    // through it.
    connect(cboShipToCode_, &QComboBox::activated, this, [this] {
        setChanged(true);
        DisplayAddress();
    });
    flex_->installEventFilter(this);
    Toolkit::HookSpelling(*this, *txtComments_);
}

bool frmDirectDelivery::eventFilter(QObject* watched, QEvent* event) {
    // The event is only watched here and still goes on to the base class, so the grid takes the
    // focus as usual before or after the customer check.
    if (event->type() == QEvent::FocusIn && watched == flex_) gridEntered();
    return CustomerLinesForm::eventFilter(watched, event);
}

// Brings the window back to an empty, editable delivery. It serves the constructor and the New
// button, so it must undo whatever a delivery shown before has set.
void frmDirectDelivery::NewRecord() {
    const auto& g = Program().Globals;
    for (Toolkit::LookupImage* image : {&header_.lookup, &customer_.lookup}) image->showClosed();
    layOutGrid();
    flex_->setQuantityColumns({DirectCol::Qty}, g.QtyDigits);
    header_.identity->clear();
    txtComments_->clear();
    for (TextField* box : {&customer_.code, &customer_.name}) box->clear();
    txtNumber_->clear();
    header_.date.clear();
    dtpDeliveryEndDate_ = Text::DateTime::now();
    txtPaymentTerms_->clear();
    // The amounts start as a formatted zero, while the two percent boxes below start empty.
    for (QLineEdit* box : {footer_->subTotal, &txtFCSubTotal_.box(), footer_->discAmount, &txtFCDiscAmt_.box(),
                           footer_->total, &txtFCTotalAmt_.box()})
        box->setText(Toolkit::ToQt(Toolkit::AmountText(0)));
    for (QLineEdit* box : {footer_->discPercent, &txtFcDiscPercent_.box()}) box->clear();
    if (payType_->count() > 0) payType_->setCurrentIndex(0);
    cboShipToCode_->clear();
    txtShipToDesc_->clear();
    // Has to be cleared together with the list. If the old code stayed, choosing the same customer
    // for the new delivery would make fillShipTo return early and leave the list of addresses
    // empty.
    shipToCustomer_.clear();
    // A delivery shown processed or cancelled before leaves nothing behind.
    IsProcessed = IsCancelled = false;
    showState(Toolkit::EntryState::New);
    Locking(false);
    flex_->setEnabled(true);
    flex_->grid().setEditMode(GridModel::EditMode::KeyboardAndMouse);
    // Last, so that the clearing above does not count as an edit by the user.
    setChanged(false);
}

// The digits the books now hold, and the delivery's figures worked out on them; the lines typed stay.
void frmDirectDelivery::followSetup() {
    flex_->setQuantityColumns({DirectCol::Qty}, Program().Globals.QtyDigits);
    // A delivery that can no longer be edited keeps the figures it shows; only the digits of its
    // quantity column follow the setup.
    if (editable()) GridTotalCalc();
}

// The base class locks what it knows of, and the rest is enabled or disabled here with the flag
// turned round: true disables, false enables. Both directions go through this method, so a box
// added to it is released again by NewRecord.
void frmDirectDelivery::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (TextField* box : {&customer_.code, &txtFCDiscAmt_}) box->box().setEnabled(!flag);
    for (QWidget* box : std::initializer_list<QWidget*>{txtComments_, footer_->discAmount, payType_,
                                                        txtPaymentTerms_, &header_.date.widget(), cboShipToCode_})
        box->setEnabled(!flag);
}

// ---- customer ----

bool frmDirectDelivery::CustomerDisplay(const std::string& customerCode) {
    // Answers true only when the customer and the addresses have both been read. A failure while
    // reading the addresses is reported here and counts as a failed customer, and the delivery is
    // then not marked as changed by this method.
    try {
        const std::optional<std::string> code = showCustomer(customerCode);
        if (!code) return false;
        fillShipTo(*code);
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
    // The remembered code is emptied first and set again only at the very end. If reading the
    // addresses fails in between, it stays empty, and the next attempt reads them again and does
    // not take the list for complete.
    shipToCustomer_.clear();
    cboShipToCode_->clear();
    txtShipToDesc_->clear();
    AMBSales::Customer customer;
    customer.ConnectionString = Program().Globals.ConnectionString;
    customer.CustomerCode = customerCode;
    // The failure is raised as an exception so that CustomerDisplay can report it together with
    // its own.
    if (!customer.Get_Addresses()) throw std::runtime_error(customer.ErrDesc());
    // The collection counts from 1, so the last address is the one at Count itself; with no
    // addresses the loop does not run.
    for (int32_t n = 1; n <= customer.Addresses->Count(); ++n)
        cboShipToCode_->addItem(Toolkit::ToQt(customer.Addresses->Item(n).AddressCode));
    // A combo box selects the first entry added to an empty list by itself, and this takes that
    // choice back.
    cboShipToCode_->setCurrentIndex(-1);
    shipToCustomer_ = customerCode;
}

void frmDirectDelivery::DisplayAddress() {
    // Emptied before the new address is read, so that a code without a description, or a failed
    // read, does not leave the text of another address standing.
    txtShipToDesc_->clear();
    const std::string code = cboShipToCode_->currentText().toStdString();
    if (code.empty()) return;
    try {
        AMBSales::Customer customer;
        // The addresses are kept under the full customer code, so the company prefix goes in front
        // of what the box shows.
        customer.CustomerCode = Program().Globals.CompanyPrefix + customer_.code.trimmedText();
        customer.ConnectionString = Program().Globals.ConnectionString;
        if (customer.Get_Address(code)) txtShipToDesc_->setText(Toolkit::ToQt(customer.Address->AddressDesc));
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
    }
}

// ---- lines ----

void frmDirectDelivery::gridEntered() {
    // Entering the grid without a customer sends the user back to the customer code, since the
    // price of a line is looked up for that customer.
    if (!customer_.code.trimmedText().empty()) return;
    Prompt::message("Invalid Customer Details", Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
    customer_.code.box().setFocus();
}

// Lines are typed from the top, an item first; a free line takes no price, discount or amount;
// the amount opens for items sold by the amount (types 1, 2 and 4); the home-currency copies and
// the stored codes never open. A processed or cancelled delivery edits nothing.
void frmDirectDelivery::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    // Rows below 1 are refused together with a delivery that is closed for editing, before any
    // cell of the row is read.
    if (!editable() || row < 1) {
        cancel = true;
        return;
    }
    if (lines_->refusesOutOfOrder(row)) {
        cancel = true;
        return;
    }
    // These comparisons rely on the order of the columns: price to amount must stand side by side,
    // and the columns from the home amount on must be the ones that stay closed, with the location
    // as the one exception. A new column placed in between falls under the same rule.
    if ((entry_->isFree(row) && col >= DirectCol::FCUnitPrice && col <= DirectCol::FCAmount) ||
        (col >= DirectCol::Amount && col != DirectCol::LocationName))
        cancel = true;
    if (col == DirectCol::FCAmount) amountOpensBySale(row, cancel);
    // On a blank row only the columns up to the item name can open; unit, quantity and the others
    // wait until the row has an item.
    if (col > DirectCol::ItemName && lines_->isBlank(row)) cancel = true;
    // Kept because the cell no longer holds the old price once the edit is over. afterEdit passes
    // it to figureEdited, which can then compare it with the new one.
    PriceBeforeEdit = g.value(row, DirectCol::FCUnitPrice);
    if (cancel) return;
    try {
        // The lists are filled at the moment the cell opens, as the units depend on the item in
        // that row.
        if (col == DirectCol::Unit) entry_->fillUnitList(row);
        if (col == DirectCol::LocationName) Toolkit::FillGridColumnList(g, DirectCol::LocationName, kLocations);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kDirectDeliveryModule, "Flex BeforeEdit", error, true);
    }
}

void frmDirectDelivery::afterEdit(int row, int col) {
    // The mark is set before the column is handled, so an edit whose follow-up fails still counts
    // as a change.
    setChanged(true);
    GridModel::Grid& g = flex_->grid();
    try {
        switch (col) {
            case DirectCol::ItemCode: itemEntered(row); break;
            case DirectCol::Unit:
                // An emptied unit is left alone, and the line is worked out again only when the
                // details of the new unit could be read.
                if (!g.text(row, DirectCol::Unit).empty() && DisplayUnitDetails(row)) recalculate(row);
                break;
            case DirectCol::LocationName: locations_->nameEdited(row); break;
            default:
                // The other columns leave it to the line entry to say whether the edit calls for
                // new figures.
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
    // An item without a unit has no details to read and still goes on to its quantity, but a unit
    // whose details cannot be read ends the entry here.
    if (!g.text(row, DirectCol::Unit).empty() && !DisplayUnitDetails(row)) return;
    recalculate(row);
    g.setText(row, DirectCol::Qty, "1");
    // The cell is made current first, because EditCell is not told which one to open.
    g.setCurrentCell(row, DirectCol::Qty);
    flex_->EditCell();
}

// The unit's details, then, for a charged unit, the customer's price and discount.
bool frmDirectDelivery::DisplayUnitDetails(int row) {
    const auto& g = Program().Globals;
    try {
        // The answer tells the caller whether the line can be worked out. No unit details or no
        // customer price gives false; a unit that is free of charge gives true at once, without a
        // price and without touching the discount box.
        const std::optional<Toolkit::ItemUnit> unit = entry_->unitDetails(row);
        if (!unit) return false;
        if (unit->freeOfCharge) return true;
        const std::optional<double> discount =
            entry_->customerPrice(row, *unit, g.CompanyPrefix + customer_.code.trimmedText(), header_.date.value(),
                                  payType_->currentText().toStdString());
        if (!discount) return false;
        // The discount belongs to the whole document, so each charged unit that is read replaces
        // the percent in the box. If one line brings 5 and the next brings 10, the box ends at 10.
        txtFcDiscPercent_.setText(Text::FormatDecimal(*discount, g.AmountDigits));
        return true;
    } catch (const std::exception& error) {
        // Caught here, so itemEntered and afterEdit see a plain false and the failure is reported
        // once.
        Toolkit::ReportFailure(kDirectDeliveryModule, "Get Unit Details", error, true);
        return false;
    }
}

// The item lookup of the sales documents; the price comes from the customer's price list.
void frmDirectDelivery::lookupItem() {
    if (!editable()) return;
    int row = 0;
    if (!pickItem(row)) return;
    setChanged(true);
    // The picked item runs through the same steps as a typed code, so unit, price and quantity are
    // filled alike on both ways.
    afterEdit(row, DirectCol::ItemCode);
}

void frmDirectDelivery::deleteLine() {
    // A delivery closed for editing is left before the line entry is asked to delete, and nothing
    // is marked as changed when no line was removed.
    if (!editable() || !entry_->deleteCurrent()) return;
    setChanged(true);
    GridTotalCalc();
    // Tests the subtotal that was just worked out. If 120 is left, the discount stays and the work
    // is done. If the last priced line is gone, the subtotal is 0 and the four discount boxes are
    // set to 0.
    if (Text::Val(txtFCSubTotal_.text()) > 0) return;
    // Nothing priced is left: no discount either, in either currency.
    for (QLineEdit* box : {&txtFcDiscPercent_.box(), &txtFCDiscAmt_.box(), footer_->discPercent, footer_->discAmount})
        box->setText("0");
    // Needed a second time, because the first run still worked with the discount that has just
    // been removed.
    GridTotalCalc();
}

// ---- the figures ----

void frmDirectDelivery::GridTotalCalc() { NetTotal(DiscountDriver::ShownPercent); }

AMBAccounts::DocumentFigures frmDirectDelivery::workedFigures(const GridModel::Grid& grid,
                                                             AMBAccounts::FooterDiscount discount) const {
    // The number of lines is counted on the grid that is passed in, so count and figures belong to
    // the same lines. The result is only returned; no box is written here.
    return AMBSales::DirectDeliveryFigures(grid, AMBSales::DirectDeliveryLineCount(grid), discount,
                                           Program().Globals.AmountDigits);
}

}  // namespace Sales
