// The receipt's text and its library document; the sales person it keeps, and the re-process of a
// dishonoured cheque's receipt.

#include "Main/Accounts/frmReceipt.h"

#include <QComboBox>
#include <QLineEdit>

#include "Components/AMBAccounts/AmountDigits.h"
#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/Receipt.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

namespace Col = AMBAccountsExt::AllocationGrid;
using AMBAccountsExt::Receipt;
using Toolkit::Program;

// The values are positions in the vectors built below: SalesInvoices is 0 and must stay the first
// customer page. They also index storedSlots, so adding or moving a page means changing enum, page
// list and sources together.
enum SalesPage { SalesInvoices, CreditMemos, CustomerDebitMemos };
// Positions on the vendor side, counted from 0 again: DebitMemos equals SalesInvoices in value, so
// a page number means nothing without knowing which side it belongs to.
enum PurchasePage { DebitMemos, VendorCreditMemos };

// These two must stay above kReceipt, which copies them into its customerSources. Objects at
// namespace scope in one file are initialised in the order they are written.
const OpenDocuments kReceiptSalesInvoices{.kind = &AMBBank::kOpenSalesInvoices};
const OpenDocuments kReceiptDishonouredMemos{.kind = &AMBBank::kOpenDishonouredCashMemos};

// Builds the customer pages in the order of SalesPage. The invoice page also takes rows of the
// dishonoured cash memos' type, which is why that type is named in otherTypes and why the page has
// two document sources. Credit memos are marked as reducing.
std::vector<AllocationPage> receiptCustomerPages() {
    return {{.objectName = "FlexSalesInvoice", .caption = "Sales Invoice", .layout = "Adjustment Sales Invoice",
             .documentType = "Invoice", .vendorCust = "Customer",
             .otherTypes = {AMBBank::kOpenDishonouredCashMemos.rowType}, .settlesWithDiscount = true,
             .masterTable = "Sales_Invoice_Master", .numberColumn = "Sales_Inv_No"},
            {.objectName = "FlexCreditMemo", .caption = "Credit Memo", .layout = "Adjustment Credit Memo",
             .documentType = "Credit Memo", .vendorCust = "Customer", .reducing = true},
            {.objectName = "FlexCustDebitMemo", .caption = "Debit Memo", .layout = "Adjustment Debit Memo",
             .documentType = "Debit Memo", .vendorCust = "Customer"}};
}

// Builds the vendor pages in the order of PurchasePage. Both name the column copied on a tick,
// which the customer pages leave at its default.
std::vector<AllocationPage> receiptVendorPages() {
    return {{.objectName = "FlexDebitMemo", .caption = "Debit Memo", .layout = "Adjustment Debit Memo",
             .documentType = "Debit Memo", .vendorCust = "Vendor", .copiedOnTick = Col::Listed},
            {.objectName = "FlexVendorCreditMemo", .caption = "Credit Memo", .layout = "Adjustment Credit Memo",
             .documentType = "Credit Memo", .vendorCust = "Vendor", .reducing = true, .copiedOnTick = Col::Listed}};
}

// The whole difference between a receipt and the other money forms as data: MoneyForm is
// constructed with it and does the work. The members are named initialisers, so they must stand in
// the order of MoneyFormText's declaration. customerSources and vendorSources run parallel to the
// page lists, first source for first page. In storedSlots, true stands for the customer grids and
// false for the vendor grids, with the customer debit memos last. takesAdvance compares exactly,
// so "Customer" may take an advance and "Vendor" may not.
const MoneyFormText kReceipt{
    .description = {.objectName = "frmReceipt",
                    .caption = "Receipt",
                    .documentName = "Receipt",
                    .module = "AMB.Receipt",
                    .printKey = "RECEIPT",
                    .optionTip = "Print Option",
                    .saveQuestionName = "Receipt",
                    .adjustTip = "Adjust this Advance Receipt",
                    .closeCaption = "Clo&se"},
    .verbs = {.make = &MakeMoneyDocument<Receipt>,
              .create = &MoneyVerb<Receipt, &Receipt::Create_Receipt>,
              .update = &MoneyVerb<Receipt, &Receipt::Update_Receipt>,
              .load = &MoneyVerb<Receipt, &Receipt::Get_Receipt>,
              .process = &MoneyVerb<Receipt, &Receipt::Process_Receipt>},
    .rules = {.side = AMBBank::AllocationSide::Receipt,
              .documentType = "Receipt",
              .returnedStatus = "Dis Honoured",
              .unknownCustomerReported = false,
              .adjustRefusalReported = false,
              .savingText = "Saving....",
              .kind = &AMBAccountsExt::ReceiptKind},
    .noun = "Receipt",
    .tables = &AMBAccountsExt::ReceiptTables,
    .numberBox = "txtReceiptNo",
    .identityBox = "txtReceiptIdentity",
    .numberLookup = "ImgReceiptNo",
    .dateBox = "DTPReceiptDate",
    .referenceBox = nullptr,
    .referenceCaption = nullptr,
    .typeList = "cboReceiptType",
    .typeCaption = "Receipt Type",
    .partyKindList = "cboReceiptTo",
    .partyKindCaption = "Receipt From",
    .defaultPartyKind = 1,
    .partyFrame = "Customer Information",
    .codeCaption = "Code",
    .advanceCaption = "Advance Receipt",
    .bankBox = "txtBank",
    .chequeNoCaption = "Cheque No",
    .chequeDateCaption = "Cheque Date",
    .chequeNameBox = "txtChequeRef",
    .chequeNameCaption = "Ref.Name",
    .cardNoCaption = "Card No",
    .cardNoLength = 0,
    .cardListCaption = "Card",
    .amountFrame = "",
    .fcAmountLength = 50,
    .balanceShown = true,
    .writeOffTotal = true,
    .customerGridsFirst = true,
    .customerPages = &receiptCustomerPages,
    .vendorPages = &receiptVendorPages,
    .customerSources = {{{kReceiptSalesInvoices, kReceiptDishonouredMemos}, {}, nullptr},
                        {{}, {"Customer_Master", "Customer_Code", "CRM", "Customer"}, "Display Credit Memos"},
                        {{}, {"Customer_Master", "Customer_Code", "DRM", "Customer"}, "Display Debit Memos"}},
    .vendorSources = {{{}, {"Vendor_Master", "Vendor_Code", "DRM", "Vendor"}, "Display Debit Memos"},
                      {{}, {"Vendor_Master", "Vendor_Code", "CRM", "Vendor"}, "Display Debit Memos"}},
    .storedSlots = {{true, SalesInvoices},
                    {true, CreditMemos},
                    {false, DebitMemos},
                    {false, VendorCreditMemos},
                    {true, CustomerDebitMemos}},
    .discountFromCustomers = true,
    .takesAdvance = [](const QString& kind) { return kind != "Vendor"; },
    .advanceFromCustomers = true,
    .kindClearsAdvance = true,
    .currencyOpen = false,
    .totalsShowNought = false,
    .emptyAmountStaysEmpty = false,
    .refusesNoughtAmount = false,
    .amountRefusal = "Invalid Receipt Amount...",
    .adjustAmountRefusal = "Invalid Receipt Amount...",
    .adjustNeedsInvoice = false,
    .adjustsSavedAdvance = true,
    .returnedAllocatesAgain = true,
    .storedChequeStatus = "Outstanding",
    .shownChequeStatus = "In Transit",
    .openingPrefix = "COB",
    .tallTwips = 7395,
    .shortTwips = 4850,
    .lookupSelect = "SELECT SUBSTR(Receipt_No, 8) AS \"Receipt No\", Receipt_No, Receipt_Date AS \"Receipt Date\","
                    " Receipt_Type AS \"Receipt Type\", Receipt_To_Name AS \"Customer\", CASE WHEN Document_Prefix ="
                    " 'COB' THEN 'Opening Balance' WHEN Advance_Payment_Flag = 1 THEN 'Yes' ELSE 'No' END AS"
                    " \"Advance Payment/Opening Balance\" FROM Receipt_Master WHERE Branch_Prefix = ",
    .lookupCaption = "Receipt Number Lookup",
    .lookupDisplayName = "Receipts",
    .displayMembers = {"DisplayFromGLPosting", "DisplayReceipt"},
    .right = "509",
    .manualNumber = {"Please Enter Receipt No", "Please Enter Valid Numeric Receipt No ", "Receipt No Already Exists "},
    .processProcedure = "Process Receipt",
    .print = {.printKey = "RECEIPT",
              .masterTable = "Receipt_Master",
              .numberColumn = "Receipt_No",
              .noNumberText = "Invalid Receipt No",
              .notFoundText = "Receipt No Not found ",
              .windowTitle = "Receipt",
              .formulas = Toolkit::FormulaSet::VOU7},
    .reportFile = "Receipt.rpt",
};

// The cast is not checked at run time, so it holds only for documents that really are receipts.
// The make verb in kReceipt is set to build a Receipt; pointing it at another type would break
// each override below.
Receipt& receiptOf(AMBAccountsExt::MoneyDocument& document) { return static_cast<Receipt&>(document); }

}  // namespace

// The base form is built first, from kReceipt alone. Until the two lines below have run, both
// pointers are still null, and writeOwnFields reads them without a test, so nothing may write a
// document before that.
frmReceipt::frmReceipt(QWidget* parent) : MoneyForm(kReceipt, parent) {
    cboSalesPerson_ = &Toolkit::HiddenCombo(*this, "cboSalesPerson");
    cboEmployeeCode_ = &Toolkit::HiddenCombo(*this, "cboEmployeeCode");
}

// The flag picks the customer side, as in storedSlots, and the page number counts within that
// side.
void frmReceipt::Display_Sales_Invoice(int stRow) { listPage(true, SalesInvoices, stRow); }
void frmReceipt::Display_Cust_Debit_Memos(int stRow) { listPage(true, CustomerDebitMemos, stRow); }

// A receipt has no account number for its cheque, so that part stays empty. The name is the
// cheque's reference name, and writeCheque must put the same two values back into the same fields.
MoneyForm::ChequeParty frmReceipt::storedCheque(AMBAccountsExt::MoneyDocument& document) const {
    const Receipt& receipt = receiptOf(document);
    return {.bank = receipt.ReceiptChequeBank, .accountNo = {}, .name = receipt.ReceiptChequeRef};
}

// The counterpart of storedCheque: bank and reference name are written, and an account number in
// `cheque` is left aside because the receipt has no field for it here.
void frmReceipt::writeCheque(AMBAccountsExt::MoneyDocument& document, const ChequeParty& cheque) const {
    receiptOf(document).ReceiptChequeBank = cheque.bank;
    receiptOf(document).ReceiptChequeRef = cheque.name;
}

// The final number the identity would give in this company and branch.
bool frmReceipt::numberTaken(const std::string& identity) const {
    // The parts are joined in the fixed order company, branch, document prefix, identity. With
    // "A", "B", "RC" and "1024" the number looked for is "ABRC1024". The same identity in another
    // branch therefore does not count as taken.
    const auto& g = Program().Globals;
    return Toolkit::ExistDocument("Receipt_Master", "Receipt_No",
                                  g.CompanyPrefix + g.BranchPrefix + documentPrefix() + identity);
}

// Adds what only a receipt keeps. The values come from the two hidden combos, so whatever they
// currently hold is stored with the receipt although the user doesn't see them.
void frmReceipt::writeOwnFields(AMBAccountsExt::MoneyDocument& document) const {
    receiptOf(document).EmployeeCode = cboEmployeeCode_->currentText().toStdString();
    receiptOf(document).SalesPersonName = cboSalesPerson_->currentText().toStdString();
}

// One button serves two jobs. Normally it processes the receipt; while the form is in its
// re-process state, it runs ChequeReceiptReProcess instead.
void frmReceipt::processPressed() {
    if (!reprocessing()) {
        ProcessReceipt();
        return;
    }
    Toolkit::SetStatusText(2, kReceipt.rules.savingText);
    // A refusal leaves the button's caption, the open bank fields and the changed mark as they
    // are, so the user can correct the entry and press again.
    if (!ChequeReceiptReProcess()) return;
    // Undoes the re-process state only after success: the caption goes back, the bank fields close
    // and the form counts as unchanged. The next press then takes the ordinary road.
    captionReprocess(false);
    BankLock(true);
    setChanged(false);
    Toolkit::SetStatusText(2, "Processed");
}

// Checks the allocation first, then lets the library re-process the stored receipt inside one
// save. It doesn't go through SaveReceipt, so the values that changed must be handed over here:
// the type, the advance flag, the day done, the allocation and the cheque.
bool frmReceipt::ChequeReceiptReProcess() {
    const bool advance = chkAdvPayment_.value();
    // A general receipt and an advance have no allocation to compare with the amount, so both go
    // straight to the re-process.
    if (!general() && !advance) {
        if (!CheckInvoiceSelection()) {
            Toolkit::ShowInformation("Check Adjustment Selection..");
            return false;
        }
        // Both grids of the party count, memos of either kind; a net nought is no allocation of
        // the new money either.
        if (!AMBAccounts::AgreeToDigits(allocationTotals().allocated, Text::Val(txtFCAmount_.text()), lngDigits)) {
            Toolkit::ShowInformation("Invalid Amount, Check the amount with adjusted documents Amount");
            return false;
        }
    }
    // The receipt keeps its number; the one on the form says which stored receipt is processed
    // again.
    const std::string number = numberShown();
    // Read from the list and not from the stored receipt, because a dishonoured cheque may be
    // replaced by cash or a card.
    const std::string type = cboType_.box().currentText().toStdString();
    // Lives outside the callback for two reasons: the refusal text is read through a reference
    // after the callback has returned, and the status is read once the save is done.
    Receipt receipt;
    const bool done = runSave("Re Process", [&](Toolkit::SaveContext& save) {
        setDocumentHeader(receipt);
        receipt.ReceiptNo = number;
        receipt.AdoConnectionObject = &save.db;
        receipt.AdvancePaymentFlag = advance;
        receipt.DayDone = DTPDayDone_.value();
        // Set before Re_Process is called, since that call is given no allocation of its own. It
        // is filled in every case, also for an advance or a general receipt.
        receipt.Allocation = typedAllocation();
        // Only a cheque passes bank, number, reference name and date. For cash or a card the
        // shorter call is used, so what is still in the cheque boxes from the dishonoured cheque
        // doesn't reach it.
        const bool again = Text::UCase(type) == "CHEQUE"
                               ? receipt.Re_Process(type, advance, txtBank_->trimmedText(), txtChequeNo_.trimmedText(),
                                                    txtChequeName_.trimmedText(), DTPChequeDate_.value())
                               : receipt.Re_Process(type, advance);
        if (again) return true;
        // The message waits until after the refusal instead of being shown inside the save. The
        // reference stays valid because `receipt` belongs to the enclosing method.
        save.afterRefusal([&receipt](Db::Connection&) { Toolkit::ShowInformation(receipt.ErrDesc()); });
        return false;
    });
    if (!done) return false;
    // The library's own word: a new cheque is "Outstanding" again.
    statusLabel().setText(QString::fromStdString(receipt.ReceiptStatus()));
    return true;
}

}  // namespace Accounts
