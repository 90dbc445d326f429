// A payment's party and documents on the form: the party lookup and typed code, the open-document
// lists, the saved and the processed allocation, and a stored payment shown again by its number.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/Payment.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSales/Customer.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Accounts/AllocationLists.h"
#include "Main/Accounts/PaymentPages.h"
#include "Main/Accounts/frmPayment.h"
#include "Main/Toolkit/BankChequeChoice.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

using namespace PaymentPages;
using Toolkit::Program;

// substr throws when the position lies beyond the end, so a text that is too short gives an empty
// string instead. With position 7, "0101XYZ15" gives "15".
std::string paymentFrom(const std::string& text, size_t position) {
    return text.size() > position ? text.substr(position) : std::string();
}

// An invoice is open when it is processed, not cancelled and still has a balance. The condition
// refers to the invoice table as d, so it only works in a query that uses that alias.
const OpenDocuments kPaymentPurchaseInvoices{
    "Purchase_Invoice_Master", "Purchase_Inv", "Vendor_Ref_Invoice_No", "Vendor_Ref_Invoice_Date",
    "Purchase_Inv_FC_Amount", "Vendor_Code", "d.Processed_Flag = 1 AND d.Cancel_Flag = 0 AND d.Balance_FCAmount > 0"};

}  // namespace

// ---- open documents ----

void frmPayment::Display_Purchase_Invoice(int stRow) {
    // The code is read from the form at each call, so the list follows the party shown now, and
    // the blank test below ignores surrounding spaces.
    const std::string code = Text::Trim(txtCode_->text().toStdString());
    ListOpenDocuments(*tabPurchaseAdjustment1_, PurchaseInvoicePage, kPaymentPurchaseInvoices, code, stRow, lngDigits,
                      !code.empty(), kPaymentModule);
}

// Common path of the four memo lists. A failure is reported under the caller's operation name and
// goes no further, so one list that can't be read doesn't stop the lists or totals that come after
// it.
void frmPayment::listMemos(AllocationGrids& grids, int page, const MemoSource& source, const std::string& partyCode,
                           int stRow, const char* operation) {
    try {
        ListMemos(grids, page, source, partyCode, stRow, !partyCode.empty());
    } catch (const std::exception& error) {
        Toolkit::ReportError(kPaymentModule, operation, Toolkit::FailureText(error));
    }
}

// Tab, page, master table and type have to agree: vendor memos go to tabPurchaseAdjustment1_ and
// customer memos to tabSalesAdjustment_, with "DRM" for debit memos and "CRM" for credit memos.
void frmPayment::Display_Debit_Memos(int stRow) {
    listMemos(*tabPurchaseAdjustment1_, VendorDebitMemoPage, {"Vendor_Master", "Vendor_Code", "DRM", "Vendor"},
              Text::Trim(txtCode_->text().toStdString()), stRow, "Display Debit Memos");
}
void frmPayment::Display_Vendor_Credit_Memos(int stRow) {
    listMemos(*tabPurchaseAdjustment1_, VendorCreditMemoPage, {"Vendor_Master", "Vendor_Code", "CRM", "Vendor"},
              Text::Trim(txtCode_->text().toStdString()), stRow, "Display Debit Memos");
}
void frmPayment::Display_Credit_Memos(int stRow) {
    listMemos(*tabSalesAdjustment_, CustomerCreditMemoPage, {"Customer_Master", "Customer_Code", "CRM", "Customer"},
              Text::Trim(txtCode_->text().toStdString()), stRow, "Display Credit Memo");
}
void frmPayment::Display_Customer_Debit_Memos(int stRow) {
    listMemos(*tabSalesAdjustment_, CustomerDebitMemoPage, {"Customer_Master", "Customer_Code", "DRM", "Customer"},
              Text::Trim(txtCode_->text().toStdString()), stRow, "Display Credit Memo");
}

// For a cheque the party's name becomes the payee. For other payment types the payee is cleared,
// except when a ledger account is paid, where the text is left as it stands.
void frmPayment::partyPicked() {
    // Only the lookup's road names the cheque after the party.
    if (Text::UCase(cboPaymentType_.box().currentText().toStdString()) == "CHEQUE")
        txtChequePayTo_.setText(txtName_.text());
    else if (!general())
        txtChequePayTo_.clear();
}

// The party's currency, its grids laid out afresh and filled, and the totals.
void frmPayment::partyFollowUp() {
    const auto& g = Program().Globals;
    const std::string code = Text::Trim(txtCode_->text().toStdString());
    try {
        if (vendor()) {
            PurchaseAdjustment();
            AMBPurchase::Vendor party;
            party.ConnectionString = g.ConnectionString;
            // This inner try keeps a failed party read from ending the follow-up: the error is
            // reported, the currency stays as it was, and the documents are still listed. A vendor
            // that isn't found also leaves the currency alone.
            try {
                if (party.Get_Vendor(code)) chooseCurrency(party.CurrencyCode);
            } catch (const std::exception& error) {
                Toolkit::ReportError(kPaymentModule, "Vendor Display", Toolkit::FailureText(error));
            }
            varVendor_Code = code;
        } else if (customer()) {
            SalesAdjustment();
            varCustomer_Code = code;
            AMBSales::Customer party;
            party.ConnectionString = g.ConnectionString;
            try {
                if (party.Get_Customer(code)) chooseCurrency(party.CurrencyCode);
            } catch (const std::exception& error) {
                Toolkit::ReportError(kPaymentModule, "Customer Display", Toolkit::FailureText(error));
            }
        }
        // The flag is up while the program, not the user, fills the grids. With a blank code
        // nothing is listed, but the totals and column formats are still brought up to date.
        blnRetrieving = true;
        if (!code.empty()) listPartyDocuments();
        blnRetrieving = false;
        if (!general()) CalculateTotalBalance();
        FormatColumns();
    } catch (const std::exception&) {
        // Nothing is told: the rest of the follow-up is skipped.
    }
    // Lowered once more because an exception in the listing jumps over the line that normally does
    // it; left up, the form would go on behaving as if it were loading.
    blnRetrieving = false;
}

// ---- a stored allocation ----

StoredAllocation frmPayment::storedAllocation() const {
    // Page numbers count within one tab, so each is paired with its tab: PurchaseInvoicePage and
    // CustomerCreditMemoPage share a number but not a grid. The sequence, three vendor pages and
    // then two customer pages, is that of storedSlots in kPayment.
    return {AMBBank::AllocationSide::Payment,
            {{tabPurchaseAdjustment1_, PurchaseInvoicePage},
             {tabPurchaseAdjustment1_, VendorDebitMemoPage},
             {tabPurchaseAdjustment1_, VendorCreditMemoPage},
             {tabSalesAdjustment_, CustomerCreditMemoPage},
             {tabSalesAdjustment_, CustomerDebitMemoPage}},
            lngDigits};
}

// ---- a stored payment ----

void frmPayment::LookupPayment() {
    auto& g = Program().Globals;
    // The column order is relied on below: the full number is second and comes back as Result2,
    // the reference is third and comes back as Result3.
    const std::string select =
        "SELECT SUBSTR(Payment_No, 8) AS \"Payment No\", Payment_No, Payment_Ref_No AS \"Ref No\", Payment_Date AS"
        " \"Payment Date\", Payment_Type AS \"Payment Type\", Payment_To_Name AS \"Vendor\", CASE WHEN Document_Prefix ="
        " 'VOB' THEN 'Opening Balance' WHEN Advance_Payment_Flag <> 0 THEN 'Yes' ELSE 'No' END AS \"Advance"
        " Payment/Opening Balance\" FROM Payment_Master WHERE Branch_Prefix = " + Toolkit::SqlLiteral(g.BranchPrefix);
    const bool chosen = ChooseStoredDocument(select, "Payment", "Payment Lookup", "Payments", this);
    // Both results are copied before anything else runs, because Globals is shared by every lookup
    // and the selection is reset two lines further on.
    const std::string number = g.Result2;
    const std::string reference = g.Result3;
    g.LookupSelected(false);
    ImgPaymentNo_.showClosed();
    // Another document replaces the typing only once the save question lets it go.
    if (!chosen || !confirmNewRecord()) return;
    // The flag is raised before NewRecord so that clearing the old entry counts as loading too.
    // NewRecord must precede DisplayPayment, or it would wipe what was just shown.
    blnRetrieving = true;
    NewRecord();
    cboBranch_->setEnabled(false);
    DisplayPayment(number);
    // Only the lookup shows the stored reference.
    txtRefNo_.setText(reference);
    varVendor_Code = Text::Trim(txtCode_->text().toStdString());
    blnRetrieving = false;
}

// Lets a payment be opened by member name, as in displayMembers of kPayment. Any other name is
// ignored without a message.
void frmPayment::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplayPayment") DisplayPayment(documentNo);
}

// The header goes first because the document lists depend on the party kind and code it puts on
// the form. When it fails, no documents are listed, but the flags are still reset at the end.
void frmPayment::DisplayPayment(const std::string& paymentNo) {
    const bool found = showHeader(paymentNo);
    try {
        blnRetrieving = true;
        varVendor_Code = Text::Trim(txtCode_->text().toStdString());
        if (found && (customer() || vendor())) VendorDocumentsDisplay();
        blnRetrieving = false;
        if (!general()) {
            const bool advance = chkAdvPayment_.value();
            // Totals are worked out again only where the allocation can still change: an advance
            // with a balance left, processed or not, or an ordinary payment not yet processed. For
            // a processed ordinary payment both halves are false and the amounts from the header
            // stay.
            if ((advance && !blnFullyAdjusted) || (!advance && !blnProcessed)) {
                CalculateTotalBalance();
                CalculateTotalAmount();
            }
            // An advance is allocated only later, so until it is processed the form shrinks to the
            // height given as shortTwips in kPayment.
            if (advance && !blnProcessed) resize(width(), Toolkit::TwipsToPixels(4190));
            FormatRows();
            FormatColumns();
        }
    } catch (const std::exception& error) {
        Toolkit::ReportError(kPaymentModule, "Display Payment", Toolkit::FailureText(error));
    }
    // Reached after a failure as well. The changed mark is cleared last, since filling fields and
    // totals may have set it, and a payment that was only displayed must not raise the save
    // question.
    blnRetrieving = false;
    setChanged(false);
}

bool frmPayment::showHeader(const std::string& paymentNo) {
    const auto& g = Program().Globals;
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        AMBAccountsExt::Payment payment;
        // The payment borrows this connection through a raw pointer. db is declared first and so
        // is destroyed last, which keeps the pointer valid for the payment's whole life.
        payment.AdoConnectionObject = db.get();
        payment.BranchPrefix = g.BranchPrefix;
        payment.CompanyPrefix = g.CompanyPrefix;
        payment.ConnectionString = g.ConnectionString;
        payment.PaymentNo = paymentNo;
        // A payment that loads but belongs to another company gets the same answer as a number
        // that doesn't exist.
        if (!payment.Get_Payment() || payment.CompanyPrefix.str() != g.CompanyPrefix) {
            Prompt::message("Invalid Payment No", Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
            return false;
        }
        // The caller's state is remembered because it varies: LookupPayment has already raised the
        // flag, while a direct DisplayPayment call has not. It is put back below instead of simply
        // being cleared.
        const bool wasRetrieving = blnRetrieving;
        const int kind = cboPaymentTo_.box().findText(QString::fromStdString(payment.PaymentTo.str()), Qt::MatchFixedString);
        cboPaymentTo_.setIndex(kind);
        // The kind must be settled before the code is shown, because general() decides how much is
        // cut off: six characters from a ledger account, two from a vendor or customer code. So
        // "0101004010" shows as "4010" and "0100012" as "00012".
        partyKindChosen();
        const std::string number = payment.PaymentNo;
        txtPaymentNo_->setText(QString::fromStdString(number));
        txtPaymentIdentity_.setText(paymentFrom(number, 7));
        DTPPaymentDate_.setValue(payment.PaymentDate);
        blnRetrieving = true;
        txtCodeIdentity_.setText(paymentFrom(payment.PaymentToCode, general() ? 6 : 2));
        cboPaymentType_.setIndex(
            cboPaymentType_.box().findText(QString::fromStdString(payment.PaymentType.str()), Qt::MatchFixedString));
        paymentTypeChosen();
        chooseCurrency(payment.CurrencyCode);
        txtAmount_->setText(QString::fromStdString(Text::FormatDecimal(payment.PaymentAmount, g.PricingDigits)));
        txtFCAmount_.setText(Text::FormatDecimal(payment.PaymentFCAmount, lngDigits));
        // An opening balance, prefix "VOB", is ticked as an advance even when its own flag isn't
        // set.
        chkAdvPayment_.setValue(payment.AdvancePaymentFlag || payment.DocumentPrefix.str() == "VOB");
        blnRetrieving = wasRetrieving;
        txtCode_->setText(QString::fromStdString(payment.PaymentToCode.str()));
        txtName_.setText(payment.PaymentToName);
        // Nothing left to allocate means fully adjusted: a payment of 500 with 500 allocated has
        // balance 0. A balance below zero counts as fully adjusted too.
        blnFullyAdjusted = !(payment.BalanceAmount > 0);
        if (blnFullyAdjusted) allowAdjust(false);
        const std::string type = Text::UCase(payment.PaymentType.str());
        if (type == "CREDIT CARD") {
            // One index serves both lists, so cboCCCode_ and cboCreditCard_ must hold the cards in
            // the same order. A stored code that is no longer listed gives -1 and leaves both
            // selections as they are.
            const int card = cboCCCode_->findText(QString::fromStdString(payment.CreditCardCode.str()), Qt::MatchFixedString);
            if (card >= 0) {
                cboCCCode_->setCurrentIndex(card);
                cboCreditCard_->setCurrentIndex(card);
            }
            txtCreditCardNo_.setText(payment.CreditCardNo);
        }
        if (type == "CHEQUE") {
            // The stored account, and its stored cheque number rather than the next one.
            bankChoice_->fill(false);
            bankChoice_->showStored(payment.PaymentBankAccountName, payment.PaymentBankAccountNo);
            txtChequeNo_.setText(payment.PaymentChequeNo);
            DTPChequeDate_.setValue(payment.ChequeDate);
            txtChequePayTo_.setText(payment.PaymentChequePayTo);
        }
        if (!payment.PaymentComments.empty()) txtComments_.setText(payment.PaymentComments);
        // Cancelled wins over processed when both flags are set, and either one locks the entry.
        if (payment.ProcessedFlag || payment.CancelFlag) {
            blnProcessed = true;
            showState(payment.CancelFlag ? Toolkit::EntryState::Cancelled : Toolkit::EntryState::Processed);
            lockProcessed();
            // A fully allocated payment takes no tick and no amount in any grid.
            tabPurchaseAdjustment1_->setReadOnly(blnFullyAdjusted);
            tabSalesAdjustment_->setReadOnly(blnFullyAdjusted);
            // Comes after lockProcessed, so a processed payment that still has a balance can be
            // adjusted although the rest is locked.
            allowAdjust(!blnFullyAdjusted);
            cboCurrency_->setEnabled(false);
        } else {
            blnProcessed = false;
            showState(Toolkit::EntryState::Saved);
        }
        showPaymentStatus(payment.PaymentStatus());
        // Filling the fields isn't an edit by the user. DisplayPayment clears the mark again after
        // it has listed the documents and worked out the totals.
        setChanged(false);
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kPaymentModule, "Display Payment", Toolkit::FailureText(error));
        return false;
    }
}

}  // namespace Accounts
