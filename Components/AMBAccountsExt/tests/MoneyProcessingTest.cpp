// Processing receipts and payments: final numbers, the records of cheques and cards, the cheque
// counter of the paying bank, the allocation renumbered and summed.

#include <gtest/gtest.h>

#include "Components/AMBAccountsExt/tests/MoneyFixture.h"

namespace {

using namespace MoneyTesting;

// Reads back what processing leaves behind: the cheque or card record made for a document, and the
// cheque counter of the paying bank.
class MoneyProcessingTest : public MoneyTest {
protected:
    // The status is not filtered, so the callers' check for one record also rules out a second one
    // in another status.
    Db::Recordset record(const std::string& sourceNo) {
        return db().query("SELECT * FROM PDC_Master WHERE Source_No = ?", {sourceNo});
    }
    int64_t nextChequeNo() { return count("SELECT Next_Check_No FROM Bank_List WHERE Account_No = ?", {kBank}); }
};

TEST_P(MoneyProcessingTest, AChequePaymentIsRecordedInTransitAndRaisesTheChequeNumber) {
    Payment p;
    fill(p, 300, "CHEQUE", "General");
    std::string number;
    ASSERT_TRUE(saveAndProcess(p, number)) << error;
    // The counter starts at 1001, and the save's temporary number has been replaced by the first
    // final one.
    EXPECT_EQ(number, "DCHOPAY1001");
    EXPECT_EQ(value("SELECT Payment_Status FROM Payment_Master WHERE Payment_No = ?", {number}).toString(), "In Transit");
    const Db::Recordset pdc = record(number);
    ASSERT_EQ(pdc.recordCount(), 1u);
    EXPECT_EQ(pdc["Status"].toString(), "In Transit");
    EXPECT_EQ(pdc["PDCDueDate"].toDateTime(), kChequeDue);
    // The comment is the name the cheque is made out to, PaymentChequePayTo, and not the party's
    // name, which fill sets to Beta Supplies.
    EXPECT_EQ(pdc["PDC_Comments"].toString(), "Beta Supplies LLC");
    EXPECT_EQ(pdc["TransactionType"].toString(), "General Payment");
    // The cheque used number 000100, so the bank's next number is 100 + 1 = 101.
    EXPECT_EQ(nextChequeNo(), 101);
    EXPECT_EQ(ledgerLines(number), 0);
}

// A card payment gets its bank, the card account, at processing, while a card receipt has none
// yet. Neither uses up a cheque number, so the counter stays at 100.
TEST_P(MoneyProcessingTest, CardSlipsFollowTheirRecords) {
    Payment p;
    fill(p, 300, "CREDIT CARD", "General");
    std::string paid;
    ASSERT_TRUE(saveAndProcess(p, paid)) << error;
    EXPECT_EQ(record(paid)["BankID"].toString(), kCardAccount);
    EXPECT_EQ(value("SELECT Payment_Status FROM Payment_Master WHERE Payment_No = ?", {paid}).toString(), "In Transit");
    EXPECT_EQ(nextChequeNo(), 100);

    Receipt r;
    fill(r, 1000, "CREDIT CARD", "General");
    std::string received;
    ASSERT_TRUE(saveAndProcess(r, received)) << error;
    EXPECT_EQ(value("SELECT Receipt_Status FROM Receipt_Master WHERE Receipt_No = ?", {received}).toString(), "Outstanding");
    EXPECT_EQ(record(received)["Status"].toString(), "Outstanding");
    EXPECT_TRUE(record(received)["BankID"].isNull() || record(received)["BankID"].toString().empty());
    // The stored number keeps the last four digits of the sixteen and masks the other twelve.
    EXPECT_EQ(value("SELECT CreditCard_No FROM Receipt_Master WHERE Receipt_No = ?", {received}).toString(),
              "************4444");
    EXPECT_EQ(ledgerLines(received), 0);
}

TEST_P(MoneyProcessingTest, TheAllocationIsRenumberedAndSummedAtItsRate) {
    // Moving the counter to 12 makes the expected number and the identity of the allocation
    // recognisable as coming from it.
    db().execute("UPDATE Document_Prefix SET Document_Next_No = 12 WHERE Document_Prefix = 'REC'");
    Receipt r;
    fill(r, 350, "CHEQUE");
    std::string number;
    // At 3.5 the allocated 100 is 350 at home, which is the receipt's amount. The discount of 4 is
    // outside that comparison, or the receipt would be refused.
    ASSERT_TRUE(saveAndProcess(r, number, {{"DCHOINV1", "Invoice", 100, 4, 0, {}}}, 3.5)) << error;
    EXPECT_EQ(number, "DCHOREC12");
    EXPECT_EQ(count("SELECT COUNT(*) FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?", {number}), 1);
    EXPECT_EQ(value("SELECT Adj_Document_Identity FROM AR_Adjustment_Master WHERE Adj_Document_No = ?", {number})
                  .toString(),
              "12");
    Receipt loaded;
    reload(loaded, number);
    ASSERT_TRUE(loaded.Get_Posting_Amounts(number, db()));
    // The sums reach the postings; here through the adjusted amount the record carries.
    const AMBBank::AllocationSums sums = AMBBank::ReadAllocationSums(db(), AMBBank::AllocationSide::Receipt, number);
    // Both currencies are summed: 100 * 3.5 = 350 allocated and 4 * 3.5 = 14 discount at home,
    // beside the 100 and 4 as entered.
    EXPECT_DOUBLE_EQ(sums.adjusted, 350);
    EXPECT_DOUBLE_EQ(sums.adjustedFC, 100);
    EXPECT_DOUBLE_EQ(sums.discount, 14);
    EXPECT_DOUBLE_EQ(sums.discountFC, 4);
}

TEST_P(MoneyProcessingTest, AManualIdentityMovesTheCounterPastItOnly) {
    // After identity 57 the counter is the larger of its old value and 58: 40 and 57 both become
    // 58, while 60 is already past it and stays, so the counter never goes back.
    const struct {
        int64_t next;
        int64_t after;
    } cases[] = {{40, 58}, {57, 58}, {60, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        db().begin();
        db().execute("UPDATE Document_Prefix SET Document_Next_No = ? WHERE Document_Prefix = 'REC'", {c.next});
        Receipt r;
        fill(r, 200, "CASH", "General");
        ASSERT_TRUE(r.Create_Receipt()) << r.ErrDesc();
        Receipt p;
        reload(p, r.ReceiptNo);
        // The flag and the identity are set on the object that processes, not on the one that
        // saves, because the final number is given at processing.
        p.DocFlag = true;
        p.manualDocIdentity = 57;
        ASSERT_TRUE(p.Process_Receipt()) << p.ErrDesc();
        EXPECT_EQ(p.ReceiptNo.str(), "DCHOREC57");
        EXPECT_EQ(count("SELECT Document_Next_No FROM Document_Prefix WHERE Document_Prefix = 'REC'"), c.after);
        // The rollback also frees DCHOREC57, which the next case uses again.
        db().rollback();
    }
}

TEST_P(MoneyProcessingTest, AnAllocationThatDoesNotCoverTheAmountIsRefused) {
    db().begin();
    Receipt r;
    fill(r, 1000);
    std::string number;
    // The 900 allocated leaves 100 of the receipt without a document, and a partly allocated
    // receipt is refused, not processed with a remainder.
    EXPECT_FALSE(saveAndProcess(r, number, {{"DCHOINV1", "Invoice", 900, 0, 0, {}}}));
    EXPECT_EQ(error, "The allocated amount 900.00 differs from the Receipt amount 1000.00.");
    db().rollback();
}

// The allocation is settled on the document's day under the number processing leaves it: the
// final one, or on the sync path of a branch off line the one it keeps, the document's own row
// taking its settled part; a payment's alike.
TEST_P(MoneyProcessingTest, TheAllocationIsSettledOnItsDayUnderTheNumberItKeeps) {
    for (const bool synced : {false, true}) {
        SCOPED_TRACE(synced);
        db().begin();
        // The branch is put off line and SyncFlag is set further down; the test sets the two
        // together for the path that keeps the number.
        if (synced)
            db().execute("UPDATE Default_Setting SET Default_Value = 'False' WHERE Branch_Prefix = 'HO' AND"
                         " Default_Name = 'ON_LINE_FLAG'");
        Receipt r;
        fill(r, 100);
        ASSERT_TRUE(create(r)) << error;
        // Two rows, 60 + 40 = 100, cover the receipt, so the check below can tell whether both
        // were renumbered and dated.
        allocateRows(true, r.ReceiptNo, 1, {{"DCHOINV1", "Invoice", 60, 0, 0, {}}, {"DCHOINV2", "Invoice", 40, 0, 0, {}}});
        Payment p;
        fill(p, 300);
        ASSERT_TRUE(create(p)) << error;
        allocateRows(false, p.PaymentNo, 1, {{"DCHOPIN1", "Purchase Invoice", 300, 0, 0, {}}});
        for (const std::string side : {"AR", "AP"}) {
            const bool receipt = side == "AR";
            Receipt receiving;
            Payment paying;
            if (receipt) reload(receiving, r.ReceiptNo);
            else reload(paying, p.PaymentNo);
            // Just one of the two objects is loaded and processed in a pass; setting the flag on
            // both saves a branch.
            receiving.SyncFlag = paying.SyncFlag = synced;
            ASSERT_TRUE(receipt ? receiving.Process_Receipt() : paying.Process_Payment())
                << receiving.ErrDesc() << paying.ErrDesc();
            const std::string saved = receipt ? r.ReceiptNo.str() : p.PaymentNo.str();
            const std::string number = receipt ? receiving.ReceiptNo.str() : paying.PaymentNo.str();
            // The number stays the same exactly when the document was synced; otherwise a final
            // number must have replaced the saved one.
            EXPECT_EQ(number == saved, synced);
            // With DISTINCT over the whole table, a single result means that all rows of that side
            // share one number and one day; a row left under the old number would give a second.
            const Db::Recordset days = db().query(
                "SELECT DISTINCT Adj_Document_No, Settlement_Date FROM " + side + "_Adjustment_Detail", {});
            ASSERT_EQ(days.recordCount(), 1u);
            EXPECT_EQ(days["Adj_Document_No"].toString(), number);
            EXPECT_EQ(days["Settlement_Date"].toDateTime(), kReceived);
            const Db::Recordset own =
                db().query(std::string("SELECT Adjusted_Amount, Balance_Amount FROM ") +
                               (receipt ? "Receipt_Master WHERE Receipt_No" : "Payment_Master WHERE Payment_No") + " = ?",
                           {number});
            // The document's own row shows the sum of its rows as adjusted, 60 + 40 for the
            // receipt and 300 for the payment, which leaves nothing open.
            EXPECT_DOUBLE_EQ(own["Adjusted_Amount"].toDouble(), receipt ? 100 : 300);
            EXPECT_DOUBLE_EQ(own["Balance_Amount"].toDouble(), 0);
        }
        // Puts back the on-line setting and the invoices' balances, so the second pass can settle
        // the same documents again.
        db().rollback();
    }
}

AMB_DATABASE_TEST_SUITE(MoneyProcessingTest);

}  // namespace
