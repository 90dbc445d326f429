#pragma once
// The window every preference form shares: the toolbar with Save ("Set Defaults") and Close at
// buttons 2 and 4, the label lblStatus at its right end ("Saved" after a successful save, kept
// until the form closes), a tab control under it, and Escape closing the form. Closing empties
// panel 2 of the main window's status bar; nothing asks whether to save. A form adds its tabs
// and rows in its constructor, loads its row, and saves in SaveRecord.

#include <QString>

#include <string>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Main/Toolkit/ProgramState.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;

namespace Toolkit {

class AccountRowsFrame;

// A preference object on the program's connection string, company and branch.
template <class Preferences>
Preferences NewPreferences() {
    const auto& globals = Program().Globals;
    Preferences preferences;
    preferences.ConnectionString = globals.ConnectionString;
    preferences.CompanyPrefix = globals.CompanyPrefix;
    preferences.BranchPrefix = globals.BranchPrefix;
    return preferences;
}

class PreferenceForm : public DocumentForm {
    Q_OBJECT
public:
    PreferenceForm(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    // Fills the object from the controls and stores the row; true when it was stored.
    virtual bool SaveRecord() = 0;

protected:
    // A new tab, the first being "&Default Preferences".
    QWidget& addTab(const QString& caption);
    // The frame "Accounts Posting Defaults" on a tab.
    AccountRowsFrame& addAccountFrame(QWidget& tab);
    // A frame on a tab (or in another frame), its contents one under the other.
    QGroupBox& addFrame(QWidget& container, const QString& caption);
    // A tick box under what the container holds.
    QCheckBox& addTickBox(QWidget& container, const QString& objectName, const QString& text);
    // lblStatus and status panel 2 read "Saved"; the stored row is the one shown from now on.
    void showSaved();
    // The form's row (the program's company and branch) of the table as it stands now: a save
    // hands it to the preferences, which refuse it when another user changed the row since.
    void rememberShownRow(const std::string& table);
    const AMBSystem::ShownRow& shownRow() const { return shownRow_; }
    // A save the preferences refused: another user's change is told as the cards tell it, any
    // other failure goes to the error list.
    static void reportRefusedSave(const std::string& module, const std::string& procedure, const std::string& errDesc);

    void done(int result) override;

private:
    QLabel* status_ = nullptr;
    QTabWidget* tabs_;
    std::string shownTable_;
    AMBSystem::ShownRow shownRow_;
};

}  // namespace Toolkit
