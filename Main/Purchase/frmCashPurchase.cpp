// The frame of the cash purchase: its controls, a new purchase, the payment types with the bank
// and card fields, locking, the vendor, and the footer's figures that follow every change.

#include "Main/Purchase/frmCashPurchase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <tuple>

#include "Components/AMBPurchase/CashPurchase.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Main/Purchase/PurchaseLookups.h"
#include "Main/Toolkit/DateBox.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/BankChequeChoice.h"
#include "Main/Toolkit/CashFooter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/DocumentTotals.h"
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
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace CashCol = AMBPurchase::CashPurchaseGrid;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

// The payment type texts below must equal the entries buildVendorFrame adds to cboPayType_,
// because the type chosen is recognised by its text.
constexpr const char* kCashPurchaseLayout = "Cash Purchase";
constexpr const char* kCheque = "Cheque";
constexpr const char* kCreditCard = "Credit Card";

const Toolkit::DocumentDescription kCashPurchase{.objectName = "frmCashPurchase",
                                                 .caption = "Cash Purchase",
                                                 .documentName = "Cash Purchase",
                                                 .module = kCashPurchaseModule,
                                                 .printKey = "CASH PURCHASE",
                                                 .saveQuestionName = "Cash Purchase"};

QComboBox* shownCombo(QWidget& parent, const char* objectName) {
    auto* box = new QComboBox(&parent);
    box->setObjectName(objectName);
    return box;
}

QLineEdit* lineBox(QWidget& parent, const char* objectName, int maxLength) {
    auto* box = new QLineEdit(&parent);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    return box;
}

QDateEdit* dateBox(QWidget& parent, const char* objectName) {
    auto* box = new Toolkit::DateBox(&parent);
    box->setObjectName(objectName);
    return box;
}

}  // namespace

// The frames and fields are made in the initialiser list, the rest by the build methods. The comma
// expression that starts txtFcDiscPercent_ adds the Sub Total row first, so that row comes before
// the discount percentage in the totals frame.
frmCashPurchase::frmCashPurchase(QWidget* parent)
    : DocumentEntryForm(kCashPurchase, parent),
      header_(*this, {.caption = "Cash Purchase",
                      .frameName = "Frame2",
                      .lookup = "imgCMNo",
                      .dateBox = "dtpCMDate",
                      .numberRight = true}),
      txtRefno_(addField<TextField>(header_.fields, "txtRefno", "Ref No.", Toolkit::LimitedTo(15))),
      dtpRefDate_(addField<Toolkit::DateField>(header_.fields, "dtpRefDate", "Ref Date")),
      vendor_(*this, Toolkit::VendorFrame("Frame3")),
      footerFrames_(*this),
      txtTaxCode_(addField<TextField>(footerFrames_.taxFrame, "txtTaxCode", "Tax Code", Toolkit::LimitedTo(10))),
      imgTaxCode_(Toolkit::AddLookupBeside(footerFrames_.taxFrame, "imgTaxCode")),
      txtTaxDescription_(addField<TextField>(footerFrames_.taxFrame, "txtTaxDescription", "Description")),
      lblFCSubTotal_(&Toolkit::FigureLabel(*footerFrames_.totals, "lblFCSubTotal")),
      txtFcDiscPercent_((footerFrames_.totalsFrame.addRow(*lblFCSubTotal_, "Sub Total"),
                         addField<TextField>(footerFrames_.totalsFrame, "txtFcDiscPercent", "Disc %", Toolkit::LimitedTo(12)))),
      txtFCDiscAmt_(addField<TextField>(footerFrames_.totalsFrame, "txtFCDiscAmt", "Disc. Amount", Toolkit::LimitedTo(12))),
      txtTaxRate_(addField<TextField>(footerFrames_.totalsFrame, "txtTaxRate", "Tax Rate")),
      txtTaxAmount_(addField<TextField>(footerFrames_.totalsFrame, "txtTaxAmount", "Tax Amount")),
      lblFCNetTotal_(&Toolkit::FigureLabel(*footerFrames_.totals, "lblFCNetTotal")) {
    Toolkit::WithoutMaximiseButton(*this);
    resize(Toolkit::TwipsToPixels(12045), Toolkit::TwipsToPixels(8000));
    // The build methods create the controls and helpers that connectEvents dereferences, so
    // connectEvents must come after all four.
    buildHeader();
    buildVendorFrame();
    buildGrid();
    buildFooter();
    connectEvents();
    checksShownDocument(AMBPurchase::CashPurchaseTables, *txtCMNo_);
    // Runs at opening and again at New, so a new purchase starts with freshly filled currency,
    // card and bank lists. It must come before NewRecord, which looks the home currency up in the
    // filled list; with an empty list no currency would be selected.
    const auto init = [this] {
        layOutGrid();
        Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
        card_->fill();
        bank_->fill(true);
    };
    onButton(FormAction::New, [this, init] {
        init();
        NewRecord();
    });
    onButton(FormAction::Save, [this] { SaveCashPurchase(); });
    onButton(FormAction::Process, [this] { ProcessMemo(); });
    init();
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 1);
    Toolkit::SetFormPosition(*this);
}

// Destroying lines_ needs the complete PurchaseItemLines type, which is known here.
frmCashPurchase::~frmCashPurchase() = default;

void frmCashPurchase::buildHeader() {
    // These three controls are hidden but hold real state: the document number, the purchase type
    // and the selection. NewRecord empties the number and puts both lists back to their first
    // entries, "Item" and "None".
    txtCMNo_ = &Toolkit::HiddenBox(*this, "txtCMNo", 32767);
    cboPurType_ = &Toolkit::HiddenCombo(*this, "cboPurType");
    cboPurType_->addItems({"Item", "Fixed Asset"});
    cboSelection_ = &Toolkit::HiddenCombo(*this, "cboSelection");
    cboSelection_->addItems({"None", "Sales Order", "Delivery", "Direct Delivery", "POS"});
    addContent(*header_.frame);
}

void frmCashPurchase::buildVendorFrame() {
    cboPayType_ = shownCombo(*vendor_.frame, "cboPayType");
    // A vendor's payment type is matched against these entries with exact case in VendorDisplay,
    // so changing a text here also changes which vendors set the type.
    cboPayType_->addItems({"Cash", "Credit Card", "Cheque"});
    vendor_.fields.addRow(*cboPayType_, "Type");
    // Two parallel lists, names and codes: the same index must mean the same currency in both, and
    // selectCurrency relies on it.
    std::tie(cboCurrency_, cboCurrencyCode_) = hiddenCurrencyLists();
    addContent(*vendor_.frame);
}

void frmCashPurchase::buildGrid() {
    // The grid has to exist before lines_, which is built on it. The column table then tells the
    // shared line helper where this document keeps each value, so a column moved in CashCol needs
    // no change in the helper.
    flex_ = &addDocumentGrid({CashCol::Quantity, CashCol::FCUnitPrice, CashCol::DiscountPercent, CashCol::FCUnitDiscount, CashCol::FCAmount});
    lines_ = std::make_unique<PurchaseItemLines>(
        *flex_,
        PurchaseLineColumns{.itemCode = CashCol::ItemCode,
                            .vendorItemCode = CashCol::VendorItemCode,
                            .itemName = CashCol::ItemName,
                            .unitCode = CashCol::UnitCode,
                            .unit = CashCol::Unit,
                            .unitQty = CashCol::UnitQty,
                            .quantity = CashCol::Quantity,
                            .accountShown = CashCol::AccountShown,
                            .accountNo = CashCol::AccountNo,
                            .locationName = CashCol::LocationName,
                            .locationCode = CashCol::LocationCode,
                            .projectNo = CashCol::ProjectNo,
                            .projectShown = CashCol::ProjectShown,
                            .freeOfCharge = CashCol::FreeOfCharge,
                            .taxable = CashCol::Taxable,
                            .taxType = CashCol::TaxType,
                            .discounts = {CashCol::DiscountPercent, CashCol::UnitDiscount, CashCol::FCUnitDiscount}});
}

// The cheque's bank is chosen from the branch's banks, which give the cheque its number.
void frmCashPurchase::buildFooter() {
    txtComments_ = &Toolkit::CommentsBox(*footerFrames_.footer);
    card_.emplace(*footerFrames_.payment);
    fraCheque_ = &Toolkit::ChequeFrame(*footerFrames_.payment, "Bank");
    // Created before bank_, whose constructor takes this box.
    txtChequeNo_ = lineBox(*fraCheque_, "txtChequeNo", 30);
    bank_ = new Toolkit::BankChequeChoice(*fraCheque_, *txtChequeNo_, kCashPurchaseModule);
    DtpChequeDate_ = dateBox(*fraCheque_, "DtpChequeDate");
    txtChequePayTo_ = lineBox(*fraCheque_, "txtChequePayTo", 250);
    Toolkit::AddCaptioned(*fraCheque_, {{"Name", &bank_->names()},
                                        {"Chq. No.", txtChequeNo_},
                                        {"Date", DtpChequeDate_},
                                        {"Payable To", txtChequePayTo_}});
    const Toolkit::CashTotalsShown shown{*lblFCSubTotal_, txtFcDiscPercent_, txtFCDiscAmt_, txtTaxRate_, txtTaxAmount_, *lblFCNetTotal_};
    // Comes last because it takes the comments, the card frame, the cheque frame and the figure
    // boxes made above. footer_ is empty until here, so nothing that reads the figures may run
    // earlier.
    footer_.emplace(Toolkit::LayOutCashFooter(*this, footerFrames_, *txtComments_, *card_->frame, *fraCheque_, shown));
    addContent(*footerFrames_.footer);
}

void frmCashPurchase::connectEvents() {
    connect(&header_.lookup, &QToolButton::clicked, this, &frmCashPurchase::LookupCashPurchase);
    connect(&vendor_.lookup, &QToolButton::clicked, this, &frmCashPurchase::LookupVendor);
    connect(&imgTaxCode_, &QToolButton::clicked, this, &frmCashPurchase::LookupTaxCode);
    // QComboBox::activated fires on the user's choice only, not on setCurrentIndex. Code that
    // changes the type itself, such as NewRecord and VendorDisplay, therefore calls payTypeChosen
    // afterwards.
    connect(cboPayType_, &QComboBox::activated, this, &frmCashPurchase::payTypeChosen);
    connect(&bank_->names(), &QComboBox::activated, this, [this] { setChanged(true); });
    // textChanged also fires when the program fills or clears the box; the focus test keeps those
    // changes from marking the purchase as changed.
    connect(txtComments_, &QPlainTextEdit::textChanged, this, [this] {
        if (txtComments_->hasFocus()) setChanged(true);
    });
    connect(&vendor_.code.box(), &QLineEdit::returnPressed, this, &frmCashPurchase::vendorCodeEntered);
    connect(&txtFcDiscPercent_.box(), &QLineEdit::returnPressed, this,
            [this] { NetTotal(CashDiscountMode::FCDiscountPercent); });
    // textEdited reports typing only, so the amounts written by showFigures do not mark the
    // purchase as changed.
    connect(&txtFCDiscAmt_.box(), &QLineEdit::textEdited, this, [this] { setChanged(true); });
    // These boxes act when the user leaves them, which has no signal of its own that fires on
    // every focus loss; eventFilter catches it instead.
    for (QObject* watched :
         std::initializer_list<QObject*>{&vendor_.code.box(), &txtFcDiscPercent_.box(), &txtFCDiscAmt_.box()})
        watched->installEventFilter(this);
    // The grid helper knows nothing of the form and reaches it through these callbacks. It asks
    // for editable and hasVendor at the time of use, so both follow the current state of the
    // purchase.
    lines_->connectGrid(this, {.beforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); },
                               .afterEdit = [this](int row, int col) { afterEdit(row, col); },
                               .lookup = [this](int col) { cellLookup(col); },
                               .deleteLine = [this] { deleteLine(); },
                               .editable = [this] { return editable(); },
                               .changed = [this] { setChanged(true); },
                               .hasVendor = [this] { return !vendor_.code.trimmedText().empty(); }});
    Toolkit::HookSpelling(*this, *flex_);
    Toolkit::HookSpelling(*this, vendor_.code.box());
    Toolkit::HookSpelling(*this, txtRefno_.box());
    Toolkit::HookSpelling(*this, *txtComments_);
}

// Acts on the watched boxes and then hands the event on to the base class, so the boxes still get
// their normal focus and key handling.
bool frmCashPurchase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == &vendor_.code.box()) vendorCodeLeft();
        // A locked purchase must keep its stored figures, so merely passing through the discount
        // boxes works nothing out; the same guard stands on the amount box.
        if (watched == &txtFcDiscPercent_.box() && editable()) NetTotal(CashDiscountMode::FCDiscountPercent);
        if (watched == &txtFCDiscAmt_.box() && editable()) FCDiscountAmtCalc();
    }
    // Taken on release, when the key press has already been handled and the box holds its final
    // text.
    if (event->type() == QEvent::KeyRelease && watched == &txtFCDiscAmt_.box() && editable()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) FCDiscountAmtCalc();
    }
    return DocumentEntryForm::eventFilter(watched, event);
}

void frmCashPurchase::layOutGrid() {
    GridModel::Grid& g = flex_->grid();
    // The handler is taken off before the grid is rebuilt, so that the emptying and laying out
    // below do not reach cellChanged; attach puts it back as the last step.
    g.setCellChangedHandler({});
    // Leaves the heading row only, which drops the old lines before the layout is applied.
    g.setRows(1);
    Toolkit::GenerateFlexGrid(kCashPurchaseLayout, *flex_);
    // The code addresses cells by the CashCol constants, so the grid must have at least that many
    // columns even when the layout gives fewer. The row check below likewise guarantees one line
    // to type in under the heading.
    if (g.columns() < CashCol::Columns) g.setColumns(CashCol::Columns);
    if (g.rows() < 2) g.setRows(2);
    g.setColumnType(CashCol::Taxable, GridModel::ColumnType::Boolean);
    ColFormats();
    lines_->lines().attach([this](int row, int col) { cellChanged(row, col); });
}

void frmCashPurchase::ColFormats() {
    GridModel::Grid& g = flex_->grid();
    // The digits are read from the globals at each call, so a changed setting shows only after
    // ColFormats runs again; followSetup, NewRecord and VendorDisplay call it for that reason.
    const auto& globals = Program().Globals;
    for (int col : {CashCol::UnitQty, CashCol::Quantity})
        g.setColumnFormat(col, Toolkit::ColumnPattern(globals.QtyDigits));
    flex_->setQuantityColumns({CashCol::Quantity}, globals.QtyDigits);
    for (int col :
         {CashCol::FCUnitPrice, CashCol::UnitPrice, CashCol::DiscountPercent, CashCol::UnitDiscount, CashCol::Amount})
        g.setColumnFormat(col, Toolkit::ColumnPattern(globals.PricingDigits));
    for (int col : {CashCol::FCUnitDiscount, CashCol::FCAmount})
        g.setColumnFormat(col, Toolkit::ColumnPattern(globals.AmountDigits));
}

// The digits and the tax code's rate as the books now hold them, and the purchase's figures worked
// out on them; the lines and boxes typed stay.
void frmCashPurchase::followSetup() {
    ColFormats();
    // A locked purchase gets the new column formats only; its tax rate and figures are not worked
    // out again.
    if (!editable()) return;
    // Has to come before GridTotalCalc, which reads the rate from the footer boxes this call
    // refreshes.
    Toolkit::RereadTaxCode("Purchase", {txtTaxCode_, txtTaxDescription_, txtTaxRate_});
    GridTotalCalc();
}

void frmCashPurchase::NewRecord() {
    const auto& globals = Program().Globals;
    for (Toolkit::LookupImage* image : {&header_.lookup, &vendor_.lookup, &imgTaxCode_}) image->showClosed();
    GridModel::Grid& grid = flex_->grid();
    // Fresh rows, as many as the layout gave: no text, note, bold or grey of an earlier purchase.
    const int rows = std::max(2, grid.rows());
    // The rebuild is marked as loading, as showFigures does for its own writing, so it is not
    // taken for the user's input. The mark must be taken off again before the user can type.
    lines_->lines().setLoading(true);
    grid.setRows(1);
    grid.setRows(rows);
    lines_->lines().setLoading(false);
    ColFormats();
    for (TextField* box : {&txtTaxCode_, &txtTaxDescription_, &txtTaxRate_, &txtTaxAmount_, &txtRefno_, &vendor_.code,
                           &vendor_.name, &txtFcDiscPercent_, &txtFCDiscAmt_})
        box->clear();
    header_.identity->clear();
    txtCMNo_->clear();
    header_.date.clear();
    dtpRefDate_.clear();
    cboPayType_->setCurrentIndex(0);
    cboPurType_->setCurrentIndex(0);
    cboSelection_->setCurrentIndex(0);
    for (QLabel* label : {footer_->subTotal, lblFCSubTotal_, footer_->total, lblFCNetTotal_}) label->clear();
    for (QLineEdit* box : {footer_->discPercent, footer_->discAmount, txtChequePayTo_, txtChequeNo_, card_->number}) box->clear();
    txtComments_->clear();
    selectCurrency(globals.HomeCurrencyCode);
    bank_->clear();
    // Locking sets which fields are enabled; payTypeChosen then shows or hides the card and cheque
    // frames, so a purchase reset from "Cheque" to "Cash" does not keep the cheque frame on view.
    Locking(false);
    payTypeChosen();
    // Emptied a second time, after the bank choice and the payment type were reset, so a new
    // purchase starts without a cheque number whatever those steps left in the box.
    txtChequeNo_->clear();
    DtpChequeDate_->setDate(QDate::currentDate());
    showState(Toolkit::EntryState::New);
    grid.setEditMode(GridModel::EditMode::KeyboardAndMouse);
    // Comes last because the clearing and selecting above may themselves mark the purchase as
    // changed.
    setChanged(false);
}

void frmCashPurchase::selectCurrency(const std::string& code) {
    // Matches the whole code without regard to case. A code not in the list gives -1, which leaves
    // both lists without a selection.
    const int index = cboCurrencyCode_->findText(Toolkit::ToQt(code), Qt::MatchFixedString);
    cboCurrencyCode_->setCurrentIndex(index);
    cboCurrency_->setCurrentIndex(index);
}

// The frame of the payment type chosen, its fields open while the purchase is; "Cheque" dates
// the cheque today and empties the card type.
void frmCashPurchase::payTypeChosen() {
    // At most one of the two flags is true. With "Cash" both are false: the card and cheque frames
    // are hidden and their fields disabled.
    const bool cheque = Toolkit::ShowsEntry(*cboPayType_, kCheque);
    const bool card = Toolkit::ShowsEntry(*cboPayType_, kCreditCard);
    // The flag means locked, hence the negation: a cheque opens the bank fields, another type
    // closes them.
    BankLock(!cheque);
    card_->frame->setVisible(card);
    if (cheque) card_->cards->setCurrentIndex(-1);
    for (QWidget* field : std::initializer_list<QWidget*>{card_->cards, card_->number})
        field->setEnabled(card && editable());
}

// True hides the cheque frame and disables its fields. False shows the frame, but the fields open
// only while the purchase is editable.
void frmCashPurchase::BankLock(bool flag) {
    fraCheque_->setVisible(!flag);
    for (QWidget* field : std::initializer_list<QWidget*>{&bank_->names(), txtChequeNo_, DtpChequeDate_, txtChequePayTo_})
        field->setEnabled(!flag && editable());
    // Runs for both values of the flag, so every call puts the date back to today. Code that shows
    // a stored cheque must set its date after this call.
    DtpChequeDate_->setDate(QDate::currentDate());
}

// Everything the user types is locked with the purchase; the payment fields open by their type.
void frmCashPurchase::Locking(bool flag) {
    // The base class locks its share first; the rest of the method covers the controls this form
    // adds.
    DocumentEntryForm::Locking(flag);
    for (TextField* box : {&vendor_.code, &vendor_.name, &txtFCDiscAmt_, &txtFcDiscPercent_, &txtRefno_, &txtTaxCode_})
        box->box().setEnabled(!flag);
    for (Toolkit::DateField* date : {&header_.date, &dtpRefDate_}) date->widget().setEnabled(!flag);
    for (QWidget* widget : std::initializer_list<QWidget*>{&vendor_.lookup, &imgTaxCode_, txtComments_, cboPayType_,
                                                           footer_->discAmount, cboCurrency_, cboSelection_})
        widget->setEnabled(!flag);
    // Unlocking alone does not open the payment fields: with "Cash" chosen, Locking(false) leaves
    // cheque and card fields disabled until the type changes.
    const bool cheque = Toolkit::ShowsEntry(*cboPayType_, kCheque);
    const bool card = Toolkit::ShowsEntry(*cboPayType_, kCreditCard);
    for (QWidget* field : std::initializer_list<QWidget*>{&bank_->names(), txtChequeNo_, DtpChequeDate_, txtChequePayTo_})
        field->setEnabled(cheque && !flag);
    for (QWidget* field : std::initializer_list<QWidget*>{card_->cards, card_->number}) field->setEnabled(card && !flag);
}

// ---- vendor ----

std::string frmCashPurchase::fullVendorCode() const { return Program().Globals.CompanyPrefix + vendor_.code.trimmedText(); }

// An inactive vendor, or one of another currency, is no vendor a cash purchase may name.
bool frmCashPurchase::VendorDisplay(const std::string& vendorCode) {
    // Collects the reason of whichever step fails, a refused code, a failed read or an exception,
    // so that all of them end in the one report below and a false result. The caller then decides
    // whether to clear the boxes.
    std::string refusal;
    try {
        AMBPurchase::Vendor vendor;
        vendor.ConnectionString = Program().Globals.ConnectionString;
        vendor.VendorCode = vendorCode;
        // The list's conditions are checked first, because Get_Vendor is asked by code alone;
        // without this test the form would not itself turn away an inactive or foreign-currency
        // vendor.
        if (!FindListedVendor(Text::Trim(vendorCode))) {
            refusal = vendorCode.size() > 2 ? "Invalid Vendor Code" : "Invalid Vendor Code.";
        } else if (vendor.Get_Vendor(Text::Trim(vendorCode))) {
            // "01V100" becomes "V100". The min keeps substr within the text, since a start beyond
            // the end throws; a code shorter than two characters gives an empty box.
            vendor_.code.setText(vendor.VendorCode.substr(std::min<size_t>(2, vendor.VendorCode.size())));
            vendor_.name.setText(vendor.VendorName);
            cboCurrency_->setCurrentIndex(-1);
            const int currency = cboCurrencyCode_->findText(Toolkit::ToQt(vendor.CurrencyCode), Qt::MatchFixedString);
            if (currency >= 0) selectCurrency(vendor.CurrencyCode);
            ColFormats();
            // The vendor's usual payment type is preselected only on an exact match, case
            // included; otherwise the type already chosen stays.
            if (const int type = cboPayType_->findText(Toolkit::ToQt(vendor.VendorPaymentType),
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
                type >= 0) {
                cboPayType_->setCurrentIndex(type);
                // setCurrentIndex does not emit activated, so the frames and fields have to be
                // switched here.
                payTypeChosen();
            }
            return true;
        } else {
            refusal = vendor.ErrDesc();
        }
    } catch (const std::exception& error) {
        refusal = Toolkit::FailureText(error);
    }
    Toolkit::ReportError(kCashPurchaseModule, "Vendor Display", refusal);
    return false;
}

void frmCashPurchase::forgetVendor() {
    // Clears only code and name; the currency and payment type that an earlier vendor set stay as
    // they are.
    vendor_.code.clear();
    vendor_.name.clear();
}

void frmCashPurchase::vendorCodeEntered() {
    const std::string code = vendor_.code.trimmedText();
    // An empty box is left alone, so Return in it opens no lookup. A good code has been shown by
    // VendorDisplay itself and needs nothing more.
    if (code.empty() || VendorDisplay(fullVendorCode())) return;
    forgetVendor();
    LookupVendor();
}

void frmCashPurchase::vendorCodeLeft() {
    // Leaving the box of a locked purchase must not reload the vendor, which could change its
    // payment type and currency.
    if (!editable()) return;
    const std::string code = vendor_.code.trimmedText();
    if (code.empty() || VendorDisplay(fullVendorCode())) return;
    Prompt::message("Invalid Vendor", Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
    // Emptied before the focus goes back and the lookup opens: when the box loses focus again,
    // vendorCodeLeft finds it empty and returns at once instead of refusing the same code again.
    forgetVendor();
    vendor_.code.box().setFocus();
    LookupVendor();
}

void frmCashPurchase::LookupVendor() {
    LookupVendorInto(vendor_, this, [this] {
        // Set by hand because text put in by the program does not count as typing. The list
        // supplies only code and name, so VendorDisplay then loads the vendor in full for its
        // currency and payment type.
        setChanged(true);
        VendorDisplay(fullVendorCode());
    });
}

// ---- the figures ----

AMBAccounts::DocumentFigures frmCashPurchase::purchaseFigures(const AMBAccounts::FooterDiscount& discount) const {
    // Reads the grid and the tax rate on show and writes nothing back, so it can be worked out for
    // a discount that may yet be refused.
    return AMBPurchase::CashPurchaseFigures(flex_->grid(), discount, footer_->read().taxRate,
                                            Program().Globals.AmountDigits);
}

// The purchase's figures shown as the purchase will store them: each line's amount and the footer.
void frmCashPurchase::showFigures(const AMBAccounts::DocumentFigures& figures) {
    // Starts from the boxes as they stand and lays the new figures over them, so values that the
    // figures do not replace, such as the tax rate used below, are kept.
    Toolkit::TotalsBoxes boxes = footer_->read();
    const int digits = Program().Globals.AmountDigits;
    GridModel::Grid& g = flex_->grid();
    // Without the loading mark the amounts written here could be taken for typed cells and start
    // another calculation.
    lines_->lines().setLoading(true);
    // Row 0 is the heading, so lines[0] belongs to grid row 1. The home and the shown amount get
    // the same value.
    for (int row = 1; row <= static_cast<int>(figures.lines.size()); ++row)
        for (int col : {CashCol::Amount, CashCol::FCAmount})
            g.setText(row, col, Text::FormatDecimal(figures.lines[row - 1].amount, digits));
    lines_->lines().setLoading(false);
    Toolkit::ShowFigures(boxes, figures);
    footer_->write(boxes, nullptr, true);
    taxReason_.show(Toolkit::NoTaxReason(boxes.taxRate, figures, Program().Globals.IncludeSalesTax));
}

// A discount typed: refused where it would take the purchase below nothing, `before` standing.
void frmCashPurchase::showTypedDiscount(const AMBAccounts::FooterDiscount& typed,
                                        const AMBAccounts::FooterDiscount& before) {
    // Hands the calculation over as a function, so the figures can be worked out for whichever
    // discount is to be tried, and shows only the outcome.
    showFigures(Toolkit::FiguresOfTypedDiscount(typed, before, [this](const AMBAccounts::FooterDiscount& discount) {
                    return purchaseFigures(discount);
                }).figures);
}

// A shown percentage above 0 governs; else the amount shown gives the discount.
AMBAccounts::FooterDiscount frmCashPurchase::shownDiscount() const {
    const Toolkit::TotalsBoxes boxes = footer_->read();
    // With 5 percent and an amount of 12 on show the result is 5 percent; with 0 percent and 12 it
    // is the amount 12.
    if (boxes.fcDiscPercent > 0) return {.by = AMBAccounts::DiscountBy::Percent, .value = boxes.fcDiscPercent};
    return {.by = AMBAccounts::DiscountBy::Amount, .value = boxes.fcDiscAmount};
}

// For changes other than a typed discount, such as a new tax rate: the discount on show is applied
// again without a fallback.
void frmCashPurchase::GridTotalCalc() { showFigures(purchaseFigures(shownDiscount())); }

void frmCashPurchase::FCDiscountAmtCalc() {
    setChanged(true);
    // A typed amount takes effect only while the percentage is 0, because shownDiscount prefers a
    // percentage above 0. The percentage is also the fallback: at 0 percent, a refused amount
    // leaves the purchase without a discount.
    showTypedDiscount(shownDiscount(),
                      {.by = AMBAccounts::DiscountBy::Percent, .value = footer_->read().fcDiscPercent});
}

// The mode names the box that was typed, and its value is used even when it is 0, unlike in
// shownDiscount. The fallback is of the other kind: a refused percentage leaves the shown amount
// standing, a refused amount the shown percentage.
void frmCashPurchase::NetTotal(CashDiscountMode mode) {
    const Toolkit::TotalsBoxes boxes = footer_->read();
    using AMBAccounts::DiscountBy;
    const AMBAccounts::FooterDiscount amount{DiscountBy::Amount, boxes.fcDiscAmount};
    const AMBAccounts::FooterDiscount percent{DiscountBy::Percent, boxes.fcDiscPercent};
    switch (mode) {
        case CashDiscountMode::FCDiscountPercent: showTypedDiscount(percent, amount); break;
        case CashDiscountMode::DiscountPercent:
            // The two home modes take their typed value from the home boxes but fall back on the
            // shown ones.
            showTypedDiscount({DiscountBy::Percent, boxes.discPercent}, amount);
            break;
        case CashDiscountMode::FCDiscountAmount: showTypedDiscount(amount, percent); break;
        case CashDiscountMode::DiscountAmount:
            showTypedDiscount({DiscountBy::Amount, boxes.discAmount}, percent);
            break;
    }
}

}  // namespace Purchase
