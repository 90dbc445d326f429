/*
 * Lays out an income statement as rows of grid_ and returns its net figure. FlexSettings comes
 * first, since it empties the grid and sets up the columns and header; one of the two Generate
 * methods then appends the income and expense sections, block by block with heading, accounts and
 * total, and ends with the net line. GenerateIncomeStatement covers a branch or a company, while
 * GenerateGroupIncomeStmt splits each block by company. Account rows carry their number and
 * section in cells, which expandrow reads back to insert sub-accounts below a row.
 */
#include "Components/AMBAccounts/IncomeStatement.h"

#include <algorithm>

#include "Components/AMBAccounts/StatementData.h"
#include "Platform/Text/DateText.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {

namespace C = StatementColumn;
using GridModel::Alignment;
using GridModel::CellRange;

namespace {

// The header's background: the desktop's highlight-text colour.
constexpr GridModel::Colour kHeaderBack = GridModel::rgb(255, 255, 255);

struct ColumnLayout {
    int width;
    bool hidden;
};
// Entries go by position, one for each StatementColumn value, so a new column has to be entered at
// its own index; a missing last entry would still compile and give width 0.
constexpr ColumnLayout kColumns[C::Count] = {
    {0, false}, {4500, false}, {0, false}, {0, true}, {0, true},
    {1750, false}, {0, false}, {kStatementMarginWidth, false}, {0, true}, {0, true},
};

std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The amount text: the number's shortest plain form, never rounded.
std::string amountText(double amount) { return Text::CStr(amount); }

// Negatives in parentheses, as the chart window shows balances; the cell keeps the plain number.
std::string balancePattern(int decimals) {
    // Two decimals give ##########0.00;(##########0.00), where the part after the semicolon is for
    // negatives, so -1234.5 shows as (1234.50). With 0 decimals the point is left out as well.
    const std::string digits = "##########0" + (decimals > 0 ? "." + std::string(static_cast<size_t>(decimals), '0') : "");
    return digits + ";(" + digits + ")";
}

}  // namespace

// Dropping all rows first lets a repeated run start from nothing, so a call after a Generate
// method discards the statement it built.
void IncomeStatement::FlexSettings(const StatementHeader& header) {
    grid_.setRows(0);
    grid_.setFixedColumns(0);
    grid_.setColumns(C::Count);
    grid_.setRows(kStatementHeaderRows);
    grid_.setFixedRows(kStatementHeaderRows);
    grid_.setBackColour(CellRange(1, 0, kStatementHeaderRows - 1, C::Count - 1), kHeaderBack);
    grid_.setCellAlignment(CellRange(1, 0, kStatementHeaderRows - 1, C::Count - 1), Alignment::CentreCentre);
    for (int col = 0; col < C::Count; ++col) {
        grid_.setColumnWidth(col, kColumns[col].width);
        grid_.setColumnHidden(col, kColumns[col].hidden);
    }
    grid_.setColumnAlignment(C::Caption, Alignment::LeftCentre);
    grid_.setOutlineColumn(C::Caption);
    for (int row = 0; row < kStatementHeaderRows; ++row) grid_.setRowMerged(row, true);

    const std::string printedDate = Text::Format(header.PrintedDate, "dd/mm/yyyy");
    struct Line {
        int row;
        std::string text;
        double points;
        bool bold;
        int height;
        Alignment alignment;
    };
    const Line lines[] = {
        {2, header.CompanyName, 12, true, 300, Alignment::CentreCentre},
        {3, BranchName, 10, false, -1, Alignment::CentreCentre},
        {4, header.CompanyAddress, 10, false, -1, Alignment::CentreCentre},
        {5, header.CompanyPhone, 10, false, -1, Alignment::CentreCentre},
        {7, "Income Statement", 12, true, 300, Alignment::CentreCentre},
        {8, "For the Period of  " + Text::Format(FromDate, "dd/mm/yyyy") + " To " + Text::Format(ToDate, "dd/mm/yyyy"),
         10, false, -1, Alignment::CentreCentre},
        {9, "Printed By   " + std::string(3, ' ') + ":" + padded(header.UserName, 17), 10, false, -1,
         Alignment::RightCentre},
        {10, "Printed Date" + std::string(3, ' ') + ":" + padded(printedDate, 15), 10, false, -1,
         Alignment::RightCentre},
    };
    for (const Line& line : lines) {
        const CellRange row(line.row, 0, line.row, C::Count - 1);
        // The same text goes into every cell of the row, so that the merged row shows it once
        // across the full width instead of in one narrow column.
        for (int col = 0; col < C::Count; ++col) grid_.setText(line.row, col, line.text);
        grid_.setFontSize(row, line.points);
        grid_.setBold(row, line.bold);
        grid_.setCellAlignment(row, line.alignment);
        if (line.height > 0) grid_.setRowHeight(line.row, line.height);
    }
}

void IncomeStatement::FormatColumns() {
    // Digits outside 0 to 5 leave both column formats as they are.
    if (PricingDigits < 0 || PricingDigits > 5) return;
    grid_.setColumnFormat(C::Amount, balancePattern(PricingDigits));
    grid_.setColumnFormat(C::FormatOnly, balancePattern(0));
}

int IncomeStatement::addRow(int level, bool node) {
    const int row = grid_.appendRow();
    grid_.setOutlineLevel(row, level);
    grid_.setNode(row, node);
    return row;
}

void IncomeStatement::addHeading(const std::string& caption, int level) {
    const int row = addRow(level, true);
    grid_.setText(row, C::Caption, caption);
    grid_.setBold(CellRange(row, 0, row, C::Count - 1), true);
}

void IncomeStatement::addBlank() { grid_.appendRow(); }

// The section is an index into kHeadings, and one outside 0 to 4 adds nothing. Liabilities, Equity
// and Expenses each follow another section, hence the blank row before them.
void IncomeStatement::AddMainGroups(int section) {
    static const char* const kHeadings[] = {"Assets", "Liabilities", "Equity", "Income", "Expenses"};
    if (section < 0 || section > 4) return;
    if (section == 1 || section == 2 || section == 4) addBlank();
    addHeading(kHeadings[section], 1);
    const int heading = grid_.rows() - 1;
    if (section == kIncomeSection || section == kExpenseSection) {
        grid_.setText(heading, C::Kind, "H");
        // A main heading stores 0 or 1 here, while account rows store the section number itself;
        // the test for 3 in expandrow is about account rows.
        grid_.setText(heading, C::Section, section == kIncomeSection ? "0" : "1");
        addBlank();
    }
}

void IncomeStatement::addAccount(const StatementData& data, const std::string& accountNo, const std::string& name,
                                 const std::string& identity, double amount, int section, bool oneBranch,
                                 bool withKind) {
    const int row = addRow(3, true);
    grid_.setText(row, C::Caption, name);
    grid_.setText(row, C::AccountNo, accountNo);
    grid_.setText(row, C::Identity, identity);
    grid_.setText(row, C::Amount, amountText(amount));
    grid_.setText(row, C::Section, std::to_string(section));
    if (withKind) grid_.setText(row, C::Kind, "D");
    // A shortened number names no account: no head, no sub-accounts.
    if (!oneBranch) return;
    grid_.setText(row, C::HeadAccount, data.headAccountOf(accountNo));
    // The extra row holds no text, only the marker that there are sub-accounts to load. The
    // sub-accounts themselves come from expandrow, so the statement is built without listing them.
    if (data.hasSubAccounts(accountNo)) {
        const int marker = addRow(4, false);
        grid_.setRowData(marker, kSubAccountMarker);
    }
}

void IncomeStatement::addTotal(const std::string& caption, double amount, int level, const char* kind) {
    const int row = addRow(level, true);
    grid_.setText(row, C::Caption, caption);
    grid_.setText(row, C::Amount, amountText(amount));
    grid_.setText(row, C::Kind, kind);
    grid_.setBold(CellRange(row, 0, row, C::Count - 1), true);
    grid_.setBorders(CellRange(row, C::Amount), GridModel::BorderStyle{GridModel::Black, 0, 1, 0, 1, 0, 0});
}

// Turns two sums into one figure that is positive on the group's usual side: debit 900 and credit
// 100 give 800 for a debit-natured group, while debit 50 and credit 1000 give 950 for the others.
// The callers count on this and choose between adding and subtracting themselves.
double IncomeStatement::amountOf(const std::string& group, int section, double debit, double credit) const {
    return DebitNatured(group, section) ? debit - credit : credit - debit;
}

// The gross line closes the Income section, total expenses the Expenses section.
void IncomeStatement::closeSection(int section, double gross, double expenses, const char* kind) {
    addBlank();
    if (section == kIncomeSection) {
        addTotal(gross >= 0 ? "Gross Profit" : "Gross Loss", gross, 2, kind);
    } else {
        addTotal("Total Expenses", expenses, 2, kind);
        addBlank();
    }
}

// Formats the columns last, so both Generate methods get it without a call of their own. The net
// returned is unrounded; BalanceSheetNetIncome does the rounding.
double IncomeStatement::addNetLine(double gross, double expenses, const char* kind) {
    const double net = gross - expenses;
    addBlank();
    addTotal(net > 0 ? "Net Income" : "Net Loss", net, 1, kind);
    FormatColumns();
    return net;
}

// A half goes away from zero: with PricingDigits 0, 2.5 becomes 3 and -2.5 becomes -3.
double IncomeStatement::BalanceSheetNetIncome(double net) const { return Text::RoundHalfAway(net, PricingDigits); }

// The sums gross and expenses run on across the blocks. Sales of 1000, returns of 50 and cost of
// sales of 600 leave gross at 350; expenses of 200 then make the net 150.
double IncomeStatement::GenerateIncomeStatement(Db::Connection& db) {
    const StatementData data(db, FromDate, ToDate);
    const StatementOf of{Consolidated ? StatementScope::Company : StatementScope::Branch, CompanyPrefix, BranchPrefix};
    const std::vector<StatementAccount> accounts = data.accounts(of);
    double gross = 0, expenses = 0, sales = 0, fixedAssets = 0;
    for (const int section : {kIncomeSection, kExpenseSection}) {
        AddMainGroups(section);
        for (const StatementBlock& block : data.section(section, of, false, accounts)) {
            addHeading(block.displayName, 2);
            grid_.setText(grid_.rows() - 1, C::Kind, "H");
            double total = 0;
            for (const StatementAccount& a : block.accounts) {
                // The nature and the tests below go by block.name, while displayName is for
                // captions only.
                const double amount = amountOf(block.name, section, a.debit, a.credit);
                addAccount(data, a.accountNo, a.name, a.identity, amount, section, !Consolidated, true);
                total += amount;
            }
            addTotal("Total " + block.displayName, total, 3, "T");
            addBlank();
            if (section == kExpenseSection) {
                expenses += total;
            } else if (IsSalesReturnGroup(block.name)) {
                gross -= total;
                // Net Sales uses the sales added up so far, so the sales block has to come before
                // the returns: 1000 of sales less 50 of returns shows 950.
                addTotal("Net Sales", sales - total, 2, "T");
                addBlank();
            } else {
                gross += IsCostOfSalesGroup(block.name) ? -total : total;
                if (IsSalesGroup(block.name)) sales += total;
            }
            if (Text::EqualsNoCase(block.name, "Fixed Assets")) fixedAssets += total;
            if (Text::EqualsNoCase(block.name, "Accumulated Depreciation")) {
                addTotal("Total Fixed Assets(Less:Depreciation)", fixedAssets - total, 3, "");
                addBlank();
            }
        }
        closeSection(section, gross, expenses, "H");
    }
    return addNetLine(gross, expenses, "H");
}

// Each block lists every company, even one without accounts in it, which then gets a heading and a
// total of 0. Account rows are added with oneBranch false, so they have no head account and no
// marker.
double IncomeStatement::GenerateGroupIncomeStmt(Db::Connection& db) {
    const StatementData data(db, FromDate, ToDate);
    const StatementOf of{StatementScope::Group, {}, {}};
    const std::vector<StatementAccount> accounts = data.accounts(of);
    const auto companies = data.companies();
    double gross = 0, expenses = 0;
    for (const int section : {kIncomeSection, kExpenseSection}) {
        AddMainGroups(section);
        for (const StatementBlock& block : data.section(section, of, true, accounts)) {
            addHeading(block.displayName, 2);
            double groupTotal = 0;
            for (const auto& [companyPrefix, companyName] : companies) {
                addHeading(companyName, 2);
                double companyTotal = 0;
                for (const StatementAccount& a : block.accounts) {
                    if (!Text::EqualsNoCase(a.companyPrefix, companyPrefix)) continue;
                    // Sales returns listed under "Sales" keep their own nature and reduce the block.
                    const double amount = amountOf(a.group, section, a.debit, a.credit);
                    addAccount(data, a.accountNo, a.name, a.identity, amount, section, false, false);
                    // A return of 50 comes out positive by its own nature, so inside the Sales
                    // block its sign is turned: sales of 1000 and that return total 950. In a
                    // block of returns it stays 50, because gross subtracts that whole block
                    // below; turning it here too would add it back.
                    companyTotal += IsSalesReturnGroup(a.group) && !IsSalesReturnGroup(block.name) ? -amount : amount;
                }
                addTotal("Total " + companyName, companyTotal, 3, "");
                addBlank();
                groupTotal += companyTotal;
            }
            addTotal("Total " + block.name, groupTotal, 3, "");
            addBlank();
            if (section == kExpenseSection)
                expenses += groupTotal;
            else
                gross += IsCostOfSalesGroup(block.name) || IsSalesReturnGroup(block.name) ? -groupTotal : groupTotal;
        }
        closeSection(section, gross, expenses, "");
    }
    return addNetLine(gross, expenses, "");
}

// Looks only at accounts directly under accountNo, and LIMIT 1 stops at the first, since their
// number does not matter.
bool IncomeStatement::ChildAccountsExists(Db::Connection& db, const std::string& accountNo) {
    return !db.query("SELECT 1 FROM Chart_Of_Accounts WHERE Head_Account_Number = ? LIMIT 1", {accountNo}).empty();
}

// Inserts the direct sub-accounts of the row's account below it, one outline level deeper. It does
// not check whether they are there already, so a second call for the same row would list them
// twice.
void IncomeStatement::expandrow(Db::Connection& db, int row) {
    const int level = grid_.outlineLevel(row);
    const std::string section = grid_.text(row, C::Section);
    const int sectionNo = section == "3" ? kIncomeSection : kExpenseSection;
    // The period sits in the join condition and not in WHERE, so a sub-account without lines in
    // the period still gets a row. The upper bound is the day after ToDate, exclusive, which keeps
    // lines stamped with a time on the last day. Each sum covers the sub-account's own lines, not
    // those of accounts below it.
    const Db::Recordset subs = db.query(
        "SELECT c.Account_No, c.Account_Name, c.Account_Identity, c.Head_Account_Number, c.Group_Type_Name,"
        " SUM(g.GL_Debit_Amount), SUM(g.GL_Credit_Amount),"
        " CASE WHEN EXISTS (SELECT 1 FROM Chart_Of_Accounts s WHERE s.Head_Account_Number = c.Account_No)"
        " THEN 1 ELSE 0 END"
        " FROM Chart_Of_Accounts c LEFT JOIN General_Ledger g ON g.Account_No = c.Account_No"
        " AND g.GL_Date >= ? AND g.GL_Date < ?"
        " WHERE c.Head_Account_Number = ?"
        " GROUP BY c.Account_No, c.Account_Name, c.Account_Identity, c.Head_Account_Number, c.Group_Type_Name"
        " ORDER BY c.Account_No",
        {FromDate.datePart(), ToDate.datePart().addDays(1), grid_.text(row, C::AccountNo)});
    // The next position to insert at: opening row 20 puts the first sub-account at 21, its marker
    // at 22 if it has one, and the next sub-account at 23.
    int at = row + 1;
    for (size_t r = 0; r < subs.recordCount(); ++r) {
        grid_.insertRows(at);
        grid_.setOutlineLevel(at, level + 1);
        grid_.setNode(at, true);
        grid_.setText(at, C::Caption, subs.at(r, 1).toString());
        grid_.setText(at, C::AccountNo, subs.at(r, 0).toString());
        grid_.setText(at, C::Identity, subs.at(r, 2).toString());
        grid_.setText(at, C::HeadAccount, subs.at(r, 3).toString());
        const double amount = amountOf(subs.at(r, 4).toString(), sectionNo, subs.at(r, 5).toDouble(),
                                       subs.at(r, 6).toDouble());
        grid_.setText(at, C::Amount, amountText(amount));
        grid_.setText(at, C::Section, section);
        ++at;
        // This sub-account has accounts of its own, which are not loaded yet. A marker one level
        // below it stands in for them, and the sub-account's row, now at - 1, is collapsed over
        // it.
        if (subs.at(r, 7).toInt() != 0) {
            grid_.insertRows(at);
            grid_.setOutlineLevel(at, level + 2);
            grid_.setNode(at, true);
            grid_.setRowData(at, kSubAccountMarker);
            grid_.setCollapsed(at - 1, true);
            ++at;
        }
    }
}

}  // namespace AMBAccounts
