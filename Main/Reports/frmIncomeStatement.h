#pragma once
// The income statement of a period as an outline: the window builds the statement its properties
// ask for when it is first shown, prints it to the default printer, exports it as text and loads
// an account's sub-accounts when the user expands it. The reports build statements without it.

#include <QWidget>

#include <memory>

#include "Components/AMBAccounts/IncomeStatement.h"

namespace Toolkit {
class FormToolbar;
class GridView;
}  // namespace Toolkit

namespace Db {
class Connection;
}

namespace Reports {

class frmIncomeStatement : public QWidget {
    Q_OBJECT
public:
    explicit frmIncomeStatement(QWidget* parent = nullptr);
    ~frmIncomeStatement() override;

    // The statement's properties (company, branch, period, consolidation, CallingFromBsheet).
    AMBAccounts::IncomeStatement& Statement() { return statement_; }
    Toolkit::GridView& flex() const { return *flex_; }
    Toolkit::FormToolbar& toolbar() const { return *toolbar_; }

    // The toolbar's pictures, the header block and, unless CallingFromBsheet, the statement.
    void Load();
    // Prints the grid on the default printer; a failure is shown with the critical icon.
    void Print();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onButton(int index);
    void beforeCollapse(int row, bool collapse, bool& cancel);
    Db::Connection& connection();

    Toolkit::FormToolbar* toolbar_;
    Toolkit::GridView* flex_;
    AMBAccounts::IncomeStatement statement_;
    std::unique_ptr<Db::Connection> connection_;
    bool loaded_ = false;
    bool expanding_ = false;
    int pageCounter_ = 0;
};

}  // namespace Reports
