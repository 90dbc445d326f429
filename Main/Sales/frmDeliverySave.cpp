// The storing half of the delivery note: the checks before saving, Save (with the open
// quantities counted again), Process, printing, the lookups and a stored delivery shown again.

#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Components/AMBAccounts/DocumentFigures.h"
#include "Components/AMBSales/Delivery.h"
#include "Components/AMBSystem/SourceTakes.h"
#include "Main/Sales/LocationCells.h"
#include "Main/Sales/frmDelivery.h"
#include "Main/Toolkit/DocumentLookups.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/Fields.h"
#include "Main/Toolkit/FormBoxes.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ItemLines.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupSql.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/QtText.h"
#include "Main/Toolkit/Refusal.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/TakenNumbers.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Sales {

namespace {

namespace DeliveryCol = AMBSales::DeliveryGrid;
using Toolkit::Program;

// The same key serves the document prefix, the manual number question and the check for numbers
// already taken, so all three must go on using it together.
constexpr const char* kDeliveryRight = "303";

const Toolkit::ManualNumberTexts kManualDeliveryNumber{"Please Enter Delivery No", "Please Enter Valid Numeric Delivery No ",
                                                       "Delivery No Already Exists "};

// The missing number and the number not found share one text here, so the user reads the same
// message in both cases.
const Toolkit::DocumentPrint kDeliveryPrint{.printKey = "DELIVERY-NOTE",
                                            .masterTable = "Delivery_Master",
                                            .numberColumn = "Delivery_No",
                                            .noNumberText = "Invalid Delivery No",
                                            .notFoundText = "Invalid Delivery No",
                                            .windowTitle = "Delivery Note",
                                            .formulas = Toolkit::FormulaSet::DOC7,
                                            .party = Toolkit::Party::Customer};

// The deliveries of this company and branch: saved, processed, cancelled and all.
const Toolkit::DocumentListLookup kDeliveries{
    .table = "Delivery_Master",
    .numberColumn = "Delivery_No",
    .numberHeading = "Delivery No",
    .identityColumn = "Delivery_Identity",
    .dateColumn = "Delivery_Date",
    .dateHeading = "Delivery Date",
    .nameColumn = "Customer_Name",
    .nameHeading = "Customer Name",
    .criteria = 3,
    .request = {.Caption = "Delivery Number Lookup", .DisplayName = "Delivery Notes", .LookupName = "Delivery Notes"}};

}  // namespace

// The checks run from the order to the customer to the lines, and the first one that fails tells
// the user and ends the method. Only ticked lines are looked at: with three lines and the second
// alone ticked, a zero quantity on the first does not matter. The answer is true only when at
// least one ticked line has passed.
bool frmDelivery::ValidateDelivery() {
    if (Toolkit::TrimmedOf(*txtDocumentNo_).empty()) {
        Toolkit::Refuse(imgDocumentNo_, "Invalid Sales Order or Cash Memo No");
        return false;
    }
    if (txtCustomerCode_.trimmedText().empty() || txtCustomerName_.trimmedText().empty()) {
        Toolkit::Refuse(txtCustomerCode_, "Invalid Customer Details");
        return false;
    }
    const GridModel::Grid& g = flex_->grid();
    bool anyLine = false;
    // Row 0 is left out, and the walk ends at the first row that isLine turns down, so rows behind
    // such a row are not checked.
    for (int row = 1; row < g.rows() && isLine(row); ++row) {
        if (!g.isTicked(row, DeliveryCol::Selected)) continue;
        // Written as a negated comparison, so that zero, a negative quantity and a value that is
        // not a number are all refused.
        if (!(g.value(row, DeliveryCol::Qty) > 0)) {
            Toolkit::RefuseCell(*flex_, "Invalid Delivery Quantity", row, DeliveryCol::Qty);
            return false;
        }
        // An unknown item counts as a stock item; a stock line needs a location that exists.
        const std::optional<int> type =
            Toolkit::ItemTypeOf(Program().Globals.CompanyPrefix + Text::Trim(g.text(row, DeliveryCol::ItemCode)));
        // Type 0 is the stock item. An item that is not found gives no type and becomes 0 as well,
        // so it needs a location; an item of type 2, for instance, passes with the location left
        // blank.
        if (type.value_or(0) == 0 && locations_->lacksLocation(row)) {
            Toolkit::RefuseCell(*flex_, "Invalid Location No", row, DeliveryCol::LocationName);
            return false;
        }
        anyLine = true;
    }
    // This is reached only when no ticked line was refused, so the user gets either the refusal of
    // one line or this message, not both.
    if (!anyLine) Toolkit::Tell("No Item Selected", Prompt::Icon::None);
    return anyLine;
}

// Fills what a new and a changed delivery have in common. The number, the connection and the
// document shown are not set here: SaveDelivery adds them, because they depend on the save that is
// running.
void frmDelivery::setHeader(AMBSales::Delivery& delivery) const {
    const auto& g = Program().Globals;
    delivery.ADOConnectionString = g.ConnectionString;
    delivery.CompanyPrefix = g.CompanyPrefix;
    delivery.BranchPrefix = g.BranchPrefix;
    delivery.DocumentPrefix = Toolkit::GetDocumentPrefix(kDeliveryRight, g.BranchPrefix);
    delivery.CurrencyCode = cboCurrencyCode_->currentText().toStdString();
    delivery.ForeignCurrencyFlag = false;
    delivery.ExchangeRate = Toolkit::FigureOf(*txtExchangeRate_);
    delivery.DeliveryDate = dtpDeliveryDate_.value();
    // The box holds the code without the company prefix, while the books hold it with the prefix.
    // With the prefix "01" and the code "C100", "01C100" is stored, and DisplayDelivery cuts the
    // first two characters off again.
    delivery.CustomerCode = g.CompanyPrefix + txtCustomerCode_.trimmedText();
    delivery.CustomerName = txtCustomerName_.trimmedText();
    // Blank terms are not assigned, so the delivery object keeps its own initial value for them.
    if (!Toolkit::TrimmedOf(*txtPaymentTerms_).empty()) delivery.PaymentTerms = txtPaymentTerms_->text().toStdString();
    delivery.PaidFlag = false;
    delivery.PaymentType = "Credit";
    delivery.DeliveryComments = Text::Trim(txtComments_->toPlainText().toStdString());
    delivery.SourceNo = txtDocumentNo_->text().toStdString();
    delivery.SourceDate = dtpDocumentDate_;
    delivery.SourcePrefix = txtDocumentPrefix_->text().toStdString();
    delivery.SourceName = "SalesOrder";
    delivery.DeliveryRefNo = txtDeliveryRefNo_.text();
    // The library gets the address of the form's own grid and not a list of lines, so the grid
    // must stay as it was validated until the save is over.
    delivery.DeliveryGridName = &flex_->grid();
    delivery.LastUpdate = lastUpdate();
}

// Validates, works out the totals, stores, and then reads the stored delivery back into the
// window. A false answer means that nothing was taken as saved; ProcessDelivery runs this first
// and relies on that answer.
bool frmDelivery::SaveDelivery() {
    if (!ValidateDelivery()) return false;
    SumDeliveryLines();
    // An empty number box means the delivery has not been stored yet. The text is taken before the
    // save, since showing the result fills the box, and it later decides between the Saved and the
    // Updated state.
    const std::string number = Toolkit::TrimmedOf(*txtDeliveryNo_);
    const std::string source = txtDocumentNo_->text().toStdString();
    AMBSales::Delivery delivery;
    setHeader(delivery);
    const bool saved = runSave("Save Delivery", [&](Toolkit::SaveContext& save) {
        // The library works on the connection of the running save, so the delivery and the mark on
        // the order are written through the same one.
        delivery.AdoDBConnectionObject = &save.db;
        delivery.Shown = shownDocument();
        bool stored = false;
        if (number.empty()) {
            // The order is marked only once the delivery has been created, and if either step
            // fails the whole save counts as failed.
            stored = delivery.Create_Delivery() && delivery.Update_Sales_Order();
        } else {
            // The number selects the stored delivery to change. If it was saved against order A
            // and the box still names A, the order is not marked again; if the box now names B,
            // Update_Sales_Order runs for B after the update has succeeded.
            delivery.DeliveryNo = number;
            // A delivery moved to another order marks that one; its own order was marked before.
            stored = delivery.Update_Delivery() && (source == savedSource_ || delivery.Update_Sales_Order());
        }
        if (stored) return true;
        // Another delivery took the quantity meanwhile: told as the line's own refusal.
        if (const std::string refusal = delivery.ErrDesc(); refusal.starts_with(AMBSales::kMoreThanOrdered)) {
            // The text is captured by value because the variable belongs to the if statement and
            // is gone by the time a later call would read it.
            save.afterRefusal([refusal](Db::Connection&) { Toolkit::Tell(refusal, Prompt::Icon::None); });
            return false;
        }
        // Other refusals go through the common handling, which also gets a way to show a delivery
        // by its number in this window.
        tellRefusal(save, AMBSales::DeliveryTables, number, "Save Delivery", delivery.ErrDesc(),
                    [this](const std::string& processed) { DisplayDelivery(processed); });
        return false;
    });
    if (!saved) return false;
    // The window is filled from the books and not left as typed, so it shows what was really
    // stored. This also puts the number of a new delivery into the hidden box, where the next save
    // and Process look for it.
    showStoredDocument([this](const std::string& stored) { showStoredDelivery(stored); }, delivery.DeliveryNo,
                       number.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    return true;
}

// Hands three steps to saveThenProcess: saving, asking for the number, and processing. Each one
// answers false to stop, and the later ones use what the earlier ones left behind.
bool frmDelivery::ProcessDelivery() {
    const auto& g = Program().Globals;
    // Both objects live outside the steps, because the second step fills the number that the third
    // one reads, and the delivery is still needed after the last step to show the result.
    std::optional<Toolkit::ManualNumber> manual;
    AMBSales::Delivery delivery;
    const bool processed = saveThenProcess(
        [this] { return SaveDelivery(); },
        [&] {
            // No value means that no number was settled. The step then answers false, and it has
            // to, since the processing step reads the answer without testing it again.
            manual = Toolkit::AskManualNumber(kDeliveryRight, lblIdentity_->text().toStdString(), kManualDeliveryNumber,
                                              Toolkit::TakenInBranch("Delivery_Master", "Delivery_No", kDeliveryRight));
            return manual.has_value();
        },
        "Process",
        [&](Toolkit::SaveContext& save) {
            const std::string branch = Text::Trim(g.BranchPrefix);
            delivery.AdoDBConnectionObject = &save.db;
            delivery.Shown = shownDocument();
            delivery.ADOConnectionString = g.ConnectionString;
            delivery.DocManualFlag = manual->manual;
            // The identity is handed over only when the user gave one; otherwise the flag alone
            // tells the library that the number is not a manual one.
            if (manual->manual) delivery.ManualDeliveryIdentity = manual->identity;
            // Read inside the step and not at the top of the method: for a new delivery the box is
            // empty until SaveDelivery has stored it and shown it again.
            delivery.DeliveryNo = txtDeliveryNo_->text().toStdString();
            delivery.SalesLogPrefix = Toolkit::GetDocumentPrefix(Toolkit::kSalesLogRight, branch);
            delivery.StockMovementPrefix = Toolkit::GetDocumentPrefix(Toolkit::kStockMovementRight, branch);
            delivery.LastUpdate = lastUpdate();
            if (delivery.Process_Delivery("SalesOrder")) return true;
            // The delivery can be captured by reference here, as it belongs to the method and
            // outlives the step, unlike the text in SaveDelivery.
            save.afterRefusal([&delivery](Db::Connection&) { Toolkit::ReportError(kDeliveryModule, "Process", delivery.ErrDesc()); });
            return false;
        });
    if (!processed) return false;
    // The number comes from the delivery object that was processed and not from the box, which
    // still holds the one it was saved under.
    showStoredDocument([this](const std::string& stored) { showStoredDelivery(stored); }, delivery.DeliveryNo,
                       Toolkit::EntryState::Processed);
    return true;
}

// The mode is passed on unchanged, so preview and print take the same path with the same template.
void frmDelivery::Printing(const std::string& mode) {
    Toolkit::PrintDocument(kDeliveryPrint, Toolkit::TrimmedOf(*txtDeliveryNo_), "DeliveryNote.rpt", mode, RunReport);
}

// ---- lookups ----

void frmDelivery::LookupDelivery() {
    // An empty result means that nothing was picked. The window then keeps what it shows, and the
    // lookup image is closed in either case.
    const std::optional<std::string> number = Toolkit::PickDocumentNumber(kDeliveries, this);
    if (number) showStoredDelivery(*number);
    imgDeliveryNo_.showClosed();
}

// The current company's processed, open, unpaid orders of every branch that still have a line to
// deliver.
void frmDelivery::LookupSalesOrder() {
    // The lookup takes its query and returns its choice through the shared globals, so they must
    // be set before the call and read right after it.
    auto& g = Program().Globals;
    g.LookupSelected(false);
    g.LookupCriteria = 4;
    // The order of the first two columns matters: Result1 is later shown as the visible order
    // number and Result2 is used as the key of the order. The M prefix has to stay as well, since
    // the search columns and the sort order below refer to it.
    g.LookupSql1 = "SELECT M.Sales_Ord_Identity AS \"Order No\", M.Sales_Ord_No, M.Sales_Ord_Date AS \"Date\","
                   " M.Customer_Name AS \"Customer Name\", B.Branch_Name FROM Sales_Order_Master M JOIN Branch_Master B"
                   " ON B.Company_Prefix = M.Company_Prefix AND B.Branch_Prefix = M.Branch_Prefix"
                   " WHERE M.Process_Flag = 1 AND M.Cancel_Flag <> 1 AND M.Paid_Flag = 0 AND M.Company_Prefix = " +
                   Toolkit::SqlLiteral(g.CompanyPrefix) +
                   " AND EXISTS (SELECT 1 FROM Sales_Order_Detail D WHERE D.Sales_Ord_No = M.Sales_Ord_No AND " +
                   AMBSystem::OpenLineSql(AMBSystem::SalesOrderLines(), "D") + ")";
    g.LookupColumn1 = "M.Sales_Ord_Identity";
    g.LookupColumn2 = "M.Sales_Ord_Date";
    g.LookupColumn3 = "M.Customer_Name";
    g.LookupOrder = "M.Sales_Ord_Identity";
    bool chosen = false;
    // If the lookup throws, the choice stays false and the method goes on as if the user had
    // picked nothing.
    try {
        chosen = Toolkit::ShowSalesLookup({.Caption = "Sales Order Number Lookup", .DisplayName = "Sales Orders", .LookupName = {}},
                                          this);
    } catch (const std::exception&) {
        // The lookup passes its failures over.
    }
    // The grid is laid out afresh before the new order is read, so that no line of the order
    // chosen before stays among the new ones.
    if (chosen) {
        const std::string orderNo = Text::Trim(g.Result2);
        FlexGridSettings();
        lblDocumentNo_->setText(Toolkit::ToQt(Text::Trim(g.Result1)));
        txtDocumentNo_->setText(Toolkit::ToQt(orderNo));
        setChanged(true);
        PopulateSalesOrder(orderNo);
    }
    // Runs without a choice too, so the totals match the grid however the lookup ended.
    SumDeliveryLines();
    g.LookupSelected(false);
    imgDocumentNo_.showClosed();
}

// ---- a stored delivery ----

void frmDelivery::showStoredDelivery(const std::string& deliveryNo) {
    // Clearing first is needed because DisplayDelivery leaves some boxes alone: blank comments, or
    // a payment type or currency missing from its list, would otherwise keep the value of the
    // document shown before.
    NewRecord();
    DisplayDelivery(deliveryNo);
}

// Other names are passed over without a message.
void frmDelivery::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplayDelivery") DisplayDelivery(documentNo);
}

// Reads one delivery and chooses the view by its flags: a cancelled or processed one is locked
// with its stored totals, a saved one is rebuilt on the open lines of its order so that it can be
// changed.
void frmDelivery::DisplayDelivery(const std::string& deliveryNo) {
    const auto& g = Program().Globals;
    try {
        AMBSales::Delivery delivery;
        delivery.ADOConnectionString = g.ConnectionString;
        delivery.DeliveryNo = deliveryNo;
        delivery.DeliveryGridName = &flex_->grid();
        // The test comes before any box is filled, so a delivery that cannot be read leaves the
        // header as it was.
        if (!delivery.Get_Delivery()) {
            Toolkit::Tell(delivery.ErrDesc(), Prompt::Icon::None);
            return;
        }
        lblIdentity_->setText(Toolkit::ToQt(Toolkit::TextAfter(delivery.DeliveryNo, 7)));
        // The label carries only the short form, while this hidden box keeps the full number that
        // Save, Process and Printing work with.
        txtDeliveryNo_->setText(Toolkit::ToQt(delivery.DeliveryNo));
        dtpDeliveryDate_.setValue(delivery.DeliveryDate);
        txtCustomerCode_.setText(delivery.CustomerCode.size() > 2 ? delivery.CustomerCode.substr(2) : std::string());
        txtCustomerName_.setText(delivery.CustomerName);
        txtDeliveryRefNo_.setText(Text::Trim(delivery.DeliveryRefNo));
        txtPaymentTerms_->setText(Toolkit::ToQt(delivery.PaymentTerms));
        // The match ignores case, and an entry that is not found gives -1, in which case the
        // current choice stays.
        if (const int type = cboPayType_->findText(Toolkit::ToQt(delivery.PaymentType), Qt::MatchFixedString);
            type >= 0)
            cboPayType_->setCurrentIndex(type);
        txtDocumentNo_->setText(Toolkit::ToQt(delivery.SourceNo));
        lblDocumentNo_->setText(Toolkit::ToQt(Toolkit::TextAfter(delivery.SourceNo, 7)));
        dtpDocumentDate_ = delivery.SourceDate;
        txtDocumentPrefix_->setText(Toolkit::ToQt(delivery.SourcePrefix));
        if (!Text::Trim(delivery.DeliveryComments).empty())
            txtComments_->setPlainText(Toolkit::ToQt(delivery.DeliveryComments));
        // The position found in the list of codes is used for the list of names too, so both lists
        // must be filled in the same order.
        if (const int currency = cboCurrencyCode_->findText(Toolkit::ToQt(delivery.CurrencyCode), Qt::MatchFixedString);
            currency >= 0) {
            cboCurrencyCode_->setCurrentIndex(currency);
            cboCurrency_->setCurrentIndex(currency);
        }
        IsProcessed = delivery.ProcessFlag;
        IsCancelled = delivery.CancelFlag;
        // Remembered so that the next save can tell whether the delivery has been moved to another
        // order.
        savedSource_ = delivery.SourceNo;
        // Cancelled is tested first, because a delivery can carry both flags and must then show as
        // cancelled. Its stored lines are read only if it had been processed before.
        if (IsCancelled) {
            showState(Toolkit::EntryState::Cancelled);
            if (IsProcessed) showStoredLines(delivery.DeliveryNo, true);
            flex_->grid().setEditMode(GridModel::EditMode::None);
            Locking(true);
        } else if (IsProcessed) {
            showStoredLines(delivery.DeliveryNo, true);
            showState(Toolkit::EntryState::Processed);
            flex_->grid().setEditMode(GridModel::EditMode::None);
            Locking(true);
        } else {
            // The order of these calls matters. The grid is emptied, the order's open lines are
            // put in, and only then can showStoredLines find the rows to tick, since it searches
            // for them by order line number.
            FlexGridSettings();
            PopulateSalesOrder(Text::Trim(delivery.SourceNo));
            showStoredLines(delivery.DeliveryNo, false);
            showState(Toolkit::EntryState::Saved);
            Locking(false);
        }
        // A processed or cancelled delivery shows what it stored; a saved one what saving it again stores.
        if (IsProcessed || IsCancelled)
            showTotals({.subTotal = delivery.DeliverySubtotal,
                        .discount = delivery.DeliveryDiscAmount,
                        .total = delivery.DeliveryTotalAmount},
                       {.subTotal = delivery.DeliveryFCSubtotal,
                        .discount = delivery.DeliveryFCDiscAmount,
                        .total = delivery.DeliveryFCTotalAmount});
        else
            SumDeliveryLines();
        // Comes after all the filling, so that nothing set while showing the delivery counts as a
        // change made by the user.
        setChanged(false);
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kDeliveryModule, "Display Delivery", error, true);
    }
}

// A processed delivery shows its stored lines alone, without the tick column; a saved one ticks
// the order's lines it holds, with its quantities and locations.
void frmDelivery::showStoredLines(const std::string& deliveryNo, bool processed) {
    GridModel::Grid& g = flex_->grid();
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    Db::Recordset line = db->query("SELECT * FROM Delivery_Detail WHERE Delivery_No = ? ORDER BY SL_No", {deliveryNo});
    // Reads the row the recordset stands on at the moment of the call, and turns a null column
    // into an empty text.
    const auto text = [&](const char* column) { return line[column].isNull() ? std::string() : line[column].toString(); };
    if (processed) {
        FlexGridSettings();
        // Two rows more than there are lines: three lines give five rows, with row 0 left to the
        // headings, rows 1 to 3 filled and row 4 blank.
        g.setRows(static_cast<int>(line.recordCount()) + 2);
        g.setColumnHidden(DeliveryCol::Selected, true);
        for (int row = 1; !line.eof(); line.moveNext(), ++row) {
            const std::string code = text("Item_Code");
            std::string unit = text("Unit_Name");
            // The period is added only where there is one, so "Day" behind "Set" shows as
            // "Set-Day" and a plain "Set" stays as it is.
            if (!text("Period_Type").empty()) unit += "-" + text("Period_Type");
            // The tick is set although its column is hidden, so that code which goes by ticked
            // rows still finds these lines.
            g.setText(row, DeliveryCol::Selected, "True");
            g.setText(row, DeliveryCol::ItemCode, code.size() > 2 ? code.substr(2) : std::string());
            g.setText(row, DeliveryCol::ItemName, text("Item_Name"));
            g.setText(row, DeliveryCol::Unit, unit);
            g.setText(row, DeliveryCol::Qty, Text::CStr(line["Delivery_Qty"].toDouble()));
            g.setText(row, DeliveryCol::Amount, Text::CStr(line["Delivery_Item_Amount"].toDouble()));
            g.setText(row, DeliveryCol::FCAmount, Text::CStr(line["Delivery_FC_Item_Amount"].toDouble()));
            g.setText(row, DeliveryCol::LocationName, text("Location_Name"));
            g.setText(row, DeliveryCol::LocationCode, Text::CStr(Text::Val(text("Location_ID"))));
        }
        return;
    }
    for (; !line.eof(); line.moveNext())
        for (int row = 1; row < g.rows(); ++row) {
            // A row belongs to the stored line when both carry the same order line number. Rows
            // without a match stay unticked and keep the quantity the order offers; a match takes
            // the stored quantity and location in place of the offer.
            if (g.value(row, DeliveryCol::SourceLineNo) != line["Sales_Ord_Dtl_SL_No"].toDouble()) continue;
            g.setText(row, DeliveryCol::Selected, "True");
            g.setText(row, DeliveryCol::Qty, Text::CStr(line["Delivery_Qty"].toDouble()));
            g.setText(row, DeliveryCol::LocationName, text("Location_Name"));
            g.setText(row, DeliveryCol::LocationCode, Text::CStr(Text::Val(text("Location_ID"))));
        }
}

}  // namespace Sales
