// The company's details, driven through their form on both engines.

#include <gtest/gtest.h>

#include "Main/Masters/tests/SetupFormTest.h"

#include <QLabel>

#include "Components/AMBSystem/ShownRow.h"
#include "Platform/Passwords/Verifier.h"

namespace {

using ProgramTesting::Information;

// Each case works on the one company row with the prefix DC and compares the form with what that
// row holds.
class CompanySetupTest : public MastersTesting::SetupFormTest {
protected:
    // The password is stored as a verifier, not as plain text. The phone gets a value so that a
    // later save of an empty box shows as a change.
    void SetUpCase() override {
        SetupFormTest::SetUpCase();
        db().execute("UPDATE Company_Master SET Admin_Password = ?, Company_Phone = '555 0100' WHERE Company_Prefix = 'DC'",
                     {Passwords::MakeVerifier("Sesame")});
    }
    // Returns the column as text whatever its type, so the numeric Country_ID is compared with
    // "2". The column name is joined into the statement and must be a literal.
    std::string stored(const char* column) {
        return db().scalar(std::string("SELECT ") + column + " FROM Company_Master WHERE Company_Prefix = 'DC'").toString();
    }
    static std::string status(const Testing::FormDriver& form) {
        return form.find<QLabel>("lblStatus").text().toStdString();
    }
};

// The company is already loaded when the form opens, so the first save is an update.
TEST_P(CompanySetupTest, ASaveStoresTheBoxesAndKeepsTheAdministratorsPassword) {
    Testing::FormDriver form("frmCompanySetup");
    EXPECT_EQ(form.text("txtCompanyName"), "Demo Company");
    EXPECT_EQ(form.text("cboCompanyCountry"), "United States");
    EXPECT_EQ(form.action("Save").text().toStdString(), "&Update");
    form.type("txtCompanyName", "Acme Trading");
    form.type("txtCompanyPhone", "");
    form.type("txtCompanyAddress", "Harbour Road");
    form.type("txtCompanyFax", "555 0300");
    form.choose("cboCompanyCountry", "United Kingdom");
    form.trigger("Save");

    EXPECT_EQ(status(form), "Updated");
    EXPECT_EQ(stored("Company_Name"), "Acme Trading");
    EXPECT_EQ(stored("Company_Phone"), "");
    // The country is chosen by name but stored by its id.
    EXPECT_EQ(stored("Country_ID"), "2");
    // A verifier is tested by matching the password against it, which shows that the save left it
    // usable.
    EXPECT_TRUE(Passwords::Matches("Sesame", stored("Admin_Password")));
    // The save also refreshes the running program's own copy of the company's details, without a
    // restart.
    EXPECT_EQ(Toolkit::Program().Globals.CompanyName, "Acme Trading");
    // Documents printed before the next start carry the saved address.
    EXPECT_EQ(Toolkit::Program().Globals.CompanyAddressLine(), "Harbour Road, United Kingdom");
    EXPECT_EQ(Toolkit::Program().Globals.CompanyFax(), " - Fax : 555 0300 ");
    EXPECT_EQ(caption, "Ambrel : Acme Trading - Head Office");  // no year is set yet
}

// Two blanks count as an empty name. The refusal leaves both the stored name and the typed text as
// they were.
TEST_P(CompanySetupTest, AnEmptyNameIsRefusedWithTheLibrarysText) {
    Testing::FormDriver form("frmCompanySetup");
    form.type("txtCompanyName", "  ");
    prompter().expectMessage(Information("Unable to Save. Invalid Company Name"), Prompt::Answer::OK);
    form.trigger("Save");
    EXPECT_EQ(status(form), "");
    EXPECT_EQ(stored("Company_Name"), "Demo Company");
    EXPECT_EQ(form.text("txtCompanyName"), "  ");
}

// The tilde exists only in the table: O'Brien is stored as O~Brien, and the caption and a newly
// opened form turn it back.
TEST_P(CompanySetupTest, AnApostropheIsStoredAsATildeAndShownAgainInTheCaption) {
    {
        Testing::FormDriver form("frmCompanySetup");
        form.type("txtCompanyName", "O'Brien Traders");
        form.trigger("Save");
        form.pressEscape();
        EXPECT_FALSE(form.isOpen());
    }
    EXPECT_EQ(stored("Company_Name"), "O~Brien Traders");
    EXPECT_EQ(caption, "Ambrel : O'Brien Traders - Head Office");
    Testing::FormDriver again("frmCompanySetup");
    EXPECT_EQ(again.text("txtCompanyName"), "O'Brien Traders");
}

// Two copies of the program with the company open: the later save would put back what the other
// changed, so it is refused with the cards' text; shown again, the company saves over the change.
TEST_P(CompanySetupTest, ASaveOverAnotherCopysChangeIsRefusedUntilTheCompanyIsShownAgain) {
    // Both forms must be open before either saves, so that the first still holds the row as it was
    // before the second's change.
    Testing::FormDriver first("frmCompanySetup");
    Testing::FormDriver second("frmCompanySetup");
    second.type("txtCompanyPhone", "555 0199");
    second.trigger("Save");
    EXPECT_EQ(status(second), "Updated");

    first.type("txtCompanyCity", "Manama");
    prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
    first.trigger("Save");
    EXPECT_EQ(status(first), "");
    EXPECT_EQ(first.text("txtCompanyCity"), "Manama");
    EXPECT_EQ(stored("Company_Phone"), "555 0199");
    // The second form never edited its city box, so it still shows the stored city, and the
    // refused Manama must not have replaced it.
    EXPECT_EQ(stored("Company_City"), second.text("txtCompanyCity"));

    // The second copy saves again over its own change.
    second.type("txtCompanyFax", "555 0200");
    // This works only if the form takes its own first save as the new starting point; measured
    // against the row first loaded, it would be refused.
    second.trigger("Save");
    // Opened after both saves, this form starts from the current row, so its save changes the city
    // and keeps the second form's phone and fax.
    Testing::FormDriver reopened("frmCompanySetup");
    reopened.type("txtCompanyCity", "Manama");
    reopened.trigger("Save");
    EXPECT_EQ(stored("Company_City"), "Manama");
    EXPECT_EQ(stored("Company_Phone"), "555 0199");
    EXPECT_EQ(stored("Company_Fax"), "555 0200");
}

AMB_DATABASE_TEST_SUITE(CompanySetupTest);

}  // namespace
