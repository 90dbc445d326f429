// The payment's text and its library document; the reference it keeps, unique among payments.

#include "Main/Accounts/frmPayment.h"

#include <QLineEdit>

#include "Components/AMBAccountsExt/Payment.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"

namespace Accounts {

namespace {

namespace Col = AMBAccountsExt::AllocationGrid;
using AMBAccountsExt::Payment;
using Toolkit::Program;

// Page numbers are positions. They must follow the order of the lists returned by
// paymentVendorPages and paymentCustomerPages and of vendorSources and customerSources in
// kPayment, so a page that is moved or inserted has to change in all of them. Each side counts
// from 0: PurchaseInvoicePage and CustomerCreditMemoPage are both 0, and a number means something
// only together with its side.
enum VendorPage { PurchaseInvoicePage, VendorDebitMemoPage, VendorCreditMemoPage };
enum CustomerPage { CustomerCreditMemoPage, CustomerDebitMemoPage };

// These two sources fill one grid: vendorSources lists both under the purchase invoice page, so
// dishonoured cash purchases appear beside the open invoices.
const OpenDocuments kPaymentPurchaseInvoices{.kind = &AMBBank::kOpenPurchaseInvoices};
const OpenDocuments kPaymentDishonouredPurchases{.kind = &AMBBank::kOpenDishonouredCashPurchases};

// otherTypes lets the invoice page hold the rows of dishonoured cash purchases besides its own
// document type. It is also the one page here that settles with a discount and names its own
// master table and number column. The debit memo is marked reducing because it lowers what is owed
// to the vendor, while invoices and credit memos are what the payment settles.
std::vector<AllocationPage> paymentVendorPages() {
    return {{.objectName = "FlexPurchaseInvoice", .caption = "Purchase Invoice", .layout = "Adjustment Purchase Invoice",
             .documentType = "Purchase Invoice", .vendorCust = "Vendor",
             .otherTypes = {AMBBank::kOpenDishonouredCashPurchases.rowType}, .settlesWithDiscount = true,
             .columns = AMBAccountsExt::kPurchaseInvoiceColumns, .columnCount = 15, .discountKeepsAllocation = true,
             .masterTable = "Purchase_Invoice_Master", .numberColumn = "Purchase_Inv_No"},
            {.objectName = "FlexDebitMemo", .caption = "Debit Memo", .layout = "Adjustment Debit Memo",
             .documentType = "Debit Memo", .vendorCust = "Vendor", .reducing = true, .copiedOnTick = Col::Listed},
            {.objectName = "FlexVendorCreditMemo", .caption = "Credit Memo", .layout = "Adjustment Credit Memo",
             .documentType = "Credit Memo", .vendorCust = "Vendor", .copiedOnTick = Col::Listed}};
}

// The credit memo comes first here, unlike on the vendor side. It is what a refund settles; the
// customer's debit memo works against it and is marked reducing. Captions and layouts are shared
// with the vendor pages, so the objectName and vendorCust tell the grids apart.
std::vector<AllocationPage> paymentCustomerPages() {
    return {{.objectName = "FlexCreditMemo", .caption = "Credit Memo", .layout = "Adjustment Credit Memo",
             .documentType = "Credit Memo", .vendorCust = "Customer", .copiedOnTick = Col::Listed},
            {.objectName = "FlexCustomerDebitMemo", .caption = "Debit Memo", .layout = "Adjustment Debit Memo",
             .documentType = "Debit Memo", .vendorCust = "Customer", .reducing = true, .copiedOnTick = Col::Listed}};
}

// What sets a payment apart from other money documents is given to MoneyForm as this table, next
// to the overrides below. Initializers must keep the order in which the members are declared.
// Sources are matched to pages by position: vendorSources[1], with "DRM", belongs to
// VendorDebitMemoPage, and each pair in storedSlots is a customer flag and a page number.
// lookupSelect stops after "Branch_Prefix = ", so a quoted branch has to be appended. Its CASE
// tests 'VOB' before the advance flag, so an opening balance is labelled as such even when flagged
// as an advance.
const MoneyFormText kPayment{
    .description = {.objectName = "frmPayment",
                    .caption = "Payment",
                    .documentName = "Payment",
                    .module = "AMB.Payment",
                    .printKey = "PAYMENT",
                    .optionTip = "Print Option",
                    .saveQuestionName = "Payment",
                    .adjustTip = "Adjust Payment",
                    .closeCaption = "Clos&e"},
    .verbs = {.make = &MakeMoneyDocument<Payment>,
              .create = &MoneyVerb<Payment, &Payment::Create_Payment>,
              .update = &MoneyVerb<Payment, &Payment::Update_Payment>,
              .load = &MoneyVerb<Payment, &Payment::Get_Payment>,
              .process = &MoneyVerb<Payment, &Payment::Process_Payment>},
    .rules = {.side = AMBBank::AllocationSide::Payment,
              .documentType = "Payment",
              .returnedStatus = "Returned",
              .unknownCustomerReported = true,
              .adjustRefusalReported = true,
              .savingText = "Saving...",
              .kind = &AMBAccountsExt::PaymentKind},
    .noun = "Payment",
    .tables = &AMBAccountsExt::PaymentTables,
    .numberBox = "txtPaymentNo",
    .identityBox = "txtPaymentIdentity",
    .numberLookup = "ImgPaymentNo",
    .dateBox = "DTPPaymentDate",
    .referenceBox = "txtRefNo",
    .referenceCaption = "Ref. No.",
    .typeList = "cboPaymentType",
    .typeCaption = "Type",
    .partyKindList = "cboPaymentTo",
    .partyKindCaption = "To",
    .defaultPartyKind = 0,
    .partyFrame = "Vendor Information",
    .codeCaption = "ID",
    .advanceCaption = "Advance Payment",
    .bankBox = nullptr,
    .chequeNoCaption = "Chq. No.",
    .chequeDateCaption = "Date",
    .chequeNameBox = "txtChequePayTo",
    .chequeNameCaption = "Payable To",
    .cardNoCaption = "No",
    .cardNoLength = 20,
    .cardListCaption = "Type",
    .amountFrame = "Amount",
    .fcAmountLength = 20,
    .balanceShown = false,
    .writeOffTotal = false,
    .customerGridsFirst = false,
    .customerPages = &paymentCustomerPages,
    .vendorPages = &paymentVendorPages,
    .customerSources = {{{}, {"Customer_Master", "Customer_Code", "CRM", "Customer"}, "Display Credit Memo"},
                        {{}, {"Customer_Master", "Customer_Code", "DRM", "Customer"}, "Display Credit Memo"}},
    .vendorSources = {{{kPaymentPurchaseInvoices, kPaymentDishonouredPurchases}, {}, nullptr},
                      {{}, {"Vendor_Master", "Vendor_Code", "DRM", "Vendor"}, "Display Debit Memos"},
                      {{}, {"Vendor_Master", "Vendor_Code", "CRM", "Vendor"}, "Display Debit Memos"}},
    .storedSlots = {{false, PurchaseInvoicePage},
                    {false, VendorDebitMemoPage},
                    {false, VendorCreditMemoPage},
                    {true, CustomerCreditMemoPage},
                    {true, CustomerDebitMemoPage}},
    .discountFromCustomers = false,
    // An advance is paid to a vendor only.
    .takesAdvance = [](const QString& kind) { return kind == "Vendor"; },
    .advanceFromCustomers = false,
    .kindClearsAdvance = false,
    .currencyOpen = true,
    .totalsShowNought = true,
    .emptyAmountStaysEmpty = true,
    .refusesNoughtAmount = true,
    .amountRefusal = "Invalid Amount",
    .adjustAmountRefusal = "Invalid Payment Amount",
    .adjustNeedsInvoice = true,
    .adjustsSavedAdvance = false,
    .returnedAllocatesAgain = false,
    .storedChequeStatus = "In Transit",
    .shownChequeStatus = "Outstanding",
    .openingPrefix = "VOB",
    .tallTwips = 7770,
    .shortTwips = 4190,
    .lookupSelect = "SELECT SUBSTR(Payment_No, 8) AS \"Payment No\", Payment_No, Payment_Ref_No AS \"Ref No\","
                    " Payment_Date AS \"Payment Date\", Payment_Type AS \"Payment Type\", Payment_To_Name AS"
                    " \"Vendor\", CASE WHEN Document_Prefix = 'VOB' THEN 'Opening Balance' WHEN"
                    " Advance_Payment_Flag <> 0 THEN 'Yes' ELSE 'No' END AS \"Advance Payment/Opening Balance\""
                    " FROM Payment_Master WHERE Branch_Prefix = ",
    .lookupCaption = "Payment Lookup",
    .lookupDisplayName = "Payments",
    .displayMembers = {"DisplayPayment"},
    .right = "508",
    .manualNumber = {"Please Enter Payment No", "Please Enter Valid Numeric Payment No ", "Payment No Already Exists "},
    .processProcedure = "Process Record",
    .print = {.printKey = "PAYMENT",
              .masterTable = "Payment_Master",
              .numberColumn = "Payment_No",
              .noNumberText = "Invalid Payment No",
              .notFoundText = "Payment No Not found ",
              .windowTitle = "Payment",
              .formulas = Toolkit::FormulaSet::PAY,
              .errorModule = "AMB.Payment"},
    .reportFile = "Payment.rpt",
};

// The cast isn't checked at run time. It holds because the make verb in kPayment builds a Payment,
// so documents passed to this form's overrides must come from there.
Payment& paymentOf(AMBAccountsExt::MoneyDocument& document) { return static_cast<Payment&>(document); }

// Another payment than `own` carries the reference.
bool referenceUsed(Db::Connection& db, const std::string& reference, const std::string& own) {
    // The payment's own number is left out of the count, so saving it again with an unchanged
    // reference isn't refused. There is no filter on company or branch: a reference used anywhere
    // in Payment_Master counts.
    return db.scalar("SELECT COUNT(*) FROM Payment_Master WHERE Payment_Ref_No = ? AND Payment_No <> ?", {reference, own})
               .toDouble() > 0;
}

}  // namespace

frmPayment::frmPayment(QWidget* parent) : MoneyForm(kPayment, parent) { Toolkit::HiddenCombo(*this, "cboBranchPrefix"); }

// The first argument chooses the side, false for vendor and true for customer, and must fit the
// page constant: page 1 is the debit memo on both sides, but in different grids.
void frmPayment::Display_Purchase_Invoice(int stRow) { listPage(false, PurchaseInvoicePage, stRow); }
void frmPayment::Display_Customer_Debit_Memos(int stRow) { listPage(true, CustomerDebitMemoPage, stRow); }

// Here name is the payee written on the cheque, which can differ from the party's name.
// writeCheque maps the same three fields back, so a change to one needs the same change in the
// other.
MoneyForm::ChequeParty frmPayment::storedCheque(AMBAccountsExt::MoneyDocument& document) const {
    const Payment& payment = paymentOf(document);
    return {.bank = payment.PaymentBankAccountName, .accountNo = payment.PaymentBankAccountNo,
            .name = payment.PaymentChequePayTo};
}

void frmPayment::writeCheque(AMBAccountsExt::MoneyDocument& document, const ChequeParty& cheque) const {
    Payment& payment = paymentOf(document);
    payment.PaymentBankAccountName = cheque.bank;
    payment.PaymentBankAccountNo = cheque.accountNo;
    payment.PaymentChequePayTo = cheque.name;
}

// Any payment, of any company or branch, whose number ends in the identity.
bool frmPayment::numberTaken(const std::string& identity) const {
    // The comparison covers everything from the eighth character on, so "15" matches "0101XYZ15"
    // but not "0101XYZ115".
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    return db->scalar("SELECT COUNT(*) FROM Payment_Master WHERE SUBSTR(Payment_No, 8) = ?", {identity}).toDouble() > 0;
}

// A blank reference is never taken, so any number of payments may go without one; it returns
// before a connection is opened. The number shown on the form is passed as the payment's own, to
// keep a stored payment from colliding with itself.
bool frmPayment::referenceTaken() const {
    const std::string reference = txtRefNo_->trimmedText();
    if (reference.empty()) return false;
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    return referenceUsed(*db, reference, numberShown());
}

// An early check on a connection of its own, so the user hears of a duplicate before the save
// starts. It holds no lock, and another user may still take the reference afterwards;
// storedOwnFields settles that during the save.
bool frmPayment::ownFieldsValid() {
    if (!referenceTaken()) return true;
    Toolkit::ShowInformation("Reference No. already exists..");
    return false;
}

void frmPayment::writeOwnFields(AMBAccountsExt::MoneyDocument& document) const {
    // Trimmed exactly as in the two duplicate checks, so the text stored is the text that was
    // compared.
    paymentOf(document).PaymentRefNo = txtRefNo_->trimmedText();
}

// Runs inside the save, on its connection. True lets the save go on and false refuses it.
bool frmPayment::storedOwnFields(Toolkit::SaveContext& save, const std::string& number, const std::string& prefix) {
    const std::string reference = txtRefNo_->trimmedText();
    // Asked again under the counter's lock, so two users cannot both take one reference.
    save.db.queryForUpdate("SELECT Document_Prefix FROM Document_Prefix WHERE Document_Prefix = ? AND"
                           " Company_Prefix = ? AND Branch_Prefix = ?",
                           {prefix, Program().Globals.CompanyPrefix, Program().Globals.BranchPrefix});
    // The count has to come after the row lock and on the same connection. Counted earlier, two
    // saves could both find 0 and both store the reference. A blank reference passes without a
    // count.
    if (reference.empty() || !referenceUsed(save.db, reference, number)) return true;
    // The message is handed to the save for after the refusal; a box opened at this point would
    // keep the prefix row locked until the user closed it.
    save.afterRefusal([](Db::Connection&) { Toolkit::ShowInformation("Reference No. already exists.."); });
    return false;
}

// Only the lookup shows the stored reference.
void frmPayment::lookedUp(const std::string& reference) { txtRefNo_->setText(reference); }

}  // namespace Accounts
