#pragma once
// Opening balances of the branch's accounts: the whole chart as a tree with a Debit and a Credit
// column, totals and their balance. Save stores every posting row whose amount changed (a cleared
// one as 0, unflagged) in one transaction; Process saves, checks that the stored balances of the
// branch balance, and has the ledger library post them as one opening document. A processed
// branch opens locked.

#include <map>
#include <string>

#include "Main/Accounts/AccountTree.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Main/Toolkit/HandOvers.h"

class QLabel;

namespace Toolkit {
class GridView;
}

namespace Accounts {

class frmAccountBalance;

// The opening-balance rows: amounts in columns 3 and 4, "True" in column 7 for posting accounts.
class OpeningBalanceVariant : public NineColumnVariant {
public:
    explicit OpeningBalanceVariant(frmAccountBalance& window) : window_(window) {}
    void fillTopRow(GridModel::Grid& grid, int row, const TreeAccount& account) override;
    void fillAccountRow(GridModel::Grid& grid, int row, const TreeAccount& account) override;
    void beforeTopRows(const TreeAccount* first) override;
    void beforeSubAccounts(const TreeAccount& first) override;

protected:
    std::string column3(const TreeAccount&) const override { return {}; }

private:
    frmAccountBalance& window_;
};

class frmAccountBalance : public Toolkit::DocumentForm, public Toolkit::SelectsIdentity {
    Q_OBJECT
public:
    explicit frmAccountBalance(QWidget* parent = nullptr);

    void ClearAll();
    void TotalAmount();
    void DefaultAPAR();
    bool SaveOpeningBalance();
    bool Process_Opening_Balance();
    // Makes the row of that identity (column 1) the current, selected row.
    void selectIdentity(const QString& identity) override;

    Toolkit::GridView& flex() const { return *flex_; }

protected:
    bool actionAllowed(Toolkit::FormAction action) const override;
    void reportFailure(const std::string& procedure, const std::exception& error) override;
    void done(int result) override;

private:
    friend class OpeningBalanceVariant;
    void InitControls();
    void beforeEdit(int row, int col, bool& cancel);
    void validateEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);
    void showTotals(double debit, double credit);
    double label(const QLabel& label) const;
    void lockProcessed();
    void processClicked();
    bool storedBalancesAgree();
    bool partyBalancesProcessedOrAccepted();
    static double amountOfRow(const GridModel::Grid& grid, int row);

    Toolkit::GridView* flex_;
    QLabel* lblDebit_;
    QLabel* lblCredit_;
    QLabel* lblBalance_;
    QLabel* lblStatus_ = nullptr;
    QLabel* lblProcessNote_;  // why Process waits
    OpeningBalanceVariant variant_;
    AccountTree tree_;
    std::map<std::string, double> stored_;  // the amount last read or saved, by account number
    std::map<std::string, const char*> lockedSources_;  // the default accounts' rows: where their opening comes from
    bool editingAllowed_ = false;
    bool defaultsComplete_ = false;
    bool saveEnabled_ = true;
    bool processEnabled_ = true;
    bool topsProcessed_ = false;  // the branch's first top account is processed: Process stays off
    double valueBeforeEdit_ = 0;
    bool toldLocked_ = false;  // the current cell's refusal is said
};

}  // namespace Accounts
