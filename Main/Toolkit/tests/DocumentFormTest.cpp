// The form base and its field binders, driven as a user would, on both engines.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/ComboFillers.h"
#include "Main/Toolkit/DocumentForm.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Text/DateText.h"

namespace {

using Toolkit::DocumentState;
using Toolkit::FormAction;

// A country note: a name that must not be blank, stored under the next number of the "TST"
// counter; the other kinds of field are there to be read back.
class NoteForm : public Toolkit::DocumentForm {
public:
    // The members are references to fields that addField creates. They are initialised in the
    // order of their declaration, which also sets the field order on the form: Enter in the name
    // moves on to the amount. The lookup closure uses picked and lookups, which are constructed
    // later; that works because it runs on a click, not here.
    NoteForm()
        : DocumentForm("frmNote", "Note"),
          name(addField<Toolkit::TextField>("txtName", "Name", Toolkit::TextField::Options{.maxLength = 10})),
          amount(addField<Toolkit::NumberField>("txtAmount", "Amount", Toolkit::NumberField::Kind::Amount)),
          date(addField<Toolkit::DateField>("dtpDate", "Date")),
          country(addField<Toolkit::CodeNameField>("cboCountry", "Country", Toolkit::CountryList())),
          account(addField<Toolkit::LookupField>("txtAccount", "Account",
                                                 [this](const std::string& current) {
                                                     // Cancelled lookups count too. An empty picked
                                                     // stands for a cancelled lookup and returns no
                                                     // value, which must leave the field as it was.
                                                     ++lookups;
                                                     return picked.empty() ? std::nullopt
                                                                           : std::optional<std::string>(picked);
                                                 })),
          active(addField<Toolkit::TickField>("chkActive", "Active")) {
        declareActions({{FormAction::New, "&New"},
                        {FormAction::Save, "&Save", "Save this Note"},
                        {FormAction::Delete, "&Delete"},
                        {FormAction::Print, "&Print"},
                        {FormAction::Close, "Clos&e"}});
        // This name appears in the question asked before closing: "Do you want to Save changes
        // this Note ? ".
        setDocumentName("Note");
        onAction(FormAction::Save, [this] { save(); });
        moveOnWithEnter(name);
        // The driver finds the grid by this object name.
        lines.setObjectName("grdLines");
        lines.grid().setRows(3);
        lines.grid().setColumns(3);
        // Row 0 is a heading, so with three rows the cells to type in are in rows 1 and 2.
        lines.grid().setFixedRows(1);
        lines.grid().setEditMode(GridModel::EditMode::KeyboardAndMouse);
        addContent(lines);
    }

    void save() {
        // Taken before runSave, so a test can see whether the action got this far: the value stays
        // empty when a bad date stops the save beforehand.
        dateSaved = date.value();
        const bool saved = runSave([this](Toolkit::SaveContext& context) {
            // The number is drawn inside the save, so a failure gives it back together with the
            // row.
            const std::string number = context.NextNumber("TST");
            context.db.execute("INSERT INTO Country_Master (Country_id, Country_Name) VALUES (?, ?)",
                               {std::stod(number), name.text()});
            // The check stands after the insert, so a blank name leaves both a written row and a
            // raised counter for runSave to undo. The error carries the field that is to get the
            // focus.
            if (name.trimmedText().empty()) throw Toolkit::FieldError(name, "Invalid Name.");
            return true;
        });
        // The state moves on only after a save that succeeded; a failed one leaves the form
        // changed and open.
        if (saved) setState(DocumentState::Saved);
    }

    Toolkit::TextField& name;
    Toolkit::NumberField& amount;
    Toolkit::DateField& date;
    Toolkit::CodeNameField& country;
    Toolkit::LookupField& account;
    Toolkit::TickField& active;
    std::optional<Text::DateTime> dateSaved;
    Toolkit::GridView lines;
    std::string picked;
    int lookups = 0;
};

// Each test gets an open note form, two countries and a "TST" counter, and works the form through
// a driver that finds widgets by object name. Checks look at both ends: the form's state, focus
// and text, and the rows and counter in the database. Messages have to be announced to the
// prompter before the step that raises them.
class DocumentFormTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        db().execute("DELETE FROM Country_Master");
        db().execute("INSERT INTO Country_Master (Country_id, Country_Name) VALUES (1, 'Kenya'), (2, 'Ghana')");
        // No next number is given, so the counter starts from the column's default; the tests see
        // 1001 as the first number.
        db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Rights_No, Document_Prefix) "
                     "VALUES ('DC', 'HO', '9999', 'TST')");
        // Set before the form is built; with two digits the amount 12.5 shows as "12.50".
        Toolkit::Program().Globals.AmountDigits = 2;
        auto form = std::make_unique<NoteForm>();
        // The driver takes ownership of the form; note is a plain pointer that stays valid as long
        // as the driver lives.
        note = form.get();
        driver = std::make_unique<Testing::FormDriver>(std::move(form));
    }
    void TearDownCase() override {
        // The form goes first, while the program and its database are still there.
        driver.reset();
        ProgramDatabaseTest::TearDownCase();
    }
    int64_t count(const char* sql) { return db().scalar(sql).toInt(); }
    int64_t counter() { return count("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'TST'"); }

    NoteForm* note = nullptr;
    std::unique_ptr<Testing::FormDriver> driver;
};

TEST_P(DocumentFormTest, ASaveCommitsTheRowsAndRaisesTheCounter) {
    driver->type("txtName", "Zambia");
    EXPECT_TRUE(note->isChanged());
    driver->trigger("Save");
    // The row gets the number drawn, 1001, and the counter then stands at the next one, 1002.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Country_Master WHERE Country_Name = 'Zambia' AND Country_id = 1001"), 1);
    EXPECT_EQ(counter(), 1002);
    EXPECT_FALSE(note->isChanged());
    EXPECT_EQ(note->state(), DocumentState::Saved);
}

TEST_P(DocumentFormTest, AFailedSaveShowsOneMessageWritesNothingAndFocusesTheField) {
    driver->type("txtAmount", "12");  // another field had the focus last
    driver->type("txtName", "   ");
    prompter().expectMessage(ProgramTesting::Information("Invalid Name."), Prompt::Answer::OK);
    driver->trigger("Save");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Country_Master"), 2);  // the row written before the check is gone
    // The counter is back at 1001: the number drawn by the failed save was rolled back with the
    // row.
    EXPECT_EQ(counter(), 1001);
    EXPECT_EQ(driver->focused(), "txtName");
    EXPECT_TRUE(driver->focusedTextSelected());
    EXPECT_TRUE(note->isChanged());
    EXPECT_TRUE(driver->isOpen());
}

// A toolbar button takes no focus: the save reads the date still being typed, and a date that is
// none is refused before the save runs.
TEST_P(DocumentFormTest, ASaveTakesTheDateBeingTypedOrRefusesItFirst) {
    driver->type("txtName", "Zambia");
    driver->click("dtpDate");
    // Home puts the cursor in the day part, so the keys fill the date from its start. Nothing
    // commits the text before Save is triggered.
    driver->pressKey(Qt::Key_Home);
    driver->typeKeys("28/12/2026");
    driver->trigger("Save");
    ASSERT_TRUE(note->dateSaved.has_value());
    EXPECT_EQ(Text::Format(*note->dateSaved, "dd/mm/yyyy"), "28/12/2026");

    // Emptied so that the second half can tell a save that was refused beforehand from one that
    // ran.
    note->dateSaved.reset();
    driver->click("dtpDate");
    driver->typeKeys("31/02/2027");
    prompter().expectMessage(
        ProgramTesting::Information("\"31/02/2027\" is not a date. Type the date as dd/mm/yyyy."), Prompt::Answer::OK);
    driver->trigger("Save");
    EXPECT_FALSE(note->dateSaved.has_value());
    EXPECT_EQ(driver->focused(), "dtpDate");
}

// What an action's steps throw never reaches the event loop: told once, the form stays as it was.
TEST_P(DocumentFormTest, AFailingActionIsToldOnceAndAFieldErrorFocusesItsField) {
    note->onAction(FormAction::New, [] { throw std::runtime_error("The chart window could not be loaded."); });
    prompter().expectMessage(ProgramTesting::Information("The chart window could not be loaded."), Prompt::Answer::OK);
    driver->trigger("New");
    EXPECT_TRUE(driver->isOpen());

    // Moves the focus to another field first, so that finding it on the name afterwards proves the
    // error moved it.
    driver->type("txtAmount", "12");
    note->onAction(FormAction::New, [this] { throw Toolkit::FieldError(note->name, "Invalid Name."); });
    prompter().expectMessage(ProgramTesting::Information("Invalid Name."), Prompt::Answer::OK);
    driver->trigger("New");
    EXPECT_EQ(driver->focused(), "txtName");
}

TEST_P(DocumentFormTest, AChangedFormAsksBeforeClosingAndAnUnchangedOneDoesNot) {
    const Prompt::Message question = ProgramTesting::SaveQuestion("Note");
    driver->pressEscape();  // unchanged: no question
    EXPECT_FALSE(driver->isOpen());

    struct Case {
        const char* name;
        Prompt::Answer answer;
        bool failsToSave;
        bool staysOpen;
        int64_t countries;
    };
    // The row counts carry over from case to case: 2 until Yes saves Zambia, then 3, which the
    // failing save must not change.
    const Case cases[] = {
        {"Cancel keeps the form and its typing", Prompt::Answer::Cancel, false, true, 2},
        {"No closes without saving", Prompt::Answer::No, false, false, 2},
        {"Yes saves and closes", Prompt::Answer::Yes, false, false, 3},
        {"Yes with a failing save stays open", Prompt::Answer::Yes, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing does not destroy this form, so the same object is shown again for the next case.
        note->show();
        note->setState(DocumentState::New);
        driver->type("txtName", c.failsToSave ? " " : "Zambia");
        prompter().expectMessage(question, c.answer);
        // The order matters: the question comes first, and the failure message follows from the
        // save that Yes starts.
        if (c.failsToSave) prompter().expectMessageText("Invalid Name.", Prompt::Answer::OK);
        driver->trigger("Close");
        EXPECT_EQ(driver->isOpen(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(driver->text("txtName"), c.failsToSave ? " " : "Zambia");
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM Country_Master"), c.countries);
    }
}

TEST_P(DocumentFormTest, ActionsFollowTheDocumentStateAndTheRights) {
    struct Case {
        DocumentState state;
        Toolkit::FormRights rights;
        bool newOn, saveOn, deleteOn, printOn;
    };
    // Default rights allow everything, so the first four cases depend on the state alone.
    const Toolkit::FormRights all;
    // Save needs the add right on a new document and the edit right on a saved one. Delete is on
    // for Saved alone, while Print also works on processed and read-only documents.
    const Case cases[] = {
        {DocumentState::New, all, true, true, false, false},
        {DocumentState::Saved, all, true, true, true, true},
        {DocumentState::Processed, all, true, false, false, true},
        {DocumentState::ReadOnly, all, true, false, false, true},
        {DocumentState::New, {.add = false}, false, false, false, false},
        {DocumentState::Saved, {.edit = false, .remove = false, .print = false}, true, false, false, false},
    };
    for (const Case& c : cases) {
        // The cases have no names, so the trace shows the index, taken from the element's distance
        // to the start of the array.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        note->setRights(c.rights);
        note->setState(c.state);
        EXPECT_EQ(driver->enabled("New"), c.newOn);
        EXPECT_EQ(driver->enabled("Save"), c.saveOn);
        EXPECT_EQ(driver->enabled("Delete"), c.deleteOn);
        EXPECT_EQ(driver->enabled("Print"), c.printOn);
        EXPECT_TRUE(driver->enabled("Close"));
    }
    EXPECT_EQ(driver->action("Save").toolTip(), "Save this Note");
    // The action was declared without a shortcut, so the platform's standard Save key comes from
    // the form base.
    EXPECT_EQ(driver->action("Save").shortcut(), QKeySequence(QKeySequence::Save));
}

TEST_P(DocumentFormTest, FieldsReadAndWriteTheirValuesAndOnlyTheUserChangesTheForm) {
    // Values set by code show up in the widgets but must not mark the form as changed; otherwise
    // loading a document would bring up the save question.
    note->amount.setValue(12.5);
    note->date.setValue(Text::DateTime::fromDate(2024, 2, 29));
    // The list has to be filled before a code can be chosen from it.
    note->country.fill(false);
    note->country.setCode("1");
    note->active.setValue(true);
    note->account.setText("DCHOAS1");
    EXPECT_FALSE(note->isChanged());
    EXPECT_EQ(driver->text("txtAmount"), "12.50");
    EXPECT_EQ(driver->find<QDateEdit>("dtpDate").text(), "29/02/2024");
    EXPECT_TRUE(driver->find<QDateEdit>("dtpDate").calendarPopup());
    EXPECT_EQ(note->country.name(), "Kenya");
    // The field keeps a second combo box for the codes, named after the first with "Code" added.
    EXPECT_EQ(driver->find<QComboBox>("cboCountryCode").currentText(), "1");

    driver->pressEnter("txtName");  // moves on, as the Tab key does
    EXPECT_EQ(driver->focused(), "txtAmount");
    prompter().expectMessage(ProgramTesting::Information(Toolkit::RefusedLetter("a")), Prompt::Answer::OK);
    // The keys before and after the refused letter still count: "7a.25" leaves 7.25.
    driver->type("txtAmount", "7a.25");  // the letter is not typed, and said so
    EXPECT_EQ(note->amount.value(), 7.25);
    driver->type("txtName", "A name longer than ten");
    // The field's limit is ten characters, blanks included, so the typing ends at "A name lon".
    EXPECT_EQ(note->name.text(), "A name lon");
    driver->choose("cboCountry", "Ghana");
    EXPECT_EQ(note->country.code(), "2");
    EXPECT_TRUE(note->isChanged());

    // Reset so that the following checks see what the lookup does and not the typing before it.
    note->setChanged(false);
    driver->find<QAbstractButton>("txtAccountLookup").click();  // cancelled: nothing changes
    EXPECT_EQ(note->lookups, 1);
    EXPECT_FALSE(note->isChanged());
    note->picked = "DCHOAS2";
    driver->find<QAbstractButton>("txtAccountLookup").click();
    EXPECT_EQ(note->account.text(), "DCHOAS2");
    EXPECT_TRUE(note->isChanged());

    // The grid the form added below its fields takes typing like any other cell, and a cell the user
    // changes marks the form changed as a field does; what code writes, or a cell committed as it
    // was, does not.
    note->setChanged(false);
    note->lines.grid().setText(1, 1, "written");
    EXPECT_FALSE(note->isChanged());
    driver->typeCell("grdLines", 2, 1, "42");
    EXPECT_EQ(note->lines.grid().text(2, 1), "42");
    EXPECT_EQ(driver->cellText("grdLines", 2, 1), "42");
    EXPECT_TRUE(note->isChanged());
    note->setChanged(false);
    // Typing 42 over 42 commits the cell without changing it, so the form stays unchanged.
    driver->typeCell("grdLines", 2, 1, "42");
    EXPECT_FALSE(note->isChanged());
    note->lines.grid().setColumnType(2, GridModel::ColumnType::Boolean);
    note->lines.grid().setCurrentCell(2, 2);
    // In a tick column, editing the current cell flips the tick at once without opening an editor;
    // the empty cell becomes ticked.
    note->lines.EditCell();
    EXPECT_TRUE(note->lines.grid().isTicked(2, 2));
    EXPECT_TRUE(note->isChanged());
}

// As a child window of the main window's area: Close and Escape take the frame with the form, and
// the save question can keep both open.
// A form that records its save failures under their procedure, as the error collection does.
class ProcedureNote : public NoteForm {
public:
    std::vector<std::string> reported;

protected:
    // Takes the place of the usual message, which is why the tests with this form announce nothing
    // to the prompter.
    void reportFailure(const std::string& procedure, const std::exception& error) override {
        reported.push_back(procedure + ": " + error.what());
    }
};

TEST_P(DocumentFormTest, AFailureIsReportedUnderItsProcedureAndARefusalRunsItsLastStepsAfterTheRollback) {
    ProcedureNote form;
    // The body just throws, so the lambda has to state its bool return type itself.
    EXPECT_FALSE(form.runSave("Save Note", [](Toolkit::SaveContext&) -> bool { throw std::runtime_error("broken"); }));
    EXPECT_EQ(form.reported, (std::vector<std::string>{"Save Note: broken"}));

    // Starts at -1 so that a step that never ran cannot pass for one that found 0 rows.
    int64_t seenAfterRollback = -1;
    EXPECT_FALSE(form.runSave("Refuse Note", [&](Toolkit::SaveContext& save) {
        save.db.execute("INSERT INTO Country_Master (Country_id, Country_Name) VALUES (9, 'Refused')");
        // This step is queued during the save and runs after the rollback, on the connection
        // handed to it; finding 0 rows proves the insert above was already undone.
        save.afterRefusal([&](Db::Connection& db) {
            seenAfterRollback = db.scalar("SELECT COUNT(*) FROM Country_Master WHERE Country_id = 9").toInt();
        });
        // Returning false refuses the save without an exception: the work is rolled back and
        // runSave returns false, but reportFailure is not called.
        return false;
    }));
    EXPECT_EQ(seenAfterRollback, 0);
    EXPECT_EQ(form.reported.size(), 1u);  // a refusal is told by its steps, not reported again
    EXPECT_EQ(count("SELECT COUNT(*) FROM Country_Master"), 2);
}

TEST_P(DocumentFormTest, AsAChildWindowClosingTheFormClosesItsFrameUnlessTheQuestionKeepsIt) {
    QMdiArea area;
    area.show();
    Toolkit::FormRegistry forms;
    // The registry makes a form by name when it is opened, so each opening here gets a new one.
    forms.add("frmNote", [] { return new NoteForm; });

    Toolkit::OpenChildForm(area, forms, "frmNote");
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(area.subWindowList()[0]->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    area.subWindowList()[0]->widget()->findChild<QAction*>("Close")->trigger();
    // The closed frame is deleted through a posted event. No event loop runs here, so the event is
    // delivered by hand before the list is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());

    auto* note = static_cast<NoteForm*>(Toolkit::OpenChildForm(area, forms, "frmNote"));
    // The name is still empty, so answering Yes starts a save that fails and keeps the form open.
    note->setChanged(true);
    prompter().expectMessageText("Do you want to Save changes this Note ? ", Prompt::Answer::Yes);
    prompter().expectMessageText("Invalid Name.", Prompt::Answer::OK);  // the save fails: both stay
    // This closes the frame and not the form, so the form's question has to be able to stop that
    // as well.
    area.subWindowList()[0]->close();
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(note->isVisible());

    // A form that chose its frame's buttons keeps them as a child window.
    forms.add("frmFixedNote", [] {
        auto* form = new NoteForm;
        // The constructor names every note "frmNote"; this one needs the name it is registered
        // under, by which FindChildForm looks it up below.
        form->setObjectName("frmFixedNote");
        Toolkit::WithoutMaximiseButton(*form);
        return form;
    });
    Toolkit::OpenChildForm(area, forms, "frmFixedNote");
    const Qt::WindowFlags fixed = Toolkit::FindChildForm(area, "frmFixedNote")->windowFlags();
    // Just the maximise button is gone; the minimise and close buttons have to stay, since
    // replacing the flags carelessly would lose them too.
    EXPECT_FALSE(fixed.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(fixed.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(fixed.testFlag(Qt::WindowCloseButtonHint));
}

}  // namespace

// Instantiates the parameterised suite, as GoogleTest requires for TEST_P.
AMB_DATABASE_TEST_SUITE(DocumentFormTest);
