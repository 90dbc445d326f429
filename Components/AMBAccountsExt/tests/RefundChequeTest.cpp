// Money the other way round: a vendor's refund cheque against its debit memo and our refund cheque
// to a customer against its credit memo are settled and bounced as receipts from customers and
// payments to vendors are; a bounced refund leaves its memo owed in full, and the refund received
// again in cash settles it on the day given.

#include <gtest/gtest.h>

#include "Components/AMBAccountsExt/tests/MoneyFixture.h"
#include "Database/Invariants/OpenItemChecks.h"

namespace {

using namespace MoneyTesting;

const Text::DateTime kReprocessDay = Text::DateTime::fromDate(2026, 5, 6);

class RefundChequeTest : public MoneyTest {
protected:
    void SetUpCase() override {
        MoneyTest::SetUpCase();
        addDocument("Voucher_Master", "Voucher_No", "DCHOCRM1", 50);
        postMemo("DCHODRM1", false);
        postMemo("DCHOCRM1", true);
    }

    // The vendor's debit memo (it owes us) or the customer's credit memo (we owe it), processed:
    // its party line and the ledger line that balances it.
    void postMemo(const std::string& number, bool customer) {
        const std::string prefix = number.substr(4, 3);
        db().execute("UPDATE Voucher_Master SET process_Flag = 1, Type = ?, Accountno = ?, Voucher_Date = ?,"
                     " Voucher_Amount = 50, Voucher_FCAmount = 50, Company_Prefix = 'DC', Branch_Prefix = 'HO',"
                     " Document_Prefix = ? WHERE Voucher_No = ?",
                     {customer ? "Customer" : "Vendor", customer ? kCustomer : kVendor, kChequeDate, prefix, number});
        // The customer's credit memo credits the receivable, the vendor's debit memo debits the payable.
        postDocumentLines(number, customer, !customer, 50, 50, kGeneral);
    }

    // The vendor's refund cheque of 50 allocated to its debit memo, processed and paid in.
    std::string vendorRefund(std::string& pdcNo) {
        Receipt r;
        fill(r, 50, "CHEQUE", "Vendor");
        std::string number;
        EXPECT_TRUE(saveAndProcess(r, number, {{"DCHODRM1", "Debit Memo", 50, 0, 0, {}}})) << error;
        pdcNo = deposit(number);
        return number;
    }
    // Our refund cheque of 50 to the customer allocated to its credit memo, processed.
    std::string customerRefund(std::string& pdcNo) {
        Payment p;
        fill(p, 50, "CHEQUE", "Customer");
        std::string number;
        EXPECT_TRUE(saveAndProcess(p, number, {{"DCHOCRM1", "Credit Memo", 50, 0, 0, {}}})) << error;
        pdcNo = value("SELECT PDCNo FROM PDC_Master WHERE Source_No = ?", {number}).toString();
        return number;
    }

    double memo(const std::string& number, const char* column) {
        return value(std::string("SELECT ") + column + " FROM Voucher_Master WHERE Voucher_No = ?", {number}).toDouble();
    }
    int64_t allocationRows(const char* side, const std::string& owner) {
        return count(std::string("SELECT COUNT(*) FROM ") + side + "_Adjustment_Detail WHERE Adj_Document_No = ?",
                     {owner}) +
               count(std::string("SELECT COUNT(*) FROM ") + side + "_Adjustment_Master WHERE Adj_Document_No = ?",
                     {owner});
    }
    double vendorOwes() {
        return -value("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = ?", {kVendor}).toDouble();
    }
};

// The vendor's refund cheque dishonoured: its postings and its settlement are undone, the memo is
// owed again as the vendor's card and ledger say, and the refund received again in cash settles it.
TEST_P(RefundChequeTest, ADishonouredVendorRefundReopensTheDebitMemoUntilItComesAgainInCash) {
    std::string pdcNo;
    const std::string refund = vendorRefund(pdcNo);
    ASSERT_TRUE(receive(pdcNo, "Dis Honoured")) << error;
    EXPECT_DOUBLE_EQ(memo("DCHODRM1", "Balance_Amount"), 50);
    EXPECT_DOUBLE_EQ(memo("DCHODRM1", "Adjusted_Amount"), 0);
    EXPECT_EQ(allocationRows("AR", refund), 0);
    EXPECT_DOUBLE_EQ(vendorOwes(), 50);
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));

    // The receipt form writes the allocation again for the new money. Only the memo's settlement
    // is judged here: the shared checks at the end see the books as the dishonour left them.
    Db::Transaction reprocessed(db());
    allocateRows(true, refund, 1, {{"DCHODRM1", "Debit Memo", 50, 0, 0, {}}});
    Receipt again;
    reload(again, refund);
    again.DayDone = kReprocessDay;
    ASSERT_TRUE(again.Re_Process("CASH", false)) << again.ErrDesc();
    EXPECT_DOUBLE_EQ(memo("DCHODRM1", "Balance_Amount"), 0);
    EXPECT_DOUBLE_EQ(memo("DCHODRM1", "Adjusted_Amount"), 50);
    EXPECT_EQ(value("SELECT Settlement_Date FROM AR_Adjustment_Detail WHERE Adj_Document_No = ?", {refund})
                  .toDateTime()
                  .datePart(),
              kReprocessDay);
    EXPECT_DOUBLE_EQ(vendorOwes(), 0);
}

TEST_P(RefundChequeTest, AReturnedCustomerRefundReopensTheCreditMemo) {
    std::string pdcNo;
    const std::string paid = customerRefund(pdcNo);
    ASSERT_TRUE(issue(pdcNo, "Returned")) << error;
    EXPECT_DOUBLE_EQ(memo("DCHOCRM1", "Balance_Amount"), 50);
    EXPECT_DOUBLE_EQ(memo("DCHOCRM1", "Adjusted_Amount"), 0);
    EXPECT_EQ(allocationRows("AP", paid), 0);
    EXPECT_DOUBLE_EQ(value("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer})
                         .toDouble(),
                     -50);
    EXPECT_TRUE(OpenItemChecks::OpenItemsMatchBalances(db()));
}

AMB_DATABASE_TEST_SUITE(RefundChequeTest);

}  // namespace
