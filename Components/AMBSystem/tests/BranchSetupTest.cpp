/*
 * Tests that AMBSystem::Branch sets up a whole new branch, from its master row to accounts,
 * administrator, rights, preferences, counters and settings, or leaves no row of it behind. The
 * fixture seeds a small company by SQL, newBranch fills a Branch as a caller would, and create
 * runs Create_Branch inside a transaction that the test opens and ends. Results are read back over
 * the same connection with rowOf, rowsOfBranch and rowCounts. The fixture's prompter turns what it
 * reports into a test failure, and RecordingPrompter takes its place where a message is expected.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Components/AMBSystem/Branch.h"
#include "Database/Testing/TestDatabase.h"
#include "Platform/Passwords/Verifier.h"
#include "Platform/Prompt/ScriptedPrompter.h"

namespace {

using AMBSystem::Branch;

// Every table a new branch writes to.
const char* const branchTables[] = {"Branch_Master",
                                    "Chart_Of_Accounts",
                                    "user_master",
                                    "Access_control_rights",
                                    "Default_Purchase_Preferences",
                                    "Default_Sales_Preferences",
                                    "Default_Inventory_Preferences",
                                    "Default_SpellCheck_Preferences",
                                    "Document_Prefix",
                                    "Default_Setting"};

// Answers every message with OK and keeps it.
class RecordingPrompter : public Prompt::Prompter {
public:
    Prompt::Answer showMessage(const Prompt::Message& message) override {
        messages.push_back(message);
        return Prompt::Answer::OK;
    }
    Prompt::InputAnswer askInput(const Prompt::Input&) override { return {.text = {}, .cancelled = true}; }

    std::vector<Prompt::Message> messages;
};

// Three different values, so a check can tell which one reached which password column. The tests
// compare two of them in another letter case, for example OPENSESAME1234 against opensesame1234,
// because a password matches whatever its case.
AMBSystem::InstallationSettings testInstallation() {
    return {.SystemPassword = "Sesame", .DefaultAdminPassword = "opensesame1234", .DefaultManagerPassword = "Keeper"};
}

// Company DC with its head office HO (accounts, administrator, counters) and a second branch BX;
// company XC with branch XB, and a stray XC account filed under HO.
class BranchSetupTest : public Testing::DatabaseTest {
protected:
    // Builds the source data by hand so that the counts in the tests can be worked out. Of the
    // eight accounts of DC and HO, four are default accounts (110, 11001, 210 and 52001); the
    // three class roots and 520 are not.
    void SetUpCase() override {
        // Only the rows below, whatever a new database ships with.
        for (const std::string table : branchTables) db().execute("DELETE FROM " + table);
        branchRow("DC", "HO");
        branchRow("DC", "BX");
        branchRow("XC", "XB");
        account("DCHOAS1", "1", "0", "AS", false);
        account("DCHOLI2", "2", "0", "LI", false);
        account("DCHOEX5", "5", "0", "EX", false);
        account("DCHOAS110", "110", "DCHOAS1", "AS", true);
        account("DCHOAS11001", "11001", "DCHOAS110", "AS", true);
        account("DCHOLI210", "210", "DCHOLI2", "LI", true);
        account("DCHOEX520", "520", "DCHOEX5", "EX", false);
        account("DCHOEX52001", "52001", "DCHOEX520", "EX", true);  // its head is not a default account
        // Carries branch HO and the default flag but company XC. A copy that selected by branch
        // prefix alone would pick it up and give the new branch a tenth account.
        db().execute(
            "INSERT INTO Chart_Of_Accounts (Account_No, Account_Identity, Head_Account_Number, Type_Prefix, "
            "Company_Prefix, Branch_Prefix, default_account_flag) VALUES ('XCHOAS150', '150', 'XCHOAS1', 'AS', "
            "'XC', 'HO', 1)");
        adminPassword_ = Passwords::MakeVerifier("secret");
        db().execute(
            "INSERT INTO user_master (User_No, user_identity, Company_Prefix, Branch_Prefix, document_prefix, "
            "user_id, User_Name, user_password, User_Description, user_email, cashierflag, default_flag) "
            "VALUES ('DCHOUSR01001', 1001, 'DC', 'HO', 'USR', 'ADMIN', 'Administrator', ?, 'Boss', 'a@b.c', 1, 1)",
            {adminPassword_});
        for (const char* right : {"2000", "100", "301"})
            db().execute("INSERT INTO Access_control_rights (User_No, Rights_No) VALUES ('DCHOUSR01001', ?)", {right});
        // HO and BX overlap on CRM, while USR exists only in HO and ZZZ only in BX. The name
        // stored for CRM in a new branch therefore shows which branch supplied it.
        documentType("HO", "USR", "Users", 1, "999");
        documentType("HO", "CRM", "Credit Memo", 1, "302");
        documentType("BX", "CRM", "Credit Note", 0, "302");  // defined differently in BX
        documentType("BX", "ZZZ", "Only in BX", 1, "700");
    }

    void branchRow(const std::string& company, const std::string& branch) {
        db().execute("INSERT INTO Branch_Master (Company_Prefix, Branch_Prefix, Branch_Name) VALUES (?, ?, 'B')",
                     {company, branch});
    }
    // Every account goes to DC and HO with balance type Debit, liabilities included. The new
    // branch's liability root is expected as Credit, which shows that its balance type is not
    // taken over from the source row.
    void account(const std::string& no, const std::string& identity, const std::string& head,
                 const std::string& type, bool isDefault) {
        db().execute(
            "INSERT INTO Chart_Of_Accounts (Account_No, Account_Identity, Account_Name, Head_Account_Number, "
            "Balance_Type, Type_Prefix, Company_Prefix, Branch_Prefix, Group_Type_Name, default_account_flag) "
            "VALUES (?, ?, ?, ?, 'Debit', ?, 'DC', 'HO', 'Current Assets', ?)",
            {no, identity, "Name " + identity, head, type, isDefault});
    }
    void documentType(const std::string& branch, const std::string& prefix, const std::string& name, int display,
                      const std::string& rights) {
        db().execute(
            "INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Name, "
            "Document_Type, Rights_No, Display_Flag, Auto_Generation_Flag, Internal_Flag, Document_Next_No) "
            "VALUES ('DC', ?, ?, ?, 'Doc', ?, ?, 1, 0, 5000)",
            {branch, prefix, name, rights, display});
    }

    // A new branch BR of DC as a caller fills it, with two settings.
    Branch newBranch(const std::string& prefix = "BR") {
        Branch b(testInstallation());
        b.ADOConnectionString = connectionString();
        // Create_Branch has to write through the connection on which create opens its transaction,
        // or the rollback would not reach its rows.
        b.AdoConnectionObject = &db();
        b.CompanyPrefix("DC");
        b.BranchPrefix(prefix);
        b.BranchName = "Harbour";
        b.BranchCity = "  ";
        b.BranchAddress = " 1 Quay ";
        b.BranchWebsite = " www.x ";
        b.CountryID = 0;
        b.DefaultCurrencyCode = "USD";
        b.BranchType = "Local";
        b.PricingDigits = 4;
        b.QtyDigits = 3;
        b.AmountDigits = 2;
        b.LastUpdate = Text::DateTime::fromDate(2024, 5, 1);
        b.Settings()->Add(prefix, "DATE_FORMAT", "dd/MM/yyyy", prefix);
        b.Settings()->Add(prefix, "ORDER_DAYS", "7", prefix);
        return b;
    }

    // Create_Branch inside the caller's transaction, committed on success and rolled back otherwise.
    bool create(Branch& b) {
        db().begin();
        const bool created = b.Create_Branch();
        if (created) db().commit(); else db().rollback();
        return created;
    }

    std::map<std::string, int64_t> rowCounts() {
        std::map<std::string, int64_t> counts;
        for (const char* table : branchTables)
            counts[table] = db().scalar(std::string("SELECT COUNT(*) FROM ") + table).toInt();
        return counts;
    }
    // The table name is joined into the SQL because a parameter can stand for a value but not for
    // a table.
    int64_t rowsOfBranch(const std::string& table, const std::string& branch) {
        return db().scalar("SELECT COUNT(*) FROM " + table + " WHERE Branch_Prefix = ?", {branch}).toInt();
    }
    Db::Recordset rowOf(const std::string& table, const std::string& where, const Db::Params& params) {
        return db().query("SELECT * FROM " + table + " WHERE " + where, params);
    }

    // Declared before the scope, which refers to it: members are built in this order and destroyed
    // in reverse, so the prompter outlives the scope. ADD_FAILURE marks the test as failed but
    // lets it run on.
    Prompt::ScriptedPrompter prompter_{[](const std::string& what) { ADD_FAILURE() << what; }};
    Prompt::CurrentPrompterScope prompterScope_{prompter_};
    std::string adminPassword_;
};

TEST_P(BranchSetupTest, NewBranchFromHeadOfficeIsMadeWhole) {
    Branch b = newBranch();
    b.ReplicationFlag = true;
    ASSERT_TRUE(create(b)) << b.ErrDesc();
    // newBranch names no source, so this value was filled in by Create_Branch.
    EXPECT_EQ(b.SourceBranchPrefix(), "HO");

    const Db::Recordset branch = rowOf("Branch_Master", "Branch_Prefix = 'BR'", {});
    ASSERT_EQ(branch.recordCount(), 1);
    EXPECT_EQ(branch["Branch_Address"].toString(), "1 Quay");
    EXPECT_TRUE(branch["Branch_City"].isNull());
    EXPECT_EQ(branch["branch_website"].toString(), " www.x ");
    for (const auto& [column, password] : {std::pair{"System_Password", "Sesame"}, {"Admin_Password", "OPENSESAME1234"},
                                           {"Manager_Password", "keeper"}}) {
        EXPECT_TRUE(Passwords::IsVerifier(branch[column].toString())) << column;
        EXPECT_TRUE(Passwords::Matches(password, branch[column].toString())) << column;
    }

    // The roots are made for the new branch, not copied: the source has no EQ or IN account, and
    // none of its roots is flagged as default. A number is company, branch, class and identity
    // joined, so DC, BR, AS and 1 give DCBRAS1.
    const std::map<std::string, std::string> roots = {{"DCBRAS1", "Debit"},  {"DCBRLI2", "Credit"},
                                                      {"DCBREQ3", "Credit"}, {"DCBRIN4", "Credit"},
                                                      {"DCBREX5", "Debit"}};
    for (const auto& [no, balanceType] : roots) {
        const Db::Recordset root = rowOf("Chart_Of_Accounts", "Account_No = ?", {no});
        ASSERT_EQ(root.recordCount(), 1) << no;
        EXPECT_EQ(root["Balance_Type"].toString(), balanceType) << no;
        EXPECT_EQ(root["Head_Account_Number"].toString(), "0");
        EXPECT_EQ(root["Opening_Balance_Flag"].toInt(), 1);
        EXPECT_EQ(root["Allow_Delete_Flag"].toInt(), 0);
    }
    // Default accounts of HO's company only, heads renumbered; a head that was not copied
    // gives way to the root of the account's class.
    const std::map<std::string, std::string> copies = {
        {"DCBRAS110", "DCBRAS1"}, {"DCBRAS11001", "DCBRAS110"}, {"DCBRLI210", "DCBRLI2"}, {"DCBREX52001", "DCBREX5"}};
    // DCHOAS11001 under DCHOAS110 becomes DCBRAS11001 under DCBRAS110. DCHOEX52001 stood under
    // DCHOEX520, which is not a default account and so has no copy; DCBREX52001 is therefore
    // placed under DCBREX5.
    for (const auto& [no, head] : copies) {
        const Db::Recordset copy = rowOf("Chart_Of_Accounts", "Account_No = ?", {no});
        ASSERT_EQ(copy.recordCount(), 1) << no;
        EXPECT_EQ(copy["Head_Account_Number"].toString(), head) << no;
        EXPECT_EQ(copy["default_account_flag"].toInt(), 1);
        EXPECT_EQ(copy["Group_Type_Name"].toString(), "Current Assets");
        EXPECT_EQ(copy["Company_Prefix"].toString(), "DC");
    }
    // Five roots and four copies. A tenth row would mean that DCHOEX520 or the XC account had been
    // copied too.
    EXPECT_EQ(rowsOfBranch("Chart_Of_Accounts", "BR"), 9);

    const Db::Recordset admin = rowOf("user_master", "Branch_Prefix = 'BR'", {});
    ASSERT_EQ(admin.recordCount(), 1);
    // Only the branch part of the number changes, HO to BR; the identity 1001 stays.
    EXPECT_EQ(admin["User_No"].toString(), "DCBRUSR01001");
    EXPECT_EQ(admin["user_identity"].toInt(), 1001);
    EXPECT_EQ(admin["user_id"].toString(), "ADMIN");
    // The stored verifier is carried over as it is, so the same password still matches in the new
    // branch.
    EXPECT_EQ(admin["user_password"].toString(), adminPassword_);
    EXPECT_EQ(admin["Company_Prefix"].toString(), "DC");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Access_control_rights WHERE User_No = 'DCBRUSR01001' "
                          "AND Rights_No IN ('2000', '100', '301')")
                  .toInt(),
              3);

    const Db::Recordset purchase = rowOf("Default_Purchase_Preferences", "Branch_Prefix = 'BR'", {});
    ASSERT_EQ(purchase.recordCount(), 1);
    EXPECT_EQ(purchase["pricing_digits"].toInt(), 4);
    EXPECT_EQ(purchase["Pur_Qty_Digits"].toInt(), 3);
    EXPECT_EQ(rowOf("Default_Sales_Preferences", "Branch_Prefix = 'BR'", {})["Sales_Qty_Digits"].toInt(), 3);
    EXPECT_EQ(rowOf("Default_Inventory_Preferences", "Branch_Prefix = 'BR'", {})["Avg_Cost_Digits"].toInt(), 4);
    const Db::Recordset spelling = rowOf("Default_SpellCheck_Preferences", "Branch_Prefix = 'BR'", {});
    ASSERT_EQ(spelling.recordCount(), 1);
    EXPECT_EQ(spelling["MainDictFile"].toString(), "VSSP_AE");
    EXPECT_EQ(spelling["CustomDictionary"].toInt(), 4);

    // One counter per prefix: HO's definition where HO has one.
    Db::Recordset counters = db().query(
        "SELECT Document_Prefix, Document_Name, Document_Next_No FROM Document_Prefix "
        "WHERE Branch_Prefix = 'BR' ORDER BY Document_Prefix");
    const std::vector<std::vector<std::string>> expected = {
        {"CRM", "Credit Memo", "1001"}, {"USR", "Users", "1002"}, {"ZZZ", "Only in BX", "1001"}};
    ASSERT_EQ(counters.recordCount(), 3);
    // Walks both lists in step, which works because the query sorts by prefix and expected is
    // written in that order. USR starts at 1002, one past the identity 1001 of the copied
    // administrator; the others start at 1001, although every source counter stands at 5000.
    for (const auto& row : expected) {
        EXPECT_EQ(counters["Document_Prefix"].toString(), row[0]);
        EXPECT_EQ(counters["Document_Name"].toString(), row[1]);
        EXPECT_EQ(counters["Document_Next_No"].toString(), row[2]);
        counters.moveNext();
    }

    EXPECT_EQ(rowsOfBranch("Default_Setting", "BR"), 2);
    EXPECT_EQ(db().scalar("SELECT Default_Value FROM Default_Setting WHERE Branch_Prefix = 'BR' "
                          "AND Default_Name = 'ORDER_DAYS'")
                  .toString(),
              "7");
}

// Two things differ from the full set-up: ReplicationFlag is left alone and the source is BX. BX
// has no user at all, and the set-up still succeeds, with no administrator and no rights.
TEST_P(BranchSetupTest, WithoutReplicationTheNamedSourceGivesCountersAndNoAccountsAreCopied) {
    Branch b = newBranch();
    b.SourceBranchPrefix("BX");  // has no administrator
    ASSERT_TRUE(create(b)) << b.ErrDesc();
    EXPECT_EQ(rowsOfBranch("Chart_Of_Accounts", "BR"), 5);
    EXPECT_EQ(rowsOfBranch("user_master", "BR"), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Access_control_rights WHERE User_No LIKE 'DCBR%'").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT Document_Name FROM Document_Prefix WHERE Branch_Prefix = 'BR' "
                          "AND Document_Prefix = 'CRM'")
                  .toString(),
              "Credit Note");
    // CRM and ZZZ are in BX; USR is not, and still comes along from HO, which makes three.
    EXPECT_EQ(rowsOfBranch("Document_Prefix", "BR"), 3);
}

// An administrator whose password an older database kept in the clear gets a verifier in the copy.
TEST_P(BranchSetupTest, WithoutASourceTheFirstAdministratorIsCopied) {
    // The seeded verifier gives way to clear text, which Create_Branch must turn into a verifier,
    // unlike a stored verifier, which it copies unchanged.
    db().execute("UPDATE user_master SET user_password = 'plain' WHERE User_No = 'DCHOUSR01001'");
    Branch b = newBranch();
    ASSERT_TRUE(create(b)) << b.ErrDesc();
    const Db::Recordset admin = rowOf("user_master", "Branch_Prefix = 'BR'", {});
    ASSERT_EQ(admin.recordCount(), 1);
    EXPECT_EQ(admin["User_No"].toString(), "DCBRUSR01001");
    EXPECT_TRUE(Passwords::IsVerifier(admin["user_password"].toString()));
    EXPECT_TRUE(Passwords::Matches("PLAIN", admin["user_password"].toString()));
}

TEST_P(BranchSetupTest, RefusedBranchWritesNothing) {
    struct Case {
        const char* name;
        std::string prefix;
        bool withSettings;
        bool withCountry;
        const char* error;
    };
    // A branch prefix is unique across companies, so XB of company XC blocks a new XB in DC. The
    // padded BX shows that the prefix is compared after its blanks are removed.
    const Case cases[] = {
        {"prefix of another company", "XB", true, true, "Unable to Save.\rBranch Prefix is already exist"},
        {"prefix of this company", "  BX ", true, true, "Unable to Save.\rBranch Prefix is already exist"},
        {"no country", "BR", true, false, "Unable to Save. Invalid Country"},
        {"no settings", "BR", false, true, "Unable to Save. The branch settings were not loaded"},
    };
    const auto before = rowCounts();
    for (const Case& c : cases) {
        Branch b = newBranch(c.prefix);
        // Reset, not zero: a country of 0 is valid.
        if (!c.withCountry) b.CountryID.reset();
        // Takes away the collection itself. That differs from an empty collection, which counts as
        // loaded.
        if (!c.withSettings) b.Settings(nullptr);
        EXPECT_FALSE(create(b)) << c.name;
        EXPECT_EQ(b.ErrDesc(), c.error) << c.name;
        EXPECT_EQ(rowCounts(), before) << c.name;
    }
}

// A step that fails half-way fails the set-up, and the caller's rollback leaves no row of the
// new branch, preference rows included.
TEST_P(BranchSetupTest, FailureHalfWayLeavesNoRowOfTheNewBranch) {
    struct Case {
        const char* name;
        const char* obstacle;   // a row that makes one step fail
        bool administratorStep;  // that step shows its error instead of setting ErrDesc
    };
    // Each obstacle takes a key that the set-up needs: user number DCBRUSR01001, counter USR of DC
    // and BR, or account DCBRAS110. The user and the account are filed under branch QQ, so that
    // the later count for BR can expect zero.
    const Case cases[] = {
        {"administrator", "INSERT INTO user_master (User_No, Branch_Prefix) VALUES ('DCBRUSR01001', 'QQ')", true},
        {"counters", "INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix) "
                     "VALUES ('DC', 'BR', 'USR')", false},
        {"default accounts", "INSERT INTO Chart_Of_Accounts (Account_No, Branch_Prefix) VALUES ('DCBRAS110', 'QQ')",
         false},
    };
    for (const Case& c : cases) {
        db().execute(c.obstacle);
        const auto before = rowCounts();
        Branch b = newBranch();
        // Needed for the account case: without replication no default accounts are copied and
        // nothing would collide with DCBRAS110.
        b.ReplicationFlag = true;
        RecordingPrompter shown;
        bool created = true;
        {
            // Covers just the call. While it lives, messages go to shown and not to the fixture's
            // prompter, which would report them as failures.
            Prompt::CurrentPrompterScope scope(shown);
            created = create(b);
        }
        // A failure is reported in one way only: the administrator step shows one message and
        // leaves ErrDesc empty, while the other steps set ErrDesc and show nothing.
        if (c.administratorStep) {
            ASSERT_EQ(shown.messages.size(), 1u) << c.name;
            EXPECT_NE(shown.messages[0].text, "") << c.name;
            EXPECT_EQ(shown.messages[0].buttons, Prompt::Buttons::OK);
            EXPECT_EQ(b.ErrDesc(), "") << c.name;
        } else {
            EXPECT_TRUE(shown.messages.empty()) << c.name;
            EXPECT_NE(b.ErrDesc(), "") << c.name;
        }
        EXPECT_FALSE(created) << c.name;
        EXPECT_EQ(rowCounts(), before) << c.name;
        // A std::string copy, since == between two char pointers would compare addresses and not
        // text.
        for (const std::string table : branchTables) {
            // Rights have no branch column; one obstacle is a counter of the new branch itself.
            if (table == "Access_control_rights" || table == "Document_Prefix") continue;
            EXPECT_EQ(rowsOfBranch(table, "BR"), 0) << c.name << " " << table;
        }

        // Removes the obstacle of whichever case has just run, because the cases share one
        // database. A leftover would also block the next set-up at the wrong step.
        db().execute("DELETE FROM user_master WHERE Branch_Prefix = 'QQ'");
        db().execute("DELETE FROM Chart_Of_Accounts WHERE Branch_Prefix = 'QQ'");
        db().execute("DELETE FROM Document_Prefix WHERE Branch_Prefix = 'BR'");
    }
}

TEST_P(BranchSetupTest, PreferencesOfABranchThatHasRowsChangeOnlyTheirDigits) {
    // Starts at 9 digits and must end at 4, the branch's PricingDigits, while the account number
    // stays.
    db().execute("INSERT INTO Default_Sales_Preferences (Company_Prefix, Branch_Prefix, COG_Account_No, "
                 "pricing_digits) VALUES ('DC', 'BR', 'DCBREX510', 9)");
    db().execute("INSERT INTO Default_SpellCheck_Preferences (Company_Prefix, Branch_Prefix, IgnoreUpperCase, "
                 "CustomDictionary) VALUES ('DC', 'BR', 1, 2)");
    Branch b = newBranch();
    ASSERT_TRUE(b.Default_Preferences()) << b.ErrDesc();
    const Db::Recordset sales = rowOf("Default_Sales_Preferences", "Branch_Prefix = 'BR'", {});
    ASSERT_EQ(sales.recordCount(), 1);
    EXPECT_EQ(sales["COG_Account_No"].toString(), "DCBREX510");
    EXPECT_EQ(sales["pricing_digits"].toInt(), 4);
    const Db::Recordset spelling = rowOf("Default_SpellCheck_Preferences", "Branch_Prefix = 'BR'", {});
    EXPECT_EQ(spelling["IgnoreUpperCase"].toInt(), 1);
    EXPECT_EQ(spelling["CustomDictionary"].toInt(), 4);
    // A table without a row for the branch gets one, so existing rows are updated and the others
    // inserted.
    EXPECT_EQ(rowsOfBranch("Default_Purchase_Preferences", "BR"), 1);
}

AMB_DATABASE_TEST_SUITE(BranchSetupTest);

}  // namespace
