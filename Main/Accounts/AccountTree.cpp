/*
 * Fills an outline grid with the chart of accounts, reading one level at a time as rows are
 * opened. ShowChartOfAccounts and expandrow pass control to outline_, which works through the
 * tree's own readLevel and writeNode. readLevel leaves its accounts in level_ and notes in
 * topLevel_ which kind they are, and writeNode depends on both, so it is only valid for the level
 * read last. The variant decides the top query and what goes into the columns.
 */
#include "Main/Accounts/AccountTree.h"

#include <cmath>

#include "Main/Toolkit/ProgramState.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Strings.h"

namespace Accounts {

namespace {

// Identities are whole numbers kept as text: shorter ones first keeps them in numeric order.
constexpr const char* kIdentityOrder = " ORDER BY length(Account_Identity), Account_Identity";

// The sub-accounts of one account, each marked with whether it has sub-accounts of its own, in
// one query for the level.
constexpr const char* kSubAccounts =
    "SELECT c.*, CASE WHEN EXISTS (SELECT 1 FROM Chart_Of_Accounts s WHERE s.Head_Account_Number = c.Account_No)"
    " THEN 1 ELSE 0 END AS Has_Sub_Accounts FROM Chart_Of_Accounts c WHERE c.Head_Account_Number = ?"
    " ORDER BY length(c.Account_Identity), c.Account_Identity";

// Reads the current record; a null becomes an empty text, as it becomes 0 and false in the two
// helpers below.
std::string textOf(const Db::Recordset& rs, const char* field) {
    const Db::Value& value = rs[field];
    return value.isNull() ? std::string() : value.toString();
}

double numberOf(const Db::Recordset& rs, const char* field) {
    const Db::Value& value = rs[field];
    return value.isNull() ? 0.0 : value.toDouble();
}

bool flagOf(const Db::Recordset& rs, const char* field) {
    const Db::Value& value = rs[field];
    return !value.isNull() && value.toDouble() != 0;
}

}  // namespace

const char* FlagText(bool flag) { return flag ? "True" : "False"; }

// A balance on the account's other side in brackets; nothing shown at the digits is on neither.
std::string BalanceText(const std::string& balanceType, double balance, int digits) {
    // Trimmed because the type is compared exactly, so padding would otherwise leave the balance
    // blank.
    const std::string type = Text::Trim(balanceType);
    // The limit is half a unit of the last digit shown: with 2 digits it is 0.005, so -0.004
    // counts as 0 and gets no brackets.
    const double shown = std::abs(balance) < 0.5 / std::pow(10.0, digits) ? 0.0 : balance;
    if (type == "Debit") return Text::FormatBalance(std::abs(shown), digits, shown < 0);
    // Credit balances are normally negative: -12.5 shows as a plain amount, and +12.5 goes into
    // brackets. For Debit it is the other way round, and any other type gives an empty text.
    if (type == "Credit") return Text::FormatBalance(std::abs(shown), digits, shown > 0);
    return {};
}

// Top accounts are those whose head is '0'. The query and params belong together: params is
// replaced, with one value for each question mark in order.
std::string AccountTreeVariant::topQuery(const std::string& branchPrefix, Db::Params& params) const {
    params = {branchPrefix};
    return std::string("SELECT * FROM Chart_Of_Accounts WHERE Head_Account_Number = '0' AND Branch_Prefix = ?") +
           kIdentityOrder;
}

// Leaves columns 1, 2 and 4 alone, so on a top row they stay unset unless the variant adds them.
void NineColumnVariant::fillTopRow(GridModel::Grid& grid, int row, const TreeAccount& account) {
    grid.setText(row, 3, column3(account));
    grid.setText(row, 5, account.AccountNo);
    grid.setText(row, 6, account.HeadAccountNumber);
    grid.setText(row, 7, FlagText(account.AllowDelete));
    grid.setText(row, 8, FlagText(account.Budget));
}

// Adds the identity and balance type to what a top row shows, then shares fillTopRow for the rest.
void NineColumnVariant::fillAccountRow(GridModel::Grid& grid, int row, const TreeAccount& account) {
    grid.setText(row, 1, account.AccountIdentity);
    grid.setText(row, 2, account.BalanceType);
    grid.setText(row, 4, account.AccountIdentity);
    fillTopRow(grid, row, account);
}

std::string ChartVariant::topQuery(const std::string& branchPrefix, Db::Params& params) const {
    params = {branchPrefix, Toolkit::Program().Globals.CompanyPrefix};
    return std::string("SELECT * FROM Chart_Of_Accounts WHERE Head_Account_Number = '0' AND Branch_Prefix = ?"
                       " AND Company_Prefix = ?") +
           kIdentityOrder;
}

std::string ChartVariant::column3(const TreeAccount& account) const {
    return BalanceText(account.BalanceType, account.AccountBalance, Toolkit::Program().Globals.PricingDigits);
}

// Without lookup criteria this goes to the base query and so passes over ChartVariant's company
// condition: accounts are picked by branch alone.
std::string PickerVariant::topQuery(const std::string& branchPrefix, Db::Params& params) const {
    const auto& globals = Toolkit::Program().Globals;
    if (globals.LookupCriteria == 0) return AccountTreeVariant::topQuery(branchPrefix, params);
    // The caller's query is run with no bound values, so it must hold no question marks; it must
    // also return the columns that read asks for.
    params.clear();
    return globals.LookupSql1;  // the caller's own query, from program code only
}

void PickerVariant::fillTopRow(GridModel::Grid& grid, int row, const TreeAccount& account) {
    ChartVariant::fillTopRow(grid, row, account);
    grid.setText(row, 2, account.BalanceType);
    // Rows of the caller's query also show their identity, in the same columns as sub-accounts do.
    if (Toolkit::Program().Globals.LookupCriteria != 0) {
        grid.setText(row, 1, account.AccountIdentity);
        grid.setText(row, 4, account.AccountIdentity);
    }
}

// The outline receives the tree itself, to call back for levels and rows.
AccountTree::AccountTree(GridModel::Grid& grid, AccountTreeVariant& variant) : variant_(variant), outline_(grid, *this) {}

// Opened at the first query and then kept for later levels.
Db::Connection& AccountTree::connection() {
    if (!connection_) connection_ = Db::Connection::open(Toolkit::Program().Globals.ConnectionString);
    return *connection_;
}

// Copies the whole result into plain accounts. withSubAccountMark may be true only for a query
// that returns Has_Sub_Accounts, as kSubAccounts does.
std::vector<TreeAccount> AccountTree::read(const std::string& sql, const Db::Params& params, bool withSubAccountMark) {
    std::vector<TreeAccount> accounts;
    Db::Recordset rs;
    try {
        rs = connection().query(sql, params);
    } catch (...) {
        // Any error drops the connection, a faulty statement included; the caller still gets the
        // exception.
        connection_.reset();  // a broken connection is opened afresh next time
        throw;
    }
    for (; !rs.eof(); rs.moveNext()) {
        TreeAccount& a = accounts.emplace_back();
        a.AccountNo = textOf(rs, "Account_No");
        a.AccountName = textOf(rs, "Account_Name");
        a.AccountIdentity = textOf(rs, "Account_Identity");
        a.HeadAccountNumber = textOf(rs, "Head_Account_Number");
        a.BalanceType = textOf(rs, "Balance_Type");
        a.AccountBalance = numberOf(rs, "Account_Balance");
        a.OpeningBalance = numberOf(rs, "Opening_Balance");
        a.AllowDelete = flagOf(rs, "Allow_Delete_Flag");
        a.Budget = flagOf(rs, "Budget_Flag");
        a.Processed = flagOf(rs, "Processed_Flag");
        if (withSubAccountMark) a.HasSubAccounts = flagOf(rs, "Has_Sub_Accounts");
    }
    return accounts;
}

void AccountTree::ShowChartOfAccounts(const std::string& branchPrefix) {
    // Kept before showTop because readLevel takes the branch from here.
    branchPrefix_ = branchPrefix;
    outline_.showTop();
}

bool AccountTree::expandrow(int row) { return outline_.expand(row); }

// No key means the top level; otherwise the key is the account number that the sub-accounts have
// as their head. Returns how many accounts were read, which bounds the index for writeNode.
int AccountTree::readLevel(const std::optional<std::string>& parentKey) {
    topLevel_ = !parentKey;
    if (topLevel_) {
        Db::Params params;
        const std::string sql = variant_.topQuery(branchPrefix_, params);
        level_ = read(sql, params, false);
        // Called for an empty level too, with a null pointer that the variant must expect, while
        // beforeSubAccounts is called only when there is a first account.
        variant_.beforeTopRows(level_.empty() ? nullptr : &level_.front());
    } else {
        level_ = read(kSubAccounts, {*parentKey}, true);
        if (!level_.empty()) variant_.beforeSubAccounts(level_.front());
    }
    return static_cast<int>(level_.size());
}

// A top account is always shown as a node: whether it has sub-accounts is known once it is opened.
bool AccountTree::writeNode(GridModel::Grid& grid, int row, int index) {
    // The index is not checked: it must lie below the count that readLevel returned last.
    const TreeAccount& account = level_[index];
    grid.setText(row, 0, account.AccountName);
    if (topLevel_) {
        grid.setRowHeight(row, variant_.topRowHeight());
        variant_.fillTopRow(grid, row, account);
        return true;
    }
    variant_.fillAccountRow(grid, row, account);
    // The result says whether the row is a node that can be opened; for sub-accounts the level's
    // query has already answered that.
    return account.HasSubAccounts;
}

}  // namespace Accounts
