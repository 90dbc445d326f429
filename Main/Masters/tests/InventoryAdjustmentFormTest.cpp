// The inventory adjustment form on both engines, driven through its widgets: the entry rules of the
// grid, saving under one temporary number, processing (automatic and typed numbers, a failure that
// leaves the document saved), display and the printed text. Stock and ledger invariants are
// checked after every test.

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QApplication>
#include <QKeyEvent>

#include <map>
#include <memory>

#include "Components/AMBInventory/InventoryAdjustmentDetails.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Database/Invariants/BalancedTest.h"
#include "Main/Masters/MastersForms.h"
#include "Main/Masters/frmInventoryAdjustment.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Testing/DocumentFormFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/LookupImage.h"
#include "Main/Toolkit/Lookups/LookupDialog.h"
#include "Main/Toolkit/ProgramFolder.h"
#include "Main/Toolkit/StatusTexts.h"
#include "Components/AMBInventory/InventoryAdjustment.h"
#include "Platform/Database/ConnectionString.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Reporting/Report.h"

namespace {

namespace Col = AMBInventory::AdjustmentColumn;
using ProgramTesting::Information;

// Types inventory adjustments into the form of right 210 as a user would, then checks the grid,
// the stored rows, the stock and the messages. open() gives a form after New, typeLine() fills a
// line in the order the grid allows, and Save or Process then works on the same database that db()
// reads. A message or question has to be queued on prompter() before the action that raises it,
// and verifyAllAnswered() proves that it came. Each test starts with one item, the bolt DC5 with
// an average cost of 2, and with no stock of it.
class InventoryAdjustmentFormTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        // The scope comes first: it brings the prompter the tests answer through, and it is in
        // place before the program's globals are filled and the forms registered.
        program_ = std::make_unique<ProgramTesting::ProgramScope>();
        auto& g = Toolkit::Program().Globals;
        g.ConnectionString = connectionString();
        g.ReportConnectionString = connectionString();
        g.CompanyPrefix = "DC";
        g.BranchPrefix = "HO";
        // The apostrophe is deliberate: the printing tests look for this name in the report
        // exactly as it is written here.
        g.CompanyName = "O'Neil Traders";
        // The digits shape the texts the tests compare: with 2 of each, a price of 2 reads "2.00"
        // and a displayed quantity of 3 reads "3.00".
        g.QtyDigits = 2;
        g.PricingDigits = 2;
        g.AmountDigits = 2;
        g.HomeCurrencyCode = "USD";
        g.HomeCurrencySymbol = "$";
        g.ReportPath = (Toolkit::ProgramFolder() / "Resources" / "Reports").string() + "/";
        g.CustomReportPath = (Toolkit::ProgramFolder() / "no-customised-reports").string() + "/";
        Masters::RegisterForms(Toolkit::Forms());
        // A bolt costs 2 on average and sells at 5.
        addItem("DC5", "Bolt", 2);
        // The cash price of 5 differs from the cost of 2, so a line that took the selling price by
        // mistake would show at once.
        addUnit("DC5", "Each", 1, 1, true, 5);
        // The writer captures this fixture, so TearDownCase replaces it with an empty one before
        // the fixture is gone.
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
    }
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        program_.reset();
    }
    Prompt::ScriptedPrompter& prompter() { return program_->prompter; }

    // The description is made from the name, "Bolt described" for "Bolt", so that a test can tell
    // which of the two a cell holds. The code carries the company prefix, which the user does not
    // type: DC5 is entered as "5".
    void addItem(const std::string& code, const std::string& name, double averageCost) {
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Description, Item_Type, Costing_Type,"
                     " Average_Cost) VALUES (?, 'DC', ?, ?, 0, 'AVEG', ?)",
                     {code, name, name + " described", averageCost});
    }
    // unitQty is the number of base units in one of this unit. Cost and stock are multiplied by
    // it: a pallet of 12 raises the stock by 12. Every unit is placed at location 1.
    void addUnit(const std::string& code, const std::string& unit, int unitCode, double unitQty, bool isDefault,
                 double cashPrice) {
        db().execute("INSERT INTO Item_Detail (Item_Code, Unit_Name, Unit_Code, Unit_Qty, Default_Unit_Flag,"
                     " Cash_Sales_Price, Inv_Location_Code, Inv_Location_Name, FOC_Flag) VALUES (?, ?, ?, ?, ?, ?, 1,"
                     " 'Location1', 0)",
                     {code, unit, unitCode, unitQty, isDefault ? 1 : 0, cashPrice});
    }

    // Presses New as well. Tests of a window that is used without New build their driver
    // themselves.
    std::unique_ptr<Testing::FormDriver> open() {
        auto form = std::make_unique<Testing::FormDriver>(Testing::FormDriver::ForRight(210));
        form->trigger("New");
        return form;
    }
    // A cast to a reference throws when the form is of another class, so a wrong registration
    // fails here and not later through a bad pointer.
    static Masters::frmInventoryAdjustment& adjustment(Testing::FormDriver& form) {
        return dynamic_cast<Masters::frmInventoryAdjustment&>(form.form());
    }
    static Toolkit::GridView& flex(Testing::FormDriver& form) { return form.find<Toolkit::GridView>("Flex"); }
    // Reads the text the grid stores. FormDriver::cellText gives the formatted display instead, so
    // the same quantity is "2" here and "2.00" there.
    static std::string cell(Testing::FormDriver& form, int row, int col) { return flex(form).grid().text(row, col); }
    // Picks an entry of a cell's list as the user does at the keyboard: its name typed on the cell.
    static void chooseCell(Testing::FormDriver& form, int row, int col, const std::string& entry) {
        form.typeCell("Flex", row, col, entry);
    }
    // A line as the user types it: type, item, quantity.
    static void typeLine(Testing::FormDriver& form, int row, const char* type, const char* item, const char* qty) {
        // The type goes first because the item cell cannot be edited before it, and the item
        // before the quantity for the same reason. The item also brings the unit and the cost that
        // the amount needs.
        chooseCell(form, row, Col::Type, type);
        form.typeCell("Flex", row, Col::ItemId, item);
        form.typeCell("Flex", row, Col::Quantity, qty);
    }
    static std::string label(Testing::FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    // An increase of the bolt at location 1, processed, so that a decrease has stock to take.
    void stockBolts(const char* qty) {
        // Stock is made through the form itself, so the location, the movements and the ledger
        // agree with it when the invariants are checked after the test.
        auto form = open();
        typeLine(*form, 1, "Increase", "5", qty);
        form->trigger("Process");
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // and fails further down as well.
        ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    }
    static void pressDelete(Toolkit::GridView& view) {
        // The key is sent straight to the view, so the result does not depend on which widget has
        // the focus.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
    }
    // Presses the lookup button of a cell, as the user does while editing it.
    static void pressCellButton(Testing::FormDriver& form, int row, int col) {
        Toolkit::GridView& view = flex(form);
        view.setFocus();
        view.setCurrentIndex(view.model()->index(row, col));
        // The editor exists only while the cell is being edited. Its lookup button is the first
        // action of the line edit, and a cell without a picker has none.
        view.EditCell();
        auto* editor = qobject_cast<QLineEdit*>(view.Editor());
        ASSERT_NE(editor, nullptr);
        ASSERT_FALSE(editor->actions().isEmpty()) << "no lookup button on column " << col;
        // The picker is modal and this call does not return before it closes. Its answer, or the
        // timer that will operate it, must be set up beforehand.
        editor->actions().first()->trigger();
        QApplication::processEvents();
    }
    double number(const std::string& sql) { return db().scalar(sql).toDouble(); }
    int rows(const std::string& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    // The last text written to each panel of the status bar. Panel 2 is the one that tells whether
    // the document is saved.
    std::map<int, std::string> panels;

private:
    std::unique_ptr<ProgramTesting::ProgramScope> program_;
};

TEST_P(InventoryAdjustmentFormTest, TheGridRefusesEditsOutOfOrder) {
    // Each case states what row 1 already holds, the cell the user tries to edit, whether an
    // editor opens, and the row the cursor is left on.
    struct Case {
        const char* name;
        int row;
        int col;
        bool typeOnRow1;
        bool nameOnRow1;
        bool editable;
        int cursorRow;  // where the cursor ends
    };
    const Case cases[] = {
        {"heading row", 0, Col::Type, false, false, false, 0},
        {"row 2 before row 1 has a type", 2, Col::Type, false, false, false, 1},
        {"item before a type", 1, Col::ItemId, false, false, false, 1},
        {"location before a type", 1, Col::LocationName, false, false, false, 1},
        {"item after a type", 1, Col::ItemId, true, false, true, 1},
        {"location after a type", 1, Col::LocationName, true, false, true, 1},
        {"project before an item name", 1, Col::Project, true, false, false, 1},
        {"project after an item name", 1, Col::Project, true, true, true, 1},
        {"item name", 1, Col::ItemName, true, true, false, 1},
        {"stock in hand", 1, Col::StockInHand, true, true, false, 1},
        {"amount", 1, Col::Amount, true, true, false, 1},
        {"quantity without item or unit", 1, Col::Quantity, true, false, false, 1},
        {"quantity with an item", 1, Col::Quantity, true, true, true, 1},
        {"price", 1, Col::Price, true, false, true, 1},
        {"type of row 2 under a typed row 1", 2, Col::Type, true, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open();
        GridModel::Grid& g = flex(*form).grid();
        // Written into the grid directly, past the entry rules, so that a case can have a type
        // without an item or a name without the rest of its details.
        if (c.typeOnRow1) g.setText(1, Col::Type, "Increase");
        if (c.nameOnRow1) g.setText(1, Col::ItemName, "Bolt");
        Toolkit::GridView& view = flex(*form);
        view.setFocus();
        view.setCurrentIndex(view.model()->index(c.row, c.col));
        view.EditCell();
        EXPECT_EQ(view.IsEditing(), c.editable);
        // A refused cell also moves the cursor: row 2 under an untyped row 1 sends it back to row
        // 1, the line that has to be filled first. The heading row keeps it at 0.
        EXPECT_EQ(g.currentRow(), c.cursorRow);
        // Ends the editing before the form is destroyed at the close of the round.
        view.FinishEditing(true);
    }
}

TEST_P(InventoryAdjustmentFormTest, AnItemBringsItsDefaultUnitStockAndCostNeverItsSellingPrice) {
    auto form = open();
    typeLine(*form, 1, "Increase", "5", "3");
    EXPECT_EQ(cell(*form, 1, Col::ItemName), "Bolt");
    // The name is the cell's text and the description its data, so the two travel together in one
    // column.
    EXPECT_EQ(flex(*form).grid().cellData(1, Col::ItemName), "Bolt described");
    EXPECT_EQ(cell(*form, 1, Col::Unit), "Each");
    EXPECT_EQ(cell(*form, 1, Col::LocationName), "Location1");
    EXPECT_EQ(cell(*form, 1, Col::LocationCode), "1");
    EXPECT_EQ(cell(*form, 1, Col::StockInHand), "0");
    EXPECT_EQ(cell(*form, 1, Col::Price), "2.00");  // the average cost, not the cash price 5
    // 3 bolts at the average cost of 2.00 make 6.00. The same 6 must be the stock amount after
    // processing.
    EXPECT_EQ(cell(*form, 1, Col::Amount), "6.00");
    EXPECT_EQ(form->cellText("Flex", 1, Col::Quantity), "3.00");

    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DC5'"), 3);
    EXPECT_DOUBLE_EQ(number("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = 'DC5'"), 6);
    EXPECT_DOUBLE_EQ(number("SELECT INV_Adj_Price FROM Inventory_Adjustment_Detail"), 2);

    // A cost with thousands keeps its value: the cell holds no grouping.
    db().execute("UPDATE Item_Master SET Average_Cost = 1234.5 WHERE Item_Code = 'DC5'");
    // New empties the grid, so the item is looked up again and brings the cost just changed.
    form->trigger("New");
    typeLine(*form, 1, "Increase", "5", "1");
    EXPECT_EQ(cell(*form, 1, Col::Price), "1234.50");
}

TEST_P(InventoryAdjustmentFormTest, UnitsOtherThanEachAndAChangedUnitFillTheirOwnDetails) {
    addItem("DC6", "Crate", 3);
    addUnit("DC6", "Box", 1, 1, true, 9);
    // The second unit is 12 times the first and is not the default, so it appears only when it is
    // chosen.
    addUnit("DC6", "Pallet", 2, 12, false, 90);
    auto form = open();
    typeLine(*form, 1, "Increase", "6", "2");
    EXPECT_EQ(cell(*form, 1, Col::Unit), "Box");
    EXPECT_EQ(cell(*form, 1, Col::UnitCode), "1");
    EXPECT_EQ(cell(*form, 1, Col::Price), "3.00");

    // Changing the unit refills the line from the new unit: the cost of 3 times 12 gives 36.00,
    // and 2 pallets give 72.00. The item's own cost stays 3.
    chooseCell(*form, 1, Col::Unit, "Pallet");
    EXPECT_EQ(cell(*form, 1, Col::UnitCode), "2");
    EXPECT_EQ(cell(*form, 1, Col::UnitQty), "12");
    EXPECT_EQ(cell(*form, 1, Col::Price), "36.00");
    EXPECT_EQ(cell(*form, 1, Col::Amount), "72.00");
    form->trigger("Process");
    // Stock is counted in base units: 2 pallets of 12 are 24.
    EXPECT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DC6'"), 24);
}

// A company that prices finer than it keeps amounts: the line shows what the library stores and
// brings into stock, quantity x price rounded once to the amount digits (3 x 0.125 -> 0.38).
TEST_P(InventoryAdjustmentFormTest, TheAmountShownIsTheOneStoredAndBroughtIntoStock) {
    // The digits are set both in the company's record and in the running program, so the form and
    // the stored data work with the same precision.
    db().execute("UPDATE Company_Master SET PricingDigits = 3 WHERE Company_Prefix = 'DC'");
    Toolkit::Program().Globals.PricingDigits = 3;
    auto form = open();
    typeLine(*form, 1, "Increase", "5", "3");
    form->typeCell("Flex", 1, Col::Price, "0.125");
    EXPECT_EQ(cell(*form, 1, Col::Price), "0.125");
    // Rounding the price to two digits first would give 3 x 0.13 = 0.39, so this value shows that
    // the price keeps its third digit.
    EXPECT_EQ(cell(*form, 1, Col::Amount), "0.38");
    form->trigger("Save");
    EXPECT_DOUBLE_EQ(number("SELECT Inv_Adj_Amount FROM Inventory_Adjustment_Detail"), 0.38);
    // The cell is read again after the save: saving must not change the amount on the screen.
    EXPECT_EQ(cell(*form, 1, Col::Amount), "0.38");
    form->trigger("Process");
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_DOUBLE_EQ(number("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = 'DC5'"), 0.38);
}

TEST_P(InventoryAdjustmentFormTest, ADecreaseAboveTheStockBecomesTheStock) {
    {
        // Nothing at the location yet: the line gets no unit details and no quantity.
        auto form = open();
        chooseCell(*form, 1, Col::Type, "Decrease");
        // Queued before the item is typed, since the stock is checked as soon as the item is known
        // and not when a quantity follows.
        prompter().expectMessage(Information("Quantity is not available in this location !"), Prompt::Answer::OK);
        form->typeCell("Flex", 1, Col::ItemId, "5");
        prompter().verifyAllAnswered();
        EXPECT_EQ(cell(*form, 1, Col::Quantity), "");
    }
    stockBolts("4");
    auto form = open();
    chooseCell(*form, 1, Col::Type, "Decrease");
    form->typeCell("Flex", 1, Col::ItemId, "5");
    EXPECT_EQ(cell(*form, 1, Col::StockInHand), "4");
    // The same rule at the quantity: 10 are asked for and 4 are there, so after the message the
    // cell holds 4 and the amount becomes 4 x 2 = 8.00.
    prompter().expectMessage(Information("Cannot Decrease.\r\nQuantity is more than the available quantity!"),
                             Prompt::Answer::OK);
    form->typeCell("Flex", 1, Col::Quantity, "10");
    EXPECT_EQ(cell(*form, 1, Col::Quantity), "4");
    EXPECT_EQ(cell(*form, 1, Col::Amount), "8.00");
    form->trigger("Process");
    // The item's total and the stock of its location are kept separately, and the decrease has to
    // bring both to 0.
    EXPECT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DC5'"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Location_Qty FROM LocationStock WHERE Item_Code = 'DC5'"), 0);
}

TEST_P(InventoryAdjustmentFormTest, RefusedLinesStoreNothingAndKeepTheTyping) {
    struct Case {
        const char* name;
        // Types the case's faulty line. It runs before the message of the save is queued, so a
        // case that raises a message of its own while typing, as the letter does, queues that one
        // itself.
        std::function<void(Testing::FormDriver&)> type;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no line", [](Testing::FormDriver&) {}, "Invalid Item Details"},
        {"unknown item",
         [](Testing::FormDriver& f) {
             chooseCell(f, 1, Col::Type, "Increase");
             f.typeCell("Flex", 1, Col::ItemId, "999");
         },
         "Invalid Item Details"},
        {"quantity 0 (a letter is refused as typed, never read as 0)",
         [this](Testing::FormDriver& f) {
             // The letter is turned away with its own message and the "0" after it is kept, so
             // what the save refuses is a real quantity of zero.
             prompter().expectMessage(Information(Toolkit::RefusedLetter("o")), Prompt::Answer::OK);
             typeLine(f, 1, "Increase", "5", "o0");
         },
         "Invalid quantity"},
        // An unknown location leaves no code, which the library refuses.
        {"unknown location",
         [](Testing::FormDriver& f) {
             typeLine(f, 1, "Increase", "5", "2");
             f.typeCell("Flex", 1, Col::LocationName, "Nowhere");
         },
         "Invalid Location"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = open();
        c.type(*form);
        // Remembered before the save and compared after it: a refusal must not clear the line.
        // With no line typed, both are empty.
        const std::string typed = cell(*form, 1, Col::ItemId);
        prompter().expectMessage(Information(c.message), Prompt::Answer::OK);
        form->trigger("Save");
        prompter().verifyAllAnswered();
        EXPECT_EQ(rows("Inventory_Adjustment_Master"), 0);
        // The status stays empty because there is no document yet, neither saved nor updated.
        EXPECT_EQ(label(*form, "lblStatus"), "");
        EXPECT_EQ(cell(*form, 1, Col::ItemId), typed);
    }
}

// The window opens ready: a date and a line typed without New are saved as typed.
TEST_P(InventoryAdjustmentFormTest, ANewWindowSavesWhatIsTypedWithoutNew) {
    Testing::FormDriver form(Testing::FormDriver::ForRight(210));
    EXPECT_TRUE(form.enabled("Save"));
    EXPECT_TRUE(form.enabled("Process"));
    // The date is typed with the day first, so 07/12/2026 is the 7th of December. The comparison
    // below takes the date part alone and leaves any time of day out.
    form.type("dtpADJDate", "07/12/2026");
    form.leave(Testing::FormDriver::Leave::Tab);
    typeLine(form, 1, "Increase", "5", "1");
    // Replaces the cost of 2.00 that the item brought. The typed price is still in the cell after
    // the save.
    form.typeCell("Flex", 1, Col::Price, "11.37");
    EXPECT_TRUE(form.enabled("Save"));
    form.trigger("Save");
    EXPECT_EQ(rows("Inventory_Adjustment_Detail"), 1);
    EXPECT_EQ(db().scalar("SELECT Inv_Adj_Date FROM Inventory_Adjustment_Master").toDateTime().datePart(),
              Text::DateTime::fromDate(2026, 12, 7));
    EXPECT_EQ(cell(form, 1, Col::Price), "11.37");
}

// The line's type is picked with the mouse or the keys that drop its list down.
TEST_P(InventoryAdjustmentFormTest, TheTypeListDropsDownByMouseF4AndAltDown) {
    for (const auto how : Testing::FormDriver::kDropDowns) {
        SCOPED_TRACE(Testing::FormDriver::NameOf(how));
        Testing::FormDriver form(Testing::FormDriver::ForRight(210));
        form.pickFromList("Flex", 1, Col::Type, how, "Increase");
        EXPECT_EQ(cell(form, 1, Col::Type), "Increase");
        // Choosing an entry has to close the list's editor too, or the keys for the item would go
        // to the type cell.
        EXPECT_FALSE(flex(form).IsEditing());
        form.typeCell("Flex", 1, Col::ItemId, "5");  // the next keys reach the line
        EXPECT_EQ(cell(form, 1, Col::ItemName), "Bolt");
    }
}

TEST_P(InventoryAdjustmentFormTest, WithoutADocumentTypeTheSaveIsRefusedAndNothingStored) {
    // Takes away the document type the form numbers its adjustments under. Process saves before it
    // processes, so it is the save that reports this.
    db().execute("DELETE FROM Document_Prefix WHERE Rights_No = '210'");
    auto form = open();
    typeLine(*form, 1, "Increase", "5", "2");
    prompter().expectMessage(Information("Invalid Document Prefix."), Prompt::Answer::OK);
    form->trigger("Process");  // saves first; automatic numbering asks nothing
    prompter().verifyAllAnswered();
    EXPECT_EQ(rows("Inventory_Adjustment_Master"), 0);
    // The status bar must not say "Saved" for a document that was never stored.
    EXPECT_EQ(panels[2], "");
    EXPECT_EQ(cell(*form, 1, Col::Quantity), "2");
}

TEST_P(InventoryAdjustmentFormTest, TheItemAndLocationCellsOpenTheirPickersAndTheProjectCellHasNone) {
    auto form = open();
    chooseCell(*form, 1, Col::Type, "Increase");
    MastersTesting::AnswerNextLookup("5");
    pressCellButton(*form, 1, Col::ItemId);
    EXPECT_EQ(cell(*form, 1, Col::ItemId), "5");
    EXPECT_EQ(cell(*form, 1, Col::ItemName), "Bolt");
    // An item chosen in the picker starts with a quantity of 1.
    EXPECT_EQ(cell(*form, 1, Col::Quantity), "1");
    // The editor is closed before another cell is used, so the next button press starts from a
    // cell of its own.
    flex(*form).FinishEditing();

    // An empty answer leaves the picker without a choice. The location the item brought, name and
    // code, must stay.
    MastersTesting::AnswerNextLookup("");  // the location picker cancelled
    pressCellButton(*form, 1, Col::LocationName);
    EXPECT_EQ(cell(*form, 1, Col::LocationName), "Location1");
    EXPECT_EQ(cell(*form, 1, Col::LocationCode), "1");
    flex(*form).FinishEditing();

    // A location chosen in the picker brings its code and the item's stock there.
    db().execute("INSERT INTO Inventory_Location (INV_Location_Code, INV_Location_Name, INV_Parent_Code) VALUES (3,"
                 " 'Yard', 0)");
    // The bolt needs a record at the new location for the picker to offer it there. Its quantity
    // is 0, which the line then shows as "0.00".
    db().execute("INSERT INTO LocationStock (Item_Code, Inv_Location_Code, Branch_Prefix, Location_Qty)"
                 " VALUES ('DC5', 3, 'HO', 0)");
    // The picker blocks the test while it is open. The timer fires inside the picker's own event
    // loop, when it is the active modal widget, and selects the row and presses OK from there.
    QTimer::singleShot(0, [] {
        auto* picker = QApplication::activeModalWidget();
        ASSERT_NE(picker, nullptr);
        auto* grid = picker->findChild<Toolkit::GridView*>("FlexLocationStock");
        grid->grid().setCurrentCell(grid->grid().findRow("Yard", 1, 0), 0);
        picker->findChild<QPushButton*>("cmdOk")->click();
    });
    pressCellButton(*form, 1, Col::LocationName);
    EXPECT_EQ(cell(*form, 1, Col::LocationName), "Yard");
    EXPECT_EQ(cell(*form, 1, Col::LocationCode), "3");
    EXPECT_EQ(cell(*form, 1, Col::StockInHand), "0.00");
    flex(*form).FinishEditing();

    // A typed name finds its location also when it holds an apostrophe (stored as "~").
    db().execute("INSERT INTO Inventory_Location (INV_Location_Code, INV_Location_Name) VALUES (2, 'Bin~s')");
    // The name is typed with the apostrophe and stored with a tilde, so the search has to convert
    // it before it compares. A name that was not found would leave no code.
    form->typeCell("Flex", 1, Col::LocationName, "Bin's");
    EXPECT_EQ(cell(*form, 1, Col::LocationCode), "2");

    Toolkit::GridView& view = flex(*form);
    view.setCurrentIndex(view.model()->index(1, Col::Project));
    view.EditCell();
    ASSERT_NE(qobject_cast<QLineEdit*>(view.Editor()), nullptr);
    // The cell can be edited, but its editor carries no action and so no lookup button.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(view.Editor())->actions().isEmpty());
}

TEST_P(InventoryAdjustmentFormTest, TheItemLookupOfADecreaseListsOnlyItemsThatHaveStock) {
    // The nut never gets any stock while the bolt gets 4, so the two types of line have to list
    // different items.
    addItem("DC6", "Nut", 1);
    addUnit("DC6", "Each", 1, 1, true, 2);
    stockBolts("4");
    struct Case {
        const char* type;
        std::vector<std::string> ids;
    };
    for (const Case& c : {Case{"Increase", {"5", "6"}}, Case{"Decrease", {"5"}}}) {
        SCOPED_TRACE(c.type);
        auto form = open();
        chooseCell(*form, 1, Col::Type, c.type);
        std::vector<std::string> listed;
        // Reads the list from inside the modal lookup and then rejects it, which lets the button
        // press below return. Without the reject the test would wait for a user.
        QTimer::singleShot(0, [&listed] {
            auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(lookup, nullptr);
            const GridModel::Grid& g = lookup->grid()->grid();
            // Row 0 holds the headings. Column 0 shows the item codes without the company prefix,
            // hence "5" and "6".
            for (int row = 1; row < g.rows(); ++row) listed.push_back(g.text(row, 0));
            lookup->reject();
        });
        pressCellButton(*form, 1, Col::ItemId);
        EXPECT_EQ(listed, c.ids);
        // A rejected lookup leaves the line without an item.
        EXPECT_EQ(cell(*form, 1, Col::ItemName), "");
    }
}

TEST_P(InventoryAdjustmentFormTest, OnlyTheLinesFromTheTopAreStoredAndAProjectOnlyWhereOneIsShown) {
    auto form = open();
    typeLine(*form, 1, "Increase", "5", "2");
    GridModel::Grid& g = flex(*form).grid();
    g.setText(1, Col::ProjectNo, "DCHOPRJ77");  // as a displayed adjustment brings it; column 10 is empty
    g.setText(3, Col::Type, "Increase");  // a line below a gap, which typing never leaves
    g.setText(3, Col::ItemId, "5");
    // The line in row 3 is complete enough to be noticed, but the empty row 2 ends the document,
    // so one line is stored.
    form->trigger("Save");
    EXPECT_EQ(rows("Inventory_Adjustment_Detail"), 1);
    // The project number is in its hidden cell, but the visible project cell is empty, so nothing
    // is stored for it.
    EXPECT_TRUE(db().scalar("SELECT Proj_No FROM Inventory_Adjustment_Detail").isNull());

    // With a project shown, the stored value is the full number from the hidden cell and not the
    // short text "77".
    g.setText(1, Col::Project, "77");
    form->trigger("Save");
    EXPECT_EQ(db().scalar("SELECT Proj_No FROM Inventory_Adjustment_Detail").toString(), "DCHOPRJ77");
}

TEST_P(InventoryAdjustmentFormTest, SavingTwiceKeepsOneTemporaryNumber) {
    auto form = open();
    typeLine(*form, 1, "Increase", "5", "2");
    form->type("txtComments", "counted");
    form->trigger("Save");
    EXPECT_EQ(form->text("txtADJIdentity"), "TMP1001");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(panels[2], "Saved");
    form->typeCell("Flex", 1, Col::Quantity, "7");
    form->trigger("Save");
    // The label tells a second save from the first, "Updated" after "Saved", while the status bar
    // says "Saved" both times.
    EXPECT_EQ(label(*form, "lblStatus"), "Updated");
    EXPECT_EQ(panels[2], "Saved");
    EXPECT_EQ(form->text("txtADJIdentity"), "TMP1001");
    EXPECT_EQ(rows("Inventory_Adjustment_Master"), 1);
    EXPECT_DOUBLE_EQ(number("SELECT Inv_Adj_Qty FROM Inventory_Adjustment_Detail WHERE INV_Adj_No = 'DCHOADJTMP1001'"),
                     7);
    EXPECT_EQ(db().scalar("SELECT Inv_Adj_Comments FROM Inventory_Adjustment_Master").toString(), "counted");
    // The counter moved one step, from 1001 to 1002, over two saves: the second save kept the
    // number of the first. The join finds the counter through the document type of right 210.
    EXPECT_DOUBLE_EQ(number("SELECT t.Temp_Next_No FROM Document_Temp_Counter t JOIN Document_Prefix p ON "
                            "p.Company_Prefix = t.Company_Prefix AND p.Branch_Prefix = t.Branch_Prefix AND "
                            "p.Document_Prefix = t.Document_Prefix WHERE p.Branch_Prefix = 'HO' AND p.Rights_No = '210'"),
                     1002);

    // A quantity finer than the company's digits is taken to them as it is typed; every save
    // stores the quantity and the amount the line shows, however often it is saved.
    form->typeCell("Flex", 1, Col::Quantity, "3.333");
    // 3.333 becomes 3.33 and the amount 3.33 x 2 = 6.66. The second round shows that saving again
    // does not round again or drift.
    for (int save = 0; save < 2; ++save) {
        form->trigger("Save");
        EXPECT_DOUBLE_EQ(number("SELECT Inv_Adj_Qty FROM Inventory_Adjustment_Detail"), 3.33) << save;
        EXPECT_DOUBLE_EQ(number("SELECT Inv_Adj_Amount FROM Inventory_Adjustment_Detail"), 6.66) << save;
    }
}

TEST_P(InventoryAdjustmentFormTest, ASaveWhileAnotherUserHoldsTheCounterFailsCleanlyAndThenTakesTheNextNumber) {
    Db::ConnectionString impatient = Db::ConnectionString::parse(connectionString());
    // A short wait, so that the blocked save gives up soon. It is set before the form opens, and
    // the other user's connection keeps the normal string.
    impatient.set("Timeout", "1");
    Toolkit::Program().Globals.ConnectionString = impatient.toString();
    auto form = open();
    typeLine(*form, 1, "Increase", "5", "2");

    // Another user saves an adjustment and has not committed yet.
    auto other = Db::Connection::open(connectionString());
    // The transaction stays open across the form's first save. It holds the counter that the other
    // adjustment has just advanced, and that is what the form runs into.
    auto held = std::make_unique<Db::Transaction>(*other);
    AMBInventory::InventoryAdjustment theirs;
    theirs.AdoConnectionObject = other.get();
    theirs.CompanyPrefix = "DC";
    theirs.BranchPrefix = "HO";
    theirs.DocumentPrefix = "ADJ";
    theirs.AdjDate = Text::DateTime::fromDate(2026, 3, 1);
    auto lines = std::make_shared<AMBInventory::InventoryAdjustmentDetails>();
    // A full line of one bolt at 2, built without a form, so that the second user needs no window.
    lines->Add("Increase", 1, "Location1", "DC5", "Bolt", 1, "Each", 1, 1, 2, 2, 0);
    theirs.setAdjustmentDetails(lines);
    ASSERT_TRUE(theirs.Create_Adjustment()) << theirs.ErrDesc();
    {
        // The text of the failure depends on the engine, so this prompter takes any message. The
        // test asks for exactly one and that it is not empty.
        ProgramTesting::AnyMessage answers;
        Prompt::CurrentPrompterScope scope(answers);
        form->trigger("Save");
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_FALSE(answers.texts[0].empty());
    }
    // The failed save must leave no number behind: a number kept here would make the next save an
    // update of a document that does not exist.
    EXPECT_EQ(form->text("txtADJNo"), "");
    EXPECT_EQ(cell(*form, 1, Col::Quantity), "2");
    // The commit frees the counter and makes the other adjustment visible, so the form's next
    // attempt can go through.
    held->commit();
    held.reset();

    form->trigger("Save");
    EXPECT_EQ(theirs.AdjNo, "DCHOADJTMP1001");
    // The other user took TMP1001, so the repeated save gets TMP1002 and does not reuse a number
    // read before the wait.
    EXPECT_EQ(form->text("txtADJNo"), "DCHOADJTMP1002");
    EXPECT_EQ(rows("Inventory_Adjustment_Master"), 2);
}

TEST_P(InventoryAdjustmentFormTest, TypedNumbersAreCheckedBeforeProcessing) {
    // Makes processing ask for the final number instead of taking the next one from the counter.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Rights_No = '210'");
    // Number 77 is already used, but in branch B2. The check covers the whole company, so branch
    // HO may not take it either.
    db().execute("INSERT INTO Inventory_Adjustment_Master (INV_Adj_No, Inv_Adj_Identity, Company_Prefix, Branch_Prefix,"
                 " Document_Prefix, Processed_Flag, Cancel_Flag) VALUES ('DCB2ADJ77', '77', 'DC', 'B2', 'ADJ', 1, 0)");
    auto form = open();
    typeLine(*form, 1, "Increase", "5", "2");
    const Prompt::Input question{"Please Enter InventoryAdjustment No", "Ambrel", "0"};
    struct Case {
        Prompt::InputAnswer answer;
        std::string message;
    };
    for (const Case& c : {Case{{"abc", false}, "Please Enter Valid Numeric InventoryAdjustment No "},
                          Case{{"0", false}, "Please Enter Valid Numeric InventoryAdjustment No "},
                          Case{{"", true}, "Please Enter Valid Numeric InventoryAdjustment No "},
                          Case{{"77", false}, "InventoryAdjustment No Already Exists "}}) {
        SCOPED_TRACE(c.answer.text);
        prompter().expectInput(question, c.answer);
        prompter().expectMessage(Information(c.message), Prompt::Answer::OK);
        form->trigger("Process");
        prompter().verifyAllAnswered();
        // Process saves the adjustment before it asks. All four refusals leave that one document
        // under its temporary number, still open to another attempt.
        EXPECT_EQ(form->text("txtADJIdentity"), "TMP1001");
        EXPECT_TRUE(form->enabled("Process"));
        EXPECT_EQ(number("SELECT Processed_Flag FROM Inventory_Adjustment_Master WHERE INV_Adj_No = 'DCHOADJTMP1001'"),
                  0);
    }
    prompter().expectInput(question, {"500", false});
    form->trigger("Process");
    // The accepted number takes the place of the temporary one, in the form and in the stored key,
    // which becomes DCHOADJ500.
    EXPECT_EQ(form->text("txtADJIdentity"), "500");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_EQ(number("SELECT Processed_Flag FROM Inventory_Adjustment_Master WHERE INV_Adj_No = 'DCHOADJ500'"), 1);
}

TEST_P(InventoryAdjustmentFormTest, AFailedProcessLeavesItSavedAndTheCounterUnlocked) {
    // Without this account the posting has no other side, so processing fails after the save has
    // succeeded.
    db().execute("UPDATE Default_Account_Preferences SET Suspense_Account_No = NULL");
    // The document type starts out marked as locked. After the failure the mark has to be empty,
    // or the next user could not number a document.
    db().execute("UPDATE Document_Prefix SET lockedby = 'someone' WHERE Rights_No = '210'");
    auto form = open();
    typeLine(*form, 1, "Increase", "5", "2");
    prompter().expectMessage(
        Information("Invalid Adjustment account. Set the default Adjustment Account in Account Preferences."),
        Prompt::Answer::OK);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(form->text("txtADJIdentity"), "TMP1001");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_TRUE(form->enabled("Save"));
    EXPECT_TRUE(form->enabled("Process"));
    EXPECT_EQ(rows("Inventory_Adjustment_Master"), 1);
    EXPECT_EQ(number("SELECT Processed_Flag FROM Inventory_Adjustment_Master"), 0);
    EXPECT_EQ(db().scalar("SELECT lockedby FROM Document_Prefix WHERE Rights_No = '210' AND Branch_Prefix = 'HO'")
                  .toString(),
              "");
    // The failed processing is undone as a whole: the document stays as saved, and neither stock
    // nor movements have changed.
    EXPECT_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DC5'"), 0);
    EXPECT_EQ(rows("Stock_Movement"), 0);
}

// With the posting off, processing first says the ledger will not follow the cards and where to
// settle it; No processes nothing and keeps the typing, Yes moves the stock and posts nothing.
TEST_P(InventoryAdjustmentFormTest, WithThePostingOffProcessingFirstSaysTheLedgerIsLeftBehind) {
    db().execute("UPDATE Default_Inventory_Preferences SET Adjustment_Posting_Flag = 0");
    auto form = open();
    typeLine(*form, 1, "Increase", "5", "2");
    // One question serves both rounds. It has to match in text, buttons and icon, so a change to
    // the form's wording needs the same change here.
    const Prompt::Message undone{
        "\"When you Process the Inventory Adjustment , do you want to Post the amount to Accounts ?\" is off in the "
        "Inventory Preferences: processing moves the item cards but writes no ledger line, so the inventory account no "
        "longer agrees with the item cards. Settle it with a journal voucher between the inventory account and "
        "\"Suspense\", or tick the preference before processing.\n\nProcess it all the same?",
        "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question, {}};
    prompter().expectMessage(undone, Prompt::Answer::No);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(rows("Stock_Movement"), 0);
    EXPECT_EQ(form->cellText("Flex", 1, Col::Quantity), "2.00");

    // The same form is processed again after the No, which shows that the refusal left it usable.
    prompter().expectMessage(undone, Prompt::Answer::Yes);
    form->trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DC5'"), 2);
    // The ledger stays empty although the stock is now 2; that gap is what the question warned
    // about.
    EXPECT_EQ(rows("General_Ledger"), 0);
}

TEST_P(InventoryAdjustmentFormTest, AnAdjustmentProcessedInAnotherWindowIsOfferedInsteadOfStoredAgain) {
    // The scenario is run by a helper shared between document forms. This test supplies the form,
    // its number field, the method that displays a document and the typing of one line.
    ProgramTesting::CheckProcessedElsewhereIsOffered(
        prompter(), {"frmInventoryAdjustment", "txtADJNo", "DisplayAdjustment"},
        [](Testing::FormDriver& form) {
            form.trigger("New");
            typeLine(form, 1, "Increase", "5", "2");
        });
}

TEST_P(InventoryAdjustmentFormTest, AnAdjustmentProcessedInAnotherWindowIsNeitherStoredNorProcessedAgain) {
    auto form = open();
    typeLine(*form, 1, "Increase", "5", "2");
    form->trigger("Save");
    auto other = open();
    // The second window shows the document that the first has saved and still has open. Once it is
    // processed here, the first window works on an outdated state.
    adjustment(*other).DisplayAdjustment("DCHOADJTMP1001");
    other->trigger("Process");
    ASSERT_EQ(label(*other, "lblStatus"), "Processed");
    ASSERT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DC5'"), 2);

    form->typeCell("Flex", 1, Col::Quantity, "3");
    for (const char* button : {"Save", "Process"}) {
        SCOPED_TRACE(button);
        // The question names both numbers: TMP1001, which this window still shows, and 1001, which
        // the document got when it was processed.
        prompter().expectMessage({"The document TMP1001 was processed by another user as 1001. Show it?",
                                  "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question},
                                 Prompt::Answer::No);
        form->trigger(button);
        prompter().verifyAllAnswered();
        // After each No there is still one document and a stock of 2. Storing it again would make
        // a second document, and processing the new line would add 3 more.
        EXPECT_EQ(rows("Inventory_Adjustment_Master"), 1);
        EXPECT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DC5'"), 2);
    }
}

// Two copies on one saved adjustment: the later save would replace the other's lines without a
// word, so Save and Process are refused with the cards' text and keep the typing; shown again, the
// adjustment saves over the other's change.
TEST_P(InventoryAdjustmentFormTest, ASaveOverAnotherCopysSaveIsRefusedUntilTheAdjustmentIsShownAgain) {
    auto form = open();
    typeLine(*form, 1, "Increase", "5", "2");
    form->trigger("Save");
    auto other = open();
    adjustment(*other).DisplayAdjustment("DCHOADJTMP1001");
    // This save changes the stored document after the first window has read it, which is what the
    // first window has to notice.
    other->typeCell("Flex", 1, Col::Quantity, "4");
    other->trigger("Save");
    ASSERT_EQ(label(*other, "lblStatus"), "Updated");

    form->typeCell("Flex", 1, Col::Quantity, "3");
    for (const char* button : {"Save", "Process"}) {
        SCOPED_TRACE(button);
        prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
        form->trigger(button);
        prompter().verifyAllAnswered();
        EXPECT_EQ(cell(*form, 1, Col::Quantity), "3");
        // The other copy's 4 is still stored and this window still shows its 3, so neither side
        // has lost its entry.
        EXPECT_DOUBLE_EQ(number("SELECT Inv_Adj_Qty FROM Inventory_Adjustment_Detail"), 4);
        // The item has had no processed stock yet and the column may be null, so the query turns
        // that into 0.
        EXPECT_DOUBLE_EQ(number("SELECT COALESCE(Stock_In_Hand, 0) FROM Item_Master WHERE Item_Code = 'DC5'"), 0);
    }

    // Displaying the document again replaces the typed 3 by the stored 4 and takes over the newer
    // state, after which the same change goes through.
    adjustment(*form).DisplayAdjustment("DCHOADJTMP1001");
    EXPECT_EQ(cell(*form, 1, Col::Quantity), "4");
    form->typeCell("Flex", 1, Col::Quantity, "3");
    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DC5'"), 3);
}

TEST_P(InventoryAdjustmentFormTest, AProcessedAdjustmentLocksItsHeaderAndLines) {
    auto form = open();
    typeLine(*form, 1, "Increase", "5", "2");
    form->trigger("Process");
    EXPECT_EQ(form->text("txtADJIdentity"), "1001");
    EXPECT_FALSE(form->find<QPlainTextEdit>("txtComments").isEnabled());
    EXPECT_FALSE(form->find<QDateEdit>("dtpADJDate").isEnabled());
    EXPECT_FALSE(form->enabled("Save"));
    EXPECT_FALSE(form->enabled("Process"));
    EXPECT_FALSE(adjustment(*form).editable());
    // Neither the Delete key nor a double click removes a line now (no question is asked).
    Toolkit::GridView& view = flex(*form);
    // The Delete key works on the current cell, so a line that holds an item is made current
    // first. No question is queued, which makes any that came up count against the test.
    view.setFocus();
    view.setCurrentIndex(view.model()->index(1, Col::Quantity));
    pressDelete(view);
    EXPECT_EQ(cell(*form, 1, Col::ItemId), "5");

    // Shown again later, it is just as locked.
    auto again = open();
    // This form reads the document from the database and did not process it itself, so the lock
    // has to come from the stored flag.
    adjustment(*again).DisplayAdjustment("DCHOADJ1001");
    EXPECT_EQ(label(*again, "lblStatus"), "Processed");
    EXPECT_FALSE(again->enabled("Save"));
    EXPECT_FALSE(again->find<QPlainTextEdit>("txtComments").isEnabled());
    EXPECT_EQ(cell(*again, 1, Col::Quantity), "2");

    // A cancelled one shows locked as well.
    auto cancelled = open();
    // The processed document was saved as TMP1001 first, so this one gets TMP1002.
    typeLine(*cancelled, 1, "Increase", "5", "1");
    cancelled->trigger("Save");
    // The flag is set in the database behind the form. New then clears the window, so that the
    // display has to read the document afresh.
    db().execute("UPDATE Inventory_Adjustment_Master SET Cancel_Flag = 1 WHERE INV_Adj_No = 'DCHOADJTMP1002'");
    cancelled->trigger("New");
    adjustment(*cancelled).DisplayAdjustment("DCHOADJTMP1002");
    EXPECT_EQ(label(*cancelled, "lblStatus"), "Cancel");
    EXPECT_FALSE(cancelled->enabled("Process"));
    EXPECT_FALSE(cancelled->find<QDateEdit>("dtpADJDate").isEnabled());
    EXPECT_FALSE(adjustment(*cancelled).editable());
}

TEST_P(InventoryAdjustmentFormTest, TheDeleteKeyRemovesALineOnlyWhileTheAdjustmentCanChange) {
    // The second button is the default, so a careless Enter keeps the line.
    const Prompt::Message question{"Do you want to remove this item?", "Ambrel", Prompt::Buttons::YesNo,
                                   Prompt::Icon::Question, Prompt::DefaultButton::Second};
    auto form = std::make_unique<Testing::FormDriver>("frmInventoryAdjustment");  // ready without New
    Toolkit::GridView& view = flex(*form);
    typeLine(*form, 1, "Increase", "5", "2");
    // The grid keeps its size: the removed line is made up for by an empty one, and the number of
    // rows is the same after it.
    const int rowsBefore = view.grid().rows();
    view.setCurrentIndex(view.model()->index(1, Col::Quantity));
    prompter().expectMessage(question, Prompt::Answer::No);
    pressDelete(view);
    EXPECT_EQ(cell(*form, 1, Col::Type), "Increase");
    prompter().expectMessage(question, Prompt::Answer::Yes);
    pressDelete(view);
    EXPECT_EQ(cell(*form, 1, Col::Type), "");
    EXPECT_EQ(view.grid().rows(), rowsBefore);

    // Processed: nothing is asked or removed.
    typeLine(*form, 1, "Increase", "5", "2");
    // After processing no question is queued. The key must do nothing at all, not merely ask and
    // be told No.
    form->trigger("Process");
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    view.setCurrentIndex(view.model()->index(1, Col::Quantity));
    pressDelete(view);
    EXPECT_EQ(cell(*form, 1, Col::Type), "Increase");
}

// A double click on a filled cell edits it, as in every grid: the keys typed next are the cell's,
// and no question takes them.
TEST_P(InventoryAdjustmentFormTest, ADoubleClickOnAFilledCellEditsItAndRemovesNothing) {
    auto form = std::make_unique<Testing::FormDriver>("frmInventoryAdjustment");
    typeLine(*form, 1, "Increase", "5", "2");
    form->doubleClickCell("Flex", 1, Col::Quantity);
    // The key goes to the editor the double click opened and replaces the old quantity. Leaving
    // with Tab then puts the 7 into the cell.
    form->typeKeys("7");
    form->leave(Testing::FormDriver::Leave::Tab);
    EXPECT_EQ(cell(*form, 1, Col::Type), "Increase");
    EXPECT_EQ(cell(*form, 1, Col::Quantity), "7");
}

TEST_P(InventoryAdjustmentFormTest, AStoredAdjustmentOfThreeLinesShowsInEighteenRows) {
    addItem("DC6", "Nut", 1);
    addUnit("DC6", "Each", 1, 1, true, 2);
    {
        auto form = open();
        typeLine(*form, 1, "Increase", "5", "2");
        typeLine(*form, 2, "Increase", "6", "3");
        typeLine(*form, 3, "Increase", "5", "1");
        form->trigger("Save");
    }
    auto form = open();
    // The lookup answers with the short number and the form finds the whole document by it, so
    // this goes the user's way and not through DisplayAdjustment.
    MastersTesting::AnswerNextLookup("TMP1001");
    form->find<Toolkit::LookupImage>("ImgAdjustmentLookup").click();
    const GridModel::Grid& g = flex(*form).grid();
    // Three lines are stored, but the grid keeps 18 rows with its heading, all of them visible, so
    // there is room to go on typing.
    EXPECT_EQ(g.rows(), 18);
    for (int row = 0; row < g.rows(); ++row) EXPECT_TRUE(g.isRowShown(row)) << row;
    EXPECT_EQ(cell(*form, 2, Col::ItemId), "6");
    EXPECT_EQ(cell(*form, 2, Col::Price), "1.00");
    EXPECT_EQ(g.cellData(2, Col::ItemName), "Nut described");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    // A document that is already stored turns the Save button into an update.
    EXPECT_EQ(form->action("Save").text().toStdString(), "&Update");
    EXPECT_EQ(form->text("txtADJIdentity"), "TMP1001");
}

TEST_P(InventoryAdjustmentFormTest, PreviewPrintsTheNumberAndTheCompanyAsTyped) {
    db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                 " VALUES ('INVENTORY-ADJUSTMENTS', 1, 0, 1)");
    auto form = open();
    Reporting::ReportJob printed;
    // Takes the place of the real preview and printer: the job is kept for the checks, and true
    // reports it as done. The job is captured by reference, so it has to outlive the form's last
    // print.
    adjustment(*form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    // Before the first save there is no number to print, so the form refuses and no report is run.
    prompter().expectMessage(Information("Invalid Adjustment No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    prompter().verifyAllAnswered();

    typeLine(*form, 1, "Increase", "5", "2");
    form->trigger("Process");
    form->action("mnuPreview").trigger();
    EXPECT_EQ(printed.windowTitle, "Inventory Adjustment");
    EXPECT_EQ(printed.destination, Reporting::Destination::Preview);
    std::vector<std::string> lines;
    // Renders the captured job to plain text lines, so the content can be searched without a
    // printer or a window.
    const Reporting::Result result = Reporting::renderText(printed, lines);
    ASSERT_TRUE(result) << result.description;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    EXPECT_NE(text.find("O'Neil Traders"), std::string::npos) << text;
    EXPECT_NE(text.find("No. 1001"), std::string::npos) << text;
    EXPECT_NE(text.find("Bolt"), std::string::npos) << text;

    // The same report goes to the printer this time, with the number of copies from the print
    // settings.
    form->action("mnuPrint").trigger();
    EXPECT_EQ(printed.destination, Reporting::Destination::Printer);
    EXPECT_EQ(printed.copies, 1);

    // Option opens the print options of the adjustments.
    std::string optionsOf;
    // The options dialog is modal, so the timer reads its name and the document name it was opened
    // for, and then closes it. The text is left empty if no dialog came up.
    QTimer::singleShot(0, [&optionsOf] {
        auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(options, nullptr);
        optionsOf = options->objectName().toStdString() + " " + Toolkit::Program().Globals.FormName;
        options->reject();
    });
    form->trigger("Options");
    EXPECT_EQ(optionsOf, "frmPrintOption INVENTORY-ADJUSTMENTS");

    // A number no longer stored prints nothing.
    db().execute("DELETE FROM Inventory_Adjustment_Detail");
    // The lines are deleted before their document. The form still shows number 1001, so the print
    // has to look it up again and find it gone.
    db().execute("DELETE FROM Inventory_Adjustment_Master");
    prompter().expectMessage(Information("Adjustment Not found "), Prompt::Answer::OK);
    form->action("mnuPrint").trigger();
}

// The title, number, date and column headings always print; the company's lines only when the
// print settings ask for the header.
TEST_P(InventoryAdjustmentFormTest, ThePrintedHeaderFollowsThePrintSettings) {
    auto form = open();
    Reporting::ReportJob printed;
    adjustment(*form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    typeLine(*form, 1, "Increase", "5", "2");
    form->trigger("Process");
    // One processed document is printed twice. The settings are replaced between the two, so they
    // have to be read at each print and not when the form opens.
    for (const bool header : {true, false}) {
        SCOPED_TRACE(header ? "header" : "no header");
        db().execute("DELETE FROM Document_Print_Setup");
        db().execute("INSERT INTO Document_Print_Setup (Document_Name, Number_Of_Copies, Print_Flag, Header_Flag)"
                     " VALUES ('INVENTORY-ADJUSTMENTS', 1, 0, ?)",
                     {header ? 1 : 0});
        form->action("mnuPreview").trigger();
        std::vector<std::string> lines;
        const Reporting::Result result = Reporting::renderText(printed, lines);
        ASSERT_TRUE(result) << result.description;
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        for (const char* always : {"Inventory Adjustment", "No. 1001", "Date ", "Type", "Item ID", "Item Name",
                                   "Location", "Qty", "Amount", "Increase", "Bolt"})
            EXPECT_NE(text.find(always), std::string::npos) << always << "\n" << text;
        // The company's name must be there with the header on and absent with it off; comparing
        // the two truth values covers both rounds.
        EXPECT_EQ(text.find("O'Neil Traders") != std::string::npos, header) << text;
    }
}

AMB_DATABASE_TEST_SUITE(InventoryAdjustmentFormTest);

}  // namespace
