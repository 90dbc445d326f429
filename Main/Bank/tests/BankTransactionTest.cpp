// The bank transaction window on both engines, through its widgets: a withdrawal typed, saved
// under a temporary number and processed into the ledgers; the line grid's editor; the checks; the
// numbering, by counter and by hand; two users processing one transaction; the display of stored
// ones; and the printed transaction.

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <optional>

#include "Components/AMBSystem/ShownRow.h"
#include "Database/Invariants/BalancedTest.h"
#include "Database/Testing/FirstCompany.h"
#include "Main/Bank/frmBankTransaction.h"
#include "Main/Bank/tests/BankFormsFixture.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Toolkit/Lookups/LookupDialog.h"
#include "Platform/Reporting/Report.h"
#include "Platform/Text/Convert.h"

namespace {

using ProgramTesting::Information;
using Testing::FormDriver;
using BankFormsTesting::kBank;

// The window's own checks speak in this form, with OK alone and no icon. The refusals of a number
// and of a stale save are expected through Information instead, so a test has to pick the matching
// one.
Prompt::Message Plain(std::string text) { return {std::move(text), "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, {}}; }

// Each helper works through the widgets by object name or reads the tables back. In the line grid,
// row 0 is the heading and typing starts at row 1; the columns are 0 account, 1 account name, 2
// narration, 3 cheque number, 4 amount and 5 the full ledger account, such as DCHOEX51101 for a
// typed 51101.
class BankTransactionTest : public BankFormsTesting::BankFormTest<Invariants::BalancedTest> {
protected:
    void SetUpCase() override {
        // The base set-up goes first, because adding the bank already needs the database it
        // prepares.
        BankFormTest::SetUpCase();
        useReportTemplates();
        addBank(kBank, "Main Bank Account", 100245);
    }

    // The bank's own account number and its ledger account are stored apart: DCHOAS11101 goes into
    // Account_No and DCHOAS11101-card into Bank_Account_No. Code that mixes up the two columns
    // then finds no match instead of passing by luck.
    void addBank(const std::string& accountNo, const std::string& name, int nextCheque) {
        db().execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Bank_Account_Name,"
                     " Account_No, Account_Name, Bank_Name, Next_Check_No) VALUES ('DC', 'HO', ?, ?, ?, ?, 'First"
                     " Bank', ?)",
                     {accountNo + "-card", name, accountNo, name, nextCheque});
    }

    static Bank::frmBankTransaction& window(FormDriver& form) {
        // The cast is to a reference, so a driver holding another kind of form throws
        // std::bad_cast here rather than handing on a null pointer.
        return dynamic_cast<Bank::frmBankTransaction&>(form.form());
    }
    static std::string label(const FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    static Toolkit::GridView& lines(FormDriver& form) { return form.find<Toolkit::GridView>("MSFList"); }
    static std::pair<int, int> current(FormDriver& form) {
        const GridModel::Grid& grid = lines(form).grid();
        return {grid.currentRow(), grid.currentColumn()};
    }
    // Keys typed into the open cell editor without Enter.
    static void typeKeys(FormDriver& form, const std::string& text) {
        // The grid can hold several line edits, and only the visible one is the open cell editor.
        // If none is visible the loop falls through to a failure that is recorded without stopping
        // the test.
        for (QLineEdit* editor : lines(form).findChildren<QLineEdit*>())
            if (editor->isVisible()) {
                for (const QChar c : QString::fromStdString(text)) {
                    // The key code is 0 and only the text counts, so each character goes in as a
                    // separate key press. That lets a test look at the cell and the total between
                    // keys, before anything is committed.
                    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(editor, &key);
                }
                return;
            }
        ADD_FAILURE() << "no cell editor is open";
    }
    // Enter in the open cell editor, as the user presses it there.
    static void enterInEditor(FormDriver& form) {
        for (QLineEdit* editor : lines(form).findChildren<QLineEdit*>())
            if (editor->isVisible()) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(editor, &key);
                // Lets events queued by Enter run before the caller asks for the current cell.
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no cell editor is open";
    }
    // The answer has to be queued before the click, since the click itself opens the lookup. The
    // identity is the short account number, and the default is the bank that the set-up added.
    static void chooseBank(FormDriver& form, const std::string& identity = "11102") {
        MastersTesting::AnswerNextLookup(identity);
        form.find<QToolButton>("ImgAccountNo").click();
    }
    // A line typed as the user does: account, narration, amount, each with Enter.
    static void typeLine(FormDriver& form, int row, const std::string& account, const std::string& amount) {
        form.typeCell("MSFList", row, 0, account);
        form.typeCell("MSFList", row, 2, "Line " + std::to_string(row));
        form.typeCell("MSFList", row, 4, amount);
    }
    static void typeWithdrawal(FormDriver& form) {
        chooseBank(form);
        typeLine(form, 1, "51101", "50");
        typeLine(form, 2, "51105", "300");
        form.type("txtTotalAmount", "350");
    }
    // The column name is pasted into the statement and so must be a literal from a test; the
    // document number is bound. It is the full number, such as DCHOBKT1001, not the short one the
    // window shows.
    std::string header(const char* column, const std::string& number) {
        return text(std::string("SELECT ") + column + " FROM BankTransaction WHERE BANKTRANSExtDocumentNo = ?", {number});
    }
    // The column also decides which table is read. An expression may be passed as well, as the
    // test of the temporary numbers does with COALESCE(lockedby, '').
    std::string counter(const char* column) {
        return text(std::string("SELECT ") + column + " FROM " + Testing::CounterTable(column) +
                    " WHERE Document_Prefix = 'BKT' AND Branch_Prefix = 'HO'");
    }
    // Call this before the window processes anything. Manual_Flag set to 1 makes processing ask
    // for the number instead of drawing it from the counter.
    void setCounter(const char* column, const Db::Value& value) {
        db().execute(std::string("UPDATE Document_Prefix SET ") + column + " = ? WHERE Rights_No = '602'", {value});
    }
    // A transaction without lines saves and is then refused by the processing.
    void processLineless(FormDriver& form) {
        // Only the bank is chosen, so the save succeeds and the processing fails. The transaction
        // stays stored under its temporary number, which makes this the short way to a saved
        // document.
        chooseBank(form);
        prompter().expectMessageText("Error while Processing, Invalid Temporary Transaction No.", Prompt::Answer::OK);
        form.trigger("Process");
    }
};

TEST_P(BankTransactionTest, AWithdrawalIsSavedProcessedAndPostedAgainstTheBank) {
    FormDriver form = FormDriver::ForRight(602);
    EXPECT_EQ(form.text("cboType"), "Withdrawal");
    EXPECT_EQ(panels[2], "New Record");
    EXPECT_FALSE(form.enabled("Print"));
    typeWithdrawal(form);
    // The cheque number comes from the bank's Next_Check_No when the bank is chosen; the test
    // types none.
    EXPECT_EQ(form.text("txtChequeNo"), "100245");
    EXPECT_EQ(label(form, "lblBankName"), "Main Bank Account");
    EXPECT_DOUBLE_EQ(window(form).LineTotal(), 350);
    form.trigger("Process");

    EXPECT_EQ(form.text("txtTransactionIdentity"), "1001");
    EXPECT_EQ(form.find<QLineEdit>("txtTransactionNo").text().toStdString(), "DCHOBKT1001");
    EXPECT_EQ(label(form, "lblStatus"), "Processed");
    EXPECT_FALSE(window(form).SaveEnabled());
    EXPECT_FALSE(form.enabled("Process"));
    EXPECT_FALSE(lines(form).isEnabled());
    EXPECT_EQ(counter("Temp_Next_No"), "1002");  // it was saved as DCHOBKTTMP1001 first
    // Both counters start at 1001 and each gave out one number: the temporary one for the save,
    // the final one for the processing.
    EXPECT_EQ(counter("Document_Next_No"), "1002");
    EXPECT_EQ(header("BANKTRANSPostedYN", "DCHOBKT1001"), "1");
    // The lines carry the final number too, so processing renumbers the details along with the
    // header.
    EXPECT_EQ(text("SELECT COUNT(*) FROM BankTransactionDetail WHERE BANKTRANSDDocumentNo = 'DCHOBKT1001'"), "2");
    EXPECT_DOUBLE_EQ(number("SELECT SUM(BL_Credit_Amount) FROM Bank_Ledger WHERE Account_No = ? AND Document_No ="
                            " 'DCHOBKT1001'",
                            {kBank}),
                     350);
    // Each line debits its own expense account, 50 and 300, and the bank is credited once with the
    // sum, 350, so the two sides balance.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(GL_Debit_Amount) FROM General_Ledger WHERE Account_No = 'DCHOEX51101'"), 50);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(GL_Debit_Amount) FROM General_Ledger WHERE Account_No = 'DCHOEX51105'"), 300);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(GL_Credit_Amount) FROM General_Ledger WHERE Account_No = ?", {kBank}), 350);
    // The query needs no condition because this test has a single bank; a second addBank here
    // would make it ambiguous.
    EXPECT_EQ(text("SELECT Next_Check_No FROM Bank_List"), "100245");  // a withdrawal does not raise it
}

// The toolbar's captions and tips, and the print menu's entries, as the window opens, after a
// process and after New.
// The bank account lookup heads its columns in words, on either engine.
TEST_P(BankTransactionTest, TheBankAccountLookupHeadsItsColumnsInWords) {
    FormDriver form = FormDriver::ForRight(602);
    std::vector<std::string> headings;
    // The click below does not return until the modal lookup closes. The zero timer is therefore
    // set first and fires inside the dialog's own event loop, where the lookup is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(lookup, nullptr);
        const GridModel::Grid& grid = lookup->grid()->grid();
        for (int c = 0; c < grid.columns(); ++c)
            if (!grid.isColumnHidden(c)) headings.push_back(grid.text(0, c));
        // Ends the dialog without a choice, which lets the click return and the headings be
        // compared.
        lookup->reject();
    });
    form.find<QToolButton>("ImgAccountNo").click();
    EXPECT_EQ(headings, (std::vector<std::string>{"Account No", "Account Name", "Bank Name"}));
}

TEST_P(BankTransactionTest, TheToolbarShowsItsOwnTextsBeforeAndAfterAProcess) {
    FormDriver form = FormDriver::ForRight(602);
    // Joins caption and tip of four actions, then the print menu's entries without separators.
    // Every part adds a space after it, which is why the expected text ends in one, and the
    // ampersands are the shortcut marks inside the captions.
    const auto texts = [&] {
        std::string all;
        for (const char* name : {"Save", "Process", "Print", "Options"})
            all += form.action(name).text().toStdString() + " (" + form.action(name).toolTip().toStdString() + ") ";
        for (const QAction* entry : form.action("Print").menu()->actions())
            if (!entry->isSeparator()) all += entry->text().toStdString() + " ";
        return all;
    };
    const std::string expected = "&Save (Save this Transaction) Process (Process this Transaction) &Print (Print this"
                                 " Transaction) Option (Print Option) &Preview P&rint ";
    EXPECT_EQ(texts(), expected);
    typeWithdrawal(form);
    form.trigger("Process");
    // Stops here if processing failed, since the comparison after it would otherwise pass on a
    // window that never changed state.
    ASSERT_EQ(label(form, "lblStatus"), "Processed");
    EXPECT_EQ(texts(), expected);
    form.trigger("New");
    EXPECT_EQ(texts(), expected);
}

TEST_P(BankTransactionTest, EnterMovesAlongALineAndTheTotalFollowsEveryKey) {
    FormDriver form("frmBankTransaction");
    // The type decides where Enter leads from the narration: a withdrawal skips the cheque column
    // and lands on the amount in column 4, a deposit stops at the cheque number in column 3.
    struct Case {
        const char* type;
        std::pair<int, int> afterNarration;
    };
    for (const Case& c : {Case{"Withdrawal", {1, 4}}, Case{"Deposit", {1, 3}}}) {
        SCOPED_TRACE(c.type);
        // Both types run in one window, so New has to clear the first round's line before the type
        // is chosen.
        form.trigger("New");
        form.choose("cboType", c.type);
        form.typeCell("MSFList", 1, 0, "51101");
        EXPECT_EQ(form.cellText("MSFList", 1, 1), "Bank Charges");
        EXPECT_EQ(current(form), std::make_pair(1, 2));
        form.typeCell("MSFList", 1, 2, "Fee");
        EXPECT_EQ(current(form), c.afterNarration);
        if (c.afterNarration.second == 3) enterInEditor(form);  // an empty cheque number moves on
        EXPECT_EQ(current(form), std::make_pair(1, 4));
        // No Enter follows, yet the cell and the total must already show the amount: both follow
        // the editor key by key.
        typeKeys(form, "1");
        EXPECT_EQ(form.cellText("MSFList", 1, 4), "1.00");
        EXPECT_DOUBLE_EQ(window(form).LineTotal(), 1);
        // Continues the open text "1". The letter and the second point are dropped, so the keys 2,
        // a, point, 5, point leave 12.5, which the cell shows as 12.50.
        typeKeys(form, "2a.5.");
        EXPECT_EQ(form.cellText("MSFList", 1, 4), "12.50");
        EXPECT_DOUBLE_EQ(window(form).LineTotal(), 12.5);
        enterInEditor(form);  // Enter commits and goes to the next line's account
        EXPECT_EQ(current(form), std::make_pair(2, 0));
        enterInEditor(form);  // Enter on an empty account does nothing
        EXPECT_EQ(current(form), std::make_pair(2, 0));
    }
}

TEST_P(BankTransactionTest, TheLastRowsAmountAddsARowAndADeletedLineKeepsTheRows) {
    FormDriver form("frmBankTransaction");
    GridModel::Grid& grid = lines(form).grid();
    // Rows 1 to 18 are filled directly in the grid, without keys or account lookups, so that row
    // 19 is the last one and the first to be typed.
    for (int row = 1; row <= 18; ++row) {
        grid.setText(row, 0, "51101");
        grid.setText(row, 1, "Bank Charges");
        grid.setText(row, 5, "DCHOEX51101");
    }
    typeLine(form, 19, "51105", "5");
    // The grid has 20 rows with its heading, so the last line is row 19. Enter on that line's
    // amount appends row 20 and moves to its account.
    EXPECT_EQ(grid.rows(), 21);
    EXPECT_EQ(current(form), std::make_pair(20, 0));

    form.trigger("New");
    typeLine(form, 1, "51101", "10");
    typeLine(form, 2, "51105", "20");
    typeLine(form, 3, "51101", "40");
    EXPECT_DOUBLE_EQ(window(form).LineTotal(), 70);
    // Enter on the third amount moved on to the fourth line. Escape leaves that cell before the
    // test picks the line to delete.
    form.pressEscape();
    // The double click deletes the line of the current cell, so the cell must be set before it.
    grid.setCurrentCell(2, 0);
    prompter().expectMessage({"Do you want to Delete this Record ?", "Ambrel", Prompt::Buttons::YesNo,
                              Prompt::Icon::Question, Prompt::DefaultButton::Second},
                             Prompt::Answer::Yes);
    lines(form).DblClick();
    EXPECT_EQ(grid.rows(), 20);
    EXPECT_EQ(grid.text(2, 4), "40.00");
    EXPECT_DOUBLE_EQ(window(form).LineTotal(), 50);
}

TEST_P(BankTransactionTest, AnUnknownAccountIsEmptiedWithTheLedgersReason) {
    FormDriver form("frmBankTransaction");
    prompter().expectMessageText("Account not found", Prompt::Answer::OK);
    form.typeCell("MSFList", 1, 0, "99999");
    EXPECT_EQ(form.cellText("MSFList", 1, 0), "");
    // The full ledger account in column 5 must be empty as well; a value left there would belong
    // to no account shown on the line.
    EXPECT_EQ(form.cellText("MSFList", 1, 5), "");
    EXPECT_EQ(current(form), std::make_pair(1, 0));
}

// The type gives the direction: a typed "-" reaches the cell, which refuses it and stays open.
TEST_P(BankTransactionTest, ANegativeAmountIsRefusedOnItsCell) {
    FormDriver form("frmBankTransaction");
    form.choose("cboType", "Withdrawal");
    chooseBank(form);
    form.typeCell("MSFList", 1, 0, "51101");
    form.typeCell("MSFList", 1, 2, "Fee");
    prompter().expectMessage(Plain(Bank::kNegativeAmount), Prompt::Answer::OK);
    form.typeCell("MSFList", 1, 4, "-150");
    EXPECT_EQ(current(form), std::make_pair(1, 4));
    EXPECT_TRUE(lines(form).IsEditing());
    // The refused text is still in the open editor, so it is emptied first; otherwise the new
    // digits would join "-150".
    for (QLineEdit* editor : lines(form).findChildren<QLineEdit*>())
        if (editor->isVisible()) editor->clear();
    typeKeys(form, "150");
    enterInEditor(form);
    EXPECT_EQ(lines(form).grid().text(1, 4), "150.00");

    // The total in the header follows the same rule, but it is checked when processing starts. The
    // refusal puts the focus on the field and comes before the save, so no row is stored.
    form.type("txtTotalAmount", "-150");
    prompter().expectMessage(Plain(Bank::kNegativeAmount), Prompt::Answer::OK);
    form.trigger("Process");
    EXPECT_EQ(form.focused(), "txtTotalAmount");
    EXPECT_EQ(text("SELECT COUNT(*) FROM BankTransaction"), "0");
}

TEST_P(BankTransactionTest, ChecksRefuseInOrderAndWriteNothing) {
    // With a second bank in place, a transfer has a valid counterpart, and the refusal below
    // concerns the account typed on the line.
    addBank("DCHOAS11101", "Cash Box", 1);
    struct Case {
        const char* type;
        const char* amount;
        const char* message;
    };
    // The first case misses the line sum of 350 by one cent. The second has the right total and so
    // gets past that check to the next one, which names the first line's account, 51101, because a
    // transfer needs bank accounts on its lines.
    for (const Case& c : {Case{"Withdrawal", "349.99", "Please Check the amount"},
                         Case{"Transfer", "350", "51101 Bank Charges is not a valid Bank Account"}}) {
        SCOPED_TRACE(c.message);
        FormDriver form("frmBankTransaction");
        form.choose("cboType", c.type);
        typeWithdrawal(form);
        // Replaces the 350 that typeWithdrawal has just entered.
        form.type("txtTotalAmount", c.amount);
        prompter().expectMessage(Plain(c.message), Prompt::Answer::OK);
        form.trigger("Process");
        EXPECT_EQ(text("SELECT COUNT(*) FROM BankTransaction"), "0");
    }
    // An empty window lacks everything, and the bank account is the one thing it asks for.
    FormDriver form("frmBankTransaction");
    prompter().expectMessage(Plain("Enter the Bank Account No"), Prompt::Answer::OK);
    form.trigger("Process");
}

// Closing over typing asks the save question with Cancel. The window saves only by processing, so
// Yes processes as the button does: a refused check keeps the window and the typing, a processed
// transaction lets it close; No closes and stores nothing.
TEST_P(BankTransactionTest, ClosingOverTypingAsksAndYesProcessesAsTheButtonDoes) {
    askSaveQuestion();
    const std::string question = "Do you want to Save changes this Bank Transaction ? ";
    // Shortens the later closings, which check only the question's text. The first closing below
    // spells out the buttons, the icon and Cancel as the default.
    const auto close = [this, &question](FormDriver& form, Prompt::Answer answer) {
        prompter().expectMessageText(question, answer);
        form.form().close();
    };
    FormDriver form = FormDriver::ForRight(602);
    typeWithdrawal(form);
    // The lines add up to 350, so 340 is sure to be refused once Yes starts the processing.
    form.type("txtTotalAmount", "340");
    prompter().expectMessage({question, "Ambrel", Prompt::Buttons::YesNoCancel, Prompt::Icon::Question,
                              Prompt::DefaultButton::Third},
                             Prompt::Answer::Cancel);
    form.form().close();
    // Checked after each closing, so that an answer left unused is reported here and cannot be
    // taken by the next question.
    prompter().verifyAllAnswered();
    ASSERT_TRUE(form.isOpen());

    // The order matters: the question comes first, and the amount check speaks only after Yes.
    prompter().expectMessageText(question, Prompt::Answer::Yes);
    prompter().expectMessage(Plain("Please Check the amount"), Prompt::Answer::OK);
    form.form().close();
    prompter().verifyAllAnswered();
    ASSERT_TRUE(form.isOpen());
    EXPECT_DOUBLE_EQ(Text::Val(form.text("txtTotalAmount")), 340);
    EXPECT_DOUBLE_EQ(window(form).LineTotal(), 350);
    EXPECT_EQ(text("SELECT COUNT(*) FROM BankTransaction"), "0");

    form.type("txtTotalAmount", "350");
    close(form, Prompt::Answer::Yes);
    prompter().verifyAllAnswered();
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(header("BANKTRANSPostedYN", "DCHOBKT1001"), "1");

    FormDriver dropped = FormDriver::ForRight(602);
    typeWithdrawal(dropped);
    close(dropped, Prompt::Answer::No);
    prompter().verifyAllAnswered();
    EXPECT_FALSE(dropped.isOpen());
    // The one row is the transaction processed by the first window; the dropped one has added
    // nothing.
    EXPECT_EQ(text("SELECT COUNT(*) FROM BankTransaction"), "1");
}

TEST_P(BankTransactionTest, TemporaryNumbersAreDrawnOnceAndAFailedProcessingKeepsThem) {
    FormDriver form("frmBankTransaction");
    processLineless(form);
    EXPECT_EQ(form.text("txtTransactionIdentity"), "TMP1001");
    EXPECT_EQ(label(form, "lblStatus"), "Saved");
    form.trigger("New");
    // New has let go of TMP1001, so this save draws the next number, TMP1002.
    processLineless(form);
    EXPECT_EQ(form.text("txtTransactionIdentity"), "TMP1002");
    processLineless(form);  // saved again under its number, without a draw
    EXPECT_EQ(form.text("txtTransactionIdentity"), "TMP1002");
    // Three saves but two draws, 1001 and 1002, leave the counter at 1003. The final counter still
    // stands at 1001, because a failed processing uses up no number.
    EXPECT_EQ(counter("Temp_Next_No"), "1003");
    EXPECT_EQ(counter("Document_Next_No"), "1001");
    // The failed runs must not leave the counter locked; null and empty both count as free here.
    EXPECT_EQ(counter("COALESCE(lockedby, '')"), "");
    EXPECT_EQ(text("SELECT COUNT(*) FROM BankTransaction"), "2");
}

TEST_P(BankTransactionTest, AManualNumberIsWholeAboveZeroAndFree) {
    setCounter("Manual_Flag", 1);
    setCounter("Document_Next_No", 5);
    const Prompt::Input question{"Please Enter Bank Transaction No", "Ambrel", "0"};
    FormDriver form("frmBankTransaction");
    typeWithdrawal(form);
    // Zero, a text that is no number and an empty answer get the same refusal. The transaction
    // keeps its saved state each time, so the same window can be processed again in the next
    // round.
    for (const Prompt::InputAnswer& answer :
         {Prompt::InputAnswer{"0", false}, Prompt::InputAnswer{"abc", false}, Prompt::InputAnswer{"", true}}) {
        prompter().expectInput(question, answer);
        prompter().expectMessage(Information("Please Enter Valid Numeric Bank Transaction No "), Prompt::Answer::OK);
        form.trigger("Process");
        EXPECT_EQ(label(form, "lblStatus"), "Saved");
    }
    prompter().expectInput(question, {"7", false});
    form.trigger("Process");
    EXPECT_EQ(form.find<QLineEdit>("txtTransactionNo").text().toStdString(), "DCHOBKT7");
    // The counter follows the number typed by hand: 7 is above the 5 it stood at, so it moves to
    // 8.
    EXPECT_EQ(counter("Document_Next_No"), "8");

    FormDriver second("frmBankTransaction");
    typeWithdrawal(second);
    // The number 7 now belongs to the first transaction. The second is refused it after its save
    // and therefore stays stored as saved.
    prompter().expectInput(question, {"7", false});
    prompter().expectMessage(Information("Bank Transaction No Already Exists "), Prompt::Answer::OK);
    second.trigger("Process");
    EXPECT_EQ(label(second, "lblStatus"), "Saved");
}

TEST_P(BankTransactionTest, ATransactionAnotherUserProcessedIsNotSavedOrPostedAgain) {
    setCounter("Manual_Flag", 1);
    const Prompt::Input question{"Please Enter Bank Transaction No", "Ambrel", "0"};
    FormDriver first("frmBankTransaction");
    typeWithdrawal(first);
    // Refusing the number splits saving from processing: the first window is left holding a stored
    // transaction that is not yet posted.
    prompter().expectInput(question, {"", true});
    prompter().expectMessage(Information("Please Enter Valid Numeric Bank Transaction No "), Prompt::Answer::OK);
    first.trigger("Process");
    ASSERT_EQ(first.text("txtTransactionIdentity"), "TMP1001");

    FormDriver second("frmBankTransaction");
    // The display takes the full stored number, while the window's field shows only the short
    // part, TMP1001.
    window(second).ItemDisplay("DCHOBKTTMP1001");
    EXPECT_EQ(label(second, "lblStatus"), "Saved");
    prompter().expectInput(question, {"9", false});
    second.trigger("Process");
    ASSERT_EQ(label(second, "lblStatus"), "Processed");

    // The first window still holds the temporary number, which no longer exists under that name.
    // The message gives both short numbers, and Yes loads the processed transaction in place of
    // the old one.
    prompter().expectMessage({"The document TMP1001 was processed by another user as 9. Show it?",
                              "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Question},
                             Prompt::Answer::Yes);
    first.trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(first.find<QLineEdit>("txtTransactionNo").text().toStdString(), "DCHOBKT9");
    EXPECT_EQ(label(first, "lblStatus"), "Processed");
    EXPECT_EQ(text("SELECT COUNT(*) FROM BankTransaction"), "1");
    // A withdrawal posts one row to the bank ledger, so a second row would mean that it had been
    // posted twice.
    EXPECT_EQ(text("SELECT COUNT(*) FROM Bank_Ledger"), "1");
    EXPECT_EQ(text("SELECT COUNT(*) FROM BankTransactionDetail WHERE BANKTRANSDDocumentNo = 'DCHOBKT9'"), "2");
}

// Two copies on one saved transaction: the later save would replace the other's lines without a
// word, so it is refused with the cards' text and keeps the typing; shown again, it saves.
TEST_P(BankTransactionTest, ASaveOverAnotherCopysSaveIsRefusedUntilTheTransactionIsShownAgain) {
    setCounter("Manual_Flag", 1);
    // Saved, and its processing left at the number question.
    const auto saveOnly = [this](FormDriver& form) {
        prompter().expectInput({"Please Enter Bank Transaction No", "Ambrel", "0"}, {"", true});
        prompter().expectMessage(Information("Please Enter Valid Numeric Bank Transaction No "), Prompt::Answer::OK);
        form.trigger("Process");
        prompter().verifyAllAnswered();
    };
    const auto narrations = [this] {
        // With two lines, the smallest and the largest narration are both of them, in alphabetical
        // order. The result does not depend on the order in which the lines are stored.
        return text("SELECT MIN(BANKTRANSDNarration) || ', ' || MAX(BANKTRANSDNarration) FROM BankTransactionDetail");
    };
    FormDriver first("frmBankTransaction");
    typeWithdrawal(first);
    saveOnly(first);
    const std::string number = first.find<QLineEdit>("txtTransactionNo").text().toStdString();

    FormDriver second("frmBankTransaction");
    window(second).ItemDisplay(number);
    second.typeCell("MSFList", 1, 2, "Bank fee");
    saveOnly(second);
    ASSERT_EQ(narrations(), "Bank fee, Line 2");

    first.typeCell("MSFList", 2, 2, "Stationery");
    // No number question is queued, because the refusal comes at the save, before the processing
    // gets that far.
    prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
    first.trigger("Process");
    prompter().verifyAllAnswered();
    EXPECT_EQ(lines(first).grid().text(2, 2), "Stationery");
    EXPECT_EQ(narrations(), "Bank fee, Line 2");
    EXPECT_EQ(text("SELECT COUNT(*) FROM Bank_Ledger"), "0");

    // Showing the transaction again brings in the other window's line and drops the typing, so the
    // narration has to be typed once more before the save.
    window(first).ItemDisplay(number);
    EXPECT_EQ(lines(first).grid().text(1, 2), "Bank fee");
    first.typeCell("MSFList", 2, 2, "Stationery");
    saveOnly(first);
    EXPECT_EQ(narrations(), "Bank fee, Stationery");
}

TEST_P(BankTransactionTest, StoredTransactionsShowTheirModeAndNothingOfTheOneBefore) {
    // The transfer's line must name a bank account, and 11101 becomes one only through this row.
    addBank("DCHOAS11101", "Cash Box", 1);
    FormDriver form("frmBankTransaction");
    form.choose("cboType", "Transfer");
    chooseBank(form);
    EXPECT_EQ(form.text("txtChequeNo"), "");  // a transfer proposes no cheque number
    typeLine(form, 1, "11101", "100");
    form.type("txtTotalAmount", "100");
    form.trigger("Process");
    const std::string transfer = form.find<QLineEdit>("txtTransactionNo").text().toStdString();

    form.trigger("New");
    typeWithdrawal(form);
    // The third line brings the sum to 351. It is there so that the one-line transfer, shown next
    // in the same window, has rows to clear.
    typeLine(form, 3, "51101", "1");
    form.type("txtTotalAmount", "351");
    form.type("txtReference", "Three lines");
    form.trigger("Process");
    const std::string withdrawal = form.find<QLineEdit>("txtTransactionNo").text().toStdString();

    FormDriver shown("frmBankTransaction");
    window(shown).ItemDisplay(withdrawal);
    EXPECT_EQ(shown.cellText("MSFList", 3, 4), "1.00");
    window(shown).ItemDisplay(transfer);
    EXPECT_EQ(shown.text("cboType"), "Transfer");
    EXPECT_EQ(shown.cellText("MSFList", 1, 0), "11101");
    // Rows 2 and 3 were filled by the withdrawal shown just before, and its reference was too; the
    // transfer must leave none of them standing.
    EXPECT_EQ(shown.cellText("MSFList", 2, 0), "");
    EXPECT_EQ(shown.cellText("MSFList", 3, 0), "");
    EXPECT_EQ(shown.text("txtReference"), "");
    EXPECT_EQ(label(shown, "lblStatus"), "Processed");
    EXPECT_TRUE(window(shown).SaveEnabled());  // hidden, but a processed transfer keeps it on
    EXPECT_FALSE(shown.enabled("Process"));
    EXPECT_TRUE(shown.enabled("Print"));
    lines(shown).grid().setCurrentCell(1, 0);
    lines(shown).DblClick();  // no question: a processed transaction loses no line
    EXPECT_EQ(shown.cellText("MSFList", 1, 0), "11101");

    // The flag is set straight in the table, so the window learns of it only by displaying the
    // transaction again.
    db().execute("UPDATE BankTransaction SET CancelYN = 1 WHERE BANKTRANSExtDocumentNo = ?", {withdrawal});
    window(shown).ItemDisplay(withdrawal);
    EXPECT_EQ(label(shown, "lblStatus"), "Cancelled");
    // Unlike the processed transfer above, a cancelled transaction turns saving off, while
    // printing stays possible.
    EXPECT_FALSE(window(shown).SaveEnabled());
    EXPECT_TRUE(shown.enabled("Print"));
}

TEST_P(BankTransactionTest, TheLookupCallsBackASavedTransaction) {
    FormDriver form("frmBankTransaction");
    processLineless(form);
    // Clears the window, so that the number found at the end can only have come from the lookup.
    form.trigger("New");
    QTimer::singleShot(0, [] {
        auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(lookup, nullptr);
        // The list must be switched to saved transactions before the grid is read, and the row
        // must be current before cmdOk is clicked, as that is the row it hands back.
        lookup->findChild<QRadioButton*>("opnSaved")->click();
        Toolkit::GridView& view = *lookup->grid();
        ASSERT_EQ(view.grid().text(1, 0), "TMP1001");
        view.setCurrentIndex(view.model()->index(1, 0));
        lookup->findChild<QPushButton*>("cmdOk")->click();
    });
    form.find<QToolButton>("imgTransactionNo").click();
    EXPECT_EQ(form.text("txtTransactionIdentity"), "TMP1001");
    EXPECT_EQ(label(form, "lblStatus"), "Saved");
    EXPECT_TRUE(form.enabled("Process"));
}

TEST_P(BankTransactionTest, PrintingNeedsAStoredTransactionAndShowsItsLines) {
    FormDriver form("frmBankTransaction");
    std::optional<Reporting::ReportJob> printed;
    // Takes the place of the real report run and keeps the job, so nothing is shown or printed.
    // The optional tells a job that never came from one that did.
    window(form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    typeWithdrawal(form);
    form.action("mnuPreview").trigger();
    EXPECT_FALSE(printed.has_value());  // not saved: nothing, and no message
    form.trigger("Process");
    form.action("mnuPreview").trigger();
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ(printed->windowTitle, "Bank Transaction");
    std::vector<std::string> rows;
    // Renders the caught job as text rows, which lets the printed content be searched without a
    // page. A failed rendering stops the test with its own description.
    const Reporting::Result result = Reporting::renderText(*printed, rows);
    ASSERT_TRUE(result) << result.description;
    std::string printedText;
    for (const std::string& row : rows) printedText += row + "\n";
    // Each text has to stand within one printed row, since the rows are joined by line breaks. The
    // transaction number appears in its short form, 1001.
    for (const char* expected : {"Transaction No. 1001", "Type Withdrawal", "Bank Charges", "50.00", "General Expenses",
                                 "300.00", "350.00", "100245"})
        EXPECT_NE(printedText.find(expected), std::string::npos) << expected << " in\n" << printedText;
}

// The parameterised tests above run only through this instantiation, which supplies the database
// engines.
AMB_DATABASE_TEST_SUITE(BankTransactionTest);

}  // namespace
