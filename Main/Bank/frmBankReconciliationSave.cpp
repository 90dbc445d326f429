// The reconciliation's checks, its save and processing by the bank library, and its printing.

#include <QLabel>
#include <QLineEdit>

#include <optional>

#include "Components/AMBBank/BankReconciliation.h"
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

// Names this form's module in the error reports raised by refuseAfterRollback and by the catch
// block in Printing.
constexpr const char* kModule = "AMB.BankReconciliation";
// One code serves two lookups, the document prefix in reconcilPrefix and the manual-number prompt
// in SaveReconciliation, so changing it affects both.
constexpr const char* kReconciliationRight = "605";
// Shared by Validation and by the second balance check in Process, so the user reads the same
// words at either point.
constexpr const char* kBalancesDiffer = "Statement balance and Ending Balance should be equal";

// Prompts for a hand-entered number, in this order: nothing entered, not numeric, already taken.
const Toolkit::ManualNumberTexts kManualReconcilNumber{"Please Enter Bank Reconciliation No",
                                                       "Please Enter Valid Numeric Bank Reconciliation No ",
                                                       "Bank Reconciliation No Already Exists "};

// Looked up on each call, because it depends on the branch the program is currently working in.
std::string reconcilPrefix() { return Toolkit::GetDocumentPrefix(kReconciliationRight, Program().Globals.BranchPrefix); }

// Builds the full stored number from the part the user types: company, branch and document prefix,
// then the identity. With prefixes 01, 02 and BRC, the identity 0012 becomes 0102BRC0012. The
// duplicate check needs this full form, since that is what it looks for in Bank_Reconcil_No.
std::string branchNumber(const std::string& identity) {
    const auto& g = Program().Globals;
    return g.CompanyPrefix + g.BranchPrefix + reconcilPrefix() + identity;
}

// Reads an amount back from a label, so comparisons and saved figures use the balance as
// displayed, not an unrounded one held elsewhere.
double valueOf(const QString& text) { return Text::Val(text.toStdString()); }

// A failure the user is told of once the transaction is rolled back.
bool refuseAfterRollback(Toolkit::SaveContext& save, const std::string& procedure, const std::string& text) {
    // The texts are captured by value because the callback runs after the caller has returned,
    // when its bank library object no longer exists. The false returned below lets a caller pass
    // the refusal straight on as its own result.
    save.afterRefusal([procedure, text](Db::Connection&) { Toolkit::ReportError(kModule, procedure, text); });
    return false;
}

}  // namespace

// Decides whether the worksheet may be saved. Having no ticked line is reported first but does not
// end the checks, so the user may see a second message; the other failures return at once.
bool frmBankReconciliation::Validation() {
    const bool ticked = anyTicked();
    if (!ticked) Toolkit::ShowInformation("Invalid selection of Tansactions.");
    if (txtBankNo_.text().isEmpty()) {
        Prompt::message("Invalid Bank", Program().ProductTitle);
        return false;
    }
    // Only the calendar dates are compared, so the time of day has no effect and a one-day
    // statement, with both dates equal, passes.
    if (dtpFromDate_.value().datePart() > dtpToDate_.value().datePart()) {
        Prompt::message("Statement From Date should be less than Statement To Date", Program().ProductTitle);
        return false;
    }
    // Both sides are parsed from the screen. An ending balance of 1500.00 against a typed 1500
    // passes, while 1499.99 is refused.
    if (valueOf(lblEndBalance_->text()) != Text::Val(txtStatementBalance_.text())) {
        Toolkit::ShowInformation(kBalancesDiffer);
        return false;
    }
    // Reached once every other check has passed; this is where a worksheet without ticks is
    // finally refused.
    return ticked;
}

// Checks, numbers and stores the worksheet, then shows the resulting number. A blank number field
// marks a new reconciliation. Returns false on a failed check, an abandoned number prompt or a
// refused save, leaving the number fields as they were.
bool frmBankReconciliation::SaveReconciliation() {
    if (!Validation()) return false;
    const bool isNew = Text::Trim(txtReconcilNo_.text().toStdString()).empty();
    // Only a new reconciliation is numbered; a stored one keeps its number.
    const std::optional<Toolkit::ManualNumber> manual =
        isNew ? Toolkit::AskManualNumber(kReconciliationRight, "TMP", kManualReconcilNumber,
                                         [](const std::string& identity) {
                                             // The typed identity is expanded first, so a number
                                             // counts as taken only under the same company, branch
                                             // and document prefix.
                                             return Toolkit::ExistDocument("Bank_Reconcil_Master", "Bank_Reconcil_No",
                                                                           branchNumber(identity));
                                         })
              : std::optional<Toolkit::ManualNumber>(Toolkit::ManualNumber{});
    if (!manual) return false;
    // Declared outside the save callback because its Number is read again after the save has
    // finished.
    AMBBank::BankReconciliation reconciliation;
    reconciliation.Number = txtReconcilNo_.text().toStdString();
    const bool saved = runSave("Save Reconciliation", [&](Toolkit::SaveContext& save) {
        // The library must work on the save's own connection, so that its writes belong to the
        // transaction that is rolled back on refusal.
        reconciliation.AdoConnectionObject = &save.db;
        reconciliation.LastUpdate = lastUpdate();
        reconciliation.Shown = shownDocument();
        if (reconciliation.Save(entry(), {.manual = manual->manual, .identity = manual->identity})) return true;
        return refuseAfterRollback(save, "Save Reconciliation", reconciliation.ErrDesc());
    });
    if (!saved) return false;
    const std::string& number = reconciliation.Number;
    txtReconcilNo_.setText(QString::fromStdString(number));
    // The identity box shows only what follows the first seven characters: 0102BRC0012 shows 0012.
    // A number of seven characters or fewer leaves the box empty, which also keeps substr within
    // range.
    txtReconcilIdentity_.setText(number.size() > 7 ? number.substr(7) : std::string());
    return true;
}

// The worksheet as it stands: its statement and the ticked lines, in the grid's order.
AMBBank::BankReconciliationEntry frmBankReconciliation::entry() const {
    const auto& g = Program().Globals;
    AMBBank::BankReconciliationEntry e{.companyPrefix = g.CompanyPrefix,
                                       .branchPrefix = g.BranchPrefix,
                                       .documentPrefix = reconcilPrefix(),
                                       .bankAccountNo = Text::Trim(txtBankNo_.text().toStdString()),
                                       .bankAccountName = Text::Trim(lblBankName_->text().toStdString()),
                                       .date = dtpReconcilDate_.value(),
                                       .fromDate = dtpFromDate_.value(),
                                       .toDate = dtpToDate_.value(),
                                       .bookBalance = valueOf(lblBookBalance_->text()),
                                       .statementBalance = Text::Val(txtStatementBalance_.text()),
                                       .unreconciled = valueOf(lblUnreconcilAmount_->text()),
                                       .comments = txtComments_.trimmedText(),
                                       .lines = {}};
    const GridModel::Grid& grid = Flex_->grid();
    // Counting starts at 1, so row 0 is never taken as a ledger line, and the last row counted is
    // included.
    for (int row = 1; row <= lineCount(); ++row) {
        // A ticked row holds the text -1 in its tick column; any other content leaves the line out
        // of the entry.
        if (grid.text(row, RecCol::Tick) != "-1") continue;
        const std::string id = grid.text(row, RecCol::LineId);
        // A row without a line id is still sent, with no ledger line attached, instead of being
        // given id 0. A date cell that isn't valid ISO text falls back to a default DateTime.
        e.lines.push_back(
            {.ledgerLine = id.empty() ? std::nullopt : std::optional<int64_t>(Text::CLng(id)),
             .date = Text::DateTime::fromIso(grid.cellData(row, RecCol::Date)).value_or(Text::DateTime()),
             .description = grid.text(row, RecCol::Description),
             .reference = grid.text(row, RecCol::Reference),
             .documentNo = grid.text(row, RecCol::DocumentNo),
             .chequeNo = grid.text(row, RecCol::ChequeNo),
             .debit = Text::Val(grid.text(row, RecCol::Debit)),
             .credit = Text::Val(grid.text(row, RecCol::Credit))});
    }
    return e;
}

// Runs inside the transaction opened by saveThenProcess and works on the number that
// SaveReconciliation put in the field, so the save has to come first. On failure the error text is
// queued for display after the rollback.
bool frmBankReconciliation::ProcessReconciliation(Toolkit::SaveContext& save) {
    AMBBank::BankReconciliation reconciliation;
    reconciliation.AdoConnectionObject = &save.db;
    reconciliation.Number = txtReconcilNo_.text().toStdString();
    reconciliation.LastUpdate = Text::DateTime::now();
    reconciliation.Shown = shownDocument();
    return reconciliation.Process() ||
           refuseAfterRollback(save, "Process Reconciliation", reconciliation.ErrDesc());
}

// Hands saveThenProcess three steps: save, recheck the balances, process. The form is marked
// processed and locked only when the whole sequence succeeds.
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
    // processed() reports this flag to the voucher hand-off, so it must change only after
    // processing has succeeded.
    ProcessedFlag_ = true;
    Locking(true);
    showState(EntryState::Processed);
    return true;
}

// Prints or previews the stored reconciliation, not the worksheet on screen, so it needs a number
// that exists in the master table. Unsaved changes don't appear in the report.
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
        // When the setup omits the header, the four company texts are left unset and the report
        // gets only its number, title and amount digits.
        if (Toolkit::DocumentPrintsHeader(setup)) {
            job.setText(0, "CompanyName", g.CompanyName);
            job.setText(1, "BranchName", g.BranchName());
            job.setText(2, "Address", g.CompanyAddressLine());
            job.setText(3, "CompanyPhone", Text::Trim(g.CompanyPhone()) + Text::Trim(g.CompanyFax()));
        }
        job.setText(4, "No", number);
        job.setText(5, "Title", "BANK RECONCILIATION STATEMENT");
        job.setNumber(8, "AmtDig", g.AmountDigits);
        // Only the exact mode Print goes to the printer; any other value opens a maximised
        // preview.
        if (mode == "Print") {
            job.destination = Reporting::Destination::Printer;
            job.printerName = setup.PrinterName;
            // A copy count of zero or less becomes one, so a printout is still produced.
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
