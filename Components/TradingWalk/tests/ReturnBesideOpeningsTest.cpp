// A vendor's opening invoices share the bills' table and their run of identities: a return against
// bill 1001 is sent back against that bill, beside the opening invoice 1001, and its goods leave
// the lot of the receipt the bill billed, not an older lot.

#include <gtest/gtest.h>

#include <string>

#include "Components/TradingWalk/tests/WalkModel.h"
#include "Components/TradingWalk/tests/WalkSteps.h"
#include "Database/Invariants/BalancedTest.h"

namespace {

using namespace TradingWalk;

class ReturnBesideOpeningsTest : public Invariants::BalancedTest {
protected:
    void SetUpCase() override { WriteNewBooks(db()); }

    double open(const std::string& document) {
        return db().scalar("SELECT SUM(Total_Purchase_Qty - COALESCE(Sold_Qty, 0)) FROM Purchase_Log WHERE"
                           " Purchase_Document_No = ?",
                           {document})
            .toDouble();
    }
    // The invoice of the series numbered 1001.
    std::string numberOf(const char* prefix) {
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
    const std::string older = db().scalar("SELECT Cash_Pur_Inv_No FROM Cash_Purchase_Master").toString();
    ReceivedOrder chain;
    ASSERT_EQ(ReceivedOrderOf(books, {.item = kItems[0], .quantity = 4, .unitPrice = 10}, chain), "");
    ASSERT_EQ(OrderBillOf(books, chain.order, 40), "");
    const std::string bill = numberOf("PIV");
    ASSERT_EQ(bill, "DCHOPIV1001");

    ASSERT_EQ(PurchaseReturnOf(books, "INV", bill, 3), "");
    EXPECT_DOUBLE_EQ(open(chain.receipt), 1);
    EXPECT_DOUBLE_EQ(open(older), 2);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT SUM(Return_Qty) FROM Purchase_Invoice_Detail WHERE Purchase_Inv_No = ?",
                                 {bill})
                         .toDouble(),
                     3);
}

AMB_DATABASE_TEST_SUITE(ReturnBesideOpeningsTest);

}  // namespace
