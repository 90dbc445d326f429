// Spelling suggestions and synonyms with the real dictionaries, through the pop-up menus of the
// main window as the user picks their entries, in a text box and in a grid cell.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QMouseEvent>
#include <QContextMenuEvent>
#include <QVBoxLayout>

#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/SpellPopups.h"
#include "Main/Toolkit/TextBoxes.h"

namespace {

using namespace Toolkit;

// An expected message is described with its title, button and icon as well as its text.
Prompt::Message Critical(std::string text) {
    return {std::move(text), "Ambrel", Prompt::Buttons::OK, Prompt::Icon::Critical, {}};
}

// Hidden entries and separators are left out, so an index into the result counts only what the
// user sees. In the suggestion menu index 0 is the heading and index n matches msuggest[n]; the
// synonym menu has no heading, so Syno[0] is at index 0.
QStringList Shown(const QMenu& menu) {
    QStringList captions;
    for (const QAction* entry : menu.actions())
        if (entry->isVisible() && !entry->isSeparator()) captions << entry->text();
    return captions;
}

// Drives the whole path from a box to its pop-up menu: the hooks on the box notice the request,
// SpellPopups fills the menu, and the ShowPopup replacement records its captions and makes the
// choice. SpellLink() is shared by the whole process and remembers the linked box or grid, so it
// is reset before and after each test.
class SpellingPopupsTest : public testing::Test {
protected:
    SpellingPopupsTest() {
        auto& g = Program().Globals;
        g.SpellCheck = g.CheckAsYouType = g.TypeErrorAction = true;
        g.MainDictFile = "VSSP_AE";
        g.MainThesFile = "VSTH_AE";
        SpellLink() = SpellLinkState{};
        auto window = std::make_unique<QWidget>();
        window->setObjectName("frmTest");
        auto* box = new QLineEdit(window.get());
        box->setObjectName("txtComments");
        auto* lines = new QPlainTextEdit(window.get());
        lines->setObjectName("txtDescription");
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(box);
        layout->addWidget(lines);
        HookSpelling(*window, *box);
        HookSpelling(*window, *lines);
        popups = std::make_unique<SpellPopups>(*window);
        // Stands in for opening the menu, which would wait for a user. The captions are copied
        // before the choice is made, because triggering an entry may change the menu.
        popups->ShowPopup = [this](QMenu& menu, const QPoint&) {
            ++popupsShown;
            captions = Shown(menu);
            if (userChoice) userChoice(menu);
        };
        // Only the ownership moves to the driver. The window object stays where it is, so the
        // reference given to SpellPopups remains good.
        form = std::make_unique<Testing::FormDriver>(std::move(window));
    }
    ~SpellingPopupsTest() override {
        // popups is declared before form and would otherwise be destroyed after it, when the
        // window it refers to is already gone.
        popups.reset();
        // Drops the pointers to this test's widgets before the form deletes them.
        SpellLink() = SpellLinkState{};
    }
    QLineEdit& box() { return form->find<QLineEdit>("txtComments"); }
    QPlainTextEdit& lines() { return form->find<QPlainTextEdit>("txtDescription"); }
    // Picks the entry while the menu is open, as a click does.
    void choose(QAction* entry) {
        // The choice stays in force for each later menu until userChoice is set again.
        userChoice = [entry](QMenu&) { entry->trigger(); };
    }

    ProgramTesting::ProgramScope program;
    std::unique_ptr<SpellPopups> popups;
    std::unique_ptr<Testing::FormDriver> form;
    std::function<void(QMenu&)> userChoice;
    QStringList captions;
    int popupsShown = 0;
};

TEST_F(SpellingPopupsTest, TypingNeverOpensTheMenuNorChangesAWordEvenWithASingleSuggestion) {
    // "thhe" has one suggestion: once it was put in unasked; now nothing the user types changes.
    for (const char* typed : {"helo ", "thhe ", "O'Sullivan & Daughters, Harbour Area Ltd"}) {
        // Each text starts in an empty box, so the comparison shows exactly what the typing left.
        box().clear();
        form->type("txtComments", typed);
        EXPECT_EQ(box().text(), typed);
    }
    EXPECT_EQ(popupsShown, 0);
}

TEST_F(SpellingPopupsTest, AskingAboutAMisspeltWordOffersItsSuggestionsAndOnlyTheChosenOneGoesIn) {
    struct Case {
        const char* typed;
        int asked;  // a position inside the word or at its end
        const char* word;
        int entry;  // -1: the menu closes without a choice
        const char* text;
    };
    // In "helo there" the longer "helot" pushes the rest of the text to the right rather than
    // writing over it. The case with entry 0 has to stay last: choosing the heading makes the
    // checker ignore "helo", and a later case with that word would get no menu.
    const Case cases[] = {
        {"helo there", 2, "helo", 3, "helot there"},  // entry 3: the third suggestion
        {"helo there", 4, "helo", 4, "hello there"},
        {"a thhe b", 3, "thhe", 1, "a the  b"},  // a shorter word is padded to the length typed
        {"helo there", 1, "helo", -1, "helo there"},
        {"helo there", 1, "helo", 0, "helo there"},  // the heading keeps the word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.entry));
        box().clear();
        form->type("txtComments", c.typed);
        std::string tagInMenu;
        userChoice = [&](QMenu&) {
            if (c.entry >= 0) popups->msuggest[c.entry]->trigger();
            // The Tag carries the chosen word from the entry's handler to the code that replaces
            // the word after the menu has closed. It is therefore read while the menu is open;
            // once the replacement is done it is empty again.
            tagInMenu = popups->VSSpell.Tag;
        };
        popupsShown = 0;
        form->pressMenuKey("txtComments", c.asked);
        // Stops here if no menu came, as captions would not belong to this case.
        ASSERT_EQ(popupsShown, 1);
        EXPECT_EQ(captions.front(), QString(c.word) + " (not in dictionary)");
        if (c.entry > 0) {
            EXPECT_EQ(captions.at(c.entry).toStdString(), tagInMenu);
        }
        EXPECT_EQ(box().text(), c.text);
        EXPECT_EQ(popups->VSSpell.Tag, "");
    }
    // The ignored word is not offered again; a word spelt right never was.
    popupsShown = 0;
    // The box still holds "helo there": position 1 lies in the ignored "helo" and position 7 in
    // the correct "there".
    EXPECT_FALSE(OfferSpellSuggestionsAt(form->form(), &box(), nullptr, 1));
    EXPECT_FALSE(OfferSpellSuggestionsAt(form->form(), &box(), nullptr, 7));
    EXPECT_EQ(popupsShown, 0);
}

TEST_F(SpellingPopupsTest, ANameWithAnApostropheIsOneWord) {
    form->type("txtComments", "O'Sullivan and Sons");
    // Position 4 lies behind the apostrophe, so a checker that split the name there would show
    // "Sullivan" in the heading. No choice is set, so the text stays as typed.
    form->pressMenuKey("txtComments", 4);
    ASSERT_EQ(popupsShown, 1);
    EXPECT_EQ(captions.front(), "O'Sullivan (not in dictionary)");
    EXPECT_EQ(box().text(), "O'Sullivan and Sons");
}

TEST_F(SpellingPopupsTest, ABoxOfSeveralLinesIsCheckedAndTakesSynonymsAsAOneLineBoxDoes) {
    userChoice = [&](QMenu&) { popups->msuggest[4]->trigger(); };
    form->type("txtDescription", "first line\nhelo ");
    EXPECT_EQ(popupsShown, 0);
    // "first line" and the line break take 11 characters, so position 13 lies inside "helo" on the
    // second line.
    form->pressMenuKey("txtDescription", 13);
    ASSERT_EQ(popupsShown, 1);
    EXPECT_EQ(lines().toPlainText(), "first line\nhello ");

    lines().setPlainText("a happy day");
    // textCursor() returns a copy, so the selection from 2 to 7, the word "happy", takes effect
    // only when the cursor is set back.
    QTextCursor selection = lines().textCursor();
    selection.setPosition(2);
    selection.setPosition(7, QTextCursor::KeepAnchor);
    lines().setTextCursor(selection);
    userChoice = [&](QMenu&) { popups->Syno[1]->trigger(); };
    ASSERT_TRUE(ShowSynonyms(form->form(), &lines(), false, nullptr, 2, 0, 0));
    ASSERT_GE(captions.size(), 2);
    EXPECT_EQ(lines().toPlainText(), "a " + captions[1] + " " + " day");
}

TEST_F(SpellingPopupsTest, SpellingWithAChosenSuggestionPendingDoesNothing) {
    form->type("txtComments", "x");  // links the box
    // Set by hand to the state between a choice in the menu and its replacement in the text.
    popups->VSSpell.Tag = "hello";
    popups->spellingClick();  // would open the checker's dialog otherwise
    EXPECT_EQ(popups->VSSpell.DialogMode, 0);
    EXPECT_EQ(popups->VSSpell.Tag, "hello");
    EXPECT_EQ(box().text(), "x");
}

TEST_F(SpellingPopupsTest, SpellingChecksTheWholeTextInTheCheckersDialogAndTakesTheCorrections) {
    form->type("txtComments", "x");  // links the box
    // Set by the program rather than typed, so the misspelt words are in the box without any
    // typing having been handled.
    box().setText("thhe cat sat on teh mat");
    int dialogs = 0;
    QObject guard;  // ends the polling with the test
    // Each misspelt word in turn: Change to the first suggestion.
    std::function<void()> changeNext = [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            dialog->findChild<QPushButton*>("cmdChange")->click();
        }
        QTimer::singleShot(10, &guard, changeNext);
    };
    // Started before the click, because spellingClick returns only after the dialog is done; the
    // dialog's own event loop runs the timer.
    QTimer::singleShot(10, &guard, changeNext);
    popups->spellingClick();
    // One press for "thhe" and one for "teh"; the correct words between them do not stop the
    // checker.
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(box().text(), "the cat sat on the mat");
    EXPECT_EQ(popups->VSSpell.DialogMode, 0);
}

TEST_F(SpellingPopupsTest, WithCheckingAsYouTypeOffNoMenuOpens) {
    Program().Globals.CheckAsYouType = false;
    form->type("txtComments", "helo ");
    // Position 2 is inside the misspelt word, so it is the switch alone that keeps the menu
    // closed.
    EXPECT_FALSE(OfferSpellSuggestionsAt(form->form(), &box(), nullptr, 2));
    EXPECT_EQ(popupsShown, 0);
    EXPECT_EQ(box().text(), "helo ");
}

TEST_F(SpellingPopupsTest, ASynonymReplacesTheSelectionWithOneBlankAndNoMatchChangesNothing) {
    box().setText("a happy day");
    // Start and length here, not two positions: 5 characters from position 2 are "happy".
    box().setSelection(2, 5);
    bool disabledWhileOpen = false;
    userChoice = [&](QMenu&) {
        // The box is locked while the menu is open, so the selection that is to be replaced cannot
        // change meanwhile. It has to be enabled again however the menu ends.
        disabledWhileOpen = !box().isEnabled();
        popups->Syno[1]->trigger();
    };
    EXPECT_FALSE(ShowSynonyms(form->form(), &box(), false, nullptr, 1, 0, 0));  // the left button
    EXPECT_EQ(popupsShown, 0);
    ASSERT_TRUE(ShowSynonyms(form->form(), &box(), false, nullptr, 2, 0, 0));
    ASSERT_GE(captions.size(), 2);
    EXPECT_EQ(captions.last(), "Thesaurus");
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_TRUE(box().isEnabled());
    // The synonym brings one blank of its own and the blank behind "happy" stays, so two blanks
    // stand before "day".
    EXPECT_EQ(box().text(), "a " + captions[1] + " " + " day");

    box().setText("a qzxv day");
    box().setSelection(2, 4);
    // When nothing is found the first entry reads "No Match". It can still be picked, and picking
    // it must not put its caption into the text.
    choose(popups->Syno[0]);
    ASSERT_TRUE(ShowSynonyms(form->form(), &box(), false, nullptr, 2, 0, 0));
    EXPECT_EQ(captions, (QStringList{"No Match", "Thesaurus"}));
    EXPECT_EQ(box().text(), "a qzxv day");
    EXPECT_EQ(popups->VSThesaurus.Tag, "");
}

TEST_F(SpellingPopupsTest, ASynonymLandsInTheGridCellOfTheWordAfterTheCurrentCellMoved) {
    GridView view(&form->form());
    view.grid().setRows(3);
    view.grid().setColumns(3);
    view.grid().setText(1, 1, "a happy day");
    view.grid().setEditMode(GridModel::EditMode::Keyboard);
    HookSpelling(form->form(), view);
    view.show();
    view.grid().setCurrentCell(1, 1);
    view.EditCell();
    ASSERT_TRUE(view.IsEditing());
    view.setEditSelStart(2);
    view.setEditSelLength(5);
    userChoice = [&](QMenu&) {
        // Moves the current cell while the menu is open. The synonym still has to go to cell (1,
        // 1), where the word was selected, and not to the cell that is current when the entry is
        // triggered.
        view.grid().setCurrentCell(2, 2);
        popups->Syno[0]->trigger();
    };
    // The right button over the cell editor, as the user presses it.
    QWidget& editor = *view.Editor();
    const QPoint middle = editor.rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, middle, editor.mapToGlobal(middle), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // sendEvent delivers the press before it returns, so the menu has been shown and answered by
    // the next line.
    QApplication::sendEvent(&editor, &press);
    ASSERT_EQ(popupsShown, 1);
    // The replacement has made the word's cell current again and has its editor open; the cell
    // itself takes the text only with FinishEditing below.
    EXPECT_EQ(view.grid().currentRow(), 1);
    EXPECT_EQ(view.grid().currentColumn(), 1);
    ASSERT_TRUE(view.IsEditing());
    EXPECT_EQ(QString::fromStdString(view.EditText()), "a " + captions[0] + " " + " day");
    view.FinishEditing();
    EXPECT_EQ(QString::fromStdString(view.grid().text(1, 1)), "a " + captions[0] + " " + " day");
    EXPECT_EQ(view.grid().text(2, 2), "");
}

TEST_F(SpellingPopupsTest, AMisspeltWordInAGridCellIsCorrectedWhenAskedAndNeverWhileTyped) {
    GridView view(&form->form());
    view.setObjectName("Flex");
    view.grid().setRows(3);
    view.grid().setColumns(3);
    view.grid().setEditMode(GridModel::EditMode::Keyboard);
    HookSpelling(form->form(), view);
    view.show();
    // Set before the typing on purpose: if a menu did open while the word is typed, "helo" would
    // turn into "hello" and the check on the cell would fail.
    choose(popups->msuggest[4]);
    form->typeCell("Flex", 1, 1, "helo ");
    EXPECT_EQ(popupsShown, 0);
    EXPECT_EQ(view.grid().text(1, 1), "helo ");

    view.grid().setCurrentCell(1, 1);
    view.EditCell();
    ASSERT_TRUE(view.IsEditing());
    view.setEditSelStart(2);
    view.setEditSelLength(0);
    // The right button over the editor without a selection asks about the word under it.
    QWidget& editor = *view.Editor();
    // Two pixels from the left edge, so the pointer is over the start of the text and therefore
    // over "helo".
    const QPoint at(2, editor.height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, editor.mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&editor, &press);
    // A right click brings both a button press and a context menu event. Both are sent, and the
    // count of one below shows that together they open a single menu.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, editor.mapToGlobal(at));
    QApplication::sendEvent(&editor, &menu);
    EXPECT_EQ(popupsShown, 1);
    EXPECT_TRUE(SpellLink().IsGridLinked);
    EXPECT_EQ(view.EditText(), "hello ");
}

TEST_F(SpellingPopupsTest, AReplacementFromTheThesaurusDialogLandsInTheCellAndSelectionItWasAskedFor) {
    GridView view(&form->form());
    view.grid().setRows(3);
    view.grid().setColumns(3);
    view.grid().setEditMode(GridModel::EditMode::Keyboard);
    view.grid().setText(1, 2, "so happy now");
    view.show();
    // This grid is not hooked, so the link that the hooks would make is set by hand.
    SpellLink().IsGridLinked = true;
    SpellLink().LinkedGrid = &view;
    view.grid().setCurrentCell(1, 2);
    view.EditCell();
    view.setEditSelStart(3);
    view.setEditSelLength(5);
    // What is noted is cell (1, 2) with 5 characters from position 3, the word "happy". The editor
    // is then closed and another cell made current, so the replacement can rely only on this note.
    popups->msynonymsClick();  // dialog mode 0: no dialog, the place is noted
    view.FinishEditing();
    view.grid().setCurrentCell(2, 0);
    emit popups->VSThesaurus.Replaced("glad");  // as the dialog's Replace does
    EXPECT_EQ(view.grid().currentRow(), 1);
    // "glad" comes with a blank of its own in front of the one already there. The text is read
    // from the editor, which the replacement has opened again.
    EXPECT_EQ(view.EditText(), "so glad  now");
}

TEST_F(SpellingPopupsTest, AMissingThesaurusOrDictionaryIsShownAndTheBoxStaysUsable) {
    Program().Globals.MainThesFile = "NoSuchThesaurus";
    box().setText("a happy day");
    box().setSelection(2, 5);
    program.prompter.expectMessage(Critical("MAIN_THES_FILE_NOT_FOUND\r\nMain Thesaurus File specified was not "
                                            "found.\r\nSpecify a valid main thesaurus file"),
                                   Prompt::Answer::OK);
    EXPECT_FALSE(ShowSynonyms(form->form(), &box(), false, nullptr, 2, 0, 0));
    EXPECT_EQ(popupsShown, 0);
    // Showing synonyms locks the box for a time, so the failing path must not leave it locked.
    EXPECT_TRUE(box().isEnabled());

    Program().Globals.MainDictFile = "NoSuchDictionary";
    // Clears the earlier link, so that linking the box starts afresh with the changed dictionary
    // name and a pointer found afterwards could only come from the failed attempt.
    SpellLink() = SpellLinkState{};
    program.prompter.expectMessage(
        Critical("ERR_MAINDICTFILENOTFOUND\r\n VSSpell could not find the main dictionary file."), Prompt::Answer::OK);
    LinkSpellChecker(form->form(), &box(), false, nullptr);
    EXPECT_EQ(SpellLink().LinkedTextBox, nullptr);
}

}  // namespace
