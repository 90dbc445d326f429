// The storing half of the purchase order: validation, Save, Process, printing, and a stored order
// back on the form with the number and tax-code lookups.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Components/AMBPurchase/LPO.h"
#include "Main/Purchase/PurchaseLookups.h"
#include "Main/Purchase/frmLPO.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/GridProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/Refusal.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/TakenNumbers.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace LPOCol = AMBPurchase::LPOGrid;
using Toolkit::Program;

// One key serves three uses that must agree: the document prefix in setHeader, and both the manual
// number question and the search for taken numbers in Process.
constexpr const char* kLPORight = "402";

const Toolkit::ManualNumberTexts kManualLPONumber{"Please Enter Local Purchase Order No",
                                                  "Please Enter Valid Numeric LPO No ", "LPO No Already Exists "};

// Printing hands this to the toolkit together with the order number, so the table and column named
// here decide which stored order is looked up.
const Toolkit::DocumentPrint kLPOPrint{.printKey = "LOCAL-PURCHASE-ORDER",
                                       .masterTable = "LPO_Master",
                                       .numberColumn = "LPO_No",
                                       .noNumberText = "Invalid Order No",
                                       .notFoundText = "Order No Not found ",
                                       .windowTitle = "Purchase Order ",
                                       .formulas = Toolkit::FormulaSet::DOC9,
                                       .party = Toolkit::Party::Vendor};

// Orders of this company and branch, in four lists by state.
const Toolkit::DocumentListLookup kOrders{
    .table = "LPO_Master",
    .numberColumn = "LPO_No",
    .numberHeading = "LPO No",
    .identityColumn = "LPO_Identity",
    .dateColumn = "LPO_Date",
    .dateHeading = "LPO Date",
    .nameColumn = "Vendor_Name",
    .nameHeading = "Vendor Name",
    .criteria = 1,
    .request = {.Caption = "Purchase Order Lookup", .DisplayName = "Purchase Orders", .LookupName = {}},
    .dialog = Toolkit::ShowPurchaseLookup};

}  // namespace

// Checks the header first, then the lines from the top, and stops at the first refusal, so the
// user gets one message at a time on the field or cell concerned. SaveLPO calls it before anything
// is written, and Process passes through it by way of SaveLPO.
bool frmLPO::Validation() {
    if (txtVendorCode_.trimmedText().empty()) {
        Toolkit::Refuse(txtVendorCode_, "Invalid Vendor Code", Prompt::Icon::Information);
        return false;
    }
    // The table is searched by the full code, not by the shorter text in the box, because the full
    // form is also what setHeader stores.
    if (!Toolkit::ExistDocument("Vendor_Master", "Vendor_Code", fullVendorCode())) {
        Toolkit::Refuse(txtVendorCode_, "Invalid Vendor Code");
        return false;
    }
    if (cboCurrency_->currentText().isEmpty()) {
        Toolkit::Refuse(*cboCurrency_, "Invalid Currency", Prompt::Icon::Information);
        return false;
    }
    const GridModel::Grid& grid = flex_->grid();
    // Item lines start at row 1 and lineCount() is itself a line, so the upper bound is inclusive.
    for (int row = 1; row <= lineCount(); ++row) {
        // Zero is refused as well as a negative figure; the price below follows the same rule.
        if (!(grid.value(row, LPOCol::Quantity) > 0)) {
            Toolkit::FlexCellError(*flex_, row, LPOCol::Quantity, "Invalid Quantity");
            return false;
        }
        if (!(grid.value(row, LPOCol::UnitPrice) > 0)) {
            Toolkit::FlexCellError(*flex_, row, LPOCol::UnitPrice, "Invalid Price");
            return false;
        }
        if (Text::Trim(grid.text(row, LPOCol::AccountShown)).empty()) {
            Toolkit::FlexCellError(*flex_, row, LPOCol::AccountShown, "Invalid Account No");
            return false;
        }
    }
    // Runs only after every check has passed. The totals are brought up to date here because
    // setHeader reads the discount boxes right afterwards in SaveLPO.
    TotalAmount();
    return true;
}

// Copies the form into the order object and changes nothing on the form. The order number, the
// connection object and the shown document are not set here; SaveLPO adds them inside its save
// step.
void frmLPO::setHeader(AMBPurchase::LPO& order) const {
    const auto& g = Program().Globals;
    order.ConnectionString = g.ConnectionString;
    order.Database = g.Database;
    order.BranchPrefix = g.BranchPrefix;
    order.CompanyPrefix = g.CompanyPrefix;
    order.DocumentPrefix = Toolkit::GetDocumentPrefix(kLPORight, g.BranchPrefix);
    order.VendorCode = fullVendorCode();
    order.VendorName = txtVendorName_.trimmedText();
    order.CurrencyCode = Text::Trim(cboCurrencyCode_->currentText().toStdString());
    order.LPODate = DTPLPODate_.value();
    order.LPODueDate = DTPDueDate_.value();
    // An empty reference is not assigned, so the order object keeps whatever RFQNo it was
    // constructed with.
    if (!txtRFQNo_.text().empty()) order.RFQNo = txtRFQNo_.text();
    order.ForeignCurrencyFlag = false;
    const std::string comments = Text::Trim(txtComments_->toPlainText().toStdString());
    // Empty comments go out as a single space. DisplayLPO trims before testing, so that space
    // never comes back into the comments box.
    order.LPOComments = comments.empty() ? std::string(" ") : comments;
    order.LPODiscountPercent = Toolkit::FigureOf(txtFCDiscPercent_);
    order.LPOFCDiscountAmount = Toolkit::FigureOf(txtFCDiscAmt_);
    order.LastUpdate = lastUpdate();
    order.Purchase_Type = "Item";
    // No tax code stores none, not the bare prefixes.
    order.TaxCode = txtTaxCode_.trimmedText().empty() ? std::string() : g.CompanyPrefix + g.BranchPrefix + txtTaxCode_.trimmedText();
    order.TaxDescription = txtTaxDescription_.trimmedText();
    // This is a pointer to the form's live grid, not a copy: the lines are taken from what the
    // grid holds when the order is stored, and the order object must not be used after the form is
    // gone.
    order.GridName = &flex_->grid();
}

// An empty number box means the order was never stored and is created; otherwise the order with
// that number is updated. On success the form is reloaded from storage through DisplayLPO, so it
// shows what was stored rather than what was typed.
bool frmLPO::SaveLPO() {
    if (!Validation()) return false;
    // Read once, before the save, because the reload at the end rewrites the number box. The same
    // value must decide between create and update, and between the Saved and Updated states.
    const std::string stored = Toolkit::TrimmedOf(*txtLPONo_);
    Toolkit::SetStatusText(2, "Saving...");
    // Declared outside the save step because its LPONo is needed after it; for a new order that
    // number comes from Create_LPO, as the form had none to give.
    AMBPurchase::LPO order;
    const bool saved = runSave("Save LPO", [&](Toolkit::SaveContext& save) {
        setHeader(order);
        order.AdoConnectionObject = &save.db;
        if (!stored.empty()) order.LPONo = stored;
        order.Shown = shownDocument();
        if (stored.empty() ? order.Create_LPO() : order.Update_LPO()) return true;
        // The callback lets the refusal handling put the order on the form again, under the number
        // it passes in, when that order turns out to be processed.
        tellRefusal(save, AMBPurchase::LPOTables, stored, "Save LPO", order.ErrDesc(),
                    [this](const std::string& processed) { DisplayLPO(processed); });
        return false;
    });
    if (!saved) {
        // The edits stay marked as unsaved, so closing still asks.
        Toolkit::SetStatusText(2, "");
        return false;
    }
    // DisplayLPO marks any open order as Saved and cannot tell a first save from a later one, so
    // the right state is passed along with it.
    showStoredDocument([this](const std::string& number) { DisplayLPO(number); }, order.LPONo,
                       stored.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    return true;
}

// Chains three steps: store the form with SaveLPO, ask for the final number, then let the library
// process the stored order. Declining the number ends the chain with the order stored but not
// processed.
bool frmLPO::Process() {
    const auto& g = Program().Globals;
    // Filled by the question step and dereferenced in the processing step, so that step may run
    // only after the question returned true.
    std::optional<Toolkit::ManualNumber> manual;
    AMBPurchase::LPO order;
    const bool processed =
        saveThenProcess([this] { return SaveLPO(); },
                        [&] {
                            manual = Toolkit::AskManualNumber(
                                kLPORight, lblIdentity_->text().toStdString(), kManualLPONumber,
                                Toolkit::TakenInBranch("LPO_Master", "LPO_No", kLPORight));
                            return manual.has_value();
                        },
                        "Process",
                        [&](Toolkit::SaveContext& save) {
                            // The box is read here and not at the start of Process: a new order
                            // has no number until SaveLPO has stored it and reloaded the form.
                            order.LPONo = Toolkit::TrimmedOf(*txtLPONo_);
                            order.DocFlag = manual->manual;
                            // The identity is handed over only when the user typed one; otherwise
                            // DocFlag is false and the field is left alone.
                            if (manual->manual) order.manualDocIdentity = manual->identity;
                            order.GridName = &flex_->grid();
                            order.AdoConnectionObject = &save.db;
                            order.Shown = shownDocument();
                            order.ConnectionString = g.ConnectionString;
                            order.Database = g.Database;
                            order.LastUpdate = lastUpdate();
                            if (order.Process_LPO()) return true;
                            // The report is deferred until the refusal has been dealt with. It
                            // holds the order by reference to read its error text, which works
                            // because the order is declared outside this step.
                            save.afterRefusal([&order](Db::Connection&) {
                                Toolkit::ReportError(kLPOModule, "Process", order.ErrDesc());
                            });
                            return false;
                        });
    if (!processed) {
        // A form still in the New state has nothing stored behind it, so its status text is left
        // as it is.
        if (entryState() != Toolkit::EntryState::New) Toolkit::SetStatusText(2, "Updated");
        return false;
    }
    showStoredDocument([this](const std::string& number) { DisplayLPO(number); }, order.LPONo,
                       Toolkit::EntryState::Processed);
    return true;
}

// Only the order number, the template and the mode are passed on, so edits not yet saved do not
// reach the print.
void frmLPO::Printing(const std::string& mode) {
    Toolkit::PrintDocument(kLPOPrint, Toolkit::TrimmedOf(*txtLPONo_), "Lpo.rpt", mode, RunReport);
}

// ---- a stored order back on the form ----

void frmLPO::LookupOrder() {
    const std::optional<std::string> chosen = Toolkit::PickDocumentNumber(kOrders, this);
    // No choice leaves the form, including unsaved entries, untouched; a choice replaces its whole
    // content.
    if (chosen) DisplayLPO(*chosen);
    ImgLPONo_.showClosed();
}

void frmLPO::LookupTaxCode() {
    if (!Toolkit::PickTaxCode("Purchase", this, {txtTaxCode_, txtTaxDescription_, txtTaxRate_})) return;
    // Reached only when a code was picked and the three tax boxes were filled. The order now
    // differs from the stored one, and the rate may be new, so the net total is worked out again
    // from the kept discount percent.
    setChanged(true);
    NetTotal(Toolkit::OrderDiscountDriver::KeptPercent);
    imgTaxCode_.showClosed();
}

// Lets a caller that knows only the member's name open an order. The text must match exactly; any
// other name does nothing.
void frmLPO::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplayLPO") DisplayLPO(documentNo);
}

// Clears the form, lets Get_LPO fill the grid and the order object, checks who owns the order,
// then writes the header boxes and sets the locks by state. A failure is reported, not thrown to
// the caller.
void frmLPO::DisplayLPO(const std::string& lpoNo) {
    NewRecord();
    const auto& g = Program().Globals;
    try {
        AMBPurchase::LPO order;
        order.LPONo = Text::Trim(lpoNo);
        order.ConnectionString = g.ConnectionString;
        order.Database = g.Database;
        order.GridName = &flex_->grid();
        // Marks the grid changes made by Get_LPO as loading, not typing. The flag is dropped
        // straight after, so the early returns below cannot leave it on.
        loading_ = true;
        const bool found = order.Get_LPO();
        loading_ = false;
        if (!found) {
            Toolkit::ReportError(kLPOModule, "Display LPO", order.ErrDesc());
            return;
        }
        // Another company's or branch's order is never shown here: a save would store it under ours.
        if (order.CompanyPrefix != g.CompanyPrefix || order.BranchPrefix != g.BranchPrefix) {
            // Get_LPO has already put the foreign order's lines into the grid, so the form must be
            // cleared a second time.
            NewRecord();
            Toolkit::ReportError(kLPOModule, "Display LPO", "Invalid LPO Number");
            return;
        }
        loading_ = true;
        lblIdentity_->setText(Toolkit::ToQt(Toolkit::TextAfter(order.LPONo, 7)));
        txtLPONo_->setText(Toolkit::ToQt(order.LPONo));
        txtRFQNo_.setText(order.RFQNo);
        DTPLPODate_.setValue(order.LPODate);
        DTPDueDate_.setValue(order.LPODueDate);
        txtTaxRate_.setText(Toolkit::AmountText(order.LPOTaxPercent));
        txtTaxAmount_.setText(Toolkit::AmountText(order.LPOTaxAmount));
        // Undoes the prefixes that setHeader puts in front: with company 01 and branch 02, code S5
        // is stored as 0102S5 and shown as S5 again. The vendor code below loses only its first
        // two characters.
        txtTaxCode_.setText(Toolkit::TextAfter(order.TaxCode, 4));
        txtTaxDescription_.setText(order.TaxDescription);
        txtVendorCode_.setText(Toolkit::TextAfter(order.VendorCode, 2));
        txtVendorName_.setText(order.VendorName);
        // Keeps the full code, since the box holds only the shortened one.
        vendorShown_ = order.VendorCode;
        selectCurrency(order.CurrencyCode);
        lblFCSubTotal_->setText(Toolkit::ToQt(Toolkit::AmountText(order.LPOFCSubtotal)));
        // Written without the amount format used for the money boxes, because setHeader reads this
        // text back and stores it as the percent at the next save.
        txtFCDiscPercent_.setText(Text::CStr(order.LPODiscountPercent));
        txtFCDiscAmt_.setText(Toolkit::AmountText(order.LPOFCDiscountAmount));
        lblFCNetTotal_->setText(Toolkit::ToQt(Toolkit::AmountText(order.LPOFCTotalAmount)));
        if (!Text::Trim(order.LPOComments).empty()) txtComments_->setPlainText(Toolkit::ToQt(order.LPOComments));
        loading_ = false;

        orderCancelled_ = order.CancelFlag;
        // Either flag locks the form. When both are set, Cancelled is the state shown.
        if (order.CancelFlag || order.ProcessedFlag) {
            showState(order.CancelFlag ? Toolkit::EntryState::Cancelled : Toolkit::EntryState::Processed);
            Locking(true);
        } else {
            // Must come before the vendor box and its lookup are disabled, as unlocking the form
            // afterwards could open them again.
            Locking(false);
            showState(Toolkit::EntryState::Saved);
            // The vendor of a saved order stays.
            txtVendorCode_.box().setEnabled(false);
            ImgVendorLookup_.setEnabled(false);
        }
        // Comes last, after all boxes are filled, so that loading an order does not count as an
        // edit.
        setChanged(false);
    } catch (const std::exception& error) {
        // An exception can arrive while the flag is still set; without this reset the form would
        // go on treating later typing as loading.
        loading_ = false;
        Toolkit::ReportError(kLPOModule, "Display LPO", Toolkit::FailureText(error));
    }
}

}  // namespace Purchase
