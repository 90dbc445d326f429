// What a new database holds: the first company "DC" with head office "HO", ready for its first
// documents without any set-up, and the shared reference rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Components/AMBError/AMBErrs.h"
#include "Components/AMBSystem/Branch.h"
#include "Components/AMBSystem/GlobalVariables.h"
#include "Components/AMBSystem/InstallationSettings.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Passwords/Verifier.h"

namespace {

class NewDatabase : public Testing::DatabaseTest {
protected:
    std::string text(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toString(); }
    int64_t count(const std::string& sql, const Db::Params& params = {}) { return db().scalar(sql, params).toInt64(); }
    bool accountExists(const std::string& accountNo) {
        return count("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Account_No = ? AND Company_Prefix = 'DC' AND "
                     "Branch_Prefix = 'HO'",
                     {accountNo}) == 1;
    }
};

struct DocumentType {
    const char* prefix;
    const char* rightsNo;  // "" for none
    const char* type;
};

// Every document type the programs number, with the right and category that code looks them up by.
constexpr DocumentType documentTypes[] = {
    {"IOB", "204", "Inventory"},  {"ADJ", "210", "Inventory"},    {"SOR", "302", "Sales"},
    {"DEL", "303", "Sales"},      {"DDL", "304", "Sales"},        {"INV", "305", "Sales"},
    {"CHM", "307", "Sales"},      {"SRT", "308", "Sales"},        {"COB", "309", "Sales"},
    {"LPO", "402", "Purchase"},   {"GRN", "405", "Purchase"},     {"PIV", "407", "Purchase"},
    {"PRT", "409", "Purchase"},   {"VOB", "410", "Purchase"},     {"CAP", "411", "Purchase"},
    {"CRM", "504", "DebitCredit"}, {"DRM", "504", "DebitCredit"}, {"BKV", "505", "Voucher"},
    {"JVR", "505", "Voucher"},    {"PAY", "508", "Accounts"},     {"REC", "509", "Accounts"},
    {"BKT", "602", "Bank"},       {"BRC", "605", "Bank"},         {"SLG", "2001", "Internal"},
    {"PLG", "2002", "Internal"},  {"STM", "2003", "Internal"},    {"AOB", "", "Accounts"},
    {"BOB", "", "Bank"},          {"PDC", "", "Bank"},            {"USR", "", "Internal"},
    {"RSV", "", "Inventory"},     {"FCR", "", "Accounts"},
};

TEST_P(NewDatabase, EveryDocumentTypeHasItsFreshCounterInTheHeadOffice) {
    EXPECT_EQ(count("SELECT COUNT(*) FROM Document_Prefix"), static_cast<int64_t>(std::size(documentTypes)));
    for (const DocumentType& type : documentTypes) {
        const auto row = db().query("SELECT * FROM Document_Prefix WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO' "
                                    "AND Document_Prefix = ?",
                                    {type.prefix});
        ASSERT_EQ(row.recordCount(), 1u) << type.prefix;
        const int64_t next = std::string(type.prefix) == "USR" ? 1002 : 1001;  // the administrator is user 1001
        EXPECT_EQ(row["Document_Next_No"].toInt64(), next) << type.prefix;
        EXPECT_EQ(db().scalar("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Company_Prefix = 'DC' AND "
                              "Branch_Prefix = 'HO' AND Document_Prefix = ?",
                              {type.prefix})
                      .toInt64(),
                  next)
            << type.prefix;
        EXPECT_EQ(row["Rights_No"].toString(), type.rightsNo) << type.prefix;
        EXPECT_EQ(row["Document_Type"].toString(), type.type) << type.prefix;
        EXPECT_FALSE(row["Manual_Flag"].toBool()) << type.prefix;
        EXPECT_EQ(row["lockedby"], Db::Value("")) << type.prefix;
    }
    // Names that code compares exactly.
    EXPECT_EQ(text("SELECT Document_Name FROM Document_Prefix WHERE Document_Prefix = 'CRM'"), "Credit Memo");
    EXPECT_EQ(text("SELECT Document_Name FROM Document_Prefix WHERE Document_Prefix = 'DRM'"), "Debit Memo");
    EXPECT_EQ(text("SELECT Document_Name FROM Document_Prefix WHERE Document_Prefix = 'AOB'"), "Account Opening Balance");
    // Every right number of a document type is a right.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Document_Prefix d WHERE d.Rights_No IS NOT NULL AND NOT EXISTS "
                    "(SELECT 1 FROM Rights_Master r WHERE r.Rights_No = d.Rights_No)"),
              0);
}

// Account numbers are company, branch, type and identity; every account hangs in its own class's
// tree and names a statement group of its class.
TEST_P(NewDatabase, StandardChartIsOneTreePerClassBuiltAsTheSystemNumbersAccounts) {
    const auto accounts = db().query("SELECT * FROM Chart_Of_Accounts ORDER BY Account_No");
    std::map<std::string, std::string> typeOf;
    for (size_t r = 0; r < accounts.recordCount(); ++r)
        typeOf[accounts.at(r, "Account_No").toString()] = accounts.at(r, "Type_Prefix").toString();
    const auto groups = db().query("SELECT Group_Type_Name, Type_Prefix FROM Account_Group_Types");
    std::map<std::string, std::string> groupType;
    for (size_t r = 0; r < groups.recordCount(); ++r)
        groupType[groups.at(r, "Group_Type_Name").toString()] = groups.at(r, "Type_Prefix").toString();

    int roots = 0;
    for (size_t r = 0; r < accounts.recordCount(); ++r) {
        const auto field = [&](const char* name) { return accounts.at(r, name).toString(); };
        const std::string no = field("Account_No");
        EXPECT_EQ(no, field("Company_Prefix") + field("Branch_Prefix") + field("Type_Prefix") + field("Account_Identity"));
        EXPECT_EQ(field("Company_Prefix") + field("Branch_Prefix"), "DCHO") << no;
        EXPECT_TRUE(field("Balance_Type") == "Debit" || field("Balance_Type") == "Credit") << no;
        EXPECT_EQ(accounts.at(r, "Account_Balance").toDouble(), 0.0) << no;
        if (field("Head_Account_Number") == "0") {
            ++roots;
            continue;
        }
        EXPECT_EQ(typeOf[field("Head_Account_Number")], field("Type_Prefix")) << no << " under another class";
        EXPECT_TRUE(accounts.at(r, "default_account_flag").toBool()) << no;
        ASSERT_TRUE(groupType.count(field("Group_Type_Name"))) << no << ": " << field("Group_Type_Name");
        EXPECT_EQ(groupType[field("Group_Type_Name")], field("Type_Prefix")) << no;
    }
    EXPECT_EQ(roots, 5);
    EXPECT_EQ(text("SELECT Balance_Type FROM Chart_Of_Accounts WHERE Account_No = 'DCHOEQ3'"), "Credit");

    // The cash flow statement finds the cash accounts by name and the heads by identity.
    for (const char* name : {"Cash In Hand", "Cash At Bank"})
        EXPECT_EQ(text("SELECT Account_No FROM Chart_Of_Accounts WHERE Account_Name = ?", {name}).size(), 11u) << name;
    for (const char* head : {"DCHOAS110", "DCHOAS111", "DCHOAS112", "DCHOAS113", "DCHOAS114", "DCHOLI210", "DCHOLI211",
                             "DCHOIN413", "DCHOEX511"})
        EXPECT_TRUE(accountExists(head)) << head;
}

// The first invoice, receipt or purchase posts without set-up: every posting account is an account.
TEST_P(NewDatabase, EveryPreferenceAccountOfTheHeadOfficeIsAnAccountOfItsChart) {
    for (const char* table : {"Default_Account_Preferences", "Default_Sales_Preferences", "Default_Purchase_Preferences"}) {
        const auto row = db().query(std::string("SELECT * FROM ") + table +
                                    " WHERE Company_Prefix = 'DC' AND Branch_Prefix = 'HO'");
        ASSERT_EQ(row.recordCount(), 1u) << table;
        int accountColumns = 0;
        for (size_t c = 0; c < row.fieldCount(); ++c) {
            std::string column = row.fieldName(c);
            std::transform(column.begin(), column.end(), column.begin(), ::tolower);
            if (!column.ends_with("_account_no")) continue;
            ++accountColumns;
            EXPECT_TRUE(accountExists(row.field(c).toString())) << table << "." << column << " = " << row.field(c).toString();
        }
        EXPECT_GE(accountColumns, 6) << table;
    }
    EXPECT_EQ(text("SELECT Retained_Earnings_Account_No FROM Default_Account_Preferences"), "DCHOEQ31002");
    // Captions and flags a new branch's sales preferences must load with.
    const auto sales = db().query("SELECT * FROM Default_Sales_Preferences");
    EXPECT_EQ(sales["TaxCodeCaption"], Db::Value("Tax Code"));
    EXPECT_EQ(sales["Sales_Qty_Digits"].toInt(), 3);
    EXPECT_TRUE(sales["Last_Update"].isNull());
    EXPECT_EQ(count("SELECT CustomerNextNo FROM Default_General_Preferences WHERE Branch_Prefix = 'HO'"), 1001);
}

TEST_P(NewDatabase, TrialBalanceOfTheNewCompanyIsZero) {
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 0);
    EXPECT_EQ(db().scalar("SELECT COALESCE(SUM(Opening_Balance), 0) FROM Chart_Of_Accounts").toDouble(), 0.0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Account_Balance <> 0 OR Processed_Flag <> 0"), 0);
}

TEST_P(NewDatabase, CompanyAndHeadOfficeLoadAndAskNoLoginTheirPasswordsAreVerifiers) {
    const auto shipped = AMBSystem::InstallationSettings::Load();
    const auto company = db().query("SELECT * FROM Company_Master");
    ASSERT_EQ(company.recordCount(), 1u);
    EXPECT_EQ(company["Company_Name"], Db::Value("Demo Company"));
    EXPECT_EQ(company["Admin_Password"], Db::Value(""));
    EXPECT_TRUE(Passwords::IsVerifier(company["System_Password"].toString()));
    EXPECT_TRUE(Passwords::Matches(shipped.SystemPassword, company["System_Password"].toString()));

    AMBSystem::Branch branch;
    branch.ADOConnectionString = connectionString();
    branch.BranchPrefix("HO");
    ASSERT_TRUE(branch.Get_Branch()) << branch.ErrDesc();
    EXPECT_EQ(branch.CompanyPrefix(), "DC");
    EXPECT_TRUE(branch.HOFlag);
    EXPECT_EQ(branch.Settings()->Count(), 12);
    std::map<std::string, std::string> settings;
    for (const auto& setting : *branch.Settings()) settings[setting->DefaultName] = setting->DefaultValue;
    EXPECT_EQ(settings["Initial Setup"], "Yes");  // a new database opens the set-up check list
    EXPECT_EQ(settings["DATE_FORMAT"], "dd/MM/yyyy");
    EXPECT_EQ(text("SELECT Admin_Password FROM Branch_Master WHERE Branch_Prefix = 'HO'"), "");
    EXPECT_TRUE(Passwords::Matches(shipped.DefaultManagerPassword,
                                   text("SELECT Manager_Password FROM Branch_Master WHERE Branch_Prefix = 'HO'")));

    // The branch's country, its currency and that currency's country are rows of their tables.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Branch_Master b JOIN Country_Master c ON c.Country_id = b.Country_ID "
                    "JOIN Currency_Master m ON m.Currency_Code = b.default_Currency_Code "
                    "JOIN Country_Master k ON k.Country_Name = m.Country_Name"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Currency_Master WHERE Default_Currency_Flag <> 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Currency_Master m WHERE NOT EXISTS "
                    "(SELECT 1 FROM Country_Master c WHERE c.Country_Name = m.Country_Name)"),
              0);
}

TEST_P(NewDatabase, AdministratorHoldsEveryRightUnderTheDefaultPassword) {
    const auto admin = db().query("SELECT * FROM user_master");
    ASSERT_EQ(admin.recordCount(), 1u);
    EXPECT_EQ(admin["User_No"], Db::Value("DCHOUSR01001"));
    EXPECT_EQ(admin["user_identity"].toInt(), 1001);
    EXPECT_TRUE(Passwords::IsVerifier(admin["user_password"].toString()));
    EXPECT_TRUE(Passwords::Matches(AMBSystem::InstallationSettings::Load().DefaultAdminPassword,
                                   admin["user_password"].toString()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Access_control_rights WHERE User_No = 'DCHOUSR01001'"),
              count("SELECT COUNT(*) FROM Rights_Master"));
}

// Every module the toolbar lists has an entry to show it by; "700" stays off the toolbar.
TEST_P(NewDatabase, ToolbarModulesHaveVisibleEntriesAndReportListFollowsTheDispatch) {
    const auto modules = db().query("SELECT Rights_No, Rights_Name FROM Rights_Master WHERE Rights_Parent_No = '0' AND "
                                    "Menu_Type = 2 AND Display_Flag = 1 AND Rights_No <> '700' ORDER BY Menu_Order");
    std::vector<std::string> names;
    for (size_t r = 0; r < modules.recordCount(); ++r) {
        names.push_back(modules.at(r, "Rights_Name").toString());
        EXPECT_GT(count("SELECT COUNT(*) FROM Rights_Master WHERE Rights_Parent_No = ? AND Menu_Type = 2 AND "
                        "Menu_Order <> 0 AND Display_Flag = 1",
                        {modules.at(r, "Rights_No")}),
                  0)
            << names.back();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Accounts", "Inventory", "Purchase", "Sales", "Bank", "Reports"}));

    // Per category, Report_Index runs from 0 up to the last index the report centre dispatches.
    const std::map<int, int> reportsPerCategory{{0, 8}, {1, 6}, {2, 9}, {3, 7}, {4, 7}, {5, 14}, {6, 9}, {7, 7}};
    for (const auto& [category, reports] : reportsPerCategory) {
        const auto list = db().query("SELECT Report_Index FROM Report_Mapping WHERE Module_Index = ? ORDER BY Report_Index",
                                     {category});
        ASSERT_EQ(list.recordCount(), static_cast<size_t>(reports)) << category;
        for (size_t r = 0; r < list.recordCount(); ++r) EXPECT_EQ(list.at(r, "Report_Index").toInt(), static_cast<int>(r));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM Report_Mapping WHERE Module_Index > 7"), 0);
    EXPECT_EQ(text("SELECT INV_Location_Name FROM Inventory_Location WHERE INV_Location_Code = 1"), "Location1");
    EXPECT_EQ(text("SELECT Unit_Name FROM Unit_Master WHERE Unit_Code = 1"), "Each");
}

// A second branch made by the set-up copies what the first company ships.
TEST_P(NewDatabase, BranchMadeLaterTakesTheHeadOfficesCountersAdministratorAndChart) {
    AMBSystem::Branch branch;
    branch.AdoConnectionObject = &db();
    branch.CompanyPrefix("DC");
    branch.BranchPrefix("BR");
    branch.BranchName = "Branch";
    branch.CountryID = 1;
    branch.DefaultCurrencyCode = "USD";
    branch.BranchType = "Local";
    branch.ReplicationFlag = true;
    branch.Settings();
    db().begin();
    ASSERT_TRUE(branch.Create_Branch()) << branch.ErrDesc();
    db().commit();

    EXPECT_EQ(count("SELECT COUNT(*) FROM Document_Prefix WHERE Branch_Prefix = 'BR'"),
              static_cast<int64_t>(std::size(documentTypes)));
    EXPECT_EQ(count("SELECT Document_Next_No FROM Document_Prefix WHERE Branch_Prefix = 'BR' AND Document_Prefix = 'USR'"),
              1002);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Access_control_rights WHERE User_No = 'DCBRUSR01001'"),
              count("SELECT COUNT(*) FROM Rights_Master"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Branch_Prefix = 'BR'"),
              count("SELECT COUNT(*) FROM Chart_Of_Accounts WHERE Branch_Prefix = 'HO'"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Chart_Of_Accounts b WHERE b.Branch_Prefix = 'BR' AND b.Head_Account_Number <> '0' "
                    "AND NOT EXISTS (SELECT 1 FROM Chart_Of_Accounts h WHERE h.Account_No = b.Head_Account_Number)"),
              0);
}

// The start-up's load of "DC"/"HO" finds every row it reads. The financial year is the user's
// first set-up step, so its dates stay unset.
TEST_P(NewDatabase, ProgramWideStateLoadsEveryMemberOfTheFirstCompanyWithoutAFailure) {
    AMBSystem::GlobalVariables state;
    state.ConnectionString = connectionString();
    state.CompanyPrefix = "DC";
    state.BranchPrefix = "HO";
    AMBError::AMBErrs errors;
    state.PapulateGlobalVariables(errors);
    for (int32_t i = 1; i <= errors.Count(); ++i) ADD_FAILURE() << errors.Item(i).ErrorMessage;

    EXPECT_EQ(state.CompanyName, "Demo Company");
    EXPECT_EQ(state.CompanyAddress(), ", P.O.Box :  ");
    EXPECT_EQ(state.QtyDigits, 3);
    EXPECT_EQ(state.PricingDigits, 2);
    EXPECT_EQ(state.AmountDigits, 2);
    EXPECT_EQ(state.BranchName(), "Head Office");
    EXPECT_TRUE(state.HOBranchFlag);
    EXPECT_EQ(state.CountryID, "1");
    EXPECT_EQ(state.HomeCurrencyCode, "USD");
    EXPECT_EQ(state.HomeCurrencyName, "US Dollar");
    EXPECT_EQ(state.HomeCurrencySymbol, "$");
    EXPECT_EQ(state.DateFormat(), "dd/MM/yyyy");
    EXPECT_EQ(state.AskSaveQuestion(), AMBSystem::gTrue);
    EXPECT_EQ(state.FlexBackground(), AMBSystem::gFalse);
    EXPECT_TRUE(state.OnLineFlag);  // processed documents post
    EXPECT_EQ(state.LocationCode, 1);
    EXPECT_EQ(state.LocationName, "Location1");
    EXPECT_FALSE(state.ShowToolTip);
    EXPECT_FALSE(state.IncludeSalesTax);
    EXPECT_TRUE(state.SpellCheck);
    EXPECT_TRUE(state.Suggest);
    EXPECT_FALSE(state.TypeErrorAction);
    EXPECT_TRUE(state.CheckAsYouType);
    EXPECT_EQ(state.CustomDictionary, 4);
    EXPECT_EQ(state.AutomaticDialog, 1);
    EXPECT_EQ(state.MainDictFile, "VSSP_AE");
    EXPECT_EQ(state.MainThesFile, "VSTH_AE");
    EXPECT_EQ(state.FiscalStartingDate(), Text::DateTime());
}

AMB_DATABASE_TEST_SUITE(NewDatabase);

}  // namespace
