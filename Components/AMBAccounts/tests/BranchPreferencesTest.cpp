// What the three preference classes share, run over each of them: the row of a company and branch,
// added once and then changed, read back on a connection of its own, and never another company's.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Components/AMBAccounts/AccountPreferences.h"
#include "Components/AMBAccounts/PurchasePreferences.h"
#include "Components/AMBAccounts/SalesPreferences.h"
#include "Database/Testing/FirstCompany.h"
#include "Database/Invariants/LedgerChecks.h"
#include "Components/AMBAccounts/tests/PreferenceRows.h"

namespace {

using PreferenceRows::Count;
using PreferenceRows::Row;
using PreferenceRows::Stamp;

// One preference object seen through what the three classes have in common.
class Subject {
public:
    // Virtual because the tests own their subjects through a pointer to this base.
    virtual ~Subject() = default;
    // Saves the pair with the case's account and the Stamp.
    virtual bool save(const std::string& company, const std::string& branch, const std::string& account,
                      Text::DateTime stamp) = 0;
    // Loads the row of the pair into the object. Both prefixes stay readable afterwards, even when
    // the load fails.
    virtual bool get(const std::string& company, const std::string& branch) = 0;
    // Looks up the name of an account. An empty result means that none was found or that its name
    // is blank; accountName() still shows the text as stored.
    virtual std::string name(const std::string& accountNo) = 0;
    virtual std::string account() const = 0;
    virtual Text::DateTime lastUpdate() const = 0;
    virtual std::string companyPrefix() const = 0;
    virtual std::string branchPrefix() const = 0;
    virtual std::string accountName() const = 0;
    virtual std::string errDesc() const = 0;
};

// Adapts one preference class to Subject. The three classes share some member names, which are
// used directly; the names that differ are reached through the pointers in Members.
template <class T>
class SubjectOf : public Subject {
public:
    // The members whose names differ from class to class: saving, loading and the one account
    // field the tests follow.
    struct Members {
        bool (T::*save)();
        bool (T::*get)(std::string, std::string);
        std::string T::*account;
    };
    SubjectOf(std::string connectionString, Members members) : members_(members) {
        object_.ConnectionString = std::move(connectionString);
    }

    // Saving takes no arguments and works from the object's fields, so all four are set on every
    // call. Nothing is left over from an earlier save or load.
    bool save(const std::string& company, const std::string& branch, const std::string& account,
              Text::DateTime stamp) override {
        object_.CompanyPrefix = company;
        object_.BranchPrefix = branch;
        object_.*members_.account = account;
        object_.LastUpdate = stamp;
        return (object_.*members_.save)();
    }
    // Passes the prefixes as arguments and does not set the fields itself, so the prefixes a test
    // reads afterwards were put there by the class's own load.
    bool get(const std::string& company, const std::string& branch) override {
        return (object_.*members_.get)(company, branch);
    }
    std::string name(const std::string& accountNo) override { return object_.Get_Account_Name(accountNo); }
    std::string account() const override { return object_.*members_.account; }
    Text::DateTime lastUpdate() const override { return object_.LastUpdate; }
    std::string companyPrefix() const override { return object_.CompanyPrefix; }
    std::string branchPrefix() const override { return object_.BranchPrefix; }
    std::string accountName() const override { return object_.AccountName; }
    std::string errDesc() const override { return object_.ErrDesc(); }

private:
    T object_;
    Members members_;
};

// What differs between the three classes. Each test runs its whole body once for every case.
struct Case {
    const char* name;
    const char* table;
    const char* accountColumn;  // the column of the account the subject saves
    const char* missingRow;     // the load's text for a pair without a row
    bool lookupFailureThrows;   // Get_Account_Name raises a failing lookup instead of trapping it
    std::vector<std::pair<const char*, Db::Value>> untouched;  // columns a save leaves as they are
    // Takes the connection string, so a test can also ask for a subject with an empty one that
    // cannot connect.
    std::function<std::unique_ptr<Subject>(const std::string&)> make;
};

// T has to be written out at the call, since it cannot be deduced from a nested type such as
// SubjectOf<T>::Members. The lambda copies the member pointers and can be called any number of
// times, each time giving a fresh object.
template <class T>
std::function<std::unique_ptr<Subject>(const std::string&)> maker(typename SubjectOf<T>::Members members) {
    return [members](const std::string& cs) { return std::make_unique<SubjectOf<T>>(cs, members); };
}

// Built on the first call and kept until the program ends, so the references the tests hold into
// it stay valid. A new preference class joins all the tests with one more entry here.
const std::vector<Case>& cases() {
    using namespace AMBAccounts;
    static const std::vector<Case> all = {
        {"AccountPreferences", "Default_Account_Preferences", "AP_Account_No", "Invalid Company and Branch Code",
         false, {},
         maker<AccountPreferences>({&AccountPreferences::Save_Account_Preferences,
                                    &AccountPreferences::Get_Account_Preferences, &AccountPreferences::APAccountNo})},
        {"PurchasePreferences", "Default_Purchase_Preferences", "Inventory_Account_No",
         "Invalid Company and Branch Code", true,
         {{"pricing_digits", 4}, {"Amount_digits", 3}, {"Pur_Qty_Digits", 1}},
         maker<PurchasePreferences>({&PurchasePreferences::Save_Purchase_Preferences,
                                     &PurchasePreferences::Get_Purchase_Preferences,
                                     &PurchasePreferences::InventoryAccountNo})},
        {"SalesPreferences", "Default_Sales_Preferences", "COG_Account_No", "Invalid Company or Branch", true,
         {{"pricing_digits", 4}, {"Amount_digits", 3}, {"Sales_Qty_Digits", 1},
          {"Exch_Variance_Account_No", "DCHOEX77"}},
         maker<SalesPreferences>({&SalesPreferences::Save_Sales_Preferences,
                                  &SalesPreferences::Get_Sales_Preferences, &SalesPreferences::COGAccountNo})},
    };
    return all;
}

class BranchPreferencesTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        // The tests count the rows of a whole table and expect the first load of DC/HO to fail, so
        // they need to start without a preference row.
        Testing::RemoveFirstCompany(db());
    }

    // Makes a new object on each call. Tests use a second one to show that a value came from the
    // database and not from the fields of the object that saved it.
    std::unique_ptr<Subject> subject(const Case& c) { return c.make(connectionString()); }

    // A row written straight into the table, as another company's set-up or an older save left it.
    void addRow(const Case& c, const std::string& company, const std::string& branch, const Db::Value& account) {
        // Table and column names cannot be bound as parameters, so they are joined into the text
        // from the constants in Case. The values are bound, which also lets the account be null.
        db().execute(std::string("INSERT INTO ") + c.table + " (Company_Prefix, Branch_Prefix, " + c.accountColumn +
                         ", Last_Update) VALUES (?, ?, ?, ?)",
                     {company, branch, account, Stamp});
    }
};

TEST_P(BranchPreferencesTest, FirstSaveAddsTheRowAndTheNextChangesIt) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        auto prefs = subject(c);
        EXPECT_FALSE(prefs->get("DC", "HO"));
        EXPECT_EQ(prefs->errDesc(), c.missingRow);
        EXPECT_EQ(prefs->account(), "");
        // The failed load has still taken over the pair it was asked for.
        EXPECT_EQ(prefs->companyPrefix(), "DC");
        EXPECT_EQ(prefs->branchPrefix(), "HO");

        ASSERT_TRUE(prefs->save("DC", "HO", "DCHOAS11", Stamp)) << prefs->errDesc();
        EXPECT_EQ(Count(db(), c.table), 1);
        // The same pair with another account and a stamp one day later. The count must stay at 1,
        // because a second insert would leave two rows for one branch.
        ASSERT_TRUE(prefs->save("DC", "HO", "DCHOAS12", Stamp.addDays(1))) << prefs->errDesc();
        EXPECT_EQ(Count(db(), c.table), 1);

        auto loaded = subject(c);
        ASSERT_TRUE(loaded->get("DC", "HO")) << loaded->errDesc();
        EXPECT_EQ(loaded->account(), "DCHOAS12");
        EXPECT_EQ(loaded->lastUpdate(), Stamp.addDays(1));
    }
}

TEST_P(BranchPreferencesTest, SaveLeavesTheColumnsItDoesNotOwn) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        addRow(c, "DC", "HO", "DCHOAS11");
        // Gives the columns values the save has no part in, for example 4 for pricing_digits. A
        // save that rewrote the whole row would reset them. AccountPreferences lists no such
        // columns, so nothing happens here for it.
        for (const auto& [column, value] : c.untouched)
            db().execute(std::string("UPDATE ") + c.table + " SET " + column + " = ?", {value});

        auto prefs = subject(c);
        ASSERT_TRUE(prefs->save("DC", "HO", "", Stamp)) << prefs->errDesc();
        const Db::Recordset row = Row(db(), c.table, "DC", "HO");
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(row[c.accountColumn], Db::Value("")) << "an empty account is stored as empty text";
        // Compared as text, so the numeric type in which a column comes back does not matter.
        for (const auto& [column, value] : c.untouched) EXPECT_EQ(row[column].toString(), value.toString()) << column;
    }
}

TEST_P(BranchPreferencesTest, EachCompanyReadsItsOwnBranchOfTheSameName) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        auto dc = subject(c);
        ASSERT_TRUE(dc->save("DC", "HO", "DCHOAS11", Stamp)) << dc->errDesc();
        // Both companies have a branch HO, so a load or save that looked for the branch alone
        // could pick the wrong row.
        addRow(c, "XY", "HO", "XYHOAS11");

        auto xy = subject(c);
        ASSERT_TRUE(xy->get("XY", "HO")) << xy->errDesc();
        EXPECT_EQ(xy->account(), "XYHOAS11");
        ASSERT_TRUE(dc->get("DC", "HO")) << dc->errDesc();
        EXPECT_EQ(dc->account(), "DCHOAS11");

        ASSERT_TRUE(xy->save("XY", "HO", "XYHOAS12", Stamp)) << xy->errDesc();
        EXPECT_EQ(Row(db(), c.table, "XY", "HO")[c.accountColumn].toString(), "XYHOAS12");
        // XY's save must change its own row and leave DC's, and the count of 2 shows that it added
        // none.
        EXPECT_EQ(Row(db(), c.table, "DC", "HO")[c.accountColumn].toString(), "DCHOAS11");
        EXPECT_EQ(Count(db(), c.table), 2);
    }
}

TEST_P(BranchPreferencesTest, ABranchWithoutAnAccountClearsWhatAnEarlierLoadLeft) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        addRow(c, "DC", "HO", "DCHOAS11");
        // One branch holds a null account and the other an empty text; both have to load as empty.
        addRow(c, "DC", "B1", Db::Value());
        addRow(c, "DC", "B2", "");
        auto prefs = subject(c);
        for (const char* branch : {"B1", "B2"}) {
            // Loads the filled branch before each empty one. A new object's account is empty
            // anyway, so without this step a load that skipped the null would pass.
            ASSERT_TRUE(prefs->get("DC", "HO")) << prefs->errDesc();
            ASSERT_EQ(prefs->account(), "DCHOAS11");
            ASSERT_TRUE(prefs->get("DC", branch)) << prefs->errDesc();
            EXPECT_EQ(prefs->account(), "") << branch;
        }
    }
}

TEST_P(BranchPreferencesTest, RefusesEmptyPrefixesCompanyFirst) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        auto prefs = subject(c);
        // With both prefixes empty the message names the company, which shows that it is checked
        // first.
        EXPECT_FALSE(prefs->save("", "", "DCHOAS11", Stamp));
        EXPECT_EQ(prefs->errDesc(), "Invalid Company.");
        EXPECT_FALSE(prefs->save("DC", "", "DCHOAS11", Stamp));
        EXPECT_EQ(prefs->errDesc(), "Invalid Branch.");
        EXPECT_EQ(Count(db(), c.table), 0);

        EXPECT_FALSE(prefs->get("", "HO"));
        EXPECT_EQ(prefs->errDesc(), "Invalid Company.");
        // The save before this left the branch prefix empty, so HO was taken over by the load
        // although it was refused. In the same way DC replaces the empty company prefix below.
        EXPECT_EQ(prefs->branchPrefix(), "HO");
        EXPECT_FALSE(prefs->get("DC", ""));
        EXPECT_EQ(prefs->errDesc(), "Invalid Branch.");
        EXPECT_EQ(prefs->companyPrefix(), "DC");
    }
}

TEST_P(BranchPreferencesTest, WorksOnItsOwnConnection) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        {
            // Not committed, so the row is gone when the block ends; the count of 0 at the end of
            // the test relies on that.
            Db::Transaction uncommitted(db());
            addRow(c, "DC", "HO", "DCHOAS11");
            auto prefs = subject(c);
            EXPECT_FALSE(prefs->get("DC", "HO")) << "a load sees committed rows only";
            EXPECT_EQ(prefs->errDesc(), c.missingRow);
        }
        // An empty connection string makes the save fail with a text in ErrDesc instead of an
        // exception, and the load returns false as well.
        auto prefs = c.make("");
        EXPECT_FALSE(prefs->save("DC", "HO", "DCHOAS11", Stamp));
        EXPECT_NE(prefs->errDesc(), "");
        EXPECT_FALSE(prefs->get("DC", "HO"));
        EXPECT_EQ(Count(db(), c.table), 0);
    }
}

TEST_P(BranchPreferencesTest, NamesAnAccountOfTheChart) {
    LedgerChecks::AddAccount(db(), "DCHOAS11", "0");
    // An account that exists but whose name is three blanks. The lookup treats it like an unknown
    // one.
    db().execute("INSERT INTO Chart_Of_Accounts (Account_No, Account_Name, Head_Account_Number) VALUES (?, ?, ?)",
                 {"DCHOAS12", "   ", "0"});
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        auto prefs = subject(c);
        EXPECT_EQ(prefs->name("DCHOAS99"), "");
        EXPECT_EQ(prefs->errDesc(), "Invalid Account");
        // Fails on purpose to leave the missing-row text in ErrDesc. The successful lookup that
        // follows must not clear it, so after a found name the error text says nothing about that
        // lookup.
        EXPECT_FALSE(prefs->get("DC", "HO"));
        EXPECT_EQ(prefs->name("DCHOAS11"), "Account DCHOAS11");
        EXPECT_EQ(prefs->errDesc(), c.missingRow) << "a found name leaves the last failure";
        EXPECT_EQ(prefs->name("DCHOAS12"), "");
        EXPECT_EQ(prefs->errDesc(), "Invalid Account");
        // The lookup returned an empty name, but the field keeps the blanks as they are stored.
        EXPECT_EQ(prefs->accountName(), "   ");

        auto unconnected = c.make("");
        // Without a connection two of the classes let the exception out, while AccountPreferences
        // returns an empty name and fills ErrDesc. Callers of the first two need a handler of
        // their own.
        if (c.lookupFailureThrows) {
            EXPECT_THROW(unconnected->name("DCHOAS11"), std::exception);
        } else {
            EXPECT_EQ(unconnected->name("DCHOAS11"), "");
            EXPECT_NE(unconnected->errDesc(), "");
        }
    }
}

AMB_DATABASE_TEST_SUITE(BranchPreferencesTest);

}  // namespace
