/*
 * Lets the user close one open financial year of the current company and branch. The constructor
 * builds the toolbar and a checklist and fills the list once; each item carries its Fin_Yr_ID as
 * hidden data, and that id is what links the tick to the run. A click on Process asks for
 * confirmation, then a separate connection and transaction read the ticked year's dates and pass
 * them to the year-end library. Success leads to the program's shutdown hook, while a refusal or
 * an exception is told to the user and leaves the form open with nothing committed.
 */
#include "Main/Masters/frmYearEnd.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBSystem/BooksSetup.h"
#include "Main/Toolkit/FormParts.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SetupInUse.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Prompt/Prompter.h"

using Toolkit::Program;

namespace Masters {
namespace {

// Only an explicit Yes lets the caller go on; whatever else the prompt returns counts as a
// refusal.
bool AnswersYes(const std::string& question) {
    return Prompt::message(question, Program().ProductTitle, Prompt::Buttons::YesNo, Prompt::Icon::Information) ==
           Prompt::Answer::Yes;
}

}  // namespace

frmYearEnd::frmYearEnd(QWidget* parent)
    : DocumentForm("frmYearEnd", "Year End Process", parent), lstYears_(new QListWidget) {
    declareActions({{Toolkit::FormAction::Process, "&Process", "Process YearEnd Transaction"},
                    {Toolkit::FormAction::Close, "&Close", "Close this Window"}});
    onAction(Toolkit::FormAction::Process, [this] { processClicked(); });
    lblPosted_ = &Toolkit::AddStatusLabel(toolbar(), *this);
    lblPosted_->setObjectName("lblPosted");

    auto* frame = new QGroupBox("Closing Year");
    frame->setObjectName("fraYearEnd");
    // The list was created without a parent; adding it to the frame's layout makes the frame its
    // owner.
    lstYears_->setObjectName("lstYears");
    (new QVBoxLayout(frame))->addWidget(lstYears_);
    // Connected before the list is filled, so the filling has to hold back the list's signals.
    connect(lstYears_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { keepOneTick(item); });
    addContent(*frame);
    setFixedSize(sizeHint());

    // The workstation question is asked while the form is being built. After a No the list stays
    // empty, and a later Process can only answer that a year must be selected.
    Populate_FinancialYears();
    Toolkit::SetFormPosition(*this);
    Toolkit::SetToolbarImages(toolbar(), 4);
}

// Neither button depends on the form's state; whether a year is ticked is checked in Process.
bool frmYearEnd::actionAllowed(Toolkit::FormAction) const { return true; }

void frmYearEnd::Populate_FinancialYears() {
    if (!AnswersYes(" Other WorkStations To Be Logged Out")) return;
    try {
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        // The items are changed after they join the list, and each change would otherwise emit
        // itemChanged and call keepOneTick halfway through the filling.
        const QSignalBlocker quiet(lstYears_);
        lstYears_->clear();
        for (Db::Recordset years = db->query(
                 "SELECT Fin_Yr_ID, Fin_Yr_Start_Year, Fin_Yr_End_Year FROM Financial_Year WHERE Fin_Yr_End_Flag = 0"
                 " AND Company_Prefix = ? AND Branch_Prefix = ? ORDER BY Fin_Yr_ID",
                 {Program().Globals.CompanyPrefix, Program().Globals.BranchPrefix});
             !years.eof(); years.moveNext()) {
            auto* item = new QListWidgetItem(QString::fromStdString(years["Fin_Yr_Start_Year"].toString() + " - " +
                                                                    years["Fin_Yr_End_Year"].toString()),
                                             lstYears_);
            // Process reads this id back with toLongLong. The visible text, such as "2023 - 2024",
            // is for the user alone.
            item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(years["Fin_Yr_ID"].toInt64()));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A list item shows its check box only once a check state has been set.
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const std::exception& error) {
        Toolkit::Tell(Toolkit::FailureText(error), Prompt::Icon::Information);
    }
}

// Unticking is let through, so having no year ticked is a valid state. With the first year ticked,
// ticking the third leaves the third alone.
void frmYearEnd::keepOneTick(QListWidgetItem* changed) {
    if (changed->checkState() != Qt::Checked) return;
    const QSignalBlocker quiet(lstYears_);
    for (int i = 0; i < lstYears_->count(); ++i)
        if (lstYears_->item(i) != changed) lstYears_->item(i)->setCheckState(Qt::Unchecked);
}

// Returns nullptr for an empty list as well as for one without a tick. The list keeps ownership of
// the item.
QListWidgetItem* frmYearEnd::tickedYear() const {
    for (int i = 0; i < lstYears_->count(); ++i)
        if (lstYears_->item(i)->checkState() == Qt::Checked) return lstYears_->item(i);
    return nullptr;
}

void frmYearEnd::processClicked() {
    if (!AnswersYes("Before proceeding please take prints of all financial statements\r\n"
                    "               and a Full Backup of Database\r\n"
                    " Do you want to continue year end process ? "))
        return;
    Toolkit::SetStatusText(2, "Processing....");
    Toolkit::SetStatusText(1, "Year End Process Is In Progress,Stay With Us");
    if (Process()) {
        lblPosted_->setText("Processed");
        Toolkit::Tell("Year End Process completed, Application Will Shut Down..", Prompt::Icon::Information);
        // The hook may be unset; the form then simply stays open, marked as processed.
        if (Program().EndProgram) Program().EndProgram();
        return;
    }
    Toolkit::SetStatusText(2, " ");
}

bool frmYearEnd::Process() {
    const QListWidgetItem* ticked = tickedYear();
    if (ticked == nullptr) {
        Toolkit::Tell("Select the Year to be processed", Prompt::Icon::Information);
        return false;
    }
    const auto& globals = Program().Globals;
    try {
        auto db = Db::Connection::open(globals.ConnectionString);
        // Declared after the connection, so it is destroyed first and can still roll back on each
        // early return or exception.
        Db::Transaction transaction(*db);  // rolled back unless committed
        const Toolkit::SetupInUse setup(*db);  // the openings carry the home currency and digits
        const Db::Recordset year =
            db->query("SELECT Fin_Yr_Start_Date, Fin_Yr_End_Date FROM Financial_Year WHERE Fin_Yr_ID = ?"
                      " AND Branch_Prefix = ?",
                      {ticked->data(Qt::UserRole).toLongLong(), globals.BranchPrefix});
        // The list was read earlier on another connection, so the ticked row may be gone by now.
        if (year.empty()) {
            Toolkit::Tell("Error while getting Financial Year Dates..", Prompt::Icon::Information);
            return false;
        }
        AMBAccountsExt::YearEndProcess run;
        if (!run.Process_YearEnd(*db, globals.Database, globals.CompanyPrefix, globals.BranchPrefix,
                                 year["Fin_Yr_Start_Date"].toDateTime(), year["Fin_Yr_End_Date"].toDateTime())) {
            Toolkit::Tell(run.ErrDesc(), Prompt::Icon::Information);
            return false;
        }
        // Commit comes before the setup is read again, so that the new reading includes the closed
        // year.
        transaction.commit();
        Toolkit::ReadSetupAgain();  // the closed year is this copy's own change
        return true;
    } catch (const AMBSystem::SetupChangedError& changed) {
        // The setup is refreshed before the message, so another try starts from the current
        // values.
        Toolkit::ReadSetupAgain();
        Toolkit::Tell(changed.what(), Prompt::Icon::Information);
        return false;
    } catch (const std::exception& error) {
        Toolkit::Tell(Toolkit::FailureText(error), Prompt::Icon::Information);
        return false;
    }
}

}  // namespace Masters
