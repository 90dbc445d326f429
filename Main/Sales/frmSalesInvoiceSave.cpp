// The storing half of the sales invoice: validation, Save, Process and printing.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QComboBox>

#include "Components/AMBSales/SalesInvoice.h"
#include "Main/Sales/frmSalesInvoice.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Refusal.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/TakenNumbers.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace InvoiceCol = AMBSales::InvoiceGrid;
using Toolkit::Program;

// Picks the document prefix in setHeader and, in Process, both the question for a manual number
// and the search for numbers already taken. All three must use the same code, or a number would be
// checked against one numbering and stored under another.
constexpr const char* kDocumentRight = "305";

const Toolkit::ManualNumberTexts kManualNumber{"Please Enter Sales Invoice No",
                                               "Please Enter Valid Numeric  Sales Invoice No ",
                                               "Sales Invoice No Already Exists "};

// The report template is missing here on purpose: Printing picks it at each call, because it
// depends on the sales tax setting.
const Toolkit::DocumentPrint kPrint{.printKey = "SALES-INVOICE",
                                    .masterTable = "Sales_Invoice_Master",
                                    .numberColumn = "Sales_Inv_No",
                                    .noNumberText = "Invalid Sales Invoice No",
                                    .notFoundText = "Sales Invoice No Not found ",
                                    .windowTitle = "Sales Invoice",
                                    .formulas = Toolkit::FormulaSet::DOC9,
                                    .party = Toolkit::Party::Customer};

}  // namespace

// The checks run from the cheapest to the one that may ask the user: customer, then lines, then
// credit limit. The first refusal ends the method, so the user sees one message at a time and the
// credit question comes up only for an invoice whose lines have passed.
bool frmSalesInvoice::ValidateInvoice() {
    if (customer_.code.trimmedText().empty() || customer_.name.trimmedText().empty()) {
        Toolkit::Refuse(customer_.code, "Invalid Customer Details");
        return false;
    }
    const GridModel::Grid& g = flex_->grid();
    const bool salesTax = Program().Globals.IncludeSalesTax;
    bool ticked = false;
    // Row 0 is passed over, and the first row without a branch name ends the list, so a tick below
    // a blank row is not looked at.
    for (int row = 1; row < g.rows() && !Text::Trim(g.text(row, InvoiceCol::BranchName)).empty(); ++row) {
        // A row left unticked is not part of the invoice, so a missing quantity in it does not
        // stop the save.
        if (!g.isTicked(row, InvoiceCol::Selected)) continue;
        ticked = true;
        // Written as "not above zero", which refuses 0 and negative quantities alike.
        if (!(g.value(row, InvoiceCol::InvoiceQty) > 0)) {
            Toolkit::RefuseCell(*flex_, "Invalid Invoice Quantity", row, InvoiceCol::InvoiceQty);
            return false;
        }
        // Every taxable line, however its mark was set, needs a tax code where tax is charged.
        if (salesTax && g.isTicked(row, InvoiceCol::Taxable) && txtTaxCode_.trimmedText().empty()) {
            Toolkit::Refuse(txtTaxCode_, "Invalid Tax Code");
            return false;
        }
    }
    // No single row is at fault here, so the message points at the tick box of the first line.
    if (!ticked) {
        Toolkit::RefuseCell(*flex_, "Invalid  Selection", 1, InvoiceCol::Selected);
        return false;
    }
    // No refusal is shown here because creditLimitAllows has already spoken: it either told of a
    // failed read or had its question answered with something other than Yes.
    if (!creditLimitAllows(Toolkit::FigureOf(*txtTotalAmt_))) return false;
    // A typed tax code must lead to some tax. With a code and a tax amount of 12.50 the invoice
    // passes, with a code and 0.00 it is refused, and without a code the amount is not looked at.
    if (txtTaxCode_.trimmedText().empty() || Toolkit::FigureOf(txtTaxAmount_) != 0) return true;
    Toolkit::Refuse(txtTaxCode_, "Invalid Tax Rate", Prompt::Icon::Information);
    return false;
}

// Asks before the total takes the customer beyond the credit limit. A limit or balance not set
// asks nothing, nor does a blank limit (stored as 0): blank is no limit. A read that fails is told
// and stores nothing.
bool frmSalesInvoice::creditLimitAllows(double total) {
    const auto& g = Program().Globals;
    try {
        // The check opens a connection of its own, since SaveInvoice validates before runSave
        // hands over the one used for storing.
        auto db = Db::Connection::open(g.ConnectionString);
        const Db::Recordset customer =
            db->query("SELECT Customer_Balance, Customer_Credit_Limit FROM Customer_Master WHERE Customer_Code = ?",
                      {companyPrefix() + customer_.code.trimmedText()});
        // The order of these tests matters: a missing customer is caught before any column is
        // read, and the nulls before a figure is taken from them. A customer that is not found
        // asks nothing and lets the save go on.
        if (customer.empty() || customer["Customer_Balance"].isNull() || customer["Customer_Credit_Limit"].isNull() ||
            customer["Customer_Credit_Limit"].toDouble() <= 0)
            return true;
        if (!AMBSales::BeyondCreditLimit(customer["Customer_Credit_Limit"].toDouble(),
                                         customer["Customer_Balance"].toDouble(), total, g.AmountDigits))
            return true;
    } catch (const std::exception& error) {
        Toolkit::ShowInformation(Toolkit::FailureText(error));
        return false;
    }
    // Only Yes lets the save go on; any other answer counts as a refusal.
    return Prompt::message("'" + customer_.name.text() + "'  Has exceeded Credit Limit.Do you wish to continue? ",
                           Program().ProductTitle, Prompt::Buttons::YesNo,
                           Prompt::Icon::Question) == Prompt::Answer::Yes;
}

// What saving and processing both hand the invoice.
void frmSalesInvoice::setHeader(AMBSales::SalesInvoice& invoice) const {
    const auto& g = Program().Globals;
    invoice.ADOConnectionString = g.ConnectionString;
    invoice.CompanyPrefix = g.CompanyPrefix;
    invoice.BranchPrefix = g.BranchPrefix;
    invoice.DocumentPrefix = Toolkit::GetDocumentPrefix(kDocumentRight, g.BranchPrefix);
    invoice.ForeignCurrencyFlag = false;
    invoice.SalesInvDate = header_.date.value();
    // Stored customer codes carry the company prefix, while the box shows the code without it.
    invoice.CustomerCode = companyPrefix() + customer_.code.trimmedText();
    invoice.CustomerName = customer_.name.trimmedText();
    // What the user typed: the ticked lines and the footer discount as given; the invoice works out
    // its totals itself. Without sales tax nothing is taxed, as the form showed.
    invoice.Discount = discount_;
    // The rate is forced to 0 when sales tax is switched off, whatever the box may still hold.
    invoice.SalesInvTaxPercent = g.IncludeSalesTax ? Toolkit::FigureOf(txtTaxRate_) : 0;
    invoice.TaxCode = g.CompanyPrefix + g.BranchPrefix + txtTaxCode_.trimmedText();
    invoice.TaxDescription = txtTaxDescription_.trimmedText();
    // The invoice gets the address of the grid on the form, not a copy, so it works on the lines
    // as they stand on screen and must not be used after the form is gone.
    invoice.InvoiceGridName = &flex_->grid();
    invoice.LastUpdate = lastUpdate();
}

bool frmSalesInvoice::SaveInvoice() {
    if (!ValidateInvoice()) return false;
    // A blank number means a new invoice. The text is read once, and that one reading decides the
    // status text, whether to create or update, and the state shown at the end.
    const std::string number = Toolkit::TrimmedOf(*txtInvoiceNo_);
    const std::string terms = Toolkit::TrimmedOf(*txtPaymentTerms_);
    const std::string comments = txtComments_->toPlainText().toStdString();
    Toolkit::SetStatusText(2, number.empty() ? "Saving..." : "Updating...");
    // Declared outside the callback because its number is needed after runSave has returned.
    AMBSales::SalesInvoice invoice;
    const bool saved = runSave("Save Invoice", [&](Toolkit::SaveContext& save) {
        setHeader(invoice);
        invoice.AdoDBConnectionObject = &save.db;
        invoice.ExchangeRate = 1;
        // Blank terms are not handed over, so the member keeps the value the invoice object
        // started with.
        if (!terms.empty()) invoice.PaymentTerms = terms;
        invoice.PaymentType = cboPayType_->currentText().toStdString();
        // Comments that are empty or only blanks are stored as a single space. Any other text goes
        // in untrimmed, so " ok " keeps both its spaces.
        invoice.SalesInvComments = Text::Trim(comments).empty() ? std::string(" ") : comments;
        invoice.InvoiceRefNo = txtRefNo_.trimmedText();
        if (!number.empty()) invoice.SalesInvNo = number;
        invoice.Shown = shownDocument();
        if (number.empty() ? invoice.Create_Sales_Invoice() : invoice.Update_Sales_Invoice()) return true;
        // The callback lets the refusal bring up the stored invoice under the number it is given.
        tellRefusal(save, AMBSales::SalesInvoiceTables, number, "Save Invoice", invoice.ErrDesc(),
                    [this](const std::string& processed) { DisplayInvoice(processed); });
        return false;
    });
    // Takes away "Saving..." or "Updating...", which would otherwise stand there after a refused
    // save.
    if (!saved) {
        Toolkit::SetStatusText(2, "");
        return false;
    }
    // The number comes from the invoice object and not from the text read at the start, which is
    // blank for an invoice just created.
    showStoredDocument([this](const std::string& stored) { DisplayInvoice(stored); }, invoice.SalesInvNo,
               number.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    return true;
}

bool frmSalesInvoice::Process() {
    const auto& g = Program().Globals;
    // Filled by the second callback and read by the last one. The last dereferences it without a
    // test, so it relies on the second having returned true, which it does only when an answer is
    // there.
    std::optional<Toolkit::ManualNumber> manual;
    AMBSales::SalesInvoice invoice;
    const bool processed = saveThenProcess(
        [this] { return SaveInvoice(); },
        [&] {
            manual = Toolkit::AskManualNumber(
                kDocumentRight, header_.identity->text().toStdString(), kManualNumber,
                Toolkit::TakenInBranch("Sales_Invoice_Master", "Sales_Inv_No", kDocumentRight));
            return manual.has_value();
        },
        "Process",
        [&](Toolkit::SaveContext& save) {
            setHeader(invoice);
            invoice.AdoDBConnectionObject = &save.db;
            invoice.Shown = shownDocument();
            invoice.SalesLogPrefix = Toolkit::GetDocumentPrefix(Toolkit::kSalesLogRight, Text::Trim(g.BranchPrefix));
            invoice.ManualDocFlag = manual->manual;
            if (manual->manual) invoice.manualDocIdentity = manual->identity;
            // The box is read only here, after the save step, because for a new invoice it was
            // still blank when Process was called.
            invoice.SalesInvNo = Toolkit::TrimmedOf(*txtInvoiceNo_);
            if (invoice.SalesInvNo.empty()) {
                Prompt::message("Invalid Invoice No", Program().ProductTitle, Prompt::Buttons::OK, Prompt::Icon::None);
                return false;
            }
            if (invoice.Process_Invoice()) return true;
            // The error is handed over to be reported after the refusal instead of being shown at
            // once. Holding the invoice by reference works because it is declared outside
            // saveThenProcess and outlives the call.
            save.afterRefusal([&invoice](Db::Connection&) {
                Toolkit::ReportError(kSalesInvoiceModule, "Process", invoice.ErrDesc());
            });
            return false;
        });
    if (!processed) return false;
    showStoredDocument([this](const std::string& stored) { DisplayInvoice(stored); }, invoice.SalesInvNo,
               Toolkit::EntryState::Processed);
    return true;
}

void frmSalesInvoice::Printing(const std::string& mode) {
    // The template follows the sales tax setting at the moment of printing, not the one in force
    // when the invoice was stored.
    Toolkit::PrintDocument(kPrint, Toolkit::TrimmedOf(*txtInvoiceNo_),
                           Program().Globals.IncludeSalesTax ? "SalesInvoice_Tax.rpt" : "SalesInvoice.rpt", mode,
                           RunReport);
}

}  // namespace Sales
