// The opening balances window on both engines: which cells take amounts, the totals and the
// Process button, saving changed rows whole in one transaction and processing into the ledger.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <map>

#include "Database/Invariants/LedgerChecks.h"
#include "Main/Accounts/AccountsForms.h"
#include "Main/Accounts/tests/ChartFixture.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/StatusTexts.h"

namespace {

using ProgramTesting::Information;
using Testing::FormDriver;

// Rows of the whole tree once loaded.
enum Row { Liabilities = 1, Loans, Creditors, Assets, Cash, Bank, CurrentAccount, Stock, Debtors, Income, Sales };
// Columns of the grid "Flex" that take the amounts; column 0 shows the account's name and row 0
// the captions, so the Row values start at 1.
constexpr int kDebit = 3;
constexpr int kCredit = 4;

// The tests here read openings in two forms. The grid shows a positive amount in the Debit or the
// Credit column, while the table stores one signed figure, debit positive and credit negative. A
// row's position is fixed by the accounts of the chart, so the Row values and the accounts that
// SetUpCase adds must change together.
class OpeningBalancesTest : public AccountsTesting::ChartTest {
protected:
    void SetUpCase() override {
        ChartTest::SetUpCase();
        Accounts::RegisterForms(Toolkit::Forms());
        // These four join the base fixture's chart and take their places in the tree under their
        // head accounts: Loans and Creditors become rows 2 and 3, Debtors row 9, Sales row 11. One
        // more account here would shift the rows below it and the Row values with them.
        account("DCHOLI2100", "Loans", "2100", "DCHOLI2000", "Credit");
        account("DCHOLI2200", "Creditors", "2200", "DCHOLI2000", "Credit");
        account("DCHOAS1200", "Debtors", "1200", "DCHOAS1000", "Debit");
        account("DCHOIN4100", "Sales", "4100", "DCHOIN4000", "Credit");
        // Balances start from zero because the tests compare them with the ledger after Process; a
        // figure left here would have no ledger line behind it.
        db().execute("UPDATE Chart_Of_Accounts SET Account_Balance = 0");
        // Naming default accounts decides which rows refuse typing: Current account is refused
        // because it lies below the default bank account DCHOAS300, and Stock because it is the
        // default inventory account set next.
        db().execute("UPDATE Default_Account_Preferences SET AR_Account_No = 'DCHOAS1200', AP_Account_No = 'DCHOLI2200',"
                     " Bank_Account_No = 'DCHOAS300'");
        db().execute("UPDATE Default_Purchase_Preferences SET Inventory_Account_No = 'DCHOAS1100'");
        auto& g = Toolkit::Program().Globals;
        g.HomeCurrencyCode = "USD";
        g.FinanceStDate(Text::DateTime::fromDate(2026, 1, 1));
        // The writer holds this fixture's address, so it must not outlive the test; TearDownCase
        // takes it away.
        Toolkit::SetStatusWriter([this](int panel, const std::string& text) { panels[panel] = text; });
    }
    // The status writer is emptied before the base fixture is taken down, so no later status text
    // is written into the panels of a fixture that is gone.
    void TearDownCase() override {
        Toolkit::SetStatusWriter({});
        ChartTest::TearDownCase();
    }
    static std::string label(const FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    // Returns the stored, signed opening: a credit of 40.00 typed in the window reads back as -40.
    double opening(const std::string& accountNo) {
        return db().scalar("SELECT Opening_Balance FROM Chart_Of_Accounts WHERE Account_No = ?", {accountNo}).toDouble();
    }
    // 1 on a row whose opening was saved from this window, 0 once that amount is cleared. Openings
    // that come from customers and vendors have an amount but no flag.
    int flag(const std::string& accountNo) {
        return db().scalar("SELECT Opening_Balance_Flag FROM Chart_Of_Accounts WHERE Account_No = ?", {accountNo}).toInt();
    }
    // The last text written to each status panel, by panel number; an earlier text of the same
    // panel is overwritten.
    std::map<int, std::string> panels;
};

// The whole chart is longer than the window: scrolled to its last accounts, the captions of the
// amounts still stand above them.
TEST_P(OpeningBalancesTest, TheCaptionsStayAboveTheAccountsAsTheChartScrolls) {
    FormDriver form("frmAccountBalance");
    form.form().resize(1366, 260);
    auto& view = form.find<Toolkit::GridView>("Flex");
    // Events are processed so that the new height is laid out before scrolling, and again
    // afterwards so that the scrolled positions are the ones read.
    QApplication::processEvents();
    view.scrollToBottom();
    QApplication::processEvents();
    // Makes sure the grid really scrolled: in a window that held the whole chart, the caption row
    // would be in view anyway and the next check would prove nothing.
    ASSERT_GT(view.rowAt(0), 1) << "the chart fits the window";
    EXPECT_GE(view.RowPos(0), 0) << "the caption row scrolled away";
    EXPECT_EQ(form.cellText("Flex", 0, kDebit), "Debit");
    EXPECT_EQ(form.cellText("Flex", 0, kCredit), "Credit");
}

TEST_P(OpeningBalancesTest, TakesAmountsOnlyInPostingRowsAndOneSideAtATime) {
    // Stored before the window opens, because the form reads the openings as it loads. With 30.00
    // of debit and no credit the books do not balance, so Process starts disabled.
    db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = 30 WHERE Account_No = 'DCHOAS1100'");
    FormDriver form("frmAccountBalance");
    EXPECT_EQ(form.cellText("Flex", Sales, 0), "Sales");
    EXPECT_EQ(form.cellText("Flex", Stock, kDebit), "30.00");  // a default account: shown and counted
    EXPECT_EQ(label(form, "lblDebit"), "30.00");
    EXPECT_FALSE(form.enabled("Process"));

    // A default account's opening comes from elsewhere: typing there is refused and says where from.
    prompter().expectMessage(
        Information("The opening balance of Stock comes from the items' opening stock in the Item Master; it is not"
                    " typed here."),
        Prompt::Answer::OK);
    form.typeCell("Flex", Stock, kDebit, "55");
    // No message is expected for a head account: the typing is dropped without a word, and the
    // debit total still at 30.00 below shows that nothing was taken.
    form.typeCell("Flex", Assets, kDebit, "5");  // has sub-accounts
    prompter().expectMessage(
        Information("The opening balance of Current account comes from the banks' openings in the Bank List; it is not"
                    " typed here."),
        Prompt::Answer::OK);
    form.typeCell("Flex", CurrentAccount, kDebit, "5");  // below the default bank account
    prompter().verifyAllAnswered();
    EXPECT_EQ(label(form, "lblDebit"), "30.00");

    form.typeCell("Flex", Cash, kDebit, "25");
    EXPECT_EQ(form.cellText("Flex", Cash, kDebit), "25.00");
    // Cash already holds a debit of 25.00, so its credit cell takes nothing and stays empty; the
    // debit must go to zero first, as is done further down.
    form.typeCell("Flex", Cash, kCredit, "7");
    EXPECT_EQ(form.cellText("Flex", Cash, kCredit), "");
    for (const char* letter : {"a", "b", "c"})  // the letters never reach the cell, and each is said
        prompter().expectMessage(Information(Toolkit::RefusedLetter(letter)), Prompt::Answer::OK);
    form.typeCell("Flex", Sales, kDebit, "abc");
    // With all three letters refused the edit ends empty and the cell shows zero, so the debit
    // total is still 30.00 + 25.00 = 55.00.
    EXPECT_EQ(form.cellText("Flex", Sales, kDebit), "0.00");
    EXPECT_EQ(label(form, "lblDebit"), "55.00");
    prompter().expectMessage(Information("An opening balance cannot be negative: type it in the other column."),
                             Prompt::Answer::OK);
    form.typeCell("Flex", Loans, kCredit, "-5");
    EXPECT_EQ(form.cellText("Flex", Loans, kCredit), "0.00");
    EXPECT_EQ(label(form, "lblCredit"), "0.00");

    form.typeCell("Flex", Loans, kCredit, "55");
    EXPECT_EQ(label(form, "lblBalance"), "0.00");
    EXPECT_TRUE(form.enabled("Process"));
    // Zeroing the debit opens the credit side of the row. Debit is then 30.00 and credit 55.00 +
    // 1.00 = 56.00, which gives the balance of -26.00.
    form.typeCell("Flex", Cash, kDebit, "0");
    form.typeCell("Flex", Cash, kCredit, "1");
    EXPECT_EQ(label(form, "lblBalance"), "-26.00");
    EXPECT_FALSE(form.enabled("Process"));
}

TEST_P(OpeningBalancesTest, SavesChangedRowsWithOneStampAndProcessPostsABalancedDocument) {
    {
        FormDriver form("frmAccountBalance");
        form.typeCell("Flex", Cash, kDebit, "100");
        form.typeCell("Flex", Loans, kCredit, "60");
        form.typeCell("Flex", Sales, kCredit, "40");
        form.trigger("Save");
        EXPECT_EQ(label(form, "lblStatus"), "Saved");
        EXPECT_EQ(opening("DCHOIN4100"), -40);
        // Three rows were saved; a single distinct Last_Update among them shows that one stamp was
        // taken for the whole save and not one per row.
        EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT Last_Update) FROM Chart_Of_Accounts WHERE Opening_Balance_Flag = 1")
                      .toInt(),
                  1);
        form.trigger("Close");
    }
    // A second window, opened after the first is closed, so what it shows was read from the stored
    // rows.
    FormDriver form("frmAccountBalance");
    EXPECT_EQ(form.cellText("Flex", Sales, kCredit), "40.00");
    form.typeCell("Flex", Sales, kCredit, "0");  // cleared: stored as 0 and unflagged
    // With the 40.00 of Sales gone, Cash must come down from 100 to 60 to equal Loans; otherwise
    // Process would stay disabled.
    form.typeCell("Flex", Cash, kDebit, "60");
    form.trigger("Save");
    EXPECT_EQ(opening("DCHOIN4100"), 0);
    EXPECT_EQ(flag("DCHOIN4100"), 0);
    ASSERT_TRUE(form.enabled("Process"));
    form.trigger("Process");
    EXPECT_EQ(label(form, "lblStatus"), "Processed");
    EXPECT_EQ(panels[2], "Processed");
    EXPECT_FALSE(form.enabled("Save"));
    const Db::Recordset lines = db().query(
        "SELECT SUM(GL_Debit_Amount) AS D, SUM(GL_Credit_Amount) AS C, COUNT(*) AS N FROM General_Ledger"
        " WHERE Document_Prefix = 'AOB'");
    EXPECT_EQ(lines["D"].toDouble(), 60);
    EXPECT_EQ(lines["C"].toDouble(), 60);
    // One line each for Cash and Loans; the cleared Sales row posts none.
    EXPECT_EQ(lines["N"].toInt(), 2);
    EXPECT_TRUE(LedgerChecks::BalancesMatchLedger(db()));
}

// The books keep figures below 1,000,000,000 to the cent: a Save with an opening that rounds to it
// stores none of the openings typed.
TEST_P(OpeningBalancesTest, AnOpeningAtTheBoundIsRefusedAndTheSaveStoresNothing) {
    FormDriver form("frmAccountBalance");
    form.typeCell("Flex", Loans, kCredit, "60");
    // At two decimals this rounds up to exactly 1,000,000,000, which is already out of range. The
    // cell still takes it; the refusal comes at Save.
    form.typeCell("Flex", Cash, kDebit, "999999999.995");
    EXPECT_EQ(form.cellText("Flex", Cash, kDebit), "1000000000.00");
    prompter().expectMessage(
        Information(
            "Amounts, prices and quantities must be below 1,000,000,000: the books cannot keep larger ones to the cent."),
        Prompt::Answer::OK);
    form.trigger("Save");
    prompter().verifyAllAnswered();
    // The 60 of Loans is valid by itself, yet it is not stored either: the save takes all changed
    // rows or none.
    EXPECT_EQ(opening("DCHOLI2100"), 0);
    EXPECT_EQ(opening("DCHOAS200"), 0);
    EXPECT_NE(label(form, "lblStatus"), "Saved");

    form.typeCell("Flex", Cash, kDebit, "999999999.99");
    form.trigger("Save");
    EXPECT_EQ(label(form, "lblStatus"), "Saved");
    // Loans was not typed again: the refused save left it in the grid as a pending change, and
    // this save stores it.
    EXPECT_EQ(opening("DCHOLI2100"), -60);
}

TEST_P(OpeningBalancesTest, ProcessIsRefusedWhenTheStoredBalancesDoNotBalance) {
    FormDriver form("frmAccountBalance");
    form.typeCell("Flex", Cash, kDebit, "10");
    form.typeCell("Flex", Loans, kCredit, "10");
    // Another user's save of a row this window does not change.
    db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = 5, Opening_Balance_Flag = 1 WHERE Account_No = 'DCHOIN4100'");
    prompter().expectMessage(Information("Openining Balance is not equal."), Prompt::Answer::OK);
    // The window itself balances at 10 against 10, so Process is enabled. It saves first and then
    // adds up the stored rows, where the other user's 5 leaves 10 - 10 + 5 = 5, and it stops
    // before posting.
    form.trigger("Process");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM General_Ledger").toInt(), 0);
    EXPECT_EQ(opening("DCHOAS200"), 10);  // the save before it stands
    EXPECT_TRUE(form.enabled("Save"));
}

TEST_P(OpeningBalancesTest, TheOpeningsOfCustomersAndVendorsArePostedInTheOneBalancedDocument) {
    // As the customers' and vendors' openings leave their accounts: an amount, not flagged.
    db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = 30 WHERE Account_No = 'DCHOAS1200'");
    db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = -10 WHERE Account_No = 'DCHOLI2200'");
    FormDriver form("frmAccountBalance");
    form.typeCell("Flex", Cash, kDebit, "80");
    form.typeCell("Flex", Loans, kCredit, "100");
    // Debit is 30 + 80 = 110 and credit 10 + 100 = 110: the unflagged openings count in the
    // window's totals like the typed ones.
    EXPECT_EQ(label(form, "lblBalance"), "0.00");
    form.trigger("Process");

    EXPECT_EQ(label(form, "lblStatus"), "Processed");
    std::map<std::string, double> lines;
    for (Db::Recordset rs = db().query("SELECT Account_No, GL_Debit_Amount - GL_Credit_Amount AS Amount FROM "
                                       "General_Ledger WHERE Document_Prefix = 'AOB'");
         !rs.eof(); rs.moveNext())
        lines[rs["Account_No"].toString()] += rs["Amount"].toDouble();
    // Comparing the whole map also catches a line on an account that should have none. The four
    // amounts add up to zero, as a balanced document must.
    EXPECT_EQ(lines, (std::map<std::string, double>{
                         {"DCHOAS1200", 30}, {"DCHOAS200", 80}, {"DCHOLI2100", -100}, {"DCHOLI2200", -10}}));
    EXPECT_TRUE(LedgerChecks::BalancesMatchLedger(db()));
}

TEST_P(OpeningBalancesTest, AProcessedBranchOpensLockedAndMissingDefaultsRefuseAllTyping) {
    db().execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 1 WHERE Head_Account_Number = '0'");
    {
        FormDriver form("frmAccountBalance");  // processed top accounts keep Process off at any balance
        // A zero balance rules out a difference as the reason why Process is disabled in the next
        // check.
        EXPECT_EQ(label(form, "lblBalance"), "0.00");
        EXPECT_FALSE(form.enabled("Process"));
        EXPECT_TRUE(form.enabled("Save"));
    }
    db().execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 1");
    {
        FormDriver form("frmAccountBalance");
        EXPECT_EQ(label(form, "lblStatus"), "Processed");
        EXPECT_FALSE(form.enabled("Save"));
        EXPECT_FALSE(form.enabled("Process"));
        form.typeCell("Flex", Cash, kDebit, "5");
        EXPECT_EQ(form.cellText("Flex", Cash, kDebit), "");
    }
    // The flags are taken back so that the refusal below can only come from the missing default
    // account; a blank bank account counts as not set.
    db().execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 0");
    db().execute("UPDATE Default_Account_Preferences SET Bank_Account_No = ' '");
    prompter().expectMessage(Information("Set the Default Account Preferences"), Prompt::Answer::OK);
    FormDriver form("frmAccountBalance");
    EXPECT_EQ(panels[1], "Set the Default Account Preferences.");
    form.typeCell("Flex", Cash, kDebit, "5");
    EXPECT_EQ(form.cellText("Flex", Cash, kDebit), "");
}

TEST_P(OpeningBalancesTest, LettersAreRefusedProcessSaysWhyItWaitsAndAProcessedGridTakesNoTyping) {
    FormDriver form("frmAccountBalance");
    prompter().expectMessage(Information(Toolkit::RefusedLetter("a")), Prompt::Answer::OK);
    form.typeCell("Flex", Cash, kDebit, "2a5");  // the letter never reaches the cell
    EXPECT_EQ(form.cellText("Flex", Cash, kDebit), "25.00");
    // Pasted text that is not an amount is refused and the cell keeps what it held.
    auto& view = form.find<Toolkit::GridView>("Flex");
    view.grid().setCurrentCell(Cash, kDebit);
    view.EditCell();
    ASSERT_TRUE(view.IsEditing());
    // Setting the text directly passes by the key filter that refuses single letters, so the check
    // made when editing ends has to catch it, with a different message.
    view.setEditText("abc");
    prompter().expectMessage(Information("Invalid Number"), Prompt::Answer::OK);
    view.FinishEditing();
    EXPECT_EQ(form.cellText("Flex", Cash, kDebit), "25.00");
    EXPECT_EQ(label(form, "lblDebit"), "25.00");

    // Unbalanced: saved, and the window says why Process waits.
    form.trigger("Save");
    EXPECT_EQ(label(form, "lblStatus"), "Saved");
    EXPECT_FALSE(form.enabled("Process"));
    EXPECT_EQ(label(form, "lblProcessNote"),
              "Debit and credit differ by 25.00: the opening balances can be processed once they agree.");
    form.typeCell("Flex", Loans, kCredit, "25");
    EXPECT_EQ(label(form, "lblProcessNote"), "");
    ASSERT_TRUE(form.enabled("Process"));

    // Customer opening balances not yet processed: asked first; No processes nothing.
    db().execute("INSERT INTO Customer_OB (OBType, SL_No, Customer_Code, Ref_No, Balance_Amount, Company_Prefix,"
                 " Branch_Prefix) VALUES ('Debit', 1, 'DC1001', 'R1', 10, 'DC', 'HO')");
    const Prompt::Message question{
        "Some customer or vendor opening balances are not processed. Once the account opening balances are "
        "processed they can no longer be entered or processed. Process the account opening balances now?",
        "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question, Prompt::DefaultButton::Second};
    prompter().expectMessage(question, Prompt::Answer::No);
    form.trigger("Process");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM General_Ledger").toInt(), 0);
    EXPECT_NE(label(form, "lblStatus"), "Processed");
    EXPECT_TRUE(form.enabled("Process"));
    // The answer No is not remembered: the next Process asks again, and only Yes lets it post.
    prompter().expectMessage(question, Prompt::Answer::Yes);
    form.trigger("Process");
    EXPECT_EQ(label(form, "lblStatus"), "Processed");

    // Processed rows take no typing, and the footer stays the books'.
    form.typeCell("Flex", Cash, kDebit, "99");
    EXPECT_EQ(form.cellText("Flex", Cash, kDebit), "25.00");
    EXPECT_EQ(label(form, "lblDebit"), "25.00");
    EXPECT_TRUE(LedgerChecks::BalancesMatchLedger(db()));
}

TEST_P(OpeningBalancesTest, ClosingWithStoredOrTypedAmountsAsksWhetherToClose) {
    askSaveQuestion();
    // A stored amount is enough for the question; nothing is typed in this window before it is
    // closed.
    db().execute("UPDATE Chart_Of_Accounts SET Opening_Balance = 30 WHERE Account_No = 'DCHOAS200'");
    const Prompt::Message question{"Do you want to close ?", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question,
                                   Prompt::DefaultButton::Second};
    FormDriver form("frmAccountBalance");
    prompter().expectMessage(question, Prompt::Answer::No);
    form.trigger("Close");
    EXPECT_TRUE(form.isOpen());
    prompter().expectMessage(question, Prompt::Answer::Yes);
    // Escape closes by the same path as the Close command and asks the same question.
    form.pressEscape();
    EXPECT_FALSE(form.isOpen());
}

AMB_DATABASE_TEST_SUITE(OpeningBalancesTest);

}  // namespace
