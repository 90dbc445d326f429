// The bank reconciliation worksheet on both engines, through its widgets: the open lines of a
// statement period, ticks and totals, the checks, saving and processing with the lines flagged,
// calling a stored reconciliation back, the voucher hand-off and Adjust, two worksheets ticking
// one line, and the printed statement.

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <optional>

#include "Components/AMBAccountsExt/YearEndProcess.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Database/Testing/TestDatabase.h"
#include "Main/Bank/frmBankReconciliation.h"
#include "Main/Bank/tests/BankFormsFixture.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Toolkit/BankReconciliation.h"
#include "Main/Toolkit/Lookups/LookupDialog.h"
#include "Platform/Reporting/Report.h"
#include "Platform/Text/Strings.h"

namespace {

using BankFormsTesting::kBank;
using BankFormsTesting::TickCell;
using ProgramTesting::Information;
using Testing::FormDriver;


// Stands in for the journal voucher window: keeps what the worksheet's Adjust hands it.
class VoucherStandIn : public QWidget, public Toolkit::StartsBankAdjustment {
public:
    // Static because the factory creates the window and the test holds no pointer to it. It keeps
    // the last call only, since each call replaces the list.
    static inline std::vector<std::string> started;
    void StartBankAdjustment(const QDate& date, const QString& accountCode, const QString& accountName,
                             const QString& fullAccountNo) override {
        // The date is turned to text here so that the test can compare all four values as one list
        // of strings.
        started = {date.toString("dd/MM/yyyy").toStdString(), accountCode.toStdString(), accountName.toStdString(),
                   fullAccountNo.toStdString()};
    }
};

// The lines are written straight into the bank ledger, without their postings: no ledger invariant applies.
class BankReconciliationTest : public BankFormsTesting::BankFormTest<Testing::DatabaseTest> {
protected:
    // The base comes first: it creates the program state and sets the globals that the report
    // paths are then added to.
    void SetUpCase() override {
        BankFormTest::SetUpCase();
        useReportTemplates();
        db().execute("INSERT INTO Bank_List (Company_Prefix, Branch_Prefix, Bank_Account_No, Bank_Account_Name,"
                     " Account_No, Account_Name, Bank_Name, Next_Check_No) VALUES ('DC', 'HO', '0012', 'Main',"
                     " ?, 'Main Bank Account', 'First Bank', 1)",
                     {kBank});
        // The days ascend, so within April these lines take grid rows 1 to 4 in this order, and
        // tests tick them by those numbers. Their sum is 2000 - 350 + 250 + 100 = 2000, the book
        // balance at 30/04.
        opening = addLine("DCHOBOB1001", "BOB", 1, 2000, 0, "Opening Balance");
        withdrawal = addLine("DCHOBKT1001", "BKT", 5, 0, 350, "Withdrawal");
        cheque = addLine("DCHOREC1001", "REC", 10, 250, 0, "Cheque cleared");
        deposit = addLine("DCHOCHM1001", "CHM", 30, 100, 0, "Deposit");
        addLine("DCHOCHM1002", "CHM", 31, 70, 0, "Next month");  // 01/05: outside the period
    }

    // A line on the bank account dated the day of April 2024 (31: the first of May).
    int64_t addLine(const std::string& documentNo, const std::string& prefix, int day, double debit, double credit,
                    const std::string& description) {
        // Day 1 adds nothing, so day 31 is the first of April plus 30 days, which is 01/05/2024.
        const Text::DateTime date = Text::DateTime::fromDate(2024, 4, 1).addDays(day - 1);
        // The reconciled flag is not given, so the line starts with the column's default and is
        // offered as open.
        db().execute("INSERT INTO Bank_Ledger (BL_Date, Account_No, Account_Name, BL_Description, BL_Debit_Amount,"
                     " BL_Credit_Amount, Document_No, Document_Prefix, BL_Cheque_No) VALUES (?, ?, 'Main Bank"
                     " Account', ?, ?, ?, ?, ?, '')",
                     {date, kBank, description, debit, credit, documentNo, prefix});
        // The highest id is the line just written, as long as nothing else adds lines in between.
        return db().scalar("SELECT MAX(BL_ID) FROM Bank_Ledger").toInt64();
    }

    static Bank::frmBankReconciliation& sheet(FormDriver& form) {
        // Cast by reference, so a form of another class throws std::bad_cast here instead of
        // yielding a null pointer.
        return dynamic_cast<Bank::frmBankReconciliation&>(form.form());
    }
    static std::string label(const FormDriver& form, const char* name) {
        return form.find<QLabel>(name).text().toStdString();
    }
    // The period 01/04/2024 to 30/04/2024 and the bank chosen through its lookup.
    static void load(FormDriver& form) {
        // The dates go in before the bank, because choosing the bank fills the grid for the period
        // then shown.
        form.find<QDateEdit>("dtpFromDate").setDate(QDate(2024, 4, 1));
        form.find<QDateEdit>("dtpToDate").setDate(QDate(2024, 4, 30));
        // The answer must be waiting before the click, which runs the lookup to its end.
        MastersTesting::AnswerNextLookup("11102");
        form.find<QToolButton>("ImgAccountNo").click();
    }
    // Ticks the opening balance, the withdrawal and the cleared cheque, and types the statement.
    static void reconcile(FormDriver& form, const std::string& statement = "1900") {
        load(form);
        // Grid row 0 is the heading, so lines count from 1; column 0 holds the tick. Rows 1 to 3
        // give 2000 + 250 - 350 = 1900, the default statement balance.
        for (int row : {1, 2, 3}) TickCell(form, row, 0);
        form.type("txtStatementBalance", statement);
    }
    // Reads the ledger itself, so a test sees what was written and not what the worksheet shows.
    int64_t flag(int64_t id) {
        return db().scalar("SELECT BL_Reconcil_Flag FROM Bank_Ledger WHERE BL_ID = ?", {id}).toInt64();
    }

    // Ids of the lines written at set-up. Tests find lines by id because a document number may
    // stand on several lines.
    int64_t opening = 0, withdrawal = 0, cheque = 0, deposit = 0;
};

TEST_P(BankReconciliationTest, TheTickedLinesAgreeWithTheStatementAndAreFlaggedReconciled) {
    FormDriver form = FormDriver::ForRight(605);
    EXPECT_TRUE(Toolkit::Program().Globals.BankReconcilFlag);
    load(form);
    // Column 4 shows the document without company and branch: DCHOCHM1001 appears as CHM1001.
    EXPECT_EQ(form.cellText("Flex", 4, 4), "CHM1001");
    // Row 5 is empty because the line of 01/05 lies after the period's last day.
    EXPECT_EQ(form.cellText("Flex", 5, 1), "");
    EXPECT_EQ(form.cellText("Flex", 1, 3), "Opening Balance");
    EXPECT_EQ(label(form, "lblBookBalance"), "2000.00");
    for (int row : {1, 2, 3}) TickCell(form, row, 0);
    // Debits 2000 + 250 = 2250 less credits 350 give the ending balance 1900. The 100 left over is
    // the unticked deposit, book 2000 less 1900.
    EXPECT_EQ(label(form, "lblDebit"), "2250.00");
    EXPECT_EQ(label(form, "lblCredit"), "350.00");
    EXPECT_EQ(label(form, "lblEndBalance"), "1900.00");
    EXPECT_EQ(label(form, "lblUnreconcilAmount"), "100.00");

    // With its thousands separator the entry does not count as equal to 1900.00, so the first
    // Process is refused; the plain figure then passes.
    form.type("txtStatementBalance", "1,900");
    prompter().expectMessage(Information("Statement balance and Ending Balance should be equal"), Prompt::Answer::OK);
    form.trigger("Process");
    form.type("txtStatementBalance", "1900");
    form.trigger("Process");

    // The number is company DC, branch HO, the prefix BRC and the counter 1001. Taking it moves
    // the counter on to 1002, checked further down.
    EXPECT_EQ(form.find<QLineEdit>("txtReconcilNo").text().toStdString(), "DCHOBRC1001");
    EXPECT_EQ(form.text("txtReconcilIdentity"), "1001");
    EXPECT_EQ(label(form, "lblStatus"), "Processed");
    EXPECT_FALSE(form.enabled("Process"));
    EXPECT_FALSE(form.enabled("Adjust"));
    EXPECT_EQ(text("SELECT Processed_Flag FROM Bank_Reconcil_Master WHERE Bank_Reconcil_No = 'DCHOBRC1001'"), "1");
    EXPECT_DOUBLE_EQ(number("SELECT UnReconcil_Amount FROM Bank_Reconcil_Master"), 100);
    EXPECT_EQ(text("SELECT COUNT(*) FROM Bank_Reconcil_Detail WHERE BL_ID IN (?, ?, ?)", {opening, withdrawal, cheque}),
              "3");
    EXPECT_EQ(text("SELECT Document_No FROM Bank_Reconcil_Detail WHERE BL_ID = ?", {withdrawal}), "BKT1001");
    // Processing flags the ticked lines only. The deposit keeps 0 and so can be offered on the
    // next worksheet.
    for (int64_t id : {opening, withdrawal, cheque}) EXPECT_EQ(flag(id), 1);
    EXPECT_EQ(flag(deposit), 0);
    EXPECT_EQ(text("SELECT Document_Next_No FROM Document_Prefix WHERE Rights_No = '605'"), "1002");

    form.trigger("New");
    load(form);
    EXPECT_EQ(form.cellText("Flex", 1, 4), "CHM1001");  // only the open line is offered again
    EXPECT_EQ(form.cellText("Flex", 2, 1), "");
}

// Ticks are typing: closing over them asks, and Yes processes them as the button does, the window
// kept with its ticks while the statement disagrees.
TEST_P(BankReconciliationTest, ClosingOverTicksAsksAndYesProcessesThem) {
    // Needed before the form opens: without this setting there is no save question to answer. It
    // also puts the test's globals back after loading the branch's settings.
    askSaveQuestion();
    const std::string question = "Do you want to Save changes this Bank Reconciliation ? ";
    FormDriver form = FormDriver::ForRight(605);
    reconcile(form, "1850");
    // Queued in the order they appear: first the question, then the refusal that answering Yes
    // leads to, as 1850 is not 1900.
    prompter().expectMessageText(question, Prompt::Answer::Yes);
    prompter().expectMessage(Information("Statement balance and Ending Balance should be equal"), Prompt::Answer::OK);
    form.form().close();
    // Proves that both messages really came up; otherwise a window that stayed open silently would
    // pass.
    prompter().verifyAllAnswered();
    ASSERT_TRUE(form.isOpen());
    EXPECT_EQ(label(form, "lblEndBalance"), "1900.00");
    EXPECT_EQ(text("SELECT COUNT(*) FROM Bank_Reconcil_Master"), "0");

    // The ticks outlived the refused close, so correcting the balance is enough for the second Yes
    // to process and close.
    form.type("txtStatementBalance", "1900");
    prompter().expectMessageText(question, Prompt::Answer::Yes);
    form.form().close();
    prompter().verifyAllAnswered();
    EXPECT_FALSE(form.isOpen());
    for (int64_t id : {opening, withdrawal, cheque}) EXPECT_EQ(flag(id), 1);
}

TEST_P(BankReconciliationTest, ATypedAccountAndATypedNumberAreTakenWithinTheSave) {
    // The manual flag makes Process ask for a number. The counter stands at 5 so that the result
    // shows which of the two was used.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1, Document_Next_No = 5 WHERE Rights_No = '605'");
    FormDriver form("frmBankReconciliation");
    form.find<QDateEdit>("dtpFromDate").setDate(QDate(2024, 4, 1));
    form.find<QDateEdit>("dtpToDate").setDate(QDate(2024, 4, 30));
    form.type("txtBankIdentity", "11102");
    // Enter on the typed identity must do all that the lookup does: fill the full number and the
    // name and load the lines.
    form.pressEnter("txtBankIdentity");
    EXPECT_EQ(form.find<QLineEdit>("txtBankNo").text().toStdString(), kBank);
    EXPECT_EQ(label(form, "lblBankName"), "Main Bank Account");
    EXPECT_EQ(form.cellText("Flex", 4, 4), "CHM1001");
    for (int row : {1, 2, 3}) TickCell(form, row, 0);
    form.type("txtStatementBalance", "1900");
    prompter().expectInput({"Please Enter Bank Reconciliation No", "Ambrel", "0"}, {"7", false});
    form.trigger("Process");
    // The typed 7 is used as it is, without padding, and the counter then follows it: 7 + 1 = 8,
    // not 5 + 1.
    EXPECT_EQ(form.find<QLineEdit>("txtReconcilNo").text().toStdString(), "DCHOBRC7");
    EXPECT_EQ(text("SELECT Document_Next_No FROM Document_Prefix WHERE Rights_No = '605'"), "8");
}

TEST_P(BankReconciliationTest, ChecksRefuseInOrderAndWriteNothing) {
    FormDriver form("frmBankReconciliation");
    load(form);
    // Two messages for one Process: the checks go on after the first refusal. Nothing is ticked,
    // so the ending balance is 0 and a statement of 5 differs from it.
    prompter().expectMessage(Information("Invalid selection of Tansactions."), Prompt::Answer::OK);
    prompter().expectMessage(Information("Statement balance and Ending Balance should be equal"), Prompt::Answer::OK);
    form.type("txtStatementBalance", "5");
    form.trigger("Process");
    prompter().expectMessage(Information("Invalid selection of Tansactions."), Prompt::Answer::OK);
    // A statement of 0 equals the empty ending balance, which leaves the missing ticks as the only
    // complaint.
    form.type("txtStatementBalance", "0");
    form.trigger("Process");  // every other check passes: still nothing is saved
    EXPECT_EQ(text("SELECT COUNT(*) FROM Bank_Reconcil_Master"), "0");

    FormDriver empty("frmBankReconciliation");
    // Without a bank the same check on ticks comes first and the bank second. No message about the
    // balance is expected, since nothing is typed and nothing is ticked.
    prompter().expectMessage(Information("Invalid selection of Tansactions."), Prompt::Answer::OK);
    // Spelt out in full because this message carries no icon, unlike those built by Information().
    prompter().expectMessage({"Invalid Bank", "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, {}},
                             Prompt::Answer::OK);
    empty.trigger("Process");
    prompter().expectMessage({"Please select a Bank Account first", "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, {}},
                             Prompt::Answer::OK);
    empty.trigger("Adjust");
    prompter().expectMessage(Information("Invalid Bank Reconciliation No"), Prompt::Answer::OK);
    empty.action("mnuPreview").trigger();
}

TEST_P(BankReconciliationTest, AnotherBranchsDepositIsListedWithoutAReference) {
    // The document is of branch BR but lies on this bank account. Dated the 15th, it falls between
    // the cheque of the 10th and the deposit of the 30th, in row 4.
    const int64_t foreign = addLine("DCBRDEP0001", "DEP", 15, 40, 0, "Deposited at BR");
    FormDriver form("frmBankReconciliation");
    load(form);
    // Column 8 holds the line's ledger id, which identifies it even where the text columns are
    // blank.
    EXPECT_EQ(form.cellText("Flex", 4, 8), std::to_string(foreign));
    EXPECT_EQ(form.cellText("Flex", 4, 3), "");
    // The foreign line counts like the others: 2000 + 40 = 2040.
    EXPECT_EQ(label(form, "lblBookBalance"), "2040.00");
    TickCell(form, 4, 0);  // a line without description counts as well
    // The opening line loses its description, so the tick after the reload also shows that a NULL
    // there does not keep it out of the total.
    db().execute("UPDATE Bank_Ledger SET BL_Description = NULL WHERE BL_ID = ?", {opening});
    load(form);
    TickCell(form, 1, 0);
    // A tick left from the load before would add its 40 and show 2040.
    EXPECT_EQ(label(form, "lblDebit"), "2000.00");  // the new load left no tick of the one before
}

// Each statement agrees at its own closing balance: the second starts from what the first
// reconciled, which processing keeps with it.
TEST_P(BankReconciliationTest, TwoStatementsInARowEachAgreeAtTheirClosingBalance) {
    FormDriver april("frmBankReconciliation");
    reconcile(april);
    april.trigger("Process");
    ASSERT_EQ(label(april, "lblStatus"), "Processed");

    FormDriver may("frmBankReconciliation");
    // From is still 1 April, so the lines processed above lie inside the period. They stay away
    // because they are reconciled, not because of their date.
    may.find<QDateEdit>("dtpFromDate").setDate(QDate(2024, 4, 1));
    may.find<QDateEdit>("dtpToDate").setDate(QDate(2024, 5, 31));
    MastersTesting::AnswerNextLookup("11102");
    may.find<QToolButton>("ImgAccountNo").click();
    EXPECT_EQ(may.cellText("Flex", 1, 4), "CHM1001");
    // The book balance covers reconciled lines as well: 2000 - 350 + 250 + 100 + 70 = 2070.
    EXPECT_EQ(label(may, "lblBookBalance"), "2070.00");
    for (int row : {1, 2}) TickCell(may, row, 0);
    // Starts from the 1900 reconciled in April and adds the two ticks: 1900 + 100 + 70 = 2070.
    // Counting the ticks alone would give 170 and could never agree with the statement.
    EXPECT_EQ(label(may, "lblEndBalance"), "2070.00");
    EXPECT_EQ(label(may, "lblUnreconcilAmount"), "0.00");
    may.type("txtStatementBalance", "2070");
    may.trigger("Process");
    EXPECT_EQ(label(may, "lblStatus"), "Processed");
    const Db::Recordset kept =
        db().query("SELECT Reconciled_Balance FROM Bank_Reconcil_Master ORDER BY Bank_Reconcil_No");
    ASSERT_EQ(kept.recordCount(), 2u);
    EXPECT_DOUBLE_EQ(kept.at(0, 0).toDouble(), 1900);
    EXPECT_DOUBLE_EQ(kept.at(1, 0).toDouble(), 2070);

    FormDriver shown("frmBankReconciliation");
    sheet(shown).DisplayReconcil("DCHOBRC1002");
    // A recalled reconciliation shows its stored figure as it is, without the two decimals of a
    // worked-out one.
    EXPECT_EQ(label(shown, "lblEndBalance"), "2070");
}

// A cheque the bank has not presented by the year's end is still open in April: April's statement
// ticks it and agrees at its closing balance.
TEST_P(BankReconciliationTest, AChequeOutstandingAcrossTheYearEndIsReconciledInApril) {
    // The set-up's lines would upset the figures here. Their ids in the fixture point at nothing
    // from now on.
    db().execute("DELETE FROM Bank_Ledger");
    const auto march = [](int day) { return Text::DateTime::fromDate(2024, 3, day); };
    // The deposit of 1850 is already reconciled and gives the starting balance; the payment of 300
    // is still open when the year closes.
    db().execute("INSERT INTO Bank_Ledger (BL_Date, Account_No, Account_Name, BL_Description, BL_Debit_Amount,"
                 " BL_Credit_Amount, Document_No, Document_Prefix, BL_Cheque_No, BL_Reconcil_Flag) VALUES"
                 " (?, ?, 'Main Bank Account', 'Deposit', 1850, 0, 'DCHOBKT0900', 'BKT', '', 1),"
                 " (?, ?, 'Main Bank Account', 'Vendor Payment', 0, 300, 'DCHOPAY0901', 'PAY', '445566', 0)",
                 {march(10), kBank, march(20), kBank});
    addLine("DCHOCHM1001", "CHM", 15, 100, 0, "Deposit");
    db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date, Fin_Yr_End_Date)"
                 " VALUES ('DC', 'HO', ?, ?)",
                 {Text::DateTime::fromDate(2023, 4, 1), march(31)});
    {
        // Its own block, so that the transaction is committed and ended before the form reads the
        // ledger.
        Db::Transaction transaction(db());
        AMBAccountsExt::YearEndProcess close;
        ASSERT_TRUE(close.Process_YearEnd(db(), "SQLITE", "DC", "HO", Text::DateTime::fromDate(2023, 4, 1), march(31)))
            << close.ErrDesc();
        transaction.commit();
    }

    FormDriver form("frmBankReconciliation");
    load(form);
    // The March cheque comes first although it lies before From: open lines are offered whatever
    // their age.
    EXPECT_EQ(form.cellText("Flex", 1, 5), "445566");
    EXPECT_EQ(form.cellText("Flex", 1, 7), "300.00");
    EXPECT_EQ(form.cellText("Flex", 2, 2), "Deposit");
    EXPECT_EQ(form.cellText("Flex", 3, 2), "");
    // 1850 - 300 + 100 = 1650. With both open lines ticked nothing is outstanding, so the
    // statement is the same 1650.
    EXPECT_EQ(label(form, "lblBookBalance"), "1650.00");
    for (int row : {1, 2}) TickCell(form, row, 0);
    form.type("txtStatementBalance", "1650");
    form.trigger("Process");
    EXPECT_EQ(label(form, "lblStatus"), "Processed");
}

// Three monthly statements of an account opened at 3,842.19, one printed each month: November
// leaves a deposit of its last days over; December has a customer's cheque dated in November but
// paid in on 03/12 (the bank book dates it so) and a payment cheque still in transit at the year's
// end, and is done after the year is closed; January shows the cheque. Each statement starts
// where the last one agreed, offers every line still open up to its last day whatever From says,
// and agrees at its own closing balance on the screen and on paper, with the lines still
// outstanding.
TEST_P(BankReconciliationTest, ThreeMonthlyStatementsAcrossTheYearEndEachAgreeAtTheirClosingBalance) {
    db().execute("DELETE FROM Bank_Ledger");
    const auto day = [](int year, int month, int d) { return Text::DateTime::fromDate(year, month, d); };
    // Unlike addLine, this takes a full date, a cheque number and the reconciled flag. The prefix
    // is cut from the document number: four characters are skipped and three taken, so DCHOBKT1001
    // gives BKT.
    const auto line = [&](const Text::DateTime& date, const char* documentNo, double debit, double credit,
                          const char* chequeNo, int reconciled) {
        db().execute("INSERT INTO Bank_Ledger (BL_Date, Account_No, Account_Name, BL_Description, BL_Debit_Amount,"
                     " BL_Credit_Amount, Document_No, Document_Prefix, BL_Cheque_No, BL_Reconcil_Flag) VALUES"
                     " (?, ?, 'Main Bank Account', 'Line', ?, ?, ?, ?, ?, ?)",
                     {date, kBank, debit, credit, std::string(documentNo), std::string(documentNo).substr(4, 3),
                      std::string(chequeNo), reconciled});
    };
    // The opening balance is where the first statement starts.
    line(day(2025, 1, 1), "DCHOBOB1001", 3842.19, 0, "", 1);
    line(day(2025, 11, 12), "DCHOBKT1001", 0, 14.85, "", 0);
    line(day(2025, 11, 28), "DCHOBKT1002", 250, 0, "", 0);
    line(day(2025, 12, 3), "DCHOREC1001", 1764.30, 0, "556677", 0);
    line(day(2025, 12, 28), "DCHOPAY1001", 0, 412.36, "889900", 0);

    // Declared outside the loop because the report hook of each month's form writes into it by
    // reference.
    std::optional<Reporting::ReportJob> printed;
    struct Month {
        const char* name;
        QDate from, to;
        std::vector<std::string> offered;  // the document numbers listed, in order
        std::vector<int> ticked;           // their rows
        const char* book;
        const char* statement;
        const char* unreconciled;
        std::vector<std::string> outstanding;  // printed as still open
    };
    // November: 3842.19 - 14.85 + 250 = 4077.34 in the book, 3827.34 without the open 250.
    // December: the book reaches 4077.34 + 1764.30 - 412.36 = 5429.28, the statement 3827.34 + 250
    // + 1764.30 = 5841.64. January: 5841.64 - 412.36 - 5 = 5424.28 on both sides. The unreconciled
    // figure is book less statement, hence -412.36 in December.
    const Month months[] = {
        {"November", QDate(2025, 11, 1), QDate(2025, 11, 30), {"BKT1001", "BKT1002"}, {1}, "4077.34", "3827.34",
         "250.00", {"BKT1002"}},
        {"December", QDate(2025, 12, 1), QDate(2025, 12, 31), {"BKT1002", "REC1001", "PAY1001"}, {1, 2}, "5429.28",
         "5841.64", "-412.36", {"PAY1001"}},
        {"January", QDate(2026, 1, 1), QDate(2026, 1, 31), {"PAY1001", "BKT1003"}, {1, 2}, "5424.28", "5424.28",
         "0.00", {}},
    };
    for (const Month& m : months) {
        SCOPED_TRACE(m.name);
        // November is done while the year is open; the close then runs before December's
        // worksheet, which must still find its lines in the closed year.
        if (std::string(m.name) == "December") {
            db().execute("INSERT INTO Financial_Year (Company_Prefix, Branch_Prefix, Fin_Yr_Start_Date,"
                         " Fin_Yr_End_Date) VALUES ('DC', 'HO', ?, ?)",
                         {day(2025, 1, 1), day(2025, 12, 31)});
            ProgramTesting::WorkUnderBooksSetup();
            Db::Transaction transaction(db());
            AMBAccountsExt::YearEndProcess close;
            ASSERT_TRUE(close.Process_YearEnd(db(), "SQLITE", "DC", "HO", day(2025, 1, 1),
                                              day(2025, 12, 31)))
                << close.ErrDesc();
            transaction.commit();
        }
        // Written after the close, so the closing run does not meet a line of the new year.
        if (std::string(m.name) == "January") line(day(2026, 1, 15), "DCHOBKT1003", 0, 5, "", 0);
        // Each month gets a new form, so the balance carried forward has to come from what the
        // last Process stored.
        FormDriver form("frmBankReconciliation");
        // Takes the place of running the report: the job is kept for the test to render, and true
        // tells the form that it ran.
        sheet(form).RunReport = [&printed](Reporting::ReportJob job) {
            printed = std::move(job);
            return true;
        };
        form.find<QDateEdit>("dtpFromDate").setDate(m.from);
        form.find<QDateEdit>("dtpToDate").setDate(m.to);
        MastersTesting::AnswerNextLookup("11102");
        form.find<QToolButton>("ImgAccountNo").click();
        for (size_t row = 0; row < m.offered.size(); ++row)
            EXPECT_EQ(form.cellText("Flex", static_cast<int>(row) + 1, 4), m.offered[row]) << row;
        // The row after the expected ones must be empty, or a line too many would go unnoticed.
        EXPECT_EQ(form.cellText("Flex", static_cast<int>(m.offered.size()) + 1, 1), "");
        EXPECT_EQ(label(form, "lblBookBalance"), m.book);
        for (int row : m.ticked) TickCell(form, row, 0);
        EXPECT_EQ(label(form, "lblEndBalance"), m.statement);
        EXPECT_EQ(label(form, "lblUnreconcilAmount"), m.unreconciled);
        form.type("txtStatementBalance", m.statement);
        form.trigger("Process");
        ASSERT_EQ(label(form, "lblStatus"), "Processed");

        form.action("mnuPreview").trigger();
        ASSERT_TRUE(printed.has_value());
        std::vector<std::string> rows;
        const Reporting::Result result = Reporting::renderText(*printed, rows);
        ASSERT_TRUE(result) << result.description;
        // Emptied so that next month's check fails if its preview runs no report, instead of
        // reading this month's again.
        printed.reset();
        std::string paper;
        for (const std::string& row : rows) paper += row + "\n";
        // Reads the first row that holds the caption. A missing caption returns "no " and its
        // name, which fails the comparison with a readable reason.
        const auto printedFigure = [&](const std::string& caption) {
            const size_t at = paper.find(caption);
            if (at == std::string::npos) return std::string("no ") + caption;
            // The loop above ends each row with a line break, so one is always found after the
            // caption.
            const size_t end = paper.find('\n', at);
            // The figure is the last word of its row, without its thousands separators.
            std::string rest = Text::Trim(paper.substr(at + caption.size(), end - at - caption.size()));
            // Keeps what follows the last space or bar, or the whole text if there is neither. A
            // row ending in "| 4,077.34" thus gives "4,077.34", and the next step makes it
            // "4077.34".
            rest = rest.substr(rest.find_last_of(" |") == std::string::npos ? 0 : rest.find_last_of(" |") + 1);
            rest.erase(std::remove(rest.begin(), rest.end(), ','), rest.end());
            return rest;
        };
        EXPECT_EQ(printedFigure("Ending Balance"), m.statement) << paper;
        EXPECT_EQ(printedFigure("Statement Balance"), m.statement) << paper;
        EXPECT_EQ(printedFigure("Book Balance"), m.book) << paper;
        EXPECT_EQ(printedFigure("Un-reconciled Amount"), m.unreconciled) << paper;
        const size_t outstanding = paper.find("Outstanding lines");
        // The heading must be there exactly when lines are still open, so January must print
        // without it.
        EXPECT_EQ(outstanding != std::string::npos, !m.outstanding.empty()) << paper;
        for (const std::string& documentNo : m.outstanding)
            EXPECT_GT(paper.find(documentNo, outstanding), outstanding) << documentNo << " in\n" << paper;
    }
}

TEST_P(BankReconciliationTest, AProcessedReconciliationIsRecalledLockedFromItsOwnLines) {
    FormDriver form("frmBankReconciliation");
    reconcile(form);
    form.trigger("Process");
    // Dated the 20th, inside the period, so a recall that read the ledger afresh would list it as
    // a fourth line.
    addLine("DCHOCHM1003", "CHM", 20, 5, 0, "Posted later");

    FormDriver shown("frmBankReconciliation");
    sheet(shown).DisplayReconcil("DCHOBRC1001");
    EXPECT_EQ(label(shown, "lblStatus"), "Processed");
    // Recalled amounts appear as stored, "2000" and not "2000.00".
    EXPECT_EQ(shown.cellText("Flex", 1, 6), "2000");
    EXPECT_EQ(shown.cellText("Flex", 2, 7), "350");
    EXPECT_EQ(shown.cellText("Flex", 4, 1), "");
    EXPECT_EQ(label(shown, "lblEndBalance"), "1900");
    EXPECT_EQ(label(shown, "lblUnreconcilAmount"), "100");
    EXPECT_FALSE(shown.find<QLineEdit>("txtStatementBalance").isEnabled());
    TickCell(shown, 1, 0);
    // A ticked cell holds -1 and an unticked one 0. The click would have cleared it on an open
    // worksheet.
    EXPECT_EQ(shown.cellText("Flex", 1, 0), "-1");  // locked: the tick stays
}

TEST_P(BankReconciliationTest, ASavedReconciliationTicksItsStoredLinesByTheirIdentity) {
    // Two lines share document, date and prefix and differ only in text, amount and id. Matching
    // the stored line by document number would tick both.
    const int64_t first = addLine("DCHOJVR1001", "JVR", 12, 10, 0, "Voucher line one");
    addLine("DCHOJVR1001", "JVR", 12, 20, 0, "Voucher line two");
    // Only a master row and one detail row are written, with no processed flag given, so the
    // lookup offers it as Saved.
    db().execute("INSERT INTO Bank_Reconcil_Master (Bank_Reconcil_No, Bank_Reconcil_Identity, Company_Prefix,"
                 " Branch_Prefix, Bank_Account_No, Bank_Account_Name, Bank_Reconcil_Date, Bank_Statement_From_Date,"
                 " Bank_Statement_To_Date, Bank_Statement_Balance) VALUES ('DCHOBRC1001', 1001, 'DC', 'HO', ?, 'Main"
                 " Bank Account', ?, ?, ?, 10)",
                 {kBank, Text::DateTime::fromDate(2024, 4, 30), Text::DateTime::fromDate(2024, 4, 1),
                  Text::DateTime::fromDate(2024, 4, 30)});
    db().execute("INSERT INTO Bank_Reconcil_Detail (Bank_Reconcil_No, BL_ID, Document_No, Debit_Amount) VALUES"
                 " ('DCHOBRC1001', ?, 'JVR1001', 10)",
                 {first});
    FormDriver form("frmBankReconciliation");
    // Queued before the click, because the click does not return until the lookup closes. The
    // ASSERT inside leaves only this function, not the test.
    QTimer::singleShot(0, [] {
        auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(lookup, nullptr);
        Toolkit::GridView& view = *lookup->grid();
        EXPECT_EQ(view.grid().text(1, 4), "Saved");
        // Row 1 is the first entry, as row 0 is the heading; it must be current before OK is
        // pressed.
        view.setCurrentIndex(view.model()->index(1, 0));
        lookup->findChild<QPushButton*>("cmdOK")->click();
    });
    form.find<QToolButton>("ImgReconcilNo").click();
    EXPECT_EQ(label(form, "lblStatus"), "Saved");
    // Days 1, 5 and 10 take rows 1 to 3, so the voucher lines of the 12th stand in rows 4 and 5.
    EXPECT_EQ(form.cellText("Flex", 4, 2), "Voucher line one");
    EXPECT_EQ(form.cellText("Flex", 4, 0), "-1");
    EXPECT_EQ(form.cellText("Flex", 5, 0), "0");
    EXPECT_EQ(label(form, "lblDebit"), "10.00");
    // Only the stored line is ticked, so 10 agrees with the stored statement balance and Process
    // needs no further entry.
    EXPECT_EQ(label(form, "lblEndBalance"), "10.00");
    EXPECT_TRUE(form.enabled("Process"));
    form.trigger("Process");
    EXPECT_EQ(label(form, "lblStatus"), "Processed");
    EXPECT_EQ(flag(first), 1);
    // Processing a recalled reconciliation updates its own row and takes no new number.
    EXPECT_EQ(text("SELECT COUNT(*) FROM Bank_Reconcil_Master"), "1");
}

TEST_P(BankReconciliationTest, AVoucherProcessedMeanwhileIsAppendedAndReconciled) {
    FormDriver form("frmBankReconciliation");
    load(form);
    // Posted after the grid was filled, so the worksheet can learn of it only through the call
    // below.
    const int64_t charge = addLine("DCHOJVR1005", "JVR", 29, 0, 15, "Bank charges");
    Toolkit::BankReconciliationSink* open = Toolkit::OpenBankReconciliation();
    // The open worksheet is found without being passed along. ASSERT, because the pointer is used
    // straight after.
    ASSERT_EQ(open, &sheet(form));
    EXPECT_EQ(open->bankAccountNo().toStdString(), kBank);
    open->AddDocumentLines("DCHOJVR1005");
    // Added at the end, in row 5, although the 29th comes before the deposit of the 30th: rows
    // already listed keep their places, and so do their ticks.
    EXPECT_EQ(form.cellText("Flex", 5, 8), std::to_string(charge));
    EXPECT_EQ(form.cellText("Flex", 5, 0), "0");
    // The charge lowers the book at once, 2000 - 15 = 1985, while it is still unticked.
    EXPECT_EQ(label(form, "lblBookBalance"), "1985.00");
    for (int row : {1, 2, 3, 5}) TickCell(form, row, 0);
    // The three usual lines give 1900, less the charge of 15 is 1885; the deposit in row 4 stays
    // open.
    form.type("txtStatementBalance", "1885");
    form.trigger("Process");
    EXPECT_EQ(flag(charge), 1);
    EXPECT_EQ(text("SELECT COUNT(*) FROM Bank_Reconcil_Detail WHERE BL_ID = ?", {charge}), "1");

    Toolkit::Forms().add("frmVouchers", [] { return new VoucherStandIn; });
    // Adjust is disabled on a processed worksheet, so a new one is started and a bank chosen
    // before it can be used.
    form.trigger("New");
    load(form);
    form.find<QDateEdit>("dtpReconcilDate").setDate(QDate(2024, 4, 30));
    form.trigger("Adjust");
    // The voucher window gets the reconciliation date and the account both as the short identity
    // and as the full number.
    EXPECT_EQ(VoucherStandIn::started,
              (std::vector<std::string>{"30/04/2024", "11102", "Main Bank Account", kBank}));
}

TEST_P(BankReconciliationTest, ALineTickedOnTwoWorksheetsIsReconciledOnce) {
    FormDriver first("frmBankReconciliation");
    FormDriver second("frmBankReconciliation");
    reconcile(first);
    // Both worksheets are filled before either is processed, so both list the same lines as open
    // and the clash shows only at the second Process.
    reconcile(second);
    first.trigger("Process");
    prompter().expectMessageText("The bank line of DCHOBOB1001 has already been reconciled.", Prompt::Answer::OK);
    second.trigger("Process");
    // The refusal stops the processing but not the saving: the second reconciliation stays stored,
    // unprocessed, and can be opened again.
    EXPECT_EQ(label(second, "lblStatus"), "Saved");
    EXPECT_EQ(text("SELECT COUNT(*) FROM Bank_Reconcil_Master WHERE Processed_Flag = 1"), "1");
}

// The second worksheet's reconciliation stays saved; saved again after another user changed it, it
// would replace the other's work without a word.
TEST_P(BankReconciliationTest, ASavedReconciliationChangedByAnotherUserSinceIsNotSavedOver) {
    FormDriver first("frmBankReconciliation");
    FormDriver second("frmBankReconciliation");
    reconcile(first);
    reconcile(second);
    first.trigger("Process");
    prompter().expectMessageText("The bank line of DCHOBOB1001 has already been reconciled.", Prompt::Answer::OK);
    second.trigger("Process");
    // Read from the form, since the second worksheet has a number of its own beside the first
    // one's.
    const std::string number = second.text("txtReconcilNo");
    // The other user's change also moves Last_Update, as a real save would, and happens after the
    // second worksheet stored its row.
    db().execute("UPDATE Bank_Reconcil_Master SET Bank_Reconcil_Comments = 'Checked', Last_Update = ? WHERE"
                 " Bank_Reconcil_No = ?",
                 {Text::DateTime::fromDateTime(2024, 5, 2, 9, 0, 0), number});
    // The message about the changed row is the only one expected: the guard stops this attempt
    // before the reconciled lines are complained of again.
    prompter().expectMessageText(AMBSystem::kRowChangedByAnotherUser, Prompt::Answer::OK);
    second.trigger("Process");
    EXPECT_EQ(label(second, "lblStatus"), "Saved");
    EXPECT_EQ(text("SELECT Bank_Reconcil_Comments FROM Bank_Reconcil_Master WHERE Bank_Reconcil_No = ?", {number}),
              "Checked");
}

TEST_P(BankReconciliationTest, TheStatementPrintsItsLinesWithOrWithoutTheHeader) {
    FormDriver form("frmBankReconciliation");
    std::optional<Reporting::ReportJob> printed;
    sheet(form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    Toolkit::Program().Globals.CompanyName = "Delta Traders";
    reconcile(form);
    form.trigger("Process");
    for (const bool header : {false, true}) {
        SCOPED_TRACE(header);
        // The old set-up row is removed first, so that each pass finds one row with its own header
        // flag.
        db().execute("DELETE FROM Document_Print_Setup");
        db().execute("INSERT INTO Document_Print_Setup (Document_Name, Header_Flag, Number_Of_Copies) VALUES"
                     " ('BANK-RECONCILIATION', ?, 1)",
                     {header});
        form.action("mnuPreview").trigger();
        ASSERT_TRUE(printed.has_value());
        EXPECT_EQ(printed->windowTitle, "Bank Reconciliation");
        // The header brings four more formulas, 7 against 3, which shows the choice in the job
        // itself before anything is rendered.
        EXPECT_EQ(printed->formulas.size(), header ? 7u : 3u);
        std::vector<std::string> rows;
        const Reporting::Result result = Reporting::renderText(*printed, rows);
        ASSERT_TRUE(result) << result.description;
        std::string printedText;
        for (const std::string& row : rows) printedText += row + "\n";
        // On paper the amounts carry thousands separators, unlike the labels on the screen.
        for (const char* expected : {"BANK RECONCILIATION STATEMENT", "Reconciliation No. 1001", "BKT1001",
                                     "2,250.00", "350.00", "1,900.00", "100.00"})
            EXPECT_NE(printedText.find(expected), std::string::npos) << expected << " in\n" << printedText;
        // Compares two truths: the company's name must appear with the header and must be absent
        // without it.
        EXPECT_EQ(printedText.find("Delta Traders") != std::string::npos, header) << printedText;
        // The deposit not on the statement is outstanding; the May one is not the period's.
        EXPECT_NE(printedText.find("Outstanding lines"), std::string::npos) << printedText;
        EXPECT_NE(printedText.find("CHM1001"), std::string::npos) << printedText;
        EXPECT_EQ(printedText.find("CHM1002"), std::string::npos) << printedText;
        printed.reset();
    }
    // Nobody has set the statement's printing up: it carries the company.
    db().execute("DELETE FROM Document_Print_Setup");
    // With no set-up row the statement prints as if the header were on, hence the same 7 formulas.
    form.action("mnuPreview").trigger();
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ(printed->formulas.size(), 7u);
}

// The TEST_P bodies above need this to be given their engines; a test added to this class is
// picked up by it without further registration.
AMB_DATABASE_TEST_SUITE(BankReconciliationTest);

}  // namespace
