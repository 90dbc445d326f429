// The reconciliation's checks, its save (numbered at the first one), its processing, which flags
// the ticked ledger lines reconciled, and its printing.

#include <QLabel>
#include <QLineEdit>

#include <optional>

#include "Components/AMBDocument/DocumentPrintSetup.h"
#include "Main/Bank/ReconciliationGrid.h"
#include "Main/Bank/frmBankReconciliation.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/DocumentPrinting.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ReportHost.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Strings.h"

namespace Bank {

using Toolkit::EntryState;
using Toolkit::FormAction;
using Toolkit::Program;
namespace RecCol = ReconciliationColumn;

namespace {

constexpr const char* kModule = "AMB.BankReconciliation";
constexpr const char* kReconciliationRight = "605";
constexpr const char* kBalancesDiffer = "Statement balance and Ending Balance should be equal";

const Toolkit::ManualNumberTexts kManualReconcilNumber{"Please Enter Bank Reconciliation No",
                                                       "Please Enter Valid Numeric Bank Reconciliation No ",
                                                       "Bank Reconciliation No Already Exists "};

std::string reconcilPrefix() { return Toolkit::GetDocumentPrefix(kReconciliationRight, Program().Globals.BranchPrefix); }

std::string branchNumber(const std::string& identity) {
    const auto& g = Program().Globals;
    return g.CompanyPrefix + g.BranchPrefix + reconcilPrefix() + identity;
}

double valueOf(const QString& text) { return Text::Val(text.toStdString()); }

// A failure the user is told of once the transaction is rolled back.
bool refuseAfterRollback(Toolkit::SaveContext& save, const std::string& procedure, const std::string& text) {
    save.afterRefusal([procedure, text](Db::Connection&) { Toolkit::ReportError(kModule, procedure, text); });
    return false;
}

}  // namespace

bool frmBankReconciliation::Validation() {
    const bool ticked = anyTicked();
    if (!ticked) Toolkit::ShowInformation("Invalid selection of Tansactions.");
    if (txtBankNo_.text().isEmpty()) {
        Prompt::message("Invalid Bank", Program().ProductTitle);
        return false;
    }
    if (dtpFromDate_.value().datePart() > dtpToDate_.value().datePart()) {
        Prompt::message("Statement From Date should be less than Statement To Date", Program().ProductTitle);
        return false;
    }
    if (valueOf(lblEndBalance_->text()) != Text::Val(txtStatementBalance_.text())) {
        Toolkit::ShowInformation(kBalancesDiffer);
        return false;
    }
    return ticked;
}

bool frmBankReconciliation::SaveReconciliation() {
    if (!Validation()) return false;
    const bool isNew = Text::Trim(txtReconcilNo_.text().toStdString()).empty();
    // Only a new reconciliation is numbered; a stored one keeps its number.
    const std::optional<Toolkit::ManualNumber> manual =
        isNew ? Toolkit::AskManualNumber(kReconciliationRight, "TMP", kManualReconcilNumber,
                                         [](const std::string& identity) {
                                             return Toolkit::ExistDocument("Bank_Reconcil_Master", "Bank_Reconcil_No",
                                                                           branchNumber(identity));
                                         })
              : std::optional<Toolkit::ManualNumber>(Toolkit::ManualNumber{});
    if (!manual) return false;
    std::string number = txtReconcilNo_.text().toStdString();
    const bool saved = runSave("Save Reconciliation", [&](Toolkit::SaveContext& save) {
        if (isNew) {
            const std::string prefix = reconcilPrefix();
            const std::string identity =
                manual->manual ? Text::CStr(manual->identity) : save.NextNumber(prefix);
            if (manual->manual)
                // Past the typed number, inside the save: a rollback leaves the counter as it was.
                save.db.execute("UPDATE Document_Prefix SET Document_Next_No = ?, Last_Update = ? WHERE"
                                " Document_Prefix = ? AND Company_Prefix = ? AND Branch_Prefix = ? AND"
                                " Document_Next_No <= ?",
                                {manual->identity + 1, lastUpdate(), prefix, Program().Globals.CompanyPrefix,
                                 Program().Globals.BranchPrefix, manual->identity});
            number = branchNumber(identity);
        }
        return storeReconciliation(save, number, isNew);
    });
    if (!saved) return false;
    txtReconcilNo_.setText(QString::fromStdString(number));
    txtReconcilIdentity_.setText(number.size() > 7 ? number.substr(7) : std::string());
    return true;
}

bool frmBankReconciliation::storeReconciliation(Toolkit::SaveContext& save, const std::string& number, bool isNew) {
    Db::Connection& db = save.db;
    const auto& g = Program().Globals;
    const Db::Recordset master = isNew ? Db::Recordset{}
                                       : db.queryForUpdate("SELECT Processed_Flag FROM Bank_Reconcil_Master WHERE"
                                                           " Bank_Reconcil_No = ?",
                                                           {number});
    if (!master.empty() && master["Processed_Flag"].toBool())
        return refuseAfterRollback(save, "Save Reconciliation",
                                   "Bank Reconciliation " + number + " has already been processed.");
    if (master.empty())
        db.execute("INSERT INTO Bank_Reconcil_Master (Bank_Reconcil_Identity, Bank_Reconcil_No, Company_Prefix,"
                   " Branch_Prefix) VALUES (?, ?, ?, ?)",
                   {Text::CLng(number.substr(7)), number, g.CompanyPrefix, g.BranchPrefix});
    else
        db.execute("DELETE FROM Bank_Reconcil_Detail WHERE Bank_Reconcil_No = ?", {number});
    db.execute("UPDATE Bank_Reconcil_Master SET Bank_Account_No = ?, Bank_Account_Name = ?, Bank_Reconcil_Date = ?,"
               " Bank_Book_Balance = ?, Bank_Statement_Balance = ?, Bank_Statement_From_Date = ?,"
               " Bank_Statement_To_Date = ?, UnReconcil_Amount = ?, Bank_Reconcil_Comments = ?, Last_Update = ?"
               " WHERE Bank_Reconcil_No = ?",
               {Text::Trim(txtBankNo_.text().toStdString()), Text::Trim(lblBankName_->text().toStdString()),
                dtpReconcilDate_.value().datePart(), valueOf(lblBookBalance_->text()),
                Text::Val(txtStatementBalance_.text()), dtpFromDate_.value().datePart(),
                dtpToDate_.value().datePart(), valueOf(lblUnreconcilAmount_->text()), txtComments_.trimmedText(),
                lastUpdate(), number});
    SaveDetails(db, number);
    return true;
}

void frmBankReconciliation::SaveDetails(Db::Connection& db, const std::string& number) {
    const GridModel::Grid& grid = Flex_->grid();
    const auto textOrNull = [](const std::string& text) { return text.empty() ? Db::Value() : Db::Value(text); };
    for (int row = 1; row <= lineCount(); ++row) {
        if (grid.text(row, RecCol::Tick) != "-1") continue;
        const std::string id = grid.text(row, RecCol::LineId);
        db.execute("INSERT INTO Bank_Reconcil_Detail (Bank_Reconcil_No, BL_ID, Transaction_Date,"
                   " Transaction_Description, Reference_Document, Document_No, Cheque_No, Debit_Amount, Credit_Amount,"
                   " Last_Update) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {number, id.empty() ? Db::Value() : Db::Value(Text::CLng(id)),
                    Text::DateTime::fromIso(grid.cellData(row, RecCol::Date)).value_or(Text::DateTime()),
                    textOrNull(grid.text(row, RecCol::Description)), textOrNull(grid.text(row, RecCol::Reference)),
                    grid.text(row, RecCol::DocumentNo), grid.text(row, RecCol::ChequeNo),
                    Text::Val(grid.text(row, RecCol::Debit)), Text::Val(grid.text(row, RecCol::Credit)),
                    lastUpdate().datePart()});
    }
}

// Each ticked line is flagged only while it is still open, and the master only while unprocessed:
// a line another reconciliation took meanwhile refuses the whole processing.
bool frmBankReconciliation::ProcessReconciliation(Toolkit::SaveContext& save) {
    Db::Connection& db = save.db;
    const GridModel::Grid& grid = Flex_->grid();
    const Text::DateTime stamp = Text::DateTime::now();
    for (int row = 1; row <= lineCount(); ++row) {
        if (grid.text(row, RecCol::Tick) != "-1" || grid.text(row, RecCol::LineId).empty()) continue;
        if (db.execute("UPDATE Bank_Ledger SET BL_Reconcil_Flag = 1, Last_Update = ? WHERE BL_ID = ? AND"
                       " BL_Reconcil_Flag = 0",
                       {stamp, Text::CLng(grid.text(row, RecCol::LineId))}) == 0)
            return refuseAfterRollback(save, "Process Reconciliation",
                                       "The bank line of " + grid.text(row, RecCol::FullDocument) +
                                           " has already been reconciled.");
    }
    if (db.execute("UPDATE Bank_Reconcil_Master SET Processed_Flag = 1, Reconciled_Balance = ?, Last_Update = ?"
                   " WHERE Bank_Reconcil_No = ? AND Processed_Flag = 0",
                   {valueOf(lblEndBalance_->text()), stamp, txtReconcilNo_.text().toStdString()}) == 0)
        return refuseAfterRollback(save, "Process Reconciliation",
                                   "Bank Reconciliation " + txtReconcilNo_.text().toStdString() +
                                       " has already been processed.");
    return true;
}

bool frmBankReconciliation::Process() {
    const bool processed = saveThenProcess(
        [this] {
            if (!SaveReconciliation()) return false;
            showState(EntryState::Saved);
            return true;
        },
        [this] {
            if (valueOf(lblEndBalance_->text()) == Text::Val(txtStatementBalance_.text())) return true;
            Toolkit::ShowInformation(kBalancesDiffer);
            return false;
        },
        "Process Reconciliation", [this](Toolkit::SaveContext& save) { return ProcessReconciliation(save); });
    if (!processed) return false;
    ProcessedFlag_ = true;
    Locking(true);
    showState(EntryState::Processed);
    return true;
}

void frmBankReconciliation::Printing(const std::string& mode) {
    const std::string number = Text::Trim(txtReconcilNo_.text().toStdString());
    if (number.empty()) {
        Toolkit::ShowInformation("Invalid Bank Reconciliation No");
        return;
    }
    if (!Toolkit::ExistDocument("Bank_Reconcil_Master", "Bank_Reconcil_No", number)) {
        Toolkit::ShowInformation("Bank Reconciliation Not found.");
        return;
    }
    try {
        const auto& g = Program().Globals;
        AMBDocument::DocumentPrintSetup setup;
        setup.ConnectionString = g.ConnectionString;
        setup.DocumentName = "BANK-RECONCILIATION";
        setup.UserID = g.UserID;
        if (!setup.DisplayPrinterSetup()) {
            Toolkit::ShowInformation(setup.ErrDesc());
            return;
        }
        Reporting::ReportJob job;
        job.connectionString = g.ReportConnectionString;
        job.reportFile = Toolkit::GetReportFile("BankReconciliation.rpt");
        if (Toolkit::DocumentPrintsHeader(setup)) {
            job.setText(0, "CompanyName", g.CompanyName);
            job.setText(1, "BranchName", g.BranchName());
            job.setText(2, "Address", g.CompanyAddressLine());
            job.setText(3, "CompanyPhone", Text::Trim(g.CompanyPhone()) + Text::Trim(g.CompanyFax()));
        }
        job.setText(4, "No", number);
        job.setText(5, "Title", "BANK RECONCILIATION STATEMENT");
        job.setNumber(8, "AmtDig", g.AmountDigits);
        if (mode == "Print") {
            job.destination = Reporting::Destination::Printer;
            job.printerName = setup.PrinterName;
            job.copies = setup.NoOfCopies > 0 ? setup.NoOfCopies : 1;
        } else {
            job.windowTitle = "Bank Reconciliation";
            job.destination = Reporting::Destination::Preview;
            job.maximised = true;
        }
        RunReport(std::move(job));
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kModule, "Printing", error, true);
    }
}

}  // namespace Bank
