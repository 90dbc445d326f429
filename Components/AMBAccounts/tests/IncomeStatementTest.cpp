/*
 * Runs the income statement over a small ledger of known postings and checks both the net figure
 * it returns and the rows it writes to a grid. A test first puts its accounts and postings in the
 * database, then builds a configured statement on the fixture's shared grid, generates it, and
 * reads amounts back by caption. The returned net is also compared with a separate SQL sum over
 * the same ledger lines. Other cases change the group table, add a branch and a second company,
 * check the header layout, or expand one account into its sub-accounts.
 */
#include "Components/AMBAccounts/IncomeStatement.h"

#include <gtest/gtest.h>

#include "Components/AMBAccounts/tests/StatementBook.h"
#include "Database/Invariants/BalancedTest.h"
#include "Platform/Text/Convert.h"

namespace {

using AMBAccounts::IncomeStatement;
using StatementBook::AmountOf;
using StatementBook::kFrom;
using StatementBook::kTo;
using StatementBook::Post;
namespace Column = AMBAccounts::StatementColumn;

constexpr const char* kCash = "DCHOAS11101";

class IncomeStatementTest : public Invariants::BalancedTest {
protected:
    // The worked example: sales 1,000, returns 50, interest 30, cost of goods 600, free goods
    // received 20, bank charges 200 on the last day at 18:00, and lines outside the period.
    void postYear(const std::string& branch = "HO") {
        const std::string p = "DC" + branch;
        const Text::DateTime day = Text::DateTime::fromDate(2024, 6, 1);
        // The first account is debited and the second credited: JV1 debits DCHOAS11101 and credits
        // DCHOIN41001 with 1000. The six lines inside the period net to 1000 - 50 + 30 - 600 + 20
        // - 200 = 200.
        Post(db(), p + "JV1", day, p + "AS11101", p + "IN41001", 1000);
        Post(db(), p + "JV2", day, p + "IN41101", p + "AS11101", 50);
        Post(db(), p + "JV3", day, p + "AS11101", p + "IN41301", 30);
        Post(db(), p + "JV4", day, p + "EX51001", p + "AS11002", 600);
        Post(db(), p + "JV5", day, p + "AS11002", p + "EX51004", 20);
        // The time of day matters: a period test that stopped at midnight on the last day would
        // drop this 200 and give a net of 400. The next two lines sit one day outside either end;
        // letting one in would give -799 or 977.
        Post(db(), p + "JV6", Text::DateTime::fromDateTime(2025, 3, 31, 18, 0, 0), p + "EX51101", p + "AS11101", 200);
        Post(db(), p + "JV7", Text::DateTime::fromDate(2025, 4, 1), p + "EX51101", p + "AS11101", 999);
        Post(db(), p + "JV8", Text::DateTime::fromDate(2024, 3, 31), p + "AS11101", p + "IN41001", 777);
    }

    IncomeStatement statement(const std::string& branch = "HO") {
        IncomeStatement s(grid_);
        s.BranchPrefix = branch;
        s.CompanyPrefix = "DC";
        s.FromDate = kFrom;
        s.ToDate = kTo;
        s.PricingDigits = 2;
        // Has to run before generating, since it lays out the header rows that the statement's
        // lines follow.
        s.FlexSettings({"Dinar Company", "1 Main St, P.O.Box : 77", "Phone : 123", "admin", kTo});
        return s;
    }

    // Credits less debits of the period's income and expense lines, straight from the ledger.
    double ledgerNet(const std::string& accountLike) {
        // Credits less debits makes income positive and expense negative, so one sum is the net.
        // The upper bound is the day after kTo, exclusive, which keeps postings made at any hour
        // of the last day. The LIKE pattern sets the scope: "DCHO%" is a branch, "DC%" a company,
        // "%" everything.
        return db().scalar("SELECT SUM(g.GL_Credit_Amount - g.GL_Debit_Amount) FROM General_Ledger g JOIN "
                           "Chart_Of_Accounts c ON c.Account_No = g.Account_No WHERE c.Type_Prefix IN ('IN', 'EX') "
                           "AND g.GL_Date >= ? AND g.GL_Date < ? AND g.Account_No LIKE ?",
                           {kFrom, kTo.addDays(1), accountLike})
            .toDouble();
    }

    // Outlives the statements that write to it, so rows can be read after a temporary statement is
    // gone. Statements built in one test share it.
    GridModel::Grid grid_;
};

TEST_P(IncomeStatementTest, BranchStatementSignsEachGroupByItsNature) {
    postYear();
    IncomeStatement s = statement();
    const double net = s.GenerateIncomeStatement(db());

    EXPECT_DOUBLE_EQ(net, 200);
    EXPECT_NEAR(net, ledgerNet("DCHO%"), 1e-9);
    const auto& g = grid_;
    EXPECT_EQ(AmountOf(g, "Total Sales"), "1000");
    EXPECT_EQ(AmountOf(g, "Total Sales Return"), "50");
    EXPECT_EQ(AmountOf(g, "Net Sales"), "950");
    EXPECT_EQ(AmountOf(g, "Total Other Income"), "30");
    // Expense rows show debits less credits, so an expense account that was credited comes out
    // negative and lowers its group: 600 - 20 = 580.
    EXPECT_EQ(AmountOf(g, "Free Goods Received"), "-20");
    EXPECT_EQ(AmountOf(g, "Total Cost of Goods Sold"), "580");
    // Other income counts before the gross line: 950 + 30 - 580 = 400. Only the expenses of 200
    // are left to deduct for the net.
    EXPECT_EQ(AmountOf(g, "Gross Profit"), "400");
    EXPECT_EQ(AmountOf(g, "Bank Charges"), "200");
    EXPECT_EQ(AmountOf(g, "Total Expenses"), "200");
    EXPECT_EQ(AmountOf(g, "Net Income"), "200");
    // Shown with the amount digits, a contra account in parentheses.
    const int freeGoods = g.findRow("Free Goods Received", 0, Column::Caption, true);
    EXPECT_EQ(g.displayText(freeGoods, Column::Amount), "(20.00)");
    EXPECT_EQ(g.displayText(g.findRow("Net Income", 0, Column::Caption, true), Column::Amount), "200.00");
    // The cost of goods sold stands in the Income section, above the gross line.
    EXPECT_LT(g.findRow("Total Cost of Goods Sold", 0, Column::Caption, true),
              g.findRow("Gross Profit", 0, Column::Caption, true));
    EXPECT_EQ(g.text(freeGoods, Column::Kind), "D");
    EXPECT_EQ(g.text(freeGoods, Column::Section), "3");
    EXPECT_EQ(g.text(freeGoods, Column::HeadAccount), "DCHOEX510");
}

TEST_P(IncomeStatementTest, GroupOrderAndLetterCaseDoNotChangeTheFigures) {
    postYear();
    // Moves the group's position in the listing. Gross profit must still include its 30, so the
    // figure cannot depend on which groups come first.
    db().execute("UPDATE Account_Group_Types SET Group_Order = 0 WHERE Group_Type_Name = 'Other Income'");
    // Only the group table is respelled here; the accounts' own Group_Type_Name is not touched.
    // The group has to be matched without regard to letter case, or the 580 would not be deducted
    // exactly once.
    db().execute("UPDATE Account_Group_Types SET Group_Type_Name = 'Cost Of Goods Sold' "
                 "WHERE Group_Type_Name = 'Cost of Goods Sold'");
    IncomeStatement s = statement();
    EXPECT_DOUBLE_EQ(s.GenerateIncomeStatement(db()), 200);
    EXPECT_EQ(AmountOf(grid_, "Gross Profit"), "400");
    // Listed once, in the Income section, deducted.
    const int cogs = grid_.findRow("Total Cost of Goods Sold", 0, Column::Caption, true);
    ASSERT_GE(cogs, 0);
    EXPECT_EQ(grid_.text(cogs, Column::Amount), "580");
    EXPECT_EQ(grid_.findRow("Total Cost of Goods Sold", cogs + 1, Column::Caption, true), -1);
}

TEST_P(IncomeStatementTest, AccountsOutsideEveryListedGroupStillCount) {
    postYear();
    // One income account is left with a blank group and one expense account gets a group name of
    // its own. Both must still reach the net, which stays 200.
    db().execute("UPDATE Chart_Of_Accounts SET Group_Type_Name = '' WHERE Account_No = 'DCHOIN41301'");
    db().execute("UPDATE Chart_Of_Accounts SET Group_Type_Name = 'Travel' WHERE Account_No = 'DCHOEX51101'");
    IncomeStatement s = statement();
    EXPECT_DOUBLE_EQ(s.GenerateIncomeStatement(db()), 200);
    const int otherIncome = grid_.findRow("Total Other Income", 0, Column::Caption, true);
    EXPECT_EQ(grid_.text(otherIncome, Column::Amount), "0");  // the listed group, now empty
    // Two blocks carry this caption, so the search starts below the listed one. The account with
    // the blank group is totalled in the second block.
    EXPECT_EQ(AmountOf(grid_, "Total Other Income", otherIncome + 1), "30");
    EXPECT_EQ(AmountOf(grid_, "Total Travel"), "200");
}

TEST_P(IncomeStatementTest, EmptyBranchShowsItsGroupsWithZeroAndANetLossOfZero) {
    // Gives the branch accounts but no postings, so each group is listed with nothing in it.
    Testing::CopyFirstChart(db(), "DC", "B2");
    IncomeStatement s = statement("B2");
    EXPECT_EQ(s.GenerateIncomeStatement(db()), 0);
    EXPECT_EQ(AmountOf(grid_, "Total Sales"), "0");
    EXPECT_EQ(AmountOf(grid_, "Gross Profit"), "0");
    EXPECT_EQ(AmountOf(grid_, "Total Expenses"), "0");
    // A net of exactly zero takes the loss caption; "Net Income" needs a figure above zero.
    EXPECT_EQ(AmountOf(grid_, "Net Loss"), "0");
    EXPECT_EQ(grid_.findRow("Net Income", 0, Column::Caption, true), -1);
}

TEST_P(IncomeStatementTest, BranchesSumToTheCompanyAndCompaniesToTheGroup) {
    Testing::CopyFirstChart(db(), "DC", "B2");
    // The second company reuses branch prefix "HO" on purpose: a filter on the branch alone would
    // mix its lines into the first company's branch.
    Testing::CopyFirstChart(db(), "XY", "HO");
    db().execute("INSERT INTO Company_Master (Company_Prefix, Company_Name) VALUES ('XY', 'Second Co')");
    db().execute("INSERT INTO Account_Group_Types (Group_Type_Name, Group_Type_Display_Name, Type_Prefix, Group_Order) "
                 "VALUES ('Royalties', 'Royalty Income', 'IN', 99)");
    db().execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Account_Identity, Head_Account_Number, "
                 "Balance_Type, Company_Prefix, Branch_Prefix, Type_Prefix, Group_Type_Name, Opening_Balance, "
                 "Account_Balance) VALUES ('XYHOIN490', 'Royalties', '490', '0', 'Credit', 'XY', 'HO', 'IN', "
                 "'Royalties', 0, 0)");
    postYear("HO");
    Post(db(), "DCB2JV1", Text::DateTime::fromDate(2024, 7, 1), "DCB2AS11101", "DCB2IN41001", 300);
    Post(db(), "DCB2JV2", Text::DateTime::fromDate(2024, 7, 1), "DCB2IN41101", "DCB2AS11101", 10);
    Post(db(), "XYHOJV1", Text::DateTime::fromDate(2024, 7, 1), "XYHOAS11101", "XYHOIN490", 70);
    Post(db(), "XYHOJV2", Text::DateTime::fromDate(2024, 7, 1), "XYHOEX51101", "XYHOAS11101", 25);

    const double ho = statement("HO").GenerateIncomeStatement(db());
    const double b2 = statement("B2").GenerateIncomeStatement(db());
    IncomeStatement company = statement("HO");
    // With this set, the figure covers the company's branches although BranchPrefix still says
    // "HO": 200 + 290 = 490.
    company.Consolidated = true;
    const double dc = company.GenerateIncomeStatement(db());
    EXPECT_DOUBLE_EQ(ho, 200);
    EXPECT_DOUBLE_EQ(b2, 290);
    EXPECT_DOUBLE_EQ(dc, ho + b2);
    EXPECT_NEAR(dc, ledgerNet("DC%"), 1e-9);

    // Drops the rows left by the three statements above before statement() lays out the header
    // again. Otherwise the lookups below could find their captions, "Total Sales Return" among
    // them.
    grid_.setRows(0);
    IncomeStatement group = statement("HO");
    const double all = group.GenerateGroupIncomeStmt(db());
    // The second company adds 70 of royalties less 25 of bank charges, so the group's net is 490 +
    // 45 = 535.
    EXPECT_DOUBLE_EQ(all, dc + 45);  // the second company's own branch "HO" is not DC's
    EXPECT_NEAR(all, ledgerNet("%"), 1e-9);
    // Sales returns reduce the "Sales" block; a group only the second company's chart uses counts.
    EXPECT_EQ(AmountOf(grid_, "Total Demo Company"), "1240");
    EXPECT_EQ(grid_.findRow("Total Sales Return", 0, Column::Caption, true), -1);
    EXPECT_EQ(AmountOf(grid_, "Total Royalties"), "70");
    // Shortened numbers name no account: no head, no marker.
    const int royalties = grid_.findRow("Royalties", 0, Column::Caption, true);
    EXPECT_EQ(grid_.text(royalties, Column::AccountNo), "490");
    EXPECT_EQ(grid_.text(royalties, Column::HeadAccount), "");
}

TEST_P(IncomeStatementTest, HeaderBlockAndFormats) {
    IncomeStatement s(grid_);
    s.BranchName = "Head Office";
    s.FromDate = kFrom;
    s.ToDate = kTo;
    s.FlexSettings({"Co", "Addr", "Ph", "seventeen-letters", Text::DateTime::fromDate(2026, 1, 2)});
    EXPECT_EQ(grid_.fixedRows(), 12);
    EXPECT_EQ(grid_.columns(), 10);
    EXPECT_EQ(grid_.text(8, 9), "For the Period of  01/04/2024 To 31/03/2025");
    EXPECT_EQ(grid_.text(9, 0), "Printed By      :seventeen-letters");
    // Dates print day first, so 2 January 2026 reads 02/01/2026. The trailing spaces are part of
    // the expected text.
    EXPECT_EQ(grid_.text(10, 0), "Printed Date   :02/01/2026     ");
    EXPECT_EQ(grid_.text(3, 4), "Head Office");
    s.PricingDigits = 6;
    s.FormatColumns();
    // Six digits leave the column without a format, while zero digits, tried next, still give one.
    EXPECT_EQ(grid_.columnFormat(Column::Amount), "");
    s.PricingDigits = 0;
    s.FormatColumns();
    grid_.setText(0, Column::Amount, "-1234.5");
    // The half rounds away from zero, 1234.5 to 1235, and the parentheses stand in for the minus
    // sign.
    EXPECT_EQ(grid_.displayText(0, Column::Amount), "(1235)");
}

TEST_P(IncomeStatementTest, ExpandingAnAccountLoadsItsSubAccountsWithTheirPeriodAmounts) {
    postYear();
    // Posts straight to the head account 410 rather than to one of its sub-accounts, so the head
    // has an amount of its own to tell apart from theirs.
    Post(db(), "DCHOJV9", Text::DateTime::fromDate(2024, 6, 2), kCash, "DCHOIN410", 5);
    IncomeStatement s = statement();
    s.GenerateIncomeStatement(db());
    // The group heading and the head account are both captioned "Sales". The inner search starts
    // at row 12, below the fixed rows, and finds the heading; the outer one continues from the
    // next row and finds the account.
    const int head = grid_.findRow("Sales", grid_.findRow("Sales", 12, Column::Caption, true) + 1, Column::Caption, true);
    ASSERT_GE(head, 0);
    // The head shows only its own 5; the 1000 posted to its sub-account appears once the row is
    // expanded.
    EXPECT_EQ(grid_.text(head, Column::Amount), "5");
    ASSERT_EQ(grid_.rowData(head + 1), AMBAccounts::kSubAccountMarker);
    // The marker row stands in for sub-accounts not yet loaded. It is removed before expanding, so
    // that the loaded rows start directly below the head.
    grid_.removeRows(head + 1);
    s.expandrow(db(), head);
    EXPECT_EQ(grid_.text(head + 1, Column::Caption), "Cash Sales");
    // The expansion keeps to the statement's period: the 777 posted to the same account on 31
    // March 2024 is left out.
    EXPECT_EQ(grid_.text(head + 1, Column::Amount), "1000");
    EXPECT_EQ(grid_.text(head + 2, Column::Caption), "Credit Sales");
    EXPECT_EQ(grid_.text(head + 2, Column::Amount), "0");
    EXPECT_EQ(grid_.outlineLevel(head + 1), 4);
    EXPECT_EQ(grid_.text(head + 1, Column::Section), "3");
}

AMB_DATABASE_TEST_SUITE(IncomeStatementTest);

}  // namespace
