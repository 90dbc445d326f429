// Saving receipts and payments: the first failed check alone, the temporary number, the columns
// written by type, and rows that processing has taken refused.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Components/AMBSystem/AmountBound.h"

namespace {

using namespace MoneyTesting;

// Each test fills a Payment or Receipt with the fixture's values, alters what it is about, calls
// the create, update or process method, and then reads the master tables back by SQL, so the
// stored row is judged as well as the object. Refusals are told by a false return and the text in
// ErrDesc. New numbers come from Document_Temp_Counter, which is why tests can name them in
// advance.
class MoneySaveTest : public MoneyTest {
protected:
    // Queries afresh on every call, so a test that updates a payment twice sees the row as it
    // stands after each update.
    Db::Recordset paymentRow(const std::string& number) {
        return db().query("SELECT * FROM Payment_Master WHERE Payment_No = ?", {number});
    }
};

TEST_P(MoneySaveTest, TheFirstFailedCheckAloneIsTheText) {
    // The change is given both objects, but the payment flag decides which one is created and
    // asked for its text.
    struct Case {
        const char* name;
        std::function<void(Payment&, Receipt&)> change;
        bool payment;
        std::string text;
    };
    // With two decimals, 0.001 becomes 0.00 and is refused as no amount, while 999,999,999.995
    // becomes 1,000,000,000.00 and meets the bound. The row with two faults, no company and amount
    // 0, expects the company's text alone, which fixes that check before the amount's.
    const Case cases[] = {
        {"payment of 0", [](Payment& p, Receipt&) { p.PaymentAmount = 0; }, true, "Invalid Payment Amount."},
        {"negative receipt", [](Payment&, Receipt& r) { r.ReceiptAmount = -1; }, false, "Invalid Receipt Amount."},
        // Amounts are taken at the company's digits before they are judged, as the window takes them.
        {"receipt of less than a cent", [](Payment&, Receipt& r) { r.ReceiptAmount = r.ReceiptFCAmount = 0.001; },
         false, "Invalid Receipt Amount."},
        {"receipt reaching the bound once rounded",
         [](Payment&, Receipt& r) { r.ReceiptAmount = r.ReceiptFCAmount = 999'999'999.995; }, false,
         AMBSystem::BeyondAmountBoundText()},
        {"foreign amount 0", [](Payment& p, Receipt&) { p.ForeignCurrencyFlag = true, p.PaymentFCAmount = 0; }, true,
         "Invalid Foreign Currency Amount."},
        {"cheque account without name",
         [](Payment& p, Receipt&) { p.PaymentType = "CHEQUE", p.PaymentBankAccountNo = "DCHOAS11102", p.PaymentChequeNo = "1"; },
         true, "Invalid Bank."},
        {"empty company and amount 0", [](Payment& p, Receipt&) { p.CompanyPrefix = "", p.PaymentAmount = 0; }, true,
         "Invalid Company Prefix."},
        {"zero payment date", [](Payment& p, Receipt&) { p.PaymentDate = {}; }, true, "Invalid Payment Date."},
        {"zero receipt date", [](Payment&, Receipt& r) { r.ReceiptDate = {}; }, false, "Invalid Receipt Date."},
        {"unknown payee kind", [](Payment& p, Receipt&) { p.PaymentTo = "Supplier"; }, true, "Invalid Payment To."},
        {"unknown payment type", [](Payment& p, Receipt&) { p.PaymentType = "BARTER"; }, true, "Invalid Payment Type."},
        {"unknown payer kind", [](Payment&, Receipt& r) { r.ReceiptTo = "Client"; }, false, "Invalid Receipt To."},
        {"unknown receipt type", [](Payment&, Receipt& r) { r.ReceiptType = "GOLD"; }, false, "Invalid Receipt Type."},
        {"card without code", [](Payment& p, Receipt&) { p.PaymentType = "CREDIT CARD", p.CreditCardNo = "4111"; }, true,
         "Invalid Credit Card."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New objects each round, so one row's fault can't carry over into the next.
        Payment p;
        Receipt r;
        fill(p);
        fill(r);
        c.change(p, r);
        // Both tables are summed, so a refused save that left a row in either one would show.
        const int64_t before = count("SELECT COUNT(*) FROM Payment_Master") + count("SELECT COUNT(*) FROM Receipt_Master");
        EXPECT_FALSE(c.payment ? p.Create_Payment() : r.Create_Receipt());
        EXPECT_EQ(c.payment ? p.ErrDesc() : r.ErrDesc(), c.text);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Payment_Master") + count("SELECT COUNT(*) FROM Receipt_Master"), before);
    }
}

TEST_P(MoneySaveTest, ACreatedDocumentHasItsTemporaryNumberAndTypeAsTyped) {
    // From 5 the number is DCHO, PAY, TMP and 5, eleven characters without padding, and the
    // counter must then stand at 6.
    db().execute("UPDATE Document_Temp_Counter SET Temp_Next_No = 5 WHERE Document_Prefix = 'PAY'");
    Payment p;
    fill(p, 300, "cheque");
    ASSERT_TRUE(p.Create_Payment()) << p.ErrDesc();
    EXPECT_EQ(p.PaymentNo.str(), "DCHOPAYTMP5");
    EXPECT_EQ(p.PaymentNo.str().size(), 11u);
    EXPECT_EQ(p.PaymentStatus(), "Saved");
    const Db::Recordset row = paymentRow("DCHOPAYTMP5");
    EXPECT_EQ(row["Payment_Type"].toString(), "cheque");
    EXPECT_EQ(row["Payment_Cheque_No"].toString(), "000100");
    EXPECT_EQ(row["Balance_Amount"].toDouble(), 300);
    EXPECT_EQ(count("SELECT Temp_Next_No FROM Document_Temp_Counter WHERE Document_Prefix = 'PAY'"), 6);
}

TEST_P(MoneySaveTest, AChequeUpdatedToCashKeepsItsChequeAndToCardLosesIt) {
    Payment p;
    fill(p, 300, "CHEQUE");
    ASSERT_TRUE(p.Create_Payment()) << p.ErrDesc();
    const std::string number = p.PaymentNo;
    p.PaymentType = "CASH";
    ASSERT_TRUE(p.Update_Payment()) << p.ErrDesc();
    EXPECT_EQ(paymentRow(number)["Payment_Cheque_No"].toString(), "000100");
    EXPECT_EQ(paymentRow(number)["Payment_Bank_Account_No"].toString(), kBank);
    // The test never empties the cheque fields itself, so the NULLs below come from saving by
    // card.
    p.PaymentType = "CREDIT CARD";
    p.CreditCardNo = "5500111122223333";
    p.CreditCardCode = "MC";
    ASSERT_TRUE(p.Update_Payment()) << p.ErrDesc();
    const Db::Recordset row = paymentRow(number);
    EXPECT_TRUE(row["Payment_Cheque_No"].isNull());
    EXPECT_TRUE(row["Payment_Bank_Account_No"].isNull());
    EXPECT_TRUE(row["Payment_Cheque_Pay_To"].isNull());
    // Of the sixteen digits only the last four are stored readable, behind twelve asterisks.
    EXPECT_EQ(row["CreditCard_No"].toString(), "************3333");
}

TEST_P(MoneySaveTest, AProcessedDocumentIsNeitherSavedNorProcessedAgain) {
    Receipt r;
    fill(r, 500, "CASH", "General");
    std::string number;
    ASSERT_TRUE(saveAndProcess(r, number)) << error;
    const int64_t lines = ledgerLines(number);
    // A fresh object given the processed number by hand: the refusal has to come from the stored
    // row, not from anything this object remembers.
    Receipt again;
    fill(again, 700, "CASH", "General");
    again.ReceiptNo = number;
    EXPECT_FALSE(again.Update_Receipt());
    EXPECT_EQ(again.ErrDesc(), "Already Processed");
    Receipt twice;
    reload(twice, number);
    EXPECT_FALSE(twice.Process_Receipt());
    EXPECT_EQ(twice.ErrDesc(), "Already Processed");
    // Still 500, not the 700 of the refused update.
    EXPECT_EQ(value("SELECT Receipt_Amount FROM Receipt_Master WHERE Receipt_No = ?", {number}).toDouble(), 500);
    EXPECT_EQ(ledgerLines(number), lines);
}

TEST_P(MoneySaveTest, ATemporaryNumberAlreadyStoredIsRefusedByItsKey) {
    // Occupies the number the counter gives next, so the save collides on the key.
    db().execute("INSERT INTO Receipt_Master (Receipt_No, Receipt_Amount) VALUES ('DCHORECTMP1001', 1)");
    Receipt r;
    fill(r);
    // Opened before the save because the insert itself fails, and on a database such as PostgreSQL
    // a failed statement blocks the transaction until it is rolled back to a savepoint.
    Db::Savepoint savepoint(db(), "taken");
    EXPECT_FALSE(r.Create_Receipt());
    EXPECT_EQ(r.ErrDesc(), "Receipt No. DCHORECTMP1001 already exists");
}

// Parameterised tests run only once their suite is instantiated.
AMB_DATABASE_TEST_SUITE(MoneySaveTest);

}  // namespace
