// A stored purchase invoice back on the form: the number lookup and DisplayPurchaseInvoice.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Main/Purchase/frmPurchaseInvoice.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

using Toolkit::Program;

// Both ways in, the number lookup and Display with a member name, end in DisplayPurchaseInvoice.
// It has the component read the invoice straight into the form's grid, copies the header and
// totals to the boxes, and then sets state, locking and source options. loadingSource_ stays up
// meanwhile, so the handlers for a typed vendor code or order number return at once instead of
// loading lines over the stored ones. The order number and date are also kept in members, because
// a later save reads them from there.
constexpr const char* kDisplay = "Display Purchase Invoice";

// The invoices of this company and branch, never the vendors' opening balances; a cancelled one is
// listed as cancelled only.
const Toolkit::DocumentListLookup kInvoices{
    .table = "Purchase_Invoice_Master",
    .numberColumn = "Purchase_Inv_No",
    .numberHeading = "Invoice No",
    .identityColumn = "Purchase_Inv_Identity",
    .dateColumn = "Purchase_Inv_Date",
    .dateHeading = "Invoice Date",
    .nameColumn = "Vendor_Name",
    .nameHeading = "Vendor Name",
    .condition = "Document_Prefix <> 'VOB'",
    .criteria = 1,
    .request = {.Caption = "Purchase Invoice Number Lookup", .DisplayName = "Purchase Invoices", .LookupName = {}},
    .dialog = Toolkit::ShowPurchaseLookup,
    .processedNotCancelled = true};

}  // namespace

// The image goes back to its closed look before the result is tested, so a cancelled lookup resets
// it too. NewRecord runs only once a number is picked; cancelling leaves the form as it was.
void frmPurchaseInvoice::LookupInvoice() {
    const std::optional<std::string> number = Toolkit::PickDocumentNumber(kInvoices, this);
    ImgPInvNo_.showClosed();
    if (!number) return;
    NewRecord();
    DisplayPurchaseInvoice(*number);
}

// Opens a document by the name of the method that shows it. Any other name does nothing and
// reports nothing.
void frmPurchaseInvoice::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplayPurchaseInvoice") DisplayPurchaseInvoice(documentNo);
}

void frmPurchaseInvoice::DisplayPurchaseInvoice(const std::string& invoiceNo) {
    const auto& g = Program().Globals;
    loadingSource_ = true;
    try {
        layGridOut();
        clearLines();
        showSource(source());
        AMBPurchase::PurchaseInvoice invoice;
        invoice.ConnectionString = g.ConnectionString;
        invoice.Database = g.Database;
        invoice.PurchaseInvNo = invoiceNo;
        invoice.PInvoiceGridName = &flex_->grid();
        const bool found = invoice.Get_Purchase_Invoice();
        // Another company's or branch's invoice is never shown here: a save would store it under ours.
        const bool ours = found && invoice.CompanyPrefix == g.CompanyPrefix && invoice.BranchPrefix == g.BranchPrefix;
        // The grid was handed over before the read, so a found invoice that is not ours may
        // already have lines in it, and they are cleared. The user gets the text of an unknown
        // number, while a failed read shows the component's own text.
        if (!ours) {
            if (found) clearLines();
            loadingSource_ = false;
            Toolkit::ReportError(kPurchaseInvoiceModule, kDisplay,
                                 found ? std::string("Purchase Invoice Number  Does Not Exists.") : invoice.ErrDesc());
            return;
        }
        // The full order number is kept for the next save; the box gets only its shortened form.
        // Without an order the date is reset as well, so no earlier order's date stays behind.
        orderNo_ = invoice.PONo;
        orderDate_ = invoice.PONo.empty() ? Text::DateTime() : invoice.PODate;
        txtPOID_.setText(Toolkit::TextAfter(invoice.PONo, 7));
        lblPODate_->setText(invoice.PONo.empty() ? QString()
                                                 : Toolkit::ToQt(Text::Format(invoice.PODate, "dd/mm/yyyy")));
        lblIdentity_->setText(Toolkit::ToQt(Toolkit::TextAfter(invoice.PurchaseInvNo, 7)));
        txtPInvNo_->setText(Toolkit::ToQt(invoice.PurchaseInvNo));
        dtpPInvDate_.setValue(invoice.PurchaseInvDate);
        // The code is shown without its company prefix, which setInvoiceProperties puts in front
        // again when saving.
        txtVendorCode_.setText(Toolkit::TextAfter(invoice.VendorCode, 2));
        txtVendorName_.setText(invoice.VendorName);
        txtRefNo_.setText(Text::Trim(invoice.VendorRefInvoiceNo));
        DTPRefDate_.setValue(invoice.VendorRefInvoiceDate);
        displayingInvoice_ = true;
        // findText gives -1 for a type the list does not hold, and the selection then stays as it
        // is.
        if (const int type = cboPurType_->findText(Toolkit::ToQt(invoice.Purchase_Type)); type >= 0)
            cboPurType_->setCurrentIndex(type);
        displayingInvoice_ = false;
        if (!Text::Trim(invoice.PurchaseInvComments).empty())
            txtComments_->setPlainText(Toolkit::ToQt(invoice.PurchaseInvComments));
        // The totals are shown as stored, not worked out again from the lines.
        lblSubTotal_->setText(Toolkit::ToQt(Text::CStr(invoice.PurchaseInvSubTotal)));
        lblFCSubTotal_->setText(Toolkit::ToQt(Text::CStr(invoice.PurchaseInvFCSubTotal)));
        for (Toolkit::TextField* box : {&txtDiscPercent_, &txtFCDiscPercent_})
            box->setText(Text::CStr(invoice.PurchaseInvDiscPercent));
        txtDiscAmt_.setText(Text::CStr(invoice.PurchaseInvDiscAmount));
        txtFCDiscAmt_.setText(Text::CStr(invoice.PurchaseInvFCDiscAmount));
        lblNetTotal_->setText(Toolkit::ToQt(Text::CStr(invoice.PurchaseInvAmount)));
        lblFCNetTotal_->setText(Toolkit::ToQt(Text::CStr(invoice.PurchaseInvFCAmount)));
        txtVarianceAmt_.setText(Text::CStr(invoice.PurchaseVariance));
        txtFCVarianceAmt_.setText(Text::CStr(invoice.FCPurchaseVariance));
        selectCurrency(invoice.CurrencyCode);
        FormatColumns();

        if (!invoice.ProcessedFlag && !invoice.CancelFlag) {
            showState(Toolkit::EntryState::Saved);
            Locking(false);
        } else {
            // An invoice with both flags set shows as cancelled, since that flag is tested first.
            showState(invoice.CancelFlag ? Toolkit::EntryState::Cancelled : Toolkit::EntryState::Processed);
            if (invoice.CancelFlag) statusLabel().setText("Canclled");
            Locking(true);
            flex_->grid().setEditMode(GridModel::EditMode::None);
        }
        // GRN leaves just the receipts option open, LPO just the order option, and OPO closes
        // both. Any other type leaves the options as they were.
        const std::string kind = Text::Trim(invoice.InvoiceType);
        if (kind == "GRN" || kind == "LPO") {
            const bool order = kind == "LPO";
            selectSource(order ? Source::Order : Source::Receipts);
            OpnType0_->setEnabled(!order);
            OpnType1_->setEnabled(order);
        } else if (kind == "OPO") {
            OpnType0_->setEnabled(false);
            OpnType1_->setEnabled(false);
        }
        showSource(source());
        Locking(!editable());
        attachItemNotes();
        chkSelectAll_->setChecked(true);
        // Validation counts ticked lines alone, so the stored lines must be ticked or saving the
        // invoice again would be refused.
        tickAll(true);
        // Comes last, so that filling the boxes above does not leave the form marked as changed.
        setChanged(false);
    } catch (const std::exception& error) {
        Toolkit::ReportError(kPurchaseInvoiceModule, kDisplay, Toolkit::FailureText(error));
    }
    loadingSource_ = false;
}

}  // namespace Purchase
