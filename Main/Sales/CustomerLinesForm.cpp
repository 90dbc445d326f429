/*
 * Builds an item-by-item sales entry form from a shape and keeps its customer, lines and footer in
 * step while the user types. The constructor creates the widgets and then connects them, so that
 * Enter, a button or a loss of focus leads to a customer search, a line step or NetTotal. NetTotal
 * is where the figures meet: it reads the footer, has the derived form work the document out
 * through workedFigures, and writes lines and footer back. The constructor does not run
 * layOutGrid, so a derived form has to call it before lines can be entered and settled.
 */
#include "Main/Sales/CustomerLinesForm.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Components/AMBSales/Customer.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridLayouts.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Strings.h"

namespace Sales {

using Toolkit::DiscountDriver;
using Toolkit::Program;
using Toolkit::TextField;

// The shape is kept by reference and must outlive the form. The comma expressions add the optional
// fields in mid-construction: the reference fields once header_ exists but before the customer
// frame, the location field once customer_ exists but before the footer. This relies on the
// members' order in the class: txtPONo_, dtpPODate_, cboLocationName_ and ImgLocationLookup_ are
// declared ahead of the member whose initialiser fills them, otherwise their own nullptr
// initialisers would run later and wipe the pointers.
CustomerLinesForm::CustomerLinesForm(const CustomerLinesShape& shape, QWidget* parent)
    : DocumentEntryForm(shape.document, parent),
      shape_(shape),
      header_(*this, {.caption = shape.document.caption,
                      .frameName = shape.frameName,
                      .lookup = shape.numberLookup,
                      .dateBox = shape.dateName,
                      .numberCaption = shape.numberCaption}),
      customer_((declareReferenceFields(), *this), {.caption = "Customer",
                                                    .frameName = "fraCustomer",
                                                    .codeBox = "txtCustomerCode",
                                                    .lookup = "imgCustomerCode",
                                                    .nameBox = shape.customerNameBox,
                                                    .nameLength = shape.customerNameLength}),
      footerFrames_((declareLocationField(), *this)),
      txtFCSubTotal_(addField<TextField>(footerFrames_.totalsFrame, "txtFCSubTotal", "Sub Total")),
      txtFcDiscPercent_(addField<TextField>(footerFrames_.totalsFrame, "txtFcDiscPercent", shape.discPercentCaption,
                                            Toolkit::LimitedTo(shape.discountLength))),
      txtFCDiscAmt_(addField<TextField>(footerFrames_.totalsFrame, "txtFCDiscAmt", shape.discAmountCaption,
                                        Toolkit::LimitedTo(shape.discountLength))),
      txtFCTotalAmt_(addField<TextField>(footerFrames_.totalsFrame, "txtFCTotalAmt", "Total Amount")) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(shape.widthTwips), Toolkit::TwipsToPixels(shape.heightTwips));
    buildHeader();
    buildGrid();
    buildFooter();
    // Comes after the three build steps because it dereferences flex_ and txtComments_, which are
    // null until then.
    connectEvents();
    Toolkit::SetToolbarImages(toolbar(), 1);
    Toolkit::SetFormPosition(*this);
}

// A FocusOut raised while the form is being torn down would still enter eventFilter, and from
// there CustomerDisplay or workedFigures, which are pure virtual once the derived part is gone.
CustomerLinesForm::~CustomerLinesForm() {
    for (TextField* box : {&customer_.code, &txtFcDiscPercent_, &txtFCDiscAmt_}) box->box().removeEventFilter(this);
    flex_->removeEventFilter(this);
}

// With the shape's flag off, both pointers stay null, so code that uses them has to check first.
void CustomerLinesForm::declareReferenceFields() {
    if (!shape_.referenceFields) return;
    txtPONo_ = &addField<TextField>(header_.fields, "txtPONo", "Ref No.", Toolkit::LimitedTo(15));
    dtpPODate_ = &addField<Toolkit::DateField>(header_.fields, "dtpPODate", "Ref Date");
}

void CustomerLinesForm::declareLocationField() {
    if (!shape_.locationField) return;
    cboLocationName_ = &addField<TextField>(customer_.fields, "cboLocationName", "Location ");
    ImgLocationLookup_ = &Toolkit::AddLookupBeside(customer_.fields, "ImgLocationLookup");
}

void CustomerLinesForm::buildHeader() {
    txtNumber_ = &Toolkit::HiddenBox(*this, shape_.numberBox, 32767);
    txtPaymentTerms_ = &Toolkit::HiddenBox(*this, "txtPaymentTerms", 32767);
    payType_ = &Toolkit::HiddenCombo(*this, shape_.payTypeBox);
    payType_->addItems({"Cash", "Credit"});
    addContent(*header_.frame);
    addContent(*customer_.frame);
}

void CustomerLinesForm::buildGrid() {
    flex_ = &addDocumentGrid(shape_.typedFigures);
    lines_ = std::make_unique<Toolkit::ItemLines>(*flex_, shape_.lineColumns);
    entry_ = std::make_unique<SalesLineEntry>(*lines_, shape_.figureColumns, shape_.entryTexts);
}

void CustomerLinesForm::buildFooter() {
    txtComments_ = &Toolkit::CommentsBox(*footerFrames_.comments, {.scrollBarShown = true});
    // LayOutFooter tells the four boxes apart by position alone: sub total, percentage, amount,
    // total.
    footer_ = std::make_unique<FooterBoxes>(
        LayOutFooter(*this, footerFrames_, *txtComments_,
                     {&txtFCSubTotal_, &txtFcDiscPercent_, &txtFCDiscAmt_, &txtFCTotalAmt_}));
    for (TextField* box : {&txtFCSubTotal_, &txtFCTotalAmt_}) {
        if (shape_.totalsDisabled)
            box->box().setEnabled(false);
        else
            box->box().setReadOnly(true);
    }
    if (shape_.percentAmountKeys) Toolkit::AmountKeyFilter::install(txtFcDiscPercent_.box());
    Toolkit::AmountKeyFilter::install(txtFCDiscAmt_.box());
    addContent(*footerFrames_.footer);
}

void CustomerLinesForm::connectEvents() {
    connect(&customer_.lookup, &QToolButton::clicked, this, &CustomerLinesForm::LookupCustomer);
    connect(&customer_.code.box(), &QLineEdit::returnPressed, this, &CustomerLinesForm::customerCodeEntered);
    connect(&txtFcDiscPercent_.box(), &QLineEdit::returnPressed, this, [this] { NetTotal(DiscountDriver::ShownPercent); });
    // Text set by the program also raises textChanged; the focus test keeps loading a document
    // from marking it changed.
    connect(txtComments_, &QPlainTextEdit::textChanged, this, [this] {
        if (txtComments_->hasFocus()) setChanged(true);
    });
    for (TextField* box : {&customer_.code, &txtFcDiscPercent_, &txtFCDiscAmt_}) box->box().installEventFilter(this);
    flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    flex_->CellButtonClick = [this](int, int col) {
        if (col == shape_.lineColumns.itemCode) lookupItem();
    };
    flex_->KeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete) return;
        key = 0;
        deleteLine();
    };
}

// Qt calls this before the box handles the event itself. The result comes from the base class, so
// the steps here never swallow the FocusOut.
bool CustomerLinesForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == &customer_.code.box()) customerCodeLeft();
        if (watched == &txtFcDiscPercent_.box()) NetTotal(DiscountDriver::ShownPercent);
        if (watched == &txtFCDiscAmt_.box()) discountAmountLeft();
    }
    return DocumentEntryForm::eventFilter(watched, event);
}

void CustomerLinesForm::layOutGrid() {
    GridModel::Grid& g = flex_->grid();
    lines_->setLoading(true);
    g.setRows(1);
    Toolkit::GenerateFlexGrid(shape_.layout, *flex_);
    // A stored layout may hold fewer columns than the code addresses: with 12 laid out and 15 in
    // the shape the grid grows to 15, while a layout of 18 is left alone.
    if (g.columns() < shape_.columns) g.setColumns(shape_.columns);
    lines_->setLoading(false);
    lines_->attach([this](int row, int col) { entry_->settle(row, col); });
}

// ---- customer ----

std::optional<std::string> CustomerLinesForm::showCustomer(const std::string& customerCode) {
    AMBSales::Customer customer;
    customer.ConnectionString = Program().Globals.ConnectionString;
    customer.CustomerCode = customerCode;
    // A failed search returns before any box is touched, so clearing the old customer is left to
    // the caller.
    if (!customer.Get_Customer(customerCode)) return std::nullopt;
    std::string code = Text::Trim(customer.CustomerCode);
    // The box shows the code without its first two characters: a stored "01C005" appears as
    // "C005". Callers put CompanyPrefix back in front before searching, and a code of two
    // characters or fewer shows as empty.
    customer_.code.setText(code.size() > 2 ? code.substr(2) : std::string());
    customer_.name.setText(Text::Trim(customer.CustomerName));
    txtPaymentTerms_->setText(Toolkit::ToQt(customer.CustomerPaymentTerms));
    // Index 1 is "Credit" by the order in which buildHeader adds the items.
    payType_->setCurrentIndex(1);
    return code;
}

void CustomerLinesForm::LookupCustomer() {
    const std::optional<Toolkit::PickedParty> picked = Toolkit::PickActiveCustomer(this, shape_.customerLookupCaption);
    if (picked) {
        customer_.code.setText(picked->code);
        // The code is read back from the box, so what is searched for is what the box holds,
        // trimmed. The result is not checked here, unlike in the two typed paths.
        CustomerDisplay(Program().Globals.CompanyPrefix + customer_.code.trimmedText());
    }
    customer_.lookup.showClosed();
}

// CustomerDisplay is called inside the condition for its effect: it fills the header, and only its
// failure goes on to the lookup. The code is cleared before the lookup opens, so if the lookup
// takes the focus away, customerCodeLeft finds an empty box and returns instead of searching for
// the same code again.
void CustomerLinesForm::customerCodeEntered() {
    const std::string code = customer_.code.trimmedText();
    if (code.empty() || CustomerDisplay(Program().Globals.CompanyPrefix + code)) return;
    customer_.code.clear();
    customer_.name.clear();
    LookupCustomer();
}

// Leaving the box also happens while a document is merely viewed, hence the editable() test. An
// empty code returns early and leaves the name and payment terms as they were.
void CustomerLinesForm::customerCodeLeft() {
    if (!editable()) return;
    const std::string code = customer_.code.trimmedText();
    if (code.empty() || CustomerDisplay(Program().Globals.CompanyPrefix + code)) return;
    customer_.code.clear();
    customer_.name.clear();
    txtPaymentTerms_->clear();
    LookupCustomer();
}

// ---- lines ----

void CustomerLinesForm::amountOpensBySale(int row, bool& cancel) const {
    // cancel arrives with the caller's answer and is changed only for the types listed. An item
    // without a known type, or of a type such as 5, leaves that answer standing.
    if (const std::optional<int> type = Toolkit::ItemTypeOf(lines_->itemCode(row))) {
        if (*type == 1 || *type == 2 || *type == 4) cancel = false;
        if (*type == 0 || *type == 3) cancel = true;
    }
}

void CustomerLinesForm::recalculate(int row) {
    entry_->calculate(row);
    // The percentage drives, so a discount amount typed earlier is worked out again from the
    // percentage box.
    NetTotal(DiscountDriver::ShownPercent);
}

// row is set to the current row even when nothing is returned, so callers should rely on the
// result and not on row. Row 0 is refused because lines start at 1.
std::optional<Toolkit::PickedItem> CustomerLinesForm::pickItem(int& row) {
    GridModel::Grid& g = flex_->grid();
    row = g.currentRow();
    if (g.currentColumn() != shape_.lineColumns.itemCode || row < 1) return std::nullopt;
    // Closes an open cell editor first, so that it cannot later write its old text over the picked
    // code.
    flex_->FinishEditing(true);
    std::optional<Toolkit::PickedItem> picked;
    try {
        picked = Toolkit::LookupSalesItem(this);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    if (!picked) return std::nullopt;
    g.setText(row, shape_.lineColumns.itemCode, picked->id);
    g.setText(row, shape_.lineColumns.itemName, picked->name);
    return picked;
}

void CustomerLinesForm::Printing(const std::string& mode) {
    Toolkit::PrintDocument(*shape_.print, Toolkit::TrimmedOf(*txtNumber_), shape_.printTemplate, mode, RunReport);
}

// ---- the figures ----

void CustomerLinesForm::showStoredFigures() {
    const GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    lines_->setLoading(true);
    // Stops at the first blank line: with rows 1 to 3 filled, 4 blank and 5 filled, only 1 to 3
    // are formatted.
    for (int row = 1; row < g.rows() && !lines_->isBlank(row); ++row)
        lines_->writeFigures(row, shape_.digits, globals.QtyDigits, globals.PricingDigits, globals.AmountDigits);
    lines_->setLoading(false);
}

// The lines up to the first blank one, reformatted and summed; then the discount from the box
// that drives it.
void CustomerLinesForm::NetTotal(DiscountDriver driver) {
    GridModel::Grid& g = flex_->grid();
    const auto& globals = Program().Globals;
    Toolkit::TotalsBoxes boxes = footer_->read();
    // The lambda lets the calculator ask for the figures with a discount of its choosing, while
    // the derived form decides how the grid's lines are read.
    const Toolkit::DrivenFigures driven = Toolkit::FiguresOfTypedDiscount(
        boxes, driver, [&](const AMBAccounts::FooterDiscount& discount) { return workedFigures(g, discount); });
    const AMBAccounts::DocumentFigures& figures = driven.figures;
    lines_->setLoading(true);
    // figures.lines counts from 0 and the grid's lines from 1, so row 1 takes lines[0]. The amount
    // and home amount columns receive the same text.
    for (int row = 1; row <= static_cast<int>(figures.lines.size()); ++row) {
        const std::string amount = Toolkit::AmountText(figures.lines[row - 1].amount);
        g.setText(row, shape_.figureColumns.amount, amount);
        g.setText(row, shape_.figureColumns.homeAmount, amount);
        lines_->writeFigures(row, shape_.digits, globals.QtyDigits, globals.PricingDigits, globals.AmountDigits);
    }
    lines_->setLoading(false);
    Toolkit::ShowFigures(boxes, figures);
    // The box named here is skipped by the write. If the percentage drives, its box keeps a typed
    // "7.5" while the other seven are reformatted. A refused discount names no box, so the typed
    // text is replaced too, as it is for any other driver.
    footer_->write(boxes, driven.refused                           ? nullptr
                          : driver == DiscountDriver::ShownPercent ? footer_->fcDiscPercent
                          : driver == DiscountDriver::ShownAmount  ? footer_->fcDiscAmount
                                                                   : nullptr);
}

void CustomerLinesForm::discountAmountLeft() {
    // Merely passing through the box of a document that is not editable must neither mark it
    // changed nor work it out again.
    if (!editable()) return;
    if (shape_.discountLeftMarksChanged) setChanged(true);
    NetTotal(DiscountDriver::ShownAmount);
}

}  // namespace Sales
