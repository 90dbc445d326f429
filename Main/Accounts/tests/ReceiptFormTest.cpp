// The receipt form on both engines, driven through its widgets: a customer's invoice allocated
// with discount and write-off, saved, processed, posted and settled; the edit rules of the grids;
// the checks before saving; an advance adjusted later; a second receipt on a settled invoice; a
// stored receipt shown again; printing. Ledger invariants are checked after every test.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimer>

#include <memory>

#include "Main/Accounts/frmReceipt.h"
#include "Main/Accounts/tests/MoneyFormFixture.h"
#include "Main/Testing/LookupPick.h"
#include "Platform/Reporting/Report.h"

namespace {

using namespace MoneyFormTesting;
using ProgramTesting::Information;

// Drives the receipt window as a user would and then reads the tables, so that what is shown and
// what is stored are checked together. The usual path is to choose a party, tick or type the
// allocation, and trigger Save or Process; saving gives a temporary number, processing a final one
// with ledger lines. Windows opened side by side meet only through the database, so a second one
// shows what the first really stored. An expected prompt has to be queued before the action that
// raises it. A cheque passes through PDC_Master, where receive() reports the bank's answer.
Prompt::Message noIcon(const std::string& text) {
    return {text, "Ambrel", Prompt::Buttons::OK, Prompt::Icon::None, Prompt::DefaultButton::First};
}

// Adds the receipt window's own steps to the money-form fixture. The helpers build on each other:
// open, then choose a party, then fill in a cheque, then carry that cheque through to its
// dishonour.
class ReceiptFormTest : public MoneyFormTest {
protected:
    void addInvoice(const std::string& number, double total) { addSalesInvoice(number, total); }

    // The caller owns the driver, so a test can hold several receipt windows at once and
    // chequeReceipt can pass its own on.
    std::unique_ptr<Testing::FormDriver> open() { return std::make_unique<Testing::FormDriver>("frmReceipt"); }
    // Gives access to what no widget offers, such as DisplayFromGLPosting, isChanged and
    // RunReport. The cast to a reference throws if the form registered under the name is of
    // another class.
    static Accounts::frmReceipt& receipt(Testing::FormDriver& form) {
        return dynamic_cast<Accounts::frmReceipt&>(form.form());
    }
    // The kind is set before the code, because the code is looked up under it, and is left alone
    // when it already stands. Enter is what brings in the party and its open documents.
    static void choose(Testing::FormDriver& form, const std::string& kind, const std::string& code) {
        if (form.text("cboReceiptTo") != kind) form.choose("cboReceiptTo", kind);
        form.type("txtCodeIdentity", code);
        form.pressEnter("txtCodeIdentity");
    }
    // A cheque receipt from the customer, its allocation not yet ticked.
    std::unique_ptr<Testing::FormDriver> chequeReceipt() {
        // Bank and cheque number are both filled in, since saving a cheque receipt without its
        // number is refused.
        auto form = open();
        choose(*form, "Customer", "0001");
        form->choose("cboReceiptType", "Cheque");
        form->type("txtBank", "First Bank");
        form->type("txtChequeNo", "555001");
        return form;
    }
    // A cheque receipt of the first listed invoice, processed, deposited and dishonoured.
    std::string dishonouredChequeReceipt() {
        // An invoice must have been added beforehand, or there is no first row to tick.
        auto form = chequeReceipt();
        tick(*form, "FlexSalesInvoice", 1);
        form->trigger("Process");
        // txtReceiptNo holds the full number, such as DCHOREC1001; txtReceiptIdentity shows only
        // its last part. The full one is read after Process, which assigns it.
        const std::string receiptNo = form->find<QLineEdit>("txtReceiptNo").text().toStdString();
        // Processing a cheque enters it in PDC_Master with the receipt's number as Source_No,
        // which is the way back from the receipt to its cheque.
        const std::string pdcNo =
            db().scalar("SELECT PDCNo FROM PDC_Master WHERE Source_No = ?", {receiptNo}).toString();
        // Bank and deposit date are written directly into the register row, so no deposit window
        // is needed before the bank's answer is given.
        db().execute("UPDATE PDC_Master SET BankID = ?, Deposit_Date = ? WHERE PDCNo = ?", {kBank, kDepositDate, pdcNo});
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(receive(pdcNo, "Dis Honoured"));
        return receiptNo;
    }
};

// Follows one invoice of 1025 to the ledger: 20 discount and 5 write-off leave 1000 to be received
// in cash.
TEST_P(ReceiptFormTest, AnInvoiceIsSettledWithDiscountAndWriteOffSavedProcessedAndPosted) {
    addInvoice("DCHOINV0005", 1025);
    auto form = open();
    EXPECT_EQ(form->text("cboReceiptTo"), "Customer");
    EXPECT_EQ(form->text("cboReceiptType"), "Cash");
    // A blank receipt has nothing to adjust; the command is offered once a stored advance is
    // shown.
    EXPECT_FALSE(form->enabled("Adjust"));
    EXPECT_EQ(form->action("Close").text().toStdString(), "Clo&se");
    EXPECT_EQ(panels[2], "New Record");
    choose(*form, "Customer", "0001");
    EXPECT_EQ(form->text("txtName"), "O'Brien Trading");
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, AllocationGrid::Listed), "1025.00");
    EXPECT_EQ(form->find<QTabWidget>("tabSalesAdjustment").tabText(0).toStdString(), "Sales Invoice (1)");
    // The tick allocates the whole 1025. The discount then lowers the allocation to 1005 and the
    // write-off to 1000, while the balance stays 0.00.
    tick(*form, "FlexSalesInvoice", 1);
    type(*form, "FlexSalesInvoice", 1, AllocationGrid::Discount, "20");
    type(*form, "FlexSalesInvoice", 1, AllocationGrid::WriteOff, "5");
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, AllocationGrid::Allocated), "1000.00");
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, AllocationGrid::Balance), "0.00");
    EXPECT_EQ(form->text("txtFCAmount"), "1000.00");
    // Entered two days late: the invoice counts as settled from the receipt's day.
    const QDate receivedOn = QDate::currentDate().addDays(-2);
    form->find<QDateEdit>("DTPReceiptDate").setDate(receivedOn);

    // A saved receipt has only a temporary number, but its allocation is already stored as one
    // detail row.
    form->trigger("Save");
    EXPECT_EQ(form->text("txtReceiptIdentity").substr(0, 3), "TMP");
    EXPECT_EQ(label(*form, "lblStatus"), "Saved");
    EXPECT_EQ(rows("AR_Adjustment_Detail"), 1);

    // Processing replaces the temporary number with the first final one and locks both Save and
    // Process.
    form->trigger("Process");
    const std::string receiptNo = "DCHOREC1001";
    EXPECT_EQ(form->text("txtReceiptIdentity"), "1001");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    EXPECT_EQ(panels[2], "Processed");
    EXPECT_FALSE(form->enabled("Save"));
    EXPECT_FALSE(form->enabled("Process"));
    // The debits 1000 + 20 + 5 equal the credit of 1025: the receivable is cleared in full,
    // although only 1000 came in.
    EXPECT_EQ(lines(receiptNo), (std::vector<std::string>{kCash + " D 1000", kSalesDiscount + " D 20", kWriteOff + " D 5",
                                                          kReceivable + " C 1025"}));
    // The invoice counts discount and write-off as paid, hence 1025; the receipt counts only its
    // money as adjusted, hence 1000.
    EXPECT_DOUBLE_EQ(number("SELECT Paid_Amount FROM Sales_Invoice_Master"), 1025);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_FCAmount FROM Sales_Invoice_Master"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Receipt_Master"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Adjusted_Amount FROM Receipt_Master"), 1000);
    // The time of day is dropped before comparing, so only the day matters: the receipt's, not
    // today's.
    EXPECT_EQ(db().scalar("SELECT Settlement_Date FROM AR_Adjustment_Detail").toDateTime().datePart(),
              Text::DateTime::fromDate(receivedOn.year(), receivedOn.month(), receivedOn.day()));
}

// If the click did not select the text, the keys 122 would go into the existing 0.00 instead of
// replacing it.
TEST_P(ReceiptFormTest, AClickIntoTheAmountSelectsItSoTheFiguresTypedReplaceIt) {
    auto form = open();
    choose(*form, "Customer", "0001");
    ASSERT_EQ(form->text("txtFCAmount"), "0.00");
    // A real click and single keys are sent here, because the selection under test is made by the
    // mouse and used up by the first key.
    form->click("txtFCAmount");
    EXPECT_EQ(form->focused(), "txtFCAmount");
    EXPECT_TRUE(form->focusedTextSelected());
    form->keys("txtFCAmount", "122");
    form->click("txtCodeIdentity");  // leaving the box formats it
    EXPECT_EQ(form->text("txtFCAmount"), "122.00");
}

TEST_P(ReceiptFormTest, TheGridsKeepEachRowWithinItsBalanceAndTheAmountFollowsTheAllocation) {
    addInvoice("DCHOINV0005", 100);
    addMemo("DCHOCRM0003", "Customer", kCustomer, 30);
    // Documents in another currency, brought in from outside, are not offered.
    addInvoice("DCHOINV0006", 40);
    addMemo("DCHOCRM0004", "Customer", kCustomer, 20);
    // Invoice and memo are moved to another currency in the tables before the window is opened,
    // since the grids are filled when the party is chosen.
    db().execute("UPDATE Sales_Invoice_Master SET Currency_Code = 'BHD', Exchange_Rate = 2 WHERE Sales_Inv_No ="
                 " 'DCHOINV0006'");
    db().execute("UPDATE Voucher_Master SET Currency_code = 'BHD' WHERE Voucher_No = 'DCHOCRM0004'");
    auto form = open();
    choose(*form, "Customer", "0001");
    // Two invoices and two memos exist, but one of each is in the other currency, so both tabs
    // count 1.
    EXPECT_EQ(form->find<QTabWidget>("tabSalesAdjustment").tabText(0).toStdString(), "Sales Invoice (1)");
    EXPECT_EQ(form->find<QTabWidget>("tabSalesAdjustment").tabText(1).toStdString(), "Credit Memo (1)");
    EXPECT_EQ(cell(*form, "FlexCreditMemo", 2, AllocationGrid::BranchName), "");  // one row per memo
    tick(*form, "FlexSalesInvoice", 1);
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, AllocationGrid::Allocated), "100.00");
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, AllocationGrid::Balance), "0.00");
    // The allocation gives way to the discount: 100 - 5 = 95, and the receipt's amount follows it.
    type(*form, "FlexSalesInvoice", 1, AllocationGrid::Discount, "5");
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, AllocationGrid::Allocated), "95.00");
    EXPECT_EQ(form->text("txtFCAmount"), "95.00");

    // A discount beyond the balance is refused and the cell gets its earlier value back.
    prompter().expectMessage(Information("Discount amount should not be greater than balance amount.."),
                             Prompt::Answer::OK);
    // 101 is more than the 100 owed.
    type(*form, "FlexSalesInvoice", 1, AllocationGrid::Discount, "101");
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, AllocationGrid::Discount), "5.00");
    // With the discount of 5, 95.01 would settle beyond the balance.
    prompter().expectMessage(Information("Adjustment amount should not be greater than Balance Amount"),
                             Prompt::Answer::OK);
    // 95.01 + 5 = 100.01, one cent above the balance. Unlike a refused discount, a refused
    // allocation is set to 0.00 and the row loses its tick.
    type(*form, "FlexSalesInvoice", 1, AllocationGrid::Allocated, "95.01");
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, AllocationGrid::Allocated), "0.00");
    EXPECT_FALSE(form->find<Toolkit::GridView>("FlexSalesInvoice").grid().isTicked(1, AllocationGrid::Selected));

    // tick() toggles. The refusal left the row unticked, so this ticks it, the next call clears it
    // and the third allocates the full 100 again.
    tick(*form, "FlexSalesInvoice", 1);
    tick(*form, "FlexSalesInvoice", 1);  // unticked: discount and write-off go too
    tick(*form, "FlexSalesInvoice", 1);
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, AllocationGrid::Discount), "0.00");
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, AllocationGrid::Allocated), "100.00");
    tick(*form, "FlexCreditMemo", 1);
    // The credit memo reduces what is to be received: 100 - 30 = 70.
    EXPECT_EQ(form->text("txtFCAmount"), "70.00");
    EXPECT_EQ(label(*form, "lblTotBalance"), "0.00");
    // A memo takes no discount or write-off.
    type(*form, "FlexCreditMemo", 1, AllocationGrid::Discount, "3");
    EXPECT_EQ(cell(*form, "FlexCreditMemo", 1, AllocationGrid::Discount), "0.00");

    // The second decimal point is ignored while the digits after it are kept, giving 12.53.
    form->type("txtFCAmount", "12.5.3");
    EXPECT_EQ(form->text("txtFCAmount"), "12.53");
}

// For a vendor the signs are turned round: the debit memo of 50 is money to come in and the credit
// memo of 20 reduces it.
TEST_P(ReceiptFormTest, AVendorsDebitMemoLessItsCreditMemoIsTheAmount) {
    addMemo("DCHODRM0004", "Vendor", kVendor, 50);
    addMemo("DCHOCRM0006", "Vendor", kVendor, 20);
    auto form = open();
    choose(*form, "Vendor", "0007");
    // An advance cannot be ticked for a vendor.
    EXPECT_FALSE(form->find<QWidget>("chkAdvPayment").isEnabled());
    tick(*form, "FlexDebitMemo", 1);
    tick(*form, "FlexVendorCreditMemo", 1);
    EXPECT_EQ(form->text("txtFCAmount"), "30.00");
    form->trigger("Save");
    // The reducing document is stored with a minus, so the detail rows add up to the receipt's
    // amount: 50 - 20 = 30.
    EXPECT_DOUBLE_EQ(number("SELECT Adjustment_Amount FROM AR_Adjustment_Detail WHERE Document_No = 'DCHOCRM0006'"), -20);
    // The Customer_Code column holds the vendor's code when the receipt is from a vendor.
    EXPECT_EQ(db().scalar("SELECT Customer_Code FROM AR_Adjustment_Master").toString(), kVendor);
}

// Walks through the refusals one after the other in a single window, then shows that repeated and
// failed saves still leave one receipt.
TEST_P(ReceiptFormTest, SavingRefusesWhatIsMissingAndAnAmountThatIsNotTheAllocation) {
    addInvoice("DCHOINV0005", 150);
    addMemo("DCHOCRM0003", "Customer", kCustomer, 50);
    addMemo("DCHOCRM0008", "Customer", kCustomer, 150);
    auto form = open();
    for (const std::string kind : {"Vendor", "General"}) {
        // No code has been entered for either kind, and the message names the kind chosen.
        form->choose("cboReceiptTo", kind);
        prompter().expectMessage(noIcon("Invalid " + kind + " Code"), Prompt::Answer::OK);
        form->trigger("Save");
    }
    choose(*form, "Customer", "0001");
    form->choose("cboReceiptType", "Cheque");
    // Choosing Cheque fills the reference with the party's name.
    EXPECT_EQ(form->text("txtChequeRef"), "O'Brien Trading");
    // With the bank filled in, the cheque number is the one thing left for the check to report.
    form->type("txtBank", "First Bank");
    tick(*form, "FlexSalesInvoice", 1);
    prompter().expectMessage(noIcon("Invalid Cheque No"), Prompt::Answer::OK);
    form->trigger("Save");
    // Back to cash, so that the cheque number is no longer asked for and the amount check is
    // reached.
    form->choose("cboReceiptType", "Cash");

    // The invoice alone against 100 typed is refused; less the credit memo of 50 it is the amount.
    form->type("txtFCAmount", "100");
    prompter().expectMessage(Information(AllocationRefusal(kReceiptForm, "150.00", "100.00", false)), Prompt::Answer::OK);
    form->trigger("Save");
    // Netting to 0 is no exception: 100 against an invoice of 150 and a memo of 150.
    tick(*form, "FlexCreditMemo", 2);
    // Typed again because ticking the memo had made the amount follow the allocation.
    form->type("txtFCAmount", "100");
    prompter().expectMessage(Information(AllocationRefusal(kReceiptForm, "0.00", "100.00", true)), Prompt::Answer::OK);
    form->trigger("Save");
    // None of the refused saves has written a receipt row.
    EXPECT_EQ(rows("Receipt_Master"), 0);
    EXPECT_TRUE(receipt(*form).isChanged()) << "a refused save keeps what was typed to be asked about";
    // The memo of 150 is unticked and the one of 50 ticked, so the allocation is 150 - 50 = 100
    // and the amount follows without being typed.
    tick(*form, "FlexCreditMemo", 2);
    tick(*form, "FlexCreditMemo", 1);
    EXPECT_EQ(form->text("txtFCAmount"), "100.00");
    // Saved twice on purpose: the second save must update the same receipt and replace its
    // details. Added again, they would total 200 instead of 100.
    form->trigger("Save");
    form->trigger("Save");
    EXPECT_EQ(rows("Receipt_Master"), 1);
    EXPECT_EQ(rows("AR_Adjustment_Master"), 1);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(Adjustment_Amount) FROM AR_Adjustment_Detail"), 100);
    EXPECT_DOUBLE_EQ(number("SELECT Adjustment_Amount FROM AR_Adjustment_Detail WHERE Document_No = 'DCHOCRM0003'"), -50);

    // A failed allocation save keeps the number it had: the next save is of the same receipt.
    const std::string identity = form->text("txtReceiptIdentity");
    // With the detail table renamed away, the allocation cannot be written, which forces a failure
    // in the middle of the save.
    db().execute("ALTER TABLE AR_Adjustment_Detail RENAME TO AR_Adjustment_Gone");
    {
        ProgramTesting::AnyMessage engineText;  // the engine's own words for the missing table
        // The wording differs between engines, so a prompter that accepts any text takes over. The
        // block ends its scope, after which the strict prompter is back in force.
        Prompt::CurrentPrompterScope scope(engineText);
        form->trigger("Save");
        EXPECT_EQ(engineText.texts.size(), 1u);
    }
    // The table gets its name back before the next save, which needs it, as do checks that read it
    // after the test.
    db().execute("ALTER TABLE AR_Adjustment_Gone RENAME TO AR_Adjustment_Detail");
    EXPECT_EQ(form->text("txtReceiptIdentity"), identity);
    form->trigger("Save");
    EXPECT_EQ(rows("Receipt_Master"), 1);
}

// An advance of 100 is taken without documents, then set against an invoice of 60 and a debit memo
// of 40, which use it up exactly.
TEST_P(ReceiptFormTest, AnAdvanceIsAdjustedLaterAndPostsItsTransferOnce) {
    addInvoice("DCHOINV0005", 60);
    addMemo("DCHODRM0009", "Customer", kCustomer, 40);
    auto form = open();
    choose(*form, "Customer", "0001");
    form->tick("chkAdvPayment", true);
    form->type("txtFCAmount", "100");
    form->trigger("Save");
    form->trigger("Process");
    EXPECT_EQ(label(*form, "lblStatus"), "Processed");
    // Processing the advance settles nothing yet: there is no detail row and the invoice still
    // owes 60.
    EXPECT_EQ(rows("AR_Adjustment_Detail"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Sales_Invoice_Master"), 60);

    const std::string receiptNo = "DCHOREC1001";
    // A second window reads the advance from the tables, which is where Adjust becomes available.
    auto shown = open();
    receipt(*shown).DisplayFromGLPosting(receiptNo);
    EXPECT_TRUE(shown->enabled("Adjust"));
    EXPECT_TRUE(shown->find<QCheckBox>("chkAdvPayment").isChecked());
    tick(*shown, "FlexSalesInvoice", 1);
    tick(*shown, "FlexCustDebitMemo", 1);
    shown->trigger("Adjust");
    // Adjust is switched off once done, so the transfer cannot be triggered a second time from
    // this window.
    EXPECT_FALSE(shown->enabled("Adjust"));
    EXPECT_EQ(label(*shown, "lblStatus"), "Adjusted");
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Sales_Invoice_Master"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Voucher_Master"), 0);
    // The first pair is posted by processing and the second by adjusting. The advance account ends
    // at nil, leaving 100 in cash against 100 less receivable.
    EXPECT_EQ(lines(receiptNo), (std::vector<std::string>{kCash + " D 100", kAdvanceReceived + " C 100",
                                                          kAdvanceReceived + " D 100", kReceivable + " C 100"}));
}

// Both receipts are saved while the invoice is open, because saving holds nothing back. The
// balance is checked again at processing, where the second one fails.
TEST_P(ReceiptFormTest, ASecondReceiptOnASettledInvoiceIsRefusedNamingIt) {
    addInvoice("DCHOINV0005", 100);
    auto first = open();
    choose(*first, "Customer", "0001");
    tick(*first, "FlexSalesInvoice", 1);
    first->trigger("Save");
    auto second = open();
    choose(*second, "Customer", "0001");
    tick(*second, "FlexSalesInvoice", 1);
    second->trigger("Save");
    first->trigger("Process");
    EXPECT_EQ(label(*first, "lblStatus"), "Processed");
    // Counted after the first receipt is posted, so an unchanged count later proves that the
    // refused one left no ledger lines.
    const int64_t posted = rows("General_Ledger");
    prompter().expectMessage(Information("The balance of DCHOINV0005 is less than the amount adjusted against it"),
                             Prompt::Answer::OK);
    second->trigger("Process");
    EXPECT_EQ(label(*second, "lblStatus"), "Saved");
    EXPECT_EQ(panels[2], "Saved");
    EXPECT_EQ(rows("General_Ledger"), posted);
    // The refused receipt keeps its temporary number; no final number is shown for it.
    EXPECT_EQ(second->text("txtReceiptIdentity").substr(0, 3), "TMP");
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Sales_Invoice_Master"), 0);
}

// What a cheque awaiting the bank holds of an invoice is not offered to the next receipt: the
// invoice it holds whole is left out, the one it holds in part offers the rest.
TEST_P(ReceiptFormTest, WhatAWaitingChequeHoldsIsNotOfferedAgain) {
    addInvoice("DCHOINV0005", 100);
    addInvoice("DCHOINV0006", 50);
    auto cheque = chequeReceipt();
    tick(*cheque, "FlexSalesInvoice", 1);
    tick(*cheque, "FlexSalesInvoice", 2);
    // Lowers the second invoice from its full 50 to 20, so 30 of it stays free.
    type(*cheque, "FlexSalesInvoice", 2, AllocationGrid::Allocated, "20");
    // Process is triggered without a save before it; the receipt is stored on the way.
    cheque->trigger("Process");
    // One cheque pays both invoices, so the register gets a single row.
    ASSERT_EQ(count("SELECT COUNT(*) FROM PDC_Master"), 1);

    auto next = open();
    choose(*next, "Customer", "0001");
    EXPECT_EQ(next->find<QTabWidget>("tabSalesAdjustment").tabText(0).toStdString(), "Sales Invoice (1)");
    EXPECT_EQ(cell(*next, "FlexSalesInvoice", 1, AllocationGrid::DocumentNo), "DCHOINV0006");
    // 50 less the 20 held by the cheque.
    EXPECT_EQ(cell(*next, "FlexSalesInvoice", 1, AllocationGrid::Listed), "30.00");
    EXPECT_EQ(cell(*next, "FlexSalesInvoice", 2, AllocationGrid::DocumentNo), "");
}

// Shows a receipt again in two states: saved with a part allocation, and then processed as a
// cheque with more documents.
TEST_P(ReceiptFormTest, AStoredReceiptComesBackWithItsAllocation) {
    addInvoice("DCHOINV0005", 100);
    addInvoice("DCHOINV0006", 50);
    addMemo("DCHOCRM0003", "Customer", kCustomer, 20);
    auto form = open();
    choose(*form, "Customer", "0001");
    // Typing an allocation is enough to take up the row; no tick is needed before it.
    type(*form, "FlexSalesInvoice", 1, AllocationGrid::Allocated, "60");
    form->trigger("Save");
    const std::string saved = form->find<QLineEdit>("txtReceiptNo").text().toStdString();

    auto shown = open();
    receipt(*shown).DisplayFromGLPosting(saved);
    EXPECT_EQ(label(*shown, "lblStatus"), "Saved");
    EXPECT_EQ(cell(*shown, "FlexSalesInvoice", 1, AllocationGrid::Allocated), "60.00");
    // 60 of the 100 are allocated, so 40 remain.
    EXPECT_EQ(cell(*shown, "FlexSalesInvoice", 1, AllocationGrid::Balance), "40.00");
    EXPECT_EQ(shown->text("txtFCAmount"), "60.00");

    // Processed as a cheque with both invoices and the memo: "In Transit", and the counts.
    shown->choose("cboReceiptType", "Cheque");
    shown->type("txtBank", "First Bank");
    shown->type("txtChequeNo", "778899");
    // The row came back allocated with 60. The first tick clears it and the second allocates the
    // full 100.
    tick(*shown, "FlexSalesInvoice", 1);
    tick(*shown, "FlexSalesInvoice", 1);
    tick(*shown, "FlexSalesInvoice", 2);
    tick(*shown, "FlexCreditMemo", 1);
    // 100 + 50 for the invoices less 20 for the memo.
    EXPECT_EQ(shown->text("txtFCAmount"), "130.00");
    shown->trigger("Process");
    // A cheque is on its way to the bank after processing, where cash would show "Processed".
    EXPECT_EQ(label(*shown, "lblStatus"), "In Transit");
    // The number is read again because processing has replaced the temporary one; the one saved
    // earlier is no longer this receipt's.
    const std::string processed = shown->find<QLineEdit>("txtReceiptNo").text().toStdString();

    auto again = open();
    receipt(*again).DisplayFromGLPosting(processed);
    EXPECT_EQ(label(*again, "lblStatus"), "In Transit");
    const auto& tabs = again->find<QTabWidget>("tabSalesAdjustment");
    EXPECT_EQ(tabs.tabText(0).toStdString(), "Sales Invoice (2)");
    EXPECT_EQ(tabs.tabText(1).toStdString(), "Credit Memo (1)");
    EXPECT_EQ(tabs.tabText(2).toStdString(), "Debit Memo (0)");
    // The memo is shown as a positive figure, although a credit memo is stored with a minus in a
    // customer's receipt.
    EXPECT_EQ(cell(*again, "FlexCreditMemo", 1, AllocationGrid::Allocated), "20.00");
    // This receipt is not an advance, so there is nothing to adjust later.
    EXPECT_FALSE(again->enabled("Adjust"));
}

// Adjust is offered for a stored advance even before it is processed, while the status still says
// "Saved".
TEST_P(ReceiptFormTest, AnUnprocessedAdvanceShowsTickedWithAdjustOffered) {
    auto form = open();
    choose(*form, "Customer", "0001");
    form->tick("chkAdvPayment", true);
    form->type("txtFCAmount", "100");
    form->trigger("Save");
    auto shown = open();
    receipt(*shown).DisplayFromGLPosting(form->find<QLineEdit>("txtReceiptNo").text().toStdString());
    EXPECT_TRUE(shown->find<QCheckBox>("chkAdvPayment").isChecked());
    EXPECT_TRUE(shown->enabled("Adjust"));
    EXPECT_EQ(label(*shown, "lblStatus"), "Saved");
}

// The cheque comes back unpaid: the register takes the settlement back, and the receipt is
// processed again with a new cheque and settled again.
TEST_P(ReceiptFormTest, ADishonouredChequesReceiptIsProcessedAgainWithANewCheque) {
    addInvoice("DCHOINV0005", 100);
    const std::string receiptNo = dishonouredChequeReceipt();
    // After the dishonour the invoice owes its full 100 again.
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Sales_Invoice_Master"), 100);

    auto shown = open();
    receipt(*shown).DisplayFromGLPosting(receiptNo);
    EXPECT_EQ(label(*shown, "lblStatus"), "Dis Honoured");
    // The same command is relabelled, and it is available while Save is not.
    EXPECT_EQ(shown->action("Process").text().toStdString(), "&Re Process");
    EXPECT_TRUE(shown->enabled("Process"));
    EXPECT_FALSE(shown->enabled("Save"));
    EXPECT_EQ(shown->text("txtChequeRef"), "O'Brien Trading");
    // The former allocation does not come back ticked, so processing straight away is refused
    // until a document is chosen.
    prompter().expectMessage(Information("Check Adjustment Selection.."), Prompt::Answer::OK);
    shown->trigger("Process");
    tick(*shown, "FlexSalesInvoice", 1);
    EXPECT_EQ(shown->text("txtFCAmount"), "100.00");  // a dishonoured receipt keeps its amount
    shown->type("txtChequeNo", "555002");
    shown->trigger("Process");
    EXPECT_EQ(label(*shown, "lblStatus"), "Outstanding");
    EXPECT_FALSE(shown->enabled("Process"));
    // The new cheque settles the invoice only when the register posts it.
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Sales_Invoice_Master"), 100);
    // The new cheque has its own register row under the unchanged receipt number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PDC_Master WHERE Source_No = ? AND ChequeNo = '555002'", {receiptNo}), 1);
}

// A dishonoured receipt is found by its number typed into the receipt lookup's keyword box, beside
// a receipt only saved, and comes back to be processed again.
TEST_P(ReceiptFormTest, ADishonouredReceiptIsFoundByItsNumberTypedInTheLookup) {
    addInvoice("DCHOINV0005", 100);
    addInvoice("DCHOINV0006", 40);
    // Cuts off the first seven characters: DCHOREC1001 becomes 1001, the part a user would type.
    const std::string identity = dishonouredChequeReceipt().substr(7);
    {
        auto saved = chequeReceipt();
        // The dishonoured receipt's invoice is owed again and takes the first row, so the other
        // invoice is in the second.
        tick(*saved, "FlexSalesInvoice", 2);
        saved->trigger("Save");
        ASSERT_EQ(label(*saved, "lblStatus"), "Saved");
    }
    auto form = open();
    bool found = false;
    // Queued before the click, because the click does not return while the modal lookup is open;
    // the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* lookup = qobject_cast<Toolkit::LookupDialog*>(QApplication::activeModalWidget());
        // A fatal assertion leaves only this lambda. The test itself is stopped by the check of
        // found after the click.
        ASSERT_NE(lookup, nullptr);
        Testing::FormDriver keys = Testing::FormDriver::Opened(*lookup);
        keys.type("txtSearch", identity);
        keys.pressEnter("txtSearch");
        found = Testing::PickLookupRow(*lookup, identity);
        // Without this, a failed search would leave the dialog open and the click would never
        // return.
        if (!found) lookup->reject();
    });
    form->find<QAbstractButton>("ImgReceiptNo").click();
    ASSERT_TRUE(found) << "receipt " << identity << " not found by its number";
    EXPECT_EQ(form->text("txtReceiptIdentity"), identity);
    EXPECT_EQ(label(*form, "lblStatus"), "Dis Honoured");
    EXPECT_EQ(form->action("Process").text().toStdString(), "&Re Process");
    EXPECT_TRUE(form->enabled("Process"));
}

// Ticking an invoice and a credit memo of the same size covers none of the new money; the
// receipt is processed again in cash, its type chosen anew.
TEST_P(ReceiptFormTest, ADishonouredReceiptIsProcessedAgainInCashOnlyWithAnAllocationOfItsAmount) {
    addInvoice("DCHOINV0005", 100);
    addInvoice("DCHOINV0006", 100);
    addMemo("DCHOCRM0003", "Customer", kCustomer, 100);
    const std::string receiptNo = dishonouredChequeReceipt();

    auto shown = open();
    receipt(*shown).DisplayFromGLPosting(receiptNo);
    EXPECT_TRUE(shown->find<QComboBox>("cboReceiptType").isEnabled());
    // The row is looked up by its document number, so the test does not rely on the order of the
    // two invoices.
    int invoice = 1;
    while (cell(*shown, "FlexSalesInvoice", invoice, AllocationGrid::DocumentNo) != "DCHOINV0006") ++invoice;
    // Invoice 100 less memo 100 is 0, which does not match the 100 this receipt keeps as its
    // amount.
    tick(*shown, "FlexSalesInvoice", invoice);
    tick(*shown, "FlexCreditMemo", 1);
    prompter().expectMessage(Information("Invalid Amount, Check the amount with adjusted documents Amount"),
                             Prompt::Answer::OK);
    shown->trigger("Process");
    EXPECT_EQ(label(*shown, "lblStatus"), "Dis Honoured");

    // Unticking the memo leaves the invoice's 100 as the allocation, which now equals the amount.
    tick(*shown, "FlexCreditMemo", 1);
    shown->choose("cboReceiptType", "Cash");
    // The day the money came again is typed; one before the receipt's own is refused.
    const auto dayText = [](const QDate& day) { return day.toString("dd/MM/yyyy").toStdString(); };
    const QDate today = QDate::currentDate();
    shown->type("DTPDayDone", dayText(today.addDays(-1)));
    // The day is typed as text, and the field is left with Tab before processing, as a user would.
    shown->leave(Testing::FormDriver::Leave::Tab);
    prompter().expectMessage(Information("The date " + dayText(today.addDays(-1)) + " is before the document's date " +
                                         dayText(today) + "."),
                             Prompt::Answer::OK);
    shown->trigger("Process");
    EXPECT_EQ(label(*shown, "lblStatus"), "Dis Honoured");
    // Tomorrow differs from both the receipt's date and the current day, so the checks below can
    // tell that the typed day is the one used.
    const QDate paidAgain = today.addDays(1);
    shown->type("DTPDayDone", dayText(paidAgain));
    shown->leave(Testing::FormDriver::Leave::Tab);
    shown->trigger("Process");
    EXPECT_EQ(label(*shown, "lblStatus"), "Processed");
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINV0006'"), 0);
    // The memo was unticked before the successful run and so still has its whole 100.
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Voucher_Master WHERE Voucher_No = 'DCHOCRM0003'"), 100);
    // Found by account, amount and day together: exactly one cash debit of 100 on the day the
    // money came again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger WHERE Document_No = ? AND Account_No = ? AND"
                    " GL_Debit_Amount = 100 AND GL_Date = ?",
                    {receiptNo, kCash, Text::DateTime::fromDate(paidAgain.year(), paidAgain.month(), paidAgain.day())}),
              1);
    // The settlement is dated with the same typed day as the ledger line.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Adj_Document_No = ? AND Settlement_Date = ?",
                    {receiptNo, Text::DateTime::fromDate(paidAgain.year(), paidAgain.month(), paidAgain.day())}),
              1);
}

// A cash memo whose cheque or card was dishonoured is owed as an invoice is: listed below the
// invoices and settled by the receipt, saved, shown again and processed; a memo whose cheque is
// still on its way is left to its cheque. A card memo is saved with nothing outstanding.
TEST_P(ReceiptFormTest, ADishonouredCashMemoIsListedWithTheInvoicesAndSettledByTheReceipt) {
    addInvoice("DCHOINV0005", 250);
    // Hides the fixture's addMemo within this test. It enters a cheque or card in the register as
    // in transit, then the cash memo it pays, with 100 outstanding.
    const auto addMemo = [this](const std::string& memoNo, const std::string& pdcNo, bool card) {
        Cheque cheque;
        cheque.pdcNo = pdcNo;
        cheque.type = "Cash Memo";
        cheque.sourceNo = memoNo;
        cheque.status = "In Transit";
        if (card) {
            // A card payment has a null cheque number and a card number instead.
            cheque.chequeNo = Db::Value();
            cheque.cardNo = "XXXXXXXXXXXX1111";
        }
        addCheque(cheque);
        // The identity is the number after the first seven characters: DCHOCHM0002 gives 2.
        db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_Identity, Balance_Amount, Balance_FCAmount)"
                     " VALUES (?, ?, 100, 100)",
                     {memoNo, int64_t{std::stoi(memoNo.substr(7))}});
        // Runs while the row still shows 100 outstanding; a card memo's balance is cleared only
        // afterwards.
        postOpen("Cash_Memo_Master", "Cash_Memo_No", memoNo);
        if (card)
            db().execute("UPDATE Cash_Memo_Master SET Payment_Type = 'Credit Card', Balance_Amount = 0,"
                         " Balance_FCAmount = 0 WHERE Cash_Memo_No = ?",
                         {memoNo});
    };
    // Three cases: a cheque to be dishonoured, one that stays in transit, and a card to be
    // dishonoured.
    addMemo("DCHOCHM0002", "DCHOPDC1001", false);
    addMemo("DCHOCHM0003", "DCHOPDC1002", false);
    addMemo("DCHOCHM0004", "DCHOPDC1003", true);
    ASSERT_TRUE(receive("DCHOPDC1001", "Dis Honoured")) << error;
    ASSERT_TRUE(receive("DCHOPDC1003", "Dis Honoured")) << error;

    auto form = open();
    choose(*form, "Customer", "0001");
    // The invoice and the two dishonoured memos; DCHOCHM0003 is absent because its cheque is still
    // in transit.
    EXPECT_EQ(form->find<QTabWidget>("tabSalesAdjustment").tabText(0).toStdString(), "Sales Invoice (3)");
    EXPECT_EQ(cell(*form, "FlexSalesInvoice", 1, AllocationGrid::DocumentNo), "DCHOINV0005");
    for (const auto& [row, memoNo] : {std::pair{2, "DCHOCHM0002"}, std::pair{3, "DCHOCHM0004"}}) {
        EXPECT_EQ(cell(*form, "FlexSalesInvoice", row, AllocationGrid::DocumentNo), memoNo);
        // The card memo was stored with a balance of 0, so its 100 here shows that the dishonour
        // made it owed again.
        EXPECT_EQ(cell(*form, "FlexSalesInvoice", row, AllocationGrid::Listed), "100.00");
        tick(*form, "FlexSalesInvoice", row);
    }
    EXPECT_EQ(form->text("txtFCAmount"), "200.00");
    form->trigger("Save");
    const std::string saved = form->find<QLineEdit>("txtReceiptNo").text().toStdString();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Document_Type = 'Cash Memo'").toInt64(), 2);

    auto shown = open();
    receipt(*shown).DisplayFromGLPosting(saved);
    // A saved receipt lists the open invoice as well, so the memos stay in rows 2 and 3.
    EXPECT_EQ(cell(*shown, "FlexSalesInvoice", 2, AllocationGrid::Allocated), "100.00");
    EXPECT_EQ(cell(*shown, "FlexSalesInvoice", 3, AllocationGrid::Allocated), "100.00");
    shown->trigger("Process");
    EXPECT_EQ(label(*shown, "lblStatus"), "Processed");
    const std::string receiptNo = shown->find<QLineEdit>("txtReceiptNo").text().toStdString();
    // Settling cash memos credits the receivable just as settling invoices does, 100 + 100 in one
    // line.
    EXPECT_EQ(lines(receiptNo), (std::vector<std::string>{kCash + " D 200", kReceivable + " C 200"}));
    // Absolute values are summed so that a balance too high and one too low cannot cancel out. The
    // memo still in transit is left out.
    EXPECT_DOUBLE_EQ(number("SELECT SUM(ABS(Balance_Amount)) FROM Cash_Memo_Master WHERE Cash_Memo_No <> 'DCHOCHM0003'"),
                     0);
    // The invoice was listed but not ticked, so it owes what it did before.
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Sales_Invoice_Master"), 250);
    // Still two rows: processing the saved receipt has not added its allocation a second time.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Document_Type = 'Cash Memo'").toInt64(), 2);

    auto again = open();
    receipt(*again).DisplayFromGLPosting(receiptNo);
    // Once processed, the receipt lists only the documents it settled, so the memos move up to
    // rows 1 and 2.
    EXPECT_EQ(again->find<QTabWidget>("tabSalesAdjustment").tabText(0).toStdString(), "Sales Invoice (2)");
    for (const auto& [row, memoNo] : {std::pair{1, "DCHOCHM0002"}, std::pair{2, "DCHOCHM0004"}}) {
        EXPECT_EQ(cell(*again, "FlexSalesInvoice", row, AllocationGrid::DocumentNo), memoNo);
        EXPECT_EQ(cell(*again, "FlexSalesInvoice", row, AllocationGrid::Allocated), "100.00");
        EXPECT_EQ(cell(*again, "FlexSalesInvoice", row, AllocationGrid::Balance), "0.00");
    }

    auto next = open();
    choose(*next, "Customer", "0001");
    // The settled memos are no longer offered, which leaves the invoice alone.
    EXPECT_EQ(next->find<QTabWidget>("tabSalesAdjustment").tabText(0).toStdString(), "Sales Invoice (1)");
    EXPECT_EQ(cell(*next, "FlexSalesInvoice", 2, AllocationGrid::DocumentNo), "");
}

TEST_P(ReceiptFormTest, PrintingRefusesWhatIsNotStoredAndPrintsTheAllocation) {
    addInvoice("DCHOINV0005", 100);
    auto form = open();
    Reporting::ReportJob printed;
    // Catches the finished job instead of sending it to a viewer or printer. It is moved into a
    // local declared outside the lambda, so it can be examined after the command returns.
    receipt(*form).RunReport = [&printed](Reporting::ReportJob job) {
        printed = std::move(job);
        return true;
    };
    // Nothing has been stored yet, so there is no number to print.
    prompter().expectMessage(Information("Invalid Receipt No"), Prompt::Answer::OK);
    form->action("mnuPreview").trigger();
    choose(*form, "Customer", "0001");
    tick(*form, "FlexSalesInvoice", 1);
    // Processing stores the receipt and gives it the number 1001 that the printed text must show.
    form->trigger("Process");
    form->action("mnuPreview").trigger();
    EXPECT_NE(printed.reportFile.find("Receipt.rpt"), std::string::npos);
    ASSERT_EQ(printed.formulas.size(), 7u);  // no set-up row: the header and slots 4 to 6
    std::vector<std::string> lines;
    // Renders the captured job to plain lines, so the test can search the words that would be
    // printed. On failure the whole text is shown.
    const Reporting::Result result = Reporting::renderText(printed, lines);
    ASSERT_TRUE(result) << result.description;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    EXPECT_NE(text.find("O'Brien Trading"), std::string::npos) << text;
    EXPECT_NE(text.find("Receipt No. 1001"), std::string::npos) << text;
    EXPECT_NE(text.find("100.00"), std::string::npos) << text;
    EXPECT_NE(text.find("Invoice"), std::string::npos) << text;
    EXPECT_NE(text.find("O'Neil Traders"), std::string::npos) << text;

    // Puts a number with no stored receipt straight into the box. An unknown number gets a
    // different message from a missing one.
    form->find<QLineEdit>("txtReceiptNo").setText("DCHOREC999");
    prompter().expectMessage(Information("Receipt No Not found "), Prompt::Answer::OK);
    form->action("mnuPrint").trigger();
}

// Instantiates the suite for the database engines; without it the tests above would not be run.
AMB_DATABASE_TEST_SUITE(ReceiptFormTest);

}  // namespace
