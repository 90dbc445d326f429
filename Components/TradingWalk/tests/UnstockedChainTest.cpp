// Lines that move no stock (a non-stock item, a service) along a whole chain: 3 at 10.00 ordered,
// delivered (received) whole, 2 billed, one brought back (sent back) before its bill and one after.
// Nothing moves the stock ledger, the bills and credits come to the lines' money, the books balance.

#include <gtest/gtest.h>

#include <string>

#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

// Runs a sale and a purchase from order to return and checks them by reading figures back with
// SQL. A bill or a return needs the number of a document made earlier, so the steps cannot be
// reordered freely. A step answers with an empty string when it succeeds, and ASSERT_EQ ends the
// whole test at the first refusal, because what follows would have no document to act on. Balances
// carry over from one item of the loop to the next, so the tests compare changes in a balance, not
// its total.
class UnstockedChainTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override {
        WriteBooks(db());
        // An UPDATE changes only rows that exist, so the books are written first. The sale test
        // depends on this flag: it expects a credit memo number from the return against the
        // invoice.
        db().execute("UPDATE Default_Sales_Preferences SET Generate_Credit_Memo = 1 WHERE Company_Prefix = 'DC' AND"
                     " Branch_Prefix = 'HO'");
        db().execute("UPDATE Default_Purchase_Preferences SET Generate_Debit_Memo = 1 WHERE Company_Prefix = 'DC' AND"
                     " Branch_Prefix = 'HO'");
    }

    Books books(const Text::DateTime& day) { return {db(), connectionString(), day}; }
    double figure(const std::string& sql, const Db::Params& params) { return db().scalar(sql, params).toDouble(); }
    std::string text(const std::string& sql, const Db::Params& params) { return db().scalar(sql, params).toString(); }
    // Counts the item's movements from all documents, so a single row written by any step of the
    // chain fails the check.
    double stockRows(const Item& item) {
        return figure("SELECT COUNT(*) FROM Stock_Movement WHERE Item_Code = ?", {std::string("DC") + item.code});
    }
    double owedBy() { return figure("SELECT Customer_Balance FROM Customer_Master WHERE Customer_Code = ?", {kCustomer}); }
    double owedTo() { return figure("SELECT Vendor_Balance FROM Vendor_Master WHERE Vendor_Code = ?", {kVendor}); }
};

TEST_P(UnstockedChainTest, ASaleOfLinesWithoutStockIsBilledAndBroughtBackAroundItsBill) {
    for (const UnstockedItem& unstocked : kUnstockedItems) {
        const Item& item = unstocked.item;
        SCOPED_TRACE(item.code);
        Books day = books(kYearStart.addDays(10));
        std::string order, delivery, invoice;
        ASSERT_EQ(SalesOrderOf(day, item, 3, 10, order), "");
        ASSERT_EQ(DeliveryOf(day, order, delivery), "");
        ASSERT_EQ(SalesReturnOf(day, "DEL", delivery, 1), "");
        // Read after the first return and before the bill, so the differences below leave out
        // whatever that return did to the balance.
        const double owed = owedBy();
        // Asks for all 3 delivered, yet the invoice comes to 20: one has already come back, which
        // leaves 2 at 10.00 to bill.
        ASSERT_EQ(BillDeliveryPart(day, delivery, 3, invoice), "");
        EXPECT_DOUBLE_EQ(figure("SELECT Sales_Inv_Total_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?",
                                {invoice}),
                         20);
        EXPECT_NEAR(owedBy() - owed, 20, 0.001);
        std::string creditMemo;
        ASSERT_EQ(SalesReturnOf(day, "INV", invoice, 1, &creditMemo), "");
        EXPECT_FALSE(creditMemo.empty());
        EXPECT_NEAR(owedBy() - owed, 10, 0.001);
        // Of the 2 billed, 1 has come back, so 1 is left and a return of 1.5 must be refused with
        // a message.
        EXPECT_NE(SalesReturnOf(day, "INV", invoice, 1.5), "");
        EXPECT_EQ(stockRows(item), 0);
        EXPECT_TRUE(Invariants::Balanced(db()));
    }
}

TEST_P(UnstockedChainTest, APurchaseOfLinesWithoutStockIsBilledAndSentBackAroundItsBill) {
    for (const UnstockedItem& unstocked : kUnstockedItems) {
        const Item& item = unstocked.item;
        SCOPED_TRACE(item.code);
        Books day = books(kYearStart.addDays(10));
        std::string order;
        ASSERT_EQ(PurchaseOrderOf(day, item, 3, 10, order), "");
        ASSERT_EQ(ReceiptOf(day, item, 3, 10, order), "");
        // ReceiptOf hands back no receipt number, so the receipt is found through the order it
        // refers to.
        const std::string grn =
            text("SELECT GRN_No FROM Goods_Receive_Master WHERE GRN_Ref_Document_No = ? AND Processed_Flag <> 0", {order});
        ASSERT_EQ(PurchaseReturnOf(day, "REC", grn, 1), "");
        const double owed = owedTo();
        ASSERT_EQ(ReceiptBillOf(day, order), "");
        // The bill's number is not handed back either. MAX folds the matching detail rows into one
        // value, however many lines the bill has.
        const std::string bill = text("SELECT MAX(d.Purchase_Inv_No) FROM Purchase_Invoice_Detail d JOIN"
                                      " Purchase_Invoice_Master m ON m.Purchase_Inv_No = d.Purchase_Inv_No WHERE"
                                      " d.GRN_No = ? AND m.Processed_Flag <> 0",
                                      {grn});
        EXPECT_DOUBLE_EQ(figure("SELECT Purchase_Inv_Amount FROM Purchase_Invoice_Master WHERE Purchase_Inv_No = ?",
                                {bill}),
                         20);
        EXPECT_NEAR(owedTo() - owed, 20, 0.001);
        ASSERT_EQ(PurchaseReturnOf(day, "INV", bill, 1), "");
        EXPECT_NEAR(owedTo() - owed, 10, 0.001);
        EXPECT_EQ(stockRows(item), 0);
        EXPECT_TRUE(Invariants::Balanced(db()));
    }
}

AMB_DATABASE_TEST_SUITE(UnstockedChainTest);

}  // namespace
