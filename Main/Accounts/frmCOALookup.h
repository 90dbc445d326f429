#pragma once
// The account picker: the chart of accounts of the branch as a tree in a modal dialog. OK, Enter
// or a double click hands the selected row back through the lookup exchange (Result1 identity,
// Result2 account number, Result3 name, Result4 balance type); Cancel and Escape hand nothing.
// Opened through Toolkit::ShowCOALookup.

#include "Main/Accounts/AccountTree.h"
#include "Main/Toolkit/TreePicker.h"

namespace Accounts {

class frmCOALookup : public Toolkit::TreePicker {
    Q_OBJECT
public:
    explicit frmCOALookup(QWidget* parent = nullptr);

    void InitControls();

protected:
    void handBack(const GridModel::Grid& grid, int row) override;
    // The account names' column takes the width the others leave, whenever the grid's own area
    // changes: the grid is laid out only once the dialog shows.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitNames();

    PickerVariant variant_;
    AccountTree tree_;
};

}  // namespace Accounts
