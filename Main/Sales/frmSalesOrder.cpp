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

// Groups the figure columns by the digits setting they follow. ColFormats lists the same columns
// again for their display patterns, so a figure column that is added or moved has to be changed in
// both places. The home unit price counts as an amount here, not as a price.
const Toolkit::ItemLineDigits kLineDigits{
    .quantity = {OrderCol::Qty},
    .price = {OrderCol::UnitPrice},
    .amount = {OrderCol::DiscPercent, OrderCol::FCDiscAmount, OrderCol::FCAmount, OrderCol::Amount, OrderCol::DiscAmount,
               OrderCol::HomeUnitPrice}};

// kSalesOrder keeps the address of this object, so it has to live as long as the form's
// description does.
const Toolkit::DocumentPrint kOrderPrint{.printKey = "SALES-ORDER",
                                         .masterTable = "Sales_Order_Master",
                                         .numberColumn = "Sales_Ord_No",
                                         .noNumberText = "Invalid Sales Order No",
                                         .notFoundText = "Sales Order No Not found ",
                                         .windowTitle = "Sales Order",
                                         .formulas = Toolkit::FormulaSet::DOC9,
                                         .party = Toolkit::Party::Customer};

// Everything in which the order differs from other forms built on CustomerLinesForm is data in
// this table; the constructor hands it to the base class. The location columns are -1 because the
// lines of an order carry no location: it is a single field of the header.
const CustomerLinesShape kSalesOrder{
    .document = {.objectName = "frmSalesOrder",
                 .caption = "Sales Order",
                 .documentName = "Sales Order",
                 .module = kSalesOrderModule,
                 .printKey = "SALES-ORDER",
                 .saveQuestionName = "Sales Order",
                 .closeCaption = "C&lose"},
    .widthTwips = 11130,
    .heightTwips = 6735,
    .frameName = "fraOrder",
    .numberCaption = "Order No.",
    .numberLookup = "imgOrderNo",
    .dateName = "dtpOrderDate",
    .referenceFields = true,
    .customerNameBox = "txtCustomerName",
    .customerNameLength = 100,
    .customerLookupCaption = "Customer ID Lookup",
    .locationField = true,
    .discPercentCaption = "Cash Disc %",
    .discAmountCaption = "Cash Disc Amt",
    .discountLength = 20,
    .discountLeftMarksChanged = true,
    .numberBox = "txtOrderNo",
    .payTypeBox = "cbopaytype",
    .layout = "Sales Order",
    .columns = OrderCol::Columns,
    .lineColumns = {.itemCode = OrderCol::ItemCode,
                    .itemName = OrderCol::ItemName,
                    .unitCode = OrderCol::UnitCode,
                    .unit = OrderCol::Unit,
                    .unitQty = OrderCol::UnitQty,
                    .locationName = -1,
                    .locationCode = -1,
                    .lookupColumns = {OrderCol::ItemCode}},
    .figureColumns = {.qty = OrderCol::Qty,
                      .price = OrderCol::UnitPrice,
                      .discPercent = OrderCol::DiscPercent,
                      .discPerUnit = OrderCol::FCDiscAmount,
                      .amount = OrderCol::FCAmount,
                      .homeAmount = OrderCol::Amount,
                      .homeDiscPerUnit = OrderCol::DiscAmount,
                      .homePrice = OrderCol::HomeUnitPrice,
                      .freeOfCost = OrderCol::FreeOfCost},
    .entryTexts = {kSalesOrderModule, "Order Detail"},
    .digits = kLineDigits,
    .print = &kOrderPrint,
    .printTemplate = "SalesOrder.rpt"};

}  // namespace

// The order of the steps matters. buildHeader makes the hidden boxes that NewRecord clears and
// fills, so it comes first, and NewRecord comes last to bring the finished form into its starting
// state.
frmSalesOrder::frmSalesOrder(QWidget* parent) : CustomerLinesForm(kSalesOrder, parent) {
    buildHeader();
    connectEvents();
    checksShownDocument(AMBSales::SalesOrderTables, *txtNumber_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] { SaveOrder(); });
    onButton(FormAction::Process, [this] { Process(); });
    NewRecord();
}

void frmSalesOrder::buildHeader() {
    // Customer name and location name are filled by code and not typed. Read-only is separate from
    // enabled, so Locking(false) enables the name box without opening it for typing.
    customer_.name.box().setReadOnly(true);
    cboLocationName_->box().setReadOnly(true);
    // The label has the form as its parent, so Qt deletes it together with the form.
    cboLocationID_ = new QLabel(this);
    cboLocationID_->setObjectName("cboLocationID");
    cboLocationID_->hide();
    // The hidden boxes still take part in storing: setHeader reads the quotation number, and
    // Validation refuses an order whose currency box is empty.
    txtQuotationNo_ = &Toolkit::HiddenBox(*this, "txtQuotationNo", 32767);
    cboCurrency_ = &Toolkit::HiddenBox(*this, "cboCurrency", 32767);
}

void frmSalesOrder::connectEvents() {
    connect(&header_.lookup, &QToolButton::clicked, this, &frmSalesOrder::LookupOrder);
    connect(ImgLocationLookup_, &QToolButton::clicked, this, &frmSalesOrder::LookupLocation);
    // This signal also fires when code changes the selection, which is one reason why
    // DisplayOrders clears the changed mark at its very end.
    connect(payType_, &QComboBox::currentIndexChanged, this, [this] { setChanged(true); });
    // The description editor opens only from the item name column, on a line that has an item
    // code, and not while the status label reads "Processed".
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
        // The key is passed by reference; setting it to 0 keeps the grid from acting on Delete
        // itself, also when deleteLine then declines to remove the line.
        key = 0;
        deleteLine();
    };
    flex_->MouseMove = [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int) {
        Toolkit::ShowFlexNote(*flex_, static_cast<int>(button));
    };
    Toolkit::HookSpelling(*this, customer_.code.box());
    Toolkit::HookSpelling(*this, txtPONo_->box());
    Toolkit::HookSpelling(*this, *txtComments_);
}

// Leaving the discount amount with Enter or Tab makes the typed amount count. The event is only
// watched, not consumed: it goes on to the base class in every case, so normal key handling
// continues.
bool frmSalesOrder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && watched == &txtFCDiscAmt_.box()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) discountAmountLeft();
    }
    return CustomerLinesForm::eventFilter(watched, event);
}

// Also the first step of DisplayOrders, so whatever is not reset here can show through from the
// order displayed before.
void frmSalesOrder::NewRecord() {
    const auto& g = Program().Globals;
    for (Toolkit::LookupImage* image : {&header_.lookup, &customer_.lookup}) image->showClosed();
    Toolkit::SetStatusText(1, "");
    layOutGrid();
    lines_->typedInFigures(kLineDigits);
    header_.identity->clear();
    for (QLineEdit* box : {txtNumber_, txtQuotationNo_}) box->clear();
    txtComments_->clear();
    for (TextField* box : {&customer_.code, &customer_.name, txtPONo_}) box->clear();
    header_.date.clear();
    dtpPODate_->clear();
    // The footer figures are held twice, in the FC boxes and in the footer_ boxes for the home
    // currency. Both sets start at a formatted zero, so a total read before any line is typed
    // finds a number.
    for (TextField* box : {&txtFCSubTotal_, &txtFcDiscPercent_, &txtFCDiscAmt_, &txtFCTotalAmt_})
        box->setText(Toolkit::AmountText(0));
    for (QLineEdit* box : {footer_->subTotal, footer_->discPercent, footer_->discAmount, footer_->total})
        box->setText(Toolkit::ToQt(Toolkit::AmountText(0)));
    ColFormats();
    // beforeEdit and deleteLine turn everything away while IsProcessed is set, so without this a
    // new order begun after a processed one could not be typed.
    IsProcessed = IsDelivered = IsInvoiced = IsPaid = false;
    Locking(false);
    showState(Toolkit::EntryState::New);
    flex_->setEnabled(true);
    // DisplayOrders switches editing off for a cancelled order; this turns it on again for the
    // next one.
    flex_->grid().setEditMode(GridModel::EditMode::KeyboardAndMouse);
    // Has to come after Locking(false), which enables the currency box along with the others. The
    // order is kept in the home currency, so the box is fixed to its name.
    cboCurrency_->setEnabled(false);
    cboCurrency_->setText(Toolkit::ToQt(g.HomeCurrencyName));
    // Stays last, since filling the boxes above may itself mark the order as changed.
    setChanged(false);
}

// The digits the books now hold, and the order's figures worked out on them; the lines typed stay.
void frmSalesOrder::followSetup() {
    ColFormats();
    // An order that cannot be edited takes on the new formats only; its totals are not worked out
    // again.
    if (editable()) GridTotal();
}

// A flag of true locks. The base class deals with the common controls, and the rest of the method
// covers the order's own, including the lookup buttons, through which a locked order could
// otherwise be given another customer or location.
void frmSalesOrder::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (TextField* box : {&customer_.code, &customer_.name, txtPONo_, &txtFcDiscPercent_, &txtFCDiscAmt_})
        box->box().setEnabled(!flag);
    for (Toolkit::DateField* date : {&header_.date, dtpPODate_}) date->widget().setEnabled(!flag);
    for (QWidget* box : std::initializer_list<QWidget*>{txtComments_, footer_->discAmount, cboCurrency_,
                                                        txtQuotationNo_, &customer_.lookup, ImgLocationLookup_})
        box->setEnabled(!flag);
}

// Runs for each new order and whenever the setup changes, so an open order follows new digit
// settings. The discount percentage is shown with the amount digits, like the money columns.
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
    // A read that throws gives the same false as a customer that is not there, and nothing is
    // reported from here. The changed mark is set only once a customer has really been shown.
    try {
        if (!showCustomer(customerCode)) return false;
        setChanged(true);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- lines ----

// Lines are typed from the top; a free line closes everything after its quantity; the home
// amount never opens; the amount opens for items sold by the amount (types 1, 2 and 4); the
// project is only shown. A processed order edits nothing.
void frmSalesOrder::beforeEdit(int row, int col, bool& cancel) {
    GridModel::Grid& g = flex_->grid();
    // "After its quantity" is decided by column position, so a column moved to the left of Qty
    // would become editable on a free line.
    if (row < 1 || (entry_->isFree(row) && col > OrderCol::Qty) || col == OrderCol::Amount ||
        col == OrderCol::Project) {
        cancel = true;
        return;
    }
    // Comes before the test for a processed order, so whatever it decides about the amount cell, a
    // processed order still ends up cancelled.
    if (col == OrderCol::FCAmount) amountOpensBySale(row, cancel);
    if (IsProcessed) {
        cancel = true;
        return;
    }
    if (col == OrderCol::ItemName) {
        // The item itself decides whether its description may be changed on the order. An empty
        // answer leaves the cell open; only a stored value that reads as false closes it.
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
    // Kept for afterEdit, which hands it to figureEdited once the cell has its new value. It is
    // taken for every column that gets this far, not just the price.
    PriceBeforeEdit = g.value(row, OrderCol::UnitPrice);
    if (col != OrderCol::Unit) return;
    try {
        // The list of units depends on the item of this row, so it is filled each time the cell
        // opens. A failure is reported but does not cancel the edit.
        entry_->fillUnitList(row);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kSalesOrderModule, "Flex BeforeEdit", error, true);
    }
}

// Called after an edit and also directly by lookupItem, so a picked item and a typed one go
// through the same steps. Errors end here with a report, and the typed text stays in the cell.
void frmSalesOrder::afterEdit(int row, int col) {
    setChanged(true);
    GridModel::Grid& g = flex_->grid();
    try {
        switch (col) {
            case OrderCol::ItemCode: itemEntered(row); break;
            case OrderCol::Unit:
                // A blank unit, or one whose details are not found, leaves the figures of the line
                // as they were.
                if (!g.text(row, OrderCol::Unit).empty() && GetUnitDetails(row)) recalculate(row);
                break;
            default:
                // Any other column goes to the shared line entry, and the line is worked out again
                // only when that says the edit calls for it.
                if (entry_->figureEdited(row, col, PriceBeforeEdit)) recalculate(row);
                if (col == OrderCol::FCDiscAmount) g.setCurrentCell(row, OrderCol::DiscAmount);
        }
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kSalesOrderModule, "Flex AfterEdit", error, true);
    }
}

// A code that cannot be completed opens the item lookup. The picked item comes back here through
// afterEdit, so a pick that cannot be completed either opens the lookup once more; closing it
// without a choice ends the round.
void frmSalesOrder::itemEntered(int row) {
    if (!entry_->completeItem(row)) {
        lookupItem();
        return;
    }
    // A line without a unit is still worked out, while one whose unit is not found stops here.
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
        // Replaces whatever percentage stood in the footer, each time an item or a unit is
        // entered. It has to happen before the caller recalculates, because GridTotal works from
        // the percentage shown. With two amount digits, a customer discount of 5 is shown as 5.00.
        txtFcDiscPercent_.setText(
            Text::FormatDecimal(price.Get_Customer_Discount(g.CompanyPrefix + customer_.code.text()), g.AmountDigits));
        return unit.has_value();
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kSalesOrderModule, "Get Unit Details", error, true);
        return false;
    }
}

void frmSalesOrder::lookupItem() {
    int row = 0;
    // Closing the lookup without a choice leaves the line and the changed mark alone.
    const std::optional<Toolkit::PickedItem> picked = pickItem(row);
    if (!picked) return;
    GridModel::Grid& g = flex_->grid();
    g.setText(row, OrderCol::UnitPrice, picked->price);
    g.setCellData(row, OrderCol::ItemName, picked->description);
    setChanged(true);
    // Treats the pick like a typed code, which brings in the unit's details and the totals. The
    // cursor then moves on to the quantity.
    afterEdit(row, OrderCol::ItemCode);
    g.setCurrentCell(row, OrderCol::Qty);
}

void frmSalesOrder::deleteLine() {
    // deleteCurrent stands last in the condition, so it is not reached for an order that is
    // processed or locked.
    if (IsProcessed || !editable() || !entry_->deleteCurrent()) return;
    setChanged(true);
    GridTotal();
    // The first GridTotal is needed to get the new subtotal. If no value is left, the discount is
    // cleared and the footer worked out again: after deleting the only line, worth 100 with 10
    // percent off, the 10 would otherwise stay in the footer of an empty order.
    if (Toolkit::FigureOf(txtFCSubTotal_) > 0) return;
    txtFcDiscPercent_.setText("0");
    txtFCDiscAmt_.setText("0");
    GridTotal();
}

// ---- the figures ----

void frmSalesOrder::GridTotal() { NetTotal(DiscountDriver::ShownPercent); }

// Nothing in this form calls this directly; it is the override through which the base class gets
// the order's totals. Only the lines counted by SalesOrderLineCount go into them.
AMBAccounts::DocumentFigures frmSalesOrder::workedFigures(const GridModel::Grid& grid,
                                                         AMBAccounts::FooterDiscount discount) const {
    return AMBSales::SalesOrderFigures(grid, AMBSales::SalesOrderLineCount(grid), discount,
                                       Program().Globals.AmountDigits);
}

}  // namespace Sales
