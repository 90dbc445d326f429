/*
 * Tests creating, reading and updating a company through AMBSystem::Company. The helper company
 * builds an object that can be written, and loaded gives one that has been read back; row returns
 * the raw database columns, so a test can tell what is stored from what the object shows.
 * Create_Company and Update_Company need AdoConnectionObject, while Get_Company gets by with the
 * connection string. Names are stored with tildes for apostrophes, and passwords as verifiers that
 * match whatever the letter case.
 */
#include <gtest/gtest.h>

#include <string>

#include "Components/AMBSystem/Company.h"
#include "Database/Testing/FirstCompany.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Passwords/Verifier.h"

namespace {

using AMBSystem::Company;
using AMBSystem::InstallationSettings;

// A company created without a password of its own gets DefaultAdminPassword in Admin_Password, and
// System_Password comes from SystemPassword.
InstallationSettings testInstallation() {
    return {.SystemPassword = "Sysword", .DefaultAdminPassword = "defaultadm0001", .DefaultManagerPassword = "Mgrword"};
}

class CompanyTest : public Testing::DatabaseTest {
protected:
    // Company_Master has to be empty at the start: the tests create DC themselves, and some count
    // every row in the table.
    void SetUpCase() override {
        Testing::RemoveFirstCompany(db());
    }

    Company company(const std::string& prefix = "DC") {
        Company c(testInstallation());
        c.AdoConnectionObject = &db();
        c.ADOConnectionString = connectionString();
        c.CompanyPrefix = prefix;
        // The apostrophe sends this name through the tilde conversion: the column holds Smith~s
        // Trading.
        c.CompanyName = "Smith's Trading";
        c.CountryID = 7;
        c.PrefixId = 2;
        c.QtyDigits = 3;
        c.PricingDigits = 2;
        c.AmountDigits = 2;
        c.LastUpdate = Text::DateTime::fromDateTime(2026, 3, 4, 10, 11, 12);
        return c;
    }

    // The object gets no AdoConnectionObject, which a load does not need. A test that goes on to
    // update must set it first.
    Company loaded(const std::string& prefix = "DC") {
        Company c(testInstallation());
        c.ADOConnectionString = connectionString();
        c.CompanyPrefix = prefix;
        EXPECT_TRUE(c.Get_Company()) << c.ErrDesc();
        return c;
    }

    Db::Recordset row(const std::string& prefix = "DC") {
        return db().query("SELECT * FROM Company_Master WHERE Company_Prefix = ?", {prefix});
    }
};

TEST_P(CompanyTest, CreateStoresTheCompanyAndGetReadsItBack) {
    Company c = company();
    c.CompanyAddress = "  12 Main Road  ";
    c.CompanyCity = "   ";
    c.CompanyWebsite = " www.example.com";
    ASSERT_TRUE(c.Create_Company()) << c.ErrDesc();

    auto r = row();
    ASSERT_EQ(r.recordCount(), 1u);
    EXPECT_EQ(r["Company_Name"].toString(), "Smith~s Trading");
    EXPECT_EQ(r["Company_Address"].toString(), "12 Main Road");
    // A create stores a blank city and an unset postal code as NULL; an update stores blanks as
    // empty strings instead.
    EXPECT_TRUE(r["Company_City"].isNull());
    EXPECT_TRUE(r["Company_Postal"].isNull());
    EXPECT_EQ(r["Company_Website"].toString(), " www.example.com");
    EXPECT_EQ(r["PrefixId"].toInt(), 2);
    EXPECT_EQ(r["QtyDigits"].toInt(), 3);
    EXPECT_EQ(r["Last_Update"].toDateTime(), c.LastUpdate);
    // Both passwords are verifiers of the installation's values.
    EXPECT_TRUE(Passwords::IsVerifier(r["System_Password"].toString()));
    EXPECT_TRUE(Passwords::Matches("sysword", r["System_Password"].toString()));
    EXPECT_TRUE(Passwords::IsVerifier(r["Admin_Password"].toString()));
    EXPECT_TRUE(Passwords::Matches("defaultadm0001", r["Admin_Password"].toString()));

    Company back(testInstallation());
    back.ADOConnectionString = connectionString();
    back.CompanyPrefix = "DC";
    back.CompanyCity = "kept";
    ASSERT_TRUE(back.Get_Company()) << back.ErrDesc();
    EXPECT_EQ(back.CompanyName, "Smith's Trading");
    EXPECT_EQ(back.CompanyAddress, "12 Main Road");
    EXPECT_EQ(back.CompanyCity, "kept");  // a blank column leaves the property as it was
    EXPECT_EQ(back.CompanyState, "");
    EXPECT_EQ(back.CountryID, 7.0);
    // The property returns the stored verifier, not the password it was made from, and
    // Update_Company writes such a value back unchanged.
    EXPECT_EQ(back.CompanyPassword, r["Admin_Password"].toString());
    EXPECT_EQ(back.PricingDigits, 2);
}

TEST_P(CompanyTest, CreateWithAGivenPasswordStoresItsVerifier) {
    Company c = company();
    c.CompanyPassword = "Secret1";
    ASSERT_TRUE(c.Create_Company()) << c.ErrDesc();
    const std::string stored = row()["Admin_Password"].toString();
    EXPECT_NE(stored, "Secret1");
    EXPECT_TRUE(Passwords::Matches("SECRET1", stored));
}

TEST_P(CompanyTest, CreateRefusesAPrefixThatExists) {
    ASSERT_TRUE(company().Create_Company());
    Company again = company();
    again.CompanyName = "Other";
    EXPECT_FALSE(again.Create_Company());
    EXPECT_EQ(again.ErrDesc(), "Unable to Save.\rCompany Prefix is already exist");
    EXPECT_EQ(row()["Company_Name"].toString(), "Smith~s Trading");
}

TEST_P(CompanyTest, ValidationStopsAtTheFirstFailingCheck) {
    struct Case {
        std::string prefix, name;
        std::optional<double> country;
        const char* error;  // nullptr: valid
    };
    // The first two cases also leave later fields wrong, which shows the order of the checks:
    // prefix, name, country. The first has all three bad and reports the prefix.
    const Case cases[] = {
        {" ", "", std::nullopt, "Unable to Save. Invalid Company Prefix"},
        {"DC", "  ", std::nullopt, "Unable to Save. Invalid Company Name"},
        {"DC", "Name", std::nullopt, "Unable to Save. Invalid Country"},
        {"DC", "Name", 0.0, nullptr},
    };
    for (const Case& k : cases) {
        Company c = company();
        c.CompanyPrefix = k.prefix;
        c.CompanyName = k.name;
        c.CountryID = k.country;
        EXPECT_EQ(c.Create_Company(), k.error == nullptr) << k.prefix << "/" << k.name;
        EXPECT_EQ(c.ErrDesc(), k.error ? k.error : "");
    }
    // Only the last case is stored. Had an earlier one been written under DC, the last would have
    // failed as a duplicate.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Company_Master").toInt(), 1);
}

TEST_P(CompanyTest, UpdateRewritesFieldsAndBlanksThem) {
    Company c = company();
    c.CompanyAddress = "Old street";
    c.CompanyEmail = "a@b.c";
    ASSERT_TRUE(c.Create_Company());

    // Built anew and not loaded, so address and email are empty here. The update writes these
    // blanks over the old values and does not keep them.
    Company u = company();
    u.CompanyName = "  New Name's  ";
    u.CountryID = 0;
    u.CompanyState = " North ";
    // This value and the 9 below differ from the stored 2 and 3, so the checks can show that an
    // update leaves both columns alone.
    u.PrefixId = 99;
    u.QtyDigits = 9;
    ASSERT_TRUE(u.Update_Company()) << u.ErrDesc();
    auto r = row();
    EXPECT_EQ(r["Company_Name"].toString(), "New Name~s");
    EXPECT_EQ(r["Company_Address"].toString(), "");
    EXPECT_FALSE(r["Company_Address"].isNull());
    EXPECT_EQ(r["Company_Email"].toString(), "");
    EXPECT_EQ(r["Company_state"].toString(), "North");
    EXPECT_EQ(r["Country_ID"].toDouble(), 0.0);
    EXPECT_EQ(r["PrefixId"].toInt(), 2);   // not rewritten
    EXPECT_EQ(r["QtyDigits"].toInt(), 3);  // not rewritten
}

TEST_P(CompanyTest, UpdateWithoutAPasswordKeepsTheStoredOne) {
    Company c = company();
    c.CompanyPassword = "Secret1";
    ASSERT_TRUE(c.Create_Company());
    const std::string stored = row()["Admin_Password"].toString();

    // No password given: nothing resets it to the default.
    Company blank = company();
    ASSERT_TRUE(blank.Update_Company()) << blank.ErrDesc();
    EXPECT_EQ(row()["Admin_Password"].toString(), stored);

    // The verifier that a get hands back is written back unchanged.
    Company got = loaded();
    got.AdoConnectionObject = &db();
    ASSERT_TRUE(got.Update_Company()) << got.ErrDesc();
    EXPECT_EQ(row()["Admin_Password"].toString(), stored);

    Company changed = company();
    changed.CompanyPassword = "Other2";
    ASSERT_TRUE(changed.Update_Company());
    EXPECT_TRUE(Passwords::Matches("other2", row()["Admin_Password"].toString()));
}

TEST_P(CompanyTest, AClearPasswordOfAnOlderDatabaseBecomesAVerifierWhenWritten) {
    ASSERT_TRUE(company().Create_Company());
    // Puts clear text in the column. The load hands oldpass to CompanyPassword, and the update,
    // finding no verifier there, stores one made from it.
    db().execute("UPDATE Company_Master SET Admin_Password = ? WHERE Company_Prefix = ?", {"oldpass", "DC"});
    Company got = loaded();
    got.AdoConnectionObject = &db();
    ASSERT_TRUE(got.Update_Company()) << got.ErrDesc();
    const std::string stored = row()["Admin_Password"].toString();
    EXPECT_TRUE(Passwords::IsVerifier(stored));
    EXPECT_TRUE(Passwords::Matches("OLDPASS", stored));
}

TEST_P(CompanyTest, UpdateAndGetOfAMissingCompanyFail) {
    Company u = company("ZZ");
    EXPECT_FALSE(u.Update_Company());
    EXPECT_EQ(u.ErrDesc(), "Unable to Save.\rInvalid Company");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Company_Master").toInt(), 0);

    // An unknown prefix and a blank one give the same message.
    for (const char* prefix : {"ZZ", "  "}) {
        Company g(testInstallation());
        g.ADOConnectionString = connectionString();
        g.CompanyPrefix = prefix;
        EXPECT_FALSE(g.Get_Company());
        EXPECT_EQ(g.ErrDesc(), "Invalid Company");
    }
}

TEST_P(CompanyTest, DatabaseErrorsBecomeErrDesc) {
    Company noConnection = company();
    // Both failures in this test end in a false result with ErrDesc filled, not in an exception
    // that leaves the call.
    noConnection.AdoConnectionObject = nullptr;
    EXPECT_FALSE(noConnection.Create_Company());
    EXPECT_FALSE(noConnection.ErrDesc().empty());

    Company badString = company();
    // A file in a folder that does not exist cannot be opened, so Get_Company fails on connecting,
    // although AdoConnectionObject is set.
    badString.ADOConnectionString = "Driver=SQLITE;Database=/nonexistent/folder/none.db";
    EXPECT_FALSE(badString.Get_Company());
    EXPECT_FALSE(badString.ErrDesc().empty());
}

TEST(CompanyStrings, ApostrophesBecomeTildesAndBack) {
    // The flag gives the direction: true for storing, false for reading. Characters are exchanged
    // one for one, so two apostrophes give two tildes.
    EXPECT_EQ(Company::StringValidation("a'b''c", true), "a~b~~c");
    EXPECT_EQ(Company::StringValidation("a~b~~c", false), "a'b''c");
}

AMB_DATABASE_TEST_SUITE(CompanyTest);

}  // namespace
