// The storing half of the inventory adjustment: Save, Process, Preview and Print, Option.

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Components/AMBDocument/DocumentPrintSetup.h"
#include "Components/AMBInventory/InventoryAdjustment.h"
#include "Main/Masters/frmInventoryAdjustment.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ReportHost.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Main/Toolkit/frmPrintOption.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Masters {
namespace {

namespace Col = AMBInventory::AdjustmentColumn;
using Toolkit::Program;

constexpr const char* kModule = "AMB.InventoryAdjustment";
constexpr const char* kRightsNo = "210";
constexpr const char* kPrintName = "INVENTORY-ADJUSTMENTS";

std::string trimmed(const QLineEdit& box) { return Text::Trim(box.text().toStdString()); }

std::string identityPart(const std::string& number) { return number.size() > 7 ? number.substr(7) : std::string(); }

}  // namespace

void frmInventoryAdjustment::saveClicked() {
    takeActionTime();
    if (!SaveAdjustment()) setStatus("");
}

void frmInventoryAdjustment::processClicked() {
    takeActionTime();
    if (!SaveAdjustment() || !ProcessAdjustment()) return;
    Locking(true);
}

void frmInventoryAdjustment::showOptions() {
    takeActionTime();
    Program().Globals.FormName = kPrintName;
    Toolkit::frmPrintOption options(this);
    options.exec();
}

// The header as both verbs need it, on the form's connection.
void frmInventoryAdjustment::setHeader(AMBInventory::InventoryAdjustment& adjustment, Db::Connection& db) const {
    const auto& g = Program().Globals;
    adjustment.AdoConnectionObject = &db;
    adjustment.ADOConnectionString = g.ConnectionString;
    adjustment.CompanyPrefix = g.CompanyPrefix;
    adjustment.BranchPrefix = g.BranchPrefix;
    adjustment.DocumentPrefix = Toolkit::GetDocumentPrefix(kRightsNo, g.BranchPrefix);
    const QDate date = dtpADJDate_->date();
    adjustment.AdjDate = Text::DateTime::fromDate(date.year(), date.month(), date.day());
    adjustment.LastUpdate = actionTime_;
}

// One line per grid row from row 1 down to the first row without a type or an item. False, after
// the message, when row 1 is not a line or a line's quantity is not above 0.
bool frmInventoryAdjustment::addLines(AMBInventory::InventoryAdjustmentDetails& lines) {
    GridModel::Grid& g = flex_->grid();
    const std::string title = Program().ProductTitle;
    if (g.rows() < 2 || g.text(1, Col::ItemName).empty() || g.text(1, Col::Type).empty()) {
        Prompt::message("Invalid Item Details", title, Prompt::Buttons::OK, Prompt::Icon::Information);
        return false;
    }
    for (int row = 1; row < g.rows() && !g.text(row, Col::ItemId).empty() && !g.text(row, Col::Type).empty(); ++row) {
        if (!(g.value(row, Col::Quantity) > 0)) {
            Prompt::message("Invalid quantity", title, Prompt::Buttons::OK, Prompt::Icon::Information);
            return false;
        }
        const bool project = !Text::Trim(g.text(row, Col::Project)).empty();
        lines.Add(Text::Trim(g.text(row, Col::Type)), static_cast<int32_t>(g.value(row, Col::LocationCode)),
                  Text::Trim(g.text(row, Col::LocationName)), companyPrefix() + Text::Trim(g.text(row, Col::ItemId)),
                  Text::Trim(g.text(row, Col::ItemName)), static_cast<int32_t>(g.value(row, Col::UnitCode)),
                  Text::Trim(g.text(row, Col::Unit)), g.value(row, Col::UnitQty), g.value(row, Col::Quantity),
                  g.value(row, Col::Price), g.value(row, Col::Amount), g.value(row, Col::StockInHand),
                  project ? Text::Trim(g.text(row, Col::ProjectNo)) : std::string(), {}, std::to_string(row));
        // As the line's entry writes it, so that a second save stores the same amount as the first.
        g.setText(row, Col::Amount,
                  Text::FormatDecimal(g.value(row, Col::Price) * g.value(row, Col::Quantity), Program().Globals.PricingDigits));
    }
    return true;
}

// Runs one verb in the save's transaction: committed when it returns true; else rolled back, then
// afterRefusal runs on the same connection and the library's reason is reported.
bool frmInventoryAdjustment::runVerb(const char* method, AMBInventory::InventoryAdjustment& adjustment,
                                     const std::function<bool()>& verb,
                                     const std::function<void(Db::Connection&)>& afterRefusal) {
    return runSave(method, [&](Toolkit::SaveContext& save) {
        setHeader(adjustment, save.db);
        if (verb()) return true;
        save.afterRefusal([&](Db::Connection& db) {
            if (afterRefusal) afterRefusal(db);
            Toolkit::ReportError(kModule, method, adjustment.ErrDesc());
        });
        return false;
    });
}

void frmInventoryAdjustment::reportFailure(const std::string& procedure, const std::exception& error) {
    Toolkit::ReportError(kModule, procedure, Toolkit::FailureText(error));
}

bool frmInventoryAdjustment::SaveAdjustment() {
    auto lines = std::make_shared<AMBInventory::InventoryAdjustmentDetails>();
    if (!addLines(*lines)) return false;
    Toolkit::SetStatusText(2, "Saving...");
    const std::string number = trimmed(*txtADJNo_);
    const std::string comments = Text::Trim(txtComments_->toPlainText().toStdString());
    AMBInventory::InventoryAdjustment adjustment;
    const bool saved = runVerb("SaveAdjustment", adjustment, [&] {
        adjustment.setAdjustmentDetails(lines);
        if (!comments.empty()) adjustment.Comments = comments;
        if (number.empty()) return adjustment.Create_Adjustment();
        adjustment.AdjNo = number;
        return adjustment.Update_Adjustment();
    });
    Toolkit::SetStatusText(2, saved ? "Saved" : "");
    if (!saved) return false;
    if (number.empty()) {
        txtADJNo_->setText(QString::fromStdString(adjustment.AdjNo));
        txtADJIdentity_->setText(QString::fromStdString(identityPart(adjustment.AdjNo)));
    }
    setStatus(number.empty() ? "Saved" : "Updated");
    return true;
}

// Under manual numbering the user types the final number of a document still under its temporary
// one: a whole number above 0 that no adjustment of any company or branch carries yet.
bool frmInventoryAdjustment::askManualNumber(bool& docFlag, double& manualIdentity) {
    docFlag = false;
    const auto& g = Program().Globals;
    const std::string manual = Toolkit::GetManualFlag(kRightsNo, g.BranchPrefix);
    if (Text::UCase(txtADJIdentity_->text().toStdString()).rfind("TMP", 0) != 0 || manual.empty() ||
        !Text::CBool(manual))
        return true;
    const std::string title = Program().ProductTitle;
    const std::string answer = Text::Trim(Prompt::input("Please Enter InventoryAdjustment No", title, "0").text);
    const double number = Text::IsNumeric(answer) ? Text::CDbl(answer) : 0;
    if (number <= 0 || number != static_cast<double>(static_cast<int64_t>(number))) {
        Prompt::message("Please Enter Valid Numeric InventoryAdjustment No ", title, Prompt::Buttons::OK,
                        Prompt::Icon::Information);
        return false;
    }
    auto db = Db::Connection::open(g.ConnectionString);
    if (!db->query("SELECT 1 FROM Inventory_Adjustment_Master WHERE SUBSTR(INV_Adj_No, 8) = ?", {Text::CStr(number)})
             .empty()) {
        Prompt::message("InventoryAdjustment No Already Exists ", title, Prompt::Buttons::OK, Prompt::Icon::Information);
        return false;
    }
    docFlag = true;
    manualIdentity = number;
    return true;
}

// After a failed process the document type's lock column is released on the form's own
// connection, once the process's transaction has let go of the row.
void frmInventoryAdjustment::resetCounterLock(Db::Connection& db) {
    const auto& g = Program().Globals;
    db.execute("UPDATE Document_Prefix SET lockedby = '', Last_Update = ? WHERE Document_Prefix = ?"
               " AND Company_Prefix = ? AND Branch_Prefix = ?",
               {Text::DateTime::now(), Toolkit::GetDocumentPrefix(kRightsNo, g.BranchPrefix), g.CompanyPrefix,
                g.BranchPrefix});
}

bool frmInventoryAdjustment::ProcessAdjustment() {
    bool docFlag = false;
    double manualIdentity = 0;
    try {
        if (!askManualNumber(docFlag, manualIdentity)) return false;
    } catch (const std::exception& error) {
        Toolkit::ReportError(kModule, "ProcessAdjustment", Toolkit::FailureText(error));
        return false;
    }
    const auto& g = Program().Globals;
    AMBInventory::InventoryAdjustment adjustment;
    const bool processed = runVerb(
        "ProcessAdjustment", adjustment,
        [&] {
            adjustment.StockMovementPrefix = Toolkit::GetDocumentPrefix("2003", g.BranchPrefix);
            adjustment.PurchaseLogPrefix = Toolkit::GetDocumentPrefix("2002", g.BranchPrefix);
            adjustment.AdjNo = trimmed(*txtADJNo_);
            adjustment.DocFlag = docFlag;
            if (docFlag) adjustment.ManualDocIdentity = manualIdentity;
            adjustment.CurrencyCode = g.HomeCurrencyCode;
            adjustment.CurrencySymbol = g.HomeCurrencySymbol;
            return adjustment.Process_Adjustment();
        },
        [this](Db::Connection& db) { resetCounterLock(db); });
    if (!processed) return false;
    txtADJNo_->setText(QString::fromStdString(adjustment.AdjNo));
    txtADJIdentity_->setText(QString::fromStdString(identityPart(adjustment.AdjNo)));
    Toolkit::SetStatusText(2, "Processed");
    setStatus("Processed");
    return true;
}

void frmInventoryAdjustment::Printing(const std::string& printType) {
    const std::string number = trimmed(*txtADJNo_);
    if (number.empty()) {
        Toolkit::ShowInformation("Invalid Adjustment No");
        return;
    }
    if (!Toolkit::ExistDocument("Inventory_Adjustment_Master", "Inv_Adj_No", number)) {
        Toolkit::ShowInformation("Adjustment Not found ");
        return;
    }
    try {
        const auto& g = Program().Globals;
        AMBDocument::DocumentPrintSetup setup;
        setup.ConnectionString = g.ConnectionString;
        setup.DocumentName = kPrintName;
        setup.UserID = g.UserID;
        if (!setup.DisplayPrinterSetup()) {
            Toolkit::ShowInformation(setup.ErrDesc());
            return;
        }
        Reporting::ReportJob job;
        job.connectionString = g.ReportConnectionString;
        job.reportFile = Toolkit::GetReportFile("InvAdjustment.rpt");
        // Typed entries: a name with an apostrophe prints as it was typed.
        if (setup.HeaderFlag) {
            job.setText(0, "CompanyName", g.CompanyName);
            job.setText(1, "BranchName", g.BranchName());
            job.setText(2, "Address", g.CompanyAddress());
            job.setText(3, "CompanyPhone", Text::Trim(g.CompanyPhone()) + Text::Trim(g.CompanyFax()));
        }
        job.setText(4, "No", number);
        job.setNumber(5, "qtydigits", g.QtyDigits);
        job.setBoolean(6, "NoFlag", true);
        if (printType != "Print") {
            job.windowTitle = "Inventory Adjustment";
            job.destination = Reporting::Destination::Preview;
            job.maximised = true;
        } else {
            job.destination = Reporting::Destination::Printer;
            job.printerName = setup.PrinterName;
            job.copies = setup.NoOfCopies > 0 ? setup.NoOfCopies : 1;
        }
        RunReport(std::move(job));
    } catch (const std::exception& error) {
        Toolkit::ReportError(kModule, "Printing", Toolkit::FailureText(error));
    }
}

}  // namespace Masters
