#pragma once
// The chart of accounts as a lazy outline in a grid (Main/Toolkit/LazyOutline.h): the top accounts
// of a branch, each shown as a node that can be expanded; the first expansion of a node reads its
// sub-accounts in one query for the level, each marked with whether it has sub-accounts itself.
//
// What the cells of a row hold, which accounts are at the top and a few extra steps differ by the
// window that shows the tree: an AccountTreeVariant says so.

#include <memory>
#include <string>
#include <vector>

#include "Main/Toolkit/LazyOutline.h"
#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"

namespace Accounts {

// One Chart_Of_Accounts row as the tree reads it.
struct TreeAccount {
    std::string AccountNo;
    std::string AccountName;
    std::string AccountIdentity;
    std::string HeadAccountNumber;
    std::string BalanceType;
    double AccountBalance = 0;
    double OpeningBalance = 0;
    bool AllowDelete = false;
    bool Budget = false;
    bool Processed = false;
    bool HasSubAccounts = false;  // known for sub-accounts only
};

// "True" or "False", as flags are copied into cells.
const char* FlagText(bool flag);

// The balance as the chart shows it against the account's type: its magnitude, in parentheses
// when it lies on the other side; empty for a type that is neither "Debit" nor "Credit".
std::string BalanceText(const std::string& balanceType, double balance, int digits);

class AccountTreeVariant {
public:
    virtual ~AccountTreeVariant() = default;

    // The top accounts' query (all columns of Chart_Of_Accounts, ordered) and its parameters.
    virtual std::string topQuery(const std::string& branchPrefix, Db::Params& params) const;
    virtual int topRowHeight() const { return 500; }
    virtual void fillTopRow(GridModel::Grid& grid, int row, const TreeAccount& account) = 0;
    virtual void fillAccountRow(GridModel::Grid& grid, int row, const TreeAccount& account) = 0;
    // The parent key of a node row.
    virtual std::string parentKey(const GridModel::Grid& grid, int row) const { return grid.text(row, 5); }
    // Before the top rows are written, with the first top account (none when the branch has none).
    virtual void beforeTopRows(const TreeAccount* /*first*/) {}
    // At an expansion that found sub-accounts, with the first of them, before any row is inserted.
    virtual void beforeSubAccounts(const TreeAccount& /*first*/) {}
    // After all rows of a load or an expansion are in place and the outline bar is back on.
    virtual void afterRows(GridModel::Grid& /*grid*/, int /*firstRow*/, int /*lastRow*/) {}
    // The hourglass while a level loads.
    virtual void setBusy(bool /*busy*/) {}
};

// The nine-column row shared by the chart window, the picker and the opening balances: name,
// identity, type, column 3 by variant, identity, number, head number, delete flag, budget flag.
class NineColumnVariant : public AccountTreeVariant {
public:
    void fillTopRow(GridModel::Grid& grid, int row, const TreeAccount& account) override;
    void fillAccountRow(GridModel::Grid& grid, int row, const TreeAccount& account) override;

protected:
    virtual std::string column3(const TreeAccount& account) const = 0;
};

// The chart window's rows: the top accounts of the company and branch, the balance text in column 3.
class ChartVariant : public NineColumnVariant {
public:
    std::string topQuery(const std::string& branchPrefix, Db::Params& params) const override;

protected:
    std::string column3(const TreeAccount& account) const override;
};

// The picker's rows: as the chart's, but the top accounts of the branch (or the caller's query
// when the lookup layout is not 0) also show their type, and their identity outside layout 0.
class PickerVariant : public ChartVariant {
public:
    std::string topQuery(const std::string& branchPrefix, Db::Params& params) const override;
    void fillTopRow(GridModel::Grid& grid, int row, const TreeAccount& account) override;
};

class AccountTree : private Toolkit::OutlineSource {
public:
    AccountTree(GridModel::Grid& grid, AccountTreeVariant& variant);

    // Replaces the grid's data rows by the top accounts and their placeholders, collapsed. A
    // failure reaches the caller; the outline bar is on again whatever happens.
    void ShowChartOfAccounts(const std::string& branchPrefix);
    // Loads the sub-accounts of the node in the row below it; false (with the placeholder back in
    // place, so that the node can be expanded later) when they cannot be read.
    bool expandrow(int row);

private:
    int readLevel(const std::optional<std::string>& parentKey) override;
    bool writeNode(GridModel::Grid& grid, int row, int index) override;
    std::string keyOf(const GridModel::Grid& grid, int row) const override { return variant_.parentKey(grid, row); }
    void setBusy(bool busy) override { variant_.setBusy(busy); }
    void afterRows(GridModel::Grid& grid, int firstRow, int lastRow) override {
        variant_.afterRows(grid, firstRow, lastRow);
    }

    Db::Connection& connection();
    std::vector<TreeAccount> read(const std::string& sql, const Db::Params& params, bool withSubAccountMark);

    AccountTreeVariant& variant_;
    Toolkit::LazyOutline outline_;
    std::unique_ptr<Db::Connection> connection_;
    std::string branchPrefix_;
    std::vector<TreeAccount> level_;  // the level read last
    bool topLevel_ = false;
};

}  // namespace Accounts
