// Tax authorities, driven as a user would on both engines: the checks before a save, codes from
// the branch counter, rewrites through the lookup and the delete guard.

#include <gtest/gtest.h>

#include <map>

#include <QLabel>
#include <QToolButton>

#include "Main/Masters/MastersForms.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/FormToolbar.h"

namespace {

using ProgramTesting::Information;

// Works on the branch HO of the company DC. A stored code is company, branch and number joined, so
// number 7 is stored as DCHO7 while the form's code box shows just 7.
class AuthoritiesTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    // The base set-up comes first because the update below needs its database. The stub stands in
    // for the account picker, so a click on ImgAccountNo supplies account 21003, Sales Tax
    // Payable, without a dialog.
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Masters::RegisterForms(Toolkit::Forms());
        Toolkit::Forms().add("frmCOALookup", [] { return new MastersTesting::AccountPickerStub; });
        db().execute("UPDATE Default_General_Preferences SET TaxAuthorityNextNo = 7 WHERE Branch_Prefix = 'HO'");
    }
    // Reads the number the next new authority will get, straight from the database and not from a
    // form.
    int counter() {
        return db().scalar("SELECT TaxAuthorityNextNo FROM Default_General_Preferences WHERE Branch_Prefix = 'HO'").toInt();
    }
    // One text per stored row, in code order and without a filter, so an unexpected extra row
    // fails the comparison too. Empty account columns still leave their separators, which is why
    // some expected texts end in two spaces.
    std::vector<std::string> authorities() {
        std::vector<std::string> list;
        for (Db::Recordset rs = db().query("SELECT * FROM TaxAuthorities ORDER BY Code"); !rs.eof(); rs.moveNext())
            list.push_back(rs["Code"].toString() + " " + rs["Description"].toString() + " " +
                           rs["TaxRate"].toString() + " " + rs["AccountNo"].toString() + " " +
                           rs["AccountName"].toString());
        return list;
    }
    // Fills in what a save requires, the account included, but leaves the saving to the caller.
    static void fill(Testing::FormDriver& form, const std::string& description, const std::string& rate) {
        form.type("txtDescription", description);
        form.type("txtTaxRate", rate);
        form.find<QToolButton>("ImgAccountNo").click();
    }
    static std::string status(const Testing::FormDriver& form) {
        return form.find<QLabel>("lblStatus").text().toStdString();
    }
};

// Each case opens a fresh form on the same database, so rows and counter add up over the table:
// the two stored cases take the counter from 7 to 9, and the five refused ones leave it there.
TEST_P(AuthoritiesTest, TheChecksBeforeASaveAsATable) {
    struct Case {
        const char* description;
        const char* rate;
        bool account;
        const char* refusal;  // nullptr: stored
    };
    // The rates mark the limits: 100 is accepted and 100.5 is not, a negative rate is accepted,
    // while zero and an empty box are refused. A description of blanks alone counts as missing.
    const Case cases[] = {
        {"VAT", "100", true, nullptr},   {"Levy", "-5", true, nullptr},
        {"VAT", "100.5", true, "Invalid TaxRate"}, {"VAT", "0", true, "Invalid TaxRate"},
        {"VAT", "", true, "Invalid TaxRate"},     {"  ", "5", true, "Invalid Description"},
        {"VAT", "5", false, "Invalid Account No"},
    };
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.description) + " " + c.rate);
        Testing::FormDriver form("frmAuthorities");
        form.type("txtDescription", c.description);
        form.type("txtTaxRate", c.rate);
        if (c.account) form.find<QToolButton>("ImgAccountNo").click();
        // The expected message must be queued before the trigger, because the prompt is answered
        // while the save is running.
        if (c.refusal) prompter().expectMessage(Information(c.refusal), Prompt::Answer::OK);
        form.trigger("Save");
        if (!c.refusal) ++stored;
        EXPECT_EQ(status(form), c.refusal ? "" : "Saved");
        EXPECT_EQ(form.text("txtDescription"), c.description);  // the typing stays
        EXPECT_EQ(counter(), 7 + stored);
    }
    EXPECT_EQ(authorities(), (std::vector<std::string>{"DCHO7 VAT 100 DCHOLI21003 Sales Tax Payable",
                                                       "DCHO8 Levy -5 DCHOLI21003 Sales Tax Payable"}));
}

// Uses two forms: the first creates the authority, and the second starts blank, so what it shows
// must have come from the database through the lookup.
TEST_P(AuthoritiesTest, ANewAuthorityTakesTheCounterAndAChosenOneIsRewrittenUnderItsCode) {
    Testing::FormDriver form("frmAuthorities");
    fill(form, "Federal", "5");
    form.trigger("Save");
    EXPECT_EQ(form.text("txtCode"), "7");
    EXPECT_EQ(form.text("txtAccountIdentity"), "21003");
    // After the first save the form holds a stored record, and the caption shows that another save
    // would rewrite it.
    EXPECT_EQ(form.action("Save").text().toStdString(), "&Update");
    EXPECT_EQ(counter(), 8);

    Testing::FormDriver other("frmAuthorities");
    MastersTesting::AnswerNextLookup("");  // cancelled: nothing changes
    other.find<QToolButton>("imgAuthorityCode").click();
    EXPECT_EQ(other.text("txtCode"), "");
    MastersTesting::AnswerNextLookup("Federal");
    other.find<QToolButton>("imgAuthorityCode").click();
    EXPECT_EQ(other.text("txtCode"), "7");
    EXPECT_EQ(other.text("txtAccountIdentity"), "21003");
    EXPECT_EQ(other.find<QLabel>("lblAccountName").text().toStdString(), "Sales Tax Payable");
    other.type("txtTaxRate", "6.5");
    other.trigger("Save");
    EXPECT_EQ(status(other), "Updated");
    // A rewrite takes no number: the counter stays at 8 and the row keeps DCHO7, with only its
    // rate changed.
    EXPECT_EQ(counter(), 8);
    EXPECT_EQ(authorities(), std::vector<std::string>{"DCHO7 Federal 6.5 DCHOLI21003 Sales Tax Payable"});
}

// The inserted row already holds DCHO7 while the counter still stands at 7, so the code built for
// the new authority collides.
TEST_P(AuthoritiesTest, ACounterOnATakenCodeIsToldAndNothingIsWritten) {
    db().execute("INSERT INTO TaxAuthorities (Code, Company_Prefix, Branch_Prefix, Description) "
                 "VALUES ('DCHO7', 'DC', 'HO', 'Old')");
    Testing::FormDriver form("frmAuthorities");
    fill(form, "New", "5");
    prompter().expectMessage(Information("Tax Authority Code 7 Already Exists,"), Prompt::Answer::OK);
    form.trigger("Save");
    EXPECT_EQ(authorities(), std::vector<std::string>{"DCHO7 Old 0  "});
    // The refused form stays in new mode and the counter is not used up, so the old row is the
    // only one stored.
    EXPECT_EQ(form.action("Save").text().toStdString(), "&Save");
    EXPECT_EQ(counter(), 7);
}

TEST_P(AuthoritiesTest, AnAuthorityUsedByATaxCodeIsNotDeletedAnUnusedOneIsAtOnce) {
    db().execute("INSERT INTO TaxAuthorities (Code, Company_Prefix, Branch_Prefix, Description) "
                 "VALUES ('DCHO1', 'DC', 'HO', 'Used'), ('DCHO2', 'DC', 'HO', 'Free')");
    // This one reference is what makes DCHO1 undeletable; DCHO2 has none.
    db().execute("INSERT INTO TaxCodeDetails (TaxCode, TaxAuthorityCode) VALUES ('DCHO1', 'DCHO1')");
    Testing::FormDriver form("frmAuthorities");
    MastersTesting::AnswerNextLookup("Used");
    form.find<QToolButton>("imgAuthorityCode").click();
    prompter().expectMessage(Information("Cannot delete due to existing transactions"), Prompt::Answer::OK);
    form.trigger("Delete");
    // The refused delete leaves the record on the form, whereas the successful one below clears it
    // and returns to new mode.
    EXPECT_EQ(form.text("txtCode"), "1");
    MastersTesting::AnswerNextLookup("Free");
    form.find<QToolButton>("imgAuthorityCode").click();
    form.trigger("Delete");  // no question
    EXPECT_EQ(authorities(), std::vector<std::string>{"DCHO1 Used 0  "});
    EXPECT_EQ(form.text("txtCode"), "");
    EXPECT_EQ(form.action("Save").text().toStdString(), "&Save");

    form.type("txtDescription", "Draft");  // in new mode Delete only clears the form
    form.trigger("Delete");
    EXPECT_EQ(form.text("txtDescription"), "");
    EXPECT_EQ(authorities(), std::vector<std::string>{"DCHO1 Used 0  "});
}

// The New, Save, Delete, Close forms: each button shows its own picture (new, save, delete, door),
// the status word standing at the toolbar's end though it was put there before the buttons.
TEST_P(AuthoritiesTest, EachNewSaveDeleteCloseFormShowsItsButtonsOwnPictures) {
    // Maps each action to the number of the picture its button must show.
    const std::map<std::string, int> pictures = {{"New", 1}, {"Save", 2}, {"Delete", 3}, {"Close", 8}};
    for (const char* name : {"frmAuthorities", "frmTaxCodes", "frmCountryMaster", "frmVoucherType", "frmCreditCards"}) {
        SCOPED_TRACE(name);
        Testing::FormDriver form(name);
        const auto bars = form.form().findChildren<Toolkit::FormToolbar*>();
        // Stops the test here if the toolbar is missing, since front() on an empty list is
        // undefined.
        ASSERT_EQ(bars.size(), 1);
        const Toolkit::FormToolbar& bar = *bars.front();
        // indexOf counts from 0 and ButtonImage from 1, hence the added one: the first action, at
        // index 0, is button 1.
        for (const auto& [action, picture] : pictures)
            EXPECT_EQ(bar.ButtonImage(static_cast<int>(bar.actions().indexOf(&form.action(action))) + 1), picture) << action;
        // The position is checked only on forms that have a status label.
        if (auto* status = form.form().findChild<QLabel*>("lblStatus")) {
            EXPECT_EQ(bar.widgetForAction(bar.actions().back()), status) << "the status word stands last";
        }
    }
}

}  // namespace

AMB_DATABASE_TEST_SUITE(AuthoritiesTest);
