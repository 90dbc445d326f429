#pragma once
// The first financial year of a branch: the user picks the month and year it starts in, and
// processing adds the twelve months to Financial_Year. Once the branch has a year the form only
// shows where it starts; later years come from the year-end run.

#include <array>
#include <string>

#include "Main/Toolkit/DocumentForm.h"
#include "Platform/Text/DateTime.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace Masters {

// The first and last day of the twelve months from a first month, and their calendar years.
struct FinancialYearPeriod {
    Text::DateTime start;
    Text::DateTime end;
    int startYear() const { return start.year(); }
    int endYear() const { return end.year(); }
};
FinancialYearPeriod TwelveMonthsFrom(int month, int year);

class frmFinancialYear : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit frmFinancialYear(QWidget* parent = nullptr);

    // Checks the chosen start and adds the year after the user's Yes; nothing for a branch that has one.
    void SaveRecords();

protected:
    void reportFailure(const std::string& procedure, const std::exception& error) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    // Fills the twelve period starts; false, after telling the user, without a month or a year.
    bool SetUp();
    void Process();
    // The head office's year must start in the same month; false after telling the user.
    bool headOfficeAllows(Db::Connection& db, const FinancialYearPeriod& period);
    bool addYear(Db::Connection& db, const FinancialYearPeriod& period);

    QComboBox* cboMonth_;
    QComboBox* cboYear_;
    QPushButton* cmdSetUp_;
    std::array<QLabel*, 12> lblStartDate_{};
    bool YearExists_ = false;
    std::string SetupStatus_;
    std::string SaveStatus_;
    Text::DateTime UpdateStamp_;
};

}  // namespace Masters
