// The cheque deposit form on both engines, through its grid: what it lists, the checks before a
// deposit, a deposit into a bank, and an item another user moved meanwhile.

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

#include "Main/Bank/ChequeGrids.h"
#include "Main/Bank/tests/ChequeFormsFixture.h"
#include "Platform/Text/DateText.h"

namespace {

using BankFormsTesting::ChooseCell;
using BankFormsTesting::Flex;
using BankFormsTesting::TickCell;
using BankFormsTesting::Today;
using ProgramTesting::Information;
using Testing::FormDriver;
namespace DCol = Bank::DepositColumn;

// Drives the deposit form through its grid and compares what the grid shows with the rows of
// PDC_Master. SetUpCase leaves two items waiting: the memo's cheque 100777, dated today, in row 1,
// and the receipt's 200888, dated tomorrow, in row 2; the cases lean on that order. A case ticks
// rows, chooses banks, queues the message it expects and triggers Process, then reads the items
// back through item(). The message has to be queued before the trigger, because the prompt comes
// up while Process runs. Renaming the second bank gives the two accounts different names, so a
// name alone picks one.
class ChequeDepositTest : public BankFormsTesting::ChequeFormTest {
protected:
    void SetUpCase() override {
        ChequeFormTest::SetUpCase();
        db().execute("UPDATE Bank_List SET Bank_Name = 'Gulf Bank' WHERE Account_No = ?", {ChequeTesting::kSecondBank});
        addWaiting(memo);
        addWaiting(receipt);
    }
    static std::string caption(const FormDriver& form) { return form.find<QLabel>("lblCaption").text().toStdString(); }
    // Counts the filled rows below the header, row 0, up to the first one without a document
    // number. The bound is tested before the text is read: in a grid of 3 rows, rows 1 and 2 are
    // read, then 3 < 3 fails and 2 is returned.
    static int listed(FormDriver& form) {
        const GridModel::Grid& grid = Flex(form).grid();
        int rows = 0;
        while (rows + 1 < grid.rows() && !grid.text(rows + 1, DCol::DocumentNo).empty()) ++rows;
        return rows;
    }
};

TEST_P(ChequeDepositTest, OnlyTheBranchsReceivedItemsWaitingForDepositAreListed) {
    // Three copies of the receipt follow, each differing in what should keep it off the list:
    // already cleared, of an issued type, or of another branch. They keep the cheque number
    // 200888, so the count of 2 is what shows that none slipped in.
    ChequeTesting::Cheque cleared = receipt;
    cleared.pdcNo = "DCHOPDC1003";
    cleared.dueDate = Today().addDays(-3);
    addWaiting(cleared);
    // The item's Status stays as it was added; the Cleared column alone marks it as settled.
    db().execute("UPDATE PDC_Master SET Cleared = 'Yes' WHERE PDCNo = 'DCHOPDC1003'");
    ChequeTesting::Cheque issued = receipt;
    issued.pdcNo = "DCHOPDC1004";
    issued.type = "Vendor Payment";
    addWaiting(issued);
    ChequeTesting::Cheque elsewhere = receipt;
    elsewhere.pdcNo = "DCBRPDC1001";
    addWaiting(elsewhere);
    db().execute("UPDATE PDC_Master SET Branch_Prefix = 'BR' WHERE PDCNo = 'DCBRPDC1001'");

    FormDriver form = FormDriver::ForRight(603);
    EXPECT_EQ(caption(form), "Cheques to be deposited  : 2");
    ASSERT_EQ(listed(form), 2);
    const GridModel::Grid& grid = Flex(form).grid();
    // The stored numbers carry the company and branch prefix, as in DCHOPDC1001; the grid shows
    // the bare 1001.
    EXPECT_EQ(grid.text(1, DCol::DocumentNo), "1001");
    EXPECT_EQ(grid.text(1, DCol::ChequeNo), "100777");
    EXPECT_EQ(grid.text(1, DCol::ChequeDate), Text::Format(Today(), "dd/mm/yyyy"));
    EXPECT_EQ(grid.text(1, DCol::Amount), "250.00");
    EXPECT_EQ(grid.text(1, DCol::PartyCode), "0001");
    EXPECT_EQ(grid.text(2, DCol::ChequeNo), "200888");
    EXPECT_FALSE(grid.isTicked(1, DCol::Tick));
}

TEST_P(ChequeDepositTest, BadSelectionsAreToldAndNothingIsStored) {
    struct Case {
        const char* name;
        bool tickMemo, bankForMemo, tickReceipt, bankForReceipt;
        std::string message;
    };
    // In the second case the receipt fails twice, having no bank and a date of tomorrow, and the
    // message is about the bank: that check comes ahead of the date. The third case fills in the
    // bank, so the date is what is left to refuse. It keeps the date the form opens with, which
    // therefore has to lie before tomorrow.
    const Case cases[] = {
        {"nothing ticked", false, false, false, false, "Select the Cheques for processing."},
        {"a ticked item without bank", true, true, true, false, "Choose the Deposit Bank for selected cheques"},
        {"a cheque dated tomorrow", true, true, true, true, " Sorry![ 200888 ]You can not deposit before Cheque Date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormDriver form("frmChequeDeposit");
        if (c.tickMemo) TickCell(form, 1, DCol::Tick);
        if (c.bankForMemo) ChooseCell(form, 1, DCol::DepositBank, "First Bank");
        if (c.tickReceipt) TickCell(form, 2, DCol::Tick);
        if (c.bankForReceipt) ChooseCell(form, 2, DCol::DepositBank, "Gulf Bank");
        prompter().expectMessage(Information(c.message), Prompt::Answer::OK);
        form.trigger("Process");
        EXPECT_TRUE(form.enabled("Process"));
        // Counts over the whole table, so the memo is covered too: in the last two cases it is
        // ticked and has a bank, yet it must not be stored while the receipt beside it is refused.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PDC_Master WHERE Status <> 'Outstanding' OR BankID IS NOT NULL")
                      .toInt64(),
                  0);
    }
}

TEST_P(ChequeDepositTest, ATickedItemIsDepositedIntoItsBankOnThePickedDate) {
    FormDriver form("frmChequeDeposit");
    const Text::DateTime depositDate = Today().addDays(1);  // not before the cheque's date
    // Taken before Process so that Last_Update can be compared with it. The comparison below uses
    // its day alone, which keeps the time of day out of it.
    const Text::DateTime before = Text::DateTime::now();
    form.find<QDateEdit>("DTPDate").setDate(QDate(depositDate.year(), depositDate.month(), depositDate.day()));
    TickCell(form, 1, DCol::Tick);
    ChooseCell(form, 1, DCol::DepositBank, "First Bank");
    EXPECT_EQ(Flex(form).grid().text(1, DCol::DepositBank), "First Bank");
    // The tick decides what is deposited, not the bank: this row has a bank in the grid, and its
    // BankID must still be null after Process.
    ChooseCell(form, 2, DCol::DepositBank, "Gulf Bank");  // chosen but not ticked: stays
    form.trigger("Process");

    const Db::Recordset deposited = item(memo.pdcNo);
    EXPECT_EQ(deposited["Status"].toString(), "In Transit");
    EXPECT_EQ(deposited["BankID"].toString(), ChequeTesting::kBank);
    EXPECT_EQ(deposited["Deposit_Date"].toDateTime().datePart(), depositDate);
    EXPECT_GE(deposited["Last_Update"].toDateTime(), before.datePart());
    EXPECT_EQ(item(receipt.pdcNo)["Status"].toString(), "Outstanding");
    EXPECT_TRUE(item(receipt.pdcNo)["BankID"].isNull());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Bank_Ledger").toInt64(), 0);  // a deposit posts nothing
    EXPECT_EQ(form.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    EXPECT_EQ(panels[2], "Processed");
    // After a deposit both the button and the date are locked, so the same rows cannot be sent
    // again before New loads a fresh list.
    EXPECT_FALSE(form.enabled("Process"));
    EXPECT_FALSE(form.find<QDateEdit>("DTPDate").isEnabled());

    form.trigger("New");  // "&Clear"
    // Of the two items the memo is now In Transit and drops out, so the receipt moves up from row
    // 2 to row 1.
    EXPECT_EQ(caption(form), "Cheques to be deposited  : 1");
    EXPECT_EQ(listed(form), 1);
    EXPECT_EQ(Flex(form).grid().text(1, DCol::ChequeNo), "200888");
    EXPECT_TRUE(form.enabled("Process"));
    EXPECT_EQ(form.find<QLabel>("lblStatus").text().toStdString(), "");
}

// Settled later, the cheque would post into the closed year: the deposit itself is refused.
TEST_P(ChequeDepositTest, ADepositDatedInAClosedYearIsRefused) {
    // The closed year runs from 01/04/2025 to 31/03/2026, and the deposit below is dated on its
    // last day, so the end date itself counts as closed. Whenever today is later than that, the
    // deposit also precedes the cheque's date, and the message expected is still the one about the
    // year.
    db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date,"
                 " Fin_Yr_End_Flag) VALUES ('DC', 'HO', ?, ?, 1)",
                 {Text::DateTime::fromDate(2025, 4, 1), Text::DateTime::fromDate(2026, 3, 31)});
    FormDriver form("frmChequeDeposit");
    form.find<QDateEdit>("DTPDate").setDate(QDate(2026, 3, 31));
    TickCell(form, 1, DCol::Tick);
    ChooseCell(form, 1, DCol::DepositBank, "First Bank");
    prompter().expectMessage(Information("The financial year of 31/03/2026 is closed."), Prompt::Answer::OK);
    form.trigger("Process");
    EXPECT_EQ(item(memo.pdcNo)["Status"].toString(), "Outstanding");
    EXPECT_TRUE(item(memo.pdcNo)["Deposit_Date"].isNull());
    EXPECT_TRUE(form.enabled("Process"));
}

TEST_P(ChequeDepositTest, AnItemMovedByAnotherUserMeanwhileRefusesTheWholeDeposit) {
    // A copy of the memo with the same date and a lower cheque number takes row 1 and pushes the
    // memo to row 2. The item that fails is thus preceded by a good one, which shows whether the
    // good one is kept back as well.
    ChequeTesting::Cheque third = memo;
    third.pdcNo = "DCHOPDC1000";
    third.chequeNo = "100666";
    addWaiting(third);
    for (const char* move : {"UPDATE PDC_Master SET Status = 'In Transit', BankID = 'DCHOAS11105' WHERE PDCNo = ?",
                             "UPDATE PDC_Master SET Status = 'Cleared', Cleared = 'Yes' WHERE PDCNo = ?"}) {
        SCOPED_TRACE(move);
        // The first pass leaves the memo In Transit, which would keep it off the list of the
        // second; each pass starts with its items waiting again.
        db().execute("UPDATE PDC_Master SET Status = 'Outstanding', BankID = NULL, Cleared = 'No'");
        FormDriver form("frmChequeDeposit");
        TickCell(form, 1, DCol::Tick);  // 100666, sorted first by its number
        ChooseCell(form, 1, DCol::DepositBank, "First Bank");
        TickCell(form, 2, DCol::Tick);
        ChooseCell(form, 2, DCol::DepositBank, "First Bank");
        // The move comes after the form has loaded and the rows are ticked, so the grid still
        // shows the memo as waiting and Process has to find the change in the database.
        db().execute(move, {memo.pdcNo});
        // Read after the move, to hold what the other user left: In Transit with a bank in the
        // first pass, Cleared with a null bank in the second. The refused deposit must not
        // overwrite either.
        const Db::Recordset moved = item(memo.pdcNo);
        prompter().expectMessage(Information("Cheque [ 100777 ] is no longer waiting for deposit"), Prompt::Answer::OK);
        form.trigger("Process");
        EXPECT_EQ(item(third.pdcNo)["Status"].toString(), "Outstanding");
        EXPECT_EQ(item(memo.pdcNo)["Status"].toString(), moved["Status"].toString());
        EXPECT_EQ(item(memo.pdcNo)["BankID"].toString(), moved["BankID"].toString());
        EXPECT_TRUE(form.enabled("Process"));
    }
    db().execute("UPDATE PDC_Master SET Status = 'Outstanding', BankID = NULL, Cleared = 'No'");
}

// As in the other grids, a click ticks an item and a double click opens the bank list; the list
// names each bank, two accounts at one bank apart by their numbers.
TEST_P(ChequeDepositTest, AClickTicksAnItemAndADoubleClickOpensTheBankListWhichNamesTheBanks) {
    const auto offered = [](FormDriver& form) {
        form.doubleClickCell("Flex", 1, DCol::DepositBank);
        auto* list = qobject_cast<QComboBox*>(Flex(form).Editor());
        return list ? Testing::ComboEntries(*list) : QStringList{"no list"};
    };
    FormDriver form("frmChequeDeposit");
    form.clickCell("Flex", 1, DCol::Tick);
    EXPECT_TRUE(Flex(form).grid().isTicked(1, DCol::Tick));
    EXPECT_EQ(offered(form), (QStringList{"First Bank", "Gulf Bank"}));

    // With one name for both accounts the name no longer tells them apart, so the entries take on
    // the account number. A second form is opened to show the changed names.
    db().execute("UPDATE Bank_List SET Bank_Name = 'First Bank'");
    FormDriver again("frmChequeDeposit");
    EXPECT_EQ(offered(again), (QStringList{"First Bank - 100-200-300", "First Bank - 400-500-600"}));
}

// An item's bank is picked with the mouse or the keys that drop its list down.
TEST_P(ChequeDepositTest, TheBankListDropsDownByMouseF4AndAltDown) {
    for (const auto how : FormDriver::kDropDowns) {
        SCOPED_TRACE(FormDriver::NameOf(how));
        // A new form for each way of opening the list, so that a bank picked in an earlier pass
        // cannot pass for this one's.
        FormDriver form("frmChequeDeposit");
        form.pickFromList("Flex", 1, DCol::DepositBank, how, "Gulf Bank");
        EXPECT_EQ(form.cellText("Flex", 1, DCol::DepositBank), "Gulf Bank");
        EXPECT_FALSE(Flex(form).IsEditing());
    }
}

// At the keyboard: a bank's name typed on the cell, its first letter or more, picks it, whether left
// by Enter or Tab; two accounts at one bank apart by their numbers typed on. Space ticks.
TEST_P(ChequeDepositTest, TypingOnTheBankCellPicksTheBankAndSpaceTicksTheItem) {
    FormDriver form("frmChequeDeposit");
    form.typeCell("Flex", 1, DCol::DepositBank, "G");
    EXPECT_EQ(form.cellText("Flex", 1, DCol::DepositBank), "Gulf Bank");
    form.typeCell("Flex", 2, DCol::DepositBank, "First", FormDriver::Leave::Tab);
    EXPECT_EQ(form.cellText("Flex", 2, DCol::DepositBank), "First Bank");
    // The cell already holds First Bank; typing a whole name over it replaces the earlier choice.
    form.typeCell("Flex", 2, DCol::DepositBank, "Gulf Bank");
    EXPECT_EQ(form.cellText("Flex", 2, DCol::DepositBank), "Gulf Bank");
    // The click ticks the item and leaves the cell current, so the spaces typed next go to it: the
    // first takes the tick off, the second puts it back.
    form.clickCell("Flex", 1, DCol::Tick);
    ASSERT_TRUE(Flex(form).grid().isTicked(1, DCol::Tick));
    form.typeKeys(" ");
    EXPECT_FALSE(Flex(form).grid().isTicked(1, DCol::Tick));
    form.typeKeys(" ");
    EXPECT_TRUE(Flex(form).grid().isTicked(1, DCol::Tick));

    db().execute("UPDATE Bank_List SET Bank_Name = 'First Bank'");
    FormDriver again("frmChequeDeposit");
    // Both entries begin with "First Bank - "; the 4 is the first character that differs,
    // 400-500-600 against 100-200-300.
    again.typeCell("Flex", 1, DCol::DepositBank, "First Bank - 4");
    EXPECT_EQ(again.cellText("Flex", 1, DCol::DepositBank), "First Bank - 400-500-600");
}

TEST_P(ChequeDepositTest, OnlyTheTickAndTheBankOfAnItemCanBeEdited) {
    FormDriver form("frmChequeDeposit");
    Toolkit::GridView& view = Flex(form);
    for (int col : {DCol::DocumentNo, DCol::ChequeNo, DCol::Amount, DCol::PartyName}) {
        view.setCurrentIndex(view.model()->index(1, col));
        view.EditCell();
        EXPECT_FALSE(view.IsEditing()) << col;
    }
    // The accounts go after the form was opened, and the bank cell must still refuse to edit: the
    // choices are those in the table when editing starts, not when the form was loaded.
    db().execute("DELETE FROM Bank_List");
    view.setCurrentIndex(view.model()->index(1, DCol::DepositBank));
    view.EditCell();
    EXPECT_FALSE(view.IsEditing());  // a branch without bank accounts offers none
}

}  // namespace

// A TEST_P body runs only with the parameters its suite is instantiated with; this line supplies
// them, one for each engine.
AMB_DATABASE_TEST_SUITE(ChequeDepositTest);
