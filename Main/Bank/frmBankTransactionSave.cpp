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
    std::string saved;
    const bool stored = runSave("Save Record", [&](Toolkit::SaveContext& save) {
        const std::string shown = Text::Trim(txtTransactionNo_.text().toStdString());
        const bool isNew = shown.empty();
        std::string number = shown;
        if (isNew) {
            const auto& g = Program().Globals;
            const std::string prefix = transactionPrefix(rightsNo());
            number = g.CompanyPrefix + g.BranchPrefix + prefix + "TMP" + save.NextNumber(prefix, true);
        }
        if (!storeTransaction(save, number, isNew)) return false;
        saved = number;
        return true;
    });
    if (!stored) return false;
    txtTransactionNo_.setText(QString::fromStdString(saved));
    txtTransactionIdentity_.setText(saved.substr(7));
    return true;
}

// The header and its lines under the number. A stored number is read for update: one processed or
// removed meanwhile by another user is refused rather than written again under its old number.
bool frmBankTransaction::storeTransaction(Toolkit::SaveContext& save, const std::string& transactionNo, bool isNew) {
    Db::Connection& db = save.db;
    const auto& g = Program().Globals;
    if (isNew) {
        db.execute("INSERT INTO BankTransaction (BANKTRANSExtDocumentNo, Bank_Trans_Identity, Company_Prefix,"
                   " Branch_Prefix, Document_Prefix) VALUES (?, ?, ?, ?, ?)",
                   {transactionNo, Text::CLng(transactionNo.substr(10)), g.CompanyPrefix, g.BranchPrefix,
                    transactionPrefix(rightsNo())});
    } else {
        requireShownUnchanged(db, transactionNo);
        const Db::Recordset header = db.queryForUpdate(
            "SELECT BANKTRANSPostedYN FROM BankTransaction WHERE BANKTRANSExtDocumentNo = ?", {transactionNo});
        if (header.empty() || header["BANKTRANSPostedYN"].toBool()) {
            tellRefusal(save, AMBBank::BankTransactionTables, transactionNo, "Save Record",
                        "Bank Transaction " + transactionNo + " has already been processed.",
                        [this](const std::string& processed) { ItemDisplay(processed); });
            return false;
        }
        db.execute("DELETE FROM BankTransactionDetail WHERE BANKTRANSDDocumentNo = ?", {transactionNo});
    }
    const std::string symbol =
        Text::Trim(Toolkit::GetFldValue("Currency_Master", "Currency_Symbol", "Currency_Code", g.HomeCurrencyCode));
    db.execute("UPDATE BankTransaction SET Currency_Code = ?, Currency_Symbol = ?, BANKTRANSBankAcct1 = ?,"
               " BANKTRANSBankAcctName1 = ?, BankFlag = 'Bank Transaction', BANKTRANSType = ?, BANKTRANSDate = ?,"
               " BANKTRANSAmount = ?, BANKTRANSReference = ?, BankTransactionYN = 1, BANKTRANSSavedYN = 1,"
               " Clear = 'No', ChequeNo = ?, Last_Update = ? WHERE BANKTRANSExtDocumentNo = ?",
               {g.HomeCurrencyCode, symbol, txtBankNo_.text().toStdString(), lblBankName_->text().toStdString(),
                type(), dtpDate_.value(), Text::Val(txtTotalAmount_.text()), txtReference_.text(), txtChequeNo_.text(),
                lastUpdate(), transactionNo});
    DetailInsert(db, transactionNo);
    return true;
}

void frmBankTransaction::DetailInsert(Db::Connection& db, const std::string& transactionNo) {
    const GridModel::Grid& grid = MSFList_->grid();
    for (int row = 1; row <= lines_.lineCount(); ++row) {
        const std::string narration = grid.text(row, Col::Narration);
        const std::string cheque = grid.text(row, Col::ChequeNo);
        db.execute("INSERT INTO BankTransactionDetail (BANKTRANSDDocumentNo, BANKTRANSDGLAcctNo, BANKTRANSDGLAcctName,"
                   " BANKTRANSDNarration, BANKTRANSDAmount, ChequeNo, Last_Update) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {transactionNo, grid.text(row, Col::FullAccount), grid.text(row, Col::AccountName),
                    narration.empty() ? std::string(" ") : narration, Text::Val(grid.text(row, Col::Amount)),
                    cheque.empty() ? std::string("0") : cheque, lastUpdate()});
    }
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
