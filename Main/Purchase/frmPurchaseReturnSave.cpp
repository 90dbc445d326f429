// The storing half of the purchase return: the checks before saving, Save with the quantities
// counted on the source, Process with its typed numbers, printing, and a stored return shown again.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Components/AMBPurchase/PurchaseReturn.h"
#include "Main/Purchase/frmPurchaseReturn.h"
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
#include "Main/Toolkit/Refusal.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace ReturnCol = AMBPurchase::PurchaseReturnGrid;
using Toolkit::Program;

// The same text as kPurchaseReturnModule in the header, so failures of the lines and of the
// storing half are recorded under one module.
constexpr const char* kReturnModule = "AMB.PurchaseReturn";
// Used twice: GetDocumentPrefix takes it for the prefix when the return is saved, AskManualNumber
// for the numbering when it is processed.
constexpr const char* kReturnRight = "409";
constexpr const char* kDebitMemoRight = "504";

// The texts go by position: nothing typed, not numeric, already taken.
const Toolkit::ManualNumberTexts kReturnNumber{"Please Enter Purchase Return No",
                                               "Please Enter Valid Numeric Purchase Return No ",
                                               "Purchase Return No Already Exists "};
const Toolkit::ManualNumberTexts kDebitMemoNumber{"Please Enter Debit Memo No", "Please Enter Valid Numeric Debit Memo No ",
                                                  "Debit Memo No Already Exists "};

const Toolkit::DocumentPrint kReturnPrint{.printKey = "PURCHASE-RETURN",
                                          .masterTable = "Purchase_Return_Master",
                                          .numberColumn = "Purchase_Rtn_No",
                                          .noNumberText = "Invalid Purchase Return No",
                                          .notFoundText = "Purchase Return No Not found ",
                                          .windowTitle = "Purchase Return",
                                          .formulas = Toolkit::FormulaSet::DOC9,
                                          .party = Toolkit::Party::Vendor,
                                          .trimmedPhone = true,
                                          .printsWithoutSetup = true};

const Toolkit::DocumentListLookup kPurchaseReturns{
    .table = "Purchase_Return_Master",
    .numberColumn = "Purchase_Rtn_No",
    .numberHeading = "Return No",
    .identityColumn = "Purchase_Rtn_Identity",
    .dateColumn = "Purchase_Rtn_Date",
    .dateHeading = "Return Date",
    .nameColumn = "Vendor_name",
    .nameHeading = "Vendor Name",
    .criteria = 1,
    .request = {.Caption = "Purchase Return Number Lookup", .DisplayName = "Purchase Returns", .LookupName = {}},
    .dialog = Toolkit::ShowPurchaseLookup,
    .processedNotCancelled = true};

// The source kinds, their type codes and where their exchange rate is kept.
struct ReturnSourceType {
    const char* kind;
    const char* refDocType;
    // The index in cboReference_; DisplayPurchaseReturn sets the list from it.
    int reference;
    const char* master;    // empty: no lines of its own
    // The column with the source's full number. It is joined into the SQL text in Process together
    // with master, so both must stay constants of this table and never come from input.
    const char* number;
};
constexpr ReturnSourceType kSourceTypes[] = {
    {"P", "INV", frmPurchaseReturn::PurchaseInvoice, "Purchase_Invoice_Master", "Purchase_Inv_No"},
    {"D", "DPI", frmPurchaseReturn::PurchaseInvoice, "", ""},
    {"R", "REC", frmPurchaseReturn::PurchaseReceive, "Goods_Receive_Master", "GRN_No"},
    {"I", "DRI", frmPurchaseReturn::PurchaseReceive, "", ""},
    {"C", "CAP", frmPurchaseReturn::CashPurchase, "Cash_Purchase_Master", "Cash_Pur_Inv_No"},
};

// The pointer leads into the constant table, so it stays valid and is not to be freed. A kind not
// in the table, the empty one included, gives nullptr, and callers must test for it.
const ReturnSourceType* sourceTypeOfKind(const std::string& kind) {
    for (const ReturnSourceType& type : kSourceTypes)
        if (kind == type.kind) return &type;
    return nullptr;
}
const ReturnSourceType* sourceTypeOfCode(const std::string& refDocType) {
    for (const ReturnSourceType& type : kSourceTypes)
        if (refDocType == type.refDocType) return &type;
    return nullptr;
}

// A final number is taken when a return of this company's branch has it.
bool returnNumberTaken(const std::string& identity) {
    const auto& g = Program().Globals;
    auto db = Db::Connection::open(g.ConnectionString);
    // The first seven characters of the stored number are passed over, and the rest must equal the
    // typed identity: a seven-character lead followed by 1024 matches "1024". Because the lead is
    // not compared, company and branch are tested by their own columns.
    return !db->query("SELECT 1 FROM Purchase_Return_Master WHERE Company_Prefix = ? AND Branch_Prefix = ? AND "
                      "SUBSTR(Purchase_Rtn_No, 8) = ?",
                      {g.CompanyPrefix, g.BranchPrefix, identity})
                .empty();
}

bool debitMemoTaken(const std::string& identity) {
    const auto& g = Program().Globals;
    auto db = Db::Connection::open(g.ConnectionString);
    // Here the full voucher number is built and compared whole. The "DRM" between the branch
    // prefix and the identity has to stay the same as the one Process hands to AskManualNumber, or
    // the check would look among other numbers.
    return !db->query("SELECT 1 FROM Voucher_Master WHERE Voucher_No = ?", {g.CompanyPrefix + g.BranchPrefix + "DRM" + identity})
                .empty();
}

// A return processed without its debit memo takes the goods out of stock against the purchase
// accrual and charges the vendor nothing.
std::string debitLeftUndone(Db::Connection& db, const std::string& total) {
    // Both captions are read from the branch's preferences, so the warning names the accounts as
    // the user knows them.
    const std::string accrual = Toolkit::BranchAccountCaption(db, "Default_Purchase_Preferences", "Pur_Accrual_Account_No");
    const std::string payable = Toolkit::BranchAccountCaption(db, "Default_Account_Preferences", "AP_Account_No");
    return "\"Generate and Print Debit Memo\" is off in the Purchase Preferences: processing takes the goods out of "
           "stock and debits \"" +
           accrual + "\" with them, but does not charge the vendor the " + Text::Trim(total) +
           ". The vendor's account and \"" + payable + "\" keep the amount, and \"" + accrual +
           "\" holds it instead. Settle it with a debit memo to the vendor against \"" + accrual +
           "\", or tick the preference before processing.";
}

}  // namespace

std::string frmPurchaseReturn::refDocType() const {
    // Empty when sourceKind_ has no row in the table; the type code is then stored empty, and
    // DisplayPurchaseReturn leaves the reference list alone.
    const ReturnSourceType* type = sourceTypeOfKind(sourceKind_);
    return type ? type->refDocType : std::string();
}

// Every line the library stores is checked: with a source the ticked ones, to the first line
// without item code and vendor's code.
bool frmPurchaseReturn::Validation() {
    if (vendor_.code.trimmedText().empty() || vendor_.name.trimmedText().empty()) {
        Toolkit::Refuse(vendor_.code, "Invalid Vendor Details");
        return false;
    }
    const bool fromSource = reference() != None;
    if (fromSource && Text::Trim(txtRefNo_->text().toStdString()).empty()) {
        Toolkit::Refuse(*txtRefNo_, "Invalid Reference No");
        return false;
    }
    const GridModel::Grid& g = flex_->grid();
    if (fromSource) {
        bool ticked = false;
        // Lines start at row 1, and the search ends at the first tick: one ticked line is enough
        // to go on.
        for (int row = 1; row < g.rows() && !ticked; ++row) ticked = g.value(row, ReturnCol::Tick) != 0;
        if (!ticked) {
            Toolkit::Tell("No Item selected..", Prompt::Icon::Information);
            return false;
        }
    }
    for (int row = 1; row < g.rows(); ++row) {
        const auto empty = [&](int col) { return Text::Trim(g.text(row, col)).empty(); };
        // Row 1 never ends the check. A free return with nothing typed therefore reaches the item
        // test below and is refused there, instead of passing as a return without lines.
        if (row > 1 && empty(ReturnCol::ItemCode) && empty(ReturnCol::VendorItemCode)) break;
        // Lines of a source that are not ticked may be incomplete; the tests below are not for
        // them. A free return has no such exception.
        if (fromSource && g.value(row, ReturnCol::Tick) == 0) continue;
        // Each refusal uses the comma operator: RefuseCell runs first with the message and the
        // cell concerned, then false is returned, so only the first failing cell is reported.
        if (empty(ReturnCol::ItemName) || empty(ReturnCol::ItemCode))
            return Toolkit::RefuseCell(*flex_, "Invalid Item Details", row, ReturnCol::ItemCode), false;
        if (empty(ReturnCol::Unit)) return Toolkit::RefuseCell(*flex_, "Invalid Item Unit", row, ReturnCol::Unit), false;
        // Written as "not greater than zero", so an empty cell read as 0 is refused as well as a
        // negative quantity.
        if (!(g.value(row, ReturnCol::Quantity) > 0))
            return Toolkit::RefuseCell(*flex_, "Invalid Item Quantity", row, ReturnCol::Quantity), false;
        // Only an empty price is refused; a price of 0 passes, as for goods that were received
        // free.
        if (empty(ReturnCol::FCUnitPrice)) return Toolkit::RefuseCell(*flex_, "Invalid Item Price", row, ReturnCol::FCUnitPrice), false;
        // The code is tested, not the name: the code cell cannot be edited and is filled from the
        // chosen location name.
        if (empty(ReturnCol::LocationCode)) return Toolkit::RefuseCell(*flex_, "Invalid Location", row, ReturnCol::LocationCode), false;
    }
    return true;
}

// Fills everything the library needs for Create and Update from the boxes. Process does not use
// it: it hands over a smaller set of its own, since the lines are stored by then.
void frmPurchaseReturn::setSaveProperties(AMBPurchase::PurchaseReturn& r) const {
    const auto& g = Program().Globals;
    r.ConnectionString = g.ConnectionString;
    r.Database = g.Database;
    r.CompanyPrefix = g.CompanyPrefix;
    r.BranchPrefix = g.BranchPrefix;
    r.DocumentPrefix = Toolkit::GetDocumentPrefix(kReturnRight, g.BranchPrefix);
    r.CurrencyCode = Text::Trim(cboCurrencyCode_->currentText().toStdString());
    // A return is stored as a home currency document at rate 1. The source's own rate goes to the
    // library only in Process, as SourceExchangeRate.
    r.ForeignCurrencyFlag = false;
    r.ExchangeRate = 1;
    r.PurchaseRtnDate = header_.date.value();
    r.VendorCode = fullVendorCode();
    r.VendorName = vendor_.name.text();
    r.PurchaseRtnComments = txtComments_->toPlainText().toStdString();
    r.PurchaseRtnRefNo = txtRefNo_->text().toStdString();
    r.PurchaseRtnFCDiscAmount = Toolkit::FigureOf(*txtFCDiscAmt_);
    r.CancelFlag = false;
    r.AllowCancelFlag = true;
    r.YearEndFlag = false;
    // The library works on the form's own grid through this pointer, not on a copy, so the grid
    // must outlive the call.
    r.PurRetGridName = &flex_->grid();
    r.LastUpdate = lastUpdate();
    r.Ref_Doc_Type = refDocType();
    r.TaxCode = taxCode_;
    r.TaxType = "PR";
    r.TaxPercent = Toolkit::FigureOf(txtTaxRate_);
    r.TaxDescription = "";
    // Empty on a first save; the same box decides between Create and Update in SavePurchaseReturn.
    r.PurchaseRtnNo = Text::Trim(txtPurRetNo_->text().toStdString());
}

// The return and the quantities it takes of its source's lines, in one transaction.
bool frmPurchaseReturn::SavePurchaseReturn() {
    if (!Validation()) return false;
    // Read once, before anything is stored: showing the stored return fills txtPurRetNo_, and a
    // later look would take a first save for an update.
    const bool first = Text::Trim(txtPurRetNo_->text().toStdString()).empty();
    AMBPurchase::PurchaseReturn purchaseReturn;
    setSaveProperties(purchaseReturn);
    Toolkit::SetStatusText(2, first ? "Saving..." : "Updating...");
    const bool saved = runSave("Save Purchase Return", [&](Toolkit::SaveContext& save) {
        // Both library calls below use the connection of this transaction, so the return is not
        // kept without the quantities counted on its source.
        purchaseReturn.AdoConnectionObject = &save.db;
        purchaseReturn.Shown = shownDocument();
        bool stored = first ? purchaseReturn.Create_Purchase_Rtn() : purchaseReturn.Update_Purchase_Rtn();
        if (stored && sourceTypeOfCode(purchaseReturn.Ref_Doc_Type) != nullptr &&
            *sourceTypeOfCode(purchaseReturn.Ref_Doc_Type)->master != '\0') {
            // Reached only once the return itself is stored and its kind has a master table. INV,
            // REC and CAP count on their source; DPI, DRI and a free return skip this and count as
            // stored.
            purchaseReturn.Refno = txtRefNo_->text().toStdString();
            stored = purchaseReturn.UpdateReturnSource();
        }
        if (stored) return true;
        tellRefusal(save, AMBPurchase::PurchaseReturnTables, Text::Trim(txtPurRetNo_->text().toStdString()),
                    "Save Purchase Return", purchaseReturn.ErrDesc(),
                    [this](const std::string& processed) { DisplayPurchaseReturn(processed); });
        return false;
    });
    if (!saved) {
        Toolkit::SetStatusText(2, "");
        return false;
    }
    // The lines show the parts of their source lines the library stored, and the footer their
    // figures at the tax it took: its source's, or its code's in the books.
    showStoredDocument([this](const std::string& number) { DisplayPurchaseReturn(number); },
                       purchaseReturn.PurchaseRtnNo, first ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    return true;
}

// Saved first; the typed numbers are asked before the processing transaction opens.
bool frmPurchaseReturn::Process() {
    const auto& g = Program().Globals;
    // Both are declared outside the steps because the second step fills them and the third reads
    // them. An empty optional means the question was given up, which stops the processing.
    std::optional<Toolkit::ManualNumber> manual;
    std::optional<Toolkit::ManualNumber> memo;
    AMBPurchase::PurchaseReturn purchaseReturn;
    const bool processed = saveThenProcess(
        [this] { return SavePurchaseReturn(); },
        [&] {
            // The save just before has shown the stored return again and so filled this box;
            // without a number there is nothing to process.
            if (Text::Trim(txtPurRetNo_->text().toStdString()).empty()) {
                Toolkit::Tell("Invalid Purchase Return No.", Prompt::Icon::None);
                return false;
            }
            manual = Toolkit::AskManualNumber(kReturnRight, header_.identity->text().toStdString(), kReturnNumber,
                                              returnNumberTaken);
            if (!manual) return false;
            // Set to a default value before the early return below, because the processing step
            // reads memo->manual without testing the optional. Leaving it empty would make that
            // read undefined.
            memo = Toolkit::ManualNumber{};
            const std::string kind = refDocType();
            // A REC return goes on without a question about a debit memo.
            if (kind == "REC") return true;
            auto db = Db::Connection::open(g.ConnectionString);
            if (!AMBPurchase::DebitMemoRaised(*db, g.CompanyPrefix, g.BranchPrefix, kind))
                return Toolkit::GoOnLeavingUndone(debitLeftUndone(*db, txtTotalAmt_->text().toStdString()));
            // Asked only when a debit memo will be raised. Giving up here returns false, and the
            // return stays saved but unprocessed.
            memo = Toolkit::AskManualNumber(kDebitMemoRight, "TMP", kDebitMemoNumber, debitMemoTaken, "DRM");
            return memo.has_value();
        },
        "Process",
        [&](Toolkit::SaveContext& save) {
            purchaseReturn.AdoConnectionObject = &save.db;
            purchaseReturn.Shown = shownDocument();
            purchaseReturn.ConnectionString = g.ConnectionString;
            purchaseReturn.Database = g.Database;
            // The library learns from DocFlag whether the number was typed; the identities are
            // handed over only when they were.
            purchaseReturn.DocFlag = manual->manual;
            if (manual->manual) purchaseReturn.manualDocIdentity = manual->identity;
            if (memo->manual) purchaseReturn.DebitMemoIdentity = memo->identity;
            purchaseReturn.PurchaseRtnNo = Text::Trim(txtPurRetNo_->text().toStdString());
            purchaseReturn.StockMovementPrefix =
                Toolkit::GetDocumentPrefix(Toolkit::kStockMovementRight, Text::Trim(g.BranchPrefix));
            purchaseReturn.LastUpdate = lastUpdate();
            const ReturnSourceType* source = sourceTypeOfKind(sourceKind_);
            // Kinds without a master table have no rate to look up and go on with the
            // sourceExchangeRate_ the form holds. For the others the rate is read again here,
            // because DisplayPurchaseReturn, which also ends the save, does not set it.
            if (source && *source->master != '\0') {
                // The source of this branch under the identity shown; a vanished one refuses.
                const Db::Recordset rate = save.db.query(
                    std::string("SELECT Exchange_Rate FROM ") + source->master + " WHERE Company_Prefix = ? AND " +
                        "Branch_Prefix = ? AND SUBSTR(" + source->number + ", 8) = ?",
                    {g.CompanyPrefix, g.BranchPrefix, Text::Trim(txtRefNo_->text().toStdString())});
                if (rate.empty()) {
                    // The message is handed to afterRefusal instead of being shown here, so that
                    // no message box waits on the user inside the transaction.
                    save.afterRefusal(
                        [](Db::Connection&) { Toolkit::Tell("Invalid Reference No", Prompt::Icon::None); });
                    return false;
                }
                // A rate stored as NULL is passed on as 0.
                sourceExchangeRate_ = rate["Exchange_Rate"].isNull() ? 0 : rate["Exchange_Rate"].toDouble();
                purchaseReturn.Ref_Doc_Type = source->refDocType;
            }
            purchaseReturn.SourceExchangeRate = sourceExchangeRate_;
            purchaseReturn.TaxCode = taxCode_;
            purchaseReturn.TaxType = "PR";
            purchaseReturn.TaxPercent = Toolkit::FigureOf(txtTaxRate_);
            purchaseReturn.TaxDescription = "";
            Toolkit::SetStatusText(2, "Processing...");
            if (purchaseReturn.Process_Return()) return true;
            // The reference stays valid because purchaseReturn belongs to Process and outlives the
            // whole saveThenProcess call.
            save.afterRefusal([&purchaseReturn](Db::Connection&) {
                Toolkit::ReportError(kReturnModule, "Process", purchaseReturn.ErrDesc());
            });
            return false;
        });
    if (!processed) {
        Toolkit::SetStatusText(2, "");
        return false;
    }
    showStoredDocument([this](const std::string& number) { DisplayPurchaseReturn(number); },
                       purchaseReturn.PurchaseRtnNo, Toolkit::EntryState::Processed);
    return true;
}

void frmPurchaseReturn::Printing(const std::string& mode) {
    // The full number from the hidden box is printed, not the shortened identity in the header.
    Toolkit::PrintDocument(kReturnPrint, Text::Trim(txtPurRetNo_->text().toStdString()), "PurchaseReturn.rpt", mode,
                           RunReport);
}

// ---- a stored return ----

void frmPurchaseReturn::LookupPurchaseReturn() {
    const std::optional<std::string> number = Toolkit::PickDocumentNumber(kPurchaseReturns, this);
    if (number) {
        NewRecord();
        DisplayPurchaseReturn(*number);
    }
    // Runs whether or not a return was picked.
    header_.lookup.showClosed();
}

void frmPurchaseReturn::Display(std::string_view member, const std::string& documentNo) {
    // Any other member name is passed over without a message.
    if (member == "DisplayPurchaseReturn") DisplayPurchaseReturn(documentNo);
}

// The lines are read into a grid of their own first: a return that cannot be read, or one of
// another company or branch, changes nothing; one that can replaces whatever the form showed.
void frmPurchaseReturn::DisplayPurchaseReturn(const std::string& returnNo) {
    const auto& g = Program().Globals;
    GridModel::Grid loaded(2, ReturnCol::Columns);
    AMBPurchase::PurchaseReturn r;
    try {
        r.ConnectionString = g.ConnectionString;
        r.Database = g.Database;
        r.PurchaseRtnNo = Text::Trim(returnNo);
        r.PurRetGridName = &loaded;
        // A return that loads but carries another company's or branch's prefix is refused too. The
        // library may then have no error text, hence the text of our own below.
        if (!r.Get_Purchase_Rtn() || r.CompanyPrefix != g.CompanyPrefix || r.BranchPrefix != g.BranchPrefix) {
            Toolkit::ReportError(kReturnModule, "Display Purchase Return",
                                 r.ErrDesc().empty() ? "Invalid Purchase Return Number" : r.ErrDesc());
            return;
        }
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kReturnModule, "Display Purchase Return", error, false);
        return;
    }
    // Every refusal lies above this line; from here on the form is overwritten.
    NewRecord();
    if (const ReturnSourceType* source = sourceTypeOfCode(r.Ref_Doc_Type)) {
        // The list is set first and referenceChosen run for it; the kind comes last, from the
        // stored type code, since index 1 alone could mean P or D.
        cboReference_->setCurrentIndex(source->reference);
        referenceChosen();
        sourceKind_ = source->kind;
    }
    GridModel::Grid& grid = flex_->grid();
    lines_->lines().setLoading(true);
    // The grid only grows, with one row to spare: 12 loaded rows in a grid of 10 give 13, while 8
    // leave the 10 as they are.
    if (loaded.rows() > grid.rows()) grid.setRows(loaded.rows() + 1);
    for (int row = 1; row < loaded.rows(); ++row) {
        for (int col = 1; col < ReturnCol::Columns && col < grid.columns(); ++col)
            grid.setText(row, col, loaded.text(row, col));
        if (Text::Trim(grid.text(row, ReturnCol::ItemCode)).empty()) continue;
        // The location is shaded by whether the item is of type 0, the one type stockCheck looks
        // at; an item whose type cannot be found is left as it is.
        if (const std::optional<int> type = Toolkit::ItemTypeOf(lines_->lines().itemCode(row)))
            lines_->lines().shadeLocation(row, *type == 0);
    }
    lines_->lines().setLoading(false);
    attachItemNotes();

    // The user sees the number without its first seven characters: of twelve, the last five.
    header_.identity->setText(Toolkit::ToQt(Toolkit::TextAfter(r.PurchaseRtnNo, 7)));
    txtPurRetNo_->setText(Toolkit::ToQt(r.PurchaseRtnNo));
    header_.date.setValue(r.PurchaseRtnDate);
    // The box holds the vendor's code without its first two characters; a code of two or fewer
    // shows empty.
    vendor_.code.setText(r.VendorCode.size() > 2 ? r.VendorCode.substr(2) : std::string());
    vendor_.name.setText(r.VendorName);
    // The hidden box is what Validation, the save and Process read; the label is what the user
    // sees.
    txtRefNo_->setText(Toolkit::ToQt(r.PurchaseRtnRefNo));
    lblRefIdentity_->setText(Toolkit::ToQt(r.PurchaseRtnRefNo));
    txtComments_->setPlainText(Toolkit::ToQt(r.PurchaseRtnComments));
    // The tax it was saved with, so that saving it again keeps it.
    taxCode_ = r.TaxCode;
    txtTaxRate_.setText(Text::FormatDecimal(r.TaxPercent, g.PricingDigits));
    txtTaxAmount_.setText(Toolkit::AmountText(r.TaxAmount));
    txtSubTotal_->setText(Toolkit::ToQt(Toolkit::AmountText(r.PurchaseRtnSubTotal)));
    txtFCSubTotal_.setText(Toolkit::AmountText(r.PurchaseRtnFCSubTotal));
    txtFCDiscAmt_->setText(Toolkit::ToQt(Toolkit::AmountText(r.PurchaseRtnFCDiscAmount)));
    txtDiscAmt_->setText(Toolkit::ToQt(Toolkit::AmountText(r.PurchaseRtnDiscAmount)));
    txtTotalAmt_->setText(Toolkit::ToQt(Toolkit::AmountText(r.PurchaseRtnAmount)));
    txtFCTotalAmt_.setText(Toolkit::AmountText(r.PurchaseRtnFCAmount));
    selectCurrency(r.CurrencyCode);
    cboReference_->setEnabled(false);
    // From here cellChanged holds each quantity to its MaxQuantity. Switched on before the lines
    // were copied, it could compare a quantity with a maximum not yet written, and untick and cut
    // the line.
    freshRecord_ = false;
    // Tested before the processed flag, so a return that carries both shows as cancelled.
    if (r.CancelFlag) {
        showState(Toolkit::EntryState::Cancelled);
        Locking(true);
    } else if (r.ProcessedFlag) {
        // A processed return shows the figures it stored.
        showState(Toolkit::EntryState::Processed);
        Locking(true);
    } else {
        // Comes before TotalAmtCalc, so that the totals take in whatever it changes in the lines.
        // Cancelled and processed returns skip both and keep the stored figures set above.
        offerWhatIsLeft();
        TotalAmtCalc();
        showState(Toolkit::EntryState::Saved);
        Locking(false);
    }
    // A source can be looked up only while the return is open and has a reference type.
    imgRefNo_.setEnabled(!r.CancelFlag && !r.ProcessedFlag && reference() != None);
    // Last, so that the boxes and cells written above do not leave the form marked as changed.
    setChanged(false);
}

}  // namespace Purchase
