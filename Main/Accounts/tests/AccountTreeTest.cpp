// The account tree on the grid model alone, on both engines: what the first load shows, how a
// node loads its sub-accounts once, and how a failed load leaves the node to be tried again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Accounts/AccountTree.h"
#include "Main/Accounts/tests/ChartFixture.h"

namespace {

using Accounts::AccountTree;
using GridModel::Grid;

// Binds an AccountTree to a bare grid, with no form around it, and reads the result back from the
// grid's rows and cells. The first load puts a placeholder row under each top account; expanding a
// node makes the tree replace that row with the sub-accounts, or with nothing if there are none.
// Tests change or rename the table between two steps to tell a fresh query from rows already
// loaded. Row numbers shift as nodes open, so the order of the expand calls matters.
class AccountTreeTest : public AccountsTesting::ChartTest {
protected:
    void SetUpCase() override {
        ChartTest::SetUpCase();
        // The grid gets its columns and the heading row here, before a test attaches a tree to it.
        grid.setColumns(9);
        grid.setRows(1);
    }
    // Column 0 of every row below the heading; placeholders show as "-".
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (int r = 1; r < grid.rows(); ++r) list.push_back(grid.text(r, 0).empty() ? "-" : grid.text(r, 0));
        return list;
    }
    // False means that the grid refused to open the node, as it does when the load fails.
    bool expand(int row) { return grid.setCollapsed(row, false); }
    void collapse(int row) { grid.setCollapsed(row, true); }

    Grid grid;
    Accounts::ChartVariant chart;
};

TEST_P(AccountTreeTest, FirstLoadShowsTheBranchTopAccountsByIdentityEachWithAPlaceholder) {
    // Identity 1 would come before all the others, so this account would head the list if the load
    // did not keep to the company and branch.
    account("XYX1AS1", "Other company's assets", "1", "0", "Debit", 0, "XY", "X1");
    AccountTree tree(grid, chart);
    tree.ShowChartOfAccounts("HO");
    // Liabilities has identity 2 and Assets 1000: sorted as text, Assets would come first.
    EXPECT_EQ(names(), (std::vector<std::string>{"Liabilities", "-", "Assets", "-", "Income", "-"}));
    for (int r : {1, 3, 5}) {
        EXPECT_EQ(grid.outlineLevel(r), 1);
        EXPECT_TRUE(grid.isNode(r) && grid.isCollapsed(r));
        EXPECT_EQ(grid.outlineLevel(r + 1), 2);
        EXPECT_EQ(grid.rowSettings(r).height, 500);
    }
    EXPECT_EQ(grid.text(3, 5), "DCHOAS1000");
    EXPECT_EQ(grid.text(3, 6), "0");
    EXPECT_EQ(grid.text(3, 1), "");  // top rows show no identity
    EXPECT_EQ(grid.text(3, 7), "True");
    EXPECT_TRUE(grid.outlineBarShown());
    EXPECT_EQ(grid.currentRow(), 0);
}

TEST_P(AccountTreeTest, ANodeLoadsItsSubAccountsOnceAndShowsThemAgainWithoutAsking) {
    AccountTree tree(grid, chart);
    tree.ShowChartOfAccounts("HO");
    ASSERT_TRUE(expand(3));  // Assets
    // Cash and Stock have nothing below them and get no placeholder. Bank has 310 under it, so its
    // own placeholder stands at row 6 and Stock moves down to row 7.
    EXPECT_EQ(names(), (std::vector<std::string>{"Liabilities", "-", "Assets", "Cash", "Bank", "-", "Stock", "Income", "-"}));
    EXPECT_EQ(grid.text(4, 1), "200");
    EXPECT_EQ(grid.text(4, 2), "Debit");
    EXPECT_EQ(grid.outlineLevel(4), 2);
    EXPECT_TRUE(grid.isNode(5) && grid.isCollapsed(5));  // Bank has its own sub-accounts
    EXPECT_EQ(grid.outlineLevel(6), 3);
    EXPECT_EQ(grid.currentRow(), 3);

    // Cash, Bank and Stock leave the table, so a second query would find nothing to show under
    // Assets.
    db().execute("DELETE FROM Chart_Of_Accounts WHERE Head_Account_Number = 'DCHOAS1000'");
    collapse(3);
    ASSERT_TRUE(expand(3));
    EXPECT_EQ(names()[3], "Cash");  // as loaded, although the database changed

    // A top account without sub-accounts expands once to nothing and never asks again.
    ASSERT_TRUE(expand(1));
    // The placeholder is gone and nothing took its place, so the entry after Liabilities is
    // Assets.
    EXPECT_EQ(names()[1], "Assets");
    // A sub-account added now must stay unseen, since this node has already been loaded.
    account("DCHOLI2100", "Loans", "2100", "DCHOLI2000", "Credit");
    collapse(1);
    expand(1);
    EXPECT_EQ(names()[1], "Assets");
}

TEST_P(AccountTreeTest, DeeperLevelsLoadBelowTheirOwnerAndAWholeOutlineRequestIsRefused) {
    AccountTree tree(grid, chart);
    tree.ShowChartOfAccounts("HO");
    expand(3);
    // Row 5 is Bank only because Assets was opened first. Its placeholder at row 6 gives way to
    // Current account, one level deeper.
    ASSERT_TRUE(expand(5));  // Bank
    EXPECT_EQ(names(), (std::vector<std::string>{"Liabilities", "-", "Assets", "Cash", "Bank", "Current account",
                                                 "Stock", "Income", "-"}));
    EXPECT_EQ(grid.outlineLevel(6), 3);
    EXPECT_FALSE(grid.collapseToLevel(1));
    expand(7);  // Stock has no sub-accounts: nothing to load
    EXPECT_EQ(names().size(), 9u);
}

TEST_P(AccountTreeTest, AFailedLoadPutsThePlaceholderBackSoTheNodeCanBeExpandedLater) {
    AccountTree tree(grid, chart);
    tree.ShowChartOfAccounts("HO");
    // With the table renamed, the query behind the next expand fails.
    db().execute("ALTER TABLE Chart_Of_Accounts RENAME TO Chart_Away");
    EXPECT_FALSE(expand(3));
    EXPECT_TRUE(grid.isCollapsed(3));
    EXPECT_EQ(names(), (std::vector<std::string>{"Liabilities", "-", "Assets", "-", "Income", "-"}));
    EXPECT_TRUE(grid.outlineBarShown());
    db().execute("ALTER TABLE Chart_Away RENAME TO Chart_Of_Accounts");
    EXPECT_TRUE(expand(3));
    EXPECT_EQ(names()[3], "Cash");
}

TEST_P(AccountTreeTest, AFailedFirstLoadLeavesTheOutlineBarOn) {
    AccountTree tree(grid, chart);
    db().execute("ALTER TABLE Chart_Of_Accounts RENAME TO Chart_Away");
    // The first load passes the failure on as an exception, while a failed expand returns false.
    // The outline bar has to be shown after either.
    EXPECT_ANY_THROW(tree.ShowChartOfAccounts("HO"));
    EXPECT_TRUE(grid.outlineBarShown());
    db().execute("ALTER TABLE Chart_Away RENAME TO Chart_Of_Accounts");
}

TEST_P(AccountTreeTest, ThePickerShowsTheTypeOfTopAccountsAndTheIdentityOnlyOutsideLayoutZero) {
    Accounts::PickerVariant picker;
    AccountTree tree(grid, picker);
    tree.ShowChartOfAccounts("HO");
    EXPECT_EQ(grid.text(3, 2), "Debit");
    EXPECT_EQ(grid.text(3, 4), "");
    Toolkit::Program().Globals.LookupCriteria = 1;
    // Outside layout 0 the rows come from this query. The account number ends in 2000 but the
    // identity is 2, so the "2" below can only come from the identity column.
    Toolkit::Program().Globals.LookupSql1 = "SELECT * FROM Chart_Of_Accounts WHERE Account_No = 'DCHOLI2000'";
    tree.ShowChartOfAccounts("HO");
    EXPECT_EQ(names(), (std::vector<std::string>{"Liabilities", "-"}));
    EXPECT_EQ(grid.text(1, 1), "2");
    EXPECT_EQ(grid.text(1, 4), "2");
}

// Balances are signed with debit as positive, whatever the account's type.
struct BalanceCase {
    const char* type;
    double balance;
    const char* shown;
};

class BalanceTextTest : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(BalanceTextTest, ShowsTheMagnitudeInParenthesesWhenOnTheOtherSideAndZeroOnNeither) {
    EXPECT_EQ(Accounts::BalanceText(GetParam().type, GetParam().balance, 2), GetParam().shown);
}

// A Credit account at -250 is on its own side and shows "250.00"; at 250 it is on the other side
// and shows "(250.00)". An amount that rounds to zero, such as -0.004 at two digits, gets no
// parentheses. Spaces after the type do not matter, and an unknown type gives an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, BalanceTextTest,
                         ::testing::Values(BalanceCase{"Debit", 0, "0.00"}, BalanceCase{"Credit", 0, "0.00"},
                                           BalanceCase{"Debit", -0.004, "0.00"}, BalanceCase{"Credit", 0.004, "0.00"},
                                           BalanceCase{"Debit", -250, "(250.00)"}, BalanceCase{"Credit", -250, "250.00"},
                                           BalanceCase{"Credit", 250, "(250.00)"}, BalanceCase{"Debit", 250, "250.00"},
                                           BalanceCase{"Debit  ", 10, "10.00"}, BalanceCase{"Credit ", -10, "10.00"},
                                           BalanceCase{"Other", 10, ""}));

AMB_DATABASE_TEST_SUITE(AccountTreeTest);

}  // namespace
