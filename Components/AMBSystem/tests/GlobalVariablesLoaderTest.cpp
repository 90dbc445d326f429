/*
 * Runs the loading of GlobalVariables against a test database and checks which members change,
 * which keep their value and what is recorded as an error. SetUpCase empties the tables, a test
 * then writes its own rows through the small row helpers or all of them through seed(), and loads
 * a state keyed to company "DC" and branch "HO". Loading goes through PapulateGlobalVariables, or
 * through GlobalVariablesLoader directly where a test has to choose the locale. Errors do not come
 * back as a return value: they gather in the fixture's errors collection, so a test checks that as
 * well as the members.
 */
#include <gtest/gtest.h>

#include <string>

#include "Components/AMBError/AMBErrs.h"
#include "Components/AMBSystem/GlobalVariables.h"
#include "Components/AMBSystem/GlobalVariablesLoader.h"
#include "Components/AMBSystem/RowWriter.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBSystem::GlobalVariables;
using AMBSystem::GlobalVariablesLoader;
using AMBSystem::RowWriter;
using Text::DateTime;

// gtest builds a new fixture object for each test, so errors starts empty every time. Rows are
// seeded and changed through db(), while the code under test is handed only the text from
// connectionString().
class GlobalVariablesLoaderTest : public Testing::DatabaseTest {
protected:
    // Each test seeds what it needs, whatever rows a new database ships with.
    void SetUpCase() override {
        // A test such as the empty-database one relies on these tables holding no row at all. A
        // table that the loader starts to read and that ships with rows belongs in this list, or
        // its shipped rows would turn up in the results.
        for (const char* table : {"Company_Master", "Branch_Master", "Financial_Year", "Default_Setting",
                                  "Currency_Master", "Inventory_Location", "Default_Inventory_Preferences",
                                  "Default_Sales_Preferences", "Default_SpellCheck_Preferences"})
            db().execute(std::string("DELETE FROM ") + table);
    }

    // Sets only what a load needs to find its rows: the connection and the two prefixes. All other
    // members stay at their initial values, so a test can preset some of them and see whether the
    // load keeps or replaces them.
    GlobalVariables state() {
        GlobalVariables g;
        g.ConnectionString = connectionString();
        g.CompanyPrefix = "DC";
        g.BranchPrefix = "HO";
        return g;
    }

    // Loads into a fresh state and returns it by value. Rows must be written before the call, and
    // failures show only in errors, which the caller has to check for itself.
    GlobalVariables loaded() {
        GlobalVariables g = state();
        g.PapulateGlobalVariables(errors);
        return g;
    }

    // The collection counts from 1, so the loop runs up to and including Count(). With nothing
    // recorded the result is an empty string. The text is printed only when an expectation fails,
    // to show what the load complained about.
    std::string errorMessages() const {
        std::string all;
        for (int32_t i = 1; i <= errors.Count(); ++i) all += errors.Item(i).ErrorMessage + "\n";
        return all;
    }

    // The row is taken by value, so a chain of set() calls on a temporary can be passed straight
    // in.
    void add(const char* table, RowWriter row) { row.insert(db(), table); }

    // The currency code is stored exactly as given, padding included, which lets seed() test the
    // trimming. The country goes in as the number 971.0 and is expected back as the text "971",
    // without decimals.
    void branch(const char* company, const char* prefix, const char* name, int ho, const char* currency) {
        add("Branch_Master", RowWriter()
                                 .set("Company_Prefix", company)
                                 .set("Branch_Prefix", prefix)
                                 .set("Branch_Name", name)
                                 .set("HO_Flag", ho)
                                 .set("Country_ID", 971.0)
                                 .set("default_Currency_Code", currency));
    }

    // The year ends one day before the same date twelve months on: a start of 2023-04-01 gives
    // 2024-04-01, less a day 2024-03-31. An endFlag of 0 marks an open year and 1 a closed one,
    // which the load passes over.
    void year(const char* company, const char* branchPrefix, DateTime start, int endFlag, Db::Value prefix = {}) {
        add("Financial_Year", RowWriter()
                                  .set("Company_Prefix", company)
                                  .set("Branch_Prefix", branchPrefix)
                                  .set("Fin_Yr_Start_Date", start)
                                  .set("Fin_Yr_End_Date", start.addMonths(12).addDays(-1))
                                  .set("Fin_Yr_End_Flag", endFlag)
                                  .set("Fin_Yr_Prefix", std::move(prefix)));
    }

    // Settings are keyed by branch prefix and name, with no company column written. Passing
    // nullptr as the value stores a Null, which the load treats differently from a text.
    void setting(const char* branchPrefix, const char* name, Db::Value value) {
        add("Default_Setting",
            RowWriter().set("Branch_Prefix", branchPrefix).set("Default_Name", name).set("Default_Value", std::move(value)));
    }

    // "DC"/"HO" as a set-up company has it, and the same branch prefix under another company with
    // other values everywhere, written first so that a read by branch alone would find it.
    void seed() {
        branch("XX", "HX", "Other Branch", 0, "EUR");
        // The tilde in the name stands for an apostrophe, and the spaces around the state must be
        // gone from the printed address line. The three digit counts all differ, so a mix-up
        // between the members would show.
        add("Company_Master", RowWriter()
                                  .set("Company_Prefix", "DC")
                                  .set("Company_Name", "Dana~s Trading")
                                  .set("Company_Address", "12 Quay Road")
                                  .set("Company_Postal", "4410")
                                  .set("Company_City", "Port Adel")
                                  .set("Company_state", " West Cape ")
                                  .set("Company_Phone", "555-0100")
                                  .set("Company_Fax", "555-0101")
                                  .set("QtyDigits", 3)
                                  .set("PricingDigits", 4)
                                  .set("AmountDigits", 2));
        // The padded code has to be loaded as "AED" and still lead to the Currency_Master row,
        // whose code has no padding.
        branch("DC", "HO", "Head Office", 1, "AED  ");
        add("Currency_Master", RowWriter().set("Currency_Code", "AED").set("Currency_Name", " Dirham ").set("Currency_Symbol", "Dh ").set("Currency_Decimal", 3));
        add("Inventory_Location", RowWriter().set("INV_Location_Code", 2).set("INV_Location_Name", "Main Store"));

        // Each row rules out one wrong choice. The first is open but belongs to "XX", the second
        // is of "DC" but closed, and the last is open but was added after FY23. The order of these
        // calls therefore matters: swapping the last two would change which year is expected.
        year("XX", "HO", DateTime::fromDate(2020, 1, 1), 0, "OTHER");
        year("DC", "HO", DateTime::fromDate(2022, 1, 1), 1, "CLOSED");
        year("DC", "HO", DateTime::fromDate(2023, 4, 1), 0, "FY23");
        year("DC", "HO", DateTime::fromDate(2024, 4, 1), 0, "FY24");

        // Names and values are padded and in mixed case on purpose, since the load must match "
        // date_format " as DATE_FORMAT and trim " dd/MM/yyyy ". The "HX" row at the end holds
        // another format that must not replace the one of "HO".
        setting("HO", " date_format ", " dd/MM/yyyy ");
        setting("HO", "Ask_Save_Question", " yes ");
        setting("HO", "FLEX_BACKGROUND", "YES");
        setting("HO", "ON_LINE_FLAG", " True ");
        setting("HO", "LOCATION_CODE", "2");
        setting("HO", "Initial Setup", "Yes");
        setting("HX", "DATE_FORMAT", "yyyy-mm-dd");

        // Both companies get a row for branch "HO", with "XX" first, and the values depend on
        // whose row it is. A query that left out the company could pick up the "XX" row and get
        // every checked flag wrong.
        for (const char* company : {"XX", "DC"}) {
            const bool ours = std::string(company) == "DC";
            add("Default_Inventory_Preferences",
                RowWriter().set("Company_Prefix", company).set("Branch_Prefix", "HO").set("ShowToolTip", ours));
            add("Default_Sales_Preferences",
                RowWriter().set("Company_Prefix", company).set("Branch_Prefix", "HO").set("IncludeSalesTax", ours));
            // Some flags are set to ours and some to !ours, so the "DC" row holds a mix of on and
            // off. If all were on, a member filled from the wrong column could go unnoticed.
            add("Default_SpellCheck_Preferences", RowWriter()
                                                      .set("Company_Prefix", company)
                                                      .set("Branch_Prefix", "HO")
                                                      .set("CheckSpelling", ours)
                                                      .set("Suggest", !ours)
                                                      .set("TypingErrorAction", ours)
                                                      .set("AutoDialog", ours)
                                                      .set("IgnoreUpperCase", !ours)
                                                      .set("IgnoreWordsWithNos", ours)
                                                      .set("DontCorrectText", ours)
                                                      .set("CustomDictionary", ours ? 5 : 9)
                                                      .set("AutomaticDialog", ours ? 2 : 9)
                                                      .set("MainDictFile", ours ? "en_GB" : "xx")
                                                      .set("MainThesFile", ours ? "th_en_GB" : "xx"));
        }
    }

    // Handed to each load of a test. A test that loads several times and counts the errors of each
    // load has to clear it in between.
    AMBError::AMBErrs errors;
};

TEST_P(GlobalVariablesLoaderTest, FillsTheStateOfTheCompanyAndBranchFromASeededDatabase) {
    seed();
    const GlobalVariables g = loaded();
    EXPECT_EQ(errors.Count(), 0) << errorMessages();

    // The stored "Dana~s Trading" has its tilde turned back into an apostrophe.
    EXPECT_EQ(g.CompanyName, "Dana's Trading");
    // The single getters wrap the stored value in label text and end with a space.
    // CompanyAddressLine() below instead joins the trimmed parts with commas and leaves no space
    // at the end.
    EXPECT_EQ(g.CompanyAddress(), "12 Quay Road, P.O.Box : 4410 ");
    EXPECT_EQ(g.CompanyCity(), "Port Adel ");
    EXPECT_EQ(g.CompanyAddressLine(), "12 Quay Road, P.O.Box : 4410, Port Adel, West Cape");
    EXPECT_EQ(g.CompanyPhone(), "Phone : 555-0100 ");
    EXPECT_EQ(g.CompanyFax(), " - Fax : 555-0101 ");
    EXPECT_EQ(g.QtyDigits, 3);
    EXPECT_EQ(g.PricingDigits, 4);
    EXPECT_EQ(g.AmountDigits, 2);

    EXPECT_EQ(g.BranchName(), "Head Office");
    EXPECT_TRUE(g.HOBranchFlag);
    EXPECT_EQ(g.CountryID, "971");
    EXPECT_EQ(g.HomeCurrencyCode, "AED");
    EXPECT_EQ(g.HomeCurrencyName, "Dirham");
    EXPECT_EQ(g.HomeCurrencySymbol, "Dh");
    EXPECT_EQ(g.HomeCurrencyDecimal, 3);

    // The open year with the lowest identifier of this company and branch.
    EXPECT_EQ(g.FiscalStartingDate(), DateTime::fromDate(2023, 4, 1));
    // The end date must come from the same row as the start date; a mix with FY24 would give
    // 2025-03-31.
    EXPECT_EQ(g.FinanceEndDate(), DateTime::fromDate(2024, 3, 31));
    EXPECT_EQ(g.CurrentYear(), "FY23");

    EXPECT_EQ(g.DateFormat(), "dd/MM/yyyy");
    // The setting was stored as " yes " in lower case and FLEX_BACKGROUND as "YES", so neither
    // padding nor case may matter.
    EXPECT_EQ(g.AskSaveQuestion(), AMBSystem::gTrue);
    EXPECT_EQ(g.FlexBackground(), AMBSystem::gTrue);
    EXPECT_TRUE(g.OnLineFlag);
    EXPECT_EQ(g.LocationCode, 2);
    // The name is not part of the setting: code 2 is looked up in Inventory_Location.
    EXPECT_EQ(g.LocationName, "Main Store");

    // From here to MainThesFile the expected values are those of the "DC" rows; the "XX" rows hold
    // the opposite flag or another number or text.
    EXPECT_TRUE(g.ShowToolTip);
    EXPECT_TRUE(g.IncludeSalesTax);
    EXPECT_TRUE(g.SpellCheck);
    EXPECT_FALSE(g.Suggest);
    EXPECT_TRUE(g.TypeErrorAction);
    EXPECT_FALSE(g.IgnoreInUpperCase);
    EXPECT_TRUE(g.IgnoreWithNumbers);
    EXPECT_TRUE(g.DontCorrectText);
    EXPECT_TRUE(g.CheckAsYouType);
    EXPECT_EQ(g.CustomDictionary, 5);
    EXPECT_EQ(g.AutomaticDialog, 2);
    EXPECT_EQ(g.MainDictFile, "en_GB");
    EXPECT_EQ(g.MainThesFile, "th_en_GB");
    // This does not come from a table. The loader sets it from its locale id, and the one used by
    // PapulateGlobalVariables is not the right-to-left one.
    EXPECT_EQ(g.RightToLeft(), "False");
}

// Company Setup stores the country as a code: the line prints its name, and nothing for a code
// without a country row.
TEST_P(GlobalVariablesLoaderTest, TheAddressLineEndsWithTheNameOfTheCompanysCountry) {
    seed();
    add("Country_Master", RowWriter().set("Country_id", 968.0).set("Country_Name", " Oman "));
    struct Case {
        Db::Value country;
        const char* line;
    };
    const std::string street = "12 Quay Road, P.O.Box : 4410, Port Adel, West Cape";
    // A Null country adds nothing, 968 adds the trimmed name after a comma, and 967 stands for a
    // code that Country_Master does not know. The last case holds only as long as no row for 967
    // exists.
    for (const Case& c : {Case{nullptr, ""}, Case{968.0, ", Oman"}, Case{967.0, ""}}) {
        // No WHERE clause is needed because seed() writes a single Company_Master row.
        db().execute("UPDATE Company_Master SET Country_ID = ?", {c.country});
        EXPECT_EQ(loaded().CompanyAddressLine(), street + c.line) << c.country.toString();
    }
    // With every other part Null, the country must stand alone, without a comma in front of it.
    db().execute("UPDATE Company_Master SET Company_Address = NULL, Company_Postal = NULL, Company_City = NULL,"
                 " Company_state = NULL, Country_ID = 968");
    EXPECT_EQ(loaded().CompanyAddressLine(), "Oman");
    EXPECT_EQ(errors.Count(), 0) << errorMessages();
}

// Nothing found is no failure: every member keeps what it held, and nothing is recorded.
TEST_P(GlobalVariablesLoaderTest, AnEmptyDatabaseLeavesEveryMemberAsItWas) {
    // The members are preset to values other than their initial ones, so a load that reset them to
    // empty or zero would fail as well as one that filled them.
    GlobalVariables g = state();
    g.CompanyName = "Kept";
    g.QtyDigits = 1;
    g.HomeCurrencyCode = "USD";
    g.LocationCode = 4;
    g.FiscalStartingDate(DateTime::fromDate(2021, 1, 1));
    g.PapulateGlobalVariables(errors);
    EXPECT_EQ(errors.Count(), 0) << errorMessages();
    EXPECT_EQ(g.CompanyName, "Kept");
    // With no company row the labels are not built at all. A row with Null columns gives ",
    // P.O.Box :  " instead, as the next test shows.
    EXPECT_EQ(g.CompanyAddress(), "");
    EXPECT_EQ(g.QtyDigits, 1);
    EXPECT_EQ(g.HomeCurrencyCode, "USD");
    EXPECT_EQ(g.HomeCurrencyName, "");
    EXPECT_EQ(g.LocationCode, 4);
    EXPECT_EQ(g.FiscalStartingDate(), DateTime::fromDate(2021, 1, 1));
    EXPECT_EQ(g.CurrentYear(), "");
    EXPECT_EQ(g.AskSaveQuestion(), AMBSystem::gFalse);
}

// Here the rows exist but their columns are Null. Plain members keep what they held, while the
// labelled getters are built around an empty text.
TEST_P(GlobalVariablesLoaderTest, NullColumnsKeepTheMembersAndLeaveTheLabelsAlone) {
    add("Company_Master", RowWriter().set("Company_Prefix", "DC"));
    add("Branch_Master", RowWriter().set("Company_Prefix", "DC").set("Branch_Prefix", "HO"));
    year("DC", "HO", DateTime::fromDate(2024, 1, 1), 0, "");
    add("Default_Sales_Preferences", RowWriter().set("Company_Prefix", "DC").set("Branch_Prefix", "HO"));
    // The insert above does not name this column, so it may take a column default. Writing Null
    // explicitly makes sure that Null is what gets read.
    db().execute("UPDATE Default_Sales_Preferences SET IncludeSalesTax = NULL");
    for (const char* name : {"DATE_FORMAT", "ASK_SAVE_QUESTION", "ON_LINE_FLAG", "LOCATION_CODE"})
        setting("HO", name, nullptr);

    GlobalVariables g = state();
    g.CompanyName = g.HomeCurrencyCode = "Kept";
    g.AmountDigits = 3;
    g.OnLineFlag = g.IncludeSalesTax = true;
    g.LocationCode = 6;
    g.LocationName = "Yard";
    g.PapulateGlobalVariables(errors);
    EXPECT_EQ(errors.Count(), 0) << errorMessages();
    EXPECT_EQ(g.CompanyName, "Kept");
    // The two spaces at the end are the one before and the one after an empty postal code.
    EXPECT_EQ(g.CompanyAddress(), ", P.O.Box :  ");
    EXPECT_EQ(g.CompanyCity(), " ");
    // The joined line skips empty parts, so unlike the getters above it shows no label and no
    // separator.
    EXPECT_EQ(g.CompanyAddressLine(), "");
    EXPECT_EQ(g.CompanyPhone(), "Phone :  ");
    EXPECT_EQ(g.CompanyFax(), " - Fax :  ");
    EXPECT_EQ(g.AmountDigits, 3);
    EXPECT_EQ(g.HomeCurrencyCode, "Kept");
    EXPECT_EQ(g.FiscalStartingDate(), DateTime::fromDate(2024, 1, 1));
    EXPECT_EQ(g.CurrentYear(), "");
    // A Null setting keeps the preset true, whereas the Null preference column checked at the end
    // of this test turns its member off. The two kinds of flag follow different rules.
    EXPECT_TRUE(g.OnLineFlag);
    EXPECT_EQ(g.LocationCode, 6);
    EXPECT_EQ(g.LocationName, "Yard");
    EXPECT_FALSE(g.IncludeSalesTax);  // a Null flag reads as off
}

// One setting row and the state expected after loading it. The five members are compared as one
// string, so a case also fails when its setting disturbs another member: "0 0 False 6 Yard" says
// that only the on-line flag moved.
struct SettingCase {
    const char* name;
    const char* value;
    const char* expected;  // the members read back as "ask flex online code name"
    bool recorded;         // the value is bad and is recorded as an error
};

// Starting point of every case: nothing asked, on line, location 6 "Yard".
const SettingCase settingCases[] = {
    {"ask_save_question", " yes ", "1 0 True 6 Yard", false},
    {"ASK_SAVE_QUESTION", "Y", "0 0 True 6 Yard", false},
    {"Flex_Background", "Yes", "0 1 True 6 Yard", false},
    {"ON_LINE_FLAG", " false ", "0 0 False 6 Yard", false},
    {"ON_LINE_FLAG", "0", "0 0 False 6 Yard", false},
    {"ON_LINE_FLAG", "maybe", "0 0 True 6 Yard", true},
    {"LOCATION_CODE", " 2 ", "0 0 True 2 Main Store", false},
    {"LOCATION_CODE", "7", "0 0 True 7 ", false},      // no such location: empty name
    {"LOCATION_CODE", "2.4", "0 0 True 2 Main Store", false},
    {"LOCATION_CODE", "2nd", "0 0 True 6 Yard", true},  // no number: code and name unchanged
};

// Only a full "yes" in any case turns a question on, so "Y" gives 0 without an error. A location
// code is converted to a whole number before the lookup: "2.4" becomes 2 and finds "Main Store",
// while "2nd" is refused and recorded.
TEST_P(GlobalVariablesLoaderTest, EachSettingValueBecomesItsMember) {
    branch("DC", "HO", "Head Office", 1, "AED");
    add("Inventory_Location", RowWriter().set("INV_Location_Code", 2).set("INV_Location_Name", "Main Store"));
    for (const SettingCase& c : settingCases) {
        SCOPED_TRACE(std::string(c.name) + " = '" + c.value + "'");
        // Removes the setting of the previous case, which would otherwise still be loaded along
        // with the new one.
        db().execute("DELETE FROM Default_Setting");
        setting("HO", c.name, c.value);
        // The count at the end of the loop is per case, so errors left by an earlier bad value
        // must go first.
        errors.ClearError();
        GlobalVariables g = state();
        g.OnLineFlag = true;
        g.LocationCode = 6;
        g.LocationName = "Yard";
        g.PapulateGlobalVariables(errors);
        const std::string got = std::to_string(g.AskSaveQuestion()) + " " + std::to_string(g.FlexBackground()) + " " +
                                (g.OnLineFlag ? "True" : "False") + " " + std::to_string(g.LocationCode) + " " +
                                g.LocationName;
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(errors.Count(), c.recorded ? 1 : 0) << errorMessages();
    }
}

// Each failed step is recorded and the steps after it still load.
TEST_P(GlobalVariablesLoaderTest, AFailingStepIsRecordedAndLoadingGoesOn) {
    seed();
    // An absent table makes the query itself fail, which is recorded. An empty table would only
    // mean that nothing was found, which is not.
    db().execute("DROP TABLE Financial_Year");
    // Renamed rather than dropped: the open-item views read it.
    db().execute("ALTER TABLE Default_Sales_Preferences RENAME TO Sales_Preferences_Gone");
    const GlobalVariables g = loaded();
    // ASSERT stops the test here, because the checks below read items 1 and 2 and need both to
    // exist.
    ASSERT_EQ(errors.Count(), 2) << errorMessages();
    // rfind with position 0 tests whether the message starts with the step's name. The rest is
    // left unchecked because its wording depends on the database.
    EXPECT_EQ(errors.Item(1).ErrorMessage.rfind("Financial year: ", 0), 0u) << errorMessages();
    EXPECT_EQ(errors.Item(2).ErrorMessage.rfind("Sales preferences: ", 0), 0u) << errorMessages();
    EXPECT_EQ(errors.Item(1).ModuleName, "AMBSystem.GlobalVariables");
    EXPECT_EQ(errors.Item(1).MethodName, "PapulateGlobalVariables");
    // The names in the record come from the database, so the company and branch must be loaded
    // before the financial year. Moving those steps later would leave the names out of this
    // record.
    EXPECT_EQ(errors.Item(1).CompanyName, "Dana's Trading");
    EXPECT_EQ(errors.Item(1).BranchName, "Head Office");
    EXPECT_TRUE(errors.Item(1).ErrorNumber.has_value());
    // The members of the two failed steps stay at their initial values, and those of the other
    // steps below are filled as usual.
    EXPECT_TRUE(g.FiscalStartingDate().isZero());
    EXPECT_FALSE(g.IncludeSalesTax);
    EXPECT_EQ(g.DateFormat(), "dd/MM/yyyy");
    EXPECT_TRUE(g.ShowToolTip);
    EXPECT_EQ(g.MainDictFile, "en_GB");
}

TEST_P(GlobalVariablesLoaderTest, ADatabaseThatCannotBeOpenedIsOneRecordAndNothingChanges) {
    GlobalVariables g = state();
    // SQLite can create a database file but not the folder around it, so opening a file in a
    // folder that does not exist fails. This holds whichever database the rest of the suite runs
    // on.
    g.ConnectionString = "Driver=SQLITE;Database=" + std::string(::testing::TempDir()) + "/absent/none.db";
    g.CompanyName = "Kept";
    g.PapulateGlobalVariables(errors);
    // One record, not one for each step: without a connection no step is tried.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1).ErrorMessage.rfind("Connection: ", 0), 0u) << errorMessages();
    EXPECT_EQ(g.CompanyName, "Kept");
}

// No rows are seeded, because the layout depends only on the locale id given to the loader.
TEST_P(GlobalVariablesLoaderTest, OnlyTheRightToLeftLocaleTurnsTheLayoutRightToLeft) {
    GlobalVariables g = state();
    GlobalVariablesLoader(g, errors, GlobalVariablesLoader::RightToLeftLocaleId).Load();
    EXPECT_EQ(g.RightToLeft(), "True");
    // Reuses the state that was just set to "True", so "False" proves that a load also turns the
    // layout back and does not only switch it on.
    GlobalVariablesLoader(g, errors, 1025).Load();
    EXPECT_EQ(g.RightToLeft(), "False");
    // Set by hand so that the load has something to overwrite; without it the state would already
    // read "False".
    g.RightToLeft("True");
    g.PapulateGlobalVariables(errors);  // the program's fixed locale
    EXPECT_EQ(g.RightToLeft(), "False");
}

// The cases above are TEST_P, which gtest runs only once the suite is instantiated with its
// parameters.
AMB_DATABASE_TEST_SUITE(GlobalVariablesLoaderTest);

}  // namespace
