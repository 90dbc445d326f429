// The change of master codes, driven as a user would on both engines: one transaction per run,
// the library's refusals rolling the whole run back, and lines checked before anything runs.

#include <gtest/gtest.h>

#include <QLabel>
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>

#include "Main/Masters/MastersForms.h"
#include "Database/Invariants/PartyChecks.h"
#include "Database/Invariants/StockChecks.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/FormRegistry.h"

namespace {

using ProgramTesting::Information;

// The seeded customers and item agree with their ledgers from the start, so a mismatch found after
// a case comes from the run. Codes are typed without the company prefix: 1001 in the grid is
// DC1001 in the tables.
class ChangeMasterCodesTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Masters::RegisterForms(Toolkit::Forms());
        // Acme owes 150 over two receivable lines; item DC7 holds 10 at 2 from one stock receipt.
        db().execute("INSERT INTO Customer_Master (Customer_Code, Customer_Name, Company_Prefix, Customer_Balance, "
                     "Customer_FC_Balance) VALUES ('DC1001', 'Acme', 'DC', 150, 150), ('DC1002', 'Bolt', 'DC', 0, 0), "
                     "('DC1003', 'Cord', 'DC', 0, 0)");
        // The two lines, 100 and 50, add up to the balance of 150 given to DC1001 above; CheckCase
        // would fail on any other sum.
        db().execute("INSERT INTO Accounts_Receivable_Ledger (Customer_Code, ARL_Debit_Amount, FC_ARL_Debit_Amount) "
                     "VALUES ('DC1001', 100, 100), ('DC1001', 50, 50)");
        // The item shares the name Bolt with customer DC1002, so only the chosen kind tells the
        // two apart. Its amount of 20 is 10 pieces at 2.
        db().execute("INSERT INTO Item_Master (Item_Code, Item_Name, Company_Prefix, Costing_Type, Stock_In_Hand, "
                     "Stock_Amount) VALUES ('DC7', 'Bolt', 'DC', 'FIFO', 10, 20)");
        db().execute("INSERT INTO Stock_Movement (Item_Code, Document_Type, Ob_Qty, Ob_Price, Ob_Amount, In_Qty, "
                     "In_Price, In_Amount, Out_Qty, Out_Price, Out_Amount, Cb_Qty, Cb_Price, Cb_Amount) "
                     "VALUES ('DC7', 'IN', 0, 0, 0, 10, 2, 20, 0, 0, 0, 10, 2, 20)");
    }
    // After every run, renamed or rolled back: party balances still equal their sub-ledger lines
    // and item stock the replay of its stock ledger.
    void CheckCase() override {
        // A rename that reached the master row but not its ledger lines would leave a balance
        // without lines, and these checks would report it.
        EXPECT_TRUE(PartyChecks::PartyBalancesMatchLines(db()));
        EXPECT_TRUE(StockChecks::StockMatchesLedger(db()));
    }
    // Column 1 takes the name, 2 the present code and 3 the new one. An empty newCode leaves
    // column 3 untouched, which gives a line that is not complete.
    static void line(Testing::FormDriver& form, int row, const std::string& name, const std::string& code,
                     const std::string& newCode) {
        form.typeCell("Flex", row, 1, name);
        form.typeCell("Flex", row, 2, code);
        if (!newCode.empty()) form.typeCell("Flex", row, 3, newCode);
    }
    // Sorted by code, and digits come before letters, so a renamed DCA1 is expected after DC1003.
    std::vector<std::string> customers() {
        std::vector<std::string> codes;
        for (Db::Recordset rs = db().query("SELECT Customer_Code FROM Customer_Master ORDER BY Customer_Code");
             !rs.eof(); rs.moveNext())
            codes.push_back(rs.field(size_t{0}).toString());
        return codes;
    }
    // Table and column names cannot be bound as parameters, so they are joined into the statement
    // and only the code is bound.
    int count(const std::string& table, const std::string& column, const std::string& code) {
        return db().scalar("SELECT COUNT(*) FROM " + table + " WHERE " + column + " = ?", {code}).toInt();
    }
    static std::string status(const Testing::FormDriver& form) {
        return form.find<QLabel>("lblStatus").text().toStdString();
    }
};

// Processing an empty grid gives a message and no status word. The two-line run then shows that
// one Process handles all filled rows.
TEST_P(ChangeMasterCodesTest, AnEmptyGridSaysSoAndARunRenamesEveryLine) {
    Testing::FormDriver form("frmChangeMasterCodes");
    prompter().expectMessage(Information("There are no codes to change."), Prompt::Answer::OK);
    form.trigger("Process");
    EXPECT_EQ(status(form), "");
    form.trigger("New");
    line(form, 1, "Acme", "1001", "A1");
    line(form, 2, "Bolt", "1002", "B1");
    form.trigger("Process");
    EXPECT_EQ(status(form), "Processed");
    EXPECT_EQ(customers(), (std::vector<std::string>{"DC1003", "DCA1", "DCB1"}));
    EXPECT_EQ(count("Accounts_Receivable_Ledger", "Customer_Code", "DCA1"), 2);  // the sub-ledger follows
}

// The second line fails in both cases, after a first line that is valid by itself. Since a refused
// run leaves the data as it was, the second case can start from the same customers.
TEST_P(ChangeMasterCodesTest, ARefusedLineRollsTheWholeRunBack) {
    struct Case {
        const char* secondNew;
        const char* text;
    };
    // A1 is taken only by the first line of the same run, while 1003 belongs to a customer stored
    // before it.
    const Case cases[] = {{"A1", "This A1 code already in use"}, {"1003", "This 1003 code already in use"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Testing::FormDriver form("frmChangeMasterCodes");
        line(form, 1, "Acme", "1001", "A1");
        line(form, 2, "Bolt", "1002", c.secondNew);
        prompter().expectMessage(Information(c.text), Prompt::Answer::OK);
        form.trigger("Process");
        EXPECT_EQ(status(form), "");
        EXPECT_EQ(customers(), (std::vector<std::string>{"DC1001", "DC1002", "DC1003"}));
        // Both ledger lines are back under the old code, so the first line's rename was undone
        // beyond the master row as well.
        EXPECT_EQ(count("Accounts_Receivable_Ledger", "Customer_Code", "DC1001"), 2);
    }
}

TEST_P(ChangeMasterCodesTest, TheLookupFillsTheNameAndCodeOfTheRowEdited) {
    // The seeded rows were inserted without a value for this flag, so it is set before the lookup
    // searches them.
    db().execute("UPDATE Customer_Master SET Customer_InActive_Flag = 0");
    Testing::FormDriver form("frmChangeMasterCodes");
    auto& flex = form.find<Toolkit::GridView>("Flex");
    // Row 1, column 2 is the code cell; the lookup is offered by the editor of that cell.
    flex.setCurrentIndex(flex.model()->index(1, 2));
    flex.EditCell();
    auto* editor = qobject_cast<QLineEdit*>(flex.Editor());
    // Ends the test if the cell's editor is not a line edit, since the pointer is used below.
    ASSERT_NE(editor, nullptr);
    MastersTesting::AnswerNextLookup("Bolt");
    // The lookup is the editor's first action. Its answer has to be queued beforehand, because the
    // trigger runs the lookup at once.
    editor->actions().front()->trigger();
    EXPECT_EQ(form.cellText("Flex", 1, 1), "Bolt");
    EXPECT_EQ(form.cellText("Flex", 1, 2), "1002");
    form.typeCell("Flex", 1, 3, "B2");
    form.trigger("Process");
    EXPECT_EQ(customers(), (std::vector<std::string>{"DC1001", "DC1003", "DCB2"}));
}

// Typing a code fills in the name straight away. An unknown code just leaves the name empty, and
// the refusal waits until Process.
TEST_P(ChangeMasterCodesTest, ATypedCodeIsLookedUpAsTheLookupDoesAndAnUnknownOneIsRefusedByRow) {
    Testing::FormDriver form("frmChangeMasterCodes");
    form.typeCell("Flex", 1, 2, "1002");
    EXPECT_EQ(form.cellText("Flex", 1, 1), "Bolt");
    form.typeCell("Flex", 1, 3, "B2");
    form.typeCell("Flex", 2, 2, "9999");
    EXPECT_EQ(form.cellText("Flex", 2, 1), "");
    form.typeCell("Flex", 2, 3, "Z9");
    prompter().expectMessage(Information("Row 2: there is no customer with the code \"9999\"."), Prompt::Answer::OK);
    form.trigger("Process");
    EXPECT_EQ(status(form), "");
    // Row 1 was valid, yet DC1002 keeps its code because row 2 was refused.
    EXPECT_EQ(customers(), (std::vector<std::string>{"DC1001", "DC1002", "DC1003"}));

    // Only the code of row 2 is typed again. Its new code Z9 and the whole of row 1 are still in
    // the grid, so DC1003 becomes DCZ9 and DC1002 becomes DCB2.
    form.typeCell("Flex", 2, 2, "1003");  // mended: both go
    EXPECT_EQ(form.cellText("Flex", 2, 1), "Cord");
    form.trigger("Process");
    EXPECT_EQ(status(form), "Processed");
    EXPECT_EQ(customers(), (std::vector<std::string>{"DC1001", "DCB2", "DCZ9"}));
}

// Row 2 has a name and a code but no new code; the complete row 1 is not run either.
TEST_P(ChangeMasterCodesTest, ALineWithoutANewCodeIsRefusedBeforeTheRun) {
    Testing::FormDriver form("frmChangeMasterCodes");
    line(form, 1, "Acme", "1001", "A1");
    line(form, 2, "Bolt", "1002", "");
    prompter().expectMessage(Information("Enter the new code of row 2."), Prompt::Answer::OK);
    form.trigger("Process");
    EXPECT_EQ(customers(), (std::vector<std::string>{"DC1001", "DC1002", "DC1003"}));
}

TEST_P(ChangeMasterCodesTest, AnotherKindClearsTheGridAndTheStatus) {
    // With a row in each log, the item rename has to reach four tables, which the loop below
    // checks one by one.
    db().execute("INSERT INTO Purchase_Log (Item_Code) VALUES ('DC7')");
    db().execute("INSERT INTO Sales_Log (Item_Code) VALUES ('DC7')");
    Testing::FormDriver form("frmChangeMasterCodes");
    line(form, 1, "Acme", "1001", "A1");
    form.trigger("Process");
    ASSERT_EQ(status(form), "Processed");
    // A line typed but not processed goes with the switch: it never runs as an item line nor later.
    form.trigger("New");
    line(form, 1, "Bolt", "1002", "B1");
    form.find<QRadioButton>("opnItems").click();
    EXPECT_EQ(status(form), "");
    EXPECT_EQ(form.cellText("Flex", 1, 1), "");
    EXPECT_EQ(form.cellText("Flex", 1, 2), "");
    // Typed as an item, code 7 stands for DC7 and becomes DC70.
    line(form, 1, "Bolt", "7", "70");
    form.trigger("Process");
    EXPECT_EQ(status(form), "Processed");
    for (const char* table : {"Item_Master", "Stock_Movement", "Purchase_Log", "Sales_Log"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(table, "Item_Code", "DC70"), 1);
        EXPECT_EQ(count(table, "Item_Code", "DC7"), 0);
    }
    // DCA1 comes from the first run. DC1002 is unchanged, which proves that the discarded line for
    // B1 never ran.
    EXPECT_EQ(customers(), (std::vector<std::string>{"DC1002", "DC1003", "DCA1"}));
}

}  // namespace

AMB_DATABASE_TEST_SUITE(ChangeMasterCodesTest);
