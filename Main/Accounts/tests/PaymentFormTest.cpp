// The payment form on both engines, driven through its widgets: a vendor's invoice paid with a
// discount, saved, processed, posted and settled; a cheque with its bank's next number; the edit
// rules and totals of the grids; the checks before saving; an advance adjusted later; a second
// payment on a settled invoice; a cash purchase whose cheque came back paid again; stored payments
// shown again; printing. Ledger invariants are
// checked after every test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>

#include <memory>

#include "Components/AMBPurchase/VendorOB.h"
#include "Main/Accounts/frmPayment.h"
#include "Main/Accounts/tests/MoneyFormFixture.h"
#include "Main/Toolkit/AmountKeyFilter.h"
#include "Platform/Grid/Grid.h"
#include "Platform/Reporting/Report.h"
#include "Platform/Text/DateText.h"

namespace {

using namespace MoneyFormTesting;
using ProgramTesting::Information;

// The purchase invoices' own columns: no write-off, so the balance and the rest sit one to the left.
constexpr int kInvoiceBalance = 12;
constexpr int kInvoiceListed = 13;

// For the refusals that carry the program's title and no icon, such as "Invalid Vendor Code". The
// other refusals in these tests are expected through Information().
Prompt::Message plainMessage(const std::string& text) {
    return {text, "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, Prompt::DefaultButton::First};
}

// Each call of open() gives a separate window on the same database. Several tests rely on this:
// one window saves or processes, and a fresh one must find the result from the stored rows alone.
class PaymentFormTest : public MoneyFormTest {
protected:
    // With the defaults the rate is 1, so the amounts in the document's currency and in the
    // ledger's are equal and one figure can be checked in either column.
    void addInvoice(const std::string& number, double total, const Text::DateTime& date = kDate,
                    const std::string& currency = "USD", double rate = 1) {
        addPurchaseInvoice(number, total, date, currency, rate);
    }

    // The caller owns the driver, and a test may keep several alive at once. Windows opened
    // earlier keep what they showed then.
    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmPayment"); }
    // Gives access to DisplayPayment, CheckAdjustmentAmount and RunReport, which the tests call on
    // the form itself and not through a widget. The cast to a reference throws if the driver holds
    // another form.
    static Accounts::frmPayment& payment(Testing::FormDriver& form) {
        return dynamic_cast<Accounts::frmPayment&>(form.form());
    }
    static bool ticked(Testing::FormDriver& form, const std::string& grid, int row) {
        return form.find<Toolkit::GridView>(grid).grid().isTicked(row, AllocationGrid::Selected);
    }
    // The kind is set before the code, because the code belongs to that kind of payee. A new form
    // already stands on Vendor, so the list is then left alone. Enter completes the entry, and the
    // tests expect the name and the lists right after it.
    static void choose(Testing::FormDriver& form, const std::string& kind, const std::string& code) {
        if (form.text("cboPaymentTo") != kind) form.choose("cboPaymentTo", kind);
        form.type("txtCodeIdentity", code);
        form.pressEnter("txtCodeIdentity");
    }
    // The full document number, such as DCHOPAY1001, which DisplayPayment takes;
    // txtPaymentIdentity holds the short 1001. Processing replaces the temporary number given at
    // saving, so read it again after Process.
    static std::string numberOf(Testing::FormDriver& form) {
        return form.find<QLineEdit>("txtPaymentNo").text().toStdString();
    }
    // Tests read this before and after a step and compare the difference, so what the vendor owed
    // at the start does not matter.
    double vendorBalance() { return number("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = ?", {kVendor}); }
};

TEST_P(PaymentFormTest, AnInvoiceIsPaidWithADiscountSavedProcessedPostedAndSettled) {
    addInvoice("DCHOPIN0005", 510);
    auto form = open();
    EXPECT_EQ(form->text("cboPaymentTo"), "Vendor");
    EXPECT_EQ(form->text("cboPaymentType"), "Cash");
    EXPECT_FALSE(form->enabled("Adjust"));
    EXPECT_EQ(form->action("Close").text().toStdString(), "Clos&e");
    EXPECT_EQ(panels[2], "New Record");
    choose(*form, "Vendor", "0007");
    EXPECT_EQ(form->text("txtName"), "Beta Supplies");
    EXPECT_EQ(form->find<QTabWidget>("tabPurchaseAdjustment1").tabText(0).toStdString(), "Purchase Invoice (1)");
    EXPECT_EQ(cell(*form, "FlexPurchaseInvoice", 1, kInvoiceListed), "510.00");
    EXPECT_EQ(cell(*form, "FlexPurchaseInvoice", 1, AllocationGrid::Comments), "V-1");
    // Typing a discount on an untouched row also ticks it and allocates the rest: 510 less 10
    // gives 500 to pay and leaves a balance of 0. The amount of the payment follows the
    // allocation.
    type(*form, "FlexPurchaseInvoice", 1, AllocationGrid::Discount, "10");
    EXPECT_TRUE(ticked(*form, "FlexPurchaseInvoice", 1));
    EXPECT_EQ(cell(*form, "FlexPurchaseInvoice", 1, AllocationGrid::Allocated), "500.00");
    EXPECT_EQ(cell(*form, "FlexPurchaseInvoice", 1, kInvoiceBalance), "0.00");
    EXPECT_EQ(form->text("txtFCAmount"), "500.00");
    EXPECT_EQ(label(*form, "lblTotDiscount"), "10.00");

    // Entered two days late: the invoice counts as paid from the payment's day.
    const QDate paidOn = QDate::currentDate().addDays(-2);
    form->find<QDateEdit>("DTPPaymentDate").setDate(paidOn);
    form->trigger("Save");
    // Saving gives only a temporary identity beginning with TMP. The running number, 1001 here, is
    // given by Process.
    EXPECT_EQ(form->text("txtPaymentIdentity").substr(0, 3), "TMP");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(rows("AP_Adjustment_Detail"), 1);

    // Taken after saving and before processing, so the difference below is the effect of Process
    // alone.
    const double owed = vendorBalance();
    form->trigger("Process");
    const std::string paymentNo = "DCHOPAY1001";
    EXPECT_EQ(form->text("txtPaymentIdentity"), "1001");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_EQ(panels[2], "Processed");
    EXPECT_FALSE(form->enabled("Save"));
    EXPECT_FALSE(form->enabled("Process"));
    // Debits and credits under the payment's number must cancel out. This says nothing about their
    // size, which the vendor's balance and the invoice's paid amount check next.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(GL_Debit_Amount) - SUM(GL_Credit_Amount) FROM General_Ledger WHERE Document_No = ?",
                            {paymentNo}),
                     0);
    // The vendor's debt falls by 510 and not by the 500 paid, because the discount of 10 settles
    // its share too. The invoice counts the same 510 as paid.
    EXPECT_DOUBLE_EQ(vendorBalance(), owed - 510);
    EXPECT_DOUBLE_EQ(number("SELECT Paid_Amount FROM Purchase_Invoice_Master"), 510);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_FCAmount FROM Purchase_Invoice_Master"), 0);
    // The payment itself counts only its money: 500 paid, 500 adjusted, nothing left over. The
    // discount belongs to the invoice's side.
    EXPECT_DOUBLE_EQ(number("SELECT Adjusted_Amount FROM Payment_Master"), 500);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Payment_Master"), 0);
    // The allocation row was written at saving, under the temporary number. Processing must carry
    // it over to the final one, or the row would no longer lead to its payment.
    EXPECT_EQ(db().scalar("SELECT Adj_Document_No FROM AP_Adjustment_Detail").toString(), paymentNo);
    // Only the day is compared; a time of day in the stored value is cut off first.
    EXPECT_EQ(db().scalar("SELECT Settlement_Date FROM AP_Adjustment_Detail").toDateTime().datePart(),
              Text::DateTime::fromDate(paidOn.year(), paidOn.month(), paidOn.day()));
}

TEST_P(PaymentFormTest, AChequeTakesItsBanksNextNumberAndWaitsForTheRegister) {
    addInvoice("DCHOPIN0005", 200);
    // The two accounts get different next numbers, 1001 here and 555 below, so the number shown
    // tells which account it came from. This account's new name is the one expected at the top of
    // the list.
    db().execute("UPDATE Bank_List SET Next_Check_No = 1001, Bank_Account_Name = 'A Main Account' WHERE Account_No = ?",
                 {kBank});
    auto form = open();
    choose(*form, "Vendor", "0007");
    form->choose("cboPaymentType", "Cheque");
    EXPECT_EQ(form->text("txtChequePayTo"), "Beta Supplies");
    EXPECT_EQ(form->text("txtChequeNo"), "");  // no account chosen yet
    // Changed after the form has switched to Cheque and before an account is chosen. Showing 555
    // therefore proves that the number is read when the account is chosen, not when the form
    // opens.
    db().execute("UPDATE Bank_List SET Next_Check_No = 555 WHERE Account_No = ?", {kSecondBank});
    form->choose("cboBankList", "At bank 400-500-600");
    EXPECT_EQ(form->text("txtChequeNo"), "555");
    // Each opening of the list starts again from the first account.
    auto& banks = form->find<QComboBox>("cboBankList");
    banks.showPopup();
    banks.hidePopup();
    EXPECT_EQ(form->text("cboBankList"), "A Main Account");
    EXPECT_EQ(form->text("txtChequeNo"), "1001");
    tick(*form, "FlexPurchaseInvoice", 1);
    // Counted before Process so that the check below can show that an outstanding cheque adds no
    // ledger rows.
    const int64_t posted = rows("General_Ledger");
    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblStatus"), "Outstanding");
    EXPECT_EQ(panels[2], "Outstanding") << "the status bar shows the form's status";
    // The stored status and the shown one differ for a waiting cheque: the table holds "In
    // Transit" while the label and the status bar say "Outstanding".
    EXPECT_EQ(db().scalar("SELECT Payment_Status FROM Payment_Master").toString(), "In Transit");
    // Processing uses up the number: the cheque keeps 1001 and the account moves on to 1002, which
    // the next window must then offer.
    EXPECT_DOUBLE_EQ(number("SELECT Next_Check_No FROM Bank_List WHERE Account_No = ?", {kBank}), 1002);
    EXPECT_EQ(rows("General_Ledger"), posted);
    EXPECT_EQ(db().scalar("SELECT Payment_Cheque_No FROM Payment_Master").toString(), "1001");

    // Cash again empties the bank, the cheque and its payee.
    auto next = open();
    choose(*next, "Vendor", "0007");
    next->choose("cboPaymentType", "Cheque");
    next->choose("cboBankList", "A Main Account");
    EXPECT_EQ(next->text("txtChequeNo"), "1002");
    next->choose("cboPaymentType", "Cash");
    EXPECT_EQ(next->text("txtChequeNo"), "");
    EXPECT_EQ(next->text("txtChequePayTo"), "");
    EXPECT_FALSE(next->find<QWidget>("txtChequeNo").isEnabled());
}

TEST_P(PaymentFormTest, TheGridsKeepEachInvoiceWithinItsBalance) {
    addInvoice("DCHOPIN0005", 250);
    auto form = open();
    choose(*form, "Vendor", "0007");
    const std::string grid = "FlexPurchaseInvoice";
    tick(*form, grid, 1);
    EXPECT_EQ(cell(*form, grid, 1, AllocationGrid::Allocated), "250.00");
    EXPECT_EQ(cell(*form, grid, 1, kInvoiceBalance), "0.00");
    // A second tick on the same row takes the allocation back: 250 returns to the balance and the
    // payment's amount falls to 0.
    tick(*form, grid, 1);
    EXPECT_EQ(cell(*form, grid, 1, AllocationGrid::Allocated), "0.00");
    EXPECT_EQ(cell(*form, grid, 1, kInvoiceBalance), "250.00");
    EXPECT_EQ(form->text("txtFCAmount"), "0.00");

    type(*form, grid, 1, AllocationGrid::Discount, "10");  // untouched: the discount and the rest settle it
    EXPECT_EQ(cell(*form, grid, 1, AllocationGrid::Allocated), "240.00");
    EXPECT_EQ(cell(*form, grid, 1, kInvoiceBalance), "0.00");
    // Unticked first, so that the typed allocation of 100 starts from a row without one. The
    // discount typed after it then leaves 250 - 100 - 10 = 140.
    tick(*form, grid, 1);
    type(*form, grid, 1, AllocationGrid::Allocated, "100");
    type(*form, grid, 1, AllocationGrid::Discount, "10");  // beside an allocation: the allocation stays
    EXPECT_EQ(cell(*form, grid, 1, AllocationGrid::Allocated), "100.00");
    EXPECT_EQ(cell(*form, grid, 1, kInvoiceBalance), "140.00");
    EXPECT_EQ(form->text("txtFCAmount"), "100.00");

    // A discount beyond what the allocation leaves is refused and put back.
    prompter().expectMessage(Information("Discount amount should not be greater than balance amount.."),
                             Prompt::Answer::OK);
    // The allocation of 100 leaves room for 150, so 200 is refused and the earlier 10 comes back
    // with its total. The message is announced to the prompter beforehand because it appears while
    // the cell is being typed.
    type(*form, grid, 1, AllocationGrid::Discount, "200");
    EXPECT_EQ(cell(*form, grid, 1, AllocationGrid::Discount), "10.00");
    EXPECT_EQ(label(*form, "lblTotDiscount"), "10.00");
    // An allocation beyond what the discount leaves is refused: 0 and no tick.
    prompter().expectMessage(Information("Adjustment amount should not be greater than Balance Amount"),
                             Prompt::Answer::OK);
    // With the discount of 10 the most that fits is 240.00, so this is one cent too much. Unlike a
    // refused discount, a refused allocation does not return to its former value but drops to 0.
    type(*form, grid, 1, AllocationGrid::Allocated, "240.01");
    EXPECT_EQ(cell(*form, grid, 1, AllocationGrid::Allocated), "0.00");
    EXPECT_FALSE(ticked(*form, grid, 1));
    // Ticked and unticked, so the next entry starts from an unticked row. The 250.01 that follows
    // is beyond the whole balance of 250, whatever the discount.
    tick(*form, grid, 1);
    tick(*form, grid, 1);
    prompter().expectMessage(Information("Adjustment amount should not be greater than Balance Amount"),
                             Prompt::Answer::OK);
    type(*form, grid, 1, AllocationGrid::Allocated, "250.01");
    EXPECT_FALSE(ticked(*form, grid, 1));
    // Only the tick, the amount and the discount of a listed document can be typed.
    type(*form, grid, 1, AllocationGrid::DocumentAmount, "999");
    // The typed 999 leaves no trace: the document's own amount is still the 250.00 it was listed
    // with.
    EXPECT_EQ(cell(*form, grid, 1, AllocationGrid::DocumentAmount), "250.00");
}

TEST_P(PaymentFormTest, TheListsAndTotalsCountEachKindOfDocumentWithItsSign) {
    // The invoices are stored with the dates 6, 2 and 4 May, so the order expected in the grid
    // cannot be the order of storing.
    addInvoice("DCHOPIN0007", 510, Text::DateTime::fromDate(2026, 5, 6));
    addInvoice("DCHOPIN0005", 100, Text::DateTime::fromDate(2026, 5, 2));
    addInvoice("DCHOPIN0006", 200, Text::DateTime::fromDate(2026, 5, 4));
    addMemo("DCHODRM0004", "Vendor", kVendor, 120);
    addMemo("DCHODRM0008", "Vendor", kVendor, 70, 0);  // not processed: never listed
    // These two stay out of the vendor's lists and totals and serve the customer half of the test:
    // 200 of credit less 50 of debit.
    addMemo("DCHOCRM0003", "Customer", kCustomer, 200);
    addMemo("DCHODRM0009", "Customer", kCustomer, 50);
    auto form = open();
    choose(*form, "Vendor", "0007");
    const GridModel::Grid& invoices = form->find<Toolkit::GridView>("FlexPurchaseInvoice").grid();
    EXPECT_EQ(invoices.text(1, AllocationGrid::DocumentNo), "DCHOPIN0005");  // oldest first
    EXPECT_EQ(invoices.text(3, AllocationGrid::DocumentNo), "DCHOPIN0007");
    // Three invoices fill rows 1 to 3. An empty branch name marks the end of the documents, while
    // the grid itself has more rows than that.
    EXPECT_EQ(invoices.text(4, AllocationGrid::BranchName), "");
    EXPECT_GT(invoices.rows(), 4);
    const auto& tabs = form->find<QTabWidget>("tabPurchaseAdjustment1");
    EXPECT_EQ(tabs.tabText(1).toStdString(), "Debit Memo (1)");
    EXPECT_EQ(tabs.tabText(2).toStdString(), "Credit Memo (0)");
    // The three invoices make 100 + 200 + 510 = 810, and the debit memo of 120 counts against
    // them, which leaves 690.
    EXPECT_EQ(label(*form, "lblTotBalance"), "690.00");  // 810 of invoices less the debit memo

    // Row 3 is the invoice of 510, so the discount of 10 allocates 500. The debit memo then takes
    // off its 120, and 380 is both the adjusted total and the amount to pay.
    type(*form, "FlexPurchaseInvoice", 3, AllocationGrid::Discount, "10");
    tick(*form, "FlexDebitMemo", 1);
    EXPECT_EQ(label(*form, "lblTotAdjusted"), "380.00");
    EXPECT_EQ(label(*form, "lblTotDiscount"), "10.00");
    EXPECT_EQ(form->text("txtFCAmount"), "380.00");

    // The amount covers the vendor's signed allocation, to the cent.
    Accounts::frmPayment& p = payment(*form);
    // Clears the 500 allocated above so that 200 can be typed in its place. With the memo the
    // signed allocation is now 200 - 120 = 80, and 79.99 falls short of it by one cent.
    tick(*form, "FlexPurchaseInvoice", 3);
    type(*form, "FlexPurchaseInvoice", 3, AllocationGrid::Allocated, "200");
    form->type("txtFCAmount", "79.99");
    prompter().expectMessage(Information("Invalid adjustments, check the adjusted amounts.."), Prompt::Answer::OK);
    EXPECT_FALSE(p.CheckAdjustmentAmount());
    // The amount may exceed the allocation: 100 covers the 80. This check refuses only an amount
    // that is too small or negative.
    form->type("txtFCAmount", "100");
    EXPECT_TRUE(p.CheckAdjustmentAmount());
    form->find<QLineEdit>("txtFCAmount").setText("-1");  // the sign cannot be typed: a stored amount
    prompter().expectMessage(Information("Invalid Payment Amount"), Prompt::Answer::OK);
    EXPECT_FALSE(p.CheckAdjustmentAmount());

    // Changing the payee replaces the lists. For a customer the signs are turned round: the credit
    // memo is what is paid out and the debit memo is set against it, 200 - 50 = 150.
    choose(*form, "Customer", "0001");
    const auto& sales = form->find<QTabWidget>("tabSalesAdjustment");
    EXPECT_EQ(sales.tabText(0).toStdString(), "Credit Memo (1)");
    EXPECT_EQ(label(*form, "lblTotBalance"), "150.00");
    tick(*form, "FlexCreditMemo", 1);
    tick(*form, "FlexCustomerDebitMemo", 1);
    EXPECT_EQ(form->text("txtFCAmount"), "150.00");
    EXPECT_EQ(label(*form, "lblTotAdjusted"), "150.00");
    // This total is what is still open after the allocations, so it falls from 150 to 0 once both
    // memos are ticked.
    EXPECT_EQ(label(*form, "lblTotBalance"), "0.00");  // allocated in full
}

TEST_P(PaymentFormTest, SavingRefusesWhatIsMissingAUsedReferenceAndAnAmountThatIsNotTheAllocation) {
    addInvoice("DCHOPIN0005", 150);
    addMemo("DCHODRM0004", "Vendor", kVendor, 50);
    auto form = open();
    // Nothing has been chosen or typed yet: the missing vendor is reported before the missing
    // amount.
    prompter().expectMessage(plainMessage("Invalid Vendor Code"), Prompt::Answer::OK);
    form->trigger("Save");
    form->choose("cboPaymentTo", "General");
    // A payment to a ledger account cannot be an advance, so the box is locked for this kind.
    EXPECT_FALSE(form->find<QWidget>("chkAdvPayment").isEnabled());
    choose(*form, "Vendor", "0007");
    // A zero and an empty field must be refused alike, each with a message of its own; an empty
    // amount must not pass as something else.
    for (const std::string amount : {"0", ""}) {
        form->type("txtFCAmount", amount);
        prompter().expectMessage(plainMessage("Invalid Amount"), Prompt::Answer::OK);
        form->trigger("Save");
    }
    // Only one message is expected, for the x. The minus sign is dropped without one, and the
    // digits 1 and 5 remain.
    prompter().expectMessage(Information(Toolkit::RefusedLetter("x")), Prompt::Answer::OK);
    form->type("txtFCAmount", "-1x5");  // neither the sign nor letters can be typed
    EXPECT_EQ(form->text("txtFCAmount"), "15");

    // The tick sets the amount to 150 and the next line overrides it with 100, so saving finds 150
    // allocated against 100 paid and refuses.
    tick(*form, "FlexPurchaseInvoice", 1);
    form->type("txtFCAmount", "100");
    prompter().expectMessage(Information(AllocationRefusal(kPaymentForm, "150.00", "100.00", false)), Prompt::Answer::OK);
    form->trigger("Save");
    // The debit memo brings the allocation down to 150 - 50 = 100, which now equals the amount,
    // and saving goes through.
    tick(*form, "FlexDebitMemo", 1);
    EXPECT_EQ(form->text("txtFCAmount"), "100.00");
    form->type("txtRefNo", "R-1");
    form->trigger("Save");
    EXPECT_EQ(rows("Payment_Master"), 1);
    // The memo's share is stored with a minus sign, so the rows of one payment add up to its
    // amount: 150 - 50 = 100.
    EXPECT_DOUBLE_EQ(number("SELECT Adjustment_Amount FROM AP_Adjustment_Detail WHERE Document_No = 'DCHODRM0004'"), -50);
    // The search for a used reference has to leave out the payment being saved, or no payment with
    // a reference could be saved twice.
    form->trigger("Save");  // a saved payment keeps its own reference
    EXPECT_EQ(rows("Payment_Master"), 1);
    EXPECT_EQ(db().scalar("SELECT Payment_Ref_No FROM Payment_Master").toString(), "R-1");

    auto other = open();
    choose(*other, "Vendor", "0007");
    tick(*other, "FlexPurchaseInvoice", 1);
    other->type("txtRefNo", "R-1");
    prompter().expectMessage(Information("Reference No. already exists.."), Prompt::Answer::OK);
    other->trigger("Save");
    EXPECT_EQ(rows("Payment_Master"), 1);

    // A failed allocation save keeps the number it had: the next save is of the same payment.
    const std::string identity = form->text("txtPaymentIdentity");
    // Renaming the table makes the saving of the allocations fail on either engine. It is named
    // back right after the attempt, since the next save needs it.
    db().execute("ALTER TABLE AP_Adjustment_Detail RENAME TO AP_Adjustment_Gone");
    {
        ProgramTesting::AnyMessage engineText;  // the engine's own words for the missing table
        Prompt::CurrentPrompterScope scope(engineText);
        form->trigger("Save");
        // Exactly one message: the failure is reported, and reported once.
        EXPECT_EQ(engineText.texts.size(), 1u);
    }
    db().execute("ALTER TABLE AP_Adjustment_Gone RENAME TO AP_Adjustment_Detail");
    EXPECT_EQ(form->text("txtPaymentIdentity"), identity);
    form->trigger("Save");
    // Had the failed save dropped the number, this one would have stored a second payment beside
    // the first.
    EXPECT_EQ(rows("Payment_Master"), 1);
}

// The advance of 100 is used up in two steps, 60 and then 40. The ledger gets the transfer from
// the advance account to the vendor's account only when nothing of the advance is left.
TEST_P(PaymentFormTest, AnAdvanceIsAdjustedInStepsAndPostsItsTransferOnce) {
    addInvoice("DCHOPIN0005", 60);
    addInvoice("DCHOPIN0006", 40);
    auto form = open();
    choose(*form, "Vendor", "0007");
    form->tick("chkAdvPayment", true);
    form->type("txtFCAmount", "100");
    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    // An advance is processed without any allocation, so no adjustment row is written and both
    // invoices stay open with 60 + 40 = 100.
    EXPECT_EQ(rows("AP_Adjustment_Detail"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(Balance_Amount) FROM Purchase_Invoice_Master"), 100);
    const std::string paymentNo = "DCHOPAY1001";
    const int64_t posted = rows("General_Ledger");

    // Part of it: committed, nothing posted, Adjust still offered.
    auto shown = open();
    payment(*shown).DisplayPayment(paymentNo);
    EXPECT_TRUE(shown->enabled("Adjust"));
    EXPECT_TRUE(shown->find<QWidget>("FlexPurchaseInvoice").isEnabled());
    EXPECT_TRUE(shown->find<QCheckBox>("chkAdvPayment").isChecked());
    // Adjust with no document ticked is refused with a message and leaves the window as it was, so
    // the tick that follows can go on from there.
    prompter().expectMessage(Information("Select the Documents to be adjusted...."), Prompt::Answer::OK);
    shown->trigger("Adjust");
    tick(*shown, "FlexPurchaseInvoice", 1);
    EXPECT_EQ(shown->text("txtFCAmount"), "100.00");  // an advance keeps its amount
    shown->trigger("Adjust");
    EXPECT_EQ(label(*shown, "lblStatus"), "Adjusted");
    EXPECT_TRUE(shown->enabled("Adjust"));
    EXPECT_EQ(rows("General_Ledger"), posted);
    // 100 less the 60 just allocated. As long as something is left, Adjust stays enabled.
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Payment_Master"), 40);

    // The rest, while the posting cannot be made: nothing changes.
    auto again = open();
    payment(*again).DisplayPayment(paymentNo);
    // The document adjusted earlier comes first with its stored 60.00, and the invoice still open
    // follows in row 2.
    EXPECT_EQ(cell(*again, "FlexPurchaseInvoice", 1, AllocationGrid::Allocated), "60.00");
    EXPECT_EQ(cell(*again, "FlexPurchaseInvoice", 2, AllocationGrid::DocumentNo), "DCHOPIN0006");
    EXPECT_EQ(cell(*again, "FlexPurchaseInvoice", 3, AllocationGrid::BranchName), "");  // the first is not listed twice
    tick(*again, "FlexPurchaseInvoice", 2);
    // Without the ledger table the posting must fail after the allocation has been entered. The
    // balances of the payment and of the invoice must both stay at 40, which shows that the step
    // is undone as a whole.
    db().execute("ALTER TABLE General_Ledger RENAME TO General_Ledger_Gone");
    {
        ProgramTesting::AnyMessage told;
        Prompt::CurrentPrompterScope scope(told);
        again->trigger("Adjust");
        EXPECT_EQ(told.texts.size(), 1u);
    }
    db().execute("ALTER TABLE General_Ledger_Gone RENAME TO General_Ledger");
    // The button must still be offered, because the same window repeats the step below without
    // being opened again.
    EXPECT_TRUE(again->enabled("Adjust"));
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Payment_Master"), 40);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = 'DCHOPIN0006'"), 40);

    again->trigger("Adjust");
    EXPECT_FALSE(again->enabled("Adjust"));
    EXPECT_DOUBLE_EQ(number("SELECT SUM(Balance_Amount) FROM Purchase_Invoice_Master"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Payment_Master"), 0);
    // The first pair is the advance itself, posted at processing; the second is the transfer,
    // posted by the last Adjust. It is one posting of the full 100, not one of 60 and one of 40.
    EXPECT_EQ(lines(paymentNo), (std::vector<std::string>{kCash + " C 100", kAdvancePaid + " D 100",
                                                          kAdvancePaid + " C 100", kPayable + " D 100"}));
}

// The vendor's opening advance writes no advance flag: the window shows it as an advance all the
// same, and adjusting it settles the invoice and moves it to the vendor's account.
TEST_P(PaymentFormTest, AVendorsOpeningAdvanceIsAdjustedAsAnyAdvanceIs) {
    addInvoice("DCHOPIN0005", 100);
    // Stands in for the opening window's grid, with one entry of 100 at rate 1 in row 1. The
    // opening object gets only a pointer to it, so the grid is declared first and outlives it.
    GridModel::Grid typed(3, 9);
    typed.setText(1, AMBAccounts::OpeningGrid::Reference, "ADV1");
    typed.setText(1, AMBAccounts::OpeningGrid::ReferenceDate, Text::Format(kDate, "dd/mm/yyyy"));
    typed.setText(1, AMBAccounts::OpeningGrid::Amount, "100");
    typed.setText(1, AMBAccounts::OpeningGrid::ExchangeRate, "1");
    AMBPurchase::VendorOB opening;
    opening.VendorCode = kVendor;
    opening.VendorName = "Beta Supplies";
    opening.setCompanyPrefix("DC");
    opening.setBranchPrefix("HO");
    opening.setDocumentPrefix("VOB");
    opening.setOBType("Debit");
    opening.CurrencyCode = "USD";
    opening.LastUpdate = kDate;
    opening.AdoConnectionObject = &db();
    opening.GridName = &typed;
    // The record is created before it is processed, and everything below depends on both, so a
    // failure stops the test here with the object's own error text.
    ASSERT_TRUE(opening.Create_OB()) << opening.ErrDesc();
    ASSERT_TRUE(opening.Process_OB()) << opening.ErrDesc();
    // The query needs no condition: the opening advance is the only payment stored so far.
    const std::string advance = db().scalar("SELECT Payment_No FROM Payment_Master").toString();

    auto shown = open();
    payment(*shown).DisplayPayment(advance);
    EXPECT_TRUE(shown->find<QCheckBox>("chkAdvPayment").isChecked());
    ASSERT_TRUE(shown->enabled("Adjust"));
    tick(*shown, "FlexPurchaseInvoice", 1);
    shown->trigger("Adjust");
    EXPECT_FALSE(shown->enabled("Adjust"));
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = 'DCHOPIN0005'"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Payment_Master"), 0);
    // Only the transfer stands under this number. Unlike an advance paid through the form, there
    // is no cash line, since the money was paid before the opening.
    EXPECT_EQ(lines(advance), (std::vector<std::string>{kAdvancePaid + " C 100", kPayable + " D 100"}));
}

TEST_P(PaymentFormTest, ASecondPaymentOnASettledInvoiceIsRefusedAtProcessing) {
    addInvoice("DCHOPIN0005", 100);
    auto first = open();
    choose(*first, "Vendor", "0007");
    tick(*first, "FlexPurchaseInvoice", 1);
    first->trigger("Save");
    auto second = open();
    choose(*second, "Vendor", "0007");
    tick(*second, "FlexPurchaseInvoice", 1);
    // Both payments are saved against the same open invoice. Saving does not reserve the balance,
    // so the clash can only show when the second one is processed.
    second->trigger("Save");
    first->trigger("Process");
    EXPECT_EQ(label(*first, "lblStatus"), "Processed");
    const int64_t posted = rows("General_Ledger");
    {
        ProgramTesting::AnyMessage told;
        Prompt::CurrentPrompterScope scope(told);
        // The first payment has settled the invoice since this window listed it. Process must go
        // by the stored balance, and its message has to name the invoice.
        second->trigger("Process");
        ASSERT_EQ(told.texts.size(), 1u);
        EXPECT_NE(told.texts[0].find("DCHOPIN0005"), std::string::npos) << told.texts[0];
    }
    EXPECT_EQ(label(*second, "lblStatus"), "Saved");
    EXPECT_EQ(rows("General_Ledger"), posted);
    // The refused payment stays as it was saved, still under its temporary number and with nothing
    // posted, so it can be changed.
    EXPECT_EQ(second->text("txtPaymentIdentity").substr(0, 3), "TMP");
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Purchase_Invoice_Master"), 0);
}

// A cash purchase whose cheque of ours came back is owed as a bill is: listed below the
// invoices and paid again, saved, processed, shown again and no longer offered; one whose cheque
// still waits is left to its cheque.
TEST_P(PaymentFormTest, AReturnedCashPurchaseIsListedWithTheInvoicesAndPaidAgain) {
    addInvoice("DCHOPIN0005", 250);
    for (const auto& [purchase, pdcNo] : {std::pair{"DCHOCPU0002", "DCHOPDC1001"}, std::pair{"DCHOCPU0003", "DCHOPDC1002"}}) {
        // The identity is taken from the number's last digits: the seven letters are cut off, so
        // DCHOCPU0002 gives 2.
        db().execute("INSERT INTO Cash_Purchase_Master (Cash_Pur_Inv_No, Cash_Pur_Inv_Identity, Vendor_Ref_Invoice_No,"
                     " Balance_Amount, Balance_FCAmount) VALUES (?, ?, 'V-9', 120, 120)",
                     {purchase, int64_t{std::stoi(std::string(purchase).substr(7))}});
        postOpen("Cash_Purchase_Master", "Cash_Pur_Inv_No", purchase);
        Cheque cheque;
        cheque.pdcNo = pdcNo;
        cheque.type = "Cash Purchase";
        cheque.sourceNo = purchase;
        cheque.status = "In Transit";
        cheque.party = kVendor;
        cheque.partyName = "Beta Supplies";
        cheque.amount = cheque.fcAmount = 120;
        addCheque(cheque);
    }
    // Only the first cheque comes back. The second stays "In Transit", and its purchase is the one
    // that must not be listed, although it too has 120 open.
    ASSERT_TRUE(issue("DCHOPDC1001", "Returned")) << error;

    auto form = open();
    choose(*form, "Vendor", "0007");
    EXPECT_EQ(form->find<QTabWidget>("tabPurchaseAdjustment1").tabText(0).toStdString(), "Purchase Invoice (2)");
    EXPECT_EQ(cell(*form, "FlexPurchaseInvoice", 1, AllocationGrid::DocumentNo), "DCHOPIN0005");
    EXPECT_EQ(cell(*form, "FlexPurchaseInvoice", 2, AllocationGrid::DocumentNo), "DCHOCPU0002");
    EXPECT_EQ(cell(*form, "FlexPurchaseInvoice", 2, AllocationGrid::Comments), "V-9");
    EXPECT_EQ(cell(*form, "FlexPurchaseInvoice", 2, kInvoiceListed), "120.00");
    tick(*form, "FlexPurchaseInvoice", 2);
    EXPECT_EQ(form->text("txtFCAmount"), "120.00");
    form->trigger("Save");
    // Invoices and cash purchases share one grid, so the stored type is what tells them apart
    // afterwards.
    EXPECT_EQ(db().scalar("SELECT Document_Type FROM AP_Adjustment_Detail").toString(), "Cash Purchase");

    auto saved = open();
    // The payment is only saved, so the grid still lists the open invoice too, and the purchase
    // keeps its place in row 2 with the allocation filled in.
    payment(*saved).DisplayPayment(numberOf(*form));
    EXPECT_EQ(cell(*saved, "FlexPurchaseInvoice", 2, AllocationGrid::Allocated), "120.00");
    const double owed = vendorBalance();
    saved->trigger("Process");
    EXPECT_EQ(label(*saved, "lblStatus"), "Processed");
    const std::string paymentNo = numberOf(*saved);
    EXPECT_EQ(lines(paymentNo), (std::vector<std::string>{kCash + " C 120", kPayable + " D 120"}));
    EXPECT_DOUBLE_EQ(vendorBalance(), owed - 120);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = 'DCHOCPU0002'"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Adjusted_Amount FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = 'DCHOCPU0002'"),
                     120);
    // The purchase whose cheque still waits must be untouched by the other one's payment.
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Cash_Purchase_Master WHERE Cash_Pur_Inv_No = 'DCHOCPU0003'"),
                     120);

    auto shown = open();
    payment(*shown).DisplayPayment(paymentNo);
    // Once processed, the payment shows the document it paid in row 1; while it was only saved,
    // the open invoice stood there.
    EXPECT_EQ(cell(*shown, "FlexPurchaseInvoice", 1, AllocationGrid::DocumentNo), "DCHOCPU0002");
    EXPECT_EQ(cell(*shown, "FlexPurchaseInvoice", 1, AllocationGrid::Allocated), "120.00");
    EXPECT_EQ(cell(*shown, "FlexPurchaseInvoice", 1, kInvoiceBalance), "0.00");

    auto next = open();
    choose(*next, "Vendor", "0007");
    EXPECT_EQ(next->find<QTabWidget>("tabPurchaseAdjustment1").tabText(0).toStdString(), "Purchase Invoice (1)");
    EXPECT_EQ(cell(*next, "FlexPurchaseInvoice", 1, AllocationGrid::DocumentNo), "DCHOPIN0005");
}

TEST_P(PaymentFormTest, StoredPaymentsComeBackInTheirState) {
    addInvoice("DCHOPIN0005", 100);
    addInvoice("DCHOPIN0006", 50);
    auto form = open();
    choose(*form, "Vendor", "0007");
    // A part payment: 60 of 100 leaves 40.00, and both figures must come back from the stored rows
    // in a new window.
    type(*form, "FlexPurchaseInvoice", 1, AllocationGrid::Allocated, "60");
    form->trigger("Save");
    auto saved = open();
    payment(*saved).DisplayPayment(numberOf(*form));
    EXPECT_EQ(label(*saved, "lblStatus"), "Saved");
    EXPECT_EQ(cell(*saved, "FlexPurchaseInvoice", 1, AllocationGrid::Allocated), "60.00");
    EXPECT_EQ(cell(*saved, "FlexPurchaseInvoice", 1, kInvoiceBalance), "40.00");
    EXPECT_EQ(saved->text("txtFCAmount"), "60.00");
    EXPECT_FALSE(saved->enabled("Adjust"));

    // Processed and fully allocated: read only, every grid.
    saved->trigger("Process");
    auto processed = open();
    payment(*processed).DisplayPayment(numberOf(*saved));
    EXPECT_EQ(label(*processed, "lblStatus"), "Processed");
    EXPECT_FALSE(processed->enabled("Adjust"));
    EXPECT_FALSE(processed->enabled("Save"));
    // Only the paid invoice is listed, although DCHOPIN0006 and 40 of the first one are still
    // open: a processed payment that is no advance offers no further documents.
    EXPECT_EQ(processed->find<QTabWidget>("tabPurchaseAdjustment1").tabText(0).toStdString(), "Purchase Invoice (1)");
    type(*processed, "FlexVendorCreditMemo", 1, AllocationGrid::Allocated, "5");
    // The cell is still empty, so the entry was turned away even in a grid that lists nothing for
    // this payment.
    EXPECT_EQ(cell(*processed, "FlexVendorCreditMemo", 1, AllocationGrid::Allocated), "");

    // A returned cheque's payment lists the open documents only.
    db().execute("UPDATE Payment_Master SET Payment_Status = 'Returned', Adjusted_Amount = 0, Adjusted_FCAmount = 0,"
                 " Balance_Amount = Payment_Amount, Balance_FCAmount = Payment_FC_Amount");
    // Together with the updates around it this puts the tables by hand into the state after a
    // returned cheque: the payment has its whole balance again, its allocations are gone and the
    // invoice owes 100. The three have to agree with each other.
    db().execute("DELETE FROM AP_Adjustment_Detail");
    db().execute("UPDATE Purchase_Invoice_Master SET Balance_Amount = 100, Balance_FCAmount = 100, Paid_Amount = 0,"
                 " Paid_FC_Amount = 0 WHERE Purchase_Inv_No = 'DCHOPIN0005'");
    auto returned = open();
    payment(*returned).DisplayPayment(numberOf(*saved));
    EXPECT_EQ(label(*returned, "lblStatus"), "Returned");
    EXPECT_EQ(cell(*returned, "FlexPurchaseInvoice", 1, AllocationGrid::DocumentNo), "DCHOPIN0005");
    EXPECT_FALSE(ticked(*returned, "FlexPurchaseInvoice", 1));

    // A vendor's opening balance is shown as an advance.
    db().execute("INSERT INTO Payment_Master (Payment_No, Payment_Identity, Company_Prefix, Branch_Prefix, Document_Prefix,"
                 " Payment_Date, Payment_To, Payment_To_Code, Payment_To_Name, Payment_Type, Currency_Code,"
                 " Payment_Amount, Payment_FC_Amount, Balance_Amount, Balance_FCAmount, Advance_Payment_Flag,"
                 " Processed_Flag, Payment_Status) VALUES ('DCHOVOB1', 1, 'DC', 'HO', 'VOB', ?, 'Vendor', ?,"
                 " 'Beta Supplies', 'Cash', 'USD', 30, 30, 30, 30, 0, 1, 'Processed')",
                 {kDate, kVendor});
    auto opening = open();
    payment(*opening).DisplayPayment("DCHOVOB1");
    // The row is stored with the advance flag at 0, so the tick must come from its being a
    // vendor's opening document.
    EXPECT_TRUE(opening->find<QCheckBox>("chkAdvPayment").isChecked());
    EXPECT_TRUE(opening->enabled("Adjust"));

    // An unknown number is answered with a message.
    prompter().expectMessage(plainMessage("Invalid Payment No"), Prompt::Answer::OK);
    payment(*opening).DisplayPayment("DCHOPAY999");
}

// Adjust allocates an advance: a processed payment onto a ledger account keeps its balance open
// and still offers none. Processed, it takes no other currency either.
TEST_P(PaymentFormTest, AProcessedPaymentLocksItsCurrencyAndOffersAdjustOnlyForAnAdvance) {
    auto form = open();
    choose(*form, "General", "51101");
    form->type("txtFCAmount", "40");
    EXPECT_TRUE(form->find<QComboBox>("cboCurrency").isEnabled());
    form->trigger("Process");
    ASSERT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_FALSE(form->find<QComboBox>("cboCurrency").isEnabled());
    // Nothing was allocated, so all 40 are still open. An open balance alone must therefore not be
    // enough to offer Adjust.
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Payment_Master"), 40);
    auto shown = open();
    payment(*shown).DisplayPayment(numberOf(*form));
    EXPECT_FALSE(shown->enabled("Adjust"));
}

// The customer's credit memos open with their grid at its left edge, the tick column in view.
TEST_P(PaymentFormTest, ACustomersCreditMemosOpenWithTheTickColumnInView) {
    addMemo("DCHOCRM0003", "Customer", kCustomer, 200);
    auto form = open();
    // The window has to be shown, because scroll position and visible cells mean nothing before
    // the grid has its size on the screen.
    form->form().show();
    choose(*form, "Customer", "0001");
    form->find<QTabWidget>("tabSalesAdjustment").setCurrentIndex(0);
    // Lets the pending layout and paint events run first, so the positions read below are the
    // final ones.
    QApplication::processEvents();
    auto& view = form->find<Toolkit::GridView>("FlexCreditMemo");
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
    // Row 1 is the first document. Its tick cell must lie wholly inside the visible part of the
    // grid, not just touch it.
    const QRect tick = view.visualRect(view.model()->index(1, AllocationGrid::Selected));
    EXPECT_TRUE(view.viewport()->rect().contains(tick));
}

// Unticking the advance lists every page of the vendor's documents again.
TEST_P(PaymentFormTest, AnAdvanceUntickedListsEveryPageAgain) {
    addInvoice("DCHOPIN0005", 100);
    addMemo("DCHOCRM0003", "Vendor", kVendor, 30);
    auto form = open();
    choose(*form, "Vendor", "0007");
    const auto& tabs = form->find<QTabWidget>("tabPurchaseAdjustment1");
    EXPECT_EQ(tabs.tabText(2).toStdString(), "Credit Memo (1)");
    // Ticked and at once unticked: the lists of all pages have to be rebuilt, not only the first
    // page with the invoices.
    form->tick("chkAdvPayment", true);
    form->tick("chkAdvPayment", false);
    EXPECT_EQ(tabs.tabText(0).toStdString(), "Purchase Invoice (1)");
    EXPECT_EQ(tabs.tabText(2).toStdString(), "Credit Memo (1)");
    EXPECT_EQ(cell(*form, "FlexVendorCreditMemo", 1, AllocationGrid::DocumentNo), "DCHOCRM0003");
    // A vendor's credit memo is owed like an invoice and adds to the total, 100 + 30, where a
    // debit memo would be taken off.
    EXPECT_EQ(label(*form, "lblTotBalance"), "130.00");
}

TEST_P(PaymentFormTest, PrintingRefusesWhatIsNotStoredAndPrintsTheAllocation) {
    addInvoice("DCHOPIN0005", 100);
    auto form = open();
    Reporting::ReportJob printed;
    // Takes the place of the real output: the job is kept for the checks below, and returning true
    // tells the form that it was carried out.
    payment(*form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    // Nothing has been saved yet, so there is no payment to preview.
    prompter().expectMessage(Information("Invalid Payment No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    choose(*form, "Vendor", "0007");
    tick(*form, "FlexPurchaseInvoice", 1);
    form->type("txtRefNo", "R-9");
    form->trigger("Process");
    form->action("mnuPreview").trigger();
    EXPECT_NE(printed.reportFile.find("Payment.rpt"), std::string::npos);
    std::vector<int> filled;
    // Collects just the numbers of the formulas that were filled in, so the check below fails both
    // for a missing and for an extra one.
    for (const auto& [slot, formula] : printed.formulas) filled.push_back(slot);
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3, 4, 5, 15}));  // no set-up row: the header
    std::vector<std::string> lines;
    const Reporting::Result result = Reporting::renderText(printed, lines);
    ASSERT_TRUE(result) << result.description;
    std::string text;
    // The lines are joined into one text, so the searches do not depend on where in the layout
    // each value stands.
    for (const std::string& line : lines) text += line + "\n";
    EXPECT_NE(text.find("Payment No. 1001"), std::string::npos) << text;
    EXPECT_NE(text.find("Ref. No. R-9"), std::string::npos) << text;
    EXPECT_NE(text.find("Beta Supplies"), std::string::npos) << text;
    EXPECT_NE(text.find("Purchase Invoice"), std::string::npos) << text;
    EXPECT_NE(text.find("100.00"), std::string::npos) << text;
    EXPECT_NE(text.find("O'Neil Traders"), std::string::npos) << text;  // the company at the foot

    // Written straight into the field to get a number that is not stored. The refusal differs from
    // the one for an empty form, and the blank at its end is part of the text compared.
    form->find<QLineEdit>("txtPaymentNo").setText("DCHOPAY999");
    prompter().expectMessage(Information("Payment No Not found "), Prompt::Answer::OK);
    form->action("mnuPrint").trigger();
}

// The TEST_P cases above run only through this instantiation, which supplies the database engine
// as their parameter.
AMB_DATABASE_TEST_SUITE(PaymentFormTest);

}  // namespace
