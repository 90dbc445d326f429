#include "Components/AMBSystem/GlobalVariablesLoader.h"

#include <exception>
#include <memory>
#include <utility>

#include "Components/AMBSystem/CompanyAddress.h"
#include "Platform/Text/Convert.h"
#include "Platform/Text/Strings.h"

namespace AMBSystem {
namespace {

constexpr const char* moduleName = "AMBSystem.GlobalVariables";
constexpr const char* methodName = "PapulateGlobalVariables";

// Rows of the current branch are read by company and branch together.
constexpr const char* selectCompany = "SELECT * FROM Company_Master WHERE Company_Prefix = ?";
constexpr const char* selectBranch = "SELECT * FROM Branch_Master WHERE Company_Prefix = ? AND Branch_Prefix = ?";
constexpr const char* selectOpenYear =
    "SELECT * FROM Financial_Year WHERE Company_Prefix = ? AND Branch_Prefix = ? AND Fin_Yr_End_Flag = 0 "
    "ORDER BY Fin_Yr_ID";
// Settings carry no company of their own: the branch must be one of the company's.
constexpr const char* selectSettings =
    "SELECT Default_Name, Default_Value FROM Default_Setting s WHERE EXISTS "
    "(SELECT 1 FROM Branch_Master b WHERE b.Company_Prefix = ? AND b.Branch_Prefix = s.Branch_Prefix) "
    "AND s.Branch_Prefix = ?";
constexpr const char* selectLocationName = "SELECT INV_Location_Name FROM Inventory_Location WHERE INV_Location_Code = ?";
constexpr const char* selectCurrency = "SELECT * FROM Currency_Master WHERE Currency_Code = ?";
constexpr const char* selectInventoryPreferences =
    "SELECT * FROM Default_Inventory_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?";
constexpr const char* selectSalesPreferences =
    "SELECT * FROM Default_Sales_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?";
constexpr const char* selectSpellCheckPreferences =
    "SELECT * FROM Default_SpellCheck_Preferences WHERE Company_Prefix = ? AND Branch_Prefix = ?";

// A Null column leaves the member as it was.
void assign(std::string& member, const Db::Value& value) {
    if (!value.isNull()) member = value.toString();
}
void assign(int32_t& member, const Db::Value& value) {
    if (!value.isNull()) member = value.toInt();
}
void assign(bool& member, const Db::Value& value) {
    if (!value.isNull()) member = value.toBool();
}
void assign(Text::DateTime& member, const Db::Value& value) {
    if (!value.isNull()) member = value.toDateTime();
}
void assignTrimmed(std::string& member, const Db::Value& value) {
    if (!value.isNull()) member = Text::Trim(value.toString());
}

// "YES" in any letter case, blanks around allowed.
bool isYes(const Db::Value& value) {
    return Text::UCase(Text::Trim(value.toString())) == "YES";
}

}  // namespace

template <class Step>
void GlobalVariablesLoader::attempt(std::string step, Step&& body) {
    step_ = std::move(step);
    try {
        body();
    } catch (const Db::DatabaseError& error) {
        record(error.description(), error.number());
    } catch (const std::exception& error) {
        record(error.what());
    }
}

void GlobalVariablesLoader::record(const std::string& message, std::optional<int32_t> number) {
    errors_.Add(state_.CompanyName, state_.branchName_, moduleName, methodName, step_ + ": " + message, number);
}

Db::Value GlobalVariablesLoader::column(const Db::Recordset& row, std::string_view name) {
    if (row.fieldIndex(name) >= 0) return row[name];
    record("no column " + std::string(name));
    return {};
}

void GlobalVariablesLoader::Load() {
    state_.rightToLeft_ = userLocaleId_ == RightToLeftLocaleId;
    std::unique_ptr<Db::Connection> db;
    attempt("Connection", [&] { db = Db::Connection::open(state_.ConnectionString); });
    if (!db) return;
    readSetup(*db);
    attempt("Company", [&] { loadCompany(*db); });
    attempt("Branch", [&] { loadBranch(*db); });
    attempt("Financial year", [&] { loadFinancialYear(*db); });
    attempt("Settings", [&] { loadSettings(*db); });
    attempt("Home currency", [&] { loadHomeCurrency(*db); });
    attempt("Inventory preferences", [&] { loadInventoryPreferences(*db); });
    attempt("Sales preferences", [&] { loadSalesPreferences(*db); });
    attempt("Spell-check preferences", [&] { loadSpellCheckPreferences(*db); });
}

// First: a change made while the rest is read leaves it older than the members, never newer. What
// cannot be read is told by the step that reads it; the first save then takes the set-up.
void GlobalVariablesLoader::readSetup(Db::Connection& db) {
    state_.SetupRead.reset();
    try {
        state_.SetupRead = BooksSetup::Read(db, state_.CompanyPrefix, state_.BranchPrefix);
    } catch (const std::exception&) {
    }
}

void GlobalVariablesLoader::LoadCompany() {
    std::unique_ptr<Db::Connection> db;
    attempt("Connection", [&] { db = Db::Connection::open(state_.ConnectionString); });
    if (db) attempt("Company", [&] { loadCompany(*db); });
}

void GlobalVariablesLoader::loadCompany(Db::Connection& db) {
    const Db::Recordset row = db.query(selectCompany, {state_.CompanyPrefix});
    if (row.empty()) return;
    const Db::Value name = column(row, "Company_Name");
    if (!name.isNull()) state_.CompanyName = GlobalVariables::StringValidation(name.toString(), false);
    // Null parts leave their labels standing alone.
    state_.companyAddress_ = column(row, "Company_Address").toString() + ", P.O.Box : " +
                             column(row, "Company_Postal").toString() + " ";
    state_.companyCity_ = column(row, "Company_City").toString() + " ";
    state_.companyPhone_ = "Phone : " + column(row, "Company_Phone").toString() + " ";
    state_.companyFax_ = " - Fax : " + column(row, "Company_Fax").toString() + " ";
    assign(state_.QtyDigits, column(row, "QtyDigits"));
    assign(state_.PricingDigits, column(row, "PricingDigits"));
    assign(state_.AmountDigits, column(row, "AmountDigits"));
    state_.companyAddressLine_ = CompanyAddressLine(db, state_.CompanyPrefix);
}

Db::Recordset GlobalVariablesLoader::branchRow(Db::Connection& db, const char* sql) {
    return db.query(sql, {state_.CompanyPrefix, state_.BranchPrefix});
}

void GlobalVariablesLoader::loadBranch(Db::Connection& db) {
    const Db::Recordset row = branchRow(db, selectBranch);
    if (row.empty()) return;
    assign(state_.branchName_, column(row, "Branch_Name"));
    assign(state_.HOBranchFlag, column(row, "HO_Flag"));
    assign(state_.CountryID, column(row, "Country_ID"));
    assignTrimmed(state_.HomeCurrencyCode, column(row, "default_Currency_Code"));
}

void GlobalVariablesLoader::loadFinancialYear(Db::Connection& db) {
    const Db::Recordset row = branchRow(db, selectOpenYear);
    if (row.empty()) return;
    assign(state_.fiscalStartingDate_, column(row, "Fin_Yr_Start_Date"));
    assign(state_.fiscalEndDate_, column(row, "Fin_Yr_End_Date"));
    const std::string prefix = column(row, "Fin_Yr_Prefix").toString();
    if (!prefix.empty()) state_.currentYear_ = prefix;
}

void GlobalVariablesLoader::loadSettings(Db::Connection& db) {
    Db::Recordset rows = db.query(selectSettings, {state_.CompanyPrefix, state_.BranchPrefix});
    for (; !rows.eof(); rows.moveNext()) {
        const std::string name = Text::UCase(Text::Trim(rows["Default_Name"].toString()));
        const Db::Value value = rows["Default_Value"];
        // A bad value spoils its own setting only.
        attempt("Setting " + name, [&] { applySetting(db, name, value); });
    }
}

void GlobalVariablesLoader::applySetting(Db::Connection& db, const std::string& name, const Db::Value& value) {
    if (name == "DATE_FORMAT") {
        assignTrimmed(state_.dateFormat_, value);
    } else if (name == "ASK_SAVE_QUESTION") {
        state_.askSaveQuestion_ = isYes(value);
    } else if (name == "FLEX_BACKGROUND") {
        state_.flexBackground_ = isYes(value);
    } else if (name == "ON_LINE_FLAG") {
        if (!value.isNull()) state_.OnLineFlag = Text::CBool(Text::Trim(value.toString()));
    } else if (name == "LOCATION_CODE") {
        loadLocation(db, value);
    }
}

// The code and the name of one location always go together: a value that is no number changes
// neither, and the name is that of the code stored.
void GlobalVariablesLoader::loadLocation(Db::Connection& db, const Db::Value& value) {
    if (value.isNull()) return;
    state_.LocationCode = Text::CLng(Text::Trim(value.toString()));
    state_.LocationName = db.scalar(selectLocationName, {state_.LocationCode}).toString();
}

void GlobalVariablesLoader::loadHomeCurrency(Db::Connection& db) {
    const Db::Recordset row = db.query(selectCurrency, {state_.HomeCurrencyCode});
    if (row.empty()) return;
    assignTrimmed(state_.HomeCurrencyName, column(row, "Currency_Name"));
    assignTrimmed(state_.HomeCurrencySymbol, column(row, "Currency_Symbol"));
    assign(state_.HomeCurrencyDecimal, column(row, "Currency_Decimal"));
}

void GlobalVariablesLoader::loadInventoryPreferences(Db::Connection& db) {
    const Db::Recordset row = branchRow(db, selectInventoryPreferences);
    if (row.empty()) return;
    assign(state_.ShowToolTip, column(row, "ShowToolTip"));
}

void GlobalVariablesLoader::loadSalesPreferences(Db::Connection& db) {
    const Db::Recordset row = branchRow(db, selectSalesPreferences);
    if (row.empty()) return;
    state_.IncludeSalesTax = column(row, "IncludeSalesTax").toBool();  // Null is False
}

void GlobalVariablesLoader::loadSpellCheckPreferences(Db::Connection& db) {
    const Db::Recordset row = branchRow(db, selectSpellCheckPreferences);
    if (row.empty()) return;
    assign(state_.SpellCheck, column(row, "CheckSpelling"));
    assign(state_.Suggest, column(row, "Suggest"));
    assign(state_.TypeErrorAction, column(row, "TypingErrorAction"));
    assign(state_.IgnoreInUpperCase, column(row, "IgnoreUpperCase"));
    assign(state_.IgnoreWithNumbers, column(row, "IgnoreWordsWithNos"));
    assign(state_.DontCorrectText, column(row, "DontCorrectText"));
    assign(state_.CheckAsYouType, column(row, "AutoDialog"));
    assign(state_.CustomDictionary, column(row, "CustomDictionary"));
    assign(state_.AutomaticDialog, column(row, "AutomaticDialog"));
    assign(state_.MainThesFile, column(row, "MainThesFile"));
    assign(state_.MainDictFile, column(row, "MainDictFile"));
}

}  // namespace AMBSystem
