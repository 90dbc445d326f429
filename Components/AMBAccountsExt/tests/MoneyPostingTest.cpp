// The postings of receipts and payments processed at once, of advances and their adjustment, and
// of a dishonoured receipt processed again.

#include <gtest/gtest.h>

#include <algorithm>

#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Database/Invariants/BalancedTest.h"
#include "Platform/Grid/Grid.h"

namespace {

using namespace MoneyTesting;

// The money is 1000, but with 20 of discount and 5 of write-off the invoice is settled by 1000 +
// 20 + 5 = 1025. A test that expects this row to be processed first raises the invoice's balance
// from the fixture's 1000 to 1025.
const Allocation kSettled{"DCHOINV1", "Invoice", 1000, 20, 5, {}};

// Processing goes through saveAndProcess and the cheque register's verdict through receive, so a
// test that expects a cheque's money in the ledger takes both steps, with the deposit between
// them.
class MoneyPostingTest : public MoneyTest {
protected:
    // Saves, allocates and processes a customer receipt; the number in `number`.
    bool processReceipt(Receipt& r, const std::vector<Allocation>& rows, std::string& number) {
        // The rows are stored at rate 1, the default of saveAndProcess. After a refusal the text
        // is in error; a failed save leaves number as it was.
        return saveAndProcess(r, number, rows);
    }
    // The deposit comes first: it gives the cheque record its bank and date and returns the PDCNo
    // that receive needs. ASSERT_TRUE returns from this helper alone, so after a failure here the
    // calling test still goes on.
    void dishonour(const std::string& receiptNo) { ASSERT_TRUE(receive(deposit(receiptNo), "Dis Honoured")) << error; }
};

TEST_P(MoneyPostingTest, ACashReceiptPostsItsAllocationDiscountAndWriteOff) {
    // Processing settles the invoice: a processed one that holds the 1025 settled.
    db().execute("UPDATE Sales_Invoice_Master SET Balance_Amount = 1025, Balance_FCAmount = 1025 WHERE Sales_Inv_No = ?",
                 {kSettled.documentNo});
    postOpen("Sales_Invoice_Master", "Sales_Inv_No", kSettled.documentNo);
    Receipt r;
    fill(r, 1000);
    std::string number;
    ASSERT_TRUE(processReceipt(r, {kSettled}, number)) << error;
    // The vectors are compared unsorted, so the order of posting is part of the expectation:
    // money, discount, write-off, then the party. The debits 1000 + 20 + 5 equal the credit of
    // 1025.
    EXPECT_EQ(lines(number), (std::vector<std::string>{kCash + " D 1000", kSalesDiscount + " D 20", kWriteOff + " D 5",
                                                       kReceivable + " C 1025"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Accounts_Receivable_Ledger WHERE Document_No = ?", {number}), 1);
    // The description carries the party's kind, code and name, the name being the ReceiptToName
    // that fill sets.
    EXPECT_EQ(value("SELECT GL_Description FROM General_Ledger WHERE Document_No = ? AND Account_No = ?",
                    {number, kReceivable})
                  .toString(),
              "Receipt : Receipt To - Customer : 0001 - & Alpha Traders");
}

// The same allocation paid by cheque: the register's clearing posts the same accounts, sides and
// amounts, the bank taking the cash account's place.
TEST_P(MoneyPostingTest, TheSameAllocationByChequePostsTheSameThroughTheRegister) {
    // The clearing settles the invoice: a processed one that holds the 1025 settled.
    db().execute("UPDATE Sales_Invoice_Master SET Balance_Amount = 1025, Balance_FCAmount = 1025 WHERE Sales_Inv_No = ?",
                 {kSettled.documentNo});
    postOpen("Sales_Invoice_Master", "Sales_Inv_No", kSettled.documentNo);
    Receipt r;
    fill(r, 1000, "CHEQUE");
    std::string number;
    ASSERT_TRUE(processReceipt(r, {kSettled}, number)) << error;
    // Processing a cheque records it without touching the general ledger; the lines asserted below
    // come from the clearing.
    EXPECT_EQ(ledgerLines(number), 0);
    // The bank set here is the account that the clearing debits, which is why kBank stands where
    // the cash test has kCash.
    const std::string pdcNo = deposit(number);
    ASSERT_TRUE(receive(pdcNo, "Cleared")) << error;
    std::vector<std::string> posted = lines(number);
    // Both lists are sorted because this test compares accounts, sides and amounts, not the order
    // in which the register posts them.
    std::sort(posted.begin(), posted.end());
    std::vector<std::string> expected{kBank + " D 1000", kSalesDiscount + " D 20", kWriteOff + " D 5",
                                      kReceivable + " C 1025"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(posted, expected);
}

// A cheque's allocation settles its invoice only when the register posts the cheque; until then
// the part it holds is settled by no other money: the processing of cash or of another cheque
// allocated to it is refused. The cheque then settles the invoice.
TEST_P(MoneyPostingTest, WhatAWaitingChequeHoldsOfAnInvoiceIsNotSettledTwice) {
    // The row takes the invoice's full 1000, so once the first cheque is processed no part of the
    // invoice is left for other money.
    const Allocation whole{"DCHOINV1", "Invoice", 1000, 0, 0, {}};
    postOpen("Sales_Invoice_Master", "Sales_Inv_No", whole.documentNo);
    Receipt cheque;
    fill(cheque, 1000, "CHEQUE");
    std::string chequeNo;
    ASSERT_TRUE(processReceipt(cheque, {whole}, chequeNo)) << error;
    for (const char* type : {"CASH", "CHEQUE"}) {
        SCOPED_TRACE(type);
        // Each attempt gets a transaction of its own, scoped to one pass of the loop, as the
        // saving of a form would.
        Db::Transaction form(db());
        Receipt other;
        fill(other, 600, type);
        std::string otherNo;
        // The invoice's balance still reads 1000, which would cover 600. The refusal comes from
        // counting the waiting cheque: 1000 - 1000 held leaves 0, less than 600. The rows equal
        // the receipt's amount, so the check of the allocated total cannot be what refuses it.
        EXPECT_FALSE(processReceipt(other, {{"DCHOINV1", "Invoice", 600, 0, 0, {}}}, otherNo));
        EXPECT_EQ(error, "The balance of DCHOINV1 is less than the amount adjusted against it");
    }
    // The part held by the waiting cheque is not taken off the stored balance, so code that reads
    // Balance_Amount alone does not see it.
    EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINV1'").toDouble(),
                     1000);
    // The cheque's own hold must not count against itself: its clearing takes the same 1000 and
    // brings the balance to 0.
    ASSERT_TRUE(receive(deposit(chequeNo), "Cleared")) << error;
    EXPECT_DOUBLE_EQ(value("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = 'DCHOINV1'").toDouble(),
                     0);
}

TEST_P(MoneyPostingTest, AMissingAccountIsNamedAndTheCallerRollsBackEverything) {
    struct Case {
        const char* name;
        const char* change;
        const char* text;
    };
    // The preferences are spoilt in three ways, NULL, empty text and an account number that is
    // filled in but cannot be used, and each must give the message of its own account.
    const Case cases[] = {
        {"no discount account", "UPDATE Default_Sales_Preferences SET Sales_Disc_Account_No = NULL",
         "Invalid Discount Account set the Account Preferences.."},
        {"no write-off account", "UPDATE Default_Account_Preferences SET WriteOff_Account_No = ''",
         "Invalid Write Off Account Set the Account Preferences.."},
        {"no cash account", "UPDATE Default_Account_Preferences SET Cash_Receipt_Account_No = 'DCHOXX99999'",
         "Set the Default Account Preferences for Cash Receipt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change of preference is made inside the transaction, so the rollback that ends the
        // pass also restores it and the next case starts with just its own account spoilt.
        db().begin();
        db().execute(c.change);
        const auto before = balances();
        Receipt r;
        // The allocated 999.99 equals the receipt's amount, so the refusal is not about the total.
        // A discount and a write-off of 0.01 each are enough to make their accounts necessary.
        fill(r, 999.99);
        std::string number;
        EXPECT_FALSE(processReceipt(r, {{"DCHOINV1", "Invoice", 999.99, 0.01, 0.01, {}}}, number));
        EXPECT_EQ(error, c.text);
        // The processing has only reported its failure; undoing the saved receipt, its allocation
        // and whatever was posted is left to the caller that began the transaction.
        db().rollback();
        EXPECT_EQ(balances(), before);
        EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger"), 0);
    }
}

// A write-off account outside the chart fails at the last line; the rollback restores every table.
TEST_P(MoneyPostingTest, AFailureAtTheLastLineLeavesNothingOnceRolledBack) {
    // This change is made before begin, so it outlasts the rollback, and the figures taken next
    // describe the state that the rollback has to bring back.
    db().execute("UPDATE Default_Account_Preferences SET WriteOff_Account_No = 'DCHOEX59999'");
    const auto before = balances();
    const int64_t rows = count("SELECT COUNT(*) FROM Receipt_Master");
    db().begin();
    Receipt r;
    fill(r, 1000);
    std::string number;
    EXPECT_FALSE(processReceipt(r, {kSettled}, number));
    // The test asks for some message without fixing its wording; what matters here is the state
    // after the rollback.
    EXPECT_FALSE(error.empty());
    db().rollback();
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Receipt_Master"), rows);
    // No count can be negative, so a sum of 0 proves each of the four tables empty. The allocation
    // detail is among them because saveAndProcess writes its rows after begin.
    EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger") + count("SELECT COUNT(*) FROM Accounts_Receivable_Ledger") +
                  count("SELECT COUNT(*) FROM AR_Adjustment_Detail") + count("SELECT COUNT(*) FROM PDC_Master"),
              0);
}

// Money paid to a vendor and money got back from the same vendor meet on the payable account on
// opposite sides: a debit of 300, then a credit of 40.
TEST_P(MoneyPostingTest, AVendorsPaymentAndRefundLandOnOnePayableAccount) {
    postOpen("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN1");
    Payment p;
    fill(p, 300);
    std::string paid;
    ASSERT_TRUE(saveAndProcess(p, paid, {{"DCHOPIN1", "Purchase Invoice", 300, 0, 0, {}}})) << error;
    Receipt refund;
    fill(refund, 40, "CASH", "Vendor");
    std::string refunded;
    // The refund is given no rows, so saveAndProcess writes no adjustment at all, and the receipt
    // is processed without one.
    ASSERT_TRUE(saveAndProcess(refund, refunded)) << error;
    // The money line comes first for both documents, whichever side it is on.
    EXPECT_EQ(lines(paid), (std::vector<std::string>{kCash + " C 300", kPayable + " D 300"}));
    EXPECT_EQ(lines(refunded), (std::vector<std::string>{kCash + " D 40", kPayable + " C 40"}));
}

TEST_P(MoneyPostingTest, ABankAccountAsCashAccountGetsABankLedgerLine) {
    // The payment remains of type CASH; it is the account behind the preference that is now a
    // bank. The bank ledger line must therefore follow from the account, not from the payment's
    // type.
    db().execute("UPDATE Default_Account_Preferences SET Cash_Payment_Account_No = ?", {kBank});
    Payment p;
    fill(p, 120, "CASH", "General");
    std::string number;
    ASSERT_TRUE(saveAndProcess(p, number)) << error;
    EXPECT_EQ(bankLines(number), 1);
    EXPECT_EQ(lines(number), (std::vector<std::string>{kBank + " C 120", kGeneral + " D 120"}));
}

// An advance is posted in two steps: first to the advance account, then, once an allocation
// exists, from there to the receivable account. The second step may happen once per receipt.
TEST_P(MoneyPostingTest, AnAdvanceIsPostedToItsAccountAndAdjustedOnce) {
    Receipt r;
    fill(r, 1000);
    // The flag is set before the save because processReceipt processes a fresh Receipt that knows
    // just the number and must find the flag in the stored record.
    r.AdvancePaymentFlag = true;
    std::string number;
    ASSERT_TRUE(processReceipt(r, {}, number)) << error;
    EXPECT_EQ(lines(number), (std::vector<std::string>{kCash + " D 1000", kAdvanceReceived + " C 1000"}));

    // The rows go in under the final number, since the receipt is already processed and nothing
    // will renumber them.
    allocateRows(true, number, 1, {{"DCHOINV1", "Invoice", 1000, 0, 0, {}}});
    Receipt adjust;
    reload(adjust, number);
    ASSERT_TRUE(adjust.AdvPmt_Adjustment_Posting()) << adjust.ErrDesc();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Accounts_Receivable_Ledger WHERE Document_No = ?", {number}), 3);
    // The advance account gets 1000 on each side and so nets to 0, leaving cash debited and the
    // receivable credited by 1000, as if the receipt had been allocated from the start.
    EXPECT_EQ(lines(number), (std::vector<std::string>{kCash + " D 1000", kAdvanceReceived + " C 1000",
                                                       kAdvanceReceived + " D 1000", kReceivable + " C 1000"}));
    Receipt again;
    reload(again, number);
    EXPECT_FALSE(again.AdvPmt_Adjustment_Posting());
    EXPECT_EQ(again.ErrDesc(), "Advance Already Adjusted");
    // The refused second adjustment adds nothing: the two lines of the processing and the two of
    // the adjustment remain.
    EXPECT_EQ(ledgerLines(number), 4);
}

// With no advance account set the receipt is refused rather than posted elsewhere. The transaction
// keeps the changed preference and the saved receipt out of the database afterwards.
TEST_P(MoneyPostingTest, AnAdvanceWithoutItsAccountIsRefused) {
    db().begin();
    db().execute("UPDATE Default_Account_Preferences SET AdvRec_Account_No = NULL");
    Receipt r;
    fill(r, 1000);
    r.AdvancePaymentFlag = true;
    std::string number;
    EXPECT_FALSE(processReceipt(r, {}, number));
    EXPECT_EQ(error, "Set the Preferences for Advance Payment Account..");
    db().rollback();
}

TEST_P(MoneyPostingTest, ADishonouredReceiptIsProcessedAgain) {
    struct Case {
        const char* type;
        const char* status;
        std::string account;  // the money line's account; empty: recorded, not posted
    };
    // The lower-case cash is deliberate input: the type is matched without regard to case, while
    // the record keeps it as it was given, which the check of Receipt_Type below relies on.
    const Case cases[] = {{"CHEQUE", "Outstanding", ""}, {"cash", "Processed", kCash}, {"CREDIT CARD", "Processed", kCardAccount}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Receipt r;
        fill(r, 500, "CHEQUE", "General");
        std::string number;
        ASSERT_TRUE(processReceipt(r, {}, number)) << error;
        dishonour(number);
        // Counted after the dishonour, so the checks below measure what Re_Process alone adds:
        // nothing for a new cheque, two lines for cash or card.
        const int64_t posted = ledgerLines(number);
        Receipt again;
        reload(again, number);
        again.LastUpdate = kStamp;
        const bool cheque = c.account.empty();
        // A new cheque needs its bank, reference and due date; cash and card take just the type
        // and the flag.
        ASSERT_TRUE(cheque ? again.Re_Process(c.type, false, "New Bank", "", "Ref 10", kDueDate)
                           : again.Re_Process(c.type, false))
            << again.ErrDesc();
        EXPECT_EQ(again.ReceiptStatus(), c.status);
        const Db::Recordset row = db().query("SELECT * FROM Receipt_Master WHERE Receipt_No = ?", {number});
        EXPECT_EQ(row["Receipt_Type"].toString(), c.type);
        EXPECT_EQ(row["Receipt_Status"].toString(), c.status);
        if (cheque) {
            // The record still holds the number that fill gave the first cheque, as this call
            // supplies no new one.
            EXPECT_EQ(row["Receipt_Cheque_No"].toString(), "555001");
            // The bounced cheque has the status Dis Honoured, so the filter leaves the record of
            // the new cheque, and exactly one must exist.
            const Db::Recordset pdc =
                db().query("SELECT * FROM PDC_Master WHERE Source_No = ? AND Status = 'Outstanding'", {number});
            ASSERT_EQ(pdc.recordCount(), 1u);
            EXPECT_EQ(pdc["PDCDueDate"].toDateTime(), kDueDate);
            // The new cheque has not been deposited, so it must not carry over the bank that
            // deposit gave the bounced one. NULL and empty text both count as no bank.
            EXPECT_TRUE(pdc["BankID"].isNull() || pdc["BankID"].toString().empty());
            EXPECT_EQ(ledgerLines(number), posted);
        } else {
            EXPECT_EQ(ledgerLines(number), posted + 2);
            EXPECT_EQ(count("SELECT COUNT(*) FROM General_Ledger WHERE Document_No = ? AND Account_No = ?"
                            " AND GL_Debit_Amount = 500",
                            {number, c.account}),
                      1);
        }
        // The sums cover the document's whole life under one number, so each round of posting has
        // to balance as well as the last.
        expectBalanced(number);
    }
}

// A dishonoured customer receipt whose allocation was written again for the new money: it is
// processed again, by cheque, in cash or by card, only when the allocation is its amount, and
// settles it unless a new cheque waits for the register.
TEST_P(MoneyPostingTest, AReceiptIsProcessedAgainOnlyWithAnAllocationOfItsAmount) {
    // The nine passes, three types by three allocations, share this invoice with no rollback
    // between them. At 100 a pass they need at most 900 of its 1000, so the balance never causes a
    // refusal.
    postOpen("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV1");
    struct Case {
        const char* name;
        std::vector<Allocation> rows;
        const char* refusal;  // empty: processed
    };
    // In the net zero case the first row alone equals the receipt's 100. It is refused because the
    // rows are summed with their signs: 100 - 100 = 0.
    const std::vector<Case> allocations = {
        {"equal", {{"DCHOINV1", "Invoice", 100, 0, 0, {}}}, ""},
        {"short", {{"DCHOINV1", "Invoice", 60, 0, 0, {}}}, "The allocated amount 60.00 differs from the Receipt amount 100.00."},
        {"net zero", {{"DCHOINV1", "Invoice", 100, 0, 0, {}}, {"DCHOINV2", "Invoice", -100, 0, 0, {}}},
         "The allocated amount 0.00 differs from the Receipt amount 100.00."},
    };
    for (const char* type : {"CHEQUE", "CASH", "CREDIT CARD"})
        for (const Case& c : allocations) {
            SCOPED_TRACE(std::string(type) + ", " + c.name);
            Receipt r;
            fill(r, 100, "CHEQUE");
            std::string number;
            ASSERT_TRUE(processReceipt(r, {{"DCHOINV1", "Invoice", 100, 0, 0, {}}}, number)) << error;
            dishonour(number);
            // The new rows must be in place before Re_Process, which compares their sum with the
            // receipt's 100.
            allocateRows(true, number, 1, c.rows);
            const int64_t posted = ledgerLines(number);
            Receipt again;
            reload(again, number);
            again.LastUpdate = kStamp;
            const bool cheque = std::string(type) == "CHEQUE";
            const bool done = cheque ? again.Re_Process(type, false, "New Bank", "777", "", kDueDate)
                                     : again.Re_Process(type, false);
            // One comparison covers both outcomes: success is turned into an empty text, which
            // matches the empty refusal, and an unexpected refusal shows its message in the
            // failure.
            EXPECT_EQ(done ? std::string() : again.ErrDesc(), c.refusal);
            if (!done) {
                EXPECT_EQ(ledgerLines(number), posted);
            } else {
                // Cash and card are posted at once and settle; a new cheque waits for the register.
                EXPECT_EQ(AMBBank::AllocationApplied(db(), AMBBank::AllocationSide::Receipt, number), !cheque);
            }
        }
}

// The cheque is processed but still waits for the register, so it is not Dis Honoured. The refusal
// must leave the ledger without a line for it.
TEST_P(MoneyPostingTest, AReceiptNotDishonouredIsNotProcessedAgain) {
    Receipt r;
    fill(r, 500, "CHEQUE", "General");
    std::string number;
    ASSERT_TRUE(processReceipt(r, {}, number)) << error;
    Receipt again;
    reload(again, number);
    EXPECT_FALSE(again.Re_Process("CASH", false));
    EXPECT_EQ(again.ErrDesc(), "Only a processed, Dis Honoured Receipt can be Re Processed.");
    EXPECT_EQ(ledgerLines(number), 0);
}

AMB_DATABASE_TEST_SUITE(MoneyPostingTest);

// Three foreign documents of 33.33 each, 122.40 at home at 3.6725, settled whole by 99.99 at the
// same rate, 367.21 at home once rounded: whatever the money and its side, the party moves by the
// 367.20 its documents were settled by, the money by the 367.21 received or paid, and the cent goes
// to the exchange-variance account; a bounced cheque gives every balance back.
class ForeignMoneyTest : public MoneyTest {
protected:
    // Unrounded, a document is 33.33 * 3.6725 = 122.404425 and the money 99.99 * 3.6725 =
    // 367.213275. Rounding three times loses more than rounding once, hence the cent.
    static constexpr double kRate = 3.6725;
    const std::string kVariance = "DCHOEX51104";

    void SetUpCase() override {
        MoneyTest::SetUpCase();
        db().execute("INSERT INTO Currency_Master (Currency_Code, Currency_Name, Currency_Symbol) VALUES ('EUR', 'Euro', 'E')");
    }

    // The side's three documents, posted as processing leaves them, in euros.
    std::vector<Allocation> foreignDocuments(bool receipt, const std::string& series) {
        // The series goes into the document numbers, so each call needs a new one: series 11 gives
        // DCHOINV111 to DCHOINV113, clear of the fixture's DCHOINV1 and DCHOINV2.
        const char* table = receipt ? "Sales_Invoice_Master" : "Purchase_Invoice_Master";
        const char* key = receipt ? "Sales_Inv_No" : "Purchase_Inv_No";
        std::vector<Allocation> rows;
        for (const char* number : {"1", "2", "3"}) {
            const std::string document = std::string(receipt ? "DCHOINV" : "DCHOPIN") + series + number;
            addDocument(table, key, document, 122.40, 33.33);
            postOpen(table, key, document);
            db().execute(std::string("UPDATE ") + table + " SET Foreign_Currency_Flag = 1, Currency_Code = 'EUR' WHERE " +
                             key + " = ?",
                         {document});
            // Just the foreign amount is given; allocateRows works out the home amount from the
            // rate it is passed.
            rows.push_back({document, receipt ? "Invoice" : "Purchase Invoice", 33.33});
        }
        return rows;
    }
    // Call this after fill, which sets the currency to USD and the rate to 1 and would overwrite
    // these values.
    template <class Document>
    void inEuros(Document& d) {
        d.CurrencyCode = "EUR";
        d.ForeignCurrencyFlag = true;
        d.ExchangeRate = kRate;
    }
    double party(bool receipt) {
        return receipt ? value("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer}).toDouble()
                       : value("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = ?", {kVendor}).toDouble();
    }
    double open(bool receipt, const std::vector<Allocation>& rows) {
        double sum = 0;
        for (const Allocation& row : rows)
            sum += value(receipt ? "SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?"
                                 : "SELECT Balance_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?",
                         {row.documentNo})
                       .toDouble();
        return sum;
    }
};

TEST_P(ForeignMoneyTest, ThePartyMovesByWhatItsDocumentsWereSettledAndTheCentGoesToTheExchangeVariance) {
    const std::vector<std::string> paidByCheque{kPayable + " D 367.2", kBank + " C 367.21", kVariance + " D 0.01"};
    std::vector<std::string> returned = paidByCheque;
    // The size is read before each push, so it runs 3, 4, 5 and picks payable, bank and variance
    // in turn. The result is the three clearing lines followed by the same three with their sides
    // swapped.
    for (const char* line : {" C 367.2", " D 367.21", " C 0.01"})
        returned.push_back((returned.size() == 3 ? kPayable : returned.size() == 4 ? kBank : kVariance) + line);
    const struct {
        const char* name;
        bool receipt;
        const char* type;
        const char* status;  // what the register makes of the cheque
        std::vector<std::string> lines;
    } cases[] = {
        {"cash receipt", true, "CASH", nullptr, {kCash + " D 367.21", kReceivable + " C 367.2", kVariance + " C 0.01"}},
        {"cash payment", false, "CASH", nullptr, {kCash + " C 367.21", kPayable + " D 367.2", kVariance + " D 0.01"}},
        {"payment cheque cleared", false, "CHEQUE", "Cleared", paidByCheque},
        {"payment cheque returned", false, "CHEQUE", "Returned", returned},
    };
    int series = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is raised first, so the four cases use series 11 to 14 and no case meets the
        // documents of another.
        const std::vector<Allocation> rows = foreignDocuments(c.receipt, std::to_string(++series));
        // Read after the documents are posted, so the later difference is the effect of the money
        // alone.
        const double before = party(c.receipt);
        std::string number;
        bool processed = false;
        if (c.receipt) {
            Receipt r;
            // The amount is 0 for now because fill puts one figure in both currencies; the euro
            // and home amounts are set separately below.
            fill(r, 0, c.type);
            inEuros(r);
            r.ReceiptFCAmount = 99.99;
            r.ReceiptAmount = 367.21;
            processed = saveAndProcess(r, number, rows, kRate);
        } else {
            Payment p;
            fill(p, 0, c.type);
            inEuros(p);
            p.PaymentFCAmount = 99.99;
            p.PaymentAmount = 367.21;
            processed = saveAndProcess(p, number, rows, kRate);
        }
        ASSERT_TRUE(processed) << error;
        if (c.status != nullptr) {
            ASSERT_TRUE(issue(value("SELECT PDCNo FROM PDC_Master WHERE Source_No = ?", {number}).toString(), c.status))
                << error;
        }
        std::vector<std::string> posted = lines(number);
        std::vector<std::string> expected = c.lines;
        std::sort(posted.begin(), posted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(posted, expected);
        // Cash settles at once and a cheque when it clears. A returned cheque leaves the documents
        // open again at 3 * 122.40 = 367.20 and the party where it was.
        const bool settled = c.status == nullptr || std::string(c.status) == "Cleared";
        EXPECT_NEAR(open(c.receipt, rows), settled ? 0 : 3 * 122.40, 1e-9);
        EXPECT_NEAR(party(c.receipt), settled ? before - 367.20 : before, 1e-9)
            << "the party moves by what its documents were settled";
        Invariants::ExpectBalanced(db());
    }
}

// An invoice of 1.00 euro, 3.67 at home, received in two halves at its own rate: each half is
// 1.84 at home converted once, so the half that completes it takes the 1.83 left, its row keeps
// what it took, and the invoice closes at nothing in both currencies.
TEST_P(ForeignMoneyTest, ThePartThatCompletesADocumentTakesWhatIsLeftOfItAtHome) {
    const std::string invoice = "DCHOINV501";
    // At the rate, 1.00 euro is 3.6725, stored as 3.67, and half of it is 1.83625, stored as 1.84.
    // Two such halves make 3.68, a cent more than the invoice holds.
    addDocument("Sales_Invoice_Master", "Sales_Inv_No", invoice, 3.67, 1.00);
    postOpen("Sales_Invoice_Master", "Sales_Inv_No", invoice);
    db().execute("UPDATE Sales_Invoice_Master SET Foreign_Currency_Flag = 1, Currency_Code = 'EUR' WHERE Sales_Inv_No = ?",
                 {invoice});
    std::string number;
    for (int half = 0; half < 2; ++half) {
        Receipt r;
        fill(r, 0, "CASH");
        inEuros(r);
        r.ReceiptFCAmount = 0.5;
        r.ReceiptAmount = 1.84;
        ASSERT_TRUE(saveAndProcess(r, number, {{invoice, "Invoice", 0.5}}, kRate)) << error;
    }
    // After the loop number is that of the second receipt. Its row was stored as 1.84 and must now
    // read 3.67 - 1.84 = 1.83.
    EXPECT_NEAR(value("SELECT Adjustment_Amount FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?", {number}).toDouble(),
                1.83, 1e-9);
    for (const char* column : {"Balance_Amount", "Balance_FCAmount"})
        EXPECT_NEAR(value(std::string("SELECT ") + column + " FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?", {invoice})
                        .toDouble(),
                    0, 1e-9)
            << column;
    Invariants::ExpectBalanced(db());
}

// The same receipt with its allocation typed in the form's grid, each document at its own rate: the
// allocation is stored at the receipt's rate, so the processing posts the same lines.
TEST_P(ForeignMoneyTest, AnAllocationTypedInTheGridPostsAtTheReceiptsRate) {
    namespace Col = AMBAccountsExt::AllocationGrid;
    const std::vector<Allocation> rows = foreignDocuments(true, "20");
    GridModel::Grid grid;
    // One row more than there are documents, because row 0 is left unfilled and the documents
    // start at row 1.
    grid.setRows(static_cast<int>(rows.size()) + 1);
    grid.setColumns(Col::Columns);
    const AMBAccountsExt::AllocationColumns& c = AMBAccountsExt::kReceiptColumns;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grid.setText(r, Col::Selected, "1");
        grid.setText(r, Col::BranchName, "Head Office");
        grid.setText(r, Col::DocumentNo, rows[i].documentNo);
        grid.setText(r, Col::Identity, std::to_string(r));
        grid.setText(r, Col::Date, "04/05/2026");
        grid.setText(r, Col::Currency, "EUR");
        grid.setText(r, Col::DocumentAmount, "33.33");
        grid.setText(r, c.allocated, "33.33");
        grid.setText(r, c.discount, "0");
        grid.setText(r, c.listed, "33.33");
        grid.setText(r, c.rate, Text::CStr(kRate));
    }
    Receipt r;
    fill(r, 0);
    inEuros(r);
    r.ReceiptFCAmount = 99.99;
    r.ReceiptAmount = 367.21;
    // The allocation travels with the receipt and is stored by its save, so this test makes no
    // call to allocateRows.
    r.Allocation = AMBAccountsExt::TypedAllocation{.grids = {{&grid, "Invoice", "Customer", false, c}}, .homeCurrency = "USD"};
    ASSERT_TRUE(create(r)) << error;
    const std::string saved = r.ReceiptNo;
    // Processing starts from a fresh object holding just the number, which shows that the stored
    // allocation is enough and the grid is no longer needed.
    Receipt process;
    reload(process, saved);
    ASSERT_TRUE(process.Process_Receipt()) << process.ErrDesc();
    std::vector<std::string> posted = lines(process.ReceiptNo);
    std::sort(posted.begin(), posted.end());
    std::vector<std::string> expected{kCash + " D 367.21", kReceivable + " C 367.2", kVariance + " C 0.01"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(posted, expected);
}

AMB_DATABASE_TEST_SUITE(ForeignMoneyTest);

}  // namespace
