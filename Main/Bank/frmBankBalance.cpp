#include "Main/Bank/frmBankBalance.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

#include "Components/AMBAccounts/OpeningSet.h"
#include "Components/AMBBank/BankLedger.h"
#include "Components/AMBSystem/CounterFailure.h"
#include "Main/Bank/frmBankList.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Main/Toolkit/Messages.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Bank {
namespace {

using Toolkit::FormAction;
using Toolkit::Program;

constexpr const char* kBalanceModule = "AMB.BankBalance";
constexpr const char* kOpeningPrefix = "BOB";
constexpr const char* kAlreadyProcessed = "Bank Opening Balance Already Processed";
enum Side { Debit = 0, Credit = 1 };

int amountDigits() { return Program().Globals.AmountDigits; }

// Whether the branch's account opening balances have been processed, which closes bank ones too.
bool branchOpeningProcessed(Db::Connection& db) {
    const auto& g = Program().Globals;
    return !db.query("SELECT 1 FROM Chart_Of_Accounts WHERE Company_Prefix = ? AND Branch_Prefix = ? AND"
                     " Processed_Flag <> 0",
                     {g.CompanyPrefix, g.BranchPrefix})
                .empty();
}

}  // namespace

frmBankBalance::frmBankBalance(const frmBankList& card)
    : DocumentForm("frmBankBalance", "Bank Opening Balance", const_cast<frmBankList*>(&card)),
      card_(card),
      frame_(new QGroupBox("Opening Balance", this)),
      rows_(*frame_),
      cboType_(addField<Toolkit::ListField>(rows_, "cboType", "Type", QStringList{"Debit", "Credit"})),
      txtAmount_(addField<Toolkit::TextField>(rows_, "txtAmount", "Balance")) {
    toolbar().setObjectName("tBar");
    declareActions({{FormAction::Process, "&Process", "Process Bank Opening Balance"},
                    {FormAction::Close, "&Close", "Close this Window"}});
    lblStatus_ = &Toolkit::AddStatusLabel(toolbar(), *this);
    addContent(*frame_);
    cboType_.setIndex(Debit);
    txtAmount_.box().setAlignment(Qt::AlignRight);
    Toolkit::AmountKeyFilter::install(txtAmount_.box());
    onAction(FormAction::Process, [this] { process(); });
    DisplayOB();
    Toolkit::SetToolbarImages(toolbar(), 13);
}

bool frmBankBalance::actionAllowed(FormAction action) const {
    if (action == FormAction::Process) return !locked_;
    return DocumentForm::actionAllowed(action);
}

void frmBankBalance::lock() {
    locked_ = true;
    cboType_.widget().setEnabled(false);
    txtAmount_.box().setEnabled(false);
    lblStatus_->setText("Processed");
    updateActions();
}

double frmBankBalance::signedAmount() const {
    const double amount = Text::RoundHalfAway(Text::Val(txtAmount_.text()), amountDigits());
    return cboType_.index() == Credit ? -amount : amount;
}

void frmBankBalance::DisplayOB() {
    const auto& g = Program().Globals;
    try {
        auto db = Db::Connection::open(g.ConnectionString);
        const Db::Recordset row =
            db->query("SELECT Bank_OB_Amount, Processed_Flag FROM Bank_List WHERE Bank_Account_No = ? AND"
                      " Company_Prefix = ? AND Branch_Prefix = ?",
                      {card_.bankAccountNo(), g.CompanyPrefix, g.BranchPrefix});
        if (!row.empty()) {
            const double amount = row["Bank_OB_Amount"].isNull() ? 0 : row["Bank_OB_Amount"].toDouble();
            cboType_.setIndex(amount < 0 ? Credit : Debit);
            lblStatus_->setText(amount != 0 ? "Saved" : "");
            txtAmount_.setText(Text::FormatDecimal(std::fabs(amount), amountDigits()));
            if (row["Processed_Flag"].toInt64() != 0) lock();
        }
        if (branchOpeningProcessed(*db)) lock();
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kBalanceModule, "Display OB", error, true);
    }
}

bool frmBankBalance::SaveOB() {
    const auto& g = Program().Globals;
    // A booked balance stays the figure it was booked with.
    return runSave("Save OB", [&](Toolkit::SaveContext& save) {
        save.db.execute("UPDATE Bank_List SET Bank_OB_Amount = ? WHERE Bank_Account_No = ? AND Company_Prefix = ? AND"
                        " Branch_Prefix = ? AND (Processed_Flag IS NULL OR Processed_Flag = 0)",
                        {signedAmount(), card_.bankAccountNo(), g.CompanyPrefix, g.BranchPrefix});
        return true;
    });
}

void frmBankBalance::process() {
    if (!SaveOB()) return;
    lblStatus_->setText("Saved");
    if (ProcessOB()) lock();
}

bool frmBankBalance::ProcessOB() {
    const Text::DateTime stamp = Text::DateTime::now();
    refusal_.clear();
    if (runSave("Process OB", [&](Toolkit::SaveContext& save) { return book(save, stamp); })) return true;
    if (!refusal_.empty()) Toolkit::ShowInformation(refusal_);
    return false;
}

// Holding the bank's rows first: a second dialog or user waits here and then finds it processed.
bool frmBankBalance::book(Toolkit::SaveContext& save, const Text::DateTime& stamp) {
    const auto& g = Program().Globals;
    Db::Connection& db = save.db;
    const std::string account = Text::Trim(card_.AccoutNo());
    const Db::Recordset banks =
        db.queryForUpdate("SELECT Processed_Flag FROM Bank_List WHERE Account_No = ?", {account});
    bool processed = branchOpeningProcessed(db);
    for (size_t r = 0; r < banks.recordCount(); ++r) processed = processed || banks.at(r, 0).toInt64() != 0;
    if (processed) {
        refusal_ = kAlreadyProcessed;
        return false;
    }

    AMBSystem::CounterTransaction counter;
    counter.CompanyPrefix = g.CompanyPrefix;
    counter.BranchPrefix = g.BranchPrefix;
    counter.DocumentPrefix = kOpeningPrefix;
    int32_t identity = 0;
    std::string documentNo, error;
    if (!AMBAccounts::DrawDocumentNumber(db, counter, identity, documentNo, error)) throw std::runtime_error(error);

    const double amount = signedAmount();
    AMBBank::BankLedger line;
    line.AdoConnectionObject = &db;
    line.Accountno = account;
    line.AccountName = card_.ledgerName();
    line.BLDate = g.FiscalStartingDate();
    line.DocumentNo = documentNo;
    line.DocumentPrefix = kOpeningPrefix;
    line.BLDescription = "Opening Balance";
    line.CurrencyCode = g.HomeCurrencyCode;
    line.CurrencySymbol = g.HomeCurrencySymbol;
    line.BLChequeDate = g.FiscalStartingDate();
    line.BLDebitAmount = line.BLFCDebitAmount = amount > 0 ? amount : 0;
    line.BLCreditAmount = line.BLFCCreditAmount = amount < 0 ? -amount : 0;
    line.ForeignCurrencyFlag = false;
    line.BLComments = "OpeningBalance";
    line.LastUpdate = stamp;
    if (!line.BL_Insert()) throw std::runtime_error(line.ErrDesc());
    // The balance the bank's statement showed when the books began: the first reconciliation
    // starts from it.
    db.execute("UPDATE Bank_Ledger SET BL_Reconcil_Flag = 1 WHERE Document_No = ? AND Account_No = ?",
               {documentNo, account});
    if (!counter.Increase_Counter()) throw std::runtime_error(counter.ErrDesc());
    AMBAccounts::MoveOpeningBalance(db, account, amount, stamp);
    db.execute("UPDATE Bank_List SET Processed_Flag = 1 WHERE Account_No = ?", {account});
    return true;
}

void frmBankBalance::reportFailure(const std::string& procedure, const std::exception& error) {
    Toolkit::ReportError(kBalanceModule, procedure, Toolkit::FailureText(error));
}

}  // namespace Bank
