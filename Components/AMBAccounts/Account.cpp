/*
 * Creates, updates, loads and deletes one account row in Chart_Of_Accounts. A verb checks the
 * system gate and the properties it needs, then does its database work inside RunVerb on a
 * connection opened for that call. The public properties carry data both ways: the caller fills
 * them before a write, and a load overwrites them. Refusals go through fail, which keeps the text
 * for ErrDesc. Verbs that change or delete an existing row also treat a count of zero affected
 * rows as a failure.
 */
#include "Components/AMBAccounts/Account.h"

#include <array>
#include <stdexcept>

#include "Components/AMBSystem/General.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Components/AMBSystem/SMStatus.h"
#include "Components/AMBSystem/VerbBoundary.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBAccounts {
namespace {

using AMBSystem::RunVerb;

constexpr const char* kTransactionsExist = "Cannot delete, Transactions exist for this Account";
constexpr const char* kPreferenceAccount =
    "Cannot delete, this Account is a default account in the branch's preferences";

// Tables whose rows may name an account, and what deleting a named account is refused with.
struct AccountReference {
    const char* table;
    const char* refusal;
};
// The order decides the message: refusalToDelete stops at the first table with a matching row, so
// a default account that also has ledger lines is refused for its transactions.
constexpr std::array<AccountReference, 6> kReferences{{
    {"General_Ledger", kTransactionsExist},
    {"Accounts_Receivable_Ledger", kTransactionsExist},
    {"Accounts_Payable_Ledger", kTransactionsExist},
    {"Default_Account_Preferences", kPreferenceAccount},
    {"Default_Sales_Preferences", kPreferenceAccount},
    {"Default_Purchase_Preferences", kPreferenceAccount},
}};

// Loads read these columns; a Null in any of them fails the load before a property changes.
constexpr std::array<const char*, 10> kRequiredColumns{
    "Account_No",     "Account_Name",   "Account_Identity", "Head_Account_Number", "Balance_Type",
    "Company_Prefix", "Branch_Prefix",  "Type_Prefix",      "Account_Balance",     "Budget_Flag",
};

constexpr const char* kSelectAccount = "SELECT * FROM Chart_Of_Accounts";

// The head account as the given branch holds it: its branch characters (3 and 4) replaced.
std::string headInBranch(const std::string& headAccountNo, const std::string& branchPrefix) {
    // With head "0101AS1000" and branch "02" the pieces are "01", "02" and "AS1000", giving
    // "0102AS1000". The size test is needed because substr(4) throws on a text shorter than four
    // characters.
    return headAccountNo.substr(0, 2) + branchPrefix + (headAccountNo.size() > 4 ? headAccountNo.substr(4) : "");
}

// The columns of a table that hold account numbers. Found from the table itself, so an account
// column added later is guarded as well; a table the database lacks names nothing.
std::vector<std::string> accountColumns(Db::Connection& db, const char* table) {
    std::vector<std::string> columns;
    for (const std::string& column : db.columnNames(table)) {
        const std::string name = Text::UCase(column);
        // The suffix match takes Account_No itself as well as a longer name such as AR_Account_No.
        // The length test comes first because size() is unsigned: for a 5-letter name, size() - 10
        // would wrap to a huge position and compare would throw.
        if (name.size() >= 10 && name.compare(name.size() - 10, 10, "ACCOUNT_NO") == 0) columns.push_back(column);
    }
    return columns;
}

bool anyRowNames(Db::Connection& db, const char* table, const std::vector<std::string>& columns,
                 const std::string& accountNo) {
    // Without columns the WHERE clause would be empty and the statement invalid, so a table with
    // no account column counts as naming nothing.
    if (columns.empty()) return false;
    std::string where;
    // Columns A and B give "A = ? OR B = ?", and params repeats the account number once for each
    // mark. A mark cannot stand for a column or table name, so those are joined into the text and
    // must come from the schema or from constants.
    for (const std::string& column : columns) where += (where.empty() ? "" : " OR ") + column + " = ?";
    const Db::Params params(columns.size(), Db::Value(accountNo));
    return !db.query("SELECT 1 FROM " + std::string(table) + " WHERE " + where + " LIMIT 1", params).empty();
}

}  // namespace

bool Account::fail(std::string message) {
    errDesc_ = std::move(message);
    return false;
}

bool Account::passGate() {
    AMBSystem::SMStatus gate;
    return gate.Status() || fail(gate.ErrDesc());
}

bool Account::validate() {
    if (!passGate()) return false;
    if (AccountNo.empty()) return fail("Invalid Account No ");
    if (AccountName.empty()) return fail("Invalid Account Name ");
    // The identity is text that has to convert to a number other than zero, so "0" is refused.
    // ConversionError is caught here because validate runs before RunVerb is entered.
    try {
        if (Text::CDbl(AccountIdentity) == 0) return fail("Invalid Account Identity ");
    } catch (const Text::ConversionError& error) {
        return fail(error.what());
    }
    if (BalanceType.empty()) return fail("Invalid Balance Type ");
    if (CompanyPrefix.empty()) return fail("Invalid Company Prefix ");
    if (BranchPrefix.empty()) return fail("Invalid Branch Prefix ");
    if (TypePrefix.empty()) return fail("Invalid Type Prefix");
    return true;
}

bool Account::accountExists() {
    AMBSystem::General general;
    general.ADOConnectionString = ADOConnectionString;
    const bool exists = general.ExistDocument("Chart_of_Accounts", "Account_no", AccountNo, false);
    // A false answer may also mean that the lookup failed. Without this throw, Create_Account
    // would take a failed lookup for a free number.
    if (!general.ErrDesc().empty()) throw std::runtime_error(general.ErrDesc());
    return exists;
}

bool Account::Create_Account() {
    if (!validate()) return false;
    return RunVerb(errDesc_, [&] {
        if (accountExists()) return fail("Account Already Exists");
        auto db = Db::Connection::open(ADOConnectionString);
        const Db::Recordset branch = db->query("SELECT HO_Flag FROM Branch_Master WHERE Branch_Prefix = ?", {BranchPrefix});
        // A branch prefix with no row in Branch_Master is handled as an ordinary branch: one row,
        // under the head account as given.
        if (!branch.empty() && branch["HO_Flag"].toBool()) return createInHeadOffice(*db);
        insertRow(*db, BranchPrefix, HeadAccountNumber);
        return true;
    });
}

// Every branch of the company that holds the head account gets a copy, or none does.
bool Account::createInHeadOffice(Db::Connection& db) {
    Db::Transaction transaction(db);
    Db::Recordset branches =
        db.query("SELECT Branch_Prefix FROM Branch_Master WHERE Company_Prefix = ? ORDER BY Branch_Prefix", {CompanyPrefix});
    int copies = 0;
    for (; !branches.eof(); branches.moveNext()) {
        const std::string branchPrefix = branches["Branch_Prefix"].toString();
        const std::string head = headInBranch(HeadAccountNumber, branchPrefix);
        if (db.query("SELECT Account_No FROM Chart_Of_Accounts WHERE Account_No = ?", {head}).empty()) continue;
        insertRow(db, branchPrefix, head);
        ++copies;
    }
    // No branch had the head account, so nothing was inserted. An exception in the loop also
    // leaves before the commit, which undoes the copies already made for earlier branches.
    if (copies == 0) return fail("Head Account Not Found");
    transaction.commit();
    return true;
}

void Account::insertRow(Db::Connection& db, const std::string& branchPrefix, const std::string& headAccountNo) {
    // The stored number is put together from its parts, not taken from AccountNo: "01" + "02" +
    // "AS" + "1001" gives "0102AS1001". Head-office copies differ only in the branch part and the
    // head; each starts with the same AccountBalance.
    AMBSystem::RowWriter()
        .set("Account_No", CompanyPrefix + branchPrefix + TypePrefix + AccountIdentity)
        .set("Account_Name", AccountName)
        .set("Account_Identity", AccountIdentity)
        .set("Head_Account_Number", headAccountNo)
        .set("Balance_Type", BalanceType)
        .set("Company_Prefix", CompanyPrefix)
        .set("Branch_Prefix", branchPrefix)
        .set("Type_Prefix", TypePrefix)
        .set("Account_Balance", AccountBalance)
        .set("Budget_Flag", BudgetFlag)
        .set("Group_Type_Name", GroupTypeName)
        .set("Last_Update", LastUpdate)
        .insert(db, "Chart_Of_Accounts");
}

const std::vector<std::string>& Account::EditedColumns() {
    // Update_Account writes these four columns plus Last_Update. Keep both lists in step: a column
    // written there but missing here would not be compared with what the user was shown.
    static const std::vector<std::string> columns = {"Account_Name", "Balance_Type", "Group_Type_Name",
                                                     "Budget_Flag"};
    return columns;
}

bool Account::Update_Account() {
    // The whole account is validated although only a few columns are written, so the identity and
    // prefixes must be filled in as well.
    if (!validate()) return false;
    return RunVerb(errDesc_, [&] {
        if (!accountExists()) return fail("Account Does Not Exists");
        auto db = Db::Connection::open(ADOConnectionString);
        Db::Transaction transaction(*db);
        ShownAs.requireUnchanged(*db);
        const int64_t changed = AMBSystem::RowWriter()
                                    .set("Account_Name", AccountName)
                                    .set("Balance_Type", BalanceType)
                                    .set("Group_Type_Name", GroupTypeName)
                                    .set("Budget_Flag", BudgetFlag)
                                    .set("Last_Update", LastUpdate)
                                    .update(*db, "Chart_Of_Accounts", "Account_No", AccountNo);
        // accountExists looked before this transaction began, so the row may have been deleted
        // since; the zero count catches that.
        if (changed == 0) return fail("Account Not Found");
        transaction.commit();
        return true;
    });
}

bool Account::Get_Account(bool PIdentityFlag) {
    if (ADOConnectionString.empty()) return fail("Invalid Connection String ");
    if ((PIdentityFlag ? AccountIdentity : AccountNo).empty()) return fail("Invalid Account No ");
    if (!passGate()) return false;
    return RunVerb(errDesc_, [&] { return byIdentityOrNumber(PIdentityFlag, false); });
}

bool Account::Get_Account_Details(AccountType PAccount) {
    if (ADOConnectionString.empty()) return fail("Invalid Connection String ");
    const bool byIdentity = PAccount == AccountType::Identity;
    if (!byIdentity && AccountNo.empty()) return fail("Invalid Account No ");
    if (byIdentity && BranchPrefix.empty()) return fail("Invalid Branch Prefix");
    if (byIdentity && CompanyPrefix.empty()) return fail("Invalid Company Prefix");
    if (!passGate()) return false;
    return RunVerb(errDesc_, [&] { return byIdentityOrNumber(byIdentity, true); });
}

bool Account::byIdentityOrNumber(bool byIdentity, bool loadLastUpdate) {
    auto db = Db::Connection::open(ADOConnectionString);
    const std::string select = kSelectAccount;
    // An identity is not unique by itself: head-office creation stores the same one in several
    // branches, so company and branch belong to the key.
    const Db::Recordset row =
        byIdentity ? db->query(select + " WHERE Account_Identity = ? AND Company_Prefix = ? AND Branch_Prefix = ?",
                               {AccountIdentity, CompanyPrefix, BranchPrefix})
                   : db->query(select + " WHERE Account_No = ?", {AccountNo});
    if (row.empty()) return fail("Account not found");
    load(row, loadLastUpdate);
    return true;
}

void Account::load(const Db::Recordset& row, bool loadLastUpdate) {
    for (const char* column : kRequiredColumns)
        if (row[column].isNull()) throw std::runtime_error(std::string("The account has no value in ") + column);
    AccountNo = row["Account_No"].toString();
    AccountName = row["Account_Name"].toString();
    AccountIdentity = row["Account_Identity"].toString();
    HeadAccountNumber = row["Head_Account_Number"].toString();
    BalanceType = row["Balance_Type"].toString();
    CompanyPrefix = row["Company_Prefix"].toString();
    BranchPrefix = row["Branch_Prefix"].toString();
    TypePrefix = row["Type_Prefix"].toString();
    AccountBalance = row["Account_Balance"].toDouble();
    BudgetFlag = row["Budget_Flag"].toBool();
    // The group is not among kRequiredColumns: a Null is accepted, and GroupTypeName keeps the
    // value it had before the load.
    if (!row["Group_Type_Name"].isNull()) GroupTypeName = row["Group_Type_Name"].toString();
    // Get_Account passes false, so a stamp the caller has set survives the load;
    // Get_Account_Details passes true.
    if (loadLastUpdate) LastUpdate = row["Last_Update"].toDateTime();
}

bool Account::Delete_Account() {
    if (!passGate()) return false;
    if (AccountNo.empty()) return fail("Invalid Account No");
    return RunVerb(errDesc_, [&] {
        if (!accountExists()) return fail("Account Does Not Exists");
        auto db = Db::Connection::open(ADOConnectionString);
        const std::string refusal = refusalToDelete(*db);
        if (!refusal.empty()) return fail(refusal);
        return db->execute("DELETE FROM Chart_Of_Accounts WHERE Account_No = ?", {AccountNo}) > 0 ||
               fail("Account Not Found");
    });
}

// Why the account may not go, or the empty text: accounts below it come first, then every
// ledger, sub-ledger and preference row that names it.
std::string Account::refusalToDelete(Db::Connection& db) {
    // The column is named by hand here. accountColumns would also return Account_No, and the
    // account's own row would then match and block every deletion.
    if (anyRowNames(db, "Chart_Of_Accounts", {"Head_Account_Number"}, AccountNo))
        return "You can not delete this Account. This Account has Child Accounts.";
    for (const AccountReference& reference : kReferences)
        if (anyRowNames(db, reference.table, accountColumns(db, reference.table), AccountNo)) return reference.refusal;
    return {};
}

bool Account::Update_Allow_Delete_Flag() {
    if (!passGate()) return false;
    // Opened ahead of the AccountNo check, so an unreachable database raises even when the number
    // is empty.
    auto db = Db::Connection::open(ADOConnectionString);  // a failure here reaches the caller
    if (AccountNo.empty()) return fail("Invalid Account No");
    return RunVerb(errDesc_, [&] {
        // Delete_Account does not read this flag; it decides from the rows that name the account.
        const int64_t changed = AMBSystem::RowWriter()
                                    .set("Allow_Delete_Flag", false)
                                    .set("Last_Update", LastUpdate)
                                    .update(*db, "Chart_Of_Accounts", "Account_No", AccountNo);
        return changed > 0 || fail("Account Not Found");
    });
}

}  // namespace AMBAccounts
