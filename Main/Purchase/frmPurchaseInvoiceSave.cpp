// The storing half of the purchase invoice: validation, Save, Process and printing.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "Components/AMBPurchase/PurchaseInvoice.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Main/Purchase/frmPurchaseInvoice.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/GridProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Refusal.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace InvoiceCol = AMBPurchase::PurchaseInvoiceGrid;
using Toolkit::Program;

// Stores, processes and prints the invoice on the form. Saving applies a typed discount,
// validates, copies the form into the component inside runSave, and then shows the stored invoice
// afresh. Processing first looks for receipt lines billed elsewhere, then hands saveThenProcess
// three steps: the save, the question for a number, and the processing itself. An empty txtPInvNo_
// means a new invoice and a filled one an update, so the redisplay after a save is what lets the
// later steps find the number. Printing works from the stored record and not from the options on
// the form.
constexpr const char* kInvoiceRight = "407";

const Toolkit::ManualNumberTexts kManualInvoiceNumber{"Please Enter Purchase Invoice No",
                                                      "Please Enter Valid Numeric Purchase Invoice No ",
                                                      "Purchase Invoice No Already Exists "};

const Toolkit::DocumentPrint kInvoicePrint{.printKey = "PURCHASE-INVOICE",
                                           .masterTable = "Purchase_Invoice_Master",
                                           .numberColumn = "Purchase_Inv_No",
                                           .noNumberText = "Invalid Purchase Invoice No",
                                           .notFoundText = "Purchase Invoice No Not found ",
                                           .windowTitle = "Purchase Invoice No",
                                           .formulas = Toolkit::FormulaSet::DOC9,
                                           .party = Toolkit::Party::Vendor};

// A number found only among the direct purchase invoices prints the same way.
Toolkit::DocumentPrint directPrint() {
    // Works on a copy, so kInvoicePrint keeps its own table and column; the texts, formulas and
    // party stay shared.
    Toolkit::DocumentPrint print = kInvoicePrint;
    print.masterTable = "Direct_Purchase_Invoice_Master";
    print.numberColumn = "Direct_Pur_Inv_No";
    return print;
}

// The same prefix goes into the invoice being saved and into the test for a taken number, so both
// must come from here to agree.
std::string documentPrefix() {
    return Text::Trim(Toolkit::GetDocumentPrefix(kInvoiceRight, Program().Globals.BranchPrefix));
}

// The final number the identity would give in this company and branch.
bool invoiceNumberTaken(const std::string& identity) {
    const auto& g = Program().Globals;
    // The parts are joined without separators: company 01, branch 02, prefix PI and identity 25,
    // for instance, are looked up as 0102PI25.
    return Toolkit::ExistDocument("Purchase_Invoice_Master", "Purchase_Inv_No",
                                  g.CompanyPrefix + g.BranchPrefix + documentPrefix() + identity);
}

}  // namespace

// Checks the vendor, then the reference number, then the lines, and stops at the first failure, so
// the user is told of one problem at a time.
bool frmPurchaseInvoice::ValidatePurchaseInvoice() {
    if (txtVendorCode_.trimmedText().empty() || txtVendorName_.trimmedText().empty()) {
        Toolkit::Refuse(txtVendorCode_, "Invalid Vendor Details");
        return false;
    }
    if (txtRefNo_.trimmedText().empty()) {
        Toolkit::Refuse(txtRefNo_, "Invalid Vendor Reference No");
        return false;
    }
    const GridModel::Grid& g = flex_->grid();
    bool accepted = false;
    // Row 0 is the heading. The first row with item name, vendor item code and item code all blank
    // ends the list, and rows below it are not looked at.
    for (int row = 1; row < g.rows(); ++row) {
        if (Text::Trim(g.text(row, InvoiceCol::ItemName)).empty() &&
            Text::Trim(g.text(row, InvoiceCol::VendorItemCode)).empty() &&
            Text::Trim(g.text(row, InvoiceCol::ItemCode)).empty())
            break;
        // Skipped before the price test, so a line left out of the invoice may have no price.
        if (!g.isTicked(row, InvoiceCol::Tick)) continue;
        // A price of 0 or -5 is refused and 0.01 passes. A line whose free-of-charge cell reads 1
        // passes at any price.
        if (!(g.value(row, InvoiceCol::FCUnitPrice) > 0) && g.value(row, InvoiceCol::FreeOfCharge) != 1) {
            Toolkit::FlexCellError(*flex_, row, InvoiceCol::FCUnitPrice, "Invalid Price");
            return false;
        }
        accepted = true;
    }
    // Reached with no ticked line, which includes an empty grid; the refusal points to the tick of
    // the first line.
    if (!accepted) Toolkit::RefuseCell(*flex_, "Invalid GRN Selection", 1, InvoiceCol::Tick);
    return accepted;
}

// Copies the form into the component for creating and updating alike. The caller still has to set
// the connection object and the shown document.
void frmPurchaseInvoice::setInvoiceProperties(AMBPurchase::PurchaseInvoice& invoice) const {
    const auto& g = Program().Globals;
    const bool fromOrder = source() == Source::Order;
    invoice.ConnectionString = g.ConnectionString;
    invoice.Database = g.Database;
    invoice.CompanyPrefix = g.CompanyPrefix;
    invoice.BranchPrefix = g.BranchPrefix;
    invoice.DocumentPrefix = documentPrefix();
    invoice.PurchaseInvDate = dtpPInvDate_.value();
    invoice.VendorCode = g.CompanyPrefix + txtVendorCode_.trimmedText();
    invoice.VendorName = txtVendorName_.trimmedText();
    invoice.VendorRefInvoiceNo = txtRefNo_.trimmedText();
    invoice.VendorRefInvoiceDate = DTPRefDate_.value();
    invoice.CurrencyCode = Text::Trim(cboCurrencyCode_->currentText().toStdString());
    // No rate is taken from the form: whatever currency is selected, the invoice goes out as not
    // foreign, at rate 1.
    invoice.ForeignCurrencyFlag = false;
    invoice.ExchangeRate = 1;
    // New invoices are for items; a stored one keeps its type.
    invoice.Purchase_Type = cboPurType_->currentText().toStdString();
    // Percentage and discount amount both come from the FC boxes, so a change that reaches just
    // the other pair would not be stored.
    invoice.PurchaseInvDiscPercent = Toolkit::FigureOf(txtFCDiscPercent_);
    invoice.PurchaseInvFCDiscAmount = Toolkit::FigureOf(txtFCDiscAmt_);
    invoice.PurchaseVariance = Toolkit::FigureOf(txtVarianceAmt_);
    invoice.FCPurchaseVariance = Toolkit::FigureOf(txtFCVarianceAmt_);
    invoice.PurchaseInvComments = Text::Trim(txtComments_->toPlainText().toStdString());
    invoice.PInvoiceGridName = &flex_->grid();
    invoice.LastUpdate = lastUpdate();
    invoice.InvoiceType = invoice.RefInvoiceType = fromOrder ? "LPO" : "GRN";
    // An invoice from receipts leaves the order fields untouched. For an order they come from the
    // members filled when the order was taken or the invoice displayed, since the box holds a
    // shortened number.
    if (fromOrder) {
        invoice.PONo = orderNo_;
        invoice.PODate = orderDate_;
    }
    // The number is set for a stored invoice alone; for a new one it stays as the component began
    // it.
    const std::string stored = Toolkit::TrimmedOf(*txtPInvNo_);
    if (!stored.empty()) invoice.PurchaseInvNo = stored;
}

bool frmPurchaseInvoice::SavePurchaseInvoice() {
    // Runs before validation, so that a discount still sitting in its box counts in what is saved.
    applyTypedDiscount();
    if (!ValidatePurchaseInvoice()) return false;
    const std::string stored = Toolkit::TrimmedOf(*txtPInvNo_);
    Toolkit::SetStatusText(2, stored.empty() ? "Saving..." : "Updating...");
    // Declared outside the callback because its number is needed after runSave, to show the stored
    // invoice.
    AMBPurchase::PurchaseInvoice invoice;
    const bool saved = runSave("Save Invoice", [&](Toolkit::SaveContext& save) {
        setInvoiceProperties(invoice);
        // The component is given the save's own connection, so its work goes through the same one
        // that runSave manages.
        invoice.AdoConnectionObject = &save.db;
        invoice.Shown = shownDocument();
        // The number read before the save decides between creating and updating.
        if (stored.empty() ? invoice.Create_Purchase_Invoice() : invoice.Update_Purchase_Invoice()) return true;
        tellRefusal(save, AMBPurchase::PurchaseInvoiceTables, stored, "Save Invoice", invoice.ErrDesc(),
                    [this](const std::string& processed) { DisplayPurchaseInvoice(processed); });
        return false;
    });
    if (!saved) {
        Toolkit::SetStatusText(2, "");
        return false;
    }
    // The stored invoice shows under the source options as the user left them: a saved invoice may
    // still be switched to the other source.
    const bool receiptsOpen = OpnType0_->isEnabled();
    // Both options are read before the redisplay, because DisplayPurchaseInvoice closes one of
    // them. After saving a receipts invoice it disables the order option, and the lines below open
    // it again if it was open before.
    const bool orderOpen = OpnType1_->isEnabled();
    showStoredDocument([this](const std::string& number) { DisplayPurchaseInvoice(number); }, invoice.PurchaseInvNo,
                       stored.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    OpnType0_->setEnabled(receiptsOpen);
    OpnType1_->setEnabled(orderOpen);
    return true;
}

// A ticked line whose receipt line another invoice has billed meanwhile stops processing before
// anything is stored; the library checks again inside its transaction.
bool frmPurchaseInvoice::receiptLineInvoiced() {
    const GridModel::Grid& g = flex_->grid();
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        // A blank tick cell ends the list, whereas a row that has text there but is not ticked is
        // passed over.
        for (int row = 1; row < g.rows() && !Text::Trim(g.text(row, InvoiceCol::Tick)).empty(); ++row) {
            const std::string note = Text::Trim(g.text(row, InvoiceCol::GRNNo));
            // A line without a receipt number has no receipt line that could have been billed, so
            // order lines drop out here.
            if (!g.isTicked(row, InvoiceCol::Tick) || note.empty()) continue;
            const std::optional<AMBSystem::Take> take = AMBSystem::TakeOf(
                *db, AMBSystem::ReceiptLinesOfKind(g.text(row, InvoiceCol::ReceiptKind)), note,
                static_cast<int64_t>(g.value(row, InvoiceCol::SourceLine)), AMBSystem::Holding::Processed, {});
            // Stops processing only for a line that processed documents have taken whole; a partly
            // taken one goes on.
            if (!take || !take->whole) continue;
            Toolkit::Tell("GRN Already Processed For Item " + g.text(row, InvoiceCol::ItemName), Prompt::Icon::None);
            return true;
        }
    } catch (const std::exception& error) {
        // A check that fails is shown to the user but answers false, so processing goes on to the
        // library's own check.
        Toolkit::ShowInformation(Toolkit::FailureText(error));
    }
    return false;
}

bool frmPurchaseInvoice::Process() {
    if (receiptLineInvoiced()) return false;
    const auto& g = Program().Globals;
    const bool fromOrder = source() == Source::Order;
    // The asking step fills this and the last step dereferences it, which relies on the last step
    // not running once the asking step has returned false.
    std::optional<Toolkit::ManualNumber> manual;
    AMBPurchase::PurchaseInvoice invoice;
    const bool processed =
        saveThenProcess([this] { return SavePurchaseInvoice(); },
                        [&] {
                            // Asked after the save because the identity label is filled when the
                            // stored invoice is displayed; a new invoice has none before that.
                            manual = Toolkit::AskManualNumber(kInvoiceRight, lblIdentity_->text().toStdString(),
                                                              kManualInvoiceNumber, invoiceNumberTaken);
                            return manual.has_value();
                        },
                        "Process",
                        [&](Toolkit::SaveContext& save) {
                            // No grid or header figures are handed over here: the save has just
                            // stored them, and the component is given the number to work from.
                            invoice.AdoConnectionObject = &save.db;
                            invoice.Shown = shownDocument();
                            invoice.ConnectionString = g.ConnectionString;
                            invoice.Database = g.Database;
                            invoice.DocFlag = manual->manual;
                            if (manual->manual) invoice.manualDocIdentity = manual->identity;
                            // Each line carries its own tax in its amount: the invoice hands over no tax of its own.
                            invoice.TaxType = "PI";
                            // Read inside the step rather than at the top of Process, since for a
                            // new invoice the box is empty until the save has shown it.
                            invoice.PurchaseInvNo = Toolkit::TrimmedOf(*txtPInvNo_);
                            invoice.InvoiceType = invoice.RefInvoiceType = fromOrder ? "LPO" : "GRN";
                            invoice.LastUpdate = lastUpdate();
                            invoice.HomeCurrencyDigits = g.PricingDigits;
                            if (invoice.Process_Invoice()) return true;
                            // The callback holds the invoice by reference, so the invoice must
                            // outlive saveThenProcess. The numbering lock is released before the
                            // error is reported.
                            save.afterRefusal([&invoice](Db::Connection& db) {
                                Toolkit::ReleaseNumberingLock(db, kInvoiceRight);
                                Toolkit::ReportError(kPurchaseInvoiceModule, "Process", invoice.ErrDesc());
                            });
                            return false;
                        });
    if (!processed) return false;
    // Uses the number the component holds after processing, not the one in the box, as processing
    // may have given the final number.
    showStoredDocument([this](const std::string& number) { DisplayPurchaseInvoice(number); }, invoice.PurchaseInvNo,
                       Toolkit::EntryState::Processed);
    return true;
}

// The template follows the stored invoice: one made from an order prints with the order.
void frmPurchaseInvoice::Printing(const std::string& mode) {
    const std::string invoiceNo = Toolkit::TrimmedOf(*txtPInvNo_);
    // An empty number counts as stored, so it goes out with the ordinary description and its text
    // for a missing number, not as a direct invoice.
    const bool stored =
        invoiceNo.empty() || Toolkit::ExistDocument("Purchase_Invoice_Master", "Purchase_Inv_No", invoiceNo);
    const std::string kind =
        stored && !invoiceNo.empty()
            ? Text::Trim(Toolkit::GetFldValue("Purchase_Invoice_Master", "Invoice_Type", "Purchase_Inv_No", invoiceNo))
            : std::string();
    // LPO picks the template with the order; every other type, and a direct invoice, whose type is
    // left empty, gets the plain one.
    Toolkit::PrintDocument(stored ? kInvoicePrint : directPrint(), invoiceNo,
                           kind == "LPO" ? "PurchaseInvoiceLPO.rpt" : "PurchaseInvoice.rpt", mode, RunReport);
}

}  // namespace Purchase
