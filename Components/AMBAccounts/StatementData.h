#pragma once
// What an income statement reads: the account groups of its two sections, the period sums of the
// income and expense accounts (one grouped statement per build), and the chart's head numbers.
// Everything is read on the caller's connection; nothing is written.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/Database/Connection.h"
#include "Platform/Text/DateTime.h"

namespace AMBAccounts {

enum class StatementScope {
    Branch,   // one branch's accounts, by full number
    Company,  // the branches of one company summed, by shortened number
    Group,    // every company's branches summed per company, by shortened number
};

// Whose statement: the branch of a company, a company, or the group (prefixes unused).
struct StatementOf {
    StatementScope scope = StatementScope::Branch;
    std::string company;
    std::string branch;
};

struct StatementAccount {
    std::string companyPrefix;
    std::string group;       // Group_Type_Name of the account
    std::string typePrefix;  // "IN", "EX", ...
    std::string identity;
    std::string name;
    std::string accountNo;  // full number (branch scope) or from its seventh character on
    double debit = 0;
    double credit = 0;
};

// One block of a section: a listed group with its accounts, or, after the listed groups, the
// accounts of one group name the statement does not list (an empty or unknown name).
struct StatementBlock {
    std::string name;         // Group_Type_Name as stored, or the accounts' own group name
    std::string displayName;  // the caption
    std::vector<StatementAccount> accounts;
};

// The grouped statement of the period sums: parameters from-date, the day after the to-date, then
// the company prefix (branch and company scopes) and the branch prefix (branch scope). Columns: company, group, type prefix,
// identity, name, balance type, number, debit sum, credit sum.
std::string StatementAccountsSql(StatementScope scope);

// Sections of a statement, as the grid's column 8 names them on account rows.
constexpr int kIncomeSection = 3;
constexpr int kExpenseSection = 4;

// The cost-of-sales group, listed in the income section and deducted from it.
bool IsCostOfSalesGroup(const std::string& group);
bool IsSalesReturnGroup(const std::string& group);
bool IsSalesGroup(const std::string& group);

// Accounts of debit nature in a statement: sales returns, the cost of sales and every expense.
bool DebitNatured(const std::string& group, int section);

class StatementData {
public:
    StatementData(Db::Connection& db, Text::DateTime from, Text::DateTime to);

    // Period sums of the income and expense accounts with lines in the period, ordered by number.
    std::vector<StatementAccount> accounts(const StatementOf& of) const;

    // The blocks of a section in group order, each group once: the groups that the scope's charts
    // use (the branch's, the company's branches', every chart), then blocks of the section's
    // accounts that fall in none of them. In the group statement sales returns come under "Sales".
    std::vector<StatementBlock> section(int section, const StatementOf& of, bool salesReturnsUnderSales,
                                        const std::vector<StatementAccount>& accounts) const;

    // Head numbers from one read of the chart.
    std::string headAccountOf(const std::string& accountNo) const;
    bool hasSubAccounts(const std::string& accountNo) const;

    // Company_Master in stored order: prefix and name.
    std::vector<std::pair<std::string, std::string>> companies() const;

private:
    struct Group {
        std::string name;
        std::string displayName;
        std::string typePrefix;
    };
    void readGroups();
    void readChart();
    const Group* findGroup(const std::string& name) const;
    int sectionOf(const StatementAccount& account) const;
    bool usedBy(const std::string& group, const StatementOf& of) const;
    std::vector<std::string> listedGroups(int section, const StatementOf& of, bool salesReturnsUnderSales) const;

    Db::Connection& db_;
    Text::DateTime from_;
    Text::DateTime dayAfterTo_;
    std::vector<Group> groups_;  // in group order
    std::map<std::string, std::string> headOf_;
    std::set<std::string> heads_;
    // Group names in use, upper-cased, per company and branch prefixes and per company prefix.
    std::map<std::string, std::set<std::string>> groupsOfBranch_;
    std::map<std::string, std::set<std::string>> groupsOfCompany_;
    std::set<std::string> groupsOfAnyChart_;
};

}  // namespace AMBAccounts
