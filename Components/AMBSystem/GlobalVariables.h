#pragma once
// The state of the running program, created once at start-up and kept until the main window
// closes: how to reach the database, the open company and branch, the user, the open financial
// year, digits and home currency, the branch's settings and preferences, and the exchange area
// through which forms hand parameters to the lookup dialogs and read the chosen row back.
// Only the main program holds it; libraries get copies of the values they need.
// The connection strings may carry server credentials: never log or show them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Components/AMBSystem/BooksSetup.h"
#include "Platform/Text/DateTime.h"

namespace AMBError {
class AMBErrs;
}

namespace AMBSystem {

// Members typed by these hold whatever number the caller stores, inside the list or not.
enum Bool : int32_t { gFalse = 0, gTrue = 1 };
enum Digits : int32_t { gZero = 0, gOne = 1, gTwo = 2, gThree = 3, gFour = 4, gFive = 5, gSix = 6 };
enum ProductCode : int32_t { AMBC = 0, AMBP = 1 };

class GlobalVariables {
public:
    // Update service, from the update options.
    std::string UpdateTime;       // "03:00 AM"
    std::string UpdateFrequency;  // "Every Day"
    std::string UpdateOption;     // "AUTOMATIC", "NOTIFY", "DOWNLOAD" or "TURN OFF"

    bool IncludeSalesTax = false;
    int32_t AmountDigits = 0;
    int32_t PricingDigits = 0;
    int32_t QtyDigits = 0;

    // Spell checking.
    std::string MainDictFile;
    std::string MainThesFile;
    int32_t CustomDictionary = 0;
    int32_t AutomaticDialog = 0;
    bool SpellCheck = false;
    bool Suggest = false;
    bool TypeErrorAction = false;
    bool IgnoreInUpperCase = false;
    bool IgnoreWithNumbers = false;
    bool DontCorrectText = false;
    bool CheckAsYouType = false;

    int32_t ProductCode = AMBC;  // 3 for the embedded database, 1 for the server

    // "True" or "False".
    std::string RightToLeft() const;
    // "True" or "False" in any letter case, or a number (0 is false); any other text throws
    // Text::ConversionError ("Type mismatch") and keeps the value.
    void RightToLeft(std::string_view value);

    std::string ReportPath;
    std::string CustomReportPath;  // searched before ReportPath
    bool BankReconcilFlag = false;
    bool HOBranchFlag = false;
    bool OnLineFlag = false;  // off: documents are numbered but not posted
    std::string GroupOfCompanyName;
    std::string ConnectionString;
    std::string ReportConnectionString;
    std::string CompanyPrefix;
    std::string BranchPrefix;
    std::string Database;  // "SQLITE" or "POSTGRESQL"
    bool ShowToolTip = false;

    // Apostrophes to tildes (mValidate true), as names are stored, or tildes back to apostrophes.
    static std::string StringValidation(std::string_view mString, bool mValidate);

    // Loads the company, branch, open year, digits, home currency, settings and preferences of
    // CompanyPrefix and BranchPrefix from ConnectionString's database. Goes on whatever happens:
    // a step that cannot be read keeps its members and adds a record to `errors`.
    void PapulateGlobalVariables(AMBError::AMBErrs& errors);
    // Carries each currency's rate forward over the days from pFinStDate to pFinEndDate that have
    // none, from the day before; pCurCode's rates are left as they are. One transaction on a
    // connection of its own; a database error is thrown and nothing is written.
    void Create_Currency_Details(Text::DateTime pFinStDate, Text::DateTime pFinEndDate,
                                 const std::string& pCurCode) const;

    std::string UserID;
    std::string TempUserID;
    std::string UserNo;
    std::string UserName;

    // Filled by the loader only.
    const std::string& DateFormat() const { return dateFormat_; }
    const std::string& CurrentYear() const { return currentYear_; }
    Bool AskSaveQuestion() const { return askSaveQuestion_ ? gTrue : gFalse; }
    const std::string& FontName() const { return fontName_; }
    int32_t FontSize() const { return 0; }
    Bool FlexBackground() const { return flexBackground_ ? gTrue : gFalse; }

    std::string HomeCurrencyCode;
    std::string HomeCurrencyName;
    std::string HomeCurrencySymbol;
    int32_t HomeCurrencyDecimal = 0;  // decimal places of the home currency

    // FinanceStDate and FiscalStartingDate name one date, and so do FinanceEndDate and FiscalEndDate.
    Text::DateTime FinanceStDate() const { return fiscalStartingDate_; }
    void FinanceStDate(Text::DateTime date) { fiscalStartingDate_ = date; }
    Text::DateTime FinanceEndDate() const { return fiscalEndDate_; }
    void FinanceEndDate(Text::DateTime date) { fiscalEndDate_ = date; }

    // The set-up as the loader read it, before the members taken from it: a verb stores nothing
    // once the books' set-up is another (BooksSetup). None: never read.
    std::optional<BooksSetup> SetupRead;

    std::string CompanyName;  // apostrophes restored
    // Report header lines, filled by the loader only.
    const std::string& CompanyAddress() const { return companyAddress_; }
    const std::string& CompanyCity() const { return companyCity_; }
    // The address printed on documents and report headers (AMBSystem::CompanyAddressLine); Company
    // Setup sets it again after a save.
    const std::string& CompanyAddressLine() const { return companyAddressLine_; }
    void CompanyAddressLine(std::string line) { companyAddressLine_ = std::move(line); }
    const std::string& CompanyPhone() const { return companyPhone_; }
    const std::string& CompanyFax() const { return companyFax_; }
    const std::string& BranchName() const { return branchName_; }

    // Lookup exchange: a form sets the queries, columns, order and layout code, shows the lookup
    // dialog and, when LookupSelected is set, reads the chosen row from Result1 to Result5.
    std::string LookupSql1;
    std::string LookupSql2;
    std::string LookupSql3;
    std::string LookupSql4;
    std::string LookupSql5;
    std::string LookupSearchSql;
    std::string LookupKeyword;
    // Non-zero once the user chose a row; a Boolean stored here becomes -1 or 0.
    int32_t LookupSelected() const { return lookupSelected_; }
    void LookupSelected(int32_t value) { lookupSelected_ = value; }
    void LookupSelected(bool chosen) { lookupSelected_ = chosen ? -1 : 0; }
    int32_t LookupCriteria = gZero;  // layout code of the dialog, 0 to 8
    std::string Result5;
    std::string Result4;
    std::string Result3;
    std::string Result2;
    std::string Result1;

    Text::DateTime FiscalStartingDate() const { return fiscalStartingDate_; }
    void FiscalStartingDate(Text::DateTime date) { fiscalStartingDate_ = date; }
    Text::DateTime FiscalEndDate() const { return fiscalEndDate_; }
    void FiscalEndDate(Text::DateTime date) { fiscalEndDate_ = date; }
    std::string FiscalYear;

    // Costing is always by moving average.
    const std::string& InventoryCostingType() const { return inventoryCostingType_; }

    bool LoginFlag = false;
    std::string FormName;  // document whose print options are edited
    std::string LookupColumn1;
    std::string LookupColumn2;
    std::string LookupColumn3;
    std::string LookupColumn4;
    std::string LookupOrder;
    std::string LookupColumn5;
    int32_t LocationCode = 0;
    std::string LocationName;
    std::string ItemDescription;  // text of the item-description pop-up
    std::string CountryID;

private:
    // Fills the members that have no setter.
    friend class GlobalVariablesLoader;

    inline static const std::string fontName_;
    inline static const std::string inventoryCostingType_ = "AVEG";

    bool rightToLeft_ = false;
    std::string dateFormat_;
    std::string currentYear_;
    bool askSaveQuestion_ = false;
    bool flexBackground_ = false;
    Text::DateTime fiscalStartingDate_;
    Text::DateTime fiscalEndDate_;
    std::string companyAddress_;
    std::string companyCity_;
    std::string companyAddressLine_;
    std::string companyPhone_;
    std::string companyFax_;
    std::string branchName_;
    int32_t lookupSelected_ = gFalse;
};

}  // namespace AMBSystem
