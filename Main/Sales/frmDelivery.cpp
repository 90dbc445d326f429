// The frame of the delivery note: its controls, a new delivery, locking, the grid's rules, and the
// order's open lines with the figures that follow the ticked ones.

#include "Main/Sales/frmDelivery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Main/Sales/LocationCells.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/HandOvers.h"
#include "Main/Toolkit/LookupImage.h"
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

namespace Sales {

namespace {

namespace DeliveryCol = AMBSales::DeliveryGrid;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

constexpr const char* kDeliveryLayout = "Delivery Note";

const Toolkit::DocumentDescription kDelivery{.objectName = "frmDelivery",
                                             .caption = "Delivery Note",
                                             .documentName = "Delivery",
                                             .module = kDeliveryModule,
                                             .printKey = "DELIVERY-NOTE",
                                             .saveQuestionName = "Delivery Note"};

// Figures go into cells and boxes as bare number text; how many digits a grid column shows is left
// to the patterns set in ColFormats.
std::string plain(double value) { return Text::CStr(value); }

QComboBox* hiddenList(QWidget& form, const char* objectName) {
    auto* box = new QComboBox(&form);
    box->setObjectName(objectName);
    box->hide();
    return box;
}

}  // namespace

// The two lookup images are initialised with a comma expression: the label's row is added first,
// then the image is placed beside it. Swapping the two would put the image beside the row before.
frmDelivery::frmDelivery(QWidget* parent)
    : DocumentEntryForm(kDelivery, parent),
      fraDelivery_(new QGroupBox("Delivery", this)),
      delivery_(*fraDelivery_),
      lblIdentity_(Toolkit::BoxedLabel(*fraDelivery_, "lblIdentity")),
      imgDeliveryNo_((delivery_.addRow(*lblIdentity_, "No."), Toolkit::AddLookupBeside(delivery_, "imgDeliveryNo"))),
      dtpDeliveryDate_(addField<Toolkit::DateField>(delivery_, "dtpDeliveryDate", "Date")),
      txtDeliveryRefNo_(addField<TextField>(delivery_, "txtDeliveryRefNo", "Ref. No.", TextField::Options{.maxLength = 15})),
      lblDocumentNo_(Toolkit::BoxedLabel(*fraDelivery_, "lblDocumentNo")),
      imgDocumentNo_((delivery_.addRow(*lblDocumentNo_, "SO No."), Toolkit::AddLookupBeside(delivery_, "imgDocumentNo"))),
      fraCustomer_(new QGroupBox("Customer", this)),
      customer_(*fraCustomer_),
      txtCustomerCode_(addField<TextField>(customer_, "txtCustomerCode", "ID")),
      txtCustomerName_(addField<TextField>(customer_, "txtCustomerName", "Name")) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(11055), Toolkit::TwipsToPixels(7110));
    // The build steps must precede connectEvents, which dereferences the boxes and the grid they
    // create. NewRecord needs them too, as it clears those controls and lays out the grid, so it
    // comes after the wiring and the filling of the currency lists.
    buildHeader();
    buildGrid();
    buildFooter();
    connectEvents();
    checksShownDocument(AMBSales::DeliveryTables, *txtDeliveryNo_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] { SaveDelivery(); });
    onButton(FormAction::Process, [this] { ProcessDelivery(); });
    Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 1);
    Toolkit::SetFormPosition(*this);
}

// The document box can lose focus while the form is being torn down. Without its filter that can
// no longer start an order lookup on a form whose members are already going.
frmDelivery::~frmDelivery() { txtDocumentNo_->removeEventFilter(this); }

void frmDelivery::buildHeader() {
    fraDelivery_->setObjectName("fraDelivery");
    fraCustomer_->setObjectName("fraCustomer");
    txtCustomerCode_.box().setReadOnly(true);
    txtDeliveryNo_ = &Toolkit::HiddenBox(*this, "txtDeliveryNo", 32767);
    txtDeliveryNo_->setEnabled(false);
    // An order has two numbers on this form: the hidden box holds the one used in the queries,
    // while the visible label shows its identity. The delivery is kept the same way, with
    // txtDeliveryNo_ behind lblIdentity_.
    txtDocumentNo_ = &Toolkit::HiddenBox(*this, "txtDocumentNo", 32767);
    txtDocumentPrefix_ = &Toolkit::HiddenBox(*this, "txtDocumentPrefix", 32767);
    txtPaymentTerms_ = &Toolkit::HiddenBox(*this, "txtPaymentTerms", 32767);
    txtExchangeRate_ = &Toolkit::HiddenBox(*this, "txtExchangeRate", 32767);
    txtExchangeRate_->setText(" ");
    cboPayType_ = hiddenList(*this, "cboPayType");
    cboPayType_->addItems({"Cash", "Credit", "Credit Card"});
    cboCurrency_ = hiddenList(*this, "cboCurrency");
    cboCurrencyCode_ = hiddenList(*this, "cboCurrencyCode");
    chkPaid_ = new QCheckBox("Paid", this);
    chkPaid_->setObjectName("chkPaid");
    chkPaid_->hide();
    chkSelectAll_ = new QCheckBox(this);
    chkSelectAll_->setObjectName("chkSelectAll");
    chkSelectAll_->hide();
    addContent(*fraDelivery_);
    addContent(*fraCustomer_);
}

void frmDelivery::buildGrid() {
    flex_ = new Toolkit::GridView(this);
    flex_->setObjectName("Flex");
    flex_->takeFigures({DeliveryCol::Qty, DeliveryCol::UnitPrice, DeliveryCol::FCDiscAmount, DeliveryCol::FCAmount, DeliveryCol::FCUnitPrice});
    addContent(*flex_);
    // The location helper needs the grid to exist, and FlexGridSettings calls it, so it has to be
    // made before the first NewRecord.
    locations_ = std::make_unique<LocationCells>(*flex_, DeliveryCol::LocationName, DeliveryCol::LocationCode);
}

void frmDelivery::buildFooter() {
    auto* footer = new QWidget(this);
    footer->setObjectName("fraFooter");
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel("Comments", footer));
    txtComments_ = &Toolkit::CommentsBox(*footer, {.scrollBarShown = true});
    row->addWidget(txtComments_, 1);
    // The list pairs the address of a member with an object name, and the loop stores the new box
    // through that address. A total added here also belongs in the list in NewRecord that sets the
    // boxes to 0.
    for (auto [box, name] : {std::pair{&txtSubTotal_, "txtSubTotal"}, {&txtDiscAmt_, "txtDiscAmt"},
                             {&txtTotalAmt_, "txtTotalAmt"}, {&txtFCSubTotal_, "txtFCSubTotal"},
                             {&txtFCDiscAmt_, "txtFCDiscAmt"}, {&txtFCTotalAmt_, "txtFCTotalAmt"},
                             {&txtDis_, "txtDis"}, {&txtFCDis_, "txtFCDis"}})
        *box = &Toolkit::HiddenBox(*this, name, 32767);
    addContent(*footer);
}

void frmDelivery::connectEvents() {
    connect(&imgDeliveryNo_, &QToolButton::clicked, this, &frmDelivery::LookupDelivery);
    connect(&imgDocumentNo_, &QToolButton::clicked, this, &frmDelivery::LookupSalesOrder);
    connect(chkSelectAll_, &QCheckBox::clicked, this, &frmDelivery::selectAll);
    // This signal comes from a choice made by the user, not from setCurrentIndex, so loading an
    // order or starting a new delivery does not bring up the Paid box.
    connect(cboPayType_, &QComboBox::activated, this,
            [this] { chkPaid_->setVisible(Text::UCase(cboPayType_->currentText().toStdString()) == "CASH"); });
    // Text set by the program also raises textChanged. The focus test keeps that from marking the
    // delivery as changed unless the user is in the box.
    connect(txtComments_, &QPlainTextEdit::textChanged, this, [this] {
        if (txtComments_->hasFocus()) setChanged(true);
    });
    // The signal textEdited is not raised by setText, so filling in the order number from code
    // leaves the changed mark alone.
    connect(txtDocumentNo_, &QLineEdit::textEdited, this, [this] { setChanged(true); });
    txtDocumentNo_->installEventFilter(this);
    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->ValidateEdit = [this](int row, int col, bool& cancel) { validateEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    flex_->CellButtonClick = [this](int row, int col) {
        // A picked location counts as a change only when the helper reports that one was taken;
        // the button does nothing on rows without an item.
        if (col == DeliveryCol::LocationName && isLine(row) && locations_->pick(row, *this)) setChanged(true);
    };
    flex_->DblClick = [this] { showItemCard(); };
    Toolkit::HookSpelling(*this, *flex_);
    Toolkit::HookSpelling(*this, txtDeliveryRefNo_.box());
    Toolkit::HookSpelling(*this, *txtComments_);
}

// Leaving the document box loads the order typed there, and an order that can't be read resets the
// whole form through NewRecord. An empty box is ignored. The event still goes on to the base form,
// which needs it for its own handling.
bool frmDelivery::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDocumentNo_ && event->type() == QEvent::FocusOut) {
        const std::string number = Text::Trim(txtDocumentNo_->text().toStdString());
        if (!number.empty() && !GetSalesOrderDetails(number)) NewRecord();
    }
    return DocumentEntryForm::eventFilter(watched, event);
}

// This brings the form back to an empty, unlocked delivery. The constructor uses it for the first
// display and eventFilter after a failed order lookup, so it must work both on fresh controls and
// on half-filled ones.
void frmDelivery::NewRecord() {
    for (Toolkit::LookupImage* image : {&imgDeliveryNo_, &imgDocumentNo_}) image->showClosed();
    showState(Toolkit::EntryState::New);
    IsProcessed = IsCancelled = false;
    savedSource_.clear();
    Locking(false);
    // The layout comes first because it sets up the columns that ColFormats then gives their digit
    // patterns.
    FlexGridSettings();
    ColFormats();
    txtDeliveryRefNo_.clear();
    lblIdentity_->clear();
    lblDocumentNo_->clear();
    txtDeliveryNo_->clear();
    chkSelectAll_->setChecked(false);
    dtpDeliveryDate_.clear();
    txtCustomerCode_.clear();
    txtCustomerName_.clear();
    if (cboPayType_->count() > 0) cboPayType_->setCurrentIndex(0);
    txtDocumentNo_->clear();
    txtDocumentPrefix_->clear();
    // Today stands in as the document date until an order supplies its own.
    dtpDocumentDate_ = Text::DateTime::now().datePart();
    txtComments_->clear();
    chkPaid_->hide();
    for (QLineEdit* box : {txtSubTotal_, txtDiscAmt_, txtTotalAmt_, txtFCSubTotal_, txtFCDiscAmt_, txtFCTotalAmt_, txtDis_,
                           txtFCDis_})
        box->setText("0");
    flex_->setEnabled(true);
    // This comes last, so that a change marked while the controls were being cleared does not
    // leave the new delivery looking edited.
    setChanged(false);
}

// The digits the books now hold, and the delivery's figures worked out on them; the lines typed stay.
void frmDelivery::followSetup() {
    ColFormats();
    // Summing rewrites the grid's amounts and the totals, so a delivery that can't be edited keeps
    // the figures it was shown with and gets just the new patterns.
    if (editable()) SumDeliveryLines();
}

void frmDelivery::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    txtDeliveryRefNo_.box().setEnabled(!flag);
    // The element type is spelled out because the pointers are of different widget classes, from
    // which the compiler could not deduce one list type.
    for (QWidget* box : std::initializer_list<QWidget*>{chkSelectAll_, txtComments_, txtDocumentNo_, &imgDocumentNo_})
        box->setEnabled(!flag);
}

void frmDelivery::FlexGridSettings() {
    GridModel::Grid& g = flex_->grid();
    // The handler is taken off before the rows go, so that emptying and rebuilding the grid does
    // not call back into code that expects complete lines.
    g.setCellChangedHandler({});
    g.setRows(1);
    Toolkit::GenerateFlexGrid(kDeliveryLayout, *flex_);
    // Cells are addressed by the DeliveryCol indexes, so a layout with fewer columns is widened
    // before anything is written.
    if (g.columns() < DeliveryCol::Columns) g.setColumns(DeliveryCol::Columns);
    g.setColumnHidden(DeliveryCol::Selected, false);
    g.setColumnType(DeliveryCol::Selected, GridModel::ColumnType::Boolean);
    g.setEditMode(GridModel::EditMode::KeyboardAndMouse);
    // The button is attached after the layout has been generated, as the layout sets the columns
    // up anew.
    locations_->attachButton();
}

// Three digit settings are applied by kind of figure: quantities, unit prices and amounts. The
// home and foreign currency columns of a kind share one setting. It must run again after a new
// layout or a change of setup.
void frmDelivery::ColFormats() {
    const auto& g = Program().Globals;
    GridModel::Grid& grid = flex_->grid();
    for (int col : {DeliveryCol::UnitQty, DeliveryCol::Qty}) grid.setColumnFormat(col, Toolkit::ColumnPattern(g.QtyDigits));
    flex_->setQuantityColumns({DeliveryCol::Qty}, g.QtyDigits);
    for (int col : {DeliveryCol::UnitPrice, DeliveryCol::FCUnitPrice})
        grid.setColumnFormat(col, Toolkit::ColumnPattern(g.PricingDigits));
    for (int col : {DeliveryCol::DiscAmount, DeliveryCol::Amount, DeliveryCol::FCDiscAmount, DeliveryCol::FCAmount})
        grid.setColumnFormat(col, Toolkit::ColumnPattern(g.AmountDigits));
}

// ---- grid rules ----

bool frmDelivery::isLine(int row) const {
    // A row is a line when its code or its name holds more than spaces; one of them is enough. The
    // range test comes first, so the heading row and rows past the end give false without a cell
    // being read.
    const GridModel::Grid& g = flex_->grid();
    return row >= 1 && row < g.rows() &&
           !(Text::Trim(g.text(row, DeliveryCol::ItemCode)).empty() &&
             Text::Trim(g.text(row, DeliveryCol::ItemName)).empty());
}

// Only the tick (of a line with something to deliver), the quantity and the location open (the
// figures are the order line's part); rows
// below the order's lines stay empty.
void frmDelivery::beforeEdit(int row, int col, bool& cancel) {
    const GridModel::Grid& g = flex_->grid();
    // The two range tests rely on the order of the columns: a column inserted between ItemCode and
    // UnitQty, or between UnitPrice and OverallFCDisc, becomes locked without further code. The
    // flag is only ever set to true here, so a refusal made earlier stands.
    if (row < 1 || g.text(row, DeliveryCol::UnitCode).empty() || g.text(row, DeliveryCol::ItemName).empty() ||
        (col == DeliveryCol::Selected && g.value(row, DeliveryCol::Qty) == 0) ||
        (col >= DeliveryCol::ItemCode && col <= DeliveryCol::UnitQty) || col == DeliveryCol::ProjectNo ||
        col == DeliveryCol::SourceLineNo || (col >= DeliveryCol::UnitPrice && col <= DeliveryCol::OverallFCDisc))
        cancel = true;
}

// A quantity takes one decimal point at most: the editor stays open on a second.
void frmDelivery::validateEdit(int, int col, bool& cancel) {
    // Other columns, and calls made while no editor is open, pass untouched. For a quantity, 1.25
    // is accepted and 1.2.5 keeps the editor open.
    if (col != DeliveryCol::Qty || !flex_->IsEditing()) return;
    const std::string text = flex_->EditText();
    if (std::count(text.begin(), text.end(), '.') > 1) cancel = true;
}

void frmDelivery::afterEdit(int row, int col) {
    GridModel::Grid& g = flex_->grid();
    setChanged(true);
    switch (col) {
        case DeliveryCol::Selected: SumDeliveryLines(); break;
        case DeliveryCol::Qty:
            // BalanceQty holds what was still open when the line was loaded. Typing 12 against a
            // balance of 10 brings the message and puts 10 back before the tick and the sums are
            // worked out.
            if (g.value(row, DeliveryCol::BalanceQty) < g.value(row, DeliveryCol::Qty)) {
                Prompt::message("Quantity is more than Ordered Qty", Program().ProductTitle, Prompt::Buttons::OK,
                                Prompt::Icon::None);
                g.setText(row, DeliveryCol::Qty, g.text(row, DeliveryCol::BalanceQty));
            }
            // The quantity drives the tick: a figure other than zero selects the line and zero
            // clears it. This must precede SumDeliveryLines, whose totals are taken from the
            // ticked lines.
            g.setText(row, DeliveryCol::Selected, g.value(row, DeliveryCol::Qty) != 0 ? "True" : "False");
            SumDeliveryLines();
            break;
        // The helper may throw while it deals with the typed name. The exception is reported here
        // so that it does not escape through the grid's event handling.
        case DeliveryCol::LocationName: try { locations_->nameEdited(row);
            } catch (const std::exception& error) {
                Toolkit::ReportFailure(kDeliveryModule, "Flex AfterEdit", error, true);
            }
            break;
        default: break;
    }
}

void frmDelivery::selectAll(bool ticked) {
    setChanged(true);
    GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows(); ++row) {
        // The order's lines stand together from row 1, so the first row lacking a code or a name
        // ends the run.
        if (g.text(row, DeliveryCol::ItemName).empty() || g.text(row, DeliveryCol::ItemCode).empty()) break;
        g.setText(row, DeliveryCol::Selected, ticked ? "True" : "False");
    }
}

void frmDelivery::showItemCard() {
    const GridModel::Grid& g = flex_->grid();
    const int row = g.currentRow();
    if (g.currentColumn() != DeliveryCol::ItemCode || row < 1 || Text::Trim(g.text(row, DeliveryCol::ItemCode)).empty())
        return;
    // The item card is given the code as the grid shows it, without its two leading characters. If
    // no form could be opened, nothing happens.
    if (QWidget* card = Toolkit::OpenSiblingForm(*this, "frmItemMaster"))
        Toolkit::HandOverTo<Toolkit::ShowsRecord>(*card).showRecord(
            Toolkit::ToQt(Text::Trim(g.text(row, DeliveryCol::ItemCode))), {});
}

// ---- lines from the order ----

void frmDelivery::PopulateSalesOrder(const std::string& orderNo) {
    // The order's heading and its open lines are read by two queries on one connection. A missing
    // heading is passed over silently; the message comes from the second query, when it finds no
    // open line.
    const auto& globals = Program().Globals;
    GridModel::Grid& g = flex_->grid();
    try {
        auto db = Db::Connection::open(globals.ConnectionString);
        const Db::Recordset master = db->query("SELECT * FROM Sales_Order_Master WHERE Sales_Ord_No = ?", {orderNo});
        if (!master.empty()) {
            lblDocumentNo_->setText(Toolkit::ToQt(master["Sales_Ord_Identity"].toString()));
            dtpDocumentDate_ = master["Sales_Ord_Date"].toDateTime();
            txtDocumentPrefix_->setText(Toolkit::ToQt(master["Document_Prefix"].toString()));
            txtDocumentNo_->setText(Toolkit::ToQt(orderNo));
            const std::string customer = master["Customer_Code"].toString();
            // Stored codes begin with two characters that are not shown: 01C100 appears as C100. A
            // code of two characters or fewer has nothing after them and gives an empty box. Item
            // codes are cut the same way below.
            txtCustomerCode_.setText(customer.size() > 2 ? customer.substr(2) : std::string());
            txtCustomerName_.setText(master["Customer_Name"].toString());
            txtDis_->setText(Toolkit::ToQt(plain(master["Sales_Ord_Disc_Amount"].toDouble())));
            txtFCDis_->setText(Toolkit::ToQt(plain(master["Sales_Ord_FC_Disc_Amount"].toDouble())));
            // The match ignores case but compares the whole text, so CREDIT finds Credit and not
            // Credit Card. A type that is not in the list leaves the current choice standing.
            const int type = cboPayType_->findText(Toolkit::ToQt(Text::Trim(master["Payment_Type"].toString())),
                                                   Qt::MatchFixedString);
            if (type >= 0) cboPayType_->setCurrentIndex(type);
        }
        Db::Recordset line = db->query("SELECT * FROM Sales_Order_Detail s WHERE s.Sales_Ord_No = ? AND " +
                                           AMBSystem::OpenLineSql(AMBSystem::SalesOrderLines(), "s") + " ORDER BY s.SL_No",
                                       {Text::Trim(orderNo)});
        if (line.empty()) {
            Prompt::message("Invalid Sales Order No", Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
            return;
        }
        const int count = static_cast<int>(line.recordCount());
        // One row more than the lines, because row 0 is the heading; the rows must exist before
        // their cells are written.
        g.setRows(count + 1);
        for (int row = 1; !line.eof(); line.moveNext(), ++row) {
            const auto number = [&](const char* column) { return line[column].isNull() ? 0.0 : line[column].toDouble(); };
            const std::string code = line["Item_Code"].isNull() ? std::string() : line["Item_Code"].toString();
            std::string unit = line["Unit_Name"].isNull() ? std::string() : line["Unit_Name"].toString();
            // A period type is joined to the unit name, so unit Car with period Day shows as
            // Car-Day; without one the unit stands alone.
            if (!line["Period_Type"].isNull() && !line["Period_Type"].toString().empty())
                unit += "-" + line["Period_Type"].toString();
            g.setText(row, DeliveryCol::Selected, "0");
            g.setText(row, DeliveryCol::ItemCode, code.size() > 2 ? code.substr(2) : std::string());
            g.setText(row, DeliveryCol::ItemName,
                      line["Item_Name"].isNull() ? std::string() : line["Item_Name"].toString());
            g.setText(row, DeliveryCol::UnitCode, plain(number("Unit_Code")));
            g.setText(row, DeliveryCol::Unit, unit);
            g.setText(row, DeliveryCol::FreeOfCost,
                      !line["FOC_Flag"].isNull() && line["FOC_Flag"].toBool() ? "1" : "0");
            g.setText(row, DeliveryCol::UnitQty, plain(number("Unit_Qty")));
            const double ordered = number("Sales_Ord_Ordered_Qty");
            // Ordered less already taken is what remains: 10 ordered and 4 saved leave 6. Both Qty
            // and BalanceQty start at it; the user may lower the first, while the second stays as
            // the ceiling used by afterEdit. Passing the open connection spares SavedQty a new one
            // for each line.
            const std::string open = plain(ordered - SavedQty(orderNo, number("SL_No"), db.get()));
            g.setText(row, DeliveryCol::Qty, open);
            g.setText(row, DeliveryCol::BalanceQty, open);
            g.setText(row, DeliveryCol::OrderedQty, plain(ordered));
            if (!line["Proj_No"].isNull()) g.setText(row, DeliveryCol::ProjectNo, line["Proj_No"].toString());
            g.setText(row, DeliveryCol::SourceLineNo, plain(number("SL_No")));
            g.setText(row, DeliveryCol::UnitPrice, plain(number("Sales_Ord_Unit_Price")));
            g.setText(row, DeliveryCol::DiscAmount, plain(number("Sales_Ord_Disc_Amount")));
            g.setText(row, DeliveryCol::FCDiscAmount, plain(number("Sales_Ord_FC_Disc_Amount")));
            g.setText(row, DeliveryCol::Amount, plain(number("Sales_Ord_Item_Amount")));
            g.setText(row, DeliveryCol::FCAmount, plain(number("Sales_Ord_FC_Item_Amount")));
            g.setText(row, DeliveryCol::FCUnitPrice, plain(number("Sales_Ord_FC_Unit_Price")));
            // Without an overall discount above zero both cells are left unwritten.
            if (number("Sales_Ord_Overall_Disc") > 0) {
                g.setText(row, DeliveryCol::OverallDisc, plain(number("Sales_Ord_Overall_Disc")));
                g.setText(row, DeliveryCol::OverallFCDisc, plain(number("Sales_Ord_Overall_FC_Disc")));
            }
            g.setText(row, DeliveryCol::LocationCode, std::to_string(globals.LocationCode));
            g.setText(row, DeliveryCol::LocationName, globals.LocationName);
            g.setText(row, DeliveryCol::LineCount, std::to_string(count));
        }
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kDeliveryModule, "Populate Sales Order", error, true);
    }
}

// The quantity comes from the library's record of what has been taken from an order line, with
// this delivery's own number handed along. Without a connection from the caller it opens one,
// which the local pointer keeps alive until the return. No record counts as 0, so the full ordered
// quantity is open.
double frmDelivery::SavedQty(const std::string& orderNo, double orderLineNo, Db::Connection* db) {
    std::unique_ptr<Db::Connection> own;
    if (db == nullptr) db = (own = Db::Connection::open(Program().Globals.ConnectionString)).get();
    const std::optional<AMBSystem::Take> take =
        AMBSystem::TakeOf(*db, AMBSystem::SalesOrderLines(), orderNo, orderLineNo, AMBSystem::Holding::Saved,
                          Text::Trim(txtDeliveryNo_->text().toStdString()));
    return take ? take->line.taken : 0;
}

// Every line's figures as the library works them out, the ticked ones' as the delivery stores them:
// each line's part of its order line after what the other deliveries hold, and the ticked ones' sums.
void frmDelivery::SumDeliveryLines() {
    GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows(); ++row) {
        // A row with neither a code nor a tick value ends the lines. For the rows before it the
        // figures are read as numbers and written back as bare number text, so the library meets
        // one form whether a cell was typed or loaded.
        if (g.text(row, DeliveryCol::ItemCode).empty() && g.text(row, DeliveryCol::Selected).empty()) break;
        for (int col : {DeliveryCol::Qty, DeliveryCol::UnitPrice, DeliveryCol::DiscAmount, DeliveryCol::Amount,
                        DeliveryCol::FCDiscAmount, DeliveryCol::FCAmount, DeliveryCol::FCUnitPrice})
            g.setText(row, col, plain(g.value(row, col)));
    }
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        const auto figuresOf = [&](AMBSales::DeliveryLines which) {
            return AMBSales::DeliveryGridFigures(*db, g, Toolkit::TrimmedOf(*txtDocumentNo_),
                                                 Toolkit::TrimmedOf(*txtDeliveryNo_), Program().Globals.AmountDigits, which);
        };
        const auto showLines = [&](const AMBSales::DeliveryFigures& figures) {
            for (size_t i = 0; i < figures.rows.size(); ++i) {
                // The figures come as a compact list, and rows tells which grid row each belongs
                // to. With rows 2 and 5 ticked, entry 1 goes to row 5, so the index must not be
                // used as a row number.
                g.setText(figures.rows[i], DeliveryCol::Amount, plain(figures.home.lines[i].amount));
                g.setText(figures.rows[i], DeliveryCol::FCAmount, plain(figures.shown.lines[i].amount));
            }
        };
        // An open line shows what it is worth at its quantity; the ticked ones what the delivery stores.
        showLines(figuresOf(AMBSales::DeliveryLines::Listed));
        const AMBSales::DeliveryFigures figures = figuresOf(AMBSales::DeliveryLines::Ticked);
        // The second pass overwrites the amounts of the ticked rows that the first pass had set.
        // Reversing the two would leave those rows with their listed worth, which can differ from
        // the totals shown next.
        showLines(figures);
        showTotals(figures.home, figures.shown);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kDeliveryModule, "SumDeliveryLines", error, true);
    }
}

void frmDelivery::showTotals(const AMBAccounts::DocumentFigures& home, const AMBAccounts::DocumentFigures& shown) {
    // Home figures go to the plainly named boxes and the shown currency's to those with FC in
    // their names.
    const auto show = [](QLineEdit* box, double amount) { box->setText(Toolkit::ToQt(Toolkit::AmountText(amount))); };
    show(txtSubTotal_, home.subTotal);
    show(txtFCSubTotal_, shown.subTotal);
    show(txtDiscAmt_, home.discount);
    show(txtFCDiscAmt_, shown.discount);
    show(txtTotalAmt_, home.total);
    show(txtFCTotalAmt_, shown.total);
}

// The order's lines as the library reads them, over a grid laid out afresh.
bool frmDelivery::GetSalesOrderDetails(const std::string& orderNo) {
    const auto& globals = Program().Globals;
    try {
        // The old lines are dropped before the order is read, so a failed lookup can't leave
        // another order's lines in the grid.
        FlexGridSettings();
        auto db = Db::Connection::open(globals.ConnectionString);
        // The open lines are counted with the same condition PopulateSalesOrder uses, to size the
        // grid before the library fills it: 3 open lines give 4 rows with the heading.
        const Db::Value open = db->scalar(
            "SELECT COUNT(*) FROM Sales_Order_Detail s WHERE s.Sales_Ord_No = ? AND " + AMBSystem::OpenLineSql(AMBSystem::SalesOrderLines(), "s"),
            {Text::Trim(orderNo)});
        flex_->grid().setRows(open.toInt() + 1);
        AMBSales::Delivery delivery;
        delivery.ADOConnectionString = globals.ConnectionString;
        delivery.SourceNo = Text::Trim(orderNo);
        delivery.DeliveryGridName = &flex_->grid();
        // The false result matters to eventFilter, which then clears the form. The fields below
        // are taken from the delivery object only once the library has read the order.
        if (!delivery.Get_Order_Details()) {
            Toolkit::ReportError(kDeliveryModule, "Get Sales Order Details", delivery.ErrDesc());
            return false;
        }
        dtpDocumentDate_ = delivery.SourceDate;
        txtDocumentPrefix_->setText(Toolkit::ToQt(delivery.SourcePrefix));
        txtCustomerCode_.setText(delivery.CustomerCode.size() > 2 ? delivery.CustomerCode.substr(2) : std::string());
        txtCustomerName_.setText(delivery.CustomerName);
        txtPaymentTerms_->setText(Toolkit::ToQt(delivery.PaymentTerms));
        const int type = cboPayType_->findText(Toolkit::ToQt(Text::Trim(delivery.PaymentType)), Qt::MatchFixedString);
        if (type >= 0) cboPayType_->setCurrentIndex(type);
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kDeliveryModule, "Get Sales Order Details", error, true);
        return false;
    }
}

}  // namespace Sales
