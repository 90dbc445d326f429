// The frame of the journal voucher: its controls, a new voucher, the type and currency lists, the
// lines' edit rules and lookups, the totals, and the allocation frame of the party lines.

#include "Main/Accounts/frmVouchers.h"


#include <QComboBox>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include "Components/AMBAccountsExt/LineKind.h"
#include "Components/AMBAccountsExt/Voucher.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Accounts/FormBoxes.h"
#include "Main/Accounts/JournalDocuments.h"
#include "Main/Accounts/JournalGrid.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

namespace VGrid = AMBAccountsExt::VoucherGrid;
namespace Col = AMBAccountsExt::AllocationGrid;
using AMBAccountsExt::KindOf;
using AMBAccountsExt::LineKind;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

const Toolkit::DocumentDescription kVoucherForm{.objectName = "frmVouchers",
                                                .caption = "Vouchers",
                                                .documentName = "Voucher",
                                                .module = "AMB.Voucher",
                                                .printKey = "VOUCHERS",
                                                .saveQuestionName = "Voucher"};

// Form heights in twips. showPartyFrame adds the second to the first while an allocation frame is
// shown, which makes 7000 + 2805 = 9805, and NewRecord goes back to 7000.
constexpr int kStandardTwips = 7000;
constexpr int kFrameTwips = 2805;

// One page is described in full and the others are copies with their differences. The direct and
// receipt pages are copied from invoices and not from hiddenZeros, so Discount and WriteOff are
// hidden on the first page alone. The order returned is the tab order: NewRecord hides index 2,
// and buildAllocation counts edits on indexes 0 and 1 as allocation changes, so a page cannot be
// moved without changing those places.
std::vector<AllocationPage> voucherCustomerPages() {
    namespace Ext = AMBAccountsExt;
    const AllocationPage invoices{.objectName = "FlexSalesInvoice", .caption = "Sales Invoice",
                                  .layout = "Adjustment Sales Invoice", .documentType = "Invoice",
                                  .vendorCust = "",  // a voucher's rows name no party kind
                                  .columns = Ext::kVoucherSalesColumns, .masterTable = "Sales_Invoice_Master",
                                  .numberColumn = "Sales_Inv_No", .signedChange = true,
                                  .inertColumns = {Col::Discount, Col::WriteOff}};
    AllocationPage hiddenZeros = invoices;
    hiddenZeros.hiddenColumns = {Col::Discount, Col::WriteOff};
    AllocationPage direct = invoices;
    direct.objectName = "FlexDirSalesInvoice";
    direct.caption = "Direct Sales Invoice";
    direct.documentType = "Direct Invoice";
    direct.masterTable = "Direct_Sales_Invoice_Master";
    direct.numberColumn = "Dir_Sales_Inv_No";
    AllocationPage receipts = invoices;
    receipts.objectName = "FlexReceipt";
    receipts.caption = "Receipts";
    receipts.documentType = "Receipt";
    receipts.masterTable = "Receipt_Master";
    receipts.numberColumn = "Receipt_No";
    return {hiddenZeros, direct, receipts};
}

// Built like the customer pages, with the same meaning of the tab positions. Here the first page
// itself carries the hidden and narrowed columns, so its copies inherit them unless they are
// reset.
std::vector<AllocationPage> voucherVendorPages() {
    namespace Ext = AMBAccountsExt;
    const AllocationPage invoices{.objectName = "FlexPurchaseInvoice", .caption = "Purchase Invoice",
                                  .layout = "Adjustment Purchase Invoice", .documentType = "Purchase Invoice",
                                  .vendorCust = "", .columns = Ext::kVoucherPurchaseColumns, .columnCount = 15,
                                  .masterTable = "Purchase_Invoice_Master", .numberColumn = "Purchase_Inv_No",
                                  .signedChange = true, .inertColumns = {Col::Discount},
                                  .hiddenColumns = {Col::Discount},
                                  .narrowedBy = {{Col::BranchName, 200}, {Col::Selected, 100}, {Col::DocumentNo, 100},
                                                 {Col::Identity, 100}, {Col::Date, 100}}};
    AllocationPage direct = invoices;
    direct.objectName = "FlexDirPurchaseInvoice";
    direct.caption = "Direct Purchase Invoice";
    direct.layout = "Direct Purchase Invoice";
    direct.documentType = "Direct Purchase Invoice";
    direct.masterTable = "Direct_Purchase_Invoice_Master";
    direct.numberColumn = "Direct_Pur_Inv_No";
    // Undoes what was copied from the invoice page. The payments page is copied from this one
    // afterwards and so starts without hidden or narrowed columns too.
    direct.hiddenColumns = {};
    direct.narrowedBy = {};
    AllocationPage payments = direct;
    payments.objectName = "FlexPayments";
    payments.caption = "Payments";
    payments.layout = nullptr;
    payments.documentType = "Payment";
    return {invoices, direct, payments};
}

}  // namespace

// Members are initialised in the order of their declaration in the class, which must keep
// fraHeader_ ahead of header_ and its fields, and fraFooter_ ahead of footer_. The body then
// builds the widgets before it connects them, because connectEvents dereferences the pointers that
// the build methods set.
frmVouchers::frmVouchers(QWidget* parent)
    : DocumentEntryForm(kVoucherForm, parent),
      fraHeader_(new QGroupBox("Voucher", this)),
      header_(*fraHeader_),
      txtVoucherIdentity_(addField<TextField>(header_, "txtVoucherIdentity", "No.", TextField::Options{.maxLength = 15})),
      ImgVoucherNo_(Toolkit::AddLookupBeside(header_, "ImgVoucherNo")),
      DTPVoucherDate_(addField<Toolkit::DateField>(header_, "DTPVoucherDate", "Date")),
      txtRefNo_(addField<TextField>(header_, "txtRefNo", "Ref. No.", TextField::Options{.maxLength = 50})),
      cboVoucher_(addField<Toolkit::CodeNameField>(header_, "cboVoucher", "Type", Toolkit::VoucherTypeList())),
      fraFooter_(new QWidget(this)),
      footer_(*fraFooter_),
      txtComments_(addField<Toolkit::MultiLineField>(footer_, "txtComments", "Comments", 255)) {
    Toolkit::WithoutMaximiseButton(*this);
    buildHeader();
    buildGrid();
    buildFooter();
    buildAllocation();
    connectEvents();
    // Dereferences txtVoucherNo_, which buildHeader creates, so it cannot move above that call.
    checksShownDocument(AMBAccountsExt::VoucherKind.shownTables(), *txtVoucherNo_);
    onButton(FormAction::New, [this] { NewRecord(); });
    onButton(FormAction::Save, [this] { SaveVoucher(); });
    onButton(FormAction::Process, [this] {
        // The hand-over runs only when ProcessVoucher reports success; a refused or abandoned
        // processing leaves the voucher on the form.
        if (ProcessVoucher()) handOverToReconciliation();
    });
    // Runs before Init, which is what fills the currency lists and lays out the grids.
    NewRecord();
    Init();
    // cellChanged ignores the grid while loading_ is set, so the flag drops only after the grids
    // are laid out. Clearing the changed mark afterwards lets the form open as unchanged.
    loading_ = false;
    setChanged(false);
    Toolkit::SetFormPosition(*this);
    Toolkit::SetToolbarImages(toolbar(), 1);
}

// journal_ is a plain object without a Qt parent, so nothing else deletes it. The widgets, Flex_
// among them, are children of the form and are destroyed after this body, so the grid that
// journal_ works on still exists here.
frmVouchers::~frmVouchers() { delete journal_; }

void frmVouchers::buildHeader() {
    fraHeader_->setObjectName("fraHeader");
    txtVoucherIdentity_.box().setEnabled(false);
    cboVoucher_.names().setToolTip("Select the Voucher");
    cboVoucher_.codes().setObjectName("cboDocPrefix");
    // The two currency lists are parallel: entry i of one belongs to entry i of the other.
    // currencyChosen and NewRecord rely on that when they use one index for both.
    cboCurrency_ = &Toolkit::HiddenCombo(*this, "cboCurrency");
    cboCurrency_->setEnabled(false);
    cboCurrencyCode_ = &Toolkit::HiddenCombo(*this, "cboCurrencyCode");
    txtVoucherNo_ = &Toolkit::HiddenBox(*this, "txtVoucherNo", 32767);
    addContent(*fraHeader_);
}

void frmVouchers::buildGrid() {
    Flex_ = new Toolkit::GridView(this);
    Flex_->setObjectName("Flex");
    addContent(*Flex_);
    journal_ = new JournalGrid(*Flex_, {.layout = "Voucher", .module = "AMB.Voucher", .lineName = "Account",
                                        .inAmountDigits = true});
}

void frmVouchers::buildFooter() {
    fraFooter_->setObjectName("fraFooter");
    auto* totals = new QWidget(fraFooter_);
    auto* line = new QHBoxLayout(totals);
    line->setContentsMargins(0, 0, 0, 0);
    lblFCDebit_ = &Toolkit::FigureLabel(*totals, "lblFCDebit", 1300);
    lblFCCredit_ = &Toolkit::FigureLabel(*totals, "lblFCCredit", 1300);
    lblBalance_ = &Toolkit::FigureLabel(*totals, "lblBalance", 1300);
    // The visible Debit and Credit captions belong to the FC labels, the amounts as typed in the
    // lines.
    for (auto [caption, label] : {std::pair{"Debit", lblFCDebit_}, std::pair{"Credit", lblFCCredit_},
                                  std::pair{"Balance", lblBalance_}}) {
        line->addWidget(new QLabel(caption, totals));
        line->addWidget(label);
    }
    footer_.addRow(*totals);
    // These two hold the sums of the home-currency columns. TotalAmount writes them without
    // formatting, and they stay off the screen.
    lblDebit_ = &Toolkit::HiddenLabel(*this, "lblDebit");
    lblCredit_ = &Toolkit::HiddenLabel(*this, "lblCredit");
    addContent(*fraFooter_);
}

// A party line's documents are listed on the frame of its kind; the customer frame totals them.
void frmVouchers::buildAllocation() {
    // Builds the frame of one party kind and hands its grids back through the reference parameter,
    // so the member pointers are set once the call returns. The callbacks capture the form and
    // read IsDisplaying and AmountDigits when they are called, so a later change of digits reaches
    // the grids without setting them up again.
    const auto frame = [this](const char* objectName, const char* tabs, std::vector<AllocationPage> pages,
                              AllocationGrids*& grids) {
        auto* box = new QGroupBox(this);
        box->setObjectName(objectName);
        auto* layout = new QVBoxLayout(box);
        grids = new AllocationGrids(tabs, std::move(pages), box);
        grids->Retrieving = [this] { return IsDisplaying; };
        grids->Digits = [this] { return AmountDigits; };
        grids->AllocationEdited = [this](int page) {
            if (page <= 1) AllocationChanged = true;  // the hidden third tab is never stored
        };
        layout->addWidget(grids);
        box->hide();
        addContent(*box);
        return box;
    };
    fraCustAdjustment_ = frame("fraCustAdjustment", "tabSalesAdjustment", voucherCustomerPages(), tabSalesAdjustment_);
    fraVendorAdjustment_ = frame("fraVendorAdjustment", "tabPurchaseAdjustment", voucherVendorPages(), tabPurchaseAdjustment_);
    // Can be set only after the calls above have filled tabSalesAdjustment_.
    tabSalesAdjustment_->Changed = [this] {
        CalculateTotalBalance();
        CalculateTotalAmount();
        FormatColumns();
    };
    // The label members are filled through the addresses passed here. NewRecord clears those
    // labels, so this has to happen before its first call.
    fraCustAdjustment_->layout()->addWidget(&AddAllocationTotals(
        *fraCustAdjustment_, {{"Adjusted", "lblTotAdjusted", &lblTotAdjusted_},
                              {"Discount", "lblTotDiscount", &lblTotDiscount_},
                              {"Write Off", "lblWriteOffTotal", &lblWriteOffTotal_},
                              {"Balance", "lblTotBalance", &lblTotBalance_}}));
}

void frmVouchers::connectEvents() {
    connect(&ImgVoucherNo_, &QToolButton::clicked, this, &frmVouchers::LookupVoucher);
    cboVoucher_.droppingDown = [this] { typesDroppingDown(); };
    connect(&txtComments_.box(), &QPlainTextEdit::textChanged, this, [this] {
        // The focus test separates typing from the program's own writes. Without it, clearing the
        // box in NewRecord would mark the voucher as changed.
        if (txtComments_.box().hasFocus()) setChanged(true);
    });
    DTPVoucherDate_.changed = [this] {
        if (cboCurrencyCode_->currentText().toStdString() != Program().Globals.HomeCurrencyCode) currencyChosen();
    };
    journal_->CellChanged = [this](int row, int col) { cellChanged(row, col); };
    journal_->AmountsChanged = [this] { TotalAmount(); };
    Flex_->BeforeEdit = [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); };
    Flex_->AfterEdit = [this](int row, int col) { afterEdit(row, col); };
    Flex_->CellButtonClick = [this](int, int col) { cellButton(col); };
    journal_->DeleteRequested = [this](int row) { deleteLine(row); };
    Toolkit::HookSpelling(*this, *Flex_);
    Toolkit::HookSpelling(*this, txtRefNo_.box());
    Toolkit::HookSpelling(*this, txtComments_.box());
}

// The lists are filled before currencyChosen reads their selection. On opening, that call comes
// before the journal grid is laid out, a case that the column test in ReCalCurrency covers.
void frmVouchers::Init() {
    cboVoucher_.fill(true);
    Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    currencyChosen();
    journal_->layOut();
    tabSalesAdjustment_->LayOut();
    tabPurchaseAdjustment_->LayOut();
}

// Brings every part of the form back to an empty voucher: grids, boxes, totals, flags and height.
// The state and the lock come after the fields are reset, and the changed mark is cleared last,
// since the steps before it may set it. StartBankAdjustment builds on the result.
void frmVouchers::NewRecord() {
    const auto& g = Program().Globals;
    resize(width(), Toolkit::TwipsToPixels(kStandardTwips));
    ImgVoucherNo_.showClosed();
    ClearGrids();
    tabSalesAdjustment_->setTabVisible(2, false);
    tabPurchaseAdjustment_->setTabVisible(2, false);
    fraCustAdjustment_->hide();
    fraVendorAdjustment_->hide();
    txtRefNo_.clear();
    txtVoucherIdentity_.clear();
    txtVoucherNo_->clear();
    txtComments_.clear();
    for (QLabel* label : {lblDebit_, lblCredit_, lblFCDebit_, lblFCCredit_, lblBalance_, lblTotAdjusted_,
                          lblTotDiscount_, lblWriteOffTotal_, lblTotBalance_})
        label->clear();
    listedParty_.clear();
    DTPVoucherDate_.clear();  // today
    cboVoucher_.widget().setEnabled(true);
    // The code is matched without regard to case, and both lists take the same index to stay
    // parallel. If no entry matches, the lists keep their selection and currencyChosen is not
    // called.
    for (int i = 0; i < cboCurrencyCode_->count(); ++i)
        if (Text::UCase(cboCurrencyCode_->itemText(i).toStdString()) == Text::UCase(g.HomeCurrencyCode)) {
            cboCurrencyCode_->setCurrentIndex(i);
            cboCurrency_->setCurrentIndex(i);
            currencyChosen();
            break;
        }
    IsProcessed = false;
    AllocationChanged = false;
    IsDisplaying = false;
    // Any value other than Vendor makes showPartyFrame prefer the customer frame when both kinds
    // occur.
    PartyKind = "General";
    showState(Toolkit::EntryState::New);
    Locking(false);
    setChanged(false);
}

// The amounts at the digits the books now hold, and the voucher's totals on them; the lines and
// allocation typed stay.
void frmVouchers::followSetup() {
    // The digits are taken over even when the voucher cannot be edited, but the amounts are then
    // left as they stand, so a locked voucher is not rewritten by a change of setup.
    AmountDigits = Program().Globals.AmountDigits;
    if (!editable()) return;
    ReCalCurrency();
    FormatColumns();
}

void frmVouchers::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (QWidget* w : {&cboVoucher_.widget(), static_cast<QWidget*>(cboCurrency_), &txtComments_.widget(),
                       &DTPVoucherDate_.widget()})
        w->setEnabled(!flag);
    // Has to follow the loop, which enables this list along with the others when flag is false.
    cboCurrency_->setEnabled(false);  // one currency: the branch's
    tabSalesAdjustment_->setReadOnly(flag);
    tabPurchaseAdjustment_->setReadOnly(flag);
}

// The list is read again before it drops down.
void frmVouchers::typesDroppingDown() {
    cboVoucher_.fill(true);
    // Opening the list already counts as a change, even if the same type is kept.
    setChanged(true);
}

void frmVouchers::currencyChosen() {
    // Works by position, not by text, so both lists must be filled in the same order. With nothing
    // selected the index is -1, and the code list is left without a selection too.
    cboCurrencyCode_->setCurrentIndex(cboCurrency_->currentIndex());
    AmountDigits = Program().Globals.AmountDigits;
    ReCalCurrency();
}

// The home-currency columns repeat the typed amounts: a voucher is in the home currency.
void frmVouchers::ReCalCurrency() {
    GridModel::Grid& g = Flex_->grid();
    // Before the grid is laid out it has fewer columns than the voucher needs. The lines are
    // skipped then, and the totals below are still refreshed.
    if (g.columns() >= VGrid::Columns) {
        // The earlier quiet state is remembered and put back instead of being switched off, so a
        // caller that had already silenced the grid keeps it silent.
        const bool wasQuiet = journal_->quiet();
        journal_->setQuiet(true);
        const int digits = Program().Globals.AmountDigits;
        // Row 0 is the heading, and the first row with a blank Kind ends the lines. At two digits
        // a typed FCDebit of 12.5 is written to Debit as 12.50.
        for (int row = 1; row < g.rows() && !Text::Trim(g.text(row, VGrid::Kind)).empty(); ++row) {
            g.setText(row, VGrid::Debit, Text::FormatDecimal(g.value(row, VGrid::FCDebit), digits));
            g.setText(row, VGrid::Credit, Text::FormatDecimal(g.value(row, VGrid::FCCredit), digits));
        }
        journal_->setQuiet(wasQuiet);
    }
    TotalAmount();
}

void frmVouchers::TotalAmount() {
    const auto& g = Program().Globals;
    const bool home = cboCurrencyCode_->currentText().toStdString() == g.HomeCurrencyCode;
    const int digits = home ? g.AmountDigits : AmountDigits;
    const JournalTotals sums = journal_->TotalAmount(digits);
    lblDebit_->setText(QString::fromStdString(Text::CStr(sums.debit)));
    lblCredit_->setText(QString::fromStdString(Text::CStr(sums.credit)));
    lblFCDebit_->setText(QString::fromStdString(Text::FormatDecimal(sums.fcDebit, digits)));
    lblFCCredit_->setText(QString::fromStdString(Text::FormatDecimal(sums.fcCredit, digits)));
    // Taken from the figures on screen and not from the raw sums, so that the three labels agree.
    // At two digits, debits of 10.006 and credits of 10.004 show as 10.01 and 10.00 with a balance
    // of 0.01; the raw difference of 0.002 would show as 0.00.
    const double balance =
        Text::Val(lblFCDebit_->text().toStdString()) - Text::Val(lblFCCredit_->text().toStdString());
    lblBalance_->setText(QString::fromStdString(Text::FormatDecimal(balance, digits)));
}

bool frmVouchers::AccountDisplay(int row) { return journal_->AccountDisplay(row); }

// ---- the lines ----

void frmVouchers::beforeEdit(int row, int col, bool& cancel) {
    // The cell becomes current before the tests, so even a refused edit moves the selection there.
    // The tests then narrow from the whole voucher to the row and last to the cell, whose answer
    // is written to cancel either way.
    Flex_->grid().setCurrentCell(row, col);
    journal_->setSelectedRow(row);
    if (!editable()) {
        cancel = true;
        return;
    }
    if (journal_->refusesBelowEmpty(row)) {
        cancel = true;
        return;
    }
    cancel = journal_->refusesCell(row, col);
}

void frmVouchers::afterEdit(int row, int col) {
    if (!editable()) return;
    // Done after an edit in any column, before the method turns to the code column.
    journal_->keepEmptyLineBelow(row);
    setChanged(true);
    GridModel::Grid& g = Flex_->grid();
    // Must come before the next test, which leaves when Kind is empty: a code typed into a line
    // without a kind is given its chance to become a General line first.
    if (col == VGrid::Code) journal_->takeGeneralForCode(row);
    if (col != VGrid::Code || g.text(row, VGrid::Code).empty() || g.text(row, VGrid::Kind).empty()) return;
    // The typed code goes into AccountNo before AccountDisplay looks at the row.
    g.setText(row, VGrid::AccountNo, g.text(row, VGrid::Code));
    const bool found = AccountDisplay(row);
    // A found account moves on to the name; an unknown one brings the user back to the code to
    // correct it. Documents are listed only for a found account.
    g.setCurrentCell(row, found ? VGrid::Name : VGrid::Code);
    if (found) listPartyDocuments(row);
}

void frmVouchers::cellChanged(int row, int col) {
    // Filling the grid from the program, on opening or while a stored voucher is displayed, must
    // not change PartyKind or switch frames.
    if (loading_ || IsDisplaying) return;
    const GridModel::Grid& g = Flex_->grid();
    const LineKind kind = KindOf(g.text(row, VGrid::Kind));
    // PartyKind remembers the party line whose code was entered last, and a General line leaves it
    // alone. It is set before showPartyFrame is called, because that method reads it.
    if (col == VGrid::Code && (kind == LineKind::Customer || kind == LineKind::Vendor) &&
        !Text::Trim(g.text(row, VGrid::Code)).empty())
        PartyKind = kind == LineKind::Customer ? "Customer" : "Vendor";
    if (col == VGrid::Kind || col == VGrid::Code) showPartyFrame();
}

bool frmVouchers::VendorOrCustomerExists() const {
    const GridModel::Grid& g = Flex_->grid();
    for (int row = 1; row < g.rows() && !Text::Trim(g.text(row, VGrid::Kind)).empty(); ++row) {
        const LineKind kind = KindOf(g.text(row, VGrid::Kind));
        if (kind == LineKind::Customer || kind == LineKind::Vendor) return true;
    }
    return false;
}

// Shows at most one of the two allocation frames, judged from the lines up to the first blank
// Kind. When the last party line has gone it also lays both sets of grids out again, so it has to
// run after any change of kind, code or number of lines.
void frmVouchers::showPartyFrame() {
    const GridModel::Grid& g = Flex_->grid();
    bool customer = false, vendor = false;
    for (int row = 1; row < g.rows() && !Text::Trim(g.text(row, VGrid::Kind)).empty(); ++row) {
        customer = customer || KindOf(g.text(row, VGrid::Kind)) == LineKind::Customer;
        vendor = vendor || KindOf(g.text(row, VGrid::Kind)) == LineKind::Vendor;
    }
    // The kind of the last party code entered, while a line of it is left.
    const bool showsCustomer = customer && (PartyKind != "Vendor" || !vendor);
    // When both kinds occur in the lines, PartyKind decides: Vendor shows the vendor frame,
    // Customer or General the customer frame. When only one kind is left, its frame is shown
    // whatever PartyKind says.
    const bool showsVendor = vendor && !showsCustomer;
    // Read before the frames are switched below. isHidden asks for the frame's own setting,
    // whereas isVisible would also be false while the form itself is not yet on screen.
    const bool wasShown = !fraCustAdjustment_->isHidden() || !fraVendorAdjustment_->isHidden();
    fraCustAdjustment_->setHidden(!showsCustomer);
    fraVendorAdjustment_->setHidden(!showsVendor);
    if (showsCustomer) tabSalesAdjustment_->setCurrentIndex(0);
    if (showsVendor) tabPurchaseAdjustment_->setCurrentIndex(0);
    const bool shown = showsCustomer || showsVendor;
    if (wasShown && !VendorOrCustomerExists()) {
        // Asked before LayOut, while the grids still hold what was allocated. The flag records
        // that an allocation was dropped along with its last party line.
        if (holdsAllocation()) AllocationChanged = true;
        tabSalesAdjustment_->LayOut();
        tabPurchaseAdjustment_->LayOut();
        tabSalesAdjustment_->setTabVisible(2, false);
        tabPurchaseAdjustment_->setTabVisible(2, false);
        listedParty_.clear();
    }
    resize(width(), Toolkit::TwipsToPixels(kStandardTwips + (shown ? kFrameTwips : 0)));
}

void frmVouchers::cellButton(int col) {
    GridModel::Grid& g = Flex_->grid();
    const int row = g.currentRow();
    // A line without a kind is passed over because the kind decides which lookup opens: accounts
    // for General, customers or vendors otherwise.
    if (col != VGrid::Code || row < 1 || !editable() || Text::Trim(g.text(row, VGrid::Kind)).empty()) return;
    // The open cell editor is closed first, because the lookup writes to the same row.
    Flex_->FinishEditing(true);
    try {
        if (KindOf(g.text(row, VGrid::Kind)) == LineKind::General) {
            if (journal_->pickAccount(row, this)) setChanged(true);
        } else {
            lookupParty(row);
        }
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
}

// The query, the columns and the chosen row all travel through the shared Globals, so everything
// must be set before ShowAccountLookup and Result1 read after it. A kind other than Customer is
// looked up among the vendors; cellButton has already taken General lines out.
void frmVouchers::lookupParty(int row) {
    auto& globals = Program().Globals;
    const bool customer = KindOf(Flex_->grid().text(row, VGrid::Kind)) == LineKind::Customer;
    globals.LookupSelected(false);
    globals.LookupCriteria = 0;
    // The last column named is the inactive flag, and the text added at the end compares it with
    // 0, so inactive customers and vendors are not offered.
    globals.LookupSql1 =
        Toolkit::SearchSelect(customer ? Toolkit::SearchColumns{"Customer_Master", "Customer_Code", "Customer Code",
                                                                "Customer_Name", "Customer Name", "Customer_Payment_Type",
                                                                "Payment Type", "Customer_InActive_Flag"}
                                       : Toolkit::SearchColumns{"Vendor_Master", "Vendor_Code", "Vendor Code",
                                                                "Vendor_Name", "Vendor Name", "Vendor_Payment_Type",
                                                                "Vendor Type", "Vendor_InActive_Flag"},
                              globals.CompanyPrefix) +
        " = 0";
    globals.LookupColumn1 = customer ? "Customer_Code" : "Vendor_Code";
    globals.LookupColumn2 = customer ? "Customer_Name" : "Vendor_Name";
    globals.LookupColumn3 = customer ? "Customer_Payment_Type" : "Vendor_Payment_Type";
    globals.LookupOrder = globals.LookupColumn1;
    const bool taken = Toolkit::ShowAccountLookup(
        {.Caption = "Voucher To.. lookup", .DisplayName = customer ? "Customers" : "Vendors", .LookupName = {}}, this);
    // Reset after the lookup as well as before it, so that a selection made here is not taken for
    // one by the next user of the shared flag.
    globals.LookupSelected(false);
    // A lookup closed without a choice leaves the line and the changed mark untouched.
    if (!taken) return;
    GridModel::Grid& g = Flex_->grid();
    // Code and AccountNo receive the same value, as in afterEdit, so AccountDisplay finds the row
    // in the same state whether the code was typed or picked.
    g.setText(row, VGrid::Code, globals.Result1);
    g.setText(row, VGrid::AccountNo, globals.Result1);
    const bool found = AccountDisplay(row);
    g.setCurrentCell(row, VGrid::Description);
    setChanged(true);
    if (found) listPartyDocuments(row);
}

// Lines follow the edit-allowed flag: a processed voucher on screen keeps them.
void frmVouchers::deleteLine(int row) {
    if (!editable() || !journal_->deleteLine(row)) return;
    setChanged(true);
    TotalAmount();
    // The deleted line may have been the last one of its kind, so the frames are decided anew;
    // with no party line left the allocation grids are reset.
    showPartyFrame();
}

// Opens a new voucher with its first line already filled for the given account. NewRecord discards
// what was on the form and resets the date, so the date and the line have to be set after it.
void frmVouchers::StartBankAdjustment(const QDate& date, const QString& accountCode, const QString& accountName,
                                      const QString& fullAccountNo) {
    NewRecord();
    DTPVoucherDate_.setValue(Text::DateTime::fromDate(date.year(), date.month(), date.day()));
    GridModel::Grid& g = Flex_->grid();
    // The four cells are filled as one quiet step, so the grid is not asked to react to a
    // half-filled line.
    journal_->setQuiet(true);
    g.setText(1, VGrid::Kind, "General");
    g.setText(1, VGrid::Code, accountCode.toStdString());
    g.setText(1, VGrid::Name, accountName.toStdString());
    g.setText(1, VGrid::AccountNo, fullAccountNo.toStdString());
    journal_->setQuiet(false);
    // The account is complete, so the cursor waits at the debit amount, which is still to be
    // typed.
    g.setCurrentCell(1, VGrid::FCDebit);
    // NewRecord has just cleared the changed mark; setting it again makes the prefilled line count
    // as unsaved work.
    setChanged(true);
}

std::string frmVouchers::typePrefix() const { return Text::Trim(cboVoucher_.code()); }

}  // namespace Accounts
