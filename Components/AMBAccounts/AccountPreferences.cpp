/*
 * Saves and loads one branch's default posting accounts, driven by a single table that pairs each
 * database column with the member holding its number and, for some, its name. Saving walks the
 * table to build the column list for saveRow. Both public loads go through read to loadRow, which
 * calls load back with the row and a connection. Names are not part of the saved row, so load
 * fetches them from Chart_Of_Accounts.
 */
#include "Components/AMBAccounts/AccountPreferences.h"

#include "Platform/Text/Strings.h"

namespace AMBAccounts {
namespace {

using Slot = std::string AccountPreferences::*;

// Each stored account with its column and, where the class has one, its name slot.
struct StoredAccount {
    const char* column;
    Slot number;
    Slot name;
};

using P = AccountPreferences;
// Saving and loading both walk this table, so one new entry covers both. Columns are spelled out
// because they do not always follow the member: Bank_Charge_Account_No fills BankChargesAccountNo.
// An entry with nullptr gets its number but no chart lookup.
constexpr StoredAccount storedAccounts[] = {
    {"AR_Account_No", &P::ARAccountNo, &P::ARAccountName},
    {"AP_Account_No", &P::APAccountNo, &P::APAccountName},
    {"Cash_Memo_Account_No", &P::CashMemoAccountNo, &P::CashMemoAccountName},
    {"Cash_Purchase_Account_No", &P::CashPurchaseAccountNo, nullptr},
    {"Cash_Receipt_Account_No", &P::CashReceiptAccountNo, &P::CashReceiptAccountName},
    {"CreditCard_Receipt_Account_No", &P::CreditCardReceiptAccountNo, &P::CreditCardReceiptAccountName},
    {"Cash_Payment_Account_No", &P::CashPaymentAccountNo, &P::CashPaymentAccountName},
    {"CreditCard_Payment_Account_No", &P::CreditCardPaymentAccountNo, &P::CreditCardPaymentAccountName},
    {"AdvPmt_Account_No", &P::AdvPmtAccountNo, nullptr},
    {"AdvRec_Account_No", &P::AdvRecAccountNo, nullptr},
    {"Retained_Earnings_Account_No", &P::RetainedEarningsAccountNo, &P::RetainedEarningsAccountName},
    {"Bank_Charge_Account_No", &P::BankChargesAccountNo, &P::BankChargesAccountName},
    {"Interest_Earned_Account_No", &P::InterestEarnedAccountNo, &P::InterestEarnedAccountName},
    {"Bank_Account_No", &P::BankAccountNo, &P::BankAccountName},
    {"WriteOff_Account_No", &P::WriteOffAccountNo, nullptr},
    {"Suspense_Account_No", &P::SuspenseAccountNo, &P::SuspenseAccountName},
    {"Inventory_Account_No", &P::InventoryAccountNo, nullptr},
};

// The stored name of an account, or empty when the chart has none (or only a blank name).
std::string NameInChart(Db::Connection& db, const std::string& accountNo) {
    if (accountNo.empty()) return {};
    std::string name = db.scalar("SELECT Account_Name FROM Chart_Of_Accounts WHERE Account_No = ?", {accountNo})
                           .toString();
    // Blanks are trimmed only for the test: a name of three spaces becomes empty, while " Cash "
    // is returned with its spaces.
    return Text::TrimView(name).empty() ? std::string() : name;
}

}  // namespace

bool AccountPreferences::Save_Account_Preferences() {
    Columns columns;
    for (const StoredAccount& account : storedAccounts) columns.emplace_back(account.column, this->*account.number);
    columns.emplace_back("Last_Update", LastUpdate);
    return saveRow(columns);
}

bool AccountPreferences::Get_Account_Preferences(std::string Company_Prefix, std::string Branch_Prefix) {
    return read(std::move(Company_Prefix), std::move(Branch_Prefix), nullptr);
}

bool AccountPreferences::Get_Account_Preferences(Db::Connection& connection, std::string Company_Prefix,
                                                 std::string Branch_Prefix) {
    return read(std::move(Company_Prefix), std::move(Branch_Prefix), &connection);
}

bool AccountPreferences::read(std::string companyPrefix, std::string branchPrefix, Db::Connection* connection) {
    // The callback takes its connection from loadRow, so load works the same whether the caller
    // supplied one or passed null.
    return loadRow(std::move(companyPrefix), std::move(branchPrefix), "Invalid Company and Branch Code",
                   [this](const Db::Recordset& row, Db::Connection& db) { load(row, db); }, connection);
}

void AccountPreferences::load(const Db::Recordset& row, Db::Connection& db) {
    CompanyPrefix = row["Company_Prefix"].toString();
    BranchPrefix = row["Branch_Prefix"].toString();
    for (const StoredAccount& account : storedAccounts) this->*account.number = AccountColumn(row[account.column]);
    // The rows a new database ships carry no stamp; a missing stamp is the zero date, not a failure.
    LastUpdate = row["Last_Update"].toDateTime();
    // A second pass, after every number and the stamp are set. If a lookup throws here, the new
    // numbers are already in place while some names may still belong to the previous load.
    for (const StoredAccount& account : storedAccounts)
        if (account.name != nullptr) this->*account.name = NameInChart(db, this->*account.number);
}

std::string AccountPreferences::trappedName(const std::string& accountNo, std::string& name) {
    // The getters return only text, so a failure becomes an empty result with its message in
    // errDesc_ instead of an exception.
    try {
        return lookUpName(accountNo, name);
    } catch (const std::exception& error) {
        errDesc_ = error.what();
    }
    return {};
}

std::string AccountPreferences::Get_AR_Account_Name() { return trappedName(ARAccountNo, ARAccountName); }

std::string AccountPreferences::Get_Account_Name(std::string Account_No) {
    // Stored first because the lookup reads the member; AccountNo therefore keeps the last number
    // asked for, even when the lookup fails.
    AccountNo = std::move(Account_No);
    return trappedName(AccountNo, AccountName);
}

}  // namespace AMBAccounts
