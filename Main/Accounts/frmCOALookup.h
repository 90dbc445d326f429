#pragma once
// The account picker: the chart of accounts of the branch as a tree in a modal dialog. OK, Enter
// or a double click hands the selected row back through the lookup exchange (Result1 identity,
// Result2 account number, Result3 name, Result4 balance type); Cancel and Escape hand nothing.
// Opened through Toolkit::ShowCOALookup.

#include <QDialog>

#include "Main/Accounts/AccountTree.h"

class QPushButton;

namespace Toolkit {
class GridView;
}

namespace Accounts {

class frmCOALookup : public QDialog {
    Q_OBJECT
public:
    explicit frmCOALookup(QWidget* parent = nullptr);

    void InitControls();
    int selectedRow() const { return selectedRow_; }
    void Choose();  // the OK button

private:
    void keyDown(int& keyCode);

    Toolkit::GridView* flex_;
    PickerVariant variant_;
    AccountTree tree_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    int selectedRow_ = 0;
};

}  // namespace Accounts
