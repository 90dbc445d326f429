#pragma once
// Fills the program-wide state from the database once per run, after the login: the company,
// the branch, its open financial year, settings, home currency and preferences. Loading goes on
// whatever happens; each step that fails keeps its members, and the failure is added to the
// program's error collection so the shell can show it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Components/AMBError/AMBErrs.h"
#include "Components/AMBSystem/GlobalVariables.h"
#include "Platform/Database/Connection.h"

namespace AMBSystem {

class GlobalVariablesLoader {
public:
    // The program reads and writes texts, numbers and dates the same way whatever the user's
    // locale (English names, "." decimals, left to right), so this is the identifier it runs under.
    static constexpr int32_t FixedLocaleId = 1033;
    // The one identifier that lays the windows out right to left.
    static constexpr int32_t RightToLeftLocaleId = 15361;

    GlobalVariablesLoader(GlobalVariables& state, AMBError::AMBErrs& errors, int32_t userLocaleId = FixedLocaleId)
        : state_(state), errors_(errors), userLocaleId_(userLocaleId) {}

    // Reads CompanyPrefix and BranchPrefix of the state from its ConnectionString. Never throws.
    void Load();
    // Only the company's row: its name, printed address, phone, fax and digits (after its setup
    // is saved, so that what prints next carries it).
    void LoadCompany();

private:
    // Runs one step; an exception ends that step only and is recorded under its name.
    template <class Step>
    void attempt(std::string step, Step&& body);
    void record(const std::string& message, std::optional<int32_t> number = std::nullopt);
    // A column of the current row; a missing column is recorded and reads as Null.
    Db::Value column(const Db::Recordset& row, std::string_view name);

    void readSetup(Db::Connection& db);
    void loadCompany(Db::Connection& db);
    void loadBranch(Db::Connection& db);
    void loadFinancialYear(Db::Connection& db);
    void loadSettings(Db::Connection& db);
    void applySetting(Db::Connection& db, const std::string& name, const Db::Value& value);
    void loadLocation(Db::Connection& db, const Db::Value& value);
    void loadHomeCurrency(Db::Connection& db);
    void loadInventoryPreferences(Db::Connection& db);
    void loadSalesPreferences(Db::Connection& db);
    void loadSpellCheckPreferences(Db::Connection& db);

    Db::Recordset branchRow(Db::Connection& db, const char* sql);

    GlobalVariables& state_;
    AMBError::AMBErrs& errors_;
    int32_t userLocaleId_;
    std::string step_;
};

}  // namespace AMBSystem
