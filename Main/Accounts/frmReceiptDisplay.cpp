// A receipt's party and documents on the form: the party lookup and typed code, the open-document
// lists, the saved and the processed allocation, and a stored receipt shown again by its number.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "Components/AMBAccounts/Account.h"
#include "Components/AMBAccountsExt/AllocationStore.h"
#include "Components/AMBAccountsExt/Receipt.h"
#include "Components/AMBPurchase/Vendor.h"
#include "Components/AMBSales/Customer.h"
#include "Main/Accounts/AllocationGrids.h"
#include "Main/Accounts/AllocationLists.h"
#include "Main/Accounts/ReceiptPages.h"
#include "Main/Accounts/frmReceipt.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

using namespace ReceiptPages;

namespace Col = AMBAccountsExt::AllocationGrid;
using Toolkit::Program;


// Cuts off a prefix of the given length without throwing: from("ABCDEFG1024", 7) gives "1024",
// while a text no longer than the prefix gives an empty one.
std::string from(const std::string& text, size_t position) {
    return text.size() > position ? text.substr(position) : std::string();
}
void tell(const std::string& text) {
    Prompt::message(text, Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
}

// An invoice is open when it is processed, not cancelled and still has a balance above nought. The
// condition names its columns through the alias d, so the query that takes it in must call the
// table so.
const OpenDocuments kReceiptSalesInvoices{"Sales_Invoice_Master", "Sales_Inv", "Sales_Inv_Comments", nullptr,
                                          "Sales_Inv_FC_Total_Amount", "Customer_Code",
                                          "d.Processed_Flag <> 0 AND d.Cancel_Flag = 0 AND d.Balance_FCAmount > 0"};
// A cash memo whose cheque or card was dishonoured is owed as an invoice is.
const OpenDocuments kReceiptDishonouredMemos{
    .table = "Cash_Memo_Master", .stem = "Cash_Memo", .comments = "Cash_Memo_Comments", .refDate = nullptr,
    .total = "Cash_Memo_FC_Total_Amount", .party = "Customer_Code",
    .open = "d.Process_Flag <> 0 AND d.Cancel_Flag = 0 AND UPPER(d.Status) IN ('DIS HONOURED', 'RETURNED')",
    .documentType = "Cash Memo"};

}  // namespace

// ---- open documents ----

void frmReceipt::Display_Sales_Invoice(int stRow) {
    // Invoices and dishonoured cash memos share one page, from two sources in this order. The
    // party comes from varCustomer_Code, while the box only says whether a code has been typed, so
    // varCustomer_Code must be up to date before the call.
    ListOpenDocuments(*tabSalesAdjustment_, SalesInvoices, {kReceiptSalesInvoices, kReceiptDishonouredMemos},
                      varCustomer_Code, stRow,
                      Program().Globals.PricingDigits, !Text::Trim(txtCode_->text().toStdString()).empty(),
                      kReceiptModule);
}

// Shared by the four memo lists. It catches and reports its own failures, so one list that cannot
// be read doesn't carry its exception into partyFollowUp, where the rest of the work would be
// skipped in silence.
void frmReceipt::listMemos(AllocationGrids& grids, int page, const MemoSource& source, const std::string& partyCode,
                           int stRow) {
    try {
        ListMemos(grids, page, source, partyCode, stRow, !Text::Trim(txtCode_->text().toStdString()).empty());
    } catch (const std::exception& error) {
        Toolkit::ReportError(kReceiptModule, page == CreditMemos && &grids == tabSalesAdjustment_ ? "Display Credit Memos"
                                                                                        : "Display Debit Memos",
                             Toolkit::FailureText(error));
    }
}

// The customer's memos are told apart by the type "CRM" or "DRM" and go to different pages of the
// same grids. The page and the type must be changed together.
void frmReceipt::Display_Credit_Memos(int stRow) {
    listMemos(*tabSalesAdjustment_, CreditMemos, {"Customer_Master", "Customer_Code", "CRM", "Customer"},
              varCustomer_Code, stRow);
}
void frmReceipt::Display_Cust_Debit_Memos(int stRow) {
    listMemos(*tabSalesAdjustment_, CustomerDebitMemos, {"Customer_Master", "Customer_Code", "DRM", "Customer"},
              varCustomer_Code, stRow);
}
// The vendor side reads varVendor_Code and fills the purchase grids. Its page numbers start at 0
// again, so passing the sales grids here would put the rows on the wrong page.
void frmReceipt::Display_Debit_Memos(int stRow) {
    listMemos(*tabPurchaseAdjustment1_, DebitMemos, {"Vendor_Master", "Vendor_Code", "DRM", "Vendor"}, varVendor_Code,
              stRow);
}
void frmReceipt::Display_Vendor_Credit_Memos(int stRow) {
    listMemos(*tabPurchaseAdjustment1_, VendorCreditMemos, {"Vendor_Master", "Vendor_Code", "CRM", "Vendor"},
              varVendor_Code, stRow);
}

void frmReceipt::partyPicked() {
    // Only the lookup's road names the cheque after the party.
    if (Text::UCase(cboReceiptType_.box().currentText().toStdString()) == "CHEQUE") txtChequeRef_.setText(txtName_.text());
}

// Brings the form in line with the party code: currency, the grids of the right side, the open
// documents and the totals. It runs in a fixed order, and a failure on the way skips what is left
// but still lowers blnRetrieving at the end.
void frmReceipt::partyFollowUp() {
    const auto& g = Program().Globals;
    const std::string code = Text::Trim(txtCode_->text().toStdString());
    try {
        // Decides by the chosen kind, vendor first. A general receipt takes neither branch and
        // leaves both party codes as they were.
        if (vendor()) {
            AMBPurchase::Vendor party;
            party.ConnectionString = g.ConnectionString;
            // A code that finds no vendor leaves the currency as it is and is not reported here;
            // the grids are still switched and the code is still taken over.
            if (party.Get_Vendor(code)) chooseCurrency(party.CurrencyCode);
            PurchaseAdjustment();
            // Must be set before listPartyDocuments below, because the vendor lists read this
            // member and not the code box. The customer branch does the same with
            // varCustomer_Code.
            varVendor_Code = code;
        } else if (customer()) {
            AMBSales::Customer party;
            party.ConnectionString = g.ConnectionString;
            if (party.Get_Customer(code)) chooseCurrency(party.CurrencyCode);
            SalesAdjustment();
            varCustomer_Code = code;
        }
        blnRetrieving = true;
        // An emptied code lists nothing, but totals and columns are still worked out afterwards.
        if (!code.empty()) listPartyDocuments();
        CalculateTotalBalance();
        FormatColumns();
    } catch (const std::exception&) {
        // Nothing is told: the rest of the follow-up is skipped.
    }
    // Stands after the catch so that it runs on both roads. If it were inside the try, one failure
    // would leave the form in its retrieving state.
    blnRetrieving = false;
}

// ---- a stored allocation ----

StoredAllocation frmReceipt::storedAllocation() const {
    // Names a grid set and page for each kind of stored row. The order is a rule of its own, not
    // that of the pages: the customer debit memos are the second debit list and stand last.
    // Regrouping them by side would send stored rows to the wrong page.
    return {AMBBank::AllocationSide::Receipt,
            {{tabSalesAdjustment_, SalesInvoices},
             {tabSalesAdjustment_, CreditMemos},
             {tabPurchaseAdjustment1_, DebitMemos},
             {tabPurchaseAdjustment1_, VendorCreditMemos},
             {tabSalesAdjustment_, CustomerDebitMemos}},
            lngDigits};
}

// ---- a stored receipt ----

void frmReceipt::LookupReceipt() {
    auto& g = Program().Globals;
    // The shortened number is there for the reader; the full Receipt_No stands beside it because
    // the display needs all of it. The branch prefix is joined into the text, so it goes through
    // SqlLiteral to be quoted.
    const std::string select =
        "SELECT SUBSTR(Receipt_No, 8) AS \"Receipt No\", Receipt_No, Receipt_Date AS \"Receipt Date\", Receipt_Type AS"
        " \"Receipt Type\", Receipt_To_Name AS \"Customer\", CASE WHEN Document_Prefix = 'COB' THEN 'Opening Balance'"
        " WHEN Advance_Payment_Flag = 1 THEN 'Yes' ELSE 'No' END AS \"Advance Payment/Opening Balance\" FROM"
        " Receipt_Master WHERE Branch_Prefix = " + Toolkit::SqlLiteral(g.BranchPrefix);
    const bool chosen = ChooseStoredDocument(select, "Receipt", "Receipt Number Lookup", "Receipts", this);
    // Copied at once, as Result2 belongs to the whole program: the reset below or a later lookup
    // may change it before the receipt is shown.
    const std::string number = g.Result2;
    g.LookupSelected(false);
    ImgReceiptNo_.showClosed();
    // Another document replaces the typing only once the save question lets it go.
    if (!chosen || !confirmNewRecord()) return;
    // The form is emptied first, since DisplayReceipt fills several boxes only under a condition.
    // Comments, card or cheque details of the former receipt would otherwise remain.
    NewRecord();
    DisplayFromGLPosting(number);
}

// Both names lead to the full display with documents and totals, although DisplayReceipt called
// directly fills only the header. Another name does nothing.
void frmReceipt::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplayFromGLPosting" || member == "DisplayReceipt") DisplayFromGLPosting(documentNo);
}

// Shows the header through DisplayReceipt, then the documents, and works out the totals only where
// the allocation can still change. blnRetrieving is up from the start and must be down again on
// both ways out.
void frmReceipt::DisplayFromGLPosting(const std::string& receiptNo) {
    blnRetrieving = true;
    if (!DisplayReceipt(receiptNo)) {
        blnRetrieving = false;
        return;
    }
    // The lists read these members, not the box, so they are set before the documents are shown.
    // Both sides get the same code; only the one matching the party's kind is put to use.
    varCustomer_Code = Text::Trim(txtCode_->text().toStdString());
    varVendor_Code = varCustomer_Code;
    if (customer() || vendor()) CustomerDocumentsDisplay();
    cboBranch_->setEnabled(false);
    // Comes after the header, whose display may have locked the form. Whether the rows can be
    // edited is a separate matter, settled by setReadOnly in DisplayReceipt.
    tabSalesAdjustment_->setEnabled(true);
    if (customer() || vendor()) {
        const bool advance = chkAdvPayment_.value();
        // Compares the word shown on the form, so it depends on DisplayReceipt having set the
        // status already.
        const bool dishonoured = statusLabel().text() == "Dis Honoured" && blnProcessed;
        // Three cases are still open: an ordinary receipt not yet processed, an advance with money
        // left, and a processed receipt whose cheque was dishonoured. An advance of 500 with 200
        // left gets its totals; an ordinary processed receipt in good order skips them.
        if ((!advance && !blnProcessed) || (advance && !blnFullyAdjusted) || dishonoured) {
            // Lowered before the two calculations, which in this case are to run as they do for
            // the user's own entries and not as part of the filling.
            blnRetrieving = false;
            CalculateTotalBalance();
            CalculateTotalAmount();
        }
        // Only the height changes. At 96 dots an inch a pixel is 15 twips, so 4850 twips come to
        // about 323 pixels. An advance not yet processed is shown in this short form.
        if (advance && !blnProcessed) resize(width(), Toolkit::TwipsToPixels(4850));
        FormatColumns();
        FormatRows();
    }
    blnRetrieving = false;
    // Filling the boxes may have marked the form as changed, so the mark is taken off last;
    // otherwise just looking at a receipt would bring up the save question.
    setChanged(false);
}

// Loads the receipt and fills the header box by box, then sets the locks by its state. The order
// matters: kind and type are chosen before the fields that depend on them, and the dishonoured
// case comes last because it reopens what was locked before. Failures are told here, so the caller
// only needs the false.
bool frmReceipt::DisplayReceipt(const std::string& receiptNo) {
    const auto& g = Program().Globals;
    try {
        // Declared before `receipt`, which keeps a bare pointer to it. Locals are destroyed in
        // reverse order, so the connection outlives the document.
        auto db = Db::Connection::open(g.ConnectionString);
        AMBAccountsExt::Receipt receipt;
        receipt.AdoConnectionObject = db.get();
        receipt.BranchPrefix = g.BranchPrefix;
        receipt.CompanyPrefix = g.CompanyPrefix;
        receipt.ConnectionString = g.ConnectionString;
        receipt.ReceiptNo = receiptNo;
        // A receipt that exists but belongs to another company gets the same answer as one that
        // isn't there. The branch is not compared.
        if (!receipt.Get_Receipt() || receipt.CompanyPrefix.str() != g.CompanyPrefix) {
            tell("Invalid Receipt No");
            setChanged(false);
            return false;
        }
        // The caller may already have raised the flag. Its value is kept and put back after
        // partyKindChosen and after the code box, so that neither step decides the state for the
        // rest of the display.
        const bool wasRetrieving = blnRetrieving;
        // MatchFixedString compares the whole text without regard to case. The position found is
        // used again below to choose the length of the code's prefix.
        const int kind = cboReceiptTo_.box().findText(QString::fromStdString(receipt.ReceiptTo.str()), Qt::MatchFixedString);
        cboReceiptTo_.setIndex(kind);
        partyKindChosen();
        blnRetrieving = wasRetrieving;
        const std::string number = receipt.ReceiptNo;
        txtReceiptNo_->setText(QString::fromStdString(number));
        txtReceiptIdentity_.setText(from(number, 7));
        blnRetrieving = true;
        // The prefix of the code differs by kind: position 2 in the list drops six characters, the
        // others drop two, so "AB1001" shows as "1001". The flag is raised around this line so
        // that the change counts as filling, not typing.
        txtCodeIdentity_.setText(from(receipt.ReceiptToCode, kind == 2 ? 6 : 2));
        blnRetrieving = wasRetrieving;
        cboReceiptType_.setIndex(cboReceiptType_.box().findText(QString::fromStdString(receipt.ReceiptType.str()),
                                                                Qt::MatchFixedString));
        receiptTypeChosen();
        // An opening balance, known by the prefix "COB", is treated as an advance even when its
        // flag is not set, so what is left of it can be adjusted in the same way.
        const bool advance = receipt.AdvancePaymentFlag || receipt.DocumentPrefix.str() == "COB";
        chkAdvPayment_.setValue(advance);
        chooseCurrency(receipt.CurrencyCode);
        txtAmount_->setText(QString::fromStdString(Text::FormatDecimal(receipt.ReceiptAmount, g.PricingDigits)));
        txtFCAmount_.setText(Text::FormatDecimal(receipt.ReceiptFCAmount, lngDigits));
        txtCode_->setText(QString::fromStdString(receipt.ReceiptToCode.str()));
        txtName_.setText(receipt.ReceiptToName);
        const std::string type = Text::UCase(receipt.ReceiptType.str());
        if (type == "CREDIT CARD") {
            const int card = cboCCCode_->findText(QString::fromStdString(receipt.CreditCardCode.str()), Qt::MatchFixedString);
            // A card code no longer in the list gives -1 and leaves both lists alone. The one
            // position serves code and name, so the two lists must be filled in the same order.
            if (card >= 0) {
                cboCCCode_->setCurrentIndex(card);
                cboCreditCard_->setCurrentIndex(card);
            }
            txtCreditCardNo_.setText(receipt.CreditCardNo);
        }
        if (type == "CHEQUE") {
            txtBank_.setText(receipt.ReceiptChequeBank);
            txtChequeNo_.setText(receipt.ReceiptChequeNo);
            DTPChequeDate_.setValue(receipt.ChequeDate);
            txtChequeRef_.setText(receipt.ReceiptChequeRef);
        }
        // Only an advance with a balance above nought counts as not fully adjusted. An advance of
        // 500 with 200 left gives false; with 0 left, or for any receipt that is no advance, it is
        // true.
        blnFullyAdjusted = !(advance && receipt.BalanceAmount > 0);
        allowAdjust(!blnFullyAdjusted);
        if (!receipt.ReceiptComments.empty()) txtComments_.setText(receipt.ReceiptComments);
        DTPReceiptDate_.setValue(receipt.ReceiptDate);
        const std::string status = receipt.ReceiptStatus();
        const bool dishonoured = status == "Dis Honoured";
        // A cancelled receipt is locked like a processed one and sets blnProcessed too; only the
        // state shown differs, and cancelled wins when both flags are set.
        if (receipt.ProcessedFlag || receipt.CancelFlag) {
            blnProcessed = true;
            showState(receipt.CancelFlag ? Toolkit::EntryState::Cancelled : Toolkit::EntryState::Processed);
            lockProcessed();
            // The grids of a dishonoured receipt are not made read-only here, because its
            // allocation is checked against the amount again when it is re-processed.
            if (!dishonoured) {
                tabSalesAdjustment_->setReadOnly(blnFullyAdjusted);
                tabPurchaseAdjustment1_->setReadOnly(blnFullyAdjusted);
                // Set once more after showState and lockProcessed, so that the balance has the
                // last word on whether Adjust is offered.
                allowAdjust(!blnFullyAdjusted);
            }
        } else {
            blnProcessed = false;
            showState(Toolkit::EntryState::Saved);
        }
        showReceiptStatus(status);
        // Must stay below the block that calls lockProcessed: the type list and the bank fields
        // opened here would otherwise be locked again.
        if (dishonoured) {
            // Offered again with a new cheque or as another kind of receipt: cash or card.
            captionReprocess(true);
            // Withdraws Adjust even for an advance with money left, and the advance mark is fixed
            // as well; the receipt has to be processed again first.
            allowAdjust(false);
            chkAdvPayment_.widget().setEnabled(false);
            cboReceiptType_.widget().setEnabled(true);
            BankLock(false);
            // Replaces the stored reference name filled in further up, so the new cheque starts
            // with the party's name. Without a party name the stored one stays.
            if (!txtName_.text().empty()) txtChequeRef_.setText(txtName_.text());
        }
        setChanged(false);
        return true;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kReceiptModule, "Display Receipt", Toolkit::FailureText(error));
        // The form may be partly filled at this point and blnRetrieving may still be up;
        // DisplayFromGLPosting lowers it when it gets false.
        return false;
    }
}

}  // namespace Accounts
