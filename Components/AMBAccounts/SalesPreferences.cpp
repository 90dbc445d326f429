/*
 * Moves a branch's sales preferences between this object's properties and its database row. Three
 * tables pair columns with member pointers for accounts, flags and captions, and the save and load
 * loops both run over them. IncludeSalesTax and LastUpdate are handled by name beside the tables.
 * Both getters end in the same load and differ in the connection and in the text for a missing
 * row.
 */
#include "Components/AMBAccounts/SalesPreferences.h"

namespace AMBAccounts {
namespace {

using P = SalesPreferences;
// A property takes part in saving and loading through its entry in one of these tables; one
// without an entry, such as RentalInvAccountNo, is neither written nor read here.
constexpr std::pair<const char*, std::string P::*> accounts[] = {
    {"Cash_Sales_Account_No", &P::CashSalesAccountNo}, {"Credit_Sales_Account_No", &P::CreditSalesAccountNo},
    {"COG_Account_No", &P::COGAccountNo},              {"Sales_Disc_Account_No", &P::SalesDiscAccountNo},
    {"Sales_Return_Account_No", &P::SalesReturnAccountNo}, {"FOC_Account_No", &P::FOCAccountNo},
};
constexpr std::pair<const char*, bool P::*> flags[] = {
    {"Cash_SO_Delivery_Flag", &P::CashSODeliveryFlag},     {"Cash_SO_Cash_Memo_Flag", &P::CashSOCashMemoFlag},
    {"Credit_SO_Delivery_Flag", &P::CreditSODeliveryFlag}, {"Credit_SO_Invoice_Flag", &P::CreditSOInvoiceFlag},
    {"Generate_Credit_Memo", &P::GenerateCreditMemo},      {"Reduce_Stocks", &P::ReduceStocks},
};
constexpr std::pair<const char*, std::string P::*> captions[] = {
    {"TaxCodeCaption", &P::TaxCodeCaption},
    {"TaxAuthorityCaption", &P::TaxAuthorityCaption},
    {"TaxRateCaption", &P::TaxRateCaption},
    {"TaxAmountCaption", &P::TaxAmountCaption},
};

}  // namespace

bool SalesPreferences::Save_Sales_Preferences() {
    Columns columns;
    for (const auto& [column, property] : accounts) columns.emplace_back(column, this->*property);
    for (const auto& [column, property] : flags) columns.emplace_back(column, this->*property);
    for (const auto& [column, property] : captions) columns.emplace_back(column, this->*property);
    // This flag is outside the flags table, so it needs its own line here and a matching one in
    // load.
    columns.emplace_back("IncludeSalesTax", IncludeSalesTax);
    columns.emplace_back("Last_Update", LastUpdate);
    return saveRow(columns);
}

bool SalesPreferences::Get_Sales_Preferences(std::string Company_Prefix, std::string Branch_Prefix) {
    return loadRow(std::move(Company_Prefix), std::move(Branch_Prefix), "Invalid Company or Branch",
                   [this](const Db::Recordset& row, Db::Connection&) { load(row); });
}

bool SalesPreferences::Get_Sales_Preferences(Db::Connection& connection, std::string Company_Prefix,
                                             std::string Branch_Prefix, std::string_view missingRow) {
    // missingRow lets the caller word the failure for its own context, where the other overload
    // uses a fixed text.
    return loadRow(std::move(Company_Prefix), std::move(Branch_Prefix), missingRow,
                   [this](const Db::Recordset& row, Db::Connection&) { load(row); }, &connection);
}

void SalesPreferences::load(const Db::Recordset& row) {
    for (const auto& [column, property] : accounts) this->*property = AccountColumn(row[column]);
    // Flags and captions go through NotNull, unlike the accounts, so a row with a Null in one of
    // these columns does not load with a default in its place.
    for (const auto& [column, property] : flags) this->*property = NotNull(row[column]).toBool();
    for (const auto& [column, property] : captions) this->*property = NotNull(row[column]).toString();
    IncludeSalesTax = NotNull(row["IncludeSalesTax"]).toBool();
    LastUpdate = StampOrToday(row["Last_Update"]);
}

}  // namespace AMBAccounts
