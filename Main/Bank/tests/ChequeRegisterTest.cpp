// The cheque register on both engines, through its grid: the lists, clearing a deposited cash
// memo, dishonouring a deposited receipt, returning an issued payment, a failing item in a run,
// a cheque dated later, a run refused whole, and two users settling one cheque.

#include <QLabel>
#include <QRadioButton>

#include "Main/Bank/ChequeGrids.h"
#include "Main/Bank/tests/ChequeFormsFixture.h"
#include "Platform/Text/DateText.h"

namespace {

using namespace ChequeTesting;
using BankFormsTesting::ChooseCell;
using BankFormsTesting::Flex;
using BankFormsTesting::Today;
using ProgramTesting::Information;
using Testing::FormDriver;
namespace RCol = Bank::RegisterColumn;

// Drives the cheque register through its grid: a case stores cheques with the documents they pay,
// picks a new status on some rows, triggers Process and compares the items, ledgers and balances
// with what the status should have done. SetUpCase puts only the memo's cheque into the database;
// the receipt is given its status in memory and is stored by the cases that need it. The form
// opens on the issued items, so cases on received ones start from receivedList(). Row numbers
// depend on the cheques' dates, and rowOf() finds an item where its place is not fixed. Expected
// messages are queued before Process, in row order.
class ChequeRegisterTest : public BankFormsTesting::ChequeFormTest {
protected:
    // The memo deposited into the main bank; the receipt's cheque, dated tomorrow, too.
    void SetUpCase() override {
        ChequeFormTest::SetUpCase();
        memo.status = receipt.status = "In Transit";
        // Added with addCheque and not addWaiting, which would empty the bank and the deposit date
        // that a deposited item has to carry.
        addCheque(memo);
        addMemo();
    }
    // A customer receipt of 100 whose cheque, once deposited, settles 100 of an invoice of 200.
    Cheque settledReceipt(const std::string& pdcNo, const std::string& receiptNo, const std::string& invoice) {
        Cheque c;
        c.pdcNo = pdcNo;
        c.sourceNo = receiptNo;
        c.status = "In Transit";
        // Two days back, so that settling it today is never refused for coming before the cheque's
        // date.
        c.dueDate = Today().addDays(-2);
        c.depositDate = c.dueDate;
        addCheque(c);
        addReceipt(receiptNo, 100);
        addDocument("Sales_Invoice_Master", "Sales_Inv_No", invoice, 200);
        postOpen("Sales_Invoice_Master", "Sales_Inv_No", invoice);
        // The invoice has to be stored and posted before a part of it can be allocated. The first
        // argument is true for a receipt against sales invoices and false for a payment against
        // purchase invoices.
        allocate(true, receiptNo, 1, {{invoice, "Invoice", 100}});
        return c;
    }
    // An issued vendor payment cheque of 120 dated yesterday, as the payment's processing stores it.
    static Cheque payment() {
        // Builds the cheque without storing it, so a case can change its number, date or names
        // before it calls addCheque.
        Cheque c;
        c.pdcNo = "DCHOPDC1009";
        c.type = "Vendor Payment";
        c.status = "In Transit";
        c.sourceNo = "DCHOPAY0003";
        c.party = kVendor;
        c.partyName = "Beta Supplies";
        c.amount = c.fcAmount = 120;
        c.dueDate = Today().addDays(-1);
        c.depositDate = Db::Value();  // an issued cheque is not paid in
        return c;
    }
    static FormDriver receivedList() {
        FormDriver form = FormDriver::ForRight(604);
        // The form opens with the issued list chosen; the click loads the received one in its
        // place.
        form.find<QRadioButton>("opnReceived").click();
        return form;
    }
    static std::string listCaption(const FormDriver& form) { return form.find<QLabel>("lblCount").text().toStdString(); }
    int rowOf(FormDriver& form, const std::string& pdcNo) {
        return Flex(form).grid().findRow(pdcNo, 1, RCol::PDCNo);
    }
    // The column's name is joined into the text because a placeholder can stand for a value but
    // not for a name; the account is bound. COALESCE turns the null sum of an empty ledger into 0.
    double bankTotal(const char* column) {
        return number(std::string("SELECT COALESCE(SUM(") + column + "), 0) FROM Bank_Ledger WHERE Account_No = ?",
                      {kBank});
    }
};

TEST_P(ChequeRegisterTest, EachListShowsItsOpenItemsOfTheBranch) {
    addCheque(payment());
    // Two received items that must stay off the list: one is Outstanding, not yet deposited, the
    // other has neither status nor bank. With the memo the table holds three received items, and
    // the caption has to say 1.
    Cheque undeposited = receipt;
    undeposited.pdcNo = "DCHOPDC1005";
    undeposited.status = "Outstanding";
    addCheque(undeposited);
    Cheque neverBanked = receipt;
    neverBanked.pdcNo = "DCHOPDC1006";
    neverBanked.status = "";
    addCheque(neverBanked);
    db().execute("UPDATE PDC_Master SET Status = NULL, BankID = NULL WHERE PDCNo = 'DCHOPDC1006'");

    FormDriver form = FormDriver::ForRight(604);
    EXPECT_TRUE(form.find<QRadioButton>("opnIssued").isChecked());
    EXPECT_EQ(listCaption(form), "Cheques/Credit Card Payments  : 1");
    // The issued list shows the stored In Transit under another word, while the received list
    // further down shows it unchanged. A change to how the status is displayed has to keep the two
    // apart.
    EXPECT_EQ(Flex(form).grid().text(1, RCol::Status), "Outstanding");  // stored "In Transit"
    EXPECT_EQ(Flex(form).grid().text(1, RCol::PDCNo), "DCHOPDC1009");

    form.find<QRadioButton>("opnReceived").click();
    EXPECT_EQ(listCaption(form), "Cheques Deposited/Credit Card Receipts  : 1");
    const GridModel::Grid& grid = Flex(form).grid();
    EXPECT_EQ(grid.text(1, RCol::ChequeNo), "100777");
    EXPECT_EQ(grid.text(1, RCol::Amount), "250.00");
    EXPECT_EQ(grid.text(1, RCol::Status), "In Transit");
    EXPECT_EQ(grid.text(1, RCol::DepositBank), kBank);
    EXPECT_TRUE(grid.text(2, RCol::ChequeDate).empty());

    form.trigger("New");  // "&Clear": no list until one is chosen
    EXPECT_FALSE(form.find<QRadioButton>("opnIssued").isChecked());
    EXPECT_FALSE(form.find<QRadioButton>("opnReceived").isChecked());
    // With neither list chosen there are no rows to go through, so Process answers with this
    // message and leaves the status panel empty.
    prompter().expectMessage(Information("Unable to Process. No Records found."), Prompt::Answer::OK);
    form.trigger("Process");
    EXPECT_EQ(panels[2], "");
}

// The bank and the party of each item show whole, however long their names.
TEST_P(ChequeRegisterTest, TheBankAndThePartyShowWhole) {
    Cheque long_ = payment();
    long_.partyName = "Beta Supplies and Wholesale Trading Company";
    long_.bankName = "First Commercial Bank of the Gulf";
    addCheque(long_);
    FormDriver form = FormDriver::ForRight(604);
    const Toolkit::GridView& view = Flex(form);
    for (const int col : {RCol::DrawnOn, RCol::PartyName}) {
        const QString shown = QString::fromStdString(view.grid().text(1, col));
        // An empty text has no width and would pass the check below in any column, so the cell has
        // to be filled first.
        ASSERT_FALSE(shown.isEmpty()) << col;
        // Measured in the view's own font, with 4 pixels to spare beyond the text.
        EXPECT_GE(view.columnWidth(col), view.fontMetrics().horizontalAdvance(shown) + 4) << shown.toStdString();
    }
}

// The status of a listed item is picked with the mouse or the keys that drop its list down.
TEST_P(ChequeRegisterTest, TheStatusListDropsDownByMouseF4AndAltDown) {
    for (const auto how : FormDriver::kDropDowns) {
        SCOPED_TRACE(FormDriver::NameOf(how));
        // Process is never triggered here, so the memo stays In Transit in the database and each
        // pass finds it again in row 1.
        FormDriver form = receivedList();
        form.pickFromList("Flex", 1, RCol::Status, how, "Cleared");
        EXPECT_EQ(Flex(form).grid().text(1, RCol::Status), "Cleared");
        EXPECT_FALSE(Flex(form).IsEditing());
    }
}

TEST_P(ChequeRegisterTest, AClearedMemoChequeDebitsItsBankInBothLedgers) {
    // The account's balance is compared by its growth of 250, whatever it held before. The bank
    // ledger is compared with 250 itself, since nothing was posted there earlier.
    const double bank = balance(kBank);
    FormDriver form = receivedList();
    ChooseCell(form, 1, RCol::Status, "Cleared");
    form.trigger("Process");
    const Db::Recordset cleared = item(memo.pdcNo);
    EXPECT_EQ(cleared["Cleared"].toString(), "Yes");
    EXPECT_EQ(cleared["Status"].toString(), "Cleared");
    EXPECT_DOUBLE_EQ(bankTotal("BL_Debit_Amount"), 250);
    EXPECT_DOUBLE_EQ(balance(kBank), bank + 250);
    EXPECT_DOUBLE_EQ(number("SELECT Balance_Amount FROM Cash_Memo_Master"), 0);
    EXPECT_EQ(form.find<QLabel>("lblStatus").text().toStdString(), "Processed");
    EXPECT_EQ(panels[2], "Processed.");
    EXPECT_FALSE(form.enabled("Process"));
    // The choice of list is locked together with Process after a run; New opens both again.
    EXPECT_FALSE(form.find<QRadioButton>("opnIssued").isEnabled());
    form.trigger("New");
    EXPECT_TRUE(form.find<QRadioButton>("opnIssued").isEnabled());
}

TEST_P(ChequeRegisterTest, ADishonouredReceiptLeavesEveryBalanceAsBeforeItAndReopensTheInvoice) {
    // Takes away the memo's cheque, so that the receipt added next is the one item listed, in row
    // 1.
    db().execute("DELETE FROM PDC_Master");
    settledReceipt("DCHOPDC1003", "DCHOREC0005", "DCHOINV0001");
    // A snapshot by key, taken after the receipt and its invoice are in place. The balances are
    // read again after the run and compared entry by entry.
    const auto before = balances();
    FormDriver form = receivedList();
    ChooseCell(form, 1, RCol::Status, "Dis Honoured");
    form.trigger("Process");
    EXPECT_EQ(item("DCHOPDC1003")["Status"].toString(), "Dis Honoured");
    auto after = balances();
    EXPECT_DOUBLE_EQ(after["S:DCHOINV0001.balance_amount"], 200);
    EXPECT_DOUBLE_EQ(after["S:DCHOINV0001.paid_amount"], 0);
    // Keys beginning with S: or R: are passed over: the S: entries include the invoice, which is
    // meant to change and is checked on its own above. The lookup with [] adds a missing key with
    // 0, so a balance that has vanished fails unless it was 0 before.
    for (const auto& [key, amount] : before)
        if (key.rfind("S:", 0) != 0 && key.rfind("R:", 0) != 0) {
            EXPECT_DOUBLE_EQ(after[key], amount) << key;
        }
}

TEST_P(ChequeRegisterTest, AReturnedPaymentChequeGoesOnlyThroughTheStatusChange) {
    const Cheque paid = payment();
    addCheque(paid);
    addPayment(paid.sourceNo, 120);
    addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN0001", 500);
    // Of the purchase invoice of 500 the payment settles 120. Returning the cheque has to give
    // that part back, which is why the balance expected below is the full 500 and not 380.
    allocate(false, paid.sourceNo, 1, {{"DCHOPIN0001", "Purchase Invoice", 120}});
    // Opens on the issued list, where this payment is the one item; the memo's cheque belongs to
    // the other list.
    FormDriver form("frmChequeRegister");
    ChooseCell(form, 1, RCol::Status, "Returned");
    form.trigger("Process");
    const Db::Recordset returned = item(paid.pdcNo);
    EXPECT_EQ(returned["Status"].toString(), "Returned");
    EXPECT_EQ(returned["Cleared"].toString(), "No");
    EXPECT_EQ(value("SELECT Payment_Status FROM Payment_Master").toString(), "Returned");
    EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Purchase_Invoice_Master").toDouble(), 500);  // open again
    EXPECT_DOUBLE_EQ(bankTotal("BL_Debit_Amount"), bankTotal("BL_Credit_Amount"));  // posted and reversed
    EXPECT_EQ(item(memo.pdcNo)["Status"].toString(), "In Transit");  // the received list is not touched
}

TEST_P(ChequeRegisterTest, AFailingItemIsToldAndUndoneAndTheItemsAfterItStillSettle) {
    db().execute("DELETE FROM PDC_Master");
    settledReceipt("DCHOPDC1003", "DCHOREC0003", "DCHOINV0003");
    settledReceipt("DCHOPDC1004", "DCHOREC0004", "DCHOINV0004");
    settledReceipt("DCHOPDC1005", "DCHOREC0005", "DCHOINV0005");
    // The middle item's cheque stays in the list while its receipt is gone, so the failure shows
    // up when the item is processed and not when the form loads.
    db().execute("DELETE FROM Receipt_Master WHERE Receipt_No = 'DCHOREC0004'");  // its document is gone
    FormDriver form = receivedList();
    for (int row = 1; row <= 3; ++row) ChooseCell(form, row, RCol::Status, "Cleared");
    prompter().expectMessage(Information("Error while Processing, Invalid Temporary Receipt No."), Prompt::Answer::OK);
    form.trigger("Process");
    EXPECT_EQ(item("DCHOPDC1003")["Status"].toString(), "Cleared");
    EXPECT_EQ(item("DCHOPDC1004")["Status"].toString(), "In Transit");
    EXPECT_EQ(item("DCHOPDC1004")["Cleared"].toString(), "No");
    EXPECT_EQ(item("DCHOPDC1005")["Status"].toString(), "Cleared");
    // Two receipts of 100 each went through. 300 would mean that the failed item left its posting
    // behind, 100 that the run stopped at the failure.
    EXPECT_DOUBLE_EQ(bankTotal("BL_Debit_Amount"), 200);
    EXPECT_FALSE(form.enabled("Process"));  // one item went through
}

TEST_P(ChequeRegisterTest, ACheckDatedLaterIsPassedOverAndTheRowsAfterItAreProcessed) {
    // The lowest PDC number goes to a cheque dated tomorrow. Sorted by number it would be row 1;
    // the assertion further down needs the memo there, so that the cheque that can be cleared
    // comes first.
    receipt.pdcNo = "DCHOPDC1000";  // listed after the memo by its later date
    addCheque(receipt);
    addReceipt(receipt.sourceNo, 100);
    Cheque last = memo;
    last.pdcNo = "DCHOPDC1007";
    last.chequeNo = "100999";
    last.dueDate = Today().addDays(2);
    addCheque(last);
    FormDriver form = receivedList();
    form.type("DTPDate", Text::Format(Today(), "dd/mm/yyyy"));  // the day the bank's answer came
    for (int row = 1; row <= 3; ++row) ChooseCell(form, row, RCol::Status, "Cleared");
    ASSERT_EQ(rowOf(form, memo.pdcNo), 1);
    // Two refusals are expected, in the order of the rows: dated tomorrow, then the day after. The
    // second message shows that the run goes on past the first refused row.
    prompter().expectMessage(Information("This Cheque [ 200888 ] can not be Clear before Cheque Date"),
                             Prompt::Answer::OK);
    prompter().expectMessage(Information("This Cheque [ 100999 ] can not be Clear before Cheque Date"),
                             Prompt::Answer::OK);
    form.trigger("Process");
    EXPECT_EQ(item(memo.pdcNo)["Status"].toString(), "Cleared");
    EXPECT_EQ(item(receipt.pdcNo)["Status"].toString(), "In Transit");
    EXPECT_EQ(item(last.pdcNo)["Status"].toString(), "In Transit");
}

TEST_P(ChequeRegisterTest, TwoUsersClearingOneChequePostItOnce) {
    // Both forms load the memo as In Transit before either of them processes it, so the second
    // works from a state that the first then makes out of date.
    FormDriver first = receivedList();
    FormDriver second = receivedList();
    ChooseCell(first, 1, RCol::Status, "Cleared");
    ChooseCell(second, 1, RCol::Status, "Cleared");
    first.trigger("Process");
    // Queued between the two runs, because the first user's clearing should raise no message.
    prompter().expectMessage(Information("PDC Number " + memo.pdcNo +
                                         " is already Cleared: its status cannot change. Another user did so after"
                                         " you opened it. Show it again to see the change."),
                             Prompt::Answer::OK);
    second.trigger("Process");
    // One posting of 250; clearing the cheque twice would give 500.
    EXPECT_DOUBLE_EQ(bankTotal("BL_Debit_Amount"), 250);
    // The second form's only change was refused, so nothing went through and it stays open for
    // another try, unlike a form after a successful run.
    EXPECT_TRUE(second.enabled("Process"));
}

// Issued cheques on 08/04/2026: the one set Cleared clears, the one left as listed is neither
// judged nor spoken of, though its date is later.
TEST_P(ChequeRegisterTest, OnlyTheRowsTheUserChangedAreJudged) {
    Cheque cleared = payment();
    cleared.chequeNo = "101";
    cleared.dueDate = Text::DateTime::fromDate(2026, 4, 6);
    addCheque(cleared);
    addPayment(cleared.sourceNo, 120);
    addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN0001", 500);
    postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN0001");
    allocate(false, cleared.sourceNo, 1, {{"DCHOPIN0001", "Purchase Invoice", 120}});
    Cheque later = payment();
    later.pdcNo = "DCHOPDC1010";
    later.sourceNo = "DCHOPAY0004";
    later.chequeNo = "102";
    later.dueDate = Text::DateTime::fromDate(2026, 4, 28);
    addCheque(later);

    FormDriver form = FormDriver::ForRight(604);
    // The date falls between the two cheques' dates, 06/04 and 28/04: the first may clear, the
    // second would be refused if the run looked at it. No message is queued, since its status was
    // left as listed.
    form.type("DTPDate", "08/04/2026");
    form.pickFromList("Flex", rowOf(form, cleared.pdcNo), RCol::Status, FormDriver::DropDown::F4, "Cleared");
    form.trigger("Process");
    EXPECT_EQ(item(cleared.pdcNo)["Status"].toString(), "Cleared");
    EXPECT_EQ(item(later.pdcNo)["Status"].toString(), "In Transit");
    EXPECT_EQ(panels[2], "Processed.");
}

// A run in which every changed row is refused (here: a day before the cheque's date, in the words
// of the status set) leaves the window as it was: nothing saving, either list to choose, Process.
TEST_P(ChequeRegisterTest, ARunRefusedWholeLeavesTheWindowReadyAndEachStatusSpeaksOfItself) {
    // The list to work in, the status to set, and the other list's button, which must still be
    // enabled after the refusal.
    struct Case {
        const char* list;
        const char* status;
        const char* other;
    };
    addCheque(receipt);  // dated tomorrow
    Cheque issued = payment();
    issued.chequeNo = "300300";
    issued.dueDate = Today().addDays(1);
    addCheque(issued);
    for (const Case& c : {Case{"opnReceived", "Dis Honoured", "opnIssued"}, Case{"opnIssued", "Returned", "opnReceived"},
                          Case{"opnReceived", "Cleared", "opnIssued"}}) {
        SCOPED_TRACE(c.status);
        FormDriver form = FormDriver::ForRight(604);
        form.find<QRadioButton>(c.list).click();
        form.type("DTPDate", Text::Format(Today(), "dd/mm/yyyy"));
        // The names are C strings, and == on two of them would compare addresses; making one a
        // std::string compares the text.
        const bool received = std::string(c.list) == "opnReceived";
        // The received list also holds the memo, dated today, so the row is looked up by number to
        // be sure of the cheque dated tomorrow.
        form.pickFromList("Flex", rowOf(form, received ? receipt.pdcNo : issued.pdcNo), RCol::Status,
                          FormDriver::DropDown::F4, c.status);
        // The message uses the status as it stands, "can not be Returned before", except for
        // Cleared, which becomes "Clear".
        const std::string verb = std::string(c.status) == "Cleared" ? "Clear" : c.status;
        prompter().expectMessage(Information("This Cheque [ " + std::string(received ? "200888" : "300300") +
                                             " ] can not be " + verb + " before Cheque Date"),
                                 Prompt::Answer::OK);
        form.trigger("Process");
        EXPECT_EQ(panels[2], "");
        // The focus goes back to the button of the list in use, so the user can carry on from
        // there.
        EXPECT_EQ(form.focused(), c.list);
        EXPECT_TRUE(form.find<QRadioButton>(c.other).isEnabled());
        EXPECT_TRUE(form.enabled("Process"));
        EXPECT_EQ(item(received ? receipt.pdcNo : issued.pdcNo)["Status"].toString(), "In Transit");
    }
}

TEST_P(ChequeRegisterTest, AnItemLeftInTransitOrWithoutStatusIsNotWritten) {
    Cheque unset = receipt;
    unset.pdcNo = "DCHOPDC1002";
    // Dated today, so that the date cannot be the reason why the item is passed over.
    unset.dueDate = Today();
    addCheque(unset);
    FormDriver form = receivedList();
    // Written straight into the grid, past the cell's editor, to get a row with no status while
    // the database still says In Transit. The memo's row is left as listed, and both must be
    // skipped.
    Flex(form).grid().setText(rowOf(form, unset.pdcNo), RCol::Status, "");
    form.trigger("Process");
    // The stamp the items were stored with is still there, so no update touched them, not even one
    // that set the same status again.
    EXPECT_EQ(item(memo.pdcNo)["Last_Update"].toDateTime(), kStamp);
    EXPECT_EQ(item(unset.pdcNo)["Last_Update"].toDateTime(), kStamp);
    EXPECT_TRUE(form.enabled("Process"));
}

}  // namespace

// Gives the TEST_P cases above their engines; without an instantiation they would not run.
AMB_DATABASE_TEST_SUITE(ChequeRegisterTest);
