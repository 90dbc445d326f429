/*
 * Shows a bank's signed opening balance as a side and a positive amount, stores it, and books it.
 * The constructor builds the fields and then loads the stored row through DisplayOB, which may
 * lock the dialog before it is ever shown. Process saves first and books only when the save
 * succeeded; both steps build their data afresh from the fields and the card through opening(). A
 * successful booking, or a row or branch found processed, sets locked_, and nothing here clears it
 * again.
 */
#include "Main/Bank/frmBankBalance.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

#include "Components/AMBBank/BankOpening.h"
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
// The values are positions in the list of cboType_, so they must keep the order "Debit", "Credit"
// given to it in the constructor.
enum Side { Debit = 0, Credit = 1 };

int amountDigits() { return Program().Globals.AmountDigits; }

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
    // Comes after the status label and the actions exist, because it may call lock(), which writes
    // to the label and refreshes the actions.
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

// Credit with 150 in the box gives -150, Debit gives 150. DisplayOB takes the sign apart again.
double frmBankBalance::signedAmount() const {
    const double amount = Text::Val(txtAmount_.text());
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
        // Without a row the constructor's defaults stay: Debit and an empty amount.
        if (!row.empty()) {
            // Null counts as 0 and shows as a debit with no status. A stored -250.5 selects Credit
            // and puts 250.5 in the box, written with the amount digits.
            const double amount = row["Bank_OB_Amount"].isNull() ? 0 : row["Bank_OB_Amount"].toDouble();
            cboType_.setIndex(amount < 0 ? Credit : Debit);
            lblStatus_->setText(amount != 0 ? "Saved" : "");
            txtAmount_.setText(Text::FormatDecimal(std::fabs(amount), amountDigits()));
            // Follows the "Saved" text, so that "Processed" replaces it.
            if (row["Processed_Flag"].toInt64() != 0) lock();
        }
        // The branch as a whole can be closed for openings, which locks this bank even when its
        // own row is missing or not marked.
        if (AMBBank::BranchOpeningProcessed(*db, g.CompanyPrefix, g.BranchPrefix)) lock();
    } catch (const std::exception& error) {
        Toolkit::ReportFailure(kBalanceModule, "Display OB", error, true);
    }
}

bool frmBankBalance::SaveOB() {
    return runSave("Save OB", [&](Toolkit::SaveContext& save) {
        AMBBank::SaveBankOpening(save.db, opening());
        return true;
    });
}

void frmBankBalance::process() {
    if (!SaveOB()) return;
    lblStatus_->setText("Saved");
    // When booking fails the amount is still stored, the status stays "Saved", and the fields stay
    // open for another try.
    if (ProcessOB()) lock();
}

bool frmBankBalance::ProcessOB() {
    const Text::DateTime stamp = Text::DateTime::now();
    // Declared outside the save's lambda because it is read after runSave has returned, to choose
    // how the user is told.
    std::string refusal;
    const bool booked = runSave("Process OB", [&](Toolkit::SaveContext& save) {
        std::string number;
        return AMBBank::ProcessBankOpening(save.db, opening(), stamp, number, refusal);
    });
    // A bank booked already is told plainly; the others' refusals go to the error form.
    if (refusal == AMBBank::kBankOpeningProcessed)
        Toolkit::ShowInformation(refusal);
    else if (!booked && !refusal.empty())
        Toolkit::ReportError(kBalanceModule, "Process OB", refusal);
    return booked;
}

// The opening as the dialog and the card show it.
AMBBank::BankOpening frmBankBalance::opening() const {
    const auto& g = Program().Globals;
    return {.companyPrefix = g.CompanyPrefix,
            .branchPrefix = g.BranchPrefix,
            .bankAccountNo = card_.bankAccountNo(),
            .accountNo = Text::Trim(card_.AccoutNo()),
            .accountName = card_.ledgerName(),
            .yearStart = g.FiscalStartingDate(),
            .amount = signedAmount()};
}

void frmBankBalance::reportFailure(const std::string& procedure, const std::exception& error) {
    Toolkit::ReportError(kBalanceModule, procedure, Toolkit::FailureText(error));
}

}  // namespace Bank
