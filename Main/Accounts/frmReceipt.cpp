// The frame of the receipt: its controls, a new receipt, the locks of each party kind and receipt
// type, the amount boxes, the allocation grids and their totals.

#include "Main/Accounts/frmReceipt.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Accounts/ReceiptPages.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/Twips.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

using namespace ReceiptPages;

namespace Col = AMBAccountsExt::AllocationGrid;
using Toolkit::FormAction;
using Toolkit::Program;
using Toolkit::TextField;

const Toolkit::DocumentDescription kReceiptForm{.objectName = "frmReceipt",
                                                .caption = "Receipt",
                                                .documentName = "Receipt",
                                                .module = "AMB.Receipt",
                                                .printKey = "RECEIPT",
                                                .optionTip = "Print Option",
                                                .saveQuestionName = "Receipt",
                                                .adjustTip = "Adjust this Advance Receipt",
                                                .closeCaption = "Clo&se"};

const MoneyRules kReceiptRules{.side = AMBBank::AllocationSide::Receipt,
                                               .documentType = "Receipt",
                                               .returnedStatus = "Dis Honoured",
                                               .unknownCustomerReported = false,
                                               .adjustRefusalReported = false,
                                               .savingText = "Saving....",
                                               .stored = {.master = "Receipt_Master",
                                                          .numberColumn = "Receipt_No",
                                                          .rows = {{"AR_Adjustment_Master", "Adj_Document_No"},
                                                                   {"AR_Adjustment_Detail", "Adj_Document_No"}}}};

constexpr int kTallTwips = 7395;
constexpr int kShortTwips = 4850;


std::vector<AllocationPage> customerPages() {
    return {{.objectName = "FlexSalesInvoice", .caption = "Sales Invoice", .layout = "Adjustment Sales Invoice",
             .documentType = "Invoice", .vendorCust = "Customer", .otherTypes = {"Cash Memo"},
             .settlesWithDiscount = true,
             .masterTable = "Sales_Invoice_Master", .numberColumn = "Sales_Inv_No"},
            {.objectName = "FlexCreditMemo", .caption = "Credit Memo", .layout = "Adjustment Credit Memo",
             .documentType = "Credit Memo", .vendorCust = "Customer", .reducing = true},
            {.objectName = "FlexCustDebitMemo", .caption = "Debit Memo", .layout = "Adjustment Debit Memo",
             .documentType = "Debit Memo", .vendorCust = "Customer"}};
}

std::vector<AllocationPage> vendorPages() {
    return {{.objectName = "FlexDebitMemo", .caption = "Debit Memo", .layout = "Adjustment Debit Memo",
             .documentType = "Debit Memo", .vendorCust = "Vendor", .copiedOnTick = Col::Listed},
            {.objectName = "FlexVendorCreditMemo", .caption = "Credit Memo", .layout = "Adjustment Credit Memo",
             .documentType = "Credit Memo", .vendorCust = "Vendor", .reducing = true, .copiedOnTick = Col::Listed}};
}

TextField::Options upTo(int length) { return {.maxLength = length}; }

}  // namespace

frmReceipt::frmReceipt(QWidget* parent)
    : MoneyEntryForm(kReceiptForm, kReceiptRules, parent),
      fraReceipt_(new QGroupBox("Receipt", this)),
      receipt_(*fraReceipt_),
      txtReceiptIdentity_(addField<TextField>(receipt_, "txtReceiptIdentity", "No.", upTo(50))),
      ImgReceiptNo_(Toolkit::AddLookupBeside(receipt_, "ImgReceiptNo")),
      DTPReceiptDate_(addField<Toolkit::DateField>(receipt_, "DTPReceiptDate", "Date")),
      cboReceiptType_(addField<Toolkit::ListField>(receipt_, "cboReceiptType", "Receipt Type",
                                                   QStringList{"Cash", "Credit Card", "Cheque"})),
      cboReceiptTo_(addField<Toolkit::ListField>(receipt_, "cboReceiptTo", "Receipt From",
                                                 QStringList{"Vendor", "Customer", "General"})),
      fraReceiptTo_(new QGroupBox("Customer Information", this)),
      party_(*fraReceiptTo_),
      txtCodeIdentity_(addField<TextField>(party_, "txtCodeIdentity", "Code", upTo(50))),
      ImgCodeLookup_(Toolkit::AddLookupBeside(party_, "ImgCodeLookup")),
      txtName_(addField<TextField>(party_, "txtName", "Name", upTo(100))),
      chkAdvPayment_(addField<Toolkit::TickField>(party_, "chkAdvPayment", "Advance Receipt")),
      fraBank_(new QGroupBox("Bank", this)),
      bank_(*fraBank_),
      txtBank_(addField<TextField>(bank_, "txtBank", "Bank", upTo(250))),
      txtChequeNo_(addField<TextField>(bank_, "txtChequeNo", "Cheque No", upTo(20))),
      DTPChequeDate_(addField<Toolkit::DateField>(bank_, "DTPChequeDate", "Cheque Date")),
      txtChequeRef_(addField<TextField>(bank_, "txtChequeRef", "Ref.Name", upTo(250))),
      fraCreditCard_(new QGroupBox("Credit Card", this)),
      card_(*fraCreditCard_),
      txtCreditCardNo_(addField<TextField>(card_, "txtCreditCardNo", "Card No")),
      fraAmount_(new QGroupBox(this)),
      amount_(*fraAmount_),
      txtFCAmount_(addField<TextField>(amount_, "txtFCAmount", "Amount", upTo(50))),
      txtComments_(addField<Toolkit::MultiLineField>(amount_, "txtComments", "Comments", 255)) {
    Toolkit::WithoutMaximiseButton(*this);
    buildHeader();
    buildParty();
    buildMoney();
    buildAllocation();
    connectEvents();
    connectButtons([this] { NewRecord(); }, [this] { return SaveReceipt(); }, *cboBranch_);
    onButton(FormAction::Process, [this] {
        if (reprocessing()) {
            Toolkit::SetStatusText(2, "Saving....");
            if (!ChequeReceiptReProcess()) return;
            captionReprocess(false);
            BankLock(true);
            setChanged(false);
            Toolkit::SetStatusText(2, "Processed");
            return;
        }
        ProcessReceipt();
    });
    NewRecord();
    Toolkit::SetToolbarImages(toolbar(), 2);
    setChanged(false);
    Toolkit::SetFormPosition(*this);
}

void frmReceipt::buildHeader() {
    txtReceiptIdentity_.box().setReadOnly(true);
    cboBranch_ = &Toolkit::HiddenCombo(*this, "cboBranch");
    txtReceiptNo_ = &Toolkit::HiddenBox(*this, "txtReceiptNo", 32767);
    txtCode_ = &Toolkit::HiddenBox(*this, "txtCode", 50);
    cboSalesPerson_ = &Toolkit::HiddenCombo(*this, "cboSalesPerson");
    cboEmployeeCode_ = &Toolkit::HiddenCombo(*this, "cboEmployeeCode");
}

void frmReceipt::buildParty() {
    txtName_.box().setReadOnly(true);
    lblBalance_ = new QLabel(fraReceiptTo_);
    lblBalance_->setObjectName("lblBalance");
    party_.addRow(*lblBalance_, "Balance");
    addContentRow({fraReceipt_, fraReceiptTo_});
}

void frmReceipt::buildMoney() {
    addMoneyBoxes(*fraBank_, *fraCreditCard_, card_, "Card", *fraAmount_, txtFCAmount_);
}

void frmReceipt::buildAllocation() {
    tabSalesAdjustment_ = new AllocationGrids("tabSalesAdjustment", customerPages(), this);
    tabPurchaseAdjustment1_ = new AllocationGrids("tabPurchaseAdjustment1", vendorPages(), this);
    addAllocation({{"Adjusted", "lblTotAdjusted", &lblTotAdjusted_},
                   {"Discount", "lblTotDiscount", &lblTotDiscount_},
                   {"Write Off", "lblWriteOffTotal", &lblWriteOffTotal_},
                   {"Balance", "lblTotBalance", &lblTotBalance_}},
                  {tabSalesAdjustment_, tabPurchaseAdjustment1_});
}

void frmReceipt::connectEvents() {
    connect(&ImgReceiptNo_, &QToolButton::clicked, this, &frmReceipt::LookupReceipt);
    cboReceiptType_.changed = [this] { receiptTypeChosen(); };
    chkAdvPayment_.changed = [this] {
        setChanged(true);
        advanceClicked();
    };
    connectParty({cboReceiptTo_, txtCodeIdentity_, ImgCodeLookup_, txtName_, *txtReceiptNo_, DTPReceiptDate_});
    setDocumentLists(*tabSalesAdjustment_,
                     {[this](int row) { Display_Sales_Invoice(row); }, [this](int row) { Display_Credit_Memos(row); },
                      [this](int row) { Display_Cust_Debit_Memos(row); }},
                     *tabPurchaseAdjustment1_,
                     {[this](int row) { Display_Debit_Memos(row); },
                      [this](int row) { Display_Vendor_Credit_Memos(row); }});
    connect(cboCreditCard_, &QComboBox::activated, this, [this](int index) {
        cboCCCode_->setCurrentIndex(index);
        setChanged(true);
    });
    for (TextField* box : {&txtBank_, &txtChequeNo_, &txtChequeRef_, &txtCodeIdentity_, &txtCreditCardNo_})
        Toolkit::HookSpelling(*this, box->box());
    Toolkit::HookSpelling(*this, txtComments_.box());
}

// ---- a new receipt ----

void frmReceipt::NewRecord() {
    const auto& g = Program().Globals;
    DTPReceiptDate_.clear();
    Toolkit::FillCurrencyCombo(*cboCurrency_, *cboCurrencyCode_, true);
    Toolkit::FillCreditCardCombo(*cboCreditCard_, *cboCCCode_, true);
    ImgReceiptNo_.showClosed();
    ImgCodeLookup_.showClosed();
    captionReprocess(false);
    allowAdjust(false);
    chkAdvPayment_.clear();
    lngDigits = g.PricingDigits;
    txtReceiptNo_->clear();
    txtReceiptIdentity_.clear();
    blnRetrieving = false;
    cboReceiptTo_.setIndex(1);
    cboReceiptType_.setIndex(0);
    for (QLabel* label : {lblTotAdjusted_, lblTotDiscount_, lblWriteOffTotal_, lblTotBalance_}) label->clear();
    partyKindChosen();
    chooseCurrency(g.HomeCurrencyCode);
    cboCurrency_->setEnabled(false);
    cboBranch_->setEnabled(true);
    tabSalesAdjustment_->setEnabled(true);
    tabPurchaseAdjustment1_->setEnabled(true);
    varCustomer_Code.clear();
    varVendor_Code.clear();
    showState(Toolkit::EntryState::New);
    setChanged(false);
}

void frmReceipt::ClearReceiptEntry() {
    ImgReceiptNo_.showClosed();
    ImgCodeLookup_.showClosed();
    txtReceiptNo_->clear();
    txtReceiptIdentity_.clear();
    DTPReceiptDate_.clear();
    cboReceiptType_.setIndex(0);
    txtAmount_->clear();
    txtFCAmount_.clear();
    txtCode_->clear();
    blnRetrieving = true;  // emptying the code must not clear the entry again
    txtCodeIdentity_.clear();
    blnRetrieving = false;
    txtName_.clear();
    lblBalance_->clear();
    for (TextField* box : {&txtBank_, &txtChequeNo_, &txtChequeRef_, &txtCreditCardNo_}) box->clear();
    DTPChequeDate_.clear();
    cboCreditCard_->setCurrentIndex(-1);
    txtComments_.clear();
    Locking(false);
    BankLock(true);
    CreditCardLock(true);
    chkAdvPayment_.clear();
    cboBranch_->setEnabled(true);
    ImgCodeLookup_.setEnabled(true);
    blnProcessed = false;
    blnFullyAdjusted = false;
    allowAdjust(false);
    captionReprocess(false);
    showState(Toolkit::EntryState::New);
    setChanged(false);
}

void frmReceipt::Locking(bool flag) {
    DocumentEntryForm::Locking(flag);
    for (QWidget* w : std::initializer_list<QWidget*>{txtReceiptNo_, &DTPReceiptDate_.widget(), &cboReceiptTo_.widget(),
                                                      &cboReceiptType_.widget(), txtAmount_, &txtFCAmount_.widget(),
                                                      cboCurrency_, &chkAdvPayment_.widget(), txtCode_,
                                                      &txtCodeIdentity_.widget(), &txtComments_.widget()})
        w->setEnabled(!flag);
}

void frmReceipt::BankLock(bool flag) {
    fraBank_->setEnabled(!flag);
    for (QWidget* w : {&txtBank_.widget(), &txtChequeNo_.widget(), &DTPChequeDate_.widget(), &txtChequeRef_.widget()})
        w->setEnabled(!flag);
}

void frmReceipt::CreditCardLock(bool flag) {
    cboCreditCard_->setEnabled(!flag);
    txtCreditCardNo_.widget().setEnabled(!flag);
}

// Both boxes hold one amount: the typed one, formatted.
void frmReceipt::ConvertCurrency(bool homeCurrencyYN) {
    const int pricing = Program().Globals.PricingDigits;
    const double value = homeCurrencyYN ? Text::Val(txtFCAmount_.text()) : amountOf(*txtAmount_);
    txtAmount_->setText(QString::fromStdString(Text::FormatDecimal(value, pricing)));
    txtFCAmount_.setText(Text::FormatDecimal(value, lngDigits));
}

double frmReceipt::amountOf(const QLineEdit& box) const { return Text::Val(box.text().toStdString()); }


// ---- party kind, type and advance ----

void frmReceipt::partyKindChosen() {
    const QString kind = cboReceiptTo_.box().currentText();
    if (kind != "Vendor" && kind != "Customer" && kind != "General") return;
    fraReceiptTo_->setTitle(kind == "Vendor" ? "Vendor Information" : kind == "Customer" ? "Customer Information"
                                                                                         : "GL Information");
    ClearReceiptEntry();
    if (kind == "Vendor") {
        chkAdvPayment_.widget().setEnabled(false);
        PurchaseAdjustment();
    } else if (kind == "Customer") {
        SalesAdjustment();
    }
    for (QLabel* label : {lblTotAdjusted_, lblTotDiscount_, lblWriteOffTotal_, lblTotBalance_}) label->clear();
    tabSalesAdjustment_->setVisible(kind == "Customer");
    tabPurchaseAdjustment1_->setVisible(kind == "Vendor");
    resize(width(), Toolkit::TwipsToPixels(kind == "General" ? kShortTwips : kTallTwips));
}

void frmReceipt::receiptTypeChosen() {
    setChanged(true);
    const std::string type = Text::UCase(cboReceiptType_.box().currentText().toStdString());
    if (type == "CASH" || type == "CREDIT CARD") {
        BankLock(true);
        for (TextField* box : {&txtBank_, &txtChequeNo_, &txtChequeRef_}) box->clear();
        DTPChequeDate_.clear();
    }
    if (type == "CASH" || type == "CHEQUE") {
        cboCreditCard_->setCurrentIndex(-1);
        txtCreditCardNo_.clear();
    }
    CreditCardLock(type != "CREDIT CARD");
    if (type == "CHEQUE") {
        BankLock(false);
        if (!txtName_.text().empty()) txtChequeRef_.setText(txtName_.text());
    }
}

void frmReceipt::advanceClicked() {
    if (blnRetrieving) return;
    if (chkAdvPayment_.value()) {
        resize(width(), Toolkit::TwipsToPixels(kShortTwips));
        SalesAdjustment();
        tabSalesAdjustment_->setEnabled(false);
        return;
    }
    resize(width(), Toolkit::TwipsToPixels(kTallTwips));
    SalesAdjustment();
    blnRetrieving = true;
    Display_Sales_Invoice(1);
    Display_Credit_Memos(1);
    Display_Cust_Debit_Memos(1);
    blnRetrieving = false;
    CalculateTotalBalance();
    CalculateTotalAmount();
    FormatRows();
    tabSalesAdjustment_->setEnabled(true);
}

void frmReceipt::SalesAdjustment() { tabSalesAdjustment_->LayOut(); }
void frmReceipt::PurchaseAdjustment() { tabPurchaseAdjustment1_->LayOut(); }

// ---- totals ----

void frmReceipt::CalculateTotalBalance() {
    if ((action(FormAction::Adjust)->isEnabled() && blnFullyAdjusted) || (chkAdvPayment_.value() && !blnProcessed))
        return;
    const double balance = AMBAccountsExt::SignedListedTotal(partyGrids().kinds());
    lblTotBalance_->setText(QString::fromStdString(Text::CStr(balance)));
}

void frmReceipt::CalculateTotalAmount() {
    if ((action(FormAction::Adjust)->isEnabled() && blnFullyAdjusted) || (chkAdvPayment_.value() && !blnProcessed))
        return;
    dblExchangeVariance = 0;
    dblFCExchangeVariance = 0;
    const std::vector<AMBAccountsExt::AllocationGridKind> kinds = partyGrids().kinds();
    const double allocated = AMBAccountsExt::SignedAllocatedTotal(kinds);
    const double discount = customer() ? AMBAccountsExt::TickedColumnTotal(kinds[SalesInvoices], Col::Discount) : 0;
    const double writeOff = customer() ? AMBAccountsExt::TickedColumnTotal(kinds[SalesInvoices], Col::WriteOff) : 0;
    if (statusLabel().text() != "Dis Honoured" && !chkAdvPayment_.value() && !amountTyped())
        txtFCAmount_.setText(Text::CStr(allocated));
    lblTotAdjusted_->setText(QString::fromStdString(Text::CStr(allocated)));
    lblTotDiscount_->setText(QString::fromStdString(Text::CStr(discount)));
    lblWriteOffTotal_->setText(QString::fromStdString(Text::CStr(writeOff)));
    const auto rounded = [this](double value) { return Text::Val(Text::FormatDecimal(value, lngDigits)); };
    const double balance = rounded(Text::Val(lblTotBalance_->text().toStdString()));
    lblTotBalance_->setText(QString::fromStdString(Text::CStr(balance - rounded(discount + allocated + writeOff))));
}

bool frmReceipt::CheckInvoiceSelection() const {
    if (!customer() && !vendor()) return false;
    return AMBAccountsExt::AnyTicked(partyGrids().kinds());
}

// The selection over every grid of the party, memos of both kinds included.
bool frmReceipt::CheckAdjustmentAmount() {
    const double amount = Text::Val(txtFCAmount_.text());
    if (amount < 0) {
        Toolkit::ShowInformation("Invalid Receipt Amount...");
        return false;
    }
    const double allocated = Text::Val(Text::CStr(AMBAccountsExt::SignedAllocatedTotal(partyGrids().kinds())));
    if (amount >= allocated) return true;
    Toolkit::ShowInformation("Invalid adjustments, check the adjusted amounts..");
    return false;
}

bool frmReceipt::ReceiptFullyAdjusted() const {
    const double allocated = AMBAccountsExt::SignedAllocatedTotal(partyGrids().kinds());
    return Text::Val(Text::FormatDecimal(allocated, lngDigits)) == Text::Val(txtFCAmount_.text());
}

}  // namespace Accounts
