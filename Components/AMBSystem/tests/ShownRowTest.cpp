// An update over a row shown earlier, on two connections as two users make it: refused once the
// row changed since, whatever column or however little time passed.

#include <gtest/gtest.h>

#include "Components/AMBSystem/ShownRow.h"
#include "Database/Testing/TestDatabase.h"

namespace {

using AMBSystem::RowChangedError;
using AMBSystem::ShownRow;

class ShownRowTest : public Testing::DatabaseTest {
protected:
    void SetUpCase() override {
        DatabaseTest::SetUpCase();
        storeRow();
    }
    void storeRow() {
        // Deleting first lets every case start from the same row, whether the case before it
        // changed the row, deleted it or left it alone.
        db().execute("DELETE FROM Currency_Master WHERE Currency_Code = 'TST'");
        db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES ('TST', 'Test', 'T')");
    }
    // The writer's check inside its own transaction on its own connection.
    void checkOnOwnConnection(const ShownRow& shown) {
        auto writer = Db::Connection::open(connectionString());
        Db::Transaction transaction(*writer);
        // A refusal leaves by exception, so the commit below is reached only when the row is
        // unchanged.
        shown.requireUnchanged(*writer);
        transaction.commit();
    }
};

TEST_P(ShownRowTest, AnUnchangedRowPassesAndAnyChangeOrDeletionSinceItWasShownIsRefused) {
    struct Case {
        const char* otherUser;  // what another user did after the row was shown; empty: nothing
        bool refused;
    };
    const Case cases[] = {
        {"", false},
        {"UPDATE Currency_Master SET Currency_Name = 'Changed' WHERE Currency_Code = 'TST'", true},
        {"UPDATE Currency_Master SET Currency_Symbol = NULL WHERE Currency_Code = 'TST'", true},
        {"DELETE FROM Currency_Master WHERE Currency_Code = 'TST'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.otherUser);
        storeRow();
        // The row is read on a connection of its own, apart from db(), which makes the other
        // user's change, and from the one the check opens.
        auto reader = Db::Connection::open(connectionString());
        const ShownRow shown = ShownRow::Read(*reader, "Currency_Master", "Currency_Code", std::string("TST"));
        ASSERT_TRUE(shown.shown());
        // An empty text stands for no change, so nothing is executed.
        if (*c.otherUser) db().execute(c.otherUser);
        if (c.refused) {
            // Caught by hand instead of with EXPECT_THROW, so that the message shown to the user
            // can be compared as well.
            try {
                checkOnOwnConnection(shown);
                // This records a failure without throwing, so the handler below cannot mistake it
                // for a refusal.
                ADD_FAILURE() << "not refused";
            } catch (const RowChangedError& error) {
                EXPECT_STREQ(error.what(), AMBSystem::kRowChangedByAnotherUser);
            }
        } else {
            EXPECT_NO_THROW(checkOnOwnConnection(shown));
        }
    }
}

TEST_P(ShownRowTest, OnlyTheNamedColumnsCountAndEveryRowOfAKeyTheLinesShare) {
    struct Case {
        const char* otherUser;
        bool refused;
    };
    // The row compared by its name alone.
    const Case nameOnly[] = {
        {"UPDATE Currency_Master SET Currency_Symbol = 'X' WHERE Currency_Code = 'TST'", false},
        {"UPDATE Currency_Master SET Currency_Name = 'Changed' WHERE Currency_Code = 'TST'", true},
    };
    for (const Case& c : nameOnly) {
        SCOPED_TRACE(c.otherUser);
        storeRow();
        // This form takes the key as column and value pairs, then the columns to compare. With
        // only Currency_Name listed, a new symbol passes while a new name is refused.
        const ShownRow shown =
            ShownRow::Read(db(), "Currency_Master", {{"Currency_Code", std::string("TST")}}, {"Currency_Name"});
        db().execute(c.otherUser);
        if (c.refused)
            EXPECT_THROW(checkOnOwnConnection(shown), RowChangedError);
        else
            EXPECT_NO_THROW(checkOnOwnConnection(shown));
    }
    // The lines of one code: a change to the second, a line added or one removed.
    const Case lines[] = {
        {"", false},
        {"UPDATE TaxCodeDetails SET TaxAuthorityRate = 3 WHERE TaxAuthorityCode = 'B'", true},
        {"INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityRate) VALUES ('T1', 'C', 1)", true},
        {"DELETE FROM TaxCodeDetails WHERE TaxAuthorityCode = 'A'", true},
    };
    for (const Case& c : lines) {
        SCOPED_TRACE(c.otherUser);
        // The whole table is emptied because the cases add, change and delete lines, and some of
        // their statements select by TaxAuthorityCode alone.
        db().execute("DELETE FROM TaxCodeDetails");
        db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode, TaxAuthorityRate) VALUES ('T1', 'A', 5), "
                     "('T1', 'B', 2), ('T2', 'A', 9)");
        // The key T1 matches two rows, A at 5 and B at 2, and both belong to what was shown. The
        // T2 row stays outside it.
        const ShownRow shown = ShownRow::Read(db(), "TaxCodeDetails", "TaxCode", std::string("T1"));
        if (*c.otherUser) db().execute(c.otherUser);
        // Made in every case, so the first one, with no other change, proves that a T2 line does
        // not count. In the last case the delete has already removed T2's only line along with
        // T1's, so this changes nothing and the refusal comes from T1's missing line.
        db().execute("UPDATE TaxCodeDetails SET TaxAuthorityRate = 1 WHERE TaxCode = 'T2'");  // another code's
        if (c.refused)
            EXPECT_THROW(checkOnOwnConnection(shown), RowChangedError);
        else
            EXPECT_NO_THROW(checkOnOwnConnection(shown));
    }
}

TEST_P(ShownRowTest, NothingShownIsNotCheckedAndNamesFromOutsideAreRefused) {
    // A default ShownRow holds no row to compare, so the check passes and the transaction commits.
    EXPECT_NO_THROW(checkOnOwnConnection(ShownRow{}));
    // A table name cannot be bound as a statement parameter, so one that is not a plain name has
    // to be refused with an exception.
    EXPECT_THROW(ShownRow::Read(db(), "Currency_Master; DROP TABLE x", "Currency_Code", std::string("TST")),
                 std::invalid_argument);
}

AMB_DATABASE_TEST_SUITE(ShownRowTest);

}  // namespace
