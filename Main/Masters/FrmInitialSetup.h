#pragma once
// The set-up check list: the steps a new company should complete before it trades, each with a
// tick when the database shows it done and the form that does it a click away. The list is
// checked afresh whenever the window is shown or activated. A tick box keeps the branch's choice
// whether the list opens at start-up.

#include <string>
#include <vector>

#include "Main/Toolkit/DocumentForm.h"

class QCheckBox;
class QMdiArea;

namespace Toolkit {
class GridView;
}

namespace Masters {

// One step of the list: its category, caption, the form that does it and the check that finds it done.
struct SetupStep {
    enum class Rows { OfAnyCompany, OfTheCompany, OfTheBranch };
    const char* procedure;
    const char* category;
    const char* caption;
    const char* formName;
    // Done when it returns a row; rows of the branch (and company) take those two as parameters.
    const char* check;
    Rows rows;
};
const std::vector<SetupStep>& SetupSteps();

class FrmInitialSetup : public Toolkit::DocumentForm {
    Q_OBJECT
public:
    explicit FrmInitialSetup(QWidget* parent = nullptr);

    // Checks every step again and shows the ticks.
    void BuildList();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int result) override;

private:
    void Load();
    bool stepDone(Db::Connection& db, const SetupStep& step);
    // A non-empty reason makes the row mandatory and follows its caption.
    // A step's caption carries the reason it must be done now, else a note of what it leaves open.
    void writeRow(int row, const SetupStep& step, bool done, const std::string& mandatoryReason,
                  const std::string& note);
    // The grid announces the cell the user chose; then the chosen step opens.
    void selectStep(int row, int col);
    void openStep();
    void showOpenArrow(int row);
    void storeStartupChoice();
    void openToDoList(QMdiArea* area);

    Toolkit::GridView* Flex_;
    QCheckBox* chkShow_;
    int StepCount_ = 0;
    std::string SelectedStep_;
    bool CompanySetupDone_ = false;
    int openArrow_ = -1;
    bool failureReported_ = false;
    bool watchingArea_ = false;
    bool unloaded_ = false;
};

}  // namespace Masters
