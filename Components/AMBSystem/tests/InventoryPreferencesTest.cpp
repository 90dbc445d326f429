/*
 * Checks that InventoryPreferences reads, adds and updates the one row of a company and branch,
 * and how it reports failure. Tests start without a preference row, drive the class through the
 * fixture's loaded() and save(), and inspect the table directly through rows(). The calls return
 * false on failure and leave the reason in ErrDesc(), except for the account name lookup, which
 * only gives an empty name.
 */
#include <gtest/gtest.h>

#include <string>

#include "Components/AMBSystem/InventoryPreferences.h"
#include "Database/Testing/FirstCompany.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBSystem::InventoryPreferences;

class InventoryPreferencesTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        // The tests count on an empty preferences table: several of them check for exactly zero,
        // one or two rows.
        Testing::RemoveFirstCompany(db());
    }

    InventoryPreferences prefs(const std::string& company = "DC", const std::string& branch = "HO") {
        InventoryPreferences p;
        p.ConnectionString = connectionString();
        p.CompanyPrefix = company;
        p.BranchPrefix = branch;
        return p;
    }

    // Both options are switched on before reading, so a false afterwards must have been set by the
    // load and is not just the initial value. EXPECT is used because gtest's ASSERT macros work
    // only in functions that return void.
    InventoryPreferences loaded(const std::string& company = "DC", const std::string& branch = "HO") {
        InventoryPreferences p = prefs(company, branch);
        p.IncludeAdjustmentPosting = p.ShowToolTip = true;
        EXPECT_TRUE(p.Get_Inventory_Preferences()) << p.ErrDesc();
        return p;
    }

    // A failed ASSERT here ends only this helper, and the calling test goes on. The branch is
    // always "HO"; only the company can be chosen.
    void save(bool posting, bool toolTip, Text::DateTime when, const std::string& company = "DC") {
        InventoryPreferences p = prefs(company);
        p.IncludeAdjustmentPosting = posting;
        p.ShowToolTip = toolTip;
        p.LastUpdate = when;
        ASSERT_TRUE(p.Save_Account_Preferences()) << p.ErrDesc();
    }

    // The order by company puts "DC" before "XC", which the two-company test relies on.
    Db::Recordset rows() { return db().query("SELECT * FROM Default_Inventory_Preferences ORDER BY Company_Prefix"); }
};

TEST_P(InventoryPreferencesTest, ABranchWithoutARowReadsBothOptionsOff) {
    InventoryPreferences p = loaded();
    EXPECT_FALSE(p.IncludeAdjustmentPosting);
    EXPECT_FALSE(p.ShowToolTip);
    // Reading gives defaults but must not add a row.
    EXPECT_EQ(rows().recordCount(), 0u);
}

TEST_P(InventoryPreferencesTest, FirstSaveAddsTheRowLaterSavesUpdateItAndKeepTheDigits) {
    const auto first = Text::DateTime::fromDateTime(2026, 1, 2, 3, 4, 5);
    save(true, false, first);
    auto r = rows();
    ASSERT_EQ(r.recordCount(), 1u);
    EXPECT_EQ(r["Company_Prefix"].toString(), "DC");
    EXPECT_EQ(r["Branch_Prefix"].toString(), "HO");
    EXPECT_EQ(r["Last_Update"].toDateTime(), first);
    EXPECT_TRUE(loaded().IncludeAdjustmentPosting);
    EXPECT_FALSE(loaded().ShowToolTip);

    // Save knows nothing of these two columns. An update that replaced the whole row would lose
    // the 4 and the 1 checked below.
    db().execute("UPDATE Default_Inventory_Preferences SET Avg_Cost_Digits = 4, Qty_digits = 1");
    const auto second = Text::DateTime::fromDateTime(2026, 2, 3, 4, 5, 6);
    save(false, true, second);
    r = rows();
    ASSERT_EQ(r.recordCount(), 1u);
    EXPECT_EQ(r["Last_Update"].toDateTime(), second);
    EXPECT_EQ(r["Avg_Cost_Digits"].toInt(), 4);
    EXPECT_EQ(r["Qty_digits"].toInt(), 1);
    InventoryPreferences back = loaded();
    EXPECT_FALSE(back.IncludeAdjustmentPosting);
    EXPECT_TRUE(back.ShowToolTip);
}

// The new-branch set-up writes the keys and digits only; such a row must load, posting adjustments
// as new books do.
TEST_P(InventoryPreferencesTest, ANewBranchRowPostsAdjustmentsAndANullToolTipIsOff) {
    // The posting flag is left out of the insert, so the column's default applies and reads as on.
    // Naming it with Null is another matter, as the next test shows.
    db().execute("INSERT INTO Default_Inventory_Preferences (Company_Prefix, Branch_Prefix, Avg_Cost_Digits, Qty_digits) "
                 "VALUES ('DC', 'HO', 2, 3)");
    EXPECT_TRUE(loaded().IncludeAdjustmentPosting);
    // A posting flag of 0 is an ordinary "off". The tooltip is the option that may be Null, and
    // Null reads as off.
    db().execute("UPDATE Default_Inventory_Preferences SET Adjustment_Posting_Flag = 0, ShowToolTip = NULL");
    InventoryPreferences p = loaded();
    EXPECT_FALSE(p.IncludeAdjustmentPosting);
    EXPECT_FALSE(p.ShowToolTip);
}

TEST_P(InventoryPreferencesTest, ANullPostingFlagIsAnError) {
    db().execute("INSERT INTO Default_Inventory_Preferences (Company_Prefix, Branch_Prefix, Adjustment_Posting_Flag) "
                 "VALUES ('DC', 'HO', NULL)");
    // Uses prefs() instead of loaded(), because loaded() expects the read to succeed.
    InventoryPreferences p = prefs();
    EXPECT_FALSE(p.Get_Inventory_Preferences());
    EXPECT_EQ(p.ErrDesc(), "Invalid use of Null");
}

TEST_P(InventoryPreferencesTest, EachCompanyReadsAndWritesItsOwnBranchRow) {
    db().execute("INSERT INTO Default_Inventory_Preferences (Company_Prefix, Branch_Prefix, Adjustment_Posting_Flag, "
                 "ShowToolTip, Avg_Cost_Digits) VALUES ('XC', 'HO', 1, 1, 5)");
    // "DC" has no row yet, so it must read off although the "XC" row for the same branch prefix
    // has the flag on.
    EXPECT_FALSE(loaded("DC").IncludeAdjustmentPosting);

    save(false, false, Text::DateTime::fromDateTime(2026, 5, 6, 0, 0, 0));
    auto r = rows();
    ASSERT_EQ(r.recordCount(), 2u);
    // Steps from the "DC" row to the "XC" row, which must be as it was inserted: its Last_Update
    // is still Null, so the save for "DC" did not touch it.
    r.moveNext();
    EXPECT_EQ(r["Company_Prefix"].toString(), "XC");
    EXPECT_EQ(r["Adjustment_Posting_Flag"].toInt(), 1);
    EXPECT_TRUE(r["Last_Update"].isNull());
    EXPECT_TRUE(loaded("XC").ShowToolTip);
    EXPECT_FALSE(loaded("DC").ShowToolTip);
}

TEST_P(InventoryPreferencesTest, FailuresReportTheReasonAndWriteNothing) {
    struct Case {
        const char* company;
        const char* branch;
        bool badConnection;
        const char* errDesc;  // nullptr: the database's description
    };
    // An empty prefix and one made only of blanks are both refused, each with its own message. For
    // a failed connection the wording belongs to the database, so the loop only checks that there
    // is some text.
    const Case cases[] = {
        {"", "HO", false, "Unable to Save. Invalid Company Prefix"},
        {"DC", "  ", false, "Unable to Save. Invalid Branch Prefix"},
        {"DC", "HO", true, nullptr},
    };
    for (const Case& c : cases) {
        InventoryPreferences p = prefs(c.company, c.branch);
        if (c.badConnection) p.ConnectionString = "Driver=SQLITE;Database=/nonexistent/folder/AMBD.db";
        EXPECT_FALSE(p.Save_Account_Preferences());
        if (c.errDesc) {
            EXPECT_EQ(p.ErrDesc(), c.errDesc);
        } else {
            EXPECT_FALSE(p.ErrDesc().empty());
        }
    }
    InventoryPreferences broken = prefs();
    broken.ConnectionString = "Driver=SQLITE;Database=/nonexistent/folder/AMBD.db";
    EXPECT_FALSE(broken.Get_Inventory_Preferences());
    EXPECT_FALSE(broken.ErrDesc().empty());
    // Counted through the fixture's own connection, so it covers all the refused saves above.
    EXPECT_EQ(rows().recordCount(), 0u);
}

// A blank name, an unknown account and a failed connection all give an empty string. The last one
// also leaves ErrDesc() empty, so a caller cannot tell the three apart.
TEST_P(InventoryPreferencesTest, AccountNameIsTheChartNameOrEmpty) {
    db().execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name) VALUES ('DCHO1100001', 'Stock In Hand'), "
                 "('DCHO1100002', '   ')");
    InventoryPreferences p = prefs();
    EXPECT_EQ(p.Get_Account_Name("DCHO1100001"), "Stock In Hand");
    EXPECT_EQ(p.Get_Account_Name("DCHO1100002"), "");
    EXPECT_EQ(p.Get_Account_Name("DCHO9999999"), "");
    p.ConnectionString = "Driver=SQLITE;Database=/nonexistent/folder/AMBD.db";
    EXPECT_EQ(p.Get_Account_Name("DCHO1100001"), "");
    EXPECT_EQ(p.ErrDesc(), "");
}

// Needed for the TEST_P cases above to run, since gtest skips those whose suite is never
// instantiated.
AMB_DATABASE_TEST_SUITE(InventoryPreferencesTest);

}  // namespace
