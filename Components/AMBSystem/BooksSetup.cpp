#include "Components/AMBSystem/BooksSetup.h"

namespace AMBSystem {
namespace {

// Only the columns a document takes: the rows also hold counters and balances that every save moves.
constexpr const char* companyRow =
    "SELECT Company_Name, QtyDigits, PricingDigits, AmountDigits FROM Company_Master WHERE Company_Prefix = ?";
constexpr const char* branchRow =
    "SELECT Branch_Name, HO_Flag, default_Currency_Code FROM Branch_Master WHERE Company_Prefix = ? AND "
    "Branch_Prefix = ?";
constexpr const char* homeCurrency =
    "SELECT c.Currency_Name, c.Currency_Symbol, c.Currency_Decimal FROM Currency_Master c JOIN Branch_Master b ON "
    "b.default_Currency_Code = c.Currency_Code WHERE b.Company_Prefix = ? AND b.Branch_Prefix = ?";
constexpr const char* years =
    "SELECT Fin_Yr_ID, Fin_Yr_Start_Date, Fin_Yr_End_Date, Fin_Yr_End_Flag, Fin_Yr_Prefix FROM Financial_Year "
    "WHERE Company_Prefix = ? AND Branch_Prefix = ? ORDER BY Fin_Yr_ID";
constexpr const char* taxAuthorities =
    "SELECT Code, TaxRate, AccountNo FROM TaxAuthorities WHERE Company_Prefix = ? AND Branch_Prefix = ? ORDER BY Code";
constexpr const char* taxCodes =
    "SELECT m.Tax_Code, m.Tax_Rate, m.Tax_Type, m.DefaultCode, d.TaxAuthorityCode, d.TaxAuthorityRate FROM "
    "TaxCodeMaster m LEFT JOIN TaxCodeDetails d ON d.TaxCode = m.Tax_Code WHERE m.Company_Prefix = ? AND "
    "m.Branch_Prefix = ? ORDER BY m.Tax_Code, d.TaxCode_Detail_ID";
// The preference tables hold nothing but preferences: every column counts.
constexpr const char* preferenceTables[] = {"Default_Account_Preferences", "Default_Sales_Preferences",
                                            "Default_Purchase_Preferences", "Default_Inventory_Preferences"};

void append(std::vector<std::string>& values, const Db::Recordset& rows) {
    values.push_back(std::to_string(rows.recordCount()));
    for (size_t row = 0; row < rows.recordCount(); ++row)
        for (size_t field = 0; field < rows.fieldCount(); ++field) {
            const Db::Value value = rows.at(row, field);
            values.push_back(value.isNull() ? std::string("\x01") : value.toString());
        }
}

}  // namespace

BooksSetup BooksSetup::Read(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix) {
    BooksSetup setup;
    setup.companyPrefix_ = companyPrefix;
    setup.branchPrefix_ = branchPrefix;
    // A set-up form's change of these rows waits for the verb that read them.
    const std::string held = db.dialect() == Db::Dialect::PostgreSQL ? " FOR SHARE" : "";
    const Db::Params company{companyPrefix};
    const Db::Params branch{companyPrefix, branchPrefix};
    append(setup.values_, db.query(companyRow + held, company));
    append(setup.values_, db.query(branchRow + held, branch));
    for (const char* sql : {homeCurrency, years, taxAuthorities, taxCodes}) append(setup.values_, db.query(sql, branch));
    for (const char* table : preferenceTables)
        append(setup.values_, db.query(std::string("SELECT * FROM ") + table +
                                           " WHERE Company_Prefix = ? AND Branch_Prefix = ?",
                                       branch));
    return setup;
}

void BooksSetup::requireCurrent(Db::Connection& db) const {
    if (Read(db, companyPrefix_, branchPrefix_) != *this) throw SetupChangedError();
}

}  // namespace AMBSystem
