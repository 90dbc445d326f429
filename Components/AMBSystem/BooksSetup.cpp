/*
 * Reads the set-up rows of a company and branch and keeps every value in one flat list, beside the
 * few figures that documents ask for. Two set-ups are equal when all of this is equal, and
 * requireCurrent uses that: it reads again and throws on any difference. Because the list is
 * compared by position, the order of the queries and of their rows is part of the comparison.
 */
#include "Components/AMBSystem/BooksSetup.h"

#include "Components/AMBSystem/CompanyDigits.h"

#include <algorithm>

#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {
namespace {

// Only the columns a document takes: the rows also hold counters and balances that every save moves.
constexpr const char* companyRow =
    "SELECT Company_Name, QtyDigits, PricingDigits, AmountDigits FROM Company_Master WHERE Company_Prefix = ?";
constexpr const char* branchRow =
    "SELECT Branch_Name, HO_Flag, default_Currency_Code FROM Branch_Master WHERE Company_Prefix = ? AND "
    "Branch_Prefix = ?";
// An inner join: a branch without a default currency, or with one missing from Currency_Master,
// gives no row and so an empty home currency.
constexpr const char* homeCurrencyRow =
    "SELECT c.Currency_Code, c.Currency_Name, c.Currency_Symbol, c.Currency_Decimal FROM Currency_Master c JOIN Branch_Master b ON "
    "b.default_Currency_Code = c.Currency_Code WHERE b.Company_Prefix = ? AND b.Branch_Prefix = ?";
// The ORDER BY matters here and in the lists below: the same rows returned in another order would
// compare as a changed set-up.
constexpr const char* years =
    "SELECT Fin_Yr_ID, Fin_Yr_Start_Date, Fin_Yr_End_Date, Fin_Yr_End_Flag, Fin_Yr_Prefix FROM Financial_Year "
    "WHERE Company_Prefix = ? AND Branch_Prefix = ? ORDER BY Fin_Yr_ID";
constexpr const char* taxAuthorities =
    "SELECT Code, TaxRate, AccountNo FROM TaxAuthorities WHERE Company_Prefix = ? AND Branch_Prefix = ? ORDER BY Code";
constexpr const char* taxCodes =
    "SELECT Tax_Code, Tax_Rate, Tax_Type, DefaultCode FROM TaxCodeMaster WHERE Company_Prefix = ? AND "
    "Branch_Prefix = ? ORDER BY Tax_Code";
// Apart from the codes: the server holds no row of the side of an outer join that may be missing.
constexpr const char* taxCodeAuthorities =
    "SELECT d.TaxCode, d.TaxAuthorityCode, d.TaxAuthorityRate FROM TaxCodeDetails d JOIN TaxCodeMaster m ON "
    "m.Tax_Code = d.TaxCode WHERE m.Company_Prefix = ? AND m.Branch_Prefix = ? ORDER BY d.TaxCode, "
    "d.TaxCode_Detail_ID";
// Settings carry no company of their own: the branch's row, as the program loads it.
constexpr const char* onLineSetting =
    "SELECT Default_Value FROM Default_Setting WHERE Branch_Prefix = ? AND Default_Name = 'ON_LINE_FLAG'";
// The preference tables hold nothing but preferences: every column counts.
constexpr const char* preferenceTables[] = {"Default_Account_Preferences", "Default_Sales_Preferences",
                                            "Default_Purchase_Preferences", "Default_Inventory_Preferences"};

std::string text(const Db::Value& value) { return value.isNull() ? std::string() : value.toString(); }

// As stored, without a text made of each: two reads compare value by value.
void append(std::vector<Db::Value>& values, const Db::Recordset& rows) {
    // The count goes first to mark where each result begins. Two financial years of five columns
    // add 11 values, a 2 and ten fields, and an empty result still adds its 0.
    values.emplace_back(static_cast<int64_t>(rows.recordCount()));
    for (size_t row = 0; row < rows.recordCount(); ++row)
        for (size_t field = 0; field < rows.fieldCount(); ++field) values.push_back(rows.at(row, field));
}

}  // namespace

bool OnLineSetting(const Db::Value& stored, bool fallback) {
    if (stored.isNull()) return fallback;
    try {
        return Text::CBool(Text::Trim(stored.toString()));
    } catch (const std::exception&) {
        return fallback;
    }
}

// The code is trimmed and put in capitals just as Read builds the keys, so " dchot1 " finds
// DCHOT1. An empty result means no such code, which a stored rate of 0 does not.
std::optional<double> BooksSetup::taxRate(const std::string& taxCode) const {
    const auto found = taxRates_.find(Text::UCase(Text::Trim(taxCode)));
    if (found == taxRates_.end()) return std::nullopt;
    return found->second;
}

int BooksSetup::Digits::Stored(const Db::Value& digits, int fallback) {
    constexpr int kMaxDigits = 6;
    if (digits.isNull()) return fallback;
    // Stored figures are forced into 0 to 6: 9 becomes 6 and -1 becomes 0. The fallback is
    // returned as given.
    return std::clamp(static_cast<int>(digits.toInt()), 0, kMaxDigits);
}

BooksSetup::Digits BooksSetup::Digits::Of(const Db::Recordset& company) {
    const Digits defaults;
    if (company.empty()) return defaults;
    // The values must stay in the order in which Digits declares its members. All three are int,
    // so a swap would compile unnoticed.
    return {StoredAmountDigits(company["AmountDigits"]), Stored(company["PricingDigits"], defaults.pricing),
            StoredQuantityDigits(company["QtyDigits"])};
}

BooksSetup BooksSetup::Read(Db::Connection& db, const std::string& companyPrefix, const std::string& branchPrefix,
                            PreferenceRows* preferences) {
    BooksSetup setup;
    setup.companyPrefix_ = companyPrefix;
    setup.branchPrefix_ = branchPrefix;
    // A set-up form's change of these rows waits for the verb that read them (a row added meanwhile
    // is another set-up at the next verb).
    const bool server = db.dialect() == Db::Dialect::PostgreSQL;
    // The clause goes after the whole statement, ORDER BY included. For a join, `of` names the one
    // alias to hold; the rows of the other table are already held by an earlier query in Read.
    const auto held = [server](std::string sql, const char* of = "") {
        return server ? sql + " FOR SHARE" + of : sql;
    };
    const Db::Params company{companyPrefix};
    const Db::Params branch{companyPrefix, branchPrefix};
    const Db::Recordset companyDigits = db.query(held(companyRow), company);
    append(setup.values_, companyDigits);
    append(setup.values_, db.query(held(branchRow), branch));
    const Db::Recordset currency = db.query(held(homeCurrencyRow, " OF c"), branch);
    append(setup.values_, currency);
    append(setup.values_, db.query(held(years), branch));
    append(setup.values_, db.query(held(taxAuthorities), branch));
    const Db::Recordset codes = db.query(held(taxCodes), branch);
    append(setup.values_, codes);
    append(setup.values_, db.query(held(taxCodeAuthorities, " OF d"), branch));
    const Db::Recordset onLine = db.query(held(onLineSetting), {branchPrefix});
    append(setup.values_, onLine);
    for (const char* table : preferenceTables) {
        // A placeholder cannot stand for a table name, so the name is joined in; it comes from the
        // constant list above. The prefixes remain parameters.
        Db::Recordset rows =
            db.query(held(std::string("SELECT * FROM ") + table + " WHERE Company_Prefix = ? AND Branch_Prefix = ?"),
                     branch);
        // Must come before the move below, which hands the rows to the caller and leaves nothing
        // to copy.
        append(setup.values_, rows);
        if (preferences != nullptr) preferences->emplace_back(table, std::move(rows));
    }
    setup.digits_ = Digits::Of(companyDigits);
    setup.companyStored_ = !companyDigits.empty();
    // The test for a row comes first, as an empty result has no value to read. No row, or one that
    // cannot be read, counts as off.
    setup.onLine_ = !onLine.empty() && OnLineSetting(onLine["Default_Value"], false);
    // Codes that differ only in letter case or outer blanks share one key, and the later in
    // Tax_Code order sets the rate.
    for (size_t row = 0; row < codes.recordCount(); ++row)
        setup.taxRates_[Text::UCase(Text::Trim(text(codes.at(row, "Tax_Code"))))] = codes.at(row, "Tax_Rate").toDouble();
    setup.homeCurrency_ = HomeCurrency::Of(currency);
    return setup;
}

BooksSetup::HomeCurrency BooksSetup::HomeCurrency::Of(const Db::Recordset& currency) {
    if (currency.empty()) return {};
    return {text(currency["Currency_Code"]), text(currency["Currency_Symbol"]),
            Digits::Stored(currency["Currency_Decimal"], 2)};
}

BooksSetup::HomeCurrency BooksSetup::HomeCurrency::Of(Db::Connection& db, const std::string& companyPrefix,
                                                      const std::string& branchPrefix) {
    return Of(db.query(homeCurrencyRow, {companyPrefix, branchPrefix}));
}

// Call it inside the verb's transaction, before anything is stored: the rows it reads then stay
// held on PostgreSQL, so the set-up found equal here is still the same when the verb writes.
void BooksSetup::requireCurrent(Db::Connection& db) const {
    if (Read(db, companyPrefix_, branchPrefix_) != *this) throw SetupChangedError();
}

}  // namespace AMBSystem
