// The company's first set-up, driven through its form on both engines.

#include <gtest/gtest.h>

#include "Main/Masters/tests/SetupFormTest.h"

namespace {

// Drives frmInitialCompanySetup, which proposes a country, currency and digits and writes them
// when it closes, by Save as well as by Escape. The values go to the rows of company DC and branch
// HO, read back together by stored(), and then to the program's globals. Within the form a country
// selects its currency, the currency its digits, and the amount digits pull the pricing digits
// along. If either row cannot be written, neither row nor the globals may change.
class InitialCompanySetupTest : public MastersTesting::SetupFormTest {
protected:
    void SetUpCase() override {
        SetupFormTest::SetUpCase();
        // Country 1 is shown as United States in the list, which is why the expected rows hold 1
        // where a test leaves the proposal alone.
        Toolkit::Program().Globals.CountryID = "1";
        // Country and currency are tied by the name Kuwait, so choosing this country can select
        // the dinar. The three currencies cover 3 decimals, 0 decimals and none stored.
        db().execute("INSERT INTO Country_Master (Country_id, Country_Name) VALUES (9, 'Kuwait')");
        db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol, Currency_Decimal, "
                     "Country_Name) VALUES ('KWD', 'Kuwaiti Dinar', 'KD', 3, 'Kuwait'), ('JPY', 'Yen', 'Y', 0, 'Japan'), "
                     "('XXX', 'Unknown', '?', NULL, 'Nowhere')");
    }
    // Country, digits (quantity, pricing, amount) and the set-up flag of the company; currency and
    // country of the branch.
    std::string stored() {
        Db::Recordset c = db().query("SELECT Country_ID, QtyDigits, PricingDigits, AmountDigits, InitialSetup "
                                     "FROM Company_Master WHERE Company_Prefix = 'DC'");
        Db::Recordset b = db().query("SELECT default_Currency_Code, Country_ID FROM Branch_Master WHERE Branch_Prefix = 'HO'");
        // The three digits run together in the order quantity, pricing, amount. "1 322 1 / USD 1"
        // therefore reads: country 1, digits 3, 2 and 2, set-up done, then the branch's currency
        // USD and its country 1.
        return c["Country_ID"].toString() + " " + c["QtyDigits"].toString() + c["PricingDigits"].toString() +
               c["AmountDigits"].toString() + " " + c["InitialSetup"].toString() + " / " +
               b["default_Currency_Code"].toString() + " " + b["Country_ID"].toString();
    }
};

TEST_P(InitialCompanySetupTest, EveryCloseWritesWhatTheListsShowAndRefreshesTheProgramsState) {
    for (const bool bySave : {true, false}) {
        SCOPED_TRACE(bySave ? "Save" : "Escape");
        // Puts the company back to its unset state for each round; otherwise the Escape round
        // would find the values Save had written and prove nothing.
        db().execute("UPDATE Company_Master SET Country_ID = NULL, QtyDigits = 0, PricingDigits = 0, AmountDigits = 0, "
                     "InitialSetup = 0");
        ProgramTesting::WorkUnderBooksSetup();
        // Emptied so that the USD expected below can only come from this round's close.
        Toolkit::Program().Globals.HomeCurrencyCode.clear();
        Testing::FormDriver form("frmInitialCompanySetup");
        EXPECT_EQ(form.text("cboCompanyCountry"), "United States");
        EXPECT_EQ(form.text("cboCurrency"), "US Dollar");
        if (bySave)
            form.trigger("Save");
        else
            form.pressEscape();
        EXPECT_FALSE(form.isOpen());
        EXPECT_EQ(stored(), "1 322 1 / USD 1");
        const auto& globals = Toolkit::Program().Globals;
        EXPECT_EQ(globals.HomeCurrencyCode + " " + globals.HomeCurrencyName + " " + globals.HomeCurrencySymbol,
                  "USD US Dollar $");
        EXPECT_EQ(globals.CountryID, "1");
        EXPECT_EQ(std::to_string(globals.QtyDigits) + std::to_string(globals.PricingDigits) +
                      std::to_string(globals.AmountDigits),
                  "322");
    }
}

// The company's details set its country after the branch's was stored: the set-up proposes the
// company's, and a close keeps it.
TEST_P(InitialCompanySetupTest, ProposesTheCountryTheCompanysDetailsWereGiven) {
    {
        // The inner block ends the details form before the set-up opens, so the set-up has to take
        // the country from what was saved.
        Testing::FormDriver details("frmCompanySetup");
        details.choose("cboCompanyCountry", "United Kingdom");
        details.trigger("Save");
    }
    Testing::FormDriver form("frmInitialCompanySetup");
    EXPECT_EQ(form.text("cboCompanyCountry"), "United Kingdom");
    form.trigger("Save");
    // The United Kingdom is country 2, so the set-up has not fallen back to the 1 given to the
    // globals in SetUpCase.
    EXPECT_EQ(db().scalar("SELECT Country_ID FROM Company_Master WHERE Company_Prefix = 'DC'").toInt(), 2);
}

TEST_P(InitialCompanySetupTest, TheAmountAndPricingDigitsFollowTheCurrencysDecimals) {
    const struct {
        const char* currency;
        const char* digits;  // amount and pricing afterwards
    } cases[] = {
        {"Kuwaiti Dinar", "3"},
        {"Yen", "2"},      // 0 is not offered: the lists stay
        {"Unknown", "2"},  // no decimals stored: the lists stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        // A new form for each currency: Yen expects 2 right after the dinar's 3, so nothing chosen
        // before may carry over.
        Testing::FormDriver form("frmInitialCompanySetup");
        form.choose("cboCurrency", c.currency);
        EXPECT_EQ(form.text("cboAmountDigits"), c.digits);
        EXPECT_EQ(form.text("cboPricingDigits"), c.digits);
    }
    Testing::FormDriver form("frmInitialCompanySetup");
    // One choice runs through the whole chain: Kuwait selects the dinar, whose 3 decimals set the
    // digits.
    form.choose("cboCompanyCountry", "Kuwait");
    EXPECT_EQ(form.text("cboCurrency"), "Kuwaiti Dinar");
    EXPECT_EQ(form.text("cboPricingDigits"), "3");
    // A choice by hand overrides the currency's 3, and the pricing digits follow the amount digits
    // to 5.
    form.choose("cboAmountDigits", "5");
    EXPECT_EQ(form.text("cboPricingDigits"), "5");
    form.trigger("Save");
    // The quantity digits take no part in this and stay at 3, hence 355. Company and branch both
    // get country 9.
    EXPECT_EQ(stored(), "9 355 1 / KWD 9");
}

TEST_P(InitialCompanySetupTest, AFailureOnTheBranchRowWritesNeitherRow) {
    const std::string before = stored();
    Testing::FormDriver form("frmInitialCompanySetup");
    // The trigger makes only the branch update fail. On SQLite, ABORT undoes just the failing
    // statement, so a company row already written disappears only if the save rolls back both as
    // one. PostgreSQL needs a separate function for its trigger.
    if (dialect() == Db::Dialect::SQLite) {
        db().execute("CREATE TRIGGER BranchLocked BEFORE UPDATE ON Branch_Master "
                     "BEGIN SELECT RAISE(ABORT, 'the branch is locked'); END");
    } else {
        db().execute("CREATE FUNCTION branch_locked() RETURNS trigger AS $$ BEGIN "
                     "RAISE EXCEPTION 'the branch is locked'; END $$ LANGUAGE plpgsql");
        db().execute("CREATE TRIGGER BranchLocked BEFORE UPDATE ON Branch_Master FOR EACH ROW EXECUTE FUNCTION branch_locked()");
    }
    prompter().expectMessage(ProgramTesting::Information("the branch is locked"), Prompt::Answer::OK);
    form.trigger("Save");
    // A failed write does not hold the form open; the message is all the user gets.
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(stored(), before);
    // The globals must not run ahead of the database, so they stay as they were when the rows
    // could not be written.
    EXPECT_EQ(Toolkit::Program().Globals.HomeCurrencyCode, "");
    EXPECT_EQ(Toolkit::Program().Globals.AmountDigits, 0);
}

AMB_DATABASE_TEST_SUITE(InitialCompanySetupTest);

}  // namespace
