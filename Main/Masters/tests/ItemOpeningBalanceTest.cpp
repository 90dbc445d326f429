// The item opening balance form on both engines: the amount worked out from what is typed, the
// refusals, and a processing that moves stock and the inventory account (the stock and ledger
// invariants are checked after every test).

#include <gtest/gtest.h>

#include <QLabel>

#include <memory>

#include "Database/Invariants/BalancedTest.h"
#include "Main/Masters/MastersForms.h"
#include "Main/Masters/frmItemOpeningBalance.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"

namespace {

using ProgramTesting::Information;

// SetUpCase points the program's globals at the test database, so rows written through db() are
// the ones the form reads, and what Process stores can be checked with plain SQL. Each test types
// through the form driver rather than calling the form's own methods.
class ItemOpeningBalanceTest : public Invariants::BalancedTest {
protected:
    // The program scope is created before its globals are filled and the forms registered. The
    // item is stored as DC5, which is the company prefix DC followed by the 5 that open() hands to
    // the form.
    void SetUpCase() override {
        program_ = std::make_unique<ProgramTesting::ProgramScope>();
        auto& g = Toolkit::Program().Globals;
        g.ConnectionString = connectionString();
        g.CompanyPrefix = "DC";
        g.BranchPrefix = "HO";
        g.QtyDigits = 2;
        g.PricingDigits = 2;
        g.AmountDigits = 2;
        g.FiscalStartingDate(Text::DateTime::fromDate(2026, 1, 1));
        Masters::RegisterForms(Toolkit::Forms());
        db().execute("INSERT INTO Item_Master (Item_Code, Company_Prefix, Item_Name, Item_Type, Costing_Type)"
                     " VALUES ('DC5', 'DC', 'Bolt', 0, 'AVEG')");
    }
    void TearDownCase() override { program_.reset(); }
    Prompt::ScriptedPrompter& prompter() { return program_->prompter; }

    // A null id skips showRecord, which leaves the form without an item for the refusal case. The
    // cast is to a reference, so a form of another type throws std::bad_cast instead of yielding a
    // null pointer.
    std::unique_ptr<Testing::FormDriver> open(const char* id = "5", const char* name = "Bolt") {
        auto form = std::make_unique<Testing::FormDriver>("frmItemOpeningBalance");
        if (id) dynamic_cast<Masters::frmItemOpeningBalance&>(form->form()).showRecord(id, name);
        return form;
    }
    // The box is cleared first so that a second entry in the same form does not mix with the text
    // already there. Enter then commits the value, and the tests read the formatted text after it.
    static void enter(Testing::FormDriver& form, const char* box, const std::string& text) {
        form.find<QLineEdit>(box).clear();
        form.type(box, text);
        form.pressEnter(box);
    }
    double number(const std::string& sql) { return db().scalar(sql).toDouble(); }
    // The table name is joined into the SQL as it stands, so pass fixed names only.
    int rows(const std::string& table) { return db().scalar("SELECT COUNT(*) FROM " + table).toInt(); }

private:
    std::unique_ptr<ProgramTesting::ProgramScope> program_;
};

TEST_P(ItemOpeningBalanceTest, ProcessMovesStockAndTheInventoryAccountAndStaysDisabled) {
    auto form = open();
    enter(*form, "txtQty", "3");
    enter(*form, "txtCostPrice", "2.5");
    EXPECT_EQ(form->text("txtAmount"), "7.50");
    form->trigger("Process");

    EXPECT_EQ(form->find<QLabel>("lblStatus").text().toStdString(), "Processed");
    EXPECT_FALSE(form->enabled("Process"));
    // The same 3 x 2.50 must turn up in each place it is kept: one purchase log row, one stock
    // movement, quantity 3 at location 1 and on the item, and 7.5 on both the item and the
    // inventory account.
    EXPECT_EQ(number("SELECT Processed_Flag FROM Item_OB WHERE Item_Code = 'DC5'"), 1);
    EXPECT_EQ(rows("Purchase_Log"), 1);
    EXPECT_EQ(rows("Stock_Movement"), 1);
    EXPECT_DOUBLE_EQ(number("SELECT Location_Qty FROM LocationStock WHERE Item_Code = 'DC5' AND Inv_Location_Code = 1"), 3);
    EXPECT_DOUBLE_EQ(number("SELECT Stock_In_Hand FROM Item_Master WHERE Item_Code = 'DC5'"), 3);
    EXPECT_DOUBLE_EQ(number("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = 'DC5'"), 7.5);
    EXPECT_DOUBLE_EQ(number("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = 'DCHOAS11002'"), 7.5);

    auto again = open();  // the processed balance is shown and cannot be processed twice
    EXPECT_EQ(again->text("txtQty"), "3.00");
    EXPECT_FALSE(again->enabled("Process"));
}

// A company that prices finer than it keeps amounts: the box shows what is stored and brought into
// stock, quantity x price rounded once to the amount digits (3 x 0.125 -> 0.38).
TEST_P(ItemOpeningBalanceTest, TheAmountShownIsTheOneStored) {
    db().execute("UPDATE Company_Master SET PricingDigits = 3 WHERE Company_Prefix = 'DC'");
    // The company row and the loaded globals both hold the digits, so they are changed together
    // and before the form opens. With two pricing digits 0.125 would be cut to 0.12 or 0.13,
    // giving 0.36 or 0.39 instead of 0.38.
    Toolkit::Program().Globals.PricingDigits = 3;
    auto form = open();
    enter(*form, "txtQty", "3");
    enter(*form, "txtCostPrice", "0.125");
    EXPECT_EQ(form->text("txtAmount"), "0.38");
    form->trigger("Process");
    ASSERT_EQ(form->find<QLabel>("lblStatus").text().toStdString(), "Processed");
    EXPECT_DOUBLE_EQ(number("SELECT Opening_Amount FROM Item_OB WHERE Item_Code = 'DC5'"), 0.38);
    EXPECT_DOUBLE_EQ(number("SELECT Stock_Amount FROM Item_Master WHERE Item_Code = 'DC5'"), 0.38);
}

TEST_P(ItemOpeningBalanceTest, RefusedInputStoresNothingAndKeepsTheTyping) {
    struct Case {
        const char* name;
        const char* id;
        const char* qty;
        const char* price;
        std::string message;
    };
    // With quantity 0 the amount is 0 as well, yet the quantity message is expected, so the
    // quantity is checked before the amount. Nothing is stored by a refusal, which lets the cases
    // share one database.
    for (const Case& c : std::vector<Case>{{"no item", nullptr, "3", "2", "Invalid Item ID"},
                                           {"zero quantity", "5", "0", "2", "Invalid Opening Balance Quantity"},
                                           {"zero price", "5", "3", "0", "Invalid Opening Balance Amount"}}) {
        SCOPED_TRACE(c.name);
        auto form = open(c.id);
        enter(*form, "txtQty", c.qty);
        enter(*form, "txtCostPrice", c.price);
        // The answer has to be scripted before Process is triggered, because the message comes up
        // while the trigger runs.
        prompter().expectMessage(Information(c.message), Prompt::Answer::OK);
        form->trigger("Process");
        prompter().verifyAllAnswered();
        EXPECT_EQ(rows("Item_OB"), 0);
        EXPECT_EQ(form->text("txtCostPrice"), std::string(c.price) + ".00");
    }
    // The boxes take no grouping: "1,500" is 1500, never 1.
    auto form = open();
    enter(*form, "txtQty", "1,500");
    EXPECT_EQ(form->text("txtQty"), "1500.00");
    // The amount is the product of the values as shown: 2.34 x 1.50, not 2.336 x 1.5.
    enter(*form, "txtQty", "2.336");
    enter(*form, "txtCostPrice", "1.5");
    EXPECT_EQ(form->text("txtQty"), "2.34");
    // 2.34 x 1.50 gives 3.51, while the unrounded 2.336 x 1.5 is 3.504 and would show 3.50.
    EXPECT_EQ(form->text("txtAmount"), "3.51");
}

// Between the two openings only the account's Branch_Prefix changes, so that column decides. The
// account number contains HO throughout and does not count. A new form is opened each time because
// the button's state is checked on a freshly loaded form.
TEST_P(ItemOpeningBalanceTest, OnlyThisBranchsProcessedAccountsDisableProcess) {
    db().execute("UPDATE Chart_Of_Accounts SET Branch_Prefix = 'B2' WHERE Account_No = 'DCHOAS11001'");
    db().execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 1 WHERE Account_No = 'DCHOAS11001'");
    EXPECT_TRUE(open()->enabled("Process"));
    db().execute("UPDATE Chart_Of_Accounts SET Branch_Prefix = 'HO' WHERE Account_No = 'DCHOAS11001'");
    EXPECT_FALSE(open()->enabled("Process"));
}

AMB_DATABASE_TEST_SUITE(ItemOpeningBalanceTest);

}  // namespace
