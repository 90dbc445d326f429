#pragma once
// The chart of accounts of the current company and branch as an expandable tree, for browsing:
// a double click toggles a node, Left and Right collapse and expand, Escape closes.

#include "Main/Accounts/AccountTree.h"
#include "Main/Accounts/ChildDialog.h"

namespace Toolkit {
class GridView;
}

namespace Accounts {

class frmChartOfAccounts : public ChildDialog {
    Q_OBJECT
public:
    explicit frmChartOfAccounts(QWidget* parent = nullptr);

    void InitControls();
    Toolkit::GridView& flex() const { return *flex_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Toolkit::GridView* flex_;
    ChartVariant variant_;
    AccountTree tree_;
};

// Toggles the current data row's node: a collapsed one expands, anything else collapses.
void ToggleCurrentNode(GridModel::Grid& grid);

}  // namespace Accounts
