// The account card, the picker and the chart window, driven as a user would on both engines.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "Components/AMBSystem/ShownRow.h"
#include "Main/Accounts/AccountsForms.h"
#include "Main/Accounts/frmCOALookup.h"
#include "Main/Toolkit/Lookups/Lookups.h"
#include "Main/Accounts/tests/ChartFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/GridView.h"

namespace {

using ProgramTesting::Information;
using Testing::FormDriver;

// Drives the account forms over the small chart that ChartTest stores, and checks both what the
// widgets show and what Chart_Of_Accounts holds afterwards. SetUpCase lays down the chart and then
// registers the forms, so that tests can open them by name. The picker is modal: pickNext queues
// the choice first, the click on the lookup button then lets it run, and the chosen account comes
// back through the shared program globals. Messages expected from a form are queued on the
// prompter before the action that raises them, because the answer is needed while that action is
// still running.
class AccountFormsTest : public AccountsTesting::ChartTest {
protected:
    void SetUpCase() override {
        ChartTest::SetUpCase();
        Accounts::RegisterForms(Toolkit::Forms());
    }
    // The picker leaves its answer here, in LookupSelected and Result1 to Result4.
    auto& globals() { return Toolkit::Program().Globals; }

    // Makes the row of the picker the user's choice (the tree as loaded, one level) and presses OK
    // once the picker shows.
    static void pickNext(int row) {
        // A zero timer waits for an event loop, and the next one to run is the picker's own modal
        // loop, so this must be queued before the click that opens the picker. A failing ASSERT
        // leaves the lambda, not the test.
        QTimer::singleShot(0, [row] {
            auto* picker = qobject_cast<Accounts::frmCOALookup*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            auto* flex = picker->findChild<QTableView*>("Flex");
            flex->setCurrentIndex(flex->model()->index(row, 0));
            picker->findChild<QPushButton*>("cmdOk")->click();
        });
    }
    std::string stored(const std::string& column, const std::string& accountNo) {
        const Db::Value v = db().scalar("SELECT " + column + " FROM Chart_Of_Accounts WHERE Account_No = ?", {accountNo});
        return v.isNull() ? "<none>" : v.toString();
    }
};

// The account names take the width the picker's other columns leave, as the window is sized.
TEST_P(AccountFormsTest, ThePickersNamesTakeTheWidthTheOtherColumnsLeave) {
    FormDriver picker(std::make_unique<Accounts::frmCOALookup>());
    auto& flex = picker.find<Toolkit::GridView>("Flex");
    // Two sizes, so that a width set once at the start cannot pass: from 900 to 1200 the name
    // column has to grow with the window.
    for (const QSize size : {QSize(900, 500), QSize(1200, 600)}) {
        picker.form().resize(size);
        QApplication::processEvents();
        int others = 0;
        for (int c = 1; c < flex.grid().columns(); ++c)
            if (!flex.isColumnHidden(c)) others += flex.columnWidth(c);
        EXPECT_NEAR(flex.columnWidth(0) + others, flex.viewport()->width(), 8) << size.width();
    }
}

// Opened as a form opens it, the picker's names take that width too: its grid is laid out only as
// the dialog shows.
TEST_P(AccountFormsTest, OpenedOverAFormThePickersNamesTakeTheWidthTheOtherColumnsLeave) {
    QWidget form;
    form.show();
    int names = 0, left = 0;
    // The widths are read inside the dialog's modal loop, while it is shown; reject then ends that
    // loop and lets ShowCOALookup return.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<Accounts::frmCOALookup*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        auto& flex = *picker->findChild<Toolkit::GridView*>("Flex");
        names = flex.columnWidth(0);
        left = flex.viewport()->width();
        for (int c = 1; c < flex.grid().columns(); ++c)
            if (!flex.isColumnHidden(c)) left -= flex.columnWidth(c);
        picker->reject();
    });
    Toolkit::ShowCOALookup({.Caption = "Account Number Lookup"}, &form);
    // Both numbers start at 0, so if the timer never reached the picker the comparison below would
    // pass on 0 and 0. This line rules that out.
    EXPECT_GT(left, 200);
    EXPECT_NEAR(names, left, 8);
}

TEST_P(AccountFormsTest, ThePickerHandsBackTheChosenRowAndNothingBeforeAChoice) {
    FormDriver picker(std::make_unique<Accounts::frmCOALookup>());
    auto& dialog = static_cast<Accounts::frmCOALookup&>(picker.form());
    dialog.Choose();  // OK before any row was selected
    EXPECT_EQ(globals().LookupSelected(), 0);
    EXPECT_EQ(globals().Result2, "");

    FormDriver again(std::make_unique<Accounts::frmCOALookup>());
    auto& flex = again.find<Toolkit::GridView>("Flex");
    flex.setCurrentIndex(flex.model()->index(3, 0));  // Assets, a top row in layout 0
    again.find<QPushButton>("cmdOk").click();
    // A choice is marked with -1 and no choice with 0. Result1 carries the identity, which a top
    // row leaves empty in layout 0; Result2 to Result4 carry the account number, name and balance
    // type.
    EXPECT_EQ(globals().LookupSelected(), -1);
    EXPECT_EQ(globals().Result1, "");
    EXPECT_EQ(globals().Result2, "DCHOAS1000");
    EXPECT_EQ(globals().Result3, "Assets");
    EXPECT_EQ(globals().Result4, "Debit");

    FormDriver third(std::make_unique<Accounts::frmCOALookup>());
    auto& tree = third.find<Toolkit::GridView>("Flex");
    // Opening Assets loads its sub-accounts in place of the placeholder, so row 4 becomes Cash,
    // the lowest identity (200) under Assets.
    tree.grid().setCollapsed(3, false);
    tree.setCurrentIndex(tree.model()->index(4, 0));  // Cash
    static_cast<Accounts::frmCOALookup&>(third.form()).Choose();
    EXPECT_EQ(globals().Result1, "200");
    EXPECT_EQ(globals().Result2, "DCHOAS200");
}

TEST_P(AccountFormsTest, TheChartWindowTogglesANodeOnDoubleClickAndClosesOnEscape) {
    FormDriver chart("frmChartOfAccounts");
    auto& flex = chart.find<Toolkit::GridView>("Flex");
    // The heading, and three top accounts with one placeholder row below each: 1 + 3 × 2 = 7.
    EXPECT_EQ(flex.grid().rows(), 7);
    flex.setCurrentIndex(flex.model()->index(3, 0));
    // The double click works on the current row, hence the selection before it. Row 3 stays
    // current, so the second double click closes the same node.
    flex.DblClick();
    EXPECT_FALSE(flex.grid().isCollapsed(3));
    EXPECT_EQ(flex.grid().text(4, 0), "Cash");
    EXPECT_EQ(flex.grid().text(4, 3), "50.00");
    flex.DblClick();
    EXPECT_TRUE(flex.grid().isCollapsed(3));
    chart.pressEscape();
    EXPECT_FALSE(chart.isOpen());
}

// One refusal: what goes into the card and the message it must give. Each case below spoils a
// single thing, so a message can be traced to one check. Row 0 of the picker is the heading, which
// leaves 0 free to mean that no head account is picked.
struct CardCheck {
    const char* identity;
    const char* name;
    int headRow;  // the picker row of the head account; 0 for none
    const char* message;
};

// The card's two buttons out of view: "&OK" and "&Cancel", neither taking Enter; Enter in the name
// neither closes the card nor clears it.
TEST_P(AccountFormsTest, TheCardKeepsItsOkAndCancelButtonsOutOfViewAndEnterClosesNothing) {
    FormDriver card("frmAccounts");
    card.form().show();
    for (const auto& [name, caption] : {std::pair{"cmdOk", "&OK"}, std::pair{"cmdCancel", "&Cancel"}}) {
        const auto& button = card.find<QPushButton>(name);
        EXPECT_EQ(button.text().toStdString(), caption);
        EXPECT_FALSE(button.isDefault()) << name;
        // Checked beside isDefault because Qt makes a push button in a dialog autoDefault unless
        // told otherwise, and such a button takes Enter while it has the focus.
        EXPECT_FALSE(button.autoDefault()) << name;
        // isVisibleTo asks whether the button would show whenever the card does, so the result
        // does not depend on the state of the screen.
        EXPECT_FALSE(button.isVisibleTo(&card.form())) << name;
    }
    card.type("txtAccountName", "Petty Cash");
    card.pressEnter("txtAccountName");
    EXPECT_TRUE(card.isOpen());
    EXPECT_EQ(card.text("txtAccountName"), "Petty Cash");
}

TEST_P(AccountFormsTest, TheCardRefusesIncompleteAccountsWithItsMessagesAndStoresNothing) {
    // Top accounts follow the identity, 2, 1000, 4000, 9000, and stand at picker rows 1, 3, 5 and
    // 7, which is why the fourth case picks row 7. With the fixture's seven accounts this makes
    // the eight counted after each refusal.
    account("DCHOZZ9000", "No groups", "9000", "0", "Debit");  // a type without account groups
    const CardCheck checks[] = {
        {"", "Petty cash", 3, "Invalid Account No"},
        {"1200", "  ", 3, "Invalid Account Name"},
        {"1200", "Petty cash", 0, "Invalid Head Account"},
        {"1200", "Petty cash", 7, "Invalid Group"},
        {"0", "Petty cash", 3, "Invalid Account Identity "},  // the library's, through the error form
    };
    for (const CardCheck& check : checks) {
        SCOPED_TRACE(check.message);
        // A new card for each case, so that nothing typed for one refusal is left over for the
        // next.
        FormDriver card("frmAccounts");
        if (check.headRow) {
            pickNext(check.headRow);
            card.find<QToolButton>("ImgAccountLookup").click();
        }
        card.type("txtAccountIdentity", check.identity);
        card.type("txtAccountName", check.name);
        prompter().expectMessage(Information(check.message), Prompt::Answer::OK);
        card.trigger("Save");
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Chart_Of_Accounts").toInt(), 8);
    }
}

TEST_P(AccountFormsTest, ASavedAccountStaysOnTheCardSoTheNextSaveUpdatesIt) {
    FormDriver card("frmAccounts");
    card.type("txtAccountIdentity", "12a00");  // letters are discarded
    EXPECT_EQ(card.text("txtAccountIdentity"), "1200");
    pickNext(3);  // under Assets
    card.find<QToolButton>("ImgAccountLookup").click();
    // Typed again after the pick, so that the save does not depend on what the lookup does to the
    // identity box.
    card.type("txtAccountIdentity", "1200");
    card.type("txtAccountName", "Petty cash");
    card.trigger("Save");
    // The number is put together from company DC, branch HO, the type AS that the head account
    // DCHOAS1000 also has, and the identity 1200.
    EXPECT_EQ(stored("Account_Name", "DCHOAS1200"), "Petty cash");
    EXPECT_EQ(stored("Head_Account_Number", "DCHOAS1200"), "DCHOAS1000");
    EXPECT_EQ(card.find<QLabel>("lblStatus").text(), "Saved");
    // The identity is part of the account number, so it is locked once the row exists and the next
    // Save has that same row to update.
    EXPECT_FALSE(card.find<QLineEdit>("txtAccountIdentity").isEnabled());

    card.type("txtAccountName", "Petty cash box");
    card.trigger("Save");
    EXPECT_EQ(card.find<QLabel>("lblStatus").text(), "Updated");
    EXPECT_EQ(stored("Account_Name", "DCHOAS1200"), "Petty cash box");
    // A save with nothing typed since the last one must not pass for another user's change: the
    // row now holds "Petty cash box", and the card has to know that as its own.
    card.trigger("Save");
    EXPECT_EQ(card.find<QLabel>("lblStatus").text(), "Updated");
}

TEST_P(AccountFormsTest, AnUpdateOverAnotherUsersChangeIsRefusedAndTheirChangeStays) {
    FormDriver card("frmAccounts");
    card.type("txtAccountIdentity", "300");
    card.pressEnter("txtAccountIdentity");
    // The card must have read the row before it is renamed below, or there would be no conflict to
    // detect.
    ASSERT_EQ(card.text("txtAccountName"), "Bank");
    // Another user, on a connection of their own, renames the account meanwhile.
    db().execute("UPDATE Chart_Of_Accounts SET Account_Name = 'Bank (main)' WHERE Account_No = 'DCHOAS300'");
    card.type("txtAccountName", "Bank account");
    // AnyMessage collects the texts it is given instead of matching them to an expected one. The
    // scope puts it in the prompter's place for this Save alone.
    ProgramTesting::AnyMessage said;
    {
        Prompt::CurrentPrompterScope scope(said);
        card.trigger("Save");
    }
    ASSERT_EQ(said.texts.size(), 1u);
    EXPECT_NE(said.texts[0].find(AMBSystem::kRowChangedByAnotherUser), std::string::npos) << said.texts[0];
    EXPECT_EQ(stored("Account_Name", "DCHOAS300"), "Bank (main)");
    EXPECT_NE(card.find<QLabel>("lblStatus").text(), "Updated");
}

TEST_P(AccountFormsTest, APostingWhileTheAccountIsShownNeitherRefusesTheUpdateNorIsUndoneByIt) {
    FormDriver card("frmAccounts");
    card.type("txtAccountIdentity", "300");
    card.pressEnter("txtAccountIdentity");
    ASSERT_EQ(card.text("txtAccountName"), "Bank");
    // A receipt and an opening balance posted by another user meanwhile; both stamp the row.
    db().execute("UPDATE Chart_Of_Accounts SET Account_Balance = 250.75, Opening_Balance = 100, Last_Update = ? "
                 "WHERE Account_No = 'DCHOAS300'",
                 {Text::DateTime::fromDateTime(2031, 5, 6, 7, 8, 9)});
    card.type("txtAccountName", "Bank account");
    // Unlike the rename in the test above, a change to the balances and Last_Update is no
    // conflict. The update must also leave those columns as the database has them: Account_Balance
    // was 0 when the card read the row and has to stay 250.75.
    card.trigger("Save");
    EXPECT_EQ(card.find<QLabel>("lblStatus").text(), "Updated");
    EXPECT_EQ(stored("Account_Name", "DCHOAS300"), "Bank account");
    // Compared as numbers, so that the way an engine writes an amount as text makes no difference.
    EXPECT_DOUBLE_EQ(std::stod(stored("Account_Balance", "DCHOAS300")), 250.75);
    EXPECT_DOUBLE_EQ(std::stod(stored("Opening_Balance", "DCHOAS300")), 100);
}

TEST_P(AccountFormsTest, TypingAStoredIdentityShowsTheAccountButATopAccountBringsNothing) {
    FormDriver card("frmAccounts");
    card.type("txtAccountIdentity", "1000");
    card.pressEnter("txtAccountIdentity");
    // 1000 is Assets, a top account. The card shows nothing for it and leaves the identity open,
    // so 300 can be typed next.
    EXPECT_EQ(card.text("txtAccountName"), "");
    card.type("txtAccountIdentity", "300");
    card.pressEnter("txtAccountIdentity");
    EXPECT_EQ(card.text("txtAccountName"), "Bank");
    EXPECT_EQ(card.find<QLabel>("lblHeadAccountName").text(), "Assets");
    EXPECT_FALSE(card.find<QLineEdit>("txtAccountIdentity").isEnabled());
}

TEST_P(AccountFormsTest, DeletingIsRefusedWithTheLibraryTextWhileChildrenOrLedgerLinesExist) {
    db().execute("INSERT INTO General_Ledger (Document_No, Account_No, GL_Debit_Amount, GL_Credit_Amount)"
                 " VALUES ('DCHOJV1', 'DCHOAS200', 5, 0)");
    // 300 has the sub-account 310 and no ledger line; 200 has the ledger line above and no
    // sub-account. So each identity meets one of the two refusals.
    const std::pair<const char*, const char*> refusals[] = {
        {"300", "You can not delete this Account. This Account has Child Accounts."},
        {"200", "Cannot delete, Transactions exist for this Account"},
    };
    for (const auto& [identity, message] : refusals) {
        FormDriver card("frmAccounts");
        card.type("txtAccountIdentity", identity);
        card.pressEnter("txtAccountIdentity");
        // The question comes before the refusal, so the answers are queued in that order.
        prompter().expectMessageText("Do you want to delete the Account permanently", Prompt::Answer::Yes);
        prompter().expectMessage(Information(message), Prompt::Answer::OK);
        card.trigger("Delete");
    }
    EXPECT_EQ(stored("Account_Name", "DCHOAS300"), "Bank");
    FormDriver card("frmAccounts");
    // Stock has neither sub-accounts nor ledger lines, so here Yes removes the row and empties the
    // card.
    card.type("txtAccountIdentity", "1100");
    card.pressEnter("txtAccountIdentity");
    prompter().expectMessageText("Do you want to delete the Account permanently", Prompt::Answer::Yes);
    card.trigger("Delete");
    EXPECT_EQ(stored("Account_Name", "DCHOAS1100"), "<none>");
    EXPECT_EQ(card.text("txtAccountIdentity"), "");
}

TEST_P(AccountFormsTest, ClosingAChangedCardAsksWithNoAsDefaultAndAFailedSaveKeepsItOpen) {
    askSaveQuestion();
    // The question depends on this setting, so the test stops here if it was not loaded.
    ASSERT_EQ(globals().AskSaveQuestion(), AMBSystem::gTrue);
    const Prompt::Message question{"Do you want to Save this Account ? ", "Ambrel", Prompt::Buttons::YesNo,
                                   Prompt::Icon::Question, Prompt::DefaultButton::Second};
    FormDriver card("frmAccounts");
    // The identity stays empty, so answering Yes leads to a save that fails.
    card.type("txtAccountName", "Draft");
    prompter().expectMessage(question, Prompt::Answer::Yes);
    prompter().expectMessage(Information("Invalid Account No"), Prompt::Answer::OK);
    card.trigger("Close");
    EXPECT_TRUE(card.isOpen());
    prompter().expectMessage(question, Prompt::Answer::No);
    card.trigger("Close");
    EXPECT_FALSE(card.isOpen());
}

TEST_P(AccountFormsTest, TheOpeningBalanceButtonSelectsTheRowOfTheCardsAccount) {
    FormDriver card("frmAccounts");
    card.type("txtAccountIdentity", "1100");
    card.pressEnter("txtAccountIdentity");
    card.trigger("Options");
    // The balance window is opened as a child of the card, so it is looked up there.
    auto* balances = card.form().findChild<QWidget*>("frmAccountBalance");
    ASSERT_NE(balances, nullptr);
    const auto& flex = balances->findChild<Toolkit::GridView*>("Flex")->grid();
    EXPECT_EQ(flex.text(flex.currentRow(), 1), "1100");
}

TEST_P(AccountFormsTest, TheCardEmptiesTheFirstStatusPanelWhenAnotherChildWindowIsActivated) {
    std::string panel1 = "Ready";
    // The writer is shared by the program and refers to the local panel1, so it is taken out again
    // before the test ends.
    Toolkit::SetStatusWriter([&panel1](int panel, const std::string& text) {
        if (panel == 1) panel1 = text;
    });
    QMdiArea area;
    area.show();
    Toolkit::OpenChildForm(area, Toolkit::Forms(), "frmAccounts");
    Toolkit::OpenChildForm(area, Toolkit::Forms(), "frmChartOfAccounts");
    area.setActiveSubWindow(Toolkit::FindChildForm(area, "frmAccounts"));
    // Opening and activating the windows may write to the panel too. Setting the text again here
    // leaves the switch to the chart as the one thing that can empty it.
    panel1 = "Ready";
    area.setActiveSubWindow(Toolkit::FindChildForm(area, "frmChartOfAccounts"));
    EXPECT_EQ(panel1, "");
    Toolkit::SetStatusWriter({});
}

// TEST_P only defines the test bodies; they run once the suite is instantiated with its
// parameters.
AMB_DATABASE_TEST_SUITE(AccountFormsTest);

}  // namespace
