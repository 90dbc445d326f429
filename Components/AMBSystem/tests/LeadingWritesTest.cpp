// Writes made with a row's statement: each runs once, with its own parameters before the row's,
// the count is the row's table's alone, and an empty update still makes them.

#include <gtest/gtest.h>

#include "Components/AMBSystem/RowWriter.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBSystem::LeadingWrites;
using AMBSystem::RowWriter;

class LeadingWritesTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        DatabaseTest::SetUpCase();
        // TSC is cleared but not stored again, because the test inserts it itself and a row left
        // by an earlier run would be in the way.
        db().execute("DELETE FROM Currency_Master WHERE Currency_Code IN ('TSA', 'TSB', 'TSC')");
        db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES "
                     "('TSA', 'A', 'a'), ('TSB', 'B', 'b')");
    }
    std::string name(const char* code) {
        return db().scalar("SELECT Currency_Name FROM Currency_Master WHERE Currency_Code = ?", {code}).toString();
    }
    static LeadingWrites renaming(const char* code, const char* to) {
        LeadingWrites writes;
        // The parameters follow the placeholders, name before code, which is the reverse of this
        // function's own arguments.
        writes.add("UPDATE Currency_Master SET Currency_Name = ? WHERE Currency_Code = ?", {to, code});
        return writes;
    }
};

TEST_P(LeadingWritesTest, EachWriteRunsOnceWithItsOwnParametersBesideTheRowsStatement) {
    RowWriter().set("Currency_Code", "TSC").set("Currency_Name", "C").insert(db(), "Currency_Master",
                                                                            renaming("TSA", "A2"));
    EXPECT_EQ(name("TSC"), "C");
    EXPECT_EQ(name("TSA"), "A2");
    LeadingWrites two = renaming("TSA", "A3");
    // This second write lands on TSC, so it relies on the insert above having stored that row.
    // With it the update touches three rows in all, TSA, TSC and TSB, yet must return 1.
    two.add("UPDATE Currency_Master SET Currency_Symbol = ? WHERE Currency_Code = ?", {"c", "TSC"});
    EXPECT_EQ(RowWriter().set("Currency_Name", "B2").update(db(), "Currency_Master", "Currency_Code", "TSB", two), 1)
        << "the row's table's count alone";
    EXPECT_EQ(name("TSB"), "B2");
    EXPECT_EQ(name("TSA"), "A3");
    EXPECT_EQ(db().scalar("SELECT Currency_Symbol FROM Currency_Master WHERE Currency_Code = 'TSC'").toString(), "c");
    // No column is set, so TSB gets no update and the count is 0 even though the row exists. TSA
    // moving from A3 to A4 shows that the leading write ran all the same.
    EXPECT_EQ(RowWriter().update(db(), "Currency_Master", "Currency_Code", "TSB", renaming("TSA", "A4")), 0);
    EXPECT_EQ(name("TSA"), "A4") << "an update of no columns still makes the writes";
}

AMB_DATABASE_TEST_SUITE(LeadingWritesTest);

}  // namespace
