/*
 * Sets up a branch's first financial year from a chosen month and year. Load fills the lists and
 * locks them when the branch already has a year. Process runs SetUp to check the choice and then
 * SaveRecords, which asks the user, tests the head office rule and inserts the row within one
 * save. The steps report to each other through SetupStatus_, empty when the choice is valid, and
 * SaveStatus_, "Yes" after a stored year. The program's fiscal dates and the main caption change
 * only once the save has succeeded.
 */
#include "Main/Masters/frmFinancialYear.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "Main/Toolkit/FieldFrame.h"
#include "Main/Toolkit/FormProcedures.h"
#include "Main/Toolkit/MainCaption.h"
#include "Main/Toolkit/Messages.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/frmErrors.h"
#include "Platform/Prompt/Prompter.h"
#include "Platform/Text/DateText.h"

using Toolkit::Program;

namespace Masters {
namespace {

constexpr const char* kFinancialYearModule = "AMB.FinancialYear";
// The year list starts here, so a year's index is the year minus this value; Load relies on that
// to preselect the current year.
constexpr int firstListedYear = 2000;
constexpr int lastListedYear = 2100;

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The year and day are arbitrary, since only the month's name is formatted.
std::string monthName(int month) { return Text::Format(Text::DateTime::fromDate(2000, month, 1), "mmmm"); }

// Ordered by id, so the first row, the one callers read, is the year with the lowest id for the
// branch.
Db::Recordset branchYears(Db::Connection& db, const std::string& branchPrefix) {
    return db.query(
        "SELECT Fin_Yr_Start_Date FROM Financial_Year WHERE Company_Prefix = ? AND Branch_Prefix = ? ORDER BY Fin_Yr_ID",
        {Program().Globals.CompanyPrefix, branchPrefix});
}

}  // namespace

FinancialYearPeriod TwelveMonthsFrom(int month, int year) {
    // The last month is the one before the first, wrapping at January. Month 4 of 2025 gives 14 %
    // 12 + 1 = 3, which is below 4, so the period ends on 31 March 2026. Month 1 gives 11 % 12 + 1
    // = 12, and the period ends in the same year. The day count uses the closing year, so a start
    // in March 2023 ends on 29 February 2024.
    const int lastMonth = (month + 10) % 12 + 1;
    const int lastYear = lastMonth < month ? year + 1 : year;
    return {Text::DateTime::fromDate(year, month, 1),
            Text::DateTime::fromDate(lastYear, lastMonth, Text::daysInMonth(lastYear, lastMonth))};
}

frmFinancialYear::frmFinancialYear(QWidget* parent)
    : DocumentForm("frmFinancialYear", "Financial Year Setup", parent),
      cboMonth_(new QComboBox),
      cboYear_(new QComboBox),
      cmdSetUp_(new QPushButton("Setup", this)) {
    declareActions({{Toolkit::FormAction::Process, "&Process", "Process this Financial Year Setup"},
                    {Toolkit::FormAction::Close, "&Close", "Close this Window"}});
    onAction(Toolkit::FormAction::Process, [this] { Process(); });

    auto* frame = new QGroupBox("Financial Year");
    frame->setObjectName("fraFinancialYear");
    Toolkit::FieldFrame startRow(*frame);
    cboMonth_->setObjectName("cboMonth");
    cboYear_->setObjectName("cboYear");
    cboMonth_->installEventFilter(this);  // only the list sets the month
    startRow.addRow(*cboMonth_, "Starts from");
    startRow.addBeside(*cboYear_);
    addContent(*frame);

    cmdSetUp_->setObjectName("cmdSetUp");
    cmdSetUp_->hide();
    connect(cmdSetUp_, &QPushButton::clicked, this, [this] { SetUp(); });
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // These hidden labels hold the twelve month starts that SetUp works out. They must exist
    // before SetUp runs, as it writes to each one without a null check.
    for (size_t i = 0; i < lblStartDate_.size(); ++i) {
        lblStartDate_[i] = new QLabel(this);
        lblStartDate_[i]->setObjectName(QString("lblStartDate%1").arg(i));
        lblStartDate_[i]->hide();
    }
    // Comes last because Load fills and enables the widgets created above.
    Load();
}

bool frmFinancialYear::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboMonth_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows the key, so typing and arrow keys cannot change the month.
        // Escape and the Tab keys pass through to keep closing the form and moving the focus.
        if (key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Backtab) return true;
    }
    return DocumentForm::eventFilter(watched, event);
}

// The procedure name passed in is ignored: failures are logged under the one name "Save Records".
void frmFinancialYear::reportFailure(const std::string&, const std::exception& error) {
    Toolkit::ReportError(kFinancialYearModule, "Save Records", Toolkit::FailureText(error));
}

void frmFinancialYear::Load() {
    try {
        Toolkit::SetToolbarImages(toolbar(), 4);
        cboMonth_->clear();
        // The month number travels as item data, so readers get 1 to 12 and need not adjust the
        // zero-based index.
        for (int month = 1; month <= 12; ++month) cboMonth_->addItem(qt(monthName(month)), month);
        cboYear_->clear();
        for (int year = firstListedYear; year <= lastListedYear; ++year) cboYear_->addItem(QString::number(year));
        const int thisYear = Text::DateTime::now().year();
        cboMonth_->setCurrentIndex(0);
        // In 2030 this selects index 30; a current year outside the list falls back to the first
        // entry.
        cboYear_->setCurrentIndex(thisYear >= firstListedYear && thisYear <= lastListedYear ? thisYear - firstListedYear
                                                                                             : 0);
        auto db = Db::Connection::open(Program().Globals.ConnectionString);
        const Db::Recordset years = branchYears(*db, Program().Globals.BranchPrefix);
        // A first row without a start date counts as no year, which also keeps toDateTime below
        // from being called on a null.
        YearExists_ = !years.empty() && !years["Fin_Yr_Start_Date"].isNull();
        if (YearExists_) {
            const Text::DateTime start = years["Fin_Yr_Start_Date"].toDateTime();
            cboMonth_->setCurrentIndex(start.month() - 1);
            cboYear_->setCurrentIndex(cboYear_->findText(QString::number(start.year())));
        }
        setState(YearExists_ ? Toolkit::DocumentState::ReadOnly : Toolkit::DocumentState::New);
        cboMonth_->setEnabled(!YearExists_);
        cboYear_->setEnabled(!YearExists_);
        cmdSetUp_->setEnabled(!YearExists_);
        Toolkit::SetFormPosition(*this);
    } catch (const std::exception& error) {
        Toolkit::ReportError(kFinancialYearModule, "Form Load", Toolkit::FailureText(error));
    }
}

bool frmFinancialYear::SetUp() {
    if (cboMonth_->currentIndex() < 0 || cboMonth_->currentText().isEmpty()) {
        Toolkit::Tell("Select the Month.", Prompt::Icon::Information);
        cboMonth_->setFocus();
        SetupStatus_ = "No";
        return false;
    }
    if (cboYear_->currentIndex() < 0) {
        Toolkit::Tell("Select the Year.", Prompt::Icon::Information);
        cboYear_->setFocus();
        SetupStatus_ = "No";
        return false;
    }
    // An empty status is the sign of success that Process tests; both refusals above set "No"
    // instead.
    SetupStatus_.clear();
    int month = cboMonth_->currentData().toInt();
    int year = cboYear_->currentText().toInt();
    // With April 2025 chosen, the first nine labels run from 01/04/2025 to 01/12/2025. The month
    // then reaches 13, so the tenth becomes 01/01/2026 and the last 01/03/2026.
    for (QLabel* period : lblStartDate_) {
        if (month > 12) {
            ++year;
            month = 1;
        }
        period->setText(qt(Text::Format(Text::DateTime::fromDate(year, month, 1), "dd/mm/yyyy")));
        ++month;
    }
    return true;
}

void frmFinancialYear::Process() {
    // Taken before the save, because addYear writes it as the row's Last_Update.
    UpdateStamp_ = Text::DateTime::now();
    SetUp();
    if (SetupStatus_.empty()) {
        SaveRecords();
        SetupStatus_ = "No";
    }
    // SaveStatus_ is "Yes" only if SaveRecords stored a year; it is reset at once so that a later
    // run does not take it for its own result.
    if (SaveStatus_ == "Yes") {
        SaveStatus_ = "No";
        setState(Toolkit::DocumentState::ReadOnly);
    }
}

void frmFinancialYear::SaveRecords() {
    // SetUp runs again because this method can also be called without Process. A branch that has a
    // year ends here, before the question is asked.
    if (!SetUp() || YearExists_) return;
    if (Prompt::message("Once processed it is not possible to change the Financial Year. \nDo you want to proceed?",
                        Program().ProductTitle, Prompt::Buttons::YesNo, Prompt::Icon::Information) != Prompt::Answer::Yes)
        return;
    const FinancialYearPeriod period =
        TwelveMonthsFrom(cboMonth_->currentData().toInt(), cboYear_->currentText().toInt());
    // Tells apart the two refusals that make runSave false: a head office month that differs,
    // already reported to the user, and a year that another user has added meanwhile, which calls
    // for a reload.
    bool anotherUsersYear = false;
    if (!runSave([&](Toolkit::SaveContext& save) {
            if (!headOfficeAllows(save.db, period)) return false;
            anotherUsersYear = !addYear(save.db, period);
            return !anotherUsersYear;
        })) {
        if (anotherUsersYear) Load();  // it shows instead
        return;
    }

    auto& globals = Program().Globals;
    // The dates are set before the caption is built and only after a successful save, so a refused
    // or failed one leaves the program's current year alone.
    globals.FiscalStartingDate(period.start);
    globals.FiscalEndDate(period.end);
    Toolkit::SetMainWindowCaption(Toolkit::MainWindowCaption());
    Load();
    SaveStatus_ = "Yes";
}

// The rule follows the company's head-office branch, whatever its prefix.
bool frmFinancialYear::headOfficeAllows(Db::Connection& db, const FinancialYearPeriod& period) {
    const Db::Recordset headOffice = db.query(
        "SELECT Branch_Prefix FROM Branch_Master WHERE Company_Prefix = ? AND HO_Flag <> 0 ORDER BY Branch_Prefix",
        {Program().Globals.CompanyPrefix});
    // Without a head office branch, or while that branch has no year yet, any starting month is
    // accepted.
    if (headOffice.empty()) return true;
    const Db::Recordset years = branchYears(db, headOffice["Branch_Prefix"].toString());
    if (years.empty() || years["Fin_Yr_Start_Date"].isNull()) return true;
    const int month = years["Fin_Yr_Start_Date"].toDateTime().month();
    // Only the month has to match: with a head office year starting in April 2024, a branch may
    // start in April 2026 but not in July 2024.
    if (month == period.start.month()) return true;
    Toolkit::Tell("Invalid entry. Financial year should start on " + monthName(month), Prompt::Icon::Critical);
    return false;
}

// The branch row is locked first, so two users cannot both add the branch's first year.
bool frmFinancialYear::addYear(Db::Connection& db, const FinancialYearPeriod& period) {
    const auto& globals = Program().Globals;
    // The result is not needed, only the row lock, which makes a second user's save wait here
    // until this transaction ends.
    db.queryForUpdate("SELECT Branch_Prefix FROM Branch_Master WHERE Branch_Prefix = ?", {globals.BranchPrefix});
    // Asked again under the lock, because YearExists_ dates from the last Load and may be out of
    // date by now.
    if (!branchYears(db, globals.BranchPrefix).empty()) return false;
    db.execute(
        "INSERT INTO Financial_Year (Fin_Yr_Start_Year, Fin_Yr_End_Year, Fin_Yr_Start_Date, Fin_Yr_End_Date, "
        "Branch_Prefix, Company_Prefix, Last_Update) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {period.startYear(), period.endYear(), period.start, period.end, globals.BranchPrefix, globals.CompanyPrefix,
         UpdateStamp_});
    return true;
}

}  // namespace Masters
