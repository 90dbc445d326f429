// The print option dialogs as a user works them, the report folders and the report host.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <fstream>

#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormToolbar.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Main/Toolkit/ProgramState.h"
#include "Main/Toolkit/ReportHost.h"
#include "Main/Toolkit/frmPrintOption.h"
#include "Main/Toolkit/frmRptHdrOption.h"
#include "Platform/Printing/DefaultPrinter.h"

namespace {

using namespace Toolkit;

// The dialogs read process-wide state: the Globals, the default printer source and the status
// writer. The set-up therefore fixes these before a dialog is opened, and the tear-down takes the
// hooks out again so that nothing of one test reaches the next.
class PrintOptionTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        // A fixed printer makes the expected texts independent of the machine; the 2 is the copy
        // count that a dialog without stored settings shows.
        Printing::SetDefaultPrinterSource([] { return Printing::PrinterSettings{"Office Laser", 2}; });
        Program().Globals.UserID = "ADMIN";
        // The blanks around the name are deliberate. The rows are stored under 'SALES-ORDER', so a
        // dialog that did not trim the name would neither find the settings nor save under the
        // right key.
        Program().Globals.FormName = " SALES-ORDER ";
    }
    void TearDownCase() override {
        Printing::SetDefaultPrinterSource({});
        // A test may install a writer that captures its own local variables by reference; left in
        // place, it would outlive them.
        SetStatusWriter({});
        ProgramDatabaseTest::TearDownCase();
    }
    // The row belongs to user 'X' while the signed-on user is ADMIN, so a dialog that shows these
    // settings has found them without matching the user.
    void store(bool print, bool header, int copies = 3) {
        db().execute("INSERT INTO Document_Print_Setup (Document_Name, User_ID, Default_Printer_Name, "
                     "Number_Of_Copies, Print_Flag, Header_Flag) VALUES ('SALES-ORDER', 'X', 'Counter', ?, ?, ?)",
                     {copies, print, header});
    }
    Testing::FormDriver open() { return Testing::FormDriver(std::make_unique<frmPrintOption>(nullptr)); }
    // The cast is unchecked and holds only for a form made by open().
    static frmPrintOption& dialog(Testing::FormDriver& form) { return static_cast<frmPrintOption&>(form.form()); }
    static void press(OptionDialog& dialog, int button) { dialog.Toolbar1->Button(button)->trigger(); }
};

TEST_P(PrintOptionTest, ADocumentWithoutSettingsOpensOnTheDefaultPrinterWithPrintingOffAndTheHeaderOn) {
    auto form = open();
    frmPrintOption& d = dialog(form);
    EXPECT_EQ(d.lblPrinterName->text(), "Office Laser");
    EXPECT_EQ(d.txtCopies->text(), "2");
    EXPECT_FALSE(d.chkPrint->isChecked());
    EXPECT_FALSE(d.cmdPrinter->isEnabled());
    EXPECT_FALSE(d.txtCopies->isEnabled());
    EXPECT_FALSE(d.chkHeader->isEnabled());
    EXPECT_TRUE(d.chkHeader->isChecked());  // as the documents print it

    form.tick("chkPrint", true);
    // Ticking the box replaces the printer's 2 copies by 1.
    EXPECT_EQ(d.txtCopies->text(), "1");
    EXPECT_TRUE(d.cmdPrinter->isEnabled());
    EXPECT_TRUE(d.txtCopies->isEnabled());
    EXPECT_TRUE(d.chkHeader->isEnabled());
    // Ticked explicitly, so that the empty box seen below can only come from unticking chkPrint.
    form.tick("chkHeader", true);
    form.tick("chkPrint", false);
    EXPECT_FALSE(d.chkHeader->isChecked());
    EXPECT_FALSE(d.chkHeader->isEnabled());
    EXPECT_FALSE(d.cmdPrinter->isEnabled());
}

TEST_P(PrintOptionTest, StoredSettingsShowAsSavedAndTheHeaderOffHoldsThePrinterButtonUntilAClick) {
    store(true, false);
    auto form = open();
    frmPrintOption& d = dialog(form);
    EXPECT_EQ(d.lblPrinterName->text(), "Counter");
    EXPECT_EQ(d.txtCopies->text(), "3");
    EXPECT_TRUE(d.chkPrint->isChecked());
    EXPECT_TRUE(d.txtCopies->isEnabled());
    EXPECT_TRUE(d.chkHeader->isEnabled());
    EXPECT_FALSE(d.chkHeader->isChecked());
    EXPECT_FALSE(d.cmdPrinter->isEnabled());
    // Loading the settings left the button disabled although printing is on; it takes a real
    // change of chkPrint to run the handling that enables it.
    form.tick("chkPrint", false);
    form.tick("chkPrint", true);
    EXPECT_TRUE(d.cmdPrinter->isEnabled());

    // The replacement answers at once in place of a choice by the user. Its trailing blank shows
    // that the label takes the name exactly as it was returned.
    d.ChoosePrinter = [] { return std::optional<std::string>("Back Office "); };
    d.cmdPrinter->click();
    EXPECT_EQ(d.lblPrinterName->text(), "Back Office ");
}

TEST_P(PrintOptionTest, SavingStoresTheTrimmedNameUnderTheUserAndAZeroCountAsOneCopy) {
    auto form = open();
    frmPrintOption& d = dialog(form);
    form.tick("chkPrint", true);
    // The box holds "1" after the tick above. The typing replaces that text, the "a" is dropped
    // and "0" is left, not "10".
    form.type("txtCopies", "a0");  // letters are swallowed
    EXPECT_EQ(d.txtCopies->text(), "0");
    form.tick("chkHeader", true);
    press(d, OptionDialog::kSave);
    EXPECT_EQ(d.lblStatus->text(), "Saved");
    EXPECT_TRUE(form.isOpen());
    // The table is read without a condition, so the count of one also proves that the save wrote
    // no second row. The copies shown as "0" are stored as 1.
    const Db::Recordset row = db().query("SELECT * FROM Document_Print_Setup");
    ASSERT_EQ(row.recordCount(), 1u);
    EXPECT_EQ(row["Document_Name"].toString(), "SALES-ORDER");
    EXPECT_EQ(row["User_ID"].toString(), "ADMIN");
    EXPECT_EQ(row["Default_Printer_Name"].toString(), "Office Laser");
    EXPECT_EQ(row["Number_Of_Copies"].toInt(), 1);
    EXPECT_TRUE(row["Print_Flag"].toBool());
    EXPECT_TRUE(row["Header_Flag"].toBool());
}

TEST_P(PrintOptionTest, WithoutADocumentNameTheSaveIsRefusedAndClosingClearsTheNameAndStatus) {
    // Starts with a text, so that the empty panel at the end proves that closing the dialog wrote
    // to it.
    std::string panel2 = "Saving...";
    SetStatusWriter([&](int panel, const std::string& text) {
        if (panel == 2) panel2 = text;
    });
    Program().Globals.FormName = "";
    auto form = open();
    // The answer has to be lined up before the button is pressed, because the message comes up
    // inside the press.
    prompter().expectMessage(ProgramTesting::Information("Invalid Document Name"), Prompt::Answer::OK);
    press(dialog(form), OptionDialog::kSave);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Document_Print_Setup").toInt64(), 0);
    EXPECT_EQ(dialog(form).lblStatus->text(), "");

    // The name was already empty, so it is filled again here; otherwise the check after closing
    // would pass without anything having been cleared.
    Program().Globals.FormName = "CASH-MEMO";
    press(dialog(form), OptionDialog::kClose);
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(Program().Globals.FormName, "");
    EXPECT_EQ(panel2, "");
}

TEST_P(PrintOptionTest, TheHeaderOptionKeepsTheAgedReportSettingsOfTheBranch) {
    auto setting = [&](const char* name) {
        return db().scalar("SELECT Default_Value FROM Default_Setting WHERE Default_Name = ? AND Branch_Prefix = 'HO'",
                           {name}).toString();
    };
    // Removing rows of these names first leaves one row for each setting, so the lookup above has
    // a single answer.
    db().execute("DELETE FROM Default_Setting WHERE Default_Name IN ('Aged_Recv_Header', 'Aged_Pay_Header')");
    db().execute("INSERT INTO Default_Setting (Branch_Prefix, Default_Name, Default_Value) VALUES "
                 "('HO', 'Aged_Recv_Header', 'No'), ('HO', 'Aged_Pay_Header', 'Yes')");
    // The cases build on each other, so their order matters. Category 3 opens unticked on
    // Aged_Recv_Header "No" and the click saves "Yes". Category 4 opens ticked on Aged_Pay_Header
    // "Yes" and saves "No". Category 5 opens ticked, and its save leaves both settings as they
    // were.
    struct Case {
        int category;
        bool shownTicked;
        const char* recvAfter;
        const char* payAfter;
    };
    // The box is clicked once, then saved.
    const Case cases[] = {{3, false, "Yes", "Yes"}, {4, true, "Yes", "No"}, {5, true, "Yes", "No"}};
    for (const Case& c : cases) {
        auto* d = new frmRptHdrOption;
        // Set before the driver takes the form, since the category decides which state the box
        // opens with. The driver then owns the dialog, and d is valid only as long as form lives.
        d->CategoryNo = c.category;
        Testing::FormDriver form{std::unique_ptr<QWidget>(d)};
        EXPECT_EQ(d->chkHeader->isChecked(), c.shownTicked) << c.category;
        d->chkHeader->click();
        d->Toolbar1->Button(OptionDialog::kSave)->trigger();
        EXPECT_EQ(setting("Aged_Recv_Header"), c.recvAfter) << c.category;
        EXPECT_EQ(setting("Aged_Pay_Header"), c.payAfter) << c.category;
    }
}

AMB_DATABASE_TEST_SUITE(PrintOptionTest);

class ReportHostTest : public testing::Test {
protected:
    // Both members have their initialisers run before this body, so the folder name and the
    // program's Globals are ready for use here.
    ReportHostTest() {
        for (const char* dir : {"custom", "standard"}) std::filesystem::create_directories(folder / dir);
        Program().Globals.CustomReportPath = (folder / "custom").string() + "/";
        Program().Globals.ReportPath = (folder / "standard").string() + "/";
    }
    ~ReportHostTest() override { std::filesystem::remove_all(folder); }
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // when the test goes on.
    void touch(const std::filesystem::path& file) { std::ofstream(file) << "<report/>"; }

    ProgramTesting::ProgramScope program;
    // The process number keeps test programs that run at the same time out of each other's
    // folders.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("ambrel-reports-" + std::to_string(getpid()));
};

// The answer carries the name as spelt on disk, not as asked for. Once the customised folder holds
// a match it wins, even though the standard file fits the requested spelling exactly. With no
// match in either folder the answer is the path in the standard folder, not an empty text, so a
// message can name the file.
TEST_F(ReportHostTest, ATemplateIsTakenFromTheCustomisedFolderFirstWhateverItsLetterCase) {
    touch(folder / "standard" / "CashPurchase.rpt");
    EXPECT_EQ(GetReportFile("cashpurchase.rpt"), (folder / "standard" / "CashPurchase.rpt").string());
    touch(folder / "custom" / "CASHPURCHASE.RPT");
    EXPECT_EQ(GetReportFile("CashPurchase.rpt"), (folder / "custom" / "CASHPURCHASE.RPT").string());
    EXPECT_EQ(GetReportFile("Missing.rpt"), (folder / "standard" / "Missing.rpt").string());
}

TEST_F(ReportHostTest, AMissingTemplateIsShownOnceAndOpensNoWindow) {
    Reporting::ReportJob job;
    job.reportFile = GetReportFile("Nowhere.rpt");
    program.prompter.expectMessage(
        ProgramTesting::Information("The report template \"" + job.reportFile + "\" was not found."),
        Prompt::Answer::OK);
    EXPECT_FALSE(RunReport(job));
    // Lets events still waiting in the queue run, so that a window opened with a delay would be
    // seen by the check below.
    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
}

}  // namespace
