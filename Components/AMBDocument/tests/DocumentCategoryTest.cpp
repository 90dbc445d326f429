// Document categories: codes given out as the largest plus 1 (never twice, also to two creators at
// once), names kept unique, deletion as the row allows.

#include "Components/AMBDocument/DocumentCategory.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "Database/Testing/TestDatabase.h"

namespace {

using AMBDocument::DocumentCategory;

// The class under test opens its own connections, while store, nameOf and rows work through the
// fixture's db(). What a test reads back has therefore been committed, not merely written.
class CategoryTest : public Testing::DatabaseTest {
protected:
    // The code matters only to verbs that look a row up; Create_Category replaces it.
    DocumentCategory category(const std::string& name, double code = 0) {
        DocumentCategory c;
        c.ConnectionString = connectionString();
        c.CategoryName(name);
        c.CategoryCode = code;
        c.LastUpdate = Text::DateTime::fromDate(2024, 5, 6);
        return c;
    }
    // Writes past the class, so that a test can pick codes with gaps and set the delete flag,
    // which the class offers no way to set.
    void store(double code, const std::string& name, int allowDelete = 1) {
        db().execute("INSERT INTO Document_Category (Doc_Category_Code, Doc_Category_Name, Doc_Parent_Code, "
                     "Allow_Delete_Flag) VALUES (?, ?, 0, ?)",
                     {code, name, allowDelete});
    }
    std::string nameOf(double code) {
        return db().scalar("SELECT Doc_Category_Name FROM Document_Category WHERE Doc_Category_Code = ?", {code})
            .toString();
    }
    int64_t rows() { return db().scalar("SELECT COUNT(*) FROM Document_Category").toInt64(); }
};

TEST_P(CategoryTest, CodesFollowTheLargestAndATakenNameKeepsTheCodeItWouldHaveHad) {
    DocumentCategory first = category("  Invoices  ");
    first.ParentCode = 0;
    ASSERT_TRUE(first.Create_Category()) << first.ErrDesc();
    EXPECT_EQ(first.CategoryCode, 1);
    EXPECT_EQ(nameOf(1), "Invoices");

    // Codes 1, 2 and 7 leave a gap, which tells "largest plus 1" (8) from "first free" (3) and
    // from "number of rows plus 1" (4).
    store(2, "Orders");
    store(7, "Returns");
    // The 99 must be ignored and overwritten by the code given out.
    DocumentCategory next = category("Receipts", 99);
    next.ParentCode = 2;
    ASSERT_TRUE(next.Create_Category()) << next.ErrDesc();
    EXPECT_EQ(next.CategoryCode, 8);
    EXPECT_EQ(db().scalar("SELECT Doc_Parent_Code FROM Document_Category WHERE Doc_Category_Code = 8").toDouble(), 2);
    // New categories may be deleted.
    EXPECT_TRUE(db().scalar("SELECT Allow_Delete_Flag FROM Document_Category WHERE Doc_Category_Code = 8").toBool());

    // Differs from the stored "Orders" only in case and must still clash. The largest code is now
    // 8, so the refused object is left with 9, while the table keeps its four rows.
    DocumentCategory again = category("orders");
    EXPECT_FALSE(again.Create_Category());
    EXPECT_EQ(again.ErrDesc(), "This Category Already exists");
    EXPECT_EQ(again.CategoryCode, 9);
    EXPECT_EQ(rows(), 4);
}

TEST_P(CategoryTest, TwoCreatorsAtOnceGetDifferentCodes) {
    constexpr int kCreators = 4;
    // Carries each child's code back to the parent, as a forked child shares no ordinary memory
    // with it.
    int results[2];
    ASSERT_EQ(pipe(results), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kCreators; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {  // a second program: its own connection, nothing of the parent's
            DocumentCategory c = category("Creator " + std::to_string(i));
            // A failed creation sends -1, which then shows up in the set and fails the comparison.
            const double code = c.Create_Category() ? c.CategoryCode : -1;
            [[maybe_unused]] auto written = write(results[1], &code, sizeof code);
            // Leaves without running destructors or exit handlers, so the child does not tear down
            // the fixture and the connection it inherited from the parent.
            _exit(0);
        }
        children.push_back(pid);
    }
    // The read loop ends only at end of file, which comes when no process holds the write end any
    // more; with the parent's copy open it would wait forever.
    close(results[1]);
    // Waiting before reading cannot block the children: four doubles of 8 bytes are 32 bytes, far
    // below what a pipe buffers.
    for (pid_t pid : children) waitpid(pid, nullptr, 0);
    std::set<double> codes;
    double code = 0;
    while (read(results[0], &code, sizeof code) == sizeof code) codes.insert(code);
    close(results[0]);
    // A set drops duplicates, so two creators with the same code would leave fewer than four
    // entries.
    EXPECT_EQ(codes, (std::set<double>{1, 2, 3, 4}));
    EXPECT_EQ(rows(), kCreators);
}

TEST_P(CategoryTest, ARenameKeepsItsOwnNameButNeverTakesAnothers) {
    store(1, "Invoices");
    store(2, "Orders");
    // The name matches the stored "Invoices" apart from case, but the row found has code 1 itself,
    // so it is no clash.
    DocumentCategory own = category("INVOICES", 1);
    EXPECT_TRUE(own.Update_Category()) << own.ErrDesc();

    DocumentCategory clash = category("Orders", 1);
    EXPECT_FALSE(clash.Update_Category());
    EXPECT_EQ(clash.ErrDesc(), "This Category Already Exists");
    EXPECT_EQ(nameOf(1), "INVOICES");

    // "Quotes" is free, so the name check passes and the missing code 5 is what gets reported.
    DocumentCategory missing = category("Quotes", 5);
    EXPECT_FALSE(missing.Update_Category());
    EXPECT_EQ(missing.ErrDesc(), "This Category Does Not Exist");
}

TEST_P(CategoryTest, RefusalsOfTheVerbs) {
    store(1, "Invoices", 1);
    store(2, "Locked", 0);
    DocumentCategory blank = category("   ", 1);
    EXPECT_FALSE(blank.Create_Category());
    EXPECT_EQ(blank.ErrDesc(), "Invalid Category Name.");
    // Row 1 exists and may be deleted, so only the blank name can stop this; the row must survive
    // for the successful deletion further down.
    EXPECT_FALSE(blank.Delete_Category());
    EXPECT_EQ(blank.ErrDesc(), "Invalid Category Name.");

    DocumentCategory locked = category("Locked", 2);
    EXPECT_FALSE(locked.Delete_Category());
    EXPECT_EQ(locked.ErrDesc(), "You Can Not Delete this Category");
    DocumentCategory free = category("Invoices", 1);
    EXPECT_TRUE(free.Delete_Category()) << free.ErrDesc();
    // Of the two stored rows only the locked one is left.
    EXPECT_EQ(rows(), 1);

    // No code is set either: the connection string is checked before anything is looked up. This
    // verb has its own message, which ends in a blank.
    DocumentCategory noConnection;
    noConnection.CategoryName("Invoices");
    EXPECT_FALSE(noConnection.Exist_Category());
    EXPECT_EQ(noConnection.ErrDesc(), "Invalid Connection String ");
}

TEST_P(CategoryTest, GetLoadsNameAndDateButNotTheParentAndRefusesACodeThatIsNoNumber) {
    // Stored directly, because the class would have trimmed the name before writing it.
    db().execute("INSERT INTO Document_Category (Doc_Category_Code, Doc_Category_Name, Doc_Parent_Code, "
                 "Last_Update) VALUES (3, ' Spaced ', 1, ?)",
                 {Text::DateTime::fromDate(2023, 1, 2)});
    // An empty name is no obstacle, as loading does not go through Validate_Category.
    DocumentCategory c = category("");
    // Differs from the stored parent 1, so a load that touched ParentCode would show.
    c.ParentCode = 9;
    ASSERT_TRUE(c.Get_Category("3")) << c.ErrDesc();
    EXPECT_EQ(c.CategoryName(), " Spaced ");
    EXPECT_EQ(c.LastUpdate, Text::DateTime::fromDate(2023, 1, 2));
    EXPECT_EQ(c.ParentCode, 9);

    EXPECT_FALSE(c.Get_Category("4"));
    EXPECT_EQ(c.ErrDesc(), "Category Code does not Exists.");
    // The leading 3 is a code that exists, so this proves that the text is refused as a whole and
    // not read up to its first letter.
    EXPECT_FALSE(c.Get_Category("3a"));
    EXPECT_EQ(c.ErrDesc(), "Invalid Category Code: \"3a\" is not a number.");
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so the tests above depend on this
// line.
AMB_DATABASE_TEST_SUITE(CategoryTest);

}  // namespace
