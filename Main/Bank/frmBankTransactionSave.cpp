// The bank transaction window's checks, its save under a temporary number, its processing by the
// bank library and its printing.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <optional>

#include "Components/AMBBank/BankTransaction.h"
#include "Components/AMBDocument/DocumentPrintSetup.h"
#include "Main/Bank/frmBankTransaction.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ManualNumber.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ReportHost.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace Bank {

using Toolkit::EntryState;
using Toolkit::FormAction;
using Toolkit::Program;
namespace Col = BankTransactionColumn;

namespace {

constexpr const char* kTransactionModule = "AMB.BankTransaction";

const Toolkit::ManualNumberTexts kManualTransactionNumber{"Please Enter Bank Transaction No",
                                                          "Please Enter Valid Numeric Bank Transaction No ",
                                                          "Bank Transaction No Already Exists "};

// The checks' messages: OK only, no icon.
void refuse(const std::string& text) { Prompt::message(text, Program().ProductTitle); }

std::string transactionPrefix(const std::string& rightsNo) {
    return Toolkit::GetDocumentPrefix(rightsNo, Program().Globals.BranchPrefix);
}

// The lines' total as 15 significant digits read back, so that rounding noise of the sum passes.
double significant(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", value);
    return Text::Val(text);
}

}  // namespace

bool frmBankTransaction::Validation() {
    if (type().empty()) {
        refuse("Select the Transaction type.");
        return false;
    }
    if (txtBankNo_.text().isEmpty()) {
        refuse("Enter the Bank Account No");
        return false;
    }
    if (lblBankName_->text().isEmpty()) {
        refuse("Invalid Account No.");
        txtBankNo_.clear();
        lblBankName_->clear();
        return false;
    }
    if (NegativeAmount(txtTotalAmount_.text())) {
        refuse(kNegativeAmount);
        txtTotalAmount_.box().setFocus();
        return false;
    }
    lines_.CalTotal();
    if (!DetailChecking()) return false;
    if (significant(lines_.LineTotal()) != Text::Val(txtTotalAmount_.text())) {
        refuse("Please Check the amount");
        return false;
    }
    if (type() != "Transfer") return true;
    const GridModel::Grid& grid = MSFList_->grid();
    for (int row = 1; row <= lines_.lineCount(); ++row)
        if (!Toolkit::ExistDocument("Bank_List", "Account_No", grid.text(row, Col::FullAccount))) {
            refuse(grid.text(row, Col::AccountNo) + " " + grid.text(row, Col::AccountName) +
                   " is not a valid Bank Account");
            return false;
        }
    return true;
}

bool frmBankTransaction::DetailChecking() {
    const GridModel::Grid& grid = MSFList_->grid();
    for (int row = 1; row <= lines_.lineCount(); ++row) {
        const std::string account = grid.text(row, Col::FullAccount);
        if (account.empty() || !Toolkit::ExistDocument("Chart_Of_Accounts", "Account_No", account)) {
            refuse("Please Check the AccountNo");
            lines_.PlacingTextBox(row, Col::AccountNo);
            return false;
        }
        const std::string cheque = grid.text(row, Col::ChequeNo);
        if (grid.text(row, Col::AccountName).empty() && cheque.empty()) {
            refuse("Please Check the Account");
            return false;
        }
        if (Text::Val(cheque) < 0) {
            refuse("Please Check the Records");
            return false;
        }
        if (NegativeAmount(grid.text(row, Col::Amount))) {
            refuse(kNegativeAmount);
            lines_.PlacingTextBox(row, Col::Amount);
            return false;
        }
    }
    return true;
}

bool frmBankTransaction::SaveRecord() {
    if (!Validation()) return false;
    const std::string shown = Text::Trim(txtTransactionNo_.text().toStdString());
    AMBBank::BankTransaction transaction;
    const bool stored = runSave("Save Record", [&](Toolkit::SaveContext& save) {
        transaction.AdoConnectionObject = &save.db;
        transaction.BTNo = shown;
        transaction.LastUpdate = lastUpdate();
        transaction.Shown = shownDocument();
        if (transaction.Save(entry())) return true;
        tellRefusal(save, AMBBank::BankTransactionTables, shown, "Save Record", transaction.ErrDesc(),
                    [this](const std::string& processed) { ItemDisplay(processed); });
        return false;
    });
    if (!stored) return false;
    txtTransactionNo_.setText(QString::fromStdString(transaction.BTNo));
    txtTransactionIdentity_.setText(transaction.BTNo.substr(7));
    return true;
}

// The transaction as the window shows it.
AMBBank::BankTransactionEntry frmBankTransaction::entry() const {
    const auto& g = Program().Globals;
    AMBBank::BankTransactionEntry e{
        .companyPrefix = g.CompanyPrefix,
        .branchPrefix = g.BranchPrefix,
        .documentPrefix = transactionPrefix(rightsNo()),
        .type = type(),
        .bankAccountNo = txtBankNo_.text().toStdString(),
        .bankAccountName = lblBankName_->text().toStdString(),
        .date = dtpDate_.value(),
        .amount = Text::Val(txtTotalAmount_.text()),
        .reference = txtReference_.text(),
        .chequeNo = txtChequeNo_.text(),
        .lines = {}};
    const GridModel::Grid& grid = MSFList_->grid();
    for (int row = 1; row <= lines_.lineCount(); ++row)
        e.lines.push_back({.accountNo = grid.text(row, Col::FullAccount),
                           .accountName = grid.text(row, Col::AccountName),
                           .narration = grid.text(row, Col::Narration),
                           .amount = Text::Val(grid.text(row, Col::Amount)),
                           .chequeNo = grid.text(row, Col::ChequeNo)});
    return e;
}

bool frmBankTransaction::Process() {
    std::optional<Toolkit::ManualNumber> manual;
    AMBBank::BankTransaction transaction;
    const bool processed = saveThenProcess(
        [this] {
            if (!SaveRecord()) {
                Toolkit::SetStatusText(2, "");
                return false;
            }
            showState(EntryState::Saved);
            Toolkit::SetStatusText(2, "Saved.");
            return true;
        },
        [&] {
            manual = Toolkit::AskManualNumber(rightsNo(), txtTransactionIdentity_.text(), kManualTransactionNumber,
                                              [this](const std::string& identity) { return finalNumberTaken(identity); });
            return manual.has_value();
        },
        "BT Process", [&](Toolkit::SaveContext& save) { return BTProcess(save, transaction, *manual); });
    if (!processed) return false;
    txtTransactionNo_.setText(QString::fromStdString(transaction.BTNo));
    txtTransactionIdentity_.setText(transaction.BTNo.substr(7));
    lines_.hideEditor();
    MSFList_->setEnabled(false);
    savesWhenProcessed_ = type() == "Debit Order" || type() == "Transfer";
    showState(EntryState::Processed);
    Locking(true);
    return true;
}

// The final number the typed identity would give in this company and branch.
bool frmBankTransaction::finalNumberTaken(const std::string& identity) {
    const auto& g = Program().Globals;
    return Toolkit::ExistDocument("BankTransaction", "BANKTRANSExtDocumentNo",
                                  g.CompanyPrefix + g.BranchPrefix + transactionPrefix(rightsNo()) + identity);
}

bool frmBankTransaction::BTProcess(Toolkit::SaveContext& save, AMBBank::BankTransaction& transaction,
                                   const Toolkit::ManualNumber& manual) {
    transaction.AdoConnectionObject = &save.db;
    transaction.DocFlag = manual.manual;
    if (manual.manual) transaction.ManualDocIdentity = manual.identity;
    transaction.BTNo = txtTransactionNo_.text().toStdString();
    transaction.LastUpdate = lastUpdate();
    transaction.Shown = shownDocument();
    if (transaction.BT_Process()) return true;
    const auto& g = Program().Globals;
    save.afterRefusal([&transaction, prefix = transactionPrefix(rightsNo()), company = g.CompanyPrefix,
                       branch = g.BranchPrefix](Db::Connection& db) {
        // The numbering lock is released on the form's connection, after the rollback.
        db.execute("UPDATE Document_Prefix SET lockedby = '', Last_Update = ? WHERE Document_Prefix = ? AND"
                   " Company_Prefix = ? AND Branch_Prefix = ?",
                   {Text::DateTime::now(), prefix, company, branch});
        Toolkit::ReportError(kTransactionModule, "BT Process", transaction.ErrDesc());
    });
    return false;
}

void frmBankTransaction::Printing(const std::string& mode) {
    const std::string number = txtTransactionNo_.text().toStdString();
    // A transaction never saved prints nothing and says nothing.
    if (number.empty() || !Toolkit::ExistDocument("BankTransaction", "BANKTRANSExtDocumentNo", number)) return;
    try {
        const auto& g = Program().Globals;
        Reporting::ReportJob job;
        job.connectionString = g.ReportConnectionString;
        job.reportFile = Toolkit::GetReportFile("banktransaction.rpt");
        job.setText(0, "CompanyName", g.CompanyName);
        job.setText(1, "BranchName", g.BranchName());
        job.setText(2, "Address", g.CompanyAddressLine());
        job.setText(3, "CompanyPhone", g.CompanyPhone() + g.CompanyFax());
        job.setNumber(4, "CurrencyDigits", g.AmountDigits);
        job.setBoolean(5, "NoFlag", true);
        job.setText(6, "No", number);
        if (mode == "Print") {
            AMBDocument::DocumentPrintSetup setup;
            setup.ConnectionString = g.ConnectionString;
            setup.DocumentName = "BANK-TRANSACTION";
            setup.UserID = g.UserID;
            job.copies = 1;
            if (setup.DisplayPrinterSetup()) {
                job.printerName = setup.PrinterName;
                job.copies = setup.NoOfCopies > 0 ? setup.NoOfCopies : 1;
            }
            job.destination = Reporting::Destination::Printer;
        } else {
            job.windowTitle = "Bank Transaction";
            job.destination = Reporting::Destination::Preview;
            job.maximised = true;
        }
        RunReport(std::move(job));
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kTransactionModule, "Printing", error, true);
    }
}

}  // namespace Bank
