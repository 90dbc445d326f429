// The note of the grid cell under the mouse, and the item description editor behind it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>

#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/Twips.h"
#include "Main/Toolkit/frmFlexNote.h"
#include "Main/Toolkit/frmItemDescription.h"
#include "Platform/Database/ConnectionString.h"

namespace {

using namespace Toolkit;

// Holds a visible grid whose mouse moves are wired to ShowFlexNote(), with notes switched on. The
// shown note and the remembered cells outlive a single test, so they are reset both before and
// after each one.
class CellNote : public testing::Test {
protected:
    CellNote() {
        ResetFlexNote();
        Program().Globals.ShowToolTip = true;
        auto& grid = view.grid();
        grid.setRows(16);
        grid.setColumns(10);
        grid.setFixedRows(1);
        for (int c = 0; c < grid.columns(); ++c) grid.setColumnWidth(c, 1500);
        for (int r = 0; r < grid.rows(); ++r) grid.setRowHeight(r, 600);
        // At 15 twips to the pixel the columns are 100 pixels wide and the rows 40, so the cells
        // take 1000 by 640 pixels. This size shows them all without scrolling, and moveTo() can
        // reach each of them.
        view.resize(1100, 720);
        view.show();
        view.MouseMove = [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, int, int) {
            ShowFlexNote(view, static_cast<int>(buttons));
        };
    }
    ~CellNote() override {
        // The members are destroyed after this body, so the note is forgotten while the grid it
        // belongs to still exists.
        ResetFlexNote();
        Program().Globals.ShowToolTip = false;
    }
    // The fixed rows show in a pane of their own.
    void moveTo(int row, int col, Qt::MouseButtons buttons = Qt::NoButton) {
        QTableView* pane = row < view.grid().fixedRows() ? view.findChild<QTableView*>("FixedRows") : &view;
        // visualRect() answers in the coordinates of the pane's viewport, which is also where the
        // event is sent; only the global position needs mapping.
        const QPoint at = pane->visualRect(view.model()->index(row, col)).center();
        QMouseEvent move(QEvent::MouseMove, at, pane->viewport()->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(pane->viewport(), &move);
        // Confirms that the move landed on the intended row. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(view.MouseRow(), row);
    }

    // Declared before the view because members are built in order: Qt needs its application object
    // before the first widget, and it must outlive the last one.
    Testing::QtApplicationMember app;
    GridView view;
};

TEST_F(CellNote, NothingShowsOverAHeaderANumberOrWithAButtonHeld) {
    auto& grid = view.grid();
    grid.setCellData(0, 2, "caption note");
    grid.setCellData(3, 2, "12.5");
    grid.setCellData(4, 2, "blue pens, boxed");
    moveTo(0, 2);
    EXPECT_EQ(ShownFlexNote(), nullptr);
    moveTo(3, 2);
    EXPECT_EQ(ShownFlexNote(), nullptr);
    moveTo(4, 2, Qt::LeftButton);
    EXPECT_EQ(ShownFlexNote(), nullptr);
    // The same cell as in the move before, now without the button, which shows that the held
    // button alone kept the note away.
    moveTo(4, 2);
    ASSERT_NE(ShownFlexNote(), nullptr);
    EXPECT_EQ(ShownFlexNote()->txtNote->toPlainText(), "blue pens, boxed");
    // No click was sent, so the row became current through the mouse moves alone.
    EXPECT_EQ(grid.currentRow(), 4);
}

TEST_F(CellNote, TheNoteStaysWhileTheMouseIsOnItsCellOrTheNextColumnAndGoesAfter) {
    view.grid().setCellData(4, 2, "blue pens");
    moveTo(4, 2);
    frmFlexNote* shown = ShownFlexNote();
    ASSERT_NE(shown, nullptr);
    moveTo(4, 3);
    // The same pointer, so the window was kept and not closed and opened anew.
    EXPECT_EQ(ShownFlexNote(), shown);
    // Column 3 is still the one next to the note's, so the change of row alone closes it.
    moveTo(5, 3);
    EXPECT_EQ(ShownFlexNote(), nullptr);
    EXPECT_EQ(view.grid().cellData(4, 2), "blue pens");  // written back as it was
}

TEST_F(CellNote, TheNoteClosesWhenTheMouseLeavesTheGridOrTheWindowLosesTheFocus) {
    view.grid().setCellData(4, 2, "blue pens");
    // A leave event carries no position, so the note must look up where the cursor really is. That
    // is why the test places the cursor before each call.
    auto leaveTheCells = [this] {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view.viewport(), &leave);
    };
    moveTo(4, 2);
    ASSERT_NE(ShownFlexNote(), nullptr);
    QCursor::setPos(ShownFlexNote()->mapToGlobal(ShownFlexNote()->rect().center()));
    leaveTheCells();  // onto the note itself
    ASSERT_NE(ShownFlexNote(), nullptr);

    QCursor::setPos(view.mapToGlobal(QPoint(-50, -50)));
    leaveTheCells();
    EXPECT_EQ(ShownFlexNote(), nullptr);
    EXPECT_EQ(view.grid().cellData(4, 2), "blue pens");

    moveTo(4, 2);  // the same cell shows it again
    ASSERT_NE(ShownFlexNote(), nullptr);
    QEvent away(QEvent::WindowDeactivate);
    QApplication::sendEvent(view.window(), &away);
    EXPECT_EQ(ShownFlexNote(), nullptr);
}

TEST_F(CellNote, OnTheLastColumnNearTheBottomTheNoteOpensLeftOfTheCellAndAboveTheScreensEdge) {
    const QSize screen = view.screen()->geometry().size();
    const int lastRow = 15;
    // Rows high enough that the last one ends near the screen's bottom.
    for (int r = 0; r < view.grid().rows(); ++r) view.grid().setRowHeight(r, PixelsToTwips(screen.height()) / 15);
    view.resize(screen.width() + 300, screen.height() + 200);
    // On a screen 1080 pixels high, with 15 twips to the pixel, the height is 16200 twips and each
    // row 1080, so row 15 starts near 16200. Its sum of about 16800 exceeds 15200, which makes
    // sure that the note has to be pushed up.
    ASSERT_GT(view.RowPos(lastRow) + 600, PixelsToTwips(screen.height()) - 1000);
    view.grid().setCellData(lastRow, 9, "a note long enough to be measured");
    moveTo(lastRow, 9);
    frmFlexNote* note = ShownFlexNote();
    ASSERT_NE(note, nullptr);
    EXPECT_LE(note->LeftTwips() + note->WidthTwips(), view.ColPos(9));
    // For the same screen the note's lower edge must stand at exactly 16200 - 300 = 15900 twips.
    EXPECT_EQ(note->TopTwips() + note->HeightTwips(), PixelsToTwips(screen.height()) - 300);
}

TEST_F(CellNote, AnEmptiedNoteRemovesTheCellsNoteAndPicture) {
    view.grid().setCellData(2, 1, "old note");
    view.grid().setPicture({2, 1}, "ImgOpen");
    moveTo(2, 1);
    ASSERT_NE(ShownFlexNote(), nullptr);
    // Stands for a user deleting the text. Deactivate() is then called directly, so the write-back
    // is tested without a mouse or focus event.
    ShownFlexNote()->setNoteText("");
    ShownFlexNote()->Deactivate();
    EXPECT_EQ(view.grid().cellData(2, 1), "");
    EXPECT_EQ(view.grid().cellFormat(2, 1).picture, "");
}

// ---- the description editor ----

class ItemDescription : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        // The only item in the table, as the count in the missing-item test relies on.
        db().execute("INSERT INTO Item_Master (Item_Code, Description) VALUES ('DCPEN', 'Blue pen')");
    }
    // Reads through the fixture's own connection, so it sees what reached the table and not what
    // the editor shows.
    std::string stored() { return db().scalar("SELECT Description FROM Item_Master WHERE Item_Code = 'DCPEN'").toString(); }
    void click(frmItemDescription& editor, int button) { editor.tBar->Button(button)->trigger(); }
    // The editor opened for an item, then the user's typing.
    void open(frmItemDescription& editor, const std::string& item, const QString& typed) {
        // The code has to be set first, because show() runs the show event, and with it the read,
        // before it returns. The text is noted at once, as the typing on the next lines replaces
        // it.
        editor.ItemCode = item;
        editor.show();
        shownOnOpen = editor.txtDescription->toPlainText();
        editor.txtDescription->setPlainText(typed);
    }

    QString shownOnOpen;

    Testing::QtApplicationMember app;
};

TEST_P(ItemDescription, SavesTrimmedAndHandsBackTheTextAsItStands) {
    frmItemDescription editor;
    open(editor, "DCPEN", "  Blue pen, medium  ");
    EXPECT_EQ(shownOnOpen, "Blue pen");
    click(editor, frmItemDescription::kSave);
    EXPECT_EQ(stored(), "Blue pen, medium");
    EXPECT_EQ(editor.lblStatus->text(), "Saved");
    click(editor, frmItemDescription::kClose);
    EXPECT_FALSE(editor.isVisible());
    // The spaces trimmed for the table are still here: the caller gets the box's text, not the
    // stored one.
    EXPECT_EQ(Program().Globals.ItemDescription, "  Blue pen, medium  ");
}

TEST_P(ItemDescription, ClosingWithoutSavingStillHandsBackTheEditedText) {
    frmItemDescription editor;
    open(editor, "DCPEN", "Red pen");
    // Cancel neither closes the window nor restores the stored text, so "Red pen" is still in the
    // box when Esc closes it.
    click(editor, frmItemDescription::kCancel);
    EXPECT_TRUE(editor.isVisible());
    editor.reject();  // Esc
    EXPECT_EQ(stored(), "Blue pen");
    EXPECT_EQ(Program().Globals.ItemDescription, "Red pen");
}

TEST_P(ItemDescription, AMissingItemSavesNothingAndSaysNothing) {
    frmItemDescription editor;
    open(editor, "DCNONE", "Ghost");
    EXPECT_EQ(shownOnOpen, "");
    click(editor, frmItemDescription::kSave);
    EXPECT_EQ(editor.lblStatus->text(), "");
    // Still one row: saving an unknown code does not insert it.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Item_Master").toInt(), 1);
}

TEST_P(ItemDescription, ADatabaseFailureIsShownAndWritesNothing) {
    Db::ConnectionString missing;
    missing.set("Driver", "SQLITE");
    missing.set("Database", "/nonexistent/folder/AMBD.db");
    // Only the program's connection string points to the missing folder. The fixture's connection
    // still works, which lets stored() check the row at the end.
    Program().Globals.ConnectionString = missing.toString();
    std::string failure;
    try {
        // The expected message is taken from a real failed open, so the test does not depend on
        // the driver's wording.
        Db::Connection::open(missing.toString());
    } catch (const std::exception& e) {
        failure = e.what();
    }
    ASSERT_FALSE(failure.empty());
    // Two messages are expected, one from the read when the window shows and one from the save.
    prompter().expectMessage(ProgramTesting::Information(failure), Prompt::Answer::OK);
    prompter().expectMessage(ProgramTesting::Information(failure), Prompt::Answer::OK);

    frmItemDescription editor;
    open(editor, "DCPEN", "Green pen");
    click(editor, frmItemDescription::kSave);
    EXPECT_EQ(editor.lblStatus->text(), "");
    EXPECT_EQ(stored(), "Blue pen");
}

TEST_P(ItemDescription, TheBoxHoldsAtMost250Characters) {
    frmItemDescription editor;
    // The text is set by code, not typed, so the limit must cut this way in as well: 300
    // characters become 250.
    editor.txtDescription->setPlainText(QString(300, 'x'));
    EXPECT_EQ(editor.txtDescription->toPlainText().size(), 250);
}

AMB_DATABASE_TEST_SUITE(ItemDescription);

}  // namespace
