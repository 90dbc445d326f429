// A stored sales invoice back on the form: the number and tax-code lookups and DisplayInvoice.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Components/AMBSales/SalesInvoice.h"
#include "Main/Sales/frmSalesInvoice.h"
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
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace InvoiceCol = AMBSales::InvoiceGrid;
using Toolkit::Program;

// The invoices of this company and branch, never the customers' opening balances.
const Toolkit::DocumentListLookup kInvoices{
    .table = "Sales_Invoice_Master",
    .numberColumn = "Sales_Inv_No",
    .numberHeading = "Invoice No",
    .identityColumn = "Sales_Inv_Identity",
    .dateColumn = "Sales_Inv_Date",
    .dateHeading = "Invoice Date",
    .nameColumn = "Customer_Name",
    .nameHeading = "Customer Name",
    .condition = "Document_Prefix <> 'COB'",
    .criteria = 2,
    .request = {.Caption = "Invoice Number Lookup", .DisplayName = "Sales Invoices", .LookupName = "Delivery Notes"}};

}  // namespace

// The pick comes back empty when no number was chosen, and then the form keeps what it shows. The
// image goes back to its closed look either way.
void frmSalesInvoice::LookupInvoice() {
    const std::optional<std::string> number = Toolkit::PickDocumentNumber(kInvoices, this);
    if (number) DisplayInvoice(*number);
    header_.lookup.showClosed();
}

// Rate and description come only from the lookup (or a stored invoice): typing a code looks
// nothing up.
void frmSalesInvoice::LookupTaxCode() {
    if (!Toolkit::PickTaxCode("Sales", this, {txtTaxCode_, txtTaxDescription_, txtTaxRate_})) return;
    // The pick has just written a new rate into its box, so tax and total have to be worked again
    // from the ticked lines.
    SumInvoiceLines();
    imgTaxCode_.showClosed();
}

// Lets a caller that knows only the DocumentDisplay interface open an invoice by the name of the
// member; any other name is ignored.
void frmSalesInvoice::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplayInvoice") DisplayInvoice(documentNo);
}

void frmSalesInvoice::DisplayInvoice(const std::string& invoiceNo) {
    // Has to come first: currency, payment type, comments and tax rate are filled below only under
    // conditions, and would otherwise keep the values of the invoice shown before.
    NewRecord();
    const auto& g = Program().Globals;
    try {
        AMBSales::SalesInvoice invoice;
        invoice.ADOConnectionString = g.ConnectionString;
        invoice.SalesInvNo = invoiceNo;
        invoice.Database = g.Database;
        // The library works on the form's own grid, so the lines are in place once Get_Invoice
        // succeeds; nothing below loads them.
        invoice.InvoiceGridName = &flex_->grid();
        if (!invoice.Get_Invoice()) {
            Toolkit::ReportError(kSalesInvoiceModule, "Display Invoices", invoice.ErrDesc());
            return;
        }
        // Another company's or branch's invoice is never shown here: a save would store it under ours.
        if (invoice.CompanyPrefix != g.CompanyPrefix || invoice.BranchPrefix != g.BranchPrefix) {
            // By now the grid and the library object hold the foreign invoice, so the form is
            // emptied a second time before the refusal is reported.
            NewRecord();
            Toolkit::ReportError(kSalesInvoiceModule, "Display Invoices", "Invalid Invoice No");
            return;
        }
        // One index serves both boxes, so their lists must keep the same order. A code that is not
        // listed gives -1 and leaves both as they were.
        if (const int currency = cboCurrencyCode_->findText(Toolkit::ToQt(invoice.CurrencyCode), Qt::MatchFixedString);
            currency >= 0) {
            cboCurrencyCode_->setCurrentIndex(currency);
            cboCurrency_->setCurrentIndex(currency);
        }
        // The visible box gets the number without its first seven characters; the full number is
        // kept in txtInvoiceNo_.
        header_.identity->setText(Toolkit::ToQt(Toolkit::TextAfter(invoice.SalesInvNo, 7)));
        txtInvoiceNo_->setText(Toolkit::ToQt(invoice.SalesInvNo));
        header_.date.setValue(invoice.SalesInvDate);
        customer_.code.setText(Toolkit::TextAfter(invoice.CustomerCode, 2));
        customer_.name.setText(invoice.CustomerName);
        txtPaymentTerms_->setText(Toolkit::ToQt(invoice.PaymentTerms));
        if (const int type = cboPayType_->findText(Toolkit::ToQt(invoice.PaymentType), Qt::MatchFixedString); type >= 0)
            cboPayType_->setCurrentIndex(type);
        if (!Text::Trim(invoice.SalesInvComments).empty())
            txtComments_->setPlainText(Toolkit::ToQt(invoice.SalesInvComments));
        txtRefNo_.setText(invoice.InvoiceRefNo);
        // A rate of zero is written only when there is a tax code, which tells a zero-rated
        // invoice from one without tax.
        if (invoice.SalesInvTaxPercent != 0 || !Text::Trim(invoice.TaxCode).empty())
            txtTaxRate_.setText(Text::FormatDecimal(invoice.SalesInvTaxPercent, g.AmountDigits));
        txtTaxCode_.setText(Toolkit::TextAfter(invoice.TaxCode, 4));
        txtTaxDescription_.setText(invoice.TaxDescription);

        // Cancelled is tested before processed, so an invoice carrying both flags shows as
        // cancelled.
        if (invoice.CancelFlag) {
            showState(Toolkit::EntryState::Cancelled);
            flex_->grid().setEditMode(GridModel::EditMode::None);
            Locking(true);
        } else if (invoice.ProcessFlag) {
            showState(Toolkit::EntryState::Processed);
            flex_->grid().setEditMode(GridModel::EditMode::None);
            Locking(true);
        } else {
            Locking(false);
            showState(Toolkit::EntryState::Saved);
        }
        // Every line of a stored invoice belongs to it, so all are ticked. tickAll is called
        // directly because setChecked emits no signal when the box is already checked.
        chkSelectAll_->setChecked(true);
        tickAll(true);
        if (invoice.CancelFlag || invoice.ProcessFlag) {
            // What it stored and posted: its delivery lines count its own quantities now.
            showLines({}, {}, {});
            showTotals({.subTotal = invoice.SalesInvFCsubtotal,
                        .discountPercent = invoice.SalesInvDiscPercent,
                        .discount = invoice.SalesInvFCDiscAmount,
                        .tax = invoice.SalesInvFCTaxAmount,
                        .total = invoice.SalesInvFCTotalAmount});
        } else {
            // A saved one shows what its lines and its stored discount give now.
            discount_ = {.by = AMBAccounts::DiscountBy::Amount, .value = invoice.SalesInvFCDiscAmount};
            // Needs the ticks, the tax rate and discount_ set beforehand. The discount is held as
            // an amount, so the percentage follows the lines: 10.00 is 5% of 200.00 but 4% of
            // 250.00.
            SumInvoiceLines();
        }
        // Comes last, so that filling the boxes does not leave a freshly opened invoice marked as
        // edited.
        setChanged(false);
    } catch (const std::exception& error) {
        Toolkit::ReportError(kSalesInvoiceModule, "Display Invoices", Toolkit::FailureText(error));
    }
}

}  // namespace Sales
