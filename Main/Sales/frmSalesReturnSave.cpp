// The storing half of the sales return: the checks before saving, Save, Process with its typed
// numbers and credit memo, printing, and a stored return shown again.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Components/AMBSales/SalesReturn.h"
#include "Main/Sales/frmSalesReturn.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LeftUndone.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/TakenNumbers.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace ReturnCol = AMBSales::SalesReturnGrid;
using Toolkit::Program;

constexpr const char* kReturnModule = "AMB.SalesReturn";
// Both the document prefix a return is saved under and the numbering question of Process are
// looked up with this one value, so the two stay in step.
constexpr const char* kReturnRight = "308";
constexpr const char* kMemoRight = "504";

const Toolkit::ManualNumberTexts kManualReturnNumber{"Please Enter Sales Return No",
                                                     "Please Enter Valid Numeric  Sales Return No ",
                                                     "Sales Return No Already Exists "};
const Toolkit::ManualNumberTexts kManualCreditMemoNumber{
    "Please Enter  Credit Memo No", "Please Enter Valid Numeric  Credit Memo No ", "Credit Memo No Already Exists "};

const Toolkit::DocumentPrint kReturnPrint{.printKey = "SALES-RETURN",
                                          .masterTable = "Sales_Return_Master",
                                          .numberColumn = "Sales_Rtn_No",
                                          .noNumberText = "Invalid Sales Return No",
                                          .notFoundText = "Sales Return No Not Found",
                                          .windowTitle = "Sales Return",
                                          .formulas = Toolkit::FormulaSet::DOC9,
                                          .party = Toolkit::Party::Customer,
                                          .trimmedPhone = true,
                                          .maximisedPreview = false};
// Print_CreditMemo shows noNumberText and notFoundText itself, ahead of printing, so these texts
// are used in two places.
const Toolkit::DocumentPrint kCreditMemoPrint{.printKey = "DEBIT-CREDIT-NOTE",
                                              .masterTable = "Voucher_Master",
                                              .numberColumn = "Voucher_No",
                                              .noNumberText = "Invalid No",
                                              .notFoundText = "Document No Not found ",
                                              .windowTitle = {},
                                              .formulas = Toolkit::FormulaSet::VOU7,
                                              .errorModule = "AMB.DebitCreditNote"};

const Toolkit::DocumentListLookup kSalesReturns{
    .table = "Sales_Return_Master",
    .numberColumn = "Sales_Rtn_No",
    .numberHeading = "Return No",
    .identityColumn = "Sales_Rtn_Identity",
    .dateColumn = "Sales_Rtn_Date",
    .dateHeading = "Return Date",
    .nameColumn = "Customer_Name",
    .nameHeading = "Customer Name",
    .criteria = 2,
    .request = {.Caption = "Sales Return Number Lookup", .DisplayName = "Sales Returns", .LookupName = {}},
    .processedNotCancelled = true};

// A return processed without its credit memo brings the goods back and nothing else.
std::string creditLeftUndone(Db::Connection& db, const std::string& total) {
    // The captions are read from the branch's own preferences, so that the message names the
    // accounts as this branch knows them. The text goes to GoOnLeavingUndone, whose answer decides
    // whether Process carries on.
    const std::string receivable = Toolkit::BranchAccountCaption(db, "Default_Account_Preferences", "AR_Account_No");
    const std::string returns = Toolkit::BranchAccountCaption(db, "Default_Sales_Preferences", "Sales_Return_Account_No");
    return "\"Generate and Print Credit Memo\" is off in the Sales Preferences: processing brings the goods back into "
           "stock but does not credit the customer with " +
           Text::Trim(total) + ". The customer's account and \"" + receivable + "\" keep the amount, and \"" + returns +
           "\" and the tax accounts do not move. Settle it with a credit memo to the customer, or tick the preference "
           "before processing.";
}

// A memo is looked up among the vouchers under its full number: company prefix, branch prefix,
// "CRM" and the identity typed. With prefixes "01" and "02", identity "15" is looked for as
// "0102CRM15".
bool creditMemoNumberTaken(const std::string& identity) {
    const auto& g = Program().Globals;
    return Toolkit::ExistDocument("Voucher_Master", "Voucher_No", g.CompanyPrefix + g.BranchPrefix + "CRM" + identity);
}

// The kind of a stored return's reference, by its place in the kind list and its code.
struct StoredKind {
    // Cast straight to an index of cboReference_ when a return is shown, so the enum's order and
    // the order of the combo's entries must agree.
    ReturnReference position;
    const char* code;
};
// Goes the opposite way to refDocType, from the stored type to the form's short code. Case and
// surrounding blanks do not matter, and both INV and DSI land on the sales invoice. An empty or
// unknown type counts as a return without a reference.
StoredKind storedKind(const std::string& refDocType) {
    const std::string kind = Text::UCase(Text::Trim(refDocType));
    if (kind == "INV" || kind == "DSI") return {ReturnReference::SalesInvoice, "I"};
    if (kind == "DEL") return {ReturnReference::Delivery, "L"};
    if (kind == "DDL") return {ReturnReference::DirectDelivery, "DDL"};
    if (kind == "CHM") return {ReturnReference::CashMemo, "CHM"};
    return {ReturnReference::None, ""};
}

}  // namespace

// The combo is asked first, so a referenceType_ left from an earlier choice has no effect once "no
// reference" is selected. The result is stored with the return, chooses how the library works out
// its figures and decides in Process whether a credit memo comes into question.
std::string frmSalesReturn::refDocType() const {
    if (reference() == ReturnReference::None) return {};
    if (referenceType_ == "I") return "INV";
    if (referenceType_ == "L") return "DEL";
    if (referenceType_ == "DDL" || referenceType_ == "CHM") return referenceType_;
    return {};
}

// The checks run from the whole to the single line: a customer for a typed return, at least one
// line that counts, each quantity, then the item types. The first failure tells the user and ends
// the check, so at most one message appears per attempt.
bool frmSalesReturn::Validation() {
    GridModel::Grid& g = flex_->grid();
    const bool typed = reference() == ReturnReference::None;
    if (typed && Toolkit::TrimmedOf(*lblCustomerCode_).empty()) {
        Toolkit::ShowInformation("Select the Customer");
        return false;
    }
    bool any = false;
    // A typed line counts as soon as it is not blank, a reference line when it is ticked.
    for (int row = 1; row < g.rows() && !any; ++row) any = typed ? !lines_->isBlank(row) : counts(row);
    if (!any) {
        Toolkit::ShowInformation("No Item selected..");
        return false;
    }
    for (int row = 1; row < g.rows(); ++row) {
        // Typed lines are filled from the top without gaps, so the first blank one ends the list.
        // Unticked reference lines may stand between ticked ones and are stepped over.
        if (typed ? lines_->isBlank(row) : !counts(row)) {
            if (typed) break;
            continue;
        }
        const double quantity = g.value(row, ReturnCol::ReturnQty);
        const double left = g.value(row, ReturnCol::ReturnableQty);
        // The upper limit holds for reference lines alone. With 3 left and 5 entered the user
        // reads that only 3 are left; a line that overlaySavedLines added has 0 left, so it is
        // refused for as long as it stays ticked.
        if (!(quantity > 0) || (!typed && quantity > left)) {
            // A stored line whose source another return took back meanwhile shows what is left.
            Toolkit::ShowInformation(quantity > 0 ? "Only " + Text::FormatDecimal(left, Program().Globals.QtyDigits) +
                                                        " of " + Text::Trim(g.text(row, ReturnCol::ItemCode)) +
                                                        " is left to return."
                                                  : std::string("Invalid Quantity.."));
            g.setCurrentCell(row, ReturnCol::ReturnQty);
            return false;
        }
    }
    for (int row = 1; row < g.rows(); ++row) {
        // For a typed return counts() is true on every row, the blank one at the bottom included,
        // hence the extra look at the item code.
        if (!counts(row) || Text::Trim(g.text(row, ReturnCol::ItemCode)).empty()) continue;
        // ItemTypeOf gives an optional, and an empty one compares unequal to 2, so an item whose
        // type cannot be found passes this check.
        if (Toolkit::ItemTypeOf(lines_->itemCode(row)) != 2) continue;
        Toolkit::ShowInformation("Cannot return " + g.text(row, ReturnCol::ItemCode) + " - " +
                                 g.text(row, ReturnCol::ItemName) + ", because it is a service item");
        return false;
    }
    return true;
}

// Copies the form into the record for both creating and updating. Codes shown without their
// prefixes get them back here: the company's for the customer, company and branch for the tax
// code. DisplaySalesReturn and showFooter cut the same number of characters off again, so a change
// here must be made there too.
void frmSalesReturn::setHeader(AMBSales::SalesReturn& r) const {
    const auto& g = Program().Globals;
    r.ConnectionString = g.ConnectionString;
    r.CompanyPrefix = g.CompanyPrefix;
    r.BranchPrefix = g.BranchPrefix;
    r.DocumentPrefix = Toolkit::GetDocumentPrefix(kReturnRight, g.BranchPrefix);
    r.CurrencyCode = cboCurrencyCode_->currentText().toStdString();
    // Returns are kept in the home currency at a rate of 1, which is why the form can write one
    // amount into both the FC and the home columns.
    r.ForeignCurrencyFlag = false;
    r.ExchangeRate = 1;
    r.SalesRtnDate = dtpReturnDate_.value();
    r.CustomerCode = g.CompanyPrefix + Toolkit::TrimmedOf(*lblCustomerCode_);
    r.CustomerName = Toolkit::TrimmedOf(*lblCustomerName_);
    r.SalesRtnComments = Text::Trim(txtComments_->toPlainText().toStdString());
    // Of the discount, the amount alone is handed over; showFooter works the percentage out again
    // from it.
    r.SalesRtnFCDiscAmount = Toolkit::FigureOf(txtFCDiscAmt_);
    r.TaxRate = Toolkit::FigureOf(txtTaxRate_);
    r.TaxCode = g.CompanyPrefix + g.BranchPrefix + txtTaxCode_.trimmedText();
    r.TaxDescription = txtTaxDescription_.trimmedText();
    r.PaymentType = Text::Trim(refPaymentType_);
    r.RefNo = Toolkit::TrimmedOf(*txtRefNo_);
    // The date needs both the value and its label, so a reference date that is not on show is not
    // stored.
    if (refDate_ && !Toolkit::TrimmedOf(*lblRefDate_).empty()) r.RefDate = *refDate_;
    r.RefDocType = refDocType();
    // The grid is lent by address and not copied, so it must outlive the record's use of it.
    r.SalRetGridName = &flex_->grid();
    r.LastUpdate = lastUpdate();
}

// An empty return number means the return has not been stored yet, and this one test chooses
// between creating and updating, the status text and the state shown afterwards.
bool frmSalesReturn::SaveReturn() {
    if (!Validation()) return false;
    const std::string number = Toolkit::TrimmedOf(*txtReturnNo_);
    AMBSales::SalesReturn r;
    setHeader(r);
    Toolkit::SetStatusText(2, number.empty() ? "Saving..." : "Updating...");
    const bool saved = runSave("Save Return", [&](Toolkit::SaveContext& save) {
        // The record works on the connection runSave supplies, so its writes belong to that save
        // and not to a connection of its own.
        r.AdoConnectionObject = &save.db;
        if (!number.empty()) r.SalesRtnNo = number;
        r.Shown = shownDocument();
        if (number.empty() ? r.Create_Sales_Rtn() : r.Update_Sales_Rtn()) return true;
        tellRefusal(save, AMBSales::SalesReturnTables, number, "Save Return", r.ErrDesc(),
                    [this](const std::string& processed) { DisplaySalesReturn(processed); });
        return false;
    });
    if (!saved) {
        Toolkit::SetStatusText(2, "");
        return false;
    }
    // The window is filled again from what was stored. For a new return this also puts its number
    // into txtReturnNo_, which Process and the next save depend on.
    showStoredDocument([this](const std::string& stored) { showStoredReturn(stored); }, r.SalesRtnNo.str(),
                       number.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    return true;
}

// Hands saveThenProcess three steps: the save, the questions to the user, and the processing
// itself. The answers and the record are declared out here because the steps share them and the
// record's number and memo number are needed after the last one.
bool frmSalesReturn::Process() {
    const auto& g = Program().Globals;
    std::optional<Toolkit::ManualNumber> manual;
    std::optional<Toolkit::ManualNumber> memoManual;
    AMBSales::SalesReturn r;
    const bool processed = saveThenProcess(
        [this] { return SaveReturn(); },
        [&] {
            // No value means the question was given up, and Process stops. A value whose manual
            // flag is off means the number is not typed by hand.
            manual = Toolkit::AskManualNumber(kReturnRight, lblIdentity_->text().toStdString(), kManualReturnNumber,
                                              Toolkit::TakenInBranch("Sales_Return_Master", "Sales_Rtn_No", kReturnRight));
            if (!manual) return false;
            // A memo numbered by hand is asked for before anything is written.
            memoManual = Toolkit::ManualNumber{};
            const std::string kind = refDocType();
            // With OnLineFlag off, or for the two delivery kinds, no memo question is asked.
            // memoManual already holds a default value by then, which the processing step needs
            // because it reads it without testing for one.
            if (!g.OnLineFlag || kind == "DEL" || kind == "DDL") return true;
            auto db = Db::Connection::open(g.ConnectionString);
            // When the branch raises no memo for this kind, the user is told what stays unsettled
            // and may go on. The memo's number is then not asked for.
            if (!AMBSales::CreditMemoRaised(*db, g.CompanyPrefix, g.BranchPrefix, kind))
                return Toolkit::GoOnLeavingUndone(creditLeftUndone(*db, txtTotalAmt_->text().toStdString()));
            memoManual =
                Toolkit::AskManualNumber(kMemoRight, "TMP", kManualCreditMemoNumber, creditMemoNumberTaken, "CRM");
            // Giving up the memo's number stops Process before the return is processed.
            return memoManual.has_value();
        },
        "Process",
        [&](Toolkit::SaveContext& save) {
            r.AdoConnectionObject = &save.db;
            r.Shown = shownDocument();
            r.ConnectionString = g.ConnectionString;
            r.DocFlag = manual->manual;
            if (manual->manual) r.manualDocIdentity = manual->identity;
            // 0 tells the library that no memo number was typed.
            r.CreditMemoIdentity = memoManual->manual ? memoManual->identity : 0;
            r.SalesInvoiceType = refDocType();
            // Read at this late point on purpose: a new return has no number until SaveReturn has
            // stored it and shown it again.
            r.SalesRtnNo = Toolkit::TrimmedOf(*txtReturnNo_);
            r.StockMovementPrefix =
                Toolkit::GetDocumentPrefix(Toolkit::kStockMovementRight, Text::Trim(g.BranchPrefix));
            r.LastUpdate = lastUpdate();
            r.SalesLogPrefix = Toolkit::GetDocumentPrefix(Toolkit::kSalesLogRight, Text::Trim(g.BranchPrefix));
            r.TaxCode = g.CompanyPrefix + g.BranchPrefix + txtTaxCode_.trimmedText();
            r.TaxDescription = txtTaxDescription_.trimmedText();
            r.TaxRate = Toolkit::FigureOf(txtTaxRate_);
            Toolkit::SetStatusText(2, "Processing...");
            if (r.Return_Process()) return true;
            // The report reads r by reference, which holds because r belongs to Process and not to
            // this step.
            save.afterRefusal([&r](Db::Connection&) {
                Toolkit::SetStatusText(2, "");
                Toolkit::ReportError(kReturnModule, "Process", r.ErrDesc());
            });
            return false;
        });
    if (!processed) return false;
    // The number is taken from the record and not from the window, which still shows the one from
    // before processing.
    showStoredDocument([this](const std::string& stored) { showStoredReturn(stored); }, r.SalesRtnNo.str(),
                       Toolkit::EntryState::Processed);
    // Only a memo that was raised is offered.
    if (!r.CreditMemoNo().empty() &&
        Prompt::message("Print Credit Memo ?", Program().ProductTitle, Prompt::Buttons::YesNo, Prompt::Icon::None) ==
            Prompt::Answer::Yes &&
        !Print_CreditMemo(r.CreditMemoNo()) && !r.ErrDesc().empty())
        Toolkit::ReportError(kReturnModule, "Process", r.ErrDesc());
    // The return is processed by now, so declining the memo or failing to print it does not change
    // the result.
    return true;
}

void frmSalesReturn::Printing(const std::string& mode) {
    Toolkit::PrintDocument(kReturnPrint, Toolkit::TrimmedOf(*txtReturnNo_), "SalesReturn.rpt", mode, RunReport);
}

// The memo processing numbered, straight to the printer.
bool frmSalesReturn::Print_CreditMemo(const std::string& memoNo) {
    // Checks the number before printing: blank, then missing from the vouchers, each with its own
    // message and false. True means the memo was found and passed on to be printed.
    const std::string number = Text::Trim(memoNo);
    if (number.empty()) {
        Toolkit::ShowInformation(kCreditMemoPrint.noNumberText);
        return false;
    }
    if (!Toolkit::ExistDocument("Voucher_Master", "Voucher_No", number)) {
        Toolkit::ShowInformation(kCreditMemoPrint.notFoundText);
        return false;
    }
    Toolkit::PrintDocument(kCreditMemoPrint, number, "Vouchers.rpt", "Print", RunReport);
    return true;
}

// The footer as the return stored it: its figures and the tax it took.
void frmSalesReturn::showFooter(const AMBSales::SalesReturn& r) {
    const auto& g = Program().Globals;
    // Each figure goes into the visible box and into its hidden home currency twin, so that later
    // calculations start from matching values.
    txtSubTotal_->setText(Toolkit::ToQt(Toolkit::AmountText(r.SalesRtnSubTotal)));
    txtFCSubTotal_.setText(Toolkit::AmountText(r.SalesRtnFCSubTotal));
    txtFCDiscAmt_.setText(Toolkit::AmountText(r.SalesRtnDiscAmount));
    txtDiscAmt_->setText(Toolkit::ToQt(Toolkit::AmountText(r.SalesRtnDiscAmount)));
    // The percentage is worked back from the stored amount and subtotal: 25 off 200 comes to 12.5.
    // It is shown with the amount digits, so a typed percentage may come back slightly rounded.
    const double percent = AMBSales::DiscountPercentOf(r.SalesRtnDiscAmount, r.SalesRtnSubTotal, g.AmountDigits);
    txtFCDiscPercent_.setText(Toolkit::AmountText(percent));
    txtDiscPercent_->setText(Toolkit::ToQt(Toolkit::AmountText(percent)));
    txtTotalAmt_->setText(Toolkit::ToQt(Toolkit::AmountText(r.SalesRtnTotalAmount)));
    txtFCTotalAmt_.setText(Toolkit::AmountText(r.SalesRtnFCTotalAmount));
    txtTaxRate_.setText(Toolkit::AmountText(r.TaxRate));
    txtTaxAmount_.setText(Toolkit::AmountText(r.TaxAmount));
    // Drops the company and branch prefixes that setHeader puts in front: "0102GST" shows as
    // "GST".
    txtTaxCode_.setText(Toolkit::TextAfter(r.TaxCode, 4));
    txtTaxDescription_.setText(r.TaxDescription);
}

void frmSalesReturn::LookupReturn() {
    const std::optional<std::string> number = Toolkit::PickDocumentNumber(kSalesReturns, this);
    // Runs before the answer is looked at, so the image goes back to closed even when nothing was
    // picked; the window then keeps what it showed.
    imgReturnNo_.showClosed();
    if (number) showStoredReturn(*number);
}

// The clearing comes first because DisplaySalesReturn does not empty everything itself. The
// reference date label, for one, is written only when the stored return has a date, and would
// otherwise keep the previous document's.
void frmSalesReturn::showStoredReturn(const std::string& returnNo) {
    NewRecord();
    DisplaySalesReturn(returnNo);
}

// Reached by method name from outside the form; any other name is passed over without a message.
void frmSalesReturn::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplaySalesReturn") DisplaySalesReturn(documentNo);
}

// A saved return against a document shows that document's lines still to return, its own lines
// ticked at their quantities; every other return shows its stored lines. The footer shows the
// stored figures until something changes.
void frmSalesReturn::DisplaySalesReturn(const std::string& returnNo) {
    const auto& g = Program().Globals;
    AMBSales::SalesReturn r;
    r.ConnectionString = g.ConnectionString;
    r.SalesRtnNo = returnNo;
    r.SalRetGridName = &flex_->grid();
    try {
        // The form's boxes have not been written yet, so a return that cannot be read leaves them
        // as they were.
        if (!r.Get_Sales_Rtn()) {
            Toolkit::ReportError(kReturnModule, "Display Sales Return", r.ErrDesc());
            return;
        }
        // Silences the grid's edit and change handlers while code fills the cells. Otherwise
        // writing a quantity would tick its line, be checked against what is left and bring up
        // messages.
        loading_ = true;
        txtReturnNo_->setText(Toolkit::ToQt(r.SalesRtnNo.str()));
        lblIdentity_->setText(Toolkit::ToQt(Toolkit::TextAfter(r.SalesRtnNo, 7)));
        dtpReturnDate_.setValue(r.SalesRtnDate);
        lblCustomerCode_->setText(Toolkit::ToQt(Toolkit::TextAfter(r.CustomerCode, 2)));
        lblCustomerName_->setText(Toolkit::ToQt(r.CustomerName.str()));
        txtComments_->setPlainText(Toolkit::ToQt(r.SalesRtnComments.str()));
        showFooter(r);
        selectCurrency(r.CurrencyCode);
        ColFormats();
        txtRefNo_->setText(Toolkit::ToQt(r.RefNo));
        lblRefIdentity_->setText(Toolkit::ToQt(Toolkit::TextAfter(r.RefNo, 7)));
        // Cleared first, so that a return without a reference date does not pass on the date of
        // the one shown before it.
        refDate_.reset();
        if (!Text::Trim(r.RefNo).empty() && !r.RefDate.isZero()) {
            refDate_ = r.RefDate;
            lblRefDate_->setText(Toolkit::ToQt(Text::Format(r.RefDate, "dd/mm/yyyy")));
        }
        const StoredKind kind = storedKind(r.RefDocType);
        // The kind must be set before the lines are dealt with, since counts(), refDocType() and
        // the grid handlers all ask reference().
        cboReference_->setCurrentIndex(static_cast<int>(kind.position));
        referenceType_ = kind.code;
        refPaymentType_ = r.PaymentType;
        // While this is set, referenceCellChanged accepts a quantity above what is left to return,
        // as it may be once the return itself has been booked.
        processedReturn_ = r.ProcessedFlag;
        bool lines = true;
        if (!r.ProcessedFlag && !r.CancelFlag) {
            // Set before the source document is loaded, so that its loader brings the lines and
            // leaves the stored header alone.
            showingSaved_ = true;
            if (kind.position == ReturnReference::None) {
                lines = r.Populate_Details();
            } else {
                // The overlay follows whatever the source still offers: when nothing is left
                // there, the saved lines are added as rows of their own.
                loadReference(kind.position, r.RefNo);
                // Set again because the load may have switched it off, and the overlay writes
                // ticks and quantities that the handlers must not answer.
                loading_ = true;
                overlaySavedLines(r);
            }
        } else {
            lines = r.Populate_Details();
        }
        loading_ = false;
        referenceLayout();
        if (!lines) {
            Toolkit::ReportError(kReturnModule, "Display Sales Return", r.ErrDesc());
            return;
        }
    } catch (const std::exception& error) {
        // Without this an error halfway through would leave the grid's handlers switched off for
        // the rest of the window's life.
        loading_ = false;
        Toolkit::ReportFailure(kReturnModule, "Display Sales Return", error, true);
        return;
    }
    // Cancelled is tested first, so a return that was processed and later cancelled shows as
    // cancelled.
    if (r.CancelFlag) {
        showState(Toolkit::EntryState::Cancelled);
        Locking(true);
    } else if (r.ProcessedFlag) {
        showState(Toolkit::EntryState::Processed);
        Locking(true);
    } else {
        showState(Toolkit::EntryState::Saved);
        Locking(false);
    }
    // Locking covers the form; this also closes the grid's cells to typing.
    if (r.CancelFlag || r.ProcessedFlag) flex_->grid().setEditMode(GridModel::EditMode::None);
    describeItems();
    // Comes last, because filling the window may itself have marked it as changed, and a return
    // just shown has nothing to save.
    setChanged(false);
}

// The stored lines over the document's returnable ones: the same item from the same source line
// is ticked at the stored quantity, amounts and cost. A stored line whose source line is no longer
// offered (another return took it back meanwhile) is shown below them with nothing left to return,
// so that it is neither lost nor saved again unseen.
void frmSalesReturn::overlaySavedLines(AMBSales::SalesReturn& stored) {
    GridModel::Grid& g = flex_->grid();
    // The stored lines are read into a grid of their own, since reading them into the form's would
    // overwrite the source's returnable lines. The record keeps pointing at this local grid, so it
    // must not fill or read lines again after this method returns.
    GridModel::Grid saved(2, ReturnCol::Columns);
    stored.SalRetGridName = &saved;
    if (!stored.Populate_Details()) return;
    const auto& digits = Program().Globals;
    // Finds the row for a stored line, adding one when there is none. Item code and source line
    // number must both agree, because one item may stand on several lines of the source with
    // different prices.
    auto rowOf = [&](int s) {
        for (int row = 1; row < g.rows(); ++row)
            if (Text::Trim(g.text(row, ReturnCol::ItemCode)) == Text::Trim(saved.text(s, ReturnCol::ItemCode)) &&
                g.value(row, ReturnCol::SourceLineNo) == saved.value(s, ReturnCol::SourceLineNo))
                return row;
        int row = 1;
        while (row < g.rows() && !Text::Trim(g.text(row, ReturnCol::ItemCode)).empty()) ++row;
        // Keeps a blank row below the added one: with 5 rows and row 4 taken, the grid grows to 6
        // and row 5 stays free.
        if (row + 1 >= g.rows()) g.setRows(row + 2);
        for (int col = 0; col < ReturnCol::Columns; ++col) g.setText(row, col, saved.text(s, col));
        // With 0 left, Validation refuses the line while it is ticked, and unticking it sets its
        // quantity to 0.
        g.setText(row, ReturnCol::ReturnableQty, "0");
        g.setText(row, ReturnCol::ReturnableValue, "0");
        return row;
    };
    for (int s = 1; s < saved.rows() && !Text::Trim(saved.text(s, ReturnCol::ItemCode)).empty(); ++s) {
        const int row = rowOf(s);
        g.setText(row, ReturnCol::Selected, "-1");
        // ReturnableQty stays as the source gave it. If 10 are left and the stored return takes 4,
        // the row shows 4 ticked and may still be raised to 10.
        g.setText(row, ReturnCol::ReturnQty, Text::FormatDecimal(saved.value(s, ReturnCol::ReturnQty), digits.QtyDigits));
        g.setText(row, ReturnCol::FCAmount, Toolkit::AmountText(saved.value(s, ReturnCol::FCAmount)));
        g.setText(row, ReturnCol::HomeAmount, Toolkit::AmountText(saved.value(s, ReturnCol::HomeAmount)));
        g.setText(row, ReturnCol::InventoryValue, Toolkit::AmountText(saved.value(s, ReturnCol::InventoryValue)));
    }
}

}  // namespace Sales
