// The cheque register object, its default accounts, the lines of received cheques and their
// dishonour.

#include <gtest/gtest.h>

#include "Components/AMBAccounts/AccountsReceivable.h"
#include "Components/AMBAccounts/GeneralLedger.h"
#include "Components/AMBBank/tests/ChequeFixture.h"

namespace {

using namespace ChequeTesting;
using AMBBank::ChequeRegister;
using Lines = std::vector<std::string>;

// Stores cheques with their receipts, payments and allocations, runs the register on them, and
// reads back the ledger lines, descriptions, balances and document flags. The line lists are
// compared in posting order, each entry giving the account, D or C, and the amount. Tests that go
// through receive apply a status as a complete save and find its message in error; those that take
// an object from registerOf call single routines, whose message is in ErrDesc. The allocation has
// to be stored before the register runs, because the settled amount, discount and write-off that
// are posted come from it.
TEST(ChequeRegisterObject, PropertiesAndErrorText) {
    ChequeRegister fresh;
    EXPECT_EQ(fresh.ErrDesc(), "");
    EXPECT_EQ(fresh.CreditCardNo.str(), "");
    EXPECT_TRUE(fresh.LastUpdate.isZero());

    // The two card fields drop surrounding blanks when they are assigned, while the account number
    // below keeps them. An account must therefore be set exactly as it is stored.
    fresh.CreditCardNo = "  4111 ";
    fresh.CreditCardName = " Visa ";
    fresh.AdvRecAccountNo = " DCHOLI21004 ";
    EXPECT_EQ(fresh.CreditCardNo.str(), "4111");
    EXPECT_EQ(fresh.CreditCardName.str(), "Visa");
    EXPECT_EQ(fresh.AdvRecAccountNo, " DCHOLI21004 ");
}

// Adds no setup of its own, so each test on it stores the cheque and documents it needs.
class ChequeClearingTest : public ChequeTest {};

// The branch's preference rows as the two loaders see them, and what a later posting makes of an
// empty account.
TEST_P(ChequeClearingTest, DefaultAccountsOfTheBranch) {
    struct Case {
        const char* name;
        const char* change;  // applied to the branch's rows before the cheque is cleared
        std::string type;
        std::string error;  // empty: the clearing succeeds
    };
    // The first three cases remove a whole preference row; the others empty one account column. An
    // empty column matters when a line needs that account: the empty write-off account is refused
    // because the receipt has a write-off of 1, but the empty purchase discount account passes
    // because the payment has no discount.
    const Case cases[] = {
        {"no account row", "DELETE FROM Default_Account_Preferences", "Customer Receipt",
         "Set the Default Account Preferences"},
        {"no sales row", "DELETE FROM Default_Sales_Preferences", "Customer Receipt",
         "Set the Default Sales Discount Account in Sales Preferences.."},
        {"no purchase row", "DELETE FROM Default_Purchase_Preferences", "Vendor Payment",
         "Set the Default Purchase Discount Account in Purchase Preferences.."},
        {"empty write-off account loads, refused once there is a write-off",
         "UPDATE Default_Account_Preferences SET WriteOff_Account_No = ''", "Customer Receipt",
         "Invalid Write Off Account Set the Account Preferences.."},
        {"empty sales discount account", "UPDATE Default_Sales_Preferences SET Sales_Disc_Account_No = NULL",
         "Customer Receipt", "Invalid Discount Account set the Account Preferences.."},
        {"empty receivable account", "UPDATE Default_Account_Preferences SET AR_Account_No = ''", "Customer Receipt",
         "Set the Accounts Receivable Account in Default Account Preferences."},
        {"empty payable account", "UPDATE Default_Account_Preferences SET AP_Account_No = NULL", "Vendor Payment",
         "Set the Accounts Payable Account in Default Account Preferences."},
        {"empty purchase discount account without a discount", "UPDATE Default_Purchase_Preferences SET"
         " Discount_Account_No = ''", "Vendor Payment", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change to the preferences is undone by the rollback at the end of the loop, so the
        // next case starts again from complete preference rows.
        db().begin();
        db().execute(c.change);
        const bool payment = c.type == "Vendor Payment";
        Cheque cheque;
        cheque.type = c.type;
        cheque.sourceNo = payment ? "DCHOPAY0003" : "DCHOREC0005";
        cheque.party = payment ? kVendor : kCustomer;
        addCheque(cheque);
        addDocument(payment ? "Purchase_Invoice_Master" : "Sales_Invoice_Master",
                    payment ? "Purchase_Inv_No" : "Sales_Inv_No", "DCHOINV0001", 200);
        if (payment) {
            addPayment(cheque.sourceNo, 100);
            allocate(false, cheque.sourceNo, 1, {{"DCHOINV0001", "Purchase Invoice", 100}});
        } else {
            addReceipt(cheque.sourceNo, 100);
            // The discount of 5 and the write-off of 1 make the receipt need both accounts. The
            // payment above is allocated without either, which is what lets its last case succeed.
            allocate(true, cheque.sourceNo, 1, {{"DCHOINV0001", "Invoice", 100, 5, 1}});
        }
        ChequeRegister r = registerOf(cheque.pdcNo, db());
        // A received cheque goes through the deposit posting first, and Cheque_Process is skipped
        // if that fails, so ErrDesc still holds the first refusal. A payment goes straight to
        // Cheque_Process.
        const bool done = (payment || r.Cheque_Deposit_Ledger_Posting()) && r.Cheque_Process();
        EXPECT_EQ(done, c.error.empty());
        EXPECT_EQ(r.ErrDesc(), c.error);
        // The lines are read before the rollback, so an empty list shows that the refused posting
        // left none itself, not that the rollback took them away.
        if (!done) {
            EXPECT_TRUE(lines(cheque.sourceNo).empty());
        }
        db().rollback();
    }
}

TEST_P(ChequeClearingTest, LoadersKeepWhatAnEarlierCallLoaded) {
    // Sales discount account, then the paying side: its card account and, the purchase column
    // being empty, the sales discount account stay in force.
    db().execute("UPDATE Default_Purchase_Preferences SET Discount_Account_No = ''");
    // The allocation below is 95 with a discount of 5, together the invoice's 100. The 5 is the
    // amount both discount lines must carry.
    Cheque cheque;
    cheque.type = "Vendor Payment";
    cheque.sourceNo = "DCHOPAY0003";
    addCheque(cheque);
    addPayment(cheque.sourceNo, 100);
    addDocument("Purchase_Invoice_Master", "Purchase_Inv_No", "DCHOPIN0001", 100);
    allocate(false, cheque.sourceNo, 1, {{"DCHOPIN0001", "Purchase Invoice", 95, 5}});

    ChequeRegister r = registerOf(cheque.pdcNo, db());
    // A number with no cheque makes the call fail and sets the text. The same object is then given
    // the real number, to show that it can be used again after a failure.
    r.PDCNo = "DCHOPDC9999";
    EXPECT_FALSE(r.Cheque_Deposit_Ledger_Posting());
    EXPECT_EQ(r.ErrDesc(), "Invalid PDC No");
    r.PDCNo = cheque.pdcNo;
    db().begin();
    ASSERT_TRUE(r.Cheque_Deposit_Ledger_Posting());  // an issued cheque: loads the row, posts nothing
    EXPECT_EQ(r.ErrDesc(), "Invalid PDC No");        // a success does not clear the text
    // The receivable side is loaded first, so the sales discount account is in force when the
    // payable side meets its empty column. If the second loader copied that empty value, the two
    // discount postings below would have no account.
    ASSERT_TRUE(r.Get_ARDefault_Accounts());
    ASSERT_TRUE(r.Get_APDefault_Accounts());
    // Takes the discount of 5 from the payment's allocation. It has to come before the discount
    // postings, which are given just a side word and no amount.
    ASSERT_TRUE(r.Get_APPosting_Amounts(cheque.sourceNo, db()));
    ASSERT_TRUE(r.Vendor_Discount_Account_Posting("Credit"));
    ASSERT_TRUE(r.Vendor_Discount_Account_Posting("Debit"));
    // The credit and the debit both land on the sales discount account, though the routine is the
    // vendor one.
    EXPECT_EQ(lines(cheque.sourceNo), (Lines{kSalesDiscount + " C 5", kSalesDiscount + " D 5"}));
    db().rollback();
}

// Each routine's own reading of its side word.
TEST_P(ChequeClearingTest, SideWordsOfTheSingleLineRoutines) {
    Cheque cheque;
    addCheque(cheque);
    addReceipt(cheque.sourceNo, 100);
    addDocument("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001", 200);
    postOpen("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001");
    allocate(true, cheque.sourceNo, 1, {{"DCHOINV0001", "Invoice", 100, 5, 1}});
    struct Case {
        // A pointer to a member function lets one loop call three different routines, which share
        // the signature of one side word and a success flag.
        bool (ChequeRegister::*routine)(const std::string&);
        const char* word;
        std::string line;
    };
    // The receipt discount and write-off routines post a debit for the exact spelling Debit;
    // DEBIT, and debit for the discount, give a credit without any error. The vendor discount
    // routine reads both words in lower case too. A caller that changes the case of the word can
    // thus turn a line round unnoticed.
    const Case cases[] = {
        {&ChequeRegister::Discount_Account_Posting, "Debit", kSalesDiscount + " D 5"},
        {&ChequeRegister::Discount_Account_Posting, "DEBIT", kSalesDiscount + " C 5"},
        {&ChequeRegister::Discount_Account_Posting, "debit", kSalesDiscount + " C 5"},
        {&ChequeRegister::WriteOff_Account_Posting, "Debit", kWriteOff + " D 1"},
        {&ChequeRegister::WriteOff_Account_Posting, "DEBIT", kWriteOff + " C 1"},
        {&ChequeRegister::Vendor_Discount_Account_Posting, "Debit", kSalesDiscount + " D 5"},
        {&ChequeRegister::Vendor_Discount_Account_Posting, "debit", kSalesDiscount + " D 5"},
        {&ChequeRegister::Vendor_Discount_Account_Posting, "Credit", kSalesDiscount + " C 5"},
        {&ChequeRegister::Vendor_Discount_Account_Posting, "credit", kSalesDiscount + " C 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        db().begin();
        ChequeRegister r = registerOf(cheque.pdcNo, db());
        // This loads the cheque, its accounts and its amounts for the routine under test. Any
        // lines it writes are counted in before, so the one extra line expected below comes from
        // the routine itself.
        ASSERT_TRUE(r.Cheque_Deposit_Ledger_Posting()) << r.ErrDesc();
        const size_t before = lines(cheque.sourceNo).size();
        ASSERT_TRUE((r.*c.routine)(c.word)) << r.ErrDesc();
        const Lines after = lines(cheque.sourceNo);
        ASSERT_EQ(after.size(), before + 1);
        EXPECT_EQ(after.back(), c.line);
        db().rollback();
    }
}

// A customer receipt of 100 that settled an invoice with a discount of 5 and a write-off of 1.
class WorkedPairTest : public ChequeTest {
protected:
    // The receipt and the invoice are stored before the allocation that names them both. It is for
    // 100 + 5 + 1 = 106 of the invoice's 200.
    void SetUpCase() override {
        ChequeTest::SetUpCase();
        addCheque(cheque);
        addReceipt(cheque.sourceNo, 100);
        addDocument("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001", 200);
        postOpen("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001");
        allocate(true, cheque.sourceNo, 1, {{"DCHOINV0001", "Invoice", 100, 5, 1}});
    }
    // Keeps its default values; the tests take the cheque number and the receipt number from it to
    // run the save and to find the rows.
    Cheque cheque;
};

// The receivable is credited with the full 106 the invoice is relieved of, while the debits are
// split by cause: 100 to the bank, 5 to discount and 1 to write-off. The two sides are equal, and
// each line has its own description built from the party.
TEST_P(WorkedPairTest, ClearingPostsTheReceivableTheBankTheDiscountAndTheWriteOff) {
    ASSERT_TRUE(receive(cheque.pdcNo, "Cleared")) << error;
    EXPECT_EQ(lines(cheque.sourceNo),
              (Lines{kReceivable + " C 106", kBank + " D 100", kSalesDiscount + " D 5", kWriteOff + " D 1"}));
    EXPECT_EQ(value("SELECT BL_Description FROM Bank_Ledger").toString(),
              "Customer Receipt : 0001 - Alpha Traders : Cheque No - 123456");
    EXPECT_EQ(value("SELECT GL_Description FROM General_Ledger WHERE Account_No = ?", {kSalesDiscount}).toString(),
              "Receipt Discount : Receipt To - 0001 - Alpha Traders");
    EXPECT_EQ(value("SELECT GL_Description FROM General_Ledger WHERE Account_No = ?", {kWriteOff}).toString(),
              "Receipt Write Off: 0001 - Alpha Traders");
    EXPECT_EQ(value("SELECT ARL_Description FROM Accounts_Receivable_Ledger WHERE Document_No = ?", {cheque.sourceNo})
                  .toString(),
              "Accounts Receivable A/c. - Customer Receipt : 0001 - Alpha Traders : Cheque No - 123456");
    // The invoice's 200 less the 106 the receipt settled.
    EXPECT_DOUBLE_EQ(value("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer}).toDouble(),
                     94);
    // The receipt follows the cheque: it takes over the status word, and the cleared flag is 1
    // with the NSF flag 0. A dishonour sets the two flags the other way round.
    const Db::Recordset receipt = db().query("SELECT * FROM Receipt_Master");
    EXPECT_EQ(receipt["Receipt_Status"].toString(), "Cleared");
    EXPECT_EQ(receipt["Cheque_Cleared_Flag"].toInt(), 1);
    EXPECT_EQ(receipt["Cheque_NSF_Flag"].toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM AR_Adjustment_Detail").toInt(), 1);  // the settlement stands
}

// One save writes eight lines. The cheque is first posted as if it had cleared, then the same four
// accounts and amounts are posted with the sides exchanged, so each account nets to zero, as with
// the receivable's C 106 and D 106. The history stays in the ledger; nothing is deleted from it.
TEST_P(WorkedPairTest, DishonourReversesEveryLineAndReopensTheInvoice) {
    const auto before = balances();
    ASSERT_TRUE(receive(cheque.pdcNo, "Dis Honoured")) << error;
    EXPECT_EQ(lines(cheque.sourceNo),
              (Lines{kReceivable + " C 106", kBank + " D 100", kSalesDiscount + " D 5", kWriteOff + " D 1",
                     kReceivable + " D 106", kBank + " C 100", kSalesDiscount + " C 5", kWriteOff + " C 1"}));
    // The receivable debit is picked by document number as well as by side, because the invoice
    // posted in the setup belongs to the same customer ledger.
    EXPECT_EQ(value("SELECT ARL_Description FROM Accounts_Receivable_Ledger WHERE ARL_Debit_Amount > 0 AND"
                    " Document_No = ?",
                    {cheque.sourceNo})
                  .toString(),
              "Dis Honoured Cheque No.123456 : Receipt No. 0005");
    EXPECT_EQ(value("SELECT BL_Comments FROM Bank_Ledger WHERE BL_Credit_Amount > 0").toString(),
              "Dis Honoured Cheque No.123456 : Receipt No. 0005");
    // The reversal is dated on the day the bank's answer was given, not by the cheque's dates.
    EXPECT_EQ(value("SELECT BL_Date FROM Bank_Ledger WHERE BL_Credit_Amount > 0").toDateTime(), kRegisterDay);

    auto after = balances();
    // The settlement is gone: the invoice and the receipt are as before it.
    EXPECT_DOUBLE_EQ(after["S:DCHOINV0001.balance_amount"], 200);
    EXPECT_DOUBLE_EQ(after["R:DCHOREC0005.balance_amount"], 100);
    // These invoice and receipt columns are taken out of the comparison because the settlement
    // moves them. The two reads above must come before this loop: reading a missing key with []
    // would put it back in the map with a value of zero.
    for (const char* column : {"S:DCHOINV0001.paid_amount", "S:DCHOINV0001.paid_fc_amount",
                               "S:DCHOINV0001.balance_amount", "S:DCHOINV0001.balance_fcamount",
                               "R:DCHOREC0005.adjusted_amount", "R:DCHOREC0005.adjusted_fcamount",
                               "R:DCHOREC0005.balance_amount", "R:DCHOREC0005.balance_fcamount"})
        after.erase(column);
    // Drops from the earlier balances the keys that were just erased from the later ones, so that
    // the two maps can be compared whole. A key found just in the later map still makes the
    // comparison fail. The loop has no step of its own, because erase already returns the next
    // position.
    auto unsettled = before;
    for (auto it = unsettled.begin(); it != unsettled.end();)
        it = after.count(it->first) ? std::next(it) : unsettled.erase(it);
    EXPECT_EQ(after, unsettled);
    // Both the detail row and its header must go; a header left alone would still name the
    // receipt.
    EXPECT_EQ(value("SELECT COUNT(*) FROM AR_Adjustment_Detail").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM AR_Adjustment_Master").toInt(), 0);
    const Db::Recordset receipt = db().query("SELECT * FROM Receipt_Master");
    EXPECT_EQ(receipt["Receipt_Status"].toString(), "Dis Honoured");
    EXPECT_EQ(receipt["Cheque_Cleared_Flag"].toInt(), 0);
    EXPECT_EQ(receipt["Cheque_NSF_Flag"].toInt(), 1);
}

TEST_P(WorkedPairTest, AFailureInTheStatusChangeLeavesNothing) {
    db().execute("UPDATE AR_Adjustment_Detail SET Document_Type = 'Sales Order'");  // it names no document
    const auto before = balances();
    // The test opens no transaction and rolls nothing back, so the undoing has to happen inside
    // the save. A failed save must leave no lines, the same balances and the old status, here
    // Outstanding.
    EXPECT_FALSE(receive(cheque.pdcNo, "Dis Honoured"));
    EXPECT_EQ(error, "Error while Adjusting Documents...");
    EXPECT_TRUE(lines(cheque.sourceNo).empty());
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(value("SELECT Status FROM PDC_Master").toString(), "Outstanding");
}

// A foreign customer receipt of 33.33 at 3.6725 that settled 33.33 of an invoice and took a
// discount of 0.37: the settlement stored each home amount rounded (122.40 and 1.36).
class ForeignChequeTest : public ChequeTest {
protected:
    // The products are 33.33 x 3.6725 = 122.404425 and 0.37 x 3.6725 = 1.358825. The rows are
    // written directly with the rounded home amounts beside the foreign ones, so the test fixes
    // exactly which figures the posting has to work from.
    void SetUpCase() override {
        ChequeTest::SetUpCase();
        cheque.amount = 122.40;
        cheque.fcAmount = 33.33;
        addCheque(cheque);
        db().execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_To, Receipt_To_Code, Receipt_Amount,"
                     " Receipt_FCAmount, Adjusted_Amount, Adjusted_FCAmount, Balance_Amount, Balance_FCAmount,"
                     " Advance_Payment_Flag, Receipt_Status) VALUES (?, 'Customer', ?, 122.40, 33.33, 0, 0,"
                     " 122.40, 33.33, 0, 'Outstanding')",
                     {cheque.sourceNo, kCustomer});
        db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Paid_Amount, Paid_FC_Amount, Balance_Amount,"
                     " Balance_FCAmount) VALUES ('DCHOINV0001', 0, 0, 367.24, 100)");
        postOpen("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001");
        db().execute("INSERT INTO AR_Adjustment_Master (Adj_Document_No, Exchange_Rate) VALUES (?, 3.6725)",
                     {cheque.sourceNo});
        db().execute("INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Document_No, Document_Type, Adjustment_Amount,"
                     " Adjustment_FC_Amount, Discount_Amount, Discount_FCAmount, WriteOff_Amount, WriteOff_FCAmount)"
                     " VALUES (?, 'DCHOINV0001', 'Invoice', 122.40, 33.33, 1.36, 0.37, 0, 0)",
                     {cheque.sourceNo});
    }
    Cheque cheque;
};

TEST_P(ForeignChequeTest, HomeAmountsAreRoundedToTheAmountDigits) {
    ASSERT_TRUE(receive(cheque.pdcNo, "Cleared")) << error;
    // The receivable takes 122.40 + 1.36 = 123.76, which equals the bank and discount debits.
    // Posting the unrounded products would give 123.76325 instead.
    EXPECT_EQ(lines(cheque.sourceNo),
              (Lines{kReceivable + " C 123.76", kBank + " D 122.4", kSalesDiscount + " D 1.36"}));
    // The invoice's 367.24 less the 123.76 the receipt settled.
    EXPECT_EQ(value("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer}).toDouble(),
              243.48);
}

TEST_P(ForeignChequeTest, ADishonourPutsEveryBalanceBackToTheCent) {
    const auto before = balances();
    ASSERT_TRUE(receive(cheque.pdcNo, "Dis Honoured")) << error;
    // The reversal repeats the rounded home amounts with the sides exchanged. Working them out
    // again from the rate could leave a remainder on an account.
    EXPECT_EQ(lines(cheque.sourceNo),
              (Lines{kReceivable + " C 123.76", kBank + " D 122.4", kSalesDiscount + " D 1.36",
                     kReceivable + " D 123.76", kBank + " C 122.4", kSalesDiscount + " C 1.36"}));
    auto after = balances();
    // The invoice gets back exactly what the settlement took, the receipt its allocated part.
    EXPECT_NEAR(after["S:DCHOINV0001.paid_amount"], 0, 1e-12);
    EXPECT_NEAR(after["S:DCHOINV0001.paid_fc_amount"], 0, 1e-12);
    EXPECT_DOUBLE_EQ(after["S:DCHOINV0001.balance_amount"], 367.24);
    EXPECT_DOUBLE_EQ(after["S:DCHOINV0001.balance_fcamount"], 100);
    EXPECT_NEAR(after["R:DCHOREC0005.adjusted_fcamount"], 0, 1e-12);
    EXPECT_DOUBLE_EQ(after["R:DCHOREC0005.balance_fcamount"], 33.33);
    // The invoice and receipt keys were checked by value above and are dropped here. rfind with
    // position 0 tests whether the key starts with the prefix, and the iterator moves on through
    // erase or std::next.
    for (auto it = after.begin(); it != after.end();)
        it = it->first.rfind("S:", 0) == 0 || it->first.rfind("R:", 0) == 0 ? after.erase(it) : std::next(it);
    for (auto it = before.begin(); it != before.end(); ++it) {
        // Keys dropped above are passed over. Without this test, after[...] would add them with a
        // value of zero and compare that with the old balance.
        if (after.count(it->first)) {
            EXPECT_NEAR(after[it->first], it->second, 1e-9) << it->first;
        }
    }
}

// A foreign cheque of 99.99 at 3.6725 that settled three invoices of 33.33, each 122.40 at home
// once rounded: the customer is credited with the 367.20 its documents were settled by, the bank
// gets the 367.21 received, and the cent goes to the exchange variance account. A bounce gives
// every balance back to the cent.
class ThreeDocumentForeignChequeTest : public ChequeTest {
protected:
    // The whole cheque is 99.99 x 3.6725 = 367.213275, held as 367.21, while the three rounded
    // invoices add up to 3 x 122.40 = 367.20. The setup builds this cent of difference on purpose;
    // with a single invoice it would not arise.
    void SetUpCase() override {
        ChequeTest::SetUpCase();
        cheque.status = "In Transit";
        cheque.amount = 367.21;
        cheque.fcAmount = 99.99;
        addCheque(cheque);
        db().execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_To, Receipt_To_Code, Receipt_Amount,"
                     " Receipt_FCAmount, Balance_Amount, Balance_FCAmount, Exchange_Rate, Advance_Payment_Flag,"
                     " Receipt_Status) VALUES (?, 'Customer', ?, 367.21, 99.99, 367.21, 99.99, 3.6725, 0, 'Outstanding')",
                     {cheque.sourceNo, kCustomer});
        db().execute("INSERT INTO AR_Adjustment_Master (Adj_Document_No, Exchange_Rate) VALUES (?, 3.6725)",
                     {cheque.sourceNo});
        for (const char* invoice : {"DCHOINV0001", "DCHOINV0002", "DCHOINV0003"}) {
            postInvoice(invoice);
            db().execute("INSERT INTO AR_Adjustment_Detail (Adj_Document_No, Document_No, Document_Type,"
                         " Adjustment_Amount, Adjustment_FC_Amount) VALUES (?, ?, 'Invoice', 122.40, 33.33)",
                         {cheque.sourceNo, invoice});
        }
        std::string refusal;
        // The call names just the receipt, not the invoices, so the allocation rows written in the
        // loop above must be there first. A refusal ends the setup with its text shown.
        ASSERT_TRUE(AMBBank::ApplyAllocation(db(), {AMBBank::AllocationSide::Receipt, cheque.sourceNo, 2, kDueDate},
                                             kDueDate, refusal))
            << refusal;
    }
    // A processed invoice of 33.33 at 3.6725, 122.40 at home, with its receivable and sales lines.
    void postInvoice(const std::string& number) {
        // Unlike the other fixtures, which use addDocument and postOpen, this one writes the
        // invoice with its customer, prefixes and processed flag and posts both of its sides, so
        // that the ledger has complete documents to balance.
        db().execute("INSERT INTO Sales_Invoice_Master (Sales_Inv_No, Sales_Inv_Identity, Sales_Inv_Date, Customer_Code,"
                     " Company_Prefix, Branch_Prefix, Document_Prefix, Processed_Flag, Sales_Inv_Total_Amount,"
                     " Sales_Inv_FC_Total_Amount, Paid_Amount, Paid_FC_Amount, Balance_Amount, Balance_FCAmount)"
                     " VALUES (?, 1, ?, ?, 'DC', 'HO', 'INV', 1, 122.40, 33.33, 0, 0, 122.40, 33.33)",
                     {number, kChequeDate, kCustomer});
        // The object works on the connection it is given by pointer, so its rows go into the same
        // database the test reads. The fields have to be filled before the calls further down,
        // which take no arguments.
        AMBAccounts::AccountsReceivable receivable;
        receivable.AdoConnectionObject = &db();
        receivable.AccountNo = kReceivable;
        receivable.CustomerCode = kCustomer;
        receivable.DocumentNo = number;
        receivable.DocumentPrefix = "INV";
        receivable.ARLDate = kChequeDate;
        receivable.CurrencyCode = "USD";
        receivable.CurrencySymbol = "$";
        receivable.ARLDebitAmount = 122.40;
        receivable.FCARLDebitAmount = 33.33;
        receivable.LastUpdate = kChequeDate;
        // The two steps are joined with &&, so the general ledger posting is not tried when the
        // receivable line could not be inserted, and the message shown belongs to the step that
        // failed.
        ASSERT_TRUE(receivable.AR_Insert_Transaction() && receivable.AR_GLPosting()) << receivable.ErrDesc();
        AMBAccounts::GeneralLedger sales;
        sales.AdoConnectionObject = &db();
        sales.AccountNo = "DCHOIN41002";
        sales.DocumentNo = number;
        sales.DocumentPrefix = "INV";
        sales.GLDate = kChequeDate;
        sales.CurrencyCode = "USD";
        sales.CurrencySymbol = "$";
        sales.GLCreditAmount = 122.40;
        sales.FCGLCreditAmount = 33.33;
        sales.LastUpdate = kChequeDate;
        // Chart balances are moved by a signed amount, with a credit as a minus: -122.40 on sales
        // and 122.40 on the receivable, which add up to zero. A wrong sign would leave the chart
        // out of balance before the cheque is even saved.
        ASSERT_TRUE(sales.GLInsert() && sales.COAPosting(sales.AccountNo, -122.40) &&
                    sales.COAPosting(kReceivable, 122.40))
            << sales.ErrDesc();
    }
    // Adds up the home balances still open on the three invoices: 367.20 when nothing is settled,
    // zero when they are paid in full.
    double invoicesOpen() {
        return value("SELECT SUM(Balance_Amount) FROM Sales_Invoice_Master").toDouble();
    }
    double customer() {
        return value("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer}).toDouble();
    }
    Cheque cheque;
};

TEST_P(ThreeDocumentForeignChequeTest, ClearsWithTheCustomerAndItsDocumentsAgreeingToTheCent) {
    // The customer's balance already contains the invoices posted in the setup, so the test
    // measures the movement of the save and not the final figure.
    const double before = customer();
    ASSERT_TRUE(receive(cheque.pdcNo, "Cleared")) << error;
    // The bank's debit of 367.21 is met by credits of 367.20 and 0.01. Crediting the customer with
    // 367.21 would also balance, but the customer would then be a cent away from its settled
    // invoices.
    EXPECT_EQ(lines(cheque.sourceNo),
              (Lines{kReceivable + " C 367.2", kBank + " D 367.21", "DCHOEX51104 C 0.01"}));
    EXPECT_DOUBLE_EQ(invoicesOpen(), 0);
    EXPECT_NEAR(customer() - before, -367.20, 1e-9) << "the customer moves by what its documents were settled";
    EXPECT_TRUE(BankChecks::DocumentsBalance(db()));
}

TEST_P(ThreeDocumentForeignChequeTest, BouncesWithEveryBalanceBack) {
    const auto before = balances();
    ASSERT_TRUE(receive(cheque.pdcNo, "Dis Honoured")) << error;
    // The reversal includes the cent on the variance account. Leaving it out would make the second
    // half of the document differ by 0.01 and keep a balance on that account.
    EXPECT_EQ(lines(cheque.sourceNo),
              (Lines{kReceivable + " C 367.2", kBank + " D 367.21", "DCHOEX51104 C 0.01", kReceivable + " D 367.2",
                     kBank + " C 367.21", "DCHOEX51104 D 0.01"}));
    EXPECT_DOUBLE_EQ(invoicesOpen(), 3 * 122.40);
    auto after = balances();
    // Invoice and receipt keys are left out, the invoices having been checked by their sum above.
    // The other balances are compared one by one, with a tolerance for the sums of decimal
    // fractions.
    for (const auto& [key, v] : before)
        if (key.rfind("S:", 0) != 0 && key.rfind("R:", 0) != 0) {
            EXPECT_NEAR(after[key], v, 1e-9) << key;
        }
}

// Received cheques by source, status, instrument and advance flag: the lines of the save.
TEST_P(ChequeClearingTest, LinesOfReceivedCheques) {
    // The due date stands last and has a default, so just the cases about dates have to give one.
    // An empty list of lines means that the save must succeed without posting anything.
    struct Case {
        const char* name;
        std::string type;
        std::string status;
        bool card = false;
        bool advance = false;
        Lines lines;
        Text::DateTime dueDate = kDueDate;
    };
    // At rate 3.5 the allocation of 100 with 5 and 2 becomes 350 + 17.5 + 7 = 374.5, the credit
    // that balances the three debits.
    const std::string allocated = kReceivable + " C 374.5";
    // The card cases show that the instrument picks the money account when a receipt clears: the
    // card account takes the 350 or 120. A dishonoured card receipt is posted and reversed through
    // the bank account instead. Advances go to the advance account, vendor receipts to the payable
    // and general receipts to the account of the party, with the cheque's 120 on both sides.
    const Case cases[] = {
        {"receipt at rate 3.5", "Customer Receipt", "Cleared", false, false,
         {allocated, kBank + " D 350", kSalesDiscount + " D 17.5", kWriteOff + " D 7"}},
        {"card receipt, cleared", "Customer Receipt", "Cleared", true, false,
         {allocated, kCardAccount + " D 350", kSalesDiscount + " D 17.5", kWriteOff + " D 7"}},
        {"card receipt, dishonoured: as a cheque, then reversed", "Customer Receipt", "Dis Honoured", true, false,
         {allocated, kBank + " D 350", kSalesDiscount + " D 17.5", kWriteOff + " D 7", kReceivable + " D 374.5",
          kBank + " C 350", kSalesDiscount + " C 17.5", kWriteOff + " C 7"}},
        {"advance receipt", "Customer Receipt", "Cleared", false, true, {kAdvanceReceived + " C 120", kBank + " D 120"}},
        {"advance dishonoured: reversed on the advance account", "Customer Receipt", "Dis Honoured", false, true,
         {kAdvanceReceived + " C 120", kBank + " D 120", kAdvanceReceived + " D 120", kBank + " C 120"}},
        {"vendor receipt", "Vendor Receipt", "Cleared", false, false,
         {kPayable + " C 120", kBank + " D 120"}},
        {"vendor card receipt", "Vendor Receipt", "Cleared", true, false, {kPayable + " C 120", kCardAccount + " D 120"}},
        {"general receipt", "General Receipt", "Cleared", false, false, {kGeneral + " C 120", kBank + " D 120"}},
        {"general receipt dishonoured", "General Receipt", "Dis Honoured", false, false,
         {kGeneral + " C 120", kBank + " D 120", kGeneral + " D 120", kBank + " C 120"}},
        {"cash memo cleared, due date earlier", "Cash Memo", "Cleared", false, false,
         {kReceivable + " C 120", kBank + " D 120"}, Text::DateTime::fromDate(2026, 3, 1)},
        {"receipt due before it was paid in", "Customer Receipt", "Cleared", false, false,
         {allocated, kBank + " D 350", kSalesDiscount + " D 17.5", kWriteOff + " D 7"},
         Text::DateTime::fromDate(2026, 3, 11)},
        {"cash memo cleared, equal dates, paid in later", "Cash Memo", "Cleared", false, false,
         {kReceivable + " C 120", kBank + " D 120"}, kChequeDate},
        {"cash memo, status in another case", "Cash Memo", "cleared", false, false, {}},
        {"cash memo dishonoured", "Cash Memo", "Dis Honoured", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().begin();
        Cheque cheque;
        cheque.type = c.type;
        cheque.status = "In Transit";
        cheque.amount = cheque.fcAmount = 120;
        cheque.dueDate = c.dueDate;
        const std::string upper = Text::UCase(c.type);
        // This number matches the cash memo inserted further down. That memo is stored for the
        // other cases as well, but no cheque of theirs names it.
        if (upper == "CASH MEMO") cheque.sourceNo = "DCHOCSM0002";
        if (upper == "GENERAL RECEIPT") cheque.party = kGeneral;
        if (upper == "VENDOR RECEIPT") cheque.party = kVendor;
        // A card payment is stored with no cheque number and with a card number in its place.
        if (c.card) {
            cheque.chequeNo = Db::Value();
            cheque.cardNo = "4111";
        }
        addCheque(cheque);
        addReceipt(cheque.sourceNo, 120, c.advance);
        // At rate 3.5 the receipt holds 420 at home.
        db().execute("UPDATE Receipt_Master SET Balance_Amount = 420 WHERE Receipt_No = ?", {cheque.sourceNo});
        addDocument("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001", 500);
        postOpen("Sales_Invoice_Master", "Sales_Inv_No", "DCHOINV0001");
        // The allocation is also stored for vendor receipts, general receipts and cash memos, yet
        // their expected lines carry the cheque's 120. It is the customer receipt without the
        // advance flag that is posted from the allocation.
        if (!c.advance) allocate(true, cheque.sourceNo, 3.5, {{"DCHOINV0001", "Invoice", 100, 5, 2}});
        db().execute("INSERT INTO Cash_Memo_Master (Cash_Memo_No, Cash_Memo_Total_Amount, Cash_Memo_FC_Total_Amount,"
                     " Balance_Amount) VALUES ('DCHOCSM0002', 120, 120, 120)");
        // The setup is committed before the save, so a rollback can no longer clear it away. That
        // is why the loop ends with deletes and not with a rollback.
        db().commit();

        const auto before = balances();
        ASSERT_TRUE(receive(cheque.pdcNo, c.status)) << error;
        EXPECT_EQ(lines(cheque.sourceNo), c.lines);
        if (!c.lines.empty()) {
            // The second expected line is the money side. The text before its first blank is the
            // account number, so the same check serves the bank and the card cases. Ordering by
            // GL_ID puts the first posting in front when a dishonour has written two lines on that
            // account.
            const std::string money = c.lines[1].substr(0, c.lines[1].find(' '));
            // On the day the user gave, whatever the cheque's own dates.
            EXPECT_EQ(value("SELECT GL_Date FROM General_Ledger WHERE Account_No = ? ORDER BY GL_ID", {money}).toDateTime(),
                      kRegisterDay);
        }
        EXPECT_TRUE(BankChecks::DocumentsBalance(db()));
        // A dishonour must bring the balances back to where they were. Invoice and receipt keys
        // are passed over, since the settlement taken back with the cheque may change them.
        if (Text::UCase(c.status) == "DIS HONOURED" && upper != "CASH MEMO") {
            auto after = balances();
            for (const auto& [key, v] : before)
                if (key.rfind("S:", 0) != 0 && key.rfind("R:", 0) != 0) {
                    EXPECT_DOUBLE_EQ(after[key], v) << key;
                }
        }
        // The memo takes over the status word as given, but it is settled for the exact word
        // Cleared alone: its 120 then moves from the balance to the adjusted amount. With cleared
        // in lower case, or with a dishonour, the 120 stays open.
        if (upper == "CASH MEMO") {
            const Db::Recordset memo = db().query("SELECT * FROM Cash_Memo_Master");
            EXPECT_EQ(memo["Status"].toString(), c.status);
            EXPECT_DOUBLE_EQ(memo["Balance_Amount"].toDouble(), c.status == "Cleared" ? 0 : 120);
            EXPECT_DOUBLE_EQ(memo["Adjusted_Amount"].toDouble(), c.status == "Cleared" ? 120 : 0);
        }
        // The cases use the same cheque, receipt and invoice numbers, so rows left behind would
        // mix with those of the next case. The stored account, customer and vendor balances are
        // set back to zero along with them, since deleting ledger lines does not change those
        // columns.
        for (const char* table : {"General_Ledger", "Bank_Ledger", "Accounts_Receivable_Ledger",
                                  "Accounts_Payable_Ledger", "PDC_Master", "Receipt_Master", "AR_Adjustment_Detail",
                                  "AR_Adjustment_Master", "Sales_Invoice_Master", "Cash_Memo_Master"})
            db().execute(std::string("DELETE FROM ") + table);
        db().execute("UPDATE Chart_Of_Accounts SET Account_Balance = 0");
        db().execute("UPDATE Customer_Master SET Customer_Balance = 0, Customer_FC_Balance = 0");
        db().execute("UPDATE Vendor_Master SET Vendor_Balance = 0, Vendor_FC_Balance = 0");
    }
}

// A general receipt whose account is itself a bank account: the other side goes through that
// account's bank ledger too.
TEST_P(ChequeClearingTest, AGeneralAccountThatIsABankTakesABankLine) {
    Cheque cheque;
    cheque.type = "General Receipt";
    // The party is a second bank account, so a single receipt must give two bank ledger rows: the
    // credit of 100 there and the debit of 100 on the cheque's own bank account.
    cheque.party = kSecondBank;
    addCheque(cheque);
    addReceipt(cheque.sourceNo, 100);
    ASSERT_TRUE(receive(cheque.pdcNo, "Cleared")) << error;
    EXPECT_EQ(lines(cheque.sourceNo), (Lines{kSecondBank + " C 100", kBank + " D 100"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Bank_Ledger WHERE Account_No = ?", {kSecondBank}).toInt(), 1);
    EXPECT_EQ(value("SELECT BL_Description FROM Bank_Ledger WHERE Account_No = ?", {kBank}).toString(),
              "General Receipt : 11105 - Alpha Traders : Cheque No - 123456");
}

TEST_P(ChequeClearingTest, BadInputChangesNothing) {
    Cheque cheque;
    // The cheque starts with two things wrong: it has no deposit date, and its receipt does not
    // exist yet. The first message names the receipt, so that check is the one that stops the
    // save.
    cheque.depositDate = Db::Value();
    addCheque(cheque);
    const auto before = balances();
    EXPECT_FALSE(receive(cheque.pdcNo, "Cleared"));
    EXPECT_EQ(error, "Error while Processing, Invalid Temporary Receipt No.");

    addReceipt(cheque.sourceNo, 100);
    // With the receipt in place, Cheque_Process is called directly and gets as far as the missing
    // deposit date, which it reports with the cheque's number and the column.
    ChequeRegister r = registerOf(cheque.pdcNo, db());
    EXPECT_FALSE(r.Cheque_Process());
    EXPECT_EQ(r.ErrDesc(), "PDC No DCHOPDC1001 has no Deposit_Date.");
    r.PDCNo = "DCHOPDC9999";
    EXPECT_FALSE(r.Cheque_Process());
    EXPECT_EQ(r.ErrDesc(), "Invalid PDC No");

    // The receipt was added after the balances were taken, so it has to go before the comparison;
    // otherwise its own keys would make the maps differ.
    db().execute("DELETE FROM Receipt_Master");
    EXPECT_EQ(balances(), before);
    EXPECT_TRUE(lines(cheque.sourceNo).empty());
}

// The advance account comes from the cheque's own branch, whichever row the company lists first.
TEST_P(ChequeClearingTest, AdvanceAccountOfTheChequesBranch) {
    db().execute("DELETE FROM Default_Account_Preferences");
    const char* insert = "INSERT INTO Default_Account_Preferences (Company_Prefix, Branch_Prefix, AdvRec_Account_No)"
                         " VALUES ('DC', ?, ?)";
    // The row of another branch is inserted first and has a prefix that sorts first, with a
    // different account in it. A loader that took the company's first row would post to that
    // account, and the expected line would not match.
    db().execute(insert, {"A1", kGeneral});
    db().execute(insert, {"HO", kAdvanceReceived});
    Cheque cheque;
    addCheque(cheque);
    addReceipt(cheque.sourceNo, 100, true);
    ASSERT_TRUE(receive(cheque.pdcNo, "Cleared")) << error;
    EXPECT_EQ(lines(cheque.sourceNo), (Lines{kAdvanceReceived + " C 100", kBank + " D 100"}));
    EXPECT_EQ(value("SELECT ARL_Description FROM Accounts_Receivable_Ledger").toString(),
              "Receipt : Advance Payment- 0001 - Alpha Traders : Cheque No - 123456");

    // The account is emptied in both rows, so there is none to fall back on in the other branch.
    // The second cheque has its own numbers because the first one is still stored, and its check
    // for no lines must not find the first one's.
    db().execute("UPDATE Default_Account_Preferences SET AdvRec_Account_No = NULL");
    Cheque second;
    second.pdcNo = "DCHOPDC1002";
    second.sourceNo = "DCHOREC0006";
    addCheque(second);
    addReceipt(second.sourceNo, 100, true);
    EXPECT_FALSE(receive(second.pdcNo, "Cleared"));
    EXPECT_EQ(error, "Set the Advanced Payment Account in Default Account Preferences.");
    EXPECT_TRUE(lines(second.sourceNo).empty());
}

// Tests written with TEST_P run when their suite is instantiated, so a new fixture class in this
// group needs its own line here.
AMB_DATABASE_TEST_SUITE(ChequeClearingTest);
AMB_DATABASE_TEST_SUITE(WorkedPairTest);
AMB_DATABASE_TEST_SUITE(ForeignChequeTest);
AMB_DATABASE_TEST_SUITE(ThreeDocumentForeignChequeTest);

}  // namespace
