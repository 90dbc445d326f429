#pragma once
// The shape of the short master lists (credit cards and the like): one editable list of names
// with its hidden list of codes, and New, Save (or Update), Delete and Close. Picking a name shows
// that row stored; a typed name that is not in the list starts a new row. Save adds the typed name
// under the highest code plus 1, or renames the row shown, refusing a name another row has;
// Delete asks first. The status bar's panel 1 tells the outcome of the last save ("Saving ...",
// "Saved", "New Record" or empty) and panel 2 "New Record", "Saved" or "Updated". Each such form
// is a descriptor:
//
//   Forms().add("frmCreditCards", [] { return new CodeNameMasterForm(CreditCardsMaster()); });

#include <QString>

#include <string>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Toolkit/ComboDescriptor.h"
#include "Main/Toolkit/DocumentForm.h"

class QLabel;

namespace Toolkit {

struct CodeNameMaster {
    QString formName;
    QString caption;
    // The table with its code (a whole number) and name columns; its rows fill the lists. The
    // table has a Last_Update column.
    ComboDescriptor list;
    QString nameBox;     // the code list is the name box's name with "Code" after it
    QString nameLabel;
    QString saveToolTip;
    QString deleteToolTip;
    std::string invalidName;    // the message for an empty name
    std::string duplicateName;  // the message for a name another row has already
    std::string moduleName;     // for the error log: "AMB.CreditCards"
    std::string insertProcedure;
    int toolbarLayout = 5;  // the pictures of SetToolbarImages
};

class CodeNameMasterForm : public DocumentForm {
    Q_OBJECT
public:
    explicit CodeNameMasterForm(CodeNameMaster master, QWidget* parent = nullptr);

    // The code of the row last added or renamed; 0 before.
    int32_t currentCode() const { return currentCode_; }

protected:
    void reportFailure(const std::string& procedure, const std::exception& error) override;
    // Closing empties panel 2 of the status bar.
    void done(int result) override;
    // Delete works on the name typed, stored or not.
    bool actionAllowed(FormAction action) const override;

private:
    void clearAll();
    void showStored(const QString& status);
    void showNew();
    void save();
    // Adds the typed name (isNew) or renames the row shown; false when refused.
    bool insertOrRename(SaveContext& save, bool isNew);
    void deleteRecord();

    CodeNameMaster master_;
    CodeNameField& names_;
    AMBSystem::ShownRow shownRow_;  // the stored row as shown, for the rename's check
    QLabel* status_ = nullptr;
    int32_t currentCode_ = 0;
};

}  // namespace Toolkit
