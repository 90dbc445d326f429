// The item card on both engines, driven through its widgets: numbering from the branch's item
// counter in one transaction with the item and its first unit, a display that only reads, and
// the delete.

#include <gtest/gtest.h>

#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <map>
#include <future>
#include <sys/wait.h>
#include <unistd.h>

#include "Main/Masters/MastersForms.h"
#include "Main/Masters/tests/ErrorRecords.h"
#include "Main/Masters/frmItemMaster.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/ChildForms.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/MasterCodeCounter.h"
#include "Main/Toolkit/SharedPictures.h"
#include "Main/Toolkit/SpellModule.h"
#include "Main/Toolkit/SpellPopups.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Platform/Database/ConnectionString.h"

namespace {

using ProgramTesting::Information;

// Sets up the state the tests count on: location 1 named "Main Store", two decimals for
// quantities, amounts and prices, and the HO counter at 1001, so the first item saved is 1001 and
// the next 1002. Texts the forms send to the status bar land in panels, where a test can read them
// back.
class ItemMasterTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    // The base set-up comes first because setCounter already goes through db().
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Masters::RegisterForms(Toolkit::Forms());
        auto& g = Toolkit::Program().Globals;
        g.LocationCode = 1;
        g.LocationName = "Main Store";
        g.QtyDigits = 2;
        g.AmountDigits = 2;
        g.PricingDigits = 2;
        setCounter(1001);
        // The writer holds a pointer to this fixture, so it must not outlive it; TearDownCase puts
        // an empty one in its place before the base is torn down.
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
    }
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        ProgramDatabaseTest::TearDownCase();
    }
    // An UPDATE, so it moves the counter of an existing HO row and does nothing when there is
    // none.
    void setCounter(int next) {
        db().execute("UPDATE Default_General_Preferences SET ItemNextNo = ? WHERE Branch_Prefix = 'HO'", {next});
    }
    int counter() { return db().scalar("SELECT ItemNextNo FROM Default_General_Preferences WHERE Branch_Prefix = 'HO'").toInt(); }
    // The argument is joined into the statement as it stands, so a caller may add a condition
    // after the table name, as in "Item_Master WHERE Item_Name = 'Widget'".
    int rows(const std::string& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    // The code is the stored one, company prefix included: "DC5" here is the item that
    // ShowItem("5") brings up. No unit row is added, and columns not named keep the table's
    // defaults.
    void addItem(const std::string& code, const std::string& name) {
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type) VALUES (?, 'DC', ?, 0)",
                     {code, name});
    }
    // Every column of the item's row as text, to tell whether anything was written.
    std::vector<std::string> itemRow(const std::string& code) {
        // SELECT * takes in columns that no test names, so a write to any of them shows when two
        // snapshots are compared. NULL becomes "<null>", which keeps a change from NULL to an
        // empty string visible.
        Db::Recordset rs = db().query("SELECT * FROM Item_Master WHERE Item_Code = ?", {code});
        std::vector<std::string> values;
        for (size_t i = 0; i < rs.fieldCount(); ++i)
            values.push_back(rs.field(i).isNull() ? "<null>" : rs.field(i).toString());
        return values;
    }
    // Reaches the card's own methods, such as ShowItem and newRecord, which the driver does not
    // offer. The cast is to a reference, so a form of another type throws instead of giving null.
    static Masters::frmItemMaster& card(Testing::FormDriver& form) {
        return dynamic_cast<Masters::frmItemMaster&>(form.form());
    }
    static std::string label(const Testing::FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    // The caption tells which mode the card is in: "&Save" while the record is new, "&Update" once
    // it holds a stored item. The ampersand is Qt's mark for the shortcut letter.
    static std::string saveCaption(const Testing::FormDriver& form) { return form.action("Save").text().toStdString(); }
    // Last text written to each panel, by panel number. Reading a panel nobody wrote to gives an
    // empty string.
    std::map<int, std::string> panels;
};

TEST_P(ItemMasterTest, ANewItemTakesTheCounterAndGetsOneEachUnitAtTheBranchLocation) {
    Testing::FormDriver form("frmItemMaster");
    EXPECT_EQ(panels[2], "New Record");
    EXPECT_EQ(label(form, "lblDefaultUnit"), "Each");
    EXPECT_EQ(label(form, "lblUnitsOnHand"), "0.00");
    // The O/B button needs a stored item, so it is off on a new record and comes on with the save
    // below.
    EXPECT_FALSE(form.enabled("Options"));
    form.type("txtName", "Widget");
    form.choose("cboCostingType", "FIFO");
    form.type("txtSellingPrice", "1,234.5");  // the box takes no grouping
    form.trigger("Save");

    EXPECT_EQ(form.text("txtItemCode"), "1001");
    EXPECT_EQ(label(form, "lblStatus"), "Saved");
    EXPECT_EQ(panels[2], "Saved");
    EXPECT_EQ(saveCaption(form), "&Update");
    // The box shows the number alone, while the key in the tables carries the company prefix:
    // "1001" on the card is "DC1001" in Item_Master and Item_Detail.
    EXPECT_EQ(card(form).currentItemCode(), "DC1001");
    EXPECT_TRUE(form.enabled("Options"));
    // Code 1001 was used, so the counter now holds the next free one.
    EXPECT_EQ(counter(), 1002);
    Db::Recordset item = db().query("SELECT Item_Name, Costing_Type, SellingPrice, Sales_Flag FROM Item_Master");
    // ASSERT rather than EXPECT, since the lines below read fields of this row and would have none
    // to read.
    ASSERT_EQ(item.recordCount(), 1u);
    EXPECT_EQ(item["Item_Name"].toString(), "Widget");
    EXPECT_EQ(item["Costing_Type"].toString(), "FIFO");
    EXPECT_DOUBLE_EQ(item["SellingPrice"].toDouble(), 1234.5);
    Db::Recordset unit = db().query(
        "SELECT Item_Code, Unit_Name, Unit_Qty, Unit_Code, Default_Unit_Flag, Inv_Location_Code, Inv_Location_Name,"
        " Cash_Sales_Price, Credit_Sales_Price FROM Item_Detail");
    ASSERT_EQ(unit.recordCount(), 1u);
    EXPECT_EQ(unit["Item_Code"].toString(), "DC1001");
    EXPECT_EQ(unit["Unit_Name"].toString(), "Each");
    EXPECT_EQ(unit["Unit_Qty"].toDouble(), 1);
    EXPECT_EQ(unit["Default_Unit_Flag"].toInt(), 1);
    EXPECT_EQ(unit["Inv_Location_Code"].toInt(), 1);
    EXPECT_EQ(unit["Inv_Location_Name"].toString(), "Main Store");
    // The unit sells at the card's price, for cash and on credit.
    EXPECT_DOUBLE_EQ(unit["Cash_Sales_Price"].toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(unit["Credit_Sales_Price"].toDouble(), 1234.5);

    // The next Save updates the same item and leaves the counter alone; the unit's prices follow
    // the card's where they were the card's.
    db().execute("UPDATE Item_Detail SET Cash_Sales_Price = 1200");
    form.type("txtName", "Widget Large");
    form.type("txtSellingPrice", "99");
    form.trigger("Save");
    EXPECT_EQ(label(form, "lblStatus"), "Updated");
    // Before this save the card's price was 1234.5. The cash price had been set apart to 1200, so
    // it stays; the credit price was still 1234.5, so it follows the card to 99.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Cash_Sales_Price FROM Item_Detail").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Credit_Sales_Price FROM Item_Detail").toDouble(), 99);
    EXPECT_EQ(db().scalar("SELECT Item_Name FROM Item_Master WHERE Item_Code = 'DC1001'").toString(), "Widget Large");
    EXPECT_EQ(counter(), 1002);

    // O/B hands the stored item to its opening balances.
    form.trigger("Options");
    // The opening balances are looked up below the card, so they must be opened as its child. The
    // same search further down counts them.
    auto* balances = form.form().findChild<QWidget*>("frmItemOpeningBalance");
    ASSERT_NE(balances, nullptr);
    EXPECT_EQ(balances->findChild<QLabel*>("lblItemID")->text().toStdString(), "1001");
    EXPECT_EQ(balances->findChild<QLineEdit*>("txtItemName")->text().toStdString(), "Widget Large");

    // O/B again brings that one form forward, with the item the card now holds.
    addItem("DC1500", "Nut");
    card(form).ShowItem("1500");
    form.trigger("Options");
    // findChildren counts the open forms: a second one opened by the second O/B would make this 2,
    // and a form left on its old item would still show 1001.
    const auto open = form.form().findChildren<QWidget*>("frmItemOpeningBalance");
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.first()->findChild<QLabel*>("lblItemID")->text().toStdString(), "1500");
    EXPECT_EQ(open.first()->findChild<QLineEdit*>("txtItemName")->text().toStdString(), "Nut");
}

// Three ways a create can be refused, each run against a fresh card. The cases share one database,
// so what one of them changes outside Item_Master is still there for the next.
TEST_P(ItemMasterTest, ARefusedCreateWritesNothingAndKeepsTheCardNew) {
    struct Case {
        const char* name;
        std::function<void(Db::Connection&)> arrange;
        std::string typedName;
        std::string message;
        int counterAfter;
    };
    // The order matters: the last case deletes the preferences row and nothing puts it back, so a
    // case after it would find no counter. Its -1 means there is no counter left to compare.
    const std::vector<Case> cases = {
        {"counter on an existing code", [](Db::Connection& db) {
             db.execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type) VALUES ('DC1001', 'DC', 'Old', 0)");
         }, "Widget",
         "Item Code 1001 Already Exists,", 1001},
        {"empty name", [](Db::Connection&) {}, "", "Invalid Item Name ", 1001},
        {"no counter row", [](Db::Connection& db) { db.execute("DELETE FROM Default_General_Preferences"); }, "Widget",
         "The next Item Code of branch HO is not set: set ItemNextNo in the branch's general preferences.", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind; without it the DC1001 row of the first case
        // would still be there in the later ones.
        db().execute("DELETE FROM Item_Master");
        c.arrange(db());
        // Counted after arrange, because the first case adds a row of its own: there the count
        // must stay at 1, in the others at 0.
        const int itemsBefore = rows("Item_Master");
        Testing::FormDriver form("frmItemMaster");
        if (!c.typedName.empty()) form.type("txtName", c.typedName);
        // The answer is queued before the trigger because the message comes up while Save is still
        // running. verifyAllAnswered then fails the case if the message never came.
        prompter().expectMessageText(c.message, Prompt::Answer::OK);
        form.trigger("Save");
        prompter().verifyAllAnswered();
        EXPECT_EQ(rows("Item_Master"), itemsBefore);
        EXPECT_EQ(rows("Item_Detail"), 0);
        if (c.counterAfter > 0) {
            EXPECT_EQ(counter(), c.counterAfter);
        }
        EXPECT_TRUE(card(form).newRecord());
        EXPECT_EQ(saveCaption(form), "&Save");
        EXPECT_EQ(form.text("txtName"), c.typedName);  // the typing is kept
    }
}

// Goes through the three answers to the save question. Cancel stops both New and Close and keeps
// the typing, No clears the card without writing a row, and Yes stores the item first and then
// clears the card.
TEST_P(ItemMasterTest, NewAndCloseAskBeforeTheyDropATypedItem) {
    Testing::FormDriver form("frmItemMaster");
    form.type("txtName", "Widget");
    const Prompt::Message question = ProgramTesting::SaveQuestion("Item");
    prompter().expectMessage(question, Prompt::Answer::Cancel);
    form.trigger("New");
    EXPECT_EQ(form.text("txtName"), "Widget");
    prompter().expectMessage(question, Prompt::Answer::Cancel);
    form.trigger("Close");
    EXPECT_TRUE(form.isOpen());
    EXPECT_EQ(form.text("txtName"), "Widget");
    prompter().expectMessage(question, Prompt::Answer::No);
    form.trigger("New");
    EXPECT_EQ(form.text("txtName"), "");
    EXPECT_EQ(rows("Item_Master"), 0);

    form.type("txtName", "Widget");
    prompter().expectMessage(question, Prompt::Answer::Yes);
    form.trigger("New");
    EXPECT_EQ(rows("Item_Master WHERE Item_Name = 'Widget'"), 1);
    EXPECT_EQ(form.text("txtName"), "");
}

TEST_P(ItemMasterTest, AFailureAfterTheItemRowLeavesNoRowAndTheCounterUnmoved) {
    // A stray unit row under the next code makes the first-unit insert fail after the item row.
    db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name) VALUES ('DC1001', 1, 'Box')");
    Testing::FormDriver form("frmItemMaster");
    form.type("txtName", "Widget");
    // This prompter takes whatever message comes, and the test checks only that there was exactly
    // one, not its wording. The scope ends before the checks, which puts the fixture's own
    // prompter back.
    ProgramTesting::AnyMessage answers;
    {
        Prompt::CurrentPrompterScope scope(answers);
        form.trigger("Save");
    }
    EXPECT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(rows("Item_Master"), 0);
    // The one row left is the stray unit from the start of the test, so the card added none.
    EXPECT_EQ(rows("Item_Detail"), 1);
    // The draw had already moved the counter inside the transaction; finding 1001 again shows it
    // was undone together with the item row.
    EXPECT_EQ(counter(), 1001);
    EXPECT_TRUE(card(form).newRecord());
}

TEST_P(ItemMasterTest, ShowingAnItemChangesNoColumnAndFillsTheCard) {
    // Values a write-back would alter: unrounded costs, an unknown costing type, no tax type or
    // category, both sales and rent flags.
    db().execute(
        "INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Average_Cost, Landed_Cost,"
        " Costing_Type, Sales_Flag, Rent_Flag, ReOrder_Level, SellingPrice, Stock_In_Hand)"
        " VALUES ('DC77', 'DC', ' Bolt ', 0, 1.23456, 2.34567, 'XYZ', 1, 1, 3, 4.5, 6)");
    db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code, Unit_Name, Default_Unit_Flag) VALUES ('DC77', 1, 'Box', 1)");
    // Taken before the form opens, so a write made while opening or while showing the item would
    // be caught.
    const auto before = itemRow("DC77");
    Testing::FormDriver form("frmItemMaster");
    card(form).ShowItem("77");
    EXPECT_EQ(itemRow("DC77"), before);
    EXPECT_EQ(form.text("txtItemCode"), "77");
    // The spaces around the stored name reach the box untrimmed.
    EXPECT_EQ(form.text("txtName"), " Bolt ");
    // The stored type 'XYZ' is not one the card knows, so it shows Average, while the row keeps
    // 'XYZ' as the comparison above proves. The cost works the same way: 1.23456 is shown as 1.23
    // and stays 1.23456 in the table.
    EXPECT_EQ(form.text("cboCostingType"), "Average");
    EXPECT_EQ(form.text("txtAverageCost"), "1.23");
    EXPECT_EQ(label(form, "lblUnitsOnHand"), "6.00");
    EXPECT_EQ(form.text("txtSellingPrice"), "4.50");
    EXPECT_EQ(label(form, "lblDefaultUnit"), "Box");
    EXPECT_EQ(label(form, "lblStatus"), "Saved");
    EXPECT_EQ(saveCaption(form), "&Update");

    // A hand-over of an unknown ID starts a new record instead of keeping the old item's fields.
    card(form).ShowItem("999");
    EXPECT_TRUE(card(form).newRecord());
    EXPECT_EQ(form.text("txtName"), "");
    EXPECT_EQ(saveCaption(form), "&Save");
}

// The rename leaves Last_Update untouched, so the refusal cannot rest on that stamp; the card has
// to notice that the name itself differs from the one it loaded.
TEST_P(ItemMasterTest, AnUpdateOverAnotherUsersChangeIsRefusedAndWritesNothing) {
    addItem("DC5", "Bolt");
    Testing::FormDriver form("frmItemMaster");
    card(form).ShowItem("5");
    // Another user renames the item meanwhile, on a connection of their own, the same day.
    db().execute("UPDATE Item_Master SET Item_Name = 'Bolt M6' WHERE Item_Code = 'DC5'");
    // The snapshot is taken after the rename: the refused save must leave the other user's "Bolt
    // M6" in place and must not write the new description either.
    const std::vector<std::string> before = itemRow("DC5");
    form.type("txtDescription", "zinc");
    MastersTesting::ExpectRefusedOverAnotherUsersChange([&] { form.trigger("Save"); });
    EXPECT_EQ(itemRow("DC5"), before);

    card(form).ShowItem("5");  // shown again: the change is there and the update goes through
    EXPECT_EQ(form.text("txtName"), "Bolt M6");
    form.type("txtDescription", "zinc");
    form.trigger("Save");
    EXPECT_EQ(label(form, "lblStatus"), "Updated");
    EXPECT_EQ(db().scalar("SELECT Item_Name FROM Item_Master WHERE Item_Code = 'DC5'").toString(), "Bolt M6");
}

// The counterpart of the refused update: here the row changes only in figures that postings keep,
// and in its stamp. Such a change must not block the save, and the save must not write back the
// older figures the card loaded.
TEST_P(ItemMasterTest, APostingWhileTheItemIsShownNeitherRefusesTheUpdateNorIsUndoneByIt) {
    addItem("DC5", "Bolt");
    Testing::FormDriver form("frmItemMaster");
    card(form).ShowItem("5");
    // Stock received and orders taken by another user meanwhile; the posting stamps the row.
    const std::pair<const char*, double> moved[] = {{"Stock_In_Hand", 40},     {"Stock_Amount", 60},
                                                    {"Average_Cost", 1.5},     {"Purchase_Order_Qty", 3},
                                                    {"Sales_Order_Qty", 2}};
    // A column name cannot be a bound parameter, so it is joined into the statement; the value and
    // the stamp are bound. Each of the five updates also sets Last_Update, well away from any
    // value the card could have loaded.
    for (const auto& [column, value] : moved)
        db().execute(std::string("UPDATE Item_Master SET ") + column + " = ?, Last_Update = ? WHERE Item_Code = 'DC5'",
                     {value, Text::DateTime::fromDateTime(2031, 5, 6, 7, 8, 9)});
    form.type("txtDescription", "zinc");
    form.trigger("Save");
    EXPECT_EQ(label(form, "lblStatus"), "Updated");
    EXPECT_EQ(db().scalar("SELECT Description FROM Item_Master WHERE Item_Code = 'DC5'").toString(), "zinc");
    // Had the save written the figures loaded with the card, Stock_In_Hand would no longer be 40,
    // and the same goes for the other four. The column name is added to the message to tell which
    // one failed.
    for (const auto& [column, value] : moved)
        EXPECT_DOUBLE_EQ(db().scalar(std::string("SELECT ") + column + " FROM Item_Master WHERE Item_Code = 'DC5'")
                             .toDouble(),
                         value)
            << column;
}

// The item gets one row in each of the four tables plus a purchase log row. With the log row the
// delete is refused without a question; once it is gone the card asks, and only OK removes the
// rows.
TEST_P(ItemMasterTest, DeleteIsRefusedWithLogRowsElseRemovesTheItemFromAllFourTables) {
    addItem("DC5", "Nut");
    db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Code) VALUES ('DC5', 1)");
    db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix) VALUES ('DC5', 1, 'HO')");
    db().execute("INSERT INTO Item_OB (Item_Code) VALUES ('DC5')");
    db().execute("INSERT INTO Purchase_Log (Item_Code) VALUES ('DC5')");
    Testing::FormDriver form("frmItemMaster");
    card(form).ShowItem("5");
    prompter().expectMessage({"Could not Delete this Item, Due to existing transactions.", "Ambrel", Prompt::Buttons::OK,
                              Prompt::Icon::Critical, {}},
                             Prompt::Answer::OK);
    form.trigger("Delete");
    EXPECT_EQ(rows("Item_Master"), 1);

    db().execute("DELETE FROM Purchase_Log");
    // The second button is the default, so pressing Enter on this question means Cancel and keeps
    // the item.
    const Prompt::Message question{"Do you want to delete this Item ?", "Ambrel", Prompt::Buttons::OKCancel,
                                   Prompt::Icon::Question, Prompt::DefaultButton::Second};
    prompter().expectMessage(question, Prompt::Answer::Cancel);
    form.trigger("Delete");
    EXPECT_EQ(rows("Item_Master"), 1);
    prompter().expectMessage(question, Prompt::Answer::OK);
    form.trigger("Delete");
    for (const char* table : {"Item_Master", "Item_Detail", "LocationStock", "Item_OB"}) EXPECT_EQ(rows(table), 0) << table;
    EXPECT_TRUE(card(form).newRecord());
    EXPECT_EQ(panels[2], "New Record");
}

TEST_P(ItemMasterTest, TheSearchListsTheCompanysActiveItemsWithTheDescriptionOrTheVendorAndShowsTheChosenOne) {
    db().execute("INSERT INTO Vendor_Master (Vendor_Code, Vendor_Name, Company_Prefix) VALUES ('DCV1', 'Supplier', 'DC')");
    // DC7 is the only row the search may list: DC8 is marked inactive and XX9 belongs to another
    // company.
    db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Description, Vendor_Code,"
                 " InActive_Flag) VALUES ('DC7', 'DC', 'Bolt', 0, 'Steel bolt', 'DCV1', 0),"
                 " ('DC8', 'DC', 'Old bolt', 0, '', NULL, 1), ('XX9', 'XX', 'Foreign', 0, '', NULL, 0)");
    struct Case {
        const char* database;
        const char* heading;
        const char* shown;
    };
    for (const Case& c : {Case{"SQLITE", "Item Description", "Steel bolt"}, Case{"POSTGRESQL", "Vendor", "Supplier"}}) {
        SCOPED_TRACE(c.database);
        // The setting, not the engine the test runs on, decides which extra column the search
        // shows, so both cases run on either engine: the item's description for SQLITE, the
        // vendor's name for POSTGRESQL.
        Toolkit::Program().Globals.Database = c.database;
        Testing::FormDriver form("frmItemMaster");
        std::string caption;
        std::vector<std::string> headings, listed;
        // The click below returns only when the modal search has closed, so the grid must be read
        // from inside the dialog's own event loop. The zero timer is set beforehand and fires
        // there. A failed ASSERT leaves just this lambda; caption and lists then stay empty and
        // the checks after the click fail too.
        QTimer::singleShot(0, [&] {
            auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(lookup, nullptr);
            caption = lookup->windowTitle().toStdString();
            // Row 0 of the grid holds the headings and the items start at row 1. This local rows
            // hides the fixture's rows() inside the lambda.
            const GridModel::Grid& rows = lookup->grid()->grid();
            for (int col = 0; col < rows.columns(); ++col) headings.push_back(rows.text(0, col));
            for (int row = 1; row < rows.rows(); ++row)
                for (int col = 0; col < rows.columns(); ++col) listed.push_back(rows.text(row, col));
        });
        MastersTesting::AnswerNextLookup("Bolt");
        form.find<QToolButton>("ImgItem").click();

        EXPECT_EQ(caption, "Item Search");
        EXPECT_NE(std::find(headings.begin(), headings.end(), c.heading), headings.end());
        EXPECT_NE(std::find(listed.begin(), listed.end(), c.shown), listed.end());
        for (const char* absent : {"Old bolt", "Foreign"})
            EXPECT_EQ(std::find(listed.begin(), listed.end(), absent), listed.end()) << absent;
        EXPECT_EQ(form.text("txtItemCode"), "7");
        EXPECT_EQ(form.text("txtName"), "Bolt");
        EXPECT_EQ(label(form, "lblStatus"), "Saved");
        EXPECT_EQ(saveCaption(form), "&Update");

        // A cancelled search leaves the card as it was.
        MastersTesting::AnswerNextLookup("");
        form.find<QToolButton>("ImgItem").click();
        EXPECT_EQ(form.text("txtName"), "Bolt");
        EXPECT_FALSE(card(form).newRecord());
    }
}

// Draws and raises one code on a connection of its own; -1 on a failure.
int drawOnce(const std::string& connectionString) {
    try {
        auto db = Db::Connection::open(connectionString);
        Db::Transaction t(*db);
        const auto code = Toolkit::DrawMasterCode(*db, Toolkit::MasterCounter::Item, "DC", "HO");
        // Leaves before the commit, so a draw that gave no code commits nothing.
        if (!code) return -1;
        t.commit();
        return std::stoi(*code);
    } catch (const std::exception&) {
        return -1;
    }
}

// The second user: a thread on PostgreSQL; on SQLite, which refuses a second writing connection
// inside one process, a process of its own, forked before the first user's transaction begins
// and told when to draw.
class SecondUser {
public:
    // Must run before the test opens the first user's connection: fork copies the open
    // descriptors, and a SQLite connection must not be carried into a child process. The child
    // opens its own connection, and only after the signal has come.
    SecondUser(std::string connectionString, Db::Dialect dialect) : connectionString_(std::move(connectionString)) {
        if (dialect == Db::Dialect::PostgreSQL) return;
        // Two pipes, one for each direction: go carries the signal to the child, out brings the
        // drawn code back.
        int go[2], out[2];
        if (pipe(go) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        child_ = fork();
        if (child_ == 0) {
            // Each side closes the ends it does not use. If the child kept its copy of go's write
            // end, its read would never see the end of the pipe when the parent goes away without
            // a signal, and it would wait forever. As it is, read gives 0 and the code is -1.
            close(go[1]);
            close(out[0]);
            char signal = 0;
            const int code = read(go[0], &signal, 1) == 1 ? drawOnce(connectionString_) : -1;
            // _exit ends the child without running exit handlers or flushing buffers copied from
            // the test process, so it does not go on with the test run or print its output twice.
            _exit(write(out[1], &code, sizeof code) == static_cast<ssize_t>(sizeof code) ? 0 : 1);
        }
        close(go[0]);
        close(out[1]);
        go_ = go[1];
        in_ = out[0];
    }
    // Lets the second user draw and returns at once; the code arrives through the future. Call it
    // once, as the signal pipe is closed here.
    std::future<int> start() {
        // child_ is still -1 when the constructor did not fork, which selects the thread.
        // launch::async makes it start right away; a deferred call would not run until get(), and
        // wait_for would report deferred instead of timeout.
        if (child_ < 0) return std::async(std::launch::async, drawOnce, connectionString_);
        const char signal = 1;
        if (write(go_, &signal, 1) != 1) throw std::runtime_error("write");
        close(go_);
        // The lambda copies the process id and the descriptor rather than this, so it does not
        // depend on the SecondUser object while it waits for the child.
        return std::async(std::launch::async, [child = child_, in = in_] {
            int code = -1;
            // Fewer bytes than an int mean the child ended without an answer, which counts as a
            // failed draw.
            if (read(in, &code, sizeof code) != static_cast<ssize_t>(sizeof code)) code = -1;
            close(in);
            // Collects the ended child so that it does not stay behind as a zombie process.
            waitpid(child, nullptr, 0);
            return code;
        });
    }

private:
    std::string connectionString_;
    // Stays -1 when the second user is a thread; otherwise the id of the forked process.
    pid_t child_ = -1;
    int go_ = -1;
    int in_ = -1;
};

TEST_P(ItemMasterTest, TheSearchPictureOpensUnderThePointerAndNameAndDescriptionAreSpellChecked) {
    auto& g = Toolkit::Program().Globals;
    g.SpellCheck = g.CheckAsYouType = true;
    g.MainDictFile = "VSSP_AE";
    QWidget mainWindow;
    Toolkit::SpellPopups popups(mainWindow);
    QStringList offered;
    // Stands in for opening the menu, which would wait for a user, and notes the text of its first
    // entry.
    popups.ShowPopup = [&offered](QMenu& menu, const QPoint&) { offered << menu.actions().first()->text(); };
    Testing::FormDriver form("frmItemMaster");
    auto& picture = form.find<QToolButton>("ImgItem");
    // Compares drawn images, since an icon does not tell which picture it was made from. The icon
    // is asked for the picture's own size so that both images have the same dimensions.
    const auto shows = [&picture](const char* name) {
        const QPixmap expected = Toolkit::SharedPicture(name);
        return picture.icon().pixmap(expected.size()).toImage() == expected.toImage();
    };
    QEvent enter(QEvent::Enter);
    // sendEvent hands the event straight to the button, so no real pointer has to move and the
    // icon can be checked on the next line.
    QApplication::sendEvent(&picture, &enter);
    EXPECT_TRUE(shows("ImgOpen"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&picture, &leave);
    EXPECT_TRUE(shows("ImgClosed"));

    // Typing offers nothing; the menu key over a misspelt word offers its suggestions.
    form.type("txtName", "Helo ");
    form.type("txtDescription", "A blue\nhelo ");
    EXPECT_TRUE(offered.isEmpty());
    // The positions fall inside the misspelt words, counting from 0: 2 is the "l" of "Helo", and
    // in the description the line break is 6 and "helo" covers 7 to 10, so 9 is its "l".
    form.pressMenuKey("txtName", 2);
    form.pressMenuKey("txtDescription", 9);
    EXPECT_EQ(offered, (QStringList{"Helo (not in dictionary)", "helo (not in dictionary)"}));
    EXPECT_EQ(form.text("txtName"), "Helo ");
    // The spelling state is shared by the whole program, so it is set back to a fresh one and
    // tests run later do not start with what this one loaded.
    Toolkit::SpellLink() = Toolkit::SpellLinkState{};
}

// Two users drawing at once: the second waits for the first's transaction and draws the next code.
TEST_P(ItemMasterTest, ChoosingTheCostingTypeMovesNoBoxBelowIt) {
    Testing::FormDriver form("frmItemMaster");
    // Gives the box's top left corner in the form's coordinates, so the result does not depend on
    // how deep the box sits in nested layouts.
    const auto landedCostAt = [&form] {
        QCoreApplication::processEvents();  // the layouts settle
        const auto& box = form.find<QLineEdit>("txtLandedCost");
        return box.mapTo(&form.form(), QPoint(0, 0));
    };
    const QPoint average = landedCostAt();
    for (const char* costing : {"FIFO", "LIFO", "Average"}) {
        SCOPED_TRACE(costing);
        form.choose("cboCostingType", costing);
        // The average cost box is seen only with the Average type. It hides and comes back during
        // the loop, and the box below must hold its place both times.
        EXPECT_EQ(form.find<QLineEdit>("txtAverageCost").isVisible(), std::string(costing) == "Average");
        EXPECT_EQ(landedCostAt(), average);
    }
}

TEST_P(ItemMasterTest, TheStockFormsOpenAsChildWindowsWithoutAMaximiseButton) {
    for (const char* form : {"frmItemMaster", "frmItemOpeningBalance", "frmInventoryAdjustment"}) {
        SCOPED_TRACE(form);
        QMdiArea area;
        area.show();
        ASSERT_NE(Toolkit::OpenChildForm(area, Toolkit::Forms(), form), nullptr);
        // The flags are read from the sub-window that frames the form, since that is where the
        // title bar buttons belong.
        const Qt::WindowFlags frame = Toolkit::FindChildForm(area, form)->windowFlags();
        EXPECT_FALSE(frame.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(frame.testFlag(Qt::WindowMinimizeButtonHint));
        area.closeAllSubWindows();
    }
}

// The opening balances opened from the card's O/B give the card back when they close, not the
// window opened before it: the keys typed next reach the card.
TEST_P(ItemMasterTest, ClosingTheOpeningBalancesGivesTheCardBack) {
    addItem("DC1500", "Nut");
    QMdiArea area;
    area.resize(1366, 683);
    area.show();
    // Opened first so that there is another window the area could activate when the balances
    // close; with the card alone the test would prove nothing.
    ASSERT_NE(Toolkit::OpenChildForm(area, Toolkit::Forms(), "FrmInitialSetup"), nullptr);
    QWidget* opened = Toolkit::OpenChildForm(area, Toolkit::Forms(), "frmItemMaster");
    ASSERT_NE(opened, nullptr);
    Testing::FormDriver form = Testing::FormDriver::Opened(*opened);
    card(form).ShowItem("1500");
    form.trigger("Options");
    QMdiSubWindow* balances = Toolkit::FindChildForm(area, "frmItemOpeningBalance");
    ASSERT_NE(balances, nullptr);
    EXPECT_EQ(area.activeSubWindow(), balances);
    balances->close();
    // Lets the events queued by the close run, so that the window is gone and the area has chosen
    // its next one before the checks.
    QApplication::processEvents();
    ASSERT_EQ(Toolkit::FindChildForm(area, "frmItemOpeningBalance"), nullptr);
    ASSERT_NE(area.activeSubWindow(), nullptr);
    EXPECT_EQ(area.activeSubWindow()->widget()->objectName().toStdString(), "frmItemMaster");
    // An active window alone is not enough for typing: the keyboard focus has to be on the card or
    // on a widget inside it.
    EXPECT_TRUE(opened->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == opened);
    area.closeAllSubWindows();
}

TEST_P(ItemMasterTest, TwoConnectionsDrawingAtOnceGetTwoCodes) {
    Db::ConnectionString patient = Db::ConnectionString::parse(connectionString());
    // The second user has to wait for the first's lock rather than give up, so the timeout must be
    // well above the 300 milliseconds for which the first holds it below.
    patient.set("Timeout", "30");
    SecondUser secondUser(patient.toString(), dialect());
    auto first = Db::Connection::open(patient.toString());
    Db::Transaction firstTransaction(*first);
    const auto firstCode = Toolkit::DrawMasterCode(*first, Toolkit::MasterCounter::Item, "DC", "HO");
    ASSERT_TRUE(firstCode.has_value());
    std::future<int> second = secondUser.start();
    // Still waiting after 300 milliseconds, so the second draw is held back by the open
    // transaction. The commit must come before second.get(), as the test would otherwise wait on a
    // draw that cannot go on.
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    firstTransaction.commit();
    EXPECT_EQ(*firstCode, "1001");
    EXPECT_EQ(second.get(), 1002);
    // Two draws from 1001 leave 1003, so neither was lost and no number was given out twice.
    EXPECT_EQ(counter(), 1003);
}

// TEST_P only defines the test bodies; they run once the suite is instantiated with its
// parameters, here the database engines.
AMB_DATABASE_TEST_SUITE(ItemMasterTest);

}  // namespace
