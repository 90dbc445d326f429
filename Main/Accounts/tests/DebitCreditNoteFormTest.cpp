// The debit and credit memo window on both engines, driven through its widgets: memos of each
// name saved, processed and posted with the party opposite the lines; the party read from its
// card; the checks before saving; a memo shown again, locked when processed or cancelled; the
// lookup and printing. Ledger and party invariants are checked after every test.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <memory>

#include "Components/AMBAccountsExt/tests/YearEndBooks.h"
#include "Components/AMBSystem/BooksSetup.h"
#include "Main/Accounts/frmDebitCreditNote.h"
#include "Main/Accounts/frmGLPostings.h"
#include "Main/Accounts/tests/JournalFormFixture.h"
#include "Main/Testing/SetupElsewhere.h"
#include "Main/Masters/tests/LookupAnswers.h"
#include "Main/Toolkit/GridView.h"
#include "Main/Toolkit/MainCaption.h"
#include "Platform/Text/DecimalText.h"
#include "Platform/Text/Convert.h"

namespace {

using namespace JournalTesting;
using ProgramTesting::Information;

// Types memos into the window and follows them into the voucher tables, the ledgers and back onto
// the screen. A memo has lines on one side and a party on the other: a credit memo's lines are
// debits and its party is credited, a debit memo is the reverse. Save stores it under a temporary
// number, Process gives it the final one, posts it and locks the window. typeMemo does the typing
// most tests start from, and stored reads the resulting lines back. Several tests open a second
// window after changing the database, so that it starts from the new rows.
class DebitCreditNoteFormTest : public JournalTesting::JournalFormTest {
protected:
    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmDebitCreditNote"); }
    // The cast to a reference throws if another form was opened under the name, so a test cannot
    // go on with the wrong window.
    static Accounts::frmDebitCreditNote& memo(Testing::FormDriver& form) {
        return dynamic_cast<Accounts::frmDebitCreditNote&>(form.form());
    }

    // A memo of that name for the party, with one line on the expense account.
    static void typeMemo(Testing::FormDriver& form, const std::string& name, const std::string& partyType,
                         const std::string& code, int amountColumn, const std::string& amount) {
        // A new window already stands on Credit Memo, so the name is chosen only when it differs
        // and the window is not put through a needless change.
        if (form.text("cboVoucher") != name) form.choose("cboVoucher", name);
        form.choose("cboType", partyType);
        form.type("txtCode", code);
        form.typeCell("Flex", 1, VoucherGrid::Code, "51101");
        // The caller picks the column because the side depends on the memo: FCDebit for the lines
        // of a credit memo, FCCredit for those of a debit memo.
        form.typeCell("Flex", 1, amountColumn, amount);
    }
    // The stored lines of the memo: kind, debit and credit.
    std::vector<std::string> stored(const std::string& number) {
        // A line of 150 on the debit side reads "General 150/0". Keeping the order of the
        // recordset lets the tests also check that the party's line comes last.
        std::vector<std::string> found;
        for (Db::Recordset rs = lines(number); !rs.eof(); rs.moveNext())
            found.push_back(rs["Voucher_type"].toString() + " " + Text::CStr(rs["Debit_Amount"].toDouble()) + "/" +
                            Text::CStr(rs["Credit_Amount"].toDouble()));
        return found;
    }
};

TEST_P(DebitCreditNoteFormTest, ACreditMemoCreditsTheCustomerReadFromItsCardAndDebitsItsLines) {
    auto form = open();
    EXPECT_EQ(form->text("cboVoucher"), "Credit Memo");
    EXPECT_EQ(form->text("cboType"), "Customer");
    typeMemo(*form, "Credit Memo", "Customer", "C001", VoucherGrid::FCDebit, "150");
    EXPECT_EQ(form->text("txtName"), "O'Brien Trading");  // the code typed and left names the customer
    EXPECT_EQ(cell(*form, 1, VoucherGrid::Kind), "General");
    EXPECT_EQ(cell(*form, 1, VoucherGrid::Name), "Bank Charges");
    EXPECT_EQ(cell(*form, 1, VoucherGrid::Debit), "150.00");
    EXPECT_EQ(label(*form, "lblFCBalance"), "150.00");
    // A credit memo's lines stand in the debit column.
    form->typeCell("Flex", 1, VoucherGrid::FCCredit, "5");
    // The 5 typed into the credit column is not taken.
    EXPECT_EQ(cell(*form, 1, VoucherGrid::FCCredit), "0.00");
    // Lower case and a trailing space still have to find the customer; after the save the box
    // shows the code as the card has it.
    form->type("txtCode", "c001 ");

    form->trigger("Save");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    // Saving gives a temporary number. Processing replaces it with company DC, branch HO, prefix
    // CRM and the next document number: DCHOCRM7.
    EXPECT_EQ(label(*form, "lblVoucherIdentity"), "TMP41");
    EXPECT_EQ(form->text("txtCode"), "C001");  // the card's code and name
    EXPECT_EQ(form->text("txtName"), "O'Brien Trading");
    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_EQ(form->text("txtVoucherNo"), "DCHOCRM7");
    EXPECT_EQ(stored("DCHOCRM7"), (std::vector<std::string>{"General 150/0", "Customer 0/150"}));
    EXPECT_EQ(db().scalar("SELECT Account_Name FROM Voucher_Detail WHERE Voucher_type = 'Customer'").toString(),
              "O'Brien Trading");
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(ARL_Credit_Amount) - SUM(ARL_Debit_Amount) FROM"
                                 " Accounts_Receivable_Ledger WHERE Customer_Code = 'DCC001'")
                         .toDouble(),
                     150);
    // The customer owed nothing before, so a credit of 150 leaves the balance at -150.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = 'DCC001'").toDouble(),
                     -150);
    EXPECT_FALSE(form->enabled("Save"));
    EXPECT_FALSE(form->enabled("Process"));
    EXPECT_FALSE(form->find<QWidget>("cboVoucher").isEnabled());

    // Delete follows the edit-allowed flag: the processed memo keeps its lines (and asks nothing).
    form->typeCell("Flex", 1, VoucherGrid::Description, "x");
    int key = Qt::Key_Delete;
    // Typing the description has made row 1 the current one, which is the row Delete would act on.
    flex(*form).KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(cell(*form, 1, VoucherGrid::Code), "51101");
}

TEST_P(DebitCreditNoteFormTest, ADebitMemoDebitsTheVendorAndOtherNamesStandOppositeTheirLines) {
    auto form = open();
    typeMemo(*form, "Debit Memo", "Vendor", "V001", VoucherGrid::FCDebit, "80");
    // The 80 was typed into the debit column and dropped, so it is typed again on the credit side.
    EXPECT_EQ(cell(*form, 1, VoucherGrid::FCDebit), "");  // a debit memo's lines stand in credit
    form->typeCell("Flex", 1, VoucherGrid::FCCredit, "80");
    // Process is pressed without a Save before it and has to store the memo as well as post it.
    form->trigger("Process");
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_EQ(stored("DCHODRM7"), (std::vector<std::string>{"General 0/80", "Vendor 80/0"}));
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(APL_Debit_Amount) FROM Accounts_Payable_Ledger").toDouble(), 80);

    // A third name processes balanced, its party credited; a party of another currency is stored
    // with the home currency and the flag set.
    db().execute("INSERT INTO Document_Prefix (Company_Prefix, Branch_Prefix, Document_Prefix, Document_Name,"
                 " Document_Type, Rights_No, Manual_Flag, Document_Next_No) VALUES ('DC', 'HO', 'RFM',"
                 " 'Refund Memo', 'DebitCredit', '504', 0, 1)");
    // Opened after the new name is in Document_Prefix, since the first window was opened before
    // the name existed.
    auto refund = open();
    typeMemo(*refund, "Refund Memo", "Customer", "C002", VoucherGrid::FCDebit, "60");
    refund->trigger("Process");
    ASSERT_EQ(label(*refund, "lblStatus"), "Processed");
    EXPECT_EQ(stored("DCHORFM1"), (std::vector<std::string>{"General 60/0", "Customer 0/60"}));
    const Db::Recordset master = db().query("SELECT * FROM Voucher_Master WHERE Voucher_No = 'DCHORFM1'");
    EXPECT_TRUE(master["Foreign_Currency_Flag"].toBool());
    EXPECT_EQ(master["Currency_code"].toString(), "USD");
}

TEST_P(DebitCreditNoteFormTest, TheChecksBeforeSavingRefuseAndStoreNothing) {
    auto form = open();
    // Lines are typed from the top.
    EXPECT_FALSE(edits(*form, 2, VoucherGrid::Code));
    EXPECT_EQ(flex(*form).grid().currentRow(), 1);
    prompter().expectMessage(Refusal("Invalid Account Number"), Prompt::Answer::OK);
    form->typeCell("Flex", 1, VoucherGrid::Code, "12A");
    // The wrong code stays on view for the user to correct, but no account number is set beside
    // it. That makes the line invalid when Save is pressed with an amount on it.
    EXPECT_EQ(cell(*form, 1, VoucherGrid::Code), "12A");
    EXPECT_EQ(cell(*form, 1, VoucherGrid::AccountNo), "");
    form->typeCell("Flex", 1, VoucherGrid::FCDebit, "20");
    prompter().expectMessage(Refusal("Invalid Voucher entry"), Prompt::Answer::OK);
    form->trigger("Save");
    EXPECT_EQ(flex(*form).grid().currentRow(), 1);

    // With the line put right, Save gets as far as the party: first its code is blank, then it is
    // one that no customer has.
    form->typeCell("Flex", 1, VoucherGrid::Code, "51101");
    prompter().expectMessage(Refusal("Account Code cannot be blank"), Prompt::Answer::OK);
    form->trigger("Save");
    form->type("txtCode", "C999");
    prompter().expectMessage(Information("Invalid Customer Code"), Prompt::Answer::OK);
    form->trigger("Save");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Voucher_Master"), 0);
    // Three refused saves must leave no voucher row and no status text behind.
    EXPECT_EQ(label(*form, "lblStatus"), "");
}

TEST_P(DebitCreditNoteFormTest, ASecondPartyLineIsRefusedAndATypedNumberMustBeWhole) {
    auto form = open();
    Toolkit::GridView& view = flex(*form);
    for (int row : {1, 2}) {
        edits(*form, row, VoucherGrid::Kind);
        // Opening a cell of the Kind column puts a combo box in it as the editor.
        auto* box = qobject_cast<QComboBox*>(view.Editor());
        ASSERT_NE(box, nullptr);
        // The first party line is accepted without a word, so a message is queued for row 2 alone.
        if (row == 2) prompter().expectMessage(Refusal("Invalid Entry"), Prompt::Answer::OK);
        box->setCurrentIndex(box->findText("Customer"));
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the
        // signal is sent by hand.
        emit box->activated(box->currentIndex());
    }
    // The refused kind is taken out again and the current row goes to row 1, the line that already
    // has the party.
    EXPECT_EQ(cell(*form, 2, VoucherGrid::Kind), "");
    EXPECT_EQ(view.grid().currentRow(), 1);

    // With this flag set, Process asks for the memo's number instead of taking the next one.
    db().execute("UPDATE Document_Prefix SET Manual_Flag = 1 WHERE Document_Prefix = 'CRM'");
    auto manual = open();
    typeMemo(*manual, "Credit Memo", "Customer", "C001", VoucherGrid::FCDebit, "10");
    prompter().expectInput({"Please Enter  Debit/Credit Memo No", "Ambrel", "0"}, {"abc", false});
    prompter().expectMessage(Information("Please Enter Valid Numeric Debit/Credit Memo No "), Prompt::Answer::OK);
    manual->trigger("Process");
    // After the refused "abc" the memo still has its temporary number, so Process can be pressed
    // again. The 30 typed next becomes DCHOCRM30.
    EXPECT_EQ(label(*manual, "lblVoucherIdentity"), "TMP41");
    prompter().expectInput({"Please Enter  Debit/Credit Memo No", "Ambrel", "0"}, {"30", false});
    manual->trigger("Process");
    EXPECT_EQ(manual->text("txtVoucherNo"), "DCHOCRM30");
}

TEST_P(DebitCreditNoteFormTest, StoredMemosComeBackByTheLookupAndTheCancelledOneIsLocked) {
    auto form = open();
    typeMemo(*form, "Credit Memo", "Customer", "C001", VoucherGrid::FCDebit, "25");
    // This memo is saved but not processed, so the lookup must list it apart from the one
    // processed next.
    form->trigger("Save");
    auto processed = open();
    typeMemo(*processed, "Debit Memo", "Vendor", "V001", VoucherGrid::FCCredit, "40");
    processed->type("txtComments", "Returned goods");
    processed->trigger("Process");
    ASSERT_EQ(processed->text("txtVoucherNo"), "DCHODRM7");

    // The lookup opens on the processed memos.
    auto shown = open();
    std::string saved, done;
    // The lookup's two queries are read from the globals while it is open. This is queued ahead of
    // the answer that closes it.
    QTimer::singleShot(0, [&] {
        saved = Toolkit::Program().Globals.LookupSql1;
        done = Toolkit::Program().Globals.LookupSql2;
    });
    MastersTesting::AnswerNextLookup("7");
    shown->find<QAbstractButton>("ImgVoucherNo").click();
    EXPECT_EQ(shown->text("txtVoucherNo"), "DCHODRM7");
    EXPECT_EQ(shown->text("cboVoucher"), "Debit Memo");
    EXPECT_EQ(shown->text("cboType"), "Vendor");
    EXPECT_EQ(shown->text("txtCode"), "V001");
    EXPECT_EQ(shown->text("txtName"), "Beta Supplies");
    EXPECT_EQ(shown->text("txtComments"), "Returned goods");
    EXPECT_EQ(label(*shown, "lblFCBalance"), "40.00");
    EXPECT_EQ(label(*shown, "lblStatus"), "Processed");
    EXPECT_TRUE(shown->enabled("Print"));
    // The first query lists the saved memo under its temporary number, the second the processed
    // one by its bare number, 7 for DCHODRM7.
    EXPECT_EQ(firstColumn(saved), std::vector<std::string>{"TMP41"});
    EXPECT_EQ(firstColumn(done), std::vector<std::string>{"7"});

    // The ledger's drill-down opens a memo in the memo window, by the type of its name.
    Testing::FormDriver postings("frmGLPostings");
    static_cast<Accounts::frmGLPostings&>(postings.form()).ShowDocument("DCHODRM7", "Debit Memo");
    postings.find<Toolkit::GridView>("Flex").DblClick();
    // The memo window opened from the ledger is a child of the postings form, so it is looked for
    // there.
    auto* opened = postings.form().findChild<Accounts::frmDebitCreditNote*>("frmDebitCreditNote");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->findChild<QLineEdit*>("txtVoucherNo")->text().toStdString(), "DCHODRM7");
    EXPECT_EQ(opened->findChild<QLineEdit*>("txtName")->text().toStdString(), "Beta Supplies");

    // Cancelled, its lines taken back.
    db().execute("UPDATE Voucher_Master SET Cancel_Flag = 1 WHERE Voucher_No = 'DCHODRM7'");
    // The memo debited the vendor 40 and credited the expense 40. These lines do the opposite, so
    // that the ledger and the vendor's balance agree again when the invariants are checked after
    // the test.
    YearEndTesting::Post(db(), "DCHODRM7", VoucherTesting::kSaved,
                         {{VoucherTesting::kPayable, 0, 40, 'V', "DCV001"}, {VoucherTesting::kExpense, 40, 0}});
    auto cancelled = open();
    memo(*cancelled).Display("DisplayVoucher", "DCHODRM7");
    EXPECT_EQ(label(*cancelled, "lblStatus"), "Cancelled");
    EXPECT_EQ(cancelled->text("cboVoucher"), "Debit Memo");
    // Print is off as well, unlike on a processed memo.
    for (const char* action : {"Save", "Process", "Print"}) EXPECT_FALSE(cancelled->enabled(action)) << action;
    EXPECT_FALSE(cancelled->find<QWidget>("txtComments").isEnabled());
    cancelled->typeCell("Flex", 1, VoucherGrid::Description, "x");
    // The typed text does not reach the cell, because a cancelled memo takes no edits.
    EXPECT_EQ(cell(*cancelled, 1, VoucherGrid::Description), "");
    memo(*cancelled).DisplayVoucher("DCHODRM99");  // unknown: nothing changes
    EXPECT_EQ(cancelled->text("txtVoucherNo"), "DCHODRM7");
}

TEST_P(DebitCreditNoteFormTest, PrintingRefusesWhatIsNotStoredAndRendersTheMemo) {
    auto form = open();
    Reporting::ReportJob printed;
    // Takes the job in place of the real report run, so that its title, formulas and text can be
    // examined. Returning true reports that the run succeeded.
    memo(*form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    // A window with no memo in it has no number to print and is refused before any job is made.
    prompter().expectMessage(Information("Invalid No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    typeMemo(*form, "Credit Memo", "Customer", "C001", VoucherGrid::FCDebit, "150");
    form->trigger("Process");
    form->action("mnuPreview").trigger();
    EXPECT_EQ(printed.windowTitle, "Credit Memo/Debit Memo");
    ASSERT_EQ(printed.formulas.size(), 7u);  // no set-up row: the header and slots 4 to 6
    const std::string text = rendered(printed);
    // "No. 7" is the bare number of DCHOCRM7, without company, branch and prefix.
    for (const char* shownText : {"Credit Memo", "No. 7", "Customer : O'Brien Trading", "Bank Charges", "150.00"})
        EXPECT_NE(text.find(shownText), std::string::npos) << shownText << "\n" << text;

    // The number is put straight into the box, so the window asks for a memo that was never
    // stored. This gives a different message from the empty number above.
    form->find<QLineEdit>("txtVoucherNo").setText("DCHOCRM99");
    prompter().expectMessage(Information("Document No Not found "), Prompt::Answer::OK);
    form->action("mnuPrint").trigger();
}

// This copy read the set-up at its start and has a window open; another machine then moves the
// books to the pound, three decimals and a new name, and saves a debit memo in pounds. The window
// shows the memo, takes a comment and processes it: the first try stores nothing and reads the
// set-up again, the caption with it; the next one posts in pounds at three decimals.
TEST_P(DebitCreditNoteFormTest, AWindowOnAStaleSetUpIsRefusedOnceAndThenFollowsTheBooks) {
    ProgramTesting::LoadProgramGlobals();
    useDollars();
    std::string caption;
    Toolkit::SetCaptionWriter([&caption](const std::string& written) { caption = written; });
    // Opened before the updates below, so the window and the program's globals still hold dollars
    // and the old digits.
    auto window = open();

    db().execute("UPDATE Company_Master SET Company_Name = 'Northern Books', AmountDigits = 3, PricingDigits = 3 "
                 "WHERE Company_Prefix = 'DC'");
    db().execute("UPDATE Branch_Master SET default_Currency_Code = 'GBP' WHERE Branch_Prefix = 'HO'");
    db().execute("UPDATE Customer_Master SET Currency_Code = 'GBP' WHERE Customer_Code = 'DCC001'");
    // A debit memo's line, hence 0 in debit and 1200 in credit.
    auto lines = grid({{"General", VoucherTesting::kExpense, "0", "1200"}});
    auto saved = voucher<AMBAccountsExt::DebitCreditNote>(lines.get());
    saved.DocumentPrefix = "DRM";
    saved.CurrencyCode = "GBP";
    saved.CurrencySymbol = "£";
    saved.mType = "Customer";
    saved.mAccountNo = "DCC001";
    saved.mAccountName = "O'Brien Trading";
    // The party stands opposite the line, so its 1200 goes into the debit amounts. They equal the
    // foreign amounts because the memo is in the books' own currency.
    saved.mAmountdr = saved.mAmountFCdr = saved.VoucherAmount = saved.VoucherFCAmount = 1200;
    {
        // The commit is reached only if Create_Voucher succeeded, and the transaction is over
        // before the window reads the memo.
        Db::Transaction transaction(db());
        ASSERT_TRUE(saved.Create_Voucher()) << saved.ErrDesc();
        transaction.commit();
    }
    // Currency and foreign flag of the one stored voucher. "GBP/0" means pounds held as the home
    // currency; had the window gone on with dollars as the home currency, pounds would count as
    // foreign.
    const auto stored = [this] {
        const Db::Recordset m = db().query("SELECT Currency_code, Foreign_Currency_Flag FROM Voucher_Master");
        return m["Currency_code"].toString() + "/" + std::to_string(m["Foreign_Currency_Flag"].toInt());
    };

    memo(*window).Display("DisplayVoucher", saved.VoucherNo);
    window->type("txtComments", "Agreed by phone");
    prompter().expectMessage(Information(AMBSystem::kSetupChanged), Prompt::Answer::OK);
    window->trigger("Process");
    // Shows that the refusal came from this first try and is not still waiting for the second.
    prompter().verifyAllAnswered();
    EXPECT_EQ(window->text("txtVoucherNo"), saved.VoucherNo);
    EXPECT_EQ(stored(), "GBP/0");
    // The refused try must not have posted anything.
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 0);
    const auto& g = Toolkit::Program().Globals;
    // The refusal also loaded the new set-up into the shared globals, which is what lets the
    // second try through.
    EXPECT_EQ(g.HomeCurrencyCode, "GBP");
    EXPECT_EQ(g.AmountDigits, 3);
    EXPECT_EQ(g.PricingDigits, 3);
    EXPECT_NE(caption.find("Northern Books"), std::string::npos) << caption;

    window->trigger("Process");
    ASSERT_EQ(label(*window, "lblStatus"), "Processed");
    EXPECT_EQ(stored(), "GBP/0");
    // The comment was typed before the refusal and is stored by the second try without being typed
    // again.
    EXPECT_EQ(db().scalar("SELECT Voucher_Comments FROM Voucher_Master").toString(), "Agreed by phone");
    EXPECT_EQ(label(*window, "lblBalance"), "1200.000");
    // The writer refers to the local caption, so it is removed before that string goes away.
    Toolkit::SetCaptionWriter({});
}

// Another copy of the program changes the set-up while a credit memo is typed here: the save is
// refused once and keeps the typing, the totals at the books' digits; processed, the window shows
// the memo as stored.
TEST_P(DebitCreditNoteFormTest, AnOpenMemoFollowsASetUpChangedOnAnotherMachine) {
    // Adds the rows that the changes below work on, so it has to come first.
    ProgramTesting::AddChangeableSetup(db());
    ProgramTesting::AcrossEverySetupChange(
        db(), prompter(),
        {.start = [this](const ProgramTesting::SetupChange&) { useDollars(); },
         .typed =
             [this](const ProgramTesting::SetupChange&) {
                 // The window is handed back still open, so that the refusal can be met in it and
                 // the same window examined afterwards.
                 auto form = open();
                 typeMemo(*form, "Credit Memo", "Customer", "C001", VoucherGrid::FCDebit, "150");
                 form->type("txtComments", "Damaged box");
                 return form;
             },
         .refused =
             [this](const ProgramTesting::SetupChange& c, Testing::FormDriver& form) {
                 // The expected text follows the digits of the change: 150 reads "150.00" at two
                 // and "150.000" at three.
                 const std::string balance = Text::FormatDecimal(150, c.digits);
                 EXPECT_EQ(form.text("txtCode"), "C001");
                 EXPECT_EQ(form.text("txtComments"), "Damaged box");
                 EXPECT_EQ(cell(form, 1, VoucherGrid::Code), "51101");
                 EXPECT_EQ(label(form, "lblFCBalance"), balance);

                 // The refusal is given once, so this try goes through with what was typed before.
                 form.trigger("Process");
                 ASSERT_EQ(label(form, "lblStatus"), "Processed");
                 // The amount is read as a number and formatted here, so that database, expected
                 // text and label are compared at the same digits.
                 const double stored = db().scalar("SELECT Voucher_Amount FROM Voucher_Master WHERE Voucher_No = ?",
                                                   {form.text("txtVoucherNo")})
                                           .toDouble();
                 EXPECT_EQ(Text::FormatDecimal(stored, c.digits), balance);
                 EXPECT_EQ(label(form, "lblBalance"), balance);
             }});
}

// Without this line the TEST_P bodies above would have no parameters to run with.
AMB_DATABASE_TEST_SUITE(DebitCreditNoteFormTest);

}  // namespace
