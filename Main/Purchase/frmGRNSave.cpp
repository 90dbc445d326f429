// The storing half of the goods received note: validation, Save, Process and printing, and a
// stored note back on the form.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Components/AMBPurchase/GRN.h"
#include "Main/Purchase/frmGRN.h"
#include "Main/Toolkit/DocumentLookups.h"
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
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace Purchase {

namespace {

namespace GRNCol = AMBPurchase::GRNGrid;
using Toolkit::Program;

// One key fetches the prefix for a new note's number and drives the manual number question and its
// duplicate check in ProcessGRN, so all three speak of the same kind of document.
constexpr const char* kGRNRight = "405";

const Toolkit::ManualNumberTexts kManualGRNNumber{"Please Enter GRN No", "Please Enter Valid Numeric GRN No ",
                                                  "GRN No Already Exists "};

const Toolkit::DocumentPrint kGRNPrint{.printKey = "GOODS-RECEIVED-NOTE",
                                       .masterTable = "Goods_Receive_Master",
                                       .numberColumn = "GRN_No",
                                       .noNumberText = "Invalid GRN No",
                                       .notFoundText = "GRN No Not found ",
                                       .windowTitle = "Goods Received Note",
                                       .formulas = Toolkit::FormulaSet::DOC7,
                                       .party = Toolkit::Party::Vendor};

// Notes of this company and branch, in four lists by state.
const Toolkit::DocumentListLookup kNotes{
    .table = "Goods_Receive_Master",
    .numberColumn = "GRN_No",
    .numberHeading = "GRN No",
    .identityColumn = "GRN_Identity",
    .dateColumn = "GRN_Date",
    .dateHeading = "GRN Date",
    .nameColumn = "Vendor_Name",
    .nameHeading = "Vendor Name",
    .criteria = 1,
    .request = {.Caption = "GRN Number Lookup", .DisplayName = "GRNs", .LookupName = "GRNs"},
    .dialog = Toolkit::ShowPurchaseLookup};

// The read-only layout of a stored note: caption and share of the width of columns 1 to 7.
struct ShownColumn {
    const char* caption;
    // A whole percentage of the width left beside column 0, not a width in twips.
    int percent;
};
// The shares add up to 100 (10 + 15 + 35 + 10 + 10 + 10 + 10), so the columns fill the grid. Entry
// 0 belongs to column 1, and showProcessedLines writes its cells in this same order, so a change
// of order has to be made in both places.
constexpr ShownColumn kProcessedColumns[] = {{"Item Code", 10}, {"Vendor Item Code", 15}, {"Item Name", 35}, {"Unit", 10},
                                             {"Received", 10},  {"Location", 10},         {"Project No", 10}};

}  // namespace

// Looks at the header first and then at the lines, and stops at the first fault, so the user gets
// one message at a time. Nothing on the note is changed. SaveGRN calls it before the save begins,
// and ProcessGRN reaches it through SaveGRN.
bool frmGRN::Validation() {
    // Each refusal names its line and leaves the caret where the fault is.
    if (Toolkit::TrimmedOf(*txtOrderNo_).empty()) {
        Toolkit::Refuse(ImgOrderLookup_, "Invalid Order No.", Prompt::Icon::Information);
        return false;
    }
    if (txtRefNo_.trimmedText().empty()) {
        Toolkit::Refuse(txtRefNo_, "Invalid Vendor Reference No.", Prompt::Icon::Information);
        return false;
    }
    const GridModel::Grid& g = flex_->grid();
    bool ticked = false;
    // The lines end at the first row without an item name. With names in rows 1 to 3 and row 4
    // blank, rows 1 to 3 are looked at, and a tick further down is neither checked nor counted.
    for (int row = 1; row < g.rows() && !Text::Trim(g.text(row, GRNCol::ItemName)).empty(); ++row) {
        if (g.value(row, GRNCol::Tick) == 0) continue;
        // Written as "not greater than zero" so that zero, a negative figure and anything that
        // does not compare as a number are refused alike.
        if (!(g.value(row, GRNCol::ReceivedQty) > 0)) {
            Toolkit::FlexCellError(*flex_, row, GRNCol::ReceivedQty, Toolkit::InRow("Invalid Received Quantity", row));
            return false;
        }
        // A line that has a name but no item code may go without a location. The test is on the
        // location's code, while the caret goes to the name cell, which is the one the user sees
        // filled.
        if (!Text::Trim(g.text(row, GRNCol::ItemCode)).empty() &&
            Text::Trim(g.text(row, GRNCol::LocationCode)).empty()) {
            Toolkit::FlexCellError(*flex_, row, GRNCol::LocationName, Toolkit::InRow("Invalid Location", row));
            return false;
        }
        ticked = true;
    }
    if (ticked) return true;
    Toolkit::ShowInformation("Invalid Item Selection");
    flex_->setFocus();
    return false;
}

// Stores the ticked lines under a new number when the form holds none, and under the held number
// otherwise. A true result means the note was stored and handed to DisplayGRN to be read back,
// which ProcessGRN relies on when it takes the number from the box.
bool frmGRN::SaveGRN() {
    if (!Validation()) return false;
    const auto& g = Program().Globals;
    const std::string stored = Toolkit::TrimmedOf(*txtGRNNo_);
    const std::string order = Toolkit::TrimmedOf(*txtOrderNo_);
    // Declared outside the save step because the number it ends up with is read after runSave has
    // returned.
    AMBPurchase::GRN note;
    const bool saved = runSave("SaveGRN", [&](Toolkit::SaveContext& save) {
        note.AdoConnectionObject = &save.db;
        note.ConnectionString = g.ConnectionString;
        note.BranchPrefix = g.BranchPrefix;
        note.CompanyPrefix = g.CompanyPrefix;
        note.DocumentPrefix = Toolkit::GetDocumentPrefix(kGRNRight, g.BranchPrefix);
        note.CurrencyCode = cboCurrencyCode_->currentText().toStdString();
        note.Database = g.Database;
        // The note is handed over as home currency, with no foreign flag and a rate of 1, whatever
        // code the currency box holds.
        note.ForeignCurrencyFlag = false;
        note.ExchangeRate = 1;
        note.GRNDate = DTPGRNDate_.value();
        note.OrderDate = orderDate_;
        note.GRNRefDocumentNo = order;
        // Characters five to seven of an order number are its document prefix: "0102LPO15" gives
        // "LPO". The length test keeps substr from throwing on a number shorter than four
        // characters.
        note.GRNRefDocumentPrefix = order.size() > 4 ? order.substr(4, 3) : std::string();
        // The label shows the vendor code without the company prefix, which DisplayGRN cuts off as
        // the first two characters; it is put back here.
        note.VendorCode = g.CompanyPrefix + lblVendorCode_->text().toStdString();
        note.VendorName = txtVendorName_.text();
        note.VendorRefDocumentNo = txtRefNo_.trimmedText();
        note.VendorRefDocumentDate = DTPRefDate_.value();
        // Both amounts are read from the total boxes as they stand, not added up again from the
        // lines, so the totals have to be up to date before a save.
        note.GRNAmount = Text::Val(lblSubTotal_->text().toStdString());
        note.GRNFCAmount = Text::Val(lblFCSubTotal_->text().toStdString());
        const std::string comments = Text::Trim(txtComments_->toPlainText().toStdString());
        if (!comments.empty()) note.GRNComments = comments;
        // The note gets the address of the form's own grid, not a copy of its lines.
        note.GridName = &flex_->grid();
        // The note's taxable lines take the code's rate as the books hold it.
        note.TaxCode = Text::Trim(taxCode_);
        note.LastUpdate = lastUpdate();
        if (!stored.empty()) note.GRNNo = stored;
        note.Shown = shownDocument();
        // The number taken before the save began decides between a new note and an update, and the
        // same test chooses the state shown afterwards.
        if (stored.empty() ? note.Create_GRN() : note.Update_GRN()) return true;
        tellRefusal(save, AMBPurchase::GRNTables, stored, "SaveGRN", note.ErrDesc(),
                    [this](const std::string& processed) { DisplayGRN(processed); });
        return false;
    });
    if (!saved) return false;
    showStoredDocument([this](const std::string& number) { DisplayGRN(number); }, note.GRNNo,
                       stored.empty() ? Toolkit::EntryState::Saved : Toolkit::EntryState::Updated);
    return true;
}

// Hands saveThenProcess three steps: save the note as it stands, ask for a manual number, and
// process it. A step that gives false means the note is not processed, and the method then returns
// false itself.
bool frmGRN::ProcessGRN() {
    const auto& g = Program().Globals;
    Toolkit::SetStatusText(2, "Saving...");
    // Filled by the asking step and read without a test by the processing step, which therefore
    // must not run unless the asking step gave true.
    std::optional<Toolkit::ManualNumber> manual;
    AMBPurchase::GRN note;
    const bool processed = saveThenProcess(
        [this] { return SaveGRN(); },
        [&] {
            manual = Toolkit::AskManualNumber(kGRNRight, lblIdentity_->text().toStdString(), kManualGRNNumber,
                                              Toolkit::TakenInBranch("Goods_Receive_Master", "GRN_No", kGRNRight));
            return manual.has_value();
        },
        "ProcessGRN",
        [&](Toolkit::SaveContext& save) {
            note.AdoConnectionObject = &save.db;
            note.Shown = shownDocument();
            note.ConnectionString = g.ConnectionString;
            note.DocFlag = manual->manual;
            // The identity is passed on when the user chose to number by hand; otherwise the field
            // is left as it was.
            if (manual->manual) note.manualDocIdentity = manual->identity;
            // The note works its tax out from its taxable lines at the code's rate the books hold.
            note.TaxCode = Text::Trim(taxCode_);
            note.TaxType = "GRN";
            note.TaxDescription = Text::Trim(taxDescription_);
            // Read here and not at the top of the method: a note that was not stored before has no
            // number in the box until SaveGRN has shown it again through DisplayGRN.
            note.GRNNo = Toolkit::TrimmedOf(*txtGRNNo_);
            note.PurchaseLogPrefix = Toolkit::GetDocumentPrefix(Toolkit::kPurchaseLogRight, Text::Trim(g.BranchPrefix));
            note.StockMovementPrefix =
                Toolkit::GetDocumentPrefix(Toolkit::kStockMovementRight, Text::Trim(g.BranchPrefix));
            note.LastUpdate = lastUpdate();
            if (note.ProcessGRN()) return true;
            // The callback holds the note by reference, so the note belongs to the method and not
            // to this step, and the callback has to have run by the time the method returns.
            save.afterRefusal(
                [&note](Db::Connection&) { Toolkit::ReportError(kGRNModule, "ProcessGRN", note.ErrDesc()); });
            return false;
        });
    if (!processed) {
        // Without a number nothing has been stored, so the "Saving..." text is taken away. With
        // one, the status text stays as the steps left it.
        if (Toolkit::TrimmedOf(*txtGRNNo_).empty()) Toolkit::SetStatusText(2, "");
        return false;
    }
    // The number comes from the note and not from the box, because processing can replace the
    // temporary number that the box still shows.
    showStoredDocument([this](const std::string& number) { DisplayGRN(number); }, note.GRNNo,
                       Toolkit::EntryState::Processed);
    return true;
}

void frmGRN::Printing(const std::string& mode) {
    Toolkit::PrintDocument(kGRNPrint, Toolkit::TrimmedOf(*txtGRNNo_), "grn.rpt", mode, RunReport);
}

// ---- stored notes ----

void frmGRN::LookupGRN() {
    const std::optional<std::string> chosen = Toolkit::PickDocumentNumber(kNotes, this);
    if (chosen) DisplayGRN(*chosen);
    // The lookup button goes back to its closed picture whether or not a note was picked.
    ImgGRNNo_.showClosed();
}

void frmGRN::Display(std::string_view member, const std::string& documentNo) {
    if (member == "DisplayGRN") DisplayGRN(documentNo);
}

// Reads the note before it touches the form, so a number that is not found, or a note of another
// company or branch, leaves what is on the form standing. The lines then go to the eight-column
// display or to the editing grid, depending on the note's state.
void frmGRN::DisplayGRN(const std::string& grnNo) {
    const auto& g = Program().Globals;
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        AMBPurchase::GRN note;
        note.ConnectionString = g.ConnectionString;
        note.AdoConnectionObject = db.get();
        note.GRNNo = grnNo;
        if (!note.Get_GRN()) return;
        // Another company's or branch's note is never shown here: a save would store it under ours.
        if (note.CompanyPrefix != g.CompanyPrefix || note.BranchPrefix != g.BranchPrefix) return;
        NewRecord();
        loading_ = true;
        // The two currency boxes run in step, so the place found in the code box serves for both.
        // A code that is not listed leaves the selection as it was.
        if (const int at = cboCurrencyCode_->findText(Toolkit::ToQt(note.CurrencyCode), Qt::MatchFixedString);
            at >= 0) {
            cboCurrencyCode_->setCurrentIndex(at);
            cboCurrency_->setCurrentIndex(at);
        }
        // The form shows the number without its first seven characters, four followed by the
        // three-letter document prefix: "0102GRN15" shows as "15". The full number goes into
        // txtGRNNo_, from which saving, processing and printing take it.
        lblIdentity_->setText(Toolkit::ToQt(Toolkit::TextAfter(note.GRNNo, 7)));
        txtGRNNo_->setText(Toolkit::ToQt(note.GRNNo));
        DTPGRNDate_.setValue(note.GRNDate);
        lblOrderNo_->setText(Toolkit::ToQt(Toolkit::TextAfter(note.GRNRefDocumentNo, 7)));
        txtOrderNo_->setText(Toolkit::ToQt(note.GRNRefDocumentNo));
        orderDate_ = note.OrderDate;
        lblOrderDate_->setText(Toolkit::ToQt(Text::Format(note.OrderDate, "dd/mm/yyyy")));
        if (!note.GRNComments.empty()) txtComments_->setPlainText(Toolkit::ToQt(note.GRNComments));
        lblVendorCode_->setText(Toolkit::ToQt(Toolkit::TextAfter(note.VendorCode, 2)));
        txtVendorName_.setText(note.VendorName);
        txtRefNo_.setText(note.VendorRefDocumentNo);
        DTPRefDate_.setValue(note.VendorRefDocumentDate);
        Db::Recordset lines = db->query("SELECT * FROM Goods_Receive_Detail WHERE GRN_No = ? ORDER BY SL_No", {note.GRNNo});
        if (note.ProcessedFlag || note.CancelFlag()) {
            showProcessedLines(lines);
            // A note that is both processed and cancelled shows as cancelled.
            showState(note.CancelFlag() ? Toolkit::EntryState::Cancelled : Toolkit::EntryState::Processed);
            Locking(true);
        } else {
            showSavedLines(lines, note.GRNRefDocumentNo);
            showState(Toolkit::EntryState::Saved);
            Locking(true);
            // These four are opened again after the lock; the order and its vendor stay as Locking
            // left them, so a stored note keeps its order. The call below names the base class to
            // undo that part alone, since the form's own Locking(false) would open the header too.
            for (QWidget* widget : std::initializer_list<QWidget*>{txtComments_, &txtRefNo_.box(), &DTPRefDate_.widget(),
                                                                   &DTPGRNDate_.widget()})
                widget->setEnabled(true);
            // Locking closed the storing actions with the header; the lines stay open.
            DocumentEntryForm::Locking(false);
        }
        loading_ = false;
        setChanged(false);
    } catch (const std::exception& error) {
        // The failure can come after loading_ was set, so it is let go on this way out as well.
        loading_ = false;
        Toolkit::ReportError(kGRNModule, "DisplayGRN", Toolkit::FailureText(error));
    }
}

void frmGRN::ProcessedGridSetting() {
    GridModel::Grid& g = flex_->grid();
    g.setColumns(8);
    g.setColumnWidth(0, 200);
    // The width is measured when the layout is made. The 200 twips taken off are column 0; of
    // 10000 twips left, the item name at 35 percent gets 3500.
    const int width = Toolkit::PixelsToTwips(flex_->viewport()->width()) - 200;
    for (int col = 1; col <= 7; ++col) {
        const ShownColumn& shown = kProcessedColumns[col - 1];
        g.setColumnWidth(col, qRound(width * shown.percent / 100.0));
        g.setColumnHidden(col, false);
        g.setText(0, col, shown.caption);
    }
    g.setColumnType(1, GridModel::ColumnType::Text);
}

void frmGRN::showProcessedLines(const Db::Recordset& stored) {
    // Stepping through the records moves their position, so a copy is walked and the caller's
    // recordset stays const.
    Db::Recordset lines = stored;
    if (lines.empty()) return;
    ProcessedGridSetting();
    GridModel::Grid& g = flex_->grid();
    // One row for the headings and one blank row at the end: three stored lines make five rows,
    // with the lines in rows 1 to 3.
    g.setRows(static_cast<int>(lines.recordCount()) + 2);
    // The columns meant other things in the editing layout, so the cells are emptied before they
    // are filled.
    for (int row = 1; row < g.rows(); ++row)
        for (int col = 1; col <= 7; ++col) g.setText(row, col, "");
    for (int row = 1; !lines.eof(); lines.moveNext(), ++row) {
        const std::string item = lines["Item_Code"].toString();
        const std::string unit = lines["Unit_Name"].toString();
        const std::string period = lines["Period_Type"].toString();
        // The stored code starts with the two characters of the company: "01A77" shows as "A77",
        // and a code of two characters or fewer shows blank.
        g.setText(row, 1, item.size() > 2 ? item.substr(2) : std::string());
        g.setText(row, 2, lines["Vendor_Item_Code"].toString());
        g.setText(row, 3, lines["Item_Name"].toString());
        // A unit "Hour" with the period type "Day" shows as "Hour-Day". Without a unit name the
        // period is not shown either.
        g.setText(row, 4, unit.empty() ? std::string() : unit + (period.empty() ? "" : "-" + period));
        g.setText(row, 5, Text::CStr(lines["grn_qty"].toDouble()));
        g.setText(row, 6, lines["Location_Name"].toString());
        g.setText(row, 7, lines["Proj_No"].toString());
    }
}

// Every stored line shows with its quantity, location and flag: on the order line the pick-up
// shows, or on a row of its own when another note has received that line meanwhile.
void frmGRN::showSavedLines(Db::Recordset& lines, const std::string& orderNo) {
    // The outstanding lines come first and give the rows; the stored quantities, locations and
    // flags are then laid over them.
    DisplayLPOItems(orderNo);
    GridModel::Grid& g = flex_->grid();
    auto db = Db::Connection::open(Program().Globals.ConnectionString);
    for (; !lines.eof(); lines.moveNext()) {
        // Brought to whole-number text, so that a stored 3 compares equal to the "3" in the grid's
        // order line column.
        const std::string orderLine = std::to_string(static_cast<int>(lines["POD_SL_NO"].toDouble()));
        std::vector<int> rows;
        for (int row = 1; row < g.rows(); ++row)
            if (g.text(row, GRNCol::OrderLine) == orderLine) rows.push_back(row);
        if (rows.empty()) {
            const Db::Recordset line =
                db->query("SELECT * FROM LPO_Detail WHERE LPO_No = ? AND SL_No = ?", {orderNo, int64_t{Text::CLng(orderLine)}});
            // Without the order line there is nothing to fill a row from, so this is tested before
            // a row is added.
            if (line.empty()) continue;
            rows.push_back(g.appendRow());
            writeOrderLine(rows.back(), line, orderNo);
        }
        for (int row : rows) {
            g.setText(row, GRNCol::ReceivedQty, Text::CStr(lines["grn_qty"].toDouble()));
            // A null location leaves the cell as the order line filled it; the same goes for the
            // code below.
            if (!lines["Location_Name"].isNull())
                g.setText(row, GRNCol::LocationName, lines["Location_Name"].toString());
            if (!lines["location_ID"].isNull()) g.setText(row, GRNCol::LocationCode, lines["location_ID"].toString());
            // Any value other than zero counts as set, so a flag stored as -1 becomes "1" like one
            // stored as 1.
            g.setText(row, GRNCol::FreeOfCharge, lines["FOC_Flag"].toDouble() != 0 ? "1" : "0");
            // Comes last, once the stored quantity and flag are in the row.
            workLineOut(row);
        }
    }
}

}  // namespace Purchase
