// The frame of the purchase return: its controls, a new return, the reference type, locking, the
// vendor, and the figures of the lines and the footer.

#include "Main/Purchase/frmPurchaseReturn.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <tuple>

#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Main/Purchase/PurchaseLookups.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace ReturnCol = AMBPurchase::PurchaseReturnGrid;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

// Runs the purchase return form: it builds the controls, starts new returns, and keeps vendor,
// locking and figures in step with the reference type. The reference type steers most of it:
// without a source the user picks the vendor and every line counts, while against a source the
// vendor is fixed and unticked lines are left out. NewRecord is the common starting point and
// needs all the controls built first. Edits to lines or discount lead to showFigures, which has
// the library work out the totals from the grid and writes them back to the boxes. The visible
// totals are therefore results and are never typed.
constexpr const char* kReturnLayout = "Purchase Return";
// The count includes the heading row, so a fresh grid offers 24 lines, rows 1 to 24.
constexpr int kGridRows = 25;

const Toolkit::DocumentDescription kPurchaseReturn{.objectName = "frmPurchaseReturn",
                                                   .caption = "Purchase Return",
                                                   .documentName = "Purchase Return",
                                                   .module = "AMB.PurchaseReturn",
                                                   .printKey = "PURCHASE-RETURN",
                                                   .optionTip = "Print Options of this Purchase Return",
                                                   .saveQuestionName = "Purchase Return"};

}  // namespace

// The comma expressions add the previous control's row before the next control is made, which
// keeps "Ref." above "Ref. No." in the frame. The members depend on each other: header_ must exist
// before the controls placed in its frame, and fraTotals_ before the fields of totals_.
frmPurchaseReturn::frmPurchaseReturn(QWidget* parent)
    : DocumentEntryForm(kPurchaseReturn, parent),
      header_(*this, {.caption = "Purchase Return",
                      .frameName = "fraHeader",
                      .lookup = "imgPurRetNo",
                      .dateBox = "dtpReturnDate",
                      .numberRight = true,
                      .dateCaption = "Date "}),
      cboReference_(new QComboBox(header_.frame)),
      lblRefIdentity_((header_.fields.addRow(*cboReference_, "Ref."), &Toolkit::FigureLabel(*header_.frame, "lblRefIdentity"))),
      imgRefNo_((header_.fields.addRow(*lblRefIdentity_, "Ref. No."), Toolkit::AddLookupBeside(header_.fields, "imgRefNo"))),
      vendor_(*this, Toolkit::VendorFrame("fraVendor")),
      fraFooter_(new QWidget(this)),
      fraTotals_(new QWidget(fraFooter_)),
      totals_(*fraTotals_),
      txtFCSubTotal_(addField<TextField>(totals_, "txtFCSubTotal", "Sub Total")),
      txtTaxRate_(addField<TextField>(totals_, "txtTaxRate", "Tax Rate")),
      txtTaxAmount_(addField<TextField>(totals_, "txtTaxAmount", "Tax Amount")),
      txtFCTotalAmt_(addField<TextField>(totals_, "txtFCTotalAmt", "Total Amount")) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(11175), Toolkit::TwipsToPixels(6900));
    buildHeader();
    buildVendorFrame();
    buildGrid();
    buildFooter();
    connectEvents();
    // Needs txtPurRetNo_, which buildHeader creates.
    checksShownDocument(AMBPurchase::PurchaseReturnTables, *txtPurRetNo_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] { SavePurchaseReturn(); });
    onButton(FormAction::Process, [this] { Process(); });
    // The lists are filled before NewRecord, which looks up the home currency in them.
    Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    // Comes after the build methods because it clears their boxes and lays out the grid through
    // flex_ and lines_.
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 1);
    Toolkit::SetFormPosition(*this);
}

frmPurchaseReturn::~frmPurchaseReturn() = default;

void frmPurchaseReturn::buildHeader() {
    cboReference_->setObjectName("cboReference");
    // The order of these entries must match the values of Reference, because reference() turns the
    // chosen index straight into one. Inserting an entry without changing the enumeration would
    // shift the meaning of those after it.
    cboReference_->addItems({"(none)", "Purchase Invoice", "Purchase Receive", "Cash Purchase"});
    txtPurRetNo_ = &Toolkit::HiddenBox(*this, "txtPurRetNo", 32767);
    txtPurRetNo_->setEnabled(false);
    txtRefNo_ = &Toolkit::HiddenBox(*this, "txtRefNo", 32767);
    addContent(*header_.frame);
}

void frmPurchaseReturn::buildVendorFrame() {
    txtLocation_ = new QLineEdit(vendor_.frame);
    txtLocation_->setObjectName("txtLocation");
    txtLocation_->setReadOnly(true);
    vendor_.fields.addRow(*txtLocation_, "Location");
    std::tie(cboCurrency_, cboCurrencyCode_) = hiddenCurrencyLists();
    addContent(*vendor_.frame);
}

void frmPurchaseReturn::buildGrid() {
    flex_ = &addDocumentGrid({ReturnCol::Quantity, ReturnCol::FCUnitPrice, ReturnCol::FCUnitDiscount, ReturnCol::FCAmount});
    // A column of -1 tells the shared line handling that this grid has no such column, as with the
    // accounts and free of charge. The project's shown text sits directly to the right of its
    // number.
    lines_ =
        std::make_unique<PurchaseItemLines>(*flex_, PurchaseLineColumns{.itemCode = ReturnCol::ItemCode,
                                                                        .vendorItemCode = ReturnCol::VendorItemCode,
                                                                        .itemName = ReturnCol::ItemName,
                                                                        .unitCode = ReturnCol::UnitCode,
                                                                        .unit = ReturnCol::Unit,
                                                                        .unitQty = ReturnCol::UnitQty,
                                                                        .quantity = ReturnCol::Quantity,
                                                                        .accountShown = -1,
                                                                        .accountNo = -1,
                                                                        .locationName = ReturnCol::LocationName,
                                                                        .locationCode = ReturnCol::LocationCode,
                                                                        .projectNo = ReturnCol::ProjectNo,
                                                                        .projectShown = ReturnCol::ProjectNo + 1,
                                                                        .freeOfCharge = -1,
                                                                        .taxable = ReturnCol::Taxable,
                                                                        .taxType = ReturnCol::TaxType,
                                                                        .discounts = {}});
}

void frmPurchaseReturn::buildFooter() {
    fraFooter_->setObjectName("fraFooter");
    auto* row = new QHBoxLayout(fraFooter_);
    row->setContentsMargins(0, 0, 0, 0);
    txtComments_ = &Toolkit::CommentsBox(*fraFooter_);
    auto* comments = new QWidget(fraFooter_);
    Toolkit::FieldFrame(*comments).addRow(*txtComments_, "Comments");
    // These boxes show results, so they are disabled for good; Locking does not open them.
    for (TextField* box : {&txtFCSubTotal_, &txtTaxRate_, &txtTaxAmount_, &txtFCTotalAmt_}) {
        box->box().setEnabled(false);
        box->box().setAlignment(Qt::AlignRight);
    }
    row->addWidget(comments, 1);
    row->addWidget(fraTotals_);
    // These hidden boxes take part in the work: TotalAmtCalc reads the discount from
    // txtFCDiscAmt_, and showFigures writes to all four.
    txtFCDiscAmt_ = &Toolkit::HiddenBox(*this, "txtFCDiscAmt", 32767);
    txtSubTotal_ = &Toolkit::HiddenBox(*this, "txtSubTotal", 32767);
    txtDiscAmt_ = &Toolkit::HiddenBox(*this, "txtDiscAmt", 32767);
    txtTotalAmt_ = &Toolkit::HiddenBox(*this, "txtTotalAmt", 32767);
    for (QLineEdit* box : {txtFCDiscAmt_, txtDiscAmt_}) Toolkit::AmountKeyFilter::install(*box);
    addContent(*fraFooter_);
}

void frmPurchaseReturn::connectEvents() {
    connect(&header_.lookup, &QToolButton::clicked, this, &frmPurchaseReturn::LookupPurchaseReturn);
    connect(&imgRefNo_, &QToolButton::clicked, this, &frmPurchaseReturn::LookupSource);
    connect(&vendor_.lookup, &QToolButton::clicked, this, &frmPurchaseReturn::LookupVendor);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so NewRecord
    // has to call referenceChosen itself.
    connect(cboReference_, &QComboBox::activated, this, &frmPurchaseReturn::referenceChosen);
    connect(txtComments_, &QPlainTextEdit::textChanged, this, [this] {
        // The focus test tells typing from filling by code: clearing the comments in NewRecord
        // does not mark the return as changed unless the box has the focus.
        if (txtComments_->hasFocus()) setChanged(true);
    });
    // Enter and leaving the box both lead to vendorCodeEntered; leaving arrives through
    // eventFilter.
    connect(&vendor_.code.box(), &QLineEdit::returnPressed, this, &frmPurchaseReturn::vendorCodeEntered);
    for (QLineEdit* box : {txtFCDiscAmt_, txtDiscAmt_}) {
        // textEdited is sent for typing and not for setText, so the figures written by showFigures
        // do not mark the return as changed.
        connect(box, &QLineEdit::textEdited, this, [this] { setChanged(true); });
        box->installEventFilter(this);
    }
    vendor_.code.box().installEventFilter(this);
    // The shared line handling reaches the form through these callbacks alone. They ask for the
    // state at the moment of use, so a change of lock or vendor needs no new connection.
    lines_->connectGrid(this, {.beforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); },
                               .afterEdit = [this](int row, int col) { afterEdit(row, col); },
                               .lookup = [this](int col) { cellLookup(col); },
                               .deleteLine = [this] { deleteLine(); },
                               .editable = [this] { return editable(); },
                               .changed = [this] { setChanged(true); },
                               .hasVendor = [this] { return !vendor_.code.trimmedText().empty(); }});
    Toolkit::HookSpelling(*this, *flex_);
    Toolkit::HookSpelling(*this, vendor_.code.box());
    Toolkit::HookSpelling(*this, *txtComments_);
}

// Works out the discount when its box loses the focus or on Enter or Tab, and looks up a typed
// vendor code on leaving. It swallows no event itself: each one goes on to the base class, whose
// answer is returned.
bool frmPurchaseReturn::eventFilter(QObject* watched, QEvent* event) {
    const bool discount = watched == txtDiscAmt_ || watched == txtFCDiscAmt_;
    // The box that had the event decides which amount counts, since both discount boxes may hold
    // different values until showFigures makes them equal.
    const auto recalculate = [&] { watched == txtDiscAmt_ ? DiscountAmtCalc() : FCDiscountAmtCalc(); };
    if (event->type() == QEvent::FocusOut) {
        if (watched == &vendor_.code.box() && editable()) vendorCodeEntered();
        if (discount && editable()) recalculate();
    }
    if (event->type() == QEvent::KeyRelease && discount && editable()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) recalculate();
    }
    return DocumentEntryForm::eventFilter(watched, event);
}

void frmPurchaseReturn::layOutGrid() {
    GridModel::Grid& g = flex_->grid();
    // Loading is switched on and the handler taken off before the rows go, so that emptying and
    // rebuilding the grid does not run cellChanged for cells that are only being laid out. The
    // handler is attached again at the end.
    lines_->lines().setLoading(true);
    g.setCellChangedHandler({});
    // Cutting down to the heading row drops the old lines before the layout is applied; the empty
    // ones are added afterwards.
    g.setRows(1);
    Toolkit::GenerateFlexGrid(kReturnLayout, *flex_);
    // The layout may define fewer columns than the code addresses, so the grid is widened to hold
    // every ReturnCol index. A wider layout is left as it is.
    if (g.columns() < ReturnCol::Columns) g.setColumns(ReturnCol::Columns);
    g.setRows(kGridRows);
    g.setColumnType(ReturnCol::Tick, GridModel::ColumnType::Boolean);
    g.setColumnType(ReturnCol::Taxable, GridModel::ColumnType::Boolean);
    for (int col : {ReturnCol::SourceLine, ReturnCol::FreeOfCharge}) g.setColumnHidden(col, true);
    lines_->lines().setLoading(false);
    lines_->lines().attach([this](int row, int col) { cellChanged(row, col); });
}

// Takes the decimal places from the global settings: one count for quantities, one for unit prices
// and one for discounts and amounts. It must run again after layOutGrid, which generates the
// columns anew.
void frmPurchaseReturn::ColFormats() {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    g.setColumnFormat(ReturnCol::Quantity, Toolkit::ColumnPattern(globals.QtyDigits));
    flex_->setQuantityColumns({ReturnCol::Quantity}, globals.QtyDigits);
    g.setColumnFormat(ReturnCol::FCUnitPrice, Toolkit::ColumnPattern(globals.PricingDigits));
    g.setColumnFormat(ReturnCol::UnitPrice, Toolkit::ColumnPattern(globals.PricingDigits));
    for (int col : {ReturnCol::FCUnitDiscount, ReturnCol::FCAmount, ReturnCol::Amount, ReturnCol::UnitDiscount})
        g.setColumnFormat(col, Toolkit::ColumnPattern(globals.AmountDigits));
}

// Empties the form for a new return. The order matters: the grid is laid out before its formats
// are set, and the state is shown before referenceChosen, which locks according to editable().
void frmPurchaseReturn::NewRecord() {
    const auto& globals = Program().Globals;
    cboReference_->setEnabled(true);
    sourceKind_.clear();
    sourceExchangeRate_ = 0;
    taxCode_.clear();
    for (Toolkit::LookupImage* image : {&header_.lookup, &imgRefNo_, &vendor_.lookup}) image->showClosed();
    // Must be set before referenceChosen is called below. That method starts a new record when
    // this is false, so the two would otherwise call each other without end.
    freshRecord_ = true;
    layOutGrid();
    const std::string zero = Toolkit::AmountText(0);
    txtTaxAmount_.setText(zero);
    txtTaxRate_.setText(zero);
    taxReason_.show({});
    for (QLabel* label : {header_.identity, lblRefIdentity_}) label->clear();
    for (QLineEdit* box : {txtPurRetNo_, txtRefNo_, txtLocation_}) box->clear();
    txtComments_->clear();
    vendor_.code.clear();
    vendor_.name.clear();
    header_.date.clear();
    for (TextField* box : {&txtFCSubTotal_, &txtFCTotalAmt_}) box->setText(zero);
    for (QLineEdit* box : {txtSubTotal_, txtDiscAmt_, txtFCDiscAmt_, txtTotalAmt_}) box->setText(Toolkit::ToQt(zero));
    // The currency box is disabled right after, so from here on the currency changes through code,
    // such as the vendor's own when a vendor is shown.
    selectCurrency(globals.HomeCurrencyCode);
    cboCurrency_->setEnabled(false);
    ColFormats();
    showState(Toolkit::EntryState::New);
    Locking(false);
    // Setting the index does not trigger the signal, hence the direct call that follows.
    cboReference_->setCurrentIndex(None);
    referenceChosen();
    // Last, because the steps above fill boxes and cells, which must not count as the user's
    // changes.
    setChanged(false);
}

frmPurchaseReturn::Reference frmPurchaseReturn::reference() const {
    // An empty selection has index -1, which is raised to 0 and so reads as "(none)".
    return static_cast<Reference>(std::max(0, cboReference_->currentIndex()));
}

// Another type after a source or a stored return was loaded starts a new return; the vendor comes
// from the source, so only a return without one chooses it.
void frmPurchaseReturn::referenceChosen() {
    // NewRecord calls this method again with freshRecord_ set, so the rest has already run by the
    // time it comes back, and the outer call just returns. The date typed is carried through the
    // clearing.
    if (!freshRecord_) {
        header_.date.keepThrough([this] { NewRecord(); });
        return;
    }
    const bool none = reference() == None;
    imgRefNo_.setEnabled(!none);
    // Without a source there is nothing to choose from, so the ticks are hidden; TotalAmtCalc
    // likewise ignores them in that case.
    flex_->grid().setColumnHidden(ReturnCol::Tick, none);
    // Called again because the vendor boxes depend on the reference type as well as on the lock.
    Locking(!editable());
}

// The vendor of a return against a source stays the source's.
// The digits the books now hold, and the return's figures worked out on them (its tax is its
// source's, or its code's); the lines typed stay.
void frmPurchaseReturn::followSetup() {
    // The formats follow the new digits even on a return that can no longer be edited, but its
    // figures stay as stored.
    ColFormats();
    if (!editable()) return;
    // Without a source the return is taxed at its code's rate as the books now hold it.
    if (reference() == None && !taxCode_.empty()) showTaxRate(taxCode_);
    TotalAmtCalc();
}

// The vendor code and its lookup need two things, an unlocked form and no source; the vendor's
// name and the other fields follow the lock alone.
void frmPurchaseReturn::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    const bool ownVendor = !flag && reference() == None;
    vendor_.code.box().setEnabled(ownVendor);
    vendor_.lookup.setEnabled(ownVendor);
    vendor_.name.box().setEnabled(!flag);
    for (QWidget* widget : std::initializer_list<QWidget*>{txtRefNo_, txtComments_, txtDiscAmt_, txtFCDiscAmt_,
                                                           txtLocation_, &header_.date.widget()})
        widget->setEnabled(!flag);
    flex_->grid().setEditMode(flag ? GridModel::EditMode::None : GridModel::EditMode::KeyboardAndMouse);
}

void frmPurchaseReturn::selectCurrency(const std::string& code) {
    // The match ignores case, so usd finds USD. The code list and the visible list are filled as a
    // pair, so one index serves for both.
    const int index = cboCurrencyCode_->findText(Toolkit::ToQt(code), Qt::MatchFixedString);
    if (index < 0) {
        cboCurrency_->setCurrentIndex(-1);
        return;
    }
    cboCurrencyCode_->setCurrentIndex(index);
    cboCurrency_->setCurrentIndex(index);
}

// The rate of the branch's first purchase tax code, or of the code named, as the books hold it; none: 0.
void frmPurchaseReturn::showTaxRate(const std::string& named) {
    const auto& g = Program().Globals;
    auto db = Db::Connection::open(g.ConnectionString);
    // The extra condition and the third parameter must appear together, as the placeholders are
    // filled by position. Without a name the sort by code makes the first row the branch's lowest
    // code.
    const Db::Recordset code = db->query(
        std::string("SELECT Tax_Code, Tax_Rate FROM TaxCodeMaster WHERE Company_Prefix = ? AND Branch_Prefix = ? AND "
                    "Tax_Type = 'Purchase'") +
            (named.empty() ? "" : " AND Tax_Code = ?") + " ORDER BY Tax_Code",
        named.empty() ? Db::Params{g.CompanyPrefix, g.BranchPrefix} : Db::Params{g.CompanyPrefix, g.BranchPrefix, named});
    // With no matching row the code becomes empty, and followSetup then no longer asks for a rate.
    taxCode_ = code.empty() ? std::string() : Text::Trim(code["Tax_Code"].toString());
    // A missing code and a rate stored as null both count as 0.
    const double rate = code.empty() || code["Tax_Rate"].isNull() ? 0 : code["Tax_Rate"].toDouble();
    txtTaxRate_.setText(Text::FormatDecimal(rate, g.PricingDigits));
}

// ---- vendor ----

std::string frmPurchaseReturn::fullVendorCode() const {
    // Company 01 and a typed 0045 give 010045. An empty box would give the prefix alone, which is
    // why vendorCodeEntered tests for that first.
    return Program().Globals.CompanyPrefix + vendor_.code.trimmedText();
}

// Answers false for an unknown vendor and for a failed read alike, so callers cannot tell them
// apart and no error is shown here.
bool frmPurchaseReturn::VendorDisplay(const std::string& vendorCode) {
    try {
        AMBPurchase::Vendor vendor;
        vendor.ConnectionString = Program().Globals.ConnectionString;
        vendor.VendorCode = vendorCode;
        if (!vendor.Get_Vendor(Text::Trim(vendorCode))) return false;
        // Drops the two characters of the company prefix: 010045 shows as 0045. A code of two
        // characters or fewer gives an empty box instead of reaching past its end.
        vendor_.code.setText(vendor.VendorCode.size() > 2 ? vendor.VendorCode.substr(2) : std::string());
        vendor_.name.setText(vendor.VendorName);
        selectCurrency(vendor.CurrencyCode);
        ColFormats();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A typed code no vendor has empties both boxes and opens the lookup.
void frmPurchaseReturn::vendorCodeEntered() {
    // The tests run left to right, so the vendor is read only for an open box with something in
    // it. A known code fills the boxes as part of the test, and nothing is left to do.
    if (!vendor_.code.box().isEnabled() || vendor_.code.trimmedText().empty() || VendorDisplay(fullVendorCode()))
        return;
    // Cleared before the lookup opens: the dialog takes the focus, which brings eventFilter back
    // here, and the empty box then ends that second call at once.
    vendor_.code.clear();
    vendor_.name.clear();
    LookupVendor();
}

void frmPurchaseReturn::LookupVendor() {
    // The callback reads the picked vendor again by its full code, which also brings in the
    // vendor's currency.
    LookupVendorInto(vendor_, this, [this] {
        setChanged(true);
        VendorDisplay(fullVendorCode());
    });
}

// ---- the figures ----

void frmPurchaseReturn::LineAmountCalc(int row) {
    AMBPurchase::WorkOutReturnLine(flex_->grid(), row, Program().Globals.AmountDigits);
}

// The lines up to the first without item name and tick; with a source only the ticked ones. Their
// figures are written back as the numbers they read (letters read 0).
void frmPurchaseReturn::rewriteLineFigures(bool ticksCount) const {
    GridModel::Grid& g = flex_->grid();
    for (int row = 1; row < g.rows(); ++row) {
        // Tested before the end of the list, so an unticked line is passed over and does not stop
        // the loop, even if it has no item name.
        if (ticksCount && g.text(row, ReturnCol::Tick) == "0") continue;
        if (g.text(row, ReturnCol::ItemName).empty() && g.text(row, ReturnCol::Tick).empty()) break;
        for (int col : {ReturnCol::Quantity, ReturnCol::FCUnitPrice, ReturnCol::FCUnitDiscount, ReturnCol::FCAmount,
                        ReturnCol::UnitPrice, ReturnCol::Amount, ReturnCol::UnitDiscount})
            g.setText(row, col, Text::CStr(g.value(row, col)));
    }
}

// The return's figures as the save will store them, worked by the library from the grid, its
// discount the amount in `discountBox`; the lines show their parts of their source lines.
void frmPurchaseReturn::showFigures(double discount) {
    AMBAccounts::DocumentFigures f;
    try {
        AMBPurchase::PurchaseReturn purchaseReturn;
        // Fills the return as for a save, so the totals shown come from the same values that
        // saving would use. The discount is set after this call, since it has to replace the one
        // taken from the form.
        setSaveProperties(purchaseReturn);
        purchaseReturn.PurchaseRtnFCDiscAmount = discount;
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        f = purchaseReturn.GridFigures(*db);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure("AMB.PurchaseReturn", "showFigures", error, true);
        // After a failure the boxes keep their earlier figures instead of showing zeros.
        return;
    }
    // The plain box and its FC partner get the same amount, here and for the discount and total
    // below.
    for (QLineEdit* box : {txtSubTotal_, &txtFCSubTotal_.box()}) box->setText(Toolkit::ToQt(Toolkit::AmountText(f.subTotal)));
    // Both boxes take the discount the library returned, so the next calculation starts from the
    // same amount whichever box it reads.
    for (QLineEdit* box : {txtDiscAmt_, txtFCDiscAmt_}) box->setText(Toolkit::ToQt(Toolkit::AmountText(f.discount)));
    txtTaxAmount_.setText(Toolkit::AmountText(f.tax));
    taxReason_.show(Toolkit::NoTaxReason(Toolkit::FigureOf(txtTaxRate_), f, Program().Globals.IncludeSalesTax));
    for (QLineEdit* box : {txtTotalAmt_, &txtFCTotalAmt_.box()}) box->setText(Toolkit::ToQt(Toolkit::AmountText(f.total)));
}

void frmPurchaseReturn::TotalAmtCalc() {
    // The lines are rewritten first because the library reads the grid: it should work on the
    // numbers the user sees. Ticks count only when there is a source.
    rewriteLineFigures(reference() != None);
    showFigures(Toolkit::FigureOf(*txtFCDiscAmt_));
}

// Takes the discount from the plain box and leaves the lines' text alone. showFigures then copies
// the result to the FC box, where TotalAmtCalc will look for it.
void frmPurchaseReturn::DiscountAmtCalc() {
    setChanged(true);
    showFigures(Toolkit::FigureOf(*txtDiscAmt_));
}

// The counterpart for the FC box; the return is marked as changed before the calculation, so the
// mark stays even if that fails.
void frmPurchaseReturn::FCDiscountAmtCalc() {
    setChanged(true);
    showFigures(Toolkit::FigureOf(*txtFCDiscAmt_));
}

}  // namespace Purchase
