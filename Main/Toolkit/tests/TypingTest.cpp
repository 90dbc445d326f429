// What a user types into a date box or a grid cell, key by key with the program running between
// the keys, is what the box or the cell keeps, however the user leaves it.

#include <gtest/gtest.h>

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>

#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/DateBox.h"
#include "Main/Toolkit/GridView.h"

namespace {

using Leave = Testing::FormDriver::Leave;

struct Leaving {
    Leave how;
    const char* name;
};
constexpr Leaving kLeavings[] = {{Leave::Tab, "Tab"}, {Leave::Enter, "Enter"}, {Leave::Click, "a click elsewhere"}};

// A date box between two text boxes, and a grid whose second column takes figures.
std::unique_ptr<QWidget> TypingForm() {
    auto form = std::make_unique<QWidget>();
    auto* rows = new QVBoxLayout(form.get());
    auto* before = new QLineEdit(form.get());
    before->setObjectName("txtBefore");
    auto* date = new Toolkit::DateBox(form.get(), QDate(2026, 12, 18));
    date->setObjectName("dtpDate");
    auto* after = new QLineEdit(form.get());
    after->setObjectName("txtAfter");
    auto* grid = new Toolkit::GridView(form.get());
    grid->setObjectName("Flex");
    GridModel::Grid& cells = grid->grid();
    cells.setRows(3);
    cells.setColumns(3);
    cells.setFixedRows(1);
    cells.setFixedColumns(1);
    cells.setEditMode(GridModel::EditMode::KeyboardAndMouse);
    grid->takeFigures({2});
    for (QWidget* widget : std::initializer_list<QWidget*>{before, date, after, grid}) rows->addWidget(widget);
    form->resize(500, 300);
    return form;
}

class Typing : public testing::Test {
protected:
    std::string date() const { return form.find<QDateEdit>("dtpDate").date().toString("dd/MM/yyyy").toStdString(); }
    std::string dateText() const { return form.find<QDateEdit>("dtpDate").findChild<QLineEdit*>()->text().toStdString(); }
    GridModel::Grid& grid() { return form.find<Toolkit::GridView>("Flex").grid(); }

    ProgramTesting::ProgramScope program;
    Testing::FormDriver form{TypingForm()};
};

TEST_F(Typing, ADateTypedIntoABoxIsKeptHoweverTheBoxIsLeft) {
    for (const Leaving& leaving : kLeavings) {
        SCOPED_TRACE(leaving.name);
        form.click("txtBefore");
        form.leave(Leave::Tab);  // into the box
        form.typeKeys("28/12/2026");
        form.leave(leaving.how, "txtAfter");
        EXPECT_EQ(date(), "28/12/2026");
        EXPECT_EQ(dateText(), "28/12/2026");
        EXPECT_EQ(form.focused(), leaving.how == Leave::Enter ? "dtpDate" : "txtAfter");

        // Clicked into again while it has the focus: the typing is a new date, not one joined to it.
        form.click("dtpDate");
        form.click("dtpDate");
        form.typeKeys("3/1/2027");
        form.leave(leaving.how, "txtAfter");
        EXPECT_EQ(date(), "03/01/2027");
        form.find<QDateEdit>("dtpDate").setDate(QDate(2026, 12, 18));
    }
}

// The caret keys, clicks and selections of a text box, then the keys typed there: the date they
// leave in the box is the date it takes, however it is left.
struct CaretSteps {
    const char* name;
    std::function<void(Testing::FormDriver&)> steps;
    const char* taken;
};

const CaretSteps kCaretSteps[] = {
    {"Home, then a date", [](Testing::FormDriver& f) { f.pressKey(Qt::Key_Home); f.typeKeys("28/12/2026"); }, "28/12/2026"},
    {"End, then a date", [](Testing::FormDriver& f) { f.pressKey(Qt::Key_End); f.typeKeys("1/2/2027"); }, "01/02/2027"},
    {"Ctrl+A, then a date", [](Testing::FormDriver& f) { f.pressKey(Qt::Key_A, Qt::ControlModifier); f.typeKeys("15032027"); },
     "15/03/2027"},
    {"Home, Shift+End, then a date",
     [](Testing::FormDriver& f) {
         f.pressKey(Qt::Key_Home);
         f.pressKey(Qt::Key_End, Qt::ShiftModifier);
         f.typeKeys("3/1/2027");
     },
     "03/01/2027"},
    {"the year typed again at the end",
     [](Testing::FormDriver& f) {
         f.pressKey(Qt::Key_End);
         f.typeKeys("\b\b\b\b2027");
     },
     "18/12/2027"},
    {"the month selected by the caret keys and typed over",
     [](Testing::FormDriver& f) {
         f.pressKey(Qt::Key_Home);
         for (int i = 0; i < 3; ++i) f.pressKey(Qt::Key_Right);
         for (int i = 0; i < 2; ++i) f.pressKey(Qt::Key_Right, Qt::ShiftModifier);
         f.typeKeys("01");
     },
     "18/01/2026"},
    {"a click inside the date, then a date",
     [](Testing::FormDriver& f) {
         f.click("dtpDate", 0.3);
         f.typeKeys("3/1/2027");
     },
     "03/01/2027"},
    {"a date typed, then a click inside the box",
     [](Testing::FormDriver& f) {
         f.typeKeys("28/12/2026");
         f.click("dtpDate", 0.5);
         f.click("dtpDate");
     },
     "28/12/2026"},
    {"a date typed, a click inside, and its day typed again",
     [](Testing::FormDriver& f) {
         f.typeKeys("28/12/2026");
         f.click("dtpDate", 0.5);
         f.pressKey(Qt::Key_Home);
         f.pressKey(Qt::Key_Delete);
         f.typeKeys("1");
     },
     "18/12/2026"},
};

TEST_F(Typing, ADateBoxIsTypedAsATextBoxAndKeepsTheDateTyped) {
    for (const CaretSteps& steps : kCaretSteps)
        for (const Leaving& leaving : kLeavings) {
            SCOPED_TRACE(std::string(steps.name) + ", left by " + leaving.name);
            form.find<QDateEdit>("dtpDate").setDate(QDate(2026, 12, 18));
            form.click("dtpDate");
            steps.steps(form);
            form.leave(leaving.how, "txtAfter");
            EXPECT_EQ(date(), steps.taken);
            EXPECT_EQ(dateText(), steps.taken);
        }
}

TEST_F(Typing, ADateBoxRefusesWhatIsNoDateWithItsMessageAndKeepsTheFocus) {
    for (const Leaving& leaving : kLeavings) {
        SCOPED_TRACE(leaving.name);
        program.prompter.expectMessage(
            ProgramTesting::Information("\"31/02/2027\" is not a date. Type the date as dd/mm/yyyy."),
            Prompt::Answer::OK);
        form.click("dtpDate");
        form.typeKeys("31/02/2027");
        form.leave(leaving.how, "txtAfter");
        program.prompter.verifyAllAnswered();
        EXPECT_EQ(date(), "18/12/2026");
        EXPECT_EQ(dateText(), "18/12/2026");
        EXPECT_EQ(form.focused(), "dtpDate");
        // The date typed again is taken.
        form.typeKeys("1/2/2027");
        form.leave(leaving.how, "txtAfter");
        EXPECT_EQ(date(), "01/02/2027");
        form.find<QDateEdit>("dtpDate").setDate(QDate(2026, 12, 18));
    }
}

// The key that opens a cell's editor is the first figure of the amount, also where the cell held
// one already.
TEST_F(Typing, EveryKeyTypedIntoAFigureCellLandsThere) {
    for (const Leaving& leaving : kLeavings) {
        SCOPED_TRACE(leaving.name);
        grid().setText(1, 2, "");
        form.typeCell("Flex", 1, 2, "127.64", leaving.how, "txtAfter");
        EXPECT_EQ(grid().text(1, 2), "127.64");
        form.typeCell("Flex", 1, 2, "20", leaving.how, "txtAfter");
        EXPECT_EQ(grid().text(1, 2), "20");
        grid().setText(2, 2, "1.000");
        form.typeCell("Flex", 2, 2, "3842.19", leaving.how, "txtAfter");
        EXPECT_EQ(grid().text(2, 2), "3842.19");
    }
}

// Escape in a cell's editor or a date box being typed gives back what was there; it is not yet the
// form's shortcut, which closes it.
TEST_F(Typing, EscapeGivesBackWhatWasTypedBeforeItIsTheFormsShortcut) {
    int closed = 0;
    auto* close = new QAction(&form.form());
    close->setShortcut(Qt::Key_Escape);
    close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    form.form().addAction(close);
    QObject::connect(close, &QAction::triggered, [&closed] { ++closed; });

    grid().setText(1, 2, "5");
    form.clickCell("Flex", 1, 2);
    form.typeKeys("9");
    form.pressEscape();
    EXPECT_EQ(grid().text(1, 2), "5");
    EXPECT_EQ(closed, 0);

    form.click("dtpDate");
    form.typeKeys("1/1");
    form.pressEscape();
    EXPECT_EQ(dateText(), "18/12/2026");
    EXPECT_EQ(closed, 0);
    form.pressEscape();
    EXPECT_EQ(closed, 1);
}

// A lookup button's handler closes the editor that owns the button and runs the lookup's own loop,
// as the forms' item lookups do. The editor goes only once the click is over, as under the
// application's loop: deleted inside the lookup's loop, the button would run on freed.
TEST_F(Typing, ACellsLookupButtonOutlivesItsHandlersLookup) {
    auto& view = form.find<Toolkit::GridView>("Flex");
    grid().setComboList(1, "...");
    bool editorThroughTheLookup = false;
    bool lookupShown = false;
    QPointer<QWidget> editor;
    view.CellButtonClick = [&](int, int) {
        editor = view.Editor();
        view.FinishEditing(true);
        QDialog lookup(&form.form());
        QTimer::singleShot(0, &lookup, [&] {
            lookupShown = true;
            lookup.reject();
        });
        lookup.exec();
        editorThroughTheLookup = editor != nullptr;
    };
    form.clickCellButton("Flex", 1, 1);
    EXPECT_TRUE(lookupShown);
    EXPECT_TRUE(editorThroughTheLookup);
    EXPECT_EQ(editor, nullptr);
    EXPECT_FALSE(view.IsEditing());
}

}  // namespace
