/*
 * Tests loading, updating and saving the settings of an AMBSystem::Branch against rows in a
 * database. The fixture stores branch HO by SQL with padded and blank columns; branch gives an
 * object that knows only its prefix and connections, loaded reads it first, and filled sets the
 * fields without a load. An update needs a prefix, a name, a country and a settings collection,
 * which comes from a load, from Settings() or from the caller. The tests then compare the raw row
 * with what the object holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "Components/AMBSystem/Branch.h"
#include "Database/Testing/FirstCompany.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Passwords/Verifier.h"

namespace {

using AMBSystem::Branch;

class BranchTest : public Testing::DatabaseTest {
protected:
    // Branch BR gets a setting but no Branch_Master row. Its ORDER_DAYS shows that a load of HO
    // leaves other branches' settings out, and later that saving updates a row that is already
    // there.
    void SetUpCase() override {
        Testing::RemoveFirstCompany(db());
        adminVerifier_ = Passwords::MakeVerifier("admin1");
        managerVerifier_ = Passwords::MakeVerifier("manager1");
        insertBranch("HO");
        setting("HO", "DATE_FORMAT", "dd/MM/yyyy");
        setting("HO", "ORDER_DAYS", "7");
        setting("BR", "ORDER_DAYS", "30");
    }

    void insertBranch(const std::string& prefix) {
        // The padded name, blank city and omitted BranchType are what the load tests look at;
        // changing them changes the expected values.
        db().execute(
            "INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name, Branch_Address, Branch_City, "
            "Country_ID, Branch_Email, System_Password, Admin_Password, Manager_Password, HO_Flag, "
            "default_Currency_Code, PrefixId) VALUES ('DC', ?, ' Head Office ', ' 1 Road ', '  ', 5, 'x@y.z', "
            "'sys', ?, ?, 1, 'USD', 1)",
            {prefix, adminVerifier_, managerVerifier_});
    }
    void setting(const std::string& branch, const std::string& name, const std::string& value) {
        db().execute("INSERT INTO Default_Setting (Branch_Prefix, Default_Name, Default_Value) VALUES (?, ?, ?)",
                     {branch, name, value});
    }
    std::string settingValue(const std::string& branch, const std::string& name) {
        return db()
            .scalar("SELECT Default_Value FROM Default_Setting WHERE Branch_Prefix = ? AND Default_Name = ?",
                    {branch, name})
            .toString();
    }
    Db::Recordset row(const std::string& prefix = "HO") {
        return db().query("SELECT * FROM Branch_Master WHERE Branch_Prefix = ?", {prefix});
    }

    Branch branch(const std::string& prefix = "HO") {
        Branch b;
        b.ADOConnectionString = connectionString();
        b.AdoConnectionObject = &db();
        b.BranchPrefix(prefix);
        return b;
    }
    // A branch read from the database, ready to be changed and updated.
    Branch loaded(const std::string& prefix = "HO") {
        Branch b = branch(prefix);
        // EXPECT, because an ASSERT macro cannot be used in a function that returns a value.
        EXPECT_TRUE(b.Get_Branch()) << b.ErrDesc();
        return b;
    }
    // A branch filled by the caller without a load, with an empty settings collection.
    Branch filled(const std::string& prefix = "HO") {
        Branch b = branch(prefix);
        b.BranchName = "Filled";
        b.CountryID = 3;
        // Called for its effect: reading the settings while there are none creates an empty
        // collection, and without one Update_Branch refuses.
        b.Settings();
        return b;
    }

    std::string adminVerifier_;
    std::string managerVerifier_;
};

TEST_P(BranchTest, GetLoadsTheBranchAndItsSettings) {
    Branch b = branch("  HO ");
    b.BranchCity = "kept";
    ASSERT_TRUE(b.Get_Branch()) << b.ErrDesc();
    EXPECT_EQ(b.BranchPrefix(), "HO");
    EXPECT_EQ(b.CompanyPrefix(), "DC");
    EXPECT_EQ(b.BranchName, "Head Office");
    EXPECT_EQ(b.BranchAddress, "1 Road");
    EXPECT_EQ(b.BranchCity, "kept");  // a blank column leaves the property as it was
    EXPECT_EQ(b.CountryID, 5.0);
    EXPECT_EQ(b.BranchEmail, "x@y.z");
    EXPECT_TRUE(b.HOFlag);
    EXPECT_EQ(b.DefaultCurrencyCode, "USD");
    EXPECT_EQ(b.BranchWebsite, "");
    EXPECT_EQ(b.BranchType, "Local");  // Null reads as Local
    // The names cross over: BranchPassword comes from Manager_Password and CompanyPassword from
    // Admin_Password.
    EXPECT_EQ(b.BranchPassword, managerVerifier_);
    EXPECT_EQ(b.CompanyPassword, adminVerifier_);

    auto settings = b.Settings();
    // HO's two settings; the ORDER_DAYS row of BR is not among them.
    ASSERT_EQ(settings->Count(), 2);
    for (const auto& entry : *settings) {
        EXPECT_EQ(entry->Key, "HO");
        EXPECT_EQ(entry->BranchPrefix, "HO");
    }
    // Looks the value up by the entry's own name, so the test does not depend on the order of the
    // entries.
    EXPECT_EQ(settingValue("HO", settings->Item(1).DefaultName), settings->Item(1).DefaultValue);

    // An empty type stays empty; only NULL turns into Local.
    db().execute("UPDATE Branch_Master SET BranchType = '' WHERE Branch_Prefix = 'HO'");
    EXPECT_EQ(loaded().BranchType, "");
}

TEST_P(BranchTest, GetFailsWithoutAUsableCommittedRow) {
    for (const char* prefix : {"  ", "ZZ"}) {
        Branch b = branch(prefix);
        EXPECT_FALSE(b.Get_Branch());
        EXPECT_EQ(b.ErrDesc(), "Invalid Branch");
    }

    // NULL is tolerated in some columns, such as BranchType, but not here, and the message names
    // the column.
    db().execute("UPDATE Branch_Master SET Manager_Password = NULL WHERE Branch_Prefix = 'HO'");
    Branch nullColumn = branch();
    EXPECT_FALSE(nullColumn.Get_Branch());
    EXPECT_NE(nullColumn.ErrDesc().find("Manager_Password"), std::string::npos) << nullColumn.ErrDesc();

    // A load reads committed rows only.
    db().begin();
    insertBranch("NB");
    // The new row exists so far only inside the transaction of db(). Get_Branch does not see it
    // although AdoConnectionObject is that very connection, so a load does not read through it.
    Branch uncommitted = branch("NB");
    EXPECT_FALSE(uncommitted.Get_Branch());
    EXPECT_EQ(uncommitted.ErrDesc(), "Invalid Branch");
    db().rollback();
}

TEST_P(BranchTest, UpdateRefusesIncompleteBranches) {
    struct Case {
        std::string prefix, name;
        std::optional<double> country;
        const char* error;
    };
    // The first three cases each spoil one field and stop at validation. ZZ passes validation and
    // fails because no row has that prefix, which gives a message of its own.
    const Case cases[] = {
        {" ", "Name", 1.0, "Unable to Save. Invalid Branch Prefix"},
        {"HO", " ", 1.0, "Unable to Save. Invalid Branch Name"},
        {"HO", "Name", std::nullopt, "Unable to Save. Invalid Country"},
        {"ZZ", "Name", 1.0, "Unable to Save.\rInvalid Branch"},
    };
    for (const Case& k : cases) {
        Branch b = filled(k.prefix);
        b.BranchName = k.name;
        b.CountryID = k.country;
        EXPECT_FALSE(b.Update_Branch());
        EXPECT_EQ(b.ErrDesc(), k.error);
    }
    EXPECT_EQ(row()["Branch_Name"].toString(), " Head Office ");

    Branch zero = filled();
    zero.CountryID = 0;
    EXPECT_TRUE(zero.Update_Branch()) << zero.ErrDesc();
    EXPECT_EQ(row()["Country_ID"].toDouble(), 0.0);
}

TEST_P(BranchTest, UpdateRewritesTheRowAndItsSettings) {
    Branch b = loaded();
    b.BranchName = " Main Office ";
    // An update stores a blank field as an empty string, not as NULL, and so clears the old
    // address.
    b.BranchAddress = "";
    b.BranchWebsite = " www.example.com ";
    b.BranchType = "Remote";
    b.HOFlag = false;
    // Item hands out the stored entry itself, so the change is in the collection that
    // Update_Branch saves.
    b.Settings()->Item(1).DefaultValue = "changed";
    const std::string changedName = b.Settings()->Item(1).DefaultName;
    b.Settings()->Add("HO", "ASK_SAVE_QUESTION", "YES", "HO");
    ASSERT_TRUE(b.Update_Branch()) << b.ErrDesc();

    auto r = row();
    EXPECT_EQ(r["Branch_Name"].toString(), "Main Office");
    EXPECT_EQ(r["Branch_Address"].toString(), "");
    EXPECT_FALSE(r["Branch_Address"].isNull());
    EXPECT_EQ(r["branch_website"].toString(), " www.example.com ");
    EXPECT_EQ(r["BranchType"].toString(), "Remote");
    EXPECT_FALSE(r["HO_Flag"].toBool());
    EXPECT_EQ(r["System_Password"].toString(), "sys");
    EXPECT_EQ(r["PrefixId"].toInt(), 1);
    EXPECT_EQ(settingValue("HO", changedName), "changed");
    EXPECT_EQ(settingValue("HO", "ASK_SAVE_QUESTION"), "YES");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Default_Setting WHERE Branch_Prefix = 'HO'").toInt(), 3);
}

TEST_P(BranchTest, UpdateKeepsStoredPasswordsUnlessNewOnesAreGiven) {
    Branch fresh = filled();  // never loaded: no passwords given
    ASSERT_TRUE(fresh.Update_Branch()) << fresh.ErrDesc();
    EXPECT_EQ(row()["Admin_Password"].toString(), adminVerifier_);
    EXPECT_EQ(row()["Manager_Password"].toString(), managerVerifier_);

    Branch reloaded = loaded();  // hands the verifiers back; they are written unchanged
    ASSERT_TRUE(reloaded.Update_Branch()) << reloaded.ErrDesc();
    EXPECT_EQ(row()["Admin_Password"].toString(), adminVerifier_);
    EXPECT_EQ(row()["Manager_Password"].toString(), managerVerifier_);

    Branch changed = filled();
    changed.CompanyPassword = "NewAdmin";
    changed.BranchPassword = "NewManager";
    ASSERT_TRUE(changed.Update_Branch()) << changed.ErrDesc();
    EXPECT_TRUE(Passwords::Matches("newadmin", row()["Admin_Password"].toString()));
    EXPECT_TRUE(Passwords::Matches("NEWMANAGER", row()["Manager_Password"].toString()));
    EXPECT_TRUE(Passwords::IsVerifier(row()["Manager_Password"].toString()));
}

TEST_P(BranchTest, UpdateWithoutSettingsWritesNothing) {
    // Made by branch and not by filled, so there is no settings collection. The refusal leaves the
    // row alone, as the unchanged name and country show.
    Branch b = branch();
    b.BranchName = "Changed";
    b.CountryID = 9;
    EXPECT_FALSE(b.Update_Branch());
    EXPECT_EQ(b.ErrDesc(), "Unable to Save. The branch settings were not loaded");
    EXPECT_EQ(row()["Branch_Name"].toString(), " Head Office ");
    EXPECT_EQ(row()["Country_ID"].toDouble(), 5.0);
}

TEST_P(BranchTest, SaveDefaultsWritesEveryEntryUnderTheBranchBeingSaved) {
    insertBranch("BR");
    Branch headOffice = loaded();
    Branch other = branch("BR");
    // The entries still carry HO as key and branch; Save_Defaults writes them under BR, the prefix
    // of the object being saved.
    other.Settings(headOffice.Settings());  // a new branch takes copies of the head office's settings
    ASSERT_TRUE(other.Save_Defaults()) << other.ErrDesc();
    EXPECT_EQ(settingValue("BR", "DATE_FORMAT"), "dd/MM/yyyy");
    EXPECT_EQ(settingValue("BR", "ORDER_DAYS"), "7");  // an existing row gets the value
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Default_Setting WHERE Branch_Prefix = 'BR'").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Default_Setting WHERE Branch_Prefix = 'HO'").toInt(), 2);

    // Saving an empty collection succeeds and changes nothing: the four rows stay, since settings
    // that the collection lacks are not deleted.
    Branch empty = branch("BR");
    empty.Settings();
    EXPECT_TRUE(empty.Save_Defaults());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Default_Setting").toInt(), 4);

    // Settings were neither read nor set on this object, which is a failure and not an empty save.
    Branch none = branch("BR");
    EXPECT_FALSE(none.Save_Defaults());
    EXPECT_EQ(none.ErrDesc(), "Unable to Save. The branch settings were not loaded");
}

// A plain TEST, since trimming the prefixes needs no database.
TEST(BranchPrefixes, AreKeptWithoutSurroundingBlanks) {
    Branch b;
    b.CompanyPrefix(" DC ");
    b.BranchPrefix("HO  ");
    b.SourceCompanyPrefix("  XC");
    b.SourceBranchPrefix(" XB ");
    EXPECT_EQ(b.CompanyPrefix(), "DC");
    EXPECT_EQ(b.BranchPrefix(), "HO");
    EXPECT_EQ(b.SourceCompanyPrefix(), "XC");
    EXPECT_EQ(b.SourceBranchPrefix(), "XB");
    EXPECT_EQ(b.Settings()->Count(), 0);  // reading settings while there are none gives an empty collection
}

AMB_DATABASE_TEST_SUITE(BranchTest);

}  // namespace
