/*
 * Picks the first form from two settings of the branch and opens it by name in the main window.
 * Choosing needs only the database and opening needs only the window, so the two steps can run at
 * different times.
 */
#include "Main/Shell/FirstForm.h"

#include "Main/Shell/MDIAccounts.h"

namespace Shell {
namespace {

bool settingIsYes(Db::Connection& db, const char* name, const std::string& branchPrefix) {
    Db::Recordset rs =
        db.query("SELECT Default_Value FROM Default_Setting WHERE Default_Name = ? AND Branch_Prefix = ?", {name, branchPrefix});
    // A branch without the row counts as not "Yes"; the end test must come first, as there is then
    // no row to read.
    return !rs.eof() && rs["Default_Value"].toString() == "Yes";
}

}  // namespace

FirstForm ChooseFirstForm(Db::Connection& db, const std::string& branchPrefix) {
    if (settingIsYes(db, "Initial Setup", branchPrefix)) return FirstForm::InitialSetup;
    if (settingIsYes(db, "Show To Do List", branchPrefix)) return FirstForm::ToDoList;
    return FirstForm::None;
}

void OpenFirstForm(FirstForm form) {
    MDIAccounts* window = MainWindow();
    if (!window) return;
    if (form == FirstForm::InitialSetup)
        window->OpenForm("FrmInitialSetup");
    else if (form == FirstForm::ToDoList)
        window->OpenForm("frmToDoList");
}

}  // namespace Shell
