/*
 * Moves a branch's purchase preferences between this object's properties and its database row. Two
 * tables pair column names with member pointers, and both saving and loading loop over them. Both
 * public getters go through read, which hands the row to load by way of the base class's loadRow.
 */
#include "Components/AMBAccounts/PurchasePreferences.h"

namespace AMBAccounts {
namespace {

using P = PurchasePreferences;
// An entry added here is both saved and loaded, so the column has to exist in the preferences
// table.
constexpr std::pair<const char*, std::string P::*> accounts[] = {
    {"Inventory_Account_No", &P::InventoryAccountNo},   {"Discount_Account_No", &P::DiscountAccountNo},
    {"Cash_Purchase_Account_No", &P::CashPurchaseAccountNo}, {"Pur_Variance_Account_No", &P::PurVarianceAccountNo},
    {"FOC_Account_No", &P::FOCAccountNo},               {"Pur_Accrual_Account_No", &P::PurAccrualAccountNo},
};
constexpr std::pair<const char*, bool P::*> flags[] = {
    {"Generate_Debit_Memo", &P::GenerateDebitMemo},
    {"Decrease_Stock", &P::DecreaseStock},
};

}  // namespace

bool PurchasePreferences::Save_Purchase_Preferences() {
    Columns columns;
    for (const auto& [column, property] : accounts) columns.emplace_back(column, this->*property);
    for (const auto& [column, property] : flags) columns.emplace_back(column, this->*property);
    columns.emplace_back("Last_Update", LastUpdate);
    return saveRow(columns);
}

bool PurchasePreferences::Get_Purchase_Preferences(std::string Company_Prefix, std::string Branch_Prefix) {
    // A null connection tells read that the caller supplied none; the other overload passes the
    // address of its own.
    return read(std::move(Company_Prefix), std::move(Branch_Prefix), nullptr);
}

bool PurchasePreferences::Get_Purchase_Preferences(Db::Connection& connection, std::string Company_Prefix,
                                                   std::string Branch_Prefix) {
    return read(std::move(Company_Prefix), std::move(Branch_Prefix), &connection);
}

bool PurchasePreferences::read(std::string companyPrefix, std::string branchPrefix, Db::Connection* connection) {
    return loadRow(std::move(companyPrefix), std::move(branchPrefix), "Invalid Company and Branch Code",
                   [this](const Db::Recordset& row, Db::Connection&) { load(row); }, connection);
}

void PurchasePreferences::load(const Db::Recordset& row) {
    CompanyPrefix = row["Company_Prefix"].toString();
    BranchPrefix = row["Branch_Prefix"].toString();
    for (const auto& [column, property] : accounts) this->*property = AccountColumn(row[column]);
    // A Null leaves the property alone: DecreaseStock that was true before the load stays true.
    // Reusing one object for several branches can therefore carry a flag over.
    for (const auto& [column, property] : flags)
        if (!row[column].isNull()) this->*property = row[column].toBool();
    LastUpdate = StampOrToday(row["Last_Update"]);
}

}  // namespace AMBAccounts
