// The frame of the payment: its controls, a new payment, the locks of each party kind and payment
// type, the bank account with its next cheque number, the amount boxes, the allocation grids and
// their totals.

#include "Main/Accounts/frmPayment.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Accounts/PaymentPages.h"
#include "Main/Toolkit/BankChequeChoice.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

using namespace PaymentPages;

namespace Col = AMBAccountsExt::AllocationGrid;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

const Toolkit::DocumentDescription kPaymentForm{.objectName = "frmPayment",
                                                .caption = "Payment",
                                                .documentName = "Payment",
                                                .module = kPaymentModule,
                                                .printKey = "PAYMENT",
                                                .optionTip = "Print Option",
                                                .saveQuestionName = "Payment",
                                                .adjustTip = "Adjust Payment",
                                                .closeCaption = "Clos&e"};

const MoneyRules kPaymentRules{.side = AMBBank::AllocationSide::Payment,
                                               .documentType = "Payment",
                                               .returnedStatus = "Returned",
                                               .unknownCustomerReported = true,
                                               .adjustRefusalReported = true,
                                               .savingText = "Saving...",
                                               .stored = {.master = "Payment_Master",
                                                          .numberColumn = "Payment_No",
                                                          .rows = {{"AP_Adjustment_Master", "Adj_Document_No"},
                                                                   {"AP_Adjustment_Detail", "Adj_Document_No"}}}};

constexpr int kPaymentTallTwips = 7770;
constexpr int kPaymentShortTwips = 4190;

std::vector<AllocationPage> paymentVendorPages() {
    return {{.objectName = "FlexPurchaseInvoice", .caption = "Purchase Invoice", .layout = "Adjustment Purchase Invoice",
             .documentType = "Purchase Invoice", .vendorCust = "Vendor", .settlesWithDiscount = true,
             .columns = AMBAccountsExt::kPurchaseInvoiceColumns, .columnCount = 15, .discountKeepsAllocation = true,
             .masterTable = "Purchase_Invoice_Master", .numberColumn = "Purchase_Inv_No"},
            {.objectName = "FlexDebitMemo", .caption = "Debit Memo", .layout = "Adjustment Debit Memo",
             .documentType = "Debit Memo", .vendorCust = "Vendor", .reducing = true, .copiedOnTick = Col::Listed},
            {.objectName = "FlexVendorCreditMemo", .caption = "Credit Memo", .layout = "Adjustment Credit Memo",
             .documentType = "Credit Memo", .vendorCust = "Vendor", .copiedOnTick = Col::Listed}};
}

std::vector<AllocationPage> paymentCustomerPages() {
    return {{.objectName = "FlexCreditMemo", .caption = "Credit Memo", .layout = "Adjustment Credit Memo",
             .documentType = "Credit Memo", .vendorCust = "Customer", .copiedOnTick = Col::Listed},
            {.objectName = "FlexCustomerDebitMemo", .caption = "Debit Memo", .layout = "Adjustment Debit Memo",
             .documentType = "Debit Memo", .vendorCust = "Customer", .reducing = true, .copiedOnTick = Col::Listed}};
}

TextField::Options paymentBox(int length) { return {.maxLength = length}; }

}  // namespace

frmPayment::frmPayment(QWidget* parent)
    : MoneyEntryForm(kPaymentForm, kPaymentRules, parent),
      fraPayment_(new QGroupBox("Payment", this)),
      payment_(*fraPayment_),
      txtPaymentIdentity_(addField<TextField>(payment_, "txtPaymentIdentity", "No.", paymentBox(50))),
      ImgPaymentNo_(Toolkit::AddLookupBeside(payment_, "ImgPaymentNo")),
      DTPPaymentDate_(addField<Toolkit::DateField>(payment_, "DTPPaymentDate", "Date")),
      txtRefNo_(addField<TextField>(payment_, "txtRefNo", "Ref. No.", paymentBox(15))),
      cboPaymentType_(addField<Toolkit::ListField>(payment_, "cboPaymentType", "Type",
                                                   QStringList{"Cash", "Credit Card", "Cheque"})),
      cboPaymentTo_(addField<Toolkit::ListField>(payment_, "cboPaymentTo", "To",
                                                 QStringList{"Vendor", "Customer", "General"})),
      fraPaymentTo_(new QGroupBox("Vendor Information", this)),
      party_(*fraPaymentTo_),
      txtCodeIdentity_(addField<TextField>(party_, "txtCodeIdentity", "ID", paymentBox(50))),
      ImgCodeLookup_(Toolkit::AddLookupBeside(party_, "ImgCodeLookup")),
      txtName_(addField<TextField>(party_, "txtName", "Name", paymentBox(100))),
      chkAdvPayment_(addField<Toolkit::TickField>(party_, "chkAdvPayment", "Advance Payment")),
      fraBank_(new QGroupBox("Bank", this)),
      bank_(*fraBank_),
      txtChequeNo_(addField<TextField>(bank_, "txtChequeNo", "Chq. No.", paymentBox(20))),
      DTPChequeDate_(addField<Toolkit::DateField>(bank_, "DTPChequeDate", "Date")),
      txtChequePayTo_(addField<TextField>(bank_, "txtChequePayTo", "Payable To", paymentBox(250))),
      fraCreditCard_(new QGroupBox("Credit Card", this)),
      card_(*fraCreditCard_),
      txtCreditCardNo_(addField<TextField>(card_, "txtCreditCardNo", "No", paymentBox(20))),
      fraAmount_(new QGroupBox("Amount", this)),
      amount_(*fraAmount_),
      txtFCAmount_(addField<TextField>(amount_, "txtFCAmount", "Amount", paymentBox(20))),
      txtComments_(addField<Toolkit::MultiLineField>(amount_, "txtComments", "Comments", 255)) {
    Toolkit::WithoutMaximiseButton(*this);
    buildHeader();
    buildParty();
    buildMoney();
    buildAllocation();
    connectEvents();
    connectButtons([this] { NewRecord(); }, [this] { return SavePayment(); }, *cboBranch_);
    onButton(FormAction::Process, [this] { ProcessRecord(); });
    NewRecord();
    // The first bank account's number is drawn, then emptied again by the cash type.
    bankChoice_->fill(true);
    cboPaymentType_.setIndex(0);
    paymentTypeChosen();
    Toolkit::SetToolbarImages(toolbar(), 2);
    setChanged(false);
    Toolkit::SetFormPosition(*this);
}

void frmPayment::buildHeader() {
    txtPaymentIdentity_.box().setReadOnly(true);
    cboBranch_ = &Toolkit::HiddenCombo(*this, "cboBranch");
    Toolkit::HiddenCombo(*this, "cboBranchPrefix");
    txtPaymentNo_ = &Toolkit::HiddenBox(*this, "txtPaymentNo", 32767);
    txtCode_ = &Toolkit::HiddenBox(*this, "txtCode", 50);
}

void frmPayment::buildParty() {
    txtName_.box().setReadOnly(true);
    lblBalance_ = new QLabel(fraPaymentTo_);
    lblBalance_->setObjectName("lblBalance");
    lblBalance_->hide();
    addContentRow({fraPayment_, fraPaymentTo_});
}

void frmPayment::buildMoney() {
    bankChoice_ = new Toolkit::BankChequeChoice(*fraBank_, txtChequeNo_.box(), kPaymentModule);
    bank_.addRow(bankChoice_->names(), "Name");
    addMoneyBoxes(*fraBank_, *fraCreditCard_, card_, "Type", *fraAmount_, txtFCAmount_);
}

void frmPayment::buildAllocation() {
    tabPurchaseAdjustment1_ = new AllocationGrids("tabPurchaseAdjustment1", paymentVendorPages(), this);
    tabSalesAdjustment_ = new AllocationGrids("tabSalesAdjustment", paymentCustomerPages(), this);
    addAllocation({{"Adjusted", "lblTotAdjusted", &lblTotAdjusted_},
                   {"Discount", "lblTotDiscount", &lblTotDiscount_},
                   {"Balance", "lblTotBalance", &lblTotBalance_}},
                  {tabPurchaseAdjustment1_, tabSalesAdjustment_});
}

void frmPayment::connectEvents() {
    connect(&ImgPaymentNo_, &QToolButton::clicked, this, &frmPayment::LookupPayment);
    cboPaymentType_.changed = [this] { paymentTypeChosen(); };
    chkAdvPayment_.changed = [this] {
        setChanged(true);
        advanceClicked();
    };
    connect(&bankChoice_->names(), &QComboBox::activated, this, [this] { setChanged(true); });
    connectParty({cboPaymentTo_, txtCodeIdentity_, ImgCodeLookup_, txtName_, *txtPaymentNo_, DTPPaymentDate_});
    setDocumentLists(*tabSalesAdjustment_,
                     {[this](int row) { Display_Credit_Memos(row); },
                      [this](int row) { Display_Customer_Debit_Memos(row); }},
                     *tabPurchaseAdjustment1_,
                     {[this](int row) { Display_Purchase_Invoice(row); }, [this](int row) { Display_Debit_Memos(row); },
                      [this](int row) { Display_Vendor_Credit_Memos(row); }});
    connect(cboCreditCard_, &QComboBox::activated, this, [this](int index) {
        cboCCCode_->setCurrentIndex(index);
        setChanged(true);
    });
    for (TextField* box : {&txtChequeNo_, &txtChequePayTo_, &txtCodeIdentity_, &txtCreditCardNo_, &txtRefNo_})
        Toolkit::HookSpelling(*this, box->box());
    Toolkit::HookSpelling(*this, txtComments_.box());
}

// ---- a new payment ----

void frmPayment::NewRecord() {
    const auto& g = Program().Globals;
    ImgPaymentNo_.showClosed();
    ImgCodeLookup_.showClosed();
    blnRetrieving = true;
    chkAdvPayment_.clear();
    blnRetrieving = false;
    txtRefNo_.clear();
    txtPaymentNo_->clear();
    txtPaymentIdentity_.clear();
    DTPPaymentDate_.clear();
    if (cboCurrencyCode_->count() == 0) Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    if (cboCreditCard_->count() == 0) Toolkit::FillCreditCardCombo(*cboCreditCard_, *cboCCCode_, true);
    cboPaymentTo_.setIndex(0);
    partyKindChosen();
    SalesAdjustment();
    PurchaseAdjustment();
    tabPurchaseAdjustment1_->setEnabled(true);
    tabSalesAdjustment_->setEnabled(true);
    chooseCurrency(g.HomeCurrencyCode);
    lngDigits = g.PricingDigits;
    cboBranch_->setEnabled(true);
    cboCurrency_->setEnabled(true);
    allowAdjust(false);
    blnProcessed = false;
    blnFullyAdjusted = false;
    varCustomer_Code.clear();
    varVendor_Code.clear();
    showState(Toolkit::EntryState::New);
    setChanged(false);
}

// The entry emptied for a new payment of the party kind shown; the Ref. No., the currency and the
// grids stay.
void frmPayment::ClearPaymentEntry() {
    ImgPaymentNo_.showClosed();
    ImgCodeLookup_.showClosed();
    txtPaymentNo_->clear();
    txtPaymentIdentity_.clear();
    DTPPaymentDate_.clear();
    cboPaymentType_.setIndex(0);
    txtAmount_->clear();
    txtFCAmount_.clear();
    txtCode_->clear();
    blnRetrieving = true;  // emptying the code must not clear the entry again
    txtCodeIdentity_.clear();
    blnRetrieving = false;
    txtName_.clear();
    lblBalance_->clear();
    bankChoice_->clear();
    for (TextField* box : {&txtChequeNo_, &txtChequePayTo_, &txtCreditCardNo_}) box->clear();
    DTPChequeDate_.clear();
    cboCreditCard_->setCurrentIndex(-1);
    txtComments_.clear();
    Locking(false);
    BankLock(true);
    CreditCardLock(true);
    cboBranch_->setEnabled(true);
    for (QLabel* label : {lblTotAdjusted_, lblTotDiscount_, lblTotBalance_})
        label->setText(QString::fromStdString(Text::FormatDecimal(0, lngDigits)));
    chkAdvPayment_.widget().setEnabled(true);
    cboCurrency_->setEnabled(true);
    ImgCodeLookup_.setEnabled(true);
    showState(Toolkit::EntryState::New);
    setChanged(false);
}

void frmPayment::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (QWidget* w : std::initializer_list<QWidget*>{&DTPPaymentDate_.widget(), &cboPaymentTo_.widget(),
                                                      &cboPaymentType_.widget(), txtAmount_, &txtFCAmount_.widget(),
                                                      &chkAdvPayment_.widget(), txtCode_, &txtComments_.widget(),
                                                      &txtCodeIdentity_.widget()})
        w->setEnabled(!flag);
}

void frmPayment::BankLock(bool flag) {
    fraBank_->setEnabled(!flag);
    for (QWidget* w : std::initializer_list<QWidget*>{&bankChoice_->names(), &txtChequeNo_.widget(),
                                                      &DTPChequeDate_.widget(), &txtChequePayTo_.widget()})
        w->setEnabled(!flag);
}

void frmPayment::CreditCardLock(bool flag) {
    cboCreditCard_->setEnabled(!flag);
    txtCreditCardNo_.widget().setEnabled(!flag);
}

// Both boxes hold one amount: the typed one, formatted.
void frmPayment::ConvertCurrency(bool homeCurrencyYN) {
    try {
        const int pricing = Program().Globals.PricingDigits;
        if (homeCurrencyYN && txtFCAmount_.text().empty()) {
            txtAmount_->clear();
            return;
        }
        if (!homeCurrencyYN && txtAmount_->text().isEmpty()) {
            txtFCAmount_.clear();
            return;
        }
        const double value = Text::Val(homeCurrencyYN ? txtFCAmount_.text() : txtAmount_->text().toStdString());
        txtAmount_->setText(QString::fromStdString(Text::FormatDecimal(value, pricing)));
        txtFCAmount_.setText(Text::FormatDecimal(value, lngDigits));
    } catch (const std::exception& error) {
        Toolkit::ReportError(kPaymentModule, "Convert Currency", Toolkit::FailureText(error));
    }
}


// ---- party kind, type, advance and bank ----

void frmPayment::partyKindChosen() {
    const QString kind = cboPaymentTo_.box().currentText();
    if (kind != "Vendor" && kind != "Customer" && kind != "General") return;
    fraPaymentTo_->setTitle(kind == "Vendor" ? "Vendor Information" : kind == "Customer" ? "Customer Information"
                                                                                         : "GL Information");
    ClearPaymentEntry();
    resize(width(), Toolkit::TwipsToPixels(kind == "General" ? kPaymentShortTwips : kPaymentTallTwips));
    if (kind == "Vendor") PurchaseAdjustment();
    if (kind == "Customer") SalesAdjustment();
    // An advance is paid to a vendor only.
    chkAdvPayment_.widget().setEnabled(kind == "Vendor");
    tabPurchaseAdjustment1_->setVisible(kind == "Vendor");
    tabSalesAdjustment_->setVisible(kind == "Customer");
}

void frmPayment::paymentTypeChosen() {
    setChanged(true);
    const std::string type = Text::UCase(cboPaymentType_.box().currentText().toStdString());
    if (type != "CASH" && type != "CREDIT CARD" && type != "CHEQUE") return;
    if (type == "CASH" || type == "CREDIT CARD") {
        bankChoice_->clear();
        txtChequeNo_.clear();
        txtChequePayTo_.clear();
        DTPChequeDate_.clear();
    }
    if (type == "CASH" || type == "CHEQUE") {
        cboCreditCard_->setCurrentIndex(-1);
        txtCreditCardNo_.clear();
    }
    BankLock(type != "CHEQUE");
    CreditCardLock(type != "CREDIT CARD");
    if (type == "CHEQUE" && !txtName_.text().empty()) txtChequePayTo_.setText(txtName_.text());
}

void frmPayment::advanceClicked() {
    if (blnRetrieving) return;
    if (chkAdvPayment_.value()) {
        resize(width(), Toolkit::TwipsToPixels(kPaymentShortTwips));
        PurchaseAdjustment();
        tabPurchaseAdjustment1_->setEnabled(false);
        return;
    }
    resize(width(), Toolkit::TwipsToPixels(kPaymentTallTwips));
    PurchaseAdjustment();
    blnRetrieving = true;
    Display_Purchase_Invoice(1);
    Display_Debit_Memos(1);
    blnRetrieving = false;
    tabPurchaseAdjustment1_->setEnabled(true);
}

void frmPayment::PurchaseAdjustment() { tabPurchaseAdjustment1_->LayOut(); }
void frmPayment::SalesAdjustment() { tabSalesAdjustment_->LayOut(); }

// ---- totals ----

void frmPayment::CalculateTotalBalance() {
    if ((action(FormAction::Adjust)->isEnabled() && blnFullyAdjusted) || (chkAdvPayment_.value() && !blnProcessed))
        return;
    lblTotBalance_->setText(QString::fromStdString(Text::CStr(AMBAccountsExt::SignedListedTotal(partyGrids().kinds()))));
}

void frmPayment::CalculateTotalAmount() {
    if ((action(FormAction::Adjust)->isEnabled() && blnFullyAdjusted) || (chkAdvPayment_.value() && !blnProcessed) ||
        statusLabel().text() == "Returned")
        return;
    dblExchangeVariance = 0;
    dblFCExchangeVariance = 0;
    const std::vector<AMBAccountsExt::AllocationGridKind> kinds = partyGrids().kinds();
    const double allocated = AMBAccountsExt::SignedAllocatedTotal(kinds);
    const double discount = vendor() ? AMBAccountsExt::TickedColumnTotal(kinds[PurchaseInvoicePage], Col::Discount) : 0;
    if (!chkAdvPayment_.value() && !amountTyped()) txtFCAmount_.setText(Text::CStr(allocated));
    lblTotAdjusted_->setText(QString::fromStdString(Text::CStr(allocated)));
    lblTotDiscount_->setText(QString::fromStdString(Text::CStr(discount)));
}

bool frmPayment::CheckInvoiceSelection() const {
    const GridModel::Grid& g = tabPurchaseAdjustment1_->grid(PurchaseInvoicePage);
    for (int r = 1; r <= AMBAccountsExt::DocumentRowCount(g); ++r)
        if (g.isTicked(r, Col::Selected)) return true;
    return false;
}

double frmPayment::vendorAllocated() const { return AMBAccountsExt::SignedAllocatedTotal(tabPurchaseAdjustment1_->kinds()); }

// The amount must cover the vendor's signed allocation, credit memos included, at the form's digits.
bool frmPayment::CheckAdjustmentAmount() {
    const double amount = Text::Val(txtFCAmount_.text());
    if (amount < 0) {
        Toolkit::ShowInformation("Invalid Payment Amount");
        return false;
    }
    const double allocated = Text::Val(Text::FormatDecimal(vendorAllocated(), lngDigits));
    if (Text::Val(Text::FormatDecimal(amount, lngDigits)) >= allocated) return true;
    Toolkit::ShowInformation("Invalid adjustments, check the adjusted amounts..");
    return false;
}

bool frmPayment::PaymentFullyAdjusted() const {
    return Text::FormatDecimal(vendorAllocated(), lngDigits) ==
           Text::FormatDecimal(Text::Val(txtFCAmount_.text()), lngDigits);
}

}  // namespace Accounts
