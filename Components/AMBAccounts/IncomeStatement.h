#pragma once
// The income statement of a period as an outline in a grid: the Income section (income groups and
// the cost of goods sold), the Expenses section, gross figure, total expenses and net figure, for
// one branch, for a company's branches together, or company by company for the whole group.
//
// Every row and total is signed by its group's nature (credits less debits for income, debits
// less credits for sales returns, the cost of goods sold and expenses), so a contra account shows
// negative and the net figure equals the period's income and expense lines, credits less debits.
// The builds read on the caller's connection and throw on a database failure; the rows written
// so far stay in the grid.

#include <string>

#include "Platform/Database/Connection.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

class StatementData;
struct StatementBlock;

// Columns of the statement grid.
namespace StatementColumn {
constexpr int Caption = 1;
constexpr int AccountNo = 2;
constexpr int Identity = 3;
constexpr int HeadAccount = 4;
constexpr int Amount = 5;
constexpr int FormatOnly = 6;
constexpr int Margin = 7;
constexpr int Section = 8;
constexpr int Kind = 9;
constexpr int Count = 10;
}  // namespace StatementColumn

constexpr int kStatementHeaderRows = 12;
constexpr int kStatementMarginWidth = 5000;
// Row data of the empty row under an account whose sub-accounts are not loaded yet.
constexpr const char* kSubAccountMarker = "sub-accounts";

// What the header block shows of the running program.
struct StatementHeader {
    std::string CompanyName;
    std::string CompanyAddress;
    std::string CompanyPhone;
    std::string UserName;
    Text::DateTime PrintedDate;
};

class IncomeStatement {
public:
    explicit IncomeStatement(GridModel::Grid& grid) : grid_(grid) {}

    std::string CompanyPrefix;
    std::string BranchPrefix;
    std::string BranchName;
    Text::DateTime FromDate;
    Text::DateTime ToDate;
    bool Consolidated = false;
    bool CallingFromBsheet = false;
    std::string ConsolidationLevel;
    int PricingDigits = 2;

    GridModel::Grid& grid() const { return grid_; }

    // Empties the grid and lays it out with the header block.
    void FlexSettings(const StatementHeader& header);
    // Display formats of the amount columns by PricingDigits; none outside 0 to 5.
    void FormatColumns();
    // The heading rows of section 0 to 4; nothing for any other number.
    void AddMainGroups(int section);

    // "Branch" and "Company" (exactly) build the branch or company statement at load; any other
    // level the group statement.
    bool BuildsOneCompany() const { return ConsolidationLevel == "Branch" || ConsolidationLevel == "Company"; }

    // The statement of BranchPrefix, or of CompanyPrefix's branches when Consolidated, appended
    // below the grid's rows; returns the net figure, unrounded (above 0 a profit).
    double GenerateIncomeStatement(Db::Connection& db);
    // Every company of Company_Master in each group; returns the net figure, unrounded.
    double GenerateGroupIncomeStmt(Db::Connection& db);
    // The net figure as the balance sheets print it: to PricingDigits, a half away from zero, as the
    // statement's own net line shows it.
    double BalanceSheetNetIncome(double net) const;

    // Whether some account names this one as its head account.
    static bool ChildAccountsExists(Db::Connection& db, const std::string& accountNo);
    // Loads the sub-accounts of the account row below it, with their period amounts.
    void expandrow(Db::Connection& db, int row);

private:
    int addRow(int level, bool node);
    void addHeading(const std::string& caption, int level);
    void addAccount(const StatementData& data, const std::string& accountNo, const std::string& name,
                    const std::string& identity, double amount, int section, bool oneBranch, bool withKind);
    void addTotal(const std::string& caption, double amount, int level, const char* kind);
    void addBlank();
    void closeSection(int section, double gross, double expenses, const char* kind);
    double addNetLine(double gross, double expenses, const char* kind);
    double amountOf(const std::string& group, int section, double debit, double credit) const;

    GridModel::Grid& grid_;
};

}  // namespace AMBAccounts
