// The set-up check list over a seeded database, driven through its grid on both engines.

#include <gtest/gtest.h>

#include "Main/Masters/tests/SetupFormTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "Main/Masters/FrmInitialSetup.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/Messages.h"

namespace {

using ProgramTesting::Information;

// Changes rows of a seeded database, opens the set-up list in an MDI area and checks what its
// "Flex" grid then shows. Every test gets its form from open(), whose driver owns the form and
// destroys it when it goes out of scope. done() reads a step's tick from column 4, click() plays
// the user's mouse, and openForms() tells which windows the clicks brought up. The area lives from
// SetUpCase to TearDownCase and gathers all windows of one test, so later checks in a test also
// see windows opened earlier in it.
class InitialSetupTest : public MastersTesting::SetupFormTest {
protected:
    void SetUpCase() override {
        SetupFormTest::SetUpCase();
        mainArea = std::make_unique<QMdiArea>();
    }
    void TearDownCase() override {
        // ClosingAfterTheStart registers a "frmToDoList" maker that captures a local counter by
        // reference. The registry outlives that test body, so the entry has to go here, or a later
        // call would write to a dead variable.
        Toolkit::Forms().remove("frmToDoList");
        // Windows opened by clicks are children of the area and are deleted with it. It goes
        // before the base class takes down what SetUpCase built first, the reverse of the order in
        // which they were made.
        mainArea.reset();
        SetupFormTest::TearDownCase();
    }
    // The check list as a child window of a main window's area, as the program opens it.
    std::unique_ptr<Testing::FormDriver> open() {
        // One raw pointer serves two parties: the area puts the form into a frame, and the driver
        // becomes its owner. When the driver deletes the form, Qt takes it out of the frame by
        // itself.
        QWidget* form = Toolkit::Forms().create("FrmInitialSetup");
        // The driver owns the form: its frame must not take it along when it closes.
        area().addSubWindow(form)->setAttribute(Qt::WA_DeleteOnClose, false);
        // isVisible() is true in Qt only when every ancestor is shown. Without this line neither
        // "chkShow" nor a frame in openForms() could report itself visible.
        area().show();
        return std::make_unique<Testing::FormDriver>(std::unique_ptr<QWidget>(form));
    }
    static GridModel::Grid& grid(const Testing::FormDriver& form) { return form.find<Toolkit::GridView>("Flex").grid(); }
    // The Boolean column holds "-1" for a ticked step. Any other text, an empty cell included,
    // counts as still open.
    static bool done(const Testing::FormDriver& form, int row) { return grid(form).text(row, 4) == "-1"; }
    // A click of the user's mouse on a cell.
    static void click(const Testing::FormDriver& form, int row, int col) {
        // An item view takes its mouse events on the viewport, and visualRect gives the cell's
        // place in viewport coordinates, so the position needs no conversion before it is sent
        // there.
        auto& view = form.find<Toolkit::GridView>("Flex");
        const QPoint at = view.visualRect(view.model()->index(row, col)).center();
        // Press and release together make a click. The press reports the left button as held and
        // the release reports none, as Qt does for a real mouse.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &event);
        }
        // Lets queued work run, so that a form the click opens later through the event loop is
        // there before the test looks for it.
        QApplication::processEvents();
    }
    QStringList openForms() const {
        QStringList names;
        // A frame can be in the list with no form inside it, and widget() is then null; such
        // frames and hidden ones are passed over. The names come in the order in which the windows
        // were added.
        for (const QMdiSubWindow* window : area().subWindowList())
            if (window->isVisible() && window->widget()) names << window->widget()->objectName();
        return names;
    }
    // Brings rows 1 to 3 to done: a company name other than the demo one, the currency flag and a
    // financial year for branch HO. The year is inserted on each call, so a test that calls this
    // repeatedly clears Financial_Year first.
    void finishMandatorySteps() {
        db().execute("UPDATE Company_Master SET Company_Name = 'Acme Trading', InitialSetup = 1");
        db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix) VALUES ('DC', 'HO')");
    }
    // "Yes" means the list shows at start-up and "chkShow" is unticked; "No" is the ticked box.
    std::string startupSetting() {
        return db().scalar("SELECT Default_Value FROM Default_Setting WHERE Branch_Prefix = 'HO' AND "
                           "Default_Name = 'Initial Setup'")
            .toString();
    }
    std::unique_ptr<QMdiArea> mainArea;
    QMdiArea& area() const { return *mainArea; }
};

TEST_P(InitialSetupTest, EachStepIsDoneWhenTheDatabaseShowsIt) {
    // All cases work on one database in the order written, so a later case runs on top of the
    // changes of the earlier ones.
    const struct {
        int row;
        // Near misses that must not tick the row. For row 14, one opening of HO is unprocessed and
        // one of BR is processed: the flag and the branch have to meet in one record. For row 20,
        // a password of blanks and a password of another branch both leave the step open. An empty
        // list means the state reached so far already leaves it open.
        std::vector<const char*> leaveOpen;
        // The change that must tick the row. For row 19, every counter at 1002 leaves the step
        // open, even with another branch's at 5000; raising the one for 'IOB' to 1003 finishes it.
        std::vector<const char*> finish;
    } cases[] = {
        {1,
         {"UPDATE Company_Master SET Company_Name = 'Demo Company'"},
         {"UPDATE Company_Master SET Company_Name = 'Acme Trading'"}},
        {2, {"UPDATE Company_Master SET InitialSetup = 0"}, {"UPDATE Company_Master SET InitialSetup = 1"}},
        {3,
         {"INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix) VALUES ('DC', 'BR')"},
         {"INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix) VALUES ('DC', 'HO')"}},
        // The roots of the chart come with every branch and carry no flag: they are no user's account.
        {4,
         {"UPDATE Chart_Of_Accounts SET Default_Account_Flag = 1 WHERE Head_Account_Number <> '0'"},
         {"UPDATE Chart_Of_Accounts SET Default_Account_Flag = 0 WHERE Account_No = 'DCHOIN41001'"}},
        {5, {}, {"UPDATE Default_Account_Preferences SET Last_Update = '2024-01-01 00:00:00'"}},
        {6,
         {"UPDATE Default_Purchase_Preferences SET Last_Update = NULL"},
         {"UPDATE Default_Purchase_Preferences SET Last_Update = '2024-01-01 00:00:00'"}},
        {7,
         {"UPDATE Default_Sales_Preferences SET Last_Update = NULL"},
         {"UPDATE Default_Sales_Preferences SET Last_Update = '2024-01-01 00:00:00'"}},
        {8,
         {"DELETE FROM Default_Inventory_Preferences",
          "INSERT INTO Default_Inventory_Preferences (Company_Prefix, Branch_Prefix) VALUES ('DC', 'HO')"},
         {"UPDATE Default_Inventory_Preferences SET Last_Update = '2024-01-01 00:00:00'"}},
        // Parties, items and cards of any company count.
        {9, {}, {"INSERT INTO Customer_Master (Customer_Code, Company_Prefix) VALUES ('ZZC1', 'ZZ')"}},
        {10, {}, {"INSERT INTO Customer_OB (Customer_Code) VALUES ('ZZC1')"}},
        {11, {}, {"INSERT INTO Vendor_Master (Vendor_Code) VALUES ('ZZV1')"}},
        {12, {}, {"INSERT INTO Vendor_OB (Company_Prefix, Branch_Prefix) VALUES ('ZZ', 'ZZ')"}},
        {13, {}, {"INSERT INTO Item_Master (Item_Code) VALUES ('ZZI1')"}},
        {18, {}, {"INSERT INTO Credit_Cards (CreditCard_Code, CreditCard_Name) VALUES (1, 'Visa')"}},
        {14,
         {"INSERT INTO Item_OB (Company_Prefix, Branch_Prefix, Processed_Flag) VALUES ('DC', 'HO', 0), ('DC', 'BR', 1)"},
         {"INSERT INTO Item_OB (Company_Prefix, Branch_Prefix, Processed_Flag) VALUES ('DC', 'HO', 1)"}},
        // A balance the year end carried is no opening the user booked.
        {16,
         {"INSERT INTO Bank_List (Account_No, Company_Prefix, Branch_Prefix, Bank_OB_Amount) VALUES ('B1', 'DC', 'HO', 10)"},
         {"UPDATE Bank_List SET Processed_Flag = 1"}},
        {17,
         {"UPDATE Chart_Of_Accounts SET Processed_Flag = 2"},
         {"UPDATE Chart_Of_Accounts SET Processed_Flag = 1 WHERE Account_No = 'DCHOIN41001'"}},
        {19,
         {"UPDATE Document_Prefix SET Document_Next_No = 1002",
          "INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Next_No) "
          "VALUES ('DC', 'BR', 'ZZZ', 5000)"},
         {"UPDATE Document_Prefix SET Document_Next_No = 1003 WHERE Document_Prefix = 'IOB'"}},
        {20,
         {"UPDATE Branch_Master SET Admin_Password = '  '",
          "UPDATE Branch_Master SET Admin_Password = 'x' WHERE Branch_Prefix <> 'HO'"},
         {"UPDATE Branch_Master SET Admin_Password = 'x' WHERE Branch_Prefix = 'HO'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        for (const char* sql : c.leaveOpen) db().execute(sql);
        // The list is read from the database when the form opens, so each check opens its own. The
        // temporary driver lives to the end of the statement, which closes the form before the
        // next SQL runs.
        EXPECT_FALSE(done(*open(), c.row));
        for (const char* sql : c.finish) db().execute(sql);
        EXPECT_TRUE(done(*open(), c.row));
    }
}

TEST_P(InitialSetupTest, ANewDatabaseTicksNoStepTheUserHasNotDone) {
    auto form = open();
    // Gathers the row numbers instead of failing at the first tick, so one failed run names every
    // step that is wrongly done.
    std::vector<int> ticked;
    for (int row = 1; row <= 20; ++row)
        if (done(*form, row)) ticked.push_back(row);
    EXPECT_EQ(ticked, std::vector<int>{});
}

TEST_P(InitialSetupTest, TheListShowsEveryStepInItsCategoryAndIsCheckedAgainWhenActivated) {
    auto form = open();
    const auto& list = grid(*form);
    EXPECT_EQ(list.text(1, 3), "Company Master - Demo Company");
    EXPECT_EQ(list.text(3, 1), "Mandatory");
    EXPECT_EQ(list.text(4, 1), "Other Settings");
    EXPECT_EQ(list.text(19, 2), "19");
    // The blank at the end belongs to the caption. Captions are compared as they stand, so
    // trimming one in the form breaks these checks.
    EXPECT_EQ(list.text(19, 3), "Serial Number ");
    EXPECT_EQ(list.text(20, 3), "Administrator Password");
    EXPECT_EQ(list.columnType(4), GridModel::ColumnType::Boolean);
    EXPECT_EQ(list.cellFormat(5, 3).picture, "ImgClosed");
    auto& view = form->find<Toolkit::GridView>("Flex");  // the arrow under the mouse opens
    const QPoint at = view.visualRect(view.model()->index(6, 3)).center();
    // A move without a button is a plain hover. Row 6 gets the open picture and row 5 keeps the
    // closed one, so the hover touches its own row and not the whole column.
    QMouseEvent move(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    EXPECT_EQ(list.cellFormat(6, 3).picture, "ImgOpen");
    EXPECT_EQ(list.cellFormat(5, 3).picture, "ImgClosed");
    EXPECT_FALSE(form->find<QCheckBox>("chkShow").isVisible());

    // The database changes under a list that is already open, which does not see it until it is
    // checked again.
    finishMandatorySteps();
    QMdiSubWindow* other = area().addSubWindow(new QWidget);
    other->show();
    area().setActiveSubWindow(other);
    // The list's frame was added first and so is the front of the list of windows. It must lose
    // the activation to the other window before this line, or activating it would change nothing
    // and start no new check.
    area().setActiveSubWindow(area().subWindowList().front());
    EXPECT_TRUE(done(*form, 1) && done(*form, 2) && done(*form, 3));
    EXPECT_TRUE(form->find<QCheckBox>("chkShow").isVisible());
}

// The list stays on at start-up until every mandatory step is done: any one of them left open, the
// currency set-up as much as the last, keeps "Don't show on start up" away.
TEST_P(InitialSetupTest, AnyMandatoryStepLeftOpenKeepsTheStartupChoiceAway) {
    const struct {
        int row;
        const char* leaveOpen;
    } cases[] = {
        {1, "UPDATE Company_Master SET Company_Name = 'Demo Company'"},
        {2, "UPDATE Company_Master SET InitialSetup = 0"},
        {3, "DELETE FROM Financial_Year"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        // finishMandatorySteps() adds a financial year each time, so the years of the previous
        // round go first. Each case then starts with three finished steps and reopens exactly one.
        db().execute("DELETE FROM Financial_Year");
        finishMandatorySteps();
        db().execute(c.leaveOpen);
        auto form = open();
        EXPECT_EQ(grid(*form).text(c.row, 1), "Mandatory");
        EXPECT_FALSE(done(*form, c.row));
        EXPECT_FALSE(form->find<QCheckBox>("chkShow").isVisible());
    }
}

// A customer's opening processed while the account openings are not: the books disagree until
// they are, so their row becomes a step to do now and says why.
TEST_P(InitialSetupTest, OpeningsTheLedgerLacksMakeTheAccountOpeningsMandatory) {
    // With rows 1 to 3 done, the account openings in row 17 are the one thing left that can hide
    // "chkShow" further down.
    finishMandatorySteps();
    db().execute("INSERT INTO Customer_OB (OBType, Customer_Code, Balance_Amount, Company_Prefix, Branch_Prefix,"
                 " OB_Inv_No) VALUES ('Debit', 'DC0001', 450, 'DC', 'HO', 'DCHOCOB1001')");
    // The control account carries the same 450 as the customer but is not processed. The two
    // amounts agree, so the message comes from the flag and not from a difference in value.
    db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = 450 WHERE Account_No = 'DCHOAS11001'");
    auto form = open();
    const auto& list = grid(*form);
    EXPECT_EQ(list.text(17, 1), "Mandatory");
    EXPECT_EQ(list.text(17, 3), "Account Opening Balance - Customers' opening balances 450.00 are not in the ledger:"
                                " process the account opening balances first.");
    // The reason is read whole: its row is as tall as the caption's column wraps it.
    const auto& view = form->find<Toolkit::GridView>("Flex");
    // Measures the caption as word-wrapped text in the column's width less 8 pixels. The height of
    // 10000 is room to spare, so the width alone decides how many lines it takes. Row 16, with its
    // short caption, gives the height to compare with.
    const QRect wrapped = view.fontMetrics().boundingRect(QRect(0, 0, view.columnWidth(3) - 8, 10000), Qt::TextWordWrap,
                                                          QString::fromStdString(list.text(17, 3)));
    EXPECT_GE(view.rowHeight(17), wrapped.height());
    EXPECT_GT(view.rowHeight(17), view.rowHeight(16));
    EXPECT_FALSE(form->find<QCheckBox>("chkShow").isVisible());
    // A bare widget is enough, since openForms() goes by object names; without the name set here
    // the check below could not find it.
    Toolkit::Forms().add("frmAccountBalance", [] {
        auto* balances = new QWidget;
        balances->setObjectName("frmAccountBalance");
        return balances;
    });
    click(*form, 17, 3);  // the caption with its reason still opens the step's form
    EXPECT_TRUE(openForms().contains("frmAccountBalance"));
    Toolkit::Forms().remove("frmAccountBalance");

    // Once the accounts of HO are processed, the reason, the extra height and the mandatory
    // category all have to go from row 17.
    db().execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 1 WHERE Branch_Prefix = 'HO'");
    form = open();
    EXPECT_EQ(grid(*form).text(17, 1), "Other Settings");
    EXPECT_EQ(grid(*form).text(17, 3), "Account Opening Balance");
    EXPECT_EQ(form->find<Toolkit::GridView>("Flex").rowHeight(17), form->find<Toolkit::GridView>("Flex").rowHeight(16));
    EXPECT_TRUE(form->find<QCheckBox>("chkShow").isVisible());
}

// New books post an inventory adjustment against the suspense account: the account preferences'
// step says which setting names its own account, until it names another.
TEST_P(InitialSetupTest, TheAccountPreferencesStepNamesTheAdjustmentAccountWhileItIsTheSuspenseAccount) {
    EXPECT_EQ(grid(*open()).text(5, 3),
              "Default Account Preferences  - an inventory adjustment posts its other side to \"Suspense\" until "
              "\"Inventory Adjustment\" names the account it belongs to here");
    // The note depends on the two accounts being the same. Moving the suspense account away ends
    // it just as naming another adjustment account would.
    db().execute("UPDATE Default_Account_Preferences SET Suspense_Account_No = 'DCHOEX51105'");
    EXPECT_EQ(grid(*open()).text(5, 3), "Default Account Preferences ");
}

// A tax code with a rate taxes nothing, sold or bought, until sales tax is on and an item is
// taxable on its card: the sales preferences' step names both settings until both are made.
TEST_P(InitialSetupTest, TheSalesPreferencesStepNamesBothTaxSettingsWhileATaxCodeTaxesNothing) {
    const std::string note = "Default Sales Preferences  - no line is taxed, sold or bought, until \"Include Sales Tax\" "
                             "is ticked here and the items' \"Tax Type\" is \"Taxable\" on their cards (Item Master)";
    EXPECT_EQ(grid(*open()).text(7, 3), "Default Sales Preferences ");  // no tax code yet
    db().execute("INSERT INTO TaxCodeMaster (Company_Prefix, Branch_Prefix, Tax_Code, Tax_Description, Tax_Rate, Tax_Type)"
                 " VALUES ('DC', 'HO', 'DCHOP20', 'Twenty', 20, 'Purchase')");
    db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, TaxType) VALUES ('DCSP1', 'DC', 'Spade',"
                 " 'Exempted')");
    // The four combinations of the two settings. The note goes only in the last one, so neither
    // setting alone is enough.
    const struct {
        const char* name;
        int includeSalesTax;
        const char* spade;
        bool noted;
    } cases[] = {
        {"neither set", 0, "Exempted", true},
        {"tax on, no taxable item", 1, "Exempted", true},
        {"a taxable item, tax off", 0, "Taxable", true},
        {"both set", 1, "Taxable", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("UPDATE Default_Sales_Preferences SET IncludeSalesTax = ?", {c.includeSalesTax});
        db().execute("UPDATE Item_Master SET TaxType = ? WHERE Item_Code = 'DCSP1'", {std::string(c.spade)});
        auto form = open();
        EXPECT_EQ(grid(*form).text(7, 3), c.noted ? note : "Default Sales Preferences ");
        // The note is advice: unlike the reason in row 17, it leaves the step in its old category.
        EXPECT_EQ(grid(*form).text(7, 1), "Other Settings");
    }
}

TEST_P(InitialSetupTest, AClickOnAStepsCaptionOpensItsForm) {
    db().execute("UPDATE Default_Account_Preferences SET Last_Update = '2024-01-01 00:00:00'");
    auto form = open();
    click(*form, 5, 4);  // a done cell: neither cleared nor any form
    EXPECT_TRUE(done(*form, 5));
    click(*form, 3, 2);  // the number
    // Comparing the whole list shows that neither the click on the tick nor the one on the number
    // opened a window. The later checks use contains(), because the windows add up.
    EXPECT_EQ(openForms(), QStringList{"FrmInitialSetup"});

    click(*form, 1, 3);
    EXPECT_TRUE(openForms().contains("frmCompanySetup"));
    click(*form, 5, 3);  // "Default Account Preferences ", its blank included
    EXPECT_TRUE(openForms().contains("frmAccountPreferences"));
    click(*form, 11, 3);  // "Vendor Master"
    EXPECT_TRUE(openForms().contains("frmVendorCard"));
}

TEST_P(InitialSetupTest, TheItemOpeningBalanceStepStartsWithTheItemSearch) {
    db().execute("INSERT INTO Item_Master (Item_Code, Item_Name, Company_Prefix, InActive_Flag) VALUES ('DC7', 'Bolt',"
                 " 'DC', 0)");
    auto form = open();
    // Looks the step up by its caption, so the test does not depend on its row. The bound ends the
    // search when no row matches, and the assertion after it then fails.
    int row = 1;
    while (row < grid(*form).rows() && grid(*form).text(row, 3) != "Item Opening Balance") ++row;
    ASSERT_LT(row, grid(*form).rows());
    // The answer has to be waiting before the click, because the click itself starts the search.
    MastersTesting::AnswerNextLookup("Bolt");
    click(*form, row, 3);
    QMdiSubWindow* card = nullptr;
    for (QMdiSubWindow* window : area().subWindowList())
        if (window->widget() && window->widget()->objectName() == "frmItemMaster") card = window;
    ASSERT_NE(card, nullptr);
    // The chosen item is shown, so its opening balance is one click away.
    EXPECT_EQ(card->widget()->findChild<QLineEdit*>("txtItemCode")->text(), "7");
    EXPECT_EQ(card->widget()->findChild<QLineEdit*>("txtName")->text(), "Bolt");
}

TEST_P(InitialSetupTest, TheCurrencyStepOpensOnlyWhileItIsOpen) {
    db().execute("UPDATE Company_Master SET InitialSetup = 1");
    auto form = open();
    click(*form, 2, 3);
    EXPECT_FALSE(openForms().contains("frmInitialCompanySetup"));

    db().execute("UPDATE Company_Master SET InitialSetup = 0");
    // Rebuilds the list in the same window, so the reopened step is seen without opening the form
    // again.
    dynamic_cast<Masters::FrmInitialSetup&>(form->form()).BuildList();
    click(*form, 2, 3);
    EXPECT_TRUE(openForms().contains("frmInitialCompanySetup"));
}

TEST_P(InitialSetupTest, ClosingAfterTheStartGoesOnToTheToDoListAfterTheMenuNever) {
    int toDoLists = 0;
    Toolkit::Forms().add("frmToDoList", [&toDoLists] {
        ++toDoLists;
        return new QWidget;
    });
    const struct {
        bool fromMenu;
        const char* showToDoList;
        int opened;
    } cases[] = {{false, "Yes", 1}, {false, "No", 0}, {true, "Yes", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fromMenu ? "menu " : "start ") + c.showToDoList);
        toDoLists = 0;
        // Removes the to-do windows of the earlier case, so that each case starts without one.
        // subWindowList() returns a list of its own, and deleting a frame does not disturb the
        // loop.
        for (QMdiSubWindow* window : area().subWindowList())
            if (window->widget() && window->widget()->objectName() == "frmToDoList") delete window;
        // The flag is program-wide state and has to be set before the form opens and closes. Only
        // a start with "Yes" goes on to the to-do list.
        Toolkit::Program().SetupOpenedFromMenu = c.fromMenu;
        db().execute("UPDATE Default_Setting SET Default_Value = ? WHERE Default_Name = 'Show To Do List'",
                     {std::string(c.showToDoList)});
        auto form = open();
        form->pressEscape();
        EXPECT_FALSE(form->isOpen());
        EXPECT_EQ(toDoLists, c.opened);
    }
}

TEST_P(InitialSetupTest, TheBoxStoresTheStartupChoiceAndABranchWithoutOneGetsIt) {
    finishMandatorySteps();
    {
        auto form = open();
        EXPECT_FALSE(form->find<QCheckBox>("chkShow").isChecked());  // "Yes"
        form->tick("chkShow", true);
        EXPECT_EQ(startupSetting(), "No");
    }
    // With no stored choice the box comes up ticked. Unticking it has to create the setting, since
    // there is no row left to update.
    db().execute("DELETE FROM Default_Setting WHERE Default_Name = 'Initial Setup'");
    auto form = open();
    EXPECT_TRUE(form->find<QCheckBox>("chkShow").isChecked());
    form->tick("chkShow", false);
    EXPECT_EQ(startupSetting(), "Yes");
}

TEST_P(InitialSetupTest, ACheckThatCannotRunLeavesItsRowOpenAndIsToldOnce) {
    // A card exists before its table is dropped, so row 18 would have been done if its check could
    // run. That it stays open comes from the failed check alone.
    db().execute("INSERT INTO Credit_Cards (CreditCard_Code, CreditCard_Name) VALUES (1, 'Visa')");
    db().execute("DROP TABLE Credit_Cards");
    db().execute("UPDATE Default_Account_Preferences SET Last_Update = '2024-01-01 00:00:00'");
    std::string failure;
    // The wording of the failure depends on the engine, so the test provokes the same error itself
    // and takes its text as the one to expect.
    try {
        db().query("SELECT 1 FROM Credit_Cards LIMIT 1");
    } catch (const std::exception& error) {
        failure = Toolkit::FailureText(error);
    }
    // One message is queued although the list is built twice, by open() and by BuildList(). Row 5
    // is still ticked at the end, so one failed check does not stop the others.
    prompter().expectMessage(Information(failure), Prompt::Answer::OK);
    auto form = open();
    dynamic_cast<Masters::FrmInitialSetup&>(form->form()).BuildList();
    EXPECT_FALSE(done(*form, 18));
    EXPECT_TRUE(done(*form, 5));
}

AMB_DATABASE_TEST_SUITE(InitialSetupTest);

}  // namespace
