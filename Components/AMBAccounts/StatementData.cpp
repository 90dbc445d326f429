/*
 * Gathers income and expense accounts with their ledger totals for a period and sorts them into
 * the blocks of a statement. The constructor fixes the period and reads the account groups and the
 * chart into memory, which the later lookups rely on. accounts then queries the totals for one
 * branch, one company or all companies, and section places such a list under the groups in use for
 * that scope, adding blocks for accounts no listed group takes. Group names and type prefixes are
 * compared without regard to case throughout the class.
 */
#include "Components/AMBAccounts/StatementData.h"

#include <algorithm>

#include "Platform/Text/Strings.h"

namespace AMBAccounts {

namespace {

// Income and expense accounts, by their own class or by the class of their group.
constexpr const char* kStatementAccounts =
    " WHERE (c.Type_Prefix IN ('IN', 'EX') OR c.Group_Type_Name IN (SELECT Group_Type_Name FROM Account_Group_Types"
    " WHERE Type_Prefix IN ('IN', 'EX') OR Group_Type_Name = 'Cost Of Goods Sold'))"
    " AND g.GL_Date >= ? AND g.GL_Date < ?";

}  // namespace

// Whole days: a line of the last day counts whatever its time.
std::string StatementAccountsSql(StatementScope scope) {
    // Above branch level the first six characters are dropped, so "0101004000" becomes "4000".
    // Accounts of one company that agree in this remainder and in the other keys then add up to
    // one row; companies stay apart because Company_Prefix is a key.
    const bool shortened = scope != StatementScope::Branch;
    const std::string number = shortened ? "substr(c.Account_No, 7)" : "c.Account_No";
    const std::string keys = "c.Company_Prefix, c.Group_Type_Name, c.Type_Prefix, c.Account_Identity, c.Account_Name, "
                             "c.Balance_Type, " + number;
    // The inner join leaves out accounts without a ledger line in the period.
    std::string sql = "SELECT " + keys + ", SUM(g.GL_Debit_Amount), SUM(g.GL_Credit_Amount)"
                      " FROM Chart_Of_Accounts c JOIN General_Ledger g ON g.Account_No = c.Account_No" +
                      std::string(kStatementAccounts);
    // Placeholders are added in the order dates, company, branch; accounts() has to fill its
    // parameters in the same order.
    if (scope != StatementScope::Group) sql += " AND c.Company_Prefix = ?";
    if (scope == StatementScope::Branch) sql += " AND c.Branch_Prefix = ?";
    return sql + " GROUP BY " + keys + " ORDER BY " + number;
}

namespace {

std::string upper(const std::string& text) { return Text::UCase(text); }

}  // namespace

bool IsCostOfSalesGroup(const std::string& group) { return Text::EqualsNoCase(group, "Cost of Goods Sold"); }
bool IsSalesReturnGroup(const std::string& group) { return Text::EqualsNoCase(group, "Sales Return"); }
bool IsSalesGroup(const std::string& group) { return Text::EqualsNoCase(group, "Sales"); }

// Sales Return and Cost of Goods Sold count as debit-natured whatever section is passed, since
// both can stand in the income section.
bool DebitNatured(const std::string& group, int section) {
    return section == kExpenseSection || IsSalesReturnGroup(group) || IsCostOfSalesGroup(group);
}

// The end is kept as the day after, to be compared with "<": a period to 31 December 15:30 is held
// as 1 January and takes in the whole of the 31st. Groups and chart are read once here, so later
// changes to them do not show in this object.
StatementData::StatementData(Db::Connection& db, Text::DateTime from, Text::DateTime to)
    : db_(db), from_(from.datePart()), dayAfterTo_(to.datePart().addDays(1)) {
    readGroups();
    readChart();
}

void StatementData::readGroups() {
    const Db::Recordset rows = db_.query(
        "SELECT Group_Type_Name, Group_Type_Display_Name, Type_Prefix FROM Account_Group_Types "
        "ORDER BY Group_Order, Group_Type_Name");
    // The query's order is kept, and it decides the order of the listed blocks.
    for (size_t r = 0; r < rows.recordCount(); ++r)
        groups_.push_back({rows.at(r, 0).toString(), rows.at(r, 1).toString(), rows.at(r, 2).toString()});
}

void StatementData::readChart() {
    const Db::Recordset rows =
        db_.query("SELECT Account_No, Head_Account_Number, Company_Prefix, Branch_Prefix, Group_Type_Name "
                  "FROM Chart_Of_Accounts");
    for (size_t r = 0; r < rows.recordCount(); ++r) {
        const std::string account = rows.at(r, 0).toString();
        const std::string head = rows.at(r, 1).toString();
        headOf_[account] = head;
        // Collecting the head numbers as a set lets hasSubAccounts answer without scanning the
        // chart.
        heads_.insert(head);
        const std::string group = upper(rows.at(r, 4).toString());
        groupsOfCompany_[upper(rows.at(r, 2).toString())].insert(group);
        // The "|" keeps pairs apart that would otherwise join to the same key, such as "1" with
        // "23" and "12" with "3". usedBy must build its key the same way, upper case included.
        groupsOfBranch_[upper(rows.at(r, 2).toString() + "|" + rows.at(r, 3).toString())].insert(group);
        groupsOfAnyChart_.insert(group);
    }
}

// The pointer leads into groups_ and holds only while that vector is unchanged; null means the
// name is in no group row.
const StatementData::Group* StatementData::findGroup(const std::string& name) const {
    const auto found = std::find_if(groups_.begin(), groups_.end(),
                                    [&](const Group& g) { return Text::EqualsNoCase(g.name, name); });
    return found == groups_.end() ? nullptr : &*found;
}

// A group counts as used when a chart account in the scope belongs to it, whether or not that
// account has ledger lines in the period.
bool StatementData::usedBy(const std::string& group, const StatementOf& of) const {
    const auto in = [&](const std::map<std::string, std::set<std::string>>& byPrefix, const std::string& key) {
        const auto found = byPrefix.find(upper(key));
        return found != byPrefix.end() && found->second.contains(upper(group));
    };
    switch (of.scope) {
        case StatementScope::Branch: return in(groupsOfBranch_, of.company + "|" + of.branch);
        case StatementScope::Company: return in(groupsOfCompany_, of.company);
        case StatementScope::Group: return groupsOfAnyChart_.contains(upper(group));
    }
    return false;
}

std::vector<std::string> StatementData::listedGroups(int section, const StatementOf& of,
                                                     bool salesReturnsUnderSales) const {
    // Returns can only be folded into Sales when Sales itself is an income group in use for this
    // scope; otherwise Sales Return keeps its own block.
    const bool salesListed = std::any_of(groups_.begin(), groups_.end(), [&](const Group& g) {
        return IsSalesGroup(g.name) && Text::EqualsNoCase(g.typePrefix, "IN") && usedBy(g.name, of);
    });
    std::vector<std::string> names;
    for (const Group& g : groups_) {
        // Cost of goods sold belongs to the income section whatever its type prefix, and is kept
        // out of expenses for the same reason. Groups of other types are in neither section.
        const bool income = IsCostOfSalesGroup(g.name) || Text::EqualsNoCase(g.typePrefix, "IN");
        const bool expense = !IsCostOfSalesGroup(g.name) && Text::EqualsNoCase(g.typePrefix, "EX");
        if (!(section == kIncomeSection ? income : expense) || !usedBy(g.name, of)) continue;
        if (salesReturnsUnderSales && salesListed && IsSalesReturnGroup(g.name)) continue;
        names.push_back(g.name);
    }
    return names;
}

// The group's type outranks the account's own: an account typed "EX" in a group typed "IN" lands
// in the income section. The account's type decides only when its group is unknown or is neither
// kind, and 0 means no section was found.
int StatementData::sectionOf(const StatementAccount& account) const {
    if (const Group* group = findGroup(account.group)) {
        if (IsCostOfSalesGroup(group->name) || Text::EqualsNoCase(group->typePrefix, "IN")) return kIncomeSection;
        if (Text::EqualsNoCase(group->typePrefix, "EX")) return kExpenseSection;
    }
    if (Text::EqualsNoCase(account.typePrefix, "IN")) return kIncomeSection;
    if (Text::EqualsNoCase(account.typePrefix, "EX")) return kExpenseSection;
    return 0;
}

std::vector<StatementBlock> StatementData::section(int section, const StatementOf& of, bool salesReturnsUnderSales,
                                                   const std::vector<StatementAccount>& accounts) const {
    std::vector<StatementBlock> blocks;
    // findGroup cannot return null here, because the names come from groups_ itself.
    for (const std::string& name : listedGroups(section, of, salesReturnsUnderSales))
        blocks.push_back({name, findGroup(name)->displayName, {}});
    // Positions are held as indexes because inserting a block below can invalidate iterators.
    // Blocks before listedEnd are the listed groups, those from it on are added for leftover
    // accounts.
    const auto listedEnd = static_cast<std::ptrdiff_t>(blocks.size());
    const auto find = [&](std::ptrdiff_t from, std::ptrdiff_t to, const std::string& name) {
        const auto end = blocks.begin() + to;
        const auto found = std::find_if(blocks.begin() + from, end,
                                        [&](const StatementBlock& b) { return Text::EqualsNoCase(b.name, name); });
        return found == end ? blocks.end() : found;
    };
    for (const StatementAccount& account : accounts) {
        if (sectionOf(account) != section) continue;
        auto block = find(0, listedEnd, account.group);
        // With returns under Sales there may be no Sales Return block, so these accounts go to
        // Sales when it is listed.
        if (block == blocks.end() && salesReturnsUnderSales && IsSalesReturnGroup(account.group))
            block = find(0, listedEnd, "Sales");
        if (block == blocks.end()) {
            // Accounts that no listed group takes come after them, under their own group name.
            const std::string own = Text::Trim(account.group);
            // A group of " Misc " gives the caption "Misc"; a blank group in the income section
            // gives "Other Income".
            const std::string caption = !own.empty()                ? own
                                        : section == kIncomeSection ? "Other Income"
                                                                    : "Other Expenses";
            // Searching only the added blocks gathers accounts with the same caption together, and
            // keeps blank-group accounts out of a listed group that happens to be called "Other
            // Income".
            block = find(listedEnd, static_cast<std::ptrdiff_t>(blocks.size()), caption);
            if (block == blocks.end()) block = blocks.insert(blocks.end(), StatementBlock{caption, caption, {}});
        }
        block->accounts.push_back(account);
    }
    // Listed groups that received no account are returned too, with an empty account list.
    return blocks;
}

std::vector<StatementAccount> StatementData::accounts(const StatementOf& of) const {
    Db::Params params{from_, dayAfterTo_};
    if (of.scope != StatementScope::Group) params.emplace_back(of.company);
    if (of.scope == StatementScope::Branch) params.emplace_back(of.branch);
    const Db::Recordset rows = db_.query(StatementAccountsSql(of.scope), params);
    std::vector<StatementAccount> out;
    out.reserve(rows.recordCount());
    // Columns follow the keys in StatementAccountsSql: 5 is Balance_Type, which is skipped, 6 the
    // account number, and 7 and 8 the debit and credit sums. Changing the keys there shifts these
    // indexes.
    for (size_t r = 0; r < rows.recordCount(); ++r)
        out.push_back({rows.at(r, 0).toString(), rows.at(r, 1).toString(), rows.at(r, 2).toString(),
                       rows.at(r, 3).toString(), rows.at(r, 4).toString(), rows.at(r, 6).toString(),
                       rows.at(r, 7).toDouble(), rows.at(r, 8).toDouble()});
    return out;
}

// An account missing from the chart gives the same empty text as one whose head is empty.
std::string StatementData::headAccountOf(const std::string& accountNo) const {
    const auto found = headOf_.find(accountNo);
    return found == headOf_.end() ? std::string() : found->second;
}

// The whole chart is considered, not one branch or company, and the number must match exactly, in
// its full form rather than the shortened one.
bool StatementData::hasSubAccounts(const std::string& accountNo) const { return heads_.contains(accountNo); }

// Queried anew on each call, unlike the groups and chart, and without an ORDER BY, so callers
// cannot count on an order.
std::vector<std::pair<std::string, std::string>> StatementData::companies() const {
    const Db::Recordset rows = db_.query("SELECT Company_Prefix, Company_Name FROM Company_Master");
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t r = 0; r < rows.recordCount(); ++r) out.emplace_back(rows.at(r, 0).toString(), rows.at(r, 1).toString());
    return out;
}

}  // namespace AMBAccounts
