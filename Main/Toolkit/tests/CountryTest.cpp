// The country record on both engines.

#include <gtest/gtest.h>

#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/country.h"

namespace {

using Toolkit::country;

// Builds a whole expected message: title, OK button and no icon. Validation messages are compared
// this way, while the "not found" and "already exists" refusals below carry the Information icon
// and are spelled out in full.
Prompt::Message plain(std::string text) { return {std::move(text), "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, {}}; }

// The tests save, update and read country records and check the return value, the error text, the
// message shown and the rows left behind. The table starts empty, so the row counts are exact.
// Save finds its row by name and Update by id, and most tests turn on that difference.
class CountryTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        db().execute("DELETE FROM Country_Master");
    }
    // Tests vary id and name; the currency values are fixed and not empty, so a read that clears
    // them or a write that stores them can be noticed.
    static country make(double id, std::string name) {
        country c;
        c.Country_id = id;
        c.Country_Name = std::move(name);
        c.Currency_Name = "Shilling";
        c.Currency_Symbol = "KSh";
        c.Currency_Subdivision = "Cents";
        c.Currency_Digits = 2;
        return c;
    }
    int64_t count() { return db().scalar("SELECT COUNT(*) FROM Country_Master").toInt(); }
};

TEST_P(CountryTest, ValidationNamesTheFirstMissingValue) {
    prompter().expectMessage(plain("Country ID cannot be blank"), Prompt::Answer::OK);
    // Id and name are both missing, yet one message is expected: the id is checked first, and 0
    // counts as blank.
    country blank = make(0, " ");
    EXPECT_FALSE(blank.Save_Country());
    EXPECT_EQ(blank.ErrDesc(), "Country ID cannot be blank");
    prompter().expectMessage(plain("Country Name cannot be blank"), Prompt::Answer::OK);
    // Update applies the same name check, and a name made up of blanks counts as missing.
    EXPECT_FALSE(make(5, "  ").Update_Country());
    EXPECT_EQ(count(), 0);
}

TEST_P(CountryTest, SaveAddsANewNameAndRewritesAnExistingOneUnderItsOwnId) {
    EXPECT_TRUE(make(254, "Kenya").Save_Country());
    // The name decides which row is written: Kenya exists under 254, so the 999 is dropped, the
    // row is rewritten and the object takes 254 back.
    country again = make(999, "Kenya");
    again.Currency_Name = "Kenyan Shilling";
    EXPECT_TRUE(again.Save_Country());
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(again.Country_id, 254);

    country read;
    // Reading needs just the id; the other members are filled from the row.
    read.Country_id = 254;
    EXPECT_TRUE(read.Get_Country_Details());
    EXPECT_EQ(read.Currency_Name, "Kenyan Shilling");
    EXPECT_EQ(read.Currency_Subdivision, "Cents");
    EXPECT_EQ(read.Currency_Digits, 2);

    EXPECT_TRUE(make(353, "Cote d'Ivoire").Save_Country());  // a quote is an ordinary character
    // Saving the same name again takes the rewrite path, so the quote has to survive the lookup as
    // well as the insert, and the count stays at 2.
    EXPECT_TRUE(make(353, "Cote d'Ivoire").Save_Country());
    EXPECT_EQ(count(), 2);
}

TEST_P(CountryTest, UpdateNeedsAnExistingId) {
    prompter().expectMessage({"Country Id Not Found", "Ambrel", Prompt::Buttons::OK, Prompt::Icon::Information, {}},
                             Prompt::Answer::OK);
    country missing = make(7, "Ghana");
    EXPECT_FALSE(missing.Update_Country());
    EXPECT_EQ(missing.ErrDesc(), "Country Id Not Found");

    // With the row in place the same update goes through, and it may change the name because the
    // id finds the row.
    EXPECT_TRUE(make(7, "Ghana").Save_Country());
    country renamed = make(7, "Republic of Ghana");
    EXPECT_TRUE(renamed.Update_Country());
    EXPECT_EQ(db().scalar("SELECT Country_Name FROM Country_Master WHERE Country_id = 7").toString(), "Republic of Ghana");
}

TEST_P(CountryTest, ARenameOntoAnotherCountrysNameIsRefused) {
    // Mali is there twice on purpose of the last check: row 3 may keep its name although row 2 has
    // it too.
    db().execute("INSERT INTO Country_Master (Country_id, Country_Name) VALUES (1, 'Niger'), (2, 'Mali'), (3, 'Mali')");
    prompter().expectMessage({"Country Name already exists", "Ambrel", Prompt::Buttons::OK, Prompt::Icon::Information, {}},
                             Prompt::Answer::OK);
    country clash = make(1, "Mali");
    EXPECT_FALSE(clash.Update_Country());
    EXPECT_EQ(clash.ErrDesc(), "Country Name already exists");
    EXPECT_TRUE(make(3, "Mali").Update_Country());  // keeping its own name is no rename
    // The refused update must write nothing. The object carried "Shilling", so a currency name
    // that is still null shows that row 1 was left alone.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Country_Master WHERE Country_Name = 'Niger' AND Currency_Name IS NULL")
                  .toInt(),
              1);
}

TEST_P(CountryTest, ReadingKeepsTheMembersWithoutARowAndEmptiesNullColumns) {
    db().execute("INSERT INTO Country_Master (Country_id, Country_Name) VALUES (4, 'Togo')");
    // The object starts with an old name, "KSh" and 2 digits; the row has nulls for the currency,
    // so the read must replace these with "" and 0.
    country c = make(4, "old");
    EXPECT_TRUE(c.Get_Country_Details());
    EXPECT_EQ(c.Country_Name, "Togo");
    EXPECT_EQ(c.Currency_Symbol, "");
    EXPECT_EQ(c.Currency_Digits, 0);

    country none = make(40, "unchanged");
    // True means that the read did not fail, not that a row was found: id 40 has none, and the
    // members keep their values.
    EXPECT_TRUE(none.Get_Country_Details());
    EXPECT_EQ(none.Country_Name, "unchanged");
}

TEST_P(CountryTest, ANewNameUnderATakenIdIsRefusedWithTheDatabaseMessage) {
    EXPECT_TRUE(make(9, "Mali").Save_Country());
    // The wording comes from the database and differs between engines, so this prompter takes any
    // text and the test counts what it was asked.
    Prompt::ScriptedPrompter anyText([](const std::string&) {});
    {
        // The replacement holds until the inner block ends, so it covers the failing save.
        Prompt::CurrentPrompterScope scope(anyText);
        // Niger is a new name, so Save inserts it, and id 9, already held by Mali, makes the
        // database refuse the row.
        country clash = make(9, "Niger");
        EXPECT_FALSE(clash.Save_Country());
        EXPECT_FALSE(clash.ErrDesc().empty());
    }
    EXPECT_EQ(anyText.asked().size(), 1u);
    EXPECT_EQ(count(), 1);
}

}  // namespace

// Registers the suite; the TEST_P bodies above need an instantiation to run.
AMB_DATABASE_TEST_SUITE(CountryTest);
