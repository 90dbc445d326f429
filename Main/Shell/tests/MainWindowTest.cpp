// The main window on the offscreen platform: its load, the toolbar of the seeded rights rows,
// the closing, the grid export and the progress value.

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Main/Masters/FrmInitialSetup.h"
#include "Main/Shell/ModuleBackground.h"
#include "Main/Shell/FirstForm.h"
#include "Main/Toolkit/MainCaption.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Shell/MenuRights.h"
#include "Main/Toolkit/StatusTexts.h"
#include "MainWindowFixture.h"
#include "Platform/Grid/Grid.h"

namespace {

using ProgramTesting::Information;

// The toolbar as text: "|" a separator, "_" the placeholder, a button's caption with its number
// of drop-down entries in brackets.
std::string toolbarText(QToolBar& bar) {
    std::string text;
    for (QAction* action : bar.actions()) {
        if (!text.empty()) text += ' ';
        // Separators are asked for first: their widget is not a tool button, so they would
        // otherwise come out as the placeholder.
        if (action->isSeparator()) {
            text += '|';
        } else if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action))) {
            text += button->text().toStdString();
            // Accounts with seven entries becomes "Accounts[7]", while a button without a menu,
            // such as Reports, has no brackets.
            if (button->menu()) text += "[" + std::to_string(button->menu()->actions().size()) + "]";
        } else {
            text += '_';
        }
    }
    return text;
}

// The index is the position in the bar from 1, separators included: "| Accounts | Inventory" puts
// Accounts at 2 and Inventory at 4. It therefore moves with the user's rights. An index without a
// button gives null.
QToolButton* toolbarButton(QToolBar& bar, int index) {
    return bar.findChild<QToolButton*>(QStringLiteral("tBar%1").arg(index));
}

// Presses a button of the modal dialog as soon as it shows.
void answerModal(const char* buttonName) {
    // Must be called before the action that opens the dialog. That action blocks in the dialog's
    // own event loop, and the loop then runs this timer. The ASSERT leaves just the lambda.
    QTimer::singleShot(0, [buttonName] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QAbstractButton*>(buttonName)->click();
    });
}

class MainWindow : public ProgramTesting::MainWindowTest {};

TEST_P(MainWindow, LoadShowsCompanyBranchAndYearsAndBuildsTheToolbarFromTheRightsRows) {
    // The seeded data has no open year, as the test without one below shows, so this one is added
    // with its end flag at 0.
    db().execute(
        "INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date, "
        "Fin_Yr_End_Flag) VALUES ('DC', 'HO', ?, ?, 0)",
        {Text::DateTime::fromDate(2026, 4, 1), Text::DateTime::fromDate(2027, 3, 31)});
    // The globals were filled during set-up, before the year existed, so they are read again.
    Toolkit::Program().Globals.PapulateGlobalVariables(Toolkit::Program().Errors);

    ASSERT_TRUE(window->Load(nullptr));

    EXPECT_EQ(window->windowTitle(), "Ambrel : Demo Company - Head Office ; Financial Year : 2026 - 2027");
    EXPECT_EQ(toolbarText(window->Toolbar()),
              "| Accounts[7] | Inventory[2] | Purchase[6] | Sales[7] | Bank[5] | Reports | Exit | _ Exit");
    EXPECT_TRUE(window->BackgroundShown());
    // 0 is the general background; a module's background goes by the index of its button.
    EXPECT_EQ(window->Background().moduleShown(), 0);
    EXPECT_NE(Toolkit::Program().DatabaseConnection, nullptr);
}

TEST_P(MainWindow, BackgroundFillsTheAreaWhenTheWindowIsShownAfterTheLoad) {
    // The fixture has already shown the window, so it is hidden to have the load happen first.
    window->hide();
    ASSERT_TRUE(window->Load(nullptr));
    window->resize(1200, 850);  // as when shown maximised
    window->show();
    // Lets the pending layout and resize events arrive before the sizes are compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Background().geometry(), window->Area().viewport()->rect());
}

TEST_P(MainWindow, WithoutAnOpenYearTheCaptionShowsNoYear) {
    ASSERT_TRUE(window->Load(nullptr));
    EXPECT_EQ(window->windowTitle(), "Ambrel : Demo Company - Head Office");
}

TEST_P(MainWindow, TheStartsFirstFormOpensInTheAreaAndFormsSetTheCaption) {
    Shell::OpenFirstForm(Shell::FirstForm::InitialSetup);  // not built: nothing opens
    EXPECT_TRUE(openForms().empty());
    Toolkit::Forms().add("FrmInitialSetup", [] { return new QWidget; });
    Shell::OpenFirstForm(Shell::FirstForm::InitialSetup);
    // The registry is shared between tests. Left in, the entry would let the first call of this
    // test open a form on its next run. The form already open stays.
    Toolkit::Forms().remove("FrmInitialSetup");
    EXPECT_EQ(openForms(), std::vector<std::string>{"FrmInitialSetup"});

    // The caption is set through the toolkit, without naming the window, as a form would do it.
    Toolkit::SetMainWindowCaption("Ambrel : Acme Trading - Head Office ; Fiscal Year - 2024-2025");
    EXPECT_EQ(window->windowTitle(), "Ambrel : Acme Trading - Head Office ; Fiscal Year - 2024-2025");
}

TEST_P(MainWindow, AFailingLoadStepIsCollectedAndTheRestStillRuns) {
    prompter().expectMessage(Information("Ledger view missing"), Prompt::Answer::OK);
    // The step passed in throws. Load still returns true, and the caption and background checked
    // below show that the other steps ran.
    ASSERT_TRUE(window->Load([] { throw std::runtime_error("Ledger view missing"); }));

    EXPECT_NE(window->windowTitle().indexOf("Demo Company"), -1);
    EXPECT_EQ(Toolkit::Program().Errors.Count(), 0);  // shown and cleared by the error form
    EXPECT_TRUE(window->BackgroundShown());
}

TEST_P(MainWindow, WithoutSalesPreferencesTheTaxCaptionsStayAndNoBackgroundShows) {
    // Without this row Load has no captions to put on the tax items, so they keep their built-in
    // texts.
    db().execute("DELETE FROM Default_Sales_Preferences");
    prompter().expectMessage(Information("Invalid Company or Branch"), Prompt::Answer::OK);
    ASSERT_TRUE(window->Load(nullptr));
    EXPECT_EQ(window->Menus().taxAuthorities->text(), "Tax &Authorities");
    EXPECT_EQ(window->Menus().taxCodes->text(), "Tax &Codes");
    EXPECT_FALSE(window->BackgroundShown());
}

TEST_P(MainWindow, TaxItemsTakeTheBranchsCaptions) {
    db().execute("UPDATE Default_Sales_Preferences SET TaxAuthorityCaption = 'VAT Office', TaxCodeCaption = 'VAT Rates'");
    ASSERT_TRUE(window->Load(nullptr));
    EXPECT_EQ(window->Menus().taxAuthorities->text(), "VAT Office");
    EXPECT_EQ(window->Menus().taxCodes->text(), "VAT Rates");
}

TEST_P(MainWindow, ClosingWithNoKeepsTheWindowAndClosesTheChildWindows) {
    window->OpenForm("frmAccounts");
    bool ended = false;
    // Replaces the real ending of the program with a flag, so the test process goes on and can
    // check it.
    window->EndProgram = [&] { ended = true; };
    answerModal("cmdNo");
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(ended);
    EXPECT_TRUE(Toolkit::Program().Globals.LoginFlag);
    // The child windows are closed before the question is asked, so they are gone even when the
    // answer is No.
    EXPECT_TRUE(openForms().empty());
    EXPECT_EQ(window->LastButtonIndex(), 0);
}

TEST_P(MainWindow, EscapeInTheConfirmationCountsAsNo) {
    Toolkit::Program().Globals.LoginFlag = false;  // whatever it was, Escape answers No
    QTimer::singleShot(0, [] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent straight to the dialog, so it does not depend on which widget has the keyboard
        // focus.
        QApplication::sendEvent(QApplication::activeModalWidget(), &escape);
    });
    window->close();
    EXPECT_TRUE(window->isVisible());
    // The flag was false before, so answering No sets it and does not just keep it.
    EXPECT_TRUE(Toolkit::Program().Globals.LoginFlag);
}

TEST_P(MainWindow, ClosingWithYesEndsTheProgram) {
    // Loaded first, so that there is a connection whose release can be checked at the end.
    ASSERT_TRUE(window->Load(nullptr));
    bool ended = false;
    window->EndProgram = [&] { ended = true; };
    answerModal("cmdYes");
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(ended);
    EXPECT_FALSE(Toolkit::Program().Globals.LoginFlag);
    EXPECT_EQ(Toolkit::Program().DatabaseConnection, nullptr);
}

// Exit with the check list the start opened: the list closes without going on to the to-do list,
// so the program ends.
TEST_P(MainWindow, ExitWithTheStartsCheckListOpenEndsTheProgram) {
    ASSERT_TRUE(window->Load(nullptr));
    // Deleted and inserted again, so the setting is Yes whatever the seeded data held.
    db().execute("DELETE FROM Default_Setting WHERE Default_Name = 'Show To Do List'");
    db().execute("INSERT INTO Default_Setting (Branch_Prefix, Default_Name, Default_Value) VALUES ('HO', 'Show To Do List',"
                 " 'Yes')");
    int toDoLists = 0;
    Toolkit::Forms().add("FrmInitialSetup", [] { return new Masters::FrmInitialSetup; });
    // Counts how often the to-do list is created, which would show even if it closed again at
    // once.
    Toolkit::Forms().add("frmToDoList", [&toDoLists] {
        ++toDoLists;
        return new QWidget;
    });
    // Marks the check list as opened by the start and not from the menu.
    Toolkit::Program().SetupOpenedFromMenu = false;
    window->OpenForm("FrmInitialSetup");
    ASSERT_EQ(openForms(), std::vector<std::string>{"FrmInitialSetup"});
    bool ended = false;
    window->EndProgram = [&] { ended = true; };
    answerModal("cmdYes");
    window->close();
    EXPECT_EQ(toDoLists, 0);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(window->isVisible());
    // This entry holds a reference to the local counter, so it must go before the test returns.
    Toolkit::Forms().remove("frmToDoList");
    Toolkit::Forms().remove("FrmInitialSetup");
}

// A child window whose own question was answered with Cancel.
class RefusesToClose : public QWidget {
protected:
    // An ignored close event keeps the widget open, and the window around it as well.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST_P(MainWindow, AChildThatRefusesToCloseStopsTheClosingBeforeTheQuestion) {
    Toolkit::Forms().add("frmStubborn", [] { return new RefusesToClose; });
    window->OpenForm("frmStubborn");
    window->close();  // a dialog here would wait for an answer no one gives
    // The main window gives up its own closing. TearDownCase can still remove the child, because
    // destroying a widget sends no close event.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(openForms(), std::vector<std::string>{"frmStubborn"});
}

TEST_P(MainWindow, ModuleButtonsAlternateBetweenTheirBackgroundAndTheGeneralOne) {
    ASSERT_TRUE(window->Load(nullptr));
    QToolButton* accounts = toolbarButton(window->Toolbar(), 2);
    QToolButton* sales = toolbarButton(window->Toolbar(), 8);
    ASSERT_NE(accounts, nullptr);
    std::vector<int> shown;
    // A first click on Accounts shows 2, a second goes back to 0 and a third shows 2 again. Sales
    // then goes straight from 2 to 8, without the general background between.
    for (QToolButton* button : {accounts, accounts, accounts, sales}) {
        button->click();
        shown.push_back(window->Background().moduleShown());
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 0, 2, 8}));
    EXPECT_EQ(window->LastButtonIndex(), 8);
}

TEST_P(MainWindow, ReportsButtonOpensTheReportCentre) {
    ASSERT_TRUE(window->Load(nullptr));
    // Position 12 is Reports. It has no menu, so the click itself opens the form, and the
    // background stays the general one.
    toolbarButton(window->Toolbar(), 12)->click();
    EXPECT_EQ(openForms(), std::vector<std::string>{"frmGeneralReports"});
    EXPECT_EQ(window->Background().moduleShown(), 0);
}

TEST_P(MainWindow, DropDownEntryOpensItsRightsForm) {
    ASSERT_TRUE(window->Load(nullptr));
    QMenu* menu = toolbarButton(window->Toolbar(), 2)->menu();
    ASSERT_EQ(menu->actions().at(0)->text(), "Accounts Card");
    EXPECT_EQ(menu->actions().at(1)->text(), "General Ledger Postings");
    // An entry without a registered form is still listed, so the user's rights stay visible in the
    // menu.
    EXPECT_FALSE(menu->actions().at(1)->isEnabled());  // its form is not built
    menu->actions().at(0)->trigger();
    EXPECT_EQ(openForms(), std::vector<std::string>{"frmAccounts"});
}

TEST_P(MainWindow, BackgroundCommandsOpenFormsWithoutThePreferenceCheck) {
    // Clears a preference that a check could object to. No message is expected, so one would fail
    // the test.
    db().execute("UPDATE Default_Sales_Preferences SET COG_Account_No = NULL");
    // Written in small letters: the commands do not depend on letter case.
    window->RunBackgroundCommand("sales invoice");
    EXPECT_EQ(openForms(), std::vector<std::string>{"frmSalesInvoice"});
    window->RunBackgroundCommand("SALES");
    EXPECT_EQ(window->LastButtonIndex(), 8);
    EXPECT_EQ(window->Background().moduleShown(), 8);
    // Not a known command. It begins like Sales but must not be taken for it, so the index and the
    // open forms stay as they are.
    window->RunBackgroundCommand("Sales Office");
    EXPECT_EQ(window->LastButtonIndex(), 8);
    EXPECT_EQ(openForms().size(), 1u);
}

TEST_P(MainWindow, MenuRightsMakeTheUsersGeneralItemsVisibleAndKeepCaptions) {
    QMenu* general = window->Menus().general;
    // All items start hidden, so the visible ones below were shown by MenuDisplay.
    for (QAction* item : general->actions()) item->setVisible(false);
    Toolkit::Program().Globals.UserNo = "DCHOUSR01001";
    // Takes one right from the user's own rows; the item belonging to it must stay hidden.
    db().execute("DELETE FROM Access_control_rights WHERE User_No = 'DCHOUSR01001' AND Rights_No = '1203'");

    window->MenuDisplay();

    std::vector<std::string> visible;
    for (QAction* item : general->actions())
        if (item->isVisible()) visible.push_back(item->text().toStdString());
    // The captions keep their access keys: the granted name is Country, as the group test below
    // shows, while the item still reads C&ountry.
    EXPECT_EQ(visible, (std::vector<std::string>{"Tax &Authorities", "Tax &Codes", "C&ountry"}));
    EXPECT_EQ(window->Menus().options->title(), "&Options");
}

TEST_P(MainWindow, RightsGrantedThroughAGroupOfferTheirEntriesUntilTheUserLeavesIt) {
    // The rights hang on the group alone: 306 is the Sales Invoice entry of the toolbar and 1204
    // the Country item of the General menu.
    db().execute("INSERT INTO Group_Detail (User_Group_No, Rights_No) VALUES ('CLERKS', '306')");
    db().execute("INSERT INTO Group_Detail (User_Group_No, Rights_No) VALUES ('CLERKS', '1204')");
    db().execute("INSERT INTO Access_Control_Groups (User_No, User_Group_No) VALUES ('DCHOUSR01002', 'CLERKS')");
    auto& globals = Toolkit::Program().Globals;
    globals.UserNo = "DCHOUSR01002";  // no rights of its own
    window->SubMenuDisplay();
    EXPECT_EQ(toolbarText(window->Toolbar()), "| Sales[1] | Exit | _ Exit");
    // With the other modules gone, Sales has moved up from position 8 to 2.
    EXPECT_EQ(toolbarButton(window->Toolbar(), 2)->menu()->actions().at(0)->text(), "Sales Invoice");
    EXPECT_EQ(Shell::GrantedMenuItems(connectionString(), "General", globals.UserNo),
              std::vector<std::string>{"Country"});
    window->DisplayForm(306);
    EXPECT_EQ(openForms(), std::vector<std::string>{"frmSalesInvoice"});
    prompter().expectMessage(Information("You do not have the right to open this form."), Prompt::Answer::OK);
    // DisplayForm checks the right itself, so a number that the toolbar does not offer is refused
    // too.
    window->DisplayForm(101);
    EXPECT_EQ(openForms(), std::vector<std::string>{"frmSalesInvoice"});

    db().execute("DELETE FROM Access_Control_Groups WHERE User_No = 'DCHOUSR01002'");
    // The toolbar is rebuilt only on this call, so it has to follow the change in the table.
    window->SubMenuDisplay();
    EXPECT_EQ(toolbarText(window->Toolbar()), "| Exit | _ Exit");
    EXPECT_TRUE(Shell::GrantedMenuItems(connectionString(), "General", globals.UserNo).empty());
    prompter().expectMessage(Information("You do not have the right to open this form."), Prompt::Answer::OK);
    // The same number that opened the form before is refused now. The invoice opened earlier
    // stays, hence one form.
    window->DisplayForm(306);
    EXPECT_EQ(openForms().size(), 1u);

    // The administrator holds every right through its own rows, as does the start without a user.
    const std::string everything =
        "| Accounts[7] | Inventory[2] | Purchase[6] | Sales[7] | Bank[5] | Reports | Exit | _ Exit";
    for (const char* administrator : {"DCHOUSR01001", ""}) {
        globals.UserNo = administrator;
        window->SubMenuDisplay();
        EXPECT_EQ(toolbarText(window->Toolbar()), everything) << administrator;
    }
}

TEST_P(MainWindow, NoUserNameGrantsMenuRightsWithoutRows) {
    QMenu* general = window->Menus().general;
    for (QAction* item : general->actions()) item->setVisible(false);
    // None of these has rights rows, and a name by itself must not open anything.
    for (const char* user : {"VOSTK", "PELVAN", ""}) {
        Toolkit::Program().Globals.UserNo = user;
        window->MenuDisplay();
        for (QAction* item : general->actions()) EXPECT_FALSE(item->isVisible()) << user;
    }
}

TEST_P(MainWindow, UnbuiltFormsAreShownDisabled) {
    const auto* general = window->Menus().general;
    EXPECT_FALSE(general->actions().at(3)->isEnabled());  // the country form is not built
    Toolkit::Forms().add("frmCountryMaster", [] { return new QWidget; });
    // Whether an item is enabled is settled when the window is built, so the newly registered form
    // needs a second window to show.
    Shell::MDIAccounts second;
    EXPECT_TRUE(second.Menus().general->actions().at(3)->isEnabled());
    Toolkit::Forms().remove("frmCountryMaster");
}

// Needed for the TEST_P tests above. The tests below use TEST_F and run once, without a database.
AMB_DATABASE_TEST_SUITE(MainWindow);

// Window services that need no database.
class MainWindowServices : public ::testing::Test {
protected:
    // Must stand before the window: members are built in this order and destroyed in reverse, so
    // the program state is there for the window's whole life.
    ProgramTesting::ProgramScope program;
    Shell::MDIAccounts window;
};

TEST_F(MainWindowServices, ProgressValueIsLimitedToTheBar) {
    // Values outside 0 to 100 go to the nearer end: 150 shows 100 and -5 shows 0. Both ends
    // themselves pass unchanged.
    for (const auto& [percent, shown] : {std::pair{150, 100}, {-5, 0}, {42, 42}, {100, 100}, {0, 0}}) {
        window.ShowStatusBarPercent(percent);
        EXPECT_EQ(window.StatusBarPercent(), shown) << percent;
    }
}

TEST_F(MainWindowServices, GridExportWritesOneTabSeparatedLinePerRow) {
    GridModel::Grid grid;
    grid.setColumns(4);
    grid.setRows(4);
    // The fixed heading row is exported like the others, which makes four lines and not three.
    grid.setFixedRows(1);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) grid.setText(row, col, "r" + std::to_string(row) + "c" + std::to_string(col));
    const auto file = Toolkit::Program().DataFolder / "export.txt";
    // The data folder does not exist yet in this test, so it is made before the export writes into
    // it.
    std::filesystem::create_directories(file.parent_path());
    QString askedTitle;
    // Takes the place of the file dialog and keeps the title it was asked with.
    window.ChooseExportFile = [&](const QString& title) {
        askedTitle = title;
        return QString::fromStdString(file.string());
    };

    window.ExportGridToText("Export Chart Of Accounts", grid);

    EXPECT_EQ(askedTitle, "Export Chart Of Accounts");
    // Binary, so that the line ends arrive as they were written and are not translated on reading.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    std::string content = text.str();
    // Collects just the text that ends in a carriage return and line feed. A last line without
    // them would be missing from the count of four.
    for (size_t start = 0, end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(content.substr(start, end - start));
    ASSERT_EQ(lines.size(), 4u);
    // Three tabs separate four columns, so no tab may follow the last one.
    for (const auto& line : lines) EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
    EXPECT_EQ(lines[0], "r0c0\tr0c1\tr0c2\tr0c3");
}

TEST_F(MainWindowServices, GridExportWritesNothingWhenCancelledOrBlank) {
    GridModel::Grid grid;
    grid.setColumns(2);
    grid.setRows(2);
    // A null string is a cancelled dialog; the blanks are an answer without a usable name.
    for (const QString& answer : {QString(), QString("   ")}) {
        window.ChooseExportFile = [&](const QString&) { return answer; };
        window.ExportGridToText("Export Income Statement", grid);
    }
    // Not even the folder may be made, so the answer has to be checked before anything is written.
    EXPECT_FALSE(std::filesystem::exists(Toolkit::Program().DataFolder));
}

TEST_F(MainWindowServices, SharedPicturesAreThereForTheFormsByName) {
    for (const char* name : {"ImgOpen", "ImgClosed", "ImgEmpty", "ImgGrid", "ImgFlexBackground"})
        EXPECT_FALSE(Shell::MDIAccounts::SharedPicture(name).isNull()) << name;
    // An unknown name gives a null picture and not an error.
    EXPECT_TRUE(Shell::MDIAccounts::SharedPicture("about").isNull());
    for (int position = 1; position <= 20; ++position) {
        const QPixmap normal = Shell::MDIAccounts::SmallToolbarPicture(position, false);
        EXPECT_FALSE(normal.isNull()) << position;
        // The second argument must choose a visibly different picture, so the images are compared
        // and not just tested for presence.
        EXPECT_NE(normal.toImage(), Shell::MDIAccounts::SmallToolbarPicture(position, true).toImage()) << position;
    }
    EXPECT_TRUE(Shell::MDIAccounts::SmallToolbarPicture(21, false).isNull());
}

TEST_F(MainWindowServices, FormsWriteTheirStatusTextsIntoThePanels) {
    // Called without the window, which must have connected itself to the toolkit when it was
    // built.
    Toolkit::SetStatusText(2, "New Record");
    EXPECT_EQ(window.PanelText(2), "New Record");
}

TEST_F(MainWindowServices, AboutBoxShowsTheVersionAndEscapeClosesItAndTheFirstPanel) {
    // The panel needs a text first, or the empty panel at the end would prove nothing.
    window.SetPanelText(1, "Saving invoice");
    QString version;
    // Set up before the menu entry is triggered, because the box is modal. The trigger returns
    // only once Escape has closed it, so the version read here is ready for the check below.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), "About Ambrel");
        version = about->findChild<QLabel*>("lblVersion")->text();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(about, &escape);
    });
    QMenu* help = window.menuBar()->findChild<QMenu*>("mnuHlp");
    help->actions().last()->trigger();
    EXPECT_EQ(version, QStringLiteral("Version: %1.%2").arg(AMBREL_VERSION_MAJOR).arg(AMBREL_VERSION_MINOR));
    EXPECT_EQ(window.PanelText(1), "");
}

TEST_F(MainWindowServices, BackgroundEntriesNeverOverlapInASmallWindow) {
    window.resize(420, 260);
    window.show();
    window.ShowModuleBackground(8);  // the module with the most entries
    QCoreApplication::processEvents();
    std::vector<QRect> shown;
    for (QPushButton* entry : window.Background().findChildren<QPushButton*>()) {
        if (!entry->isVisible()) continue;
        // The entries may lie in different parent widgets, so their places are brought into the
        // coordinates of the background before they are compared.
        const QRect place(entry->mapTo(&window.Background(), QPoint(0, 0)), entry->size());
        // Squeezing the entries below their minimum height is not an accepted way to avoid the
        // overlap.
        EXPECT_GE(place.height(), entry->minimumHeight()) << entry->text().toStdString();
        // Compared with the entries already collected, which covers each pair once.
        for (const QRect& other : shown) EXPECT_FALSE(place.intersects(other)) << entry->text().toStdString();
        shown.push_back(place);
    }
    EXPECT_EQ(shown.size(), 8u);
}

TEST_F(MainWindowServices, EditCommandsCarryRealShortcutsAndHelpSaysWhenNoBrowserStarted) {
    QMenu* edit = window.menuBar()->findChild<QMenu*>("mnuEdit");
    std::vector<std::string> items;
    for (QAction* action : edit->actions())
        if (!action->isSeparator())
            items.push_back(action->text().toStdString() + " " + action->shortcut().toString().toStdString());
    // The blank after Redo is the gap before an empty shortcut: that command has none.
    EXPECT_EQ(items, (std::vector<std::string>{"Undo Ctrl+Z", "Redo ", "Cut Ctrl+X", "Copy Ctrl+C", "Paste Ctrl+V"}));

    QAction* contents = window.menuBar()->findChild<QMenu*>("mnuHlp")->actions().first();
    const std::string help = (Toolkit::ProgramFolder() / "Resources" / "Help" / "index.html").string();
    for (const bool browserStarts : {false, true}) {
        std::string page;
        // Stands in for the browser: it notes the page asked for and reports whether it started.
        window.OpenInBrowser = [&page, browserStarts](const QUrl& url) {
            page = url.toLocalFile().toStdString();
            return browserStarts;
        };
        if (!browserStarts)
            program.prompter.expectMessage(
                Information("No web browser could be started to show the help. The help is the page " + help + "."),
                Prompt::Answer::OK);
        contents->trigger();
        EXPECT_EQ(page, help);
        // Checked in each pass, so a message not shown in the first cannot be left over for the
        // second, where none is expected.
        program.prompter.verifyAllAnswered();
    }
}

TEST_F(MainWindowServices, LastButtonIndexRoundsHalvesToEven) {
    // 2.5 is the telling value: rounding halves up would give 3, while 3.5 becomes 4 either way.
    window.LastButtonIndex(2.5);
    EXPECT_EQ(window.LastButtonIndex(), 2);
    window.LastButtonIndex(3.5);
    EXPECT_EQ(window.LastButtonIndex(), 4);
}

}  // namespace
