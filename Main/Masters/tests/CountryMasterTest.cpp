// The country list, driven as a user would on both engines: new ids, the lookup, updates that
// keep the currency, and the delete guard.

#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

#include <map>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Masters/MastersForms.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/StatusTexts.h"

namespace {

using ProgramTesting::Information;

// Drives frmCountryMaster by name through a FormDriver and compares what the form shows with the
// rows left in Country_Master. SetUpCase empties that table, so a test begins with no countries
// and stores its own through addCountry, past the form's checks. Expected messages and lookup
// answers have to be queued before the trigger or click that uses them up. Status texts reach the
// tests through a writer that fills panels, and the writer is taken away again in TearDownCase.
class CountryMasterTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        // FormDriver finds a form by its name, so the registration has to come before a test
        // builds its first driver.
        Masters::RegisterForms(Toolkit::Forms());
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
        // A country already in the database would shift both the ids and the lists the tests
        // compare; with an empty table the first save gets id 1.
        db().execute("DELETE FROM Country_Master");
    }
    void TearDownCase() override {
        // The writer holds this fixture's address. Left in place, a later status text would be
        // written into a map that no longer exists.
        Toolkit::SetStatusWriter({});
        ProgramDatabaseTest::TearDownCase();
    }
    // Stores the row directly, so a test can have gaps between ids or the same name twice. The
    // currency is fixed at Euro with 2 digits, which sets these rows apart from those the form
    // adds, as they come out with an empty currency and 0 digits.
    void addCountry(int id, const std::string& name) {
        db().execute("INSERT INTO Country_Master (Country_id, Country_Name, Currency_Name, Currency_Symbol, "
                     "CurrencySubdivision, Currencydigit) VALUES (?, ?, 'Euro', 'EUR', 'Cent', 2)",
                     {id, name});
    }
    // Gives one text per row in id order, such as "7 Malta Euro 2". A null currency prints as "-",
    // an empty one as nothing between two spaces, so "1 Ireland  0" means that an empty text was
    // stored and not null.
    std::vector<std::string> countries() {
        std::vector<std::string> list;
        for (Db::Recordset rs = db().query("SELECT Country_id, Country_Name, Currency_Name, Currencydigit FROM "
                                           "Country_Master ORDER BY Country_id");
             !rs.eof(); rs.moveNext())
            list.push_back(rs["Country_id"].toString() + " " + rs["Country_Name"].toString() + " " +
                           (rs["Currency_Name"].isNull() ? "-" : rs["Currency_Name"].toString()) + " " +
                           rs["Currencydigit"].toString());
        return list;
    }
    // Holds the last text written to each panel, by panel number; a later text replaces the
    // earlier one.
    std::map<int, std::string> panels;
};

TEST_P(CountryMasterTest, TheFirstCountryGetsIdOneAndLaterOnesTheHighestPlusOne) {
    Testing::FormDriver form("frmCountryMaster");
    form.type("txtCountryName", "Ireland");
    form.trigger("Save");
    EXPECT_EQ(form.find<QLabel>("lblStatus").text().toStdString(), "Saved");
    EXPECT_EQ(panels[2], "Saved");
    // The caption tells which way the next Save goes: "&Update" means the form now stands on a
    // stored row.
    EXPECT_EQ(form.action("Save").text().toStdString(), "&Update");
    // Stored while the form is open, so the next id cannot come from a number remembered since the
    // form's own save: the highest is now 7, and 7 + 1 gives 8.
    addCountry(7, "Malta");  // lower ids stay free
    form.trigger("New");
    EXPECT_EQ(form.find<QLabel>("lblStatus").text().toStdString(), "");
    form.type("txtCountryName", "Oman");
    form.trigger("Save");
    EXPECT_EQ(countries(), (std::vector<std::string>{"1 Ireland  0", "7 Malta Euro 2", "8 Oman  0"}));
    EXPECT_EQ(form.text("txtCountryCode"), "8");
}

TEST_P(CountryMasterTest, ABlankNameIsRefusedAndNothingIsWritten) {
    Testing::FormDriver form("frmCountryMaster");
    // Three spaces have to count as blank, not only an empty box.
    form.type("txtCountryName", "   ");
    prompter().expectMessage({"Country Name cannot be blank", "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, {}},
                             Prompt::Answer::OK);
    form.trigger("Save");
    EXPECT_TRUE(countries().empty());
    // After the refusal the form still stands on a new record, so a corrected name would be added
    // and not update anything.
    EXPECT_EQ(form.action("Save").text().toStdString(), "&Save");
}

TEST_P(CountryMasterTest, TheLookupShowsACountryWhoseRenameKeepsItsCurrency) {
    addCountry(3, "Holand");
    addCountry(4, "Spain");
    Testing::FormDriver form("frmCountryMaster");
    MastersTesting::AnswerNextLookup("");  // cancelled: nothing changes
    form.find<QToolButton>("ImgCountry").click();
    EXPECT_EQ(form.text("txtCountryName"), "");
    MastersTesting::AnswerNextLookup("Holand");
    form.find<QToolButton>("ImgCountry").click();
    EXPECT_EQ(form.text("txtCountryName"), "Holand");
    EXPECT_EQ(form.text("txtCountryCode"), "3");
    EXPECT_EQ(form.action("Save").text().toStdString(), "&Update");
    // Typing over the shown name leaves the form on id 3, which makes the Save a rename and not a
    // new country.
    form.type("txtCountryName", "Holland");
    form.trigger("Save");
    // Euro and 2 digits survive the rename, although this form writes an empty currency and 0 when
    // it adds a country.
    EXPECT_EQ(countries(), (std::vector<std::string>{"3 Holland Euro 2", "4 Spain Euro 2"}));
}

TEST_P(CountryMasterTest, AnUpdateKeepsTheShownCountryAndARenameOntoAnotherNameIsRefused) {
    addCountry(2, "Mali");
    addCountry(3, "Mali");  // stored before names were kept apart
    addCountry(4, "Niger");
    Testing::FormDriver form("frmCountryMaster");
    // Answered with the id, because the name Mali would fit two rows.
    MastersTesting::AnswerNextLookup("3");
    form.find<QToolButton>("ImgCountry").click();
    // Saves the name unchanged. Row 2 has the same name, yet no message is expected, so the name
    // check must not stop a country that keeps its name, nor may the form move to id 2.
    form.trigger("Save");
    EXPECT_EQ(form.text("txtCountryCode"), "3");
    form.type("txtCountryName", "Niger");
    prompter().expectMessage(Information("Country Name already exists"), Prompt::Answer::OK);
    form.trigger("Save");
    // A refused rename leaves the form on country 3, so the next name typed goes to the same row.
    EXPECT_EQ(form.text("txtCountryCode"), "3");
    form.type("txtCountryName", "Mali Republic");
    form.trigger("Save");
    EXPECT_EQ(form.text("txtCountryCode"), "3");
    EXPECT_EQ(countries(), (std::vector<std::string>{"2 Mali Euro 2", "3 Mali Republic Euro 2", "4 Niger Euro 2"}));
}

TEST_P(CountryMasterTest, AnUpdateOverAnotherUsersChangeIsRefusedUntilTheCountryIsShownAgain) {
    addCountry(3, "Holand");
    Testing::FormDriver form("frmCountryMaster");
    MastersTesting::AnswerNextLookup("Holand");
    form.find<QToolButton>("ImgCountry").click();
    // Another user gives the country its own currency meanwhile.
    db().execute("UPDATE Country_Master SET Currency_Name = 'Guilder' WHERE Country_id = 3");
    // The form still holds the row as it was read, with Euro. The other user changed only the
    // currency, so the comparison has to cover more than the name being edited.
    form.type("txtCountryName", "Holland");
    prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
    form.trigger("Save");
    // The whole update is dropped: the old name stays and so does the other user's Guilder.
    EXPECT_EQ(countries(), std::vector<std::string>{"3 Holand Guilder 2"});

    // The old name is still the one to look up, since the rename was not written. Showing the
    // country again reads Guilder, and the same rename then passes.
    MastersTesting::AnswerNextLookup("Holand");
    form.find<QToolButton>("ImgCountry").click();
    form.type("txtCountryName", "Holland");
    form.trigger("Save");
    EXPECT_EQ(countries(), std::vector<std::string>{"3 Holland Guilder 2"});
}

TEST_P(CountryMasterTest, DeleteOfANewCountryOnlyClearsTheForm) {
    addCountry(1, "Chile");
    // This customer's country is 0, an id no country has here. A usage check run for the unsaved
    // country with id 0 would find this row and bring up a message that the test does not expect.
    db().execute("INSERT INTO Customer_Master (Customer_Code, Customer_Name, Company_Prefix, Country_ID) "
                 "VALUES ('DC1', 'No Country', 'DC', 0)");
    Testing::FormDriver form("frmCountryMaster");
    form.type("txtCountryName", "Chad");
    ASSERT_TRUE(form.enabled("Delete"));
    form.trigger("Delete");  // no message, no row
    EXPECT_EQ(form.text("txtCountryName"), "");
    EXPECT_EQ(form.action("Save").text().toStdString(), "&Save");
    EXPECT_EQ(countries(), std::vector<std::string>{"1 Chile Euro 2"});
}

TEST_P(CountryMasterTest, ACountryUsedByACustomerOrVendorIsNotDeleted) {
    // Chile will be held by a customer, Peru by a vendor and Cuba by neither, so each of the two
    // tables has to block a delete by itself.
    addCountry(1, "Chile");
    addCountry(2, "Peru");
    addCountry(3, "Cuba");
    db().execute("INSERT INTO Customer_Master (Customer_Code, Customer_Name, Company_Prefix, Country_ID) "
                 "VALUES ('DC1', 'Andes', 'DC', 1)");
    db().execute("INSERT INTO Vendor_Master (Vendor_Code, Vendor_Name, Company_Prefix, Country_ID) "
                 "VALUES ('DC1', 'Lima', 'DC', 2)");
    Testing::FormDriver form("frmCountryMaster");
    for (const char* used : {"Chile", "Peru"}) {
        MastersTesting::AnswerNextLookup(used);
        form.find<QToolButton>("ImgCountry").click();
        prompter().expectMessage(Information("Cannot Delete Due to existing Transactions"), Prompt::Answer::OK);
        form.trigger("Delete");
        // The refused country stays on the form; only a delete that went through clears it.
        EXPECT_EQ(form.text("txtCountryName"), used);
    }
    MastersTesting::AnswerNextLookup("Cuba");
    form.find<QToolButton>("ImgCountry").click();
    form.trigger("Delete");  // no question
    EXPECT_EQ(countries(), (std::vector<std::string>{"1 Chile Euro 2", "2 Peru Euro 2"}));
    EXPECT_EQ(form.text("txtCountryName"), "");
    EXPECT_EQ(form.action("Save").text().toStdString(), "&Save");
}

}  // namespace

// The tests above are parameterized and need this instantiation to run; the parameter decides the
// engine.
AMB_DATABASE_TEST_SUITE(CountryMasterTest);
