/*
 * Takes a branch's spell-check options to their database row and back, and pins down what a load
 * or save does when the row, a value in it or the database itself is missing. The fixture removes
 * the first company, and the tests count on the table being empty from then on, so a row exists
 * only once a test inserts or saves it. After a save the options are read back through a separate
 * object, so values still held by the saving one cannot hide a column that was not written.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>

#include "Components/AMBSystem/SpellCheckPreferences.h"
#include "Database/Testing/FirstCompany.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBSystem::SpellCheckPreferences;

// Copies the members, so a tuple taken before a load is a snapshot that the load cannot alter.
// newBranchOptions lists its values by position in this same order, so a new option has to go into
// both at the same place.
auto options(const SpellCheckPreferences& p) {
    return std::tuple(p.CheckSpelling, p.Suggest, p.TypingErrorAction, p.AutoDialog, p.IgnoreUpperCase,
                      p.IgnoreWordsWithNos, p.DontCorrectText, p.CustomDictionary, p.AutomaticDialog, p.MainDictFile,
                      p.MainThesFile);
}

// Options unlike a new branch's in every member.
void setUnusual(SpellCheckPreferences& p) {
    p.CheckSpelling = p.Suggest = p.TypingErrorAction = p.AutoDialog = false;
    p.IgnoreUpperCase = p.IgnoreWordsWithNos = p.DontCorrectText = true;
    p.CustomDictionary = 7;
    p.AutomaticDialog = 0;
    p.MainDictFile = "en_GB";
    p.MainThesFile = "th_en_GB";
}

class SpellCheckPreferencesTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        Testing::RemoveFirstCompany(db());
    }

    SpellCheckPreferences prefs(const std::string& company = "DC", const std::string& branch = "HO") {
        SpellCheckPreferences p;
        p.ConnectionString = connectionString();
        p.CompanyPrefix = company;
        p.BranchPrefix = branch;
        return p;
    }

    SpellCheckPreferences loaded(const std::string& company = "DC") {
        SpellCheckPreferences p = prefs(company);
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a function returning an object. After a failure the caller still gets the object,
        // with whatever it held.
        EXPECT_TRUE(p.GetDefaultPreferences());
        return p;
    }

    // The option columns are left out, so the table's own column defaults fill them.
    void addKeysOnlyRow(const std::string& company = "DC") {
        db().execute("INSERT INTO Default_SpellCheck_Preferences (Company_Prefix, Branch_Prefix) VALUES (?, 'HO')",
                     {company});
    }

    size_t rowCount() { return db().query("SELECT * FROM Default_SpellCheck_Preferences").recordCount(); }
};

// The typing-error action starts off: nothing the user types is changed unasked.
const auto newBranchOptions = std::tuple(true, true, false, true, false, false, false, 4, 1, std::string("VSSP_AE"),
                                         std::string("VSTH_AE"));

TEST_P(SpellCheckPreferencesTest, WithoutARowTheLoadFailsAndKeepsTheOptions) {
    SpellCheckPreferences p = prefs();
    // Options set beforehand make a load that resets them to defaults show up as a difference.
    setUnusual(p);
    const auto before = options(p);
    EXPECT_FALSE(p.GetDefaultPreferences());
    EXPECT_EQ(options(p), before);
}

TEST_P(SpellCheckPreferencesTest, ARowWithOnlyItsKeysLoadsANewBranchsOptions) {
    addKeysOnlyRow();
    EXPECT_EQ(options(loaded()), newBranchOptions);
}

TEST_P(SpellCheckPreferencesTest, FirstSaveAddsTheRowAndTheNextUpdatesIt) {
    SpellCheckPreferences p = prefs();
    setUnusual(p);
    ASSERT_TRUE(p.SavePreferences()) << p.ErrDesc();
    ASSERT_EQ(rowCount(), 1u);
    EXPECT_EQ(options(loaded()), options(p));

    // A flag switched on, one switched off, a number and a text, so the update is seen to write
    // each kind of value.
    p.Suggest = true;
    p.DontCorrectText = false;
    p.CustomDictionary = 4;
    p.MainDictFile = "VSSP_AE";
    ASSERT_TRUE(p.SavePreferences()) << p.ErrDesc();
    EXPECT_EQ(rowCount(), 1u);
    EXPECT_EQ(options(loaded()), options(p));
}

// CheckSpelling, Suggest and AutoDialog are on in a keys-only row, so finding them off shows that
// NULL does not fall back to the default.
TEST_P(SpellCheckPreferencesTest, NullFlagsLoadAsOff) {
    addKeysOnlyRow();
    db().execute("UPDATE Default_SpellCheck_Preferences SET CheckSpelling = NULL, Suggest = NULL, "
                 "TypingErrorAction = NULL, AutoDialog = NULL, IgnoreUpperCase = NULL, IgnoreWordsWithNos = NULL, "
                 "DontCorrectText = NULL");
    SpellCheckPreferences p = loaded();
    EXPECT_FALSE(p.CheckSpelling || p.Suggest || p.TypingErrorAction || p.AutoDialog || p.IgnoreUpperCase ||
                 p.IgnoreWordsWithNos || p.DontCorrectText);
    EXPECT_EQ(p.MainDictFile, "VSSP_AE");
}

TEST_P(SpellCheckPreferencesTest, ANullNumberOrFileNameReachesTheCaller) {
    addKeysOnlyRow();
    for (const char* column : {"CustomDictionary", "AutomaticDialog", "MainDictFile", "MainThesFile"}) {
        // Puts all four values back first, so each pass has exactly one NULL and the throw can be
        // put down to the column named in the message.
        db().execute("UPDATE Default_SpellCheck_Preferences SET CustomDictionary = 4, AutomaticDialog = 1, "
                     "MainDictFile = 'VSSP_AE', MainThesFile = 'VSTH_AE'");
        db().execute("UPDATE Default_SpellCheck_Preferences SET " + std::string(column) + " = NULL");
        SpellCheckPreferences p = prefs();
        EXPECT_THROW(p.GetDefaultPreferences(), std::runtime_error) << column;
    }
    // An unreachable database throws too; a false result is left to mean that the branch has no
    // row.
    SpellCheckPreferences broken = prefs();
    broken.ConnectionString = "Driver=SQLITE;Database=/nonexistent/folder/AMBD.db";
    EXPECT_THROW(broken.GetDefaultPreferences(), Db::DatabaseError);
}

TEST_P(SpellCheckPreferencesTest, EachCompanyReadsAndWritesItsOwnBranchRow) {
    // The other company's row has the same branch, HO, so a load or save that matched on the
    // branch alone would find it.
    addKeysOnlyRow("XC");
    SpellCheckPreferences dc = prefs("DC");
    EXPECT_FALSE(dc.GetDefaultPreferences());

    setUnusual(dc);
    ASSERT_TRUE(dc.SavePreferences()) << dc.ErrDesc();
    EXPECT_EQ(rowCount(), 2u);
    EXPECT_EQ(options(loaded("DC")), options(dc));
    EXPECT_EQ(options(loaded("XC")), newBranchOptions);
}

TEST_P(SpellCheckPreferencesTest, AFailedSaveSaysWhyAndWritesNothing) {
    struct Case {
        const char* company;
        const char* branch;
        const char* connection;  // nullptr: the test database
        const char* errDesc;     // nullptr: the database's description
    };
    const Case cases[] = {
        {" ", "HO", nullptr, "Unable to Save. Invalid Company Prefix"},
        {"DC", "", nullptr, "Unable to Save. Invalid Branch Prefix"},
        {"DC", "HO", "Driver=SQLITE;Database=/nonexistent/folder/AMBD.db", nullptr},
    };
    for (const Case& c : cases) {
        SpellCheckPreferences p = prefs(c.company, c.branch);
        if (c.connection) p.ConnectionString = c.connection;
        EXPECT_FALSE(p.SavePreferences());
        // The database words its own description, so that case only asks for some text, while the
        // prefix messages are compared exactly.
        if (c.errDesc) {
            EXPECT_EQ(p.ErrDesc(), c.errDesc);
        } else {
            EXPECT_FALSE(p.ErrDesc().empty());
        }
    }
    // Counted in the test database, where a save with a refused prefix would have left its row.
    EXPECT_EQ(rowCount(), 0u);
}

AMB_DATABASE_TEST_SUITE(SpellCheckPreferencesTest);

}  // namespace
