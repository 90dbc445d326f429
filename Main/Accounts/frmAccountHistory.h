#pragma once
// The chart of accounts of the branch beside the ledger lines of the account last clicked, with
// their debit and credit totals and balance; a double click on a line opens its source document.
// The list and the totals cover the same lines: every line posted to the account itself.

#include <memory>
#include <string>

#include "Main/Accounts/AccountTree.h"
#include "Main/Accounts/ChildDialog.h"

class QLabel;

namespace Toolkit {
class FlexADO;
class GridView;
}  // namespace Toolkit

namespace Accounts {

// The history window's tree: name (with the identity in brackets below the top), number, head,
// delete flag, type and signed balance; the row's data holds its account number.
class HistoryVariant : public AccountTreeVariant {
public:
    int topRowHeight() const override { return 400; }
    void fillTopRow(GridModel::Grid& grid, int row, const TreeAccount& account) override;
    void fillAccountRow(GridModel::Grid& grid, int row, const TreeAccount& account) override;
    std::string parentKey(const GridModel::Grid& grid, int row) const override { return grid.rowData(row); }
};

class frmAccountHistory : public ChildDialog {
    Q_OBJECT
public:
    explicit frmAccountHistory(QWidget* parent = nullptr);
    ~frmAccountHistory() override;

    void InitControls();
    // The history and totals of the tree's current row.
    void ShowHistory();
    // The drill-down of the history grid's current row.
    void OpenDocument();

private:
    Toolkit::GridView* flex_;
    Toolkit::GridView* flex1_;
    QLabel* lblDebitTotal_;
    QLabel* lblCreditTotal_;
    QLabel* lblBalance_;
    HistoryVariant variant_;
    AccountTree tree_;
    std::unique_ptr<Toolkit::FlexADO> source_;
    std::string accountNo_;
};

}  // namespace Accounts
