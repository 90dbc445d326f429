// The frame of the sales return: its controls, a new return, locking, the reference kinds and
// their lookups, the loaded document or the chosen customer, and the footer's figures.

#include "Main/Sales/frmSalesReturn.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Components/AMBSales/Customer.h"
#include "Components/AMBSales/SalesReturn.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Main/Sales/FooterBoxes.h"
#include "Main/Sales/LocationCells.h"
#include "Main/Sales/SalesLineEntry.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Main/Toolkit/frmFlexNote.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace ReturnCol = AMBSales::SalesReturnGrid;
using Toolkit::DiscountDriver;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

// Names the grid layout that the constructor asks GenerateFlexGrid for, before any code addresses
// a cell.
constexpr const char* kReturnLayout = "Sales Return";

const Toolkit::DocumentDescription kSalesReturn{.objectName = "frmSalesReturn",
                                                .caption = "Sales Return",
                                                .documentName = "Sales Return",
                                                .module = "AMB.SalesReturn",
                                                .printKey = "SALES-RETURN",
                                                .saveQuestionName = "Sales Return"};

// Makes a box for a value that the form keeps as text without showing it, such as a full document
// number or a home currency figure. Callers keep the address of the returned box.
QLineEdit& hiddenReturnBox(QWidget& form, const char* objectName) { return Toolkit::HiddenBox(form, objectName, 32767); }

}  // namespace

// C++ initialises members in the order the class declares them, not in the order listed here. The
// frames must therefore be declared before the layouts and labels that dereference them. The comma
// expressions add the label's row first, because the lookup image is then put beside that row.
frmSalesReturn::frmSalesReturn(QWidget* parent)
    : DocumentEntryForm(kSalesReturn, parent),
      fraHeader_(new QGroupBox("Sales Return", this)),
      header_(*fraHeader_),
      lblIdentity_(Toolkit::BoxedLabel(*fraHeader_, "lblIdentity")),
      imgReturnNo_((header_.addRow(*lblIdentity_, "No."), Toolkit::AddLookupBeside(header_, "imgReturnNo"))),
      dtpReturnDate_(addField<Toolkit::DateField>(header_, "dtpReturnDate", "Date")),
      fraCustomer_(new QGroupBox("Customer", this)),
      customer_(*fraCustomer_),
      lblCustomerCode_(Toolkit::BoxedLabel(*fraCustomer_, "lblCustomerCode")),
      imgCustomerCode_(
          (customer_.addRow(*lblCustomerCode_, "ID"), Toolkit::AddLookupBeside(customer_, "imgCustomerCode"))),
      footerFrames_(*this),
      txtTaxCode_(addField<TextField>(footerFrames_.taxFrame, "txtTaxCode", "Tax Code", Toolkit::LimitedTo(10))),
      imgTaxCode_(Toolkit::AddLookupBeside(footerFrames_.taxFrame, "imgTaxCode")),
      txtTaxDescription_(addField<TextField>(footerFrames_.taxFrame, "txtTaxDescription", "Description")),
      txtFCSubTotal_(addField<TextField>(footerFrames_.totalsFrame, "txtFCSubTotal", "Sub Total")),
      txtFCDiscPercent_(addField<TextField>(footerFrames_.totalsFrame, "txtFCDiscPercent", "Disc %", Toolkit::LimitedTo(12))),
      txtFCDiscAmt_(addField<TextField>(footerFrames_.totalsFrame, "txtFCDiscAmt", "Disc Amount", Toolkit::LimitedTo(12))),
      txtTaxRate_(addField<TextField>(footerFrames_.totalsFrame, "txtTaxRate", "Tax Rate")),
      txtTaxAmount_(addField<TextField>(footerFrames_.totalsFrame, "txtTaxAmount", "Tax Amount")),
      txtFCTotalAmt_(addField<TextField>(footerFrames_.totalsFrame, "txtFCTotalAmt", "Total Amount")) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(11025), Toolkit::TwipsToPixels(7365));
    // The date alone is no change worth a question on closing.
    dtpReturnDate_.changed = {};
    // The build steps come before connectEvents, which dereferences the reference combo, the grid,
    // the comments box and locations_. These exist only once the three build methods have run.
    buildHeader();
    buildGrid();
    buildFooter();
    connectEvents();
    // Needs txtReturnNo_, which buildHeader has just made.
    checksShownDocument(AMBSales::SalesReturnTables, *txtReturnNo_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] { SaveReturn(); });
    onButton(FormAction::Process, [this] { Process(); });
    Toolkit::GenerateFlexGrid(kReturnLayout, *flex_);
    // The layout may give fewer columns than ReturnCol addresses. Widening the grid here lets
    // NewRecord and the loaders use every ReturnCol index.
    if (flex_->grid().columns() < ReturnCol::Columns) flex_->grid().setColumns(ReturnCol::Columns);
    Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    // Runs once the grid has its full width, since it blanks cells column by column and sets
    // column types by index.
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 1);
    Toolkit::SetFormPosition(*this);
}

frmSalesReturn::~frmSalesReturn() {
    // Takes the form off its two discount boxes before its members are destroyed, so that a focus
    // change during teardown cannot start NetTotal on a form that is partly gone.
    for (QLineEdit* box : {&txtFCDiscPercent_.box(), &txtFCDiscAmt_.box()}) box->removeEventFilter(this);
}

// Goes in front of a picked customer code to make the full code under which the customer is read.
std::string frmSalesReturn::companyPrefix() const { return Program().Globals.CompanyPrefix; }

void frmSalesReturn::buildHeader() {
    fraHeader_->setObjectName("fraHeader");
    cboReference_ = new QComboBox(fraHeader_);
    cboReference_->setObjectName("cboReference");
    // The order of these entries is a contract. reference() casts the index straight to
    // ReturnReference, and LookupReference selects an entry by casting the kind back. A new kind
    // must take the same position in both places, with "(none)" staying at index 0.
    cboReference_->addItems({"(none)", "Sales Invoice", "Delivery Note", "Direct Delivery Note", "Cash Memo"});
    header_.addRow(*cboReference_, "Ref.");
    lblRefIdentity_ = Toolkit::BoxedLabel(*fraHeader_, "lblRefIdentity");
    header_.addRow(*lblRefIdentity_, "Ref. No.");
    imgRefNo_ = &Toolkit::AddLookupBeside(header_, "imgRefNo");
    // These two boxes hold the full document numbers, while the labels show them without their
    // leading part. Code that needs the number itself must read the box, not the label.
    txtReturnNo_ = &hiddenReturnBox(*this, "txtReturnNo");
    txtRefNo_ = &hiddenReturnBox(*this, "txtRefNo");
    lblRefDate_ = &Toolkit::HiddenLabel(*this, "lblRefDate");
    addContent(*fraHeader_);

    fraCustomer_->setObjectName("fraCustomer");
    lblCustomerName_ = Toolkit::BoxedLabel(*fraCustomer_, "lblCustomerName");
    customer_.addRow(*lblCustomerName_, "Name");
    // The two combos run in parallel: one index means the same currency in both, which
    // selectCurrency relies on.
    cboCurrency_ = &Toolkit::HiddenCombo(*this, "cboCurrency");
    cboCurrencyCode_ = &Toolkit::HiddenCombo(*this, "cboCurrencyCode");
    addContent(*fraCustomer_);
}

void frmSalesReturn::buildGrid() {
    flex_ = new Toolkit::GridView(this);
    flex_->setObjectName("Flex");
    flex_->takeFigures({ReturnCol::ReturnQty, ReturnCol::FCUnitPrice, ReturnCol::DiscPercent, ReturnCol::FCUnitDiscount, ReturnCol::FCAmount});
    addContent(*flex_);
    // Being static, the column description outlives this method and is one object shared by each
    // form of this class. The lookup columns are the same three that NewRecord marks with "...".
    static Toolkit::ItemLineColumns columns{
        .itemCode = ReturnCol::ItemCode,
        .itemName = ReturnCol::ItemName,
        .unitCode = ReturnCol::UnitCode,
        .unit = ReturnCol::Unit,
        .unitQty = ReturnCol::UnitQty,
        .locationName = ReturnCol::LocationName,
        .locationCode = ReturnCol::LocationCode,
        .lookupColumns = {ReturnCol::ItemCode, ReturnCol::ProjectShown, ReturnCol::LocationName}};
    lines_ = std::make_unique<Toolkit::ItemLines>(*flex_, columns);
    // Works on *lines_, so lines_ has to be made first and must stay in place as long as entry_
    // does. The return has no free of cost column, hence the -1, which is no grid index.
    entry_ =
        std::make_unique<SalesLineEntry>(*lines_,
                                         LineFigureColumns{.qty = ReturnCol::ReturnQty,
                                                           .price = ReturnCol::FCUnitPrice,
                                                           .discPercent = ReturnCol::DiscPercent,
                                                           .discPerUnit = ReturnCol::FCUnitDiscount,
                                                           .amount = ReturnCol::FCAmount,
                                                           .homeAmount = ReturnCol::HomeAmount,
                                                           .homeDiscPerUnit = ReturnCol::HomeUnitDiscount,
                                                           .homePrice = ReturnCol::HomeUnitPrice,
                                                           .freeOfCost = -1},
                                         LineEntryTexts{.module = "AMB.SalesReturn", .detailName = "Return Detail"});
    locations_ = std::make_unique<LocationCells>(*flex_, ReturnCol::LocationName, ReturnCol::LocationCode);
}

void frmSalesReturn::buildFooter() {
    txtComments_ = &Toolkit::CommentsBox(*footerFrames_.footer, {.scrollBarShown = true, .toolTip = "Enter Comments"});
    // The shown boxes are laid out in reading order from sub total to total. The comments box is
    // passed as well, so it has to be created first.
    LayOutTaxFooter(footerFrames_, *txtComments_,
                    {txtFCSubTotal_, txtFCDiscPercent_, txtFCDiscAmt_, txtTaxRate_, txtTaxAmount_, txtFCTotalAmt_});
    // The code comes only from the tax lookup or a source document, which also bring its
    // description and rate. A code typed by hand would leave those two behind.
    txtTaxCode_.box().setReadOnly(true);
    // Each of these hidden boxes is the partner of a shown FC box. footerBoxes pairs them, so that
    // both are read and written together.
    txtSubTotal_ = &hiddenReturnBox(*this, "txtSubTotal");
    txtDiscPercent_ = &hiddenReturnBox(*this, "txtDiscPercent");
    txtDiscAmt_ = &hiddenReturnBox(*this, "txtDiscAmt");
    txtTotalAmt_ = &hiddenReturnBox(*this, "txtTotalAmt");
    addContent(*footerFrames_.footer);
}

void frmSalesReturn::connectEvents() {
    connect(&imgReturnNo_, &QToolButton::clicked, this, &frmSalesReturn::LookupReturn);
    connect(imgRefNo_, &QToolButton::clicked, this, &frmSalesReturn::LookupReference);
    connect(&imgCustomerCode_, &QToolButton::clicked, this, &frmSalesReturn::LookupCustomer);
    connect(&imgTaxCode_, &QToolButton::clicked, this, &frmSalesReturn::LookupTaxCode);
    // NewRecord and the loaders change controls with loading_ set. The guard keeps the columns
    // from being switched halfway through, and NewRecord calls referenceLayout itself at its end.
    connect(cboReference_, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) referenceLayout();
    });
    // textChanged also fires when code sets or clears the text. Asking for the focus lets what the
    // user types count as a change, while text filled in from elsewhere does not.
    connect(txtComments_, &QPlainTextEdit::textChanged, this, [this] {
        if (txtComments_->hasFocus()) setChanged(true);
    });
    connect(&txtFCDiscPercent_.box(), &QLineEdit::returnPressed, this, [this] { NetTotal(DiscountDriver::ShownPercent); });
    // textEdited fires for the user's typing but not for setText, so writeBoxes can rewrite the
    // amount without marking the form changed. Typing only marks the change; the figures follow
    // when eventFilter sees the box left or Enter released.
    connect(&txtFCDiscAmt_.box(), &QLineEdit::textEdited, this, [this] { setChanged(true); });
    for (QLineEdit* box : {&txtFCDiscPercent_.box(), &txtFCDiscAmt_.box()}) box->installEventFilter(this);
    // These grid handlers are set once for the form's life. The cell changed handler is not among
    // them, because NewRecord takes it off and puts it back.
    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    // A click in the location column counts as a change only if pick reports one, so giving up
    // that choice leaves the form unchanged.
    flex_->CellButtonClick = [this](int row, int col) {
        if (col == ReturnCol::ItemCode) LookupItem();
        if (col == ReturnCol::LocationName && locations_->pick(row, *this)) setChanged(true);
    };
    // The key arrives by reference. It is set to 0 before the line is deleted, so that the
    // keystroke counts as used up.
    flex_->KeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete) return;
        key = 0;
        deleteLine();
    };
    // Notes are offered only once a customer is shown, so moving over a blank return does nothing.
    flex_->MouseMove = [this](Qt::MouseButtons button, Qt::KeyboardModifiers, int, int) {
        if (!Text::Trim(lblCustomerCode_->text().toStdString()).empty())
            Toolkit::ShowFlexNote(*flex_, static_cast<int>(button));
    };
    Toolkit::HookSpelling(*this, *flex_);
    Toolkit::HookSpelling(*this, *txtComments_);
}

// Turns leaving a discount box into a recalculation. The percentage box drives NetTotal directly,
// while the amount box goes through FCDiscountAmtCalc. The event is never swallowed: it goes on to
// the base class, so the box still handles its own focus and keys.
bool frmSalesReturn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == &txtFCDiscPercent_.box()) NetTotal(DiscountDriver::ShownPercent);
        if (watched == &txtFCDiscAmt_.box()) FCDiscountAmtCalc();
    }
    if (event->type() == QEvent::KeyRelease && watched == &txtFCDiscAmt_.box()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the keypad; Qt reports them as different
        // keys, so both are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) FCDiscountAmtCalc();
    }
    return DocumentEntryForm::eventFilter(watched, event);
}

ReturnReference frmSalesReturn::reference() const {
    // A combo with nothing selected has the index -1. That is raised to 0 and so read as "(none)",
    // which keeps the cast within the listed kinds.
    return static_cast<ReturnReference>(std::max(0, cboReference_->currentIndex()));
}

// Brings the whole form back to an empty, editable return. It also runs before a chosen reference
// is loaded, so whatever must survive it has to be copied beforehand or set again afterwards.
void frmSalesReturn::NewRecord() {
    for (Toolkit::LookupImage* image : {&imgTaxCode_, &imgReturnNo_, &imgCustomerCode_, imgRefNo_}) image->showClosed();
    loading_ = true;
    GridModel::Grid& grid = flex_->grid();
    // The handler is off while the cells are blanked; otherwise cellChanged would run for cell
    // after cell on lines that are half cleared.
    grid.setCellChangedHandler({});
    // Row 0 holds the headings, so 25 rows give 24 blank lines, numbered 1 to 24. The loop below
    // starts at 1 to leave the headings alone.
    grid.setRows(25);
    for (int row = 1; row < grid.rows(); ++row)
        for (int col = 0; col < grid.columns(); ++col) {
            grid.setText(row, col, "");
            // Cell data is kept apart from the text. Left in place, it would tie the previous
            // document's values, such as the item description set by describeItems, to a new line.
            grid.setCellData(row, col, "");
        }
    grid.setColumnType(ReturnCol::Selected, GridModel::ColumnType::Boolean);
    for (int col : {ReturnCol::ItemCode, ReturnCol::ProjectShown, ReturnCol::LocationName})
        grid.setComboList(col, "...");
    grid.setCellChangedHandler([this](int row, int col) { cellChanged(row, col); });
    // This fires the combo's change signal, which connectEvents ignores while loading_ is set.
    cboReference_->setCurrentIndex(0);
    showingSaved_ = false;
    processedReturn_ = false;
    // A new return starts without the kind and payment type of the document shown before.
    referenceType_.clear();
    refPaymentType_.clear();
    for (QLabel* label : {lblRefDate_, lblCustomerCode_, lblCustomerName_, lblIdentity_, lblRefIdentity_}) label->clear();
    for (QLineEdit* box : {txtRefNo_, txtReturnNo_}) box->clear();
    for (TextField* box : {&txtTaxAmount_, &txtTaxRate_, &txtTaxCode_, &txtTaxDescription_}) box->clear();
    taxReason_.show({});
    txtComments_->clear();
    dtpReturnDate_.clear();
    // The figure boxes start at a formatted zero rather than blank, the home box and its FC
    // partner alike.
    for (QLineEdit* box : {txtSubTotal_, txtDiscAmt_, txtTotalAmt_, txtDiscPercent_})
        box->setText(Toolkit::ToQt(Toolkit::AmountText(0)));
    for (TextField* box : {&txtFCSubTotal_, &txtFCDiscAmt_, &txtFCTotalAmt_, &txtFCDiscPercent_})
        box->setText(Toolkit::AmountText(0));
    ColFormats();
    showState(Toolkit::EntryState::New);
    // Unlocking comes before the last steps for a reason. It enables the reference lookup whatever
    // the kind, and referenceLayout then disables it again because the kind is "(none)".
    Locking(false);
    grid.setEditMode(GridModel::EditMode::KeyboardAndMouse);
    flex_->setEnabled(true);
    // The currency is never picked by hand here: it comes with the customer or the source document
    // through selectCurrency.
    cboCurrency_->setEnabled(false);
    // loading_ is lowered before the change mark is cleared, and the clearing comes after all the
    // resets above, so that none of them leaves an untouched return looking changed.
    loading_ = false;
    setChanged(false);
    // Called directly because the combo's own signal was ignored above, and would not have fired
    // at all if the combo already stood at "(none)".
    referenceLayout();
}

// The digits the books now hold, and the return's figures worked out on them (its tax is its
// source's); the lines typed stay.
void frmSalesReturn::followSetup() {
    ColFormats();
    // A locked return keeps the figures it shows; only one that can still be edited is worked out
    // again.
    if (editable()) GridTotals();
}

void frmSalesReturn::Locking(bool flag) {
    // The base class locks what entry forms have in common, then this form adds its own controls.
    // A control added to this form that must not change once locked belongs in the list below.
    DocumentEntryForm::Locking(flag);
    for (QWidget* control : std::initializer_list<QWidget*>{lblCustomerCode_, lblCustomerName_, txtComments_,
                                                            &dtpReturnDate_.widget(), txtDiscAmt_,
                                                            &txtFCDiscAmt_.box(), imgRefNo_, cboReference_})
        control->setEnabled(!flag);
}

// "(none)": the customer is chosen and the lines typed; a reference: its lines are ticked.
void frmSalesReturn::referenceLayout() {
    // The kind decides which columns make sense. Without a reference there is nothing to tick and
    // no share of a document's discount, so those two columns are hidden and the inventory value
    // is shown. With a reference it is the other way round.
    const bool none = reference() == ReturnReference::None;
    imgCustomerCode_.setEnabled(none);
    imgRefNo_->setEnabled(!none);
    GridModel::Grid& g = flex_->grid();
    g.setColumnHidden(ReturnCol::Selected, none);
    g.setColumnHidden(ReturnCol::FCOverallShare, none);
    g.setColumnHidden(ReturnCol::InventoryValue, !none);
}

void frmSalesReturn::selectCurrency(const std::string& code) {
    // The match is on the whole text and ignores case. A code that is not in the list leaves both
    // combos as they were.
    const int index = cboCurrencyCode_->findText(Toolkit::ToQt(Text::Trim(code)), Qt::MatchFixedString);
    if (index < 0) return;
    cboCurrencyCode_->setCurrentIndex(index);
    cboCurrency_->setCurrentIndex(index);
}

// ---- reference document and customer ----

void frmSalesReturn::LookupReference() {
    auto& g = Program().Globals;
    const ReturnReference kind = reference();
    if (kind == ReturnReference::None) return;
    // The prefix is turned into a quoted SQL literal once, and each statement below joins it in as
    // text.
    const std::string branch = Toolkit::SqlLiteral(g.BranchPrefix);
    struct Statement {
        std::string sql;
        const char* caption;
        std::optional<std::string> noun;  // what the count names: every lookup counts its own rows
        std::string number;  // searched and ordered by
    };
    // The first two columns of each statement are the short number to show and the full number to
    // load by. That order matters, because the choice is read back by position as Result2 and
    // Result5.
    Statement s;
    switch (kind) {
        case ReturnReference::SalesInvoice:
            s = {"SELECT DISTINCT \"Invoice No\", Sales_Inv_No, \"Invoice Date\", \"Customer Name\", Type FROM "
                 "QuerySalesReturnSalesInvoiceNos WHERE Branch_Prefix = " + branch,
                 "Sales Invoice Number Lookup", "References", "Sales_Inv_No"};
            break;
        case ReturnReference::Delivery:
            s = {"SELECT \"Delivery No\", Delivery_No, \"Date\", Payment_Type, Type FROM QuerySalesReturnDeliveryNo "
                 "WHERE Branch_Prefix = " + branch,
                 "Delivery Note Number Lookup", "Delivery Notes", "Delivery_No"};
            break;
        case ReturnReference::DirectDelivery:
            // The join repeats a delivery for each of its lines, and DISTINCT folds these into one
            // row. Only processed, uncancelled deliveries with something left on at least one line
            // are offered. SUBSTR from 8 drops the first seven characters, the same cut that
            // lblRefIdentity_ gets.
            s = {"SELECT DISTINCT SUBSTR(M.Direct_Delivery_No, 8) AS \"Delivery No\", M.Direct_Delivery_No, "
                 "M.Direct_Delivery_Date AS \"Date\", M.Customer_Name AS \"Customer Name\", M.Payment_Type FROM "
                 "Direct_Delivery_Master M INNER JOIN Direct_Delivery_Detail D ON M.Direct_Delivery_No = "
                 "D.Direct_Delivery_No WHERE M.Processed_Flag <> 0 AND M.Cancel_Flag = 0 AND M.Branch_Prefix = " +
                     branch + " AND " +
                     AMBSystem::LeftSql(AMBSystem::DirectDeliveryLines(), "D", AMBSystem::Holding::Processed) + " > 0",
                 "Delivery Note Number Lookup", "Direct Delivery Notes", "M.Direct_Delivery_No"};
            break;
        default:
            s = {"SELECT \"Cash Memo No\", Cash_Memo_No, \"Date\", Payment_Type FROM QuerySalesReturnCashMemo WHERE "
                 "Branch_Prefix = " + branch,
                 "Cash Memo Number Lookup", "Cash Memos", "Cash_Memo_No"};
    }
    // The flag is lowered before and after the lookup, so that no earlier choice is taken for this
    // one and this one is not left for the next lookup.
    g.LookupSelected(false);
    g.LookupCriteria = 4;
    g.LookupSql1 = s.sql;
    g.LookupColumn1 = s.number;
    g.LookupColumn2 = g.LookupColumn3 = g.LookupColumn4 = {};
    g.LookupOrder = s.number;
    bool chosen = false;
    // If the lookup throws, chosen stays false and the method ends below as if the user had
    // cancelled, before anything on the form is cleared.
    try {
        chosen = Toolkit::ShowSalesLookup({.Caption = s.caption, .DisplayName = s.noun, .LookupName = {}}, this);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    g.LookupSelected(false);
    imgRefNo_->showClosed();
    if (!chosen) return;
    // Both results are copied out of the shared globals before NewRecord runs.
    const std::string number = g.Result2;
    // Invoices and delivery notes carry their Type as the fifth column. The cash memo statement
    // has only four columns and the fifth of the direct delivery is the payment type, so these two
    // kinds get a fixed code instead.
    const std::string code = kind == ReturnReference::DirectDelivery ? "DDL"
                             : kind == ReturnReference::CashMemo     ? "CHM"
                                                                     : Text::Trim(g.Result5);
    // NewRecord clears the date along with the rest; keepThrough lets the date already entered
    // outlive that.
    dtpReturnDate_.keepThrough([this] { NewRecord(); });
    // NewRecord has put the combo back to "(none)" and cleared the type, so both are set after it.
    // With loading_ down again, changing the combo also switches the columns to the reference
    // layout.
    cboReference_->setCurrentIndex(static_cast<int>(kind));
    referenceType_ = code;
    // Only invoices of type "I" and deliveries of type "L" are loaded. Any other type stops here,
    // leaving a cleared form that shows the kind and remembers the type but has no lines.
    if ((kind == ReturnReference::SalesInvoice && code != "I") || (kind == ReturnReference::Delivery && code != "L"))
        return;
    loadReference(kind, number);
}

// This and the three methods after it load a document whose number the caller already has. Unlike
// LookupReference they neither clear the form nor set the kind in the combo, so the caller has to
// see to both.
bool frmSalesReturn::DisplayInvoiceDetails(const std::string& number) {
    return loadReference(ReturnReference::SalesInvoice, number);
}
bool frmSalesReturn::DisplayDeliveryDetails(const std::string& number) {
    return loadReference(ReturnReference::Delivery, number);
}
bool frmSalesReturn::DisplayDirectDeliveryDetails(const std::string& number) {
    return loadReference(ReturnReference::DirectDelivery, number);
}
bool frmSalesReturn::DisplayCashMemoDetails(const std::string& number) {
    return loadReference(ReturnReference::CashMemo, number);
}

// The loader replaces the grid's lines; a document with none left to return changes nothing and
// is refused, the form staying cleared with the kind.
bool frmSalesReturn::loadReference(ReturnReference kind, const std::string& number) {
    const auto& g = Program().Globals;
    AMBSales::SalesReturn loaded;
    loaded.ConnectionString = g.ConnectionString;
    loaded.CompanyPrefix = g.CompanyPrefix;
    loaded.BranchPrefix = g.BranchPrefix;
    GridModel::Grid& grid = flex_->grid();
    // Every way out of this method must lower loading_ again. Left up, it would make
    // FCDiscountAmtCalc return at once and stop the reference combo from changing the columns.
    loading_ = true;
    bool ok = false;
    try {
        switch (kind) {
            case ReturnReference::SalesInvoice: ok = loaded.Get_Sales_Invoice(number, grid); break;
            case ReturnReference::Delivery: ok = loaded.Get_Delivery(number, grid); break;
            case ReturnReference::DirectDelivery: ok = loaded.Get_Direct_Delivery(number, grid); break;
            case ReturnReference::CashMemo: ok = loaded.Get_CashMemo(number, grid); break;
            case ReturnReference::None: break;
        }
    } catch (const std::exception& error) {
        loading_ = false;
        Toolkit::ShowInformation(Toolkit::FailureText(error));
        return false;
    }
    // A loader can fail in two ways: by throwing, handled above, or by returning false with its
    // reason in ErrDesc. ok also stays false for the kind None, which has no loader.
    if (!ok) {
        loading_ = false;
        Toolkit::ShowInformation(loaded.ErrDesc());
        return false;
    }
    // A load that succeeds but brings no reference number means that nothing is left to return.
    // For a saved return no message is shown, though the result is still false.
    if (Text::Trim(loaded.RefNo).empty()) {
        loading_ = false;
        if (!showingSaved_) Toolkit::ShowInformation("No item of this document can be returned");
        return false;
    }
    // A saved return keeps the header it was shown with and only its lines are refreshed. A new
    // one takes the customer, currency, discount and tax from the source.
    if (!showingSaved_) showLoadedHeader(loaded, kind);
    const auto& digits = Program().Globals;
    // Lines stand together from row 1, so the first blank item code ends them. The loop rewrites
    // the loaded values as text with the digits set for quantities, prices and amounts: with two
    // quantity digits, 5 is shown as 5.00.
    for (int row = 1; row < grid.rows() && !Text::Trim(grid.text(row, ReturnCol::ItemCode)).empty(); ++row) {
        grid.setText(row, ReturnCol::ReturnQty,
                     Text::FormatDecimal(grid.value(row, ReturnCol::ReturnQty), digits.QtyDigits));
        grid.setText(row, ReturnCol::FCUnitPrice,
                     Text::FormatDecimal(grid.value(row, ReturnCol::FCUnitPrice), digits.PricingDigits));
        for (int col :
             {ReturnCol::DiscPercent, ReturnCol::FCUnitDiscount, ReturnCol::FCOverallShare, ReturnCol::FCAmount})
            grid.setText(row, col, Toolkit::AmountText(grid.value(row, col)));
        // An empty project stays empty; formatting it would turn the blank into a 0.
        if (!grid.text(row, ReturnCol::ProjectShown).empty())
            grid.setText(row, ReturnCol::ProjectShown,
                         Text::FormatDecimal(grid.value(row, ReturnCol::ProjectShown), 0));
    }
    if (kind == ReturnReference::SalesInvoice || kind == ReturnReference::Delivery) describeItems();
    // referenceLayout shows the discount share for any reference, so it is hidden again here for a
    // direct delivery.
    if (kind == ReturnReference::DirectDelivery) grid.setColumnHidden(ReturnCol::FCOverallShare, true);
    loading_ = false;
    return true;
}

void frmSalesReturn::showLoadedHeader(const AMBSales::SalesReturn& loaded, ReturnReference kind) {
    const std::string refNo = loaded.RefNo;
    txtRefNo_->setText(Toolkit::ToQt(refNo));
    lblRefIdentity_->setText(Toolkit::ToQt(Toolkit::TextAfter(refNo, 7)));
    // Cleared first, so that a source without a date does not keep the date of the document before
    // it.
    refDate_.reset();
    lblRefDate_->clear();
    if (!loaded.RefDate.isZero()) {
        refDate_ = loaded.RefDate;
        lblRefDate_->setText(Toolkit::ToQt(Text::Format(loaded.RefDate, "dd/mm/yyyy")));
    }
    lblCustomerCode_->setText(Toolkit::ToQt(Toolkit::TextAfter(loaded.CustomerCode, 2)));
    lblCustomerName_->setText(Toolkit::ToQt(loaded.CustomerName.str()));
    // Only an invoice or a cash memo brings its discount percentage and tax along. For the two
    // delivery kinds these boxes keep what they had, which after NewRecord is no tax and a zero
    // discount.
    if (kind == ReturnReference::SalesInvoice || kind == ReturnReference::CashMemo) {
        txtDiscPercent_->setText(Toolkit::ToQt(Toolkit::AmountText(loaded.DiscPercent)));
        txtFCDiscPercent_.setText(Toolkit::AmountText(loaded.DiscPercent));
        txtTaxRate_.setText(Toolkit::AmountText(loaded.TaxRate));
        txtTaxCode_.setText(loaded.TaxCode);
        txtTaxDescription_.setText(loaded.TaxDescription);
    }
    refPaymentType_ = loaded.PaymentType;
    // selectCurrency leaves the combos alone when it does not find the code. Emptying the shown
    // one first keeps a direct delivery with an unlisted currency from showing the previous one.
    if (kind == ReturnReference::DirectDelivery) cboCurrency_->setCurrentIndex(-1);
    selectCurrency(loaded.CurrencyCode);
    // Comes after the currency is selected, as it also does in CustomerDisplay.
    ColFormats();
}

// Stores each item's description from Item_Master as data behind the name cell, whose text stays
// as loaded. It makes one lookup per line and stops at the first blank item code.
void frmSalesReturn::describeItems() {
    GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows() && !Text::Trim(g.text(row, ReturnCol::ItemCode)).empty(); ++row)
        g.setCellData(row, ReturnCol::ItemName,
                      Toolkit::GetFldValue("Item_Master", "Description", "Item_Code", lines_->itemCode(row)));
}

void frmSalesReturn::LookupCustomer() {
    // With a reference the customer belongs to the source document, so none can be picked.
    if (reference() != ReturnReference::None) return;
    const std::optional<Toolkit::PickedParty> picked = Toolkit::PickActiveCustomer(this, "Customer ID Lookup");
    imgCustomerCode_.showClosed();
    if (!picked) return;
    lblCustomerCode_->setText(Toolkit::ToQt(picked->code));
    CustomerDisplay(companyPrefix() + picked->code);
}

// Gives false both for a customer that is not found and for a failure, without a message. The
// labels and the currency are touched only after the read has succeeded.
bool frmSalesReturn::CustomerDisplay(const std::string& customerCode) {
    try {
        AMBSales::Customer customer;
        customer.ConnectionString = Program().Globals.ConnectionString;
        customer.CustomerCode = customerCode;
        if (!customer.Get_Customer(customerCode)) return false;
        lblCustomerCode_->setText(Toolkit::ToQt(Toolkit::TextAfter(Text::Trim(customer.CustomerCode), 2)));
        lblCustomerName_->setText(Toolkit::ToQt(Text::Trim(customer.CustomerName)));
        selectCurrency(customer.CurrencyCode);
        ColFormats();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- the footer ----

FooterBoxes frmSalesReturn::footerBoxes() const {
    // The order is positional: each hidden box is followed by its shown partner, for the sub
    // total, discount percentage, discount amount and total. Swapping two entries would write
    // figures into the wrong boxes.
    return {txtSubTotal_,        &txtFCSubTotal_.box(), txtDiscPercent_, &txtFCDiscPercent_.box(),
            txtDiscAmt_,         &txtFCDiscAmt_.box(),  txtTotalAmt_,    &txtFCTotalAmt_.box()};
}

// The paired boxes do not cover the tax, so its rate and amount are added here from their own
// boxes.
Toolkit::TotalsBoxes frmSalesReturn::readBoxes() const {
    Toolkit::TotalsBoxes b = footerBoxes().read();
    b.taxRate = Toolkit::FigureOf(txtTaxRate_);
    b.taxRateDigits = Program().Globals.PricingDigits;
    b.taxAmount = Toolkit::FigureOf(txtTaxAmount_);
    return b;
}

// Every box but the one the user typed into; the rate keeps the text the lookup gave it.
void frmSalesReturn::writeBoxes(const Toolkit::TotalsBoxes& b, const QLineEdit* typed) {
    footerBoxes().write(b, typed);
    txtTaxAmount_.setText(Toolkit::AmountText(b.taxAmount));
}

// The return's figures, the discount given by the driving box, shown as the return will store
// them. A return of an invoice or a memo gives back its lines' shares of that document's
// discount, once: never its percentage worked out again.
void frmSalesReturn::NetTotal(DiscountDriver driver) {
    // The boxes are read into a value, worked on there and written back at the end. The driver
    // says which discount box is believed; the others follow from it.
    Toolkit::TotalsBoxes boxes = readBoxes();
    const std::vector<int> rows = countedRows();
    const std::optional<AMBSales::ReturnFigures> worked =
        returnFigures(rows, Toolkit::DrivenDiscount(boxes, driver), boxes.taxRate);
    // Without a result nothing has been written yet, so the lines and the footer stay as they
    // were.
    if (!worked) return;
    showLines(rows, *worked);
    Toolkit::ShowFigures(boxes, worked->figures);
    taxReason_.show(Toolkit::NoTaxReason(boxes.taxRate, worked->figures, Program().Globals.IncludeSalesTax));
    // The box the user typed into is left alone, so a typed "5" is not replaced by its formatted
    // text. If the discount was credited from the source lines, no box is spared, because a typed
    // value does not count then. Any other driver has no typed box either.
    const QLineEdit* typed = worked->credited                        ? nullptr
                             : driver == DiscountDriver::ShownPercent ? &txtFCDiscPercent_.box()
                             : driver == DiscountDriver::ShownAmount  ? &txtFCDiscAmt_.box()
                                                                      : nullptr;
    writeBoxes(boxes, typed);
}

// When lines change, the percentage holds and the amount follows. At 10 percent, a sub total going
// from 200 to 300 moves the discount from 20 to 30, unless the discount is credited from the
// source.
void frmSalesReturn::GridTotals() { NetTotal(DiscountDriver::ShownPercent); }

// A typed discount amount gives the percentage, and the tax and total follow it at once.
void frmSalesReturn::FCDiscountAmtCalc() {
    // Leaving the box also happens during a load or on a locked return; neither may mark a change
    // or work out new figures.
    if (loading_ || !editable()) return;
    setChanged(true);
    // The hidden amount takes the typed figure before NetTotal reads the boxes, so both amounts
    // agree when the calculation starts.
    txtDiscAmt_->setText(Toolkit::ToQt(Toolkit::AmountText(Toolkit::FigureOf(txtFCDiscAmt_))));
    NetTotal(DiscountDriver::ShownAmount);
}

void frmSalesReturn::LookupTaxCode() {
    if (!Toolkit::PickTaxCode("Sales", this, {txtTaxCode_, txtTaxDescription_, txtTaxRate_})) return;
    setChanged(true);
    // The new rate needs the tax and total worked out again. No discount box was typed into here,
    // so the hidden percentage drives and every paired box is rewritten.
    NetTotal(DiscountDriver::HomePercent);
    imgTaxCode_.showClosed();
}

}  // namespace Sales
