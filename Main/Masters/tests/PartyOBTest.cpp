// The customer and vendor opening-balance forms, worked as a user would on both engines: lines
// typed into the grid with the date picker, running totals, the kind switch's question, and
// "&Process" into opening documents whose postings leave each party's balance equal to its lines.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include "Components/AMBSystem/GlobalVariablesLoader.h"
#include "Components/AMBSystem/ShownRow.h"
#include "Database/Invariants/PartyChecks.h"
#include "Main/Masters/MastersForms.h"
#include "Main/Masters/frmPartyOB.h"
#include "Main/Masters/tests/ErrorRecords.h"
#include "Main/Testing/FormDriver.h"
#include "Main/Testing/ProgramFixture.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Main/Toolkit/FormRegistry.h"
#include "Main/Toolkit/GridView.h"
#include "Platform/Grid/Grid.h"

namespace {

using ProgramTesting::Information;
using Testing::FormDriver;

// What differs between the two forms, so a test can loop over both with the same steps. The texts
// point at string literals, so copying an OBKind copies addresses and stays cheap.
struct OBKind {
    const char* form;
    // Object name of the radio button that leaves invoices for the other kind of line. The way
    // back is "opnInvoices" on both forms, so it needs no field here.
    const char* otherOption;
    // Heading expected over column 7 once lines of the other kind are processed.
    const char* otherHeading;
    const char* balance;  // the party's balance column and table
    const char* table;
    // Column of that table holding the full party code, the one compared with 'DC1001'.
    const char* codeColumn;
};

// Filled by position and all of one type: swapping two values still compiles and shows up as a
// missing widget or a failed query, so keep the order of the struct's fields.
const OBKind kCustomerOB{"frmCustomerOBInvoices", "opnReceipts",     "O/B Receipt No",
                         "Customer_Balance",      "Customer_Master", "Customer_Code"};
const OBKind kVendorOB{"frmVendorOBInvoices", "opnPayments",   "O/B Payment No",
                       "Vendor_Balance",      "Vendor_Master", "Vendor_Code"};

class PartyOBTest : public ProgramTesting::ProgramDatabaseTest {
protected:
    // The base set-up comes first because the steps after it use the database and the program's
    // globals. The forms must be registered before open() asks for one by name.
    void SetUpCase() override {
        ProgramDatabaseTest::SetUpCase();
        Masters::RegisterForms(Toolkit::Forms());
        auto& program = Toolkit::Program();
        AMBSystem::GlobalVariablesLoader(program.Globals, program.Errors).Load();
        // Set after Load, so the 2 stands whatever Load stored; the expected texts such as
        // "150.50" have two decimals.
        program.Globals.PricingDigits = 2;
        // Customer and vendor share one code on purpose: open() shows "1001" on either form and
        // balance() looks for 'DC1001' in either table.
        PartyChecks::AddCustomer(db(), "DC1001");
        PartyChecks::AddVendor(db(), "DC1001");
    }

    // Opens the form and shows the party on it, as the tests need before they type. The cast is to
    // a reference, so a form that cannot show records throws std::bad_cast and fails the test
    // here. The caller owns the driver, and may hold two at once.
    std::unique_ptr<FormDriver> open(const OBKind& kind) {
        auto form = std::make_unique<FormDriver>(kind.form);
        dynamic_cast<Toolkit::ShowsRecord&>(form->form()).showRecord("1001", "Acme");
        return form;
    }
    // The cells behind the view, with row 0 as the heading row and lines from row 1. Writing here
    // goes around the editor and its key checks, which some tests use to set up states that typing
    // refuses. The reference is borrowed from the form, so use it while the form lives.
    static GridModel::Grid& grid(const FormDriver& form) { return form.find<Toolkit::GridView>("Flex").grid(); }
    static std::string status(const FormDriver& form) { return form.find<QLabel>("lblStatus").text().toStdString(); }
    // One line as the user enters it: reference, the date typed into its cell (the picker over the
    // cell takes the keys) and Enter, the amount.
    static void line(FormDriver& form, int row, const std::string& ref, QDate date, const std::string& amount) {
        form.typeCell("Flex", row, 1, ref);
        form.typeCell("Flex", row, 2, date.toString("dd/MM/yyyy").toStdString());
        form.typeCell("Flex", row, 3, amount);
    }
    // Reads the stored balance, not what a form shows. The names joined into the SQL come from the
    // two constants above.
    double balance(const OBKind& kind) {
        return db().scalar(std::string("SELECT ") + kind.balance + " FROM " + kind.table + " WHERE " + kind.codeColumn +
                           " = 'DC1001'")
            .toDouble();
    }
};

// Column 4 carries the running total: 100, then 100 + 50.5 = 150.50, which is also the total
// label. Column 5, the rate, becomes 1 from the amount alone, as nothing is typed there.
TEST_P(PartyOBTest, AnAmountSetsTheRateAndRunningTotalsWhichStopAtTheFirstEmptyAmount) {
    auto form = open(kCustomerOB);
    EXPECT_EQ(status(*form), "");
    EXPECT_EQ(form->find<QLabel>("lblTotal").text(), "0.00");
    // Column 7 holds the document numbers, which do not exist before Process.
    EXPECT_TRUE(grid(*form).isColumnHidden(7));
    line(*form, 1, "INV1", QDate(2024, 1, 5), "100");
    EXPECT_EQ(form->cellText("Flex", 1, 2), "05/01/2024");
    EXPECT_EQ(form->cellText("Flex", 1, 3), "100.00");
    EXPECT_EQ(form->cellText("Flex", 1, 5), "1");
    line(*form, 2, "INV2", QDate(2024, 1, 6), "50.5");
    EXPECT_EQ(form->cellText("Flex", 2, 4), "150.50");
    EXPECT_EQ(form->find<QLabel>("lblTotal").text(), "150.50");

    form->typeCell("Flex", 4, 3, "9");  // row 3 has no amount: the cursor goes there, nothing is typed
    EXPECT_EQ(form->cellText("Flex", 4, 3), "");
    EXPECT_EQ(grid(*form).currentRow(), 3);
    // Puts an amount below the gap directly, since typing it was just refused. Calculate must stop
    // at empty row 3, so the total stays 150.50 instead of 157.50 and row 4 gets no running total.
    grid(*form).setText(4, 3, "7");
    static_cast<Masters::PartyOB&>(form->form()).Calculate();
    EXPECT_EQ(form->find<QLabel>("lblTotal").text(), "150.50");
    EXPECT_EQ(form->cellText("Flex", 4, 4), "");
}

// A date typed whole over the date cell is the date the line keeps, also a day that the month the
// picker showed before has not.
TEST_P(PartyOBTest, ADateTypedOverTheDateCellIsKeptAsTyped) {
    for (const OBKind& kind : {kCustomerOB, kVendorOB}) {
        SCOPED_TRACE(kind.form);
        auto form = open(kind);
        // The order matters. After 31/12/2023, typing 29/02/2024 passes through a year whose
        // February has 28 days if the parts are applied one by one; after February, 31/01/2024
        // starts with a day that month lacks. A picker that clamps on the way would keep another
        // date.
        const QDate dates[] = {QDate(2023, 12, 31), QDate(2024, 2, 29), QDate(2024, 1, 31)};
        for (int row = 1; row <= 3; ++row) {
            const QDate& date = dates[row - 1];
            line(*form, row, "INV" + std::to_string(row), date, "10");
            EXPECT_EQ(form->cellText("Flex", row, 2), date.toString("dd/MM/yyyy").toStdString());
        }
    }
}

// Tab out of the date, or a click on the amount, closes the picker with the date typed and the
// amount's keys reach the amount.
TEST_P(PartyOBTest, LeavingTheDateByTabOrAClickClosesThePickerAndTheAmountIsTyped) {
    const struct {
        FormDriver::Leave how;
        // Written with two decimals, so the text typed and the text the cell shows afterwards are
        // the same.
        const char* amount;
    } cases[] = {{FormDriver::Leave::Tab, "418.63"}, {FormDriver::Leave::Click, "96.27"}};
    for (const OBKind& kind : {kCustomerOB, kVendorOB})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.form) + (c.how == FormDriver::Leave::Tab ? " Tab" : " click"));
            auto form = open(kind);
            form->typeCell("Flex", 1, 1, "INV1");
            form->clickCell("Flex", 1, 2);
            // Day and month are both 12 or less, so a mix-up of the two would still be a valid
            // date and would appear as 12/07/2024.
            form->typeKeys("07/12/2024");
            if (c.how == FormDriver::Leave::Tab)
                form->leave(FormDriver::Leave::Tab);
            else
                form->clickCell("Flex", 1, 3);
            EXPECT_FALSE(form->find<QDateEdit>("dtpRefDate").isVisible());
            EXPECT_EQ(form->cellText("Flex", 1, 2), "07/12/2024");
            EXPECT_EQ(grid(*form).currentColumn(), 3);
            // The keys go to whatever has the focus, not to a named cell: they arrive in the
            // amount only if closing the picker handed the focus back. The newline ends the edit.
            form->typeKeys(std::string(c.amount) + "\n");
            EXPECT_EQ(form->cellText("Flex", 1, 3), c.amount);
        }
}

TEST_P(PartyOBTest, TheAmountCellTakesOnlyWhatAnAmountHoldsAndRefusesAPastedText) {
    struct Case {
        const OBKind& kind;
        const char* negative;  // "-40" typed into row 2
    };
    // The same "-40" keeps its sign on the customer's form and loses it on the vendor's.
    for (const Case& k : {Case{kCustomerOB, "-40.00"}, Case{kVendorOB, "40.00"}}) {
        SCOPED_TRACE(k.kind.form);
        auto form = open(k.kind);
        form->typeCell("Flex", 1, 1, "INV1");
        prompter().expectMessage(Information(Toolkit::RefusedLetter("a")), Prompt::Answer::OK);  // the rest quietly
        // Of these keys 1, 2, 5, the first point, 5 and 0 stay, giving 125.50. The letter brings
        // the one message expected; the comma, the second point, the percent sign and the trailing
        // minus are dropped without one.
        form->typeCell("Flex", 1, 3, "1a2,5.5.0%-");
        EXPECT_EQ(form->cellText("Flex", 1, 3), "125.50");
        form->typeCell("Flex", 2, 3, "-40");
        EXPECT_EQ(form->cellText("Flex", 2, 3), k.negative);

        auto& view = form->find<Toolkit::GridView>("Flex");
        grid(*form).setCurrentCell(1, 3);
        view.EditCell();
        // Setting the editor's text skips the key filter, as a paste does, so the text can be
        // caught only when the edit ends.
        view.setEditText("1,000");  // pasted
        prompter().expectMessage(Information("Invalid Amount"), Prompt::Answer::OK);
        // A refused finish returns false and leaves the editor open with the text in it. Passing
        // true below abandons the edit, and the cell keeps its earlier 125.50.
        EXPECT_FALSE(view.FinishEditing());
        EXPECT_TRUE(view.IsEditing());
        view.FinishEditing(true);
        EXPECT_EQ(form->cellText("Flex", 1, 3), "125.50");
    }
}

// A click on the picker without changing its date: the customer's form takes the date beside a
// reference, the vendor's only on a change.
TEST_P(PartyOBTest, AClickOnThePickerCopiesItsDateBesideAReferenceOnTheCustomersFormOnly) {
    // With an empty date cell the picker is expected to stand on the first day of the fiscal year,
    // so this is the date a click would copy.
    const Text::DateTime start = Toolkit::Program().Globals.FiscalStartingDate();
    const std::string shown = QDate(start.year(), start.month(), start.day()).toString("dd/MM/yyyy").toStdString();
    for (const OBKind& kind : {kCustomerOB, kVendorOB}) {
        SCOPED_TRACE(kind.form);
        // Compares addresses, not characters. It works because the loop's copies of the constants
        // still point at the same literal.
        const bool copies = kind.form == kCustomerOB.form;
        auto form = open(kind);
        auto& picker = form->find<QDateEdit>("dtpRefDate");
        const auto click = [&picker] {
            // The click goes to the line edit inside the QDateEdit, since that child covers the
            // text and is what a real mouse would hit there.
            QWidget& text = *picker.findChild<QLineEdit*>();
            const QPointF at(2, 2);
            QMouseEvent press(QEvent::MouseButtonPress, at, text.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            // Qt reports the buttons still held after the event, so the release names the left
            // button as its cause but carries NoButton as the state.
            QMouseEvent release(QEvent::MouseButtonRelease, at, text.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(&text, &press);
            QApplication::sendEvent(&text, &release);
        };
        // Typing nothing opens the picker over the cell and leaves the cell empty, so a date
        // appearing later can only come from a click.
        form->typeCell("Flex", 1, 2, "");
        ASSERT_TRUE(picker.isVisible());
        click();
        EXPECT_EQ(form->cellText("Flex", 1, 2), "");  // no reference yet
        // Written straight into the grid, so the picker stays where it is and the second click
        // differs from the first in the reference alone.
        grid(*form).setText(1, 1, "INV1");
        click();
        EXPECT_EQ(form->cellText("Flex", 1, 2), copies ? shown : "");
    }
}

TEST_P(PartyOBTest, DeleteRemovesALineOnYesAndEscapeAsksBeforeItDropsTheLines) {
    auto form = open(kCustomerOB);
    line(*form, 1, "INV1", QDate(2024, 1, 5), "100");
    line(*form, 2, "INV2", QDate(2024, 1, 6), "50");
    // Kept to show that deleting a line moves the later ones up without making the grid shorter.
    const int rows = grid(*form).rows();
    auto& view = form->find<Toolkit::GridView>("Flex");
    const auto pressDelete = [&view] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&view, &key);
    };
    // The second button, No, is the default, so a hasty Enter does not delete. Prompts are matched
    // on text, title, buttons, icon and default alike.
    const Prompt::Message question{"Delete this Opening Balance entry", "Ambrel", Prompt::Buttons::YesNo,
                                   Prompt::Icon::Question, Prompt::DefaultButton::Second};
    view.setCurrentIndex(view.model()->index(1, 1));
    prompter().expectMessage(question, Prompt::Answer::No);
    pressDelete();
    EXPECT_EQ(form->cellText("Flex", 1, 1), "INV1");
    prompter().expectMessage(question, Prompt::Answer::Yes);
    pressDelete();
    EXPECT_EQ(form->cellText("Flex", 1, 1), "INV2");
    // The running total is worked out again after the delete: INV2 stood at 150.00 below INV1 and
    // now starts the sum at 50.00.
    EXPECT_EQ(form->cellText("Flex", 1, 4), "50.00");
    EXPECT_EQ(form->find<QLabel>("lblTotal").text(), "50.00");
    EXPECT_EQ(grid(*form).rows(), rows);

    // Unsaved lines: Escape asks, Cancel keeps them, No drops them, Yes saves them.
    const Prompt::Message save{"Do you want to Save the Changes..", "Ambrel", Prompt::Buttons::YesNoCancel,
                               Prompt::Icon::Question, Prompt::DefaultButton::Third};
    prompter().expectMessage(save, Prompt::Answer::Cancel);
    form->pressEscape();
    ASSERT_TRUE(form->isOpen());
    EXPECT_EQ(form->cellText("Flex", 1, 1), "INV2");
    prompter().expectMessage(save, Prompt::Answer::No);
    form->pressEscape();
    EXPECT_FALSE(form->isOpen());
    // Neither Cancel nor No may have written anything, so the table is still empty before the Yes
    // case begins on a new form.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Customer_OB").toInt64(), 0);

    auto kept = open(kCustomerOB);
    line(*kept, 1, "INV3", QDate(2024, 1, 7), "70");
    prompter().expectMessage(save, Prompt::Answer::Yes);
    kept->pressEscape();
    EXPECT_FALSE(kept->isOpen());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Customer_OB WHERE Ref_No = 'INV3'").toInt64(), 1);
    prompter().verifyAllAnswered();
}

TEST_P(PartyOBTest, ProcessSavesAndPostsTheLinesThenShowsTheirNumbersReadOnly) {
    for (const OBKind& kind : {kCustomerOB, kVendorOB}) {
        SCOPED_TRACE(kind.form);
        auto form = open(kind);
        // Nothing has been typed yet, so switching the kind asks nothing and no prompt is
        // expected.
        form->find<QRadioButton>(kind.otherOption).click();
        line(*form, 1, "ADV1", QDate(2024, 2, 1), "40");
        line(*form, 2, "ADV2", QDate(2024, 2, 2), "60");
        form->trigger("Process");
        EXPECT_EQ(status(*form), "Processed");
        EXPECT_FALSE(grid(*form).isColumnHidden(7));
        EXPECT_EQ(grid(*form).text(0, 7), kind.otherHeading);
        EXPECT_FALSE(form->cellText("Flex", 1, 7).empty());
        EXPECT_FALSE(form->enabled("Process"));
        // Column 6 is tried because a processed line must refuse even an entry outside its
        // reference, date and amount.
        form->typeCell("Flex", 1, 6, "late");
        EXPECT_EQ(form->cellText("Flex", 1, 6), "");
        // Checked before the comparison below, which a party with no postings and a zero balance
        // could also satisfy.
        EXPECT_NE(balance(kind), 0);
        EXPECT_TRUE(PartyChecks::PartyBalancesMatchLines(db()));

        form->find<QRadioButton>("opnInvoices").click();  // nothing typed since the display: no question
        // The second Process adds invoices to a party that already has the other kind posted, so
        // the balance must now agree with both sets of documents together.
        line(*form, 1, "INV1", QDate(2024, 1, 5), "100");
        form->trigger("Process");
        EXPECT_EQ(status(*form), "Processed");
        EXPECT_TRUE(PartyChecks::PartyBalancesMatchLines(db()));
    }
}

// Two copies of the program on one party's opening lines: the later save would replace the
// other's lines without a word, so it is refused with the cards' text and keeps its typing; shown
// again, the form takes the other's lines.
TEST_P(PartyOBTest, ASaveOverAnotherCopysLinesIsRefusedUntilTheyAreShownAgain) {
    // Both forms are opened before either saves, so each starts from the same empty set of lines.
    // The second form then saves, which makes what the first one read out of date.
    for (const OBKind& kind : {kCustomerOB, kVendorOB}) {
        SCOPED_TRACE(kind.form);
        auto first = open(kind);
        auto second = open(kind);
        line(*second, 1, "INV2", QDate(2024, 1, 6), "70");
        prompter().expectMessage({"Do you want Save the Changes..", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Information},
                                 Prompt::Answer::Yes);
        // Answering Yes to the switch saves the line without processing it: INV2 is in the table
        // while the party's balance is still 0.
        second->find<QRadioButton>(kind.otherOption).click();
        prompter().verifyAllAnswered();

        line(*first, 1, "INV1", QDate(2024, 1, 5), "100");
        prompter().expectMessage(Information(AMBSystem::kRowChangedByAnotherUser), Prompt::Answer::OK);
        first->trigger("Process");
        prompter().verifyAllAnswered();
        EXPECT_EQ(first->cellText("Flex", 1, 1), "INV1");
        // The table name is compared as a std::string, by content. The query needs no filter,
        // because INV2 should be the one line stored; finding INV1 would mean the refused save
        // went through.
        const std::string lines = std::string("SELECT Ref_No FROM ") + (kind.table == std::string("Customer_Master")
                                                                             ? "Customer_OB"
                                                                             : "Vendor_OB");
        EXPECT_EQ(db().scalar(lines).toString(), "INV2");
        // Zero shows that the refused Process posted nothing, neither its own line nor the other
        // copy's.
        EXPECT_EQ(balance(kind), 0);

        // Showing the party again replaces the typed INV1 with the stored INV2 and reads the lines
        // afresh, after which Process is accepted.
        dynamic_cast<Toolkit::ShowsRecord&>(first->form()).showRecord("1001", "Acme");
        EXPECT_EQ(first->cellText("Flex", 1, 1), "INV2");
        first->trigger("Process");
        EXPECT_EQ(status(*first), "Processed");
        EXPECT_TRUE(PartyChecks::PartyBalancesMatchLines(db()));
    }
}

// The wording depends on the kind being left: from invoices it is "Do you want Save", from
// receipts "Do you want to Save". The texts are matched exactly, so keep the difference.
TEST_P(PartyOBTest, SwitchingKindWithChangesAsksItsOwnQuestion) {
    auto form = open(kCustomerOB);
    line(*form, 1, "INV1", QDate(2024, 1, 5), "100");
    prompter().expectMessage({"Do you want Save the Changes..", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Information},
                             Prompt::Answer::No);
    form->find<QRadioButton>("opnReceipts").click();
    EXPECT_EQ(form->cellText("Flex", 1, 1), "");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Customer_OB").toInt64(), 0);

    line(*form, 1, "ADV1", QDate(2024, 1, 5), "30");
    prompter().expectMessage({"Do you want to Save the Changes..", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Information},
                             Prompt::Answer::Yes);
    form->find<QRadioButton>("opnInvoices").click();
    // A customer's receipt is stored as a credit. The status stays blank because the switch saves
    // and does not process.
    EXPECT_EQ(db().scalar("SELECT OBType FROM Customer_OB WHERE Ref_No = 'ADV1'").toString(), "Credit");
    EXPECT_EQ(status(*form), "");
}

TEST_P(PartyOBTest, ARefusedProcessKeepsTheLinesMarkedSoTheKindSwitchStillAsks) {
    for (const OBKind& kind : {kCustomerOB, kVendorOB}) {
        SCOPED_TRACE(kind.form);
        auto form = open(kind);
        // Typed cell by cell, since line() would fill in the date whose absence this test needs.
        form->typeCell("Flex", 1, 1, "INV1");  // no date
        form->typeCell("Flex", 1, 3, "100");
        prompter().expectMessage(Information("Invalid Reference Date"), Prompt::Answer::OK);
        form->trigger("Process");
        EXPECT_EQ(status(*form), "");
        // If the refused Process had cleared the changed mark, the switch would drop the typed
        // line without asking and this expected prompt would stay unanswered.
        prompter().expectMessage({"Do you want Save the Changes..", "Ambrel", Prompt::Buttons::YesNo, Prompt::Icon::Information},
                                 Prompt::Answer::No);
        form->find<QRadioButton>(kind.otherOption).click();
        EXPECT_EQ(form->cellText("Flex", 1, 1), "");
    }
}

// With an empty grid the customer's form reports that there is nothing to process, while the
// vendor's checks the first line and refuses its missing reference. Process stays enabled on the
// customer's form, so the user can type lines and try again.
TEST_P(PartyOBTest, ProcessWithoutLinesSaysSoOrIsRefusedAndPostsNothing) {
    auto customer = open(kCustomerOB);
    prompter().expectMessage(Information("There are no Opening Balance entries to Process."), Prompt::Answer::OK);
    customer->trigger("Process");
    EXPECT_EQ(status(*customer), "");
    EXPECT_TRUE(customer->enabled("Process"));

    auto vendor = open(kVendorOB);
    prompter().expectMessage(Information("Invalid Reference No."), Prompt::Answer::OK);
    vendor->trigger("Process");
    EXPECT_EQ(status(*vendor), "");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Purchase_Invoice_Master").toInt64(), 0);
}

TEST_P(PartyOBTest, ABranchWithProcessedAccountOpeningBalancesOnlyShowsAndSaysWhy) {
    {
        auto before = open(kVendorOB);  // not processed: no word
        // isHidden tells whether the label itself was hidden, whereas isVisible would also depend
        // on its parents being on screen.
        EXPECT_TRUE(before->find<QLabel>("lblLocked").isHidden());
    }
    // One account with the flag set is enough to lock both forms. Each is opened after the update,
    // so the lock is in place when the party is shown.
    db().execute("UPDATE Chart_Of_Accounts SET Processed_Flag = 1 WHERE Account_No = 'DCHOAS11001'");
    for (const auto& [kind, noun] : {std::pair{kCustomerOB, "customer"}, std::pair{kVendorOB, "vendor"}}) {
        SCOPED_TRACE(noun);
        auto form = open(kind);
        EXPECT_FALSE(form->enabled("Process"));
        EXPECT_FALSE(form->find<QRadioButton>(kind.otherOption).isEnabled());
        const QLabel& why = form->find<QLabel>("lblLocked");
        EXPECT_FALSE(why.isHidden());
        EXPECT_EQ(why.text().toStdString(), std::string("The account opening balances are processed: ") + noun +
                                                " opening balances can no longer be entered.");
        form->typeCell("Flex", 1, 1, "INV1");
        EXPECT_EQ(form->cellText("Flex", 1, 1), "");
    }
}

TEST_P(PartyOBTest, ADisplayFailureIsRecordedWithItsNumberByTheCustomerFormOnly) {
    auto customer = open(kCustomerOB);
    auto vendor = open(kVendorOB);
    // The forms are opened first, while their tables exist; renaming the tables then makes the
    // next display fail, which the kind switch triggers.
    db().execute("ALTER TABLE Customer_OB RENAME TO Customer_OB_Gone");
    db().execute("ALTER TABLE Vendor_OB RENAME TO Vendor_OB_Gone");
    MastersTesting::RecordingPrompter recording;
    {
        // The recording prompter takes over for this block, so the message is kept for comparison
        // instead of having to be announced beforehand. One message after two failures shows that
        // the vendor's form was silent.
        Prompt::CurrentPrompterScope scope(recording);
        customer->find<QRadioButton>("opnReceipts").click();
        vendor->find<QRadioButton>("opnPayments").click();  // the vendor form says nothing
    }
    ASSERT_EQ(recording.messages.size(), 1u);
    const auto lines = MastersTesting::ErrorLogLines();
    ASSERT_EQ(lines.size(), 1u);
    // The fields are separated by tabs, and the last must be the very text the user saw. "Diplay"
    // is the spelling the log holds, so correcting it here alone breaks the test.
    EXPECT_NE(lines[0].find("\tAMB.CustomerOB\tDiplay OB\t0\t" + recording.messages[0]), std::string::npos)
        << lines[0];
    // The names go back so that whatever uses these tables next finds them.
    db().execute("ALTER TABLE Customer_OB_Gone RENAME TO Customer_OB");
    db().execute("ALTER TABLE Vendor_OB_Gone RENAME TO Vendor_OB");
}

// Supplies the parameter the TEST_P bodies above run with; without an instantiation GoogleTest
// would run none of them.
AMB_DATABASE_TEST_SUITE(PartyOBTest);

}  // namespace
