// Document prefixes, generic reads and writes of the shared procedures, on both engines.

#include <gtest/gtest.h>

#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/DocumentPrefixes.h"
#include "Main/Toolkit/FieldLookup.h"
#include "Main/Toolkit/FieldProcedures.h"
#include "Platform/Database/DatabaseError.h"

namespace {

using ProgramTesting::Information;

// The helpers write their rows with plain SQL rather than through the procedures under test, so a
// fault in a procedure cannot hide itself in the test data.
class SharedProceduresTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    // The flag goes in as 0 or 1, while the procedures answer it as the texts "False" and "True".
    void addPrefix(const char* company, const char* branch, const char* rightsNo, const char* prefix, int manual) {
        db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Rights_No, Document_Prefix, "
                     "Manual_Flag) VALUES (?, ?, ?, ?, ?)",
                     {company, branch, rightsNo, prefix, manual});
    }
    // The name is a Db::Value so that a test can pass nullptr and store a NULL name.
    void addCountry(double id, Db::Value name) {
        db().execute("INSERT INTO Country_Master (Country_id, Country_Name) VALUES (?, ?)", {id, name});
    }
    // Reads the first value of any query, so it serves for a counter column as well as for
    // COUNT(*).
    int64_t count(const char* sql) { return db().scalar(sql).toInt(); }
};

TEST_P(SharedProceduresTest, PrefixAndManualFlagOfARightNumberInTheBranch) {
    // Emptied first, so that "the first row" below is one of the rows added here.
    db().execute("DELETE FROM Document_Prefix");
    addPrefix("DC", "HO", "9305", "SIN", 0);
    addPrefix("XY", "HO", "9305", "XIN", 1);
    addPrefix("DC", "HO", "9601", "JV1", 0);
    addPrefix("DC", "HO", "9601", "JV2", 1);
    EXPECT_EQ(Toolkit::GetDocumentPrefix("9305", "HO"), "SIN");  // the first row, whatever the company
    EXPECT_EQ(Toolkit::GetDocumentPrefix("9305", "B1"), "");
    // The two HO rows of 9305 carry different flags; the answer is that of SIN, the same row the
    // prefix came from. A number without a row gives an empty text, which callers can tell from
    // "False".
    EXPECT_EQ(Toolkit::GetManualFlag("9305", "HO"), "False");
    EXPECT_EQ(Toolkit::GetManualFlag("9999", "HO"), "");
    // The prefix is part of this key: JV1 and JV2 share the right number, and JV2 picks the second
    // row with its flag of 1.
    EXPECT_EQ(Toolkit::GetPrefixManualFlag("9601", "HO", "JV2"), "True");
    EXPECT_EQ(Toolkit::GetPrefixManualFlag("9601", "HO", "JV3"), "");
}

TEST_P(SharedProceduresTest, GetFldValueFindsStoredApostrophesAndShowsFailures) {
    db().execute("DELETE FROM Country_Master");
    // Apostrophes are kept as "~" in the table. GetFldValue turns the key "O'Brien Land" into that
    // form before it compares, which is how it finds id 1.
    addCountry(1, "O~Brien Land");
    addCountry(2, nullptr);
    EXPECT_EQ(Toolkit::GetFldValue("Country_Master", "Country_id", "Country_Name", "O'Brien Land"), "1");
    // A NULL value and a missing row both come back as an empty text, so this procedure cannot
    // tell them apart; FindFieldValue can.
    EXPECT_EQ(Toolkit::GetFldValue("Country_Master", "Country_Name", "Country_id", "2", true), "");
    EXPECT_EQ(Toolkit::GetFldValue("Country_Master", "Country_Name", "Country_id", "3", true), "");
    // A key that would break out of the statement is only a value.
    EXPECT_EQ(Toolkit::GetFldValue("Country_Master", "Country_id", "Country_Name", "x' OR '1'='1"), "");
    EXPECT_TRUE(Toolkit::ExistDocument("Country_Master", "Country_id", "1", true));
    EXPECT_FALSE(Toolkit::ExistDocument("Country_Master", "Country_Name", "O'Brien Land"));  // used as given

    // The table name is checked before it is used in a statement. A name with a semicolon is
    // refused with this message, and the caller gets an empty text.
    prompter().expectMessageText("Invalid table or column name: \"Country_Master;\"", Prompt::Answer::OK);
    EXPECT_EQ(Toolkit::GetFldValue("Country_Master;", "Country_Name"), "");
    // The engines word a missing table differently; one information box says it.
    Prompt::ScriptedPrompter anyText([](const std::string&) {});
    {
        // Takes the place of the fixture's prompter only inside these braces, so the expected
        // messages of the rest of the test are not touched.
        Prompt::CurrentPrompterScope scope(anyText);
        EXPECT_FALSE(Toolkit::ExistDocument("No_Such_Table", "Code", "1"));
    }
    ASSERT_EQ(anyText.asked().size(), 1u);
    EXPECT_NE(anyText.asked()[0].find("icon Information"), std::string::npos);
}

TEST_P(SharedProceduresTest, UpdateFldValueJoinsTheSavingTransaction) {
    db().execute("DELETE FROM Document_Prefix");
    addPrefix("DC", "HO", "9305", "SIN", 0);
    // With a transaction open on the connection passed in, the update becomes part of it, so the
    // rollback below takes the 1500 away again.
    db().begin();
    EXPECT_TRUE(Toolkit::UpdateFldValue("Document_Prefix", "Document_Next_No", 1500, "Branch_Prefix", "HO",
                                      "Company_Prefix", "DC", &db()));
    db().rollback();  // the document was not saved, so the counter stays
    // addPrefix gives no Document_Next_No, so 1001 is the value the table itself supplies for a
    // new row.
    EXPECT_EQ(count("SELECT Document_Next_No FROM Document_Prefix"), 1001);

    // Without an open transaction it writes on a connection of its own.
    EXPECT_TRUE(Toolkit::UpdateFldValue("Document_Prefix", "Document_Next_No", 1600, "Branch_Prefix", "HO", "", "",
                                      &db()));
    EXPECT_EQ(count("SELECT Document_Next_No FROM Document_Prefix"), 1600);
}

TEST_P(SharedProceduresTest, DeleteTmpRecordsKeepsOtherBranchesAndProcessedDocuments) {
    db().execute("DELETE FROM General_Ledger");
    // One number for each reason to be kept: 1002 is no TMP number, DCB1 is another branch and
    // XYHO another company. Only the first has both the DCHO start and TMP.
    for (const char* number : {"DCHOJV TMP1001", "DCHOJV 1002", "DCB1JV TMP1003", "XYHOJV TMP1004"})
        db().execute("INSERT INTO General_Ledger (Document_No) VALUES (?)", {number});
    Toolkit::DeleteTmpRecords("General_Ledger", "Document_No");
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 3);
    // The total of 3 does not say which row went, so the deleted one is looked for by name.
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger WHERE Document_No = 'DCHOJV TMP1001'"), 0);
}

TEST_P(SharedProceduresTest, FindFieldValueAnswersTypedValuesAndHandsFailuresBack) {
    using Toolkit::FindFieldValue;
    db().execute("DELETE FROM Country_Master");
    addCountry(1, "O~Brien Land");
    addCountry(2, nullptr);
    // keysAsStored asks for the change of "'" to "~" in the key. Without it, as in the next
    // lookup, the same name finds no row.
    const auto id = FindFieldValue({.table = "Country_Master", .column = "Country_id",
                                    .keys = {{"Country_Name", "O'Brien Land"}}, .keysAsStored = true});
    ASSERT_TRUE(id);
    EXPECT_EQ(id->toDouble(), 1.0);
    EXPECT_FALSE(FindFieldValue({.table = "Country_Master", .column = "Country_id",
                                 .keys = {{"Country_Name", "O'Brien Land"}}}));  // as given: no row
    const auto nullName = FindFieldValue({.table = "Country_Master", .column = "Country_Name", .keys = {{"Country_id", 2}}});
    // The answer has two levels: an empty optional means no row, while a filled one holding a null
    // value means that the row exists and its column is NULL.
    ASSERT_TRUE(nullName);
    EXPECT_TRUE(nullName->isNull());
    // All keys must fit the same row: Country_id 2 exists, but its name is not this text, so
    // nothing is found.
    EXPECT_FALSE(FindFieldValue({.table = "Country_Master", .column = "Country_Name",
                                 .keys = {{"Country_id", 2}, {"Country_Name", "x' OR '1'='1"}}}));
    // A malformed name is refused as a wrong argument. A well-formed name of a table that does not
    // exist passes that check and fails in the database instead, with the other exception type.
    EXPECT_THROW(FindFieldValue({.table = "Country_Master;", .column = "Country_Name"}), std::invalid_argument);
    EXPECT_THROW(FindFieldValue({.table = "No_Such_Table", .column = "Code"}), Db::DatabaseError);
    EXPECT_EQ(prompter().asked().size(), 0u);  // nothing is shown: the caller decides

    // On the caller's connection it sees the caller's uncommitted rows.
    db().begin();
    addCountry(3, "Zambia");
    EXPECT_TRUE(FindFieldValue({.table = "Country_Master", .column = "Country_Name", .keys = {{"Country_id", 3}},
                                .connection = &db()}));
    db().rollback();
}

}  // namespace

// GoogleTest runs TEST_P cases only for a suite that is instantiated, so a new fixture of this
// kind needs such a line too.
AMB_DATABASE_TEST_SUITE(SharedProceduresTest);
