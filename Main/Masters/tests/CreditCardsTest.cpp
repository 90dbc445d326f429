// The credit card list, the first form on the generic code/name master form, driven as a user
// would on both engines.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include <map>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Masters/MastersForms.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/StatusTexts.h"

namespace {

using ProgramTesting::Information;

// Drives frmCreditCards from a list of two cards, 1 Amex and 5 Visa, and compares the form with
// the rows of Credit_Cards afterwards. The form opens on the first card, so a Save after typing
// renames that card unless New, an emptied form or the opened list has switched it to a new one.
// The caption of Save shows which of the two applies. Tests open the form themselves, because some
// have to change the rows before it reads them and others right after.
class CreditCardsTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Masters::RegisterForms(Toolkit::Forms());
        // The gap between the codes matters: the next code is 6 by the highest plus one, but would
        // be 3 by counting rows and 2 by taking the first free code.
        db().execute("INSERT INTO Credit_Cards (CreditCard_Code, CreditCard_Name) VALUES (1, 'Amex'), (5, 'Visa')");
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
    }
    void TearDownCase() override {
        // The writer refers to panels, so it has to go before the fixture does.
        Toolkit::SetStatusWriter({});
        ProgramDatabaseTest::TearDownCase();
    }
    std::map<int, std::string> panels;  // the main window's status bar
    // The test owns the driver. Calling this is the moment the form reads the list, so rows meant
    // to be there at opening must be stored first.
    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmCreditCards"); }
    // Code and name of every card, by code.
    std::vector<std::string> cards() {
        std::vector<std::string> list;
        for (Db::Recordset rs = db().query("SELECT CreditCard_Code, CreditCard_Name FROM Credit_Cards ORDER BY 1");
             !rs.eof(); rs.moveNext())
            list.push_back(rs.field(size_t{0}).toString() + " " + rs.field(size_t{1}).toString());
        // Names are not trimmed, so a trailing space a user typed remains visible to the
        // comparison.
        return list;
    }
    static std::string status(const Testing::FormDriver& form) {
        return form.find<QLabel>("lblStatus").text().toStdString();
    }
    // "&Save" means that the next Save adds a card, "&Update" that it rewrites the one shown.
    static std::string saveCaption(const Testing::FormDriver& form) { return form.action("Save").text().toStdString(); }
};

TEST_P(CreditCardsTest, OpensOnTheFirstCardStoredAndAddsANewOneUnderTheHighestCodePlusOne) {
    auto form = open();
    EXPECT_EQ(form->text("cboCC"), "Amex");
    EXPECT_EQ(form->text("cboCCCode"), "1");
    EXPECT_EQ(saveCaption(*form), "&Update");
    EXPECT_EQ(status(*form), "Saved");
    const auto& toolbar = form->find<Toolkit::FormToolbar>("Toolbar1");  // New, Save, Delete, Close at 2 to 8
    // Compares addresses: the button at position 4 must be the same action the driver triggers as
    // Save, not merely one that looks like it.
    EXPECT_EQ(toolbar.Button(4), &form->action("Save"));
    EXPECT_EQ(toolbar.ButtonImage(8), 8);

    form->trigger("New");
    EXPECT_EQ(form->text("cboCC"), "");
    EXPECT_EQ(saveCaption(*form), "&Save");
    EXPECT_EQ(form->action("Save").toolTip(), "Save Current Record");
    EXPECT_EQ(panels[2], "New Record");
    form->type("cboCC", "Diners ");
    form->trigger("Save");
    EXPECT_EQ(panels[1], "Saved");
    EXPECT_EQ(panels[2], "Saved");
    EXPECT_EQ(cards(), (std::vector<std::string>{"1 Amex", "5 Visa", "6 Diners "}));  // as typed
    // The rows from SetUpCase were stored without a Last_Update, so the query asks for code 6, the
    // one row the form wrote.
    EXPECT_FALSE(db().scalar("SELECT Last_Update FROM Credit_Cards WHERE CreditCard_Code = 6").isNull());
    EXPECT_EQ(form->text("cboCCCode"), "6");
    EXPECT_EQ(saveCaption(*form), "&Update");
    EXPECT_EQ(status(*form), "Saved");
}

TEST_P(CreditCardsTest, AnEmptyOrDuplicateNewNameIsRefusedAndNothingIsWritten) {
    auto form = open();
    form->trigger("New");
    // New has emptied the name, so this first Save runs with no text at all; the second one below
    // runs with a name that card 1 has.
    prompter().expectMessage(Information("Invalid Credit Card Name."), Prompt::Answer::OK);
    form->trigger("Save");
    form->type("cboCC", "Amex");
    prompter().expectMessage({"This Credit Card Name already exists.", "Information", Prompt::Buttons::OK,
                              Prompt::Icon::Information, {}},
                             Prompt::Answer::OK);
    form->trigger("Save");
    EXPECT_EQ(cards(), (std::vector<std::string>{"1 Amex", "5 Visa"}));
    EXPECT_EQ(saveCaption(*form), "&Save");
    // Neither refusal touches the status bar, which still shows what New wrote there.
    EXPECT_EQ(panels[1], "New Record");
    form->trigger("Close");
    EXPECT_FALSE(form->isOpen());
    // Closing has to empty the panel, or the main window would go on showing the state of a form
    // that is gone.
    EXPECT_EQ(panels[2], "");
}

TEST_P(CreditCardsTest, ARenameKeepsTheCodeButNotOntoAnotherCardsName) {
    auto form = open();
    // Choosing an entry moves the form to that card, while typing only changes the text over the
    // card shown. That is why the next Save renames code 5 and does not add code 6.
    form->choose("cboCC", "Visa");
    EXPECT_EQ(form->text("cboCCCode"), "5");
    form->type("cboCC", "Visa Gold");  // over the card shown
    form->trigger("Save");
    // "Updated" marks a rename; a card just added or just shown reads "Saved".
    EXPECT_EQ(status(*form), "Updated");
    EXPECT_EQ(panels[2], "Updated");
    form->choose("cboCC", "Amex");
    // This name belongs to card 5 only since the rename above, so the check has to look at the
    // names as they are stored now.
    form->type("cboCC", "Visa Gold");
    prompter().expectMessage({"This Credit Card Name already exists.", "Information", Prompt::Buttons::OK,
                              Prompt::Icon::Information, {}},
                             Prompt::Answer::OK);
    form->trigger("Save");
    EXPECT_EQ(cards(), (std::vector<std::string>{"1 Amex", "5 Visa Gold"}));
    EXPECT_EQ(form->text("cboCC"), "Visa Gold");  // the typing stays
}

TEST_P(CreditCardsTest, TheFirstCardOfAnEmptyListGetsCodeOne) {
    // Has to happen before the form opens. With no card to show, the form starts on a new one, so
    // the name can be saved without New, and with no highest code to add to, the code is 1.
    db().execute("DELETE FROM Credit_Cards");
    auto form = open();
    form->type("cboCC", "Amex");
    form->trigger("Save");
    EXPECT_EQ(cards(), std::vector<std::string>{"1 Amex"});
}

TEST_P(CreditCardsTest, DeleteAsksFirstAndIgnoresANameThatIsInNoRow) {
    // The second button, No, is the default, so confirming without reading keeps the card.
    const Prompt::Message question{"Are you sure you want to delete this record ?", "Warning", Prompt::Buttons::YesNo,
                                   Prompt::Icon::Information, Prompt::DefaultButton::Second};
    auto form = open();
    prompter().expectMessage(question, Prompt::Answer::No);
    form->trigger("Delete");
    EXPECT_EQ(cards().size(), 2u);
    // After No the form still shows Amex, so Delete can be triggered again without choosing the
    // card.
    prompter().expectMessage(question, Prompt::Answer::Yes);
    form->trigger("Delete");
    EXPECT_EQ(cards(), std::vector<std::string>{"5 Visa"});
    EXPECT_EQ(form->text("cboCC"), "");
    EXPECT_EQ(saveCaption(*form), "&Save");
    form->type("cboCC", "Mastercard");
    form->trigger("Delete");  // no such card: no question
    EXPECT_EQ(cards(), std::vector<std::string>{"5 Visa"});
}

TEST_P(CreditCardsTest, ARenameOverAnotherUsersChangeOrDeletionIsRefusedAndWritesNothing) {
    // Each case pairs another user's statement with the rows it leaves; the refused save must add
    // nothing to them. The deleted card gets the same message as the changed one, although there
    // is no row left to compare.
    const struct {
        const char* otherUser;  // after the card was shown
        std::vector<std::string> left;
    } cases[] = {
        {"DELETE FROM Credit_Cards WHERE CreditCard_Code = 1", {"5 Visa"}},
        {"UPDATE Credit_Cards SET CreditCard_Name = 'American Express' WHERE CreditCard_Code = 1",
         {"1 American Express", "5 Visa"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherUser);
        // The case before left other rows behind, so both cards are stored anew before the form
        // opens.
        db().execute("DELETE FROM Credit_Cards");
        db().execute("INSERT INTO Credit_Cards (CreditCard_Code, CreditCard_Name) VALUES (1, 'Amex'), (5, 'Visa')");
        auto form = open();
        // Runs after opening, so the form holds a card that is no longer stored that way.
        db().execute(c.otherUser);
        form->type("cboCC", "Amex Blue");
        prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
        form->trigger("Save");
        EXPECT_EQ(cards(), c.left);
        // The status is still the one from opening; a refused rename must not report "Updated".
        EXPECT_EQ(status(*form), "Saved");
    }
}

TEST_P(CreditCardsTest, DroppingTheListDownStartsANewCard) {
    auto form = open();
    auto& names = form->find<QComboBox>("cboCC");
    // Opening the list is enough: no entry is chosen, yet the form leaves Amex and turns to a new
    // card.
    names.showPopup();
    names.hidePopup();
    EXPECT_EQ(saveCaption(*form), "&Save");
    EXPECT_EQ(status(*form), "");
    form->type("cboCC", "Amex Platinum");
    form->trigger("Save");
    // Without the opened list the same typing would have renamed card 1; here Amex stays and the
    // name gets 5 + 1 = 6.
    EXPECT_EQ(cards(), (std::vector<std::string>{"1 Amex", "5 Visa", "6 Amex Platinum"}));
}

}  // namespace

AMB_DATABASE_TEST_SUITE(CreditCardsTest);
