/*
 * Draws document numbers through DocumentNumbering and checks the identity, the counters left
 * behind and the refusals. A numbering object first draws a temporary or final identity and is
 * then completed, which leaves the counter past the number used. The tests stay inside a
 * transaction that is never committed, and read the raised counters on the same connection. A last
 * test checks which processing steps follow from the online and sync flags.
 */
#include "Components/AMBSystem/DocumentNumbering.h"

#include <gtest/gtest.h>

#include "Database/Testing/FirstCompany.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBSystem::DocumentNumbering;
using AMBSystem::ProcessingSteps;

class DocumentNumberingTest : public Testing::DatabaseTest {
protected:
    // The two counters start at different values, 15 and 7, so a draw from the wrong one gives a
    // visibly wrong identity.
    void SetUpCase() override {
        Testing::RemoveFirstCompany(db());
        db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Next_No)"
                     " VALUES ('DC', 'HO', 'ABC', 15)");
        db().execute("INSERT INTO Document_Temp_Counter (Company_Prefix, Branch_Prefix, Document_Prefix, Temp_Next_No)"
                     " VALUES ('DC', 'HO', 'ABC', 7)");
    }

    static DocumentNumbering numbering(const char* document = "ABC") { return DocumentNumbering({"DC", "HO", document}); }

    // The two counters live in different tables, so the table is looked up from the column name.
    // The column goes straight into the SQL and must be a fixed name.
    int next(const char* column) {
        return db()
            .scalar(std::string("SELECT ") + column + " FROM " + Testing::CounterTable(column) +
                    " WHERE Document_Prefix = 'ABC'")
            .toInt();
    }
};

TEST_P(DocumentNumberingTest, NumbersSpellPrefixesAndIdentity) {
    const AMBSystem::DocumentSeries series{"DC", "HO", "ABC"};
    EXPECT_EQ(series.temporaryNumber(12), "DCHOABCTMP12");
    EXPECT_EQ(series.finalNumber(12), "DCHOABC12");
}

TEST_P(DocumentNumberingTest, TemporaryDrawsAreConsecutiveAndLeaveTheFinalCounter) {
    Db::Transaction transaction(db());
    // Each pass uses a new object. The second draws 8 only because complete() of the first has
    // raised the stored counter from 7.
    for (int expected : {7, 8}) {
        auto n = numbering();
        ASSERT_TRUE(n.drawTemporary(db())) << n.ErrDesc();
        EXPECT_EQ(n.identity(), expected);
        ASSERT_TRUE(n.complete(db())) << n.ErrDesc();
    }
    EXPECT_EQ(next("Temp_Next_No"), 9);
    EXPECT_EQ(next("Document_Next_No"), 15);
}

TEST_P(DocumentNumberingTest, ManualIdentityMovesTheCounterOnlyForward) {
    struct Case {
        double typed;
        int identity;
        int nextAfter;
    };
    // Typing 15, the counter's own value, moves it to 16. Typing 10 uses a number below the
    // counter, which stays at 15 and doesn't go back to 11. Typing 19.6 is rounded to 20 and moves
    // the counter to 21.
    for (const Case& c : {Case{15, 15, 16}, Case{10, 10, 15}, Case{19.6, 20, 21}}) {
        Db::Transaction transaction(db());
        auto n = numbering();
        ASSERT_TRUE(n.drawFinal(db(), true, c.typed)) << n.ErrDesc();
        EXPECT_EQ(n.identity(), c.identity);
        ASSERT_TRUE(n.complete(db())) << n.ErrDesc();
        EXPECT_EQ(next("Document_Next_No"), c.nextAfter) << c.typed;
        // Rolled back: each case starts from 15.
    }
}

TEST_P(DocumentNumberingTest, FinalDrawRaisesTheFinalCounter) {
    Db::Transaction transaction(db());
    auto n = numbering();
    // With the manual flag off, the typed 0 is not used and the identity comes from the counter.
    // The same 0 with the flag on is refused.
    ASSERT_TRUE(n.drawFinal(db(), false, 0)) << n.ErrDesc();
    EXPECT_EQ(n.identity(), 15);
    ASSERT_TRUE(n.complete(db())) << n.ErrDesc();
    EXPECT_EQ(next("Document_Next_No"), 16);
    EXPECT_EQ(next("Temp_Next_No"), 7);
}

TEST_P(DocumentNumberingTest, RefusesWhatCannotBeNumbered) {
    Db::Transaction transaction(db());
    auto missing = numbering("XYZ");
    EXPECT_FALSE(missing.drawTemporary(db()));
    EXPECT_EQ(missing.ErrDesc(), "There is no XYZ document counter for company DC, branch HO.");
    // Zero and negative numbers are no identities, and 3e9 lies above 2147483647, the largest
    // signed 32-bit integer.
    for (double typed : {0.0, -3.0, 3e9}) {
        auto n = numbering();
        EXPECT_FALSE(n.drawFinal(db(), true, typed)) << typed;
        EXPECT_FALSE(n.ErrDesc().empty());
    }
    // complete() needs a successful draw before it, and fails when there was none.
    auto undrawn = numbering();
    EXPECT_FALSE(undrawn.complete(db()));
}

TEST_P(DocumentNumberingTest, FlagsDecideTheSteps) {
    struct Case {
        bool online, sync;
        bool renumber, updateSources, post, completeCounter;
    };
    // Online gives all four steps whatever the sync flag says. Offline without sync does
    // everything but post, and offline with sync does nothing but post, so renumbering and the
    // counter aren't done there.
    for (const Case& c : {Case{true, false, true, true, true, true}, Case{true, true, true, true, true, true},
                          Case{false, false, true, true, false, true}, Case{false, true, false, false, true, false}}) {
        const ProcessingSteps steps = ProcessingSteps::For(c.online, c.sync);
        EXPECT_EQ(steps.renumber, c.renumber) << c.online << c.sync;
        EXPECT_EQ(steps.updateSources, c.updateSources) << c.online << c.sync;
        EXPECT_EQ(steps.post, c.post) << c.online << c.sync;
        EXPECT_EQ(steps.completeCounter, c.completeCounter) << c.online << c.sync;
    }
}

AMB_DATABASE_TEST_SUITE(DocumentNumberingTest);

}  // namespace
