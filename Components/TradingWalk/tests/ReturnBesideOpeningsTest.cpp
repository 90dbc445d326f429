// A party's opening invoices share the invoices' table and their run of identities: a return
// against bill 1001 is sent back against that bill, beside the vendor's opening invoice 1001, and
// its goods leave the lot of the receipt the bill billed, not an older lot; goods brought back
// against sales invoice 1001, beside the customer's opening invoice 1001, come off that invoice.

#include <gtest/gtest.h>

#include <string>

#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

// Each case first proves that an opening document and a trade document both carry identity 1001,
// then sends goods back against the trade one and reads the tables to see which rows moved. The
// steps return an empty string on success, so ASSERT_EQ against "" stops a case at the first
// refusal. Books ties the connection, the current day and the model together, and the openings go
// in at the year's start before the day moves on ten days for the trade.
class ReturnBesideOpeningsTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteNewBooks(db()); }

    // What is left in the lots one purchase document brought in. COALESCE counts a null Sold_Qty
    // as nothing sold; without it that row's difference would be null and SUM would skip it.
    double open(const std::string& document) {
        return db().scalar("SELECT SUM(Total_Purchase_Qty - COALESCE(Sold_Qty, 0)) FROM Purchase_Log WHERE"
                           " Purchase_Document_No = ?",
                           {document})
            .toDouble();
    }
    // The invoice of the series numbered 1001.
    std::string numberOf(const char* prefix) {
        // The identity alone can match an opening invoice and a bill, so the prefix decides which
        // one is read.
        return db().scalar("SELECT Purchase_Inv_No FROM Purchase_Invoice_Master WHERE Document_Prefix = ? AND"
                           " Purchase_Inv_Identity = 1001",
                           {std::string(prefix)})
            .toString();
    }
};

TEST_P(ReturnBesideOpeningsTest, ABillSentBackBesideAnOpeningInvoiceOfItsIdentityLeavesItsReceiptsLot) {
    Model model;
    Books books{db(), connectionString(), kYearStart, &model};
    Draw draw(1);
    ASSERT_EQ(OpeningsStep(books, draw), "");
    ASSERT_EQ(numberOf("VOB"), "DCHOVOB1001");
    books.day = kYearStart.addDays(10);
    ASSERT_EQ(CashPurchaseOf(books, kItems[0], 2, 1), "");
    // The query names no document, so it relies on this cash purchase being the only row in its
    // table.
    const std::string older = db().scalar("SELECT Cash_Pur_Inv_No FROM Cash_Purchase_Master").toString();
    ReceivedOrder chain;
    ASSERT_EQ(ReceivedOrderOf(books, {.item = kItems[0], .quantity = 4, .unitPrice = 10}, chain), "");
    ASSERT_EQ(OrderBillOf(books, chain.order, 40), "");
    const std::string bill = numberOf("PIV");
    // Unless both numbers end in 1001 there is no clash, and the checks below would prove nothing.
    ASSERT_EQ(bill, "DCHOPIV1001");

    ASSERT_EQ(PurchaseReturnOf(books, "INV", bill, 3), "");
    // The receipt brought in 4 and 3 go back, leaving 1; the older lot keeps its 2. Had the older
    // lot been drawn on first, it would show less than 2.
    EXPECT_DOUBLE_EQ(open(chain.receipt), 1);
    EXPECT_DOUBLE_EQ(open(older), 2);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Return_Qty) FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ?",
                                 {bill})
                         .toDouble(),
                     3);
}

TEST_P(ReturnBesideOpeningsTest, AnInvoiceBroughtBackBesideAnOpeningInvoiceOfItsIdentityTakesItsOwnLines) {
    Model model;
    Books books{db(), connectionString(), kYearStart, &model};
    Draw draw(1);
    ASSERT_EQ(OpeningsStep(books, draw), "");
    const auto invoiceOf = [&](const char* prefix) {
        return db().scalar("SELECT Sales_Inv_No FROM Sales_Invoice_Master WHERE Document_Prefix = ? AND"
                           " Sales_Inv_Identity = 1001",
                           {std::string(prefix)})
            .toString();
    };
    ASSERT_EQ(invoiceOf("COB"), "DCHOCOB1001");
    books.day = kYearStart.addDays(10);
    std::string delivery;
    ASSERT_EQ(DirectDeliveryOf(books,
                               {.item = kItems[0], .quantity = 2, .price = 10, .percent = 0, .footerPercent = 0,
                                .billed = true},
                               delivery),
              "");
    const std::string invoice = invoiceOf("INV");
    ASSERT_EQ(invoice, "DCHOINV1001");

    ASSERT_EQ(SalesReturnOf(books, "INV", invoice, 1), "");
    EXPECT_EQ(db().scalar("SELECT Ref_No FROM Sales_Return_Master").toString(), invoice);
    EXPECT_DOUBLE_EQ(
        db().scalar("SELECT SUM(Return_Qty) FROM Sales_Invoice_Detail WHERE Sales_Inv_No = ?", {invoice}).toDouble(), 1);
    // The opening invoice must still owe what the model holds open for it, so a credit set against
    // it by mistake would show here.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Balance_Amount FROM Sales_Invoice_Master WHERE Sales_Inv_No = ?",
                                 {invoiceOf("COB")})
                         .toDouble(),
                     model.openOf(invoiceOf("COB")));
}

AMB_DATABASE_TEST_SUITE(ReturnBesideOpeningsTest);

}  // namespace
